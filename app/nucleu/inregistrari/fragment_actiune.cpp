/*
 * Builds and sends the requests that keep, lock, delete or release a recorded interval, and
 * prepares the texts around them. A start text becomes a naive date-time, the two ends give a
 * duration, and actioneazaFragment checks that duration before it posts the body. When the backend
 * refuses at the limit, esteLimita recognises the error and salvateDin extracts the kept entries;
 * afiseazaSalvare formats one for display, and elibereazaFragment can release it. Success texts
 * for both calls come from mesajDin.
 */
#include "nucleu/inregistrari/fragment_actiune.h"

#include "nucleu/api.h"

#include <QDate>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTime>

#include <cmath>

namespace inregistrari {

namespace {
const QString prefixCloud = QStringLiteral("isup_");

QString doua(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
} // namespace

bool fragmentPermis(const Camera& camera)
{
    return camera.can(QStringLiteral("frag_blocare")) || camera.can(QStringLiteral("frag_stergere"));
}

bool fragmentPosibil(const Camera& camera) { return fragmentPermis(camera) || camera.id().startsWith(prefixCloud); }

std::optional<QDateTime> _dinStart(const QString& start)
{
    // Anchored at the start alone, so a suffix after the seconds is accepted. The expression is
    // static to be compiled once.
    static const QRegularExpression re(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})T(\\d{2})(\\d{2})(\\d{2})"));
    const QRegularExpressionMatch m = re.match(start);
    if (!m.hasMatch())
        return std::nullopt;
    auto n = [&](int i) { return m.captured(i).toInt(); };
    const QDate zi(n(1), n(2), n(3));
    const QTime ora(n(4), n(5), n(6));
    // The pattern checks digits, not the calendar: 20240231T100000 matches but is refused here, as
    // 31 February does not exist.
    if (!zi.isValid() || !ora.isValid())
        return std::nullopt;
    return QDateTime(zi, ora, Qt::UTC);
}

// Writes the form that _dinStart reads: 5 March 2024, 07:08:09 becomes 20240305T070809. The
// padding matters because that reader splits the text by position.
QString _laStart(const QDateTime& t)
{
    const QDate z = t.date();
    const QTime o = t.time();
    return QString::number(z.year()) + doua(z.month()) + doua(z.day()) + u'T' + doua(o.hour()) + doua(o.minute())
        + doua(o.second());
}

QDateTime startInitial(const QString& start, const QDateTime& acumLocal)
{
    if (std::optional<QDateTime> t = _dinStart(start))
        return *t;
    // Whole seconds, on the naive camera-local clock.
    QDateTime acum(acumLocal.date(), acumLocal.time(), Qt::UTC);
    // Milliseconds are cut because the start text carries whole seconds; the start shown then
    // equals the start sent.
    acum = acum.addMSecs(-acum.time().msec());
    return acum.addSecs(-300);
}

qint64 _durata(const QDateTime& de, const QDateTime& pana) { return de.secsTo(pana); }

QString textDurata(qint64 durata)
{
    if (durata <= 0)
        return QStringLiteral("Sfârșitul trebuie să fie după început.");
    QString t = QStringLiteral("Durata: ");
    if (durata >= 3600)
        t += QString::number(durata / 3600) + QStringLiteral(" h ");
    // For 3725 s the hour part is 1 and the rest 125, giving 2 min 5 s. Durations above the
    // maximum are still written out; durataRosie marks them.
    const qint64 rest = durata % 3600;
    t += QString::number(rest / 60) + QStringLiteral(" min ") + QString::number(rest % 60);
    return t + QStringLiteral(" s · cel mult 6 ore; blocate + salvate: cel mult 6 ore pe cameră");
}

// Looser than verificaDurata at the low end: 5 s is not red, yet it is refused when the action is
// sent.
bool durataRosie(qint64 durata) { return durata < 1 || durata > durataMaxima; }

void verificaDurata(qint64 durata)
{
    if (durata < durataMinima || durata > durataMaxima)
        throw ApiError(400, QStringLiteral("Intervalul trebuie să aibă între 10 secunde și 6 ore (verifică ora de "
                                           "început și de sfârșit)."));
}

QJsonObject corpActiune(const QString& camera, const QDateTime& de, qint64 durata, const QString& actiune)
{
    return {{QStringLiteral("camera"), camera},
            {QStringLiteral("start"), _laStart(de)},
            {QStringLiteral("durata"), durata},
            {QStringLiteral("actiune"), actiune}};
}

// Takes JSON values rather than strings so that an `id` goes back with the type it came with,
// number or text.
QJsonObject corpEliberare(const QJsonValue& camera, const QJsonValue& id)
{
    return {{QStringLiteral("camera"), camera}, {QStringLiteral("actiune"), QStringLiteral("deblocheaza")},
            {QStringLiteral("id"), id}};
}

namespace {

// The text a done action shows: the reply's `mesaj`, "Gata." without one.
QString mesajDin(const QJsonObject& r)
{
    const QString mesaj = json::text(r.value(QLatin1String("mesaj")));
    return mesaj.isEmpty() ? QStringLiteral("Gata.") : mesaj;
}

} // namespace

QCoro::Task<QString> actioneazaFragment(QString camera, QDateTime de, QDateTime pana, QString actiune)
{
    const qint64 durata = _durata(de, pana);
    // Must stay ahead of the post. The exception is kept in the task and reaches the caller when
    // it awaits the result.
    verificaDurata(durata);
    const QString act = QStringLiteral("fragment_actiune");
    const QJsonObject corp = corpActiune(camera, de, durata, actiune);
    const QJsonObject r = co_await Api::post(act, corp);
    co_return mesajDin(r);
}

QCoro::Task<QString> elibereazaFragment(QJsonObject salvare)
{
    const QString act = QStringLiteral("fragment_actiune");
    const QJsonObject corp = corpEliberare(salvare.value(QLatin1String("camera")), salvare.value(QLatin1String("id")));
    const QJsonObject r = co_await Api::post(act, corp);
    co_return mesajDin(r);
}

// Code 409 alone is not enough: without a true `limita` the error is treated as an ordinary
// failure.
bool esteLimita(const ApiError& e) { return e.code == 409 && e.date.value(QLatin1String("limita")) == QJsonValue(true); }

QList<QJsonObject> salvateDin(const ApiError& e)
{
    QList<QJsonObject> r;
    // A missing or non-list `salvate` converts to an empty array, so the loop does not run.
    for (const QJsonValue& v : e.date.value(QLatin1String("salvate")).toArray())
        if (v.isObject())
            r.append(v.toObject());
    return r;
}

QString textStartSalvare(const QString& start)
{
    QString t = start;
    // Works on the copy `t`, so that the early returns below can give back `start` untouched, its
    // blank included.
    const qsizetype blanc = t.indexOf(u' ');
    if (blanc >= 0)
        t[blanc] = u'T';
    // An ISO date-time; its own fields are shown, whatever zone it names.
    static const QRegularExpression re(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2})(?::(\\d{2})(?:[.,]\\d+)?)?(?:Z|[+-]\\d{2}(?::?\\d{2})?)?$"));
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch())
        return start;
    auto n = [&](int i) { return m.captured(i).toInt(); };
    if (!QDate(n(1), n(2), n(3)).isValid() || !QTime(n(4), n(5), m.captured(6).isEmpty() ? 0 : n(6)).isValid())
        return start;
    return doua(n(3)) + u'.' + doua(n(2)) + u' ' + doua(n(4)) + u':' + doua(n(5));
}

