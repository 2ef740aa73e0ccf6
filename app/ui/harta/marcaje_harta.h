#pragma once
// The marker pictures the map screens share, each painted once per style into a cached image
// (shadow included, at the screen's pixel ratio), so that a frame with dozens of markers only
// copies pictures: a camera circle (diameter, fill, white border, a car or a video camera
// icon, a soft shadow, an optional halo behind), a numbered circle, a text badge and a
// navigation arrow pointing north in its box. The image is centred on the mark's own centre,
// so a marker anchors it on its position as it is.
//
//   MarcajHarta m;
//   m.imagine = marcaje::cercCamera({.diametru = 34, .umplere = QColor(0xD71920), ...});
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

namespace ui::marcaje {

enum class Iconita { niciuna, masina, cameraVideo };

struct StilCerc {
    double diametru = 34;
    QColor umplere;
    double bordura = 2;          // white
    QColor culoareBordura = Qt::white;
    Iconita iconita = Iconita::niciuna;
    double marimeIconita = 17;   // white
    QColor umbra = QColor(0, 0, 0, 0x55);
    double estompare = 4;        // the shadow's blur
    QColor halou;                // invalid: none
    double diametruHalou = 0;
    QString text;                // in place of the icon: a number, in white
    double marimeText = 12;
    int greutateText = 800;

    QString cheie() const;
};

// A circle as the style says (the picture is larger than the circle by the shadow's blur).
QImage cerc(const StilCerc& s);
// The same with the icon of a camera.
QImage cercCamera(double diametru, const QColor& umplere, double bordura, Iconita iconita, double marimeIconita,
                  const QColor& umbra = QColor(0, 0, 0, 0x55), double estompare = 4);
// A numbered circle: the number in white on the fill, a white border.
QImage cercNumerotat(double diametru, const QColor& umplere, double bordura, const QString& numar, double marimeText,
                     int greutate = 800);

struct StilInsigna {
    QColor fond;
    QColor culoareText = Qt::white;
    double marimeText = 10.5;
    int greutate = 900;
    QColor culoareBordura = Qt::white;
    double bordura = 1.5;
    double raza = 10;
    double latimeMinima = 20;
    double inaltime = 20;
};
// A text badge: the text centred on a rounded box at least `latimeMinima` wide.
QImage insigna(const QString& text, const StilInsigna& s);

// A navigation arrow `marime` large in a `cutie` square box, pointing north.
QImage sageata(const QColor& culoare, double marime = 16, double cutie = 18);

// The drawings of the icons, for screens that show them elsewhere (a title bar).
void deseneazaIconita(QPainter& p, Iconita i, const QRectF& r, const QColor& c);

} // namespace ui::marcaje
