#pragma once
// Error and timing reports to the backend: the application's only telemetry. Every
// subsystem calls it; it never fails, never blocks and never floods the backend: each error
// text is sent at most once per run, the queue holds at most 60 entries, and a batch leaves
// at most every 20 seconds. Everything queued passes through the redaction routine first.
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <QCoroTask>

#include <chrono>
#include <functional>

class Raport {
public:
    // Records an error that was swallowed or could not be handled. `context` is a short
    // Romanian label of the operation ("server", "PC: pornirea ferestrei", ...).
    static void eroare(const QString& eroare, const QString& stiva = {}, const QString& context = {});
    // Records how long a live picture took to start; `detalii` holds at least "camera".
    static void live(int ms, const QVariantMap& detalii);

    // Carries one batch to the backend. The backend client installs it
    // (`Api::legaRapoartele`), so the reports need nothing of it; without one a batch is
    // dropped. A failure it throws loses the batch.
    using Trimitator = std::function<QCoro::Task<>(QJsonObject lot)>;
    static void seteazaTrimitator(Trimitator trimitator);

    // Sends the queue as one batch; run by the timer. Never throws.
    static QCoro::Task<> trimite();

    // The entries waiting to be sent (oldest first).
    static QList<QVariantMap> coada();
    // Whether a batch is scheduled.
    static bool programat();
    // The version text sent with every batch: the version, "+" and the build number modulo 1000.
    static QString textVersiune(const QString& versiune, const QString& build);

    // Tests: the delay before a batch leaves (20 s); zero restores it. Forgets everything.
    static void seteazaIntarziere(std::chrono::milliseconds intarziere);
    static void reseteaza();
};
