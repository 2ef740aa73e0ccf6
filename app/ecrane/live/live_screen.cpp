// The classic live screen of one camera and the routing between it and the camera screen.
#include "ecrane/live/live_screen.h"

#include "ecrane/camera/deschide_usa.h"
#include "ecrane/camera/deschidere_playback.h"
#include "ecrane/camera/playback_screen.h"
#include "ecrane/echipamente/vizibilitate_card.h"
#include "ecrane/evenimente/flux_evenimente.h"
#include "ecrane/inlocuitoare/ecrane_altele.h"
#include "flux/trafic.h"
#include "media/evenimente/clip_detectie.h"
#include "media/live/live_player.h"
#include "media/live/pictograme_live.h"
#include "media/live/pictograme_player.h"
#include "media/live/poza_live.h"
#include "media/live/ptz_panou.h"
#include "media/live/unelte.h"
#include "nucleu/camera/insigne_camera.h"
#include "nucleu/evenimente/clip_posibil.h"
#include "nucleu/live/captura.h"
#include "nucleu/live/ecran_complet.h"
#include "nucleu/live/inregistrare_locala.h"
#include "nucleu/live/vorbire.h"
#include "nucleu/miniaturi.h"
#include "nucleu/neprinse.h"
#include "nucleu/state.h"
#include "ui/blocuri.h"
#include "ui/eticheta_camera.h"
#include "ui/glisare.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/theme.h"

#include <QCoroTask>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace live {

// The quality chosen last, shared by the screens of this process and kept in memory only. It is
// returned by reference so that callers can write it; a new screen starts from it, which carries
// the choice over to the next camera.
Calitate& _ultima()
{
    static Calitate c = Calitate::Auto;
    return c;
}

// The toolbar button steps Auto, HD, SD and back to Auto. Sd leaves the switch and reaches the
// final return, so each path yields a value.
Calitate calitateUrmatoare(Calitate c)
{
    switch (c) {
    case Calitate::Auto: return Calitate::Hd;
    case Calitate::Hd: return Calitate::Sd;
    case Calitate::Sd: break;
    }
    return Calitate::Auto;
}

QString textCalitate(Calitate c)
{
    switch (c) {
    case Calitate::Auto: return QStringLiteral("Calitate: Auto (apasă pentru HD)");
    case Calitate::Hd: return QStringLiteral("Calitate: HD (apasă pentru SD)");
    case Calitate::Sd: break;
    }
    return QStringLiteral("Calitate: SD (apasă pentru Auto)");
}

// Finds the neighbour in a circular list. With fewer than two cameras there is none, and null
// entries are skipped while searching. An id that is not in the list counts as position 0, so +1
// then leads to index 1.
std::optional<int> indexVecin(const QList<CameraPtr>& camere, const QString& id, int delta)
{
    const int n = int(camere.size());
    if (n < 2)
        return std::nullopt;
    int i = 0;
    for (int k = 0; k < n; ++k)
        if (camere[k] && camere[k]->id() == id) {
            i = k;
            break;
        }
    // The second addition keeps a negative remainder in range. With 4 cameras, index 0 and delta
    // -1: -1 % 4 is -1, plus 4 is 3, so the last camera. Index 3 and delta +1 give 4 % 4 = 0, the
    // first.
    return ((i + delta) % n + n) % n;
}

QString subtitluCamera(const Camera& c) { return antetCamera(c).subtitlu; }

// The choice and the picture actually playing are shown apart: Auto while HD plays reads "Live ·
// Auto HD · " and the speed, while a chosen HD reads "Live · HD · ".
QString textInsigna(Calitate c, bool peHd, double bps)
{
    return QStringLiteral("Live · ") + (c == Calitate::Auto ? QStringLiteral("Auto ") : QString())
        + (peHd ? QStringLiteral("HD") : QStringLiteral("SD")) + QStringLiteral(" · ") + vitezaText(bps);
}

// 65000 ms gives 65 s and "● REC 01:05". Negative durations show as 00:00, and minutes go on past
// 59, so an hour reads 60:00.
QString textRec(qint64 ms)
{
    const qint64 s = std::max<qint64>(0, ms / 1000);
    return QStringLiteral("● REC %1:%2").arg(s / 60, 2, 10, QChar('0')).arg(s % 60, 2, 10, QChar('0'));
}

} // namespace live

// The one place that decides which screen a camera gets. alta() comes back here for the neighbour
// too, so a swipe follows the same choice as the first opening.
QWidget* liveScreen(CameraPtr camera, int tz, std::optional<QList<CameraPtr>> camere, bool glisat)
{
    if (AppState::cameraUnica())
        return new PlaybackScreen(argumentePentruLive(std::move(camera), std::move(camere), tz, false, glisat));
    return new LiveScreenVechi(std::move(camera), tz, std::move(camere), glisat);
}

namespace {

// The colour goes through the palette and not a style sheet, which lets reconstruieste() recolour
// the subtitle by changing its palette alone.
QLabel* eticheta(const QString& text, int px, QColor culoare, bool bold = false, QWidget* parinte = nullptr)
{
    auto* l = new QLabel(text, parinte);
    l->setTextFormat(Qt::PlainText); // a camera's name comes from the backend
    QFont f = l->font();
    f.setPixelSize(px);
    f.setBold(bold);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, culoare);
    l->setPalette(p);
    return l;
}

// A chip over the picture: white text on translucent black (or a colour of its own).
QLabel* insigna(QWidget* parinte, const QString& fond)
{
    auto* l = new QLabel(parinte);
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(QStringLiteral("QLabel{color:white;background:%1;border-radius:8px;padding:4px 8px;font-size:12px;font-weight:600;}")
                         .arg(fond));
    // Clicks and swipes that start on the chip must reach the picture below it.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// The radius is half of the 40 pixel side, which makes a circle. The tooltip doubles as the
// accessible name because the button's text is a bare symbol or empty.
QToolButton* butonImagine(QWidget* parinte, const QString& text, const QString& tooltip)
{
    auto* b = new QToolButton(parinte);
    b->setText(text);
    b->setToolTip(tooltip);
    b->setAccessibleName(tooltip);
    b->setFixedSize(40, 40);
    b->setStyleSheet(QStringLiteral("QToolButton{color:white;background:rgba(0,0,0,140);border-radius:20px;font-size:18px;}"));
    return b;
}

} // namespace

