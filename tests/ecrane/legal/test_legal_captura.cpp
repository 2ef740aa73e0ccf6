// Pictures of the legal screens on a real X display, saved in the build folder to be looked at
// (legal_document.png, legal_gdpr.png, legal_ce_e_nou.png, legal_poarta.png): a document's
// page, the data-protection view, the what's-new notice, and the gate with one document ticked
// after a refused acceptance. Scripted backend; store on the private keyring.
#include "backend_test.h"
#include "diferenta_imagini.h"
#include "desktop/radacina_pc.h"
#include "servicii.h"
#include "ecrane/legal/ce_e_nou.h"
#include "ecrane/legal/gdpr_vedere.h"
#include "ecrane/legal/legal_acceptare.h"
#include "ecrane/legal/legal_document.h"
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
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/theme.h"
#include "urmarire.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QJsonArray>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Runs a nested event loop until the task ends and hands back its result, so a slot can wait on a
// coroutine while sockets and timers keep working. It suits only tasks that end without further
// steps from the test.
template <class T> T asteapta(QCoro::Task<T>&& t) { return QCoro::waitFor(std::move(t)); }
void asteapta(QCoro::Task<>&& t) { QCoro::waitFor(std::move(t)); }
QString cale(const QString& nume) { return QDir(QStringLiteral(OSTREL_BUILD_DIR)).filePath(nume); }

// Builds the body of a successful reply: `o` is a copy, and `ok` is set to true over any value
// already there. Called with nothing it gives {"ok": true}.
QJsonObject ok(QJsonObject o = {})
{
    o.insert(QStringLiteral("ok"), true);
    return o;
}

// Mixes "## " headings, plain paragraphs and "- " items, so the document's picture shows each kind
// of block. The three slots about legal documents share it.
const QJsonObject termeni {
    {"tip", "termeni"}, {"titlu", "Condiții de utilizare"}, {"versiune", 2}, {"publicat", "2026-11-01"},
    {"rezumat", "Cum folosești aplicația și serviciile de supraveghere video."},
    {"continut", "## 1. Despre aceste condiții\nAceste condiții se aplică aplicației și serviciilor de "
                 "supraveghere video pe care le oferim abonaților noștri.\n## 2. Contul tău\n- Păstrează parola "
                 "și codurile de acces doar pentru tine.\n- Anunță-ne imediat dacă bănuiești că cineva îți "
                 "folosește contul.\n## 3. Înregistrările\nÎnregistrările sunt păstrate pe perioada prevăzută de "
                 "abonament. Un interval salvat sau blocat rămâne disponibil până îl ștergi."}};
const QJsonObject confidentialitate {
    {"tip", "confidentialitate"}, {"titlu", "Politica de confidențialitate"}, {"versiune", 1},
    {"rezumat", "Ce date prelucrăm, de ce și cât timp le păstrăm."}, {"continut", "## Ce date prelucrăm\n- Datele contului."}};

} // namespace

// The slots run in the order they are declared and share one backend, one store and one set of
// settings, so what a slot scripts or stores is still there for the next. The session token is
// stored only in the last slot; the earlier ones run without it.
class TestLegalCaptura : public QObject {
    Q_OBJECT
    QTemporaryDir dosar_ {QDir::homePath() + QStringLiteral("/legal-captura-XXXXXX")};
    BackendTest backend_;
    // The store is given a bare pointer to this object, so it is held here for the whole run and
    // not in a local of the set-up.
    std::unique_ptr<platforma::StocareSecretLinux> serviciu_;
    const InvCulori c_ = InvCulori::dinPaleta();

    // A phone-themed window with a navigator and `prima` as its first page.
    struct Fereastra {
        QWidget w;
        // Not owned here: the layout makes it a child of `w`, which deletes it together with its
        // pages.
        ui::Navigator* nav;
        explicit Fereastra(QWidget* prima, QSize marime = QSize(760, 720))
        {
            w.resize(marime);
            ui::buildTheme().aplica(&w);
            auto* l = new QVBoxLayout(&w);
            l->setContentsMargins(0, 0, 0, 0);
            nav = new ui::Navigator;
            l->addWidget(nav);
            ui::GazdaMesaje::instaleaza(&w);
            urmareste(nav->push(ui::rutaPagina(prima), false));
            w.show();
        }
    };

    // Saves before judging the content, so a picture that fails the check can still be opened. A
    // failed check returns from this helper only: the calling slot goes on with its next line.
    void salveaza(QWidget& w, const QString& fisier)
    {
        // Lets the event loop run for 300 ms, so that pending layout and paint work is done before
        // the grab.
        QTest::qWait(300);
        // Renders the widget with its children; a separate top-level window would not be in the
        // picture.
        const QImage img = w.grab().toImage();
        QVERIFY(img.save(cale(fisier)));
        QVERIFY2(continutImagine(img) > 0.02, qPrintable(fisier));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Checked first: a failure in this slot keeps the test slots from running.
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs the test run's X display");
        QVERIFY(dosar_.isValid());
        QVERIFY(backend_.porneste());
        Program::seteaza(QStringLiteral("2.50.2+159"), QStringLiteral("Ostrel"), QStringLiteral("Ostrel Zadeda"),
                         QStringLiteral("ostrel_camere"));
        Setari::seteaza(QStringLiteral("backend/gazda"), backend_.gazda());
        Setari::seteaza(QStringLiteral("backend/radacini"), BackendTest::certificat(QStringLiteral("ca_a.pem")));
        Setari::seteaza(QStringLiteral("ui/miscare_redusa"), QStringLiteral("1"));
        PinOstrel::reseteaza();
        // Ten hours is far beyond the length of a run, so no delayed report comes due during it.
        Raport::seteazaIntarziere(std::chrono::hours(10));
        serviciu_ = std::make_unique<platforma::StocareSecretLinux>();
        Store::configureaza(serviciu_.get(), dosar_.filePath(QStringLiteral("stocare.bin")));
    }

