// The device list over the local demo's account, in the desktop dialog window on a real X
// display, saved in the build folder to be looked at: the whole list with the head office's
// channels open (captura_echipamente.png), the warehouse recorder with its unformatted disk
// and its health problems (captura_echipamente_depozit.png), a channel's sheet over the list
// (captura_echipamente_canal.png). On the way: the demo's groups in order; private mode on the
// warehouse recorder (the demo keeps it in "camere"); the head office's group disarmed and
// armed again; and the camera settings settings page's row, which opens the device's action menu
// (captura_meniu_echip*.png, captura_meniu_redenumire.png). Sharing from a card: the head
// office's form and share list, a give, change and withdrawal, the single-use code's dialog
// active and cancelled, the warehouse's plain form.
// A disk's format and the add-device request against the demo (captura_formatare*.png,
// captura_adauga.png). The yard camera's settings page (captura_setari_camera*.png), its
// brightness saved once and read back. The image settings of the entrance camera copied from the settings
// page to every camera the demo offers: the choice (captura_copiere_alegere.png) and the
// summary of the demo's answers (captura_copiere_rezumat.png). The camera groups page with the
// demo's own and company groups (captura_grupuri.png, and at 1024 × 768
// captura_grupuri_1024.png) and a camera's group sheet (captura_grupuri_foaie.png); moving the
// entrance camera into "Acasă" regroups it in the session's cameras after the quiet reload.
// The entrance camera's visibility card (captura_vizibilitate.png): the public page switched on
// and off again against the demo, which keeps the flags for the run.
// The configuration page of every demo device opened from its card (the view-only neighbour's
// alarm and the head office's alarm panel too); the head office recorder's page saved at the
// default size and at 1024 × 768 (captura_configurare*.png), and the neighbour's view-only page.
#include "captura_demo.h"
#include "ecrane/echipamente/camere_site_screen.h"
#include "ecrane/echipamente/copiaza_pe_camere.h"
#include "ecrane/echipamente/cod_partajare_dialog.h"
#include "ecrane/echipamente/configurare_echipament.h"
#include "ecrane/echipamente/echipamente_screen.h"
#include "ecrane/echipamente/formatare_dialog.h"
#include "ecrane/echipamente/grupurile_mele_screen.h"
#include "ecrane/echipamente/lista_elemente_grup.h"
#include "nucleu/grupuri_camere.h"
#include "ecrane/echipamente/partajare_screen.h"
#include "ecrane/echipamente/setari_camera_screen.h"
#include "ecrane/echipamente/vizibilitate_card.h"
#include "nucleu/api.h"
#include "nucleu/modele.h"
#include "nucleu/setari.h"
#include "tastare.h"
#include "urmarire.h"
#include "ui/blocuri.h"
#include "ui/comutator.h"
#include "ui/lista_virtuala.h"
#include "ui/navigator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSignalSpy>
#include <QToolButton>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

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

    // Every demo device's configuration page from its card; the head office recorder's page
    // looked at.
    void configurare()
    {
        // The alarm panel's screen sits above this folder: the start-up hands it in.
        EchipamenteScreen::ecranCentrala() = [](const QJsonObject&) -> QWidget* { return new ui::Pagina(QStringLiteral("Centrală")); };
        auto* e = new EchipamenteScreen;
        auto f = CapturaDemo::fereastra(e, QStringLiteral("Echipamente"));
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QTRY_VERIFY_WITH_TIMEOUT(!e->incarcare(), 15000);
        QVERIFY(!e->eroare());
        auto* nav = ui::Navigator::alLui(e);
        QVERIFY(nav);
        const int baza = nav->numarRute();
        QStringList titluri;
        for (const EchipamentPtr& d : e->echipamente()) {
            e->lista()->mergiLa(e->randul(d->id()));
            CardEchipament* c = nullptr;
            QTRY_VERIFY((c = e->card(d->id())) != nullptr);
            QPushButton* b = c->findChild<QPushButton*>(QStringLiteral("configurare"));
            QVERIFY(b && !b->isHidden());
            b->click();
            QTRY_VERIFY(nav->numarRute() == baza + 1 && !nav->inTranzitie());
            auto* p = qobject_cast<ConfigurareEchipament*>(nav->rutaSus()->pagina());
            QVERIFY(p);
            titluri << p->titlu()->text();
            if (d->nume() == QStringLiteral("Alarmă vecin")) {
                QVERIFY(p->randuri().contains(QStringLiteral("notaVizualizare")));
                CapturaDemo::salveaza(*f, QStringLiteral("captura_configurare_vecin.png"));
            }
            if (d->nume() == QStringLiteral("Centrală Sediu"))
                QVERIFY(p->randuri().contains(QStringLiteral("centrala")));
            if (d->nume() == QStringLiteral("NVR Sediu")) {
                QVERIFY(p->randuri().contains(QStringLiteral("sectiuneCamere")));
                QVERIFY(p->randuri().contains(QStringLiteral("sectiuneStocare")));
                CapturaDemo::salveaza(*f, QStringLiteral("captura_configurare.png"));
                auto* derulare = p->findChild<QScrollArea*>(QStringLiteral("derulare"));
                derulare->verticalScrollBar()->setValue(derulare->verticalScrollBar()->maximum());
                CapturaDemo::salveaza(*f, QStringLiteral("captura_configurare_jos.png"));
                const QSize inainte = f->size();
                f->resize(1024, 768);
                f->findChild<FereastraPC*>()->setFixedHeight(728);
                derulare->verticalScrollBar()->setValue(0);
                CapturaDemo::salveaza(*f, QStringLiteral("captura_configurare_1024.png"));
                f->findChild<FereastraPC*>()->setMinimumHeight(0);
                f->findChild<FereastraPC*>()->setMaximumHeight(QWIDGETSIZE_MAX);
                f->resize(inainte);
            }
            ui::Navigator::inchide(p);
            QTRY_VERIFY(nav->numarRute() == baza && !nav->inTranzitie());
        }
        QVERIFY(titluri.contains(QStringLiteral("Configurare · NVR Sediu")));
        QVERIFY(titluri.contains(QStringLiteral("Configurare · Alarmă vecin")));
        QVERIFY(titluri.contains(QStringLiteral("Configurare · Centrală Sediu")));
        QCOMPARE(titluri.size(), e->echipamente().size());
        EchipamenteScreen::ecranCentrala() = nullptr;
    }

    // The camera groups page over the demo; the entrance camera moved into "Acasă" from its
    // sheet, and the session's cameras regrouped after the reload.
    void grupuri()
    {
        auto* g = new GrupurileMeleScreen(m_c.stare.get());
        auto f = CapturaDemo::fereastra(g, QStringLiteral("Grupurile mele"));
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QTRY_VERIFY_WITH_TIMEOUT(g->date().has_value(), 15000);
        QCOMPARE(g->carduriGrup().size(), 2);
        QVERIFY(g->findChild<QWidget*>(QStringLiteral("client"))->isVisible());
        CapturaDemo::salveaza(*f, QStringLiteral("captura_grupuri.png"));
        f->resize(1024, 768);
        f->findChild<FereastraPC*>()->setFixedHeight(728);
        CapturaDemo::salveaza(*f, QStringLiteral("captura_grupuri_1024.png"));

        int intrare = -1;
        for (int i = 0; i < g->model()->rowCount(); ++i)
            if (g->model()->element(i).value(QStringLiteral("id")).toString() == QStringLiteral("cam-1"))
                intrare = i;
        QVERIFY(intrare >= 0);
        auto* nav = ui::Navigator::alLui(g);
        Q_EMIT g->vedere()->ales(intrare);
        QTRY_VERIFY(nav->numarRute() == 2 && !nav->inTranzitie());
        QWidget* s = nav->rutaSus()->pagina();
        QVERIFY(s->objectName() == QStringLiteral("alegeGrup") || s->findChild<QWidget*>(QStringLiteral("alegeGrup")));
        CapturaDemo::salveaza(*f, QStringLiteral("captura_grupuri_foaie.png"));

        const auto grupIntrare = [&] {
            for (const CameraPtr& c : m_c.stare->camere())
                if (c->id() == QStringLiteral("cam-1"))
                    return numeGrupCamera(*c);
            return QString();
        };
        QCOMPARE(grupIntrare(), QStringLiteral("Exterior"));
        QSignalSpy reincarcat(m_c.stare.get(), &AppState::schimbat);
        s->findChildren<QPushButton*>(QStringLiteral("grupPropriu")).constFirst()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!reincarcat.isEmpty() && !g->ocupat(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(grupIntrare(), QStringLiteral("Acasă"), 20000);
        QCOMPARE(g->carduriGrup().constFirst()->findChild<QLabel*>(QStringLiteral("subtitlu"))->text(),
                 QStringLiteral("2 echipamente / camere"));
        // Back as it was, for the other cases.
        Q_EMIT g->vedere()->ales(intrare);
        QTRY_VERIFY(nav->numarRute() == 2 && !nav->inTranzitie());
        nav->rutaSus()->pagina()->findChild<QPushButton*>(QStringLiteral("caLaOstrel"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(grupIntrare(), QStringLiteral("Exterior"), 20000);
    }

    // The entrance camera's visibility card over the demo.
    void vizibilitate()
    {
        CameraPtr intrare;
        for (const CameraPtr& c : m_c.stare->camere())
            if (c->id() == QStringLiteral("cam-1"))
                intrare = c;
        QVERIFY(intrare && intrare->can(QStringLiteral("vizibilitate")));
        auto* pagina = new ui::Pagina(intrare->nume());
        auto* card = new VizibilitateCard(intrare);
        pagina->adauga(card);
        auto f = CapturaDemo::fereastra(pagina, intrare->nume());
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QVERIFY(!card->publica()->pornit() && card->site()->pornit());
        QSignalSpy gata(card, &VizibilitateCard::terminat);
        QTest::mouseClick(card->publica()->comutator(), Qt::LeftButton);
        QVERIFY(gata.wait(15000));
        QVERIFY(intrare->pub() && intrare->share());
        CapturaDemo::salveaza(*f, QStringLiteral("captura_vizibilitate.png"));
        QTest::mouseClick(card->publica()->comutator(), Qt::LeftButton);
        QVERIFY(gata.wait(15000));
        QVERIFY(!intrare->pub());
    }

    // The cameras on the customer's site over the demo (captura_site.png, at 1024 × 768
    // captura_site_1024.png) and the publishing dialog (captura_site_publica.png); a
    // publication switched off and on again against the demo.
    void site()
    {
        const QString gazda = Setari::text(QStringLiteral("backend/gazda"));
        Setari::seteaza(QStringLiteral("vanzator/site"), QString(QStringLiteral("https://") + gazda + QStringLiteral("/")));
        auto* s = new CamereSiteScreen;
        auto f = CapturaDemo::fereastra(s, QStringLiteral("Zadeda pe site-ul tău"));
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QTRY_VERIFY_WITH_TIMEOUT(s->date().has_value() && !s->ocupat(), 15000);
        QCOMPARE(s->carduri().size(), 4);
        QVERIFY(s->findChild<_Cod*>());
        CapturaDemo::salveaza(*f, QStringLiteral("captura_site.png"));
        f->resize(1024, 768);
        f->findChild<FereastraPC*>()->setFixedHeight(728);
        CapturaDemo::salveaza(*f, QStringLiteral("captura_site_1024.png"));

        QSignalSpy gata(s, &CamereSiteScreen::gata);
        s->carduri().first()->findChild<ui::Comutator*>(QStringLiteral("pornit"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(gata.size(), 1, 15000);
        QVERIFY(s->carduri().first()->findChild<ui::Comutator*>(QStringLiteral("pornit"))->isChecked());
        s->carduri().first()->findChild<ui::Comutator*>(QStringLiteral("pornit"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(gata.size(), 2, 15000);
        QVERIFY(!s->carduri().first()->findChild<ui::Comutator*>(QStringLiteral("pornit"))->isChecked());

        s->butonNou()->click();
        QComboBox* camera = nullptr;
        QTRY_VERIFY((camera = f->findChild<QComboBox*>(QStringLiteral("camera"))) && camera->isVisible());
        QTRY_VERIFY(!ui::Navigator::alLui(s)->inTranzitie());
        CapturaDemo::salveaza(*f, QStringLiteral("captura_site_publica.png"));
        QTest::keyClick(camera, Qt::Key_Escape);
        QTRY_VERIFY(!f->findChild<QComboBox*>(QStringLiteral("camera")));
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

    // Sharing from the card's "Partajează": the head office recorder's extended form with its
    // share list (captura_partajare.png), a give, a change and a withdrawal against the demo,
    // the single-use code's dialog, active and cancelled (captura_partajare_cod*.png), and the
    // warehouse recorder's form without extended rights (captura_partajare_depozit.png).
    void partajare()
    {
        auto* e = new EchipamenteScreen;
        auto f = CapturaDemo::fereastra(e, QStringLiteral("Echipamente"));
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QTRY_VERIFY_WITH_TIMEOUT(!e->incarcare(), 15000);
        auto* nav = ui::Navigator::alLui(e);
        const auto deschide = [&](const QString& id) -> PartajareScreen* {
            e->lista()->mergiLa(e->randul(id));
            CardEchipament* c = nullptr;
            if (!QTest::qWaitFor([&] { return (c = e->card(id)) != nullptr; }, 5000))
                return nullptr;
            auto* b = c->findChild<QPushButton*>(QStringLiteral("partajeaza"));
            if (!b)
                return nullptr;
            b->click();
            PartajareScreen* s = nullptr;
            if (!QTest::qWaitFor([&] { return (s = qobject_cast<PartajareScreen*>(nav->paginaSus())) && !nav->inTranzitie(); }, 5000))
                return nullptr;
            QSignalSpy citit(s, &PartajareScreen::citit);
            return s->partajari().isEmpty() && !citit.wait(15000) ? nullptr : s;
        };
        PartajareScreen* s = deschide(QStringLiteral("nvr-sediu"));
        QVERIFY(s);
        QCOMPARE(s->titlu()->text(), QStringLiteral("Partajează NVR Sediu"));
        QCOMPARE(s->partajari().size(), 3);
        QCOMPARE(s->randuri().size(), 3);
        QVERIFY(s->chip(QStringLiteral("operator")));
        CapturaDemo::salveaza(*f, QStringLiteral("captura_partajare.png"));

        // A give to a demo contact on two cameras, then changed, then withdrawn.
        QSignalSpy terminat(s, &PartajareScreen::terminat);
        s->contact()->setText(QStringLiteral("ana.popescu@exemplu.ro"));
        for (int canal = 3; canal <= 7; ++canal)
            s->canal(canal)->click();
        QTest::mouseClick(s->daAcces(), Qt::LeftButton);
        QVERIFY(terminat.wait(15000));
        QTRY_COMPARE_WITH_TIMEOUT(s->randuri().size(), 4, 15000);
        QWidget* ana = s->randuri().last();
        QVERIFY(ana->findChild<QLabel*>(QStringLiteral("subtitlu"))->text().startsWith(
            QStringLiteral("ana.popescu@exemplu.ro · 2 camere · sunet, notificări")));
        s->_modifica(s->partajari().last());
        s->chip(QStringLiteral("ptz"))->click();
        QTest::mouseClick(s->daAcces(), Qt::LeftButton);
        QVERIFY(terminat.wait(15000));
        QTRY_VERIFY_WITH_TIMEOUT(s->randuri().last()->findChild<QLabel*>(QStringLiteral("subtitlu"))->text().contains(
                                     QStringLiteral("sunet, ptz, notificări")), 15000);
        QTest::mouseClick(s->randuri().last()->findChild<QToolButton*>(QStringLiteral("scoate")), Qt::LeftButton);
        QTRY_VERIFY(nav->numarRute() == 3 && !nav->inTranzitie());
        QTest::mouseClick(nav->rutaSus()->pagina()->findChild<QPushButton*>(QStringLiteral("da")), Qt::LeftButton);
        QVERIFY(terminat.wait(15000));
        QCOMPARE(s->randuri().size(), 3);

        // An unknown contact is refused by the demo, with its text.
        s->contact()->setText(QStringLiteral("nimeni@exemplu.ro"));
        QTest::mouseClick(s->daAcces(), Qt::LeftButton);
        QVERIFY(terminat.wait(15000));

        // The single-use code: its dialog, then cancelled.
        QTest::mouseClick(s->butonQr(), Qt::LeftButton);
        CodPartajareDialog* d = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((d = qobject_cast<CodPartajareDialog*>(nav->rutaSus()->pagina())) && !nav->inTranzitie(), 15000);
        CapturaDemo::salveaza(*f, QStringLiteral("captura_partajare_cod.png"));
        QSignalSpy anulat(d, &CodPartajareDialog::anulareTerminata);
        QTest::mouseClick(d->anuleaza(), Qt::LeftButton);
        QVERIFY(anulat.wait(15000));
        QVERIFY(d->anulat());
        CapturaDemo::salveaza(*f, QStringLiteral("captura_partajare_cod_anulat.png"));
        QTest::mouseClick(d->gata(), Qt::LeftButton);
        QVERIFY(terminat.wait(15000));

        nav->inchideTotPestePrima();
        QTRY_VERIFY(nav->numarRute() == 1 && !nav->inTranzitie());
        s = deschide(QStringLiteral("nvr-depozit"));
        QVERIFY(s);
        QVERIFY(!s->chip(QStringLiteral("audio")));
        QCOMPARE(s->comutator(QStringLiteral("control"))->titlu(), QStringLiteral("Poate comanda camerele (PTZ)"));
        CapturaDemo::salveaza(*f, QStringLiteral("captura_partajare_depozit.png"));
    }

    // The yard camera's settings page over the demo (captura_setari_camera.png, and at
    // 1024 × 768 captura_setari_camera_1024.png): every row, recording on, its brightness of
    // 130 on a full slider; three presses of the left arrow save 97 once, 3 s later, and the
    // page opened again reads it back. The warehouse camera has no day/night chips.
    void setariCamera()
    {
        const auto camera = [&](const QString& id) {
            for (const CameraPtr& c : m_c.stare->camere())
                if (c->id() == id)
                    return c;
            return CameraPtr();
        };
        QVERIFY(camera(u"cam-2"_s) && camera(u"cam-4"_s));
        const auto deschide = [&](const QString& id, std::unique_ptr<QWidget>& f) -> SetariCameraScreen* {
            auto* s = new SetariCameraScreen(camera(id));
            f = CapturaDemo::fereastra(s, QStringLiteral("Setări cameră"));
            if (!QTest::qWaitForWindowExposed(f.get())
                || !QTest::qWaitFor([s] { return s->imagine() && s->inregistreaza(); }, 15000))
                return nullptr;
            return s;
        };
        std::unique_ptr<QWidget> f;
        SetariCameraScreen* s = deschide(u"cam-2"_s, f);
        QVERIFY(s);
        QCOMPARE(s->titlu()->text(), u"Setări · Curte"_s);
        for (const char* nume : {"detectie", "setariEchipament", "numeCamera", "modPrivat", "inregistrare", "programInregistrare"}) {
            auto* w = s->findChild<QWidget*>(QLatin1String(nume));
            QVERIFY2(w && w->isVisible(), nume);
        }
        QCOMPARE(s->randInregistrare()->subtitlu(), u"Pornită"_s);
        QCOMPARE(s->cursor(u"luminozitate"_s)->value(), 100);
        QCOMPARE(s->numarCursor(u"luminozitate"_s)->text(), u"130"_s);
        CapturaDemo::salveaza(*f, QStringLiteral("captura_setari_camera.png"));
        f->resize(1024, 768);
        f->findChild<FereastraPC*>()->setFixedHeight(728);
        CapturaDemo::salveaza(*f, QStringLiteral("captura_setari_camera_1024.png"));
        QSlider* l = s->cursor(u"luminozitate"_s);
        l->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(l, Qt::Key_Left);
        QCOMPARE(s->numarCursor(u"luminozitate"_s)->text(), u"97"_s);
        QCOMPARE(s->stareSalvare(), u"nesalvat"_s);
        QTRY_COMPARE_WITH_TIMEOUT(s->stareSalvare(), u"se salvează…"_s, 8000);
        QTRY_COMPARE_WITH_TIMEOUT(s->stareSalvare(), u"salvat pe cameră"_s, 8000);
        f.reset();
        s = deschide(u"cam-2"_s, f);
        QVERIFY(s);
        QCOMPARE(s->numarCursor(u"luminozitate"_s)->text(), u"97"_s);
        f.reset();
        s = deschide(u"cam-4"_s, f);
        QVERIFY(s);
        QVERIFY(!s->chip(u"auto"_s) && s->cursor(u"contrast"_s) && !s->randPrivat() && s->randInregistrare());
        f.reset();
    }

    // The settings page's row opens the action menu of the camera's device: every item of the sheet
    // for the owned head office recorder (captura_meniu_echip.png, and at 1024 × 768
    // captura_meniu_echip_1024.png); a channel renamed through its dialog
    // (captura_meniu_redenumire.png) reaches the session's cameras with the quiet reload, and
    // is named back; "Mai multe setări" opens the list of that device alone, titled with its name.
    void dinSetariCamera()
    {
        CameraPtr cam;
        for (const CameraPtr& c : m_c.stare->camere())
            if (c->echipament() == QStringLiteral("nvr-sediu") && !cam)
                cam = c;
        QVERIFY(cam);
        const QString camId = cam->id();
        const QString numeVechi = cam->nume();
        const int canal = cam->canal();
        auto* s = new SetariCameraScreen(cam);
        auto f = CapturaDemo::fereastra(s, QStringLiteral("Setări"));
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        auto* rand = s->findChild<QPushButton*>(QStringLiteral("setariEchipament"));
        QVERIFY(rand);
        auto* nav = ui::Navigator::alLui(s);
        const int baza = nav->numarRute();
        const auto foaie = [&]() -> QWidget* {
            if (!QTest::qWaitFor([&] { return !s->meniuDeschis(); }, 10000))
                return nullptr;
            QTest::mouseClick(rand, Qt::LeftButton);
            if (!QTest::qWaitFor([&] { return nav->numarRute() == baza + 1 && !nav->inTranzitie(); }, 15000))
                return nullptr;
            return nav->rutaSus()->pagina();
        };
        QWidget* m = foaie();
        QVERIFY(m);
        QCOMPARE(m->findChild<QLabel*>(QStringLiteral("titluFoaie"))->text(), QStringLiteral("NVR Sediu"));
        for (const char* cheie : {"partajare", "evenimente", "redenumire", "privat", "armare", "tot"}) {
            QPushButton* b = m->findChild<QPushButton*>(QLatin1String(cheie));
            QVERIFY2(b && b->isVisible() && b->isEnabled(), cheie);
        }
        CapturaDemo::salveaza(*f, QStringLiteral("captura_meniu_echip.png"));
        f->resize(1024, 768);
        f->findChild<FereastraPC*>()->setFixedHeight(728);
        CapturaDemo::salveaza(*f, QStringLiteral("captura_meniu_echip_1024.png"));

        const auto numeCamera = [&] {
            for (const CameraPtr& c : m_c.stare->camere())
                if (c->id() == camId)
                    return c->nume();
            return QString();
        };
        for (const QString& nume : {QStringLiteral("Intrare de serviciu"), numeVechi}) {
            if (!m)
                m = foaie();
            QVERIFY(m);
            QTest::mouseClick(m->findChild<QPushButton*>(QStringLiteral("redenumire")), Qt::LeftButton);
            QLineEdit* camp = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT(nav->numarRute() == baza + 1 && !nav->inTranzitie()
                                         && (camp = nav->rutaSus()->pagina()->findChild<QLineEdit*>(QStringLiteral("canal_%1").arg(canal))),
                                     10000);
            QCOMPARE(camp->text(), numeCamera());
            camp->setText(nume);
            if (nume != numeVechi)
                CapturaDemo::salveaza(*f, QStringLiteral("captura_meniu_redenumire.png"));
            QTest::mouseClick(nav->rutaSus()->pagina()->findChild<QPushButton*>(QStringLiteral("da")), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(numeCamera(), nume, 20000);
            m = nullptr;
        }

        m = foaie();
        QVERIFY(m);
        QTest::mouseClick(m->findChild<QPushButton*>(QStringLiteral("tot")), Qt::LeftButton);
        EchipamenteScreen* e = nullptr;
        QTRY_VERIFY((e = qobject_cast<EchipamenteScreen*>(nav->paginaSus())) != nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(!e->incarcare(), 15000);
        QCOMPARE(e->titlu()->text(), QStringLiteral("NVR Sediu"));
        QCOMPARE(e->echipamente().size(), 1);
        QVERIFY(e->card(QStringLiteral("nvr-sediu")));
    }

    // "Copiază pe alte camere" on the entrance camera: the cameras that take image settings
    // (not the offices, which take nothing, nor the panel's archive camera), all of them
    // chosen; the busy hall and the car gate answer as the demo says.
    void copiere()
    {
        CameraPtr cam;
        for (const CameraPtr& c : m_c.stare->camere())
            if (c->id() == QStringLiteral("cam-1"))
                cam = c;
        QVERIFY(cam);
        auto* s = new SetariCameraScreen(cam);
        auto f = CapturaDemo::fereastra(s, QStringLiteral("Setări"));
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QPushButton* b = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((b = s->butonCopiaza()) != nullptr, 15000);
        QTest::mouseClick(b, Qt::LeftButton);
        auto* nav = ui::Navigator::radacina(s);
        DialogAlegereCamere* d = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((d = qobject_cast<DialogAlegereCamere*>(nav->rutaSus()->pagina())) && !nav->inTranzitie(), 15000);
        QStringList nume;
        for (QCheckBox* r : d->randuri())
            nume << r->text();
        QCOMPARE(nume, (QStringList {"Curte", "Parcare", "Depozit", "Recepție", "Hol etaj 1", "Poartă auto", "Casa de marcat"}));
        QTest::mouseClick(d->toate(), Qt::LeftButton);
        QTest::mouseClick(d->randuri().at(1), Qt::LeftButton, {}, QPoint(8, d->randuri().at(1)->height() / 2));
        CapturaDemo::salveaza(*f, QStringLiteral("captura_copiere_alegere.png"));
        QTest::mouseClick(d->toate(), Qt::LeftButton);
        QTest::mouseClick(d->aplica(), Qt::LeftButton);
        DialogRezumatCopiere* r = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((r = qobject_cast<DialogRezumatCopiere*>(nav->rutaSus()->pagina())) && !nav->inTranzitie(), 30000);
        QCOMPARE(r->titlu(), QStringLiteral("Copiat pe 5 din 7 camere"));
        CapturaDemo::salveaza(*f, QStringLiteral("captura_copiere_rezumat.png"));
        QTest::mouseClick(r->ok(), Qt::LeftButton);
        QTRY_VERIFY(nav->numarRute() == 1 && !nav->inTranzitie());
        // Enabled again once the copy's flow has taken the summary's answer (a turn later).
        QTRY_VERIFY(b->isEnabled());
    }

    // The warehouse disk's format against the demo, by keyboard: the typed confirmation
    // (captura_formatare_confirmare.png), the progress dialog once the first status read came
    // on the real clock (captura_formatare.png), the disk "se formatează" in the list read
    // again after the dialog closed; then the add-device dialog (captura_adauga.png) and the
    // demo's answer. Last: the format runs on until the program ends.
    void formatareSiCerere()
    {
        auto* e = new EchipamenteScreen;
        auto f = CapturaDemo::fereastra(e, QStringLiteral("Echipamente"));
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        QTRY_VERIFY_WITH_TIMEOUT(!e->incarcare(), 15000);
        auto* nav = ui::Navigator::alLui(e);
        e->lista()->mergiLa(e->randul(QStringLiteral("nvr-depozit")) - 1);
        CardEchipament* d = nullptr;
        QTRY_VERIFY((d = e->card(QStringLiteral("nvr-depozit"))) != nullptr);
        QPushButton* formateaza = d->findChild<QPushButton*>(QStringLiteral("formateaza"));
        QVERIFY(formateaza);
        QTest::mouseClick(formateaza, Qt::LeftButton);
        QTRY_VERIFY(nav->numarRute() == 2 && !nav->inTranzitie());
        QLineEdit* camp = nav->rutaSus()->pagina()->findChild<QLineEdit*>(QStringLiteral("campConfirmare"));
        QVERIFY(camp);
        QTRY_VERIFY(camp->hasFocus());
        tasteaza(camp, QStringLiteral("formateaza"));
        QCOMPARE(camp->text(), QStringLiteral("FORMATEAZA"));
        CapturaDemo::salveaza(*f, QStringLiteral("captura_formatare_confirmare.png"));
        QTest::keyClick(camp, Qt::Key_Return);
        DialogFormatare* p = nullptr;
        QTRY_VERIFY((p = nav->findChild<DialogFormatare*>()) != nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(p->text(), QStringLiteral("Echipamentul a început formatarea discului 1."), 15000);
        // The first read comes 5 s after the start.
        QTRY_VERIFY_WITH_TIMEOUT(p->stare().fractie.has_value(), 20000);
        QVERIFY(p->text().startsWith(QStringLiteral("Se formatează… ")));
        CapturaDemo::salveaza(*f, QStringLiteral("captura_formatare.png"));
        QTest::mouseClick(p->inchide(), Qt::LeftButton);
        QTRY_VERIFY(nav->numarRute() == 1 && !nav->inTranzitie());
        auto citire = urmareste(e->_citeste());
        QTRY_VERIFY_WITH_TIMEOUT(citire->gata, 15000);
        QTRY_VERIFY((d = e->card(QStringLiteral("nvr-depozit"))) != nullptr);
        QVERIFY2(d->texte().contains(QStringLiteral("Disc 1\t1 TB · liber 1 TB · se formatează\t!")), qPrintable(d->texte().join(u'|')));

        QPushButton* adauga = e->findChild<QPushButton*>(QStringLiteral("adauga"));
        QVERIFY(adauga);
        QTest::mouseClick(adauga, Qt::LeftButton);
        QTRY_VERIFY(nav->numarRute() == 2 && !nav->inTranzitie());
        QWidget* c = nav->rutaSus()->pagina();
        QLineEdit* serie = c->findChild<QLineEdit*>(QStringLiteral("serie"));
        QTRY_VERIFY(serie->hasFocus());
        tasteaza(serie, QStringLiteral("oz2c2410k0077"));
        tasteaza(c->findChild<QLineEdit*>(QStringLiteral("nume")), QStringLiteral("Cameră rampă"));
        tasteaza(c->findChild<QLineEdit*>(QStringLiteral("locatie")), QStringLiteral("Rampa de descărcare, stâlpul din stânga"));
        QCOMPARE(serie->text(), QStringLiteral("OZ2C2410K0077"));
        CapturaDemo::salveaza(*f, QStringLiteral("captura_adauga.png"));
        QTest::mouseClick(c->findChild<QPushButton*>(QStringLiteral("da")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(ui::GazdaMesaje::aLui(e)->textAfisat(),
                                  QStringLiteral("Am primit cererea. Te sunăm în cel mult o zi lucrătoare."), 15000);
    }
};

QTEST_MAIN(TestEchipamenteCaptura)
#include "test_echipamente_captura.moc"
