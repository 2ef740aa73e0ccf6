/*
 * Plays the recording around one event on one or more cameras and draws the controls over it. The
 * first show queues _porneste, which starts a Clip_ per camera and waits for them all; a repeating
 * tick then moves _pozitie forward until the clip ends. The flags _pornire, _pauza and _terminat
 * hold the phase and are read by Straturi when it paints and shows its buttons. State changes go
 * through anunta, which queues one reconstruieste to bring cells and layers up to date. Starts are
 * numbered by _generatie, so one that was overtaken stops without touching the newer state.
 */
#include "media/evenimente/clip_detectie.h"

#include "media/evenimente/celula_clip.h"
#include "media/evenimente/grila_clip.h"
#include "nucleu/ceas.h"
#include "nucleu/evenimente/clase_evenimente.h"
#include "nucleu/evenimente/clip_posibil.h"
#include "nucleu/neprinse.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/semnale_video.h"
#include "nucleu/state.h"
#include "ui/pictograme.h"
#include "ui/theme.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <vector>

using namespace std::chrono_literals;

namespace {

const QString capAudio = QStringLiteral("audio");

// Above the click layer: the label and the button; below it: the progress bar.
constexpr int kSusLiber = 44;
constexpr int kJosLiber = 8;

// The connections an HTTP client keeps to one host.
constexpr int kCreariPeClient = 6;

ui::Pictograma televizor()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 7, 18, 13), 2, 2);
        p.drawPolyline(QPolygonF({QPointF(8, 2.5), QPointF(12, 7), QPointF(16, 2.5)}));
    });
}

ui::Pictograma reluare()
{
    return ui::pictogramaContur([](QPainter& p) {
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock:
        // the arc runs from 110 to 400 degrees and leaves a 70 degree gap. The arrow's tip, (9.5,
        // 5), sits on its starting end.
        p.drawArc(QRectF(4.5, 4.5, 15, 15), 110 * 16, 290 * 16);
        p.drawPolyline(QPolygonF({QPointF(4.5, 3.5), QPointF(9.5, 5), QPointF(7.5, 9.5)}));
    });
}

QPushButton* buton(const QString& text, const ui::Pictograma& icon, const QColor& fundal, QWidget* parinte)
{
    auto* b = new QPushButton(icon ? ui::iconDin(icon, Qt::white, 16) : QIcon(), text, parinte);
    b->setCursor(Qt::PointingHandCursor);
    b->setIconSize(QSize(16, 16));
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px;"
                                    " padding: 7px 14px; font-size: 13px; font-weight: 600; }"
                                    "QPushButton:hover { background: %2; }")
                         .arg(ui::culoareCss(fundal), ui::culoareCss(fundal.lighter(115))));
    // Nothing lays these buttons out, so they take their natural size here; Straturi::aseaza reads
    // that width and height to place them.
    b->adjustSize();
    return b;
}

