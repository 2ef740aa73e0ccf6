// Reports: queueing rules in memory, and batches sent to the scripted HTTPS backend.
#include "nucleu/api.h"
#include "backend_test.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/program.h"
#include "nucleu/raport.h"
#include "nucleu/setari.h"

#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

using namespace std::chrono_literals;

// Raport keeps its queue and timer in static state, so the tests share it along with one backend.
// initTestCase runs once, while init and cleanup run around each test and each data row. Tests of
// the queue read it straight after the calls; tests of sending let the event loop run and then
// look at what the backend logged.
class TestRaport : public QObject {
    Q_OBJECT
    BackendTest backend_;

    // The "raport" requests the backend received.
    QList<QJsonObject> loturi()
    {
        // Rebuilt from the whole journal on each call, so the counts in the tests rely on init
        // having emptied the backend. Requests with another "act" are skipped.
        QList<QJsonObject> r;
        for (const QJsonValue& v : backend_.jurnal()) {
            const QJsonObject corp = v.toObject().value(QStringLiteral("corp")).toObject();
            if (corp.value(QStringLiteral("act")).toString() == u"raport")
                r << corp;
        }
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(backend_.porneste());
        // The address and root certificate are set before PinOstrel is reset, so what it reads
        // after the reset is the test backend's.
        Setari::seteaza(QStringLiteral("backend/gazda"), backend_.gazda());
        Setari::seteaza(QStringLiteral("backend/radacini"), BackendTest::certificat(QStringLiteral("ca_a.pem")));
        PinOstrel::reseteaza();
        Api::legaRapoartele();
        // Build 1234 is what the sent batches later show as "+234".
        Program::seteaza(QStringLiteral("2.50.2+1234"), QStringLiteral("Ostrel"), QStringLiteral("Ostrel Zadeda"),
                         QStringLiteral("ostrel_camere"));
    }
    void init()
    {
        Raport::reseteaza();
        // With no delay a batch can leave as soon as the event loop runs. Tests that only fill the
        // queue and read it back never reach the loop in between, so they still find their
        // entries.
        Raport::seteazaIntarziere(0ms);
        QVERIFY(backend_.goleste());
    }
    // A batch still on its way when a test ends arrives before the next test starts: its call
    // is never cut off half-way by the end of the program.
    void cleanup()
    {
        // A reply is a child of its network manager until it is deleted, so an empty list means no
        // call is open.
        QTRY_VERIFY_WITH_TIMEOUT(PinOstrel::client()->findChildren<QNetworkReply*>().isEmpty(), 10000);
    }

    void unaPeText()
    {
        Raport::eroare(QStringLiteral("ApiError: x"), QStringLiteral("stiva 1"), QStringLiteral("server"));
        Raport::eroare(QStringLiteral("ApiError: x"), QStringLiteral("stiva 2"), QStringLiteral("server"));
        // Repeats are recognised by the beginning of the text. These two share their first 160
        // characters and differ only after them, so "-doi" is dropped, while the kept entry still
        // holds its full text with "-unu".
        const QString lung = QString(160, u'a');
        Raport::eroare(lung + QStringLiteral("-unu"), {}, {});
        Raport::eroare(lung + QStringLiteral("-doi"), {}, {});
        Raport::eroare(QStringLiteral("fără context"));
        // The context goes in front as "redare: cloud: ", making 615 characters, and the limit of
        // 480 applies to the joined message. Details are cut from 4000 to 3000.
        Raport::eroare(QString(600, u'm'), QString(4000, u's'), QStringLiteral("redare: cloud"));
        const auto c = Raport::coada();
        QCOMPARE(c.size(), 4);
        QCOMPARE(c[0].value(QStringLiteral("mesaj")).toString(), QStringLiteral("server: ApiError: x"));
        QCOMPARE(c[0].value(QStringLiteral("detalii")).toString(), QStringLiteral("stiva 1"));
        QCOMPARE(c[0].value(QStringLiteral("tip")).toString(), QStringLiteral("eroare"));
        QVERIFY(c[0].value(QStringLiteral("la")).toDateTime().isValid());
        QCOMPARE(c[1].value(QStringLiteral("mesaj")).toString(), lung + QStringLiteral("-unu"));
        QCOMPARE(c[2].value(QStringLiteral("mesaj")).toString(), QStringLiteral("fără context"));
        QCOMPARE(c[3].value(QStringLiteral("mesaj")).toString().size(), 480);
        QCOMPARE(c[3].value(QStringLiteral("detalii")).toString().size(), 3000);
        QVERIFY(Raport::programat());
    }

