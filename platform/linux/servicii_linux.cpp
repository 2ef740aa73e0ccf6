#include "servicii_linux.h"
#include "alegere_poza_linux.h"
#include "descriptori.h"
#include "notificari_dbus.h"
#include "captare_audio_linux.h"
#include "galerie_linux.h"
#include "stocare_secret.h"
#include "trezire_ecran_linux.h"
#include "video_mpv.h"
#include "verificare_pam.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QOpenGLWidget>
#include <QPointer>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QPalette>
#include <QWindowStateChangeEvent>
#include <QTimer>

namespace platforma {

namespace {

class DialogFisiereLinux final : public DialogFisiere {
public:
    bool disponibil() const override { return true; }
    void alegeFisier(QWidget* parinte, const QString& titlu, const QStringList& extensii,
                     const QString& dosar, std::function<void(QString)> gata) override
    {
        QStringList modele;
        for (const QString& e : extensii)
            modele << QStringLiteral("*.") + e;
        auto* d = new QFileDialog(parinte, titlu, dosar,
                                  QStringLiteral("Imagini (%1)").arg(modele.join(u' ')));
        d->setFileMode(QFileDialog::ExistingFile);
        d->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(d, &QFileDialog::fileSelected, d, [gata](const QString& f) { gata(f); });
        QObject::connect(d, &QFileDialog::rejected, d, [gata] { gata(QString()); });
        d->open();
    }
};

class EcraneLinux final : public Ecrane {
public:
    bool disponibil() const override { return true; }
    QList<QRect> zone() const override
    {
        QList<QRect> r;
        for (QScreen* s : QGuiApplication::screens())
            r << s->availableGeometry();
        return r;
    }
};

// The tray through Qt: a StatusNotifierItem on the session bus where a tray host watches for
// one, else the X11 tray. Qt raises the menu on a right press by itself; a left press (and a
// double one) is Trigger.
class TavaLinux final : public Tava {
public:
    ~TavaLinux() override
    {
        // No handler of theirs can be running when the services go.
        delete std::exchange(icon_, nullptr);
        delete std::exchange(m_, nullptr);
    }
    bool disponibil() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }
    QString seteaza(const QImage& imagine, const QString& indiciu) override
    {
        if (!disponibil())
            return QStringLiteral("desktopul nu are o zonă de notificare");
        if (!icon_) {
            icon_ = new QSystemTrayIcon;
            QObject::connect(icon_, &QSystemTrayIcon::activated, icon_, [this](QSystemTrayIcon::ActivationReason r) {
                if (!apasare_)
                    return;
                if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick)
                    apasare_(Eveniment::ApasareStanga);
                else if (r == QSystemTrayIcon::Context)
                    apasare_(Eveniment::ApasareDreapta);
            });
        }
        icon_->setIcon(QIcon(QPixmap::fromImage(imagine)));
        icon_->setToolTip(indiciu);
        icon_->show();
        return {};
    }
    QString seteazaMeniu(const QList<Element>& elemente) override
    {
        if (!icon_)
            return QStringLiteral("iconița nu este pusă");
        auto* m = new QMenu;
        for (const Element& e : elemente) {
            if (e.cheie.isEmpty()) {
                m->addSeparator();
                continue;
            }
            QAction* a = m->addAction(e.eticheta);
            QObject::connect(a, &QAction::triggered, m, [this, cheie = e.cheie] {
                if (meniu_)
                    meniu_(cheie);
            });
        }
        // The icon does not own its menu.
        delete std::exchange(m_, m);
        icon_->setContextMenu(m_);
        return {};
    }
    void asculta(std::function<void(Eveniment)> apasare, std::function<void(QString)> meniu) override
    {
        apasare_ = std::move(apasare);
        meniu_ = std::move(meniu);
    }
    // Called from the menu's own item ("Ieșire"): the menu and the icon are still emitting the
    // signal that led here, so they go on the next turn of the event loop, hidden at once.
    void elimina() override
    {
        if (icon_) {
            icon_->hide();
            std::exchange(icon_, nullptr)->deleteLater();
        }
        if (m_)
            std::exchange(m_, nullptr)->deleteLater();
    }

private:
    QSystemTrayIcon* icon_ = nullptr;
    QMenu* m_ = nullptr;
    std::function<void(Eveniment)> apasare_;
    std::function<void(QString)> meniu_;
};

class DeschidereAdreseLinux final : public DeschidereAdrese {
public:
    bool disponibil() const override { return true; }
    bool deschide(const QUrl& adresa) override
    {
        if (!adresaPermisa(adresa))
            return false;
        // The opener and what it starts inherit the standard descriptors only.
        inchideLaExec();
        return QDesktopServices::openUrl(adresa);
    }
};

