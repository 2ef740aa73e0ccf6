#pragma once
// Test helper: a python3-dbusmock service as a child process on the test's session bus, and
// what a test reads back through the mock's control interface (org.freedesktop.DBus.Mock).
// The service stand-ins (notificari_mock.h, screensaver_mock.h) are built on it.
//
//   ProcesDbusmock p(u"org.freedesktop.ScreenSaver"_s, u"/org/freedesktop/ScreenSaver"_s);
//   QVERIFY(p.porneste({u"--template"_s, u"screensaver_mock.py"_s}));
//   QList<QVariantList> a = p.apeluri(u"Inhibit"_s);   // every call, oldest first
//
// Run the test on a private bus (izolare.sh or keyring_privat.sh) so the bus is the test's own.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QTest>
#include <QVariantList>

class ProcesDbusmock {
public:
    static inline const QString mock = QStringLiteral("org.freedesktop.DBus.Mock");

    ProcesDbusmock(QString nume, QString cale) : nume_(std::move(nume)), cale_(std::move(cale)) {}
    ProcesDbusmock(const ProcesDbusmock&) = delete;
    ProcesDbusmock& operator=(const ProcesDbusmock&) = delete;
    ~ProcesDbusmock() { opreste(); }

    // Whether the service's name is on the session bus.
    bool peMagistrala() const { return QDBusConnection::sessionBus().interface()->isServiceRegistered(nume_).value(); }

    // Starts `python3 -m dbusmock ARGUMENTE` and waits until it owns the name.
    bool porneste(const QStringList& argumente)
    {
        opreste();
        p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p_.setStandardOutputFile(QProcess::nullDevice());
        p_.start(QStringLiteral("/usr/bin/python3"), QStringList {QStringLiteral("-m"), QStringLiteral("dbusmock")} + argumente);
        if (!p_.waitForStarted(10000))
            return false;
        return QTest::qWaitFor([this] { return peMagistrala(); }, 20000);
    }

    void opreste()
    {
        if (p_.state() == QProcess::NotRunning)
            return;
        p_.terminate();
        if (!p_.waitForFinished(5000)) {
            p_.kill();
            p_.waitForFinished(5000);
        }
        (void)QTest::qWaitFor([this] { return !peMagistrala(); }, 5000);
    }

    // The arguments of every call of `metoda` the service received, oldest first. Asked on the
    // same connection as the code under test, so every call that code sent before is in it.
    QList<QVariantList> apeluri(const QString& metoda) const
    {
        QDBusMessage m = QDBusMessage::createMethodCall(nume_, cale_, mock, QStringLiteral("GetMethodCalls"));
        m << metoda;
        const QDBusMessage r = QDBusConnection::sessionBus().call(m);
        QList<QVariantList> rezultat;
        if (r.type() != QDBusMessage::ReplyMessage || r.arguments().isEmpty())
            return rezultat;
        const QDBusArgument a = r.arguments().constFirst().value<QDBusArgument>();
        a.beginArray();
        while (!a.atEnd()) {
            quint64 moment = 0;
            QVariantList argumente;
            a.beginStructure();
            a >> moment;
            a.beginArray();
            while (!a.atEnd()) {
                QDBusVariant v;
                a >> v;
                argumente << v.variant();
            }
            a.endArray();
            a.endStructure();
            rezultat << argumente;
        }
        a.endArray();
        return rezultat;
    }

    // Calls a method of the service on `interfata` (the mock's control interface by default):
    // its answer; `apel` only whether it answered without an error.
    QDBusMessage cheama(const QString& metoda, const QVariantList& argumente = {}, const QString& interfata = mock) const
    {
        QDBusMessage m = QDBusMessage::createMethodCall(nume_, cale_, interfata, metoda);
        m.setArguments(argumente);
        return QDBusConnection::sessionBus().call(m);
    }
    bool apel(const QString& metoda, const QVariantList& argumente = {}) const
    {
        return cheama(metoda, argumente).type() == QDBusMessage::ReplyMessage;
    }

    bool golesteApelurile() const { return apel(QStringLiteral("ClearCalls")); }

private:
    QString nume_, cale_;
    QProcess p_;
};
