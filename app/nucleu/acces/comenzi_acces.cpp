/*
 * Builds the "acs_" sub-commands as a name plus ordered keys, sends them through one coroutine as
 * the "comanda" request, and reads back the `mesaj` of a reply. A builder does no I/O: its result
 * goes to `trimite`, which chooses the deadline from the sub-command's name and hands over to
 * `_cmd`. The only shared state is the terminal deadline, read when a request is made, so changing
 * it does not touch requests already under way.
 */
#include "nucleu/acces/comenzi_acces.h"

#include "nucleu/api.h"
#include "nucleu/modele.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <QCoro/QCoroTask>

using namespace std::chrono_literals;

namespace acces {

namespace {
std::chrono::milliseconds g_termenTerminal = 40s;

// Puts `id` first and appends the keys of `altele` after it, so the order written in a builder is
// the order handed to `corpComanda`. For example, `pin("7", "1234")` gives `id` "7", then `pin`
// "1234".
SubComanda cuId(const QString& actiune, const QString& id, ParametriComanda altele = {})
{
    ParametriComanda chei {{QStringLiteral("id"), id}};
    chei.append(altele);
    return {actiune, chei};
}
} // namespace

SubComanda persoane() { return {QStringLiteral("acs_persoane"), {}}; }
SubComanda stare() { return {QStringLiteral("acs_stare"), {}}; }

SubComanda adaugaDinPoza(const QString& pozaB64, const QString& n)
{
    return {QStringLiteral("acs_adauga"), {{QStringLiteral("poza_b64"), pozaB64}, {QStringLiteral("nume"), n}}};
}

SubComanda adaugaDinEveniment(qint64 evId, const QString& n)
{
    return {QStringLiteral("acs_adauga"), {{QStringLiteral("ev_id"), evId}, {QStringLiteral("nume"), n}}};
}

SubComanda nume(const QString& id, const QString& n)
{
    return cuId(QStringLiteral("acs_nume"), id, {{QStringLiteral("nume"), n}});
}

SubComanda sterge(const QString& id) { return cuId(QStringLiteral("acs_sterge"), id); }
SubComanda amprenta(const QString& id) { return cuId(QStringLiteral("acs_amprenta"), id); }
SubComanda carduri(const QString& id) { return cuId(QStringLiteral("acs_carduri"), id); }

SubComanda cardAdauga(const QString& id, const QString& card)
{
    return cuId(QStringLiteral("acs_card_adauga"), id, {{QStringLiteral("card"), card}});
}

SubComanda cardSterge(const QString& card)
{
    return {QStringLiteral("acs_card_sterge"), {{QStringLiteral("card"), card}}};
}

SubComanda pin(const QString& id, const QString& p) { return cuId(QStringLiteral("acs_pin"), id, {{QStringLiteral("pin"), p}}); }
SubComanda programCiteste(const QString& id) { return cuId(QStringLiteral("acs_program_citeste"), id); }

SubComanda program(const QString& id, const QJsonValue& p)
{
    // An absent value would drop the key; "at any time" is sent as null.
    return cuId(QStringLiteral("acs_program"), id, {{QStringLiteral("program"), p.isUndefined() ? QJsonValue() : p}});
}

// The body is made outside the coroutine (GCC 12 may destroy temporaries of a co_await
// expression twice) and the request is started in a statement of its own.
QCoro::Task<QJsonObject> _cmd(QString echipament, QString actiune, ParametriComanda parametri,
                              std::optional<std::chrono::milliseconds> termen)
{
    // Left empty, `propriu` leaves the request on the usual deadline of `Api`. When set, it
    // carries both the time limit and the text shown once that limit runs out.
    std::optional<Api::Termen> propriu;
    if (termen)
        propriu = Api::Termen {*termen, textTerminalLent};
    const ParametriComanda corp = corpComanda(echipament, actiune, parametri);
    auto cerere = Api::postOrdonat(QString::fromLatin1("comanda"), corp, propriu);
    co_return co_await cerere;
}

// Not a coroutine itself: it returns the task of `_cmd`, whose parameters are taken by value. The
// coroutine thus owns its texts and keys, and the caller's may go away while the reply is awaited.
QCoro::Task<QJsonObject> trimite(QString echipament, SubComanda c)
{
    std::optional<std::chrono::milliseconds> termen;
    if (asteaptaPersoana(c.actiune))
        termen = termenTerminal();
    return _cmd(std::move(echipament), c.actiune, c.chei, termen);
}

bool asteaptaPersoana(const QString& actiune)
{
    // Only the name decides, not the keys: "acs_card_adauga" gets the long deadline even when the
    // card number was typed, and "acs_adauga" gets it for a photo as well as for an event.
    return actiune == QLatin1String("acs_amprenta") || actiune == QLatin1String("acs_card_adauga")
        || actiune == QLatin1String("acs_adauga"); // the terminal fetches the face and learns it
}

std::chrono::milliseconds termenTerminal() { return g_termenTerminal; }
// A negative value restores 40 s just as zero does, so the stored deadline stays positive.
void seteazaTermenTerminal(std::chrono::milliseconds termen) { g_termenTerminal = termen.count() > 0 ? termen : 40s; }

QJsonValue _json(const QJsonObject& raspuns)
{
    const QJsonValue m = raspuns.value(QLatin1String("mesaj"));
    if (!m.isString())
        return QJsonValue(QJsonValue::Null);
    // QJsonDocument reads only objects and lists; a bare value is read as the only element of
    // a list.
    QJsonParseError e {};
    // The text `{"a":1}` is parsed as `[{"a":1}]` and its element 0 is returned. The size check
    // refuses what the brackets alone would let through: an empty `mesaj` becomes `[]` with no
    // element, and `1,2` becomes a list of two.
    const QJsonDocument d = QJsonDocument::fromJson(QByteArray("[") + m.toString().toUtf8() + QByteArray("]"), &e);
    if (e.error != QJsonParseError::NoError || !d.isArray() || d.array().size() != 1)
        return QJsonValue(QJsonValue::Null);
    return d.array().at(0);
}

QString idPersoana(const QJsonObject& persoana) { return json::text(persoana.value(QLatin1String("id"))); }

QString _numeP(const QJsonObject& persoana)
{
    const QString n = json::text(persoana.value(QLatin1String("nume")));
    return n.isEmpty() ? QStringLiteral("persoana ") + idPersoana(persoana) : n;
}

QString mesajSau(const QJsonObject& raspuns, const QString& implicit)
{
    const QString m = json::text(raspuns.value(QLatin1String("mesaj")));
    return m.isEmpty() ? implicit : m;
}

} // namespace acces
