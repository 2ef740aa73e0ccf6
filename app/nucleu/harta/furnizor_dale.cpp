/*
 * Answers tile requests from decoded pictures in memory, then the persistent store, then the
 * network. A provider notes each address in `cerute_` and passes it to the one CentruDale, which
 * joins equal requests into one Incarcare, runs incarca() for it and hands the picture to the
 * waiting providers through raspunde(), which emits gata or lipsa. `cerute_` is also what decides
 * whether a load is still wanted, so giving a tile up means removing it there first. The shared
 * tables have no lock: everything but the work handed to pools must stay on one thread.
 */
#include "nucleu/harta/furnizor_dale.h"

#include "nucleu/harta/depozit_dale.h"
#include "nucleu/harta/harta_cache.h"
#include "nucleu/harta/surse_harta.h"
#include "nucleu/ceas.h"
#include "nucleu/neprinse.h"
#include "nucleu/pe_fir.h"
#include "nucleu/pin_ostrel.h"

#include <QBuffer>
#include <QCache>
#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>
#include <QUrl>

#include <QCoroFuture>

#include <deque>
#include <memory>

namespace {

constexpr int fetchuriPeGazda = 6;
// Counted in pictures, since each entry has the default cost of 1: 256 tiles of 256 by 256 pixels
// at 4 bytes take 64 MiB.
constexpr int decodateMaxim = 256;
// A 256-pixel tile needs a quarter of a megabyte; a body that claims more than this is refused.
constexpr int alocareMaximaMb = 16;

struct Incarcare {
    QString cheie;  // the store and the address: one fetch per pair
    QString adresa;
    DepozitDale* depozit = nullptr;
    // Weak pointers, because a provider may be destroyed during the load. One that gave the tile
    // up and asked again can appear twice; its second raspunde() finds the address gone and does
    // nothing.
    QList<QPointer<FurnizorDale>> doritori;
    QPointer<QNetworkReply> raspuns;

    bool dorita() const
    {
        // Comparing the address is enough: the key includes the store, so the providers listed
        // here share it.
        for (const auto& f : doritori)
            if (f && f->cerute().contains(adresa))
                return true;
        return false;
    }
};

struct Decodata {
    QImage imagine;
    QDateTime expira;
};

QImage decodeaza(const QByteArray& octeti)
{
    QBuffer b;
    b.setData(octeti);
    QImageReader r(&b);
    r.setAllocationLimit(alocareMaximaMb);
    // Bytes that are not a readable picture give a null image, which ends as lipsa.
    QImage img = r.read();
    // In the form the raster painter blends fastest, so that painting a tile costs a copy.
    if (!img.isNull() && img.format() != QImage::Format_RGB32 && img.format() != QImage::Format_ARGB32_Premultiplied)
        img.convertTo(img.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return img;
}

} // namespace

// What every provider shares: the fetches in flight, the per-host slots, the decoded tiles.
class CentruDale : public QObject {
public:
    static CentruDale& i()
    {
        static CentruDale* c = new CentruDale; // lives for the whole run
        return *c;
    }

    void cere(FurnizorDale* f, const QString& adresa)
    {
        const QString k = cheie(f->depozit_, adresa);
        // An expired picture in memory does not answer; the request goes on to a load.
        if (Decodata* d = decodate_.object(k); d && HartaCache::ceas().acum() <= d->expira) {
            QPointer<FurnizorDale> p(f);
            const QImage img = d->imagine;
            // Queued so that gata is not emitted from inside the caller's own cere().
            QMetaObject::invokeMethod(
                f, [p, adresa, img] {
                    if (p)
                        p->raspunde(adresa, img);
                },
                Qt::QueuedConnection);
            return;
        }
        // A load in flight takes the provider on as one more waiter, without a second read or
        // fetch.
        if (auto it = inZbor_.find(k); it != inZbor_.end()) {
            (*it)->doritori.append(f);
            return;
        }
        auto inc = std::make_shared<Incarcare>();
        inc->cheie = k;
        inc->adresa = adresa;
        inc->depozit = &f->depozit_;
        inc->doritori.append(f);
        // Entered before the load starts, so that requests made while it runs can find it;
        // incarca() takes it out at the end.
        inZbor_.insert(k, inc);
        neasteptat(incarca(inc));
    }

