/*
 * Checks how a version text is split, how a name is cleaned for use as a folder, how the user
 * folder path is built from such names, and how settings are loaded from an INI file. The first
 * three are pure input and output tables, one row per case. The folder path cases build on the
 * name cleaning cases, since company and product go through the same replacements. The settings
 * test runs last and works on process-wide state: an environment variable and the static Setari
 * values.
 */
#include "nucleu/program.h"
#include "nucleu/setari.h"

#include <QTemporaryDir>
#include <QTest>

class TestProgram : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void versiune_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("versiune");
        QTest::addColumn<QString>("build");
        QTest::addColumn<int>("numar");
        QTest::newRow("normal") << "2.50.2+159" << "2.50.2" << "159" << 159;
        QTest::newRow("fara plus") << "2.50.2" << "2.50.2" << "" << 0;
        // The text is cut at the first plus, and what follows a second plus is dropped. A build
        // that is empty or not a number counts as 0, so 0 alone does not say which it was.
        QTest::newRow("al doilea plus") << "2.50.2+159+git" << "2.50.2" << "159" << 159;
        QTest::newRow("build gol") << "2.50.2+" << "2.50.2" << "" << 0;
        QTest::newRow("build text") << "1.0+beta" << "1.0" << "beta" << 0;
        QTest::newRow("gol") << "" << "" << "" << 0;
        QTest::newRow("doar plus") << "+7" << "" << "7" << 7;
    }
    void versiune()
    {
        QFETCH(QString, text);
        const Versiune v = imparteVersiune(text);
        QTEST(v.versiune, "versiune");
        QTEST(v.build, "build");
        QTEST(v.buildNumar(), "numar");
    }

    void numeSigur_data()
    {
        QTest::addColumn<QString>("nume");
        QTest::addColumn<QString>("asteptat");
        QTest::newRow("simplu") << "Ostrel Zadeda" << "Ostrel Zadeda";
        QTest::newRow("toate semnele") << "a<b>c:d\"e/f\\g|h?i*j" << "a_b_c_d_e_f_g_h_i_j";
        QTest::newRow("puncte si blancuri la coada") << "Firma SRL. . \t" << "Firma SRL";
        QTest::newRow("doar puncte") << ".." << "";
        QTest::newRow("diacritice") << "Securitate Ștefănești" << "Securitate Ștefănești";
        QTest::newRow("lung") << QString(300, u'x') << QString(255, u'x');
        // The 257 characters are cut to 255 and end in a dot, which stays. Trailing dots and
        // blanks are thus removed before the cut, not after it.
        QTest::newRow("taiat apoi punct ramane") << QString(254, u'x') + ".yz" << QString(254, u'x') + ".";
        // The emoji takes two UTF-16 units, so the expected name has 256 units but 255 code
        // points. The cut must not leave half of a surrogate pair.
        QTest::newRow("surogat la limita") << QString(254, u'x') + QString::fromUcs4(U"😀z")
                                           << QString(254, u'x') + QString::fromUcs4(U"😀");
        QTest::newRow("punct la mijloc") << "a.b" << "a.b";
    }
    void numeSigur()
    {
        QFETCH(QString, nume);
        QTEST(numeDosarSigur(nume), "asteptat");
    }

    void dosar_data()
    {
        QTest::addColumn<QString>("companie");
        QTest::addColumn<QString>("produs");
        QTest::addColumn<QString>("asteptat");
        QTest::newRow("ambele") << "Ostrel" << "Ostrel Zadeda" << "/d/Ostrel/Ostrel Zadeda";
        QTest::newRow("fara companie") << "" << "Ostrel Zadeda" << "/d/Ostrel Zadeda";
        QTest::newRow("companie doar puncte") << "..." << "P" << "/d/P";
        QTest::newRow("fara produs") << "Ostrel" << "" << "/d/Ostrel/ostrel_camere";
        // Slashes become underscores first, then trailing dots go: "../.." turns into ".._.." and
        // then ".._", while "../x" turns into ".._x". Neither is a step to the parent folder any
        // more.
        QTest::newRow("produs incearca urcare") << "../.." << "../x" << "/d/.._/.._x";
        QTest::newRow("nimic") << "" << "" << "/d/ostrel_camere";
    }
    void dosar()
    {
        QFETCH(QString, companie);
        QFETCH(QString, produs);
        QTEST(dosarUtilizator(QStringLiteral("/d"), companie, produs, QStringLiteral("ostrel_camere")), "asteptat");
    }

    void setariDinFisier()
    {
        QTemporaryDir d;
        QFile f(d.filePath(QStringLiteral("s.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[backend]\ngazda=127.0.0.1:8443\nport=12\nlista=a, b ,c\n");
        f.close();
        // The variable names the settings file itself and wins over the folder passed to incarca,
        // so "/nicaieri" is not used.
        qputenv("OSTREL_SETARI", f.fileName().toUtf8());
        Setari::incarca(QStringLiteral("/nicaieri"));
        QCOMPARE(Setari::cale(), f.fileName());
        QCOMPARE(Setari::text(QStringLiteral("backend/gazda")), QStringLiteral("127.0.0.1:8443"));
        QCOMPARE(Setari::numar(QStringLiteral("backend/port"), 0), 12);
        QCOMPARE(Setari::numar(QStringLiteral("backend/lipsa"), 5), 5);
        QCOMPARE(Setari::lista(QStringLiteral("backend/lista")), (QStringList {"a", "b", "c"}));
        qunsetenv("OSTREL_SETARI");
        Setari::incarca(QStringLiteral("/prog"));
        QCOMPARE(Setari::cale(), QStringLiteral("/prog/data/setari.ini"));
        // The default comes back because the second load drops the values of the first; otherwise
        // the address from the temporary file would still be here.
        QCOMPARE(Setari::text(QStringLiteral("backend/gazda"), QStringLiteral("x")), QStringLiteral("x"));
    }
};

QTEST_GUILESS_MAIN(TestProgram)
#include "test_program.moc"
