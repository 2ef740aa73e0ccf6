// The classic camera screen's texts without widgets, as tables: the span text under the
// timeline bar at its bounds and roundings, the class chips (which show, in which order, their
// labels, swatches, selection, dimming and whether they react) and the filter notes.
#include "nucleu/camera/filtre_clasice.h"
#include "nucleu/camera/text_bara.h"
#include "nucleu/evenimente/clase_evenimente.h"

#include <QMap>
#include <QTest>

using namespace Qt::StringLiterals;

using Numar = QMap<QString, int>;

// Checks the span text, the filter chips and the filter note against tables of exact Romanian
// texts. The chip checks hand the builder a lookup of counts and an optional chosen key, then read
// back labels, colours and state flags from the list it returns. One check covers which chips
// appear and how they behave, and a separate one gives each key a count so that all the swatches
// can be compared. The functions get their input as arguments, so the rows can run in any order.
class TestFiltreClasice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void interval_data()
    {
        QTest::addColumn<double>("interval");
        QTest::addColumn<QString>("text");
        QTest::newRow("zi") << 86400.0 << u"pe ecran: 24 ore"_s;
        QTest::newRow("implicit") << 21600.0 << u"pe ecran: 6 ore"_s;
        QTest::newRow("2 ore") << 7200.0 << u"pe ecran: 2 ore"_s;
        // Below 7200 s the unit becomes minutes: 7140 / 60 = 119.
        QTest::newRow("sub 2 ore") << 7140.0 << u"pe ecran: 119 minute"_s;
        // 9000 / 3600 = 2.5, and the half goes up to 3.
        QTest::newRow("rotunjit la ore") << 9000.0 << u"pe ecran: 3 ore"_s;
        QTest::newRow("2 minute") << 120.0 << u"pe ecran: 2 minute"_s;
        QTest::newRow("rotunjit la minute") << 150.0 << u"pe ecran: 3 minute"_s;
        // The unit is chosen from the unrounded value: 119.6 is under 120, so it stays in seconds
        // and then rounds to 120 instead of turning into 2 minutes.
        QTest::newRow("sub 2 minute") << 119.6 << u"pe ecran: 120 secunde"_s;
        QTest::newRow("minim") << 30.0 << u"pe ecran: 30 secunde"_s;
    }
    void interval()
    {
        QFETCH(double, interval);
        QTEST(textPeEcran(interval), "text");
    }

    // Which chips show for the counts and the filter: "Toate" first, then the keys in order
    // when counted or chosen.
    void cipuri_data()
    {
        QTest::addColumn<Numar>("numar");
        QTest::addColumn<QString>("filtru");
        QTest::addColumn<QStringList>("etichete");
        QTest::addColumn<QString>("ales");
        QTest::newRow("nimic") << Numar {} << QString() << QStringList {u"Toate"_s} << u"Toate"_s;
        // The expected order is neither that of insertion nor the alphabetical one QMap iterates
        // in, so it can only come from the builder's own key order.
        QTest::newRow("ordine") << Numar {{u"blocat"_s, 1}, {u"persoana"_s, 12}, {u"faranet"_s, 2}, {u"fata"_s, 3}}
                                << QString()
                                << QStringList {u"Toate"_s, u"Persoană 12"_s, u"Față 3"_s, u"Fără internet 2"_s, u"Blocate 1"_s}
                                << u"Toate"_s;
        // A chosen key keeps its chip even at count 0, and the chip sits in its usual place, here
        // ahead of the counted one.
        QTest::newRow("ales fara numar") << Numar {{u"vehicul"_s, 4}} << u"persoana"_s
                                         << QStringList {u"Toate"_s, u"Persoană 0"_s, u"Vehicul 4"_s} << u"Persoană 0"_s;
        // A key stored with count 0 is treated like a missing one: "miscare" gets no chip.
        QTest::newRow("salvate ales") << Numar {{u"salvat"_s, 2}, {u"miscare"_s, 0}} << u"salvat"_s
                                      << QStringList {u"Toate"_s, u"Salvate 2"_s} << u"Salvate 2"_s;
    }
    void cipuri()
    {
        QFETCH(Numar, numar);
        QFETCH(QString, filtru);
        // QMap::value returns 0 for an absent key, so the builder can ask for any key. An empty
        // filter in the table stands for no choice and is passed as nullopt.
        const QList<CipFiltruDate> c = cipuriFiltre([&numar](const QString& k) { return numar.value(k); },
                                                    filtru.isEmpty() ? std::nullopt : std::optional<QString>(filtru));
        QStringList etichete, alese;
        for (const CipFiltruDate& d : c) {
            etichete << d.eticheta;
            // Collecting the selected labels, instead of stopping at the first, lets the
            // comparison below prove that exactly one chip is selected.
            if (d.ales)
                alese << d.eticheta;
            // Dimmed and inert exactly at count 0, unless chosen (then it still reacts).
            if (d.cheie) {
                // The two flags are independent: the chosen "Persoană 0" is dimmed and still
                // reacts.
                QCOMPARE(d.stins, d.numar == 0);
                QCOMPARE(d.reactioneaza, d.numar != 0 || d.ales);
                QVERIFY(d.rotund);
            }
        }
        QTEST(etichete, "etichete");
        QFETCH(QString, ales);
        QCOMPARE(alese, QStringList {ales});
        // The first chip, "Toate", is the one without a key; it isn't round and reacts in each
        // row, even when there are no counts.
        QVERIFY(!c.first().cheie && !c.first().rotund && c.first().reactioneaza);
    }

    void culori()
    {
        Numar n;
        // A count of 1 for each key makes its chip appear, since an uncounted and unchosen key
        // would be left out.
        for (const QString& k : cheiFiltre())
            n[k] = 1;
        QMap<QString, QRgb> culori;
        // "toate" is only a name in this map for the chip without a key. A chip that went missing
        // would read back as 0 and fail against the opaque colours below.
        for (const CipFiltruDate& d : cipuriFiltre([&n](const QString& k) { return n.value(k); }, std::nullopt))
            culori[d.cheie.value_or(u"toate"_s)] = d.culoare.rgba();
        QCOMPARE(culori.value(u"toate"_s), 0xFF2F7CF6u);
        QCOMPARE(culori.value(u"faranet"_s), 0xFF94A3B8u);
        QCOMPARE(culori.value(u"salvat"_s), 0xFF16A34Au);
        QCOMPARE(culori.value(u"blocat"_s), 0xFF111111u);
        for (const QString& k : {u"persoana"_s, u"vehicul"_s, u"miscare"_s, u"fata"_s})
            QCOMPARE(culori.value(k), culoareClasa(k).rgba());
    }

    void nota_data()
    {
        QTest::addColumn<QString>("filtru");
        QTest::addColumn<int>("filtrate");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ambra");
        QTest::newRow("cu clipuri") << u"persoana"_s << 3
                                    << u"3 clipuri cu persoană · redarea sare singură de la unul la altul"_s << false;
        // Count 0 switches both the wording and the amber flag.
        QTest::newRow("fara") << u"vehicul"_s << 0 << u"Nicio detecție de tip „Vehicul” în această zi."_s << true;
        // A derived filter appears in the note by its raw key, "blocat", unlike "vehicul", which
        // appears as the label "Vehicul".
        QTest::newRow("derivat, prin cheie") << u"blocat"_s << 0 << u"Nicio detecție de tip „blocat” în această zi."_s << true;
    }
    void nota()
    {
        QFETCH(QString, filtru);
        QFETCH(int, filtrate);
        QFETCH(QString, text);
        QFETCH(bool, ambra);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(notaFiltru(filtru, filtrate), (NotaFiltru {text, ambra}));
    }
};

QTEST_GUILESS_MAIN(TestFiltreClasice)
#include "test_filtre_clasice.moc"
