/*
 * Prepares the camera screen's plate and face searches, sends them, and turns the results into
 * titles, times and jump targets. cereRezultate posts the request and hands the reply to
 * rezultateDin, which keeps the objects as they came; their texts are computed from them later,
 * when asked for. The subtitle and the target both read the time through oraRezultat, so a result
 * without a readable time gets an empty subtitle and no target. Nothing is kept between calls but
 * the compiled patterns.
 */
#include "nucleu/camera/cautari_camera.h"

#include "nucleu/api.h"
#include "nucleu/evenimente/ceas_camera.h"
#include "nucleu/evenimente/data_ora.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <QCoro/QCoroTask>

#include <algorithm>

namespace cautari {

QString normalizeazaPlacuta(const QString& text)
{
    static const QRegularExpression altceva(QStringLiteral("[^A-Z0-9]"));
    // Upper case has to come first because the pattern knows only capitals: "b-12 x" becomes "B-12
    // X", then "B12X". The other order would leave just "12".
    return text.toUpper().remove(altceva);
}

QDate inceputCautarePlacuta(QDate azi)
{
    // 7776000 s back from the day's midnight: 90 calendar days, whatever the month lengths.
    return azi.addDays(-90);
}

QString titluCautarePlacuta(const QString& placuta)
{
    return QStringLiteral("Număr „") + placuta + QStringLiteral("”");
}

QString golCautarePlacuta(const QString& placuta)
{
    return QStringLiteral("Niciun vehicul cu numărul „") + placuta + QStringLiteral("” în ultimele 90 de zile.");
}

QString titluRezultat(const QJsonObject& rezultat)
{
    const QString placuta = rezultat.value(QLatin1String("placuta")).toString();
    if (!placuta.isEmpty())
        return placuta;
    // The match needs at least one character before the colon: "Vehicul: alb" gives "alb", while a
    // text without a colon, or starting with one, stays whole.
    static const QRegularExpression eticheta(QStringLiteral("^[^:]+:\\s*"));
    return rezultat.value(QLatin1String("descriere")).toString().remove(eticheta);
}

std::optional<QDateTime> oraRezultat(const QJsonObject& rezultat, int tz)
{
    const QJsonValue ora = rezultat.value(QLatin1String("ora"));
    if (!ora.isString())
        return std::nullopt;
    return citesteDataOra(ora.toString(), tz);
}

QString subtitluRezultat(const QJsonObject& rezultat, int tz)
{
    const std::optional<QDateTime> ora = oraRezultat(rezultat, tz);
    if (!ora)
        return {};
    const QDate d = ora->date();
    return QString::number(d.day()) + u' ' + lunaScurta(d.month()) + u' ' + QString::number(d.year())
        + QStringLiteral(" · ") + ora->time().toString(QStringLiteral("HH:mm:ss"));
}

std::optional<TintaRezultat> tintaRezultat(const QJsonObject& rezultat, int tz)
{
    const std::optional<QDateTime> ora = oraRezultat(rezultat, tz);
    if (!ora)
        return std::nullopt;
    const QTime t = ora->time();
    // 09:00:00 is second 32400 and gives 32397. 00:00:02 would give -1 and is held at 0, so the
    // lead never reaches into the day before.
    return TintaRezultat {ora->date(), std::clamp(t.hour() * 3600 + t.minute() * 60 + t.second() - 3, 0, 86399)};
}

QString textMarcajInLucru(const QString& text)
{
    return (text.isEmpty() ? QStringLiteral("Se pregătește…") : text)
        + QStringLiteral(". Când e gata apare verde (salvat) sau negru (blocat) și primești notificare. "
                         "Estimarea se recalculează pe parcurs.");
}

QString numeFisierClip(const QString& numeCamera, qint64 id)
{
    // The + makes a whole run one hyphen: " / " in "Curte / Spate" becomes a single "-". A name
    // that begins or ends with such a run leaves two hyphens beside the fixed parts.
    static const QRegularExpression altceva(QStringLiteral("[^A-Za-z0-9]+"));
    return QStringLiteral("ostrel-") + QString(numeCamera).replace(altceva, QStringLiteral("-")) + QStringLiteral("-clip-")
        + QString::number(id) + QStringLiteral(".mp4");
}

QList<QJsonObject> rezultateDin(const QJsonObject& raspuns)
{
    const QJsonValue lista = raspuns.value(QLatin1String("evenimente"));
    // An empty list is a valid answer without results; a missing list or another type throws.
    if (!lista.isArray())
        throw ApiError(0, textRaspunsEvenimente, raspuns);
    QList<QJsonObject> r;
    for (const QJsonValue& v : lista.toArray())
        if (v.isObject())
            r.append(v.toObject());
    return r;
}

// Started in a statement of its own: GCC 12 may destroy temporaries of a co_await expression
// twice.
QCoro::Task<QList<QJsonObject>> cereRezultate(CerereEvenimente chei)
{
    auto t = Api::post(actEvenimente, chei.corp());
    const QJsonObject raspuns = co_await t;
    // What rezultateDin throws leaves through the task and reaches the caller that awaits it.
    co_return rezultateDin(raspuns);
}

} // namespace cautari
