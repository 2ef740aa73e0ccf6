/*
 * Turns the backend's ticket records into values and display texts, and a filled-in form into an
 * ordered list of request keys. Reading runs from the reply through ticheteDin to Tichet::dinJson;
 * the texte_tichete functions then derive what is shown, with moment as their one date parser.
 * Sending runs from one of the two key builders to trimiteChei, which measures the body, sets the
 * deadline from it and posts the keys. What stays between calls is constant: the type table, the
 * interval list and a compiled pattern.
 */
#include "nucleu/cont/tichete.h"

#include "nucleu/api.h"
#include "nucleu/cont/citire_json.h"
#include "nucleu/program.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <QCoro/QCoroTask>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

const QList<TipTichet>& tipuriTichet()
{
    static const QList<TipTichet> t {
        {u"reparatie"_s, u"Problemă / defecțiune"_s, u"Ceva nu funcționează"_s, PictogramaTichet::Cheie,
         u"Ce nu funcționează? De când?"_s},
        {u"garantie"_s, u"Garanție"_s, u"Echipament aflat în garanție"_s, PictogramaTichet::Insigna,
         u"Ce echipament are problema și ce se întâmplă?"_s},
        {u"instalare"_s, u"Instalare nouă"_s, u"Zadeda sau sisteme noi"_s, PictogramaTichet::CameraPlus,
         u"Ce vrei să instalăm (câte camere, unde, ce vrei să acoperi)?"_s},
        {u"mentenanta"_s, u"Mentenanță"_s, u"Verificare, curățare, reglaje"_s, PictogramaTichet::Trusa,
         u"Ce vrei să verificăm sau să reglăm?"_s},
        {u"feedback"_s, u"Feedback general"_s, u"Idei de funcții noi, probleme cu aplicația, orice observație"_s,
         PictogramaTichet::Bec, u"Ce idee ai sau ce nu merge cum trebuie în aplicație?"_s},
    };
    return t;
}

PictogramaTichet pictogramaTip(const QString& cheie)
{
    for (const TipTichet& t : tipuriTichet())
        if (t.cheie == cheie)
            return t.pictograma;
    return PictogramaTichet::Tichet;
}

QString descriereTip(const QString& cheie)
{
    for (const TipTichet& t : tipuriTichet())
        if (t.cheie == cheie)
            return t.descriere;
    // Relies on "reparatie" staying the first row of the table; reordering the rows would change
    // the label of unknown keys.
    return tipuriTichet().first().descriere;
}

Tichet Tichet::dinJson(const QJsonObject& o)
{
    using citire_json::text;
    Tichet t;
    t.id = text(o, "id");
    t.tip = text(o, "tip");
    t.tipNume = text(o, "tip_nume");
    t.status = text(o, "status");
    t.statusNume = text(o, "status_nume");
    t.data = text(o, "data");
    t.programatLa = text(o, "programat_la");
    t.locatie = text(o, "locatie");
    t.text = text(o, "text");
    const QJsonValue pasi = o.value(u"pasi"_s);
    // An empty list still sets `pasi`, so "no steps yet" stays distinct from a record without the
    // field.
    if (pasi.isArray()) {
        QList<PasTichet> l;
        for (const QJsonValue& v : pasi.toArray()) {
            // An element that is not an object becomes a blank step that is not done, rather than
            // being skipped, so positions match the backend's list.
            const QJsonObject p = v.toObject();
            l.append({text(p, "t"), text(p, "d"), p.value(u"ok"_s).isBool() && p.value(u"ok"_s).toBool()});
        }
        t.pasi = l;
    }
    const QJsonValue poze = o.value(u"poze"_s);
    if (poze.isDouble()) {
        const double d = poze.toDouble();
        // The bound lies below 2^53, where a double still holds each integer exactly, so the cast
        // loses nothing and cannot overflow. A value like 2.5 leaves `poze` unset.
        if (std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 9e15)
            t.poze = qint64(d);
    }
    const QJsonValue factura = o.value(u"factura"_s);
    if (factura.isObject()) {
        const QJsonObject f = factura.toObject();
        FacturaTichet ft;
        ft.nr = text(f, "nr");
        ft.total = citire_json::numar(f, "total");
        ft.achitata = f.value(u"achitata"_s).isBool() && f.value(u"achitata"_s).toBool();
        ft.stornata = f.value(u"stornata"_s).isBool() && f.value(u"stornata"_s).toBool();
        ft.url = text(f, "url");
        t.factura = ft;
    }
    return t;
}

