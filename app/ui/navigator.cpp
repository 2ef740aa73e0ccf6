#include "ui/navigator.h"

#include "ui/ecran_intreg.h"

#include "ui/desen.h"

#include "nucleu/setari.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDebug>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabletEvent>
#include <QTouchEvent>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QtMath>

#include <QCoro/QCoroDBus>
#include <QCoro/QCoroSignal>

namespace ui {

// ---------------------------------------------------------------------------------------------
// Reduced motion

namespace {
const QString kPortalServiciu = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalCale = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalInterfata = QStringLiteral("org.freedesktop.portal.Settings");
const QString kSpatiuGnome = QStringLiteral("org.gnome.desktop.interface");
const QString kCheieAnimatii = QStringLiteral("enable-animations");

std::optional<bool> g_desktop; // true = the desktop asks for reduced motion
bool g_miscarePornita = false;

// The portal wraps values in one or two variants depending on its version.
QVariant despacheteaza(QVariant v)
{
    for (int i = 0; i < 4 && v.canConvert<QDBusVariant>() && v.metaType() == QMetaType::fromType<QDBusVariant>(); ++i)
        v = qvariant_cast<QDBusVariant>(v).variant();
    return v;
}
} // namespace

class AscultatorPortal : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void schimbat(const QDBusMessage& mesaj)
    {
        const QVariantList a = mesaj.arguments();
        if (a.size() < 3 || a[0].toString() != kSpatiuGnome || a[1].toString() != kCheieAnimatii)
            return;
        const QVariant v = despacheteaza(a[2]);
        if (v.metaType() == QMetaType::fromType<bool>())
            g_desktop = !v.toBool();
    }
};

bool MiscareRedusa::activa()
{
    const QString s = Setari::text(QStringLiteral("ui/miscare_redusa")).trimmed().toLower();
    if (s == u"1" || s == u"true" || s == u"da")
        return true;
    if (s == u"0" || s == u"false" || s == u"nu")
        return false;
    return g_desktop.value_or(false);
}

std::optional<bool> MiscareRedusa::desktop() { return g_desktop; }

void MiscareRedusa::porneste()
{
    if (g_miscarePornita)
        return;
    g_miscarePornita = true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    static AscultatorPortal* ascultator = new AscultatorPortal; // lives for the whole run
    bus.connect(kPortalServiciu, kPortalCale, kPortalInterfata, QStringLiteral("SettingChanged"), ascultator,
                SLOT(schimbat(QDBusMessage)));
    citesteDesktop();
}

QCoro::Task<> MiscareRedusa::citesteDesktop()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        co_return;
    QDBusMessage cerere = QDBusMessage::createMethodCall(kPortalServiciu, kPortalCale, kPortalInterfata, QStringLiteral("Read"));
    cerere << kSpatiuGnome << kCheieAnimatii;
    const QDBusMessage raspuns = co_await bus.asyncCall(cerere, 3000);
    if (raspuns.type() != QDBusMessage::ReplyMessage || raspuns.arguments().isEmpty())
        co_return;
    const QVariant v = despacheteaza(raspuns.arguments().constFirst());
    if (v.metaType() == QMetaType::fromType<bool>())
        g_desktop = !v.toBool();
}

// ---------------------------------------------------------------------------------------------
// Last pointer-down

namespace {
struct Atingere {
    UltimaAtingere* filtru = nullptr;
    std::optional<QPointF> pozitie;
    QPointer<QWidget> fereastra;
    int numar = 0;
    const QEvent* ultimul = nullptr; // the same press passes again when it propagates to a parent
};
Atingere& atingere()
{
    static Atingere a;
    return a;
}
} // namespace

void UltimaAtingere::porneste()
{
    Atingere& a = atingere();
    if (a.filtru || !qApp)
        return;
    a.filtru = new UltimaAtingere;
    a.filtru->setParent(qApp);
    qApp->installEventFilter(a.filtru);
}

bool UltimaAtingere::pornit() { return atingere().filtru != nullptr; }
std::optional<QPointF> UltimaAtingere::pozitie() { return atingere().pozitie; }
QWidget* UltimaAtingere::fereastra() { return atingere().fereastra; }
int UltimaAtingere::numarApasari() { return atingere().numar; }
void UltimaAtingere::uita()
{
    atingere().pozitie.reset();
    atingere().fereastra = nullptr;
}

