/*
 * Decides what the vehicle block shows from an event's `anpr` map, plus the event photo and the
 * AI's count of people. Each function reads the event afresh and returns plain values, so they
 * share no state and may be called in any order. Values meant for display go through `v`, which
 * trims, while picture addresses go through `adresa` and stay as sent. An absent value shows up as
 * empty text, nullopt or a missing row.
 */
#include "nucleu/evenimente/vehicul_eveniment.h"

#include "nucleu/evenimente/eveniment.h"
#include "nucleu/modele.h"

#include <QStringList>

namespace vehicul {

namespace {

// The non-empty values of `chei`, joined by `sep`.
QString uneste(const QJsonObject& anpr, std::initializer_list<const char*> chei, const QString& sep)
{
    // Parts keep the order of `chei`, and empty ones bring no separator: "gri" with no depth gives
    // "gri", not "gri, ".
    QStringList parti;
    for (const char* c : chei)
        if (const QString t = v(anpr, c); !t.isEmpty())
            parti << t;
    return parti.join(sep);
}

// A box only has meaning as a region of the event photo, so without that photo it is dropped even
// when it was sent.
std::optional<QJsonObject> cutie(const QJsonObject& anpr, const char* cheie, const QString& foto)
{
    const QJsonValue c = anpr.value(QLatin1String(cheie));
    if (!c.isObject() || foto.isEmpty())
        return std::nullopt;
    return c.toObject();
}

} // namespace

QString v(const QJsonObject& anpr, const char* cheie) { return adresa(anpr, cheie).trimmed(); }

QString adresa(const QJsonObject& anpr, const char* cheie) { return json::text(anpr.value(QLatin1String(cheie))); }

bool blocat(const Eveniment& ev) { return json::adevarat(ev.anpr().value(QLatin1String("blocat"))); }

// Zero is a valid count and gives a row reading "0"; only a negative or unreadable count gives
// none.
std::optional<int> persoaneAi(const Eveniment& ev)
{
    const std::optional<int> n = json::intregOpt(ev.ai().value(QLatin1String("persoane")));
    if (!n || *n < 0)
        return std::nullopt;
    return n;
}

QList<RandVehicul> randuriVehicul(const Eveniment& ev)
{
    const QJsonObject a = ev.anpr();
    QList<RandVehicul> r;
    // The labels are narrow literals with diacritics, so they must be decoded as UTF-8; reading
    // them as Latin-1 would garble "Direcție".
    auto rand = [&r](IconRand icon, const char* eticheta, const QString& valoare) {
        r.append({icon, QString::fromUtf8(eticheta), valoare});
    };
    // Only the make or the model opens this row; the sub-make and year just extend it. With a year
    // and a make code alone, the "necunoscută încă" row appears instead.
    if (!v(a, "marca").isEmpty() || !v(a, "model").isEmpty())
        rand(IconRand::masina, "Marcă / model", uneste(a, {"marca", "submarca", "model", "an_model"}, QStringLiteral(" ")));
    else if (!v(a, "marca_cod").isEmpty())
        rand(IconRand::masina, "Marcă", QStringLiteral("necunoscută încă"));
    if (const QString t = v(a, "tip_vehicul"); !t.isEmpty())
        rand(IconRand::tip, "Tip", t);
    if (!v(a, "culoare").isEmpty())
        rand(IconRand::culoare, "Culoare", uneste(a, {"culoare", "culoare_adancime"}, QStringLiteral(", ")));
    if (const QString t = v(a, "directie"); !t.isEmpty())
        rand(IconRand::directie, "Direcție", t);
    // Any non-empty estimate hides this row, even one that is not a number, because only its text
    // is tested.
    if (const QString t = v(a, "viteza"); !t.isEmpty() && t != u"0" && v(a, "viteza_est").isEmpty())
        rand(IconRand::viteza, "Viteză", t + QStringLiteral(" km/h"));
    if (const QString t = v(a, "banda"); !t.isEmpty() && t != u"0")
        rand(IconRand::banda, "Banda", t);
    if (const QString t = v(a, "culoare_placuta"); !t.isEmpty())
        rand(IconRand::placuta, "Culoarea plăcuței", t);
    if (const QString t = v(a, "tara"); !t.isEmpty())
        rand(IconRand::tara, "Țara", t);
    if (const QString t = v(a, "incredere"); !t.isEmpty())
        rand(IconRand::incredere, "Încredere citire", t + QLatin1Char('%'));
    if (const std::optional<int> n = persoaneAi(ev))
        rand(IconRand::persoane, "Persoane în mașină (AI)", QString::number(*n));
    return r;
}

// `foto` must be set before the two cutie calls, which take it to decide whether a box is kept.
PozeVehicul pozeVehicul(const Eveniment& ev)
{
    const QJsonObject a = ev.anpr();
    PozeVehicul p;
    p.foto = ev.foto();
    p.fotoPlacuta = adresa(a, "foto_placuta");
    p.cutiePlacuta = cutie(a, "placuta_rect", p.foto);
    p.fotoSofer = adresa(a, "foto_sofer");
    p.cutieSofer = cutie(a, "sofer_rect", p.foto);
    return p;
}

// Needs both the permission flag and a code, since the label names the code. The current make only
// selects the wording and is handed back in the result.
std::optional<ButonMarca> butonMarca(const Eveniment& ev)
{
    const QJsonObject a = ev.anpr();
    const QString cod = v(a, "marca_cod");
    if (!json::adevarat(a.value(QLatin1String("poate_denumi"))) || cod.isEmpty())
        return std::nullopt;
    const QString marca = v(a, "marca");
    return ButonMarca {cod, marca,
                       marca.isEmpty() ? QStringLiteral("Scrie marca (se aplică tuturor mașinilor cu codul %1)").arg(cod)
                                       : QStringLiteral("Corectează marca (cod %1)").arg(cod)};
}

} // namespace vehicul
