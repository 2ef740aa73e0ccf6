/*
 * Moves, fits and reads a map view that other code owns, held here through a weak QPointer. Both
 * commands first ask `utilizabila`, so a refused call leaves the view as it was, then stop the
 * running throw before setting the new centre and zoom. `LimiteHarta::din` supplies the rectangle
 * that a fit works from.
 */
#include "ui/harta/controlor_harta.h"

#include "ui/harta/proiectie_harta.h"
#include "ui/harta/vedere_harta.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ui {

std::optional<LimiteHarta> LimiteHarta::din(const QList<PunctHarta>& puncte)
{
    if (puncte.isEmpty())
        return std::nullopt;
    // Starts from the first point, not from zeros: with latitudes 44 and 46, a zero start would
    // leave `sud` at 0.
    LimiteHarta l{puncte.first().lat, puncte.first().lng, puncte.first().lat, puncte.first().lng};
    for (const PunctHarta& p : puncte) {
        l.sud = std::min(l.sud, p.lat);
        l.nord = std::max(l.nord, p.lat);
        l.vest = std::min(l.vest, p.lng);
        l.est = std::max(l.est, p.lng);
    }
    return l;
}

bool ControlorHarta::utilizabila() const
{
    return vedere_ && vedere_->isVisible() && vedere_->width() > 0 && vedere_->height() > 0;
}

bool ControlorHarta::muta(PunctHarta centru, double zoom)
{
    if (!utilizabila() || !std::isfinite(centru.lat) || !std::isfinite(centru.lng) || !std::isfinite(zoom))
        return false;
    vedere_->opresteAruncarea();
    vedere_->seteazaVedere(centru, zoom);
    return true;
}

bool ControlorHarta::incadreaza(const LimiteHarta& limite, const MarginiHarta& m, double zoomMaxim)
{
    if (!utilizabila())
        return false;
    const double latime = vedere_->width() - m.stanga - m.dreapta;
    const double inaltime = vedere_->height() - m.sus - m.jos;
    // Written as "not greater than zero" so that a NaN margin is refused along with margins that
    // use up the widget.
    if (!(latime > 0) || !(inaltime > 0))
        return false;
    const double rot = vedere_->rotatie();
    // The rectangle's corners at zoom 0, turned as the screen shows them.
    const QPointF colturi[4] = {harta::lume({limite.nord, limite.vest}, 0), harta::lume({limite.nord, limite.est}, 0),
                                harta::lume({limite.sud, limite.vest}, 0), harta::lume({limite.sud, limite.est}, 0)};
    double minX = std::numeric_limits<double>::max(), maxX = -minX, minY = minX, maxY = -minX;
    for (const QPointF& c : colturi) {
        const QPointF r = harta::roteste(c, rot);
        minX = std::min(minX, r.x());
        maxX = std::max(maxX, r.x());
        minY = std::min(minY, r.y());
        maxY = std::max(maxY, r.y());
    }
    const double lat0 = maxX - minX, inalt0 = maxY - minY;
    double z = std::min(zoomMaxim, vedere_->zoomMaxim());
    // Each zoom level doubles the size, so 512 free pixels for a box 2 wide at zoom 0 give
    // log2(256) = 8. A single point has no extent, skips both divisions and keeps the maximum
    // zoom.
    if (lat0 > 0)
        z = std::min(z, std::log2(latime / lat0));
    if (inalt0 > 0)
        z = std::min(z, std::log2(inaltime / inalt0));
    // The upper bound is raised to the view's minimum because `std::clamp` needs ordered bounds;
    // the minimum wins over a smaller `zoomMaxim`.
    z = std::clamp(z, vedere_->zoomMinim(), std::max(vedere_->zoomMinim(), std::min(zoomMaxim, vedere_->zoomMaxim())));
    if (!std::isfinite(z))
        return false;
    const QPointF mijloc = (colturi[0] + colturi[3]) / 2 * std::exp2(z);
    const QPointF abatere((m.stanga - m.dreapta) / 2, (m.sus - m.jos) / 2);
    // Margins of 100 left and 20 right put the free area's centre 40 pixels right of the widget's,
    // so the view centres 40 pixels left of the rectangle's middle. The shift is a screen
    // distance, hence the turn back by `-rot`.
    const QPointF centru = mijloc - harta::roteste(abatere, -rot);
    vedere_->opresteAruncarea();
    vedere_->seteazaVedere(harta::geoDinLume(centru, z), z);
    return true;
}

std::optional<PunctHarta> ControlorHarta::centru() const
{
    return vedere_ ? std::optional(vedere_->centru()) : std::nullopt;
}

std::optional<double> ControlorHarta::zoom() const
{
    return vedere_ ? std::optional(vedere_->zoom()) : std::nullopt;
}

} // namespace ui