bool UltimaAtingere::eventFilter(QObject* obiect, QEvent* ev)
{
    switch (ev->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TabletPress:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
        break;
    default:
        return false;
    }
    // Presses reach the window object first and then the widget under the pointer; the
    // widget's delivery carries what is needed to place the point in its window.
    if (!obiect->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(obiect);
    auto* pe = static_cast<QPointerEvent*>(ev);
    const QEventPoint* punct = nullptr;
    for (const QEventPoint& p : pe->points()) {
        if (ev->type() != QEvent::TouchUpdate || p.state() == QEventPoint::Pressed) {
            punct = &p;
            break;
        }
    }
    if (!punct)
        return false;
    QWidget* fereastra = w->window();
    const QPointF poz = w->mapTo(fereastra, punct->position());
    Atingere& a = atingere();
    if (!(a.ultimul == ev && a.pozitie == poz && a.fereastra == fereastra))
        ++a.numar;
    a.ultimul = ev;
    a.pozitie = poz;
    a.fereastra = fereastra;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Reveal geometry

QPainterPath CercClipper::cale() const
{
    QPainterPath p;
    p.addEllipse(centru, raza, raza);
    return p;
}

CercClipper cercExtindere(QPointF o, QSizeF m, qreal v)
{
    const qreal w = m.width(), h = m.height();
    qreal r = 0;
    for (const QPointF colt : {QPointF(0, 0), QPointF(w, 0), QPointF(0, h), QPointF(w, h)})
        r = std::max(r, QLineF(o, colt).length());
    return {o, 28 + (r - 28) * v};
}

// ---------------------------------------------------------------------------------------------
// Routes

Ruta::Ruta(QWidget* pagina) : pagina_(pagina) {}

Ruta::~Ruta()
{
    // A route that never reached a navigator still owns its page.
    if (pagina_ && !pagina_->parent())
        delete pagina_.data();
}

bool Ruta::peStiva() const { return nav_ && nav_->rute().contains(const_cast<Ruta*>(this)); }

namespace {
void deseneazaFade(QPainter& p, const Cadru& c)
{
    p.drawPixmap(QPoint(), c.dedesubt);
    p.setOpacity(c.t);
    p.drawPixmap(c.zona.topLeft(), c.imagine);
}

class RutaPagina : public Ruta {
public:
    explicit RutaPagina(QWidget* pagina) : Ruta(pagina) {}
    int durataDeschidere() const override { return 300; }
    int durataInchidere() const override { return 300; }
    void deseneaza(QPainter& p, const Cadru& c) const override
    {
        if (c.miscareRedusa)
            return deseneazaFade(p, c);
        const qreal v = curbe::easeInOutCubic(c.t);
        const qreal w = c.marime.width();
        p.fillRect(QRect(QPoint(), c.marime), c.fundal);
        p.save();
        p.setOpacity(1 - v);
        p.drawPixmap(QPointF(-0.25 * w * v, 0), c.dedesubt);
        p.restore();
        p.setOpacity(v);
        p.drawPixmap(QPointF(c.zona.left() + 0.25 * w * (1 - v), c.zona.top()), c.imagine);
    }
};

class RutaExtindere : public Ruta {
public:
    explicit RutaExtindere(QWidget* pagina) : Ruta(pagina)
    {
        // Read now: the press that asked for this page, not whatever comes while it opens.
        pozitie_ = UltimaAtingere::pozitie();
        fereastra_ = UltimaAtingere::fereastra();
    }
    int durataDeschidere() const override { return 420; }
    int durataInchidere() const override { return 280; }
    void laAdaugare(Navigator* nav) override
    {
        if (!pozitie_ || !fereastra_)
            return;
        // The recorded point is in its window; the page fills the navigator, so the
        // navigator's coordinates are the page's.
        if (nav->window() == fereastra_)
            origine_ = nav->mapFrom(fereastra_.data(), *pozitie_);
        else
            origine_ = nav->mapFromGlobal(fereastra_->mapToGlobal(*pozitie_));
    }
    void deseneaza(QPainter& p, const Cadru& c) const override
    {
        if (c.miscareRedusa)
            return deseneazaFade(p, c);
        p.drawPixmap(QPoint(), c.dedesubt);
        const qreal v = c.deschidere ? curbe::easeOutCubic(c.t) : curbe::easeInCubic(c.t);
        const QPointF o = origine_.value_or(QRectF(QPointF(), QSizeF(c.zona.size())).center());
        const CercClipper cerc = cercExtindere(o, c.zona.size(), v);
        p.setOpacity(std::min<qreal>(1, 2.5 * v));
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(c.zona.topLeft());
        p.setClipPath(cerc.cale());
        p.drawPixmap(QPoint(), c.imagine);
    }

private:
    std::optional<QPointF> pozitie_;
    QPointer<QWidget> fereastra_;
    std::optional<QPointF> origine_; // in the page, fixed for opening and closing
};

class RutaGlisare : public Ruta {
public:
    RutaGlisare(QWidget* pagina, int directie) : Ruta(pagina), directie_(directie < 0 ? -1 : 1) {}
    int durataDeschidere() const override { return 340; }
    int durataInchidere() const override { return 240; }
    void deseneaza(QPainter& p, const Cadru& c) const override
    {
        if (c.miscareRedusa)
            return deseneazaFade(p, c);
        p.drawPixmap(QPoint(), c.dedesubt);
        const qreal v = c.deschidere ? curbe::easeOutCubic(c.t) : curbe::easeInCubic(c.t);
        p.fillRect(QRect(QPoint(), c.marime), QColor(0, 0, 0, qRound(255 * 0.55 * v)));
        const QRectF z(c.zona);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(directie_ * (1 - v) * z.width(), 0);
        const qreal s = 0.94 + 0.06 * v;
        p.translate(z.center());
        p.scale(s, s);
        p.translate(-z.center());
        const qreal raza = 22 * (1 - v);
        // While it moves the page casts a shadow all round: black at 0.5 (1 − v), blur 24 (a
        // Gaussian of sigma 0.57735 × 24 + 0.5).
        if (v < 1)
            umbraDreptunghi(p, z, 22, 0.57735 * 24 + 0.5, 0.5 * (1 - v));
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (raza < 0.5) {
            p.drawPixmap(z.topLeft(), c.imagine);
            return;
        }
        QPainterPath colturi;
        colturi.addRoundedRect(z, raza, raza);
        p.setClipPath(colturi);
        p.drawPixmap(z.topLeft(), c.imagine);
    }

private:
    int directie_;
};

// The layer of a dialog: the barrier over the whole navigator, the content in its middle.
//
// The dialog takes the size its content asks for, again whenever the content changes (a part
// shown or hidden, a text that wraps anew), so the content is never cut by a stale size. When
// the content is taller than the window allows, the dialog keeps the largest height that fits
// and its content scrolls inside it.
class StratDialog : public StratBariera {
public:
    StratDialog(DialogArc* ruta, QWidget* invelis, QScrollArea* derulare, QWidget* continut)
        : StratBariera(ruta, invelis, ruta->optiuni().barrierColor, ruta->optiuni().barrierDismissible)
        , derulare_(derulare)
        , continut_(continut)
        , margini_(ruta->optiuni().margini)
    {
        // A page inside that takes the whole display makes the dialog fill the navigator.
        setProperty("ui_stratDialog", true);
        if (continut)
            continut->installEventFilter(this);
    }

protected:
    // The content at its preferred size (its height for that width when it wraps text),
    // within the dialog's margins (40 × 24 unless it asks otherwise), centred; when it is
    // taller than that, as tall as it can be.
    void aseaza() override
    {
        QWidget* invelis = continut();
        if (invelis && property(proprietatePlin).toBool()) {
            if (derulare_)
                derulare_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            invelis->setGeometry(rect());
            return;
        }
        const QRect loc = rect().marginsRemoved(margini_);
        if (!invelis || loc.isEmpty())
            return;
        QWidget* c = continut_ ? continut_.data() : invelis;
        const QSize pref = c->sizeHint().expandedTo(c->minimumSizeHint());
        int w = std::clamp(pref.width(), std::min(c->minimumWidth(), loc.width()), loc.width());
        w = std::min(w, c->maximumWidth());
        int h = c->hasHeightForWidth() ? c->heightForWidth(w) : pref.height();
        h = std::clamp(std::max(h, 0), c->minimumHeight(), std::max(c->minimumHeight(), c->maximumHeight()));
        const bool incape = h <= loc.height();
        if (derulare_) {
            derulare_->setVerticalScrollBarPolicy(incape ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
            if (!incape) // room for the scroll bar beside the content
                w = std::min(w + derulare_->verticalScrollBar()->sizeHint().width(), loc.width());
        }
        QRect g(0, 0, w, std::min(h, loc.height()));
        g.moveCenter(loc.center());
        invelis->setGeometry(g);
    }
    // The content's layout asks to be done again (a part shown or hidden, a text changed): its
    // preferred size is read now, before the layout spreads the content over the old size.
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        if (o == continut_ && (ev->type() == QEvent::LayoutRequest || ev->type() == QEvent::Show))
            aseaza();
        return StratBariera::eventFilter(o, ev);
    }

private:
    QPointer<QScrollArea> derulare_;
    QPointer<QWidget> continut_;
    QMargins margini_;
};
} // namespace

std::unique_ptr<Ruta> rutaPagina(QWidget* pagina) { return std::make_unique<RutaPagina>(pagina); }
std::unique_ptr<Ruta> rutaExtindere(QWidget* pagina) { return std::make_unique<RutaExtindere>(pagina); }
std::unique_ptr<Ruta> rutaGlisare(QWidget* pagina, int directie) { return std::make_unique<RutaGlisare>(pagina, directie); }

StratBariera::StratBariera(Ruta* ruta, QWidget* continut, const QColor& bariera, bool inchideLaBariera)
    : ruta_(ruta)
    , continut_(continut)
    , bariera_(bariera)
    , inchideLaBariera_(inchideLaBariera)
{
    continut->setParent(this);
}

void StratBariera::inchide()
{
    if (ruta_ && ruta_->navigator())
        ruta_->navigator()->inchide(ruta_.data(), QVariant());
}

void StratBariera::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), bariera_); }

