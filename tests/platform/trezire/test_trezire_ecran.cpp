// Keeping the screen awake on the test run's private session bus, with python3-dbusmock as the
// freedesktop screen-saver service: however many holders hold, in whatever order they let go,
// the service sees one Inhibit and one UnInhibit with the cookie it granted; without the
// service nothing is held and nothing fails.
#include "screensaver_mock.h"
#include "trezire_ecran_linux.h"

#include <QTest>

#include <map>
#include <memory>

using platforma::DetinatorTrezire;
using platforma::TrezireEcranLinux;

class TestTrezireEcran : public QObject {
    Q_OBJECT

    MockScreensaver m_mock;

    // Checks, after the service has settled, that the screen saver saw exactly one Inhibit
    // (named after the program, with a reason) and, when `ridicat`, one UnInhibit with the
    // cookie that Inhibit got.
    void oInhibare(TrezireEcranLinux& s, bool ridicat)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!s.cerereInCurs(), 5000);
        if (ridicat)
            QTRY_COMPARE_WITH_TIMEOUT(m_mock.apeluri(QStringLiteral("UnInhibit")).size(), 1, 5000);
        const QList<QVariantList> inhibit = m_mock.apeluri(QStringLiteral("Inhibit"));
        QCOMPARE(inhibit.size(), 1);
        QCOMPARE(inhibit[0].size(), 2);
        QCOMPARE(inhibit[0][0].toString(), QCoreApplication::applicationName());
        QVERIFY(!inhibit[0][1].toString().isEmpty());
        const QList<QVariantList> ridicari = m_mock.apeluri(QStringLiteral("UnInhibit"));
        QCOMPARE(ridicari.size(), ridicat ? 1 : 0);
        QCOMPARE(s.activa(), !ridicat);
        if (ridicat)
            QCOMPARE(ridicari[0], QVariantList {QVariant(m_mock.acordate().last())});
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "needs the test run's session bus");
        QVERIFY(!MockScreensaver::peMagistrala());
        QVERIFY(m_mock.porneste());
    }
    void init() { m_mock.golesteApelurile(); }

    // Three holders a, b and c; b holds twice. Each step lets one go: a letter releases it
    // (twice for b when it appears twice), "~" and a letter destroys it.
    void treiDetinatori_data()
    {
        QTest::addColumn<QStringList>("pasi");
        QTest::addColumn<bool>("asteaptaCookie"); // let go only once the inhibition is granted
        QTest::newRow("a b c") << QStringList {"a", "b", "c"} << true;
        QTest::newRow("c b a, b de doua ori") << QStringList {"c", "b", "b", "a"} << true;
        QTest::newRow("b a c") << QStringList {"b", "a", "c"} << true;
        QTest::newRow("distruse") << QStringList {"~c", "a", "~b"} << true;
        QTest::newRow("eliberate inainte de raspuns") << QStringList {"b", "~a", "c"} << false;
    }
    void treiDetinatori()
    {
        QFETCH(QStringList, pasi);
        QFETCH(bool, asteaptaCookie);
        TrezireEcranLinux s;
        QVERIFY(s.disponibil());
        std::map<QString, std::unique_ptr<DetinatorTrezire>> d;
        for (const char* n : {"a", "b", "c"})
            d[QString::fromLatin1(n)] = std::make_unique<DetinatorTrezire>(&s);
        d["a"]->tine();
        d["b"]->tine();
        d["b"]->tine(); // a start that keeps awake again holds once
        d["c"]->tine();
        QCOMPARE(s.detinatori(), 3);
        if (asteaptaCookie) {
            QTRY_VERIFY_WITH_TIMEOUT(s.activa(), 5000);
            oInhibare(s, false);
            if (QTest::currentTestFailed())
                return;
        }
        for (int i = 0; i < pasi.size(); ++i) {
            const QString& p = pasi[i];
            if (p.startsWith(u'~'))
                d.erase(p.mid(1));
            else
                d[p]->elibereaza();
            // Until the last holder lets go nothing is lifted.
            if (asteaptaCookie && i + 1 < pasi.size()) {
                QVERIFY(s.detinatori() > 0);
                QVERIFY(m_mock.apeluri(QStringLiteral("UnInhibit")).isEmpty());
                QVERIFY(s.activa());
            }
        }
        QCOMPARE(s.detinatori(), 0);
        oInhibare(s, true);
    }

    // Holding again after the last release asks for a new inhibition, once.
    void dinNou()
    {
        TrezireEcranLinux s;
        DetinatorTrezire a(&s);
        a.tine();
        QTRY_VERIFY_WITH_TIMEOUT(s.activa(), 5000);
        a.elibereaza();
        a.elibereaza();
        QTRY_COMPARE_WITH_TIMEOUT(m_mock.apeluri(QStringLiteral("UnInhibit")).size(), 1, 5000);
        m_mock.golesteApelurile();
        a.tine();
        QTRY_VERIFY_WITH_TIMEOUT(s.activa(), 5000);
        a.elibereaza();
        oInhibare(s, true);
    }

    // The service goes before its holders (the end of the program): it lifts its inhibition,
    // and the holders that go after it do nothing.
    void serviciulPleacaPrimul()
    {
        auto s = std::make_unique<TrezireEcranLinux>();
        DetinatorTrezire a(s.get());
        DetinatorTrezire b(s.get());
        a.tine();
        b.tine();
        QTRY_VERIFY_WITH_TIMEOUT(s->activa(), 5000);
        const uint cookie = m_mock.acordate().last();
        s.reset();
        QTRY_COMPARE_WITH_TIMEOUT(m_mock.apeluri(QStringLiteral("UnInhibit")), QList<QVariantList> {{QVariant(cookie)}}, 5000);
        a.elibereaza();
        b.tine();
        QCOMPARE(m_mock.apeluri(QStringLiteral("Inhibit")).size(), 1);
        QCOMPARE(m_mock.apeluri(QStringLiteral("UnInhibit")).size(), 1);
    }

    // A holder without a service holds nothing and fails nothing.
    void faraServiciu()
    {
        DetinatorTrezire d;
        d.tine();
        QVERIFY(!d.tinut());
        d.elibereaza();
    }

    // Without the screen-saver service on the bus: unavailable, nothing held, no error; the
    // release sends nothing to a service that appeared since, and the next hold asks it.
    void faraServiciuPeMagistrala()
    {
        m_mock.opreste();
        TrezireEcranLinux s;
        QVERIFY(!s.disponibil());
        DetinatorTrezire a(&s);
        DetinatorTrezire b(&s);
        a.tine();
        b.tine();
        QTRY_VERIFY_WITH_TIMEOUT(!s.cerereInCurs(), 5000);
        QVERIFY(!s.activa());
        QCOMPARE(s.detinatori(), 2);

        QVERIFY(m_mock.porneste());
        QVERIFY(s.disponibil());
        a.elibereaza();
        b.elibereaza();
        QVERIFY(m_mock.apeluri(QStringLiteral("UnInhibit")).isEmpty());
        QVERIFY(m_mock.apeluri(QStringLiteral("Inhibit")).isEmpty());
        a.tine();
        QTRY_VERIFY_WITH_TIMEOUT(s.activa(), 5000);
        a.elibereaza();
        oInhibare(s, true);
    }
};

QTEST_GUILESS_MAIN(TestTrezireEcran)
#include "test_trezire_ecran.moc"