// Pads to two digits for clock times: 7 becomes "07".
QString doua(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

// ---------------------------------------------------------------------------------------
// The layers above the cells (bottom to top): the label, the hint, the pause symbol and the
// progress bar are painted by one widget that lets the pointer through; the click layer and
// the buttons are widgets of their own above it.

class ClipDetectie::Straturi : public QWidget {
public:
    explicit Straturi(ClipDetectie& c) : QWidget(&c), c_(c)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        // The click layer and the buttons are children of the component, not of this widget:
        // WA_TransparentForMouseEvents also shuts a widget's children off from the mouse.
        clic_ = new StratClic(c);
        clic_->setObjectName(QStringLiteral("stratClic"));
        live_ = buton(QStringLiteral("Înapoi la live"), televizor(), ui::kBrand(), &c);
        live_->setObjectName(QStringLiteral("inapoiLive"));
        reia_ = buton(QStringLiteral("Reia clipul"), reluare(), QColor::fromRgb(0x26, 0x2A, 0x33), &c);
        reia_->setObjectName(QStringLiteral("reiaClipul"));
        liveFinal_ = buton(QStringLiteral("Înapoi la live"), televizor(), ui::kBrand(), &c);
        liveFinal_->setObjectName(QStringLiteral("inapoiLiveFinal"));
        auto inapoi = [&c] {
            // On the next turn of the event loop: the caller may destroy the component, and with
            // it the button whose click is still being delivered.
            QMetaObject::invokeMethod(
                &c,
                [f = c.a_.inapoiLaLive] {
                    if (f)
                        f();
                },
                Qt::QueuedConnection);
        };
        QObject::connect(live_, &QPushButton::clicked, &c, inapoi);
        QObject::connect(liveFinal_, &QPushButton::clicked, &c, inapoi);
        QObject::connect(reia_, &QPushButton::clicked, &c, [&c] { neasteptat(c._porneste()); });
        anim_ = new QVariantAnimation(this);
        anim_->setStartValue(0.0);
        anim_->setEndValue(1.0);
        anim_->setDuration(1200);
        // Loops until stopped. Each step repaints the bar strip alone, and paintEvent reads the
        // current value from the animation.
        anim_->setLoopCount(-1);
        QObject::connect(anim_, &QVariantAnimation::valueChanged, this, [this] { update(bara()); });
    }

    void reconstruieste()
    {
        const bool ruleaza = !c_._pornire && !c_._terminat;
        clic_->setVisible(ruleaza);
        reia_->setVisible(c_._terminat);
        liveFinal_->setVisible(c_._terminat);
        // Starting an animation that already runs does nothing, so repeated rebuilds during a
        // start don't make the sweep jump back. A hidden component doesn't animate.
        if (c_._pornire && c_.isVisible())
            anim_->start();
        else
            anim_->stop();
        aseaza();
        update();
    }

    void aseaza()
    {
        setGeometry(c_.rect());
        const int w = c_.width();
        const int h = c_.height();
        // At the minimum height of 90 px the layer is 38 px high, 90 less 44 and 8; the clamp
        // covers anything smaller than the two strips.
        clic_->setGeometry(0, kSusLiber, w, std::max(0, h - kSusLiber - kJosLiber));
        live_->move(w - live_->width() - 10, 8);
        // Both end buttons get the wider one's width, then the pair is centred as one block with a
        // 10 px gap.
        const int latime = std::max(reia_->width(), liveFinal_->width());
        reia_->resize(latime, reia_->height());
        liveFinal_->resize(latime, liveFinal_->height());
        const int total = reia_->height() + 10 + liveFinal_->height();
        reia_->move((w - latime) / 2, (h - total) / 2);
        liveFinal_->move((w - latime) / 2, (h - total) / 2 + reia_->height() + 10);
        // These are siblings of this widget, so their place in the stack has to be set again after
        // it has been raised; otherwise it would paint over them.
        clic_->raise();
        live_->raise();
        reia_->raise();
        liveFinal_->raise();
    }

    // The one definition of the bar's place, shared by painting, the animation and the tick, so
    // that partial repaints cover just what changes.
    QRect bara() const { return QRect(0, height() - 3, width(), 3); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor culoare = c_.culoare();
        // Ended: the pictures step back behind the two buttons.
        if (c_._terminat)
            p.fillRect(rect(), QColor(0, 0, 0, 130));
        eticheta(p, culoare);
        // The hint goes with the double click: not while starting, nor once ended.
        if (c_._clipuri.size() > 1 && !c_._pornire && !c_._terminat) {
            QFont f = font();
            f.setPixelSize(12);
            p.setFont(f);
            const QString text = c_._marit ? QStringLiteral("Dublu-clic: înapoi la toate camerele")
                                           : QStringLiteral("Dublu-clic pe o cameră: o vezi mare");
            // Only the size of this rectangle is used, for the text plus 8 px of padding at the
            // sides and 4 px above and below.
            const QRect r = QFontMetrics(f).boundingRect(text).adjusted(-8, -4, 8, 4);
            // Above the name strip of the cell beneath it.
            const QRect loc(10, height() - kJosLiber - 28 - r.height(), r.width(), r.height());
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 140));
            p.drawRoundedRect(loc, 6, 6);
            p.setPen(QColor(255, 255, 255, 220));
            p.drawText(loc, Qt::AlignCenter, text);
        }
        if (c_._pauza && !c_._terminat) {
            const QPointF m = QRectF(rect()).center();
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 120));
            p.drawEllipse(m, 36, 36);
            p.setBrush(Qt::white);
            p.drawRoundedRect(QRectF(m.x() - 13, m.y() - 16, 9, 32), 2, 2);
            p.drawRoundedRect(QRectF(m.x() + 4, m.y() - 16, 9, 32), 2, 2);
        }
        // The progress bar.
        const QRect b = bara();
        p.fillRect(b, QColor(255, 255, 255, 40));
        if (c_._pornire) {
            const qreal t = anim_->currentValue().toReal();
            // The moving segment is 30% of the bar and starts and ends out of view: on a 1000 px
            // bar its left edge goes from -300 to 1000, so the restart of the loop doesn't show.
            const qreal lung = b.width() * 0.3;
            p.fillRect(QRectF(b.left() - lung + t * (b.width() + lung), b.top(), lung, b.height()), culoare);
        } else {
            // Converted to qreal before dividing, since whole numbers would give 0 until the very
            // end; the clamp keeps the fill inside the bar.
            const qreal f = std::clamp(qreal(c_._pozitie) / qreal(durataMs), 0.0, 1.0);
            p.fillRect(QRectF(b.left(), b.top(), b.width() * f, b.height()), culoare);
        }
    }

