// The home page's computations: derived arming state, the arming message, the problems card,
// the detection titles and the relative time (site time, whatever the PC's zone).
#include "ceas_test.h"
#include "desktop/acasa_calcul.h"
#include "nucleu/evenimente/eveniment.h"

#include <QJsonArray>
#include <QTest>

using namespace Acasa;

namespace {

// A camera whose name follows its id, "Cam 1" for "1". Leaving `echip` empty gives a camera
// without a device name, for which the problems card shows its general note.
CameraPtr camera(const QString& id, bool online, const QString& echip = {})
{
    return Camera::fromJson(QJsonObject {{"id", id}, {"nume", QString("Cam " + id)}, {"on", online}, {"echip", echip}});
}

} // namespace

class TestAcasaCalcul : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // These rows pin that only a JSON `false` counts as disarmed: a missing key, null and text
    // such as "nu" all count as armed. An empty list still reads as disarmed.
    void stareArmare_data()
    {
        QTest::addColumn<QJsonArray>("echipamente");
        QTest::addColumn<QString>("titlu");
        QTest::newRow("fără echipamente") << QJsonArray {} << "Sistem dezarmat";
        // One device without the key counts as armed beside two disarmed ones, 1 of 3, hence
        // partial.
        QTest::newRow("fără cheie și două false") << QJsonArray {QJsonObject {{"id", 1}}, QJsonObject {{"id", 2}, {"armat", false}},
                                                               QJsonObject {{"id", 3}, {"armat", false}}}
                                                  << "Armat parțial";
        QTest::newRow("toate armate (null și text contează)") << QJsonArray {QJsonObject {{"id", 1}, {"armat", true}},
                                                                           QJsonObject {{"id", 2}, {"armat", QJsonValue()}},
                                                                           QJsonObject {{"id", 3}, {"armat", "nu"}}}
                                                              << "Sistem armat";
        QTest::newRow("toate false") << QJsonArray {QJsonObject {{"id", 1}, {"armat", false}}} << "Sistem dezarmat";
    }
    void stareArmare()
    {
        QFETCH(QJsonArray, echipamente);
        QFETCH(QString, titlu);
        QList<QJsonObject> l;
        // The table column holds a JSON array, while `titluArmare` takes a list of objects.
        for (const auto& v : echipamente)
            l.append(v.toObject());
        QCOMPARE(titluArmare(false, l), titlu);
        // The first argument matters only while the list is empty, when the title says the state
        // is being read; with devices present the title is the same for both values.
        QCOMPARE(titluArmare(true, l), l.isEmpty() ? QStringLiteral("Se citește starea…") : titlu);
    }

    void armare()
    {
        // The second id is text and the others are numbers, so matching against the reply has to
        // work across both forms.
        const QList<QJsonObject> patru {QJsonObject {{"id", 1}, {"armat", false}}, QJsonObject {{"id", "2"}, {"armat", false}},
                                        QJsonObject {{"id", 3}, {"armat", false}}, QJsonObject {{"id", 4}, {"armat", false}}};
        struct Caz {
            QJsonValue raspuns;
            int neschimbate;
            QString mesaj;
        };
        // Unchanged devices are the four minus the distinct ids in the reply: "1", "2", "3" leaves
        // 1 (singular sentence), the repeated "4" counts once and leaves 0, a numeric 1 with "2"
        // leaves 2 (plural), and a null list matches nothing and leaves all 4.
        const QList<Caz> cazuri {
            {QJsonArray {"1", "2", "3"}, 1,
             "Armat: primești notificări la detecții. 1 echipament primit de la altcineva a rămas neschimbate."},
            {QJsonArray {"1", "2", "3", "4", "4"}, 0, "Armat: primești notificări la detecții."},
            {QJsonArray {1, "2"}, 2, "Armat: primești notificări la detecții. 2 echipamente primite de la altcineva au rămas neschimbate."},
            {QJsonValue(), 4, "Armat: primești notificări la detecții. 4 echipamente primite de la altcineva au rămas neschimbate."},
        };
        for (const Caz& c : cazuri) {
            // `aplicaArmare` changes the list in place, so each case starts from its own copy of
            // the four disarmed devices.
            QList<QJsonObject> l = patru;
            const int u = aplicaArmare(l, iduriArmate({{"echipamente", c.raspuns}}), true);
            QCOMPARE(u, c.neschimbate);
            QCOMPARE(mesajArmare(true, u), c.mesaj);
            int armate = 0;
            for (const auto& e : l)
                armate += echipament::armat(e);
            // Checks the list itself against the returned count: with 1 unchanged, 3 devices must
            // now read as armed.
            QCOMPARE(armate, 4 - c.neschimbate);
        }
        QCOMPARE(mesajArmare(false, 0), "Dezarmat: evenimentele se salvează, fără notificări.");
    }

    // The trailing underscore keeps this slot from hiding the function `probleme` that it calls.
    void probleme_()
    {
        QList<CameraPtr> sapte;
        for (int i = 1; i <= 7; ++i)
            sapte.append(camera(QString::number(i), false, i == 1 ? QStringLiteral("NVR hol") : QString()));
        // The online device adds nothing; the seven offline cameras give a count of 7, while the
        // rows stop at 5.
        Probleme p = probleme({QJsonObject {{"id", 1}, {"online", true}}}, sapte);
        QCOMPARE(p.numar, 7);
        QCOMPARE(titluProbleme(p.numar), "7 lucruri de rezolvat");
        QCOMPARE(p.randuri.size(), 5);
        // A camera's note is its device's name when it has one, and the general text otherwise.
        // The first field is false for a camera row and true for a device row.
        QCOMPARE(p.randuri[0], (RandProblema {false, "Cam 1", "NVR hol"}));
        QCOMPARE(p.randuri[1].nota, "cameră fără legătură");

        // The text "true" is not a JSON `true`, so device 9 counts as offline, and without a name
        // it is listed by its id. With a device offline, the seven offline cameras add neither
        // rows nor to the count.
        p = probleme({QJsonObject {{"id", 9}, {"online", "true"}}, QJsonObject {{"id", 2}, {"online", true}}}, sapte);
        QCOMPARE(titluProbleme(p.numar), "1 lucru de rezolvat");
        QCOMPARE(p.randuri, (QList<RandProblema> {{true, "9", "echipament fără legătură"}}));

        p = probleme({}, {camera("1", true)});
        QCOMPARE(titluProbleme(p.numar), "Totul funcționează");
        QVERIFY(p.randuri.isEmpty());
    }

    void titluri()
    {
        // With a plate, the title is the part of the description before the colon plus the plate;
        // without one, it is the part after the colon.
        QCOMPARE(titluDetectie(*Eveniment::din({{"placuta", "B 12 ABC"}, {"descriere", "Vehicul: mașină roșie"}})),
                 "Vehicul · B 12 ABC");
        QCOMPARE(titluDetectie(*Eveniment::din({{"descriere", "Persoană: la poartă"}})), "la poartă");
    }

    // `inUrma` is in seconds before the present, so a negative value lies in the future and reads
    // "acum". Units are cut, not rounded: 330 s is 5 min and 61 min is 1 h.
    void timpRelativ_data()
    {
        QTest::addColumn<int>("inUrma");
        QTest::addColumn<QString>("text");
        QTest::newRow("59 s") << 59 << "acum";
        QTest::newRow("viitor") << -3600 << "acum";
        QTest::newRow("5 min") << 5 * 60 + 30 << "acum 5 min";
        QTest::newRow("61 min") << 61 * 60 << "acum 1 h";
        // Past a day the date is shown instead: 7 March 10:05 less 25 h is 6 March 09:05.
        QTest::newRow("25 h") << 25 * 3600 << "06.03 09:05";
    }
    void timpRelativ()
    {
        QFETCH(int, inUrma);
        QFETCH(QString, text);
        const QDateTime acum(QDate(2026, 3, 7), QTime(10, 5), Qt::UTC);
        QCOMPARE(cand(acum.addSecs(-inUrma), acum), text);
    }

    // The event's `ora` is site wall-clock time; the present is the site's (UTC + tz), so a
    // PC whose zone differs from the site's reads a fresh event as fresh.
    void candPeSite()
    {
        qputenv("TZ", "UTC");
        CeasTest ceas(QDateTime(QDate(2026, 3, 7), QTime(8, 0, 30), Qt::UTC));
        const CeasCamera c {&ceas, 2 * 3600}; // the site is two hours east of the PC
        // Without a zone, `ora` is site time: the clock's 08:00:30 UTC is 10:00:30 at the site, so
        // the event is 30 s old. The channel's name wins over the device's.
        const EvenimentPtr ev = Eveniment::din({{"ora", "2026-03-07 10:00:00"}, {"canal_nume", "Poartă"}, {"echipament_nume", "NVR"}});
        QCOMPARE(linieDetectie(*ev, c), "acum · Poartă");
        // With a zone, `ora` is converted first: 07:00 UTC is 09:00 at the site, an hour and 30 s
        // ago. Lacking a channel name, the line falls back to the device's.
        const EvenimentPtr zonat = Eveniment::din({{"ora", "2026-03-07T07:00:00Z"}, {"echipament_nume", "NVR"}});
        QCOMPARE(linieDetectie(*zonat, c), "acum 1 h · NVR");
        // An unreadable time reads as "acum", and with no names nothing follows the separator.
        QCOMPARE(linieDetectie(*Eveniment::din({{"ora", "nu"}}), c), "acum · ");
    }
};

QTEST_GUILESS_MAIN(TestAcasaCalcul)
#include "test_acasa_calcul.moc"
