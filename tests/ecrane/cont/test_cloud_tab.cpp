// The subscription page against the scripted backend (its request log), offscreen on a
// navigator, with reduced motion and the tests' address opener:
// - a failed first load: the error card with its retry, "Fără abonament" and the plan heading;
//   the retry that succeeds shows the contract;
// - the page's order and cards: a renewing plan's status card and its buttons, the amber text of
//   a cancelled one, an unpaid seat addition's card with its deadline, the plate-lists card by
//   the flag, the add-on section with its status card and package cards;
// - cancel (after the confirmation; "Nu" sends nothing) and reactivate (no question): their
//   bodies, the backend's word in a dialog with "OK", then a reload; a refusal is an error
//   message and nothing is reloaded;
// - "Continuă plata" hands exactly the subscription's address to the opener; an http address
//   is refused;
// - an older "cloud_info" that arrives after a newer one changes nothing;
// - the plans: a purchase with the camera picker (the first included ticked, two more raise the
//   total), the period chips and the method dialog, its request; no cameras: "Continuă"
//   disabled; a cheaper plan scheduled without a method question, a dearer one asking for it;
//   the replies: a payment page handed to the opener then a reload, "Gata." in a dialog, a
//   refusal as an error message without a reload;
// - the number-plate lists, opened by the page's card over the main navigator: the form's
//   requests (a blank plate sends nothing and keeps the label, the plate trimmed and its case
//   kept, "Șterge" at once), the cards' lines and icons; a failed first read shows the error
//   card, whose retry brings the list; a refused addition keeps both fields, a successful one
//   clears them; of two additions the one answered last but sent first changes nothing;
// - the cloud seats: the line of a running plan; a choice within the seats applied at once
//   ("Salvat.", a reload, no method); an offer ("1 cameră în plus"), its method and the second
//   request with the same cameras in the same order; the add-on sheet with a device's
//   three-state tick, its expansion and the purchase's request; a package's cameras never more
//   than its seats, then "cloud_camere".
#include "abonament_test.h"
#include "backend_folosit.h"
#include "deschidere_captata.h"
#include "fereastra_telefon.h"
#include "urmarire.h"

#include "ecrane/cont/cloud_tab.h"
#include "ecrane/cont/numere_screen.h"
#include "ecrane/cont/plata_cloud.h"
#include "nucleu/neprinse.h"
#include "ui/legaturi.h"
#include "ui/mesaj_eroare.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/text.h"

#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace abonament_test;

namespace {

// Cameras c1 to cn, counted from 1, under one device and without a "clasa": camere(2) gives c1
// "Camera 1" and c2 "Camera 2", both of "NVR Sediu". With n = 0 the loop does not run and the
// array is empty.
QJsonArray camere(int n)
{
    QJsonArray r;
    for (int i = 1; i <= n; ++i)
        r << QJsonObject {{"id", u"c%1"_s.arg(i)}, {"nume", u"Camera %1"_s.arg(i)}, {"echip", "NVR Sediu"}};
    return r;
}

// The id is a QJsonValue because the tests use text ids ("p") as well as numbers (2), and the
// request bodies are expected to carry back the same kind. The 10 lei for an extra camera is what
// takes the total in cumparare from 50 to 60 and 70.
QJsonObject planJ(const QJsonValue& id, const QString& nume, double pret, const QJsonObject& extra = {})
{
    return cu({{"id", id}, {"nume", nume}, {"pret_luna", pret}, {"disponibil", true}, {"pret_camera_extra", 10}}, extra);
}

// The demo-like contract: a renewing plan, an unpaid seat addition, a package and its offer.
QJsonObject contract()
{
    // The gaps matter as much as the values. Package 21 has no "qhd" price, so its price line must
    // skip that class; package 22 has no "disponibil", so its button must be disabled. The seat
    // addition is active but not paid, which gives it the "De plată" card instead of a status
    // card.
    return ok({{"abonamente", QJsonArray {sistem(), QJsonObject {{"id", 13}, {"tip", "locuri"}, {"stare", "activ"},
                                                                 {"platit", false}, {"suma", 24.2}, {"nr_camere", 2},
                                                                 {"plata_termen", "2025-03-31 23:59:59"}},
                                          sistem({{"id", 12}, {"tip", "camera"}, {"pachet", "Non-stop 7 zile"},
                                                  {"pachet_id", 21}, {"camere", QJsonArray {"c1", "c2"}}})}},
               {"sisteme", QJsonArray {QJsonObject {{"id", 2}, {"nume", "Standard"}, {"pret_luna", 49},
                                                    {"beneficii", QJsonArray {"Alerte", "Clipuri 30 de zile"}}}}},
               {"pachete", QJsonArray {QJsonObject {{"id", 21}, {"nume", "Non-stop 7 zile"}, {"disponibil", true},
                                                    {"preturi", QJsonObject {{"fhd", 25}, {"4k", 49}}}},
                                       QJsonObject {{"id", 22}, {"nume", "Non-stop 30"}, {"preturi", QJsonObject {{"fhd", 45}}}}}},
               {"clase", QJsonObject {{"fhd", "până la 2 MP"}, {"qhd", "3–5 MP"}, {"4k", "4K"}}},
               {"metode_plata", QJsonArray {QJsonObject {{"cod", "card"}, {"nume", "Card"}}}},
               {"functii", QJsonObject {{"nonstop_permis", true}, {"numere_lpr", true}}}});
}

} // namespace

// One backend, one address opener and one window serve the whole run, and init() brings them back
// to a known state before each test. A test first scripts its replies, then opens the page, whose
// first load starts without further calls, so a reply scripted later would miss it. It then clicks
// widgets found by object name, waits for a signal or for a dialog's text, and compares the
// request bodies logged by m_b. Replies are tried in the order they were scripted: one limited by
// "ori" or by "chei" has to come before the general one for the same address.
class TestCloudTab : public QObject {
    Q_OBJECT
    BackendTest m_b;
    // Registered by address in initTestCase, so it has to be a member that outlives the pages. Its
    // list of addresses is emptied by init().
    DeschidereCaptata m_d;
    // Created in initTestCase, once the backend runs, and destroyed in cleanupTestCase together
    // with the pages still on its navigator.
    std::unique_ptr<FereastraTelefon> m_t;

    // Waits until the navigator holds exactly `rute` routes and stands still. One route is the
    // bare navigator, two the subscription page, three a dialog, a sheet or the plate lists over
    // it. The count alone is not enough, as it does not tell whether the transition has ended.
    // Gives false after 10 seconds.
    bool asezat(int rute)
    {
        ui::Navigator* n = m_t->nav;
        return QTest::qWaitFor([n, rute] { return n->numarRute() == rute && !n->inTranzitie(); }, 10000);
    }
    // The page on top, once its first load ended.
    CloudTab* deschis()
    {
        // Returns null when the page does not settle or its load does not end in 10 seconds, so
        // callers check the result before using it. A load that failed still counts as ended:
        // primaIncarcareEsuata gets its page from here. The route takes over the page, which is
        // destroyed when the route is closed.
        auto* s = new CloudTab;
        // The push is not awaited; asezat(2) below tells when the page is in place.
        auto p = m_t->nav->push(ui::rutaPagina(s), false);
        Q_UNUSED(p);
        if (!asezat(2) || !QTest::qWaitFor([s] { return !s->seIncarca(); }, 10000))
            return nullptr;
        // Widgets replaced during a rebuild leave through deleteLater and stay findable until that
        // event runs. Running the pending deletions now keeps findChild from returning a card of
        // the previous state.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return s;
    }
    // The texts of the labels named `nume` under `w`, in the order of the widget tree. Visibility
    // is not looked at, so a label in a folded section is included, and an empty list means that
    // there is no such label.
    static QStringList texte(QWidget* w, const char* nume)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList r;
        for (QLabel* l : w->findChildren<QLabel*>(QString::fromLatin1(nume)))
            r << l->text();
        return r;
    }
    // The object names of the list's cards, in order.
    static QStringList ordine(CloudTab* s)
    {
        // Without this, cards waiting for deletion would be listed next to the ones that replaced
        // them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList r;
        // A card whose name is missing here is left out of the result without a failure, so a new
        // kind of card needs its name added before its place can be checked.
        const QStringList cunoscute {"eroare", "stare", "dePlata", "faraAbonament", "numere", "titluPlanuri",
                                     "titluSupliment", "pachet"};
        QList<QWidget*> toate = s->findChildren<QWidget*>();
        // Widgets whose direct parent is a QFrame are left out, which keeps a part inside a card
        // from being taken for a card even if it bears one of these names. The order is that of
        // the widget tree, not of measured positions.
        for (QWidget* w : toate)
            if (cunoscute.contains(w->objectName()) && !w->parentWidget()->inherits("QFrame"))
                r << w->objectName();
        return r;
    }
    // The third route once it has settled, or null after the wait in asezat. It does not look at
    // the content; where one dialog follows another on the same level, dialogCu is the one that
    // tells them apart.
    QWidget* dialog() { return asezat(3) ? m_t->nav->paginaSus() : nullptr; }
    // The dialog on top once it shows `nume`'s text `text` (after a rebuild).
    QWidget* dialogCu(const char* nume, const QString& text)
    {
        // A changed choice rebuilds the body and one dialog may take another's place with the
        // count still at three, so neither the count nor an old pointer proves anything. The top
        // page and its label are looked up again at each poll, after the pending deletions, until
        // the text fits. The pointer returned replaces the one the caller had; null means 10
        // seconds went by. With several labels of that name, the first found is compared.
        QWidget* d = nullptr;
        const bool gasit = QTest::qWaitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            d = m_t->nav->numarRute() == 3 && !m_t->nav->inTranzitie() ? m_t->nav->paginaSus() : nullptr;
            QLabel* l = d ? d->findChild<QLabel*>(QString::fromLatin1(nume)) : nullptr;
            return l && l->text() == text;
        }, 10000);
        return gasit ? d : nullptr;
    }
    // Accepts a null `w` and then gives null, as it does for an unknown name.
    static QPushButton* buton(QWidget* w, const QString& nume) { return w ? w->findChild<QPushButton*>(nume) : nullptr; }

