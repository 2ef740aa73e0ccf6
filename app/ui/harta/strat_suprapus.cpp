/*
 * Paints polygons, lines and markers over the map and finds the marker under a point. The
 * constructor projects each position once to world pixels at zoom 0; every later step only scales
 * these by 2^zoom, shifts and turns them for the current view. The prepared lists run parallel to
 * the lists in `s_`, so one index serves both. Painting and hit testing share `ecranMarcaj` and
 * `rotatieMarcaj`, which keeps the touch area on the picture.
 */
#include "ui/harta/strat_suprapus.h"

#include "ui/focus.h"
#include "ui/harta/proiectie_harta.h"

#include <QPainter>
#include <QPainterPath>

#include <QtNumeric>

#include <cmath>
#include <numbers>

namespace harta {

namespace {

// The size in pixels divided by the image's ratio: 100 pixels at ratio 2 take up 50 on the screen.
QSizeF marimeLogica(const QImage& img) { return QSizeF(img.size()) / img.devicePixelRatio(); }

} // namespace

StratSuprapusDesenat::StratSuprapusDesenat(ui::StratSuprapus s) : s_(std::move(s))
{
    // Points that are not finite are left out, so a shape may end up with fewer points than its
    // source, or none; the painting loops check the remaining count.
    auto forma = [](const QList<PunctHarta>& puncte) {
        Forma f;
        f.lume0.reserve(size_t(puncte.size()));
        for (const PunctHarta& p : puncte)
            if (std::isfinite(p.lat) && std::isfinite(p.lng))
                f.lume0.push_back(lume(p, 0));
        if (!f.lume0.empty()) {
            QPolygonF poli(QList<QPointF>(f.lume0.begin(), f.lume0.end()));
            f.cutie0 = poli.boundingRect();
        }
        return f;
    };
    for (const ui::PoligonHarta& p : s_.poligoane)
        poligoane_.push_back(forma(p.puncte));
    for (const ui::LinieHarta& l : s_.linii)
        linii_.push_back(forma(l.puncte));
    // A marker with an unusable anchor gets a NaN placeholder instead of being skipped, which
    // keeps the indexes aligned. Painting and hit testing pass over it.
    for (const ui::MarcajHarta& m : s_.marcaje)
        marcaje_.push_back(std::isfinite(m.ancora.lat) && std::isfinite(m.ancora.lng) ? lume(m.ancora, 0)
                                                                                        : QPointF(qQNaN(), qQNaN()));
}

QPolygonF StratSuprapusDesenat::laEcran(const Forma& f, const GeometrieHarta& g, double subtiere) const
{
    const double k = std::exp2(g.zoom);
    const QPointF wc = g.lumeCentru();
    const QPointF mijloc(g.marime.width() / 2.0, g.marime.height() / 2.0);
    // The same transform as `GeometrieHarta::ecranDinLume`, with sine and cosine worked out once
    // per shape rather than for each point.
    const double a = g.rotatie * std::numbers::pi / 180.0, c = std::cos(a), s = std::sin(a);
    QPolygonF r;
    r.reserve(qsizetype(f.lume0.size()));
    // With `subtiere` at 1, points at x = 10, 10.4, 10.8 and 11.2 on one row keep 10 and 11.2,
    // since distance is measured from the last point kept. The first and last points stay
    // regardless, so a line keeps its ends.
    for (size_t i = 0; i < f.lume0.size(); ++i) {
        const double dx = f.lume0[i].x() * k - wc.x(), dy = f.lume0[i].y() * k - wc.y();
        const QPointF e(mijloc.x() + dx * c - dy * s, mijloc.y() + dx * s + dy * c);
        // Points closer than `subtiere` pixels to the last one kept add nothing a pen shows.
        if (subtiere > 0 && !r.isEmpty() && i + 1 < f.lume0.size() &&
            std::abs(e.x() - r.last().x()) < subtiere && std::abs(e.y() - r.last().y()) < subtiere)
            continue;
        r.append(e);
    }
    return r;
}

// Whether a shape's box at zoom 0, grown by `margine` screen pixels, can meet the screen.
static bool poateFiVazuta(const QRectF& cutie0, const GeometrieHarta& g, double margine)
{
    const double k = std::exp2(g.zoom);
    const QPointF wc = g.lumeCentru();
    // Half the diagonal reaches the corners at any rotation, so the box need not be turned: 500
    // for a widget of 800 × 600. The test may let through a shape just outside the screen but does
    // not reject one that shows.
    const double raza = std::hypot(g.marime.width(), g.marime.height()) / 2.0 + margine;
    const QRectF cutie(cutie0.topLeft() * k, cutie0.bottomRight() * k);
    return cutie.adjusted(-raza, -raza, raza, raza).contains(wc);
}

QPointF StratSuprapusDesenat::ecranMarcaj(int i, const GeometrieHarta& g) const
{
    return g.ecranDinLume(marcaje_[size_t(i)] * std::exp2(g.zoom));
}

double StratSuprapusDesenat::rotatieMarcaj(int i, const GeometrieHarta& g) const
{
    const ui::MarcajHarta& m = s_.marcaje.at(i);
    // A marker with a direction turns along with the map: heading 90 on a map turned by 30 is
    // drawn at 120. Others stay upright.
    return m.orientare == ui::MarcajHarta::Orientare::directie ? m.directie + g.rotatie : 0.0;
}

void StratSuprapusDesenat::deseneaza(QPainter& p, const GeometrieHarta& g, int marcajFocus) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (size_t i = 0; i < poligoane_.size(); ++i) {
        const ui::PoligonHarta& pol = s_.poligoane.at(qsizetype(i));
        // Fewer than three points enclose no area.
        if (poligoane_[i].lume0.size() < 3 || !poateFiVazuta(poligoane_[i].cutie0, g, pol.latimeContur))
            continue;
        const QPolygonF e = laEcran(poligoane_[i], g, 0);
        p.setBrush(pol.umplere);
        if (pol.contur.alpha() > 0 && pol.latimeContur > 0) {
            QPen creion(pol.contur, pol.latimeContur);
            creion.setJoinStyle(Qt::RoundJoin);
            p.setPen(creion);
        } else {
            p.setPen(Qt::NoPen);
        }
        p.drawPolygon(e);
    }
    p.setBrush(Qt::NoBrush);
    for (size_t i = 0; i < linii_.size(); ++i) {
        const ui::LinieHarta& l = s_.linii.at(qsizetype(i));
        double latime = 0;
        // The widest stroke sets the margin, so a line just off the screen is still drawn when its
        // thickness reaches in.
        for (const auto& t : l.trasaturi)
            latime = std::max(latime, t.latime);
        if (linii_[i].lume0.size() < 2 || !poateFiVazuta(linii_[i].cutie0, g, latime))
            continue;
        const QPolygonF e = laEcran(linii_[i], g, 1.0);
        if (e.size() < 2)
            continue;
        // Strokes follow the list order along the same path, so a wide one listed first shows as
        // an edge around a narrower one after it.
        for (const auto& t : l.trasaturi) {
            QPen creion(t.culoare, t.latime, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            p.setPen(creion);
            p.drawPolyline(e);
        }
    }
    p.setPen(Qt::NoPen);
    const QRectF ecran(QPointF(0, 0), g.marime);
    for (int i = 0; i < s_.marcaje.size(); ++i) {
        const ui::MarcajHarta& m = s_.marcaje.at(i);
        if (!std::isfinite(marcaje_[size_t(i)].x()))
            continue;
        const QPointF poz = ecranMarcaj(i, g);
        const QSizeF marime = marimeLogica(m.imagine);
        // The whole diagonal plus 40 keeps a marker whose own picture is off the screen while its
        // badge may still show.
        const double raza = std::hypot(marime.width(), marime.height()) + 40; // the badge too
        if (!ecran.adjusted(-raza, -raza, raza, raza).contains(poz))
            continue;
        const double rot = rotatieMarcaj(i, g);
        if (rot != 0) {
            p.save();
            // The origin moves to the anchor before turning, so the picture turns about its own
            // centre. The restore keeps the badge and the focus frame upright.
            p.translate(poz);
            p.rotate(rot);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(QPointF(-marime.width() / 2, -marime.height() / 2), m.imagine);
            p.restore();
        } else {
            p.drawImage(poz - QPointF(marime.width() / 2, marime.height() / 2), m.imagine);
        }
        if (!m.insigna.isNull()) {
            const QSizeF mi = marimeLogica(m.insigna);
            // The badge's lower left corner sits at the picture's upper right one, before its own
            // offset. A 50 × 50 marker at (100, 100) gives (125, 75), and a badge 20 high starts
            // at y = 55.
            const QPointF colt = poz + QPointF(marime.width() / 2, -marime.height() / 2) + m.abatereInsigna;
            p.drawImage(colt - QPointF(0, mi.height()), m.insigna);
        }
        if (i == marcajFocus) {
            // The frame follows the touch area, or the picture's size when none is set, as in
            // `marcajLa`. A focus index of −1 matches no marker.
            const QSizeF z = m.zonaAtingere.isEmpty() ? marime : m.zonaAtingere;
            const QRectF r(poz - QPointF(z.width() / 2, z.height() / 2), z);
            p.setPen(QPen(QColor(0, 0, 0, 150), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(-1, -1, 1, 1), 10, 10);
            ui::deseneazaFocus(p, r.adjusted(-ui::insetFocus, -ui::insetFocus, ui::insetFocus, ui::insetFocus), 8);
            p.setPen(Qt::NoPen);
        }
    }
    p.restore();
}

int StratSuprapusDesenat::marcajLa(QPointF ecran, const GeometrieHarta& g) const
{
    // Walks backwards because later markers are painted on top, so where two overlap the visible
    // one is found first.
    for (int i = int(s_.marcaje.size()) - 1; i >= 0; --i) {
        const ui::MarcajHarta& m = s_.marcaje.at(i);
        if (!std::isfinite(marcaje_[size_t(i)].x()))
            continue;
        const QSizeF z = m.zonaAtingere.isEmpty() ? marimeLogica(m.imagine) : m.zonaAtingere;
        // The point in the marker's own frame: its turn undone about its anchor.
        const QPointF local = roteste(ecran - ecranMarcaj(i, g), -rotatieMarcaj(i, g));
        // The area is centred on the anchor and its edges count as inside.
        if (std::abs(local.x()) <= z.width() / 2 && std::abs(local.y()) <= z.height() / 2)
            return i;
    }
    return -1;
}

} // namespace harta
