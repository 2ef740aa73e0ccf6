#pragma once
// The process-wide map-tile cache: one persistent tile store for every map of the program, in
// the per-user folder (file "harta_dale.sqlite"), bounded to 400 MiB, each tile fresh for 90
// days from the moment it is stored. Start-up touches memorie() once so that the cache exists
// before any map opens; that touch only makes the object: the store's file opens on the
// store's own thread at its first use.
//
// The offline prefetch (preincarca) fills the store around the cameras placed on the map, so
// that the maps stay usable where the network is poor: the tiles of zooms 12 to 18 within 6 km
// (z12–14), 2 km (z15–16) and 700 m (z17–18) of each point, imagery and overlay at every zoom
// and the street map up to z17, at most about 12,000 addresses, four downloads at a time over
// one client; tiles still fresh in the store are not asked again. A stamp file in the per-user
// folder ("harta_preincarcata.txt": the local time the run ended, a line feed, the run's key)
// keeps the same set of points from running again for 7 days. The stamp is written only when
// every address ended with an answer of the server, so a run without network is tried again at
// the next start. Points that are not finite or lie beyond the map (|lat| > 85.05112878,
// |lng| > 180) are left out of the run and of its key.
//
//   auto strat = HartaCache::furnizor();   // one per layer of a map
//   strat->cere(adresaDala(SursaHarta::imagini, z, x, y));
//   HartaCache::preincarca(HartaCache::puncteDinHarta(raspuns["camere"].toArray()));
#include <QList>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <memory>

class Ceas;
class QJsonArray;

struct PunctHarta {
    double lat = 0;
    double lng = 0;
};
class DepozitDale;
class FurnizorDale;

class HartaCache : public QObject {
    Q_OBJECT
public:
    static constexpr int zileProaspata = 90;

    // Created on first access; every access returns the same cache.
    static HartaCache& memorie();
    // The store behind it, created (not opened) on first use.
    DepozitDale& depozit();

    // A new tile provider for one layer of a map, over the one store.
    static std::unique_ptr<FurnizorDale> furnizor();

    // Starts the prefetch around `puncte` (in the order of the cameras) without waiting for it;
    // never fails. A call while a run is busy, or with no usable point, does nothing.
    static void preincarca(QList<PunctHarta> puncte);
    // The same run, awaited (tests, benchmarks).
    static QCoro::Task<> preincarcaAsteptat(QList<PunctHarta> puncte);
    static bool preincarcareInCurs();
    // The key of a run: each usable point as "%.3f,%.3f", sorted as text, joined with ";"
    // (duplicates kept).
    static QString cheiePreincarcare(const QList<PunctHarta>& puncte);
    // The tile addresses of a run, in order: a point's zooms 12 … 18, each zoom's tiles, each
    // tile's imagery, overlay and (up to z17) street address; once only; no further point once
    // more than 12,000 are taken, nor a further address of the point that passed that bound.
    static QStringList adresePreincarcare(const QList<PunctHarta>& puncte);
    // The points of the map reply's camera list: `lat` and `lng` as numbers (anything else makes
    // the point unusable, so the run leaves it out).
    static QList<PunctHarta> puncteDinHarta(const QJsonArray& camere);
    // The stamp file's path.
    static QString caleStampila();

    // The clock that dates the tiles (the system's; tests move their own).
    static Ceas& ceas();
    static void seteazaCeas(Ceas* ceas);

private:
    HartaCache() = default;
    std::unique_ptr<DepozitDale> depozit_;
};