private:
    // The top-left label: a dot in the class colour, the class and the event's own time.
    void eticheta(QPainter& p, const QColor& culoare)
    {
        // Without an event the label falls back to a general word and has no time; an event whose
        // time can't be read shows its class alone.
        const EvenimentPtr& ev = c_.a_.eveniment;
        QString clasa = ev ? etichetaClasa(ev->clasa()) : QString();
        if (clasa.isEmpty())
            clasa = QStringLiteral("Detecție");
        QString text = clasa;
        if (ev)
            if (const auto o = ev->oraCitita(c_.tz_))
                text += QStringLiteral(" · ") + doua(o->time().hour()) + u':' + doua(o->time().minute()) + u':'
                    + doua(o->time().second());
        QFont f = font();
        f.setPixelSize(13);
        f.setWeight(QFont::DemiBold);
        p.setFont(f);
        const QFontMetrics fm(f);
        // The dot covers 10 to 18 px from the left edge, and the text starts at 24 and stops 8
        // short of the right one. The box is 38 px wider than the text, which leaves 6 px to
        // spare.
        const QRect r(10, 10, 10 + 8 + fm.horizontalAdvance(text) + 20, 26);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 150));
        p.drawRoundedRect(r, 8, 8);
        p.setBrush(culoare);
        p.drawEllipse(QPointF(r.left() + 14, r.center().y() + 0.5), 4, 4);
        p.setPen(Qt::white);
        p.drawText(r.adjusted(24, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    }

    // Clicks between the label row and the bar: one click pauses or resumes; with more than
    // one camera a double click enlarges or restores (a single click then waits the
    // double-click interval, so that a double click is not also two pauses).
    class StratClic : public QWidget {
    public:
        explicit StratClic(ClipDetectie& c) : QWidget(&c), c_(c)
        {
            setAttribute(Qt::WA_NoSystemBackground);
            setCursor(Qt::PointingHandCursor);
            unClic_.setSingleShot(true);
            QObject::connect(&unClic_, &QTimer::timeout, this, [this] { c_._seteazaPauza(!c_._pauza); });
        }

    protected:
        // Qt delivers a double click as press, release, double click, release. The first release
        // arms the timer, the double click stops it and sets dublu_, and the last release is
        // swallowed; a new press clears a mark left over.
        void mousePressEvent(QMouseEvent*) override { dublu_ = false; }
        void mouseReleaseEvent(QMouseEvent* e) override
        {
            if (e->button() != Qt::LeftButton)
                return;
            if (dublu_) {
                dublu_ = false;
                return;
            }
            if (c_._clipuri.size() > 1)
                unClic_.start(QApplication::doubleClickInterval());
            else
                c_._seteazaPauza(!c_._pauza);
        }
        void mouseDoubleClickEvent(QMouseEvent* e) override
        {
            if (e->button() != Qt::LeftButton || c_._clipuri.size() <= 1)
                return;
            unClic_.stop();
            dublu_ = true;
            // The layer begins kSusLiber below the component's top, so the point is shifted into
            // the component's coordinates: y 100 here is y 144 there.
            c_.dubluClic(e->position() + QPointF(0, kSusLiber));
        }

    private:
        ClipDetectie& c_;
        QTimer unClic_;
        bool dublu_ = false;
    };

    ClipDetectie& c_;
    StratClic* clic_;
    QPushButton* live_;
    QPushButton* reia_;
    QPushButton* liveFinal_;
    QVariantAnimation* anim_;
};

