/*
 * Reads, describes, edits and copies the cameras' detection schedules. Rows from
 * `cereProgramCamere` stay JSON objects; `StareProgram::dinRand` turns one into editor state, and
 * `salveazaProgramCamera` sends that state back with the row's identifying keys. `valoriRand`
 * gives the values for the row in the list, which differ from the sent ones when neither kind is
 * chosen. Texts and editor state read the flags by the same rules, so both see a row alike.
 */
#include "nucleu/alarme/program_camere.h"

#include "nucleu/api.h"
#include "nucleu/modele.h"

#include <QJsonArray>

#include <QCoro/QCoroTask>

namespace {

// A missing or null value differs from false and therefore counts as on, which lets rows without
// `om` or `vehicul` detect both kinds.
bool nuFals(const QJsonValue& v) { return v != QJsonValue(false); }

QList<QJsonObject> randuri(const QJsonValue& v)
{
    QList<QJsonObject> r;
    for (const QJsonValue& e : json::lista(v))
        if (e.isObject())
            r.append(e.toObject());
    return r;
}

// Reduces a row to the two keys that identify its camera, so a request does not carry the row's
// name or old settings along.
QJsonObject camera(const QJsonObject& rand)
{
    return {{QStringLiteral("device_id"), rand.value(QStringLiteral("device_id"))},
            {QStringLiteral("canal"), rand.value(QStringLiteral("canal"))}};
}

} // namespace

QString textProgram(bool activ, const QString& de, const QString& pana, const QString& zile, bool om, bool vehicul)
{
    if (!activ || (!om && !vehicul))
        return QStringLiteral("Oprită");
    static const QStringList abrevieri {QStringLiteral("Lu"), QStringLiteral("Ma"), QStringLiteral("Mi"),
                                        QStringLiteral("Jo"), QStringLiteral("Vi"), QStringLiteral("Sâ"),
                                        QStringLiteral("Du")};
    QString parteZile;
    if (zile == u"1111111") {
        parteZile = QStringLiteral("în fiecare zi");
    } else if (zile == u"1111100") {
        parteZile = QStringLiteral("Lu–Vi");
    } else if (zile == u"0000011") {
        parteZile = QStringLiteral("Sâ–Du");
    } else {
        QStringList z;
        // Bounded by the mask's length too, so a short mask is not read past its end; unlike in
        // `dinRand`, its missing days are not listed. "1010000" gives "Lu, Mi".
        for (int i = 0; i < 7 && i < zile.size(); ++i)
            if (zile.at(i) == u'1')
                z.append(abrevieri.at(i));
        parteZile = z.join(QStringLiteral(", "));
    }
    // Equal times mean the whole day whatever their value, so "08:00" twice also reads "Toată
    // ziua".
    const QString ore = de == pana ? QStringLiteral("Toată ziua") : de + QStringLiteral("–") + pana;
    QString fel;
    if (om && !vehicul)
        fel = QStringLiteral(" · doar persoane");
    else if (vehicul && !om)
        fel = QStringLiteral(" · doar vehicule");
    return ore + QStringLiteral(" · ") + parteZile + fel;
}

QString textProgram(const QJsonObject& r)
{
    return textProgram(json::adevarat(r.value(QStringLiteral("activ"))), json::text(r.value(QStringLiteral("de"))),
                       json::text(r.value(QStringLiteral("pana"))), json::text(r.value(QStringLiteral("zile"))),
                       nuFals(r.value(QStringLiteral("om"))), nuFals(r.value(QStringLiteral("vehicul"))));
}

bool acelasiRand(const QJsonObject& a, const QJsonObject& b)
{
    // JSON values compare by type as well, so channel 1 and channel "1" are different cameras.
    return a.value(QStringLiteral("device_id")) == b.value(QStringLiteral("device_id"))
        && a.value(QStringLiteral("canal")) == b.value(QStringLiteral("canal"));
}

