#include "media/evenimente/poze_randuri.h"
#include "nucleu/neprinse.h"
#include "nucleu/pe_fir.h"
#include "nucleu/poza_camera.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QCoroTask>
#include <QImageReader>
#include <QThreadPool>
#include <QUrl>

#include <functional>

namespace {

constexpr qsizetype maximPoza = 4 * 1024 * 1024; // a row's photo is a few tens of kB

QImage decodeaza(const QByteArray& date, QSize marime)
{
    QBuffer b;
    b.setData(date);
    b.open(QIODevice::ReadOnly);
    QImageReader r(&b);
    r.setAllocationLimit(64); // MB: a forged header cannot make the decoder allocate more
    const QSize m = r.size();
    if (m.isValid() && !m.isEmpty())
        r.setScaledSize(m.scaled(marime, Qt::KeepAspectRatioByExpanding));
    QImage img = r.read();
    if (img.isNull())
        return img;
    // Cut to the row's box, centred.
    const QRect tinta(QPoint((img.width() - marime.width()) / 2, (img.height() - marime.height()) / 2), marime);
    return img.copy(tinta.intersected(img.rect()));
}

QCoro::Task<QImage> aduce(QString adresa, QSize marime)
{
    // Each awaited task is a named local: a temporary inside a co_await expression is not
    // reliably kept alive by this compiler.
    auto cerere = live::cerePoza(QUrl(adresa), 100, std::chrono::seconds(20));
    const std::optional<QByteArray> date = co_await cerere;
    if (!date || date->size() > maximPoza)
        co_return QImage();
    std::function<QImage()> lucru = [d = *date, marime] { return decodeaza(d, marime); };
    QFuture<QImage> decodare = peFir<QImage>(*QThreadPool::globalInstance(), std::move(lucru));
    co_return co_await decodare;
}

} // namespace

PozeRanduri& PozeRanduri::i()
{
    static PozeRanduri p;
    return p;
}

QString PozeRanduri::cheie(const QString& adresa, QSize marime)
{
    return QString::number(marime.width()) + u'x' + QString::number(marime.height()) + u' ' + adresa;
}

const QImage* PozeRanduri::gata(const QString& adresa, QSize marime) const
{
    return cache_.object(cheie(adresa, marime));
}

bool PozeRanduri::esuat(const QString& adresa, QSize marime) const
{
    return esuate_.contains(cheie(adresa, marime));
}

void PozeRanduri::cere(const QString& adresa, QSize marime)
{
    const QString k = cheie(adresa, marime);
    if (adresa.isEmpty() || cache_.contains(k) || inCurs_.contains(k) || esuate_.contains(k))
        return;
    inCurs_.insert(k);
    neasteptat([](QString adresa, QSize marime, QString k) -> QCoro::Task<> {
        auto sarcina = aduce(adresa, marime);
        const QImage img = co_await sarcina;
        PozeRanduri& p = PozeRanduri::i();
        p.inCurs_.remove(k);
        if (img.isNull()) {
            p.esuate_.insert(k);
            Q_EMIT p.esuata(adresa, marime);
            co_return;
        }
        p.cache_.insert(k, new QImage(img));
        Q_EMIT p.sosita(adresa, marime);
    }(adresa, marime, k));
}
