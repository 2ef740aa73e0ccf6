/*
 * Paints marker pictures with QPainter and keeps them in one bounded cache for the whole process.
 * Each picture function joins its style values into a text key, works out the size and hands a
 * painting function to `pictat`, which runs it only when the cache lacks that key. A key therefore
 * has to cover every value its painting reads. The cache has no lock, so calls must not overlap
 * between threads. `deseneazaIconita` stands apart: it draws straight into the caller's painter,
 * and `cerc` uses it for its icon.
 */
#include "ui/harta/marcaje_harta.h"

#include "ui/desen.h"

#include <QCache>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace ui::marcaje {

namespace {

// Counts pictures, not bytes: entries are inserted at the default cost of 1, and beyond this total
// the cache drops the least recently used.
constexpr int pictaturiPastrate = 600;

QCache<QString, QImage>& pastrate()
{
    static QCache<QString, QImage> c(pictaturiPastrate);
    return c;
}

double raport()
{
    // Without an application object the ratio is 1, and it never goes below 1, so a picture has at
    // least one pixel per logical pixel.
    const double r = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    return std::max(1.0, r);
}

// A transparent picture of `marime` logical pixels at the screen's ratio, painted by `desen`
// in logical coordinates; kept under `cheie`.
QImage pictat(const QString& cheie, QSizeF marime, const std::function<void(QPainter&)>& desen)
{
    const double r = raport();
    // The ratio is part of the key, so a change of screen scale paints a new picture instead of
    // stretching an old one.
    const QString k = cheie + u'@' + QString::number(r);
    if (const QImage* i = pastrate().object(k))
        return *i;
    // Rounded up so that a fractional size loses no edge: 47.5 logical pixels at ratio 1.5 are
    // 71.25, so 72 are allocated.
    QImage img(QSize(int(std::ceil(marime.width() * r)), int(std::ceil(marime.height() * r))),
               QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens, because the painter takes its logical coordinates from it.
    img.setDevicePixelRatio(r);
    img.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is copied into the cache and returned.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        desen(p);
    }
    // The cache owns the heap copy and may delete it at a later insert; callers hold their own
    // QImage, which shares the pixels and outlives that.
    pastrate().insert(k, new QImage(img));
    return img;
}

// The number includes alpha, so two opacities of one colour get different keys. The dash keeps "no
// colour" apart from each real one.
QString culoare(const QColor& c) { return c.isValid() ? QString::number(c.rgba(), 16) : QStringLiteral("-"); }

} // namespace

void deseneazaIconita(QPainter& p, Iconita i, const QRectF& r, const QColor& c)
{
    if (i == Iconita::niciuna)
        return;
    // The shapes are laid out on a 24 × 24 grid scaled by the width alone, so `r` is expected to
    // be square; its height is not read.
    const double u = r.width() / 24.0;
    p.save();
    p.translate(r.topLeft());
    p.scale(u, u);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    if (i == Iconita::masina) {
        // A car from the side: body, cabin with windows cut out, two wheels.
        QPainterPath corp;
        corp.addRoundedRect(QRectF(2, 10.5, 20, 6.5), 2, 2);
        QPainterPath cabina;
        cabina.moveTo(6, 11);
        cabina.lineTo(8.3, 6);
        cabina.lineTo(15.7, 6);
        cabina.lineTo(18.5, 11);
        cabina.closeSubpath();
        QPainterPath ferestre;
        ferestre.moveTo(8.2, 10.4);
        ferestre.lineTo(9.4, 7.4);
        ferestre.lineTo(11.5, 7.4);
        ferestre.lineTo(11.5, 10.4);
        ferestre.closeSubpath();
        ferestre.moveTo(12.7, 10.4);
        ferestre.lineTo(12.7, 7.4);
        ferestre.lineTo(14.9, 7.4);
        ferestre.lineTo(16.4, 10.4);
        ferestre.closeSubpath();
        QPainterPath roti;
        roti.addEllipse(QPointF(7, 17), 2.6, 2.6);
        roti.addEllipse(QPointF(17, 17), 2.6, 2.6);
        // Windows and wheel arches are real holes through which the background shows. The wheels,
        // of radius 1.7 in arches of 2.6, leave a clear ring 0.9 wide.
        p.drawPath(corp.united(cabina).subtracted(ferestre).subtracted(roti));
        p.drawEllipse(QPointF(7, 17), 1.7, 1.7);
        p.drawEllipse(QPointF(17, 17), 1.7, 1.7);
    } else {
        // A video camera: a rounded body and the lens cone to its right.
        p.drawRoundedRect(QRectF(2, 7, 13.5, 10), 2.2, 2.2);
        QPainterPath con;
        con.moveTo(16.5, 10.5);
        con.lineTo(22, 7.5);
        con.lineTo(22, 16.5);
        con.lineTo(16.5, 13.5);
        con.closeSubpath();
        p.drawPath(con);
    }
    p.restore();
}

// A field added to the style and painted by `cerc` must be added here too, or two different styles
// would get the same picture. The leading word keeps these keys apart from those of badges and
// arrows.
QString StilCerc::cheie() const
{
    return QStringList{QStringLiteral("cerc"), QString::number(diametru), culoare(umplere), QString::number(bordura),
                       culoare(culoareBordura), QString::number(int(iconita)), QString::number(marimeIconita),
                       culoare(umbra), QString::number(estompare), culoare(halou), QString::number(diametruHalou), text,
                       QString::number(marimeText), QString::number(greutateText)}
        .join(u'|');
}

