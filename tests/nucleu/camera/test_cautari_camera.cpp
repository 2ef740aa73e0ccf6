// The camera screen's searches and kept clips without widgets, as tables: the plate as it is
// searched, the start of the 90 days, a result's title, subtitle and destination (also for
// results whose fields are missing or of another type), the preparation note and the file
// name of a downloaded kept clip; and the search's request against the scripted backend.
#include "nucleu/camera/cautari_camera.h"

#include "backend_folosit.h"
#include "sarcina_test.h"

#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace cautari;

// Checks the text and date functions row by row, then sends a search through cereRezultate to the
// scripted backend in m_b. That backend is started once and is the only member the slots share, so
// cerere empties it and scripts a reply before each search. The expected strings are the Romanian
// texts as built by the code, so a change of wording has to be made here as well.
class TestCautariCamera : public QObject {
    Q_OBJECT
    BackendTest m_b;

private Q_SLOTS:
    // Qt Test runs this before the other slots, and a failure here stops the whole class, so no
    // search runs against a backend that did not start.
    void initTestCase() { QVERIFY(pornesteBackendulEcranelor(m_b)); }

    void placuta_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("asteptat");
        QTest::newRow("litere mici, cratima, spatiu") << u"b-12 x"_s << u"B12X"_s;
        // A letter with a diacritic is dropped, not turned into its base letter, so a text made
        // only of such letters becomes empty.
        QTest::newRow("doar diacritice") << u"ș"_s << u""_s;
        QTest::newRow("diacritice printre") << u"vș 12 ăbc"_s << u"V12BC"_s;
        QTest::newRow("gol") << u""_s << u""_s;
        QTest::newRow("cifre si puncte") << u"  B.123.OST "_s << u"B123OST"_s;
        // The two letters are look-alikes from another alphabet, not Latin B and X, so only the
        // digits remain.
        QTest::newRow("alte alfabete") << u"В12Х"_s << u"12"_s;
    }
    void placuta()
    {
        QFETCH(QString, text);
        QFETCH(QString, asteptat);
        QCOMPARE(normalizeazaPlacuta(text), asteptat);
    }

    void inceput()
    {
        // Ninety days back from 2 March: 2 days reach 28 February, 28 more 31 January, 31 more 31
        // December, and the last 29 give 2 December.
        QCOMPARE(inceputCautarePlacuta(QDate(2026, 3, 2)), QDate(2025, 12, 2));
        QCOMPARE(inceputCautarePlacuta(QDate(2024, 5, 30)), QDate(2024, 3, 1)); // across a 29-day February
        QCOMPARE(titluCautarePlacuta(u"B12X"_s), u"Număr „B12X”"_s);
        QCOMPARE(golCautarePlacuta(u"B12X"_s), u"Niciun vehicul cu numărul „B12X” în ultimele 90 de zile."_s);
    }

    void rezultat_data()
    {
        QTest::addColumn<QJsonObject>("rezultat");
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<QString>("subtitlu");
        QTest::addColumn<QDate>("zi");
        QTest::addColumn<int>("secunda"); // -1: does not move
        // The plate wins over the description and keeps its spaces. 09:00:00 is second 32400 and
        // the target lies 3 seconds earlier, at 32397.
        QTest::newRow("placuta")
            << QJsonObject {{"placuta", "B 12 XYZ"}, {"descriere", "Vehicul: alb"}, {"ora", "2026-03-02 09:00:00"}}
            << u"B 12 XYZ"_s << u"2 mar 2026 · 09:00:00"_s << QDate(2026, 3, 2) << 32397;
        // An empty plate falls back to the description. The time may have a "T" or a space in the
        // middle, and 2 seconds after midnight less 3 is held at 0 instead of falling into the day
        // before.
        QTest::newRow("descriere fara eticheta")
            << QJsonObject {{"placuta", ""}, {"descriere", "Persoană: bărbat"}, {"ora", "2026-01-09T00:00:02"}}
            << u"bărbat"_s << u"9 ian 2026 · 00:00:02"_s << QDate(2026, 1, 9) << 0;
        // Only the text up to the first colon is cut, then the spaces are trimmed, so the colon in
        // 10:20 survives.
        QTest::newRow("doar primul doua puncte")
            << QJsonObject {{"descriere", "Față:  ora 10:20"}, {"ora", "2025-12-31 23:59:59"}}
            << u"ora 10:20"_s << u"31 dec 2025 · 23:59:59"_s << QDate(2025, 12, 31) << 86396;
        // A time that cannot be read gives an empty subtitle and no target, but the title is still
        // shown.
        QTest::newRow("descriere fara doua puncte") << QJsonObject {{"descriere", "mișcare"}, {"ora", "nu e o oră"}}
                                                    << u"mișcare"_s << u""_s << QDate() << -1;
        // A value of the wrong type counts as missing: the number 12 does not become a plate, nor
        // 20260302 a date.
        QTest::newRow("campuri de alt tip")
            << QJsonObject {{"placuta", 12}, {"descriere", QJsonArray {1}}, {"ora", 20260302}} << u""_s << u""_s
            << QDate() << -1;
        QTest::newRow("gol") << QJsonObject {} << u""_s << u""_s << QDate() << -1;
    }
    void rezultat()
    {
        QFETCH(QJsonObject, rezultat);
        QFETCH(QString, titlu);
        QFETCH(QString, subtitlu);
        QFETCH(QDate, zi);
        QFETCH(int, secunda);
        QCOMPARE(titluRezultat(rezultat), titlu);
        QCOMPARE(subtitluRezultat(rezultat, 7200), subtitlu);
        const std::optional<TintaRezultat> t = tintaRezultat(rezultat, 7200);
        // The return is needed because reading through an empty optional below would be undefined.
        if (secunda < 0) {
            QVERIFY(!t);
            return;
        }
        QVERIFY(t);
        QCOMPARE(t->zi, zi);
        QCOMPARE(t->secunda, secunda);
    }

    void marcaj()
    {
        // The unprefixed second literal joins the first, and the suffix applies to the whole text.
        const QString dupa = u". Când e gata apare verde (salvat) sau negru (blocat) și primești notificare. "
                             "Estimarea se recalculează pe parcurs."_s;
        // An empty state gets the default opening; a given one replaces it, and the ending stays
        // the same.
        QCOMPARE(textMarcajInLucru({}), u"Se pregătește…"_s + dupa);
        QCOMPARE(textMarcajInLucru(u"În coadă · gata în ~3 min"_s), u"În coadă · gata în ~3 min"_s + dupa);
    }

    void fisier_data()
    {
        QTest::addColumn<QString>("nume");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("asteptat");
        // A run of replaced characters becomes a single dash: " / " gives "-", not three.
        QTest::newRow("bara si spatii") << u"Curte / Spate 2"_s << qint64(17) << u"ostrel-Curte-Spate-2-clip-17.mp4"_s;
        // Dots and slashes go the same way, so the name cannot add a folder to the path.
        QTest::newRow("diacritice si cale") << u"Hol ../../etc"_s << qint64(5) << u"ostrel-Hol-etc-clip-5.mp4"_s;
        // Dashes at the ends are not trimmed, hence the double ones beside the fixed parts. The id
        // is too large for 32 bits, so it must stay a qint64 throughout.
        QTest::newRow("la capete") << u" Poartă!"_s << qint64(9000000001) << u"ostrel--Poart--clip-9000000001.mp4"_s;
        QTest::newRow("gol") << u""_s << qint64(1) << u"ostrel--clip-1.mp4"_s;
    }
    void fisier()
    {
        QFETCH(QString, nume);
        QFETCH(qint64, id);
        QFETCH(QString, asteptat);
        QCOMPARE(numeFisierClip(nume, id), asteptat);
    }

    // The search against the scripted backend: the keys as sent, the results as they came
    // (an element that is not an object left out), a reply without the list as a failed read.
    void cerere_data()
    {
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<int>("numar");   // results; -1: a failed read
        // The 5 in the middle is skipped without failing the read, so three elements give two
        // results.
        QTest::newRow("doua si un numar") << QJsonObject {{"ok", true}, {"evenimente", QJsonArray {QJsonObject {{"id", 1}}, 5,
                                                                                            QJsonObject {{"placuta", "B12X"}}}}}
                                          << 2;
        // An empty list is a successful search with no results, unlike the two rows below, where
        // "ok" is true but there is no usable list.
        QTest::newRow("goala") << QJsonObject {{"ok", true}, {"evenimente", QJsonArray {}}} << 0;
        QTest::newRow("fara lista") << QJsonObject {{"ok", true}} << -1;
        QTest::newRow("lista text") << QJsonObject {{"ok", true}, {"evenimente", "x"}} << -1;
    }
    void cerere()
    {
        QFETCH(QJsonObject, raspuns);
        QFETCH(int, numar);
        BackendTest& b = m_b;
        // The body check below expects exactly one request, so those of the previous row must be
        // gone.
        QVERIFY(b.goleste());
        QVERIFY(b.raspunde("evenimente", 200, raspuns));
        CerereEvenimente chei;
        chei.camera = u"c1"_s;
        chei.placuta = u"B12X"_s;
        chei.deLa = QDate(2025, 12, 2);
        chei.limita = 100;
        const Iesire<QList<QJsonObject>> r = asteaptaSarcina(cereRezultate(chei));
        // Comparing whole objects also proves that no other key is sent, and that the date goes
        // out as year-month-day.
        QCOMPARE(b.corpuri(u"evenimente"_s),
                 (QJsonArray {QJsonObject {{"camera", "c1"}, {"placuta", "B12X"}, {"de_la", "2025-12-02"}, {"limita", 100}}}));
        if (numar < 0) {
            QCOMPARE(r.eroare, textRaspunsEvenimente);
            return;
        }
        QCOMPARE(r.eroare, QString());
        QCOMPARE(r.valoare.size(), numar);
        // Guarded because last() must not be called on an empty list. The object after the skipped
        // number is the one with the plate.
        if (numar)
            QCOMPARE(r.valoare.last().value("placuta"), u"B12X"_s);
    }
};

QTEST_GUILESS_MAIN(TestCautariCamera)
#include "test_cautari_camera.moc"