StareProgram StareProgram::dinRand(const QJsonObject& r)
{
    StareProgram s;
    s.activ = json::adevarat(r.value(QStringLiteral("activ")));
    // A null is treated like a missing key; without that check it would replace the "00:00"
    // default.
    if (r.contains(QStringLiteral("de")) && !r.value(QStringLiteral("de")).isNull())
        s.de = json::text(r.value(QStringLiteral("de")));
    if (r.contains(QStringLiteral("pana")) && !r.value(QStringLiteral("pana")).isNull())
        s.pana = json::text(r.value(QStringLiteral("pana")));
    // Derived only after both times are settled; a row with neither time keeps two equal defaults
    // and so is a whole day.
    s.toata = s.de == s.pana;
    QString masca = QStringLiteral("1111111");
    if (r.contains(QStringLiteral("zile")) && !r.value(QStringLiteral("zile")).isNull())
        masca = json::text(r.value(QStringLiteral("zile")));
    // Guarantees the seven characters that the loop indexes. "110" becomes "1101111": Wednesday
    // off, all other days on.
    masca = masca.leftJustified(7, u'1');
    for (int i = 0; i < 7; ++i)
        s.zile[i] = masca.at(i) == u'1';
    s.om = nuFals(r.value(QStringLiteral("om")));
    s.vehicul = nuFals(r.value(QStringLiteral("vehicul")));
    return s;
}

QString StareProgram::masca() const
{
    QString m;
    for (bool z : zile)
        m.append(z ? u'1' : u'0');
    return m;
}

QJsonObject StareProgram::valoriRand() const
{
    // With `activ` true and both kinds off, the row becomes `activ` false with both kinds true.
    // `salveazaProgramCamera` does not apply this and sends the three flags as they stand.
    const bool niciunul = !om && !vehicul;
    return {{QStringLiteral("activ"), niciunul ? false : activ},
            {QStringLiteral("de"), deTrimis()},
            {QStringLiteral("pana"), panaTrimis()},
            {QStringLiteral("zile"), masca()},
            {QStringLiteral("om"), niciunul ? true : om},
            {QStringLiteral("vehicul"), niciunul ? true : vehicul}};
}

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies).

QCoro::Task<QList<QJsonObject>> cereProgramCamere()
{
    auto cerere = Api::post(QString::fromLatin1("cam_program"));
    const QJsonObject raspuns = co_await cerere;
    co_return randuri(raspuns.value(QString::fromLatin1("camere")));
}

QCoro::Task<void> salveazaProgramCamera(QJsonObject rand, StareProgram s)
{
    QJsonObject corp = camera(rand);
    corp.insert(QString::fromLatin1("activ"), s.activ);
    corp.insert(QString::fromLatin1("de"), s.deTrimis());
    corp.insert(QString::fromLatin1("pana"), s.panaTrimis());
    corp.insert(QString::fromLatin1("zile"), s.masca());
    corp.insert(QString::fromLatin1("om"), s.om);
    corp.insert(QString::fromLatin1("vehicul"), s.vehicul);
    auto cerere = Api::post(QString::fromLatin1("cam_program_salveaza"), corp);
    co_await cerere;
}

QCoro::Task<RezultatCopiere> copiazaProgramCamera(QJsonObject sursa, QList<QJsonObject> tinte)
{
    QJsonObject corp = camera(sursa);
    QJsonArray lista;
    // Only the identity of each target is sent; the schedule itself is not in the body, just the
    // source camera it belongs to.
    for (const QJsonObject& t : tinte)
        lista.append(camera(t));
    corp.insert(QString::fromLatin1("tinte"), lista);
    auto cerere = Api::post(QString::fromLatin1("cam_program_copiaza"), corp);
    const QJsonObject raspuns = co_await cerere;
    RezultatCopiere r;
    // The check keeps "no list in the reply" (nothing) apart from "an empty list", since `randuri`
    // alone would give an empty list for both.
    if (raspuns.value(QString::fromLatin1("camere")).isArray())
        r.camere = randuri(raspuns.value(QString::fromLatin1("camere")));
    r.copiate = json::intregOpt(raspuns.value(QString::fromLatin1("copiate")));
    co_return r;
}