// The camera must not be null: the initialisers already ask it whether it has sound. The quality
// comes from the last choice made on another screen, and the sound starts on when the camera has
// audio.
LiveScreenVechi::LiveScreenVechi(CameraPtr camera, int tz, std::optional<QList<CameraPtr>> camere, bool glisat,
                                 QWidget* parinte)
    : QWidget(parinte)
    , camera_(std::move(camera))
    , tz_(tz)
    , camere_(std::move(camere))
    , glisat_(glisat)
    , calitate_(live::_ultima())
    , pauza_(std::make_unique<ValoareNotificata<bool>>(false))
    , bps_(std::make_unique<ValoareNotificata<double>>(0.0))
    , sunet_(camera_->can(QStringLiteral("audio")))
    , rec_(new InregistrareLocala(this))
    , poza_(new PozaLive(this))
    , cheie_(std::make_shared<CheieLive>())
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, ui::kBg());
    setPalette(p);
    // The widgets must exist before the signals are connected, since the handlers write to them
    // directly.
    construieste();
    connect(pauza_.get(), &NotificatorValoare::schimbat, this, [this] { reconstruieste(); });
    connect(poza_, &PozaLive::schimbat, this, [this] { reconstruieste(); });
    // A new speed reading changes only the chip, instead of remaking the toolbar and the tiles.
    // The chip is resized because it is not in a layout.
    connect(bps_.get(), &NotificatorValoare::schimbat, this, [this] { insigna_->setText(textInsigna()); insigna_->adjustSize(); });
    connect(camera_.get(), &Camera::schimbat, this, [this] { reconstruieste(); });
    // construieste() leaves texts and visibility unset; this first pass fills them from the state.
    reconstruieste();
}

// Takes the page apart in a fixed order: events and timer first, then orientation, recording, talk
// and player. The player is deleted explicitly because child widgets otherwise go in the QWidget
// base destructor, after the members pauza_ and bps_ whose raw pointers it was given.
LiveScreenVechi::~LiveScreenVechi()
{
    // The box's events stop coming here before this object is gone.
    cutie_->removeEventFilter(this);
    if (timerMiniatura_)
        timerMiniatura_->stop();
    // When alta() replaces a full-screen page it raises this flag first, so the orientation is
    // left alone for the next camera. In the other cases leaving the page also leaves full screen.
    // The flag is then cleared, so it serves a single handover.
    if (!live::_glisareLand())
        live::_orient(false);
    live::_seteazaGlisareLand(false);
    if (rec_->stare() != InregistrareLocala::Stare::Inactiva) {
        // The page goes: the recording is stopped and saved when it can be, without a message.
        auto* r = rec_;
        // Without a parent the recorder outlives this page and can finish its file; as a child it
        // would be destroyed with it. From here the coroutine below owns it and deletes it.
        r->setParent(nullptr);
        // The recorder is passed as a parameter and not captured, because the lambda object is
        // gone when the coroutine resumes, while its parameters live in the coroutine's frame.
        neasteptat([](InregistrareLocala* r) -> QCoro::Task<void> {
            // No page is left to show a failure on, and the recorder must be deleted in either
            // case.
            try {
                co_await r->opreste();
            } catch (...) {
            }
            r->deleteLater();
        }(r));
    }
    // The talk ends with the page; the device is told.
    if (Vorbire* v = vb_.data()) {
        v->dispose();
        delete v;
    }
    // The player goes with the page before the notifiers it reads.
    delete player_;
    player_ = nullptr;
}

// A list given by the caller wins, even an empty one. Otherwise the session's cameras are read
// afresh at each call, so neighbours follow changes to that list.
QList<CameraPtr> LiveScreenVechi::lista() const
{
    if (camere_)
        return *camere_;
    if (AppState* s = AppState::curent())
        return s->camere();
    return {};
}

bool LiveScreenVechi::pauza() const { return pauza_->valoare(); }

QString LiveScreenVechi::textInsigna() const { return live::textInsigna(calitate_, peHd_, bps_->valoare()); }

// Uses the same index as alta(), so the name shown during a swipe is that of the camera it leads
// to. Empty when there is no neighbour.
QString LiveScreenVechi::vecinNume(int delta) const
{
    const QList<CameraPtr> l = lista();
    const auto i = live::indexVecin(l, camera_->id(), delta);
    return i ? l[*i]->nume() : QString();
}

void LiveScreenVechi::alta(int delta)
{
    const QList<CameraPtr> l = lista();
    const auto i = live::indexVecin(l, camera_->id(), delta);
    ui::Navigator* nav = ui::Navigator::alLui(this);
    if (!i || !nav)
        return;
    // Must come before the replacement: this page's destructor reads the flag to decide whether to
    // leave full screen.
    live::_seteazaGlisareLand(live::_esteLand());
    // Passes on camere_ and not the list just read, so a page opened without a list of its own
    // keeps following the session's cameras. The last argument marks the new page as reached by a
    // swipe.
    nav->pushInlocuire(ui::rutaGlisare(liveScreen(l[*i], tz_, camere_, true), delta));
}

QString LiveScreenVechi::urlRec() const
{
    // The HD address is used only while HD is playing and the camera has one. The result may still
    // be empty, which inregistreaza() refuses with a message.
    return peHd_ && !camera_->mp4Hd().isEmpty() ? camera_->mp4Hd() : camera_->mp4();
}

