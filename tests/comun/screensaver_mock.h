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
#include "dbusmock_proces.h"

class MockScreensaver {
public:
    static inline const QString numeMock = QStringLiteral("org.freedesktop.ScreenSaver");
    static inline const QString caleMock = QStringLiteral("/org/freedesktop/ScreenSaver");

    // Whether the service's name is on the session bus.
    static bool peMagistrala()
    {
        return QDBusConnection::sessionBus().interface()->isServiceRegistered(numeMock).value();
    }

    bool porneste()
    {
        return p_.porneste({QStringLiteral("--template"), QStringLiteral(OSTREL_TESTE_DIR "/comun/screensaver_mock.py")});
    }
    void opreste() { p_.opreste(); }

    // The arguments of every call of `metoda` so far, in order.
    QList<QVariantList> apeluri(const QString& metoda) const { return p_.apeluri(metoda); }
    void golesteApelurile() const { p_.golesteApelurile(); }
    // The cookies granted so far, in order.
    QList<uint> acordate() const
    {
        const QDBusMessage r = p_.cheama(QStringLiteral("Acordate"), {}, QStringLiteral("org.ostrel.Test"));
        QList<uint> l;
        if (r.type() == QDBusMessage::ReplyMessage && !r.arguments().isEmpty())
            r.arguments().constFirst().value<QDBusArgument>() >> l;
        return l;
    }

private:
    ProcesDbusmock p_ {numeMock, caleMock};
};
