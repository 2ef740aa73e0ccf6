#pragma once
// Test helper: the freedesktop screen-saver service on the test run's private session bus,
// played by python3-dbusmock with the template screensaver_mock.py. The test asks it which
// calls it received and which cookies it granted.
//
//   MockScreensaver m;
//   QVERIFY(m.porneste());
//   ... the program inhibits and lifts ...
//   QCOMPARE(m.apeluri(u"Inhibit"_s).size(), 1);
//
// Header only: any test can include it (tests/comun is on every test's include path); the
// test links Qt6::DBus.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QTest>

class MockScreensaver {
public:
    static inline const QString numeMock = QStringLiteral("org.freedesktop.ScreenSaver");
    static inline const QString caleMock = QStringLiteral("/org/freedesktop/ScreenSaver");

    // Whether the service's name is on the session bus.
    static bool peMagistrala()
    {
        return QDBusConnection::sessionBus().interface()->isServiceRegistered(numeMock).value();
    }

    ~MockScreensaver() { opreste(); }

    bool porneste()
    {
        p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p_.setStandardOutputFile(QProcess::nullDevice());
        p_.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"),
                  QStringLiteral(OSTREL_TESTE_DIR "/comun/screensaver_mock.py")});
        return p_.waitForStarted(10000) && QTest::qWaitFor(peMagistrala, 10000);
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
        (void)QTest::qWaitFor([] { return !peMagistrala(); }, 5000);
    }

    // The arguments of every call of `metoda` so far, in order. Asked on the same connection
    // as the service under test, so every call it sent before is in the answer.
    QList<QVariantList> apeluri(const QString& metoda)
    {
        QDBusMessage m = QDBusMessage::createMethodCall(numeMock, caleMock, QStringLiteral("org.freedesktop.DBus.Mock"),
                                                        QStringLiteral("GetMethodCalls"));
        m << metoda;
        const QDBusMessage r = QDBusConnection::sessionBus().call(m);
        QList<QVariantList> lista;
        if (r.type() != QDBusMessage::ReplyMessage || r.arguments().isEmpty())
            return lista;
        const QDBusArgument a = r.arguments().constFirst().value<QDBusArgument>();
        a.beginArray();
        while (!a.atEnd()) {
            qulonglong cand = 0;
            QVariantList argumente;
            a.beginStructure();
            a >> cand >> argumente;
            a.endStructure();
            for (QVariant& v : argumente)
                if (v.canConvert<QDBusVariant>() && v.metaType() == QMetaType::fromType<QDBusVariant>())
                    v = v.value<QDBusVariant>().variant();
            lista << argumente;
        }
        a.endArray();
        return lista;
    }
    void golesteApelurile()
    {
        QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            numeMock, caleMock, QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("ClearCalls")));
    }
    // The cookies granted so far, in order.
    QList<uint> acordate()
    {
        const QDBusMessage r = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            numeMock, caleMock, QStringLiteral("org.ostrel.Test"), QStringLiteral("Acordate")));
        QList<uint> l;
        if (r.type() == QDBusMessage::ReplyMessage && !r.arguments().isEmpty())
            r.arguments().constFirst().value<QDBusArgument>() >> l;
        return l;
    }

private:
    QProcess p_;
};
