// Pictures of the start screen after a failed attempt and of the lock screen, on a real X
// display, in a window of the program's default size. No store and no backend: the session
// reaches a closed port on the loopback address.
#include "nucleu/api.h"
#include "ceas_test.h"
#include "ui/verificare_conexiune.h"
#include "desktop/ecran_lacat_pc.h"
#include "desktop/radacina_pc.h"
#include "nucleu/raport.h"
#include "nucleu/setari.h"
#include "nucleu/state.h"
#include "nucleu/store.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace std::chrono_literals;

namespace {
QString cale(const QString& nume) { return QDir(QStringLiteral(OSTREL_BUILD_DIR)).filePath(nume); }
} // namespace

class TestRadacinaEcran : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        Store::configureaza(nullptr, QString());
        // Port 1 of the loopback address: nothing listens there.
        Setari::seteaza(QStringLiteral("backend/gazda"), QStringLiteral("127.0.0.1:1"));
        Raport::seteazaIntarziere(std::chrono::hours(10));
    }

    void pornire()
    {
        CeasTest ceas;
        AplicatiePC app(nullptr, &ceas, {});
        app.resize(1360, 860);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        Api::token = QStringLiteral("T-1");
        app.stare().reincearcaAcum();
        QTRY_VERIFY_WITH_TIMEOUT(app.stare().urmatoareaIncercare().has_value(), 30000);
        ceas.avanseaza(1s);
        auto* e = qobject_cast<EcranPC*>(app.ecran());
        QVERIFY(e && !e->blocare());
        QVERIFY(e->conexiune()->butonAcum()->isVisible());
        QVERIFY(!e->conexiune()->reincercare().isEmpty());
        QTest::qWait(300);
        QVERIFY(app.grab().save(cale(QStringLiteral("radacina_pornire.png"))));
        Api::token.clear();
    }

    void blocare()
    {
        CeasTest ceas;
        AplicatiePC app(nullptr, &ceas, {});
        app.resize(1360, 860);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        AppState::DateLacat& l = app.stare().lacat();
        l.arePin = true;
        l.bio = l.bioDisponibil = l.bioSuportat = true;
        app.stare().blocheaza();
        auto* e = qobject_cast<EcranPC*>(app.ecran());
        QVERIFY(e && e->blocare());
        QVERIFY(e->butonSistem()->isVisible());
        QVERIFY(e->campPin()->isVisible());
        // A wrong PIN (none is stored here), so the picture shows the PIN line too.
        QTest::keyClicks(e->campPin(), QStringLiteral("1234"));
        QTest::keyClick(e->campPin(), Qt::Key_Return);
        QTRY_VERIFY(e->mesajPin()->isVisible());
        QTest::qWait(300);
        QVERIFY(app.grab().save(cale(QStringLiteral("radacina_blocare.png"))));
    }
};

QTEST_MAIN(TestRadacinaEcran)
#include "test_radacina_ecran.moc"