Vorbire* LiveScreenVechi::vorbire() const { return vb_.data(); }

// Gathers the current state for a new player. pauza_ and bps_ are handed over as raw pointers, so
// they must outlive the player. The callbacks hold a guarded pointer and do nothing once the page
// has gone.
ConfigLive LiveScreenVechi::configPlayer()
{
    ConfigLive cfg;
    cfg.camera = camera_;
    cfg.sunet = sunet_;
    cfg.pauza = pauza_.get();
    cfg.zoomabil = true;
    cfg.calitate = calitate_;
    cfg.fluxuri = 1;
    cfg.bps = bps_.get();
    // The shared key is how setari() later reaches the state of the running player.
    cfg.cheie = cheie_;
    cfg.onPornit = [p = QPointer(this)] { if (p) p->pornit(); };
    cfg.onHd = [p = QPointer(this)](bool hd) { if (p) p->onHd(hd); };
    cfg.onSd = [p = QPointer(this)] { if (p) p->onSd(); };
    return cfg;
}

// Builds either the clip or the player, depending on eveniment_. The caller must set or clear
// eveniment_ and remove the previous widget first, so that strat_ holds one picture at a time.
void LiveScreenVechi::construiestePoza()
{
    // The live player, or the clip of the chosen detection in its place.
    if (eveniment_) {
        clip_ = new ClipDetectie({.camere = {camera_},
                                  .eveniment = eveniment_,
                                  .inapoiLaLive = [p = QPointer(this)] { if (p) p->laLive(); },
                                  .coloane = 1,
                                  .sunet = sunet_},
                                 strat_, nullptr, tz_);
        strat_->layout()->addWidget(clip_);
    } else {
        player_ = new LivePlayer(configPlayer(), strat_);
        strat_->layout()->addWidget(player_);
    }
}

// Takes over the page: it goes to the navigator or, without one, is deleted so that it does not
// leak. The task is a parameter of the small coroutine, which keeps it alive until the page
// closes; the page's result is ignored.
void LiveScreenVechi::deschide(QWidget* pagina)
{
    if (ui::Navigator* nav = ui::Navigator::alLui(this))
        neasteptat([](QCoro::Task<QVariant> t) -> QCoro::Task<> { co_await std::move(t); }(nav->push(ui::rutaPagina(pagina))));
    else
        delete pagina;
}

// Builds the scrolling panel once, with the shortcuts the camera supports, the visibility card and
// the events. What the camera can do is read here and not again in reconstruieste().
QWidget* LiveScreenVechi::construiestePanou()
{
    auto* zona = new QScrollArea(this);
    zona->setWidgetResizable(true);
    zona->setFrameShape(QFrame::NoFrame);
    auto* continut = new QWidget;
    auto* lp = new QVBoxLayout(continut);
    lp->setContentsMargins(16, 12, 16, 12);
    lp->setSpacing(12);

    // The shortcuts, evenly spaced.
    AppState* sesiune = AppState::curent();
    const bool usa = camera_->can(QStringLiteral("usa"));
    QList<Scurtatura_*> scurtaturi;
    // The shortcut receives a function that makes the page, so no page exists before the tap. The
    // camera's name and talk id are copied into it now and stay as they were when the panel was
    // built.
    auto scurtatura = [&](const QString& nume, ui::Pictograma icon, const QString& text, std::function<QWidget*()> pagina) {
        auto* b = new Scurtatura_(std::move(icon), text, [this, pagina = std::move(pagina)] { deschide(pagina()); });
        b->setObjectName(nume);
        scurtaturi << b;
    };
    const QString talk = camera_->talkId(), nume = camera_->nume();
    if (usa && sesiune)
        scurtatura(QStringLiteral("jurnalAcces"), pictogrameLive::istoric(), QStringLiteral("Jurnal acces"), [sesiune, talk, nume] {
            return ecraneAltele().evenimente({.stare = sesiune,
                                              .clase = {QStringLiteral("acces"), QStringLiteral("apel")},
                                              .camera = talk,
                                              .titlu = QStringLiteral("Jurnal acces · ") + nume});
        });
    // Needs the door's device id rather than a session, unlike the journal and the vehicles.
    if (usa && !camera_->usaDev().isEmpty())
        scurtatura(QStringLiteral("persoane"), pictogrameLive::persoane(), QStringLiteral("Persoane"),
                   [dev = camera_->usaDev(), nume] { return ecraneAltele().fete(dev, nume); });
    if (camera_->can(QStringLiteral("anpr")) && sesiune)
        scurtatura(QStringLiteral("vehicule"), pictogrameLive::masina(), QStringLiteral("Vehicule"), [sesiune, talk, nume] {
            return ecraneAltele().evenimente({.stare = sesiune,
                                              .clase = {QStringLiteral("vehicul")},
                                              .camera = talk,
                                              .titlu = QStringLiteral("Numere citite · ") + nume,
                                              .cautareVehicul = true});
        });
    if (!scurtaturi.isEmpty()) {
        auto* rand = new QHBoxLayout;
        // One stretch before the first shortcut and one after each share the free width equally.
        rand->addStretch(1);
        for (Scurtatura_* b : scurtaturi) {
            rand->addWidget(b);
            rand->addStretch(1);
        }
        lp->addLayout(rand);
    }

    if (camera_->can(QStringLiteral("vizibilitate")))
        lp->addWidget(new VizibilitateCard(camera_));

    if (camera_->echipament().isEmpty()) {
        // Without a device there are no events to follow: the fixed panel.
        auto* titlu = new QHBoxLayout;
        titlu->setSpacing(8);
        titlu->addWidget(new ui::Icon(ui::pictograme::cutie(), ui::kMut(), 22));
        titlu->addWidget(eticheta(QStringLiteral("Mesaje eveniment"), 16, ui::kTxt(), true), 1);
        lp->addLayout(titlu);
        auto* gol = new ui::GolState(pictogrameLive::clopot(), QStringLiteral("Nu sunt mesaje"),
                                     QStringLiteral("Alertele de mișcare vor apărea aici și se păstrează 7 zile."));
        gol->setObjectName(QStringLiteral("gol"));
        lp->addSpacing(12);
        lp->addWidget(gol);
        lp->addStretch(1);
    } else {
        flux_ = new FluxEvenimente(sesiune, argumenteFlux());
        // The panel's texts in the page's own colours.
        QPalette pf = flux_->palette();
        pf.setColor(QPalette::WindowText, ui::kTxt());
        pf.setColor(QPalette::Text, ui::kTxt());
        flux_->setPalette(pf);
        lp->addWidget(flux_, 1);
    }
    zona->setWidget(continut);
    return zona;
}

