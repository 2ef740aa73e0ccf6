#pragma once
// The painting helpers the kit's components share: pens, colour mixing, blurred discs and
// shadows, a Gaussian blur of an alpha mask, and a repeating animation.
//
// Cost: the blur is separable, O(w·h·σ) per call; callers that paint often keep its result
// (a glow made once per size, a shadow drawn once per picture).
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <vector>

class QObject;
class QPainter;
class QPixmap;
class QWidget;
class QPainterPath;
class QString;
class QVariantAnimation;

namespace ui {

// A pen of width `w` with round joins.
QPen creion(const QColor& c, qreal w, Qt::PenCapStyle cap = Qt::RoundCap);
// A repeating 0 → 1 animation of `ms`, owned by `parinte`, that calls `pas` on every tick.
// Not started.
QVariantAnimation* animatieRepetata(QObject* parinte, int ms, std::function<void(qreal)> pas);
// `t` drawn in `r` with the font and colour given.
void textCentrat(QPainter& p, const QRectF& r, const QString& t, const QFont& f, const QColor& c,
                 int aliniere = Qt::AlignCenter);
// The default font at a size in pixels and a weight.
QFont fontPx(qreal px, int greutate);

// `a` mixed towards `b` by `f` (0 … 1), every channel with alpha.
QColor amesteca(const QColor& a, const QColor& b, qreal f);
// `c` with the given opacity (0 … 1), whatever its own.
QColor cuOpacitate(QColor c, qreal opacitate);
// `c` with its opacity multiplied by `f` (0 … 1).
QColor cuAlfa(QColor c, qreal f);

// Blurs an alpha mask of `w` × `h` values in place with a Gaussian of `sigma` (two passes,
// the kernel cut at 3 sigma; outside the mask counts as 0).
void estompeaza(std::vector<float>& masca, int w, int h, qreal sigma);
// The same for an 8-bit alpha image; gives a new image of the same size.
QImage estompeaza(const QImage& mascaAlfa8, qreal sigma);
// A disc of radius `raza` blurred with a Gaussian of `sigma`, drawn with a radial gradient
// along the blurred edge's profile: no picture to make, whatever the radius.
void discNeclar(QPainter& p, QPointF centru, qreal raza, const QColor& c, qreal sigma);
// A shadow: the shape filled with `c` and blurred with a Gaussian of `sigma`.
void umbra(QPainter& p, const QPainterPath& forma, const QColor& c, qreal sigma);
// The shadow of a rounded rectangle (black, at `opacitate`) blurred with a Gaussian of
// `sigma`, drawn only around it: for a shape that is opaque and painted over it, every frame.
// The blurred corner is made once per radius and blur (kept for the run) and stretched along
// the edges, so a frame costs the border's area, not the rectangle's.
void umbraDreptunghi(QPainter& p, const QRectF& r, qreal raza, qreal sigma, qreal opacitate);

// The picture of a widget, to be drawn faded or transformed. An opaque picture keeps an alpha
// byte that its format says is always 255; a drawing that broke that (a video renderer writing
// "rgb0" into an RGBX image leaves it at 0) is drawn fine as it is, but blends as transparent
// or in wrong colours once faded or scaled, so the byte is set here. Cost: one pass over the
// picture's pixels when it is opaque.
QPixmap capturaOpaca(QWidget* w);

} // namespace ui
