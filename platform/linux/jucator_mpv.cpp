// The libmpv player, in a module of its own (libostrel_mpv.so) that the Video service loads at
// its first player: libmpv and the libraries it brings in are not loaded before a picture is
// wanted, so the window appears without waiting for them.
#include "modul_mpv.h"
#include "desen_software.h"

#include <mpv/client.h>
#include <mpv/render.h>
#include <mpv/render_gl.h>

extern "C" {
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
}

#include <QElapsedTimer>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>
#include <optional>
#include <unordered_map>

namespace platforma {

namespace {

// Where cores are destroyed: off the UI thread, since mpv_terminate_destroy waits for the
// core's threads (a stream being read, a decoder) and took some 200 ms on the UI thread,
// freezing every picture meanwhile (a live player that replaces one controller by another
// would show a gap). At most `maximFire` cores go at once, the rest wait their turn in order:
// a grid's players go together, and sixteen cores shutting down at once took the processors
// from the UI thread (its stalls doubled). A core that waits is paused and muted, its picture
// already gone. Worker threads end when nothing waits; finished ones are joined by the next
// one started (not here: one that has just ended may still be on its way out), the rest when
// the module goes.
class Groapa {
public:
    static constexpr int maximFire = 2;

    static Groapa& i()
    {
        static Groapa g;
        return g;
    }
    // `inainte` runs first, on the same thread (render contexts that must go before the core).
    void distruge(mpv_handle* h, std::vector<std::function<void()>> inainte)
    {
        const std::lock_guard<std::mutex> l(m_);
        coada_.push_back({h, std::move(inainte)});
        ++inCurs_;
        if (active_ >= maximFire)
            return;
        std::vector<std::thread> terminate;
        for (auto it = fire_.begin(); it != fire_.end();) {
            if (it->gata->load()) {
                terminate.push_back(std::move(it->fir));
                it = fire_.erase(it);
            } else {
                ++it;
            }
        }
        auto gata = std::make_shared<std::atomic<bool>>(false);
        auto vechi = std::make_shared<std::vector<std::thread>>(std::move(terminate));
        try {
            fire_.push_back({std::thread([this, gata, vechi] {
                                 for (std::thread& t : *vechi)
                                     if (t.joinable())
                                         t.join();
                                 lucreaza(*gata);
                             }),
                             gata});
            ++active_;
        } catch (const std::system_error&) {
            // No thread to be had: the finished ones go back to the list, and this core is
            // destroyed here, as before, unless a worker still runs and will take it.
            for (std::thread& t : *vechi)
                fire_.push_back({std::move(t), std::make_shared<std::atomic<bool>>(true)});
            if (active_ == 0) {
                Lucru w = std::move(coada_.back());
                coada_.pop_back();
                for (const std::function<void()>& f : w.inainte)
                    f();
                mpv_terminate_destroy(w.h);
                --inCurs_;
            }
        }
    }
    // Cores still being destroyed or waiting for it.
    int inCurs()
    {
        const std::lock_guard<std::mutex> l(m_);
        return inCurs_;
    }
    ~Groapa()
    {
        for (Fir& f : fire_)
            f.fir.join();
    }

private:
    struct Lucru {
        mpv_handle* h = nullptr;
        std::vector<std::function<void()>> inainte;
    };
    // A worker: the waiting cores in order, until none waits.
    void lucreaza(std::atomic<bool>& gata)
    {
        for (;;) {
            Lucru w;
            {
                const std::lock_guard<std::mutex> l(m_);
                if (coada_.empty()) {
                    --active_;
                    gata.store(true);
                    return;
                }
                w = std::move(coada_.front());
                coada_.pop_front();
            }
            for (const std::function<void()>& f : w.inainte)
                f();
            w.inainte.clear();
            mpv_terminate_destroy(w.h);
            const std::lock_guard<std::mutex> l(m_);
            --inCurs_;
        }
    }

    struct Fir {
        std::thread fir;
        std::shared_ptr<std::atomic<bool>> gata;
    };
    std::mutex m_;
    std::list<Fir> fire_;
    std::deque<Lucru> coada_;
    int active_ = 0;
    int inCurs_ = 0;
};

// The core is shared by the player and its picture: the picture's render context must be
// freed before the core goes, whichever of the two is deleted first.
struct NucleuMpv {
    mpv_handle* h = nullptr;
    // Render contexts handed over by pictures that went with the core (UI thread only).
    std::vector<std::function<void()>> inainte;
    ~NucleuMpv()
    {
        if (h)
            Groapa::i().distruge(h, std::move(inainte));
        else
            for (const std::function<void()>& f : inainte)
                f();
    }
};
using Nucleu = std::shared_ptr<NucleuMpv>;

void* adresaFunctieGl(void*, const char* nume)
{
    QOpenGLContext* c = QOpenGLContext::currentContext();
    return c ? reinterpret_cast<void*>(c->getProcAddress(nume)) : nullptr;
}

// Only this set of protocols may be opened by the demuxers, whatever a server answers
// (redirects, playlists, segment lists).
constexpr const char* protocoalePermise = "http,https,tls,tcp,crypto,httpproxy";

// What libav's log tells one player about its current load: the HTTP status of a refused
// request, and a connection that closed short of the length its server announced (a cut; the
// demuxers take it for the end of the media).
struct StiriLibav {
    std::mutex m;
    quint64 incarcare = 0; // the load the news is about; older loads' lines are dropped
    int codHttp = 0;
    bool taiat = false;
};

// libav logs through one callback for the whole process, and libmpv points it at the first core
// alive only: with several players, a failed load's status and a cut would reach that core,
// not the player whose stream it was. So the module takes the callback over and sends each
// line to the player it is about. Every context that libav opens for a load carries the load's
// protocol whitelist, which each load gets with a mark of its own appended (a name no protocol
// has, so the list allows the same protocols): the line's context tells the mark, the mark the
// player and its load.
class JurnalLibav {
public:
    static JurnalLibav& i()
    {
        static JurnalLibav j;
        return j;
    }