    void document()
    {
        auto* prima = new QWidget;
        Fereastra f(prima);
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        // Pushed over the empty first page, so the navigator must count 1 + 1 = 2 routes before
        // the picture is taken.
        urmareste(f.nav->push(ui::rutaPagina(new LegalDocument(termeni, c_)), false));
        QTRY_COMPARE(f.nav->numarRute(), 2);
        salveaza(f.w, QStringLiteral("legal_document.png"));
    }

    void gdpr()
    {
        // Scripted before the view exists: the slot never asks for the load itself, it only waits
        // for the view to say it has loaded.
        QVERIFY(backend_.raspunde(QStringLiteral("legal"), 200, ok({{"documente", QJsonArray {termeni, confidentialitate}}})));
        auto* v = new GdprVedere(c_);
        Fereastra f(v, QSize(520, 900));
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        QTRY_VERIFY_WITH_TIMEOUT(v->incarcat(), 10000);
        salveaza(f.w, QStringLiteral("legal_gdpr.png"));
    }

    void ceENou()
    {
        // The last version seen is 2.49.0, older than the scripted 2.50.2, which is also the
        // running program's version, so there is news to show.
        asteapta(Store::_set(CheiStore::noutatiVazut, QStringLiteral("2.49.0")));
        QVERIFY(backend_.raspunde(QStringLiteral("noutati"), 200, ok({{"versiuni", QJsonArray {QJsonObject {
            {"versiune", "2.50.2"}, {"data", "2026-12-10"}, {"platforma", "linux"},
            {"noutati", QJsonArray {"Miniaturi ale camerelor păstrate pe disc, pentru o pornire mai rapidă.",
                                    "Cereri privind datele personale trimise direct din aplicație.",
                                    "Documentele legale se citesc într-o pagină proprie."}}}}}})));
        auto* p = new QWidget;
        Fereastra f(p, QSize(900, 640));
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        // Kept as a tracked task and not waited for here: it ends only after the dialog's button
        // is pressed, further down, so a blocking wait would never return.
        auto gata = urmareste(arataCeENou(p, QStringLiteral("linux")));
        QTRY_VERIFY_WITH_TIMEOUT(f.nav->findChild<QWidget*>("dialogCeENou"), 10000);
        // The dialog can be found while it is still moving in; the picture waits for its final
        // place.
        QTRY_VERIFY(!f.nav->inTranzitie());
        salveaza(f.w, QStringLiteral("legal_ce_e_nou.png"));
        f.nav->findChild<QPushButton*>("amInteles")->click();
        // The task was given `p`, so it has to end before the window and its pages are destroyed
        // at the end of the slot.
        QTRY_VERIFY(gata->gata);
    }

    // The gate as the desktop root shows it, after a refused acceptance, one document ticked.
    void poarta()
    {
        asteapta(Store::setToken(QStringLiteral("T-1")));
        QVERIFY(backend_.raspunde(QStringLiteral("legal_stare"), 200, ok({{"necesar", QJsonArray {termeni, confidentialitate}}})));
        QVERIFY(backend_.raspunde(QStringLiteral("legal_accepta"), 409,
                                  QJsonObject {{"ok", false}, {"eroare", "Între timp am publicat o versiune nouă a documentelor."}}));
        // Declared before `app`, which keeps a pointer to it, so that it is destroyed after it.
        platforma::Servicii servicii;
        AplicatiePC app(&servicii);
        app.resize(1100, 900);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        app.porneste();
        QTRY_COMPARE_WITH_TIMEOUT(app.tip(), AplicatiePC::Tip::legal, 10000);
        auto* p = app.findChild<LegalAcceptare*>();
        QVERIFY(p);
        p->bife()[0]->click();
        // Each click waits for its effect before the next step; the accept button becomes enabled
        // only once both documents are ticked.
        QTRY_VERIFY(p->bife()[0]->isChecked());
        p->bife()[1]->click();
        QTRY_VERIFY(p->butonAccept()->isEnabled());
        p->butonAccept()->click();
        QTRY_VERIFY_WITH_TIMEOUT(p->eroare().has_value(), 10000);
        // The refusal clears the ticks. Without this wait the next click could land on a second
        // box that is still ticked and untick it. In order: both ticked, refused, both clear, then
        // the second alone ticked for the picture.
        QTRY_VERIFY(!p->bife()[0]->isChecked());
        p->bife()[1]->click();
        QTRY_VERIFY(p->bife()[1]->isChecked());
        salveaza(app, QStringLiteral("legal_poarta.png"));
    }
};

// Creates the application object before the test object, whose colours and widgets need it.
QTEST_MAIN(TestLegalCaptura)
#include "test_legal_captura.moc"
