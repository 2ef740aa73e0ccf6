#pragma once
// The tile provider of one map layer. A map asks it for tiles by their full address and hears
// back once per request: `gata` with the decoded picture, or `lipsa` when there is none to
// show (the map then paints its background there). Every provider of the process works over
// one store (given at construction: the map's is HartaCache::memorie()) and shares with the
// others what is in flight and a small memory of decoded tiles (about 256).
//
// A tile is answered from the store while it is fresh; otherwise it is asked of its server
// with a GET through the program's one client factory (the pinned trust for the vendor's
// hosts, full certificate checks everywhere), carrying the header User-Agent
// "ro.ostrel.camere". A 200 reply with a body of 1 byte … 2 MiB is stored, fresh for 90 days
// from now (whatever the server's caching headers say), and shown; anything else is not
// stored. When the server cannot give a tile whose stored bytes are past their 90 days, those
// bytes are shown still, and the next request tries the server again.
//
// Requests for one address from any provider share one fetch; at most six fetches run per host,
// the rest wait in the order asked; a tile that no provider wants any more (renunta) is
// dropped from the queue or its fetch aborted. Decoding runs off the UI thread, with a bound on
// the picture's allocation, into the form the painter draws fastest (RGB32, or premultiplied
// ARGB32 for a tile with transparency). A fetch gives up after 30 s without progress. UI
// thread only.
#include <QObject>
#include <QSet>
#include <QString>

class DepozitDale;
class QImage;

class FurnizorDale : public QObject {
    Q_OBJECT
public:
    explicit FurnizorDale(DepozitDale& depozit, QObject* parinte = nullptr);
    ~FurnizorDale() override;

    // Asks for the tile of `adresa`; answered once, never from inside this call. Asking again
    // for a tile still pending changes nothing.
    void cere(const QString& adresa);
    // The tile is no longer wanted: no answer comes for it.
    void renunta(const QString& adresa);
    void renuntaLaToate();
    // The tiles asked and not answered yet.
    const QSet<QString>& cerute() const { return cerute_; }

    // Forgets the decoded tiles of every provider (the store keeps its bytes): tests, benchmarks.
    static void uitaDecodate();

Q_SIGNALS:
    void gata(const QString& adresa, const QImage& imagine);
    void lipsa(const QString& adresa);

private:
    friend class CentruDale;
    // From the shared fetch: answers when the tile is still wanted.
    void raspunde(const QString& adresa, const QImage& imagine);

    DepozitDale& depozit_;
    QSet<QString> cerute_;
};
