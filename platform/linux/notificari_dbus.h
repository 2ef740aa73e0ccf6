#pragma once
// Local notifications on Linux: the desktop's notification service
// (org.freedesktop.Notifications) over the session bus.
//
// - Showing: `Notify` with the application's name, the action "default" (a click on the
//   notification), the hint "desktop-entry", urgency critical for an urgent notification and
//   normal otherwise; `replaces_id` is the server's id of the notification shown earlier under
//   the same application id. Where the server renders markup in the body (capability
//   "body-markup", asked once per server), title and body are escaped, so backend text is
//   always shown as it was written.
// - Withdrawing: `CloseNotification` of the server's id.
// - Clicks and closings: the signals `ActionInvoked` (key "default") and `NotificationClosed`.
//   Anyone on the bus can send a signal that looks like them, so one counts only when its
//   sender is the connection that owns the service's name at that moment, and only for a
//   server id that this process got back from `Notify`.
// - The protocol carries no payload: the payload stays here, in a map from the server's id.
//   The map keeps the 256 newest notifications; a click on an older one is ignored.
//
// Available while some connection owns the name (told after `init`). A notification shown
// while none does still goes out, so that a service started on demand (D-Bus activation)
// shows it; where nothing can start one, the call fails and the failure is the answer.
// Everything runs on the UI thread; the D-Bus calls never block it.
#include "notificari.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QPromise>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>

class QDBusMessage;
class QDBusServiceWatcher;

namespace platforma {

class NotificariDBus final : public QObject, public Notificari {
    Q_OBJECT
public:
    static constexpr const char* serviciu = "org.freedesktop.Notifications";
    static constexpr const char* cale = "/org/freedesktop/Notifications";
    static constexpr int pastrate = 256;

    explicit NotificariDBus(QDBusConnection conexiune = QDBusConnection::sessionBus(), QObject* parinte = nullptr);
    ~NotificariDBus() override;

    bool disponibil() const override { return !proprietar_.isEmpty(); }
    QFuture<QString> init(const Initializare& initializare) override;
    QFuture<QString> arata(const Notificare& n) override;
    QFuture<QString> retrage(qint64 id) override;

    // The server's id of the notification shown under `id`, or nothing.
    std::optional<uint> idServer(qint64 id) const;

private Q_SLOTS:
    void actiune(uint idServer, const QString& cheie, const QDBusMessage& mesaj);
    void inchisa(uint idServer, uint motiv, const QDBusMessage& mesaj);

private:
    struct Afisata {
        qint64 id = 0;
        QString payload;
    };
    void proprietarNou(const QString& proprietar);
    void tine(uint idServer, qint64 id, const QString& payload);
    void uita(uint idServer);
    void trimiteNotify(const Notificare& n, bool marcaj, std::shared_ptr<QPromise<QString>> p);

    QDBusConnection c_;
    QDBusServiceWatcher* paznic_ = nullptr;
    bool pornit_ = false;
    Initializare init_;
    QString proprietar_;                      // unique name of the service's owner; "" when none
    std::optional<QStringList> capabilitati_; // of the current owner, once asked
    QHash<qint64, uint> server_;              // application id -> server id
    QHash<uint, Afisata> afisate_;            // server id -> what it was shown for
    std::deque<uint> ordine_;                 // server ids, oldest first
};

} // namespace platforma
