#include "media/evenimente/poze_randuri.h"
#include "media/evenimente/poza_decodata.h"
#include "nucleu/neprinse.h"

#include <QCoroTask>

using namespace std::chrono_literals;

namespace {

constexpr qsizetype maximPoza = 4 * 1024 * 1024; // a row's photo is a few tens of kB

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
        auto sarcina = poze::aduce(adresa, marime, poze::Potrivire::Acopera, 20s, maximPoza);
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

#include "moc_poze_randuri.cpp"
