#pragma once
// What a screen does to its map view: move it, fit it to a set of positions, read where it
// is. A move or a fit while the view is hidden, has no size, or is gone answers false and
// changes nothing (the screens ignore it and fit again once the map shows).
//
//   ControlorHarta c;
//   c.leaga(vedere);
//   c.incadreaza(LimiteHarta::din(pozitii), {48, 48, 48, 48}, 20);
#include "nucleu/harta/harta_cache.h"

#include <QPointer>

#include <optional>

namespace ui {

class VedereHarta;

// A geographic rectangle.
struct LimiteHarta {
    double sud = 0, vest = 0, nord = 0, est = 0;
    // The smallest rectangle holding every point; nothing when the list is empty.
    static std::optional<LimiteHarta> din(const QList<PunctHarta>& puncte);
};

// Room kept free on each side of the widget (logical pixels).
struct MarginiHarta {
    double stanga = 0, sus = 0, dreapta = 0, jos = 0;
};

class ControlorHarta {
public:
    void leaga(VedereHarta* vedere) { vedere_ = vedere; }
    VedereHarta* vedere() const { return vedere_; }

    // The view centred on `centru` at `zoom` (within its limits).
    bool muta(PunctHarta centru, double zoom);
    // The largest zoom (at most `zoomMaxim` and the view's own maximum) at which the rectangle
    // fits the area left inside the margins, at the view's rotation, its centre at the centre
    // of that area.
    bool incadreaza(const LimiteHarta& limite, const MarginiHarta& margini, double zoomMaxim);

    // Where the view is; nothing without a view.
    std::optional<PunctHarta> centru() const;
    std::optional<double> zoom() const;

private:
    bool utilizabila() const;
    QPointer<VedereHarta> vedere_;
};

} // namespace ui
