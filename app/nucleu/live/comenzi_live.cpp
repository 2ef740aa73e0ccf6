/*
 * Builds the bodies of the door and pan-tilt-zoom commands, posts them as "comanda" and reads the
 * replies. The helpers chei, cheiPtz, cheiUsa and cheiCu fix the key order, and the coroutines of
 * comenziLive send what they return. ptzCatTimp repeats ptz, while pozitii passes the reply to
 * citestePozitii. No state is kept between calls.
 */
#include "nucleu/live/comenzi_live.h"

#include "nucleu/api.h"
#include "nucleu/echipamente/comanda.h"
#include "nucleu/modele.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

Dispozitiv dispozitivPtz(const Camera& camera) { return {camera.echipament(), camera.canal()}; }

Dispozitiv dispozitivUsa(const Camera& camera) { return {camera.usaDev(), camera.usaCanal()}; }

// The clamp acts only outside the slider's range: 0.1 gives 27.5, rounded to 28, while 2 would
// give 132 and is held at 100.
int vitezaPtz(double viteza)
{
    // std::round takes halves away from zero.
    return std::clamp(int(std::round((viteza + 0.4) * 55)), 10, 100);
}

// All or nothing: a single element that is not an object discards the whole list, so a caller
// never gets a partial one.
std::optional<QList<PozitiePtz>> citestePozitii(const QJsonValue& mesaj)
{
    // A missing or null value reads as an empty list, not as an error; an empty text, in contrast,
    // fails the parse below.
    const QString text = mesaj.isUndefined() || mesaj.isNull() ? QStringLiteral("[]") : json::text(mesaj);
    QJsonParseError eroare{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &eroare);
    if (eroare.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    QList<PozitiePtz> lista;
    for (const QJsonValue& e : doc.array()) {
        if (!e.isObject())
            return std::nullopt;
        const QJsonObject o = e.toObject();
        lista.append({o.value(QLatin1String("id")), json::text(o.value(QLatin1String("nume")))});
    }
    return lista;
}

namespace comenziLive {

namespace {
const QString kComanda = QStringLiteral("comanda");

// The bodies are made outside the coroutines (the compiler mishandles initializer lists there):
// the device command's `echipament` and `actiune`, then `canal`, then the sub-command's own keys.
Api::CheiOrdonate chei(const Dispozitiv& d, const QString& actiune, const Api::CheiOrdonate& proprii = {})
{
    // The channel goes in first and `proprii` after it, so a "ptz" body passes on canal, ms, pan,
    // tilt, zoom in that order.
    Api::CheiOrdonate c {{QStringLiteral("canal"), d.canal}};
    c.append(proprii);
    return corpComanda(d.echipament, actiune, c);
}

Api::CheiOrdonate cheiPtz(const Dispozitiv& d, int pan, int tilt, int zoom)
{
    return chei(d, QStringLiteral("ptz"),
                {{QStringLiteral("ms"), msPtz}, {QStringLiteral("pan"), pan}, {QStringLiteral("tilt"), tilt},
                 {QStringLiteral("zoom"), zoom}});
}

// The door command names its code before the channel.
Api::CheiOrdonate cheiUsa(const Dispozitiv& d, const QString& cmd)
{
    return corpComanda(d.echipament, QStringLiteral("usa_comanda"),
                       {{QStringLiteral("cmd"), cmd}, {QStringLiteral("canal"), d.canal}});
}

Api::CheiOrdonate cheiCu(const Dispozitiv& d, const QString& actiune, const QString& cheie, const QJsonValue& valoare)
{
    Api::CheiOrdonate c = chei(d, actiune);
    c.append({cheie, valoare});
    return c;
}
} // namespace

QCoro::Task<> ptz(Dispozitiv d, int pan, int tilt, int zoom)
{
    auto cerere = Api::postOrdonat(kComanda, cheiPtz(d, pan, tilt, zoom));
    co_await cerere;
}

// If `continua` answers true, true, false, two commands are sent. An unset `continua` sends none,
// and an unset `laRefuz` lets the refusal end the movement silently.
QCoro::Task<> ptzCatTimp(Dispozitiv d, int pan, int tilt, int zoom, std::function<bool()> continua,
                         std::function<void(const QString&)> laRefuz)
{
    try {
        while (continua && continua()) {
            auto cerere = ptz(d, pan, tilt, zoom);
            co_await cerere;
        }
    } catch (const ApiError& e) {
        if (laRefuz)
            laRefuz(e.mesaj);
    }
}

QCoro::Task<QList<PozitiePtz>> pozitii(Dispozitiv d)
{
    auto cerere = Api::postOrdonat(kComanda, chei(d, QStringLiteral("ptz_presete")));
    const QJsonObject r = co_await cerere;
    const auto lista = citestePozitii(r.value(QLatin1String("mesaj")));
    // Turned into an exception so that an unreadable reply cannot be taken for a camera with no
    // saved positions.
    if (!lista)
        throw ApiError(0, textPozitiiIlizibile);
    co_return *lista;
}

QCoro::Task<> mergiLa(Dispozitiv d, QJsonValue id)
{
    auto cerere = Api::postOrdonat(kComanda, cheiCu(d, QStringLiteral("ptz_preset"), QStringLiteral("preset"), id));
    co_await cerere;
}

QCoro::Task<> salveaza(Dispozitiv d, QString nume)
{
    auto cerere =
        Api::postOrdonat(kComanda, cheiCu(d, QStringLiteral("ptz_preset_salveaza"), QStringLiteral("nume"), nume.trimmed()));
    co_await cerere;
}

QCoro::Task<QString> usa(Dispozitiv d, QString cmd)
{
    auto cerere = Api::postOrdonat(kComanda, cheiUsa(d, cmd));
    const QJsonObject r = co_await cerere;
    const QString m = json::text(r.value(QLatin1String("mesaj")));
    co_return m.isEmpty() ? QStringLiteral("Gata.") : m;
}

} // namespace comenziLive
