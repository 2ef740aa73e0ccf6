#pragma once
// Pages and dialogs inside a window: one `Navigator` holds a stack of routes; each route is a
// page or an overlay dialog drawn inside the window. Nothing here runs a nested event loop:
// pushing a route returns a QCoro task that completes when the route is closed, with the
// value it was closed with (an invalid QVariant when it was dismissed).
//
// Transitions never move live widgets: the navigator grabs what lies under the route and the
// route's own widget into images, animates the images on a layer above everything, then
// removes the layer and shows the live widgets.
//
// In use (inside a coroutine of a screen):
//   auto* nav = ui::Navigator::alLui(this);
//   const QVariant r = co_await nav->push(ui::rutaExtindere(new EcranCamera(...)));
//   std::optional<bool> da = co_await ui::arataDialog<bool>([] { return new Intrebare; }, this,
//                                                           {.barrierDismissible = false});
//   // inside the dialog: ui::Navigator::inchide(butonDa, true);
//   nav->inchideTotPestePrima();          // back to the first page
//   if (nav->paginaSus() == this) ...     // which page is on top; stivaSchimbata() tells changes
// After every co_await, check with a QPointer that the screen still exists.
#include <QColor>
#include <QMargins>
#include <QPixmap>
#include <QPointer>
#include <QPointF>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include <QCoro/QCoroTask>

#include "ui/curbe.h"

class QPainter;
class QPainterPath;
class QVariantAnimation;

namespace ui {

// Reduced motion: transitions become plain fades. The setting `ui/miscare_redusa` forces it
// ("1"/"true" on, "0"/"false" off); otherwise the desktop decides through the portal's
// `org.gnome.desktop.interface` `enable-animations` (read over the session bus, followed when
// it changes); without an answer animations stay on.
class MiscareRedusa {
public:
    static bool activa();
    // Starts reading the desktop's setting; later calls do nothing. The navigator calls it.
    static void porneste();
    // Reads the desktop's setting once; completes when the answer (or its absence) is known.
    static QCoro::Task<> citesteDesktop();
    // What the desktop said: empty when it said nothing.
    static std::optional<bool> desktop();
};

// The position of the most recent pointer-down anywhere in the program (mouse button, touch,
// pen), recorded by one application-wide event filter that sees every press before the
// widget under the pointer does. It never consumes an event and is never removed.
class UltimaAtingere : public QObject {
    Q_OBJECT
public:
    // Starts recording; later calls do nothing.
    static void porneste();
    static bool pornit();
    // In the coordinates of the window the press happened in; empty until the first press.
    static std::optional<QPointF> pozitie();
    // The window of that press (may have gone since).
    static QWidget* fereastra();
    // How many pointer-downs were recorded (each event once).
    static int numarApasari();
    // Forgets the recorded position (tests).
    static void uita();

protected:
    bool eventFilter(QObject* obiect, QEvent* ev) override;

private:
    UltimaAtingere() = default;
};

// The circle that clips a revealed page.
struct CercClipper {
    QPointF centru;
    qreal raza = 0;
    QPainterPath cale() const;
};
// The reveal circle at eased progress `v` (0 … 1) from `origine` in a page of `marime`: radius
// 28 at the start, the distance to the farthest corner at the end.
CercClipper cercExtindere(QPointF origine, QSizeF marime, qreal v);

class Navigator;

// One frame of a transition, as handed to a route to draw.
struct Cadru {
    qreal t = 1;             // the route's animation: 0 absent … 1 in place, linear in time
    bool deschidere = true;  // opening (t rising) or closing (t falling)
    bool miscareRedusa = false;
    QSize marime;            // the navigator
    QColor fundal;           // the navigator's background
    QPixmap dedesubt;        // everything under the route
    QPixmap imagine;         // the route's own picture
    QRect zona;              // where `imagine` sits, in navigator coordinates
};

// A page or dialog on a navigator.
class Ruta : public QObject {
    Q_OBJECT
public:
    ~Ruta() override;

    // The page (for a dialog: its content).
    QWidget* pagina() const { return pagina_; }
    Navigator* navigator() const { return nav_; }
    bool peStiva() const;