QList<Tichet> ticheteDin(const QJsonObject& raspuns)
{
    return citire_json::lista<Tichet>(raspuns, "tichete", &Tichet::dinJson);
}

QCoro::Task<QList<Tichet>> citesteTichete()
{
    // The task is held in a local before the await, for the compiler reason given in
    // Descarcari::lista().
    auto cerere = Api::post(QString::fromLatin1("tichete"));
    const QJsonObject r = co_await cerere;
    co_return ticheteDin(r);
}

namespace texte_tichete {

std::optional<QDateTime> moment(const QString& text)
{
    static const QRegularExpression re(QString::fromLatin1(
        "^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ](\\d{2}):(\\d{2})(?::(\\d{2})(?:[.,]\\d+)?)?(?:Z|[+-]\\d{2}(?::?\\d{2})?)?)?$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate zi(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Groups that did not take part read as empty and convert to 0, so a date alone gives midnight
    // and "14:07" gives 14:07:00. An hour of 24 or a second of 60 makes the time invalid and the
    // whole text is refused.
    const QTime ora(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!zi.isValid() || !ora.isValid())
        return std::nullopt;
    return QDateTime(zi, ora);
}

QString data(const QString& text)
{
    const auto d = moment(text);
    return d ? d->date().toString(u"dd.MM.yyyy"_s) : text;
}

QString ora(const QString& text)
{
    const auto d = moment(text);
    return d ? d->toString(u"dd.MM HH:mm"_s) : text;
}

CuloareStatus culoareStatus(const QString& status)
{
    if (status == u"rezolvat")
        return CuloareStatus::Verde;
    if (status == u"vazut")
        return CuloareStatus::Info;
    // Any other status, empty or unknown ones included, falls to amber.
    return CuloareStatus::Ambra;
}

QList<PasAfisat> pasiAfisati(const QList<PasTichet>& pasi)
{
    // Starting at -1 makes ultim + 1 the first step when none is done.
    int ultim = -1;
    for (int i = 0; i < pasi.size(); ++i)
        if (pasi[i].ok)
            ultim = i;
    QList<PasAfisat> r;
    for (int i = 0; i < pasi.size(); ++i) {
        // Undone steps are dropped unless they directly follow the last done one. With done,
        // undone, done, undone, undone, ultim is 2 and the steps shown are 0, 2 and 3; step 1 was
        // passed over and stays hidden. When the last step is done, no next step is added.
        if (!pasi[i].ok && i != ultim + 1)
            continue;
        QString t = pasi[i].t;
        if (!pasi[i].d.isEmpty())
            t += u" · "_s + ora(pasi[i].d);
        r.append({i, pasi[i].ok, t});
    }
    return r;
}

QString factura(const FacturaTichet& f)
{
    // Cancellation is tested first, so an invoice both paid and cancelled reads "stornată".
    const QString stare = f.stornata ? u"stornată"_s : f.achitata ? u"achitată"_s : u"de plată"_s;
    return u"Factura "_s + f.nr + u" · "_s + QString::number(f.total, 'f', 2) + u" lei · "_s + stare;
}

bool facturaStinsa(const FacturaTichet& f) { return f.achitata || f.stornata; }

QString antet(const Tichet& t)
{
    QString s = u"Tichet #"_s + t.id + u" · "_s + data(t.data);
    if (!t.programatLa.isEmpty())
        s += u" · programat "_s + data(t.programatLa);
    return s;
}

} // namespace texte_tichete

const QStringList& intervaleTichet()
{
    static const QStringList i {u"oricând"_s, u"dimineața (8–12)"_s, u"după-amiaza (12–17)"_s, u"seara (17–20)"_s};
    return i;
}

QString textInterval(const std::optional<QDate>& zi, const QString& interval)
{
    QStringList parti;
    if (zi)
        parti << zi->toString(u"dd.MM.yyyy"_s);
    // "oricând" without a day adds nothing and the result is empty; with a day it is kept, as in
    // "05.03.2025, oricând".
    if (interval != u"oricând" || zi)
        parti << interval;
    return parti.join(u", "_s);
}

QString textAplicatie()
{
    const Versiune& v = Program::versiune();
    // The device label's own reading of the system's pretty name ("Linux · " + name, or
    // "aplicație" when it cannot be read).
    const QString eticheta = Api::dispozitiv();
    // Labels a one-letter dummy and cuts that letter off, which leaves the text standing before a
    // system name. This holds only while Api::eticheta puts its argument last; a label without
    // this prefix leaves `sistem` empty and selects the short form below.
    const QString prefix = Api::eticheta(u"x"_s).chopped(1);
    const QString sistem = eticheta.startsWith(prefix) ? eticheta.mid(prefix.size()) : QString();
    if (v.versiune.isEmpty() || v.build.isEmpty() || sistem.isEmpty())
        return QString::fromLatin1(Program::platforma);
    return v.versiune + u" (build "_s + v.build + u") · "_s + QString::fromLatin1(Program::platforma) + u' ' + sistem;
}

// Measures the trimmed text, the same form the key builders send, so padding with spaces cannot
// reach the minimum.
bool descriereDestul(const QString& descriere) { return descriere.trimmed().size() >= minimDescriere; }

QList<std::pair<QString, QJsonValue>> cheiTichetNou(const CerereTichet& c)
{
    // A feedback keeps the same keys in the same order but sends location, equipment and interval
    // empty and urgent false, whatever the form still holds from another type.
    const bool feedback = c.tip == u"feedback";
    QJsonArray poze;
    // Base64 grows the pictures by a third: 2097152 bytes become 2796204 characters. The deadline
    // is computed from this larger body.
    for (const QByteArray& p : c.poze)
        poze.append(QString::fromLatin1(p.toBase64()));
    Api::CheiOrdonate k {
        {u"tip"_s, c.tip},
        {u"descriere"_s, c.descriere.trimmed()},
        {u"locatie"_s, feedback ? QString() : c.locatie.trimmed()},
        {u"telefon"_s, c.telefon.trimmed()},
        {u"echipament"_s, feedback ? QString() : c.echipament.trimmed()},
        {u"urgent"_s, feedback ? false : c.urgent},
        {u"interval"_s, feedback ? QString() : textInterval(c.zi, c.interval)},
        {u"poze"_s, poze},
    };
    if (feedback)
        k.append({u"app"_s, textAplicatie()});
    return k;
}

QList<std::pair<QString, QJsonValue>> cheiTichetNouScurt(const CerereTichet& c)
{
    // Unlike cheiTichetNou, nothing is blanked for a feedback: location, equipment and urgency go
    // out as entered.
    return Api::CheiOrdonate {
        {u"tip"_s, c.tip},
        {u"descriere"_s, c.descriere.trimmed()},
        {u"locatie"_s, c.locatie.trimmed()},
        {u"telefon"_s, c.telefon.trimmed()},
        {u"echipament"_s, c.echipament.trimmed()},
        {u"urgent"_s, c.urgent},
    };
}

QStringList sugestiiEchipament(const QStringList& nume, const QString& text, int maxim)
{
    const QString cautat = text.trimmed().toLower();
    QStringList r;
    for (const QString& n : nume) {
        if (r.size() >= maxim)
            break;
        // Duplicates are compared exactly, while the search ignores case, so two names differing
        // only in case can both be suggested.
        if (!r.contains(n) && (cautat.isEmpty() || n.toLower().contains(cautat)))
            r << n;
    }
    return r;
}

std::chrono::milliseconds termenTichetNou(qint64 octeti)
{
    // Multiplying before dividing keeps the proportion below one MiB: 524288 bytes add 5000 ms,
    // for 30 s in all. A negative size counts as zero.
    return std::chrono::milliseconds(25000 + qMax<qint64>(0, octeti) * 10000 / (1024 * 1024));
}

namespace {

// Takes the keys by value so that the coroutine owns them: the callers pass a temporary that is
// gone once they return the task, while the request may still be suspended.
QCoro::Task<QString> trimiteChei(Api::CheiOrdonate chei)
{
    // The body is built here for its length, because the deadline has to be given together with
    // the request.
    const qint64 octeti = Api::corpOrdonat(u"tichet_nou"_s, chei).size();
    auto cerere = Api::postOrdonat(u"tichet_nou"_s, chei, Api::Termen {termenTichetNou(octeti), {}});
    const QJsonObject r = co_await cerere;
    const QString mesaj = citire_json::text(r, "mesaj");
    co_return mesaj.isEmpty() ? textTrimisa : mesaj;
}

} // namespace

// Not a coroutine itself: the keys are built during the call, so `c` need not outlive it.
QCoro::Task<QString> trimiteTichet(CerereTichet c) { return trimiteChei(cheiTichetNou(c)); }

QCoro::Task<QString> trimiteTichetScurt(CerereTichet c) { return trimiteChei(cheiTichetNouScurt(c)); }