void StratBariera::mousePressEvent(QMouseEvent* ev)
{
    ev->accept(); // nothing under the barrier takes the press
    if (continut_ && continut_->geometry().contains(ev->position().toPoint())) {
        apasareInContinut(ev);
        return;
    }
    if (inchideLaBariera_)
        inchide();
}

void StratBariera::mouseReleaseEvent(QMouseEvent* ev) { ev->accept(); }
void StratBariera::mouseDoubleClickEvent(QMouseEvent* ev) { ev->accept(); }
void StratBariera::wheelEvent(QWheelEvent* ev) { ev->accept(); }
void StratBariera::resizeEvent(QResizeEvent*) { aseaza(); }

void StratBariera::keyPressEvent(QKeyEvent* ev)
{
    if (ev->key() == Qt::Key_Escape && ev->modifiers() == Qt::NoModifier && inchideLaBariera_) {
        inchide();
        return;
    }
    QWidget::keyPressEvent(ev);
}

bool StratBariera::event(QEvent* ev)
{
    if (ev->type() == QEvent::LayoutRequest) // the content changed its size
        aseaza();
    return QWidget::event(ev);
}

DialogArc::DialogArc(QWidget* continut, const OptiuniDialog& optiuni) : Ruta(continut), optiuni_(optiuni)
{
    invelis_ = new QWidget;
    auto* l = new QVBoxLayout(invelis_);
    l->setContentsMargins(0, 0, 0, 0);
    // Only a content taller than the window scrolls; the scroll area itself is invisible and
    // never takes the keyboard.
    auto* derulare = new QScrollArea;
    derulare->setObjectName(QStringLiteral("ui_derulareDialog"));
    derulare->setFrameShape(QFrame::NoFrame);
    derulare->setWidgetResizable(true);
    derulare->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    derulare->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    derulare->setFocusPolicy(Qt::NoFocus);
    derulare->setAutoFillBackground(false);
    derulare->setStyleSheet(QStringLiteral("QScrollArea#ui_derulareDialog { background: transparent; border: none; }"));
    derulare->viewport()->setAutoFillBackground(false);
    if (continut) {
        // The scroll area would paint the content's whole rectangle; it keeps its own look.
        const bool umplere = continut->autoFillBackground();
        derulare->setWidget(continut);
        continut->setAutoFillBackground(umplere);
    }
    l->addWidget(derulare);
    strat_ = new StratDialog(this, invelis_, derulare, continut);
}