// Window management through Qt. Under X11 (also through XWayland, which the host prefers)
// the window can be placed; under Wayland only the compositor places windows, so only the
// size of stored bounds applies.
class FereastraLinux final : public Fereastra {
public:
    // `video`: the players' service, whose drawing path decides whether the window is made
    // for OpenGL (not owned; may be null).
    FereastraLinux(QMainWindow* w, const VideoMpv* video) : w_(w), video_(video), filtru_(new Filtru(this))
    {
        if (w_)
            w_->installEventFilter(filtru_);
        // As early as can be (whatever makes the native window first), by the machine's choice;
        // pregateste() again, once the start-up set the service (a setting may force OpenGL).
        if (w_)
            pregatestePentruOpenGl();
    }
    ~FereastraLinux() override
    {
        if (w_)
            w_->removeEventFilter(filtru_);
        delete filtru_;
    }
    bool disponibil() const override { return !w_.isNull(); }
    QWidget* fereastra() const override { return w_.data(); }

    void pregateste(const Optiuni& o, std::function<void()> gata) override
    {
        if (!w_)
            return;
        // Before the window is shown, after the start-up set up the players' service.
        pregatestePentruOpenGl();
        w_->setWindowState(w_->windowState() & ~(Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized));
        if (o.marimeMinima.isValid())
            w_->setMinimumSize(o.marimeMinima);
        QPalette p = w_->palette();
        p.setColor(QPalette::Window, QColor::fromRgba(o.fundal));
        w_->setPalette(p);
        w_->setAutoFillBackground(true);
        if (!o.titlu.isEmpty())
            w_->setWindowTitle(o.titlu);
        // The application shows the window itself once it has restored its placement; the
        // host leaves it alone.
        w_->setProperty("ostrelAfisareaAplicatiei", true);
        QTimer::singleShot(0, w_, [gata = std::move(gata)] {
            if (gata)
                gata();
        });
    }

    QRectF limite() const override { return w_ ? QRectF(w_->geometry()) : QRectF(); }
    void seteazaLimite(const QRectF& r) override
    {
        if (!w_)
            return;
        const QRect ri(qRound(r.x()), qRound(r.y()), qRound(r.width()), qRound(r.height()));
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            w_->resize(ri.size());
        else
            w_->setGeometry(ri);
    }
    void seteazaMarimeMinima(QSize marime) override
    {
        if (w_ && marime.isValid())
            w_->setMinimumSize(marime);
    }
    bool maximizata() const override { return w_ && w_->windowState().testFlag(Qt::WindowMaximized); }
    void maximizeaza() override { schimba(Qt::WindowMaximized, true); }
    void demaximizeaza() override { schimba(Qt::WindowMaximized, false); }
    bool ecranComplet() const override { return w_ && w_->windowState().testFlag(Qt::WindowFullScreen); }
    void seteazaEcranComplet(bool da) override { schimba(Qt::WindowFullScreen, da); }
    bool minimizata() const override { return w_ && w_->windowState().testFlag(Qt::WindowMinimized); }
    void minimizeaza() override { schimba(Qt::WindowMinimized, true); }
    void restaureaza() override
    {
        schimba(Qt::WindowMinimized, false);
        if (w_ && !w_->isVisible())
            w_->show();
    }
    bool vizibila() const override { return w_ && w_->isVisible(); }
    void arata() override
    {
        if (w_)
            w_->show(); // keeps the maximised or full-screen state set before
    }
    void ascunde() override
    {
        if (w_)
            w_->hide();
    }
    void focalizeaza() override
    {
        if (!w_)
            return;
        w_->raise();
        w_->activateWindow();
    }
    void seteazaPrevenireInchidere(bool da) override { previne_ = da; }
    bool prevenireInchidere() const override { return previne_; }
    void inchide() override
    {
        previne_ = false;
        if (w_)
            w_->close();
    }
    int asculta(std::function<void(Eveniment)> f) override
    {
        ascultatori_.append({++ultimulId_, std::move(f)});
        return ultimulId_;
    }
    void nuMaiAsculta(int id) override
    {
        ascultatori_.removeIf([id](const auto& a) { return a.first == id; });
    }

private:
    class Filtru final : public QObject {
    public:
        explicit Filtru(FereastraLinux* f) : f_(f) {}
        bool eventFilter(QObject* o, QEvent* e) override { return f_->eveniment(o, e); }

    private:
        FereastraLinux* f_;
    };

    void schimba(Qt::WindowState s, bool da)
    {
        if (!w_)
            return;
        const Qt::WindowStates st = w_->windowState();
        if (st.testFlag(s) != da)
            w_->setWindowState(da ? (st | s) : (st & ~s));
    }

    void anunta(Eveniment ev)
    {
        // A listener may stop listening while it runs.
        const auto copie = ascultatori_;
        for (const auto& a : copie)
            if (a.second)
                a.second(ev);
    }