// ---------------------------------------------------------------------------------------
// Lifecycle.

ClipDetectie::ClipDetectie(ArgumenteClip argumente, QWidget* parinte, Ceas* ceas, std::optional<int> tz)
    : QWidget(parinte)
    , a_(std::move(argumente))
    , ceas_(ceas ? *ceas : (AppState::curent() ? AppState::curent()->ceas() : Ceas::sistem()))
    , tz_(tz.value_or(AppState::curent() ? AppState::curent()->tz() : 0))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(160, 90);
    // The layers must exist before the first reconstruieste, which uses them. Cells made
    // afterwards stack above them until that call raises the layers again.
    straturi_ = new Straturi(*this);
    creeazaClipuri();
    // The application-wide stop pauses; nothing but a click resumes.
    oprire_ = connect(&semnalOpreste(), &SemnalNumar::schimbat, this, [this] { _oprire(); });
    reconstruieste();
}

ClipDetectie::~ClipDetectie()
{
    // Set first, because releasing the clips below calls back into anunta, which must neither
    // queue a rebuild nor emit a signal from a component being destroyed.
    seInchide_ = true;
    disconnect(oprire_);
    _ceas.reset();
    ++_generatie;
    // Dropping the list alone would not be enough: a start still in progress holds its clip by
    // shared_ptr, and the player would live on until it ended.
    elibereazaTot();
    treaz_.elibereaza();
}

void ClipDetectie::creeazaClipuri()
{
    // A clip can outlive the component while its start is running, so the callback holds a guarded
    // pointer rather than this.
    QPointer<ClipDetectie> eu(this);
    // "All cameras are asked at once": an HTTP client keeps six connections to one host and
    // queues the rest, and a grid's cameras are usually on one recorder. So the creates go
    // through clients of the component's own, one per six cameras. A client goes (later) with
    // the last clip that uses it, after that clip's last create and its last drop.
    std::shared_ptr<QNetworkAccessManager> client;
    // Counts the cameras that are not null: with eight of them, new clients are made at 0 and 6,
    // serving six clips and two. With a single entry in the list the client stays null and the
    // program's own is used.
    int i = 0;
    for (const CameraPtr& c : a_.camere) {
        if (!c)
            continue;
        if (i++ % kCreariPeClient == 0 && a_.camere.size() > 1)
            client.reset(PinOstrel::clientNou(), [](QNetworkAccessManager* m) { m->deleteLater(); });
        _clipuri.append(std::make_shared<Clip_>(c, [eu] {
            if (eu)
                eu->anunta();
        }, client));
    }
    for (CelulaClip* c : celule_)
        delete c;
    celule_.clear();
    // Cells are made in the order of the clips, so one index serves both lists: the grid is laid
    // out by cell and dubluClic looks the result up among the clips.
    for (const ClipPtr& c : _clipuri) {
        auto* celula = new CelulaClip(c, this);
        celula->setObjectName(QStringLiteral("celula_") + c->camera()->id());
        celule_.append(celula);
    }
}

void ClipDetectie::elibereazaTot()
{
    for (const ClipPtr& c : _clipuri)
        c->elibereaza(true);
}

