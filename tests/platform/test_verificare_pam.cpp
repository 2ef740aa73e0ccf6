// The system verification of the app lock, against PAM run by pam_wrapper with pam_matrix:
// the prompt is ours, the answer comes back on the UI thread.
#include "verificare_pam.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using platforma::Verificare;
using platforma::VerificarePam;

// The password database is written once and shared; each test makes its own VerificarePam and
// points PAM_MATRIX_PASSWD at the file it wants before verifying.
class TestVerificarePam : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString passdb_;

private Q_SLOTS:
    void initTestCase()
    {
        // The wrapper has to be loaded when the process starts, so the test cannot switch it on
        // itself. Without it the attempts would go to the machine's real PAM.
        QVERIFY2(qEnvironmentVariable("PAM_WRAPPER") == u"1", "runs under pam_wrapper (see CMakeLists.txt)");
        passdb_ = dir_.filePath(QStringLiteral("passdb"));
        QFile f(passdb_);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // One entry: user, password, service. The user has to be the one VerificarePam itself
        // reports, or no password would match.
        f.write(VerificarePam::utilizatorCurent().toUtf8() + "|parolă bună|ostrel-test\n");
        f.close();
        // pam_matrix separates fields with ":"; keep the password free of it.
        QByteArray continut;
        {
            // The inner scope closes the reader before the file is truncated and written again.
            QFile r(passdb_);
            QVERIFY(r.open(QIODevice::ReadOnly));
            continut = r.readAll().replace('|', ':');
        }
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(continut);
        f.close();
    }

    void verifica_data()
    {
        QTest::addColumn<QString>("serviciu");
        QTest::addColumn<bool>("cuBaza");
        QTest::addColumn<QVariant>("raspuns"); // null: the user cancels the prompt
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("eroare");
        QTest::newRow("parola buna") << "ostrel-test" << true << QVariant(QStringLiteral("parolă bună")) << true << false;
        QTest::newRow("parola gresita") << "ostrel-test" << true << QVariant(QStringLiteral("altceva")) << false << false;
        // In Qt 6 a QVariant that holds a null QString is not null itself, so this row answers
        // with an empty password, while the next one, an empty QVariant, cancels.
        QTest::newRow("parola goala") << "ostrel-test" << true << QVariant(QString()) << false << false;
        QTest::newRow("prompt anulat") << "ostrel-test" << true << QVariant() << false << false;
        QTest::newRow("serviciu care refuza") << "ostrel-refuza" << true << QVariant(QStringLiteral("parolă bună")) << false << false;
        // A missing database is a fault of the setup, not a wrong password: `ok` is false in both
        // cases, but only this one carries an error text.
        QTest::newRow("fara baza de parole") << "ostrel-test" << false << QVariant(QStringLiteral("parolă bună")) << false << true;
    }
    void verifica()
    {
        QFETCH(QString, serviciu);
        QFETCH(bool, cuBaza);
        QFETCH(QVariant, raspuns);
        // Set before each attempt, because the variable stays in the process and would otherwise
        // keep the previous row's value.
        qputenv("PAM_MATRIX_PASSWD", (cuBaza ? passdb_ : dir_.filePath(QStringLiteral("lipsa"))).toUtf8());

        VerificarePam v;
        v.seteazaServiciu(serviciu);
        int intrebari = 0;
        // Gathers every callback with &&, so a single call on another thread leaves it false to
        // the end.
        bool peUi = true;
        v.seteazaIntrebare([&](const QString&, std::function<void(std::optional<QString>)> r) {
            ++intrebari;
            peUi = peUi && QThread::currentThread() == QCoreApplication::instance()->thread();
            if (raspuns.isNull())
                r(std::nullopt);
            else
                r(raspuns.toString());
        });
        std::optional<Verificare::Raspuns> rez;
        v.verifica(QStringLiteral("Deschide Ostrel"), false, [&](Verificare::Raspuns r) {
            peUi = peUi && QThread::currentThread() == QCoreApplication::instance()->thread();
            rez = r;
        });
        // The callbacks write to locals by reference, so the test has to wait here for the answer.
        QTRY_VERIFY_WITH_TIMEOUT(rez.has_value(), 10000);
        QVERIFY(peUi);
        QFETCH(bool, ok);
        QFETCH(bool, eroare);
        QCOMPARE(rez->ok, ok);
        // The error text has to be present exactly when the row expects an error; a plain refusal
        // leaves it empty.
        QVERIFY2(rez->eroare.isEmpty() != eroare, qPrintable(rez->eroare));
        // Only where the service really checks a password is the number of prompts fixed: one,
        // with no retry after a wrong answer.
        if (cuBaza && serviciu == u"ostrel-test")
            QCOMPARE(intrebari, 1);
    }

    // A second attempt while the first waits for the user is refused, not queued behind it.
    void oSinguraOdata()
    {
        qputenv("PAM_MATRIX_PASSWD", passdb_.toUtf8());
        VerificarePam v;
        v.seteazaServiciu(QStringLiteral("ostrel-test"));
        std::function<void(std::optional<QString>)> amanat;
        // Keeps the reply function without calling it, which leaves the first attempt open at its
        // prompt.
        v.seteazaIntrebare([&](const QString&, std::function<void(std::optional<QString>)> r) { amanat = r; });
        std::optional<Verificare::Raspuns> primul, alDoilea;
        v.verifica({}, false, [&](Verificare::Raspuns r) { primul = r; });
        // The second attempt means something only once the first has reached its prompt.
        QTRY_VERIFY_WITH_TIMEOUT(bool(amanat), 10000);
        v.verifica({}, false, [&](Verificare::Raspuns r) { alDoilea = r; });
        QTRY_VERIFY(alDoilea.has_value());
        QVERIFY(!alDoilea->ok);
        QVERIFY(!alDoilea->eroare.isEmpty());
        // The refusal must not disturb the first attempt: its late answer is still accepted.
        amanat(QStringLiteral("parolă bună"));
        QTRY_VERIFY_WITH_TIMEOUT(primul.has_value(), 10000);
        QVERIFY(primul->ok);
    }

    // Without fprintd on the bus there is no enrolled fingerprint.
    void faraAmprente()
    {
        VerificarePam v;
        // Empty until the callback runs, which tells "no answer yet" from an answer of false.
        std::optional<bool> r;
        v.biometrieInrolata([&](bool b) { r = b; });
        QTRY_VERIFY_WITH_TIMEOUT(r.has_value(), 10000);
        QCOMPARE(*r, false);
    }
};

// No widgets are needed, but the application object is: its event loop brings the answers back to
// the main thread.
QTEST_GUILESS_MAIN(TestVerificarePam)
#include "test_verificare_pam.moc"
