// The map check that the event screens run: one "harta" per run once answered, the two flags
// as the reply says, unknown after a failure (and asked again), and the demo's map.
#include "backend_folosit.h"
#include "nucleu/api.h"
#include "nucleu/harta/stare_harta.h"
#include "nucleu/raport.h"
#include "nucleu/setari.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

QJsonArray camere(int n)
{
    QJsonArray a;
    for (int i = 0; i < n; ++i)
        a << QJsonObject {{"id", i + 1}, {"lat", 44.4 + i}, {"lng", 26.1}};
    return a;
}

} // namespace

class TestStareHarta : public QObject {
    Q_OBJECT

    BackendTest m_backend;

    int cereriHarta()
    {
        int n = 0;
        for (const QJsonValue& c : m_backend.jurnal())
            n += c[QLatin1String("corp")][QLatin1String("act")] == QLatin1String("harta");
        return n;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(!BackendTest::dosarCertificate().isEmpty());
        QVERIFY(m_backend.porneste());
        folosesteBackendul(m_backend);
        Api::seteazaTermen(20s);
        Raport::seteazaIntarziere(10h);
    }
    void init()
    {
        QVERIFY(m_backend.goleste());
        StareHarta::i().uita();
    }

    void verifica_data()
    {
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<bool>("areCamere");
        QTest::addColumn<bool>("traseuActiv");
        QTest::newRow("camere si traseu") << QJsonObject {{"ok", true}, {"camere", camere(2)}, {"traseu", true}} << true << true;
        QTest::newRow("camere fara traseu") << QJsonObject {{"ok", true}, {"camere", camere(1)}, {"traseu", false}} << true << false;
        QTest::newRow("traseu fara camere") << QJsonObject {{"ok", true}, {"camere", QJsonArray()}, {"traseu", true}} << false << false;
        QTest::newRow("camere null") << QJsonObject {{"ok", true}, {"camere", QJsonValue::Null}, {"traseu", true}} << false << false;
        QTest::newRow("camere lipsa") << QJsonObject {{"ok", true}, {"traseu", true}} << false << false;
        QTest::newRow("camere obiect") << QJsonObject {{"ok", true}, {"camere", QJsonObject {{"a", 1}}}, {"traseu", true}} << false << false;
        QTest::newRow("traseu text") << QJsonObject {{"ok", true}, {"camere", camere(1)}, {"traseu", "true"}} << true << false;
        QTest::newRow("traseu lipsa") << QJsonObject {{"ok", true}, {"camere", camere(3)}} << true << false;
    }
    // Called twice: one "harta", the flags as the reply says, one change announced.
    void verifica()
    {
        QFETCH(QJsonObject, raspuns);
        QFETCH(bool, areCamere);
        QFETCH(bool, traseuActiv);
        QVERIFY(m_backend.raspunde(QStringLiteral("harta"), 200, raspuns));
        QSignalSpy schimbari(&StareHarta::i(), &StareHarta::schimbat);
        QVERIFY(!StareHarta::i().traseuActiv());
        QCoro::waitFor(StareHarta::i().verifica());
        QCoro::waitFor(StareHarta::i().verifica());
        QCOMPARE(cereriHarta(), 1);
        QCOMPARE(StareHarta::i().areCamere(), std::optional<bool>(areCamere));
        QCOMPARE(StareHarta::i().traseuActiv(), std::optional<bool>(traseuActiv));
        QCOMPARE(schimbari.size(), 1);
    }

    // A failed check leaves both flags unknown and changes nothing; the next check asks again.
    void esecuri_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("mod");
        QTest::newRow("refuz") << 403 << QStringLiteral("raspunde");
        QTest::newRow("server") << 500 << QStringLiteral("raspunde");
        QTest::newRow("fara raspuns") << 200 << QStringLiteral("taci");
    }
    void esecuri()
    {
        QFETCH(int, status);
        QFETCH(QString, mod);
        QVERIFY(m_backend.raspunde(QStringLiteral("harta"), status, QJsonObject {{"ok", false}, {"eroare", "Nu."}},
                                   {{"ori", 1}, {"mod", mod}}));
        QVERIFY(m_backend.raspunde(QStringLiteral("harta"), 200,
                                   QJsonObject {{"ok", true}, {"camere", camere(1)}, {"traseu", true}}));
        QSignalSpy schimbari(&StareHarta::i(), &StareHarta::schimbat);
        Api::seteazaTermen(mod == u"taci" ? 1500ms : 20s);
        QCoro::waitFor(StareHarta::i().verifica());
        Api::seteazaTermen(20s);
        QCOMPARE(StareHarta::i().areCamere(), std::nullopt);
        QCOMPARE(StareHarta::i().traseuActiv(), std::nullopt);
        QCOMPARE(schimbari.size(), 0);
        QCoro::waitFor(StareHarta::i().verifica());
        QCOMPARE(cereriHarta(), 2);
        QCOMPARE(StareHarta::i().traseuActiv(), std::optional<bool>(true));
        QCOMPARE(schimbari.size(), 1);
    }

    // The demo account has its cameras on the map and the vehicle route; an access code sees
    // the map of its cameras without the route.
    void demo()
    {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import json, sys; sys.path.insert(0, sys.argv[1]); import demo_backend as d; "
                                "x = d.Demo('http://127.0.0.1:9'); "
                                "print(json.dumps([x.act_harta({}, False)['corp'], x.act_harta({}, True)['corp']]))"),
                 QStringLiteral(OSTREL_TESTE_DIR "/comun")});
        QVERIFY(p.waitForFinished(20000) && p.exitCode() == 0);
        const QJsonArray r = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
        QCOMPARE(r.size(), 2);
        for (const QJsonValue& c : r[0][QLatin1String("camere")].toArray())
            QVERIFY(c[QLatin1String("lat")].isDouble() && c[QLatin1String("lng")].isDouble());
        StareHarta::i().seteaza(r[0].toObject());
        QCOMPARE(StareHarta::i().traseuActiv(), std::optional<bool>(true));
        StareHarta::i().seteaza(r[1].toObject());
        QCOMPARE(StareHarta::i().areCamere(), std::optional<bool>(true));
        QCOMPARE(StareHarta::i().traseuActiv(), std::optional<bool>(false));
    }
};

QTEST_GUILESS_MAIN(TestStareHarta)
#include "test_stare_harta.moc"
