/*
 * Chooses, requests and paints the tiles of one map source. `pregateste` turns a view into a
 * sorted list of visible tiles and brings the open requests in line with it; the provider's
 * signals then land in `primit` or `lipsa`, which record the outcome and emit `schimbat`.
 * `deseneaza` and `pregatit` only read that list and the decoded tiles, so they depend on an
 * earlier `pregateste`, for painting with the same geometry. `cerute_` links each open request's
 * address to its tile, and an answer without an entry there is ignored.
 */
#include "ui/harta/strat_dale.h"

#include "nucleu/harta/furnizor_dale.h"
#include "ui/harta/proiectie_harta.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace harta {

namespace {

constexpr int maximVizibile = 4000; // a bound on a pathological size, never reached by a window

int zDin(CheieDala k) { return int(k >> 58); }
int xDin(CheieDala k) { return int((k >> 29) & ((1u << 29) - 1)); }
int yDin(CheieDala k) { return int(k & ((1u << 29) - 1)); }
// Halving x and y gives the tile one level up that covers this one: (5, 11, 6) becomes (4, 5, 3).
// Level 0 has no parent, so callers check `zDin(k) > 0` first.
CheieDala parinte(CheieDala k) { return cheieDala(zDin(k) - 1, xDin(k) >> 1, yDin(k) >> 1); }

} // namespace

StratDale::StratDale(SursaHarta sursa, std::unique_ptr<FurnizorDale> furnizor, QObject* parinte)
    : QObject(parinte), sursa_(sursa), nativ_(zoomNativ(sursa)), furnizor_(std::move(furnizor))
{
    connect(furnizor_.get(), &FurnizorDale::gata, this, &StratDale::primit);
    connect(furnizor_.get(), &FurnizorDale::lipsa, this, &StratDale::lipsa);
}

// Requests are given up while the provider and the tables its signals touch still exist.
StratDale::~StratDale() { furnizor_->renuntaLaToate(); }

// A view at 17.6 shows tiles of zoom 17; a view at 21 over a source native to 19 shows those of
// 19, enlarged.
int StratDale::zoomDale(double zoom) const { return std::clamp(int(std::floor(zoom)), 0, nativ_); }

// The lookup also marks the tile as recently used, which is why the cache is mutable in a const
// method. The pointer holds only until the cache next changes.
const QImage* StratDale::decodata(CheieDala k) const { return decodate_.object(k); }