    quint64 inscrie(const std::shared_ptr<StiriLibav>& s)
    {
        const std::lock_guard<std::mutex> l(m_);
        jucatori_.emplace(++ultim_, s);
        return ultim_;
    }
    void scoate(quint64 id)
    {
        const std::lock_guard<std::mutex> l(m_);
        jucatori_.erase(id);
    }

    // The mark of a player's load, appended to the protocol whitelist.
    static QByteArray semn(quint64 jucator, quint64 incarcare)
    {
        return prefix + QByteArray::number(jucator) + '-' + QByteArray::number(incarcare);
    }

    // After every core's creation: libmpv takes the callback back when a core starts while
    // none of its earlier cores is alive.
    static void instaleaza() { av_log_set_callback(&JurnalLibav::laLinie); }

private:
    static constexpr char prefix[] = "ostrel-jucator-";

    // Any thread of libav; the line is read only when it is about some player's load.
    static void laLinie(void* context, int nivel, const char* format, va_list argumente)
    {
        if (nivel > AV_LOG_WARNING || !context || !format)
            return;
        uint8_t* lista = nullptr;
        if (av_opt_get(context, "protocol_whitelist", 0, &lista) < 0 || !lista)
            return;
        quint64 jucator = 0, incarcare = 0;
        const char* p = std::strstr(reinterpret_cast<const char*>(lista), prefix);
        const bool marcat = p && std::sscanf(p + sizeof prefix - 1, "%llu-%llu", reinterpret_cast<unsigned long long*>(&jucator),
                                             reinterpret_cast<unsigned long long*>(&incarcare)) == 2;
        av_free(lista);
        if (!marcat)
            return;
        char text[512];
        std::vsnprintf(text, sizeof text, format, argumente);
        int cod = 0;
        unsigned long long primit = 0, anuntat = 0;
        const bool http = std::sscanf(text, "HTTP error %d", &cod) == 1 && cod >= 100 && cod <= 599;
        // Without an announced length the end of the data cannot be told from a cut.
        const char* t = std::strstr(text, "Stream ends prematurely at ");
        const bool taiat = t && std::sscanf(t, "Stream ends prematurely at %llu, should be %llu", &primit, &anuntat) == 2;
        if (!http && !taiat)
            return;
        JurnalLibav& j = i();
        const std::lock_guard<std::mutex> l(j.m_);
        const auto it = j.jucatori_.find(jucator);
        const std::shared_ptr<StiriLibav> s = it == j.jucatori_.end() ? nullptr : it->second.lock();
        if (!s)
            return;
        const std::lock_guard<std::mutex> ls(s->m);
        if (s->incarcare != incarcare)
            return;
        if (http)
            s->codHttp = cod;
        if (taiat)
            s->taiat = true;
    }

    std::mutex m_;
    quint64 ultim_ = 0;
    std::unordered_map<quint64, std::weak_ptr<StiriLibav>> jucatori_;
};

bool adresaVideoPermisa(const QUrl& a)
{
    const QString s = a.scheme().toLower();
    return a.isValid() && (s == u"http" || s == u"https") && !a.host().isEmpty();
}

QString textEroare(int cod, int codHttp)
{
    if (codHttp >= 400 && codHttp <= 599)
        return QStringLiteral("Serverul video a răspuns cu eroarea %1.").arg(codHttp);
    switch (cod) {
    case MPV_ERROR_UNKNOWN_FORMAT:
        return QStringLiteral("Formatul fluxului video nu este recunoscut.");
    case MPV_ERROR_NOTHING_TO_PLAY:
        return QStringLiteral("Fluxul video nu conține nimic de redat.");
    case MPV_ERROR_LOADING_FAILED:
        return QStringLiteral("Fluxul video nu a putut fi deschis.");
    default:
        return QStringLiteral("Redarea fluxului video a eșuat.");
    }
}

QString hwdecMpv(const QString& decodor)
{
    if (decodor == u"software" || decodor.isEmpty())
        return QStringLiteral("no");
    // The copy-back variants work with both ways of drawing (OpenGL and software) and need
    // no interop with the windowing system.
    return decodor + QStringLiteral("-copy");
}

// Whether the frame about to be rendered is a new video frame, not the last one drawn again (a
// redraw when the window changes, when playback stops on the last frame, or a repeat).
bool cadruNou(mpv_render_context* ctx) { return felCadru(ctx) == Cadru::Nou; }

class ImagineMpv;

// The OpenGL surface: libmpv draws straight into the widget's framebuffer.
class SuprafataGl final : public QOpenGLWidget {
public:
    SuprafataGl(mpv_handle* h, ImagineMpv* imagine, QWidget* parinte);
    ~SuprafataGl() override
    {
        QObject::disconnect(legatura_);
        elibereaza();
    }
    bool pregatita() const { return ctx_ != nullptr; }
    // Called on the UI thread after libmpv asked for a redraw.
    void actualizeaza();

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    void randeaza(bool deDesenat);
    void elibereaza();

    mpv_handle* h_;
    ImagineMpv* imagine_;
    mpv_render_context* ctx_ = nullptr;
    QMetaObject::Connection legatura_;
};

// The picture that the application puts in its layouts. It draws through OpenGL (a child
// QOpenGLWidget) or, without OpenGL, through libmpv's software renderer into images converted
// off the UI thread (DesenSoftware).
class ImagineMpv final : public QWidget {
public:
    ImagineMpv(Nucleu n, bool gl) : n_(std::move(n)), glPosibil_(gl)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMinimumSize(16, 9);
        if (gl)
            gl_ = new SuprafataGl(n_->h, this, this);
        else
            creeazaSoftware();
    }

    ~ImagineMpv() override
    {
        delete gl_;
        // Going with the core: the software render context is freed on the core's destruction
        // thread, since freeing it waits for libmpv to take the video output down (tens of
        // milliseconds per player on the UI thread, and a grid's pictures go together).
        if (sw_ && cuNucleul_)
            n_->inainte.push_back(sw_->desprinde());
        elibereazaSoftware();
    }

    // The player is going and its core with it (see the destructor).
    void pleacaCuNucleul() { cuNucleul_ = true; }

