/*
 * Chooses how video is decoded and drawn on this machine, then has a separately loaded module
 * build the players. Options and the chosen decoder are kept per service object, while the
 * module's entry and the OpenGL probe are computed once per process and reused, failures included.
 * Setting options picks the first usable decoder; creating a player combines its own drawing
 * choice with the service's and passes the result to the module's entry. Options must therefore be
 * set before the players they should affect.
 */
#include "video_mpv.h"
#include "modul_mpv.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibrary>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <dlfcn.h>
#include <optional>
#include <unistd.h>

namespace platforma {

namespace {

// The player module's path: beside the interface library, wherever that was loaded from.
QString caleModul()
{
    Dl_info i {};
    // The address of a static object in the interface library lets dladdr name the file that
    // contains it, so the path does not depend on the working directory.
    if (!dladdr(reinterpret_cast<const void*>(&JucatorVideo::staticMetaObject), &i) || !i.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(i.dli_fname)).absoluteDir().filePath(QString::fromLatin1(numeModulMpv));
}

// Loads the module once; its entry, or null when it cannot be loaded (reported once).
IntrareModulMpv intrareModul()
{
    // An empty optional means not tried yet, a stored null means tried and failed; a failed load
    // is thus neither retried nor reported again. The entry outlives the local QLibrary, whose
    // destructor does not unload.
    static std::optional<IntrareModulMpv> intrare;
    if (intrare)
        return *intrare;
    QLibrary modul(caleModul());
    intrare = reinterpret_cast<IntrareModulMpv>(modul.resolve(intrareModulMpv));
    if (!*intrare)
        qWarning("Redarea video nu este disponibilă: %s", qPrintable(modul.errorString()));
    return *intrare;
}

} // namespace

int VideoMpv::nucleeInDistrugere()
{
    // Resolving loads the module if needed, so even this count can trigger the load.
    static const auto f = reinterpret_cast<DistrugeriModulMpv>(QLibrary(caleModul()).resolve(distrugeriModulMpv));
    return intrareModul() && f ? f() : 0;
}

bool VideoMpv::disponibil() const
{
    // Only the file's existence is checked, so creeazaJucator can still return null after a true
    // here.
    static const bool prezent = QFileInfo::exists(caleModul());
    return prezent;
}

VideoMpv::VideoMpv()
{
    optiuni_.decodoare = decodoareImplicite();
    optiuni_.latentaMica = true;
    decodor_ = QStringLiteral("software");
}

QStringList VideoMpv::decodoareImplicite()
{
    // VA-API first, then VDPAU, then software decoding.
    return {QStringLiteral("vaapi"), QStringLiteral("vdpau"), QStringLiteral("software")};
}

bool VideoMpv::decodorPrezent(const QString& decodor)
{
    if (decodor == u"software")
        return true;
    const QDir dri(QStringLiteral("/dev/dri"));
    bool nodRandare = false;
    // Device nodes are listed only with QDir::System. One node this user can read and write is
    // enough.
    for (const QString& n : dri.entryList({QStringLiteral("renderD*")}, QDir::System))
        nodRandare |= ::access(QFile::encodeName(dri.filePath(n)).constData(), R_OK | W_OK) == 0;
    if (decodor == u"vaapi")
        return nodRandare && QLibrary(QStringLiteral("va"), 2).load();
    // VDPAU is accepted only under X11; NVIDIA's control node can stand in for a render node.
    if (decodor == u"vdpau")
        return QGuiApplication::platformName() == u"xcb"
            && (nodRandare || QFile::exists(QStringLiteral("/dev/nvidiactl")))
            && QLibrary(QStringLiteral("vdpau"), 1).load();
    return false;
}

namespace {

// One probe of the platform's OpenGL per process: whether a context can be made current, and
// its renderer's name.
struct SondaGl {
    bool posibil = false;
    QString renderer;
};

const SondaGl& sondaGl()
{
    static std::optional<SondaGl> rezultat;
    if (rezultat)
        return *rezultat;
    // Stored before the checks, so every early return below leaves "not possible" as the lasting
    // answer.
    rezultat.emplace();
    const QString p = QGuiApplication::platformName();
    if (p == u"offscreen" || p == u"minimal" || p == u"minimalegl" || p == u"linuxfb" || p == u"vnc")
        return *rezultat;
    QOpenGLContext c;
    if (!c.create())
        return *rezultat;
    QOffscreenSurface s;
    s.setFormat(c.format());
    s.create();
    if (!s.isValid() || !c.makeCurrent(&s))
        return *rezultat;
    rezultat->posibil = true;
    // A null string leaves the renderer empty although a context works; Automat then draws in
    // software.
    if (const auto* r = c.functions()->glGetString(GL_RENDERER))
        rezultat->renderer = QString::fromUtf8(reinterpret_cast<const char*>(r)).trimmed();
    c.doneCurrent();
    return *rezultat;
}

} // namespace

bool VideoMpv::openGlPosibil() { return sondaGl().posibil; }

QString VideoMpv::rendererOpenGl() { return sondaGl().renderer; }

bool VideoMpv::rasterizorSoftware(const QString& renderer)
{
    // Mesa's software drivers (and the Vulkan one under zink), the X server's software GLX,
    // OSMesa, Google's SwiftShader, and the software renderers of the other systems (through
    // a remote session or a layer on top of them).
    static const char* const software[] = {"llvmpipe", "softpipe", "swrast", "software rasterizer",
                                           "software renderer", "lavapipe", "swiftshader", "mesa x11",
                                           "mesa offscreen", "basic render driver", "gdi generic"};
    const QString r = renderer.toLower();
    if (r.trimmed().isEmpty())
        return true;
    for (const char* s : software)
        if (r.contains(QLatin1String(s)))
            return true;
    return false;
}

Video::Randare VideoMpv::caleDesen(Randare ceruta, bool openGl, const QString& renderer)
{
    // With "llvmpipe" and a context, Automat gives Software but a forced OpenGl stays OpenGl;
    // without a context everything gives Software.
    if (!openGl || ceruta == Randare::Software)
        return Randare::Software;
    if (ceruta == Randare::OpenGl)
        return Randare::OpenGl;
    return rasterizorSoftware(renderer) ? Randare::Software : Randare::OpenGl;
}

Video::Randare VideoMpv::caleAutomata() { return caleDesen(Randare::Automat, openGlPosibil(), rendererOpenGl()); }

Video::Randare VideoMpv::caleAleasa() const { return caleDesen(optiuni_.desen, openGlPosibil(), rendererOpenGl()); }

QString VideoMpv::descriere() const
{
    const Randare cale = caleAleasa();
    QString de;
    if (!openGlPosibil())
        de = QStringLiteral("fără context OpenGL");
    else if (optiuni_.desen != Randare::Automat)
        de = QStringLiteral("ales prin setare; OpenGL: ") + rendererOpenGl();
    else
        de = QStringLiteral("OpenGL: ") + (rendererOpenGl().isEmpty() ? QStringLiteral("necunoscut") : rendererOpenGl());
    return QStringLiteral("video: desen %1 (%2), decodare %3")
        .arg(cale == Randare::OpenGl ? QStringLiteral("OpenGL") : QStringLiteral("software"), de, decodor_);
}

void VideoMpv::initVideo()
{
    // Fields not named here return to their defaults, so a drawing path forced earlier goes back
    // to Automat.
    configureaza({decodoareImplicite(), true});
}

void VideoMpv::configureaza(const Optiuni& optiuni)
{
    optiuni_ = optiuni;
    decodor_ = QStringLiteral("software");
    // Unknown names are skipped, and an empty list leaves "software".
    for (const QString& d : optiuni.decodoare) {
        if (decodorPrezent(d)) {
            decodor_ = d;
            break;
        }
    }
}

JucatorVideo* VideoMpv::creeazaJucator(QObject* parinte, Randare randare, Folosire folosire)
{
    const IntrareModulMpv intrare = intrareModul();
    if (!intrare)
        return nullptr;
    const bool gl = (randare == Randare::Automat ? caleAleasa() : caleDesen(randare, openGlPosibil(), rendererOpenGl()))
        == Randare::OpenGl;
    // A copy, so a recording's changes do not reach later live players.
    Optiuni o = optiuni_;
    if (folosire == Folosire::Inregistrare) {
        o.latentaMica = false;
        o.taieturaEsteEroare = true;
    }
    return intrare(o, decodor_, gl, parinte);
}

} // namespace platforma
