#pragma once
// The Web-Mercator geometry of a map view, without widgets. The world at zoom z is a square of
// 256 · 2^z pixels: x eastwards from 180° W, y southwards from the north edge; latitudes beyond
// ±85.05112878° are taken at that edge. A view is a centre, a zoom (a real number), a rotation
// (degrees, the map turned clockwise on the screen) and the size of the widget; the centre of
// the map sits at the centre of the widget. Screen points are logical pixels of the widget.
//
//   GeometrieHarta g{{44.4268, 26.1025}, 18.0, 30.0, QSizeF(800, 600)};
//   QPointF p = g.ecran({44.4270, 26.1030});     // where the point shows
//   PunctHarta h = g.geo(QPointF(10, 10));       // what lies under a pixel
#include "nucleu/harta/harta_cache.h"

#include <QPointF>
#include <QSizeF>

namespace harta {

// The side of the world at `zoom`, in pixels.
double marimeLume(double zoom);
// The world pixel of a position at `zoom` (latitude clamped, longitude taken as given).
QPointF lume(PunctHarta p, double zoom);
// The position of a world pixel at `zoom` (longitude as it falls, not wrapped).
PunctHarta geoDinLume(QPointF w, double zoom);
// A longitude brought into −180 … 180.
double lngNormala(double lng);
// A latitude kept within ±85.05112878°.
double latLimitata(double lat);

// `v` turned clockwise on the screen by `grade` (y grows downwards).
QPointF roteste(QPointF v, double grade);

struct GeometrieHarta {
    PunctHarta centru;
    double zoom = 0;
    double rotatie = 0;
    QSizeF marime;

    // The centre's world pixel at this zoom.
    QPointF lumeCentru() const;
    // Screen → world pixel at this zoom, and back.
    QPointF lumeDinEcran(QPointF ecran) const;
    QPointF ecranDinLume(QPointF lume) const;
    QPointF ecran(PunctHarta p) const;
    PunctHarta geo(QPointF ecran) const;
};

} // namespace harta
