#include "nucleu/harta/stare_harta.h"

#include "nucleu/api.h"
#include "nucleu/harta/harta_cache.h"
#include "nucleu/neprinse.h"
#include "nucleu/raport.h"

#include <QJsonArray>
#include <QJsonObject>

StareHarta& StareHarta::i()
{
    static StareHarta* s = new StareHarta; // lives for the whole run
    return *s;
}

QCoro::Task<> StareHarta::verifica()
{
    if (areCamere_)
        co_return;
    QJsonObject r;
    try {
        r = co_await Api::post(QStringLiteral("harta"));
    } catch (const ApiError&) {
        co_return; // unknown stays unknown; the next check asks again
    } catch (const std::exception& e) {
        Raport::eroare(QString::fromUtf8(e.what()), stivaCurenta(), QStringLiteral("hartă: verificare"));
        co_return;
    }
    seteaza(r);
    // The tiles around the placed cameras, for the maps to come (once per 7 days per set of
    // positions; the prefetch decides).
    HartaCache::preincarca(HartaCache::puncteDinHarta(r.value(QLatin1String("camere")).toArray()));
}

void StareHarta::seteaza(const QJsonObject& raspuns)
{
    const QJsonValue camere = raspuns.value(QLatin1String("camere"));
    const bool are = camere.isArray() && !camere.toArray().isEmpty();
    areCamere_ = are;
    traseuActiv_ = are && raspuns.value(QLatin1String("traseu")) == QJsonValue(true);
    Q_EMIT schimbat();
}

void StareHarta::uita()
{
    areCamere_.reset();
    traseuActiv_.reset();
}

#include "moc_stare_harta.cpp"
