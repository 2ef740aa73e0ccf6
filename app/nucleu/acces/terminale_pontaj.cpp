/*
 * Turns a group's or a terminal's JSON map into the texts its card or row shows, and the values
 * typed in the dialogs into request bodies. The text and body functions keep no state between
 * calls, so they may run in any order. A change is built by one of the corp functions and then
 * handed to trimiteSchimbare, the one function here that sends a request.
 */
#include "nucleu/acces/terminale_pontaj.h"

#include "nucleu/acces/pontaj.h"
#include "nucleu/api.h"
#include "nucleu/modele.h"

#include <QJsonValue>
#include <QStringList>

#include <QCoro/QCoroTask>

namespace acces {

namespace {
QString txt(const QJsonObject& o, const char* cheie) { return json::text(o.value(QLatin1String(cheie))); }
const QString punct = QStringLiteral(" · ");
} // namespace

const QList<std::pair<QString, QString>>& alegeriRol()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid. The first text of each pair must match a comparison in textRol, or that role's row
    // would show no role.
    static const QList<std::pair<QString, QString>> a {
        {QStringLiteral("ambele"), QStringLiteral("se intră și se iese")},
        {QStringLiteral("intrare"), QStringLiteral("doar se intră")},
        {QStringLiteral("iesire"), QStringLiteral("doar se iese")},
    };
    return a;
}

QString textRol(const QString& rol)
{
    if (rol == u"ambele")
        return QStringLiteral("intrare și ieșire");
    if (rol == u"intrare")
        return QStringLiteral("doar intrare");
    if (rol == u"iesire")
        return QStringLiteral("doar ieșire");
    return {};
}

QString textGrup(const QJsonObject& g)
{
    // Counts the same two lists that grupGolStergibil tests. With 2 terminals, 5 employees, the
    // alarm on and a tolerance of 10: "2 terminale · 5 angajați · alarmă în afara programului ·
    // toleranță 10 min".
    QString s = QString::number(terminaleGrup(g).size()) + QStringLiteral(" terminale · ")
        + QString::number(angajatiGrup(g).size()) + QStringLiteral(" angajați");
    if (json::adevarat(g.value(QLatin1String("alarma"))))
        s += QStringLiteral(" · alarmă în afara programului");
    const int toleranta = json::intregOpt(g.value(QLatin1String("toleranta_min"))).value_or(0);
    if (toleranta > 0)
        s += QStringLiteral(" · toleranță ") + QString::number(toleranta) + QStringLiteral(" min");
    return s;
}

bool grupGolStergibil(const QJsonObject& g)
{
    return !json::adevarat(g.value(QLatin1String("implicit"))) && terminaleGrup(g).isEmpty() && angajatiGrup(g).isEmpty();
}

QString subtitluTerminal(const QJsonObject& t)
{
    QString rand1 = textRol(txt(t, "rol"));
    const QString loc = txt(t, "loc");
    if (!loc.isEmpty())
        rand1 += punct + loc;
    QString rand2 = QStringLiteral("știe: ");
    const QJsonValue suporta = t.value(QLatin1String("suporta"));
    // Unknown capabilities differ from none: a map without a true entry leaves nothing after
    // "știe: ".
    if (!suporta.isObject()) {
        rand2 += QStringLiteral("se citește la prima conectare");
    } else {
        const QJsonObject s = suporta.toObject();
        QStringList stie;
        // This table fixes the order shown, whatever the order in the map: `pin` and `fata` both
        // true read "față · PIN". A capability outside it is not shown.
        static const std::pair<const char*, const char*> capabilitati[] {
            {"fata", "față"}, {"card", "card"}, {"pin", "PIN"}, {"amprenta", "amprentă"}};
        for (const auto& [cheie, text] : capabilitati)
            if (json::adevarat(s.value(QLatin1String(cheie))))
                stie << QString::fromUtf8(text);
        rand2 += stie.join(punct);
    }
    if (txt(t, "transport") == u"tunel")
        rand2 += QStringLiteral(" · prin tunel");
    QString s = rand1 + u'\n' + rand2;
    const QString stare = txt(t, "stare");
    if (!stare.isEmpty())
        s += u'\n' + stare;
    return s;
}

QString notaLoc(const QString& loc)
{
    return QStringLiteral("În rapoarte apare „Intrare ") + (loc.isEmpty() ? QStringLiteral("<loc>") : loc)
        + QStringLiteral("” / „Ieșire …”. Un terminal „se intră și se iese” alternează: prima trecere din zi e intrare, a "
                         "doua ieșire și tot așa.");
}

QJsonObject corpTerminal(const QString& deviceId, const QString& rol, const QString& loc, qint64 grupId)
{
    return {{QStringLiteral("device_id"), deviceId},
            {QStringLiteral("rol"), rol},
            {QStringLiteral("loc"), loc.trimmed()},
            {QStringLiteral("grup_id"), grupId}};
}

QJsonObject corpGrup(std::optional<qint64> id, const QString& nume, const QString& toleranta, bool alarma)
{
    bool ok = false;
    // The flag, not the number, tells a failed reading: "" and "10 min" both clear it and send 0,
    // while " 10 " sends 10.
    const int minute = toleranta.trimmed().toInt(&ok);
    QJsonObject o {{QStringLiteral("nume"), nume.trimmed()},
                   {QStringLiteral("toleranta_min"), ok ? minute : 0},
                   {QStringLiteral("alarma"), alarma}};
    if (id)
        o.insert(QStringLiteral("id"), *id);
    return o;
}

QJsonObject corpStergeGrup(qint64 id) { return {{QStringLiteral("id"), id}}; }

QCoro::Task<void> trimiteSchimbare(QString actiune, QJsonObject parametri)
{
    // Started in a statement of its own, so that no temporary lives inside the co_await
    // expression. The reply is dropped, but an ApiError still reaches the caller through the
    // co_await.
    auto cerere = Api::post(std::move(actiune), std::move(parametri));
    co_await cerere;
}

} // namespace acces
