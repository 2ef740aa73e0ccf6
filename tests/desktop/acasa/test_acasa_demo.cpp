// The home page over the local demo's account, as the README's run command shows it: the demo's
// devices (one shared by another account, offline) and latest detections; arming every device
// leaves the shared one unchanged and says so. Also saves a picture of the two-column page
// (ACASA_CAPTURA names the file) to look at.
#include "../sesiune_demo.h"
#include "montaj_acasa.h"
#include "urmarire.h"
#include "nucleu/state.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

class TestAcasaDemo : public QObject {
    Q_OBJECT

    DemoBackend demo_;
    std::unique_ptr<AppState> stare_;

private Q_SLOTS:
    void initTestCase()
    {
        stare_ = intraInDemo(demo_);
        QVERIFY(stare_);
    }
    void cleanupTestCase() { stare_.reset(); }

    void acasa()
    {
        MontajAcasa m(*stare_, 1360);
        QVERIFY(m.arata());
        QPointer<AcasaPC> pagina = m.pagina;
        QVERIFY(pagina->douaColoane());
        QCOMPARE(pagina->echipamente().size(), 4);
        QVERIFY(!pagina->evenimente().isEmpty());
        QVERIFY(pagina->card("1 lucru de rezolvat"));
        QCOMPARE(pagina->card("stare")->findChild<QLabel*>("titluStare")->text(), "Armat parțial");

        pagina->buton("Armează")->click();
        QTRY_COMPARE_WITH_TIMEOUT(pagina->ultimulMesaj(),
                                  "Armat: primești notificări la detecții. 1 echipament primit de la altcineva a rămas neschimbate.",
                                  20000);
        QTRY_VERIFY(!pagina->ocupat());
        QCOMPARE(pagina->card("stare")->findChild<QLabel*>("titluStare")->text(), "Armat parțial");
        int armate = 0;
        for (const QJsonObject& e : pagina->echipamente())
            armate += e.value("armat").toBool();
        QCOMPARE(armate, 3);

        // Six tiles, the first six online cameras; a reading keeps the cameras card.
        QCOMPARE(pagina->findChildren<QFrame*>("placa").size(), 6);
        QPointer<QFrame> prima = pagina->findChildren<QFrame*>("placa").first();
        QCOMPARE(prima->property("camera").toString(), stare_->camere().first()->id());
        auto citire = urmareste(pagina->citeste());
        QTRY_VERIFY_WITH_TIMEOUT(citire->gata, 20000);
        QVERIFY(prima);

        const QByteArray captura = qgetenv("ACASA_CAPTURA");
        if (!captura.isEmpty()) {
            QTest::qWait(300);
            QVERIFY(m.fereastra.grab().save(QString::fromLocal8Bit(captura)));
        }
    }
};

QTEST_MAIN(TestAcasaDemo)
#include "test_acasa_demo.moc"
