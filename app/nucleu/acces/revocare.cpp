/*
 * Runs the access revocation requests and prepares what their screen shows: the people to tick,
 * the action to confirm and the journal. cereRevocare sends one operation and stareRevocareDin
 * turns the reply into a whole new StareRevocare, so aleseRamase is there to carry the ticked keys
 * over to the new list of people. valideazaRevocare and the confirmation texts work on plain
 * values and send nothing, so the caller has to consult them before cereRevocare.
 */
#include "nucleu/acces/revocare.h"

#include "nucleu/acces/persoane_terminal.h"
#include "nucleu/api.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>

#include <QCoro/QCoroTask>

namespace acces {

namespace {
const QString punct = QStringLiteral(" · ");

// A missing or null list is empty and entries that are not maps are skipped, but any other value
// under the key throws, so a malformed reply is not mistaken for an empty one.
QList<QJsonObject> harti(const QJsonObject& r, QLatin1String cheie)
{
    const QJsonValue v = r.value(cheie);
    if (v.isUndefined() || v.isNull())
        return {};
    if (!v.isArray())
        throw ApiError(0, textNeasteptat);
    QList<QJsonObject> l;
    for (const QJsonValue& e : v.toArray())
        if (e.isObject())
            l.append(e.toObject());
    return l;
}

QString txt(const QJsonObject& o, const char* cheie) { return json::text(o.value(QLatin1String(cheie))); }
} // namespace

// The order matters: felRevocare falls back to the first entry. The list is a function static, so
// references to its entries stay valid after the call.
const QList<FelRevocare>& feluriRevocare()
{
    static const QList<FelRevocare> f {
        {QStringLiteral("suspenda"), QStringLiteral("Suspendă"), QStringLiteral("Nu mai intră; se poate reactiva")},
        {QStringLiteral("reactiveaza"), QStringLiteral("Reactivează"), QStringLiteral("Intră din nou oricând")},
        {QStringLiteral("card"), QStringLiteral("Doar cardurile"), QStringLiteral("Șterge cardurile persoanei")},
        {QStringLiteral("pin"), QStringLiteral("Doar PIN-ul"), QStringLiteral("Șterge codul PIN")},
        {QStringLiteral("tot"), QStringLiteral("Șterge persoana"), QStringLiteral("Card, față, amprentă, PIN: definitiv")},
    };
    return f;
}

const FelRevocare& felRevocare(const QString& cheie)
{
    for (const FelRevocare& f : feluriRevocare())
        if (f.cheie == cheie)
            return f;
    // An unknown key reads as "suspenda", so titluConfirmare and textConfirmare have a text for
    // any input.
    return feluriRevocare().first();
}

StareRevocare stareRevocareDin(const QJsonObject& r)
{
    StareRevocare s;
    s.terminale = harti(r, QLatin1String("terminale"));
    s.persoane = harti(r, QLatin1String("persoane"));
    s.jurnal = harti(r, QLatin1String("jurnal"));
    const QJsonValue m = r.value(QLatin1String("mesaje"));
    if (!m.isUndefined() && !m.isNull() && !m.isArray())
        throw ApiError(0, textNeasteptat);
    // toArray gives an empty array for a missing or null value, so only the wrong types had to be
    // refused above.
    for (const QJsonValue& e : m.toArray())
        if (e.isString())
            s.mesaje << e.toString();
    return s;
}

QCoro::Task<StareRevocare> cereRevocare(QString op, QJsonObject extra)
{
    // The operation goes first and the extra keys follow in QJsonObject's own sorted order. They
    // are appended, not merged, so extra must not hold an "op" of its own.
    Api::CheiOrdonate chei {{QStringLiteral("op"), op}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        chei.append({it.key(), it.value()});
    auto cerere = Api::postOrdonat(QStringLiteral("acs_revocare"), std::move(chei));
    const QJsonObject r = co_await cerere;
    co_return stareRevocareDin(r);
}

QString cheiePersoana(const QJsonObject& p) { return txt(p, "cheie"); }

QString titluPersoana(const QJsonObject& p)
{
    const QString nume = txt(p, "nume");
    return (nume.isEmpty() ? QStringLiteral("Fără nume") : nume) + QStringLiteral(" · nr. ") + txt(p, "nr");
}

// The terminal comes first, then only what the person has: a face, 2 fingerprints and no cards
// give "<terminal> · față · 2 amprente".
QString subtitluPersoana(const QJsonObject& p)
{
    QStringList parti {txt(p, "terminal")};
    if (json::adevarat(p.value(QLatin1String("fata"))))
        parti << QStringLiteral("față");
    const int amprente = numar(p, QStringLiteral("amprente"));
    if (amprente > 0)
        parti << QString::number(amprente) + QStringLiteral(" amprente");
    const int carduri = numar(p, QStringLiteral("carduri"));
    if (carduri > 0)
        parti << QString::number(carduri) + QStringLiteral(" carduri");
    return parti.join(punct);
}

bool treceFiltrul(const QJsonObject& p, const QString& cautare)
{
    const QString q = cautare.trimmed().toLower();
    if (q.isEmpty())
        return true;
    // Name and number are searched as one text, so "ana 12" finds Ana with number 12, while "12
    // ana" does not.
    return (txt(p, "nume") + u' ' + txt(p, "nr")).toLower().contains(q);
}

// Keeps the order of the ticks and drops the keys whose person is gone, so that a later operation
// does not name someone no longer listed.
QStringList aleseRamase(const QStringList& alese, const QList<QJsonObject>& persoane)
{
    QSet<QString> exista;
    for (const QJsonObject& p : persoane)
        exista.insert(cheiePersoana(p));
    QStringList r;
    for (const QString& c : alese)
        if (exista.contains(c))
            r << c;
    return r;
}

std::optional<QString> valideazaRevocare(int alese, const QString& motiv)
{
    if (alese < 1)
        return textBifeaza;
    // Blanks around the reason do not count: " ab " has two characters and is refused. The missing
    // selection is reported before the reason.
    if (motiv.trimmed().size() < 3)
        return textMotiv;
    return std::nullopt;
}

QString titluConfirmare(const QString& ce) { return felRevocare(ce).eticheta + u'?'; }

QString textConfirmare(const QString& ce, int alese)
{
    const QString cati = QString::number(alese) + (alese == 1 ? QStringLiteral(" persoană") : QStringLiteral(" persoane"))
        + QStringLiteral(". ");
    // The full deletion has its own sentence; the other actions reuse their description, so 3
    // people and "pin" give "3 persoane. Șterge codul PIN."
    if (ce == u"tot")
        return cati + QStringLiteral("Persoana se șterge definitiv de pe terminal (față, card, amprentă, PIN).");
    return cati + felRevocare(ce).descriere + u'.';
}

// Any state other than "ok" or "eroare", a missing one included, counts as still waiting.
StareJurnal stareJurnal(const QJsonObject& e)
{
    const QString s = txt(e, "stare");
    if (s == u"ok")
        return StareJurnal::ok;
    if (s == u"eroare")
        return StareJurnal::eroare;
    return StareJurnal::asteapta;
}

QString titluJurnal(const QJsonObject& e) { return txt(e, "nume") + punct + txt(e, "ce"); }

QString subtitluJurnal(const QJsonObject& e)
{
    QString s = _data(txt(e, "creat")) + punct + txt(e, "cine") + punct + txt(e, "motiv");
    // The result text is shown only for a failed entry.
    if (stareJurnal(e) == StareJurnal::eroare)
        s += punct + txt(e, "rezultat");
    return s;
}

// Shortens "2025-03-04T08:05:59Z" to "04.03 08:05". The zone is accepted but not applied, so the
// hour stays as written. Text of another form, or with an impossible date or time such as month
// 13, comes back unchanged.
QString _data(const QString& text)
{
    // The date, then "T" or a blank, then the time; seconds, fractions and a zone may follow.
    static const QRegularExpression forma(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})[T ](\\d{2}):(\\d{2})(?::(\\d{2})(?:[.,]\\d+)?)?(Z|[+-]\\d{2}(?::?\\d{2})?)?$"));
    const QRegularExpressionMatch m = forma.match(text.trimmed());
    if (!m.hasMatch())
        return text;
    const QDate zi(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime ora(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
    if (!zi.isValid() || !ora.isValid())
        return text;
    return zi.toString(QStringLiteral("dd.MM")) + u' ' + ora.toString(QStringLiteral("HH:mm"));
}

} // namespace acces
