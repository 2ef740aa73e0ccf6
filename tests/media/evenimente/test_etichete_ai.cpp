// The AI chips of an event, offscreen: the verdict chip's text and colour at the confidence's
// borders, the night re-check, the tag filtering and the cap, the tags' labels and icons, the
// host's muted colour on the other chips, nothing when nothing applies; the speed estimate's
// colours and texts against the limit; the AI text's badge and its cut after the lines asked.
#include "media/evenimente/etichete_ai.h"
#include "media/evenimente/text_ai.h"
#include "media/evenimente/viteza_est.h"
#include "nucleu/evenimente/texte_ai.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Completes a row's fields with a fixed id, time and camera, so a test spells out only what it
// checks. `o` is taken by value, and `insert` replaces a key that is already there: an `id`, `ora`
// or `camera` given by a row would be lost.
QJsonObject ev(QJsonObject o)
{
    o.insert("id", 7);
    o.insert("ora", "2026-03-02 09:00:08");
    o.insert("camera", "c1");
    return o;
}

// None of these equals a verdict colour expected below (#16a34a, #d97706, #9ca3af), so a chip
// painted from the wrong source fails the comparison.
const CuloriChipuriAi kCulori {QColor(0xFF161D2A), QColor(0xFF2A3445), QColor(0xFF8B97AA)};

} // namespace

