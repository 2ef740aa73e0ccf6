#pragma once
// Test helper: python3-dbusmock's notification daemon (template "notification_daemon") as a
// child process on the test's own session bus, and what the test asks of it through the mock's
// control interface: the calls it received, signals sent from its connection (the owner of
// org.freedesktop.Notifications), and one-off failures.
//
//   DaemonNotificari d;
//   QVERIFY(d.porneste());                        // or porneste("body") for other capabilities
//   ... the code under test shows notifications ...
//   QList<ApelNotify> a = d.notify();             // every Notify, in order
//   d.emite("ActionInvoked", {uint(1), QStringLiteral("default")});
//
// Run the test under keyring_privat.sh so that the bus is the test's own.
#include "dbusmock_proces.h"

#include <QVariantMap>

// One Notify call as the daemon received it.
struct ApelNotify {
    QString aplicatie;
    uint inlocuieste = 0;
    QString icon;
    QString titlu;
    QString text;
    QStringList actiuni;
    QVariantMap indicii;
    int expira = 0;
};

class DaemonNotificari {
public:
    static inline const QString nume = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString cale = QStringLiteral("/org/freedesktop/Notifications");

    // Starts the daemon with the template's capabilities, or with `capabilitati` (separated by
    // blanks), and waits until it owns the name.
    bool porneste(const QString& capabilitati = {})
    {
        QStringList arg {QStringLiteral("--template"), QStringLiteral("notification_daemon")};
        if (!capabilitati.isNull())
            arg << QStringLiteral("-p") << QStringLiteral("{\"capabilities\": \"%1\"}").arg(capabilitati);
        return p_.porneste(arg);
    }

    void opreste() { p_.opreste(); }

    // The unique name of the daemon's connection.
    QString proprietar() const { return QDBusConnection::sessionBus().interface()->serviceOwner(nume).value(); }

    // The arguments of every call of `metoda` the daemon received, oldest first.
    QList<QVariantList> apeluri(const QString& metoda) const { return p_.apeluri(metoda); }

    QList<ApelNotify> notify() const
    {
        QList<ApelNotify> r;
        for (const QVariantList& a : apeluri(QStringLiteral("Notify"))) {
            if (a.size() != 8)
                continue;
            ApelNotify n;
            n.aplicatie = a[0].toString();
            n.inlocuieste = a[1].toUInt();
            n.icon = a[2].toString();
            n.titlu = a[3].toString();
            n.text = a[4].toString();
            n.actiuni = a[5].toStringList();
            n.indicii = a[6].canConvert<QDBusArgument>() ? qdbus_cast<QVariantMap>(a[6].value<QDBusArgument>()) : a[6].toMap();
            n.expira = a[7].toInt();
            r << n;
        }
        return r;
    }

    // The ids that CloseNotification was asked for, in order.
    QList<uint> inchideri() const
    {
        QList<uint> r;
        for (const QVariantList& a : apeluri(QStringLiteral("CloseNotification")))
            r << (a.isEmpty() ? 0u : a.first().toUInt());
        return r;
    }

    bool golesteApelurile() const { return p_.golesteApelurile(); }

    // Sends a signal of org.freedesktop.Notifications from the daemon's own connection.
    bool emite(const QString& semnal, const QString& semnatura, const QVariantList& argumente) const
    {
        QVariantList v;
        for (const QVariant& x : argumente)
            v << QVariant::fromValue(QDBusVariant(x));
        return apel(QStringLiteral("EmitSignal"), {QString(), semnal, semnatura, QVariant::fromValue(v)});
    }

    // The next Notify fails with an error; the ones after it work as before.
    bool notifyEsueazaOData() const
    {
        const QString cod = QStringLiteral(
            "if not getattr(self, 'esuat_odata', False):\n"
            "    self.esuat_odata = True\n"
            "    raise dbus.exceptions.DBusException('refuzat de test', name='org.freedesktop.DBus.Error.Failed')\n"
            "if args[1]:\n"
            "    ret = args[1]\n"
            "else:\n"
            "    ret = self.next_id\n"
            "    self.next_id += 1\n");
        return apel(QStringLiteral("AddMethod"), {nume, QStringLiteral("Notify"), QStringLiteral("susssasa{sv}i"), QStringLiteral("u"), cod});
    }

private:
    bool apel(const QString& metoda, const QVariantList& argumente) const { return p_.apel(metoda, argumente); }

    ProcesDbusmock p_ {nume, cale};
};

// A signal of org.freedesktop.Notifications sent by another connection than the daemon's.
inline bool emiteDinAltaConexiune(const QString& semnal, const QVariantList& argumente)
{
    QDBusConnection c = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("intrus"));
    QDBusMessage m = QDBusMessage::createSignal(DaemonNotificari::cale, DaemonNotificari::nume, semnal);
    m.setArguments(argumente);
    const bool ok = c.send(m);
    // Out before the connection goes.
    c.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                          QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    QDBusConnection::disconnectFromBus(QStringLiteral("intrus"));
    return ok;
}
