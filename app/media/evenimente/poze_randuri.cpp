/*
 * Serves list rows their pictures from memory and fetches the ones not yet there. A row looks its
 * picture up synchronously and, on a miss, asks for it; a coroutine then files the result under
 * its key and signals, so the row can look again. Face crops take a second path: the whole photo
 * goes into a cache of its own, and crops are cut from it on demand.
 */
#include "media/evenimente/poze_randuri.h"

#include "media/evenimente/fata_decupata.h"
#include "media/evenimente/poza_decodata.h"
#include "nucleu/neprinse.h"

#include <QCoroTask>
#include <QJsonDocument>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype maximPoza = 4 * 1024 * 1024; // a row's photo is a few tens of kB

// In KiB, and at least 1, so that a tiny picture still counts against the bound: 400 bytes would
// otherwise divide down to 0.
int costul(const QImage& img) { return int(std::max<qsizetype>(1, img.sizeInBytes() / 1024)); }

} // namespace

PozeRanduri& PozeRanduri::i()
{
    static PozeRanduri p;
    return p;
}

QString PozeRanduri::cheie(const QString& adresa, QSize marime, poze::Potrivire p)
{
    // At 56 by 36 the key is "56x36 " plus the address, or "56x36 in " plus the address when
    // fitted, so the two versions never share an entry.
    return QString::number(marime.width()) + u'x' + QString::number(marime.height())
        + (p == poze::Potrivire::Incape ? u" in "_s : u" "_s) + adresa;
}

const QImage* PozeRanduri::gata(const QString& adresa, QSize marime, poze::Potrivire p) const
{
    return cache_.object(cheie(adresa, marime, p));
}

bool PozeRanduri::esuat(const QString& adresa, QSize marime, poze::Potrivire p) const
{
    return esuate_.contains(cheie(adresa, marime, p));
}

void PozeRanduri::tine(const QString& k, const QImage& imagine)
{
    cache_.insert(k, new QImage(imagine), costul(imagine));
}

void PozeRanduri::pastreaza(const QString& adresa, QSize marime, const QImage& imagine)
{
    if (!imagine.isNull())
        tine(cheie(adresa, marime), imagine);
}

void PozeRanduri::cere(const QString& adresa, QSize marime, poze::Potrivire p)
{
    const QString k = cheie(adresa, marime, p);
    // A photo evicted from the cache passes this test and is fetched again; a failed one does not.
    if (adresa.isEmpty() || cache_.contains(k) || inCurs_.contains(k) || esuate_.contains(k))
        return;
    inCurs_.insert(k);
    // The values go in as parameters, which the coroutine frame copies; captures would die with
    // the lambda object while the fetch is still suspended.
    neasteptat([](QString adresa, QSize marime, poze::Potrivire potrivire, QString k) -> QCoro::Task<> {
        auto sarcina = poze::aduce(adresa, marime, potrivire, 20s, maximPoza);
        const QImage img = co_await sarcina;
        PozeRanduri& p = PozeRanduri::i();
        // The sets and the cache are settled before either signal, so a slot that calls back in
        // sees the outcome.
        p.inCurs_.remove(k);
        if (img.isNull()) {
            p.esuate_.insert(k);
            Q_EMIT p.esuata(adresa, marime);
            co_return;
        }
        p.tine(k, img);
        Q_EMIT p.sosita(adresa, marime);
    }(adresa, marime, p, k));
}

const QImage* PozeRanduri::gataFata(const QString& adresa, const QJsonObject& cutie, int latura, bool oval)
{
    const QString k = u"fata "_s + QString::number(latura) + (oval ? u" o "_s : u" p "_s)
        + QString::fromUtf8(QJsonDocument(cutie).toJson(QJsonDocument::Compact)) + u' ' + adresa;
    if (const QImage* img = cache_.object(k))
        return img;
    const QImage* sursa = surse_.object(adresa);
    if (!sursa)
        return nullptr;
    const QImage fata = FataDecupata::decupeaza(*sursa, cutie, latura, oval);
    if (fata.isNull())
        return nullptr;
    tine(k, fata);
    // Looked up again because QCache deletes at once an object that costs more than its whole
    // bound. The pointer holds only until a later insertion evicts the entry.
    return cache_.object(k);
}

void PozeRanduri::cereFata(const QString& adresa)
{
    // The prefix keeps sources apart from row photos, as both kinds share `inCurs_`.
    const QString k = u"sursa "_s + adresa;
    if (adresa.isEmpty() || surse_.contains(adresa) || inCurs_.contains(k) || esuateFata_.contains(adresa))
        return;
    inCurs_.insert(k);
    neasteptat([](QString adresa, QString k) -> QCoro::Task<> {
        auto sarcina = poze::aduce(adresa, QSize(laturaSursa, laturaSursa), poze::Potrivire::Incape, 20s, maximPoza);
        const QImage img = co_await sarcina;
        PozeRanduri& p = PozeRanduri::i();
        p.inCurs_.remove(k);
        if (img.isNull()) {
            p.esuateFata_.insert(adresa);
            Q_EMIT p.esuataFata(adresa);
            co_return;
        }
        p.surse_.insert(adresa, new QImage(img), costul(img));
        Q_EMIT p.sositaFata(adresa);
    }(adresa, k));
}

#include "moc_poze_randuri.cpp"