// Creates the widgets once and leaves their changing state to reconstruieste() and their places to
// aseaza(). The order matters: strat_ needs its layout before construiestePoza() adds the picture
// to it, and the five page parts must exist before the grid is filled.
void LiveScreenVechi::construieste()
{
    // Header: back, name over subtitle, settings.
    antet_ = new QWidget(this);
    antet_->setFixedHeight(56);
    auto* ra = new QHBoxLayout(antet_);
    ra->setContentsMargins(4, 0, 4, 0);
    auto* inapoi = new Unealta(ui::pictograme::inapoi(), [this] { ui::Navigator::inchide(this); }, QStringLiteral("Înapoi la camere"));
    ra->addWidget(inapoi);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(0);
    nume_ = eticheta(camera_->nume(), 17, ui::kTxt(), true);
    subtitlu_ = eticheta(QString(), 13, ui::kMut());
    texte->addWidget(nume_);
    texte->addWidget(subtitlu_);
    ra->addLayout(texte, 1);
    if (!camera_->echipament().isEmpty()) {
        auto* s = new Unealta(camera_->privat() ? pictogramePlayer::ochiTaiat() : ui::pictograme::editeaza(),
                              [this] { neasteptat(setari()); }, QStringLiteral("Setările camerei"));
        s->setObjectName(QStringLiteral("setari"));
        ra->addWidget(s);
    } else {
        ra->addSpacing(12);
    }

    // The picture in its 16:9 box, with the swipe and the overlays.
    cutie_ = new QWidget(this);
    cutie_->setMinimumHeight(120);
    cutie_->setAutoFillBackground(true);
    QPalette pn = cutie_->palette();
    pn.setColor(QPalette::Window, Qt::black);
    cutie_->setPalette(pn);
    // Resizing the box is what repositions the picture, through eventFilter().
    cutie_->installEventFilter(this);
    strat_ = new QWidget;
    auto* ls = new QVBoxLayout(strat_);
    ls->setContentsMargins(0, 0, 0, 0);
    construiestePoza();
    // The swipe surface wraps strat_, so swapping player and clip inside leaves it untouched. The
    // two callbacks go to the next and the previous camera. The chips and round buttons are its
    // direct children and are placed by hand in aseazaVideo().
    imagine_ = new ui::Glisare(strat_, [this] { alta(+1); }, [this] { alta(-1); },
                               [this](int d) { return vecinNume(d); }, cutie_);
    insigna_ = insigna(imagine_, QStringLiteral("rgba(0,0,0,150)"));
    insigna_->setObjectName(QStringLiteral("insigna"));
    recInsigna_ = insigna(imagine_, ui::kBrand().name());
    recInsigna_->setObjectName(QStringLiteral("rec"));
    // The talk banner: a microphone and the talk's state, red, not a button.
    banner_ = new QToolButton(imagine_);
    banner_->setObjectName(QStringLiteral("banner"));
    banner_->setAttribute(Qt::WA_TransparentForMouseEvents);
    banner_->setFocusPolicy(Qt::NoFocus);
    banner_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    banner_->setIcon(ui::iconDin(pictogrameLive::microfon(true), Qt::white, 16));
    banner_->setIconSize(QSize(16, 16));
    banner_->setStyleSheet(QStringLiteral("QToolButton{color:white;background:#E6D71920;border:none;border-radius:14px;"
                                          "padding:6px 14px;font-size:12px;font-weight:600;}"));
    // The camera's name is laid over the picture when the page was reached by a swipe.
    if (glisat_)
        new ui::EtichetaCamera(camera_->nume(), strat_);
    vorbesteLand_ = butonImagine(imagine_, QString(), QStringLiteral("Vorbește"));
    vorbesteLand_->setObjectName(QStringLiteral("vorbesteLand"));
    vorbesteLand_->setIconSize(QSize(22, 22));
    connect(vorbesteLand_, &QToolButton::clicked, this, [this] { neasteptat(vorbeste()); });
    auto* iesire = butonImagine(imagine_, QStringLiteral("✕"), QStringLiteral("Ieși din ecran complet"));
    connect(iesire, &QToolButton::clicked, this, [this] { comutaEcranComplet(); });
    iesire_ = iesire;
    auto* inapoiLand = butonImagine(imagine_, QStringLiteral("‹"), QStringLiteral("Înapoi"));
    connect(inapoiLand, &QToolButton::clicked, this, [this] { ui::Navigator::inchide(this); });
    inapoiLand_ = inapoiLand;

    // Starts empty; reconstruieste() supplies the buttons that fit the current mode.
    bara_ = new BaraUnelte({}, this);

    // The action tiles and the pad.
    extra_ = new QWidget(this);
    auto* le = new QVBoxLayout(extra_);
    le->setContentsMargins(12, 8, 12, 8);
    auto* rand = new QHBoxLayout;
    rand->setSpacing(8);
    le->addLayout(rand);
    // Makes a tile and keeps it in tiles_. reconstruieste() recognises tiles by these object
    // names, so a name changed here must be changed there as well.
    auto tile = [&](const QString& nume, ui::Pictograma icon, const QString& text, std::function<void()> f) {
        auto* b = new ButonActiune(std::move(icon), text, std::move(f));
        b->setObjectName(nume);
        rand->addWidget(b, 1);
        tiles_ << b;
    };
    if (Vorbire::posibila(*camera_))
        tile(QStringLiteral("vorbeste"), pictogrameLive::microfon(false), QStringLiteral("Vorbește"), [this] { neasteptat(vorbeste()); });
    if (camera_->can(QStringLiteral("playback")))
        tile(QStringLiteral("inregistrari"), pictogrameLive::filme(), QStringLiteral("Înregistrări"), [this] { neasteptat(redare()); });
    // Also on a private camera, hidden while it is private (it shows nothing to keep).
    tile(QStringLiteral("captura"), pictogrameLive::aparatFoto(), QStringLiteral("Captură"), [this] { neasteptat(poza()); });
    tile(QStringLiteral("filmeaza"), pictogrameLive::inregistreaza(), QStringLiteral("Filmează"), [this] { neasteptat(inregistreaza()); });
    if (camera_->can(QStringLiteral("ptz")))
        tile(QStringLiteral("misca"), pictogrameLive::mutare(), QStringLiteral("Mișcă"), [this] {
            ptzDeschis_ = !ptzDeschis_;
            reconstruieste();
        });
    if (camera_->can(QStringLiteral("usa")))
        tile(QStringLiteral("usa"), pictogrameLive::lacatDeschis(), QStringLiteral("Ușa"),
             [this] { neasteptat(deschideUsa(this, camera_)); });
    if (camera_->can(QStringLiteral("ptz"))) {
        // The pad exists only for cameras that can be moved, so ptz_ has to be checked before use.
        ptz_ = new PtzPanou(camera_);
        le->addWidget(ptz_);
    }

    panou_ = construiestePanou();

    grila_ = new QGridLayout(this);
    grila_->setContentsMargins(0, 0, 0, 0);
    grila_->setSpacing(0);
    aseaza();
}