void ClipDetectie::showEvent(QShowEvent* ev)
{
    QWidget::showEvent(ev);
    // Hiding and showing the component again neither restarts the clip nor adds a second tick.
    if (aratat_)
        return;
    aratat_ = true;
    // After the first frame: the first start, and the tick until the component goes.
    QPointer<ClipDetectie> eu(this);
    QMetaObject::invokeMethod(
        this,
        [eu] {
            if (!eu)
                return;
            neasteptat(eu->_porneste());
            eu->programeazaTic();
        },
        Qt::QueuedConnection);
}

void ClipDetectie::programeazaTic()
{
    QPointer<ClipDetectie> eu(this);
    _ceas = ceas_.porneste(pasTic, [eu] {
        if (!eu)
            return;
        // Each callback arms the next one. That comes before _tic, so nothing here touches the
        // component after _tic, which can emit schimbat to outside code.
        eu->programeazaTic();
        eu->_tic();
    });
}

// There are three outcomes: other cameras rebuild the clips and cells and start again, another
// event on the same cameras starts the existing clips again, and the same event at most changes
// the volume. Before the first show nothing is started, since showEvent does that with the
// arguments held by then.
void ClipDetectie::seteazaArgumente(ArgumenteClip noi)
{
    auto iduri = [](const QList<CameraPtr>& l) {
        QStringList r;
        for (const CameraPtr& c : l)
            r << (c ? c->id() : QString());
        return r.join(u',');
    };
    // The order of the cameras counts too: "a,b" against "b,a" is a change, because cells follow
    // the list. The comparisons must come before a_ is replaced.
    const bool alteCamere = iduri(noi.camere) != iduri(a_.camere);
    const qint64 evVechi = a_.eveniment ? a_.eveniment->id() : 0;
    const qint64 evNou = noi.eveniment ? noi.eveniment->id() : 0;
    const bool altSunet = noi.sunet != a_.sunet;
    a_ = std::move(noi);
    if (alteCamere) {
        _marit.reset();
        // Released by hand before the list is cleared, since a running start may still hold these
        // clips.
        elibereazaTot();
        _clipuri.clear();
        creeazaClipuri();
        reconstruieste();
        if (aratat_)
            neasteptat(_porneste());
        return;
    }
    if (evVechi == evNou) {
        if (altSunet)
            for (const ClipPtr& c : _clipuri)
                if (c->player())
                    c->seteazaVolum(_volum(*c));
        reconstruieste();
        return;
    }
    reconstruieste();
    if (aratat_)
        neasteptat(_porneste());
}

// ---------------------------------------------------------------------------------------
// Derived values.

int ClipDetectie::coloane() const { return grila_clip::coloane(a_.coloane); }

QString ClipDetectie::start() const
{
    // Empty when there is no event or startClip gives no value.
    return a_.eveniment ? startClip(*a_.eveniment, tz_).value_or(QString()) : QString();
}

double ClipDetectie::_volum(const Clip_& clip) const
{
    // Sound needs the caller's wish, the audio right and the event's own camera, so in a grid the
    // other cameras stay mute.
    return a_.sunet && a_.eveniment && clip.camera()->can(capAudio) && clip.camera()->id() == a_.eveniment->camera()
        ? 1.0
        : 0.0;
}

QColor ClipDetectie::culoare() const { return culoareClasa(a_.eveniment ? a_.eveniment->clasa() : QString()); }

// ---------------------------------------------------------------------------------------
// The start.