    // A provider gave a tile up: a fetch no one wants any more stops.
    void renunta(const DepozitDale& depozit, const QString& adresa)
    {
        auto it = inZbor_.find(cheie(depozit, adresa));
        if (it == inZbor_.end() || (*it)->dorita())
            return;
        // Null while the load is still reading the store or waiting for a slot; dorita() is asked
        // again at those points. An aborted reply ends with an error, and dinRetea() then frees
        // its slot as usual.
        if (QNetworkReply* r = (*it)->raspuns)
            r->abort();
    }

    void uitaDecodate() { decodate_.clear(); }

private:
    CentruDale()
    {
        decodare_.setMaxThreadCount(2);
        // Held by a QPointer, which turns null once the exit routine deletes the client;
        // dinRetea() checks for that before it sends.
        client_ = PinOstrel::clientNou();
        // Its pooled TLS connections close while the application still exists.
        qAddPostRoutine([] { delete CentruDale::i().client_.data(); });
    }

    static QString cheie(const DepozitDale& d, const QString& adresa)
    {
        // The store's address in memory is part of the key, so the same tile wanted from two
        // stores is loaded once for each.
        return QString::number(quintptr(&d), 16) + u'\n' + adresa;
    }

    // With 6 fetches running for a host, a seventh waits in its queue. When one ends,
    // elibereazaLoc() finishes the oldest waiter's promise and leaves the count at 6, so a
    // newcomer cannot slip in ahead.
    QCoro::Task<> ocupaLoc(QString gazda)
    {
        int& n = ocupate_[gazda];
        if (n < fetchuriPeGazda) {
            ++n;
            co_return;
        }
        auto p = std::make_shared<QPromise<void>>();
        p->start();
        coada_[gazda].push_back(p);
        QFuture<void> f = p->future();
        co_await f; // the slot is handed over as it is: the count stays
    }

    // Every slot taken by ocupaLoc() must come back here exactly once, or the host would end up
    // with fewer slots for the rest of the run.
    void elibereazaLoc(const QString& gazda)
    {
        auto& c = coada_[gazda];
        if (!c.empty()) {
            auto p = c.front();
            c.pop_front();
            p->finish();
            return;
        }
        --ocupate_[gazda];
    }

    // The body of a 200 reply for the tile, or nothing (any other answer, a failure, or no one
    // wants it any more).
    QCoro::Task<QByteArray> dinRetea(std::shared_ptr<Incarcare> inc)
    {
        const QUrl url(inc->adresa);
        // The authority includes the port, so two ports of one host have separate slots.
        const QString gazda = url.authority();
        QCoro::Task<> loc = ocupaLoc(gazda);
        co_await loc;
        // The wait for a slot can outlast the interest in the tile, so this is asked again before
        // sending; the slot still has to be given back.
        if (!inc->dorita() || !client_) {
            elibereazaLoc(gazda);
            co_return QByteArray();
        }
        QNetworkRequest r(url);
        r.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(agentHarta));
        r.setAttribute(PinOstrel::maximCorp, DepozitDale::maximDala);
        r.setTransferTimeout(30000);
        QNetworkReply* raspuns = client_->get(r);
        inc->raspuns = raspuns;
        QCoro::Task<> sosire = PinOstrel::asteaptaCorp(raspuns);
        co_await sosire;
        // Freed as soon as the reply has ended, so storing and decoding do not hold up the next
        // fetch.
        elibereazaLoc(gazda);
        const int status = raspuns->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool ok = raspuns->error() == QNetworkReply::NoError && status == 200;
        QByteArray octeti = ok ? PinOstrel::corp(raspuns) : QByteArray();
        raspuns->deleteLater();
        co_return octeti;
    }

