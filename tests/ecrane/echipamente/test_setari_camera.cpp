// The camera settings stand-in on a navigator in an offscreen window: titled with the camera,
// it closes with false on the desktop's back action; for a camera on a device its one row
// opens the device's action menu, headed by the device's name, once at a time; the row "Program
// de înregistrare" only for a camera that records on command, and only with its page's maker,
// which it pushes with the camera.
// The camera's visibility card against the scripted backend: its switches from the camera
// (no "isup": public off, site on), the change sent, both flags written into the shared camera
// from the reply (a flag the reply lacks keeps its value), a refusal that changes nothing,
// both switches disabled while a change runs, a second card on the same camera.
// The cameras on the customer's web site: each publication's card from the state (status,
// switches, the sound switch without the right), the empty state and the button as "permis"
// says, the one key each switch sends, a delete only after its confirmation, the publishing
// dialog (entries, the name replaced on a camera change, what it sends), the copies read back
// from the clipboard, the preview handed on only as https on the vendor's host, the first
// load's error card, the code block as plain text.
#include "backend_folosit.h"
#include "deschidere_captata.h"
#include "ecrane/echipamente/camere_site_screen.h"
#include "ui/legaturi.h"
#include "ui/mesaj_eroare.h"
#include "ecrane/echipamente/echipamente_screen.h"
#include "ecrane/echipamente/setari_camera_screen.h"
#include "ecrane/echipamente/vizibilitate_card.h"
#include "ui/comutator.h"
#include "fereastra_telefon.h"
#include "nucleu/modele.h"
#include "ui/blocuri.h"
#include "ui/navigator.h"
#include "urmarire.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

class TestSetariCamera : public QObject {
    Q_OBJECT

    std::unique_ptr<FereastraTelefon> m_t;
    BackendTest m_b;
    DeschidereCaptata m_d;

