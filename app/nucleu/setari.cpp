/*
 * Copies a whole INI file into one process-wide map, which the lookups then read without touching
 * the disk. Before a load the map is empty, so they return the caller's fallback or an empty list.
 */
#include "nucleu/setari.h"

#include <QDir>
#include <QHash>
#include <QSettings>

namespace {
struct Date {
    QString cale;
    QHash<QString, QVariant> valori;
};
Date& date()
{
    static Date d;
    return d;
}
} // namespace

void Setari::incarca(const QString& dosarProgram)
{
    // A variable that is set but empty counts as unset.
    const QString din = qEnvironmentVariable("OSTREL_SETARI");
    incarcaFisier(din.isEmpty() ? QDir(dosarProgram).filePath(QStringLiteral("data/setari.ini")) : din);
}

void Setari::incarcaFisier(const QString& cale)
{
    Date& d = date();
    d.cale = cale;
    // Without this, a second load would keep keys absent from the new file, and earlier overrides.
    d.valori.clear();
    QSettings s(cale, QSettings::IniFormat);
    for (const QString& k : s.allKeys())
        d.valori.insert(k, s.value(k));
}

QString Setari::cale() { return date().cale; }

QString Setari::text(const QString& cheie, const QString& implicit)
{
    auto it = date().valori.constFind(cheie);
    return it == date().valori.cend() ? implicit : it->toString();
}

int Setari::numar(const QString& cheie, int implicit)
{
    bool ok = false;
    // A missing key yields empty text, which fails to parse like "12x" does, so both return
    // `implicit`.
    const int n = text(cheie).toInt(&ok);
    return ok ? n : implicit;
}

QStringList Setari::lista(const QString& cheie)
{
    auto it = date().valori.constFind(cheie);
    if (it == date().valori.cend())
        return {};
    // QSettings reads "a, b" as a list already; a single value stays one element.
    QStringList r = it->toStringList();
    for (QString& s : r)
        s = s.trimmed();
    // Must follow the trimming: "a, ,b" gives a, b only once the blank element has become empty.
    r.removeAll(QString());
    return r;
}

void Setari::seteaza(const QString& cheie, const QVariant& valoare) { date().valori.insert(cheie, valoare); }
