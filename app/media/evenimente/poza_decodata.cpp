#include "media/evenimente/poza_decodata.h"

#include "nucleu/pe_fir.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QCoroTask>
#include <QImageReader>
#include <QThreadPool>
#include <QUrl>

#include <functional>

namespace poze {

bool marimeAcceptata(QSize m)
{
    return m.width() > 0 && m.height() > 0 && m.width() <= laturaMaxima && m.height() <= laturaMaxima
        && qint64(m.width()) * m.height() <= pixeliMaximi;
}

QImage decodeaza(const QByteArray& date, QSize marime, Potrivire potrivire)
{
    if (marime.isEmpty())
        return {};
    QBuffer b;
    b.setData(date);
    b.open(QIODevice::ReadOnly);
    QImageReader r(&b);
    r.setAllocationLimit(64); // MB: a forged header cannot make the decoder allocate more
    const QSize m = r.size();
    // A header that does not tell its size is decoded within the allocation limit alone.
    if (m.isValid() && !marimeAcceptata(m))
        return {};
    if (m.isValid())
        r.setScaledSize(m.scaled(marime, potrivire == Potrivire::Acopera ? Qt::KeepAspectRatioByExpanding
                                                                         : Qt::KeepAspectRatio));
    QImage img = r.read();
    if (img.isNull())
        return img;
    if (!m.isValid()) // the decoder did not scale it
        img = img.scaled(marime, potrivire == Potrivire::Acopera ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio,
                         Qt::SmoothTransformation);
    if (potrivire == Potrivire::Incape)
        return img;
    // Cut to the box, centred.
    const QRect tinta(QPoint((img.width() - marime.width()) / 2, (img.height() - marime.height()) / 2), marime);
    return img.copy(tinta.intersected(img.rect()));
}

QCoro::Task<QImage> aduce(QString adresa, QSize marime, Potrivire potrivire, std::chrono::milliseconds termen,
                          qsizetype maxim)
{
    // Each awaited task is a named local: a temporary inside a co_await expression is not
    // reliably kept alive by this compiler.
    auto cerere = live::cerePoza(QUrl(adresa), 100, termen, maxim);
    const std::optional<QByteArray> date = co_await cerere;
    if (!date)
        co_return QImage();
    std::function<QImage()> lucru = [d = *date, marime, potrivire] { return decodeaza(d, marime, potrivire); };
    QFuture<QImage> decodare = peFir<QImage>(*QThreadPool::globalInstance(), std::move(lucru));
    co_return co_await decodare;
}

} // namespace poze
