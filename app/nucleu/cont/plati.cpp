/*
 * Turns payment replies into plain structs and sends the three requests behind them. citestePlati
 * hands its reply to Plati::dinJson, which builds the nested lists by giving the converters
 * factura, plan and rata to lista. incepePlataOnline and verificaPlata post an invoice's id and
 * return one text field; sorting a state text with starePlataDin is a separate step for the
 * caller. No state is kept between calls.
 */
#include "nucleu/cont/plati.h"

#include "nucleu/api.h"
#include "nucleu/cont/citire_json.h"
#include "nucleu/modele.h"

#include <QJsonArray>
#include <QJsonObject>

#include <QCoro/QCoroTask>

#include <algorithm>

using namespace citire_json;

namespace {

FacturaNeachitata factura(const QJsonObject& o)
{
    // `id` stays a QJsonValue instead of going through text(): a numeric 17 turned into "17" would
    // go back to the backend as another JSON type.
    FacturaNeachitata f;
    f.id = o.value(QLatin1String("id"));
    f.nr = text(o, "nr");
    f.descriere = text(o, "descriere");
    f.plan = text(o, "plan");
    f.data = text(o, "data");
    f.scadenta = text(o, "scadenta");
    f.total = numar(o, "total");
    f.incasat = numar(o, "incasat");
    f.rest = numar(o, "rest");
    f.moneda = moneda(o);
    f.stare = text(o, "stare");
    f.zileIntarziere = intreg(o, "zile_intarziere");
    f.url = text(o, "url");
    return f;
}

RataPlan rata(const QJsonObject& o)
{
    // Positional initialisation: the values must follow the field order of RataPlan. Swapping two
    // neighbours of the same type, such as `total` and `rest`, would still compile.
    return RataPlan {text(o, "nr"),     text(o, "data"), numar(o, "total"), numar(o, "rest"),
                     text(o, "factura"), text(o, "url"),  text(o, "stare")};
}

PlanRate plan(const QJsonObject& o)
{
    PlanRate p;
    p.descriere = text(o, "descriere");
    p.platite = intreg(o, "platite");
    p.nrRate = intreg(o, "nr_rate");
    p.ramas = numar(o, "ramas");
    p.rata = numar(o, "rata");
    p.intervalLuni = intreg(o, "interval_luni");
    p.rate = lista<RataPlan>(o, "rate", rata);
    return p;
}

} // namespace

double PlanRate::progres() const
{
    // Without this guard 0 of 0 would give NaN, which std::clamp does not repair. The casts avoid
    // integer division: 3 of 12 gives 0.25, and 14 of 12 is held at 1.
    if (nrRate <= 0)
        return 0;
    return std::clamp(double(platite) / double(nrRate), 0.0, 1.0);
}

QString ContBancar::ibanFaraSpatii() const
{
    QString r;
    for (const QChar c : iban)
        if (!c.isSpace())
            r += c;
    return r;
}

Plati Plati::dinJson(const QJsonObject& o)
{
    Plati p;
    p.facturi = lista<FacturaNeachitata>(o, "facturi", factura);
    p.planuri = lista<PlanRate>(o, "planuri", plan);
    p.totalDePlata = numar(o, "total_de_plata");
    p.totalRestant = numar(o, "total_restant");
    p.nrRestante = intreg(o, "nr_restante");
    p.conturi = lista<ContBancar>(o, "conturi", [](const QJsonObject& c) {
        return ContBancar {text(c, "iban"), text(c, "banca")};
    });
    p.beneficiar = text(o, "beneficiar");
    p.online = json::adevarat(o.value(QLatin1String("online")));
    return p;
}

StarePlata starePlataDin(const QString& stare)
{
    // Exact, case-sensitive matches; an empty or new state falls through to Alta, so it can't pass
    // for a payment that arrived.
    if (stare == QLatin1String("platita"))
        return StarePlata::Platita;
    if (stare == QLatin1String("creata"))
        return StarePlata::Creata;
    if (stare == QLatin1String("necunoscuta"))
        return StarePlata::Necunoscuta;
    if (stare == QLatin1String("de_verificat"))
        return StarePlata::DeVerificat;
    return StarePlata::Alta;
}

QCoro::Task<Plati> citestePlati()
{
    auto cerere = Api::post(QString::fromLatin1("plati"));
    const QJsonObject r = co_await cerere;
    co_return Plati::dinJson(r);
}

QCoro::Task<QString> incepePlataOnline(QJsonValue facturaId)
{
    // `facturaId` is taken by value, so the coroutine owns its copy while it is suspended.
    auto cerere = Api::post(QString::fromLatin1("plata_online"), QJsonObject {{QString::fromLatin1("factura_id"), facturaId}});
    const QJsonObject r = co_await cerere;
    co_return json::text(r.value(QLatin1String("url")));
}

QCoro::Task<QString> verificaPlata(QJsonValue facturaId)
{
    auto cerere = Api::post(QString::fromLatin1("plata_verifica"), QJsonObject {{QString::fromLatin1("factura_id"), facturaId}});
    const QJsonObject r = co_await cerere;
    co_return json::text(r.value(QLatin1String("stare")));
}