// Places the five parts in one of three arrangements: picture alone in full screen, panel on the
// right on a wide page, or a single column. Must run again when full screen, the width class or
// the choice of a detection changes.
void LiveScreenVechi::aseaza()
{
    lat_ = width() >= live::latimeLata;
    const bool land = live::_esteLand();
    // Every part is taken out of the grid first, so that the cells can be given out afresh.
    for (QWidget* w : {antet_, cutie_, static_cast<QWidget*>(bara_), extra_, panou_})
        grila_->removeWidget(w);
    antet_->setVisible(!land);
    bara_->setVisible(!land);
    extra_->setVisible(!land && !eveniment_);
    panou_->setVisible(!land);
    // The grid remembers stretches from the previous arrangement, so they are reset before the new
    // ones are set.
    for (int r = 0; r < 5; ++r)
        grila_->setRowStretch(r, 0);
    grila_->setColumnStretch(0, 1);
    grila_->setColumnStretch(1, 0);
    if (land) {
        // Covers all five rows and both columns; the other four parts are hidden above.
        grila_->addWidget(cutie_, 0, 0, 5, 2);
        grila_->setRowStretch(0, 1);
    } else if (lat_) {
        grila_->addWidget(antet_, 0, 0, 1, 2);
        grila_->addWidget(cutie_, 1, 0);
        grila_->addWidget(bara_, 2, 0);
        grila_->addWidget(extra_, 3, 0);
        // Spans rows 1 to 4 in the second column, beside the picture, the toolbar and the tiles,
        // at a fixed width.
        grila_->addWidget(panou_, 1, 1, 4, 1);
        panou_->setFixedWidth(live::latimePanou);
        grila_->setRowStretch(1, 1);
    } else {
        grila_->addWidget(antet_, 0, 0);
        grila_->addWidget(cutie_, 1, 0);
        grila_->addWidget(bara_, 2, 0);
        grila_->addWidget(extra_, 3, 0);
        grila_->addWidget(panou_, 4, 0);
        // setFixedWidth in the wide arrangement sets both limits. They are undone here, or the
        // panel would keep that width in the single column.
        panou_->setMinimumWidth(0);
        panou_->setMaximumWidth(QWIDGETSIZE_MAX);
        // Picture and panel grow at the same rate; header, toolbar and tiles take no share of the
        // spare height.
        grila_->setRowStretch(1, 1);
        grila_->setRowStretch(4, 1);
    }
}

void LiveScreenVechi::aseazaVideo()
{
    // The picture: the whole page in full screen, else the largest 16:9 box, centred.
    const QRect c = cutie_->rect();
    QRect r = c;
    if (!live::_esteLand()) {
        // Tries the full width first. A box of 800 x 600 gives 800 x 450, with 75 left above and
        // below. In a box of 800 x 360 the 450 is too high, so the height is 360, the width 640,
        // and 80 stays free on each side.
        int w = c.width(), h = w * 9 / 16;
        if (h > c.height()) {
            h = c.height();
            w = h * 16 / 9;
        }
        r = QRect(c.x() + (c.width() - w) / 2, c.y() + (c.height() - h) / 2, w, h);
    }
    // The overlays are measured against the picture and not the box, so they stay within the video
    // when black bars surround it.
    imagine_->setGeometry(r);
    const QRect i = imagine_->rect();
    insigna_->adjustSize();
    insigna_->move(10, 10);
    recInsigna_->adjustSize();
    recInsigna_->move(i.width() - 10 - recInsigna_->width(), 10);
    banner_->adjustSize();
    banner_->move((i.width() - banner_->width()) / 2, i.height() - 12 - banner_->height());
    iesire_->move(i.width() - 6 - iesire_->width(), eveniment_ ? 44 : 6);
    inapoiLand_->move(6, i.height() - 6 - inapoiLand_->height());
    vorbesteLand_->move(i.width() - 10 - vorbesteLand_->width(), i.height() - 10 - vorbesteLand_->height());
    // Overlapping siblings show by stacking order, so the overlays are lifted above the picture on
    // each pass.
    for (QWidget* w : {static_cast<QWidget*>(insigna_), static_cast<QWidget*>(recInsigna_), static_cast<QWidget*>(banner_),
                       iesire_, inapoiLand_, static_cast<QWidget*>(vorbesteLand_)})
        w->raise();
}