// Each `_data` slot fills a table, and Qt Test runs the slot of the same name once per row. The
// slots share no state: each builds its own event or text.
class TestEticheteAi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chipuri_data()
    {
        QTest::addColumn<QJsonObject>("ai");
        // The cap counts tag chips only, after the filtering. With 2, the verdict is followed by
        // "la ușă" and "noapte": neither the verdict nor the dropped "persoana" uses up a place.
        QTest::addColumn<int>("maxim");
        QTest::addColumn<QStringList>("texte");
        QTest::addColumn<QString>("culoare"); // of the verdict chip, "" without one
        // The verdict already says "Persoană", so the tag "persoana" gets no chip of its own.
        // "ceva_nou" is shown with a space for its underscore.
        QTest::newRow("verdict, etichete filtrate")
            << QJsonObject {{"clasa", "reala"}, {"incredere", 86}, {"taguri", QJsonArray {"persoana", "la_usa", "noapte", "ceva_nou"}}}
            << 8 << QStringList {u"Persoană reală · 86%"_s, u"la ușă"_s, u"noapte"_s, u"ceva nou"_s} << u"#16a34a"_s;
        QTest::newRow("rând de listă: 3") << QJsonObject {{"clasa", "reala"}, {"incredere", 86},
                                                          {"taguri", QJsonArray {"persoana", "la_usa", "noapte", "ceva_nou"}}}
                                          << 3 << QStringList {u"Persoană reală · 86%"_s, u"la ușă"_s, u"noapte"_s, u"ceva nou"_s}
                                          << u"#16a34a"_s;
        // `chipuri` gives every event the class "persoana", so the "Vehicul" of this verdict comes
        // from the AI's tags; that tag is then dropped like "persoana" above.
        QTest::newRow("vehicul real fără vehicul") << QJsonObject {{"clasa", "reala"}, {"incredere", 61},
                                                                   {"taguri", QJsonArray {"vehicul", "pe_strada", "curier"}}}
                                                   << 8 << QStringList {u"Vehicul real · 61%"_s, u"pe stradă"_s, u"curier"_s}
                                                   << u"#d97706"_s;
        QTest::newRow("cel mult 2") << QJsonObject {{"clasa", "reala"}, {"incredere", 86},
                                                    {"taguri", QJsonArray {"persoana", "la_usa", "noapte", "ceva_nou"}}}
                                    << 2 << QStringList {u"Persoană reală · 86%"_s, u"la ușă"_s, u"noapte"_s} << u"#16a34a"_s;
        // The lowest amber value. The colour follows the confidence, not the class: a false alarm
        // at 60 is amber, and an unclear one at 80 is green.
        QTest::newRow("60 chihlimbar") << QJsonObject {{"clasa", "falsa"}, {"incredere", 60}} << 8
                                       << QStringList {u"Alarmă falsă · 60%"_s} << u"#d97706"_s;
        // 59.4 is shown as 59 and stays grey. Without `clasa` the chip holds the percentage alone.
        QTest::newRow("59 gri") << QJsonObject {{"incredere", 59.4}} << 8 << QStringList {u"59%"_s} << u"#9ca3af"_s;
        // 79.5 is shown as 80 and takes the colour of 80, so the text and the colour agree at the
        // border.
        QTest::newRow("80 verde") << QJsonObject {{"clasa", "neclar"}, {"incredere", 79.5}} << 8
                                  << QStringList {u"Neclar · 80%"_s} << u"#16a34a"_s;
        // A re-check chip comes before the tags but is no verdict: the expected colour is empty,
        // and `chipuri` wants the chip in the muted colour.
        QTest::newRow("reverificare") << QJsonObject {{"reverificare", "asteapta"}, {"taguri", QJsonArray {"umbra"}}} << 8
                                      << QStringList {u"Se reverifică la noapte"_s, u"umbra"_s} << QString();
        QTest::newRow("reverificat") << QJsonObject {{"reverificare", "facuta"}} << 8
                                     << QStringList {u"Reverificat noaptea"_s} << QString();
        // `taguri` that is not an array counts as no tags, and a description alone makes no chip.
        QTest::newRow("nimic") << QJsonObject {{"descriere", "x"}, {"taguri", "nu e lista"}} << 8 << QStringList {} << QString();
    }
    void chipuri()
    {
        QFETCH(QJsonObject, ai);
        QFETCH(int, maxim);
        QFETCH(QStringList, texte);
        QFETCH(QString, culoare);
        const EvenimentPtr e = Eveniment::din(ev({{"clasa", "persoana"}, {"ai", ai}}));
        const QList<ChipAi> c = chipuriAi(*e, maxim, kCulori.stins);
        QStringList t;
        for (const ChipAi& x : c)
            t << x.text;
        QCOMPARE(t, texte);
        // A verdict may only stand first. When the row expects no colour, the comparison below
        // also proves that there is no verdict.
        const bool areVerdict = !c.isEmpty() && c.first().fel == ChipAi::Fel::verdict;
        QCOMPARE(areVerdict ? c.first().culoare.name() : QString(), culoare);
        for (const ChipAi& x : c.mid(areVerdict ? 1 : 0))
            QCOMPARE(x.culoare, kCulori.stins);
        // The host is never shown, so `isVisible` would be false in every row; `isHidden` tells
        // whether the widget itself was hidden. The host also deletes the `EticheteAi` made next.
        QWidget gazda;
        auto* w = new EticheteAi(*e, maxim, true, kCulori, &gazda);
        QCOMPARE(w->isHidden(), texte.isEmpty());
        QCOMPARE(w->findChildren<QWidget*>(u"chipAi"_s).size(), texte.size());
    }

    // The tag table: labels and icons, shared icons, a tag outside the table.
    void taguri_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("eticheta");
        QTest::addColumn<int>("icon");
        QTest::newRow("la_usa") << "la_usa" << "la ușă" << int(IconTag::usa);
        QTest::newRow("noapte") << "noapte" << "noapte" << int(IconTag::luna);
        QTest::newRow("intemperii") << "intemperii" << "ploaie / ceață" << int(IconTag::picatura);
        QTest::newRow("pieton") << "pieton" << "pieton" << int(IconTag::persoana);
        QTest::newRow("curier") << "curier" << "curier" << int(IconTag::utilitar);
        QTest::newRow("incarcatura") << "incarcatura" << "încărcătură" << int(IconTag::colet);
        QTest::newRow("placuta_straina") << "placuta_straina" << "număr străin" << int(IconTag::steag);
        QTest::newRow("suspect") << "suspect" << "comportament suspect" << int(IconTag::suspect);
        // Two underscores, so that replacing just the first one would fail.
        QTest::newRow("în afara tabelului") << "ceva_nou_aici" << "ceva nou aici" << int(IconTag::contur);
        // The lookup is case-sensitive: "Noapte" misses the entry "noapte", keeps its capital and
        // gets the outline icon.
        QTest::newRow("majuscule") << "Noapte" << "Noapte" << int(IconTag::contur);
    }
    void taguri()
    {
        QFETCH(QString, tag);
        QFETCH(QString, eticheta);
        QFETCH(int, icon);
        const TagAi t = tagAi(tag);
        QCOMPARE(t.eticheta, eticheta);
        QCOMPARE(int(t.icon), icon);
        // No verdict and no re-check here, so the tag must give exactly one chip, with the icon
        // `tagAi` answered.
        const EvenimentPtr e = Eveniment::din(ev({{"ai", QJsonObject {{"taguri", QJsonArray {tag}}}}}));
        const QList<ChipAi> c = chipuriAi(*e, 20, kCulori.stins);
        QCOMPARE(c.size(), 1);
        QCOMPARE(int(c.first().icon), icon);
    }

    // The speed against the limit: red above L + 10, green below L − 10, amber between.
    void viteza_data()
    {
        QTest::addColumn<QJsonObject>("anpr");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("culoare"); // "" = no speed
        QTest::newRow("61 roșu") << QJsonObject {{"viteza_est", 61}, {"limita", 50}} << false << "≈ 61 km/h · limita 50" << "#dc2626";
        // Both borders belong to amber: with a limit of 50, 60 is not above 60 and 40 is not below
        // 40. Numbers written as text are read too, and the compact form leaves out the limit.
        QTest::newRow("60 ambră") << QJsonObject {{"viteza_est", "60"}, {"limita", "50"}} << true << "≈ 60 km/h" << "#eab308";
        QTest::newRow("40 ambră") << QJsonObject {{"viteza_est", 40}, {"limita", 50}} << true << "≈ 40 km/h" << "#eab308";
        QTest::newRow("39 verde") << QJsonObject {{"viteza_est", 39}, {"limita", 50}} << true << "≈ 39 km/h" << "#16a34a";
        QTest::newRow("fără limită: 50") << QJsonObject {{"viteza_est", 61}} << false << "≈ 61 km/h · limita 50" << "#dc2626";
        // An unreadable limit counts as 50, like a missing one: 39 is below 40, so green.
        QTest::newRow("limita ilizibilă") << QJsonObject {{"viteza_est", 39}, {"limita", "x"}} << false << "≈ 39 km/h · limita 50"
                                          << "#16a34a";
        QTest::newRow("fără viteză") << QJsonObject {{"viteza_est", ""}, {"limita", 50}} << true << "" << "";
        // A fractional speed gives no estimate at all; it is not rounded as the confidence is.
        QTest::newRow("viteză zecimală") << QJsonObject {{"viteza_est", 55.5}} << true << "" << "";
    }
    void viteza()
    {
        QFETCH(QJsonObject, anpr);
        QFETCH(bool, compact);
        QFETCH(QString, text);
        QFETCH(QString, culoare);
        const EvenimentPtr e = Eveniment::din(ev({{"anpr", anpr}}));
        const std::optional<VitezaEstimata> v = vitezaEstimata(*e);
        QCOMPARE(bool(v), !culoare.isEmpty());
        // Rows without a speed end here, before `v` is dereferenced.
        if (!v)
            return;
        VitezaEst w(v->viteza, v->limita, compact);
        QCOMPARE(w.text(), text);
        QCOMPARE(w.culoare().name(), culoare);
        // Drawn in its colour (the outline and the text), and in no other of the three.
        w.resize(w.sizeHint());
        const QImage img = w.grab().toImage();
        // Smoothed edges add blended shades, so the set is only searched for the three exact
        // colours. One must be present, the other two absent.
        QSet<QString> culori;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                culori.insert(QColor(img.pixel(x, y)).name());
        for (const QString& c : {u"#dc2626"_s, u"#eab308"_s, u"#16a34a"_s})
            QCOMPARE(culori.contains(c), c == culoare);
    }

    // The AI text: the badge first, the lines cut with an ellipsis at the count asked.
    void textAi()
    {
        const QString lung = QString(u"Un bărbat în geacă albastră se apropie de poartă și sună. "_s).repeated(12);
        TextAi doua(lung, 2), toate(lung, 40), scurt(u"Un om."_s, 12);
        // The line height at 13 pixels is the unit for the bounds below, which allow 2 pixels of
        // slack.
        const int linie = QFontMetrics([] { QFont f; f.setPixelSize(13); return f; }()).lineSpacing();
        QVERIFY(doua.heightForWidth(300) <= 2 * linie + 2);
        // The long text must really need more than five lines, otherwise the two-line bound above
        // would prove no cut.
        QVERIFY(toate.heightForWidth(300) > 5 * linie);
        QVERIFY(scurt.heightForWidth(300) <= linie + 2);
        // The badge: light blue at the start of the first line.
        scurt.resize(300, scurt.heightForWidth(300));
        // The short text has a single line, so half the height is the middle of the first line,
        // and x = 3 falls inside the badge.
        const QImage img = scurt.grab().toImage();
        QCOMPARE(QColor(img.pixel(3, img.height() / 2)).name(), u"#9ccbff"_s);
    }
};

// Creates the application object that the widgets, fonts and `grab` need before the slots run.
QTEST_MAIN(TestEticheteAi)
#include "test_etichete_ai.moc"
