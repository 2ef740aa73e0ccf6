#pragma once
// What a map view draws above its tiles: layers of polygons, polylines and markers, stacked in
// the order they are added, each replaced whole when a screen rebuilds. Within a layer the
// polygons go first, then the lines, then the markers, each in list order. The screens decide
// every colour and content; the view only places them.
//
// A marker is a picture centred on its geographic anchor (the helpers of marcaje_harta.h paint
// them once per style, shadow included), with a tap area centred there too. It stays upright on
// the screen, or turns with a bearing plus the map's rotation (direction arrows). A badge
// picture may sit with its bottom-left corner at the marker's top-right corner, moved by
// `abatereInsigna`. Taps reach the topmost marker whose area holds the point.
#include "nucleu/harta/harta_cache.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <functional>

namespace ui {

struct PoligonHarta {
    QList<PunctHarta> puncte;
    QColor umplere;          // with its opacity
    QColor contur;           // with its opacity; transparent: no outline
    double latimeContur = 1.2;
};

// A line drawn with several strokes, bottom to top (a wide white one under a narrower blue
// one), round joins and caps. Fewer than 2 points draw nothing.
struct LinieHarta {
    struct Trasatura {
        QColor culoare;
        double latime = 1;
    };
    QList<PunctHarta> puncte;
    QList<Trasatura> trasaturi;
};

struct MarcajHarta {
    enum class Orientare {
        dreapta,  // upright on the screen whatever the map's rotation
        directie, // turned by `directie` (degrees clockwise from north) plus the map's rotation
    };
    PunctHarta ancora;
    QImage imagine;          // centred on the anchor (its device pixel ratio counts)
    QSizeF zonaAtingere;     // centred on the anchor; empty: the picture's size
    Orientare orientare = Orientare::dreapta;
    double directie = 0;
    QImage insigna;          // optional
    QPointF abatereInsigna;  // from the marker's top-right corner to the badge's bottom-left
    QString nume;            // accessible name
    QString sfat;            // tooltip
    std::function<void()> apasat; // a tap, Enter on the keyboard; empty: not pressable
};

struct StratSuprapus {
    QList<PoligonHarta> poligoane;
    QList<LinieHarta> linii;
    QList<MarcajHarta> marcaje;
};

} // namespace ui