QCoro::Task<> ClipDetectie::_porneste()
{
    QPointer<ClipDetectie> eu(this);
    // If start 4 is still waiting when start 5 begins, `actual` turns false for 4, and it leaves
    // the state to 5.
    const int g = ++_generatie;
    cronometruAcumulat_ = 0;
    cronometruDin_.reset();
    _pornire = true;
    _terminat = false;
    _pauza = false;
    _pozitie = 0;
    anunta();

    const QString s = start();
    // The event's own clip shows a single camera, so its address is used when that camera is the
    // one on view. Otherwise the address stays empty and Clip_::porneste asks for a playback
    // session.
    const bool clipPropriu = oCamera() && a_.eveniment && _clipuri.size() == 1
        && _clipuri.first()->camera()->id() == a_.eveniment->camera();
    const QString adresaClip = clipPropriu ? a_.eveniment->clip() : QString();
    std::function<bool()> actual = [eu, g] { return eu && eu->_generatie == g; };

    // Every camera is asked at once; the start waits for all of them, whatever their outcome.
    std::vector<QCoro::Task<>> porniri;
    // The copy keeps the loop valid and the clips alive even if seteazaArgumente replaces _clipuri
    // meanwhile.
    const QList<ClipPtr> clipuri = _clipuri;
    for (const ClipPtr& c : clipuri)
        porniri.push_back(Clip_::porneste(c, s, adresaClip, actual, _volum(*c)));
    // QCoro tasks run as soon as they are created, so waiting in turn doesn't put them in
    // sequence: starts of 2, 5 and 1 seconds are over after 5.
    for (QCoro::Task<>& t : porniri)
        co_await t;

    // The component may be gone after a wait, so the guarded pointer is tested before a member is
    // read.
    if (!eu || eu->_generatie != g)
        co_return;
    treaz_.tine();
    cronometruPornit(true);
    _pornire = false;
    // A stop that came while the cameras were starting holds: their players wait too.
    if (_pauza)
        _seteazaPauza(true);
    anunta();
}

// ---------------------------------------------------------------------------------------
// Tick, pause, stopwatch.

void ClipDetectie::cronometruPornit(bool ruleaza)
{
    // Asking for the state it is already in changes nothing, so the tick can call this each time.
    // A stop adds the finished stretch: 3 s, a pause and 2 s more make 5000 ms.
    if (ruleaza && !cronometruDin_) {
        cronometruDin_ = ceas_.acum();
    } else if (!ruleaza && cronometruDin_) {
        cronometruAcumulat_ += cronometruDin_->msecsTo(ceas_.acum());
        cronometruDin_.reset();
    }
}

qint64 ClipDetectie::cronometruMs() const
{
    return cronometruAcumulat_ + (cronometruDin_ ? cronometruDin_->msecsTo(ceas_.acum()) : 0);
}

// Works out how far the clip has got and when it is over. It does nothing during a start or after
// the end.
void ClipDetectie::_tic()
{
    if (_pornire || _terminat)
        return;
    QList<platforma::JucatorVideo*> gata;
    for (const ClipPtr& c : _clipuri)
        if (platforma::JucatorVideo* j = c->gata())
            gata.append(j);
    if (gata.isEmpty()) {
        // With no player ready, the clip ends once each camera has an error, which brings up the
        // buttons; otherwise it waits on. An empty list counts as all failed, so a clip without
        // cameras ends here too.
        const bool toateEsuate
            = std::all_of(_clipuri.begin(), _clipuri.end(), [](const ClipPtr& c) { return c->eroare().has_value(); });
        if (toateEsuate) {
            cronometruPornit(false);
            _terminat = true;
            anunta();
        }
        return;
    }
    const bool cineva = std::any_of(gata.begin(), gata.end(), [](platforma::JucatorVideo* j) {
        return j->stare().reda && !j->stare().bufferizeaza;
    });
    // The stopwatch counts while at least one player really moves, so buffering on all cameras or
    // a pause does not use up the clip's time.
    cronometruPornit(cineva && !_pauza);
    qint64 poz = 0;
    for (platforma::JucatorVideo* j : gata)
        poz = std::max(poz, j->stare().pozitieMs);
    // The furthest value wins, so one slow camera can't hold the clip back: players at 4000 and
    // 6500 ms with the stopwatch at 7000 give 7000.
    poz = std::max(poz, cronometruMs());
    // A recording shorter than the clip ends it early, once the last ready player has finished.
    const bool toateGata = std::all_of(gata.begin(), gata.end(), [](platforma::JucatorVideo* j) {
        return j->stare().terminat && !j->stare().reda;
    });
    if (poz < durataMs && !toateGata) {
        if (poz != _pozitie) {
            _pozitie = poz;
            // Progress repaints just the bar; a full rebuild on each tick would lay out the cells
            // again for nothing.
            straturi_->update(straturi_->bara());
        }
        return;
    }
    for (platforma::JucatorVideo* j : gata)
        j->pauza();
    cronometruPornit(false);
    // Set to the full length so the bar is filled even when the recordings ran out early.
    _pozitie = durataMs;
    _terminat = true;
    anunta();
}

