#include "nucleu/actualizare/anunt_actualizare.h"

#include "nucleu/api.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QRandomGenerator>

#include <QCoro/QCoroTask>

#include <cmath>

namespace actualizare {

namespace {

QString text(const QJsonObject& o, const char* cheie)
{
    const QJsonValue v = o.value(QLatin1String(cheie));
    return v.isString() ? v.toString() : QString();
}

// An integer of the reply: missing (or null) gives `implicit`; anything else that is not a
// whole number within 64 bits is refused.
bool intreg(const QJsonValue& v, qint64 implicit, qint64& rezultat)
{
    if (v.isUndefined() || v.isNull()) {
        rezultat = implicit;
        return true;
    }
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    // 2^63 itself is beyond qint64; every double below it converts exactly when it is whole.
    if (!std::isfinite(d) || d != std::floor(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0)
        return false;
    rezultat = qint64(d);
    return true;
}

} // namespace

Anunt citesteAnunt(const QJsonObject& raspuns)
{
    Anunt a;
    if (!intreg(raspuns.value(QLatin1String("build")), 0, a.build))
        throw std::runtime_error("versiune: build nu este un număr întreg");
    a.url = text(raspuns, "url");
    a.sha256 = text(raspuns, "sha256");
    a.semn = text(raspuns, "semn");
    a.obligatorie = raspuns.value(QLatin1String("obligatorie")).toBool(false);
    a.versiune = text(raspuns, "versiune");
    a.note = text(raspuns, "note");
    return a;
}

bool peOferta(const Anunt& a, qint64 buildLocal)
{
    return a.build > 0 && !a.url.isEmpty() && a.url.startsWith(QLatin1String("https://")) && buildLocal < a.build;
}

bool digestBineFormat(const QString& sha256)
{
    if (sha256.size() != 64)
        return false;
    for (const QChar c : sha256)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    return true;
}

QList<Noutate> noutatiNoi(const QJsonObject& raspuns, qint64 buildLocal)
{
    QList<Noutate> r;
    for (const QJsonValue& v : raspuns.value(QLatin1String("versiuni")).toArray()) {
        if (!v.isObject())
            continue;
        const QJsonObject o = v.toObject();
        Noutate n;
        // A build that is not a whole number counts as missing here: the notes are extra.
        if (!intreg(o.value(QLatin1String("build")), 0, n.build))
            n.build = 0;
        if (n.build <= buildLocal)
            continue;
        n.versiune = text(o, "versiune");
        n.data = text(o, "data");
        n.text = text(o, "text");
        r.append(n);
    }
    return r;
}

QString numeInstalator()
{
    QString nume = QStringLiteral("Ostrel-Zadeda-");
    for (int i = 0; i < 8; ++i)
        nume += QChar(u"0123456789abcdef"[QRandomGenerator::system()->bounded(16)]);
    return nume;
}

QStringList comutatoareInstalator()
{
    return {QStringLiteral("/SILENT"), QStringLiteral("/SP-"), QStringLiteral("/SUPPRESSMSGBOXES"),
            QStringLiteral("/CLOSEAPPLICATIONS"), QStringLiteral("/RESTARTAPPLICATIONS")};
}

// Each request is started in a statement of its own: GCC 12 may destroy temporaries of a
// co_await expression twice.
QCoro::Task<Anunt> cereAnunt(QString platforma, qint64 buildLocal)
{
    const QJsonObject corp {{QStringLiteral("platforma"), platforma}, {QStringLiteral("build_local"), buildLocal}};
    auto cerere = Api::post(QStringLiteral("versiune"), corp);
    const QJsonObject raspuns = co_await cerere;
    co_return citesteAnunt(raspuns);
}

QCoro::Task<QList<Noutate>> cereNoutati(QString platforma, qint64 buildLocal)
{
    auto cerere = Api::post(QStringLiteral("noutati"), QJsonObject {{QStringLiteral("platforma"), platforma}});
    const QJsonObject raspuns = co_await cerere;
    co_return noutatiNoi(raspuns, buildLocal);
}

} // namespace actualizare
