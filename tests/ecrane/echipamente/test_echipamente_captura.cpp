// The device list over the local demo's account, in the desktop dialog window on a real X
// display, saved in the build folder to be looked at: the whole list with the head office's
// channels open (captura_echipamente.png), the warehouse recorder with its unformatted disk
// and its health problems (captura_echipamente_depozit.png). On the way: the demo's groups in
// order, and the camera settings stand-in's row, which opens the list on the camera's device.
#include "captura_demo.h"
#include "ecrane/echipamente/echipamente_screen.h"
#include "ecrane/echipamente/setari_camera_screen.h"
#include "nucleu/modele.h"
#include "ui/lista_virtuala.h"
#include "ui/navigator.h"

#include <QPushButton>

class TestEchipamenteCaptura : public QObject {
    Q_OBJECT
    CapturaDemo m_c {QStringLiteral("echipamente-captura")};

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_c.porneste()); }

    void lista()
    {
        auto* e = new EchipamenteScreen;
        auto f = CapturaDemo::fereastra(e, QStringLiteral("Echipamente"));
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QTRY_VERIFY_WITH_TIMEOUT(!e->incarcare(), 15000);
        QVERIFY(!e->eroare());
        QStringList grupuri;
        for (const GrupEchipamente& g : e->grupuri())
            grupuri << g.antet.value_or(QString());
        QCOMPARE(grupuri, (QStringList {"Sediu", "Depozit", "Magazin", "Primite"}));
        CardEchipament* c = e->card(QStringLiteral("nvr-sediu"));
        QVERIFY(c && c->comutatorCanale());
        QTest::mouseClick(c->comutatorCanale(), Qt::LeftButton);
        QVERIFY(c->randuriCanale() && c->randuriCanale()->isVisible());
        QTRY_VERIFY(c->randuriCanale()->height() > 7 * 30);
        QVERIFY(c->texte().contains(QStringLiteral("Disc 1\t4 TB · liber 1,1 TB · funcționează")));
        e->lista()->mergiLa(e->randul(QStringLiteral("nvr-sediu")) - 1);
        CapturaDemo::salveaza(*f, QStringLiteral("captura_echipamente.png"));

        e->lista()->mergiLa(e->randul(QStringLiteral("nvr-depozit")) - 1);
        CardEchipament* d = nullptr;
        QTRY_VERIFY((d = e->card(QStringLiteral("nvr-depozit"))) != nullptr);
        QVERIFY(d->texte().contains(QStringLiteral("Disc 1\t1 TB · liber 1 TB · neformatat\t!")));
        QVERIFY(d->texte().contains(QStringLiteral("!\tlegatura_instabila\t!")));
        CapturaDemo::salveaza(*f, QStringLiteral("captura_echipamente_depozit.png"));
    }

    // The stand-in's row opens the list of the camera's device alone, titled with its name.
    void dinSetariCamera()
    {
        CameraPtr cam;
        for (const CameraPtr& c : m_c.stare->camere())
            if (c->echipament() == QStringLiteral("nvr-sediu") && !cam)
                cam = c;
        QVERIFY(cam);
        auto* s = new SetariCameraScreen(cam);
        auto f = CapturaDemo::fereastra(s, QStringLiteral("Setări"));
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        auto* rand = s->findChild<QPushButton*>(QStringLiteral("setariEchipament"));
        QVERIFY(rand);
        QTest::mouseClick(rand, Qt::LeftButton);
        auto* nav = ui::Navigator::alLui(s);
        EchipamenteScreen* e = nullptr;
        QTRY_VERIFY((e = qobject_cast<EchipamenteScreen*>(nav->paginaSus())) != nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(!e->incarcare(), 15000);
        QCOMPARE(e->titlu()->text(), QStringLiteral("NVR Sediu"));
        QCOMPARE(e->echipamente().size(), 1);
        QVERIFY(e->card(QStringLiteral("nvr-sediu")));
    }
};

QTEST_MAIN(TestEchipamenteCaptura)
#include "test_echipamente_captura.moc"