    virtual int durataDeschidere() const = 0; // ms
    virtual int durataInchidere() const = 0;
    // Opaque routes hide what lies under them once in place.
    virtual bool opaca() const { return true; }
    // Draws one frame of the transition, including what lies under the route.
    virtual void deseneaza(QPainter& p, const Cadru& c) const = 0;

Q_SIGNALS:
    // Emitted once, from the event loop, after the route has left its navigator.
    void inchisa(const QVariant& rezultat);

protected:
    explicit Ruta(QWidget* pagina);
    // The widget that goes on the navigator, filling it (the page itself by default).
    virtual QWidget* strat() const { return pagina_; }
    // The widget whose picture the transition animates.
    virtual QWidget* deCapturat() const { return strat(); }
    // Called once when pushed, before the first frame.
    virtual void laAdaugare(Navigator*) {}

private:
    friend class Navigator;
    QPointer<QWidget> pagina_;
    QPointer<Navigator> nav_;
    QPointer<QWidget> focus_; // focus to give back when the routes above it close
    bool inchisa_ = false;
};

// The ordinary page route of the phone screens: the new page fades in while moving in from a
// quarter of the width to the right, the old one moves left and fades out.
std::unique_ptr<Ruta> rutaPagina(QWidget* pagina);

// The circular reveal: the page grows as a circle from the last pointer-down (read now, when
// the route is made), or from the centre when there was none. 420 ms in, 280 ms out.
std::unique_ptr<Ruta> rutaExtindere(QWidget* pagina);

// The side slide of a swipe to a neighbouring camera: the new page comes in from the left for
// `directie` −1 and from the right for +1. 340 ms in, 240 ms out. Pushed as a replacement.
std::unique_ptr<Ruta> rutaGlisare(QWidget* pagina, int directie);

// The layer of an overlay route (a dialog, a bottom sheet) over its whole navigator: it paints
// the barrier, lets nothing under it take a press or the wheel, and closes its route with
// nothing on Escape or a press on the barrier when `inchideLaBariera`. A press on the content
// that the content did not take goes to `apasareInContinut`. Subclasses place the content.
class StratBariera : public QWidget {
public:
    StratBariera(Ruta* ruta, QWidget* continut, const QColor& bariera, bool inchideLaBariera);
    QWidget* continut() const { return continut_; }

protected:
    // Places the content; called on every resize and layout request.
    virtual void aseaza() = 0;
    virtual void apasareInContinut(QMouseEvent*) {}
    void inchide();
    Ruta* ruta() const { return ruta_; }
    bool inchideLaBariera() const { return inchideLaBariera_; }

    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* ev) override;
    void mouseReleaseEvent(QMouseEvent* ev) override;
    void mouseDoubleClickEvent(QMouseEvent* ev) override;
    void wheelEvent(QWheelEvent* ev) override;
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent* ev) override;
    bool event(QEvent* ev) override;

private:
    QPointer<Ruta> ruta_;
    QPointer<QWidget> continut_;
    QColor bariera_;
    bool inchideLaBariera_;
};

struct OptiuniDialog {
    QColor barrierColor = QColor::fromRgba(0x8A000000); // black at 54 %
    bool barrierDismissible = true;
    // The free space the dialog keeps from the navigator's edges.
    QMargins margini {40, 24, 40, 24};
};

// The start of an overlay route's frame: what lies under it and the barrier, which fades in
// with the route. With reduced motion the route's picture then fades in where it stands, and
// the frame is complete (true).
bool deseneazaBariera(QPainter& p, const Cadru& c, QColor bariera);

// The dialog route of `arataDialog`: a barrier over the whole navigator and the content
// centred on it, entering with a scale-and-fade. 280 ms in, 160 ms out.
class DialogArc : public Ruta {
    Q_OBJECT
public:
    DialogArc(QWidget* continut, const OptiuniDialog& optiuni);
    ~DialogArc() override;
    const OptiuniDialog& optiuni() const { return optiuni_; }
    int durataDeschidere() const override { return 280; }
    int durataInchidere() const override { return 160; }
    bool opaca() const override { return false; }
    void deseneaza(QPainter& p, const Cadru& c) const override;
    // The widget that carries the captured look around the content.
    QWidget* invelis() const { return invelis_; }

protected:
    QWidget* strat() const override { return strat_; }
    QWidget* deCapturat() const override { return invelis_; }

private:
    OptiuniDialog optiuni_;
    QPointer<QWidget> strat_;
    QPointer<QWidget> invelis_;
};

class Navigator : public QWidget {
    Q_OBJECT
public:
    explicit Navigator(QWidget* parinte = nullptr);
    ~Navigator() override;