    static QJsonObject link(QJsonObject chei)
    {
        QJsonObject l {{"id", 7}, {"nume", "Poarta"}, {"oprit", false}, {"merge", true}, {"pub_ostrel", false}, {"sunet", false},
                       {"sunet_permis", true}, {"url", "https://127.0.0.1/site-live/7?t=x"}, {"iframe", "<iframe src=\"x\"></iframe>"}};
        for (auto it = chei.begin(); it != chei.end(); ++it)
            l.insert(it.key(), it.value());
        return l;
    }
    static QJsonObject stare(QJsonArray linkuri, QJsonObject extra = {})
    {
        QJsonObject s {{"ok", true}, {"script", "<script src=\"https://127.0.0.1/t.js\"></script>"}, {"linkuri", linkuri},
                       {"camere", QJsonArray {QJsonObject {{"camera", "cam-1"}, {"nume", "Intrare"}, {"echip", "NVR Sediu"}},
                                              QJsonObject {{"camera", "cam-2"}, {"nume", "Curte"}, {"echip", ""}}}}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            s.insert(it.key(), it.value());
        return s;
    }
    // The site page on the navigator, loaded from `s`.
    QPointer<CamereSiteScreen> deschideSite(const QJsonObject& s)
    {
        // The first rule that fits answers: a page of its own starts from none.
        [&] { QVERIFY(m_b.goleste() && m_b.raspunde(QStringLiteral("site_live"), 200, s)); }();
        QPointer<CamereSiteScreen> p = new CamereSiteScreen;
        m_t->nav->push(ui::rutaPagina(p), false);
        [&] { QTRY_VERIFY_WITH_TIMEOUT(p->date() && !p->ocupat(), 10000); }();
        return p;
    }
    void inchideSite(QPointer<CamereSiteScreen> p)
    {
        if (p)
            ui::Navigator::inchide(p);
        QTRY_VERIFY_WITH_TIMEOUT(!p, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_t->mesaje->ocupat(), 10000);
    }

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
        ui::seteazaDeschidereAdrese(&m_d);
        m_t = std::make_unique<FereastraTelefon>();
        QVERIFY(m_t->arata());
    }
    void init()
    {
        QVERIFY(m_b.goleste());
        m_d.adrese.clear();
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

    // The row opens the device's action menu on the camera's device (one read, its sheet
    // headed by the device's name); a second press while the menu is open opens nothing.
    void setariEchipament()
    {
        const auto cam = Camera::fromJson(QJsonObject {{"id", "cam-2"}, {"nume", "Curte"}, {"echip", "NVR Sediu"},
                                                       {"isup", QJsonObject {{"device_id", "nvr-sediu"}, {"canal", 2}}}});
        QVERIFY(m_b.raspunde(QStringLiteral("echipamente"), 200, QJsonObject {{"ok", true}, {"echipamente", QJsonArray {
            QJsonObject {{"id", "alt"}, {"nume", "Altul"}}, QJsonObject {{"id", "nvr-sediu"}, {"nume", "NVR Sediu"}, {"tip", "NVR"}}}}}));
        auto* pagina = new SetariCameraScreen(cam);
        auto r = urmareste(m_t->nav->push(ui::rutaPagina(pagina), false));
        auto* rand = pagina->findChild<QPushButton*>(QStringLiteral("setariEchipament"));
        QVERIFY(rand);
        QCOMPARE(rand->text(), QStringLiteral("Setările echipamentului"));
        QTest::mouseClick(rand, Qt::LeftButton);
        QVERIFY(pagina->meniuDeschis());
        pagina->deschideEchipamentul();
        QVERIFY(m_t->asezat(3));
        QWidget* foaie = m_t->nav->rutaSus()->pagina();
        QCOMPARE(foaie->findChild<QLabel*>(QStringLiteral("titluFoaie"))->text(), QStringLiteral("NVR Sediu"));
        QVERIFY(foaie->findChild<QPushButton*>(QStringLiteral("tot")));
        QCOMPARE(m_b.actiuni(), QStringList {QStringLiteral("echipamente")});
        ui::Navigator::inchide(foaie);
        QTRY_VERIFY(!pagina->meniuDeschis());
        ui::Navigator::inchide(pagina);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
    }

    void programInregistrare_data()
    {
        QTest::addColumn<QStringList>("caps");
        QTest::addColumn<bool>("fabrica");
        QTest::addColumn<bool>("rand");
        QTest::newRow("rec_comanda") << QStringList {u"rec_comanda"_s} << true << true;
        QTest::newRow("doar privat_comanda") << QStringList {u"privat_comanda"_s} << true << false;
        QTest::newRow("fara pagina") << QStringList {u"rec_comanda"_s} << false << false;
    }
    void programInregistrare()
    {
        QFETCH(QStringList, caps);
        QFETCH(bool, fabrica);
        QFETCH(bool, rand);
        std::shared_ptr<Camera> primita;
        if (fabrica)
            SetariCameraScreen::ecranProgramInregistrare() = [&primita](std::shared_ptr<Camera> c) -> QWidget* {
                primita = c;
                return new ui::Pagina(u"Program de înregistrare"_s);
            };
        const auto cam = Camera::fromJson(QJsonObject {{"id", "cam-2"}, {"nume", "Curte"}, {"caps", QJsonArray::fromStringList(caps)},
                                                       {"isup", QJsonObject {{"device_id", "nvr-sediu"}, {"canal", 2}}}});
        auto* pagina = new SetariCameraScreen(cam);
        auto r = urmareste(m_t->nav->push(ui::rutaPagina(pagina), false));
        auto* b = pagina->findChild<QPushButton*>(u"programInregistrare"_s);
        QCOMPARE(bool(b), rand);
        if (b) {
            QCOMPARE(b->text(), u"Program de înregistrare"_s);
            QTest::mouseClick(b, Qt::LeftButton);
            QTRY_VERIFY(m_t->nav->paginaSus() != pagina && !m_t->nav->inTranzitie());
            QCOMPARE(primita, cam);
            ui::Navigator::inchide(m_t->nav->paginaSus());
            QTRY_VERIFY(m_t->nav->paginaSus() == pagina && !m_t->nav->inTranzitie());
        }
        ui::Navigator::inchide(pagina);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
        SetariCameraScreen::ecranProgramInregistrare() = {};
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
    // One publication's card, the empty state and the floating button from the state.
    void siteCard_data()
    {
        QTest::addColumn<QJsonObject>("stare");
        QTest::addColumn<QString>("textStare");
        QTest::addColumn<bool>("verde");
        QTest::addColumn<bool>("pornit");
        QTest::addColumn<bool>("sunetActiv");
        QTest::addColumn<QString>("subtitluSunet");
        QTest::addColumn<bool>("gol");
        QTest::addColumn<bool>("buton");
        const QString nuVede = QStringLiteral("nu se vede (abonament, acces sau mod privat)");
        const QString faraDrept = QStringLiteral("Nu ai dreptul „Sunet” pe această cameră");
        QTest::newRow("oprit cu merge") << stare({link({{"oprit", true}})}) << "oprit" << false << false << true << QString() << false << true;
        QTest::newRow("se vede") << stare({link({})}) << "se vede pe site" << true << true << true << QString() << false << true;
        QTest::newRow("nu se vede") << stare({link({{"merge", false}})}) << nuVede << false << true << true << QString() << false << true;
        QTest::newRow("fără drept, fără sunet") << stare({link({{"sunet_permis", false}})}) << "se vede pe site" << true << true << false
                                                << faraDrept << false << true;
        QTest::newRow("fără drept, cu sunet") << stare({link({{"sunet_permis", false}, {"sunet", true}})}) << "se vede pe site" << true
                                              << true << true << faraDrept << false << true;
        QTest::newRow("gol") << stare({}) << QString() << false << false << false << QString() << true << true;
        QTest::newRow("permis false") << stare({}, {{"permis", false}}) << QString() << false << false << false << QString() << false << false;
        QTest::newRow("permis nu e bool") << stare({}, {{"permis", 0}}) << QString() << false << false << false << QString() << true << true;
    }
    void siteCard()
    {
        QFETCH(QJsonObject, stare);
        QFETCH(QString, textStare);
        QFETCH(bool, verde);
        QFETCH(bool, pornit);
        QFETCH(bool, sunetActiv);
        QFETCH(QString, subtitluSunet);
        QFETCH(bool, gol);
        QFETCH(bool, buton);
        QPointer<CamereSiteScreen> p = deschideSite(stare);
        QVERIFY(p);
        QCOMPARE(p->titlu()->text(), QStringLiteral("Zadeda pe site-ul tău"));
        QCOMPARE(bool(p->findChild<ui::GolState*>(QStringLiteral("gol"))), gol);
        QCOMPARE(p->butonNou()->isVisible(), buton);
        const QList<QWidget*> carduri = p->carduri();
        QCOMPARE(carduri.size(), textStare.isEmpty() ? 0 : 1);
        if (!textStare.isEmpty()) {
            QWidget* c = carduri.first();
            auto* st = c->findChild<QLabel*>(QStringLiteral("stare"));
            QCOMPARE(st->text(), textStare);
            QCOMPARE(st->styleSheet().contains(QStringLiteral("#22c55e"), Qt::CaseInsensitive), verde);
            QCOMPARE(c->findChild<ui::Comutator*>(QStringLiteral("pornit"))->isChecked(), pornit);
            auto* sunet = c->findChild<ui::RandComutator*>(QStringLiteral("sunet"));
            QCOMPARE(sunet->isEnabled(), sunetActiv);
            QCOMPARE(sunet->subtitlu(), subtitluSunet);
            QCOMPARE(c->findChild<ui::RandComutator*>(QStringLiteral("pubOstrel"))->titlu(), QStringLiteral("Și pe pagina Live 127.0.0.1"));
            QCOMPARE(c->findChild<QLabel*>(QStringLiteral("nume"))->textFormat(), Qt::PlainText);
        }
        auto* cod = p->findChild<_Cod*>();
        QVERIFY(cod);
        QCOMPARE(cod->textFormat(), Qt::PlainText);
        QCOMPARE(cod->text(), stare.value("script").toString());
        QVERIFY(cod->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        inchideSite(p);
    }

    // Each switch sends exactly its key; busy disables the switches and "Șterge", not the copies.
    void siteCereri_data()
    {
        QTest::addColumn<QString>("comutator");
        QTest::addColumn<QJsonObject>("corp");
        QTest::newRow("pornit") << "pornit" << QJsonObject {{"id", 7}, {"oprit", true}};
        QTest::newRow("pagina live") << "pubOstrel" << QJsonObject {{"id", 7}, {"pub_ostrel", true}};
        QTest::newRow("sunet") << "sunet" << QJsonObject {{"id", 7}, {"sunet", true}};
    }
    void siteCereri()
    {
        QFETCH(QString, comutator);
        QFETCH(QJsonObject, corp);
        QPointer<CamereSiteScreen> p = deschideSite(stare({link({})}));
        QVERIFY(m_b.raspunde(QStringLiteral("site_live_mod"), 200, stare({link({})}), {{"intarziere", 0.3}}));
        QWidget* c = p->carduri().first();
        QAbstractButton* b = comutator == QLatin1String("pornit") ? static_cast<QAbstractButton*>(c->findChild<ui::Comutator*>(comutator))
                                                                  : c->findChild<ui::RandComutator*>(comutator)->comutator();
        QTest::mouseClick(b, Qt::LeftButton);
        QTRY_VERIFY(p->ocupat());
        c = p->carduri().first();
        QVERIFY(!c->findChild<ui::RandComutator*>(QStringLiteral("sunet"))->isEnabled());
        QVERIFY(!c->findChild<QPushButton*>(QStringLiteral("sterge"))->isEnabled());
        QVERIFY(c->findChild<QPushButton*>(QStringLiteral("copiazaLink"))->isEnabled());
        QVERIFY(!p->butonNou()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!p->ocupat(), 10000);
        QCOMPARE(m_b.corpuri(QStringLiteral("site_live_mod")), QJsonArray {corp});
        QVERIFY(p->butonNou()->isEnabled());
        inchideSite(p);
    }

    // A delete goes only after "Șterge" in its confirmation; a refused change keeps the state.
    void siteSterge()
    {
        QPointer<CamereSiteScreen> p = deschideSite(stare({link({})}));
        QVERIFY(m_b.raspunde(QStringLiteral("site_live_sterge"), 200, stare({})));
        QSignalSpy gata(p.data(), &CamereSiteScreen::terminat);
        QTest::mouseClick(p->carduri().first()->findChild<QPushButton*>(QStringLiteral("sterge")), Qt::LeftButton);
        QPushButton* nu = nullptr;
        QTRY_VERIFY((nu = m_t->fereastra->findChild<QPushButton*>(QStringLiteral("nu"))) && nu->isVisible());
        auto* dialog = m_t->fereastra->findChild<QWidget*>(QStringLiteral("dialogUi"));
        QVERIFY(dialog);
        QStringList texte;
        for (QLabel* l : dialog->findChildren<QLabel*>())
            texte << l->text();
        QVERIFY(texte.contains(QStringLiteral("Ștergi linkul?")));
        QTest::mouseClick(nu, Qt::LeftButton);
        QTRY_COMPARE(gata.size(), 1);
        QVERIFY(m_b.corpuri(QStringLiteral("site_live_sterge")).isEmpty());
        QTRY_VERIFY(!m_t->fereastra->findChild<QPushButton*>(QStringLiteral("da")));
        QTest::mouseClick(p->carduri().first()->findChild<QPushButton*>(QStringLiteral("sterge")), Qt::LeftButton);
        QPushButton* da = nullptr;
        QTRY_VERIFY((da = m_t->fereastra->findChild<QPushButton*>(QStringLiteral("da"))) && da->isVisible());
        QTest::mouseClick(da, Qt::LeftButton);
        QTRY_COMPARE(gata.size(), 2);
        QCOMPARE(m_b.corpuri(QStringLiteral("site_live_sterge")), (QJsonArray {QJsonObject {{"id", 7}}}));
        QVERIFY(p->carduri().isEmpty());
        QVERIFY(p->findChild<ui::GolState*>(QStringLiteral("gol")));
        // A refused change: its message, the state as it was.
        QVERIFY(m_b.goleste());
        QVERIFY(m_b.raspunde(QStringLiteral("site_live"), 400, QJsonObject {{"ok", false}, {"eroare", "Nu ai voie."}}));
        QSignalSpy citit(p.data(), &CamereSiteScreen::gata);
        p->tragere()->reimprospateaza();
        QTRY_COMPARE_WITH_TIMEOUT(citit.size(), 1, 15000);
        QTRY_COMPARE(m_t->mesaje->textAfisat(), QStringLiteral("Nu ai voie."));
        QVERIFY(p->date() && !p->cardEroare());
        inchideSite(p);
    }

    // The dialog: its entries, a camera change replaces the typed name, what it sends; without
    // cameras only the message.
    void sitePublica()
    {
        QPointer<CamereSiteScreen> p = deschideSite(stare({}));
        QVERIFY(m_b.raspunde(QStringLiteral("site_live_nou"), 200, stare({link({})})));
        QSignalSpy gata(p.data(), &CamereSiteScreen::terminat);
        QTest::mouseClick(p->butonNou(), Qt::LeftButton);
        QComboBox* camera = nullptr;
        QTRY_VERIFY((camera = m_t->fereastra->findChild<QComboBox*>(QStringLiteral("camera"))) && camera->isVisible());
        QCOMPARE(camera->count(), 2);
        QCOMPARE(camera->itemText(0), QStringLiteral("Intrare · NVR Sediu"));
        QCOMPARE(camera->itemText(1), QStringLiteral("Curte"));
        auto* nume = m_t->fereastra->findChild<QLineEdit*>(QStringLiteral("nume"));
        QCOMPARE(nume->text(), QStringLiteral("Intrare"));
        QCOMPARE(nume->maxLength(), 80);
        nume->setText(QStringLiteral("Altceva"));
        camera->setCurrentIndex(1);
        QCOMPARE(nume->text(), QStringLiteral("Curte"));
        nume->setText(QStringLiteral("  Curtea din spate "));
        QTest::mouseClick(m_t->fereastra->findChild<QPushButton*>(QStringLiteral("publica")), Qt::LeftButton);
        QTRY_COMPARE(gata.size(), 1);
        QCOMPARE(m_b.corpuri(QStringLiteral("site_live_nou")),
                 (QJsonArray {QJsonObject {{"camera", "cam-2"}, {"nume", "Curtea din spate"}, {"pub_ostrel", false}, {"sunet", false}}}));
        QCOMPARE(p->carduri().size(), 1);
        inchideSite(p);

        p = deschideSite(stare({}, {{"camere", QJsonArray {}}}));
        QSignalSpy gata2(p.data(), &CamereSiteScreen::terminat);
        QTRY_VERIFY(!m_t->nav->inTranzitie() && p->butonNou()->isVisible());
        p->butonNou()->click();
        QTRY_COMPARE(gata2.size(), 1);
        QTRY_COMPARE(m_t->mesaje->textAfisat(),
                     QStringLiteral("Nu ai camere pe care să le poți publica (doar proprietarul echipamentului poate)."));
        QVERIFY(!m_t->fereastra->findChild<QComboBox*>(QStringLiteral("camera")));
        inchideSite(p);
    }

    // The copies read back from the clipboard, with their messages.
    void siteCopiaza_data()
    {
        QTest::addColumn<QString>("buton");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("link") << "copiazaLink" << "https://127.0.0.1/site-live/7?t=x" << "Linkul copiat.";
        QTest::newRow("cod") << "copiazaCod" << "<iframe src=\"x\"></iframe>" << "Codul copiat.";
        QTest::newRow("script") << "copiazaScript" << "<script src=\"https://127.0.0.1/t.js\"></script>" << "Scriptul a fost copiat.";
    }
    void siteCopiaza()
    {
        QFETCH(QString, buton);
        QFETCH(QString, text);
        QFETCH(QString, mesaj);
        QPointer<CamereSiteScreen> p = deschideSite(stare({link({})}));
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(p->findChild<QPushButton*>(buton), Qt::LeftButton);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), text);
        QTRY_COMPARE(m_t->mesaje->textAfisat(), mesaj);
        inchideSite(p);
    }

    // The preview: only https on the vendor's host reaches the opener.
    void sitePrevizualizare_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("deschis");
        QTest::newRow("https pe gazdă") << "https://127.0.0.1/site-live/7?t=x" << true;
        QTest::newRow("https cu port") << "https://127.0.0.1:8443/site-live/7" << true;
        QTest::newRow("http") << "http://127.0.0.1/site-live/7" << false;
        QTest::newRow("file") << "file:/etc/passwd" << false;
        QTest::newRow("altă gazdă") << "https://rau.example/site-live/7" << false;
        QTest::newRow("utilizator") << "https://x@127.0.0.1/site-live/7" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("gol") << "" << false;
    }
    void sitePrevizualizare()
    {
        QFETCH(QString, url);
        QFETCH(bool, deschis);
        QPointer<CamereSiteScreen> p = deschideSite(stare({link({{"url", url}})}));
        QTest::mouseClick(p->carduri().first()->findChild<QPushButton*>(QStringLiteral("previzualizare")), Qt::LeftButton);
        if (deschis) {
            QTRY_COMPARE(m_d.adrese, (QList<QUrl> {QUrl(url)}));
        } else {
            QTRY_COMPARE(m_t->mesaje->textAfisat(), QStringLiteral("Adresa de previzualizare nu este validă."));
            QVERIFY(m_d.adrese.isEmpty());
        }
        inchideSite(p);
    }

    // A failed first load: the error card, no list, no button.
    void siteEroare()
    {
        QVERIFY(m_b.raspunde(QStringLiteral("site_live"), 500, QJsonObject {{"ok", false}, {"eroare", "Serverul nu răspunde."}}));
        QPointer<CamereSiteScreen> p = new CamereSiteScreen;
        m_t->nav->push(ui::rutaPagina(p), false);
        QTRY_VERIFY_WITH_TIMEOUT(p->cardEroare(), 10000);
        QVERIFY(!p->date());
        QCOMPARE(p->eroare(), std::optional<QString>(QStringLiteral("Serverul nu răspunde.")));
        QVERIFY(!p->butonNou()->isVisible());
        inchideSite(p);
    }
};

QTEST_MAIN(TestSetariCamera)
#include "test_setari_camera.moc"
