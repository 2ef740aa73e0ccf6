#pragma once
// Error and timing reports to the backend: the application's only telemetry. Every
// subsystem calls it; it never fails, never blocks and never floods the backend.
#include <QList>
#include <QString>
#include <QVariantMap>

class Raport {
public:
    // Records an error that was swallowed or could not be handled. `context` is a short
    // Romanian label of the operation ("server", "PC: pornirea ferestrei", ...).
    static void eroare(const QString& eroare, const QString& stiva = {}, const QString& context = {});
    // Records how long a live picture took to start; `detalii` holds at least "camera".
    static void live(int ms, const QVariantMap& detalii);

    // The entries waiting to be sent (oldest first).
    static QList<QVariantMap> coada();
    // Forgets everything (tests).
    static void reseteaza();
};