    // Pushes a route; completes with the value it is closed with. Without animation when
    // `animat` is false or the navigator is not on screen. A page that answers something
    // however it is left (a settings page whose caller must know what changed) keeps that
    // answer in its property `proprietateRezultat`: a close without a value (the back button,
    // Escape, `pop()`, going back to the first page) then answers it.
    QCoro::Task<QVariant> push(std::unique_ptr<Ruta> ruta, bool animat = true);
    static constexpr const char* proprietateRezultat = "rezultatLaInchidere";
    // Pushes a route and, once it is in place, closes the route that was on top with
    // `rezultatVechi`.
    QCoro::Task<QVariant> pushInlocuire(std::unique_ptr<Ruta> ruta, const QVariant& rezultatVechi = {});
    // Closes the top route; the first route stays (returns false then).
    bool pop(const QVariant& rezultat = {});
    // Closes a given route wherever it is; only the top one animates.
    bool inchide(Ruta* ruta, const QVariant& rezultat = {});
    // Closes the route that holds `widget` (a button inside a dialog, a page).
    static bool inchide(QWidget* widget, const QVariant& rezultat = {});
    // Closes every route above the first; the top one animates unless `animat` is false.
    void inchideTotPestePrima(bool animat = true);
    // For a navigator whose first route belongs to its host (a dialog window, a page area):
    // closing the first route with a value (`inchide`) calls `f` with that value instead, and
    // the route stays where it is. Without it the first route closes like any other.
    void seteazaInchiderePrima(std::function<void(const QVariant&)> f);

    int numarRute() const { return int(rute_.size()); }
    Ruta* rutaSus() const;
    QWidget* paginaSus() const;
    QList<Ruta*> rute() const;

    // The navigator nearest above `w`, and the outermost one (for dialogs); the latter falls
    // back to the principal navigator when `w` sits in none.
    static Navigator* alLui(const QWidget* w);
    static Navigator* radacina(const QWidget* w);
    static Ruta* rutaLui(const QWidget* w);
    // The program's main navigator, for dialogs asked from outside any navigator.
    static Navigator* principal();
    void seteazaPrincipal();

    // The running transition, if any (tests pause and step it).
    QVariantAnimation* animatieCurenta() const;
    bool inTranzitie() const;

Q_SIGNALS:
    // The stack changed (push, pop, close): `rutaSus()` may be another route.
    void stivaSchimbata();
    void tranzitieTerminata();

protected:
    void resizeEvent(QResizeEvent* ev) override;

private:
    class Strat;
    void adauga(Ruta* r, bool animat, std::function<void()> dupa = {});
    void scoate(Ruta* r, const QVariant& rezultat, bool animat);
    void incheie(Ruta* r, const QVariant& rezultat);
    void actualizeazaVizibilitate();
    void porneste(Ruta* r, bool deschidere, std::function<void()> laSfarsit);
    void terminaTranzitia();
    bool poateAnima() const;

    QList<Ruta*> rute_;
    Strat* strat_ = nullptr;
    QVariantAnimation* anim_ = nullptr;
    std::function<void()> laSfarsit_;
    std::function<void(const QVariant&)> inchiderePrima_;
};

// Converts a route's result: empty when there was none or it is of another type.
template<class T>
std::optional<T> ca(const QVariant& v)
{
    if constexpr (std::is_same_v<T, QVariant>) {
        if (!v.isValid())
            return std::nullopt;
        return v;
    } else {
        if (!v.isValid() || v.metaType() != QMetaType::fromType<T>())
            return std::nullopt;
        return v.value<T>();
    }
}

// A dialog sits on the outer navigator, above the widgets that give its caller its look: its
// wrapper `invelis` takes the palette, font and style sheets of `context` up to `nav`.
void preiaAspect(QWidget* invelis, QWidget* context, Navigator* nav);

// Shows the overlay route that `ruta` makes around `constructor`'s widget on the outermost
// navigator above `context` (`ruta` gets the widget and that navigator), and completes with the
// value it is closed with. Completes empty at once when there is no navigator to show it on.
QCoro::Task<QVariant> arataSuprapunere(std::function<QWidget*()> constructor, QWidget* context,
                                       std::function<std::unique_ptr<Ruta>(QWidget*, Navigator*)> ruta);

// Shows a dialog on the outermost navigator above `context`, with the look of `context`
// (palette, font and style sheets between it and that navigator), and completes with the
// value the dialog is closed with (`Navigator::inchide(widgetDinDialog, valoare)`), empty when
// it is dismissed. Completes empty at once when there is no navigator to show it on.
QCoro::Task<QVariant> arataDialogVariant(std::function<QWidget*()> constructor, QWidget* context,
                                         OptiuniDialog optiuni = {});

template<class T = QVariant>
QCoro::Task<std::optional<T>> arataDialog(std::function<QWidget*()> constructor, QWidget* context,
                                          OptiuniDialog optiuni = {})
{
    const QVariant v = co_await arataDialogVariant(std::move(constructor), context, optiuni);
    co_return ca<T>(v);
}

} // namespace ui