void LiveScreenVechi::resizeEvent(QResizeEvent* ev)
{
    QWidget::resizeEvent(ev);
    // Only crossing the width limit needs a new arrangement. Within one arrangement the grid
    // resizes the parts itself, and the picture follows through the event filter.
    if ((width() >= live::latimeLata) != lat_)
        aseaza();
}

bool LiveScreenVechi::eventFilter(QObject* o, QEvent* ev)
{
    // The picture follows its box, whatever moved the box (the page, the layout's switch).
    if (o == cutie_ && ev->type() == QEvent::Resize)
        aseazaVideo();
    return QWidget::eventFilter(o, ev);
}

// Brings the visible state in line with the members: texts, colours, toolbar, tiles and overlays.
// It can be called at any time after construieste(), and methods that change such state end with
// it or rely on a notifier that calls it.
void LiveScreenVechi::reconstruieste()
{
    live::_uiPentru(live::_esteLand());
    const bool land = live::_esteLand();
    subtitlu_->setText(live::subtitluCamera(*camera_));
    QPalette ps = subtitlu_->palette();
    // The subtitle turns amber when the camera is offline or private.
    ps.setColor(QPalette::WindowText, !camera_->online() || camera_->privat() ? ui::kAmbra() : ui::kMut());
    subtitlu_->setPalette(ps);

    const bool peLive = !eveniment_;
    insigna_->setText(textInsigna());
    insigna_->setVisible(peLive);
    // This local has the same name as the method, which is why the tile's handler further down
    // calls `this->inregistreaza()`.
    const bool inregistreaza = rec_->stare() == InregistrareLocala::Stare::Inregistrare;
    recInsigna_->setText(live::textRec(qint64(rec_->durata().count())));
    recInsigna_->setVisible(inregistreaza && !land && peLive);
    iesire_->setVisible(land);
    inapoiLand_->setVisible(land);

    // Talk: the banner (also over a clip), the tile's and the full-screen button's state.
    const bool vorbesc = vb_ && vb_->idVorbire().has_value();
    const bool seConecteaza = vb_ && !vorbesc && vb_->pornire();
    banner_->setText(vorbesc ? QStringLiteral("Vorbești · apasă microfonul ca să închei")
                             : QStringLiteral("Se conectează vorbirea…"));
    banner_->setVisible(vorbesc || seConecteaza);
    const bool posibila = Vorbire::posibila(*camera_);
    // In full screen this button stands in for the talk tile, which is hidden there with the other
    // tiles.
    vorbesteLand_->setVisible(land && peLive && posibila);
    if (posibila) {
        const QString t = vorbesc ? QStringLiteral("Închide vorbirea") : QStringLiteral("Vorbește");
        vorbesteLand_->setToolTip(t);
        vorbesteLand_->setAccessibleName(t);
        vorbesteLand_->setIcon(ui::iconDin(vorbesc ? pictogrameLive::microfonTaiat() : pictogrameLive::microfon(false), Qt::white, 22));
        vorbesteLand_->setStyleSheet(QStringLiteral("QToolButton{background:%1;border-radius:20px;}")
                                         .arg(vorbesc ? ui::kBrand().name() : QStringLiteral("rgba(0,0,0,140)")));
    }

    // The toolbar's buttons are created anew on each pass, so no pointer to one should be kept.
    // Sound and full screen appear in both modes, sound only with audio.
    QList<QWidget*> unelte;
    auto sunet = [&] {
        if (camera_->can(QStringLiteral("audio")))
            unelte << new Unealta(pictogrameLive::difuzor(sunet_), [this] { comutaSunet(); }, QStringLiteral("Sunet"), sunet_);
    };
    // Live offers pause, sound and quality, where the quality button is highlighted once the
    // choice is not Auto. Over a clip, a button back to live replaces pause and quality.
    if (peLive) {
        const bool p = pauza_->valoare();
        unelte << new Unealta(p ? pictogrameLive::redare() : ui::pictograme::pauza(), [this] { comutaPauza(); },
                              p ? QStringLiteral("Redă") : QStringLiteral("Pauză"));
        sunet();
        const QString q = calitate_ == Calitate::Auto ? QStringLiteral("A") : calitate_ == Calitate::Hd ? QStringLiteral("HD") : QStringLiteral("SD");
        unelte << new Unealta(pictogrameLive::calitate(q), [this] { comutaCalitate(); }, live::textCalitate(calitate_),
                              calitate_ != Calitate::Auto);
    } else {
        unelte << new Unealta(ui::pictograme::inapoi(), [this] { laLive(); }, QStringLiteral("Înapoi la live"), true);
        sunet();
    }
    unelte << new Unealta(pictogrameLive::ecranComplet(), [this] { comutaEcranComplet(); }, QStringLiteral("Ecran complet"));
    bara_->seteazaUnelte(unelte);

    // The tiles stay and are only updated. While talk is connecting, or a picture is being taken,
    // the tile concerned is given an empty action in place of its handler. Tiles with other names
    // keep what construieste() gave them.
    for (const QPointer<ButonActiune>& b : tiles_) {
        if (!b)
            continue;
        const QString n = b->objectName();
        if (n == QLatin1String("vorbeste"))
            b->actualizeaza(pictogrameLive::microfon(vorbesc), vorbesc ? QStringLiteral("Închide") : QStringLiteral("Vorbește"),
                            seConecteaza ? std::function<void()>() : [this] { neasteptat(vorbeste()); }, vorbesc);
        else if (n == QLatin1String("captura")) {
            b->actualizeaza(pictogrameLive::aparatFoto(), QStringLiteral("Captură"),
                            poza_->ocupata() ? std::function<void()>() : [this] { neasteptat(poza()); }, false);
            b->setVisible(!camera_->privat());
        } else if (n == QLatin1String("filmeaza")) {
            b->actualizeaza(inregistreaza ? pictogrameLive::opreste() : pictogrameLive::inregistreaza(),
                            inregistreaza ? QStringLiteral("Oprește") : QStringLiteral("Filmează"),
                            [this] { neasteptat(this->inregistreaza()); }, inregistreaza);
            // On a private camera the tile stays while a recording runs, because it is also the
            // way to stop it.
            b->setVisible(!camera_->privat() || inregistreaza);
        }
        else if (n == QLatin1String("misca"))
            b->actualizeaza(pictogrameLive::mutare(), QStringLiteral("Mișcă"), [this] {
                ptzDeschis_ = !ptzDeschis_;
                reconstruieste();
            }, ptzDeschis_);
    }
    if (ptz_)
        ptz_->setVisible(ptzDeschis_);
    extra_->setVisible(!land && peLive);
    // Comes last because the texts set above change the size of the chips and banner, and their
    // positions depend on it.
    aseazaVideo();
}

