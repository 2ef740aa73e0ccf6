// The camera settings stand-in on a navigator in an offscreen window: titled with the camera,
// it closes with false on the desktop's back action; for a camera on a device its one row
// pushes the device list on that device, titled with the device's name.
// The camera's visibility card against the scripted backend: its switches from the camera
// (no "isup": public off, site on), the change sent, both flags written into the shared camera
// from the reply (a flag the reply lacks keeps its value), a refusal that changes nothing,
// both switches disabled while a change runs, a second card on the same camera.
#include "backend_folosit.h"
#include "ecrane/echipamente/echipamente_screen.h"
#include "ecrane/echipamente/setari_camera_screen.h"
#include "ecrane/echipamente/vizibilitate_card.h"
#include "ui/comutator.h"
#include "fereastra_telefon.h"
#include "nucleu/modele.h"
#include "ui/blocuri.h"
#include "ui/navigator.h"
#include "urmarire.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

class TestSetariCamera : public QObject {
    Q_OBJECT

    std::unique_ptr<FereastraTelefon> m_t;
    BackendTest m_b;

    // A card on `cam` on the window's first page.
    VizibilitateCard* card(const std::shared_ptr<Camera>& cam)
    {
        auto* c = new VizibilitateCard(cam, m_t->pagina);
        c->resize(400, 140);
        c->show();
        return c;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(pornesteBackendulEcranelor(m_b));
        Setari::seteaza(QStringLiteral("vanzator/site"), QStringLiteral("https://127.0.0.1/"));
        m_t = std::make_unique<FereastraTelefon>();
        QVERIFY(m_t->arata());
    }
    void init() { QVERIFY(m_b.goleste()); }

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

    // No "isup": the public page off, the site on; the titles.
    void vizibilitateInitiala()
    {
        std::unique_ptr<VizibilitateCard> c(card(Camera::fromJson(QJsonObject {{"id", "cam-1"}, {"nume", "Intrare"}})));
        QVERIFY(!c->publica()->pornit());
        QVERIFY(c->site()->pornit());
        QCOMPARE(c->publica()->titlu(), QStringLiteral("Vizibilă pe 127.0.0.1"));
        QCOMPARE(c->publica()->subtitlu(), QStringLiteral("Apare pe pagina publică „Zadeda live”"));
        QCOMPARE(c->site()->titlu(), QStringLiteral("Vizibilă pe site-ul tău"));
        QCOMPARE(c->site()->subtitlu(), QStringLiteral("Linkurile și codul iframe primite de la noi funcționează"));
    }

    // A change: the body, then both flags as the reply leaves them (a missing one keeps its
    // value), or, refused, both as they were; a second card on the same camera shows them.
    void vizibilitate_data()
    {
        QTest::addColumn<QString>("k");
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<bool>("pub");
        QTest::addColumn<bool>("share");
        QTest::newRow("ambele din răspuns") << "pub" << 200 << QJsonObject {{"ok", true}, {"pub", true}, {"share", false}} << true << false;
        QTest::newRow("fără share") << "pub" << 200 << QJsonObject {{"ok", true}, {"pub", true}} << true << true;
        QTest::newRow("share oprit") << "share" << 200 << QJsonObject {{"ok", true}, {"pub", false}, {"share", false}} << false << false;
        QTest::newRow("refuzat") << "pub" << 403 << QJsonObject {{"ok", false}, {"eroare", "Nu ai dreptul."}} << false << true;
    }
    void vizibilitate()
    {
        QFETCH(QString, k);
        QFETCH(int, status);
        QFETCH(QJsonObject, raspuns);
        QFETCH(bool, pub);
        QFETCH(bool, share);
        QVERIFY(m_b.raspunde(QStringLiteral("vizibilitate"), status, raspuns, {{"intarziere", 0.3}}));
        const auto cam = Camera::fromJson(QJsonObject {{"id", "cam-1"}, {"nume", "Intrare"},
                                                       {"isup", QJsonObject {{"pub", false}, {"share", true}}}});
        std::unique_ptr<VizibilitateCard> c(card(cam));
        QSignalSpy gata(c.get(), &VizibilitateCard::terminat);
        ui::RandComutator* r = k == QLatin1String("pub") ? c->publica() : c->site();
        const bool nou = !r->pornit();
        QTest::mouseClick(r->comutator(), Qt::LeftButton);
        QTRY_VERIFY(c->ocupat());
        QVERIFY(!c->publica()->isEnabled() && !c->site()->isEnabled());
        QVERIFY(gata.wait(20000));
        QVERIFY(c->publica()->isEnabled() && c->site()->isEnabled());
        QCOMPARE(m_b.corpuri(QStringLiteral("vizibilitate")),
                 (QJsonArray {QJsonObject {{"camera", "cam-1"}, {"k", k}, {"v", nou}}}));
        QCOMPARE(cam->pub(), pub);
        QCOMPARE(cam->share(), share);
        QCOMPARE(c->publica()->pornit(), pub);
        QCOMPARE(c->site()->pornit(), share);
        std::unique_ptr<VizibilitateCard> doi(card(cam));
        QCOMPARE(doi->publica()->pornit(), pub);
        QCOMPARE(doi->site()->pornit(), share);
        if (status != 200)
            QTRY_COMPARE(m_t->mesaje->textAfisat(), QStringLiteral("Nu ai dreptul."));
        // No message left on screen for the next case.
        QTRY_VERIFY_WITH_TIMEOUT(!m_t->mesaje->ocupat(), 10000);
    }
};

QTEST_MAIN(TestSetariCamera)
#include "test_setari_camera.moc"
