#pragma once
// The swipe between neighbouring cameras around a picture: dragging the picture sideways
// moves it with a rubber band, shows the name of the camera a release would open, and on a
// flick or a long enough drag calls the action for the previous or the next camera. The rules
// are those of `GestGlisare` (ui/gest_glisare.h); while a picture is magnified
// (`live::zoomActiv`) the swipe is off, and with reduced motion only a flick switches.
//
//   auto* g = new ui::Glisare(imagine, [this] { urmatoarea(); }, [this] { anterioara(); },
//                             [this](int directie) { return numeVecin(directie); });
//
// The actions are expected to replace the page (`Navigator::pushInlocuire(rutaGlisare(...))`).
// When one leaves the page in place (a list of one camera), the picture springs back.
//
// Drawing. The picture is usually a live OpenGL surface, which a painter can neither scale nor
// fade in place. When a drag locks, the picture (with its overlays) is grabbed once into a
// pixmap; until the gesture has ended and the picture is back at rest, a layer above it draws
// that snapshot shifted by the offset v, scaled about its centre to 1 − 0.06 f and at opacity
// 1 − 0.35 f (f = min(|v| / W, 1)), over the component's background, clipped to its bounds,
// with the neighbour's label; then the layer goes and the live picture shows again. Nothing is
// grabbed per move.
//
// The neighbour label: a pill at the left edge (v > 0, the previous camera) or the right edge
// (v < 0, the next one), sliding in from 40 beyond its edge and fading in until the drag is
// armed; black at 70 % normally, brand red at 90 % and 1.06 times larger while armed (160 ms,
// the scale on ease-out-back). The name is plain text on one line, cut with an ellipsis.
//
// Pointers: mouse (left button) and touch, also when a child takes them (a digital zoom takes
// every touch): while shown, one application event filter watches the pointer events that go
// to this component or anything inside it, without consuming them. The component itself does
// not take touch: a touch that no child takes comes as the mouse events Qt makes from it, so
// a tap still clicks the buttons over the picture.
//
// Cost per frame while the layer shows: one transformed, translucent blit of the snapshot and
// the pill (its blurred shadow made once per pill size); nothing at rest.
#include "ui/gest_glisare.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QTimer;

namespace ui {

class Glisare : public QWidget {
    Q_OBJECT
public:
    // The neighbour's name for a direction (−1 previous, +1 next); "" when there is none.
    using NumeVecin = std::function<QString(int directie)>;

    // Takes `copil` (the picture with its overlays), which fills the component.
    Glisare(QWidget* copil, std::function<void()> urmatoare, std::function<void()> anterioara, NumeVecin numeVecin,
            QWidget* parinte = nullptr, Ceas& ceas = Ceas::sistem(),
            GestGlisare::Conditii conditii = conditiiImplicite());
    ~Glisare() override;

    // `live::zoomActiv` and `_animatiiOprite`.
    static GestGlisare::Conditii conditiiImplicite();
    // The platform's reduced-motion setting is on (ui::MiscareRedusa).
    static bool _animatiiOprite();

    QWidget* copil() const { return copil_; }
    const GestGlisare& gest() const { return gest_; }

    // Brings the animations (spring back, label colour) to the clock's present and redraws;
    // the component's own timer calls it every frame while something moves.
    void pas();

    // What is drawn now (tests, benchmark): whether the snapshot layer shows instead of the
    // live picture, how many snapshots were taken, the layer, the label's armed progress
    // (0 black … 1 red) and scale.
    bool stratActiv() const;
    int capturi() const { return capturi_; }
    QPixmap instantaneu() const { return imagine_; }
    QWidget* strat() const;
    qreal progresArmare() const;
    qreal scaraEticheta() const;
    // Where the label would be drawn for offset `v` (before its 1.06 scale), empty when none.
    QRectF zonaEticheta(qreal v) const;

    static constexpr int durataEticheta = 160; // ms
    static constexpr quint32 rosuArmat = 0xE6D71920; // brand red at 90 %
    static constexpr quint32 negruEticheta = 0xB3000000; // black at 70 %

protected:
    bool eventFilter(QObject* obiect, QEvent* ev) override;
    void mousePressEvent(QMouseEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;
    void showEvent(QShowEvent* ev) override;
    void hideEvent(QHideEvent* ev) override;

private:
    class Strat;
    struct Pastila;
    void apasa(int id, QPointF p);
    void muta(int id, QPointF p);
    void ridica(int id, QPointF p);
    void actualizeaza();
    bool pentruMine(QObject* obiect, QEvent* ev);
    void deseneaza(QPainter& p) const;
    void deseneazaEticheta(QPainter& p, const AspectGlisare& a) const;
    const Pastila& pastila(const QString& nume, int parte) const;
    QRectF zonaPastila(const Pastila& p, const AspectGlisare& a) const;
    // The neighbour's name for `directie`, "" when there is none to show.
    QString numeSpre(int directie) const;
    qreal progresCuloare() const;

    QPointer<QWidget> copil_;
    std::function<void()> urmatoare_, anterioara_;
    NumeVecin numeVecin_;
    Ceas& ceas_;
    GestGlisare gest_;
    Strat* strat_ = nullptr;
    QTimer* ticaitor_ = nullptr;
    QPixmap imagine_;
    bool capturatInDrag_ = false;
    int capturi_ = 0;
    bool filtru_ = false;

    // The label's colour and scale move towards `spre` (0 or 1) since `start`.
    struct Armare {
        qreal deCuloare = 0, deScara = 0, spre = 0;
        QDateTime start;
    } armare_;

    // The last pointer event handled: the same event passes again on its way to the parents.
    struct Ultimul {
        int tip = 0;
        quint64 timp = 0;
        QPointF global;
        QPointer<QObject> receptor;
    } ultimul_;

    mutable std::vector<std::unique_ptr<Pastila>> pastile_; // the last few names drawn
};

} // namespace ui