void StratDale::pregateste(const GeometrieHarta& g)
{
    const int z = zoomDale(g.zoom);
    // The side of a tile in view pixels: 256 at a whole zoom, about 362 half a level above it,
    // 1024 two levels above the native zoom.
    const double latura = 256.0 * std::exp2(g.zoom - z);
    const int n = 1 << z;
    const QPointF colturi[4] = {g.lumeDinEcran({0, 0}), g.lumeDinEcran({g.marime.width(), 0}),
                                g.lumeDinEcran({0, g.marime.height()}),
                                g.lumeDinEcran({g.marime.width(), g.marime.height()})};
    double minX = colturi[0].x(), maxX = minX, minY = colturi[0].y(), maxY = minY;
    for (const QPointF& c : colturi) {
        minX = std::min(minX, c.x());
        maxX = std::max(maxX, c.x());
        minY = std::min(minY, c.y());
        maxY = std::max(maxY, c.y());
    }
    // The columns are not limited, since the world repeats sideways and x may be negative; `floor`
    // keeps −0.5 in column −1. The rows are cut to the world, which has nothing above or below.
    const int x0 = int(std::floor(minX / latura)), x1 = int(std::floor(maxX / latura));
    const int y0 = std::max(0, int(std::floor(minY / latura))), y1 = std::min(n - 1, int(std::floor(maxY / latura)));
    const QPointF centru = g.lumeCentru() / latura;
    const qint64 semnatura[5] = {z, x0, x1, y0, y1};
    // The centre is compared by the tile it lies in, so a small pan over the same tile range does
    // not rebuild the list. `murdar_` forces a rebuild when what is known about the tiles has
    // changed.
    const bool aceeasi = std::equal(semnatura, semnatura + 5, semnatura_) && !murdar_ &&
                         std::floor(centruVechi_.x()) == std::floor(centru.x()) &&
                         std::floor(centruVechi_.y()) == std::floor(centru.y()) && rotatieVeche_ == g.rotatie;
    if (aceeasi)
        return;
    std::copy(semnatura, semnatura + 5, semnatura_);
    centruVechi_ = centru;
    rotatieVeche_ = g.rotatie;
    murdar_ = false;
    z_ = z;

    // The tiles whose turned square meets the widget, centre first.
    vizibile_.clear();
    const QRectF ecran(QPointF(0, 0), g.marime);
    // The bound is tested between columns, so a column once begun is completed.
    for (int x = x0; x <= x1 && int(vizibile_.size()) < maximVizibile; ++x)
        for (int y = y0; y <= y1; ++y) {
            // A turned view has a larger upright range than it shows, so tiles near that range's
            // corners are dropped when the box around their turned square misses the widget.
            if (g.rotatie != 0) {
                const QPointF a = g.ecranDinLume({x * latura, y * latura});
                const QPointF b = g.ecranDinLume({(x + 1) * latura, y * latura});
                const QPointF c = g.ecranDinLume({x * latura, (y + 1) * latura});
                const QPointF d = g.ecranDinLume({(x + 1) * latura, (y + 1) * latura});
                const QRectF cutie(QPointF(std::min({a.x(), b.x(), c.x(), d.x()}), std::min({a.y(), b.y(), c.y(), d.y()})),
                                   QPointF(std::max({a.x(), b.x(), c.x(), d.x()}), std::max({a.y(), b.y(), c.y(), d.y()})));
                if (!cutie.intersects(ecran))
                    continue;
            }
            // The inner sum makes negative columns wrap too: with n = 4, column −1 becomes 3 and
            // column 5 becomes 1. The unwrapped x stays for placing the tile.
            vizibile_.push_back({x, y, cheieDala(z, ((x % n) + n) % n, y)});
        }
    std::stable_sort(vizibile_.begin(), vizibile_.end(), [&](const Vizibila& a, const Vizibila& b) {
        const double da = std::hypot(a.x + 0.5 - centru.x(), a.y + 0.5 - centru.y());
        const double db = std::hypot(b.x + 0.5 - centru.x(), b.y + 0.5 - centru.y());
        return da < db;
    });

    // What to ask: a tile not decoded and not known missing; for a missing one, its nearest
    // parent not known missing, unless that one is decoded.
    std::vector<CheieDala> dorite;
    // Collects the visible tiles and the parents looked at for them; missing marks outside this
    // set are dropped below.
    QSet<CheieDala> atinse;
    for (const Vizibila& v : vizibile_) {
        atinse.insert(v.cheie);
        if (decodata(v.cheie))
            continue;
        if (!lipsa_.contains(v.cheie)) {
            dorite.push_back(v.cheie);
            continue;
        }
        // Climbs past parents known to be missing. If levels 10 and 9 are missing and 8 is
        // unknown, 8 is requested; a decoded parent ends the climb with nothing to ask.
        for (CheieDala k = v.cheie; zDin(k) > 0 && zDin(v.cheie) - zDin(k) < parintiMaxim;) {
            k = parinte(k);
            atinse.insert(k);
            if (decodata(k))
                break;
            if (!lipsa_.contains(k)) {
                dorite.push_back(k);
                break;
            }
        }
    }
    // A missing tile is asked again once it has left the view and comes back.
    for (auto it = lipsa_.begin(); it != lipsa_.end();)
        it = atinse.contains(*it) ? std::next(it) : lipsa_.erase(it);

    QSet<CheieDala> doriteSet(dorite.begin(), dorite.end());
    for (auto it = cerute_.begin(); it != cerute_.end();) {
        if (doriteSet.contains(it.value())) {
            ++it;
            continue;
        }
        // With the entry erased as well, a late answer for this tile finds no match and is
        // dropped.
        furnizor_->renunta(it.key());
        it = cerute_.erase(it);
    }
    // Holds what is already on its way and grows in the loop, so several missing tiles with a
    // common parent, or repeated copies of the world, ask for it once.
    QSet<CheieDala> deja;
    for (auto it = cerute_.cbegin(); it != cerute_.cend(); ++it)
        deja.insert(it.value());
    for (CheieDala k : dorite) {
        if (deja.contains(k))
            continue;
        deja.insert(k);
        const QString adresa = adresaDala(sursa_, zDin(k), xDin(k), yDin(k));
        if (adresa.isEmpty()) {
            lipsa_.insert(k); // no host set: nothing to ask, the background shows
            continue;
        }
        // Recorded before the request goes out, so that even an answer given during the call would
        // find its entry.
        cerute_.insert(adresa, k);
        furnizor_->cere(adresa);
    }
}

