#include "nucleu/buton.h"

#include "nucleu/modele.h"

#include <QJsonArray>

#include <limits>

namespace {

// The value's text form read as a decimal integer (surrounding blanks allowed); 0 otherwise.
qint64 intregDinText(const QJsonValue& v)
{
    bool ok = false;
    const qint64 n = json::text(v).trimmed().toLongLong(&ok, 10);
    return ok ? n : 0;
}

} // namespace

Buton Buton::fromJson(const QJsonObject& o)
{
    Buton b;
    b.id = intregDinText(o.value(QLatin1String("id")));
    b.nume = json::text(o.value(QLatin1String("nume")));
    b.echipament = json::text(o.value(QLatin1String("echipament")));
    b.loc = json::text(o.value(QLatin1String("loc")));
    const qint64 canal = intregDinText(o.value(QLatin1String("canal")));
    b.canal = canal >= std::numeric_limits<int>::min() && canal <= std::numeric_limits<int>::max() ? int(canal) : 0;
    const QJsonValue online = o.value(QLatin1String("online"));
    b.online = !(online.isBool() && !online.toBool());
    return b;
}

QList<Buton> Buton::dinLista(const QJsonValue& valoare)
{
    QList<Buton> butoane;
    if (!valoare.isArray())
        return butoane;
    for (const QJsonValue& e : valoare.toArray()) {
        if (!e.isObject())
            continue;
        Buton b = fromJson(e.toObject());
        if (b.id > 0)
            butoane.append(std::move(b));
    }
    return butoane;
}

FelButon felButon(const QString& nume)
{
    // Backends and older devices often write the cedilla letters for ș and ț: they name the
    // same door. Lower-casing first folds both cases onto the small letters.
    QString n = nume.toLower();
    n.replace(QChar(0x015F), QChar(0x0219)).replace(QChar(0x0163), QChar(0x021B));
    auto are = [&n](const char16_t* s) { return n.contains(QStringView(s)); };
    if (are(u"sir"))
        return FelButon::Sirena;
    if (are(u"lumin") || are(u"bec") || are(u"proiector"))
        return FelButon::Lumina;
    if (are(u"poart") || are(u"u\u0219") || are(u"usa"))
        return FelButon::Usa;
    return FelButon::Altul;
}
