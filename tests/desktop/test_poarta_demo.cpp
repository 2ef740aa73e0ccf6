// The local demo's second account through the real desktop root: its sign-in stops at the
// legal gate with the demo's documents, and ticking them and accepting opens the main frame.
// The demo backend (demo_backend.py) runs as a child on the loopback address; the store on the
// private keyring that keyring_privat.sh starts.
#include "backend_test.h"
#include "demo_peer.h"
#include "desktop/cadru_pc.h"
#include "desktop/radacina_pc.h"
#include "ecrane/legal/legal_acceptare.h"
#include "nucleu/api.h"
#include "nucleu/autentificare.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/program.h"
#include "nucleu/raport.h"
#include "nucleu/setari.h"
#include "nucleu/state.h"
#include "nucleu/store.h"
#include "servicii.h"
#include "stocare_secret.h"
#include "urmarire.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TestPoartaDemo : public QObject {
    Q_OBJECT
    QTemporaryDir dosar_ {QDir::homePath() + QStringLiteral("/poarta-XXXXXX")};

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dosar_.isValid());
        Program::seteaza(QStringLiteral("2.50.2+159"), QStringLiteral("Ostrel"), QStringLiteral("Ostrel Zadeda"),
                         QStringLiteral("ostrel_camere"));
        Setari::seteaza(QStringLiteral("backend/radacini"), BackendTest::certificat(QStringLiteral("ca_a.pem")));
        Setari::seteaza(QStringLiteral("ui/miscare_redusa"), QStringLiteral("1"));
        Raport::seteazaIntarziere(std::chrono::hours(10));
    }

    void contulNouTreceDePoarta()
    {
        DemoBackend demo;
        QVERIFY(demo.porneste());
        Setari::seteaza(QStringLiteral("backend/gazda"), QStringLiteral("127.0.0.1:%1").arg(demo.port()));
        PinOstrel::reseteaza();
        platforma::StocareSecretLinux secret;
        Store::configureaza(&secret, dosar_.filePath(QStringLiteral("stocare.bin")));
        const QJsonObject cont = DemoBackend::cont();
        QVERIFY(!cont.value("ident_nou").toString().isEmpty());

        // No platform service: the root takes the fallbacks (no system verification).
        auto registru = std::make_unique<platforma::Servicii>();
        auto app = std::make_unique<AplicatiePC>(registru.get());
        app->resize(1200, 800);
        app->show();
        app->porneste();
        QTRY_COMPARE_WITH_TIMEOUT(app->tip(), AplicatiePC::Tip::autentificare, 10000);

        auto sesiune = urmareste(Autentificare::cuCont(cont.value("ident_nou").toString(), cont.value("parola_nou").toString()));
        QTRY_VERIFY_WITH_TIMEOUT(sesiune->gata, 10000);
        urmareste(app->stare().seteazaSesiune(sesiune->valoare));
        QTRY_COMPARE_WITH_TIMEOUT(app->tip(), AplicatiePC::Tip::legal, 10000);

        QPointer<LegalAcceptare> poarta = app->findChild<LegalAcceptare*>();
        QVERIFY(poarta);
        QCOMPARE(poarta->bife().size(), 2);
        QVERIFY(!poarta->butonAccept()->isEnabled());
        poarta->bife()[0]->click();
        QTRY_VERIFY(poarta->bife()[0]->isChecked());
        poarta->bife()[1]->click();
        QTRY_VERIFY(poarta->butonAccept()->isEnabled());
        poarta->butonAccept()->click();
        QTRY_COMPARE_WITH_TIMEOUT(app->tip(), AplicatiePC::Tip::cadru, 10000);
        QVERIFY(app->findChild<CadruPC*>());
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(TestPoartaDemo)
#include "test_poarta_demo.moc"
