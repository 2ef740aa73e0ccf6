// The "Abonament" page as the program makes it, over the local demo signed in as the README's
// run command does, with the fake window service following the window's foreground:
// - the demo's contract: the renewing "Standard" plan, the unpaid seat addition with its
//   deadline, the plate-lists card, the add-on section with the running package and the two
//   offers; the dearer plan offered as an upgrade;
// - restoring the window from minimised and showing it again from the tray reload the page
//   each time; a move or a focus change does not;
// - a cancellation answered by the demo (its word in a dialog, then the plan reads cancelled)
//   and the reactivation that turns the renewal back on;
// - the number-plate lists opened from their card, with the demo's plates on both lists;
// - two more cameras in the cloud: the offer for two extra seats, ordered by transfer, then the
//   plan's line counts them and a second seat addition awaits payment;
// - the upgrade to the dearer plan paid by card: the demo's payment page handed to the opener,
//   the plan waiting for its payment ("Continuă plata", "Verifică") until the page's button is
//   pressed (the test presses it over HTTPS), then "Verifică" shows it running.
#include "demo_sesiune.h"
#include "deschidere_captata.h"
#include "../falsuri.h"

#include "desktop/app_pc.h"
#include "desktop/cont/abonament_pc.h"
#include "ecrane/cont/cloud_tab.h"
#include "ecrane/cont/numere_screen.h"
#include "ui/legaturi.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/theme.h"

#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

class TestAbonamentPC : public QObject {
    Q_OBJECT
    DemoBackend demo_;
    DeschidereCaptata deschidere_;
    FereastraFalsa falsa_;
    std::unique_ptr<AppState> stare_;
    std::unique_ptr<QWidget> fereastra_;
    ui::Navigator* nav_ = nullptr;
    QPointer<CloudTab> tab_;

