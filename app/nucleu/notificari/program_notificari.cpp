/*
 * Decides from three static settings whether a notification may be shown at a given moment. The
 * settings are filled from JSON text by the load, read by the allow test and turned back into JSON
 * for saving. Windows stay as raw maps in the settings and are converted to minutes and days at
 * each test, so an edit in place counts at once. Before a load the defaults hold, which allow
 * everything.
 */
#include "nucleu/notificari/program_notificari.h"

#include "nucleu/citire_unica.h"
#include "nucleu/store.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantList>

namespace {

// The load of this run: started by the first call, finished once the settings are in place.
CitireUnica& incarcare()
{
    static CitireUnica c;
    return c;
}

// The window as numbers: start and end minute and its days (empty: every day).
struct Interval {
    int de = 0;
    int pana = 0;
    QList<int> zile;
};

Interval interval(const QVariantMap& f)
{
    // A missing "de" or "pana" reads as "" and so becomes minute 0.
    Interval r {ProgramNotificari::minute(f.value(QStringLiteral("de")).toString()),
                ProgramNotificari::minute(f.value(QStringLiteral("pana")).toString()), {}};
    for (const QVariant& z : f.value(QStringLiteral("zile")).toList())
        r.zile.append(int(z.toDouble()));
    return r;
}

// Seconds are dropped: 21:59:59 is minute 1319, still before a limit of 22:00 (1320).
int minutulZilei(const QDateTime& local) { return local.time().hour() * 60 + local.time().minute(); }

int ziuaDinainte(int zi) { return zi == 1 ? 7 : zi - 1; }

} // namespace

int ProgramNotificari::minute(const QString& text)
{
    // "22:30" gives 22 * 60 + 30 = 1350; each piece is converted separately, so a bad one leaves
    // the other in force.
    const QStringList bucati = text.split(u':');
    bool ok = false;
    const int ore = bucati.first().trimmed().toInt(&ok);
    const int h = ok ? ore : 0;
    const int m = bucati.last().trimmed().toInt(&ok);
    return h * 60 + (ok ? m : 0);
}

void ProgramNotificari::citeste(const QString& json)
{
    // Reset first, so that text which is not an object leaves the defaults and not the previous
    // settings.
    oprit = false;
    liniste.reset();
    program.reset();
    const QJsonDocument d = QJsonDocument::fromJson(json.toUtf8());
    if (!d.isObject())
        return;
    const QJsonObject o = d.object();
    oprit = o.value(QStringLiteral("oprit")) == QJsonValue(true);
    if (o.value(QStringLiteral("liniste")).isObject())
        liniste = o.value(QStringLiteral("liniste")).toObject().toVariantMap();
    if (o.value(QStringLiteral("program")).isObject())
        program = o.value(QStringLiteral("program")).toObject().toVariantMap();
}

QCoro::Task<> ProgramNotificari::incarca()
{
    auto citire = incarcare().citeste(cheieStore, [](const QString& text) { citeste(text); });
    co_await citire;
}

QString ProgramNotificari::text()
{
    // Written by hand so that the keys keep their order: "oprit", "liniste", "program".
    auto fereastra = [](const std::optional<QVariantMap>& f) {
        return f ? QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(*f)).toJson(QJsonDocument::Compact))
                 : QStringLiteral("null");
    };
    // The three texts go in through one arg call, which replaces in a single pass: a "%2" inside a
    // window's own text stays as it is.
    return QStringLiteral("{\"oprit\":%1,\"liniste\":%2,\"program\":%3}")
        .arg(oprit ? QStringLiteral("true") : QStringLiteral("false"), fereastra(liniste), fereastra(program));
}

QCoro::Task<> ProgramNotificari::salveaza()
{
    co_await Store::_set(cheieStore, text());
}

bool ProgramNotificari::afaraProgram(const QDateTime& acum)
{
    if (!program)
        return false;
    const QDateTime local = acum.toLocalTime();
    const int m = minutulZilei(local);
    const int azi = local.date().dayOfWeek();
    Interval f = interval(*program);
    // The tests below ask whether a day is in the list, so "every day" has to be spelled out.
    if (f.zile.isEmpty())
        f.zile = {1, 2, 3, 4, 5, 6, 7};
    if (f.de == f.pana)
        return !f.zile.contains(azi);
    if (f.de < f.pana)
        return m < f.de || m >= f.pana || !f.zile.contains(azi);
    // Across midnight: the morning part belongs to the day before.
    if (m >= f.de)
        return !f.zile.contains(azi);
    // For 22:00 to 06:00 on day 1, Tuesday 12:00 (720) is past 360 and outside; Tuesday 05:00
    // (300) goes on to the test of Monday and is inside.
    if (m >= f.pana)
        return true;
    return !f.zile.contains(ziuaDinainte(azi));
}

bool ProgramNotificari::permis(const QString& tip, const QDateTime& acum)
{
    if (oprit)
        return false;
    if ((tip == u"detectie" || tip == u"alarma" || tip == u"acces") && afaraProgram(acum))
        return false;
    if (!liniste)
        return true;
    const QDateTime local = acum.toLocalTime();
    const int m = minutulZilei(local);
    const Interval f = interval(*liniste);
    if (f.de == f.pana)
        return true;
    // A window across midnight is the union of two pieces, evening or morning, hence "or" in place
    // of "and".
    const bool inauntru = f.de < f.pana ? (m >= f.de && m < f.pana) : (m >= f.de || m < f.pana);
    if (!inauntru)
        return true;
    if (f.zile.isEmpty())
        return false;
    int zi = local.date().dayOfWeek();
    // With 22:00 to 07:00 on day 5, Saturday 06:30 counts as Friday and is quiet, while Friday
    // 06:30 counts as Thursday and is allowed.
    if (f.de > f.pana && m < f.pana)
        zi = ziuaDinainte(zi);
    return !f.zile.contains(zi);
}

void ProgramNotificari::reseteaza()
{
    incarcare().uita();
    oprit = false;
    liniste.reset();
    program.reset();
}
