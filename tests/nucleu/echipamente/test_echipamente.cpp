// The equipment's core:
// - the device record's readers as a table of maps (the identifier's text form, the name or
//   the identifier, online only for true, armed unless false, a right only for exactly true in
//   a `perm` map);
// - the device list, the arming of several devices and the press of a relay button against the
//   scripted backend: the bodies as sent, the replies read (a list of the wrong shape as none),
//   the refusals as ApiError.
#include "backend_folosit.h"
#include "sarcina_test.h"

#include "nucleu/echipamente/buton_apasa.h"
#include "nucleu/echipamente/echipament.h"

#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;

class TestEchipamente : public QObject {
    Q_OBJECT
    BackendTest m_b;

private Q_SLOTS:
    void initTestCase() { QVERIFY(pornesteBackendulEcranelor(m_b)); }
    void init() { QVERIFY(m_b.goleste()); }

    void cititori_data()
    {
        QTest::addColumn<QJsonObject>("e");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("numeSauId");
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("armat");
        QTest::addColumn<bool>("proprietar");
        QTest::newRow("complet") << QJsonObject {{"id", 12}, {"nume", "NVR hol"}, {"online", true}, {"armat", false},
                                                 {"perm", QJsonObject {{"proprietar", true}}}}
                                 << "12" << "NVR hol" << true << false << true;
        QTest::newRow("gol") << QJsonObject {} << "" << "" << false << true << false;
        QTest::newRow("id text, nume null") << QJsonObject {{"id", "nvr-7"}, {"nume", QJsonValue()}} << "nvr-7" << "nvr-7" << false
                                            << true << false;
        QTest::newRow("id zecimal") << QJsonObject {{"id", 2.5}} << "2.5" << "2.5" << false << true << false;
        QTest::newRow("valori text") << QJsonObject {{"id", 3}, {"online", "true"}, {"armat", "false"},
                                                     {"perm", QJsonObject {{"proprietar", "true"}}}}
                                     << "3" << "3" << false << true << false;
        QTest::newRow("perm lista") << QJsonObject {{"id", 4}, {"armat", QJsonValue()}, {"perm", QJsonArray {"proprietar"}}} << "4"
                                    << "4" << false << true << false;
    }
    void cititori()
    {
        QFETCH(QJsonObject, e);
        QTEST(echipament::id(e), "id");
        QTEST(echipament::numeSauId(e), "numeSauId");
        QTEST(echipament::online(e), "online");
        QTEST(echipament::armat(e), "armat");
        QTEST(echipament::are(e, u"proprietar"_s), "proprietar");
        QVERIFY(!echipament::are(e, u"partajare"_s));
    }

    void lista_data()
    {
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<int>("numar"); // -1: no list
        QTest::newRow("doua si un numar") << QJsonObject {{"ok", true}, {"echipamente", QJsonArray {QJsonObject {{"id", 1}}, 3,
                                                                                              QJsonObject {{"id", 2}}}}}
                                          << 2;
        QTest::newRow("goala") << QJsonObject {{"ok", true}, {"echipamente", QJsonArray {}}} << 0;
        QTest::newRow("fara lista") << QJsonObject {{"ok", true}} << -1;
        QTest::newRow("obiect") << QJsonObject {{"ok", true}, {"echipamente", QJsonObject {{"id", 1}}}} << -1;
    }
    void lista()
    {
        QFETCH(QJsonObject, raspuns);
        QFETCH(int, numar);
        QVERIFY(m_b.raspunde("echipamente", 200, raspuns));
        const Iesire<std::optional<QList<QJsonObject>>> r = asteaptaSarcina(citesteEchipamente());
        QCOMPARE(r.eroare, QString());
        QCOMPARE(r.valoare.has_value(), numar >= 0);
        if (r.valoare)
            QCOMPARE(r.valoare->size(), numar);
        QCOMPARE(m_b.corpuri(u"echipamente"_s), QJsonArray {QJsonObject {}});
    }

    // "armare" of several devices: the identifiers as texts, the changed ones read back in
    // their text form.
    void armare()
    {
        QVERIFY(m_b.raspunde("armare", 200, QJsonObject {{"ok", true}, {"echipamente", QJsonArray {1, "2", 3.0}}}, {{"ori", 1}}));
        QVERIFY(m_b.raspunde("armare", 200, QJsonObject {{"ok", true}, {"echipamente", "toate"}}, {{"ori", 1}}));
        QVERIFY(m_b.raspunde("armare", 403, QJsonObject {{"ok", false}, {"eroare", "Nu ești proprietarul."}}));
        const Iesire<QStringList> r = asteaptaSarcina(armeazaEchipamente({u"1"_s, u"2"_s, u"3"_s}, true));
        QCOMPARE(r.eroare, QString());
        QCOMPARE(r.valoare, (QStringList {u"1"_s, u"2"_s, u"3"_s}));
        QCOMPARE(asteaptaSarcina(armeazaEchipamente({u"1"_s}, false)).valoare, QStringList {});
        QCOMPARE(asteaptaSarcina(armeazaEchipamente({u"1"_s}, false)).eroare, u"Nu ești proprietarul."_s);
        QCOMPARE(m_b.corpuri(u"armare"_s),
                 (QJsonArray {QJsonObject {{"echipamente", QJsonArray {"1", "2", "3"}}, {"armat", true}},
                              QJsonObject {{"echipamente", QJsonArray {"1"}}, {"armat", false}},
                              QJsonObject {{"echipamente", QJsonArray {"1"}}, {"armat", false}}}));
    }

    // "buton_apasa": only the id; the reply's message in its text form, "" without one.
    void apasare_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("eroare");
        QTest::newRow("mesaj") << 200 << QJsonObject {{"ok", true}, {"mesaj", "Poarta se deschide."}} << "Poarta se deschide." << "";
        QTest::newRow("fara mesaj") << 200 << QJsonObject {{"ok", true}} << "" << "";
        QTest::newRow("mesaj numar") << 200 << QJsonObject {{"ok", true}, {"mesaj", 5}} << "5" << "";
        QTest::newRow("refuz") << 409 << QJsonObject {{"ok", false}, {"eroare", "Releul e ocupat."}} << "" << "Releul e ocupat.";
    }
    void apasare()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, raspuns);
        QVERIFY(m_b.raspunde("buton_apasa", status, raspuns));
        const Iesire<QString> r = asteaptaSarcina(trimiteApasare(9000000001));
        QTEST(r.valoare, "mesaj");
        QTEST(r.eroare, "eroare");
        QCOMPARE(m_b.corpuri(u"buton_apasa"_s), (QJsonArray {QJsonObject {{"id", qint64(9000000001)}}}));
    }
};

QTEST_GUILESS_MAIN(TestEchipamente)
#include "test_echipamente.moc"