    QStringList texte(const char* nume) const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList r;
        for (QLabel* l : tab_->findChildren<QLabel*>(QString::fromLatin1(nume)))
            r << l->text();
        return r;
    }
    QWidget* dialog() const
    {
        ui::Navigator* n = nav_;
        if (!QTest::qWaitFor([n] { return n->numarRute() == 2 && !n->inTranzitie(); }, 10000))
            return nullptr;
        return n->paginaSus();
    }

    // The demo answering a POST to `adresa` (the payment page's button) over HTTPS with the test
    // root; false on a failure.
    static bool apasaPlata(const QString& adresa)
    {
        QProcess p;
        p.start(u"/usr/bin/curl"_s, {u"-sS"_s, u"--fail"_s, u"--max-time"_s, u"20"_s, u"--cacert"_s,
                                     BackendTest::certificat(u"ca_a.pem"_s), u"-X"_s, u"POST"_s, adresa});
        return p.waitForFinished(30000) && p.exitCode() == 0 && p.readAllStandardOutput().contains("înregistrată");
    }
    QWidget* sus(int rute) const
    {
        ui::Navigator* n = nav_;
        if (!QTest::qWaitFor([n, rute] { return n->numarRute() == rute && !n->inTranzitie(); }, 10000))
            return nullptr;
        return n->paginaSus();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(pornesteDemo(demo_));
        stare_ = intraInDemo();
        QVERIFY(stare_);
        ui::seteazaDeschidereAdrese(&deschidere_);
        CicluViataPC::i().urmareste(&falsa_);
        falsa_.arata();

        fereastra_ = std::make_unique<QWidget>();
        fereastra_->resize(1024, 768);
        auto* l = new QVBoxLayout(fereastra_.get());
        l->setContentsMargins(0, 0, 0, 0);
        nav_ = new ui::Navigator;
        l->addWidget(nav_);
        QWidget* pagina = paginaAbonamentPC();
        QCOMPARE(pagina->objectName(), u"abonamentPC"_s);
        auto r = nav_->push(ui::rutaPagina(pagina), false);
        Q_UNUSED(r);
        nav_->seteazaPrincipal();
        ui::GazdaMesaje::instaleaza(fereastra_.get());
        fereastra_->show();
        QVERIFY(QTest::qWaitForWindowExposed(fereastra_.get()));
        tab_ = pagina->findChild<CloudTab*>();
        QVERIFY(tab_);
        CloudTab* t = tab_;
        QVERIFY(QTest::qWaitFor([t] { return !t->seIncarca(); }, 20000));
        QVERIFY(!tab_->eroare());
    }
    void cleanupTestCase()
    {
        fereastra_.reset();
        CicluViataPC::i().urmareste(nullptr);
        stare_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void continut()
    {
        QCOMPARE(texte("titlu"), (QStringList {"Abonament Standard", "De plată: 24,20 lei", "Numere de înmatriculare",
                                               "Non-stop 7 zile · 2 camere"}));
        QVERIFY(texte("textStare").value(0).startsWith(u"Se reînnoiește automat pe "_s));
        QVERIFY(texte("linie").value(0).startsWith(u"2 camere adăugate în abonament · termen "_s));
        // The dearer plan offered as an upgrade, then the packages.
        QCOMPARE(texte("nume"), (QStringList {"Pro", "Non-stop 7 zile", "Non-stop 30 de zile"}));
        QCOMPARE(tab_->findChild<QPushButton*>(u"upgradeButon"_s)->text(), u"Upgrade la Pro · +40 lei / lună"_s);
        QCOMPARE(texte("pret").value(0), u"până la 2 MP: 25 lei · 3–5 MP: 35 lei · 4K: 49 lei / cameră / lună"_s);
    }

    void primPlan()
    {
        QSignalSpy incarcat(tab_.data(), &CloudTab::incarcat);
        falsa_.minimizeaza();
        falsa_.restaureaza();
        QVERIFY(incarcat.wait(10000));
        falsa_.ascunde();
        falsa_.arata();
        QVERIFY(incarcat.size() == 2 || incarcat.wait(10000));
        QCOMPARE(incarcat.size(), 2);
        // A move or a focus change is not a return: the lifecycle says nothing.
        QSignalSpy ciclu(&CicluViataPC::i(), &CicluViataPC::schimbat);
        falsa_.anunta(platforma::Fereastra::Eveniment::Mutata);
        falsa_.focalizeaza();
        QCOMPARE(ciclu.size(), 0);
    }

    void anulareSiReactivare()
    {
        QSignalSpy terminat(tab_.data(), &CloudTab::actiuneTerminata);
        tab_->findChild<QPushButton*>(u"anuleaza"_s)->click();
        QWidget* d = dialog();
        QVERIFY(d);
        d->findChild<QPushButton*>(u"da"_s)->click();
        d = nullptr;
        QVERIFY(QTest::qWaitFor([this] {
            QWidget* s = nav_->numarRute() == 2 ? nav_->paginaSus() : nullptr;
            return s && s->findChild<QLabel*>(u"textMesaj"_s);
        }, 10000));
        QVERIFY(nav_->paginaSus()->findChild<QLabel*>(u"textMesaj"_s)->text().startsWith(u"Gata: nu vei mai fi taxat."_s));
        nav_->paginaSus()->findChild<QPushButton*>(u"ok"_s)->click();
        QVERIFY(terminat.wait(10000));
        QVERIFY(texte("textStare").value(0).startsWith(u"Anulat: nu mai ești taxat. Activ până la "_s));
        tab_->findChild<QPushButton*>(u"reactiveaza"_s)->click();
        d = dialog();
        QVERIFY(d);
        QCOMPARE(d->findChild<QLabel*>(u"textMesaj"_s)->text(), u"Reînnoirea automată e din nou pornită."_s);
        d->findChild<QPushButton*>(u"ok"_s)->click();
        QVERIFY(terminat.wait(10000));
        QVERIFY(texte("textStare").value(0).startsWith(u"Se reînnoiește automat pe "_s));
    }

    void numere()
    {
        QTest::mouseClick(tab_->findChild<QFrame*>(u"numere"_s), Qt::LeftButton);
        auto* n = qobject_cast<NumereLpr*>(sus(2));
        QVERIFY(n);
        QVERIFY(QTest::qWaitFor([n] { return !n->seIncarca(); }, 10000));
        QCOMPARE(n->numere().size(), 5);
        QVERIFY(n->info().startsWith(u"Camerele care citesc numere:"_s));
        n->inapoi()->click();
        QVERIFY(sus(1));
    }

    void locuriInPlus()
    {
        QCOMPARE(texte("locuri"), QStringList {u"În cloud: 8 din 10 camere · alertele și istoricul pe toate"_s});
        QSignalSpy terminat(tab_.data(), &CloudTab::actiuneTerminata);
        tab_->findChild<QPushButton*>(u"alegeCloud"_s)->click();
        QWidget* f = sus(2);
        QVERIFY(f);
        QList<QCheckBox*> bife = f->findChildren<QCheckBox*>(u"camera"_s);
        QCOMPARE(bife.size(), 10);
        bife[8]->click();
        QVERIFY(QTest::qWaitFor([this] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QList<QCheckBox*> b = nav_->paginaSus()->findChildren<QCheckBox*>(u"camera"_s);
            return b.size() == 10 && b[8]->isChecked();
        }, 10000));
        nav_->paginaSus()->findChildren<QCheckBox*>(u"camera"_s)[9]->click();
        QVERIFY(QTest::qWaitFor([this] {
            QLabel* l = nav_->paginaSus()->findChild<QLabel*>(u"subtitluFoaie"_s);
            return l && l->text().startsWith(u"10 alese · 8 incluse · 2 în plus: "_s);
        }, 10000));
        nav_->paginaSus()->findChild<QPushButton*>(u"da"_s)->click();
        QVERIFY(QTest::qWaitFor([this] {
            QLabel* l = nav_->numarRute() == 2 ? nav_->paginaSus()->findChild<QLabel*>(u"titluDialog"_s) : nullptr;
            return l && l->text() == u"2 camere în plus"_s;
        }, 10000));
        nav_->paginaSus()->findChild<QPushButton*>(u"da"_s)->click();
        QVERIFY(QTest::qWaitFor([this] {
            QWidget* m = nav_->numarRute() == 2 && !nav_->inTranzitie() ? nav_->paginaSus() : nullptr;
            return m && m->findChild<QLabel*>(u"totalMetoda"_s);
        }, 10000));
        nav_->paginaSus()->findChildren<QRadioButton*>(u"metoda"_s)[1]->click();
        QVERIFY(QTest::qWaitFor([this] {
            QPushButton* b = nav_->paginaSus()->findChild<QPushButton*>(u"da"_s);
            return b && b->text() == u"Comandă"_s;
        }, 10000));
        nav_->paginaSus()->findChild<QPushButton*>(u"da"_s)->click();
        QVERIFY(terminat.wait(10000));
        QCOMPARE(texte("locuri"), QStringList {u"În cloud: 10 din 10 camere (8 incluse, 2 în plus) · alertele și istoricul pe toate"_s});
        QCOMPARE(tab_->findChildren<QFrame*>(u"dePlata"_s).size(), 2);
    }

    void upgradeCuCardul()
    {
        deschidere_.adrese.clear();
        QSignalSpy terminat(tab_.data(), &CloudTab::actiuneTerminata);
        tab_->findChild<QPushButton*>(u"upgradeButon"_s)->click();
        QWidget* d = sus(2);
        QVERIFY(d);
        d->findChild<QPushButton*>(u"da"_s)->click();
        QVERIFY(QTest::qWaitFor([this] {
            QWidget* m = nav_->numarRute() == 2 && !nav_->inTranzitie() ? nav_->paginaSus() : nullptr;
            return m && m->findChild<QLabel*>(u"totalMetoda"_s);
        }, 10000));
        QWidget* m = nav_->paginaSus();
        QCOMPARE(m->findChild<QLabel*>(u"totalMetoda"_s)->text(), u"Total: 89 lei, minus zilele rămase"_s);
        QCOMPARE(m->findChildren<QRadioButton*>(u"metoda"_s).size(), 3);
        QCOMPARE(m->findChild<QPushButton*>(u"da"_s)->text(), u"Plătește cu cardul"_s);
        m->findChild<QPushButton*>(u"da"_s)->click();
        QVERIFY(terminat.wait(10000));
        QCOMPARE(deschidere_.adrese.size(), 1);
        const QString adresa = deschidere_.adrese[0].toString();
        QVERIFY2(adresa.startsWith(u"https://127.0.0.1:%1/abonament-plata/"_s.arg(demo_.port())), qPrintable(adresa));
        QCOMPARE(texte("titlu").mid(0, 2), (QStringList {"Abonament Standard", "Abonament Pro"}));
        QCOMPARE(texte("textStare").value(1), u"Plata nu e încă confirmată."_s);
        QVERIFY(tab_->findChild<QPushButton*>(u"continuaPlata"_s));
        QVERIFY(apasaPlata(adresa));
        QSignalSpy incarcat(tab_.data(), &CloudTab::incarcat);
        tab_->findChild<QPushButton*>(u"verifica"_s)->click();
        QVERIFY(incarcat.wait(10000));
        QCOMPARE(texte("titlu").value(0), u"Abonament Pro"_s);
        QVERIFY(texte("textStare").value(0).startsWith(u"Se reînnoiește automat pe "_s));
        // The dearest plan: nothing more to move up to.
        QVERIFY(!tab_->findChild<QPushButton*>(u"upgradeButon"_s));
    }
};

QTEST_MAIN(TestAbonamentPC)
#include "test_abonament_pc.moc"