DialogArc::~DialogArc()
{
    if (strat_ && !strat_->parent())
        delete strat_.data();
}

bool deseneazaBariera(QPainter& p, const Cadru& c, QColor bariera)
{
    p.drawPixmap(QPoint(), c.dedesubt);
    bariera.setAlphaF(bariera.alphaF() * c.t);
    p.fillRect(QRect(QPoint(), c.marime), bariera);
    if (!c.miscareRedusa)
        return false;
    p.setOpacity(c.t);
    p.drawPixmap(c.zona.topLeft(), c.imagine);
    return true;
}

void DialogArc::deseneaza(QPainter& p, const Cadru& c) const
{
    if (deseneazaBariera(p, c, optiuni_.barrierColor))
        return;
    p.setOpacity(curbe::easeOut(c.t));
    const qreal s = 0.9 + 0.1 * (c.deschidere ? curbe::easeOutBack(c.t) : curbe::easeInCubic(c.t));
    const QPointF centru = QRectF(c.zona).center();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(centru);
    p.scale(s, s);
    p.translate(-centru);
    p.drawPixmap(c.zona.topLeft(), c.imagine);
}

// ---------------------------------------------------------------------------------------------
// Navigator

class Navigator::Strat : public QWidget {
public:
    explicit Strat(Navigator* nav) : QWidget(nav)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        hide();
    }
    Ruta* ruta = nullptr;
    Cadru cadru;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (ruta)
            ruta->deseneaza(p, cadru);
    }
    // The layer takes every press while a transition runs, so nothing under it is hit twice.
    void mousePressEvent(QMouseEvent* ev) override { ev->accept(); }
    void mouseReleaseEvent(QMouseEvent* ev) override { ev->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* ev) override { ev->accept(); }
    void wheelEvent(QWheelEvent* ev) override { ev->accept(); }
};

