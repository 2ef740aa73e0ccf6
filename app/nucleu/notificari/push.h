#pragma once
// Notifications of the desktop program: while a user is signed in it asks the backend for them
// every 30 s (action "notificari"), shows each new one as a local desktop notification (at most
// five per poll, only when the user's schedule allows it), publishes status items and the
// unread count, and, when the user clicks a notification, publishes its payload so that the
// main frame opens the page or event it names.
//
//   Push::init(servicii->ia<platforma::Notificari>());   // start-up, once
//   Push::inregistreaza();                               // the main frame: a poll now
//   connect(&Push::deschide(), &NotificatorValoare::schimbat, ...);   // a clicked payload
//   co_await arataLocal({{"tip", "general"}, {"titlu", ...}, {"text", ...}});
//
// Which items count as new: the highest item id handled so far (the baseline) belongs to one
// session. The first successful poll of a session shows nothing and only sets the baseline, so
// what existed before is not shown; a new sign-in (a new session generation) starts again
// without one. Every item is handled once: one that failed to show is logged and not offered
// again. When more than five are new, the five newest (by id) are shown, oldest first; the
// rest count as seen.
//
// A reply is sifted on a worker thread (a long one is parsed there too, see nucleu/api.h), so
// a reply of any length keeps the UI thread free; only what a poll uses is kept: the highest
// id, the five items to show and at most the latest 20 status items newer than the baseline.
//
// Otherwise all on the UI thread. A poll that is asked for while one runs returns at once. A reply that
// arrives after the session changed is dropped. Payloads reach the debug log (category
// "ostrel.notificari") only through the redaction routine.
#include "nucleu/valoare_notificata.h"

#include <QCoroTask>
#include <QString>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <optional>

class Ceas;

namespace platforma {
class Notificari;
}

class Push {
public:
    static constexpr std::chrono::seconds interval {30};
    static constexpr int maximPePoll = 5;
    static inline const QString numeAplicatie = QStringLiteral("Ostrel Zadeda");

    // The payload of the notification the user clicked; the main frame takes it and sets it
    // back to none. The event opener sets it too, to ask for an event.
    static ValoareNotificata<std::optional<QVariantMap>>& deschide();
    // The latest status item: its `date` with "tip" = "stare" and "nid".
    static ValoareNotificata<std::optional<QVariantMap>>& stare();
    // An intercom call that ended: {"nid", "text"}.
    static ValoareNotificata<std::optional<QVariantMap>>& apelInchis();
    // Unread notifications: as the backend counts them until the user opens the page that lists
    // them; from then on only the unread ones that arrived since (see marcheazaVazute).
    static ValoareNotificata<int>& necitite();
    // The user looked at the notifications (the activity page opened): what the last poll knew
    // counts as seen. The count drops to 0 at once; later polls count only the unread items
    // newer than the newest known now (never more than the backend's own count). Called before
    // the session's first poll, that poll's items count as seen. A new session starts again
    // with the backend's count. UI thread only.
    static void marcheazaVazute();

    // Starts the local notifications (`local` may be null: nothing can be shown, the polling
    // and the unread count still run) and the 30-second polling, whose first tick comes 30 s
    // from now. The first call does the work; later calls do nothing. `ceas` times the polling
    // and gives the schedule its time (the system's clock when null); `generatie` tells the
    // session generation (the session object's when empty).
    static void init(platforma::Notificari* local, Ceas* ceas = nullptr, std::function<quint64()> generatie = {});
    // A poll now when a user is signed in, else nothing; not waited for.
    static void inregistreaza();
    // One poll; completes at once when nobody is signed in or a poll is running. Never throws.
    static QCoro::Task<> verifica();
    // Permission to show call notifications over full-screen windows: the Linux desktops need
    // none, so it does nothing.
    static void cereEcranComplet();

    // The highest item id handled in this session; -1 before its first successful poll.
    static qint64 ultimaVazuta();

    // Tests: stops the polling and forgets everything, notifiers included; `init` works again.
    static void reseteaza();

private:
    friend QCoro::Task<std::optional<QString>> arataLocal(QVariantMap payload);
};

// Shows, updates or withdraws one notification from a payload ("tip", "titlu", "text", "nid"
// and the kind's own keys):
// - "actualizare" for another platform than this build's ("platforma") is ignored;
// - "notif_upd" changes the notification shown under "pentru": withdraws it when "retrage" is
//   "1" (failures ignored), else shows the new title and text in its place, whatever the
//   schedule says;
// - every other kind is shown when the schedule allows it, under "nid" (or, without one, a
//   fresh id that no backend item uses), with the payload handed back on a click.
// Returns the failure's text when the desktop refused it, nothing otherwise (also when it was
// held back or ignored).
QCoro::Task<std::optional<QString>> arataLocal(QVariantMap payload);

// The channel of a notification kind: "alarma" alarme, "detectie" detectii, "acces" acces,
// "factura" facturi, "document" documente, "tichet" tichete, "apel" apel, anything else general.
QString canalPentru(const QString& tip);