private Q_SLOTS:
    // The opener is replaced before the window exists, so the pages made later hand their
    // addresses to m_d and not to the system.
    void initTestCase()
    {
        QVERIFY(pornesteBackendulEcranelor(m_b));
        ui::seteazaDeschidereAdrese(&m_d);
        m_t = std::make_unique<FereastraTelefon>(QSize(480, 900));
        QVERIFY(m_t->arata());
    }
    void cleanupTestCase() { m_t.reset(); }
    // The pages of the test before are closed first, and then the backend is emptied, so its log
    // starts from nothing: checks such as "two cloud_info requests" count from here. A failure in
    // init() keeps the test function from running.
    void init()
    {
        m_t->nav->inchideTotPestePrima(false);
        QVERIFY(asezat(1));
        QVERIFY(m_b.goleste());
        m_d.adrese.clear();
    }

    void primaIncarcareEsuata()
    {
        // "ori" limits the failure to one request; the contract scripted next then answers the
        // retry.
        QVERIFY(m_b.raspunde("cloud_info", 500, QJsonObject {{"ok", false}, {"eroare", "Baza de date nu răspunde."}}, {{"ori", 1}}));
        QVERIFY(m_b.raspunde("cloud_info", 200, contract()));
        CloudTab* s = deschis();
        QVERIFY(s);
        QVERIFY(s->eroare());
        QVERIFY(!s->raspuns());
        QCOMPARE(ordine(s), (QStringList {"eroare", "faraAbonament", "titluPlanuri"}));
        QCOMPARE(texte(s, "titlu"), QStringList {u"Fără abonament"_s});
        auto* card = s->findChild<ui::MesajEroare*>(u"eroare"_s);
        // The card can be there before its retry button, so the button is waited for.
        QTRY_VERIFY(card->reincearca());
        // Made before the click, so that the signal cannot be missed.
        QSignalSpy incarcat(s, &CloudTab::incarcat);
        card->reincearca()->click();
        QVERIFY(incarcat.wait(10000));
        QVERIFY(!s->eroare());
        // "stare" comes twice: the plan's card at the top and, under the add-on title, that of
        // package subscription 12. The two "pachet" are the packages 21 and 22. "faraAbonament"
        // and "titluPlanuri" have left with the error.
        QCOMPARE(ordine(s), (QStringList {"stare", "dePlata", "numere", "titluSupliment", "stare", "pachet", "pachet"}));
    }

    void carduri()
    {
        QVERIFY(m_b.raspunde("cloud_info", 200, contract()));
        CloudTab* s = deschis();
        QVERIFY(s);
        QCOMPARE(s->titlu()->text(), u"Abonament"_s);
        // The title style at 22.
        ui::StilText titlu = ui::tTitlu();
        // The expected style is built from tTitlu() with just the size changed, so the check
        // follows later changes of the title style and still fails if the page drops the 22.
        titlu.marime = 22;
        QLabel model;
        titlu.aplica(&model);
        QCOMPARE(s->titlu()->styleSheet(), model.styleSheet());
        QCOMPARE(texte(s, "titlu"),
                 (QStringList {"Abonament Standard", "De plată: 24,20 lei", "Numere de înmatriculare", "Non-stop 7 zile · 2 camere"}));
        // The deadline "2025-03-31 23:59:59" loses its hour and keeps the order of the reply,
        // unlike the plan's dates, which are shown day first. In the titles above, 24.2 becomes
        // "24,20 lei".
        QCOMPARE(texte(s, "linie"), QStringList {u"2 camere adăugate în abonament · termen 2025-03-31"_s});
        // value(0) gives an empty string when the label is missing, so the comparison fails with a
        // message where an index would stop the program.
        QCOMPARE(texte(s, "ramas").value(0), u"Mai sunt 9 zile (până la 07.03.2025)"_s);
        QCOMPARE(texte(s, "textStare").value(0), u"Se reînnoiește automat pe 07.03.2025: 49 lei pentru încă 1 lună."_s);
        // Classes without a price are skipped: package 21 prices "fhd" and "4k" and so shows two
        // parts, package 22 prices "fhd" alone and shows one.
        QCOMPARE(texte(s, "pret"), (QStringList {"până la 2 MP: 25 lei · 4K: 49 lei / cameră / lună", "până la 2 MP: 45 lei / cameră / lună"}));
        QList<QPushButton*> alege = s->findChildren<QPushButton*>(u"alege"_s);
        QCOMPARE(alege.size(), 2);
        QCOMPARE(alege[0]->text(), u"Alege camerele"_s);
        QVERIFY(alege[0]->isEnabled());
        QCOMPARE(alege[1]->text(), u"În curând"_s);
        QVERIFY(!alege[1]->isEnabled());
        // "Ce include" opens the plan's benefits.
        auto* ce = s->findChild<QPushButton*>(u"ceInclude"_s);
        QVERIFY(ce);
        QWidget* beneficii = s->findChild<QWidget*>(u"beneficii"_s);
        // isHidden() reads the widget's own state, while isVisible(), used after the click, also
        // asks that its parents be shown.
        QVERIFY(beneficii->isHidden());
        ce->click();
        QTRY_VERIFY(beneficii->isVisible());
        QCOMPARE(texte(beneficii, "beneficiu"), (QStringList {"Alerte", "Clipuri 30 de zile"}));
        // Three subscriptions give two cancel buttons, as many as there are status cards.
        QCOMPARE(s->findChildren<QPushButton*>(u"anuleaza"_s).size(), 2);
        QVERIFY(!s->findChild<QPushButton*>(u"reactiveaza"_s));
    }

    // An empty `corp` stands for "no request expected", and the checks at the end of anulare
    // depend on it. In the row "renunță" the status therefore has no effect, as the reply is not
    // asked for.
    void anulare_data()
    {
        QTest::addColumn<bool>("reactiveaza");
        QTest::addColumn<QString>("cum"); // "da", "nu"
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("corp"); // the request's body; empty: none sent
        QTest::newRow("anulează") << false << u"da"_s << 200 << QJsonObject {{"abonament_id", 11}};
        QTest::newRow("renunță") << false << u"nu"_s << 200 << QJsonObject {};
        QTest::newRow("refuz") << false << u"da"_s << 409 << QJsonObject {{"abonament_id", 11}};
        QTest::newRow("reactivează") << true << QString() << 200 << QJsonObject {{"abonament_id", 11}, {"reactiveaza", true}};
    }
    void anulare()
    {
        QFETCH(bool, reactiveaza);
        QFETCH(QString, cum);
        QFETCH(int, status);
        QFETCH(QJsonObject, corp);
        // The renewal flag chooses the button: a plan that renews offers "anuleaza", one that does
        // not offers "reactiveaza". The script is thus the opposite of the action tested.
        QVERIFY(m_b.raspunde("cloud_info", 200, ok({{"abonamente", QJsonArray {sistem({{"reinnoire", !reactiveaza}})}}})));
        QVERIFY(m_b.raspunde("cloud_anuleaza", status,
                             status == 200 ? ok({{"mesaj", "Reînnoirea e oprită."}}) : QJsonObject {{"ok", false}, {"eroare", "Nu se poate acum."}}));
        CloudTab* s = deschis();
        QVERIFY(s);
        if (reactiveaza) {
            // The cancelled plan's text is amber.
            auto* t = s->findChild<QLabel*>(u"textStare"_s);
            QVERIFY(t->property("ambra").toBool());
            QCOMPARE(t->text(), u"Anulat: nu mai ești taxat. Activ până la 07.03.2025."_s);
        }
        QSignalSpy terminat(s, &CloudTab::actiuneTerminata);
        s->findChild<QPushButton*>(reactiveaza ? u"reactiveaza"_s : u"anuleaza"_s)->click();
        // Cancelling asks first, while reactivating goes straight to the request, so a question
        // appearing there would be caught by the text check on the dialog below.
        if (!reactiveaza) {
            QWidget* d = dialog();
            QVERIFY(d);
            // The question is searched for among the dialog's labels by its text, not by an object
            // name. The explanation is a ui::TextSpatiat, hence the second search, and just its
            // beginning is compared.
            const QList<QLabel*> l = d->findChildren<QLabel*>();
            QVERIFY(std::any_of(l.begin(), l.end(), [](QLabel* x) { return x->text() == u"Anulezi abonamentul?"_s; }));
            const QList<ui::TextSpatiat*> t = d->findChildren<ui::TextSpatiat*>();
            QVERIFY(std::any_of(t.begin(), t.end(), [](ui::TextSpatiat* x) {
                return x->text().startsWith(u"Nu vei mai fi taxat la următoarea dată (07.03.2025)."_s);
            }));
            auto* da = d->findChild<QPushButton*>(u"da"_s);
            QCOMPARE(da->text(), u"Anulează"_s);
            (cum == u"da"_s ? da : d->findChild<QPushButton*>(u"nu"_s))->click();
        }
        // Holds for the rows where a request was sent and accepted. The backend's "mesaj" must be
        // shown and closed with "OK" for the action to go on to its reload; the refusal and the
        // "Nu" have no such dialog.
        if (!corp.isEmpty() && status == 200) {
            QWidget* d = dialog();
            QVERIFY(d);
            QCOMPARE(d->findChild<QLabel*>(u"textMesaj"_s)->text(), u"Reînnoirea e oprită."_s);
            d->findChild<QPushButton*>(u"ok"_s)->click();
        }
        // wait() returns true just for a signal that comes after it was called. The signal may
        // already have been recorded by then, for instance while the dialog was handled, and the
        // size covers that case.
        QVERIFY(terminat.wait(10000) || terminat.size() == 1);
        // Compares the whole log, so a second request or an additional key in the body fails too.
        QCOMPARE(m_b.corpuri(u"cloud_anuleaza"_s), corp.isEmpty() ? QJsonArray {} : QJsonArray {corp});
        // A reload only after a success.
        QCOMPARE(m_b.corpuri(u"cloud_info"_s).size(), !corp.isEmpty() && status == 200 ? 2 : 1);
        if (status != 200) {
            QVERIFY(mesajArata(u"Nu se poate acum."_s));
        }
    }

    // The two rows differ in the scheme alone, so the scheme is what decides between opening and
    // refusing.
    void continuaPlata_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("deschisa");
        QTest::newRow("https") << u"https://plata.ostrel.test/abonament/77?t=a1"_s << true;
        QTest::newRow("http refuzat") << u"http://plata.ostrel.test/abonament/77?t=a1"_s << false;
    }
    void continuaPlata()
    {
        QFETCH(QString, url);
        QFETCH(bool, deschisa);
        // A subscription in "in_asteptare" that brings its own "url": the status card offers to go
        // on with that payment or to check again, and shows no remaining days.
        QVERIFY(m_b.raspunde("cloud_info", 200,
                             ok({{"abonamente", QJsonArray {sistem({{"stare", "in_asteptare"}, {"url", url}})}}})));
        CloudTab* s = deschis();
        QVERIFY(s);
        QCOMPARE(texte(s, "textStare"), QStringList {u"Plata nu e încă confirmată."_s});
        QVERIFY(!s->findChild<QLabel*>(u"ramas"_s));
        QVERIFY(s->findChild<QPushButton*>(u"verifica"_s));
        s->findChild<QPushButton*>(u"continuaPlata"_s)->click();
        if (deschisa) {
            QTRY_COMPARE(m_d.adrese, QList<QUrl> {QUrl(url)});
        } else {
            // Refused: the check's reload still works and nothing was opened.
            QSignalSpy incarcat(s, &CloudTab::incarcat);
            // A refusal leaves nothing to wait for. The reload gives the page a full round trip to
            // the backend, in which a wrong opening would have reached m_d; looking at the list
            // right after the click could pass too early.
            s->findChild<QPushButton*>(u"verifica"_s)->click();
            QVERIFY(incarcat.wait(10000));
            QVERIFY(m_d.adrese.isEmpty());
        }
    }

    // Covers the three shapes of a successful reply: a text to show, an address to open, and
    // neither. `metoda` also decides whether the test changes the method that is chosen at first.
    void cumparare_data()
    {
        QTest::addColumn<QString>("metoda");  // the method chosen in the dialog
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("deschisa"); // what the opener got; "" none
        QTest::addColumn<QString>("mesaj");    // the dialog's text after it; "" none
        QTest::newRow("transfer, mesaj") << u"transfer"_s << ok({{"mesaj", "Comanda e înregistrată."}}) << QString()
                                         << u"Comanda e înregistrată."_s;
        QTest::newRow("card, pagina de plată") << u"card"_s << ok({{"url", "https://plata.ostrel.test/p/9"}})
                                               << u"https://plata.ostrel.test/p/9"_s << QString();
        QTest::newRow("transfer, nimic") << u"transfer"_s << ok({}) << QString() << QString();
    }
    void cumparare()
    {
        QFETCH(QString, metoda);
        QFETCH(QJsonObject, raspuns);
        QFETCH(QString, deschisa);
        QFETCH(QString, mesaj);
        // Ten cameras are more than the included ones, so extra seats can be bought, and
        // "luni_platite" says that 12 months cost as much as 10. Two payment methods make the
        // method dialog offer a choice.
        QVERIFY(m_b.raspunde("cloud_info", 200,
                             ok({{"sisteme", QJsonArray {planJ("p", "Standard", 50)}}, {"camere", camere(10)}, {"tva_inclus", true},
                                 {"luni_platite", QJsonObject {{"12", 10}}},
                                 {"metode_plata", QJsonArray {QJsonObject {{"cod", "card"}, {"nume", "Card"}, {"text", "Acum."}},
                                                              QJsonObject {{"cod", "transfer"}, {"nume", "Transfer bancar"}}}}})));
        QVERIFY(m_b.raspunde("cloud_cumpara", 200, raspuns));
        CloudTab* s = deschis();
        QVERIFY(s);
        QSignalSpy terminat(s, &CloudTab::actiuneTerminata);
        QPushButton* b = s->findChild<QPushButton*>(u"tierButon"_s);
        QCOMPARE(b->text(), u"Activează"_s);
        QCOMPARE(texte(s, "douasprezece"), QStringList {u"12 luni: plătești 10"_s});
        b->click();
        // Eight ticked cameras are within the plan, so the total is the bare price of 50 lei for
        // the one month chosen at first.
        QWidget* d = dialogCu("total", u"50 lei / lună · total 50 lei (cu TVA)"_s);
        QVERIFY(d);
        QCOMPARE(d->findChild<QLabel*>(u"titluDialog"_s)->text(), u"Abonament Standard"_s);
        QCOMPARE(d->width(), 440);
        QList<QCheckBox*> bife = d->findChildren<QCheckBox*>(u"camera"_s);
        QCOMPARE(bife.size(), 10);
        // The scripted plan names no number of included cameras, and still the first eight are
        // ticked: that number is the page's own default.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(bife[i]->isChecked(), i < 8);
        QStringList luni;
        for (QPushButton* c : d->findChildren<QPushButton*>(u"luna"_s))
            luni << c->text();
        QCOMPARE(luni, (QStringList {"1 lună", "3 luni", "6 luni", "12 luni · plătești 10"}));
        // The ninth camera is one beyond the eight included: 50 + 10 = 60 lei.
        bife[8]->click();
        d = dialogCu("total", u"60 lei / lună · total 60 lei (cu TVA)"_s);
        QVERIFY(d);
        // The click before rebuilt the dialog, so the boxes are looked up in the new `d`; the
        // pointers in `bife` belong to the old body. The tenth camera gives 50 + 2 × 10 = 70 lei.
        d->findChildren<QCheckBox*>(u"camera"_s)[9]->click();
        d = dialogCu("total", u"70 lei / lună · total 70 lei (cu TVA)"_s);
        QVERIFY(d);
        QCOMPARE(d->findChild<QLabel*>(u"linieCamere"_s)->text(),
                 u"Camerele cu clipuri în cloud: 10 (în plus față de 8: 10 lei / cameră / lună)"_s);
        // Index 3 is the chip for 12 months. The price for a month stays 70 and the total is 70 ×
        // 10 = 700 lei, not 840.
        d->findChildren<QPushButton*>(u"luna"_s)[3]->click();
        d = dialogCu("total", u"70 lei / lună · total 700 lei (cu TVA)"_s);
        QVERIFY(d);
        buton(d, u"da"_s)->click();
        QWidget* m = dialogCu("totalMetoda", u"Total: 700 lei"_s);
        QVERIFY(m);
        // Card is first in the script and is chosen when the dialog opens, so its button text is
        // there before any click.
        QCOMPARE(buton(m, u"da"_s)->text(), u"Plătește cu cardul"_s);
        if (metoda == u"transfer"_s) {
            // The choice may rebuild the dialog, so from here on the button is taken from the top
            // page at each try and not from `m`.
            m->findChildren<QRadioButton*>(u"metoda"_s)[1]->click();
            QTRY_COMPARE(buton(m_t->nav->paginaSus(), u"da"_s)->text(), u"Comandă"_s);
        }
        buton(m_t->nav->paginaSus(), u"da"_s)->click();
        // A dialog follows just the reply that has a text. The other two go straight on to the
        // reload, so waiting for a dialog there would fail.
        if (!mesaj.isEmpty()) {
            QWidget* r = dialogCu("textMesaj", mesaj);
            QVERIFY(r);
            buton(r, u"ok"_s)->click();
        }
        QVERIFY(terminat.wait(10000));
        // "nr_camere" stays 1 for a plan even with ten cameras chosen; the choice itself travels
        // in "camere", in the order of the contract. The id goes back as the text "p" it came as.
        QCOMPARE(m_b.corpuri(u"cloud_cumpara"_s),
                 (QJsonArray {QJsonObject {{"pachet_id", "p"}, {"nr_camere", 1}, {"luni", 12}, {"metoda", metoda},
                                           {"camere", QJsonArray {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9", "c10"}}}}));
        QCOMPARE(m_d.adrese, deschisa.isEmpty() ? QList<QUrl> {} : QList<QUrl> {QUrl(deschisa)});
        // A reload in every case.
        QCOMPARE(m_b.corpuri(u"cloud_info"_s).size(), 2);
    }

    void faraCamere()
    {
        // "plata_card" stands in for the list of methods here: it is enough to make the plan's
        // button usable, which faraMetode shows is not so without either key.
        QVERIFY(m_b.raspunde("cloud_info", 200, ok({{"sisteme", QJsonArray {planJ("p", "Standard", 50)}}, {"plata_card", true}})));
        CloudTab* s = deschis();
        QVERIFY(s);
        s->findChild<QPushButton*>(u"tierButon"_s)->click();
        QWidget* d = dialogCu("total", u"50 lei / lună · total 50 lei (cu TVA)"_s);
        QVERIFY(d);
        QVERIFY(d->findChildren<QCheckBox*>().isEmpty());
        // The price is still shown, but a purchase needs a ticked camera and there is none to
        // tick.
        QVERIFY(!buton(d, u"da"_s)->isEnabled());
        buton(d, u"renunta"_s)->click();
        QVERIFY(asezat(2));
        QVERIFY(m_b.corpuri(u"cloud_cumpara"_s).isEmpty());
    }

    // An empty `butonCard` says that the page has no button for that plan, and makes schimbare
    // start the flow by a direct call.
    void schimbare_data()
    {
        QTest::addColumn<QString>("plan");    // the plan moved to
        QTest::addColumn<QString>("butonCard");
        QTest::addColumn<QString>("butonDialog");
        QTest::addColumn<bool>("intreaba");   // the method dialog
        QTest::addColumn<int>("status");
        QTest::newRow("mai ieftin") << u"1"_s << QString() << u"Programează"_s << false << 200;
        QTest::newRow("mai scump") << u"3"_s << u"Upgrade la Pro · +30 lei / lună"_s << u"Continuă"_s << true << 200;
        QTest::newRow("refuz") << u"1"_s << QString() << u"Programează"_s << false << 409;
    }
    void schimbare()
    {
        QFETCH(QString, plan);
        QFETCH(QString, butonCard);
        QFETCH(QString, butonDialog);
        QFETCH(bool, intreaba);
        QFETCH(int, status);
        // The running plan is the one of 60 lei, which the card's text confirms: Pro at 90 is "+30
        // lei / lună". Mini at 40 is thus the cheaper direction.
        QVERIFY(m_b.raspunde("cloud_info", 200,
                             ok({{"sisteme", QJsonArray {planJ(1, "Mini", 40), planJ(2, "Standard", 60), planJ(3, "Pro", 90)}},
                                 {"abonamente", QJsonArray {sistem()}},
                                 {"metode_plata", QJsonArray {QJsonObject {{"cod", "transfer"}, {"nume", "Transfer"}}}}})));
        QVERIFY(m_b.raspunde("cloud_schimba", status,
                             status == 200 ? ok({}) : QJsonObject {{"ok", false}, {"eroare", "Schimbarea nu e posibilă acum."}}));
        CloudTab* s = deschis();
        QVERIFY(s);
        QSignalSpy terminat(s, &CloudTab::actiuneTerminata);
        QPushButton* b = nullptr;
        // The buttons carry their plan's id in the "plan" property, compared as text although the
        // script gives numbers. Disabled buttons are passed over, so for Mini `b` stays null.
        for (QPushButton* x : s->findChildren<QPushButton*>())
            if (x->property("plan").toString() == plan && x->isEnabled())
                b = x;
        if (butonCard.isEmpty()) {
            // A running paid plan shows only dearer plans: a cheaper one starts from its flow.
            QVERIFY(!b);
            // Started without being awaited: the flow stops at its dialogs until the lines below
            // answer them, so waiting for its end here would block the test. The plan is
            // dereferenced directly, as the script is known to contain it.
            neasteptat(plata_cloud::schimbaTier(s, *s->info().plan(plan)));
        } else {
            QVERIFY(b);
            QCOMPARE(b->text(), butonCard);
            b->click();
        }
        QWidget* d = dialogCu("titluDialog", u"Treci pe "_s + (plan == u"1"_s ? u"Mini"_s : u"Pro"_s));
        QVERIFY(d);
        QCOMPARE(buton(d, u"da"_s)->text(), butonDialog);
        buton(d, u"da"_s)->click();
        if (intreaba) {
            // The dialog gives the full price of the new plan and says in words that the remaining
            // days are taken off; the page computes no difference.
            QWidget* m = dialogCu("totalMetoda", u"Total: 90 lei, minus zilele rămase"_s);
            QVERIFY(m);
            // With "transfer" as the single method it is already chosen, and the button reads
            // "Comandă" without a click.
            QCOMPARE(buton(m, u"da"_s)->text(), u"Comandă"_s);
            buton(m, u"da"_s)->click();
        }
        if (status == 200) {
            // The reply brings no "mesaj", so the page's own "Gata." is shown. A purchase with
            // such a bare reply shows no dialog, as the row "transfer, nimic" has it.
            QWidget* r = dialogCu("textMesaj", u"Gata."_s);
            QVERIFY(r);
            buton(r, u"ok"_s)->click();
        }
        QVERIFY(terminat.wait(10000));
        // A scheduled change asks for no method, yet its body still carries one, "card". The
        // plan's id is expected as a number, the way the script sent it.
        QCOMPARE(m_b.corpuri(u"cloud_schimba"_s),
                 (QJsonArray {QJsonObject {{"abonament_id", 11}, {"pachet_id", plan.toInt()}, {"luni", 1},
                                           {"metoda", intreaba ? u"transfer"_s : u"card"_s}}}));
        // The refusal ends the action too, since the signal came, but leaves the page with its
        // first and single load.
        QCOMPARE(m_b.corpuri(u"cloud_info"_s).size(), status == 200 ? 2 : 1);
        if (status != 200) {
            QVERIFY(mesajArata(u"Schimbarea nu e posibilă acum."_s));
        }
    }

    void faraMetode()
    {
        // Neither "metode_plata" nor "plata_card" is given, so there is no way to pay: the button
        // turns into a disabled notice.
        QVERIFY(m_b.raspunde("cloud_info", 200, ok({{"sisteme", QJsonArray {planJ("p", "Standard", 50)}}})));
        CloudTab* s = deschis();
        QVERIFY(s);
        QPushButton* b = s->findChild<QPushButton*>(u"tierButon"_s);
        QCOMPARE(b->text(), u"Sună-ne pentru activare"_s);
        QVERIFY(!b->isEnabled());
    }

    // The plate lists, opened from the page's card.
    NumereLpr* numere()
    {
        // Returns null if any step fails: the page, its card, the third route, the type of the
        // page on top or the end of its first reading. Callers check it before use. The list is an
        // ordinary page over the subscription one, so closing it leads back to two routes.
        CloudTab* s = deschis();
        if (!s)
            return nullptr;
        auto* card = s->findChild<QFrame*>(u"numere"_s);
        if (!card)
            return nullptr;
        // The card is a plain QFrame without a click() of its own, so it gets a real mouse press
        // and release.
        QTest::mouseClick(card, Qt::LeftButton);
        if (!asezat(3))
            return nullptr;
        auto* n = qobject_cast<NumereLpr*>(m_t->nav->paginaSus());
        if (!n || !QTest::qWaitFor([n] { return !n->seIncarca(); }, 10000))
            return nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return n;
    }
    static QJsonObject numar(int id, const QString& n, const QString& lista, const QString& eticheta = {})
    {
        return {{"id", id}, {"numar", n}, {"lista", lista}, {"eticheta", eticheta}};
    }
    // Scripts the page's flag, then the answer to "sterge", then a general answer that also serves
    // the first reading. Since the general one takes any "numere" request not matched before it, a
    // test with replies of its own scripts them before calling this. The && stops at the first
    // reply that could not be scripted. The list "gri" is neither of the two known ones, and the
    // bare "x" is an entry that is not an object.
    bool cuNumere(const QJsonObject& extra = {})
    {
        return m_b.raspunde("cloud_info", 200, ok({{"functii", QJsonObject {{"numere_lpr", 1}}}}))
            && m_b.raspunde("numere", 200, ok(cu({{"info", "Două camere citesc numere."},
                                                  {"numere", QJsonArray {numar(1, "B123ABC", "neagra", "Furnizor"),
                                                                         numar(2, "CJ07XYZ", "alba"), "x",
                                                                         numar(3, "IF99TST", "gri", "Vecin")}}},
                                                 extra)),
                            {{"chei", QJsonObject {{"actiune", "sterge"}}}})
            && m_b.raspunde("numere", 200, ok({{"info", "Două camere citesc numere."},
                                               {"numere", QJsonArray {numar(1, "B123ABC", "neagra", "Furnizor"),
                                                                      numar(2, "CJ07XYZ", "alba"),
                                                                      numar(3, "IF99TST", "gri", "Vecin")}}}));
    }

    void numereLista()
    {
        QVERIFY(cuNumere());
        NumereLpr* n = numere();
        QVERIFY(n);
        QVERIFY(n->inapoi()->isVisible());
        QCOMPARE(n->titlu()->text(), u"Numere de înmatriculare"_s);
        QCOMPARE(texte(n, "info"), QStringList {u"Două camere citesc numere."_s});
        QCOMPARE(texte(n, "placuta"), (QStringList {"B123ABC", "CJ07XYZ", "IF99TST"}));
        // An entry without a label shows its list alone, with no separator. "gri" is unknown and
        // is shown as "Lista albă", which also explains the two white icons below.
        QCOMPARE(texte(n, "linie"), (QStringList {"Lista neagră · Furnizor", "Lista albă", "Lista albă · Vecin"}));
        QCOMPARE(n->findChildren<ui::Icon*>(u"iconNeagra"_s).size(), 1);
        QCOMPARE(n->findChildren<ui::Icon*>(u"iconAlba"_s).size(), 2);
        QVERIFY(n->findChild<QLabel*>(u"gol"_s) == nullptr);
        // The hint is for on-screen keyboards and does not change what is typed: numereAdaugare
        // expects a lower-case plate to be sent as it is.
        QVERIFY(n->campNumar()->inputMethodHints() & Qt::ImhPreferUppercase);
        QCOMPARE(n->lista(), u"alba"_s);
        QVERIFY(n->findChild<QPushButton*>(u"alba"_s)->isChecked());
        // Blanks: nothing sent, the label kept.
        n->campNumar()->setText(u"   "_s);
        n->campEticheta()->setText(u"Curier"_s);
        // Whether this sent something shows further down, when the whole log is compared.
        n->findChild<QPushButton*>(u"adauga"_s)->click();
        QCOMPARE(n->campEticheta()->text(), u"Curier"_s);
        // "Șterge" at once, without a question.
        QSignalSpy raspuns(n, &NumereLpr::raspuns);
        // Index 1 is the second plate, CJ07XYZ, whose id 2 is expected in the request. The route
        // count read right after the click shows that no question was opened.
        n->findChildren<QToolButton*>(u"sterge"_s)[1]->click();
        QCOMPARE(m_t->nav->numarRute(), 3);
        QVERIFY(raspuns.wait(10000));
        // The empty body is the page's first reading. An "adauga" sent for the blank plate would
        // stand between the two and fail the comparison.
        QCOMPARE(m_b.corpuri(u"numere"_s), (QJsonArray {QJsonObject {}, QJsonObject {{"actiune", "sterge"}, {"id", 2}}}));
        // The back arrow returns to the page.
        n->inapoi()->click();
        QVERIFY(asezat(2));
        QVERIFY(qobject_cast<CloudTab*>(m_t->nav->paginaSus()));
    }

    void numereAdaugare_data()
    {
        QTest::addColumn<bool>("neagra");
        QTest::addColumn<int>("status");
        QTest::newRow("albă, primită") << false << 200;
        QTest::newRow("neagră, refuzată") << true << 409;
    }
    void numereAdaugare()
    {
        QFETCH(bool, neagra);
        QFETCH(int, status);
        // Comes before cuNumere() so that the addition finds this reply and not the general one.
        // "chei" ties it to the action, which leaves the first reading to the general reply.
        QVERIFY(m_b.raspunde("numere", status,
                             status == 200 ? ok({{"numere", QJsonArray {numar(9, "b123abc", neagra ? "neagra" : "alba", "Furnizor")}}})
                                           : QJsonObject {{"ok", false}, {"eroare", "Numărul e deja într-o listă."}},
                             {{"chei", QJsonObject {{"actiune", "adauga"}}}}));
        QVERIFY(cuNumere());
        NumereLpr* n = numere();
        QVERIFY(n);
        QSignalSpy raspuns(n, &NumereLpr::raspuns);
        // White is chosen when the page opens, and choosing black must release it, as the two
        // exclude each other.
        if (neagra) {
            n->findChild<QPushButton*>(u"neagra"_s)->click();
            QVERIFY(!n->findChild<QPushButton*>(u"alba"_s)->isChecked());
        }
        n->campNumar()->setText(u" b123abc "_s);
        n->campEticheta()->setText(u" Furnizor "_s);
        // Return in the plate field has to send the form just as the button does. Both fields hold
        // outer blanks, which the request must lose while the plate keeps its lower case.
        QTest::keyClick(n->campNumar(), Qt::Key_Return);
        QVERIFY(raspuns.wait(10000));
        QCOMPARE(m_b.corpuri(u"numere"_s).last().toObject(),
                 (QJsonObject {{"actiune", "adauga"}, {"numar", "b123abc"}, {"lista", neagra ? "neagra" : "alba"},
                               {"eticheta", "Furnizor"}}));
        if (status == 200) {
            // An accepted addition empties the fields, and the list in its reply replaces the one
            // on screen: three lines become one.
            QTRY_COMPARE(n->campNumar()->text(), QString());
            QCOMPARE(n->campEticheta()->text(), QString());
            QCOMPARE(texte(n, "linie"), QStringList {neagra ? u"Lista neagră · Furnizor"_s : u"Lista albă · Furnizor"_s});
        } else {
            QVERIFY(mesajArata(u"Numărul e deja într-o listă."_s));
            // The refusal leaves the fields with their blanks, so trimming applies to the request
            // and not to what the user typed.
            QCOMPARE(n->campNumar()->text(), u" b123abc "_s);
            QCOMPARE(n->campEticheta()->text(), u" Furnizor "_s);
            QCOMPARE(texte(n, "placuta").size(), 3); // the last list stays
        }
    }

    void numerePrimaCitireEsuata()
    {
        QVERIFY(m_b.raspunde("cloud_info", 200, ok({{"functii", QJsonObject {{"numere_lpr", true}}}})));
        // Fails once; the reply after it is for the retry.
        QVERIFY(m_b.raspunde("numere", 503, QJsonObject {{"ok", false}, {"eroare", "Serviciul de numere nu răspunde."}}, {{"ori", 1}}));
        QVERIFY(m_b.raspunde("numere", 200, ok({{"numere", QJsonArray {numar(1, "B123ABC", "alba")}}})));
        NumereLpr* n = numere();
        QVERIFY(n);
        QVERIFY(n->eroare());
        // A list that could not be read is not presented as an empty one, so the "gol" text must
        // be missing while the error card is shown.
        QVERIFY(!n->findChild<QLabel*>(u"gol"_s));
        auto* card = n->findChild<ui::MesajEroare*>(u"eroare"_s);
        QVERIFY(card);
        QTRY_VERIFY(card->reincearca());
        // The form does not depend on the reading: a plate can be added even while the list is
        // missing.
        QVERIFY(n->campNumar()->isEnabled());
        QSignalSpy raspuns(n, &NumereLpr::raspuns);
        card->reincearca()->click();
        QVERIFY(raspuns.wait(10000));
        QVERIFY(!n->eroare());
        QCOMPARE(texte(n, "placuta"), QStringList {u"B123ABC"_s});
    }

    void numereOrdine()
    {
        // The answer for A1 is held back and knows A1 alone, while the one for B2 comes at once
        // with both plates. If the late one were applied, B2 would vanish from the list.
        QVERIFY(m_b.raspunde("numere", 200, ok({{"numere", QJsonArray {numar(7, "A1", "alba")}}}),
                             {{"chei", QJsonObject {{"numar", "A1"}}}, {"intarziere", 1}}));
        QVERIFY(m_b.raspunde("numere", 200, ok({{"numere", QJsonArray {numar(7, "A1", "alba"), numar(8, "B2", "alba")}}}),
                             {{"chei", QJsonObject {{"numar", "B2"}}}}));
        QVERIFY(cuNumere());
        NumereLpr* n = numere();
        QVERIFY(n);
        QSignalSpy raspuns(n, &NumereLpr::raspuns);
        n->campNumar()->setText(u"A1"_s);
        n->findChild<QPushButton*>(u"adauga"_s)->click();
        // Two bodies mean that the first reading and A1 have reached the backend. B2 is sent after
        // that, so which request is the older one is certain.
        QVERIFY(QTest::qWaitFor([this] { return m_b.corpuri(u"numere"_s).size() == 2; }, 10000));
        n->campNumar()->setText(u"B2"_s);
        n->findChild<QPushButton*>(u"adauga"_s)->click();
        QVERIFY(raspuns.wait(10000));
        QCOMPARE(texte(n, "placuta"), (QStringList {"A1", "B2"}));
        // The late reply also emits the signal although its list is dropped. It may have come
        // already, hence the size first; the list is then compared once more, now that both
        // answers are in.
        QVERIFY(raspuns.size() == 2 || raspuns.wait(10000));
        QCOMPARE(texte(n, "placuta"), (QStringList {"A1", "B2"}));
        QCOMPARE(n->campNumar()->text(), QString());
    }

    // The plan's cloud cameras: 9 cameras, the 4K one among them; 8 included.
    static QJsonObject contractLocuri()
    {
        // toObject() gives a copy, so the changed camera has to be written back at index 8. Being
        // last and of the dearest class, it shows in locuriOferta that seats are shared out by
        // class and not by position.
        QJsonArray cam = camere(9);
        QJsonObject noua = cam[8].toObject();
        noua.insert("clasa", "4k");
        noua.insert("nume", "Poartă 4K");
        cam[8] = noua;
        return ok({{"sisteme", QJsonArray {planJ(2, "Standard", 49)}}, {"camere", cam}, {"abonamente", QJsonArray {sistem()}},
                   {"extra_fara_tva", QJsonObject {{"fhd", 10}, {"qhd", 15}, {"4k", 20}}},
                   {"metode_plata", QJsonArray {QJsonObject {{"cod", "transfer"}, {"nume", "Transfer"}}}}});
    }
    // Sheets lie on the third route like the dialogs, so the same wait serves them; this name
    // tells the reader which of the two is meant.
    QWidget* foaie(const char* nume, const QString& text) { return dialogCu(nume, text); }
    // `text` is shown as a message (or waits for the one before it to leave).
    bool mesajArata(const QString& text)
    {
        // init() closes the pages and does nothing about messages, so an earlier text may still be
        // on show. For that reason the one waiting its turn is accepted too.
        ui::GazdaMesaje* g = m_t->mesaje;
        return QTest::qWaitFor([g, text] { return g->textAfisat() == text || g->textInAsteptare() == text; }, 10000);
    }

    void locuriAplicate()
    {
        QVERIFY(m_b.raspunde("cloud_info", 200, contractLocuri()));
        // "aplicat" says that the choice fits the seats already paid for. The flow then ends with
        // a message, without an offer or a method.
        QVERIFY(m_b.raspunde("abonament_camere", 200, ok({{"aplicat", true}})));
        CloudTab* s = deschis();
        QVERIFY(s);
        QCOMPARE(texte(s, "locuri"), QStringList {u"În cloud: 8 din 9 camere · alertele și istoricul pe toate"_s});
        QSignalSpy terminat(s, &CloudTab::actiuneTerminata);
        s->findChild<QPushButton*>(u"alegeCloud"_s)->click();
        // The contract marks no camera as chosen, and the sheet opens with eight of the nine
        // ticked, as the page's line says. Confirming them unchanged is enough to send the
        // request.
        QWidget* f = foaie("subtitluFoaie", u"8 alese · 8 incluse în abonament"_s);
        QVERIFY(f);
        QCOMPARE(f->findChild<QLabel*>(u"titluFoaie"_s)->text(), u"Camerele din cloud"_s);
        QCOMPARE(f->findChildren<QCheckBox*>(u"camera"_s).size(), 9);
        buton(f, u"da"_s)->click();
        QVERIFY(terminat.wait(10000));
        QVERIFY(mesajArata(u"Salvat."_s));
        QCOMPARE(m_b.corpuri(u"cloud_info"_s).size(), 2);
        // One request: a choice that was applied has no second one with a method.
        QCOMPARE(m_b.corpuri(u"abonament_camere"_s).size(), 1);
    }

    void locuriOferta()
    {
        QVERIFY(m_b.raspunde("cloud_info", 200, contractLocuri()));
        // Tied to "doar_pret", so it answers the question about the price. The second request
        // lacks that key and falls to the plain reply scripted next.
        QVERIFY(m_b.raspunde("abonament_camere", 200,
                             ok({{"oferta", QJsonObject {{"camere_in_plus", 1}, {"de_plata", 7.66}, {"zile_ramase", 19}, {"lunar_total", 61.1}}}}),
                             {{"chei", QJsonObject {{"doar_pret", true}}}}));
        QVERIFY(m_b.raspunde("abonament_camere", 200, ok({})));
        CloudTab* s = deschis();
        QVERIFY(s);
        QSignalSpy terminat(s, &CloudTab::actiuneTerminata);
        s->findChild<QPushButton*>(u"alegeCloud"_s)->click();
        QWidget* f = foaie("subtitluFoaie", u"8 alese · 8 incluse în abonament"_s);
        QVERIFY(f);
        // The 4K camera takes an included seat; a fhd one becomes the extra.
        f->findChildren<QCheckBox*>(u"camera"_s)[8]->click();
        // The scripted 10 for "fhd" is shown as 12,10, which is 10 × 1,21. Were the 4K camera the
        // extra one, its 20 would give 24,20.
        f = foaie("subtitluFoaie", u"9 alese · 8 incluse · 1 în plus: 12,10 lei pe lună"_s);
        QVERIFY(f);
        QStringList subtitluri;
        for (QLabel* l : f->findChildren<QLabel*>(u"subtitlu"_s))
            subtitluri << l->text();
        // Exactly one camera bears the extra price, and it is a fhd one. The 4K camera, ticked
        // last, shows its class and no price.
        QCOMPARE(subtitluri.count(u"NVR Sediu · până la 2 MP · în plus: 12,10 lei"_s), 1);
        QCOMPARE(subtitluri.last(), u"NVR Sediu · 4K"_s);
        // The keyboard goes from the last camera on to "Continuă".
        m_t->fereastra->activateWindow();
        // Keyboard focus is given just to an active window, so without this the Tab check would
        // depend on what else is on the display.
        QVERIFY(QTest::qWaitForWindowActive(m_t->fereastra));
        QCheckBox* ultima = f->findChildren<QCheckBox*>(u"camera"_s).last();
        // The rebuilt body shows its actions and gives the focus back to the twin of what had
        // it through calls queued behind the rebuild: they run before the keys, so that none
        // moves the focus after the test has put it.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        QTRY_VERIFY(buton(f, u"da"_s)->isVisible());
        ultima->setFocus();
        QTRY_VERIFY(ultima->hasFocus());
        QTest::keyClick(ultima, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), buton(f, u"da"_s));
        buton(f, u"da"_s)->click();
        // The figures are those of the offer, brought to two decimals with a comma: 7.66 gives
        // "7,66 lei" and 61.1 gives "61,10 lei".
        QWidget* o = dialogCu("titluDialog", u"1 cameră în plus"_s);
        QVERIFY(o);
        QCOMPARE(o->findChild<QLabel*>(u"dePlata"_s)->text(), u"7,66 lei"_s);
        QCOMPARE(o->findChild<QLabel*>(u"lunar"_s)->text(), u"61,10 lei pe lună"_s);
        QCOMPARE(buton(o, u"da"_s)->text(), u"Adaugă camerele"_s);
        buton(o, u"da"_s)->click();
        // The total to pay is the offer's 7,66 for the rest of the period, not the monthly sum.
        QWidget* m = dialogCu("totalMetoda", u"Total: 7,66 lei"_s);
        QVERIFY(m);
        buton(m, u"da"_s)->click();
        QVERIFY(terminat.wait(10000));
        QVERIFY(mesajArata(u"Gata."_s));
        const QJsonArray ordine {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9"};
        // The first request asks for the price and the second, with a method, makes the purchase.
        // The cameras must be the same and in the same order in both, so that what is bought is
        // what was priced.
        QCOMPARE(m_b.corpuri(u"abonament_camere"_s),
                 (QJsonArray {QJsonObject {{"abonament_id", 11}, {"camere", ordine}, {"doar_pret", true}},
                              QJsonObject {{"abonament_id", 11}, {"camere", ordine}, {"metoda", "transfer"}}}));
        QCOMPARE(m_b.corpuri(u"cloud_info"_s).size(), 2);
    }

    void nonstopFoaie()
    {
        QJsonArray cam;
        // Three free cameras on device "a", one on "b", and "z", which is on "a" as well but
        // already belongs to subscription 12. "z" must not be offered: it would raise the counts
        // of boxes and the sent list.
        for (int i = 1; i <= 3; ++i)
            cam << QJsonObject {{"id", u"a%1"_s.arg(i)}, {"nume", u"A%1"_s.arg(i)}, {"echip", "NVR Sediu"}, {"dev", "a"}, {"clasa", "qhd"}};
        cam << QJsonObject {{"id", "b1"}, {"nume", "B1"}, {"echip", "NVR Depozit"}, {"dev", "b"}}
            << QJsonObject {{"id", "z"}, {"nume", "Z"}, {"dev", "a"}, {"abonament", 12}};
        QVERIFY(m_b.raspunde("cloud_info", 200,
                             ok({{"camere", cam}, {"plata_card", true},
                                 {"clase", QJsonObject {{"fhd", "până la 2 MP"}, {"qhd", "3–5 MP"}}},
                                 {"functii", QJsonObject {{"nonstop_permis", true}}},
                                 {"pachete", QJsonArray {QJsonObject {{"id", 21}, {"nume", "Non-stop 7 zile"}, {"disponibil", true},
                                                                      {"preturi", QJsonObject {{"fhd", 30}}}}}}})));
        QVERIFY(m_b.raspunde("cloud_cumpara", 200, ok({})));
        CloudTab* s = deschis();
        QVERIFY(s);
        QSignalSpy terminat(s, &CloudTab::actiuneTerminata);
        s->findChild<QPushButton*>(u"alege"_s)->click();
        QWidget* f = foaie("total", u"0 camere · 0 lei / lună · total 0 lei (cu TVA)"_s);
        QVERIFY(f);
        QCOMPARE(f->findChild<QLabel*>(u"titluFoaie"_s)->text(), u"Non-stop 7 zile: alege camerele"_s);
        // Cameras are grouped by "dev", so there are two device boxes. Device "b" has a single
        // camera and therefore no arrow.
        QCOMPARE(f->findChildren<QCheckBox*>(u"dispozitiv"_s).size(), 2);
        QCOMPARE(f->findChildren<QToolButton*>(u"extinde"_s).size(), 1); // one camera: no expansion
        QVERIFY(!buton(f, u"da"_s)->isEnabled());
        f->findChild<QToolButton*>(u"extinde"_s)->click();
        f = nullptr;
        // Unfolding rebuilds the sheet, so the top page is read again at each try and `f` is taken
        // from it afterwards. Three boxes and not four: "z" is left out.
        QTRY_COMPARE(m_t->nav->paginaSus()->findChildren<QCheckBox*>(u"camera"_s).size(), 3);
        f = m_t->nav->paginaSus();
        QCOMPARE(f->findChild<QToolButton*>(u"extinde"_s)->toolTip(), u"Restrânge"_s);
        // Ticks a2 alone, so the device's box has to show the state in between. The camera is
        // "qhd" while the package prices just "fhd", and it is counted at that price of 30.
        f->findChildren<QCheckBox*>(u"camera"_s)[1]->click();
        f = foaie("total", u"1 camere · 30 lei / lună · total 30 lei (cu TVA)"_s);
        QVERIFY(f);
        QCOMPARE(f->findChildren<QCheckBox*>(u"dispozitiv"_s)[0]->checkState(), Qt::PartiallyChecked);
        // A click on the half-ticked device takes in the rest of its cameras: 3 × 30 = 90 lei.
        f->findChildren<QCheckBox*>(u"dispozitiv"_s)[0]->click();
        f = foaie("total", u"3 camere · 90 lei / lună · total 90 lei (cu TVA)"_s);
        QVERIFY(f);
        QCOMPARE(f->findChildren<QCheckBox*>(u"dispozitiv"_s)[0]->checkState(), Qt::Checked);
        buton(f, u"da"_s)->click();
        QVERIFY(terminat.wait(10000));
        // Here "nr_camere" is the number of cameras chosen, unlike in a plan's purchase. With
        // "plata_card" alone there is no method dialog, and "card" is sent directly.
        QCOMPARE(m_b.corpuri(u"cloud_cumpara"_s),
                 (QJsonArray {QJsonObject {{"pachet_id", 21}, {"nr_camere", 3}, {"luni", 1}, {"camere", QJsonArray {"a1", "a2", "a3"}},
                                           {"metoda", "card"}}}));
    }

    void nonstopToateAcoperite()
    {
        // The single camera names subscription 12, which is not among the scripted data: the
        // "abonament" key by itself is enough to count it as covered.
        QVERIFY(m_b.raspunde("cloud_info", 200,
                             ok({{"camere", QJsonArray {QJsonObject {{"id", "z"}, {"abonament", 12}}}}, {"plata_card", true},
                                 {"functii", QJsonObject {{"nonstop_permis", 1}}},
                                 {"pachete", QJsonArray {QJsonObject {{"id", 21}, {"nume", "N"}, {"disponibil", true}}}}})));
        CloudTab* s = deschis();
        QVERIFY(s);
        s->findChild<QPushButton*>(u"alege"_s)->click();
        QWidget* f = foaie("toateAu", u"Toate camerele au deja non-stop."_s);
        QVERIFY(f);
        QVERIFY(!buton(f, u"da"_s)->isEnabled());
        // Escape closes the sheet as a refusal would, back to the page.
        QTest::keyClick(f, Qt::Key_Escape);
        QVERIFY(asezat(2));
    }

    void schimbaCamerele()
    {
        QJsonArray cam;
        for (int i = 1; i <= 3; ++i)
            cam << QJsonObject {{"id", u"c%1"_s.arg(i)}, {"nume", u"C%1"_s.arg(i)}, {"echip", "NVR"}, {"rezolutie", "1920×1080"}};
        // The objects are copies, changed and then written back. c1 and c2 name subscription 12,
        // in agreement with its "camere" list, and c3 stays free.
        QJsonObject c1 = cam[0].toObject(), c2 = cam[1].toObject();
        c1.insert("abonament", 12);
        c2.insert("abonament", 12);
        cam[0] = c1;
        cam[1] = c2;
        QVERIFY(m_b.raspunde("cloud_info", 200,
                             ok({{"camere", cam}, {"functii", QJsonObject {{"nonstop_permis", true}}},
                                 {"pachete", QJsonArray {QJsonObject {{"id", 21}, {"nume", "Non-stop 7 zile"}, {"disponibil", true}}}},
                                 {"abonamente", QJsonArray {sistem({{"id", 12}, {"tip", "camera"}, {"pachet", "Non-stop 7 zile"}, {"pachet_id", 21},
                                                                    {"nr_camere", 2}, {"camere", QJsonArray {"c1", "c2"}}})}}})));
        QVERIFY(m_b.raspunde("cloud_camere", 200, ok({})));
        CloudTab* s = deschis();
        QVERIFY(s);
        QVERIFY(s->findChild<QPushButton*>(u"adaugaCamere"_s));
        QSignalSpy terminat(s, &CloudTab::actiuneTerminata);
        s->findChild<QPushButton*>(u"schimbaCamere"_s)->click();
        // The sheet opens with the package's present cameras ticked, c1 and c2, which already fill
        // its two seats.
        QWidget* f = foaie("subtitluFoaie", u"2 din 2"_s);
        QVERIFY(f);
        QCOMPARE(f->findChild<QLabel*>(u"titluFoaie"_s)->text(), u"Camerele din „Non-stop 7 zile”"_s);
        // Full: ticking a third changes nothing.
        f->findChildren<QCheckBox*>(u"camera"_s)[2]->click();
        // The click may set off a rebuild, in which the third box can be missing for a moment.
        // value(2) then gives null, which counts as not ticked, where an index would go out of
        // range.
        QTRY_VERIFY(!m_t->nav->paginaSus()->findChildren<QCheckBox*>(u"camera"_s).value(2)
                    || !m_t->nav->paginaSus()->findChildren<QCheckBox*>(u"camera"_s)[2]->isChecked());
        f = foaie("subtitluFoaie", u"2 din 2"_s);
        QVERIFY(f);
        // A seat has to be freed before another camera can take it: without c1 there is 1 of 2,
        // and then the tick on c3 is accepted.
        f->findChildren<QCheckBox*>(u"camera"_s)[0]->click();
        f = foaie("subtitluFoaie", u"1 din 2"_s);
        QVERIFY(f);
        f->findChildren<QCheckBox*>(u"camera"_s)[2]->click();
        f = foaie("subtitluFoaie", u"2 din 2"_s);
        QVERIFY(f);
        QVERIFY(f->findChildren<QCheckBox*>(u"camera"_s)[2]->isChecked());
        buton(f, u"da"_s)->click();
        QVERIFY(terminat.wait(10000));
        QVERIFY(mesajArata(u"Salvat."_s));
        // The new list replaces the old one as a whole and stays in the page's order. The seats
        // are already paid for, so neither a price nor a method is in the body.
        QCOMPARE(m_b.corpuri(u"cloud_camere"_s), (QJsonArray {QJsonObject {{"abonament_id", 12}, {"camere", QJsonArray {"c2", "c3"}}}}));
    }

    // A slow older "cloud_info" lands after the newer one: the newer one stays.
    void raspunsVechi()
    {
        // Three replies in the order of the requests: a bare one for opening the page, a delayed
        // one with a renewing plan, and a quick one with the plan cancelled. Which button is shown
        // tells which of the last two the page has kept.
        QVERIFY(m_b.raspunde("cloud_info", 200, ok({}), {{"ori", 1}}));
        QVERIFY(m_b.raspunde("cloud_info", 200, ok({{"abonamente", QJsonArray {sistem({{"reinnoire", true}})}}}),
                             {{"ori", 1}, {"intarziere", 1}}));
        QVERIFY(m_b.raspunde("cloud_info", 200, ok({{"abonamente", QJsonArray {sistem({{"reinnoire", false}})}}})));
        CloudTab* s = deschis();
        QVERIFY(s);
        // The reload is followed, not awaited, so that a second one can start while it is on its
        // way.
        auto vechi = urmareste(s->reincarca());
        // The delayed reply goes to whichever request comes second, so the older reload must have
        // reached the backend before the newer one is sent.
        QVERIFY(QTest::qWaitFor([this] { return m_b.corpuri(u"cloud_info"_s).size() == 2; }, 10000));
        auto nou = urmareste(s->reincarca());
        QTRY_VERIFY_WITH_TIMEOUT(nou->gata, 10000);
        QVERIFY(s->findChild<QPushButton*>(u"reactiveaza"_s));
        // The check means something just after the older reload has ended too; until then its
        // reply might still come and overwrite the page.
        QTRY_VERIFY_WITH_TIMEOUT(vechi->gata, 10000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(s->findChild<QPushButton*>(u"reactiveaza"_s));
        QVERIFY(!s->findChild<QPushButton*>(u"anuleaza"_s));
        // The stored reply must be the newer one as well, not just the widgets built from it.
        QVERIFY(!s->raspuns()->abonamente[0].reinnoire);
    }

    // The page gone while its reply is on the way: nothing is applied, nothing breaks.
    void paginaInchisa()
    {
        QVERIFY(m_b.raspunde("cloud_info", 200, contract(), {{"intarziere", 1}}));
        // Opened by hand, since deschis() would wait for the load to end and this test needs it
        // still running.
        auto* s = new CloudTab;
        // Becomes null when the page is destroyed, which is how the test learns of it.
        QPointer<CloudTab> p(s);
        auto r = m_t->nav->push(ui::rutaPagina(s), false);
        Q_UNUSED(r);
        QVERIFY(asezat(2));
        // The request must be with the backend before the page is closed; otherwise there would be
        // no reply left to come late.
        QVERIFY(QTest::qWaitFor([this] { return m_b.corpuri(u"cloud_info"_s).size() == 1; }, 10000));
        m_t->nav->inchideTotPestePrima(false);
        QTRY_VERIFY(!p);
        // The late reply arrives while the next page loads: only the new page shows it.
        CloudTab* nou = deschis();
        QVERIFY(nou);
        QVERIFY(nou->raspuns());
    }
};

// The class is declared in this source and not in a header, so the moc output for its Q_OBJECT is
// included right after.
QTEST_MAIN(TestCloudTab)
#include "test_cloud_tab.moc"