// Only the value is set. Its notifier calls reconstruieste(), and the player was given the same
// value in its configuration.
void LiveScreenVechi::comutaPauza() { pauza_->seteaza(!pauza_->valoare()); }

// Passes the new setting to whichever of player and clip exists. One created later takes it from
// sunet_ when it is built.
void LiveScreenVechi::comutaSunet()
{
    sunet_ = !sunet_;
    if (player_) {
        // The configuration is copied, one field is changed and the whole is handed back, so the
        // other settings stay as they were.
        ConfigLive c = player_->config();
        c.sunet = sunet_;
        player_->seteazaConfig(c);
    }
    if (clip_) {
        ArgumenteClip a = clip_->argumente();
        a.sunet = sunet_;
        clip_->seteazaArgumente(std::move(a));
    }
    reconstruieste();
}

void LiveScreenVechi::comutaCalitate()
{
    calitate_ = live::calitateUrmatoare(calitate_);
    // Remembered for the next screen as well, not just for this player.
    live::_ultima() = calitate_;
    if (player_) {
        ConfigLive c = player_->config();
        c.calitate = calitate_;
        player_->seteazaConfig(c);
    }
    reconstruieste();
}

void LiveScreenVechi::comutaEcranComplet()
{
    // The orientation changes first, because both calls below read it to choose the arrangement
    // and the visible controls.
    live::_orient(!live::_esteLand());
    aseaza();
    reconstruieste();
}

void LiveScreenVechi::onHd(bool hd)
{
    // A repeated report of the same stream must not rebuild the controls.
    if (hd == peHd_)
        return;
    // Put off to the next turn of the event loop, so the rebuild does not run inside the player's
    // callback. With this page as the context the call is dropped if the page goes first.
    QTimer::singleShot(0, this, [this, hd] {
        peHd_ = hd;
        reconstruieste();
    });
}

// A fall to SD reported by the player is treated like a choice of the user: it is shown on the
// button, handed back to the player and kept as the start for the next camera.
void LiveScreenVechi::onSd()
{
    calitate_ = Calitate::Sd;
    live::_ultima() = Calitate::Sd;
    if (player_) {
        ConfigLive c = player_->config();
        c.calitate = calitate_;
        player_->seteazaConfig(c);
    }
    reconstruieste();
}

// Called when the picture starts. The thumbnail is refreshed at once and then every 60 seconds.
// The player may start more than once, so the timer is created the first time only; it runs until
// the page goes.
void LiveScreenVechi::pornit()
{
    neasteptat(Miniaturi::i().actualizeaza(*camera_));
    if (!timerMiniatura_) {
        timerMiniatura_ = new QTimer(this);
        timerMiniatura_->setInterval(60000);
        connect(timerMiniatura_, &QTimer::timeout, this, [this] { neasteptat(Miniaturi::i().actualizeaza(*camera_)); });
        timerMiniatura_->start();
    }
}

// The tile follows the capture by itself, since the changes signalled by poza_ are connected to
// reconstruieste().
QCoro::Task<void> LiveScreenVechi::poza()
{
    auto poza = poza_->fa(this, camera_);
    co_await std::move(poza);
}

// One action both starts and stops: a running recording is stopped and saved, an idle recorder is
// started.
QCoro::Task<void> LiveScreenVechi::inregistreaza()
{
    if (rec_->stare() == InregistrareLocala::Stare::Inregistrare) {
        co_await opresteRec();
        co_return;
    }
    // In a state between idle and recording the tap is ignored, so that a start or stop under way
    // is not disturbed.
    if (rec_->stare() != InregistrareLocala::Stare::Inactiva)
        co_return;
    const QString url = urlRec();
    if (url.isEmpty()) {
        ui::mesaj(this, QStringLiteral("Camera nu poate fi înregistrată acum."), {.eroare = true});
        co_return;
    }
    // Guards the callbacks as well as the code after the wait. The first callback saves the
    // recording when the recorder asks for a stop, the second refreshes the controls as it goes
    // on.
    QPointer self(this);
    // The call is made before the await: a temporary inside an awaited expression is destroyed
    // twice by this compiler, and these hold a guarded pointer.
    auto pornire = rec_->porneste(url, camera_->id(), [self] { if (self) neasteptat(self->opresteRec()); },
                                  [self] { if (self) self->reconstruieste(); });
    const QString eroare = co_await std::move(pornire);
    if (!self)
        co_return;
    // An empty text means that the recording has started.
    if (!eroare.isEmpty())
        ui::mesaj(this, eroare, {.eroare = true});
    reconstruieste();
}

