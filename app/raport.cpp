/*
 * Collects error and timing entries in one in-process list, oldest first, and hands out copies of
 * it.
 */
#include "raport.h"

#include <QDateTime>

namespace {
struct Stare {
    QList<QVariantMap> coada;
};
Stare& stare()
{
    static Stare s;
    return s;
}
} // namespace

void Raport::eroare(const QString& eroare, const QString& stiva, const QString& context)
{
    // "server" and "timeout" become "server: timeout". The cut to 480 comes after the join, so a
    // long error loses its end and keeps its label.
    const QString mesaj = context.isEmpty() ? eroare : context + QStringLiteral(": ") + eroare;
    stare().coada.append({{QStringLiteral("tip"), QStringLiteral("eroare")},
                          {QStringLiteral("mesaj"), mesaj.left(480)},
                          {QStringLiteral("detalii"), stiva.left(3000)},
                          {QStringLiteral("la"), QDateTime::currentDateTime().toString(Qt::ISODateWithMs)}});
}

void Raport::live(int ms, const QVariantMap& detalii)
{
    // "detalii" is a map here but a string in an error entry, so a reader of the list must look at
    // "tip" first.
    stare().coada.append({{QStringLiteral("tip"), QStringLiteral("live")},
                          {QStringLiteral("mesaj"), detalii.value(QStringLiteral("camera")).toString()},
                          {QStringLiteral("detalii"), detalii},
                          {QStringLiteral("ms"), ms},
                          {QStringLiteral("la"), QDateTime::currentDateTime().toString(Qt::ISODateWithMs)}});
}

QList<QVariantMap> Raport::coada() { return stare().coada; }

void Raport::reseteaza() { stare().coada.clear(); }