namespace {
QPointer<Navigator> g_principal;

// The control a page or dialog marks with the property "ui_focus_initial" (the chosen one of a
// choice, so that the focus ring does not sit on another option), else the first in tab order.
QWidget* primulFocalizabil(QWidget* radacina)
{
    QWidget* primul = nullptr;
    for (QWidget* w = radacina->nextInFocusChain(); w && w != radacina; w = w->nextInFocusChain()) {
        if (radacina->isAncestorOf(w) && w->isVisibleTo(radacina) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            if (w->property("ui_focus_initial").toBool())
                return w;
            if (!primul)
                primul = w;
        }
    }
    return primul;
}
} // namespace

Navigator::Navigator(QWidget* parinte) : QWidget(parinte)
{
    setAutoFillBackground(true);
    strat_ = new Strat(this);
    MiscareRedusa::porneste();
    // A dialog keeps the keyboard: focus that moves to a page under it goes back into it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* nou) {
        Ruta* sus = rutaSus();
        if (!nou || !sus || sus->opaca() || !isAncestorOf(nou))
            return;
        QWidget* s = sus->strat();
        if (!s || s == nou || s->isAncestorOf(nou) || strat_ == nou)
            return;
        for (Ruta* r : rute_) // only pages under the dialog, not a navigator nested elsewhere
            if (r != sus && r->strat() && (r->strat() == nou || r->strat()->isAncestorOf(nou))) {
                QWidget* f = primulFocalizabil(s);
                (f ? f : s)->setFocus(Qt::OtherFocusReason);
                return;
            }
    });
}

