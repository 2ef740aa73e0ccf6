// The main frame and the notification polling together, as the program wires them: a new frame
// asks for a poll, the side menu's badge follows the unread count, and a notification clicked
// in python3-dbusmock's notification daemon (on the test's own session bus, keyring_privat.sh)
// opens the page or the event its payload names; the same click sent by another connection
// does nothing.
#include "backend_folosit.h"
#include "ceas_test.h"
#include "desktop/cadru_pc.h"
#include "desktop/meniu_pc.h"
#include "desktop/pagini_pc.h"
#include "notificari_dbus.h"
#include "notificari_mock.h"
#include "nucleu/api.h"
#include "nucleu/notificari/push.h"
#include "nucleu/program.h"
#include "nucleu/raport.h"
#include "nucleu/setari.h"
#include "nucleu/state.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>

using namespace std::chrono_literals;

namespace {

QJsonObject raspuns(const QJsonArray& notificari, int necitite)
{
    return {{"ok", true}, {"notificari", notificari}, {"necitite", necitite}};
}

} // namespace

class TestCadruNotificari : public QObject {
    Q_OBJECT

    BackendTest backend_;
    DaemonNotificari daemon_;
    CeasTest ceas_;
    std::unique_ptr<platforma::NotificariDBus> local_;
    std::unique_ptr<AppState> stare_;
    std::unique_ptr<CadruPC> cadru_;

    int cereri()
    {
        int n = 0;
        for (const QJsonValue& j : backend_.jurnal())
            n += j.toObject().value("corp").toObject().value("act").toString() == u"notificari";
        return n;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "needs the private session bus of keyring_privat.sh");
        QVERIFY(backend_.porneste());
        QVERIFY(daemon_.porneste());
        folosesteBackendul(backend_);
        Program::seteaza(QStringLiteral("2.50.2+159"), QStringLiteral("Ostrel"), QStringLiteral("Ostrel Zadeda"),
                         QStringLiteral("ostrel_camere"));
        Raport::seteazaIntarziere(std::chrono::hours(10));
        Api::token = QStringLiteral("T-1");

        // As the program's entry wires them.
        stare_ = std::make_unique<AppState>(&ceas_);
        local_ = std::make_unique<platforma::NotificariDBus>();
        Push::init(local_.get(), &ceas_);
        CadruPC::legaturi().cereNotificari = [] { Push::inregistreaza(); };
        QTRY_VERIFY(local_->disponibil());
    }

    void cleanupTestCase()
    {
        cadru_.reset();
        Push::reseteaza();
        CadruPC::legaturi() = {};
        Api::token.clear();
    }

    // The first poll comes with the frame and fills the badge; the next shows what is new.
    void clicPeNotificari()
    {
        QVERIFY(backend_.raspunde(QStringLiteral("notificari"), 200,
                                  raspuns({QJsonObject {{"id", 1}, {"tip", "detectie"}}}, 1), {{"ori", 1}}));
        cadru_ = std::make_unique<CadruPC>(*stare_, nullptr, &ceas_);
        cadru_->resize(1360, 860);
        cadru_->show();
        QVERIFY(QTest::qWaitForWindowExposed(cadru_.get()));
        QTRY_COMPARE(Push::ultimaVazuta(), 1);
        QCOMPARE(cereri(), 1);
        QTRY_COMPARE(cadru_->meniu()->element(PaginiPC::activitate)->textInsigna(), QStringLiteral("1"));

        const QJsonArray noi {
            QJsonObject {{"id", 2}, {"tip", "factura"}, {"titlu", "Factură nouă"}, {"date", QJsonObject {{"factura", "F-2026-0412"}}}},
            QJsonObject {{"id", 3}, {"tip", "detectie"}, {"titlu", "Persoană la intrare"}, {"date", QJsonObject {{"ev", 123}}}},
        };
        QVERIFY(backend_.raspunde(QStringLiteral("notificari"), 200, raspuns(noi, 3), {{"ori", 1}}));
        ceas_.avanseaza(Push::interval);
        QTRY_COMPARE(Push::ultimaVazuta(), 3);
        QTRY_COMPARE(daemon_.notify().size(), 2);
        QCOMPARE(cadru_->meniu()->element(PaginiPC::activitate)->textInsigna(), QStringLiteral("3"));
        const uint factura = *local_->idServer(2), detectie = *local_->idServer(3);

        // Sent by another connection: nothing moves.
        QVERIFY(emiteDinAltaConexiune(QStringLiteral("ActionInvoked"), {factura, QStringLiteral("default")}));
        QTest::qWait(200);
        QCOMPARE(cadru_->indexPagina(), PaginiPC::acasa);

        QVERIFY(daemon_.emite(QStringLiteral("ActionInvoked"), QStringLiteral("us"), {factura, QStringLiteral("default")}));
        QTRY_COMPARE(cadru_->indexPagina(), PaginiPC::plati);
        QVERIFY(!NotificariPC::deschide().valoare());
        QVERIFY(PaginiPC::evenimenteCerute().isEmpty());

        QVERIFY(daemon_.emite(QStringLiteral("ActionInvoked"), QStringLiteral("us"), {detectie, QStringLiteral("default")}));
        QTRY_COMPARE(cadru_->indexPagina(), PaginiPC::activitate);
        QTRY_COMPARE(PaginiPC::evenimenteCerute(), (QList<EvenimentCerut> {{123, true}}));
    }
};

QTEST_MAIN(TestCadruNotificari)
#include "test_cadru_notificari.moc"
