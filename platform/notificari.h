#pragma once
// 12. Local desktop notifications: show one under the application's own id with a payload,
// replace it by showing again under the same id, withdraw it, and learn which one the user
// clicked (its payload comes back) and which ones the desktop closed.
//
// The ids are the application's own (any 64-bit value); the platform maps them to its own.
// A click or a closing is told only for a notification that this process showed, and only
// when the desktop's notification service itself sent it.
//
//   auto* n = servicii.ia<platforma::Notificari>();
//   n->init({.aplicatie = "Ostrel Zadeda", .intrareDesktop = "ostrel-zadeda",
//            .laClic = [](const QString& payload) { ... }});
//   QString eroare = co_await n->arata({.id = 7, .titlu = ..., .text = ..., .payload = "{...}"});
//   co_await n->retrage(7);
#include "servicii.h"

#include <QFuture>
#include <QString>

#include <functional>

namespace platforma {

class Notificari : public Serviciu {
public:
    static constexpr TipServiciu Tip = TipServiciu::Notificari;
    TipServiciu tip() const override { return Tip; }
    QString nume() const override { return QStringLiteral("notificări"); }

    struct Initializare {
        QString aplicatie;        // the application's name, as the desktop shows it
        QString intrareDesktop;   // the desktop entry (file name without ".desktop") it belongs to
        // A notification shown by this process was clicked: its payload, on the UI thread.
        std::function<void(const QString& payload)> laClic;
        // The desktop closed a notification shown by this process (the user dismissed it, it
        // expired, or it was withdrawn): its id, on the UI thread.
        std::function<void(qint64 id)> laInchidere;
    };

    struct Notificare {
        qint64 id = 0;         // the application's id; showing again under it replaces the earlier one
        QString titlu;         // plain text
        QString text;          // plain text
        QString canal;         // the application's channel key, where the platform lists channels
        bool urgenta = false;  // the most urgent presentation the platform has (an intercom call)
        QString payload;       // handed back unchanged when the user clicks it
    };

    // Starts listening to the desktop. Call once, before the first notification; later calls
    // only replace the handlers. The answer is empty, or why notifications cannot be shown now
    // (they may become available later, when a notification service appears).
    virtual QFuture<QString> init(const Initializare& initializare) = 0;
    // Shows `n`, or replaces the notification shown before under `n.id`. The answer is empty
    // once the desktop has it, else the failure's text.
    virtual QFuture<QString> arata(const Notificare& n) = 0;
    // Withdraws the notification shown under `id`. The answer is empty when it is gone (or was
    // never shown), else the failure's text.
    virtual QFuture<QString> retrage(qint64 id) = 0;
};

} // namespace platforma