QString textLungime(double secunde)
{
    // An infinite or NaN length must go before the cast to an integer below, which has no defined
    // result for it.
    if (!std::isfinite(secunde))
        secunde = 0;
    if (secunde < 3600)
        return QString::number(qint64(std::ceil(secunde / 60))) + QStringLiteral(" min");
    // The number is formatted with a point whatever the locale, so the replacement reliably yields
    // the comma. Exactly 3600 s lands here and reads "1,0 h", while 3599 s reads "60 min".
    return QString::number(secunde / 3600, 'f', 1).replace(u'.', u',') + QStringLiteral(" h");
}

QString textCameraSalvare(const QString& camera)
{
    QString t = camera;
    // "isup_AB_c2" becomes "AB · camera 2". Both edits change the string in place and act on every
    // occurrence, hence the copy.
    return t.remove(prefixCloud).replace(QStringLiteral("_c"), QStringLiteral(" · camera "));
}

SalvareAfisata afiseazaSalvare(const QJsonObject& salvare)
{
    SalvareAfisata a;
    a.salvat = salvare.value(QLatin1String("tip")) == QJsonValue(QStringLiteral("salvat"));
    // A `secunde` that is missing or not a number converts to 0 and shows as "0 min".
    a.titlu = textStartSalvare(json::text(salvare.value(QLatin1String("start")))) + QStringLiteral(" · ")
        + textLungime(salvare.value(QLatin1String("secunde")).toDouble());
    a.subtitlu = textCameraSalvare(json::text(salvare.value(QLatin1String("camera"))));
    return a;
}

} // namespace inregistrari