QImage cerc(const StilCerc& s)
{
    // The margin is equal on all sides, which keeps the circle in the middle of the picture. A
    // blur of 4 asks for 4 · 1.5 + 2 = 8, so a circle of 34 gets a picture of 50; a halo of 60
    // would ask for 13 and win.
    const double margine = std::max(s.estompare * 1.5 + 2, (s.halou.isValid() ? (s.diametruHalou - s.diametru) / 2 : 0));
    const double latura = s.diametru + 2 * margine;
    return pictat(s.cheie(), QSizeF(latura, latura), [&](QPainter& p) {
        const QPointF m(latura / 2, latura / 2);
        const double raza = s.diametru / 2;
        // Painted from back to front: halo, shadow, border, fill, then text or icon.
        if (s.halou.isValid() && s.diametruHalou > 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(s.halou);
            p.drawEllipse(m, s.diametruHalou / 2, s.diametruHalou / 2);
        }
        if (s.umbra.alpha() > 0 && s.estompare > 0) {
            QPainterPath forma;
            forma.addEllipse(m + QPointF(0, 1.5), raza, raza);
            umbra(p, forma, s.umbra, s.estompare / 2);
        }
        p.setPen(Qt::NoPen);
        // The border is a full disc with a smaller one over it, not a stroke, so the outer
        // diameter stays exactly `diametru`: 34 with a border of 2 gives radii 17 and 15. A
        // translucent fill therefore shows the border colour beneath it.
        p.setBrush(s.culoareBordura);
        p.drawEllipse(m, raza, raza);
        p.setBrush(s.umplere);
        p.drawEllipse(m, raza - s.bordura, raza - s.bordura);
        if (!s.text.isEmpty()) {
            textCentrat(p, QRectF(m.x() - raza, m.y() - raza, 2 * raza, 2 * raza), s.text, fontPx(s.marimeText, s.greutateText),
                        Qt::white);
        } else if (s.iconita != Iconita::niciuna) {
            const double i = s.marimeIconita;
            deseneazaIconita(p, s.iconita, QRectF(m.x() - i / 2, m.y() - i / 2, i, i), Qt::white);
        }
    });
}

QImage cercCamera(double diametru, const QColor& umplere, double bordura, Iconita iconita, double marimeIconita,
                  const QColor& umbra, double estompare)
{
    // Fields not set here keep the style's defaults: white border, no halo, no text.
    StilCerc s;
    s.diametru = diametru;
    s.umplere = umplere;
    s.bordura = bordura;
    s.iconita = iconita;
    s.marimeIconita = marimeIconita;
    s.umbra = umbra;
    s.estompare = estompare;
    return cerc(s);
}

QImage cercNumerotat(double diametru, const QColor& umplere, double bordura, const QString& numar, double marimeText,
                     int greutate)
{
    StilCerc s;
    s.diametru = diametru;
    s.umplere = umplere;
    s.bordura = bordura;
    s.text = numar;
    s.marimeText = marimeText;
    s.greutateText = greutate;
    // The fixed blur of 3 gives a margin of 6.5, so the picture is 13 larger than the circle.
    s.umbra = QColor(0, 0, 0, 0x44);
    s.estompare = 3;
    return cerc(s);
}

QImage insigna(const QString& text, const StilInsigna& s)
{
    const QFont f = fontPx(s.marimeText, s.greutate);
    // With a border of 1.5 the box is 15 wider than the text: text 30 wide gives 45, while text 4
    // wide gives 19 and is raised to a minimum of 20.
    const double latime = std::max(s.latimeMinima, QFontMetricsF(f).horizontalAdvance(text) + 12 + 2 * s.bordura);
    // The final width stands in for `latimeMinima`, which affects the picture only through it.
    const QString cheie = QStringList{QStringLiteral("insigna"), text, culoare(s.fond), culoare(s.culoareText),
                                      QString::number(s.marimeText), QString::number(s.greutate), culoare(s.culoareBordura),
                                      QString::number(s.bordura), QString::number(s.raza), QString::number(latime),
                                      QString::number(s.inaltime)}
                              .join(u'|');
    return pictat(cheie, QSizeF(latime, s.inaltime), [&](QPainter& p) {
        // Inset by half the border because a pen straddles its outline: at height 20 and border
        // 1.5 the outline runs from 0.75 to 19.25 and the stroke fills 0 to 20.
        const QRectF r(s.bordura / 2, s.bordura / 2, latime - s.bordura, s.inaltime - s.bordura);
        p.setPen(s.bordura > 0 ? QPen(s.culoareBordura, s.bordura) : QPen(Qt::NoPen));
        p.setBrush(s.fond);
        p.drawRoundedRect(r, s.raza, s.raza);
        textCentrat(p, r, text, f, s.culoareText); // plain text
    });
}

QImage sageata(const QColor& c, double marime, double cutie)
{
    const QString cheie = QStringList{QStringLiteral("sageata"), culoare(c), QString::number(marime), QString::number(cutie)}.join(u'|');
    return pictat(cheie, QSizeF(cutie, cutie), [&](QPainter& p) {
        // A navigation arrow: a point at the top, a notch at the bottom.
        const double u = marime / 24.0, o = (cutie - marime) / 2;
        // Also a 24-unit grid, centred by `o`. For size 16 in a box of 18, `o` is 1 and the tip
        // lies at x = 1 + 12 · 16 / 24 = 9, the middle of the box.
        QPainterPath a;
        a.moveTo(o + 12 * u, o + 2 * u);
        a.lineTo(o + 20 * u, o + 21 * u);
        a.lineTo(o + 12 * u, o + 16.5 * u);
        a.lineTo(o + 4 * u, o + 21 * u);
        a.closeSubpath();
        p.setPen(QPen(QColor(0, 0, 0, 90), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(c);
        p.drawPath(a);
    });
}

} // namespace ui::marcaje
