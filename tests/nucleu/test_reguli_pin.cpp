/*
 * Checks the rules around an application PIN: the salted, iterated digest, the pause after wrong
 * attempts, and the small JSON text holding the attempt count and the end of a pause. The digest
 * is compared with what a Python process computes from the same salt and PIN. The other rules run
 * on tables of hand-written expected values, with the current moment passed in as an argument.
 * State text is also written out and read back, so reader and writer are held to the same form.
 */
#include "nucleu/reguli_pin.h"

#include <QProcess>
#include <QTest>

using namespace blocare;

class TestBlocare : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The digest, against an independent computation.
    void amprenta_data()
    {
        QTest::addColumn<QString>("sare");
        QTest::addColumn<QString>("pin");
        QTest::newRow("cifre") << "q83vEjRWeJq8w0ZbSy1xNA==" << "1234";
        QTest::newRow("diacritice") << "AAAAAAAAAAAAAAAAAAAAAA==" << "ăîșț";
        QTest::newRow("pin gol") << "/////////////////////w==" << "";
    }
    void amprenta()
    {
        QFETCH(QString, sare);
        QFETCH(QString, pin);
        QProcess py;
        // The salt enters the hash as its base64 text, not as decoded bytes, joined to the PIN by
        // '|'. One hash of that text and 19999 hashes of the previous digest make 20000 rounds.
        // Salt and PIN travel as separate arguments, so no shell quoting touches the diacritics.
        py.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import hashlib,base64,sys\n"
                                 "d=hashlib.sha256((sys.argv[1]+'|'+sys.argv[2]).encode()).digest()\n"
                                 "for _ in range(19999): d=hashlib.sha256(d).digest()\n"
                                 "print(base64.b64encode(d).decode())"),
                  sare, pin});
        QVERIFY(py.waitForFinished(20000));
        const QString asteptat = QString::fromUtf8(py.readAllStandardOutput()).trimmed();
        // 32 digest bytes give 44 base64 characters. A Python run that failed prints nothing here
        // and stops the test before the comparison.
        QCOMPARE(asteptat.size(), 44);
        QCOMPARE(pinAmprenta(sare, pin), asteptat);
        QVERIFY(amprenteEgale(pinAmprenta(sare, pin), asteptat));
        QVERIFY(!amprenteEgale(pinAmprenta(sare, pin + u'0'), asteptat));
    }

    void sariDiferite()
    {
        const QString a = sareNoua(), b = sareNoua();
        QCOMPARE(QByteArray::fromBase64(a.toLatin1()).size(), 16);
        QVERIFY(a != b);
        QVERIFY(pinAmprenta(a, QStringLiteral("1234")) != pinAmprenta(b, QStringLiteral("1234")));
        // Two empty digests count as different, so a missing stored digest cannot match a missing
        // computed one.
        QVERIFY(!amprenteEgale(QString(), QString()));
    }

    void pauza_data()
    {
        QTest::addColumn<int>("gresite");
        QTest::addColumn<int>("secunde");
        // A pause falls only on multiples of five: 30 s at 5, 60 s at 10, then doubling up to 480
        // s at 25. At 30 the doubling would give 960 s, and the limit of 900 s holds from there
        // on.
        const QList<std::pair<int, int>> tabel {{0, 0},   {1, 0},    {4, 0},    {5, 30},   {6, 0},   {9, 0},
                                                {10, 60}, {15, 120}, {20, 240}, {25, 480}, {29, 0},  {30, 900},
                                                {35, 900}, {40, 900}, {1000, 900}, {-5, 0}};
        for (auto [g, s] : tabel)
            QTest::newRow(qPrintable(QString::number(g))) << g << s;
    }
    void pauza()
    {
        QFETCH(int, gresite);
        QTEST(pauzaDupa(gresite), "secunde");
    }

    void stare_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("gresite");
        QTest::addColumn<qint64>("blocatMs"); // offset from now; -1 for none
        const qint64 acum = QDateTime::fromString(QStringLiteral("2026-12-16T10:00:00Z"), Qt::ISODate).toMSecsSinceEpoch();
        QTest::newRow("lipsa") << "" << 0 << qint64(-1);
        QTest::newRow("stricata") << "{g:" << 0 << qint64(-1);
        QTest::newRow("nu obiect") << "[5]" << 0 << qint64(-1);
        QTest::newRow("fara blocare") << "{\"g\":3,\"p\":0}" << 3 << qint64(-1);
        QTest::newRow("blocare trecuta") << QStringLiteral("{\"g\":5,\"p\":%1}").arg(acum - 1000) << 5 << qint64(-1);
        QTest::newRow("blocare in curs") << QStringLiteral("{\"g\":5,\"p\":%1}").arg(acum + 20000) << 5 << qint64(20000);
        // The stored end lies a day ahead, as after the clock was set back. It is cut to 900000 ms
        // from now, the longest pause in the table of pauza().
        QTest::newRow("ceas dat inapoi") << QStringLiteral("{\"g\":10,\"p\":%1}").arg(acum + 86400000) << 10 << qint64(900000);
        QTest::newRow("tipuri gresite") << "{\"g\":\"7\",\"p\":\"x\"}" << 0 << qint64(-1);
        QTest::newRow("negativ") << "{\"g\":-4,\"p\":-9}" << 0 << qint64(-1);
    }
    void stare()
    {
        QFETCH(QString, text);
        QFETCH(qint64, blocatMs);
        const QDateTime acum = QDateTime::fromString(QStringLiteral("2026-12-16T10:00:00Z"), Qt::ISODate);
        const StarePin s = citesteStare(text, acum);
        QTEST(s.gresite, "gresite");
        QCOMPARE(s.blocatPana.has_value(), blocatMs >= 0);
        if (blocatMs >= 0)
            QCOMPARE(acum.msecsTo(*s.blocatPana), blocatMs);
        // What is written reads back the same.
        const StarePin inapoi = citesteStare(scrieStare(s), acum);
        // This holds for the corrected rows too: a count of -4 was read as 0, and 0 is what must
        // come back.
        QCOMPARE(inapoi.gresite, s.gresite);
        QCOMPARE(inapoi.blocatPana, s.blocatPana);
    }

    void secundeRamase_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<int>("secunde");
        // The expected values are whole seconds cut towards zero, plus one: 30000 ms gives 30 + 1,
        // 29900 ms gives 29 + 1, -500 ms gives 0 + 1 and -5000 ms gives -5 + 1.
        QTest::newRow("exact 30 s") << qint64(30000) << 31;
        QTest::newRow("29.9 s") << qint64(29900) << 30;
        QTest::newRow("0.2 s") << qint64(200) << 1;
        QTest::newRow("tocmai trecut") << qint64(-500) << 1;
        QTest::newRow("trecut de o secunda") << qint64(-1000) << 0;
        QTest::newRow("trecut demult") << qint64(-5000) << -4;
    }
    void secundeRamase()
    {
        QFETCH(qint64, ms);
        const QDateTime acum = QDateTime::currentDateTimeUtc();
        QTEST(pauzaSecunde(acum.addMSecs(ms), acum), "secunde");
        QCOMPARE(pauzaSecunde(std::nullopt, acum), 0);
    }
};

QTEST_GUILESS_MAIN(TestBlocare)
#include "test_reguli_pin.moc"
