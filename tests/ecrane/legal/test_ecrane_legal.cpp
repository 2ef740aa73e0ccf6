// The legal screens against the scripted backend and a real store (on the private keyring that
// keyring_privat.sh starts): the document markup and page, the data-protection view and its
// request dialog, the what's-new view and notice, and the acceptance gate between a session
// and the main frame.
#include "backend_test.h"
#include "ceas_test.h"
#include "ecrane/legal/ce_e_nou.h"
#include "ecrane/legal/gdpr_vedere.h"
#include "ecrane/legal/legal_acceptare.h"
#include "ecrane/legal/legal_document.h"
#include "ecrane/legal/noutati_vedere.h"
#include "ecrane/legal/text_legal.h"
#include "nucleu/api.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/program.h"
#include "nucleu/raport.h"
#include "nucleu/setari.h"
#include "nucleu/state.h"
#include "nucleu/store.h"
#include "ui/inv_culori.h"
#include "stocare_secret.h"
#include "ui/blocuri.h"
#include "ui/mesaj_eroare.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/text.h"
#include "urmarire.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the event loop until the task ends and hands back its result. It suits tasks that need
// nothing from the test; one that waits for a click is followed with urmareste instead, so that
// the test can go on and click.
template <class T> T asteapta(QCoro::Task<T>&& t) { return QCoro::waitFor(std::move(t)); }
void asteapta(QCoro::Task<>&& t) { QCoro::waitFor(std::move(t)); }

// Marks a reply body as successful, replacing an "ok" that is already there.
QJsonObject ok(QJsonObject o = {})
{
    o.insert(QStringLiteral("ok"), true);
    return o;
}

// An undefined version leaves the key out altogether, which is how the tests get a document
// without a version; a number or a text is kept as given.
QJsonObject doc(const QString& tip, const QJsonValue& versiune, const QString& titlu = QStringLiteral("Document"))
{
    QJsonObject d {{"tip", tip}, {"titlu", titlu}, {"rezumat", "Pe scurt."}, {"continut", "## Titlu\nText."}};
    if (!versiune.isUndefined())
        d.insert("versiune", versiune);
    return d;
}

// The texts of the labels and spaced texts under `w`, in order.
QStringList texte(const QWidget* w)
{
    // Searches all levels below the widget. The second cast is needed because texts are shown by
    // two kinds of widget, and other children are skipped.
    QStringList r;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (auto* l = qobject_cast<QLabel*>(c))
            r << l->text();
        else if (auto* t = qobject_cast<ui::TextSpatiat*>(c))
            r << t->text();
    }
    return r;
}

} // namespace

// Each test scripts the backend's replies first, then builds a screen and drives it as a user
// would, and last compares the widgets, the session state and the backend's log of requests. The
// log, the store and the navigator are members, so init() and cleanup() renew them around each
// test and each data row.
class TestEcraneLegal : public QObject {
    Q_OBJECT
    QTemporaryDir dosar_ {QDir::homePath() + QStringLiteral("/ecrane-legal-XXXXXX")};
    BackendTest backend_;
    std::unique_ptr<platforma::StocareSecretLinux> serviciu_;
    // Numbers the store folders, so that no test reads what an earlier one saved.
    int numar_ = 0;
    // Read from the palette when the test object is built, which QTEST_MAIN does after creating
    // the application.
    const InvCulori c_ = InvCulori::dinPaleta();
    // Holds the window of the current test; peNavigator() replaces it and cleanup() destroys it.
    std::unique_ptr<ui::Navigator> nav_;

    // Lists the "act" of each logged request in the order of the log; a request without one gives
    // an empty text.
    QStringList actiuni()
    {
        QStringList r;
        for (const QJsonValue& j : backend_.jurnal())
            r << j.toObject().value("corp").toObject().value("act").toString();
        return r;
    }
    // Looks at the newest request only, so call it after the request of interest has arrived and
    // before another one can follow it.
    QJsonObject ultimulCorp() { return backend_.jurnal().last().toObject().value("corp").toObject(); }

