// The device list over the local demo's account, in the desktop dialog window on a real X
// display, saved in the build folder to be looked at: the whole list with the head office's
// channels open (captura_echipamente.png), the warehouse recorder with its unformatted disk
// and its health problems (captura_echipamente_depozit.png), a channel's sheet over the list
// (captura_echipamente_canal.png). On the way: the demo's groups in order; private mode on the
// warehouse recorder (the demo keeps it in "camere"); the head office's group disarmed and
// armed again; and the camera settings stand-in's row, which opens the list on the camera's
// device.
#include "captura_demo.h"
#include "ecrane/echipamente/echipamente_screen.h"
#include "ecrane/echipamente/setari_camera_screen.h"
#include "nucleu/api.h"
#include "nucleu/modele.h"
#include "urmarire.h"
#include "ui/lista_virtuala.h"
#include "ui/navigator.h"

#include <QJsonArray>
#include <QPushButton>

#include <QCoro/QCoroTask>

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

    // A channel's sheet over the list; private mode and a group's arming against the demo.
    void actiuni()
    {
        EchipamenteScreen::ecranLive() = [](std::shared_ptr<Camera> c, int) -> QWidget* { return new ui::Pagina(c->nume()); };
        auto* e = new EchipamenteScreen;
        auto f = CapturaDemo::fereastra(e, QStringLiteral("Echipamente"));
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QTRY_VERIFY_WITH_TIMEOUT(!e->incarcare(), 15000);
        auto* nav = ui::Navigator::alLui(e);
        const EchipamentPtr sediu = e->echipamente().constFirst();
        QCOMPARE(sediu->id(), QStringLiteral("nvr-sediu"));
        auto foaie = urmareste(e->_optiuniCanal(sediu, sediu->listaCanale()[1]));
        QTRY_VERIFY(nav->numarRute() == 2 && !nav->inTranzitie());
        QWidget* s = nav->rutaSus()->pagina();
        QVERIFY(s->findChild<QPushButton*>(QStringLiteral("live")) && s->findChild<QPushButton*>(QStringLiteral("setari"))
                && s->findChild<QPushButton*>(QStringLiteral("redenumeste")));
        CapturaDemo::salveaza(*f, QStringLiteral("captura_echipamente_canal.png"));
        ui::Navigator::inchide(s);
        QTRY_VERIFY_WITH_TIMEOUT(foaie->gata, 5000);

        // Private mode on the warehouse recorder: its camera turns private, in the session
        // and in the demo's "camere".
        EchipamentPtr depozit;
        for (const EchipamentPtr& d : e->echipamente())
            if (d->id() == QStringLiteral("nvr-depozit"))
                depozit = d;
        QVERIFY(depozit);
        CameraPtr cam;
        for (const CameraPtr& c : m_c.stare->camere())
            if (c->echipament() == QStringLiteral("nvr-depozit"))
                cam = c;
        QVERIFY(cam);
        const bool inainte = cam->privat();
        auto privat = urmareste(e->_modPrivat(depozit));
        QTRY_VERIFY(nav->numarRute() == 2 && !nav->inTranzitie());
        QTest::mouseClick(nav->rutaSus()->pagina()->findChild<QPushButton*>(QStringLiteral("da")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(privat->gata, 15000);
        QCOMPARE(cam->privat(), !inainte);
        const QJsonObject camere = QCoro::waitFor(Api::post(QStringLiteral("camere")));
        for (const QJsonValue& c : camere.value(QStringLiteral("camere")).toArray())
            if (c.toObject().value(QStringLiteral("id")).toString() == cam->id())
                QCOMPARE(c.toObject().value(QStringLiteral("privat")).toBool(), !inainte);

        // The head office's group: its owned devices, the panel included, disarmed then armed.
        QList<EchipamentPtr> proprii;
        for (const GrupEchipamente& g : e->grupuri())
            if (g.nume == QStringLiteral("Sediu"))
                proprii = g.proprii();
        QCOMPARE(proprii.size(), 3);
        for (const bool armat : {false, true}) {
            auto r = urmareste(e->_armeaza(proprii, armat));
            QTRY_VERIFY_WITH_TIMEOUT(r->gata, 15000);
            QVERIFY(r->valoare);
            for (const EchipamentPtr& d : proprii)
                QCOMPARE(d->armat(), armat);
        }
        EchipamenteScreen::ecranLive() = nullptr;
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
