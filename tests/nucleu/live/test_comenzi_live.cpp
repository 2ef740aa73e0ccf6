// The device commands' pure parts: the movement speed of the slider, the reading of the saved
// positions, the devices a command goes to, and a body written with its keys in order.
#include "nucleu/api.h"
#include "nucleu/live/comenzi_live.h"
#include "nucleu/modele.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

// Checks functions that turn input into command data, with no backend or camera: each result is
// compared with values written in the test. The speed, position and device tests are table driven,
// so Qt Test runs the slot once for each row of its _data partner, while the id and body tests run
// once on fixed input. The class has no fields and no setup, so the tests do not depend on their
// order.
class TestComenziLive : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows fit 22 + 55 × glisor, rounded to a whole number and held between 10 and 100. At 0.6
    // that is 22 + 33 = 55.
    void viteza_data()
    {
        QTest::addColumn<double>("glisor");
        QTest::addColumn<int>("viteza");
        QTest::newRow("cel mai jos") << 0.1 << 28; // 27.5 rounds away from zero
        QTest::newRow("la inceput") << 0.6 << 55;
        QTest::newRow("cel mai sus") << 1.0 << 77;
        QTest::newRow("jumatate") << 0.5 << 50; // 49.5
        // The line would give -33 here, so this row pins the lower bound; 3.0 would give 187 and
        // pins the upper one.
        QTest::newRow("sub interval") << -1.0 << 10;
        QTest::newRow("peste interval") << 3.0 << 100;
    }
    void viteza()
    {
        QFETCH(double, glisor);
        QFETCH(int, viteza);
        QCOMPARE(vitezaPtz(glisor), viteza);
        // The slider holds hundredths: the same speeds from its integer positions.
        if (glisor >= 0.1 && glisor <= 1)
            QCOMPARE(vitezaPtz(qRound(glisor * 100) / 100.0), viteza);
    }

    // The positions arrive as JSON text inside a string value, not as an array. A missing or null
    // message counts as read with no positions, which differs from a message that cannot be read.
    void pozitii_data()
    {
        QTest::addColumn<QJsonValue>("mesaj");
        QTest::addColumn<bool>("citit");
        QTest::addColumn<QStringList>("nume");
        QTest::newRow("lipsa") << QJsonValue(QJsonValue::Undefined) << true << QStringList{};
        QTest::newRow("null") << QJsonValue() << true << QStringList{};
        QTest::newRow("lista goala") << QJsonValue("[]") << true << QStringList{};
        QTest::newRow("doua") << QJsonValue(R"([{"id":1,"nume":"Poartă"},{"id":"7","nume":"Curte"}])") << true
                              << QStringList{"Poartă", "Curte"};
        QTest::newRow("fara nume") << QJsonValue(R"([{"id":3}])") << true << QStringList{""};
        QTest::newRow("nu e json") << QJsonValue("Poziții: Poartă") << false << QStringList{};
        QTest::newRow("obiect") << QJsonValue(R"({"id":1})") << false << QStringList{};
        // One bad element rejects the whole list; the valid "A" before it is not returned.
        QTest::newRow("element care nu e obiect") << QJsonValue(R"([{"id":1,"nume":"A"},2])") << false
                                                  << QStringList{};
        QTest::newRow("numar") << QJsonValue(5) << false << QStringList{};
        QTest::newRow("text gol") << QJsonValue("") << false << QStringList{};
    }
    void pozitii()
    {
        QFETCH(QJsonValue, mesaj);
        QFETCH(bool, citit);
        QFETCH(QStringList, nume);
        const auto r = citestePozitii(mesaj);
        QCOMPARE(r.has_value(), citit);
        // Rows that expect a failed read end here, before the optional is dereferenced.
        if (!r)
            return;
        QStringList n;
        for (const PozitiePtz& p : *r)
            n << p.nume;
        QCOMPARE(n, nume);
    }

    // The id goes back as the backend sent it.
    void idPastrat()
    {
        const auto r = citestePozitii(QJsonValue(R"([{"id":"7","nume":"Curte"},{"id":12,"nume":"Poartă"}])"));
        QVERIFY(r);
        // QJsonValue equality also compares the type, so turning "7" into the number 7 would fail
        // here.
        QCOMPARE(r->at(0).id, QJsonValue("7"));
        QCOMPARE(r->at(1).id, QJsonValue(12));
    }

    // Device and channel fall back separately to the camera's own pair, nvr-1 and 3.
    void dispozitive_data()
    {
        QTest::addColumn<QJsonObject>("camera");
        QTest::addColumn<QString>("usaDev");
        QTest::addColumn<int>("usaCanal");
        const QJsonObject isup {{"device_id", "nvr-1"}, {"canal", 3}};
        QTest::newRow("interfon cu usa") << QJsonObject{{"isup", isup}, {"interfon", QJsonObject{{"device_id", "term-9"}, {"canal", 2}}}}
                                         << "term-9" << 2;
        QTest::newRow("fara interfon") << QJsonObject{{"isup", isup}} << "nvr-1" << 3;
        // A channel sent as text is not converted: the door device stays term-9, but the channel
        // comes from isup, giving 3 rather than 2.
        QTest::newRow("canal text") << QJsonObject{{"isup", isup}, {"interfon", QJsonObject{{"device_id", "term-9"}, {"canal", "2"}}}}
                                    << "term-9" << 3;
        QTest::newRow("canal zecimal") << QJsonObject{{"isup", isup}, {"interfon", QJsonObject{{"device_id", "term-9"}, {"canal", 1.5}}}}
                                       << "term-9" << 3;
        QTest::newRow("dispozitiv gol") << QJsonObject{{"isup", isup}, {"interfon", QJsonObject{{"device_id", ""}, {"canal", 4}}}}
                                        << "nvr-1" << 4;
    }
    void dispozitive()
    {
        QFETCH(QJsonObject, camera);
        QFETCH(QString, usaDev);
        QFETCH(int, usaCanal);
        const auto c = Camera::fromJson(camera);
        // The parentheses keep the comma inside the braces from splitting the macro's arguments.
        QCOMPARE(dispozitivUsa(*c), (Dispozitiv{usaDev, usaCanal}));
        // Movements always go to the camera's own device and channel.
        QCOMPARE(dispozitivPtz(*c), (Dispozitiv{QStringLiteral("nvr-1"), 3}));
    }

    // The keys in the order given after "act" and "dispozitiv"; values and keys escaped by the
    // JSON writer; a repeated key keeps its place and takes the last value.
    void corpOrdonat()
    {
        // "zoom" is given twice and "act" repeats the key that the first argument fills, so both
        // cases of a repeated key are covered.
        const QByteArray corp = Api::corpOrdonat(
            QStringLiteral("comanda"), {{"echipament", "nvr\"1\\ ț"}, {"zoom", 0}, {"actiune", "ptz"}, {"lista", QJsonArray{1, "a"}},
                                        {"zoom", -55}, {"act", "alta"}});
        QJsonParseError e{};
        const QJsonObject o = QJsonDocument::fromJson(corp, &e).object();
        QCOMPARE(e.error, QJsonParseError::NoError);
        QCOMPARE(o.value("act"), QJsonValue("alta"));
        QCOMPARE(o.value("echipament"), QJsonValue("nvr\"1\\ ț"));
        QCOMPARE(o.value("zoom"), QJsonValue(-55));
        QCOMPARE(o.value("lista"), QJsonValue(QJsonArray{1, "a"}));
        QCOMPARE(o.value("dispozitiv"), QJsonValue(Api::dispozitiv()));
        QStringList chei;
        // Keys are read from the raw bytes because QJsonObject does not keep the written order.
        // The pattern needs compact output, with no space around the key, and lowercase names. The
        // "re" delimiter is needed because the pattern itself contains )".
        QRegularExpression re(QStringLiteral(R"re([{,]"([a-z]+)":)re"));
        for (auto it = re.globalMatch(QString::fromUtf8(corp)); it.hasNext();)
            chei << it.next().captured(1);
        // "zoom" must appear once, at its first place; a second written copy would add an entry to
        // this list.
        QCOMPARE(chei, (QStringList{"act", "dispozitiv", "echipament", "zoom", "actiune", "lista"}));
    }
};

QTEST_GUILESS_MAIN(TestComenziLive)
#include "test_comenzi_live.moc"
