// The camera screen's texts without widgets, as tables: the division of action buttons into
// rows, the long and short day labels around an injected today (also across a clock change
// under the machine zone Europe/Bucharest), and the legend's rows against a table written
// out here word for word, with and without the kept detection history.
#include "nucleu/camera/etichete_zi.h"
#include "nucleu/evenimente/clase_evenimente.h"

#include <QTest>

#include <ctime>

using namespace Qt::StringLiterals;

// Checks the button row split, the day labels and the legend by comparing free functions with
// values spelled out here. Qt Test runs a slot once per row of the table built by its namesake
// ending in _data, while the legend check loops over its own expected list. Today is passed in as
// a date, so the results don't depend on the day of the run. The label check also sets the process
// time zone before it asks for a label, and that setting outlives the row.
class TestEticheteZi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void randuri_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<int>>("randuri");
        QTest::newRow("0") << 0 << QList<int> {};
        // Up to five items stay on a single row, so 5 gives {5}; splitting begins at 6.
        for (int n = 1; n <= 5; ++n)
            QTest::addRow("%d", n) << n << QList<int> {n};
        // From 6 on, the expected rows hold 3 or 4 items, differ by at most one and put the longer
        // ones first: 7 gives {4, 3}, not {4, 2, 1} or {5, 2}.
        QTest::newRow("6") << 6 << QList<int> {3, 3};
        QTest::newRow("7") << 7 << QList<int> {4, 3};
        QTest::newRow("11") << 11 << QList<int> {4, 4, 3};
        QTest::newRow("16") << 16 << QList<int> {4, 4, 4, 4};
    }
    void randuri()
    {
        QFETCH(int, n);
        QFETCH(QList<int>, randuri);
        QCOMPARE(randuriActiuni(n), randuri);
        // The items keep their order across the rows.
        QList<int> elemente;
        for (int i = 0; i < n; ++i)
            elemente << i;
        QList<int> inapoi;
        // The list overload is flattened back in row order, so an item that is lost, repeated or
        // moved shows up as a difference from 0..n-1.
        for (const QList<int>& r : randuriActiuni(elemente))
            inapoi += r;
        QCOMPARE(inapoi, elemente);
    }

    void zile_data()
    {
        QTest::addColumn<QByteArray>("tz");
        QTest::addColumn<QDate>("azi");
        QTest::addColumn<QDate>("zi");
        QTest::addColumn<QString>("lunga");
        QTest::addColumn<QString>("scurta");
        const QDate azi(2025, 3, 7);
        QTest::newRow("azi") << QByteArray("UTC") << azi << azi << u"Azi · vineri, 7 mar"_s << u"Azi, 7 mar 2025"_s;
        QTest::newRow("ieri") << QByteArray("UTC") << azi << QDate(2025, 3, 6) << u"Ieri · joi, 6 mar"_s
                              << u"Ieri, 6 mar 2025"_s;
        // The long label adds the year only when the day's year differs from today's, while the
        // short label has it in each valid row.
        QTest::newRow("alt an") << QByteArray("UTC") << azi << QDate(2024, 3, 5) << u"marți, 5 mar 2024"_s
                                << u"5 mar 2024"_s;
        QTest::newRow("anul acesta") << QByteArray("UTC") << azi << QDate(2025, 1, 12) << u"duminică, 12 ian"_s
                                     << u"12 ian 2025"_s;
        // Crossing New Year needs both rules at once: 31 December 2024 is still yesterday for 1
        // January 2025, and its long label also gains the year.
        QTest::newRow("ieri peste an") << QByteArray("UTC") << QDate(2025, 1, 1) << QDate(2024, 12, 31)
                                       << u"Ieri · marți, 31 dec 2024"_s << u"Ieri, 31 dec 2024"_s;
        // In Bucharest 30 March 2025 lasts 23 hours. Going back 24 hours from midnight on 31 March
        // lands at 23:00 on 29 March, so yesterday has to come from calendar days, not from
        // elapsed seconds. The UTC row expects the same texts.
        for (const QByteArray tz : {QByteArray("UTC"), QByteArray("Europe/Bucharest")})
            QTest::addRow("schimbarea orei %s", tz.constData())
                << tz << QDate(2025, 3, 31) << QDate(2025, 3, 30) << u"Ieri · duminică, 30 mar"_s
                << u"Ieri, 30 mar 2025"_s;
        // An invalid day gives two empty labels rather than a text with missing parts.
        QTest::newRow("invalida") << QByteArray("UTC") << azi << QDate() << QString() << QString();
    }
    void zile()
    {
        QFETCH(QByteArray, tz);
        QFETCH(QDate, azi);
        QFETCH(QDate, zi);
        QFETCH(QString, lunga);
        QFETCH(QString, scurta);
        qputenv("TZ", tz);
        // The C library may keep the zone it read earlier, so tzset must follow the change of TZ
        // and come before the labels are built.
        tzset();
        QCOMPARE(etichetaZiCamera(zi, azi), lunga);
        QCOMPARE(etichetaZi(zi, azi), scurta);
    }

    void legenda()
    {
        struct Rand {
            quint32 culoare;
            const char* titlu;
            const char* text;
            bool hasura;
        };
        // The three class colours are read from culoareClasa, so these legend rows must agree with
        // the shared palette; the other colours are fixed as 0xAARRGGBB values.
        const quint32 persoana = culoareClasa(u"persoana"_s).rgba();
        const quint32 vehicul = culoareClasa(u"vehicul"_s).rgba();
        const quint32 miscare = culoareClasa(u"miscare"_s).rgba();
        // The flag changes only two texts, for missing recordings and missing internet: without
        // the history they add that the feature comes with a subscription. Titles, colours,
        // hatching and order stay the same.
        for (bool istoric : {false, true}) {
            const QList<Rand> asteptat {
                {0xFF2F7CF6, "Înregistrare", "Camera a înregistrat. Atinge sau trage bara ca să mergi la un moment.", false},
                {persoana, "Persoană", "Momente cu persoane detectate (jumătatea de sus a barei).", false},
                {vehicul, "Vehicul", "Momente cu mașini detectate (jumătatea de jos a barei).", false},
                {miscare, "Mișcare", "Mișcare în imagine (fâșia din mijloc).", false},
                {0xFFDC2626, "Fără înregistrare",
                 istoric ? "Camera era oprită sau fără curent." : "Camera era oprită sau fără curent (golurile apar cu abonament).",
                 true},
                {0xFF94A3B8, "Fără internet",
                 istoric ? "Camera a înregistrat, dar nu era legată la internet."
                         : "Camera a înregistrat, dar nu era legată la internet (apare cu abonament).",
                 false},
                {0xFF16A34A, "Salvat", "Clip salvat pe server. Atinge-l ca să-l descarci sau să ștergi salvarea.", false},
                {0xFF111111, "Blocat", "Clip păstrat, nu se mai șterge singur. Atinge-l ca să-l descarci sau să-l deblochezi.", false},
                {0xFF2563EB, "Se pregătește", "Clipul se copiază pe server; când e gata primești notificare.", false},
                {0xFF0D9488, "În cloud Ostrel", "Înregistrare păstrată pe serverul Ostrel: merge și când camera e fără internet.", false},
                {0xFFCA8A04, "Clip detecție în cloud",
                 "Clipul fiecărei detecții, păstrat pe serverul Ostrel (abonament Plus / Pro sau non-stop pe cameră).", false},
            };
            const QList<RandLegenda> r = randuriLegenda(istoric);
            // The sizes are compared first because a failed QCOMPARE leaves the function, which
            // keeps the indexing below within both lists.
            QCOMPARE(r.size(), asteptat.size());
            for (qsizetype i = 0; i < r.size(); ++i) {
                QCOMPARE(r[i].culoare.rgba(), asteptat[i].culoare);
                QCOMPARE(r[i].titlu, QString::fromUtf8(asteptat[i].titlu));
                QCOMPARE(r[i].text, QString::fromUtf8(asteptat[i].text));
                QCOMPARE(r[i].hasura, asteptat[i].hasura);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestEticheteZi)
#include "test_etichete_zi.moc"