    bool pregatita() const { return gl_ ? gl_->pregatita() : sw_ != nullptr; }
    bool opengl() const { return gl_ != nullptr; }
    qint64 cadre() const { return cadre_; }
    void setMarimeVideo(QSize m)
    {
        if (m == marimeVideo_)
            return;
        marimeVideo_ = m;
        actualizeazaTinta();
    }

    // Runs when a new render context exists (first one, or one that replaced another).
    std::function<void()> laContextNou;
    // Runs just before a render context goes while the picture lives on: libmpv ends the
    // file's video with it, so the player must load the file again on the next context.
    std::function<void()> laContextPierdut;

    // Gives up OpenGL for this picture: a player that must play before it is ever shown
    // cannot wait for the widget's context.
    void treciPeSoftware()
    {
        if (!gl_)
            return;
        delete gl_;
        gl_ = nullptr;
        creeazaSoftware();
    }

    // OpenGL was expected but the render context could not be made on it.
    void renuntaLaGl()
    {
        glPosibil_ = false;
        treciPeSoftware();
    }

    QImage cadru()
    {
        if (gl_)
            return gl_->pregatita() ? gl_->grabFramebuffer() : QImage();
        return !sw_ || sw_->imagine().isNull() || cadre_ == 0 ? QImage() : sw_->imagine().copy();
    }

    void numaraCadru() { ++cadre_; }
    void resetCadre() { cadre_ = 0; }

    void contextCreat()
    {
        if (laContextNou)
            laContextNou();
    }
    void contextPierdut()
    {
        if (laContextPierdut)
            laContextPierdut();
    }

    // libmpv's update callback of the OpenGL context: any thread. Coalesced into one call on
    // the UI thread.
    static void laActualizareMpv(void* p)
    {
        auto* eu = static_cast<ImagineMpv*>(p);
        if (!eu->actualizareCeruta_.exchange(true))
            QMetaObject::invokeMethod(eu, [eu] { eu->actualizeaza(); }, Qt::QueuedConnection);
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        if (gl_)
            gl_->setGeometry(rect());
        else
            actualizeazaTinta();
    }

    void hideEvent(QHideEvent*) override { actualizeazaTinta(); }

    void showEvent(QShowEvent*) override
    {
        // A picture that fell back to software only because it played hidden goes back to
        // OpenGL once it is on screen.
        if (!gl_ && glPosibil_) {
            if (sw_)
                contextPierdut();
            elibereazaSoftware();
            gl_ = new SuprafataGl(n_->h, this, this);
            gl_->setGeometry(rect());
            gl_->show();
        }
        actualizeazaTinta();
    }

    void paintEvent(QPaintEvent* e) override
    {
        if (gl_)
            return;
        QPainter p(this);
        const QImage& i = sw_ ? sw_->imagine() : QImage();
        if (i.isNull() || cadre_ == 0) {
            p.fillRect(e->rect(), Qt::black);
            return;
        }
        const qreal r = devicePixelRatioF();
        if (i.size() == (QSizeF(size()) * r).toSize()) {
            // The usual case: the image has the picture's own pixels; painting it is a copy.
            p.drawImage(QRectF(QPointF(0, 0), QSizeF(size())), i, QRectF(i.rect()));
            return;
        }
        // Between a resize and the next frame.
        p.fillRect(e->rect(), Qt::black);
        p.drawImage(rect(), i);
    }

private:
    void actualizeaza()
    {
        actualizareCeruta_ = false;
        if (gl_)
            gl_->actualizeaza();
    }

    void creeazaSoftware()
    {
        // Only a picture that changed is converted, and only a converted one is repainted.
        sw_ = std::make_unique<DesenSoftware>(n_->h, [this](int noi) {
            cadre_ += noi;
            if (isVisible())
                update();
        });
        if (!sw_->pregatit()) {
            sw_.reset();
            return;
        }
        actualizeazaTinta();
        contextCreat();
    }

    void elibereazaSoftware() { sw_.reset(); }

    void actualizeazaTinta()
    {
        if (sw_)
            sw_->seteazaTinta(tinta());
    }

    // The target size: the widget's pixels when it is shown, else the video's own size
    // within 640 × 360 (a hidden player still decodes, and its frame can be read).
    QSize tinta() const
    {
        if (isVisible() && !size().isEmpty())
            return (QSizeF(size()) * devicePixelRatioF()).toSize();
        if (marimeVideo_.isEmpty())
            return QSize(160, 90);
        return marimeVideo_.scaled(QSize(640, 360).boundedTo(marimeVideo_), Qt::KeepAspectRatio);
    }

    Nucleu n_;
    bool glPosibil_;
    SuprafataGl* gl_ = nullptr;
    std::unique_ptr<DesenSoftware> sw_;
    bool cuNucleul_ = false;
    QSize marimeVideo_;
    qint64 cadre_ = 0;
    std::atomic<bool> actualizareCeruta_ {false};
};

SuprafataGl::SuprafataGl(mpv_handle* h, ImagineMpv* imagine, QWidget* parinte)
    : QOpenGLWidget(parinte), h_(h), imagine_(imagine)
{
    setGeometry(parinte->rect());
}

void SuprafataGl::initializeGL()
{
    elibereaza();
    mpv_opengl_init_params gl {&adresaFunctieGl, nullptr};
    mpv_render_param p[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_create(&ctx_, h_, p) < 0) {
        ctx_ = nullptr;
        // Not from inside the widget's own initialisation: the picture deletes this widget.
        QMetaObject::invokeMethod(imagine_, [i = imagine_] { i->renuntaLaGl(); }, Qt::QueuedConnection);
        return;
    }
    mpv_render_context_set_update_callback(ctx_, &ImagineMpv::laActualizareMpv, imagine_);
    // The widget's context goes away when it moves to another window; the render context
    // must go first, while that context is still current.
    legatura_ = QObject::connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        if (!ctx_)
            return;
        imagine_->contextPierdut();
        makeCurrent();
        elibereaza();
        doneCurrent();
    });
    imagine_->contextCreat();
}