    void coadaMarginita()
    {
        // The queue holds 60 entries and gives up the oldest first: after 70 errors, 0 to 9 are
        // gone and "eroarea 10" leads.
        for (int i = 0; i < 70; ++i)
            Raport::eroare(QStringLiteral("eroarea %1").arg(i));
        const auto c = Raport::coada();
        QCOMPARE(c.size(), 60);
        QCOMPARE(c.first().value(QStringLiteral("mesaj")).toString(), QStringLiteral("eroarea 10"));
        QCOMPARE(c.last().value(QStringLiteral("mesaj")).toString(), QStringLiteral("eroarea 69"));
    }

    void liveNeredus()
    {
        Raport::live(830, {{QStringLiteral("camera"), QStringLiteral("c7")}, {QStringLiteral("sursa"), QStringLiteral("es")}});
        // The same measurement twice stays two entries, unlike errors. The camera id also becomes
        // the message.
        Raport::live(830, {{QStringLiteral("camera"), QStringLiteral("c7")}, {QStringLiteral("sursa"), QStringLiteral("es")}});
        const auto c = Raport::coada();
        QCOMPARE(c.size(), 2);
        QCOMPARE(c[0].value(QStringLiteral("tip")).toString(), QStringLiteral("live"));
        QCOMPARE(c[0].value(QStringLiteral("mesaj")).toString(), QStringLiteral("c7"));
        QCOMPARE(c[0].value(QStringLiteral("ms")).toInt(), 830);
        QCOMPARE(c[0].value(QStringLiteral("detalii")).toMap().value(QStringLiteral("sursa")).toString(), QStringLiteral("es"));
    }

    // One batch leaves after the delay that the first entry started; later entries join it.
    void unLot()
    {
        QVERIFY(backend_.raspunde(QStringLiteral("raport"), 200, QJsonObject {{QStringLiteral("ok"), true}}));
        Raport::seteazaIntarziere(300ms);
        Raport::eroare(QStringLiteral("prima"));
        Raport::eroare(QStringLiteral("a doua"));
        Raport::live(120, {{QStringLiteral("camera"), QStringLiteral("c1")}});
        QList<QJsonObject> l;
        // The assignment sits inside the condition, so the pass that succeeds leaves the batch in
        // l for the checks below.
        QTRY_VERIFY_WITH_TIMEOUT((l = loturi()).size() == 1, 10000);
        const QJsonObject lot = l.first();
        QCOMPARE(lot.value(QStringLiteral("platforma")).toString(), QStringLiteral("linux"));
        QCOMPARE(lot.value(QStringLiteral("versiune")).toString(), QStringLiteral("2.50.2+234"));
        const QJsonArray intrari = lot.value(QStringLiteral("intrari")).toArray();
        QCOMPARE(intrari.size(), 3);
        QCOMPARE(intrari[0].toObject().value(QStringLiteral("mesaj")).toString(), QStringLiteral("prima"));
        QCOMPARE(intrari[2].toObject().value(QStringLiteral("ms")).toInt(), 120);
        QVERIFY(Raport::coada().isEmpty());
        QVERIFY(!Raport::programat());
        // Twice the delay, long enough for a second batch to show up if the timer had been started
        // again.
        QTest::qWait(600);
        QCOMPARE(loturi().size(), 1);
    }