// Stops the recording and reports one of three outcomes: saved, failed with the recorder's text,
// or nothing recorded. It serves the tile, the recorder's own request to stop and the switch to a
// clip. An exception's text is shown as an error too.
QCoro::Task<void> LiveScreenVechi::opresteRec()
{
    QPointer self(this);
    QPointer<InregistrareLocala> rec(rec_);
    QString text;
    bool eroare = false;
    try {
        const InregistrareLocala::Oprire o = co_await rec->opreste();
        if (o.salvata)
            text = QStringLiteral("Înregistrarea a fost salvată în galerie.");
        else if (!o.eroare.isEmpty())
            text = o.eroare, eroare = true;
        else
            text = QStringLiteral("Nu s-a înregistrat nimic."), eroare = true;
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what()), eroare = true;
    }
    // The stop may outlast the page, and then there is nowhere to show the message.
    if (!self)
        co_return;
    ui::mesaj(this, text, {.eroare = eroare});
    reconstruieste();
}

QCoro::Task<void> LiveScreenVechi::redare()
{
    // Remembers whether the picture was running. It is paused while the playback page is open and
    // resumed only in that case, so a pause made by the user is still there on return.
    const bool reda = !pauza_->valoare();
    pauza_->seteaza(true);
    QPointer self(this);
    ArgumentePlayback a;
    a.camera = camera_;
    a.camere = camere_;
    a.tz = tz_;
    auto deschis = deschidePlayback(this, std::move(a));
    co_await std::move(deschis);
    if (self && reda)
        pauza_->seteaza(false);
}

QCoro::Task<void> LiveScreenVechi::setari()
{
    ui::Navigator* nav = ui::Navigator::alLui(this);
    if (!nav)
        co_return;
    QPointer self(this);
    auto inchis = nav->push(ui::rutaPagina(ecraneAltele().setariCamera(camera_)));
    const QVariant r = co_await std::move(inchis);
    if (!self)
        co_return;
    reconstruieste();
    // A true result from the settings page restarts the live player. It is reached through the
    // shared key, and nothing happens when the key has no player state.
    if (r.toBool())
        if (LivePlayerState* s = cheie_->stare())
            s->porneste();
}

// Starts the talk or, when one is running, ends it. The talk object is created at the first use
// and kept, so its signal is connected once.
QCoro::Task<void> LiveScreenVechi::vorbeste()
{
    QPointer self(this);
    if (!vb_) {
        vb_ = new Vorbire(camera_, this);
        connect(vb_, &Vorbire::schimbat, this, [this] { reconstruieste(); });
    }
    // A guarded copy keeps the talk object checked apart from the member while the coroutine runs.
    QPointer<Vorbire> v = vb_;
    if (v->idVorbire()) {
        co_await v->opreste();
        co_return;
    }
    // The answer is heard only with the sound on.
    if (!sunet_ && camera_->can(QStringLiteral("audio")))
        comutaSunet();
    // An empty answer means success, as with the recording.
    const QString eroare = co_await v->porneste();
    if (!self)
        co_return;
    if (!eroare.isEmpty())
        ui::mesaj(this, eroare, {.eroare = true});
    reconstruieste();
}

// Replaces the live picture with the clip of a detection. Returns false and changes nothing when
// there is no event or no clip is possible for it; the result goes back to the events panel that
// reported the tap.
bool LiveScreenVechi::alegeDetectie(const EvenimentPtr& ev)
{
    if (!ev || !clipPosibil(*ev, camera_.get(), tz_))
        return false;
    // A running recording is saved before the live picture goes.
    if (rec_->stare() == InregistrareLocala::Stare::Inregistrare)
        neasteptat(opresteRec());
    // Must be set before construiestePoza(), which chooses between clip and player by it.
    eveniment_ = ev;
    // With a clip already open only its event is exchanged, and the widget stays.
    if (clip_) {
        ArgumenteClip a = clip_->argumente();
        a.eveniment = ev;
        clip_->seteazaArgumente(std::move(a));
    } else {
        // The movement pad makes no sense over a recording, so it is closed and does not reappear
        // on the return to live.
        ptzDeschis_ = false;
        // Deleted before the clip is built, so that the two never share strat_. This can happen at
        // once because the call comes from the panel and not from the player.
        delete player_;
        player_ = nullptr;
        construiestePoza();
    }
    if (flux_) {
        // The panel is inside its own row's click: its rows are rebuilt after it.
        QTimer::singleShot(0, flux_, [this] { flux_->seteaza(argumenteFlux()); });
    }
    aseaza();
    reconstruieste();
    return true;
}

// Undoes alegeDetectie(): removes the clip, builds a new player and clears the selected row. Does
// nothing when live is already showing.
void LiveScreenVechi::laLive()
{
    if (!eveniment_)
        return;
    // Cleared first, so that construiestePoza() builds the player and argumenteFlux() selects no
    // row.
    eveniment_.reset();
    if (clip_) {
        // The clip's own button may be what called: it goes after this event.
        clip_->hide();
        // Taken out of the layout now, because the deletion comes later and the new player needs
        // the place at once.
        strat_->layout()->removeWidget(clip_);
        clip_->deleteLater();
        clip_ = nullptr;
    }
    construiestePoza();
    if (flux_)
        flux_->seteaza(argumenteFlux());
    aseaza();
    reconstruieste();
}

// Built afresh from the current state each time, so the marked row always matches the clip on
// screen. The tap handler answers false once the page has gone.
ArgumenteFlux LiveScreenVechi::argumenteFlux()
{
    ArgumenteFlux a {.camere = {camera_},
                     .titlu = QStringLiteral("Mesaje eveniment"),
                     .laApasare = [p = QPointer(this)](const EvenimentPtr& ev) {
                         return p && p->alegeDetectie(ev);
                     }};
    if (eveniment_)
        a.selectatId = eveniment_->id();
    return a;
}


#include "moc_live_screen.cpp"