void ClipDetectie::_seteazaPauza(bool p)
{
    _pauza = p;
    anunta();
    // Players that are not ready yet are passed over; _porneste applies a pause again once they
    // have all started.
    for (const ClipPtr& c : _clipuri)
        if (platforma::JucatorVideo* j = c->gata()) {
            if (p)
                j->pauza();
            else
                j->reda();
        }
}

void ClipDetectie::_oprire()
{
    // A stop sets the pause and doesn't toggle it, so a second one can't resume playback.
    if (!_pauza)
        _seteazaPauza(true);
}

void ClipDetectie::dubluClic(QPointF punct)
{
    if (_clipuri.size() <= 1)
        return;
    // With one camera enlarged, a double click restores the grid wherever it lands. Otherwise the
    // point picks a cell, and one that hits no cell changes nothing.
    if (_marit) {
        _marit.reset();
        anunta();
        return;
    }
    if (const auto i = grila_clip::indexDubluClic(punct, int(_clipuri.size()), coloane(), arie())) {
        // The id is kept rather than the index, so reconstruieste can check it against the clips
        // it has.
        _marit = _clipuri[*i]->camera()->id();
        anunta();
    }
}

// ---------------------------------------------------------------------------------------
// What is shown.

void ClipDetectie::anunta()
{
    // Several changes in one turn of the event loop make one rebuild.
    if (seInchide_ || reconstruiesteProgramat_)
        return;
    reconstruiesteProgramat_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the rebuild, so a change made during it queues another one. The
            // queued call belongs to this object and is dropped if the object is destroyed first.
            reconstruiesteProgramat_ = false;
            reconstruieste();
        },
        Qt::QueuedConnection);
    // Goes out at once, ahead of the rebuild, and once for the whole batch of changes.
    Q_EMIT schimbat();
}

void ClipDetectie::reconstruieste()
{
    const int n = int(celule_.size());
    const bool mai = n > 1;
    const QColor cul = culoare();
    const QString evCam = a_.eveniment ? a_.eveniment->camera() : QString();
    // An enlarged id that no longer belongs to any clip counts as none.
    const bool areMarit = _marit && std::any_of(_clipuri.begin(), _clipuri.end(), [this](const ClipPtr& c) {
                              return c->camera()->id() == *_marit;
                          });
    for (int i = 0; i < n; ++i) {
        CelulaClip* c = celule_[i];
        c->seteazaAspect({.maiMulte = mai,
                          .aEvenimentului = c->clip()->camera()->id() == evCam,
                          .culoare = cul,
                          .marimeNume = coloane() == 2 ? 14 : 11});
        if (areMarit) {
            const bool eu = c->clip()->camera()->id() == *_marit;
            // The other cells are hidden but their players run on, so going back to the grid finds
            // them in step.
            c->setVisible(eu);
            if (eu)
                c->setGeometry(rect());
        } else {
            c->setGeometry(grila_clip::celula(i, n, coloane(), arie()).toRect());
            c->setVisible(true);
        }
        c->reconstruieste();
    }
    straturi_->reconstruieste();
    // Raising the layers puts them above the cells but also above the click layer and buttons, so
    // aseaza must follow to lift those again.
    straturi_->raise();
    straturi_->aseaza();
}

void ClipDetectie::resizeEvent(QResizeEvent* ev)
{
    QWidget::resizeEvent(ev);
    reconstruieste();
}

void ClipDetectie::paintEvent(QPaintEvent* e) { QPainter(this).fillRect(e->rect(), QColor::fromRgb(0x05, 0x06, 0x08)); }

#include "moc_clip_detectie.cpp"
