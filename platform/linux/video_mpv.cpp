#include "video_mpv.h"
#include "modul_mpv.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibrary>
#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <dlfcn.h>
#include <optional>
#include <unistd.h>

namespace platforma {

namespace {

// The player module's path: beside the interface library, wherever that was loaded from.
QString caleModul()
{
    Dl_info i {};
    if (!dladdr(reinterpret_cast<const void*>(&JucatorVideo::staticMetaObject), &i) || !i.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(i.dli_fname)).absoluteDir().filePath(QString::fromLatin1(numeModulMpv));
}

// Loads the module once; its entry, or null when it cannot be loaded (reported once).
IntrareModulMpv intrareModul()
{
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
    static const auto f = reinterpret_cast<DistrugeriModulMpv>(QLibrary(caleModul()).resolve(distrugeriModulMpv));
    return intrareModul() && f ? f() : 0;
}

bool VideoMpv::disponibil() const
{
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
    for (const QString& n : dri.entryList({QStringLiteral("renderD*")}, QDir::System))
        nodRandare |= ::access(QFile::encodeName(dri.filePath(n)).constData(), R_OK | W_OK) == 0;
    if (decodor == u"vaapi")
        return nodRandare && QLibrary(QStringLiteral("va"), 2).load();
    if (decodor == u"vdpau")
        return QGuiApplication::platformName() == u"xcb"
            && (nodRandare || QFile::exists(QStringLiteral("/dev/nvidiactl")))
            && QLibrary(QStringLiteral("vdpau"), 1).load();
    return false;
}

bool VideoMpv::openGlPosibil()
{
    static std::optional<bool> rezultat;
    if (rezultat)
        return *rezultat;
    const QString p = QGuiApplication::platformName();
    if (p == u"offscreen" || p == u"minimal" || p == u"minimalegl" || p == u"linuxfb" || p == u"vnc") {
        rezultat = false;
        return false;
    }
    QOpenGLContext c;
    bool ok = c.create();
    if (ok) {
        QOffscreenSurface s;
        s.setFormat(c.format());
        s.create();
        ok = s.isValid() && c.makeCurrent(&s);
        if (ok)
            c.doneCurrent();
    }
    rezultat = ok;
    return ok;
}

void VideoMpv::initVideo()
{
    configureaza({decodoareImplicite(), true});
}

void VideoMpv::configureaza(const Optiuni& optiuni)
{
    optiuni_ = optiuni;
    decodor_ = QStringLiteral("software");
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
    const bool gl = randare == Randare::Automat && openGlPosibil();
    Optiuni o = optiuni_;
    if (folosire == Folosire::Inregistrare) {
        o.latentaMica = false;
        o.taieturaEsteEroare = true;
    }
    return intrare(o, decodor_, gl, parinte);
}

} // namespace platforma
