#pragma once
// The gesture of the swipe between neighbouring cameras, without widgets: pointer events in,
// the picture's horizontal offset and the camera to switch to out. The widget `Glisare`
// (ui/glisare.h) feeds it and draws what it says; tests feed it by hand with a clock they move.
//
// Rules (distances in logical pixels, dx and dy from the drag start to the pointer):
// - a pointer-down starts a drag, unless another pointer is already down: then the gesture is
//   multi-touch (a pinch) and never switches; it springs back;
// - moves count only for one pointer, no multi-touch, no magnified picture (`zoomActiv`) and
//   no reduced motion. At 10 of travel the drag locks as horizontal when |dx| ≥ 1.4 |dy|;
//   otherwise it is vertical and the picture never follows it;
// - while locked the offset is dx × (1 − min(|dx| / 3W, 0.25)) (a rubber band: at most 75 % of
//   the pointer's travel), and the drag is armed beyond 0.28 W;
// - the release switches camera on a flick (≤ 600 ms since the pointer-down, |dx| ≥ 80 and
//   |dx| ≥ 1.8 |dy|) or on a locked drag beyond 0.28 W: to the previous camera when the pointer
//   moved right (dx ≥ 0), to the next one when it moved left. A flick is measured from where
//   the pointer went down, so a drag that started vertically still switches on a flick;
// - every other release, and a cancel, springs back: over 380 ms the offset o goes to
//   o × (1 − easeOutBack(t)), past the rest position by a little and back to 0.
// With reduced motion nothing follows the pointer; a flick still switches.
//
// After a switch the caller replaces the page; when it did not (a list of one camera), it
// calls `_revino()` so that the picture does not stay displaced.
//
// Cost: O(1) per event; the spring back is computed from the clock at each `pas()`, so a late
// or missed tick never makes it slower or longer.
#include "nucleu/ceas.h"
#include "nucleu/valoare_notificata.h"

#include <QDateTime>
#include <QHash>
#include <QPointF>

#include <functional>
#include <optional>

namespace ui {

class GestGlisare {
public:
    enum class Comutare { Niciuna, Anterioara, Urmatoare };

    // What the gesture reads of the world at each event.
    struct Conditii {
        std::function<bool()> zoomActiv;     // a picture is magnified or pinched
        std::function<bool()> miscareRedusa; // the platform asks for reduced motion
    };

    static constexpr qreal latimeImplicita = 360;
    static constexpr qreal pragBlocare = 10;      // travel before the direction is decided
    static constexpr qreal raportBlocare = 1.4;   // |dx| ≥ 1.4 |dy|: horizontal
    static constexpr qreal pragArmare = 0.28;     // of the width
    static constexpr qreal intarziereMaxima = 0.25; // the rubber band's cap
    static constexpr qint64 flickMs = 600;
    static constexpr qreal flickMinim = 80;
    static constexpr qreal raportFlick = 1.8;
    static constexpr int revenireMs = 380;

    explicit GestGlisare(Conditii conditii, Ceas& ceas = Ceas::sistem());

    // Pointer events, by pointer identifier, in the component's coordinates.
    void apasa(int id, QPointF p);
    void muta(int id, QPointF p);
    // The camera to switch to; on `Niciuna` the gesture springs back by itself.
    Comutare ridica(int id, QPointF p);
    void anuleaza(int id);
    // Every pointer is gone (the component was hidden or the touch sequence cancelled): like
    // a cancel of each.
    void anuleazaTot();
    // Back to rest at once, without springing back: nothing down, offset 0 (the component
    // left the screen, where an animation would not be seen).
    void laRepaus();

    // The width W: kept only when bounded (finite and above 0).
    void seteazaLatime(qreal w);
    qreal latime() const { return latime_; }

    // Spring back from the present offset over 380 ms (does nothing at 0).
    void _revino();
    bool revine() const { return revenire_.has_value(); }
    // Brings the spring back to the clock's present; false once it has ended.
    bool pas();

    // The picture's offset: a notifier, 0 at rest.
    const ValoareNotificata<qreal>& decalaj() const { return decalaj_; }
    qreal valoare() const { return decalaj_.valoare(); }

    bool blocat() const { return blocat_; }
    bool armat() const { return armat_; }
    bool multiAtingere() const { return multi_; }
    // The picture follows a drag now (locked, pointer still down).
    bool urmareste() const { return blocat_ && start_.has_value(); }
    int pointeriJos() const { return int(pointeri_.size()); }

    // The rubber band: the offset for a pointer travel of `dx` in a width `w`.
    static qreal decalajPentru(qreal dx, qreal w);
    static bool esteFlick(qint64 ms, qreal dx, qreal dy);

private:
    void seteaza(qreal v) { decalaj_.seteaza(v); }
    bool zoom() const { return conditii_.zoomActiv && conditii_.zoomActiv(); }
    bool redusa() const { return conditii_.miscareRedusa && conditii_.miscareRedusa(); }

    Conditii conditii_;
    Ceas& ceas_;
    QHash<int, QPointF> pointeri_;     // down, with where each went down
    std::optional<QPointF> start_;     // the drag start; gone when the drag is vertical
    std::optional<QPointF> jos_;       // where the drag's pointer went down (for the flick)
    std::optional<QDateTime> timpJos_;
    bool multi_ = false, blocat_ = false, armat_ = false;
    qreal latime_ = latimeImplicita;
    ValoareNotificata<qreal> decalaj_ {0.0};
    // The running spring back (`_revenire`): when it started and from which offset.
    struct Revenire {
        QDateTime start;
        qreal de = 0;
    };
    std::optional<Revenire> revenire_;
};

// How the picture and the neighbour label look at offset `v` in a width `w`.
struct AspectGlisare {
    qreal f = 0;               // min(|v| / W, 1)
    qreal scara = 1;           // 1 − 0.06 f, about the centre
    qreal opacitate = 1;       // 1 − 0.35 f
    int directieVecin = 0;     // the neighbour that would open: −1 previous (v > 0), +1 next, 0 none
    qreal opacitateEticheta = 0; // min(f / 0.28, 1)
    qreal iesireEticheta = 40; // how far the label still sits beyond its edge
};
AspectGlisare aspectGlisare(qreal v, qreal w);

} // namespace ui