    bool eveniment(QObject* o, QEvent* e)
    {
        // The filter sees the window's last events too, sent while it is destroyed: once its
        // QMainWindow part is gone it is only a QWidget, and those events are not the user's.
        // Only a window that is still whole is looked at (and w_ read).
        if (!qobject_cast<QMainWindow*>(o) || o != w_.data())
            return false;
        switch (e->type()) {
        case QEvent::Move:
            anunta(Eveniment::Mutata);
            break;
        case QEvent::Resize:
            anunta(Eveniment::Redimensionata);
            break;
        case QEvent::WindowStateChange: {
            const Qt::WindowStates vechi = static_cast<QWindowStateChangeEvent*>(e)->oldState();
            const Qt::WindowStates nou = w_->windowState();
            auto schimbat = [&](Qt::WindowState s) { return vechi.testFlag(s) != nou.testFlag(s); };
            if (schimbat(Qt::WindowMinimized))
                anunta(nou.testFlag(Qt::WindowMinimized) ? Eveniment::Minimizata : Eveniment::Restaurata);
            if (schimbat(Qt::WindowMaximized))
                anunta(nou.testFlag(Qt::WindowMaximized) ? Eveniment::Maximizata : Eveniment::Demaximizata);
            if (schimbat(Qt::WindowFullScreen))
                anunta(nou.testFlag(Qt::WindowFullScreen) ? Eveniment::EcranCompletIntrat : Eveniment::EcranCompletIesit);
            break;
        }
        // Hiding and showing by the program; the desktop's own unmapping (a minimised window)
        // arrives as spontaneous and is told by the state change above.
        case QEvent::Hide:
            if (!e->spontaneous())
                anunta(Eveniment::Ascunsa);
            break;
        case QEvent::Show:
            if (!e->spontaneous())
                anunta(Eveniment::Aratata);
            break;
        case QEvent::Close:
            if (previne_) {
                e->ignore();
                anunta(Eveniment::InchidereCeruta);
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

    // A video picture drawn through OpenGL has Qt compose the whole window through OpenGL.
    // When the first such picture enters a window that already has its native window, Qt
    // destroys that native window and makes a new one: the window flashes, and whatever knows
    // it by its id (the desktop's placement, a screen recorder, an automation tool) loses it.
    // A hidden OpenGL child, present from before the native window is made, has the window
    // made for that composition from the start. Only where the players draw through OpenGL (the
    // players' service decides, by the machine or by the setting): where they draw in software
    // (no display that gives OpenGL, or a software rasteriser, whose composition of the window
    // alone would cost more than the pictures) nothing is added; a setting that forces OpenGL
    // after something made the native window has it made again at the first picture. Cost: the
    // window is composed through OpenGL from its first frame, as it would be once any video
    // plays.
    void pregatestePentruOpenGl()
    {
        static const QString nume = QStringLiteral("pregatireOpenGl");
        if (w_->testAttribute(Qt::WA_WState_Created) || w_->findChild<QOpenGLWidget*>(nume, Qt::FindDirectChildrenOnly)
            || !video_ || video_->caleAleasa() != Video::Randare::OpenGl)
            return;
        auto* gl = new QOpenGLWidget(w_);
        gl->setObjectName(nume);
        gl->hide();
    }

    QPointer<QMainWindow> w_;
    const VideoMpv* video_;
    Filtru* filtru_;
    bool previne_ = false;
    int ultimulId_ = 0;
    QList<std::pair<int, std::function<void(Eveniment)>>> ascultatori_;
};

} // namespace

bool adresaPermisa(const QUrl& adresa)
{
    const QString s = adresa.scheme().toLower();
    return adresa.isValid()
        && (s == u"https" || s == u"mailto" || s == u"tel" || (s == u"file" && adresa.isLocalFile()));
}

void inregistreazaServiciiLinux(Servicii& s, QMainWindow* fereastra)
{
    auto dialog = std::make_unique<DialogFisiereLinux>();
    DialogFisiere* d = dialog.get();
    s.inregistreaza(std::move(dialog));
    s.inregistreaza(std::make_unique<StocareSecretLinux>());
    auto video = std::make_unique<VideoMpv>();
    const VideoMpv* v = video.get();
    s.inregistreaza(std::move(video));
    s.inregistreaza(std::make_unique<GalerieLinux>());
    s.inregistreaza(std::make_unique<VerificarePam>());
    s.inregistreaza(std::make_unique<CaptareAudioLinux>());
    s.inregistreaza(std::make_unique<EcraneLinux>());
    s.inregistreaza(std::make_unique<TavaLinux>());
    s.inregistreaza(std::make_unique<DeschidereAdreseLinux>());
    s.inregistreaza(std::make_unique<FereastraLinux>(fereastra, v));
    s.inregistreaza(std::make_unique<TrezireEcranLinux>());
    s.inregistreaza(std::make_unique<NotificariDBus>());
    s.inregistreaza(std::make_unique<AlegerePozaLinux>(d));
}

} // namespace platforma
