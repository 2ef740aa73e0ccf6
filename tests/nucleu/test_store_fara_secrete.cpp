// The store when the user's secrets cannot be reached: on a private session bus where no
// Secret Service runs (keyring_privat.sh --fara-keyring), and with no key service at all.
#include "nucleu/descarcari.h"
#include "nucleu/raport.h"
#include "stocare_secret.h"
#include "nucleu/store.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// Runs the event loop until the task finishes, so each step below completes before the next check
// reads its effect.
template <class T> T asteapta(QCoro::Task<T>&& t) { return QCoro::waitFor(std::move(t)); }
void asteapta(QCoro::Task<>&& t) { QCoro::waitFor(std::move(t)); }
} // namespace

class TestStoreFaraSecrete : public QObject {
    Q_OBJECT

    QTemporaryDir dosar_ {QDir::homePath() + QStringLiteral("/store-XXXXXX")};

private Q_SLOTS:
    // With cuServiciu false the store is given a null service; with cuNumeFisier false it is given
    // an empty path although a service object is present.
    void nedisponibil_data()
    {
        QTest::addColumn<bool>("cuServiciu");
        QTest::addColumn<bool>("existaFisier");
        QTest::addColumn<bool>("cuNumeFisier");
        QTest::newRow("fara Secret Service") << true << false << true;
        QTest::newRow("fara Secret Service, fisier vechi") << true << true << true;
        QTest::newRow("fara serviciu") << false << false << true;
        QTest::newRow("fara nume de fisier") << true << false << false;
    }
    void nedisponibil()
    {
        QFETCH(bool, cuServiciu);
        QFETCH(bool, existaFisier);
        QFETCH(bool, cuNumeFisier);
        static int n = 0;
        // The counter is static because the test function runs once per row: the rows get folders
        // 1 to 4, and the listing at the end sees only what its own row left.
        const QString dosar = dosar_.filePath(QString::number(++n));
        QVERIFY(QDir().mkpath(dosar));
        const QString fisier = dosar + QStringLiteral("/stocare.bin");
        const QByteArray vechi("un fisier al unei rulari trecute");
        if (existaFisier) {
            QFile f(fisier);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(vechi);
        }
        auto serviciu = std::make_unique<platforma::StocareSecretLinux>();
        // The store gets a raw pointer, so serviciu has to outlive its use; the last line of the
        // test detaches it before the unique_ptr is destroyed.
        Store::configureaza(cuServiciu ? serviciu.get() : nullptr, cuNumeFisier ? fisier : QString());
        // The report queue is shared by the rows. Without this reset, the second row would start
        // with the first row's report and count 2 instead of 1 after its write.
        Raport::reseteaza();

        // A read that cannot reach the secrets gives an empty string and, as the next line checks,
        // queues no report.
        QCOMPARE(asteapta(Store::_get(CheiStore::tokenCont)), QString());
        QCOMPARE(Raport::coada().size(), 0);

        // A write returns normally after one report that names the operation, never the value.
        asteapta(Store::setToken(QStringLiteral("TOKEN-secret-42")));
        const QList<QVariantMap> c = Raport::coada();
        QCOMPARE(c.size(), 1);
        const QString mesaj = c.first().value(QStringLiteral("mesaj")).toString();
        QVERIFY2(mesaj.startsWith(QStringLiteral("stocare securizată: scriere: stocarea securizată nu este disponibilă")),
                 qPrintable(mesaj));
        QVERIFY(!mesaj.contains(QStringLiteral("TOKEN")));
        QVERIFY(!c.first().value(QStringLiteral("detalii")).toString().contains(QStringLiteral("TOKEN")));
        // The token just set reads back empty, so a failed write is not kept in memory either.
        QCOMPARE(asteapta(Store::token()), QString());
        QCOMPARE(asteapta(Store::bio()), false);

        // The history built on it records nothing and reads empty.
        asteapta(Descarcari::adauga(QStringLiteral("foto"), QStringLiteral("Poză · Intrare")));
        QCOMPARE(asteapta(Descarcari::lista()), QList<QVariantMap>());

        // No plaintext fallback and no key file: the folder is as it was.
        const QStringList dupa = QDir(dosar).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QCOMPARE(dupa, existaFisier ? QStringList {QStringLiteral("stocare.bin")} : QStringList());
        if (existaFisier) {
            QFile f(fisier);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // The name alone would not show an overwrite, so the old bytes are compared as well.
            QCOMPARE(f.readAll(), vechi);
        }
        // Confirms that the row really ran without a reachable Secret Service.
        if (cuServiciu)
            QVERIFY(!serviciu->disponibil());
        Store::configureaza(nullptr, QString());
    }
};

QTEST_GUILESS_MAIN(TestStoreFaraSecrete)
#include "test_store_fara_secrete.moc"
