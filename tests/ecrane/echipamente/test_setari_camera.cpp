// The camera settings stand-in on a navigator in an offscreen window: titled with the camera,
// it closes with false on the desktop's back action; for a camera on a device its one row
// pushes the device list on that device, titled with the device's name.
#include "ecrane/echipamente/echipamente_screen.h"
#include "ecrane/echipamente/setari_camera_screen.h"
#include "fereastra_telefon.h"
#include "nucleu/modele.h"
#include "ui/blocuri.h"
#include "ui/navigator.h"
#include "urmarire.h"

#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

class TestSetariCamera : public QObject {
    Q_OBJECT

    std::unique_ptr<FereastraTelefon> m_t;

private Q_SLOTS:
    void initTestCase()
    {
        m_t = std::make_unique<FereastraTelefon>();
        QVERIFY(m_t->arata());
    }
    void cleanupTestCase() { m_t.reset(); }

    void setariCamera()
    {
        const auto cam = Camera::fromJson(QJsonObject {{"id", "cam-1"}, {"nume", "Intrare principală"}});
        QPointer<SetariCameraScreen> pagina = new SetariCameraScreen(cam);
        QCOMPARE(pagina->titlu()->text(), QStringLiteral("Setări · Intrare principală"));
        auto r = urmareste(m_t->nav->push(ui::rutaPagina(pagina), false));
        QTRY_VERIFY_WITH_TIMEOUT(m_t->nav->paginaSus() == pagina && !m_t->nav->inTranzitie(), 5000);
        m_t->fereastra->activateWindow();
        pagina->setFocus();
        QTest::keyClick(pagina, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
        QCOMPARE(r->valoare, QVariant(false));
        QVERIFY(!SetariCameraScreen(cam).findChild<QPushButton*>(QStringLiteral("setariEchipament")));
    }

    void setariEchipament()
    {
        const auto cam = Camera::fromJson(QJsonObject {{"id", "cam-2"}, {"nume", "Curte"}, {"echip", "NVR Sediu"},
                                                       {"isup", QJsonObject {{"device_id", "nvr-sediu"}, {"canal", 2}}}});
        auto* pagina = new SetariCameraScreen(cam);
        auto r = urmareste(m_t->nav->push(ui::rutaPagina(pagina), false));
        auto* rand = pagina->findChild<QPushButton*>(QStringLiteral("setariEchipament"));
        QVERIFY(rand);
        QCOMPARE(rand->text(), QStringLiteral("Setările echipamentului"));
        QTest::mouseClick(rand, Qt::LeftButton);
        EchipamenteScreen* lista = nullptr;
        QTRY_VERIFY((lista = qobject_cast<EchipamenteScreen*>(m_t->nav->paginaSus())) != nullptr);
        QCOMPARE(lista->titlu()->text(), QStringLiteral("NVR Sediu"));
        ui::Navigator::inchide(lista);
        ui::Navigator::inchide(pagina);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
    }
};

QTEST_MAIN(TestSetariCamera)
#include "test_setari_camera.moc"
