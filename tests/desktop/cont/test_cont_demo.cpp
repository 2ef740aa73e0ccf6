// The "Cont" page over the local demo, signed in as the README's run command does: the demo
// account's profile, the access code's shorter page, and a deletion that the demo answers
// (a wrong password refused, the right one or the code sent signs out) while the account stays
// for the next sign-in; last, "Parolă și PIN": the profile and security screen in its window,
// a phone number changed with the demo's code and the password changed (the new one signs in)
// and back. The demo backend (demo_backend.py) runs as a child on the loopback address.
#include "backend_test.h"
#include "demo_peer.h"
#include "desktop/cont_pc.h"
#include "desktop/fereastra_pc.h"
#include "ecrane/cont/securitate_screen.h"
#include "jucator_dialoguri.h"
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
    // The deletion through its dialogs, proved with `dovada` on the route `cale` ("parola" or
    // "cod", which first has the demo send the code).
    bool sterge(const QString& dovada, const char* cale = "parola")
    {
        auto r = urmareste(stergeContul(pagina_, *stare_));
        ui::Navigator* n = nav_;
        const auto inchis = [n] { return QTest::qWaitFor([n] { return n->numarRute() == 1 && !n->inTranzitie(); }, 5000); };
        QFrame* d = dialogDeschis();
        if (!d)
            return false;
        d->findChild<QPushButton*>("da")->click();
        if (!inchis() || !(d = dialogDeschis()))
            return false;
        d->findChild<QPushButton*>(cale)->click();
        QFrame* c = nullptr;
        if (!inchis() || !(c = dialogDeschis()))
            return false;
        c->findChild<QLineEdit*>("campText")->setText(dovada);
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
        // Again, with the code the demo sends (123456, blanks around it).
        QVERIFY(intra(false));
        QVERIFY(arata());
        QVERIFY(sterge(QStringLiteral(" 123456 "), "cod"));
        QCOMPARE(stare_->stare(), Stare::autentificare);
        QCOMPARE(stare_->mesaj().value_or(QString()), QStringLiteral("Contul a fost șters."));
        fereastra_.reset();
        QVERIFY(intra(false));
    }

    void securitate()
    {
        QVERIFY(intra(false));
        QVERIFY(arata());
        pagina_->buton("Parolă și PIN")->click();
        auto* f = fereastra_->findChild<FereastraPC*>();
        QTRY_VERIFY(f && qobject_cast<SecuritateScreen*>(f->ecran()));
        auto* e = qobject_cast<SecuritateScreen*>(f->ecran());
        QCOMPARE(f->titlu()->text(), QStringLiteral("Profil și securitate"));
        QTRY_VERIFY(!nav_->inTranzitie() && e->isVisible());
        QCOMPARE(e->findChild<QWidget*>("profil")->findChild<QLabel*>("titlu")->text(), QStringLiteral("Cont demonstrativ"));
        JucatorDialoguri j {nav_, {}};

        // A number abroad, a wrong code refused in the dialog, then the demo's code.
        qobject_cast<QPushButton*>(e->findChild<QWidget*>("telefon")->findChild<QPushButton*>("schimba"))->click();
        QVERIFY(j.joaca({QStringLiteral("text:+44 20 7946 0000"), QStringLiteral("cod:000000")}));
        QWidget* cod = nav_->rutaSus()->pagina();
        QTRY_COMPARE_WITH_TIMEOUT(cod->findChild<QWidget*>("eroareCod")->accessibleName(),
                                  QStringLiteral("Codul nu este corect sau a expirat."), 10000);
        auto* camp = cod->findChild<ui::CampCod*>();
        QTRY_VERIFY_WITH_TIMEOUT(camp->intrareActiva() && !camp->inMiscare() && camp->controler()->text().isEmpty(), 10000);
        QTest::keyClicks(camp, QStringLiteral("123456"));
        QTRY_COMPARE_WITH_TIMEOUT(stare_->profil()->telefon, QStringLiteral("+44 20 7946 0000"), 10000);
        QTRY_COMPARE(e->findChild<QWidget*>("telefon")->findChild<QLabel*>("titlu")->text(), QStringLiteral("+44 20 7946 0000"));

        // The password: the new one holds for a sign-in; then the old one back.
        const QString veche = DemoBackend::cont().value("parola").toString();
        const QString noua = QStringLiteral("Noua-Parola-2027");
        for (const auto& [de, la] : {std::pair {veche, noua}, std::pair {noua, veche}}) {
            QTRY_VERIFY(!nav_->inTranzitie());
            // The first change's message gone first: else it would pass for the second's.
            QTRY_VERIFY_WITH_TIMEOUT(ui::GazdaMesaje::aLui(e)->textAfisat().isEmpty(), 10000);
            qobject_cast<QPushButton*>(e->findChild<QWidget*>("parola"))->click();
            QVERIFY(j.joaca({QStringLiteral("text:") + de, QStringLiteral("text:") + la}));
            QTRY_COMPARE(ui::GazdaMesaje::aLui(e)->textAfisat(), QStringLiteral("Parola a fost schimbată"));
            auto s = urmareste(Autentificare::cuCont(DemoBackend::cont().value("ident").toString(), la));
            QVERIFY(QTest::qWaitFor([&s] { return s->gata; }, 10000));
            QVERIFY(!s->valoare.token.isEmpty());
        }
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
