#pragma once
// The one device command: the backend action "comanda", which the backend hands on to a device
// as a named sub-command. Every subsystem that drives a device builds its body here.
//
//   co_await trimiteComanda(id, QStringLiteral("redenumire_canal"), {{"canal", 3}, {"nume", nume}});
//
// The body is `echipament` (the device identifier as text), then `actiune` (the sub-command),
// then the sub-command's own keys in the order given; it goes out in that order. A reply
// reaches the caller only when its `ok` is true: a refusal by the backend or by the device, a
// transport failure or a time-out arrives as ApiError (nucleu/eroare_api.h) with its text.
// In the reply, `gata` false means the command was passed on but the device has not answered
// yet (it may still take effect); `mesaj` is a text for the user (or, for a read command, a
// JSON text with what was read).
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <utility>

namespace QCoro { template <typename T> class Task; }

// A sub-command's own keys, in the order they are sent (the same list the backend client's
// ordered post takes).
using ParametriComanda = QList<std::pair<QString, QJsonValue>>;

// The body of a device command: `echipament`, `actiune`, then `parametri`. A parameter that
// repeats `echipament` or `actiune`, or names the request's own `act` or `dispozitiv`, is left
// out, so a command always goes as "comanda" to the device and sub-command named here.
ParametriComanda corpComanda(const QString& echipament, const QString& actiune, const ParametriComanda& parametri = {});

// Sends one device command and answers its reply. Throws ApiError.
QCoro::Task<QJsonObject> trimiteComanda(QString echipament, QString actiune, ParametriComanda parametri = {});

// The one message that tells the user how an accepted command went: the not-answered text when
// `gata` is false (whatever `mesaj` says), else `mesaj` in its text form (a number or an object
// too) when it is not empty, else "Gata.".
QString textRezultatComanda(const QJsonObject& raspuns);

inline const QString textComandaNeconfirmata =
    QStringLiteral("Comanda e trimisă; echipamentul n-a răspuns încă. Verifică peste un minut.");
inline const QString textComandaGata = QStringLiteral("Gata.");
