// The "Cont" page over the local demo, signed in as the README's run command does: the demo
// account's profile, the access code's shorter page, and a deletion that the demo answers
// (a wrong password refused, the right one signs out) while the account stays for the next
// sign-in. The demo backend (demo_backend.py) runs as a child on the loopback address.
#include "backend_test.h"
#include "demo_peer.h"
#include "desktop/cont_pc.h"
#include "desktop/tema_pc.h"
#include "ecrane/cont/sterge_contul.h"
#include "nucleu/autentificare.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/program.h"
#include "nucleu/raport.h"
#include "nucleu/setari.h"
#include "nucleu/state.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "urmarire.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

class TestContDemo : public QObject {
    Q_OBJECT

    DemoBackend demo_;
    std::unique_ptr<AppState> stare_;
    std::unique_ptr<QWidget> fereastra_;
    ui::Navigator* nav_ = nullptr;
    QPointer<ContPC> pagina_;

    bool intra(bool cod)
    {
        const QJsonObject cont = DemoBackend::cont();
        auto s = cod ? urmareste(Autentificare::cuCod(cont.value("cod").toString()))
                     : urmareste(Autentificare::cuCont(cont.value("ident").toString(), cont.value("parola").toString()));
        if (!QTest::qWaitFor([&s] { return s->gata; }, 10000))
            return false;
        stare_ = std::make_unique<AppState>();
        auto gata = urmareste(stare_->seteazaSesiune(s->valoare));
        return QTest::qWaitFor([&gata] { return gata->gata; }, 10000) && stare_->stare() == Stare::gata;
    }
    bool arata()
    {
        fereastra_ = std::make_unique<QWidget>();
        fereastra_->resize(1100, 900);
        P::tema().aplica(fereastra_.get());
        auto* l = new QVBoxLayout(fereastra_.get());
        l->setContentsMargins(0, 0, 0, 0);
        nav_ = new ui::Navigator;
        l->addWidget(nav_);
        nav_->seteazaPrincipal();
        ui::GazdaMesaje::instaleaza(fereastra_.get());
        pagina_ = new ContPC(*stare_);
        auto prima = nav_->push(ui::rutaPagina(pagina_), false);
        Q_UNUSED(prima);
        fereastra_->show();
        return QTest::qWaitForWindowExposed(fereastra_.get());
    }
    QFrame* dialogDeschis()
    {
        ui::Navigator* n = nav_;
        if (!QTest::qWaitFor([n] { return n->numarRute() == 2 && !n->inTranzitie(); }, 5000))
            return nullptr;
        return qobject_cast<QFrame*>(n->rutaSus()->pagina());
    }
    // The deletion with `parola`, through both dialogs.
    bool sterge(const QString& parola)
    {
        auto r = urmareste(stergeContul(pagina_, *stare_));
        QFrame* d = dialogDeschis();
        if (!d)
            return false;
        d->findChild<QPushButton*>("da")->click();
        ui::Navigator* n = nav_;
        if (!QTest::qWaitFor([n] { return n->numarRute() == 1 && !n->inTranzitie(); }, 5000))
            return false;
        QFrame* c = dialogDeschis();
        if (!c)
            return false;
        c->findChild<QLineEdit*>("campText")->setText(parola);
        c->findChild<QPushButton*>("confirma")->click();
        return QTest::qWaitFor([&r] { return r->gata; }, 10000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        Program::seteaza(QStringLiteral("2.50.2+159"), QStringLiteral("Ostrel"), QStringLiteral("Ostrel Zadeda"),
                         QStringLiteral("ostrel_camere"));
        Setari::seteaza(QStringLiteral("backend/radacini"), BackendTest::certificat(QStringLiteral("ca_a.pem")));
        Setari::seteaza(QStringLiteral("ui/miscare_redusa"), QStringLiteral("1"));
        Raport::seteazaIntarziere(std::chrono::hours(10));
        QVERIFY(demo_.porneste());
        Setari::seteaza(QStringLiteral("backend/gazda"), QStringLiteral("127.0.0.1:%1").arg(demo_.port()));
        PinOstrel::reseteaza();
    }
    void cleanup()
    {
        fereastra_.reset();
        stare_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void contulDemo()
    {
        QVERIFY(intra(false));
        QVERIFY(arata());
        QCOMPARE(pagina_->findChild<QLabel*>("nume")->text(), QStringLiteral("Cont demonstrativ"));
        QCOMPARE(pagina_->findChild<QLabel*>("tip")->text(), QStringLiteral("Persoană juridică"));
        QVERIFY(pagina_->card("Securitate și acces"));
        QVERIFY(pagina_->buton("Harta camerelor"));
        QCOMPARE(pagina_->findChild<QWidget*>("rand Zadeda")->findChild<QLabel*>("valoare")->text(),
                 QString::number(stare_->camere().size()));

        // A wrong password: the demo's refusal, the session kept.
        QVERIFY(sterge(QStringLiteral("gresita")));
        QCOMPARE(stare_->stare(), Stare::gata);
        QCOMPARE(ui::GazdaMesaje::aLui(pagina_)->textAfisat(), QStringLiteral("Parola nu este corectă."));
        // The right one: signed out with the message; the account is there at the next sign-in.
        QVERIFY(sterge(DemoBackend::cont().value("parola").toString()));
        QCOMPARE(stare_->stare(), Stare::autentificare);
        QCOMPARE(stare_->mesaj().value_or(QString()), QStringLiteral("Contul a fost șters."));
        fereastra_.reset();
        QVERIFY(intra(false));
    }

    void codDeAcces()
    {
        QVERIFY(intra(true));
        QVERIFY(arata());
        QCOMPARE(pagina_->findChild<QLabel*>("tip")->text(), QStringLiteral("Conectat cu cod de acces"));
        QVERIFY(!pagina_->card("Securitate și acces"));
        QVERIFY(!pagina_->buton("Module"));
        QVERIFY(pagina_->buton("Deconectează-te"));
    }
};

QTEST_MAIN(TestContDemo)
#include "test_cont_demo.moc"
