/*
 * Reads the "documente" reply into invoices, contracts and other documents, and holds two display
 * rules. The converters turn one JSON object into one struct, and Documente::dinJson applies them
 * to the three lists.
 */
#include "nucleu/cont/documente.h"

#include "nucleu/api.h"
#include "nucleu/cont/citire_json.h"

#include <QJsonObject>

#include <QCoro/QCoroTask>

using namespace citire_json;

namespace {

DocumentCont document(const QJsonObject& o)
{
    // The values follow the field order of DocumentCont. All five are strings, so a swapped pair
    // would still compile.
    return DocumentCont {text(o, "titlu"), text(o, "nr"), text(o, "data"), text(o, "detalii"), text(o, "url")};
}

FacturaEmisa factura(const QJsonObject& o)
{
    FacturaEmisa f;
    f.nr = text(o, "nr");
    f.data = text(o, "data");
    f.scadenta = text(o, "scadenta");
    f.total = numar(o, "total");
    f.rest = numar(o, "rest");
    f.moneda = moneda(o);
    f.stare = text(o, "stare");
    f.url = text(o, "url");
    f.stornoUrl = text(o, "storno_url");
    f.chitante = lista<Chitanta>(o, "chitante", [](const QJsonObject& c) { return Chitanta {text(c, "nr"), text(c, "url")}; });
    return f;
}

} // namespace

Documente Documente::dinJson(const QJsonObject& o)
{
    Documente d;
    d.facturi = lista<FacturaEmisa>(o, "facturi", factura);
    d.contracte = lista<DocumentCont>(o, "contracte", document);
    d.documente = lista<DocumentCont>(o, "documente", document);
    d.dePlata = numar(o, "de_plata");
    return d;
}

std::optional<double> restAfisat(const FacturaEmisa& f)
{
    // The state wins over the amount: a "platita" invoice shows no rest even if `rest` is above 0.
    if (f.stare == QLatin1String("platita") || f.rest <= 0)
        return std::nullopt;
    return f.rest;
}

// The division drops the started minute: 5459999 ms gives 90 and is still good, 5460000 ms gives
// 91 and is not.
bool linkuriValabile(qint64 msDeLaIncarcare) { return msDeLaIncarcare / 60000 <= 90; }

QCoro::Task<Documente> citesteDocumente()
{
    auto cerere = Api::post(QString::fromLatin1("documente"));
    const QJsonObject r = co_await cerere;
    co_return Documente::dinJson(r);
}