    QCoro::Task<> incarca(std::shared_ptr<Incarcare> inc)
    {
        QCoro::Task<std::optional<DalaStocata>> citire = inc->depozit->citeste(inc->adresa);
        const std::optional<DalaStocata> stocata = co_await citire;
        QByteArray octeti;
        QDateTime expira;
        if (stocata && HartaCache::ceas().acum() <= stocata->expira) {
            octeti = stocata->octeti;
            expira = stocata->expira;
        } else if (inc->dorita()) {
            QCoro::Task<QByteArray> retea = dinRetea(inc);
            octeti = co_await retea;
            if (!octeti.isEmpty() && octeti.size() <= DepozitDale::maximDala) {
                expira = HartaCache::ceas().acum().toUTC().addDays(HartaCache::zileProaspata);
                // Not awaited: the picture need not wait for the disk, and a failed write only
                // means another fetch later.
                neasteptat(inc->depozit->scrie(inc->adresa, octeti, expira));
            } else if (stocata) {
                // Past its 90 days and the server cannot give it again: the old picture still
                // beats the background; it stays stale, so the next request asks again.
                octeti = stocata->octeti;
                expira = stocata->expira;
            } else {
                octeti.clear();
            }
        }
        QImage img;
        // Decoding is skipped when the providers gave the tile up during the read or the fetch.
        if (!octeti.isEmpty() && inc->dorita()) {
            QFuture<QImage> f = peFir<QImage>(decodare_, [octeti] { return decodeaza(octeti); });
            img = co_await f;
        }
        // The cache owns the new entry. An old picture goes in with its past expiry, so cere()
        // will not answer from it later.
        if (!img.isNull())
            decodate_.insert(inc->cheie, new Decodata{img, expira});
        // Removed before the answers go out, so a provider that asks again from its gata or lipsa
        // handler starts a new load instead of joining this finished one.
        inZbor_.remove(inc->cheie);
        for (const auto& f : std::as_const(inc->doritori))
            if (f)
                f->raspunde(inc->adresa, img);
    }

    QHash<QString, std::shared_ptr<Incarcare>> inZbor_;
    QCache<QString, Decodata> decodate_{decodateMaxim};
    QHash<QString, int> ocupate_;
    QHash<QString, std::deque<std::shared_ptr<QPromise<void>>>> coada_;
    QPointer<QNetworkAccessManager> client_;
    QThreadPool decodare_;
};

FurnizorDale::FurnizorDale(DepozitDale& depozit, QObject* parinte) : QObject(parinte), depozit_(depozit) {}

FurnizorDale::~FurnizorDale() { renuntaLaToate(); }

void FurnizorDale::cere(const QString& adresa)
{
    // An address already pending is not asked twice; one answer serves both calls.
    if (cerute_.contains(adresa))
        return;
    cerute_.insert(adresa);
    CentruDale::i().cere(this, adresa);
}

void FurnizorDale::renunta(const QString& adresa)
{
    if (cerute_.remove(adresa))
        CentruDale::i().renunta(depozit_, adresa);
}

void FurnizorDale::renuntaLaToate()
{
    // The set is emptied before the loop, so dorita() no longer counts this provider for any of
    // the addresses.
    const QSet<QString> toate = std::exchange(cerute_, {});
    for (const QString& a : toate)
        CentruDale::i().renunta(depozit_, a);
}

void FurnizorDale::uitaDecodate() { CentruDale::i().uitaDecodate(); }

void FurnizorDale::raspunde(const QString& adresa, const QImage& imagine)
{
    // An address given up or already answered emits nothing. Removing it before the signal lets a
    // handler ask for the same tile again.
    if (!cerute_.remove(adresa))
        return;
    if (imagine.isNull())
        Q_EMIT lipsa(adresa);
    else
        Q_EMIT gata(adresa, imagine);
}

#include "moc_furnizor_dale.cpp"