void StratDale::deseneaza(QPainter& p, const GeometrieHarta& g) const
{
    if (z_ < 0)
        return;
    const double latura = 256.0 * std::exp2(g.zoom - z_);
    const QPointF wc = g.lumeCentru();
    const QPointF mijloc(g.marime.width() / 2.0, g.marime.height() / 2.0);
    const bool drept = g.rotatie == 0;
    for (const Vizibila& v : vizibile_) {
        // Measured from the view's centre, not the widget's corner: the painter must already have
        // its origin at the widget's middle and carry the rotation.
        QRectF r(v.x * latura - wc.x(), v.y * latura - wc.y(), latura, latura);
        if (drept) {
            // Whole pixels on the screen, so that neighbours meet without a seam.
            const double l = std::round(mijloc.x() + r.left()), t = std::round(mijloc.y() + r.top());
            const double rr = std::round(mijloc.x() + r.right()), b = std::round(mijloc.y() + r.bottom());
            // Left and right edges are rounded separately, so a shared edge at 462.34 becomes 462
            // for both neighbours. The middle is added before rounding and removed after because
            // it may fall on half a pixel.
            r = QRectF(l - mijloc.x(), t - mijloc.y(), rr - l, b - t);
        } else {
            // Turned edges cannot follow the pixel grid, so the tiles overlap slightly to hide the
            // joints.
            r.adjust(-0.3, -0.3, 0.3, 0.3);
        }
        if (const QImage* img = decodata(v.cheie)) {
            p.drawImage(r, *img);
            continue;
        }
        CheieDala k = v.cheie;
        // Takes the nearest decoded parent whether or not the tile is known missing, so an
        // enlarged picture also fills in during loading.
        for (int i = 1; i <= parintiMaxim && zDin(k) > 0; ++i) {
            k = parinte(k);
            const QImage* img = decodata(k);
            if (!img)
                continue;
            const int mask = (1 << i) - 1;
            const double parte = double(img->width()) / (1 << i);
            // The low bits of x and y tell which part of the parent to use. Two levels up from a
            // 256-pixel image, the mask is 3 and a part is 64 wide; tile (13, 6) takes the part at
            // (64, 128).
            const QRectF sursa((xDin(v.cheie) & mask) * parte, (yDin(v.cheie) & mask) * parte, parte, parte);
            p.drawImage(r, *img, sursa);
            break;
        }
    }
}

bool StratDale::pregatit() const
{
    if (z_ < 0)
        return false;
    for (const Vizibila& v : vizibile_) {
        if (decodata(v.cheie))
            continue;
        if (!lipsa_.contains(v.cheie))
            return false;
        bool gata = false;
        CheieDala k = v.cheie;
        int i = 0;
        for (; i < parintiMaxim && zDin(k) > 0; ++i) {
            k = parinte(k);
            if (decodata(k)) {
                gata = true;
                break;
            }
            // A parent neither decoded nor missing still awaits an answer, so the picture may yet
            // change.
            if (!lipsa_.contains(k))
                return false;
        }
        (void)gata; // decoded, or every stand-in within reach is missing too: settled
    }
    return true;
}

void StratDale::uitaDecodate()
{
    decodate_.clear();
    FurnizorDale::uitaDecodate();
    // Without this, an unmoved view would take the early return in `pregateste` and ask for
    // nothing.
    murdar_ = true;
}

void StratDale::primit(const QString& adresa, const QImage& img)
{
    const auto it = cerute_.constFind(adresa);
    if (it == cerute_.cend())
        return;
    // The cache takes ownership of the copy. The visible list stays valid, since painting looks
    // the tile up by its key.
    decodate_.insert(it.value(), new QImage(img));
    cerute_.erase(it);
    Q_EMIT schimbat();
}

void StratDale::lipsa(const QString& adresa)
{
    const auto it = cerute_.constFind(adresa);
    if (it == cerute_.cend())
        return;
    lipsa_.insert(it.value());
    cerute_.erase(it);
    murdar_ = true; // its parent is to be asked
    Q_EMIT schimbat();
}

} // namespace harta

#include "moc_strat_dale.cpp"
