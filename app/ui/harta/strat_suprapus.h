#pragma once
// One overlay layer of a map view as the view keeps it: the screen's layer and its positions
// turned once into world pixels at zoom 0, so that a frame only scales, shifts and turns them
// (no logarithm per point per frame). Draws itself and answers which of its markers a screen
// point reaches. UI thread only.
#include "ui/harta/suprapuneri_harta.h"

#include <QPolygonF>
#include <QRectF>

#include <vector>

class QPainter;

namespace harta {

struct GeometrieHarta;

class StratSuprapusDesenat {
public:
    explicit StratSuprapusDesenat(ui::StratSuprapus s);

    const ui::StratSuprapus& strat() const { return s_; }
    // Paints the layer; `marcajFocus` (an index of its markers, or −1) gets the focus ring.
    void deseneaza(QPainter& p, const GeometrieHarta& g, int marcajFocus) const;
    // The topmost marker of this layer whose tap area holds `ecran`, or −1.
    int marcajLa(QPointF ecran, const GeometrieHarta& g) const;
    // Where a marker's anchor shows.
    QPointF ecranMarcaj(int i, const GeometrieHarta& g) const;
    // A marker's turn on the screen, in degrees clockwise.
    double rotatieMarcaj(int i, const GeometrieHarta& g) const;

private:
    struct Forma {
        std::vector<QPointF> lume0;
        QRectF cutie0; // the bounding box at zoom 0
    };
    QPolygonF laEcran(const Forma& f, const GeometrieHarta& g, double subtiere) const;

    ui::StratSuprapus s_;
    std::vector<Forma> poligoane_;
    std::vector<Forma> linii_;
    std::vector<QPointF> marcaje_;
};

} // namespace harta