    // A failed batch is lost, the failure of "raport" itself is not reported, and the next
    // error starts a new batch holding only itself.
    void lotEsuatNuSeReia()
    {
        QVERIFY(backend_.raspunde(QStringLiteral("raport"), 503, QJsonObject {{QStringLiteral("eroare"), QStringLiteral("jos")}}));
        Raport::seteazaIntarziere(200ms);
        Raport::eroare(QStringLiteral("pierdută"));
        QTRY_VERIFY_WITH_TIMEOUT(loturi().size() == 1 && !Raport::programat(), 10000);
        // Longer than the 200 ms delay, so a retry or a report about the failed call itself would
        // have had time to queue or leave.
        QTest::qWait(300);
        QVERIFY(Raport::coada().isEmpty());
        Raport::eroare(QStringLiteral("următoarea"));
        QVERIFY(Raport::programat());
        QList<QJsonObject> l;
        // The journal still holds the failed batch, hence two; the last one is the new one.
        QTRY_VERIFY_WITH_TIMEOUT((l = loturi()).size() == 2, 10000);
        const QJsonArray intrari = l.last().value(QStringLiteral("intrari")).toArray();
        QCOMPARE(intrari.size(), 1);
        QCOMPARE(intrari[0].toObject().value(QStringLiteral("mesaj")).toString(), QStringLiteral("următoarea"));
    }

    // Nothing secret leaves the machine inside a report.
    void redactat()
    {
        QVERIFY(backend_.raspunde(QStringLiteral("raport"), 200, QJsonObject {{QStringLiteral("ok"), true}}));
        Raport::seteazaIntarziere(100ms);
        // Each planted secret contains the text SECRET, so one search can cover them. They sit in
        // a URL path, a URL query, a bearer header, under telling keys and inside a nested map.
        Raport::eroare(QStringLiteral("redare eșuată https://m.test/v2/live/c1.42.SECRETTOK/stream.mp4?t=SECRETQ"),
                       QStringLiteral("Authorization: Bearer SECRETBEARER"), QStringLiteral("redare: cloud"));
        Raport::live(5, {{QStringLiteral("camera"), QStringLiteral("c1")},
                         {QStringLiteral("url"), QStringLiteral("https://m.test/pbapi/x?t=SECRETLIVE")},
                         // Masked by their key, whatever the value looks like.
                         {QStringLiteral("token"), QStringLiteral("SECRETKEY")},
                         {QStringLiteral("parola"), QStringLiteral("SECRET PAROLA")},
                         // The face photos of the access terminals, sent inline.
                         {QStringLiteral("poza_b64"), QStringLiteral("SECRETPOZA")},
                         {QStringLiteral("fata_b64"), QStringLiteral("SECRETFATA")},
                         {QStringLiteral("sesiune"), QVariantMap {{QStringLiteral("accessToken"), QStringLiteral("SECRETIMBRICAT")}}}});
        QTRY_VERIFY_WITH_TIMEOUT(loturi().size() == 1, 10000);
        // Searching the whole batch as text covers each field at any depth. The "***" check shows
        // that values were masked and the entries were not simply left out.
        const QByteArray trimis = QJsonDocument(loturi().first()).toJson();
        QVERIFY(!trimis.contains("SECRET"));
        QVERIFY(trimis.contains("***"));
    }

    // A numeric build is sent as its remainder by 1000: 1234 gives 234, 159 stays and 3000 gives
    // 0. Other text is passed on as it is, and an empty build still leaves the plus.
    void versiune_data()
    {
        QTest::addColumn<QString>("build");
        QTest::addColumn<QString>("text");
        QTest::newRow("peste 1000") << "1234" << "2.50.2+234";
        QTest::newRow("sub 1000") << "159" << "2.50.2+159";
        QTest::newRow("multiplu de 1000") << "3000" << "2.50.2+0";
        QTest::newRow("text") << "beta" << "2.50.2+beta";
        QTest::newRow("gol") << "" << "2.50.2+";
    }
    void versiune()
    {
        QFETCH(QString, build);
        QTEST(Raport::textVersiune(QStringLiteral("2.50.2"), build), "text");
    }
};

QTEST_GUILESS_MAIN(TestRaport)
#include "test_raport.moc"
