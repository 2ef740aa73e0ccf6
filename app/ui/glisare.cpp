/*
 * Feeds a `GestGlisare` with the mouse and touch events seen by an application-wide filter, and
 * shows its offset by drawing a snapshot of the child on a layer above it. Each event and each
 * timer tick ends in `actualizeaza()`, which compares the gesture's state with what is on screen
 * and then takes the snapshot, shows or hides the layer, and starts or stops the timer. A release
 * that switches queues the caller's action; if the page is still there afterwards, the picture
 * springs back. The filter is installed only between a show and a hide.
 */
#include "ui/glisare.h"

#include "nucleu/live/zoom_activ.h"
#include "ui/desen.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QTouchEvent>

#include <climits>
#include <cmath>

namespace ui {

namespace {
constexpr int idMouse = INT_MIN; // touch points have identifiers of their own
constexpr qreal margineEticheta = 10, interiorOrizontal = 10, interiorVertical = 7;
constexpr qreal latimeMaximaEticheta = 200, chevron = 22, spatiuChevron = 4;
constexpr qreal razaEticheta = 24, scaraArmata = 1.06;
// The shadow's blur of 12 as a Gaussian: sigma = 0.57735 × 12 + 0.5.
constexpr qreal sigmaUmbra = 0.57735 * 12 + 0.5;
constexpr int pastileRetinute = 4;
} // namespace

// A label prepared for drawing, kept by `pastila()` under the pair `nume` and `parte`, where
// `parte` is the direction (−1 or 1). The text and the shadow are computed once, so a frame only
// blits them.
struct Glisare::Pastila {
    QString nume;
    int parte = 0;
    QString text; // the name on one line, cut to fit
    QSizeF marime;
    QImage umbra; // the blurred shadow, `margine` larger than the pill on every side
    qreal margine = 0;
};

// The layer that shows the transformed snapshot while the picture is away from rest. It takes
// no pointer events: presses still reach the picture under it.
class Glisare::Strat : public QWidget {
public:
    explicit Strat(Glisare* g) : QWidget(g), g_(g)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Qt does not clear the background for an opaque widget, so `deseneaza()` has to fill the
        // whole rectangle first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        g_->deseneaza(p);
    }

private:
    Glisare* g_;
};

GestGlisare::Conditii Glisare::conditiiImplicite()
{
    return {[] { return live::zoomActiv(); }, [] { return _animatiiOprite(); }};
}

bool Glisare::_animatiiOprite() { return MiscareRedusa::activa(); }

// `ceas` is held by reference here and in the gesture, so it must outlive the component. The child
// may be null; then no snapshot is taken. The layer is created after the child is adopted, which
// places it above the child.
Glisare::Glisare(QWidget* copil, std::function<void()> urmatoare, std::function<void()> anterioara, NumeVecin numeVecin,
                 QWidget* parinte, Ceas& ceas, GestGlisare::Conditii conditii)
    : QWidget(parinte), copil_(copil), urmatoare_(std::move(urmatoare)), anterioara_(std::move(anterioara)),
      numeVecin_(std::move(numeVecin)), ceas_(ceas), gest_(std::move(conditii), ceas)
{
    if (copil_) {
        copil_->setParent(this);
        copil_->setGeometry(rect());
        copil_->show();
    }
    strat_ = new Strat(this);
    strat_->hide();
    ticaitor_ = new QTimer(this);
    ticaitor_->setInterval(16);
    ticaitor_->setTimerType(Qt::PreciseTimer);
    connect(ticaitor_, &QTimer::timeout, this, &Glisare::pas);
}

Glisare::~Glisare()
{
    // The hide handler normally removes the filter; this covers a component destroyed while the
    // flag is still set. `qApp` is null once the application object is gone.
    if (filtru_ && qApp)
        qApp->removeEventFilter(this);
}

QWidget* Glisare::strat() const { return strat_; }
bool Glisare::stratActiv() const { return strat_->isVisible(); }

// ---- pointers --------------------------------------------------------------------------------

