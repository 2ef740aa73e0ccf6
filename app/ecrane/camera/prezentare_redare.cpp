/*
 * Shows a camera's recorded playback as a page: a black 16:9 box with the picture, the action rows
 * under it and, once added, the event messages. The state decides what is shown: its `schimbat`
 * signal runs `reconstruieste`, which rereads it and brings the picture, message, spinner,
 * detection clip, full-screen overlay and event panel into line. Taps travel the other way, as
 * calls on the state. The box's children are placed by hand, and full screen lends the whole box
 * to an overlay while its holder keeps its place in the page.
 */
#include "ecrane/camera/prezentare_redare.h"

#include "ecrane/camera/actiuni_camera.h"
#include "ecrane/camera/blocuri_camera.h"
#include "ecrane/camera/controale_camera.h"
#include "ecrane/camera/ecran_complet.h"
#include "ecrane/live/pictograme_live.h"
#include "ecrane/live/unelte.h"
#include "ecrane/camera/legenda_culori.h"
#include "ecrane/camera/playback_screen.h"
#include "ecrane/evenimente/clip_detectie.h"
#include "ecrane/evenimente/flux_evenimente.h"
#include "nucleu/state.h"
#include "ui/incarcare.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QLabel>
#include <QDate>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>

// The black 16:9 box: the picture fills it, the spinner and the message sit in its middle.
class PrezentareRedare::Cutie : public QWidget {
public:
    explicit Cutie(PrezentareRedare& p) : p_(p)
    {
        // `paintEvent` fills the whole exposed area with black, as this attribute requires, so Qt
        // need not erase the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    bool hasHeightForWidth() const override { return true; }
    // Integer division rounds down: a width of 440 gives 247.
    int heightForWidth(int w) const override { return w * 9 / 16; }
    QSize sizeHint() const override { return {440, 248}; }
    QSize minimumSizeHint() const override { return {160, 90}; }
    // No layout manages these children, so this must run after a resize and after a new picture,
    // clip or message text. The spinner and the message must already exist; the picture and the
    // clip may be null.
    void aseaza()
    {
        if (p_.imagine_)
            p_.imagine_->setGeometry(rect());
        if (p_.clip_)
            p_.clip_->setGeometry(rect());
        const QSize s = p_.spinner_->size();
        p_.spinner_->move((width() - s.width()) / 2, (height() - s.height()) / 2);
        const int margine = 20;
        // The floor of 0 keeps a box narrower than the two margins from asking for a negative
        // width.
        const int latime = std::max(0, width() - 2 * margine);
        // The wrapped text's height depends on its width, so the width comes first. In a 440 x 247
        // box the label is 400 wide, and a text 40 high starts at y = (247 - 40) / 2 = 103.
        const int inaltime = p_.mesaj_->heightForWidth(latime);
        p_.mesaj_->setGeometry(margine, (height() - inaltime) / 2, latime, inaltime);
    }

protected:
    void resizeEvent(QResizeEvent*) override { aseaza(); }
    void paintEvent(QPaintEvent* e) override { QPainter(this).fillRect(e->rect(), Qt::black); }

private:
    PrezentareRedare& p_;
};

PrezentareRedare::PrezentareRedare(PlaybackScreenState_& stare, QWidget* parinte)
    : ui::Pagina(stare.camera() ? stare.camera()->nume() : QString(), {}, parinte), stare_(stare)
{
    cutie_ = new Cutie(*this);
    cutie_->setObjectName(QStringLiteral("cutieVideo"));
    spinner_ = new ui::Incarcare(34, {}, cutie_);
    spinner_->hide();
    mesaj_ = ui::etichetaText(QString(), ui::stil(14, 500, 0, Qt::white), Qt::AlignCenter);
    mesaj_->setParent(cutie_);
    mesaj_->setObjectName(QStringLiteral("mesajVideo"));
    mesaj_->setWordWrap(true);
    mesaj_->hide();
    // A holder of its own marks the box's place in the page, so that `aplicaEcranComplet` can put
    // the box back there.
    locCutie_ = new QWidget;
    auto* lc = new QVBoxLayout(locCutie_);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->addWidget(cutie_);
    adauga(locCutie_);
    // The unified design's rows and chips under the picture, until its page places them.
    if (stare_.unic()) {
        auto* controale = new ControaleCamera(stare_, this);
        if (stare_.zi()._areRedare())
            adauga(controale->randuri());
        if (stare_.camera() && !stare_.camera()->echipament().isEmpty())
            adauga(controale->filtre());
        adauga(controale->legaturi());
    }
    actiuni_ = new ActiuniCamera(stare_);
    legenda_ = new Rotund_([this] { arataLegenda(this, stare_.zi().istoric()); }, QStringLiteral("Ce înseamnă culorile"),
                           {}, QStringLiteral("?"));
    legenda_->setObjectName(QStringLiteral("legenda"));
    legenda_->setFixedSize(40, 40);
    auto* butoane = new QWidget;
    auto* rb = new QHBoxLayout(butoane);
    rb->setContentsMargins(0, 0, 0, 0);
    rb->setSpacing(8);
    rb->addWidget(actiuni_, 1);
    // "?" and "Ecran complet" side by side, as one item at the row's end.
    auto* dreapta = new QWidget;
    dreapta->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* ld = new QHBoxLayout(dreapta);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->setSpacing(8);
    ld->addWidget(legenda_);
    butonEcranComplet_ = new Rotund_([this] { stare_._pornesteEcranComplet(true); }, QStringLiteral("Ecran complet"),
                                     pictogrameLive::ecranComplet());
    butonEcranComplet_->setObjectName(QStringLiteral("butonEcranComplet"));
    butonEcranComplet_->setFixedSize(40, 40);
    ld->addWidget(butonEcranComplet_);
    rb->addWidget(dreapta, 0, Qt::AlignTop);
    adauga(butoane);
    // With `this` as the receiver, the connection ends with the widget.
    connect(&stare_, &PlaybackScreenState_::schimbat, this, &PrezentareRedare::reconstruieste);
    // The first pass shows the state as it already is, without waiting for a change.
    reconstruieste();
}

// Safe to repeat at every change, since each step compares with what is already shown or sets the
// same value again. A message wins over both the spinner and the picture.
void PrezentareRedare::reconstruieste()
{
    QWidget* imagine = stare_.player() ? stare_.player()->imagine() : nullptr;
    if (imagine != imagine_) {
        imagine_ = imagine;
        if (imagine) {
            // Changing the parent hides a widget, hence the `show` below; `lower` keeps the
            // picture beneath the box's other children.
            imagine->setParent(cutie_);
            imagine->lower();
            imagine->show();
        }
    }
    const bool mesaj = stare_.eroare().has_value();
    mesaj_->setText(stare_.eroare().value_or(QString()));
    mesaj_->setVisible(mesaj);
    spinner_->setVisible(stare_.seIncarca() && !mesaj);
    if (imagine_)
        imagine_->setVisible(!mesaj);
    legenda_->setVisible(!stare_.live());
    arataClipul();
    butonEcranComplet_->setVisible(!stare_.live());
    aplicaEcranComplet();
    actiuni_->reconstruieste();
    // Raised after `arataClipul`, because a clip made there starts on top of its siblings.
    spinner_->raise();
    mesaj_->raise();
    // Placed last, when the message has its new text and a new clip exists but has no geometry
    // yet.
    cutie_->aseaza();
    if (evenimente_)
        evenimente_->seteaza(argumenteEvenimente());
}

void PrezentareRedare::arataClipul()
{
    const EvenimentPtr& ev = stare_.detectieAleasa();
    if (!ev) {
        if (clip_) {
            // Its own button may be what called: it goes after this event.
            clip_->hide();
            clip_->deleteLater();
            clip_ = nullptr;
        }
        return;
    }
    ArgumenteClip a;
    a.camere = {stare_.camera()};
    a.eveniment = ev;
    // The clip keeps this callback, so it holds a guarded pointer and does nothing once the state
    // is gone. The unified design goes back to live; the classic one seeks to the current second,
    // which starts the recording again.
    a.inapoiLaLive = [s = QPointer<PlaybackScreenState_>(&stare_)] {
        if (!s)
            return;
        if (s->unic())
            s->_laLive();
        else
            s->_mutaLa(s->secunda());
    };
    a.sunet = !stare_.mut();
    // An unchanged event leaves the clip alone, so the frequent rebuilds do not hand it its
    // arguments again.
    if (!clip_) {
        clip_ = new ClipDetectie(std::move(a), cutie_, &stare_.ceas(), stare_.argumente().tz);
        clip_->setObjectName(QStringLiteral("clipDetectie"));
        clip_->show();
    } else if (clip_->argumente().eveniment != ev) {
        clip_->seteazaArgumente(std::move(a));
    }
}

// Full screen borrows the box; leaving it puts the box back (the layout goes on a later turn:
// its own exit button may be what is being clicked).
void PrezentareRedare::aplicaEcranComplet()
{
    // Live mode rules this overlay out even while `fs()` is true, so switching to live also takes
    // the box back.
    const bool fs = stare_.fs() && !stare_.live();
    if (fs && !ecranComplet_) {
        ecranComplet_ = new EcranComplet(stare_, cutie_, this);
        ecranComplet_->setGeometry(rect());
        ecranComplet_->show();
        ecranComplet_->raise();
    } else if (!fs && ecranComplet_) {
        EcranComplet* e = ecranComplet_;
        // Cleared before the overlay goes, so later calls no longer see it and a new full screen
        // makes a fresh one.
        ecranComplet_ = nullptr;
        // Adding the box to the holder's layout moves it out of the overlay; this must precede the
        // deletion, since Qt deletes children with their parent.
        locCutie_->layout()->addWidget(cutie_);
        cutie_->show();
        e->hide();
        e->deleteLater();
    }
}

void PrezentareRedare::resizeEvent(QResizeEvent* ev)
{
    ui::Pagina::resizeEvent(ev);
    // The overlay lies over the page outside its layout, so its size is kept in step here.
    if (ecranComplet_)
        ecranComplet_->setGeometry(rect());
}

// Appends the messages at the page's current end, so the call's moment fixes their position. Meant
// for one call: a second would add another panel. A camera without a device gets only the title
// and the empty notice.
void PrezentareRedare::adaugaEvenimente()
{
    if (stare_.camera() && !stare_.camera()->echipament().isEmpty()) {
        evenimente_ = new FluxEvenimente(AppState::curent(), argumenteEvenimente(), &stare_.ceas());
        evenimente_->setObjectName(QStringLiteral("mesajeEveniment"));
        evenimente_->setContentsMargins(0, 12, 0, 0);
        adauga(evenimente_);
        // The day model has its own change signal, so the panel also follows a change that only
        // the model reports.
        connect(&stare_.zi(), &inregistrari::ModelZi::schimbat, this, [this] { evenimente_->seteaza(argumenteEvenimente()); });
    } else {
        auto* gol = new ui::GolState(ui::pictograme::clopot(), QStringLiteral("Nu sunt mesaje"),
                                     QStringLiteral("Alertele de mișcare vor apărea aici și se păstrează 7 zile."));
        gol->setObjectName(QStringLiteral("mesajeEvenimentGol"));
        adauga(ui::etichetaText(QStringLiteral("Mesaje eveniment"), ui::stil(16, 700)));
        adauga(gol);
    }
}

ArgumenteFlux PrezentareRedare::argumenteEvenimente() const
{
    // While the screen plays recordings the panel follows the shown day and the day's own rows
    // stand for its header; live or without playback it lists the latest events.
    const bool redare = stare_.zi()._areRedare();
    ArgumenteFlux a;
    a.camere = {stare_.camera()};
    a.titlu = QStringLiteral("Mesaje eveniment");
    a.selectatId = stare_.evidentiat();
    // A tap on an event is the screen's: its stored clip, or the recording just before it.
    a.laApasare = [s = QPointer<PlaybackScreenState_>(&stare_)](const EvenimentPtr& ev) {
        // False when the state is gone or the event has nothing to show.
        return s && s->_alegeDetectie(ev);
    };
    // Left unset without playback, which makes the panel list the latest events.
    if (redare)
        a.zi = stare_.zi().zi();
    a.compact = redare;
    return a;
}

QWidget* PrezentareRedare::cutie() const { return cutie_; }

QAbstractButton* PrezentareRedare::blocheaza() const { return actiuni_->buton(FelActiune::Blocheaza); }
QAbstractButton* PrezentareRedare::salveaza() const { return actiuni_->buton(FelActiune::SalveazaClip); }
