/*
 * Carries an employee record from the backend's JSON into an editable form and back, and runs the
 * requests that save, delete and read it. An edit starts in angajatDin, is changed by the schedule
 * and card helpers, is checked by verificaAngajat and goes out through corpAngajat in
 * salveazaAngajat, which does not repeat the check. Other functions read a group's terminals to
 * tell what they support, which can read a card, and what has not synchronised. Apart from
 * constant texts and a compiled pattern no state is kept here, so the caller owns the form and the
 * card list.
 */
#include "nucleu/acces/angajat_pontaj.h"

#include "nucleu/acces/comenzi_acces.h"
#include "nucleu/acces/persoane_terminal.h"
#include "nucleu/acces/pontaj.h"
#include "nucleu/api.h"
#include "nucleu/modele.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>

#include <QCoro/QCoroTask>

namespace acces {

namespace {
QString txt(const QJsonObject& o, const char* cheie) { return json::text(o.value(QLatin1String(cheie))); }

// The record describes the PIN by a state and not by its digits. Any state other than these two, a
// missing one included, counts as having no PIN.
bool areUnPin(const QJsonObject& a)
{
    const QString pin = txt(a, "pin");
    return pin == u"setat" || pin == u"pe_terminal";
}
} // namespace

qint64 idAngajat(const QJsonObject& angajat) { return idGrup(angajat); }

// Without a stored map, days 0 to 4 get 08:00 to 16:00 and days 5 and 6 stay empty. With one, its
// keys "0" to "6" are the day indexes, and an empty map gives an empty week, not the default one.
ProgramSaptamana programInitial(const std::optional<QJsonObject>& angajat)
{
    const QJsonValue stocat = angajat ? angajat->value(QLatin1String("program")) : QJsonValue();
    ProgramSaptamana p;
    if (!stocat.isObject()) {
        for (int zi = 0; zi < 5; ++zi)
            p[size_t(zi)].append({QStringLiteral("08:00"), QStringLiteral("16:00")});
        return p;
    }
    // A day the map leaves out stays empty: filling it in would open the door on a day that
    // the terminals keep closed.
    const QJsonObject harta = stocat.toObject();
    for (int zi = 0; zi < 7; ++zi) {
        for (const QJsonValue& i : json::lista(harta.value(QString::number(zi)))) {
            const QJsonArray capete = i.toArray();
            p[size_t(zi)].append({json::text(capete.at(0)), json::text(capete.at(1))});
        }
    }
    return p;
}

// Returns false and leaves the day as it was once it holds maximIntervale intervals.
bool adaugaInterval(IntervaleZi& zi)
{
    if (zi.size() >= maximIntervale)
        return false;
    if (zi.isEmpty())
        zi.append({QStringLiteral("08:00"), QStringLiteral("16:00")});
    else
        zi.append({QStringLiteral("13:00"), QStringLiteral("17:00")});
    return true;
}

// Replaces days 1 to 4 with the intervals of day 0, dropping what they held; days 5 and 6 keep
// theirs.
void caLuni(ProgramSaptamana& program)
{
    for (size_t zi = 1; zi < 5; ++zi)
        program[zi] = IntervaleZi(program[0].cbegin(), program[0].cend());
}

QTime oraDin(const QString& text)
{
    const QStringList parti = text.split(u':');
    bool bun = false;
    int ora = parti.value(0).trimmed().toInt(&bun);
    // Wraps the hour into 0 to 23, since QTime would be invalid outside it. The second modulo
    // handles negatives: 24 becomes 0, 25 becomes 1, and -1 becomes (-1 + 24) % 24 = 23.
    ora = bun ? ((ora % 24) + 24) % 24 : 0;
    int minut = parti.value(1).trimmed().toInt(&bun);
    // A missing or out-of-range minute falls to 0 without losing the hour, so "7:75" and "7" both
    // read as 07:00.
    if (!bun || minut < 0 || minut > 59)
        minut = 0;
    return QTime(ora, minut);
}

QString textOra(QTime ora)
{
    return QStringLiteral("%1:%2").arg(ora.hour(), 2, 10, QLatin1Char('0')).arg(ora.minute(), 2, 10, QLatin1Char('0'));
}

QJsonObject programJson(const ProgramSaptamana& program)
{
    QJsonObject r;
    for (int zi = 0; zi < 7; ++zi) {
        QJsonArray lista;
        for (const auto& [inceput, sfarsit] : program[size_t(zi)])
            lista.append(QJsonValue(QJsonArray {inceput, sfarsit}));
        r.insert(QString::number(zi), lista);
    }
    return r;
}

// A new employee gets only the group, today as the start of validity and the default schedule; the
// id stays unset, which corpAngajat relies on to leave it out.
AngajatEditat angajatDin(const QJsonObject& grup, const std::optional<QJsonObject>& angajat, QDate azi)
{
    AngajatEditat a;
    a.grupId = idGrup(grup);
    a.de = azi.toString(Qt::ISODate);
    a.program = programInitial(angajat);
    if (!angajat)
        return a;
    const QJsonObject& m = *angajat;
    a.id = idAngajat(m);
    a.nume = txt(m, "nume");
    a.functie = txt(m, "functie");
    const QJsonValue activ = m.value(QLatin1String("activ"));
    // A record that does not say whether it is active counts as active; only a present, non-null
    // value can switch it off.
    a.activ = activ.isUndefined() || activ.isNull() || json::adevarat(activ);
    if (const QString de = txt(m, "valabil_de"); !de.isEmpty())
        a.de = de;
    if (const QJsonValue pana = m.value(QLatin1String("valabil_pana")); !pana.isUndefined() && !pana.isNull())
        a.pana = json::text(pana);
    for (const QJsonValue& c : json::lista(m.value(QLatin1String("carduri"))))
        a.carduri << json::text(c);
    a.arePin = areUnPin(m);
    const QJsonValue program = m.value(QLatin1String("program"));
    // Kept apart from the schedule itself, because programInitial fills in default hours even when
    // the record has none.
    a.areProgram = !program.isUndefined() && !program.isNull();
    return a;
}

// Returns the text of the first rule broken, or nothing when the form may be sent. The PIN is
// checked only if one was typed and is not being removed, and a new face needs the consent flag.
std::optional<QString> verificaAngajat(const AngajatEditat& a)
{
    if (a.nume.trimmed().size() < 2)
        return textNumeScurt;
    static const QRegularExpression cifre(QStringLiteral("^[0-9]{4,8}$"));
    const QString pin = a.pin.trimmed();
    if (!a.scoatePin && !pin.isEmpty() && !cifre.match(pin).hasMatch())
        return textPinGresit;
    if (a.fataB64 && !a.acordFata)
        return textFaraAcord;
    return std::nullopt;
}

// Builds a list of pairs because a QJsonObject would sort its keys and lose this order.
QList<std::pair<QString, QJsonValue>> corpAngajat(const AngajatEditat& a)
{
    QList<std::pair<QString, QJsonValue>> c;
    if (a.id)
        c.append({QStringLiteral("id"), *a.id});
    c.append({QStringLiteral("grup_id"), a.grupId});
    c.append({QStringLiteral("nume"), a.nume.trimmed()});
    c.append({QStringLiteral("functie"), a.functie.trimmed()});
    c.append({QStringLiteral("activ"), a.activ});
    c.append({QStringLiteral("valabil_de"), a.de});
    c.append({QStringLiteral("valabil_pana"), a.pana ? QJsonValue(*a.pana) : QJsonValue(QJsonValue::Null)});
    c.append({QStringLiteral("carduri"), QJsonArray::fromStringList(a.carduri)});
    // Removal wins over typed digits. An untouched PIN goes out as empty text, since angajatDin
    // records only that one exists.
    c.append({QStringLiteral("pin"), a.scoatePin ? QStringLiteral("sterge") : a.pin.trimmed()});
    // With areProgram off the body carries null, even though the form still holds hours to show.
    c.append({QStringLiteral("program"), a.areProgram ? QJsonValue(programJson(a.program)) : QJsonValue(QJsonValue::Null)});
    // A new face takes precedence over a removal; with neither, the body has no face key at all.
    if (a.fataB64) {
        c.append({QStringLiteral("fata_b64"), *a.fataB64});
        c.append({QStringLiteral("acord_fata"), a.acordFata});
    } else if (a.fataSterge) {
        c.append({QStringLiteral("fata_sterge"), true});
    }
    return c;
}

// Takes the form by value so that the coroutine owns it while suspended. A failed request throws
// through to whoever awaits this.
QCoro::Task<void> salveazaAngajat(AngajatEditat a)
{
    auto cerere = Api::postOrdonat(QString::fromLatin1("pontaj_angajat"), corpAngajat(a));
    co_await cerere;
}

QCoro::Task<void> stergeAngajat(qint64 id)
{
    auto cerere = Api::postOrdonat(QString::fromLatin1("pontaj_angajat_sterge"), {{QString::fromLatin1("id"), id}});
    co_await cerere;
}

QCoro::Task<std::optional<QByteArray>> citesteFata(qint64 id)
{
    auto cerere = Api::postOrdonat(QString::fromLatin1("pontaj_fata"), {{QString::fromLatin1("id"), id}});
    const QJsonObject r = co_await cerere;
    const QJsonValue poza = r.value(QLatin1String("poza"));
    // The limit is on the base64 text, so an oversized reply is dropped before it is decoded; four
    // characters make at most three bytes.
    if (!poza.isString() || poza.toString().size() > maximFataB64)
        co_return std::nullopt;
    // Without the abort option Qt would skip invalid characters and return damaged bytes as if
    // they were a picture.
    auto d = QByteArray::fromBase64Encoding(poza.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!d || d.decoded.isEmpty())
        co_return std::nullopt;
    co_return d.decoded;
}

// One capable terminal is enough. A group without terminals, or a terminal that does not report
// its abilities, counts as supporting the method.
bool suporta(const QJsonObject& grup, const QString& metoda)
{
    const QList<QJsonObject> terminale = terminaleGrup(grup);
    if (terminale.isEmpty())
        return true;
    for (const QJsonObject& t : terminale) {
        const QJsonValue s = t.value(QLatin1String("suporta"));
        if (s.isUndefined() || s.isNull() || json::adevarat(s.toObject().value(metoda)))
            return true;
    }
    return false;
}

// Gives one line for each terminal whose state is not "ok", flagged as an error only for "eroare".
// A device that the group does not list, or that has no name, is shown by its identifier.
QList<LinieSincronizare> liniiSincronizare(const QJsonObject& grup, const QJsonObject& angajat)
{
    QList<LinieSincronizare> r;
    const QList<QJsonObject> terminale = terminaleGrup(grup);
    const QJsonObject s = json::obiect(angajat.value(QLatin1String("sincronizat")));
    for (const QJsonValue& v : json::lista(s.value(QLatin1String("terminale")))) {
        const QJsonObject e = v.toObject();
        const QString stare = txt(e, "stare");
        if (stare == u"ok")
            continue;
        const QString dev = txt(e, "device_id");
        QString nume;
        for (const QJsonObject& t : terminale)
            if (txt(t, "device_id") == dev) {
                nume = txt(t, "denumire");
                break;
            }
        r.append({(nume.isEmpty() ? dev : nume) + QStringLiteral(": ") + txt(e, "mesaj"), stare == u"eroare"});
    }
    return r;
}

QString curataCard(const QString& text)
{
    QString r;
    for (const QChar c : text)
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            r.append(c);
    return r;
}

// Compares after cleaning, so "12-34" is refused when "1234" is already listed. False means that
// the list did not change.
bool adaugaCard(QStringList& carduri, const QString& text)
{
    const QString card = curataCard(text);
    if (card.isEmpty() || carduri.contains(card))
        return false;
    carduri.append(card);
    return true;
}

// Keeps terminals that are online, use the "isup" transport and read cards; silence about
// abilities counts as yes, as in suporta.
QList<QJsonObject> cititoareCard(const QJsonObject& grup)
{
    QList<QJsonObject> r;
    for (const QJsonObject& t : terminaleGrup(grup)) {
        const QJsonValue s = t.value(QLatin1String("suporta"));
        const bool citesteCarduri = s.isUndefined() || s.isNull() || json::adevarat(s.toObject().value(QLatin1String("card")));
        if (json::adevarat(t.value(QLatin1String("online"))) && txt(t, "transport") == u"isup" && citesteCarduri)
            r.append(t);
    }
    return r;
}

QString numeCititor(const QJsonObject& terminal)
{
    const QString loc = txt(terminal, "loc");
    return txt(terminal, "denumire") + (loc.isEmpty() ? QString() : QStringLiteral(" · ") + loc);
}

// Waits for a card to be read at the terminal, and throws ApiError instead of returning an empty
// card number.
QCoro::Task<CardCitit> citesteCard(QString deviceId)
{
    auto cerere = Api::postOrdonat(QString::fromLatin1("pontaj_card_citeste"), {{QString::fromLatin1("device_id"), deviceId}},
                                   Api::Termen {termenTerminal(), textTerminalLent});
    const QJsonObject r = co_await cerere;
    CardCitit c;
    // Kept as a typed number is: a reply without a usable number adds no empty card.
    c.card = curataCard(json::text(r.value(QLatin1String("card"))));
    if (c.card.isEmpty())
        throw ApiError(0, textNeasteptat);
    const QJsonValue alCui = r.value(QLatin1String("al_cui"));
    if (!alCui.isUndefined() && !alCui.isNull())
        c.alCui = json::text(alCui);
    co_return c;
}

EfectCard aplicaCardCitit(QStringList& carduri, const CardCitit& citit)
{
    const bool listat = carduri.contains(citit.card);
    // A card already in this list is accepted even if the reply names a holder. Only an unlisted
    // card with a holder is refused, leaving the list untouched.
    if (citit.alCui && !listat)
        return {QStringLiteral("Cardul ") + citit.card + QStringLiteral(" e deja la ") + *citit.alCui + u'.', true};
    if (!listat)
        carduri.append(citit.card);
    return {QStringLiteral("Card citit: ") + citit.card + QStringLiteral(". Salvează ca să-l pui pe terminale."), false};
}

// Finds the employee by the door's terminal first and the person's number second, and returns the
// group along with the record.
std::optional<AngajatGasit> angajatPersoanei(const QJsonObject& date, const QString& usaDev, const QString& idPersoana)
{
    for (const QJsonObject& g : grupuri(date)) {
        const QList<QJsonObject> terminale = terminaleGrup(g);
        const bool are = std::any_of(terminale.begin(), terminale.end(),
                                     [&usaDev](const QJsonObject& t) { return txt(t, "device_id") == usaDev; });
        if (!are)
            continue;
        for (const QJsonObject& a : angajatiGrup(g))
            if (txt(a, "nr") == idPersoana)
                return AngajatGasit {g, a};
        // The first group that has the terminal decides; later groups are not searched even when
        // the number is not found here.
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace acces