bool Glisare::pentruMine(QObject* obiect, QEvent* ev)
{
    // An application filter also sees events on their way to windows and other objects that are
    // not widgets; those are skipped, and the cast below needs a widget.
    if (!obiect->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(obiect);
    if (w != this && !isAncestorOf(w))
        return false;
    // The cast holds because `eventFilter()` lets only mouse and touch types get this far.
    auto* pe = static_cast<QPointerEvent*>(ev);
    if (pe->points().isEmpty())
        return false;
    // An event nobody took goes on to the parents: the same one again, higher up.
    const QPointF global = pe->points().constFirst().globalPosition();
    // A press ignored by a button and then by its parent arrives twice with the same type,
    // timestamp and position, the second time at an ancestor of the first receiver. Only the first
    // pass counts; otherwise one press would restart the drag at each level. The guarded pointer
    // turns null if that receiver has been deleted.
    const bool acelasi = ultimul_.tip == int(ev->type()) && ultimul_.timp == pe->timestamp() && ultimul_.global == global
                         && ultimul_.receptor && w->isAncestorOf(static_cast<QWidget*>(ultimul_.receptor.data()));
    ultimul_ = {int(ev->type()), pe->timestamp(), global, obiect};
    return !acelasi;
}

// Returns false on every path, so the children still get their events. The type switch comes first
// because the filter runs for every event in the application.
bool Glisare::eventFilter(QObject* obiect, QEvent* ev)
{
    switch (ev->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends the second press of a double click as this type, so without it the following
    // release would have no press to belong to.
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        break;
    default:
        return false;
    }
    if (!pentruMine(obiect, ev))
        return false;
    if (ev->type() == QEvent::TouchCancel) {
        gest_.anuleazaTot();
        actualizeaza();
        return false;
    }
    if (ev->isSinglePointEvent()) {
        auto* m = static_cast<QMouseEvent*>(ev);
        // Events can be addressed to any child, so positions go through global coordinates to
        // reach this component's own.
        const QPointF p = mapFromGlobal(m->globalPosition());
        switch (ev->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (m->button() == Qt::LeftButton)
                apasa(idMouse, p);
            break;
        case QEvent::MouseMove:
            // With mouse tracking on, moves also come with no button held; those are not part of a
            // drag.
            if (m->buttons() & Qt::LeftButton)
                muta(idMouse, p);
            break;
        default:
            if (m->button() == Qt::LeftButton)
                ridica(idMouse, p);
            break;
        }
        return false;
    }
    for (const QEventPoint& punct : static_cast<QTouchEvent*>(ev)->points()) {
        const QPointF p = mapFromGlobal(punct.globalPosition());
        switch (punct.state()) {
        case QEventPoint::Pressed:
            apasa(punct.id(), p);
            break;
        case QEventPoint::Updated:
            muta(punct.id(), p);
            break;
        case QEventPoint::Released:
            ridica(punct.id(), p);
            break;
        // Stationary points are listed in a touch event along with those that changed, and need
        // nothing.
        default:
            break;
        }
    }
    return false;
}

void Glisare::mousePressEvent(QMouseEvent* ev)
{
    // The gesture already saw it through the filter; the press stops here.
    if (ev->button() == Qt::LeftButton)
        ev->accept();
    else
        QWidget::mousePressEvent(ev);
}

void Glisare::apasa(int id, QPointF p)
{
    // Only the first pointer down allows a new snapshot. A second finger leaves the flag alone, so
    // a gesture takes at most one.
    if (gest_.pointeriJos() == 0)
        capturatInDrag_ = false;
    gest_.apasa(id, p);
    actualizeaza();
}

void Glisare::muta(int id, QPointF p)
{
    gest_.muta(id, p);
    actualizeaza();
}

void Glisare::ridica(int id, QPointF p)
{
    const GestGlisare::Comutare c = gest_.ridica(id, p);
    // On a switch the gesture starts no spring back, so the offset stays and the layer keeps
    // showing the displaced picture until the queued action has run.
    actualizeaza();
    if (c == GestGlisare::Comutare::Niciuna)
        return;
    // The action runs from the event loop, after this event has been delivered: it replaces
    // the page, which may delete the widget the event is on its way to.
    QMetaObject::invokeMethod(
        this,
        [this, c] {
            // The action may delete this component, so `eu` is checked before any member is used
            // again. The route is looked up beforehand, while the component is surely still in its
            // page, and the function is copied so that it outlives the member it came from.
            QPointer<Glisare> eu(this);
            QPointer<Ruta> ruta = Navigator::rutaLui(this);
            const std::function<void()> actiune = c == GestGlisare::Comutare::Urmatoare ? urmatoare_ : anterioara_;
            if (actiune)
                actiune();
            if (!eu)
                return;
            // A page that stayed in place (no neighbour to go to) brings its picture back.
            const bool inlocuita = ruta ? (!ruta->peStiva() || ruta->navigator()->rutaSus() != ruta.data()) : !isVisible();
            // Outside any route, a component that is still visible counts as not replaced. After a
            // flick with no offset, `_revino()` has nothing to do.
            if (!inlocuita) {
                gest_._revino();
                actualizeaza();
            }
        },
        Qt::QueuedConnection);
}

// ---- state and animation ---------------------------------------------------------------------

namespace {
qreal progres(const QDateTime& start, const QDateTime& acum, int durata)
{
    // An invalid start means that no run has begun, which counts as finished; a new component's
    // label is thus at rest.
    if (!start.isValid())
        return 1;
    return std::clamp(qreal(start.msecsTo(acum)) / durata, 0.0, 1.0);
}
} // namespace

qreal Glisare::progresCuloare() const
{
    // The colour moves linearly: 40 ms after arming from 0 it is at 40/160 = 0.25.
    const qreal t = progres(armare_.start, ceas_.acum(), durataEticheta);
    return armare_.deCuloare + (armare_.spre - armare_.deCuloare) * t;
}

qreal Glisare::progresArmare() const { return progresCuloare(); }

qreal Glisare::scaraEticheta() const
{
    const qreal t = progres(armare_.start, ceas_.acum(), durataEticheta);
    // The ease passes 1 before it settles, so the scale briefly exceeds 1.06 on arming. It must
    // not be clamped if the bounce is to stay.
    const qreal s = armare_.deScara + (armare_.spre - armare_.deScara) * curbe::easeOutBack(t);
    return 1 + (scaraArmata - 1) * s;
}

// Brings the layer, the label's animation and the timer in line with the gesture. It must follow
// every call that changes `gest_`; calling it again with nothing changed only repaints.
void Glisare::actualizeaza()
{
    const qreal v = gest_.valoare();
    if (gest_.urmareste() && !capturatInDrag_) {
        // Once per drag, when it locks: the picture as it is now, overlays included (an OpenGL
        // surface gives its last frame).
        capturatInDrag_ = true;
        if (copil_) {
            // The child is grabbed rather than this component, so the layer, which is its sibling,
            // is not part of the picture when a drag locks during a spring back.
            imagine_ = capturaOpaca(copil_);
            ++capturi_;
        }
    }
    // A locked drag keeps the layer even when the pointer is back at its start and v is 0; a
    // nonzero v keeps it during the spring back.
    const bool activ = gest_.urmareste() || v != 0;
    if (activ) {
        if (!strat_->isVisible()) {
            strat_->setGeometry(rect());
            strat_->show();
            strat_->raise();
        }
        strat_->update();
    } else if (strat_->isVisible()) {
        strat_->hide();
        // Releases the snapshot, which can be as large as the component, while the live picture
        // shows.
        imagine_ = QPixmap();
    }

    const qreal tinta = gest_.armat() ? 1 : 0;
    if (tinta != armare_.spre) {
        const qreal t = progres(armare_.start, ceas_.acum(), durataEticheta);
        const qreal scara = armare_.deScara + (armare_.spre - armare_.deScara) * curbe::easeOutBack(t);
        // The new run starts from the values reached so far, all computed before the assignment
        // replaces them. Disarming 80 ms after arming begins with colour 0.5 instead of jumping to
        // 1. Colour and scale need separate starts because only the scale is eased.
        armare_ = {progresCuloare(), scara, tinta, ceas_.acum()};
    }
    const bool eticheta = progres(armare_.start, ceas_.acum(), durataEticheta) < 1;
    // The timer runs only while time alone changes the drawing. A locked drag held still with a
    // settled label needs no ticks, since each move updates by itself.
    if ((gest_.revine() || (activ && eticheta)) && isVisible()) {
        if (!ticaitor_->isActive())
            ticaitor_->start();
    } else {
        ticaitor_->stop();
    }
}

void Glisare::pas()
{
    // The result is not needed: `actualizeaza()` asks `revine()` and stops the timer when the run
    // has ended.
    gest_.pas();
    actualizeaza();
}

void Glisare::resizeEvent(QResizeEvent*)
{
    if (copil_)
        copil_->setGeometry(rect());
    strat_->setGeometry(rect());
    // The gesture ignores a width of 0, so a collapsed component keeps the last usable width for
    // its thresholds.
    gest_.seteazaLatime(width());
}

void Glisare::showEvent(QShowEvent*)
{
    // The flag pairs one installation with one removal, however many show events arrive.
    if (!filtru_) {
        qApp->installEventFilter(this);
        filtru_ = true;
    }
}

void Glisare::hideEvent(QHideEvent*)
{
    if (filtru_) {
        qApp->removeEventFilter(this);
        filtru_ = false;
    }
    // With the filter gone, releases would go unseen and leave pointers counted as down, so the
    // gesture is emptied here. The update after it hides the layer, drops the snapshot and stops
    // the timer.
    gest_.laRepaus();
    actualizeaza();
}

// ---- drawing ---------------------------------------------------------------------------------

const Glisare::Pastila& Glisare::pastila(const QString& nume, int parte) const
{
    // Both sides are part of the key, as the same name can stand left and right. The pills are
    // held by pointer, so a returned reference survives growth of the vector, but not the removal
    // of its own pill by later calls.
    for (const auto& p : pastile_)
        if (p->nume == nume && p->parte == parte)
            return *p;
    auto p = std::make_unique<Pastila>();
    p->nume = nume;
    p->parte = parte;
    const QFontMetricsF fm(fontPx(13.5, QFont::Bold));
    QString linie = nume;
    linie.replace(u'\n', u' ').replace(u'\r', u' ');
    // Leaves 200 − 20 − 22 − 4 = 154 for the text.
    const qreal maxText = latimeMaximaEticheta - 2 * interiorOrizontal - chevron - spatiuChevron;
    p->text = fm.elidedText(linie, Qt::ElideRight, maxText);
    // Rounded up so that the text does not lose a fraction of its width. A text 60 wide gives a
    // pill of 20 + 22 + 4 + 60 = 106.
    const qreal w = 2 * interiorOrizontal + chevron + spatiuChevron + std::ceil(fm.horizontalAdvance(p->text));
    const qreal h = std::max(chevron, std::ceil(fm.height())) + 2 * interiorVertical;
    p->marime = QSizeF(std::min(w, latimeMaximaEticheta), h);
    // A Gaussian has almost faded out at three sigmas: 3 × 7.43 rounds up to 23, plus 2 gives 25
    // on each side.
    p->margine = std::ceil(3 * sigmaUmbra) + 2;
    const QSize m = QSizeF(p->marime.width() + 2 * p->margine, h + 2 * p->margine).toSize();
    p->umbra = QImage(m, QImage::Format_ARGB32_Premultiplied);
    p->umbra.fill(Qt::transparent);
    {
        QPainter q(&p->umbra);
        QPainterPath forma;
        // Half the height limits the radius, so a low pill gets fully round ends: at height 36 it
        // is 18, not 24.
        const qreal raza = std::min(razaEticheta, h / 2);
        forma.addRoundedRect(QRectF(QPointF(p->margine, p->margine), p->marime), raza, raza);
        umbra(q, forma, QColor(0, 0, 0, 102), sigmaUmbra); // black at 40 %
    }
    pastile_.push_back(std::move(p));
    // Drops the pill made earliest, even if it was used recently. The new one is at the back, so
    // it is never the one removed.
    if (pastile_.size() > pastileRetinute)
        pastile_.erase(pastile_.begin());
    return *pastile_.back();
}

QString Glisare::numeSpre(int directie) const
{
    if (!directie || !numeVecin_)
        return {};
    const QString nume = numeVecin_(directie);
    // A name of blanks only counts as no neighbour; other names are returned untrimmed.
    return nume.trimmed().isEmpty() ? QString() : nume;
}

QRectF Glisare::zonaEticheta(qreal v) const
{
    const AspectGlisare a = aspectGlisare(v, gest_.latime());
    const QString nume = numeSpre(a.directieVecin);
    return nume.isEmpty() ? QRectF() : zonaPastila(pastila(nume, a.directieVecin), a);
}

QRectF Glisare::zonaPastila(const Pastila& p, const AspectGlisare& a) const
{
    // At a width of 360, a pill 106 wide slides on the left from x = −30 to 10, and on the right
    // from 284 to 244.
    const qreal x = a.directieVecin < 0 ? margineEticheta - a.iesireEticheta
                                        : width() - margineEticheta - p.marime.width() + a.iesireEticheta;
    return QRectF(QPointF(x, (height() - p.marime.height()) / 2), p.marime);
}

void Glisare::deseneaza(QPainter& p) const
{
    const qreal v = gest_.valoare();
    const AspectGlisare a = aspectGlisare(v, gest_.latime());
    const QRectF tot(rect());
    p.fillRect(tot, palette().color(QPalette::Window));
    if (!imagine_.isNull()) {
        p.save();
        p.setOpacity(a.opacitate);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QPointF c = tot.center();
        // The last transform applies first: the centre moves to the origin, the picture is scaled
        // there, then put back shifted by v. The shift is therefore not scaled.
        p.translate(v + c.x(), c.y());
        p.scale(a.scara, a.scara);
        p.translate(-c);
        // The source rectangle is in the pixmap's own pixels and the target in logical ones, so a
        // high-density snapshot still fills the component exactly.
        p.drawPixmap(tot, imagine_, QRectF(imagine_.rect()));
        p.restore();
    }
    if (v != 0)
        deseneazaEticheta(p, a);
}

void Glisare::deseneazaEticheta(QPainter& p, const AspectGlisare& a) const
{
    const QString nume = numeSpre(a.directieVecin);
    if (nume.isEmpty())
        return;
    const Pastila& past = pastila(nume, a.directieVecin);
    const QRectF zona = zonaPastila(past, a);
    p.save();
    p.setOpacity(a.opacitateEticheta);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal s = scaraEticheta();
    // Scaling about the pill's centre lets it grow evenly on all sides; `zonaEticheta()` does not
    // include this growth.
    p.translate(zona.center());
    p.scale(s, s);
    p.translate(-zona.center());
    // The image has `margine` around the pill, so it starts that much up and to the left for the
    // shadow to line up.
    p.drawImage(zona.topLeft() - QPointF(past.margine, past.margine), past.umbra);
    const qreal raza = std::min(razaEticheta, zona.height() / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(amesteca(QColor::fromRgba(negruEticheta), QColor::fromRgba(rosuArmat), progresCuloare()));
    p.drawRoundedRect(zona, raza, raza);

    const QRectF interior = zona.adjusted(interiorOrizontal, interiorVertical, -interiorOrizontal, -interiorVertical);
    const qreal cy = interior.center().y();
    QRectF cutie, text;
    // The chevron sits on the outer side, towards the edge the pill comes from. The text gets the
    // rest: in a pill 106 wide the interior is 86, less 22 and 4 leaves 60.
    if (past.parte < 0) {
        cutie = QRectF(interior.left(), cy - chevron / 2, chevron, chevron);
        text = QRectF(cutie.right() + spatiuChevron, interior.top(), interior.right() - cutie.right() - spatiuChevron,
                      interior.height());
        // The left-pointing chevron: the right-pointing one mirrored.
        p.save();
        p.translate(cutie.center());
        p.scale(-1, 1);
        p.translate(-cutie.center());
        pictograme::chevronDreapta()(p, cutie, Qt::white);
        p.restore();
    } else {
        cutie = QRectF(interior.right() - chevron, cy - chevron / 2, chevron, chevron);
        text = QRectF(interior.left(), interior.top(), cutie.left() - spatiuChevron - interior.left(), interior.height());
        pictograme::chevronDreapta()(p, cutie, Qt::white);
    }
    p.setPen(Qt::white);
    // Must be the same font that `pastila()` measured with, or the shortened text may no longer
    // fit its rectangle.
    p.setFont(fontPx(13.5, QFont::Bold));
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, past.text);
    p.restore();
}

} // namespace ui

#include "moc_glisare.cpp"
