#pragma once
// One tile layer of a map view: a source, its own provider, and the decoded tiles it holds.
// At a view zoom z it shows tile zoom min(native, floor(z)) (never below 0), so nothing above
// the source's native zoom is ever asked; the tiles come scaled by 2^(z − tile zoom).
//
// `pregateste` finds the visible tiles of a view from the inverse transform of its four
// corners (rotation counts), centre first: it asks those it lacks, gives up those that left
// the view, and, for a tile the provider answered as missing,
// asks its nearest parent not known to be missing (up to `parintiMaxim` levels), whose
// enlargement then stands in. Painting draws only what is decoded: a tile, else the part of
// its nearest decoded parent, else nothing (the view's background shows). Decoding happens in
// the provider, off the UI thread. UI thread only.
#include "nucleu/harta/surse_harta.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QSet>

#include <memory>
#include <vector>

class FurnizorDale;
class QPainter;

namespace harta {

struct GeometrieHarta;

// (z, x, y) in one number: z in the top 6 bits, x and y in 29 bits each.
using CheieDala = quint64;
inline CheieDala cheieDala(int z, int x, int y)
{
    return (CheieDala(z) << 58) | (CheieDala(x) << 29) | CheieDala(y);
}

class StratDale : public QObject {
    Q_OBJECT
public:
    static constexpr int parintiMaxim = 6;

    StratDale(SursaHarta sursa, std::unique_ptr<FurnizorDale> furnizor, QObject* parinte = nullptr);
    ~StratDale() override;

    SursaHarta sursa() const { return sursa_; }
    // The tile zoom shown at the view zoom `zoom`.
    int zoomDale(double zoom) const;

    // The tiles that `g` shows: ask and give up accordingly. Cheap when nothing changed.
    void pregateste(const GeometrieHarta& g);
    // Paints the tiles of the last `pregateste` (for the same `g`) in the painter's screen
    // coordinates.
    void deseneaza(QPainter& p, const GeometrieHarta& g) const;
    // How many tiles the last `pregateste` found visible.
    int numarVizibile() const { return int(vizibile_.size()); }
    // Every visible tile is decoded, or known missing with its stand-in settled.
    bool pregatit() const;
    // Forgets the decoded tiles held here (the provider's memory too): benchmarks.
    void uitaDecodate();

Q_SIGNALS:
    // A tile arrived or turned out missing: the view repaints.
    void schimbat();

private:
    void primit(const QString& adresa, const QImage& img);
    void lipsa(const QString& adresa);
    const QImage* decodata(CheieDala k) const;

    SursaHarta sursa_;
    int nativ_;
    std::unique_ptr<FurnizorDale> furnizor_;
    mutable QCache<CheieDala, QImage> decodate_{512};
    QSet<CheieDala> lipsa_;
    QHash<QString, CheieDala> cerute_;
    struct Vizibila {
        int x, y;       // x as drawn (may lie outside 0 … 2^z − 1 where the world repeats)
        CheieDala cheie; // x wrapped
    };
    std::vector<Vizibila> vizibile_;
    int z_ = -1;
    // What the last pregateste saw: the tile range and the centre's tile, or a change of what
    // is known (a missing tile, decoded tiles forgotten) that makes it look again.
    qint64 semnatura_[5] = {-1, 0, 0, 0, 0};
    QPointF centruVechi_;
    double rotatieVeche_ = 0;
    bool murdar_ = true;
};

} // namespace harta