void SuprafataGl::elibereaza()
{
    if (!ctx_)
        return;
    const bool deFacutCurent = context() && QOpenGLContext::currentContext() != context();
    if (deFacutCurent)
        makeCurrent();
    mpv_render_context_free(ctx_);
    ctx_ = nullptr;
    if (deFacutCurent)
        doneCurrent();
}

void SuprafataGl::paintGL()
{
    randeaza(true);
}

void SuprafataGl::randeaza(bool deDesenat)
{
    if (!ctx_)
        return;
    if ((mpv_render_context_update(ctx_) & MPV_RENDER_UPDATE_FRAME) && cadruNou(ctx_))
        imagine_->numaraCadru();
    const qreal r = devicePixelRatioF();
    mpv_opengl_fbo fbo {int(defaultFramebufferObject()), int(std::lround(width() * r)),
                        int(std::lround(height() * r)), 0};
    int intoarce = 1;
    int blocheaza = 0;
    int sari = deDesenat ? 0 : 1;
    mpv_render_param p[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
        {MPV_RENDER_PARAM_FLIP_Y, &intoarce},
        // Never wait on the UI thread for the frame's display time.
        {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &blocheaza},
        {MPV_RENDER_PARAM_SKIP_RENDERING, &sari},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(ctx_, p);
}

void SuprafataGl::actualizeaza()
{
    if (!ctx_)
        return;
    if (isVisible()) {
        update();
        return;
    }
    // Hidden (another page of a stack, a window being moved): libmpv still needs its frames
    // taken, else decoding is held back; nobody sees them, so they are not drawn.
    makeCurrent();
    randeaza(false);
    doneCurrent();
}

// One player on its own libmpv core.
class JucatorMpv final : public JucatorVideo {
public:
    JucatorMpv(const Video::Optiuni& o, const QString& decodor, bool gl, QObject* parinte);
    ~JucatorMpv() override;

    const StareVideo& stare() const override { return stare_; }
    void deschide(const QUrl& adresa, const OptiuniDeschidere& optiuni) override;
    QUrl adresa() const override { return adresa_; }
    void reda() override;
    void pauza() override;
    void cauta(qint64 pozitieMs) override;
    void setVolum(double volum) override;
    void setViteza(double viteza) override;
    void setBucla(bool bucla) override;
    QWidget* imagine() override { return imagine_; }
    void arataParte(const QRectF& parte) override;
    QImage cadru() override { return imagine_ ? imagine_->cadru() : QImage(); }
    qint64 cadreDesenate() const override { return imagine_ ? imagine_->cadre() : 0; }
    QString randare() const override
    {
        return imagine_ && imagine_->opengl() ? QStringLiteral("opengl") : QStringLiteral("software");
    }
    QString decodor() const override { return decodorCurent_; }
    qint64 memorieMaxima() const override;
    bool sunetAles() const override;
    double debitIntrare() const override;

private:
    enum Proprietate : uint64_t {
        PPozitie = 1, PDurata, PPauzaCache, PSfarsit, PLatime, PInaltime, PHwdec, PInainte, PPiste, PFormat, PLungime,
    };

    void comanda(std::initializer_list<const char*> argumente);
    void seteaza(const char* nume, const QByteArray& valoare);
    void laEvenimente();
    void laEveniment(const mpv_event& e);
    void incarca();
    void actualizeaza();
    // Timed or untimed display, by what the loaded stream is.
    void afisare();
    // The libav options of the demuxer or of the stream: the protocols allowed, with the
    // load's mark when there is one.
    QByteArray optiuniLavf(bool demuxer, const QByteArray& semn) const;
    void progres() { progres_.restart(); }
    // The file ended more than a few seconds before its announced duration. The margin
    // covers the last frame's interval and a duration rounded by the muxer; a cut inside it
    // is still caught through the log on the core that gets it.
    bool sfarsitScurt() const { return durata_ > 0 && pozitie_ + 3.0 < durata_; }
    // Starts a new load's news (the earlier loads' lines are dropped from now on); its mark.
    QByteArray stiriNoi();
    // The HTTP status and the cut that libav's log told about the current load.
    std::pair<int, bool> stiri();

    Nucleu n_;
    QPointer<ImagineMpv> imagine_;
    StareVideo stare_;
    QUrl adresa_;
    OptiuniDeschidere optiuniAdresa_;
    bool vreaRedare_ = false;
    bool bucla_ = false;
    bool pauzaCache_ = false;
    bool sfarsit_ = false;
    bool initializat_ = false;
    QString eroare_;
    bool incarcat_ = false;          // a file of ours is loaded in the core
    bool asteaptaIncarcare_ = false; // deschide() waits for the picture's render context
    double pozitie_ = 0;
    double durata_ = 0;
    double inainte_ = 0;             // seconds of media read ahead of the position
    qint64 latime_ = 0;
    qint64 inaltime_ = 0;
    int64_t intrare_ = -1;           // playlist entry of the latest start
    int64_t ignoraIntrarea_ = -1;    // an entry whose end came from a lost render context
    double reluareLa_ = -1;          // where the next load starts, when above zero
    int incarcariInCurs_ = 0;        // loadfile commands whose start was not seen yet
    std::optional<int> codEroare_;
    const bool taieturaEsteEroare_;
    const bool latentaMica_;
    const bool afisareImediata_;
    bool areSunet_ = false;          // the loaded file has a sound track
    bool hls_ = false;               // the loaded file is an HLS playlist
    bool lungimeCunoscuta_ = false;  // the stream's length in bytes is known (a file, not live)
    bool faraTimp_ = false;          // frames are shown as soon as decoded (untimed)
    bool faraSunet_ = false;         // no sound track chosen: the volume is 0
    // What libav's log told about the current load (see JurnalLibav).
    std::shared_ptr<StiriLibav> stiri_ = std::make_shared<StiriLibav>();
    quint64 idJurnal_ = 0;
    quint64 incarcare_ = 0;
    QString decodorCurent_ = QStringLiteral("software");
    QElapsedTimer progres_;          // since the position last moved, or playback (re)started
    QTimer veghe_;
    QTimer asteptare_;
    std::atomic<bool> evenimenteCerute_ {false};
};

JucatorMpv::JucatorMpv(const Video::Optiuni& o, const QString& decodor, bool gl, QObject* parinte)
    : JucatorVideo(parinte), n_(std::make_shared<NucleuMpv>()), taieturaEsteEroare_(o.taieturaEsteEroare),
      latentaMica_(o.latentaMica), afisareImediata_(o.afisareImediata)
{
    // libmpv parses numbers with the C library; a locale with a decimal comma breaks it.
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle* h = mpv_create();
    n_->h = h;
    progres_.start();
    if (!h) {
        eroare_ = stare_.eroare = QStringLiteral("Redarea video nu este disponibilă.");
        return;
    }
    const QByteArray hw = hwdecMpv(decodor).toUtf8();
    const std::pair<const char*, const char*> optiuni[] = {
        {"config", "no"},
        {"load-scripts", "no"},
        // Nor the built-in scripts: each would run a Lua interpreter per player (its thread
        // woke with every property change, some 7 % of a wall's CPU), for overlays never shown.
        {"load-stats-overlay", "no"},
        {"load-osd-console", "no"},
        {"load-auto-profiles", "no"},
        {"ytdl", "no"},
        {"input-default-bindings", "no"},
        {"input-vo-keyboard", "no"},
        {"osc", "no"},
        {"terminal", "no"},
        {"vo", "libmpv"},
        {"idle", "yes"},
        {"pause", "yes"},
        // Stay on the last frame at the end, so that "completed" and the position can be read.
        {"keep-open", "yes"},
        {"load-unsafe-playlists", "no"},
        {"hwdec", hw.constData()},
        // Playback waits for data rather than running the clock over a stall.
        {"cache-pause", "yes"},
        {"audio-display", "no"},
        // Decoding copies frames back to memory (see hwdecMpv): no interop to probe.
        {"gpu-hwdec-interop", "no"},
        // The desktop's sound servers and the sound card, nothing else: without any of them the
        // automatic choice goes on to a JACK client, whose opening can hang the player's core
        // for good when several players open at once; then the video plays without sound.
        {"ao", "pipewire,pulse,alsa"},
        // The software path's conversion (and scaling to the picture's size) of each frame:
        // bilinear, without dithering, on the thread that draws. libmpv's defaults (lanczos,
        // random dithering, a pool of threads per player) cost several times as much for a
        // picture that is mostly a tile of a wall.
        {"zimg-scaler", "bilinear"},
        {"zimg-scaler-chroma", "bilinear"},
        {"zimg-dither", "no"},
        {"zimg-threads", "1"},
        {"sws-scaler", "bilinear"},
    };
    for (const auto& [k, v] : optiuni)
        mpv_set_option_string(h, k, v);
    if (o.latentaMica) {
        // The low-latency profile, except that waiting for the cache stays on: without it a
        // stalled stream keeps reporting progress and never reports buffering.
        const std::pair<const char*, const char*> lat[] = {
            {"audio-buffer", "0"},
            {"vd-lavc-threads", "1"},
            {"demuxer-lavf-probe-info", "nostreams"},
            {"demuxer-lavf-analyzeduration", "0.1"},
            {"video-sync", "audio"},
            {"interpolation", "no"},
            {"video-latency-hacks", "yes"},
            {"stream-buffer-size", "4k"},
        };
        for (const auto& [k, v] : lat)
            mpv_set_option_string(h, k, v);
    }
    // What a player keeps of its stream, bounded (libmpv's defaults keep up to 150 MiB ahead and
    // 50 MiB behind, and a live stream fills them for as long as it plays). A live stream needs
    // a few seconds ahead (more is a delay the catch-up rule removes) and nothing behind; a
    // recording keeps enough ahead for smooth playback at its fastest speeds, and some behind
    // for a short seek back.
    const std::pair<const char*, const char*> memorie[] = {
        {"demuxer-max-bytes", o.latentaMica ? "8MiB" : "32MiB"},
        {"demuxer-max-back-bytes", o.latentaMica ? "0" : "16MiB"},
        {"demuxer-seekable-cache", o.latentaMica ? "no" : "auto"},
    };
    for (const auto& [k, v] : memorie)
        mpv_set_option_string(h, k, v);
    if (o.afisareImediata) {
        mpv_set_option_string(h, "untimed", "yes");
        mpv_set_option_string(h, "cache-pause", "no");
        faraTimp_ = true;
    }
    // Every load sets them again with its own mark (incarca()).
    mpv_set_option_string(h, "demuxer-lavf-o", optiuniLavf(true, {}).constData());
    mpv_set_option_string(h, "stream-lavf-o", optiuniLavf(false, {}).constData());

    if (mpv_initialize(h) < 0) {
        eroare_ = stare_.eroare = QStringLiteral("Redarea video nu este disponibilă.");
        mpv_terminate_destroy(h);
        n_->h = nullptr;
        return;
    }
    JurnalLibav::instaleaza();
    idJurnal_ = JurnalLibav::i().inscrie(stiri_);
    mpv_observe_property(h, PPozitie, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, PDurata, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, PPauzaCache, "paused-for-cache", MPV_FORMAT_FLAG);
    mpv_observe_property(h, PSfarsit, "eof-reached", MPV_FORMAT_FLAG);
    mpv_observe_property(h, PLatime, "dwidth", MPV_FORMAT_INT64);
    mpv_observe_property(h, PInaltime, "dheight", MPV_FORMAT_INT64);
    mpv_observe_property(h, PHwdec, "hwdec-current", MPV_FORMAT_STRING);
    mpv_observe_property(h, PInainte, "demuxer-cache-duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, PPiste, "track-list", MPV_FORMAT_NODE);
    mpv_observe_property(h, PFormat, "file-format", MPV_FORMAT_STRING);
    mpv_observe_property(h, PLungime, "file-size", MPV_FORMAT_INT64);

    mpv_set_wakeup_callback(
        h,
        [](void* p) {
            auto* eu = static_cast<JucatorMpv*>(p);
            if (!eu->evenimenteCerute_.exchange(true))
                QMetaObject::invokeMethod(eu, [eu] { eu->laEvenimente(); }, Qt::QueuedConnection);
        },
        this);

    imagine_ = new ImagineMpv(n_, gl);
    imagine_->laContextNou = [this] {
        if (asteaptaIncarcare_) {
            asteaptaIncarcare_ = false;
            asteptare_.stop();
            incarca();
        }
    };
    imagine_->laContextPierdut = [this] {
        if (!incarcat_)
            return;
        // The file ends with the context; that end is not an error of the stream. A file
        // with a duration comes back where it was; a live stream at its live edge.
        ignoraIntrarea_ = intrare_;
        reluareLa_ = durata_ > 0 ? pozitie_ : -1.0;
        asteaptaIncarcare_ = true;
    };

    veghe_.setInterval(200);
    QObject::connect(&veghe_, &QTimer::timeout, this, [this] { actualizeaza(); });
    asteptare_.setSingleShot(true);
    QObject::connect(&asteptare_, &QTimer::timeout, this, [this] {
        if (!asteaptaIncarcare_ || !imagine_)
            return;
        // Still not on screen: play hidden, drawn in software.
        if (!imagine_->pregatita())
            imagine_->treciPeSoftware();
        if (asteaptaIncarcare_) {
            asteaptaIncarcare_ = false;
            incarca();
        }
    });
}

JucatorMpv::~JucatorMpv()
{
    JurnalLibav::i().scoate(idJurnal_);
    veghe_.stop();
    if (n_->h)
        mpv_set_wakeup_callback(n_->h, nullptr, nullptr);
    // The picture frees its render context (a software one on the core's destruction thread);
    // the core goes with the last reference.
    if (imagine_)
        imagine_->pleacaCuNucleul();
    delete imagine_.data();
}

void JucatorMpv::comanda(std::initializer_list<const char*> argumente)
{
    if (!n_->h)
        return;
    std::vector<const char*> a(argumente);
    a.push_back(nullptr);
    mpv_command_async(n_->h, 0, a.data());
}

void JucatorMpv::seteaza(const char* nume, const QByteArray& valoare)
{
    if (!n_->h)
        return;
    const char* v = valoare.constData();
    mpv_set_property_async(n_->h, 0, nume, MPV_FORMAT_STRING, &v);
}

QByteArray JucatorMpv::optiuniLavf(bool demuxer, const QByteArray& semn) const
{
    QByteArray o = QByteArrayLiteral("protocol_whitelist=[") + protocoalePermise;
    if (!semn.isEmpty())
        o += ',' + semn;
    o += ']';
    if (demuxer && latentaMica_)
        o += ",fflags=+nobuffer";
    return o;
}

void JucatorMpv::afisare()
{
    // A live stream without sound has nothing to keep its pictures in step with: each frame is
    // shown as soon as it is decoded (the low-latency mode at its lowest delay); its frames
    // arrive at the camera's pace. With sound the pictures keep their times, and the live
    // player's catch-up rule removes a delay that grew. Not live, so never untimed: an HLS
    // playlist (it comes in whole segments, each would run by in a burst) and a stream whose
    // length is known (a file: it would play at the decoder's speed).
    const bool faraTimp =
        afisareImediata_ || (latentaMica_ && initializat_ && !areSunet_ && !hls_ && !lungimeCunoscuta_);
    if (faraTimp == faraTimp_)
        return;
    faraTimp_ = faraTimp;
    seteaza("untimed", faraTimp ? "yes" : "no");
    // Shown as soon as decoded, the queue is empty after every frame: waiting for the cache
    // would hold playback back until a second is queued, at every frame. A stall still shows,
    // as a position that stops moving.
    seteaza("cache-pause", faraTimp ? "no" : "yes");
}

qint64 JucatorMpv::memorieMaxima() const
{
    if (!n_->h)
        return 0;
    int64_t inainte = 0, inapoi = 0;
    if (mpv_get_property(n_->h, "demuxer-max-bytes", MPV_FORMAT_INT64, &inainte) < 0
        || mpv_get_property(n_->h, "demuxer-max-back-bytes", MPV_FORMAT_INT64, &inapoi) < 0)
        return -1;
    return inainte + inapoi;
}

QByteArray JucatorMpv::stiriNoi()
{
    const std::lock_guard<std::mutex> l(stiri_->m);
    stiri_->incarcare = ++incarcare_;
    stiri_->codHttp = 0;
    stiri_->taiat = false;
    return JurnalLibav::semn(idJurnal_, incarcare_);
}

std::pair<int, bool> JucatorMpv::stiri()
{
    const std::lock_guard<std::mutex> l(stiri_->m);
    return {stiri_->codHttp, stiri_->taiat};
}

void JucatorMpv::deschide(const QUrl& adresa, const OptiuniDeschidere& optiuni)
{
    adresa_ = adresa;
    optiuniAdresa_ = optiuni;
    vreaRedare_ = false;
    sfarsit_ = false;
    pauzaCache_ = false;
    pozitie_ = durata_ = inainte_ = 0;
    latime_ = inaltime_ = 0;
    codEroare_.reset();
    stiriNoi();
    reluareLa_ = -1;
    initializat_ = false;
    eroare_.clear();
    veghe_.stop();
    progres();
    if (imagine_) {
        imagine_->resetCadre();
        imagine_->setMarimeVideo({});
    }
    if (!n_->h) {
        eroare_ = QStringLiteral("Redarea video nu este disponibilă.");
    } else if (!adresaVideoPermisa(adresa)) {
        eroare_ = QStringLiteral("Adresa video nu este permisă.");
        if (incarcat_)
            comanda({"stop"});
        incarcat_ = false;
        asteaptaIncarcare_ = false;
    } else {
        seteaza("pause", "yes");
        if (imagine_ && !imagine_->pregatita()) {
            // The OpenGL context comes when the picture is first shown; a picture that is
            // not shown soon plays hidden, drawn in software.
            asteaptaIncarcare_ = true;
            asteptare_.start(imagine_->isVisible() ? 1000 : 50);
        } else {
            incarca();
        }
    }
    actualizeaza();
}

void JucatorMpv::incarca()
{
    // The address goes as one argument of an argument array: never parsed as options. The
    // per-file options are made here from fixed names and numbers only.
    const QByteArray a = adresa_.toEncoded();
    ++incarcariInCurs_;
    incarcat_ = true;
    // Set before the load, in order: the core takes requests one after the other.
    const QByteArray semn = stiriNoi();
    seteaza("demuxer-lavf-o", optiuniLavf(true, semn));
    seteaza("stream-lavf-o", optiuniLavf(false, semn));
    QByteArrayList optiuni;
    if (optiuniAdresa_.format == OptiuniDeschidere::Format::Hls)
        optiuni << QByteArrayLiteral("demuxer-lavf-format=hls");
    // A load after a lost render context comes back where the file was; otherwise the
    // address's own start.
    const double start = reluareLa_ > 0 ? reluareLa_ : double(std::max<qint64>(0, optiuniAdresa_.startMs)) / 1000.0;
    if (start > 0)
        optiuni << "start=" + QByteArray::number(start, 'f', 3);
    if (optiuni.isEmpty()) {
        comanda({"loadfile", a.constData(), "replace"});
    } else {
        const QByteArray o = optiuni.join(',');
        comanda({"loadfile", a.constData(), "replace", o.constData()});
    }
    reluareLa_ = -1;
    progres();
}

void JucatorMpv::reda()
{
    if (!eroare_.isEmpty() || adresa_.isEmpty())
        return;
    if (sfarsit_ && !bucla_)
        comanda({"seek", "0", "absolute"});
    vreaRedare_ = true;
    sfarsit_ = false;
    seteaza("pause", "no");
    progres();
    veghe_.start();
    actualizeaza();
}

void JucatorMpv::pauza()
{
    vreaRedare_ = false;
    seteaza("pause", "yes");
    veghe_.stop();
    actualizeaza();
}

void JucatorMpv::cauta(qint64 pozitieMs)
{
    const QByteArray s = QByteArray::number(double(std::max<qint64>(0, pozitieMs)) / 1000.0, 'f', 3);
    comanda({"seek", s.constData(), "absolute"});
    sfarsit_ = false;
    pozitie_ = double(std::max<qint64>(0, pozitieMs)) / 1000.0;
    progres();
    actualizeaza();
}

void JucatorMpv::setVolum(double volum)
{
    // Muted, the player chooses no sound track, so no sound output is opened (each would
    // connect to the sound server or probe the sound cards, and print its failures when there
    // is none); a sound is asked for again with a volume above 0.
    const bool tacut = !(volum > 0);
    if (tacut != faraSunet_) {
        faraSunet_ = tacut;
        seteaza("aid", tacut ? "no" : "auto");
    }
    seteaza("volume", QByteArray::number(std::clamp(volum, 0.0, 1.0) * 100.0, 'f', 1));
}

bool JucatorMpv::sunetAles() const
{
    if (!n_->h)
        return false;
    char* aid = mpv_get_property_string(n_->h, "options/aid");
    const bool ales = aid && std::strcmp(aid, "no") != 0;
    mpv_free(aid);
    return ales;
}

double JucatorMpv::debitIntrare() const
{
    if (!n_->h)
        return -1;
    // The demuxer's cache meters what its stream layer reads; the figure is absent until the
    // first read and for sources that are not read through the cache.
    mpv_node stare {};
    if (mpv_get_property(n_->h, "demuxer-cache-state", MPV_FORMAT_NODE, &stare) < 0)
        return -1;
    double debit = -1;
    if (stare.format == MPV_FORMAT_NODE_MAP && stare.u.list) {
        for (int i = 0; i < stare.u.list->num; ++i) {
            if (std::strcmp(stare.u.list->keys[i], "raw-input-rate") != 0)
                continue;
            const mpv_node& v = stare.u.list->values[i];
            if (v.format == MPV_FORMAT_INT64)
                debit = double(std::max<int64_t>(v.u.int64, 0));
            else if (v.format == MPV_FORMAT_DOUBLE)
                debit = std::max(v.u.double_, 0.0);
        }
    }
    mpv_free_node_contents(&stare);
    return debit;
}

void JucatorMpv::setViteza(double viteza)
{
    if (!(viteza > 0))
        return;
    seteaza("speed", QByteArray::number(std::clamp(viteza, 0.01, 100.0), 'f', 3));
}

void JucatorMpv::setBucla(bool bucla)
{
    bucla_ = bucla;
    seteaza("loop-file", bucla ? "inf" : "no");
    actualizeaza();
}

void JucatorMpv::arataParte(const QRectF& parte)
{
    // libmpv scales the video by 2^video-zoom about the centre of its place and then moves it
    // by video-pan × the scaled size: the part's centre comes to the middle when the pan is
    // 0.5 minus that centre.
    const double l = std::clamp(parte.width(), 1.0 / 64, 1.0);
    const double x = std::clamp(parte.x(), 0.0, 1.0 - l) + l / 2;
    const double h = std::clamp(parte.height() > 0 ? parte.height() : l, 1.0 / 64, 1.0);
    const double y = std::clamp(parte.y(), 0.0, 1.0 - h) + h / 2;
    seteaza("video-zoom", QByteArray::number(std::log2(1.0 / l), 'f', 6));
    seteaza("video-pan-x", QByteArray::number(0.5 - x, 'f', 6));
    seteaza("video-pan-y", QByteArray::number(0.5 - y, 'f', 6));
}

void JucatorMpv::laEvenimente()
{
    evenimenteCerute_ = false;
    if (!n_->h)
        return;
    for (;;) {
        mpv_event* e = mpv_wait_event(n_->h, 0);
        if (e->event_id == MPV_EVENT_NONE)
            break;
        laEveniment(*e);
    }
    afisare();
    const auto [codHttp, taiat] = stiri();
    if (codEroare_) {
        eroare_ = textEroare(*codEroare_, codHttp);
        codEroare_.reset();
    }
    // The demuxers take a cut connection for the end of the media; libav's log tells the cut
    // apart, before the end reaches the player, when the server announced its length. Without
    // a length, an end well short of the duration the playlist or the container announced
    // counts as a cut too.
    if (taieturaEsteEroare_ && (taiat || sfarsitScurt()) && sfarsit_ && eroare_.isEmpty()) {
        eroare_ = QStringLiteral("Fluxul video s-a întrerupt.");
        sfarsit_ = false;
        vreaRedare_ = false;
        incarcat_ = false;
        veghe_.stop();
    }
    actualizeaza();
}

void JucatorMpv::laEveniment(const mpv_event& e)
{
    switch (e.event_id) {
    case MPV_EVENT_START_FILE:
        intrare_ = static_cast<mpv_event_start_file*>(e.data)->playlist_entry_id;
        if (incarcariInCurs_ > 0)
            --incarcariInCurs_;
        break;
    case MPV_EVENT_FILE_LOADED:
        if (incarcariInCurs_ == 0)
            initializat_ = true;
        break;
    case MPV_EVENT_END_FILE: {
        const auto* f = static_cast<mpv_event_end_file*>(e.data);
        // Ends of files that an earlier deschide() replaced are not ours to report.
        if (incarcariInCurs_ > 0 || f->playlist_entry_id != intrare_
            || f->playlist_entry_id == ignoraIntrarea_)
            break;
        if (f->reason == MPV_END_FILE_REASON_ERROR) {
            // The text is made at the end of this batch, from the HTTP status that libav's
            // log told (JurnalLibav) before the load failed.
            codEroare_ = f->error;
            vreaRedare_ = false;
            incarcat_ = false;
            veghe_.stop();
        } else if (f->reason == MPV_END_FILE_REASON_EOF) {
            sfarsit_ = true;
        }
        break;
    }
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto* p = static_cast<mpv_event_property*>(e.data);
        const bool are = p->format != MPV_FORMAT_NONE && p->data;
        switch (e.reply_userdata) {
        case PPozitie: {
            const double v = are ? *static_cast<double*>(p->data) : 0.0;
            if (are && v != pozitie_)
                progres();
            if (are)
                pozitie_ = v;
            break;
        }
        case PDurata:
            durata_ = are ? *static_cast<double*>(p->data) : 0.0;
            break;
        case PPauzaCache:
            pauzaCache_ = are && *static_cast<int*>(p->data);
            break;
        case PSfarsit:
            sfarsit_ = are && *static_cast<int*>(p->data);
            break;
        case PLatime:
            latime_ = are ? *static_cast<int64_t*>(p->data) : 0;
            break;
        case PInaltime:
            inaltime_ = are ? *static_cast<int64_t*>(p->data) : 0;
            break;
        case PInainte:
            inainte_ = are ? std::max(0.0, *static_cast<double*>(p->data)) : 0.0;
            break;
        case PPiste: {
            // Whether a sound track is there, selected or not.
            areSunet_ = false;
            const mpv_node* n = are ? static_cast<mpv_node*>(p->data) : nullptr;
            if (n && n->format == MPV_FORMAT_NODE_ARRAY)
                for (int i = 0; i < n->u.list->num; ++i) {
                    const mpv_node& pista = n->u.list->values[i];
                    if (pista.format != MPV_FORMAT_NODE_MAP)
                        continue;
                    for (int k = 0; k < pista.u.list->num; ++k)
                        if (std::strcmp(pista.u.list->keys[k], "type") == 0 && pista.u.list->values[k].format == MPV_FORMAT_STRING
                            && std::strcmp(pista.u.list->values[k].u.string, "audio") == 0)
                            areSunet_ = true;
                }
            break;
        }
        case PFormat:
            hls_ = are && std::strcmp(*static_cast<char**>(p->data), "hls") == 0;
            break;
        case PLungime:
            lungimeCunoscuta_ = are && *static_cast<int64_t*>(p->data) > 0;
            break;
        case PHwdec: {
            QString v = are ? QString::fromUtf8(*static_cast<char**>(p->data)) : QString();
            v.remove(QStringLiteral("-copy"));
            decodorCurent_ = v.isEmpty() || v == u"no" ? QStringLiteral("software") : v;
            break;
        }
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
}

void JucatorMpv::actualizeaza()
{
    StareVideo s;
    s.initializat = initializat_;
    s.eroare = eroare_;
    s.pozitieMs = std::llround(pozitie_ * 1000.0);
    s.durataMs = durata_ > 0 ? std::llround(durata_ * 1000.0) : 0;
    // In steps of 100 ms: the value moves with every packet read, the state need not.
    s.inainteMs = std::llround(std::floor(inainte_ * 10.0)) * 100;
    s.marime = latime_ > 0 && inaltime_ > 0 ? QSize(int(latime_), int(inaltime_)) : QSize();
    s.terminat = sfarsit_ && !bucla_ && s.initializat;
    if (s.terminat && vreaRedare_) {
        vreaRedare_ = false;
        veghe_.stop();
    }
    s.reda = vreaRedare_ && s.eroare.isEmpty();
    // Buffering: the core waits for data, or the picture has not moved for over a second
    // while playing (a stalled live stream may not say so by itself).
    s.bufferizeaza = s.reda && (pauzaCache_ || progres_.elapsed() > 1000);
    if (imagine_)
        imagine_->setMarimeVideo(s.marime);
    if (s != stare_) {
        stare_ = s;
        Q_EMIT schimbat();
    }
}

} // namespace

} // namespace platforma

extern "C" Q_DECL_EXPORT int ostrel_jucator_mpv_in_distrugere() { return platforma::Groapa::i().inCurs(); }

extern "C" Q_DECL_EXPORT platforma::JucatorVideo* ostrel_jucator_mpv_nou(const platforma::Video::Optiuni& optiuni,
                                                                       const QString& decodor, bool gl, QObject* parinte)
{
    return new platforma::JucatorMpv(optiuni, decodor, gl, parinte);
}