Navigator::~Navigator()
{
    // Children that lose the focus while they are destroyed, after this body, raise
    // focusChanged: the route list is gone by then.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    if (anim_) {
        anim_->disconnect(this);
        anim_->stop();
    }
    laSfarsit_ = {};
    QList<Ruta*> ramase = rute_;
    if (strat_->ruta && !ramase.contains(strat_->ruta))
        ramase.append(strat_->ruta);
    rute_.clear();
    for (Ruta* r : ramase) {
        if (QWidget* s = r->strat())
            QObject::disconnect(s, nullptr, this, nullptr);
        r->nav_ = nullptr;
        if (r->inchisa_)
            continue;
        r->inchisa_ = true;
        // Whoever awaits the route hears of it from the event loop, not from inside here.
        // As in `incheie`, the deletion is queued behind the resume that the signal queues.
        QMetaObject::invokeMethod(
            r,
            [r] {
                Q_EMIT r->inchisa(QVariant());
                QMetaObject::invokeMethod(r, [r] { r->deleteLater(); }, Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
    }
    if (g_principal == this)
        g_principal = nullptr;
}

Ruta* Navigator::rutaSus() const { return rute_.isEmpty() ? nullptr : rute_.last(); }
QWidget* Navigator::paginaSus() const { return rute_.isEmpty() ? nullptr : rute_.last()->pagina(); }
QList<Ruta*> Navigator::rute() const { return rute_; }
QVariantAnimation* Navigator::animatieCurenta() const { return anim_; }
bool Navigator::inTranzitie() const { return anim_ != nullptr; }

Navigator* Navigator::principal() { return g_principal; }
void Navigator::seteazaPrincipal() { g_principal = this; }

Navigator* Navigator::alLui(const QWidget* w)
{
    for (const QWidget* a = w; a; a = a->parentWidget())
        if (auto* n = qobject_cast<Navigator*>(const_cast<QWidget*>(a)))
            return n;
    return nullptr;
}

Navigator* Navigator::radacina(const QWidget* w)
{
    Navigator* gasit = nullptr;
    for (const QWidget* a = w; a; a = a->parentWidget())
        if (auto* n = qobject_cast<Navigator*>(const_cast<QWidget*>(a)))
            gasit = n;
    return gasit ? gasit : principal();
}

Ruta* Navigator::rutaLui(const QWidget* w)
{
    for (const QWidget* a = w; a; a = a->parentWidget()) {
        if (auto* n = qobject_cast<Navigator*>(a->parentWidget())) {
            for (Ruta* r : n->rute_)
                if (r->strat() == a)
                    return r;
        }
    }
    return nullptr;
}

bool Navigator::poateAnima() const { return isVisible() && !size().isEmpty(); }

void Navigator::resizeEvent(QResizeEvent* ev)
{
    QWidget::resizeEvent(ev);
    terminaTranzitia(); // the pictures no longer fit
    for (Ruta* r : rute_)
        r->strat()->setGeometry(rect());
    strat_->setGeometry(rect());
}

void Navigator::actualizeazaVizibilitate()
{
    int primaVizibila = 0;
    for (int i = int(rute_.size()) - 1; i >= 0; --i) {
        if (rute_[i]->opaca()) {
            primaVizibila = i;
            break;
        }
    }
    for (int i = 0; i < rute_.size(); ++i) {
        QWidget* s = rute_[i]->strat();
        s->setVisible(i >= primaVizibila);
        if (i >= primaVizibila)
            s->raise();
    }
    if (strat_->isVisible())
        strat_->raise();
}

void Navigator::porneste(Ruta* r, bool deschidere, std::function<void()> laSfarsit)
{
    strat_->ruta = r;
    strat_->cadru.deschidere = deschidere;
    strat_->cadru.miscareRedusa = MiscareRedusa::activa();
    strat_->cadru.marime = size();
    strat_->cadru.fundal = palette().color(backgroundRole());
    strat_->cadru.t = deschidere ? 0 : 1;
    laSfarsit_ = std::move(laSfarsit);
    anim_ = new QVariantAnimation(this);
    anim_->setDuration(deschidere ? r->durataDeschidere() : r->durataInchidere());
    anim_->setStartValue(0.0);
    anim_->setEndValue(1.0);
    connect(anim_, &QVariantAnimation::valueChanged, this, [this, deschidere](const QVariant& v) {
        const qreal x = v.toReal();
        strat_->cadru.t = deschidere ? x : 1 - x;
        strat_->update();
    });
    connect(anim_, &QVariantAnimation::finished, this, &Navigator::terminaTranzitia);
    strat_->setGeometry(rect());
    strat_->show();
    strat_->raise();
    anim_->start();
}

void Navigator::terminaTranzitia()
{
    if (!anim_)
        return;
    QVariantAnimation* a = anim_;
    anim_ = nullptr;
    a->disconnect(this);
    a->stop();
    a->deleteLater();
    strat_->hide();
    strat_->ruta = nullptr;
    strat_->cadru = Cadru();
    auto f = std::move(laSfarsit_);
    laSfarsit_ = {};
    if (f)
        f();
    Q_EMIT tranzitieTerminata();
}

void Navigator::adauga(Ruta* r, bool animat, std::function<void()> dupa)
{
    terminaTranzitia();
    if (!r->strat()) { // a route without a page: nothing to show, closed at once
        incheie(r, QVariant());
        return;
    }
    if (Ruta* sus = rutaSus()) {
        QWidget* f = QApplication::focusWidget();
        sus->focus_ = (f && sus->strat()->isAncestorOf(f)) ? f : nullptr;
    }
    r->nav_ = this;
    QWidget* s = r->strat();
    const bool anim = animat && poateAnima();
    QPixmap dedesubt;
    if (anim)
        dedesubt = grab();
    rute_.append(r);
    s->setParent(this);
    if (r->opaca()) {
        // A page hides what lies under it, also in the pictures of the transitions; inside a
        // themed window the page background comes from the theme's rule for "ui_pagina".
        s->setAutoFillBackground(true);
        s->setAttribute(Qt::WA_StyledBackground);
        if (!s->property("ui_pagina").toBool()) {
            s->setProperty("ui_pagina", true);
            s->style()->unpolish(s);
            s->style()->polish(s);
        }
    }
    s->setGeometry(rect());
    s->show();
    s->raise();
    // A page deleted by its owner leaves the stack.
    connect(s, &QObject::destroyed, this, [this, r] {
        if (!rute_.contains(r))
            return;
        rute_.removeOne(r);
        incheie(r, QVariant());
        actualizeazaVizibilitate();
        Q_EMIT stivaSchimbata();
    });
    r->laAdaugare(this);
    auto final = [this, r, dupa = std::move(dupa)] {
        actualizeazaVizibilitate();
        if (r->peStiva() && r == rutaSus()) {
            if (QWidget* f = primulFocalizabil(r->strat()))
                f->setFocus(Qt::OtherFocusReason);
            else if (!r->opaca())
                r->strat()->setFocus(Qt::OtherFocusReason); // so Escape reaches the dialog
        }
        if (dupa)
            dupa();
    };
    if (anim) {
        QWidget* c = r->deCapturat();
        strat_->cadru = Cadru();
        porneste(r, true, final);
        strat_->cadru.dedesubt = dedesubt;
        strat_->cadru.imagine = c->grab();
        strat_->cadru.zona = QRect(c->mapTo(this, QPoint()), c->size());
        strat_->update();
    } else {
        final();
    }
    Q_EMIT stivaSchimbata();
}

void Navigator::scoate(Ruta* r, const QVariant& dat, bool animat)
{
    terminaTranzitia();
    if (!rute_.contains(r))
        return;
    QVariant rezultat = dat;
    if (!rezultat.isValid() && r->pagina())
        rezultat = r->pagina()->property(proprietateRezultat);
    const bool sus = r == rute_.last();
    QWidget* s = r->strat();
    const bool anim = animat && sus && poateAnima() && s && s->isVisible();
    if (s)
        QObject::disconnect(s, &QObject::destroyed, this, nullptr);
    QPixmap imagine;
    QRect zona;
    if (anim) {
        QWidget* c = r->deCapturat();
        imagine = c->grab();
        zona = QRect(c->mapTo(this, QPoint()), c->size());
    }
    rute_.removeOne(r);
    auto redaFocus = [this] {
        if (Ruta* nou = rutaSus()) {
            QWidget* f = nou->focus_ ? nou->focus_.data() : primulFocalizabil(nou->strat());
            if (f && nou->strat()->isAncestorOf(f))
                f->setFocus(Qt::OtherFocusReason);
        }
    };
    if (anim) {
        s->hide();
        actualizeazaVizibilitate();
        const QPixmap dedesubt = grab();
        porneste(r, false, [this, r, rezultat, redaFocus] {
            incheie(r, rezultat);
            redaFocus();
        });
        strat_->cadru.dedesubt = dedesubt;
        strat_->cadru.imagine = imagine;
        strat_->cadru.zona = zona;
        strat_->update();
    } else {
        incheie(r, rezultat);
        actualizeazaVizibilitate();
        if (sus)
            redaFocus();
    }
    Q_EMIT stivaSchimbata();
}

void Navigator::incheie(Ruta* r, const QVariant& rezultat)
{
    r->nav_ = nullptr;
    if (QWidget* s = r->strat()) {
        s->hide();
        s->deleteLater();
    }
    if (r->inchisa_)
        return;
    r->inchisa_ = true;
    // The caller's task resumes through a call queued on the route when `inchisa` fires; the
    // route may go only after that call ran (a deferred delete can be swept before queued
    // calls), so its deletion is queued behind it.
    QMetaObject::invokeMethod(
        r,
        [r, rezultat] {
            Q_EMIT r->inchisa(rezultat);
            QMetaObject::invokeMethod(r, [r] { r->deleteLater(); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

QCoro::Task<QVariant> Navigator::push(std::unique_ptr<Ruta> ruta, bool animat)
{
    if (!ruta)
        co_return QVariant();
    Ruta* r = ruta.release();
    adauga(r, animat);
    const auto rezultat = co_await qCoro(r, &Ruta::inchisa);
    co_return rezultat;
}

QCoro::Task<QVariant> Navigator::pushInlocuire(std::unique_ptr<Ruta> ruta, const QVariant& rezultatVechi)
{
    if (!ruta)
        co_return QVariant();
    Ruta* r = ruta.release();
    QPointer<Ruta> vechi = rutaSus();
    adauga(r, true, [this, vechi, rezultatVechi] {
        if (vechi && rute_.contains(vechi.data()))
            scoate(vechi.data(), rezultatVechi, false);
    });
    const auto rezultat = co_await qCoro(r, &Ruta::inchisa);
    co_return rezultat;
}

bool Navigator::pop(const QVariant& rezultat)
{
    if (rute_.size() <= 1)
        return false;
    scoate(rute_.last(), rezultat, true);
    return true;
}

bool Navigator::inchide(Ruta* ruta, const QVariant& rezultat)
{
    if (!ruta || !rute_.contains(ruta))
        return false;
    if (inchiderePrima_ && ruta == rute_.constFirst()) {
        // A copy: the host may go while it handles the value.
        const auto f = inchiderePrima_;
        f(rezultat);
        return true;
    }
    scoate(ruta, rezultat, true);
    return true;
}

bool Navigator::inchide(QWidget* widget, const QVariant& rezultat)
{
    Ruta* r = rutaLui(widget);
    return r && r->nav_ && r->nav_->inchide(r, rezultat);
}

void Navigator::seteazaInchiderePrima(std::function<void(const QVariant&)> f) { inchiderePrima_ = std::move(f); }

void Navigator::inchideTotPestePrima(bool animat)
{
    terminaTranzitia();
    while (rute_.size() > 2)
        scoate(rute_[1], QVariant(), false);
    if (rute_.size() == 2)
        scoate(rute_.last(), QVariant(), animat);
}

// ---------------------------------------------------------------------------------------------
// Dialogs

void preiaAspect(QWidget* invelis, QWidget* context, Navigator* nav)
{
    if (!invelis || !context)
        return;
    QStringList foi;
    for (QWidget* a = context; a && a != nav; a = a->parentWidget())
        if (!a->styleSheet().isEmpty())
            foi.prepend(a->styleSheet());
    invelis->setPalette(context->palette());
    invelis->setFont(context->font());
    if (!foi.isEmpty())
        invelis->setStyleSheet(foi.join(u'\n'));
}

QCoro::Task<QVariant> arataSuprapunere(std::function<QWidget*()> constructor, QWidget* context,
                                       std::function<std::unique_ptr<Ruta>(QWidget*, Navigator*)> ruta)
{
    Navigator* nav = Navigator::radacina(context);
    if (!nav || !constructor || !ruta) {
        qWarning("arataSuprapunere: niciun navigator pentru dialog sau foaie");
        co_return QVariant();
    }
    QWidget* continut = constructor();
    if (!continut)
        co_return QVariant();
    co_return co_await nav->push(ruta(continut, nav));
}

QCoro::Task<QVariant> arataDialogVariant(std::function<QWidget*()> constructor, QWidget* context, OptiuniDialog optiuni)
{
    return arataSuprapunere(std::move(constructor), context, [context, optiuni](QWidget* continut, Navigator* nav) {
        auto r = std::make_unique<DialogArc>(continut, optiuni);
        preiaAspect(r->invelis(), context, nav);
        return std::unique_ptr<Ruta>(std::move(r));
    });
}

} // namespace ui

#include "navigator.moc"

#include "moc_navigator.cpp"
