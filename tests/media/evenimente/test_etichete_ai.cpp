// The AI chips of an event, offscreen: the verdict chip's text and colour at the confidence's
// borders, the night re-check, the tag filtering and the cap, the host's muted colour on the
// other chips, nothing when nothing applies.
#include "media/evenimente/etichete_ai.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QJsonObject ev(QJsonObject o)
{
    o.insert("id", 7);
    o.insert("ora", "2026-03-02 09:00:08");
    o.insert("camera", "c1");
    return o;
}

const CuloriChipuriAi kCulori {QColor(0xFF161D2A), QColor(0xFF2A3445), QColor(0xFF8B97AA)};

} // namespace

class TestEticheteAi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chipuri_data()
    {
        QTest::addColumn<QJsonObject>("ai");
        QTest::addColumn<int>("maxim");
        QTest::addColumn<QStringList>("texte");
        QTest::addColumn<QString>("culoare"); // of the verdict chip, "" without one
        QTest::newRow("verdict, etichete filtrate")
            << QJsonObject {{"clasa", "reala"}, {"incredere", 86}, {"taguri", QJsonArray {"persoana", "la_usa", "noapte", "ceva_nou"}}}
            << 8 << QStringList {u"Persoană reală · 86%"_s, u"la usa"_s, u"noapte"_s, u"ceva nou"_s} << u"#16a34a"_s;
        QTest::newRow("cel mult 2") << QJsonObject {{"clasa", "reala"}, {"incredere", 86},
                                                    {"taguri", QJsonArray {"persoana", "la_usa", "noapte", "ceva_nou"}}}
                                    << 2 << QStringList {u"Persoană reală · 86%"_s, u"la usa"_s, u"noapte"_s} << u"#16a34a"_s;
        QTest::newRow("60 chihlimbar") << QJsonObject {{"clasa", "falsa"}, {"incredere", 60}} << 8
                                       << QStringList {u"Alarmă falsă · 60%"_s} << u"#d97706"_s;
        QTest::newRow("59 gri") << QJsonObject {{"incredere", 59.4}} << 8 << QStringList {u"59%"_s} << u"#9ca3af"_s;
        QTest::newRow("80 verde") << QJsonObject {{"clasa", "neclar"}, {"incredere", 79.5}} << 8
                                  << QStringList {u"Neclar · 80%"_s} << u"#16a34a"_s;
        QTest::newRow("reverificare") << QJsonObject {{"reverificare", "asteapta"}, {"taguri", QJsonArray {"umbra"}}} << 8
                                      << QStringList {u"Se reverifică la noapte"_s, u"umbra"_s} << QString();
        QTest::newRow("reverificat") << QJsonObject {{"reverificare", "facuta"}} << 8
                                     << QStringList {u"Reverificat noaptea"_s} << QString();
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
        const bool areVerdict = !c.isEmpty() && c.first().fel == ChipAi::Fel::verdict;
        QCOMPARE(areVerdict ? c.first().culoare.name() : QString(), culoare);
        for (const ChipAi& x : c.mid(areVerdict ? 1 : 0))
            QCOMPARE(x.culoare, kCulori.stins);
        QWidget gazda;
        auto* w = new EticheteAi(*e, maxim, true, kCulori, &gazda);
        QCOMPARE(w->isHidden(), texte.isEmpty());
        QCOMPARE(w->findChildren<QWidget*>(u"chipAi"_s).size(), texte.size());
    }
};

QTEST_MAIN(TestEticheteAi)
#include "test_etichete_ai.moc"