    // A navigator in a window, with `pagina` as its first page.
    template <class T> T* peNavigator(T* pagina)
    {
        // Replacing the pointer destroys the previous navigator, so pointers to its pages must not
        // be kept past a second call.
        nav_ = std::make_unique<ui::Navigator>();
        nav_->resize(900, 700);
        // The message host has to be in place before a page shows a message; gdprCerere later
        // finds this same host starting from the page.
        ui::GazdaMesaje::instaleaza(nav_.get());
        nav_->show();
        nav_->seteazaPrincipal();
        // The push is started but not waited for, and the page is returned at once; tests that
        // need it loaded wait for that themselves.
        urmareste(nav_->push(ui::rutaPagina(pagina), false));
        return pagina;
    }

    // A session stored and started until the backend's gate shows.
    std::unique_ptr<AppState> sesiuneLaPoarta(const QJsonArray& documente)
    {
        // The token is stored before init(), so the start finds a session and asks the backend
        // about it.
        asteapta(Store::setToken(QStringLiteral("T-1")));
        // QVERIFY leaves its function with a plain return, which does not compile in one that
        // returns a pointer; the lambda called on the spot gives it a void function. A failure
        // therefore leaves only the lambda, and the lines after it still run.
        [&] {
            // The first rule holds for one request and makes the gate show. The next
            // "legal_stare", sent after an acceptance, gets the second rule with nothing required,
            // and "camere" then lets the session reach the main frame. "iesire" serves the tests
            // that sign out.
            QVERIFY(backend_.raspunde(QStringLiteral("legal_stare"), 200, ok({{"necesar", documente}}), {{"ori", 1}}));
            QVERIFY(backend_.raspunde(QStringLiteral("legal_stare"), 200, ok({{"necesar", QJsonArray {}}})));
            QVERIFY(backend_.raspunde(QStringLiteral("camere"), 200, ok({{"profil", QJsonObject {{"id", 1}}}, {"camere", QJsonArray {}}})));
            QVERIFY(backend_.raspunde(QStringLiteral("iesire"), 200, ok()));
        }();
        auto s = std::make_unique<AppState>();
        asteapta(s->init());
        return s;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dosar_.isValid());
        QVERIFY(backend_.porneste());
        // The part after the plus sign is there on purpose: ceENou expects both the dialog's title
        // and the stored value to say 2.50.2, without +159.
        Program::seteaza(QStringLiteral("2.50.2+159"), QStringLiteral("Ostrel"), QStringLiteral("Ostrel Zadeda"),
                         QStringLiteral("ostrel_camere"));
        // These settings send the client to the scripted backend and give it that server's root
        // certificate, so they are written after the backend has started and before a request is
        // made.
        Setari::seteaza(QStringLiteral("backend/gazda"), backend_.gazda());
        Setari::seteaza(QStringLiteral("backend/radacini"), BackendTest::certificat(QStringLiteral("ca_a.pem")));
        Setari::seteaza(QStringLiteral("ui/miscare_redusa"), QStringLiteral("1"));
        PinOstrel::reseteaza();
        // With a delay of ten hours, reports stay in the queue for the whole run, where ceENou
        // reads them.
        Raport::seteazaIntarziere(std::chrono::hours(10));
    }
    void init()
    {
        QVERIFY(backend_.goleste());
        // The token is static and would otherwise carry over from the session of the previous
        // test.
        Api::token.clear();
        Raport::reseteaza();
        serviciu_ = std::make_unique<platforma::StocareSecretLinux>();
        // The store is given a bare pointer, so serviciu_ has to outlive its use; it is configured
        // again right after the service is replaced. The first test uses s1, the next s2, and so
        // on, each data row counting as one.
        Store::configureaza(serviciu_.get(), dosar_.filePath(QStringLiteral("s%1/stocare.bin").arg(++numar_)));
    }
    void cleanup()
    {
        nav_.reset();
        // Objects given to deleteLater() are normally destroyed only by a running event loop;
        // sending the events here destroys them before the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The markup as widgets: a heading, a bullet row and a paragraph, each as plain text.
    void textulDocumentului()
    {
        // The sample has one case per rule: "## " makes a heading and "- " a bullet, blank lines
        // and lines of spaces make nothing, spaces at the end of a paragraph are dropped, and
        // "##Lipit", without the space, stays a paragraph with its signs.
        std::unique_ptr<QWidget> w(textLegal(QStringLiteral("## Despre\n- <b>x</b>\n\nParagraf.  \n   \n##Lipit"), c_));
        QStringList feluri;
        // Only direct children count as blocks; a deeper search would also return the widgets
        // inside a bullet row.
        for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            feluri << c->property("felLegal").toString();
        QCOMPARE(feluri, QStringList({"titlu", "punct", "paragraf", "paragraf"}));
        const QStringList t = texte(w.get());
        QVERIFY(t.contains("<b>x</b>")); // the characters themselves, never markup
        QVERIFY(t.contains("Paragraf."));
        QVERIFY(t.contains("##Lipit"));
    }

    // A date that is absent or cannot be read leaves the version alone on the line. The version
    // may come as a number or as text.
    void versiuneaDocumentului_data()
    {
        QTest::addColumn<QJsonObject>("document");
        QTest::addColumn<QString>("text");
        QTest::newRow("fara publicat") << QJsonObject {{"versiune", 3}} << "Versiunea 3";
        QTest::newRow("publicat nu e data") << QJsonObject {{"versiune", 3}, {"publicat", "curând"}} << "Versiunea 3";
        // At 10:00 UTC it is the first of February in all zones from UTC-10 to UTC+13, so the
        // expected day does not depend on the zone of the machine.
        QTest::newRow("data si ora") << QJsonObject {{"versiune", 3}, {"publicat", "2026-02-01T10:00:00Z"}}
                                     << "Versiunea 3, în vigoare din 01.02.2026";
        QTest::newRow("data") << QJsonObject {{"versiune", "2"}, {"publicat", "2025-11-30"}}
                              << "Versiunea 2, în vigoare din 30.11.2025";
    }
    void versiuneaDocumentului()
    {
        QFETCH(QJsonObject, document);
        QFETCH(QString, text);
        QCOMPARE(LegalDocument::textVersiune(document), text);
        // The page has to show the same line as the static function, not one it builds in its own
        // way.
        LegalDocument pagina(document, c_);
        QCOMPARE(pagina.findChild<QLabel*>("versiune")->text(), text);
    }

    // "legal" failing: no documents, the six requests still there, in their order.
    void gdprFaraDocumente()
    {
        QVERIFY(backend_.raspunde(QStringLiteral("legal"), 500, QJsonObject {{"ok", false}, {"eroare", "x"}}));
        auto* v = peNavigator(new GdprVedere(c_));
        // incarcat() also turns true when the request fails; it means that loading has ended, not
        // that documents came.
        QTRY_VERIFY_WITH_TIMEOUT(v->incarcat(), 10000);
        QVERIFY(v->documente().isEmpty());
        QVERIFY(v->findChildren<QWidget*>("document").isEmpty());
        // The request kind is what follows the seven characters of "cerere_", so "cerere_acces"
        // gives "acces".
        QStringList cereri;
        for (QWidget* w : v->findChildren<QWidget*>())
            if (w->objectName().startsWith("cerere_"))
                cereri << w->objectName().mid(7);
        QCOMPARE(cereri, QStringList({"acces", "rectificare", "portabilitate", "restrictionare", "opozitie", "stergere"}));
        QVERIFY(texte(v).join(' ').contains(GdprVedere::adresaAutoritate()));
    }

    // A document card opens its page on the navigator; the page's back button returns.
    void gdprDeschideDocument()
    {
        // The bare 7 in the list is not an object; the view must drop it and keep the one real
        // document.
        QVERIFY(backend_.raspunde(QStringLiteral("legal"), 200,
                                  ok({{"documente", QJsonArray {doc("termeni", 2, "Termeni și condiții"), 7}}})));
        auto* v = peNavigator(new GdprVedere(c_));
        QTRY_VERIFY_WITH_TIMEOUT(v->incarcat(), 10000);
        QCOMPARE(v->documente().size(), 1);
        QCOMPARE(v->findChildren<QWidget*>("document").size(), 1);
        v->deschideDocument(v->documente().first());
        // Two routes: the view at the bottom and the document's page above it.
        QTRY_COMPARE(nav_->numarRute(), 2);
        auto* pagina = qobject_cast<LegalDocument*>(nav_->paginaSus());
        QVERIFY(pagina);
        QCOMPARE(pagina->titlu()->text(), "Termeni și condiții");
        QTRY_VERIFY(pagina->inapoi()->isVisible());
        pagina->inapoi()->click();
        QTRY_COMPARE(nav_->numarRute(), 1);
    }

    // The request dialog: sent texts, the 1500-character bound while typing, the replies.
    void gdprCerere_data()
    {
        QTest::addColumn<QString>("tastat");
        // This is nearly a complete backend rule; the test adds the "act" and hands it over
        // through regula().
        QTest::addColumn<QJsonObject>("raspuns"); // with "status" and "corp"
        QTest::addColumn<QString>("trimis");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("eroare");
        const QJsonObject bun {{"status", 200}, {"corp", ok({{"mesaj", "Cererea a fost înregistrată."}})}};
        QTest::newRow("fara detalii") << "" << bun << "" << "Cererea a fost înregistrată." << false;
        // The spaces around the text are removed before sending, while the field accepts them as
        // typed.
        QTest::newRow("cu detalii") << "  Vreau tot.  " << bun << "Vreau tot." << "Cererea a fost înregistrată." << false;
        // On a refusal the backend's own text is shown, marked as an error.
        QTest::newRow("refuz") << "x"
                               << QJsonObject {{"status", 429}, {"corp", QJsonObject {{"ok", false}, {"eroare", "Ai trimis deja o cerere azi."}}}}
                               << "x" << "Ai trimis deja o cerere azi." << true;
    }
    void gdprCerere()
    {
        QFETCH(QString, tastat);
        QFETCH(QJsonObject, raspuns);
        QFETCH(QString, trimis);
        QFETCH(QString, mesaj);
        QFETCH(bool, eroare);
        QVERIFY(backend_.raspunde(QStringLiteral("legal"), 200, ok({{"documente", QJsonArray {}}})));
        raspuns.insert("act", "gdpr_cerere");
        QVERIFY(backend_.regula(raspuns));
        auto* v = peNavigator(new GdprVedere(c_));
        QTRY_VERIFY_WITH_TIMEOUT(v->incarcat(), 10000);
        auto* gazda = ui::GazdaMesaje::aLui(v);
        // The spy is connected before the request starts, so that the message cannot be missed.
        QSignalSpy afisate(gazda, &ui::GazdaMesaje::afisat);

        // The task ends only after the dialog has been answered, so waiting for it here would
        // block the typing and the click below.
        auto gata = urmareste(v->cerere(QStringLiteral("stergere")));
        QPlainTextEdit* camp = nullptr;
        // The assignment is repeated until the dialog's field exists; the inner parentheses make
        // its value the condition.
        QTRY_VERIFY((camp = nav_->findChild<QPlainTextEdit*>("detalii")));
        QTest::keyClicks(camp, tastat);
        nav_->findChild<QPushButton*>("trimite")->click();
        QTRY_VERIFY_WITH_TIMEOUT(gata->gata, 10000);
        QCOMPARE(actiuni().last(), "gdpr_cerere");
        QCOMPARE(ultimulCorp().value("tip").toString(), "stergere");
        QCOMPARE(ultimulCorp().value("detalii").toString(), trimis);
        // Exactly one message is expected; its first argument is the text and its second tells
        // whether it is an error.
        QTRY_COMPARE(afisate.size(), 1);
        QCOMPARE(afisate[0][0].toString(), mesaj);
        QCOMPARE(afisate[0][1].toBool(), eroare);
    }

    // Starting from 1499 characters, typing "bcd" leaves room for the "b" only, so the text ends
    // in "ab" at 1500. Giving up then ends the task without a request.
    void gdprLimitaSiRenuntare()
    {
        QVERIFY(backend_.raspunde(QStringLiteral("legal"), 200, ok({{"documente", QJsonArray {}}})));
        auto* v = peNavigator(new GdprVedere(c_));
        QTRY_VERIFY_WITH_TIMEOUT(v->incarcat(), 10000);
        auto gata = urmareste(v->cerere(QStringLiteral("acces")));
        QPlainTextEdit* camp = nullptr;
        QTRY_VERIFY((camp = nav_->findChild<QPlainTextEdit*>("detalii")));
        camp->setPlainText(QString(1499, u'a'));
        // setPlainText leaves the cursor at the start; without this move the letters would go in
        // front and the check on the ending would fail.
        camp->moveCursor(QTextCursor::End);
        QTest::keyClicks(camp, "bcd");
        QCOMPARE(camp->toPlainText().size(), 1500);
        QVERIFY(camp->toPlainText().endsWith("ab"));
        // A paste past the bound is cut too.
        camp->setPlainText(QString(2000, u'z'));
        QCOMPARE(camp->toPlainText().size(), 1500);
        nav_->findChild<QPushButton*>("renunta")->click();
        QTRY_VERIFY_WITH_TIMEOUT(gata->gata, 10000);
        QVERIFY(!actiuni().contains("gdpr_cerere"));
    }

    // The three platforms also cover three dates: with a time, without one, and unreadable, which
    // leaves nothing before the dot. The last entry has no "noutati" at all and still gets its
    // line.
    void noutati_data()
    {
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QStringList>("linii"); // the muted date lines; empty: the empty text
        QTest::newRow("esec") << QJsonObject {{"status", 500}, {"corp", QJsonObject {{"ok", false}}}} << QStringList();
        QTest::newRow("lista goala") << QJsonObject {{"status", 200}, {"corp", ok({{"versiuni", QJsonArray {}}})}} << QStringList();
        QTest::newRow("trei platforme")
            << QJsonObject {{"status", 200}, {"corp", ok({{"versiuni", QJsonArray {
                   QJsonObject {{"versiune", "2.50.2"}, {"data", "2026-12-01T08:00:00Z"}, {"platforma", "linux"}, {"noutati", QJsonArray {"a"}}},
                   QJsonObject {{"versiune", "2.50.1"}, {"data", "2026-11-02"}, {"platforma", "windows"}, {"noutati", QJsonArray {}}},
                   QJsonObject {{"versiune", "3.1"}, {"data", "nu"}, {"platforma", "android"}},
               }}})}}
            << QStringList({"01.12.2026 · Linux", "02.11.2026 · Windows", " · telefon"});
    }
    void noutati()
    {
        QFETCH(QJsonObject, raspuns);
        QFETCH(QStringList, linii);
        raspuns.insert("act", "noutati");
        QVERIFY(backend_.regula(raspuns));
        NoutatiVedere v(c_, QStringLiteral("linux"));
        // Loading starts in the constructor, so the view is busy before the event loop has run.
        QVERIFY(v.seIncarca());
        QVERIFY(v.findChild<QWidget*>("incarcare"));
        // Connecting after the constructor is early enough: the reply needs the event loop, which
        // first runs in the wait below.
        QSignalSpy incarcat(&v, &NoutatiVedere::incarcat);
        QTRY_COMPARE_WITH_TIMEOUT(incarcat.size(), 1, 10000);
        QCOMPARE(ultimulCorp().value("platforma").toString(), "linux");
        QVERIFY(!v.findChild<QWidget*>("incarcare"));
        QStringList obtinute;
        for (const legal::Noutate& n : v.versiuni())
            obtinute << NoutatiVedere::linieData(n);
        QCOMPARE(obtinute, linii);
        QCOMPARE(v.findChildren<QWidget*>("versiune").size(), linii.size());
        // The label for an empty list must exist exactly when there are no versions, and a failed
        // request shows it with the same text as an empty list.
        auto* gol = v.findChild<QLabel*>("gol");
        QCOMPARE(bool(gol), linii.isEmpty());
        if (gol)
            QCOMPARE(gol->text(), "Nu există încă noutăți publicate.");
    }

    // The notice after an update shows the running version's notes once; a failure is reported.
    void ceENou()
    {
        // The version last seen is older than the running 2.50.2, which is the condition for the
        // notice to appear.
        asteapta(Store::_set(CheiStore::noutatiVazut, "2.49.0"));
        QVERIFY(backend_.raspunde(QStringLiteral("noutati"), 200, ok({{"versiuni", QJsonArray {
            QJsonObject {{"versiune", "2.50.2"}, {"noutati", QJsonArray {"Imagini mai clare.", "Căutare după cameră."}}}}}})));
        auto* pagina = peNavigator(new QWidget);
        auto gata = urmareste(arataCeENou(pagina, QStringLiteral("linux")));
        QWidget* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = nav_->findChild<QWidget*>("dialogCeENou")), 10000);
        const QStringList t = texte(dialog);
        QVERIFY(t.contains("Ce e nou în 2.50.2"));
        QVERIFY(t.contains("Căutare după cameră."));
        dialog->findChild<QPushButton*>("amInteles")->click();
        QTRY_VERIFY(gata->gata);
        // Once the dialog is closed, the running version is stored as seen; that value keeps the
        // notice away at the next start.
        QCOMPARE(asteapta(Store::_get(CheiStore::noutatiVazut)), "2.50.2");

        // The next start: nothing.
        backend_.goleste();
        // The seen version now equals the running one, so the task ends by itself, and the empty
        // log proves that not even a request was sent.
        auto din = urmareste(arataCeENou(pagina, QStringLiteral("linux")));
        QTRY_VERIFY(din->gata);
        QVERIFY(actiuni().isEmpty());

        // A failing request after another update: reported, nothing shown.
        asteapta(Store::_set(CheiStore::noutatiVazut, "2.49.0"));
        QVERIFY(backend_.raspunde(QStringLiteral("noutati"), 503, QJsonObject {{"ok", false}, {"eroare", "Mentenanță"}}));
        auto esec = urmareste(arataCeENou(pagina, QStringLiteral("linux")));
        QTRY_VERIFY_WITH_TIMEOUT(esec->gata, 10000);
        // The dialog dismissed earlier may still be waiting for its deletion, so a hidden one is
        // accepted as well as none.
        QVERIFY(!nav_->findChild<QWidget*>("dialogCeENou") || !nav_->findChild<QWidget*>("dialogCeENou")->isVisible());
        bool raportat = false;
        // The report joins a fixed prefix to the text sent by the backend; finding it once in the
        // queue is enough.
        for (const QVariantMap& r : Raport::coada())
            raportat = raportat || r.value("mesaj").toString() == "legal: afișarea documentelor: Mentenanță";
        QVERIFY(raportat);
    }

    // The welcoming title needs all documents to be at version 1 or without a version; a single
    // higher one, as with 1 and 2, changes it. A version given as the text "3" counts as a number.
    void titluPoarta_data()
    {
        QTest::addColumn<QJsonArray>("documente");
        QTest::addColumn<QString>("titlu");
        QTest::newRow("versiunea 1") << QJsonArray {doc("termeni", 1)} << "Înainte să începi";
        QTest::newRow("fara versiune") << QJsonArray {doc("termeni", QJsonValue::Undefined)} << "Înainte să începi";
        QTest::newRow("una de versiunea 2") << QJsonArray {doc("termeni", 1), doc("confidentialitate", 2)}
                                            << "Am actualizat documentele aplicației";
        QTest::newRow("versiune ca text") << QJsonArray {doc("termeni", "3")} << "Am actualizat documentele aplicației";
    }
    void titluPoarta()
    {
        QFETCH(QJsonArray, documente);
        QFETCH(QString, titlu);
        QList<QJsonObject> l;
        for (const QJsonValue& d : documente)
            l << d.toObject();
        QCOMPARE(LegalAcceptare::titluPentru(l), titlu);
    }

    // Ticks per kind, labels per kind, and when the main button is enabled.
    void bifePoarta()
    {
        // The list mixes two documents of one kind with one whose kind is empty. The empty kind
        // takes the label of the terms but is a kind of its own: ticking the first box ticks the
        // third and leaves the fourth alone.
        auto s = sesiuneLaPoarta({doc("termeni", 2), doc("confidentialitate", 1), doc("termeni", 3), doc("", 1)});
        QCOMPARE(s->stare(), Stare::legal);
        LegalAcceptare p(*s, c_);
        // Asks the gate for its boxes at each use instead of keeping a list, since the gate may
        // replace them.
        auto bife = [&p] { return p.bife(); };
        QCOMPARE(bife().size(), 4);
        QCOMPARE(bife()[0]->text(), "Am citit și accept Condițiile de utilizare");
        QCOMPARE(bife()[1]->text(), "Am citit și am luat la cunoștință Politica de confidențialitate");
        QCOMPARE(bife()[3]->text(), "Am citit și accept Condițiile de utilizare");
        QVERIFY(!p.butonAccept()->isEnabled());
        bife()[0]->click();
        // Two documents of one kind tick together.
        QTRY_VERIFY(bife()[2]->isChecked());
        QVERIFY(!p.butonAccept()->isEnabled());
        bife()[1]->click();
        QTRY_VERIFY(bife()[1]->isChecked());
        QVERIFY(!p.butonAccept()->isEnabled()); // all but one
        // The fourth box is the last one open: 0 and 2 were ticked together, then 1, and only now
        // does the button become enabled.
        bife()[3]->click();
        QTRY_VERIFY(p.butonAccept()->isEnabled());
        bife()[2]->click(); // unticks the first too
        QTRY_VERIFY(!bife()[0]->isChecked());
        QVERIFY(!p.butonAccept()->isEnabled());
        QCOMPARE(p.findChildren<QWidget*>("document").size(), 4);
    }

    // The session has not been started, so there are no documents. With nothing to tick, "all
    // ticked" would hold trivially, yet accepting must stay disabled, while signing out stays
    // possible.
    void poartaGoala()
    {
        auto s = std::make_unique<AppState>();
        LegalAcceptare p(*s, c_);
        QVERIFY(p.bife().isEmpty());
        QVERIFY(!p.butonAccept()->isEnabled());
        QVERIFY(p.butonIesire()->isEnabled());
    }

    // A refusal naming newer documents: those show, unticked, with the error card above the
    // buttons; then a success goes through the start state to the main frame.
    void refuzApoiAcceptare()
    {
        auto s = sesiuneLaPoarta({doc("termeni", 2)});
        LegalAcceptare p(*s, c_);
        p.resize(800, 900);
        p.show();
        p.bife()[0]->click();
        QTRY_VERIFY(p.butonAccept()->isEnabled());
        const QJsonArray noi {doc("termeni", 3, "Termeni noi"), doc("confidentialitate", 2, "Confidențialitate")};
        // The refusal is used up by one request, so the second acceptance gets the success
        // scripted further down.
        QVERIFY(backend_.raspunde(QStringLiteral("legal_accepta"), 409,
                                  QJsonObject {{"ok", false}, {"eroare", "Între timp am publicat o versiune nouă."}, {"documente", noi}},
                                  {{"ori", 1}}));
        p.butonAccept()->click();
        QTRY_VERIFY_WITH_TIMEOUT(p.eroare().has_value(), 10000);
        QCOMPARE(*p.eroare(), "Între timp am publicat o versiune nouă.");
        // The request carries the version that was on the screen, 2, by kind; the backend needs it
        // to notice that a newer one exists.
        QCOMPARE(ultimulCorp().value("versiuni").toObject(), QJsonObject({{"termeni", 2}}));
        // The gate now has two boxes where it had one, both new and unticked, so a consent given
        // to the old text does not pass to the new one.
        QTRY_COMPARE(p.bife().size(), 2);
        for (QCheckBox* b : p.bife())
            QVERIFY(!b->isChecked());
        auto* card = p.findChild<ui::MesajEroare*>("eroare");
        QVERIFY(card);
        QTRY_VERIFY(card->isVisible() && card->height() > 0);
        // The card and the button may have different parents, so both positions are mapped to the
        // gate before they are compared.
        QVERIFY(card->mapTo(&p, QPoint()).y() < p.butonAccept()->mapTo(&p, QPoint()).y());
        QVERIFY(texte(&p).contains("Termeni noi"));

        QVERIFY(backend_.raspunde(QStringLiteral("legal_accepta"), 200, ok()));
        QList<Stare> stari;
        // Each change is recorded as it happens, because the start state can pass too quickly to
        // be caught by polling.
        connect(s.get(), &AppState::schimbat, this, [&] { stari << s->stare(); });
        // The two documents are of different kinds, so each box needs its own click.
        p.bife()[0]->click();
        QTRY_VERIFY(p.bife()[0]->isChecked());
        p.bife()[1]->click();
        QTRY_VERIFY(p.butonAccept()->isEnabled());
        p.butonAccept()->click();
        // After the success the session goes back through its start: "legal_stare" now requires
        // nothing, "camere" is answered, and the state becomes gata. That is why the last request
        // is "camere".
        QTRY_COMPARE_WITH_TIMEOUT(s->stare(), Stare::gata, 10000);
        QCOMPARE(ultimulCorp().value("act").toString(), "camere");
        QVERIFY(stari.contains(Stare::pornire));
        QCOMPARE(stari.last(), Stare::gata);
    }

    // Signing out while the backend holds the acceptance: the sign-in screen, and the late
    // reply changes nothing.
    void iesireInTimpulAcceptarii()
    {
        auto s = sesiuneLaPoarta({doc("termeni", 2)});
        // The gate is on the heap because the test deletes it halfway through, as happens when the
        // state changes.
        QPointer<LegalAcceptare> p = new LegalAcceptare(*s, c_);
        p->bife()[0]->click();
        QTRY_VERIFY(p->butonAccept()->isEnabled());
        // The reply is held for 1.5 seconds, which leaves time to sign out while the acceptance is
        // still on its way.
        QVERIFY(backend_.raspunde(QStringLiteral("legal_accepta"), 200, ok(), {{"intarziere", 1.5}}));
        p->butonAccept()->click();
        // While it waits, the gate is busy and says so on the main button, but the sign-out button
        // must remain usable.
        QTRY_VERIFY(p->ocupat());
        QCOMPARE(p->butonAccept()->text(), "Se salvează…");
        QVERIFY(p->butonIesire()->isEnabled());
        p->butonIesire()->click();
        QTRY_COMPARE_WITH_TIMEOUT(s->stare(), Stare::autentificare, 10000);
        delete p.data(); // the root drops the gate when the state changes
        // Two seconds outlast the 1.5 of the reply, so it comes due after the gate is gone. The
        // state and the empty token then show that it did not bring the session back.
        QTest::qWait(2000);
        QCOMPARE(s->stare(), Stare::autentificare);
        QVERIFY(Api::token.isEmpty());
    }

    // "Citește documentul": the document's page over the gate, and back.
    void citesteDocumentul()
    {
        auto s = sesiuneLaPoarta({doc("confidentialitate", 2, "Politica de confidențialitate")});
        auto* p = peNavigator(new LegalAcceptare(*s, c_));
        p->findChild<QPushButton*>("citeste")->click();
        QTRY_COMPARE(nav_->numarRute(), 2);
        auto* pagina = qobject_cast<LegalDocument*>(nav_->paginaSus());
        QVERIFY(pagina);
        QCOMPARE(pagina->titlu()->text(), "Politica de confidențialitate");
        // Escape is sent to the page itself and must close it just as the back button does.
        QTest::keyClick(pagina, Qt::Key_Escape);
        QTRY_COMPARE(nav_->numarRute(), 1);
        // The comparison of pointers shows that the same gate is on top again, not a newly built
        // one that would have lost its ticks.
        QCOMPARE(nav_->paginaSus(), p);
    }
};

QTEST_MAIN(TestEcraneLegal)
#include "test_ecrane_legal.moc"
