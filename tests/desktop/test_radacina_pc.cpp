// The desktop application root against the scripted backend and a real store: which screen
// each session state shows, what is kept and what is thrown away between them, the start
// screen's countdown, the lock screen with the PIN and the sign-out, and the system
// verification's password prompt.
#include "nucleu/api.h"
#include "desktop/app_pc.h"
#include "backend_test.h"
#include "desktop/cadru_pc.h"
#include "ceas_test.h"
#include "ui/camp.h"
#include "ui/dialoguri.h"
#include "ui/mesaje.h"
#include "ui/verificare_conexiune.h"
#include "desktop/ecran_lacat_pc.h"
#include "desktop/login_pc.h"
#include "nucleu/program.h"
#include "desktop/radacina_pc.h"
#include "nucleu/raport.h"
#include "servicii.h"
#include "nucleu/setari.h"
#include "nucleu/state.h"
#include "stocare_secret.h"
#include "nucleu/store.h"
#include "ui/navigator.h"

#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {

template <class T> T asteapta(QCoro::Task<T>&& t) { return QCoro::waitFor(std::move(t)); }
void asteapta(QCoro::Task<>&& t) { QCoro::waitFor(std::move(t)); }

QJsonObject ok(QJsonObject o = {})
{
    o.insert(QStringLiteral("ok"), true);
    return o;
}

// The system verification, answering only when the test says so; it keeps the app's prompt.
class VerificareTest final : public platforma::Verificare {
public:
    bool inrolat = false;
    QString serviciu;
    Intrebare intrebare;
    std::function<void(Raspuns)> inAsteptare;

    bool disponibil() const override { return true; }
    void seteazaIntrebare(Intrebare i) override { intrebare = std::move(i); }
    void seteazaServiciu(const QString& s) override { serviciu = s; }
    void biometrieInrolata(std::function<void(bool)> gata) override { gata(inrolat); }
    void verifica(const QString&, bool, std::function<void(Raspuns)> gata) override { inAsteptare = std::move(gata); }
};

// A registry that holds the test's verification and nothing else usable.
std::unique_ptr<platforma::Servicii> registruCu(VerificareTest*& verificare)
{
    struct Inert final : platforma::Serviciu {
        platforma::TipServiciu t;
        explicit Inert(platforma::TipServiciu t) : t(t) {}
        platforma::TipServiciu tip() const override { return t; }
        QString nume() const override { return {}; }
        bool disponibil() const override { return false; }
    };
    auto r = std::make_unique<platforma::Servicii>();
    for (int i = 0; i < platforma::numarServicii; ++i) {
        const auto t = platforma::TipServiciu(i);
        if (t == platforma::TipServiciu::Verificare) {
            auto v = std::make_unique<VerificareTest>();
            verificare = v.get();
            r->inregistreaza(std::move(v));
        } else {
            r->inregistreaza(std::make_unique<Inert>(t));
        }
    }
    return r;
}

// Sets `gata` when the task completes.
template <class T> QCoro::Task<> urmareste(QCoro::Task<T> t, std::shared_ptr<bool> gata)
{
    co_await t;
    *gata = true;
}

// Runs the event loop until `conditie` holds (at most 5 s), without the early sweep of deleted
// objects that QTest::qWait does: a route that closes emits its result and is deleted right
// after, and the queued resumption of whoever waits for it must run first, as in the program.
template <class F> bool pana(F conditie)
{
    QElapsedTimer t;
    t.start();
    while (!conditie()) {
        if (t.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

void stergeAmanate() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

class TestRadacinaPC : public QObject {
    Q_OBJECT

    QTemporaryDir dosar_ {QDir::homePath() + QStringLiteral("/radacina-XXXXXX")};
    BackendTest backend_;
    std::unique_ptr<platforma::StocareSecretLinux> serviciu_;
    int numar_ = 0;
    std::unique_ptr<CeasTest> ceas_;
    std::unique_ptr<platforma::Servicii> registru_;
    VerificareTest* verificare_ = nullptr;
    std::unique_ptr<AplicatiePC> app_;
    // What the screens of other pieces were asked to make.
    int cadre_ = 0, logari_ = 0;
    QPointer<QWidget> cadru_;

    AplicatiePC::Ecrane ecraneTest()
    {
        AplicatiePC::Ecrane e;
        e.cadru = [this](AppState&) {
            ++cadre_;
            auto* w = new QLabel(QStringLiteral("cadru"));
            cadru_ = w;
            return w;
        };
        e.autentificare = [this](AppState&) {
            ++logari_;
            return new QLabel(QStringLiteral("login"));
        };
        return e;
    }

    void faRadacina(std::optional<AplicatiePC::Ecrane> ecrane = {})
    {
        app_.reset();
        app_ = std::make_unique<AplicatiePC>(registru_.get(), ceas_.get(), ecrane ? *ecrane : ecraneTest());
        app_->resize(1200, 800);
        app_->show();
    }
    AppState& s() { return app_->stare(); }
    EcranPC* ecran() { return qobject_cast<EcranPC*>(app_->ecran()); }

    void raspunsuriSesiune()
    {
        QVERIFY(backend_.raspunde(QStringLiteral("legal_stare"), 200, ok({{"necesar", QJsonArray {}}})));
        QVERIFY(backend_.raspunde(QStringLiteral("camere"), 200,
                                  ok({{"profil", QJsonObject {{"id", 1}}}, {"camere", QJsonArray {}}})));
        QVERIFY(backend_.raspunde(QStringLiteral("iesire"), 200, ok()));
    }

    // A stored session, optionally behind a PIN, started until the main frame shows.
    void inCadru(const QString& pin = {})
    {
        asteapta(Store::setToken(QStringLiteral("T-1")));
        raspunsuriSesiune();
        faRadacina();
        if (!pin.isEmpty()) {
            asteapta(s().seteazaPin(pin));
            // A PIN at start locks; unlock through it to reach the frame.
        }
        app_->porneste();
        if (!pin.isEmpty()) {
            QTRY_COMPARE(s().stare(), Stare::blocat);
            asteapta(s().deblocheazaCuPin(pin));
        }
        QTRY_COMPARE(app_->tip(), AplicatiePC::Tip::cadru);
    }

    void tasteazaPin(const QString& pin)
    {
        QLineEdit* camp = ecran()->campPin();
        QVERIFY(camp->isEnabled());
        camp->clear();
        QTest::keyClicks(camp, pin);
        QTest::keyClick(camp, Qt::Key_Return);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dosar_.isValid());
        QVERIFY(backend_.porneste());
        Program::seteaza(QStringLiteral("2.50.2+159"), QStringLiteral("Ostrel"), QStringLiteral("Ostrel Zadeda"),
                         QStringLiteral("ostrel_camere"));
        Setari::seteaza(QStringLiteral("backend/gazda"), backend_.gazda());
        Setari::seteaza(QStringLiteral("backend/radacini"), BackendTest::certificat(QStringLiteral("ca_a.pem")));
        Setari::seteaza(QStringLiteral("ui/miscare_redusa"), QStringLiteral("1"));
        Raport::seteazaIntarziere(std::chrono::hours(10));
    }

    void init()
    {
        QVERIFY(backend_.goleste());
        Api::token.clear();
        serviciu_ = std::make_unique<platforma::StocareSecretLinux>();
        Store::configureaza(serviciu_.get(), dosar_.filePath(QStringLiteral("s%1/stocare.bin").arg(++numar_)));
        ceas_ = std::make_unique<CeasTest>();
        registru_ = registruCu(verificare_);
        cadre_ = logari_ = 0;
    }
    void cleanup()
    {
        app_.reset();
        stergeAmanate();
        registru_.reset();
    }

    // The seconds the start screen counts down to the next attempt.
    void secunde_data()
    {
        QTest::addColumn<bool>("areMoment");
        QTest::addColumn<qint64>("peste"); // ms from now
        QTest::addColumn<int>("secunde");
        QTest::newRow("fără încercare programată") << false << qint64(0) << 0;
        QTest::newRow("12,7 s") << true << qint64(12700) << 12;
        QTest::newRow("sub o secundă") << true << qint64(400) << 0;
        QTest::newRow("momentul a trecut") << true << qint64(-3500) << 0;
        QTest::newRow("999,9 s") << true << qint64(999900) << 999;
        QTest::newRow("peste 999 s") << true << qint64(5000000) << 999;
    }
    void secunde()
    {
        QFETCH(bool, areMoment);
        QFETCH(qint64, peste);
        QFETCH(int, secunde);
        const QDateTime acum = ceas_->acum();
        const std::optional<QDateTime> moment = areMoment ? std::optional(acum.addMSecs(peste)) : std::nullopt;
        QCOMPARE(EcranPC::secundePana(moment, acum), secunde);
    }

    // The start screen shows the failure and counts down, once a second, without the session
    // changing; "Încearcă acum" retries, and a ready session replaces the start screen with the
    // main frame.
    void pornireNumaraInversSiTreceLaCadru()
    {
        asteapta(Store::setToken(QStringLiteral("T-1")));
        QVERIFY(backend_.raspunde(QStringLiteral("legal_stare"), 500, QJsonObject {{"ok", false}, {"eroare", "cădere"}}));
        faRadacina();
        QCOMPARE(app_->tip(), AplicatiePC::Tip::ecran);
        QPointer<EcranPC> pornire = ecran();
        QVERIFY(pornire && !pornire->blocare());
        app_->porneste();
        QTRY_VERIFY(s().urmatoareaIncercare().has_value());
        QCOMPARE(ecran(), pornire.data());
        QVERIFY(pornire->conexiune()->butonAcum()->isVisibleTo(pornire));
        // The next attempt is 6 s away; the countdown moves with the clock alone.
        QSignalSpy notificari(&s(), &AppState::schimbat);
        const int inainte = pornire->reconstruiri();
        ceas_->avanseaza(1s);
        QCOMPARE(pornire->conexiune()->reincercare(), ui::VerificareConexiune::textReincercare(5));
        ceas_->avanseaza(2s);
        QCOMPARE(pornire->conexiune()->reincercare(), ui::VerificareConexiune::textReincercare(3));
        QCOMPARE(pornire->reconstruiri(), inainte + 3);
        QCOMPARE(notificari.count(), 0);

        QVERIFY(backend_.goleste());
        raspunsuriSesiune();
        pornire->conexiune()->butonAcum()->click();
        QTRY_COMPARE(app_->tip(), AplicatiePC::Tip::cadru);
        QCOMPARE(app_->ecran(), cadru_.data());
        stergeAmanate();
        QVERIFY(!pornire);
    }

    // With no attempt scheduled the one-second timer builds nothing.
    void faraIncercareNuReconstruieste_data()
    {
        QTest::addColumn<bool>("blocat");
        QTest::newRow("prima încercare în curs") << false;
        QTest::newRow("ecranul de blocare") << true;
    }
    void faraIncercareNuReconstruieste()
    {
        QFETCH(bool, blocat);
        asteapta(Store::setToken(QStringLiteral("T-1")));
        if (blocat) {
            raspunsuriSesiune();
        } else {
            // The first attempt's reply takes longer than the test.
            QVERIFY(backend_.raspunde(QStringLiteral("legal_stare"), 200, ok({{"necesar", QJsonArray {}}}),
                                      {{"intarziere", 5}}));
        }
        faRadacina();
        if (blocat)
            asteapta(s().seteazaPin(QStringLiteral("2580")));
        app_->porneste();
        if (blocat)
            QTRY_COMPARE(s().stare(), Stare::blocat);
        else
            QTRY_COMPARE(backend_.jurnal().size(), 1);
        QTest::qWait(50);
        QVERIFY(!s().urmatoareaIncercare());
        const QPointer<EcranPC> e = ecran(); // the screen stays: guarded, in case it does not
        QVERIFY(e);
        QCOMPARE(e->blocare(), blocat);
        const int inainte = e->reconstruiri();
        ceas_->avanseaza(5s);
        QVERIFY(e);
        QCOMPARE(e->reconstruiri(), inainte);
        if (!blocat) {
            // The connecting form: no error and no countdown.
            QVERIFY(e->conexiune()->reincercare().isEmpty());
            QVERIFY(!e->conexiune()->butonAcum()->isVisibleTo(e));
        }
    }

    // The main frame is made once while the session stays ready; a sign-out shows the
    // sign-in screen and throws the frame away. The root navigator is the program's.
    void iesireaAruncaCadrul()
    {
        inCadru();
        QCOMPARE(navCheie(), app_->navigator());
        QCOMPARE(ui::Navigator::principal(), app_->navigator());
        QPointer<QWidget> cadru = app_->ecran();
        s().notifica();
        s().notifica();
        QCOMPARE(cadre_, 1);
        QCOMPARE(app_->ecran(), cadru.data());

        OptiuniIesire o;
        o.laServer = false;
        asteapta(s().iesire(o));
        QCOMPARE(app_->tip(), AplicatiePC::Tip::autentificare);
        QCOMPARE(logari_, 1);
        stergeAmanate();
        QVERIFY(!cadru);
        s().notifica();
        QCOMPARE(logari_, 1);
    }

    // The program's own screens: the main frame when ready, the sign-in screen after sign-out.
    void ecraneleProgramului()
    {
        asteapta(Store::setToken(QStringLiteral("T-1")));
        raspunsuriSesiune();
        faRadacina(AplicatiePC::ecrane());
        app_->porneste();
        QTRY_COMPARE(app_->tip(), AplicatiePC::Tip::cadru);
        QVERIFY(qobject_cast<CadruPC*>(app_->ecran()));
        OptiuniIesire o;
        o.laServer = false;
        asteapta(s().iesire(o));
        QVERIFY(qobject_cast<LoginPC*>(app_->ecran()));
    }

    // Locking closes every route above the first before the lock screen shows, whichever
    // path locks.
    void blocareaInchideDialogul_data()
    {
        QTest::addColumn<bool>("primPlan");
        QTest::newRow("întoarcere din fundal") << true;
        QTest::newRow("blocare directă") << false;
    }
    void blocareaInchideDialogul()
    {
        QFETCH(bool, primPlan);
        inCadru(QStringLiteral("2580"));
        ui::Navigator* nav = app_->navigator();
        QPointer<QLabel> continut;
        std::function<QWidget*()> f = [&continut] {
            continut = new QLabel(QStringLiteral("dialog"));
            return continut.data();
        };
        auto inchis = std::make_shared<bool>(false);
        urmareste(ui::arataDialog<bool>(f, app_->ecran()), inchis);
        QTRY_COMPARE(nav->numarRute(), 2);
        QVERIFY(continut);

        int ruteLaSchimbare = -1;
        connect(app_.get(), &AplicatiePC::ecranSchimbat, this, [&] { ruteLaSchimbare = nav->numarRute(); });
        if (primPlan) {
            PrimPlan p(PrimPlan::sesiuneaAplicatiei(), ceas_.get());
            p.schimbare(CicluViata::hidden);
            ceas_->avanseaza(31s);
            p.schimbare(CicluViata::resumed);
        } else {
            s().blocheaza();
        }
        QCOMPARE(s().stare(), Stare::blocat);
        QCOMPARE(app_->tip(), AplicatiePC::Tip::ecran);
        QVERIFY(ecran()->blocare());
        QCOMPARE(ruteLaSchimbare, 1);
        QCOMPARE(nav->numarRute(), 1);
        QVERIFY(pana([&] { return *inchis; }));
        stergeAmanate();
        QVERIFY(!cadru_);
    }

    // What the lock screen offers for each lock, without a message.
    void ecranBlocare_data()
    {
        QTest::addColumn<bool>("bio");
        QTest::addColumn<bool>("inrolat");
        QTest::addColumn<bool>("pin");
        QTest::addColumn<bool>("butonSistem");
        QTest::newRow("biometrie fără PIN") << true << true << false << true;
        QTest::newRow("doar PIN") << false << false << true << false;
        QTest::newRow("biometria pornită, dar nicio amprentă, cu PIN") << true << false << true << false;
        QTest::newRow("biometrie și PIN") << true << true << true << true;
    }
    void ecranBlocare()
    {
        QFETCH(bool, bio);
        QFETCH(bool, inrolat);
        QFETCH(bool, pin);
        QFETCH(bool, butonSistem);
        asteapta(Store::setToken(QStringLiteral("T-1")));
        asteapta(Store::setBio(bio));
        raspunsuriSesiune();
        verificare_->inrolat = inrolat;
        faRadacina();
        if (pin)
            asteapta(s().seteazaPin(QStringLiteral("2580")));
        app_->porneste();
        QTRY_COMPARE(s().stare(), Stare::blocat);
        EcranPC* e = ecran();
        QVERIFY(e && e->blocare());
        QVERIFY(!e->mesaj()->isVisibleTo(e));
        QCOMPARE(e->butonSistem()->isVisibleTo(e), butonSistem);
        QCOMPARE(e->butonSistem()->text(), QStringLiteral("Deblochează cu verificarea sistemului"));
        QCOMPARE(e->campPin()->isVisibleTo(e), pin);
        QCOMPARE(e->campPin()->echoMode(), QLineEdit::Password);
        QVERIFY(!e->mesajPin()->isVisibleTo(e));
        QVERIFY(e->butonIesire()->isVisibleTo(e));

        if (butonSistem) {
            // The button runs the system verification; its answer opens the session.
            QTRY_VERIFY(bool(verificare_->inAsteptare));
            verificare_->inAsteptare = nullptr;
            e->butonSistem()->click();
            QVERIFY(bool(verificare_->inAsteptare));
            verificare_->inAsteptare(platforma::Verificare::Raspuns {true, {}});
            QTRY_COMPARE(app_->tip(), AplicatiePC::Tip::cadru);
        }
    }

    // A wrong PIN says so; five lock PIN entry with a countdown; after it the right PIN
    // unlocks.
    void pinDeblocheaza()
    {
        inCadru(QStringLiteral("2580"));
        s().blocheaza();
        EcranPC* e = ecran();
        QVERIFY(e && e->blocare());

        tasteazaPin(QStringLiteral("1111"));
        QTRY_COMPARE(e->mesajPin()->text(), EcranPC::textPinGresit());
        QCOMPARE(s().stare(), Stare::blocat);
        QVERIFY(e->campPin()->text().isEmpty());
        for (int i = 0; i < 4; ++i) {
            QTRY_VERIFY(e->campPin()->isEnabled());
            tasteazaPin(QStringLiteral("1111"));
            QTRY_VERIFY(!e->campPin()->text().size());
        }
        QTRY_VERIFY(s().pinPauzaSecunde() >= 1);
        QTRY_COMPARE(e->mesajPin()->text(), EcranPC::textPauzaPin(s().pinPauzaSecunde()));
        QVERIFY(!e->campPin()->isEnabled());
        QVERIFY(!e->butonPin()->isEnabled());
        const int pauza = s().pinPauzaSecunde();
        ceas_->avanseaza(1s);
        QCOMPARE(e->mesajPin()->text(), EcranPC::textPauzaPin(pauza - 1));

        ceas_->avanseaza(std::chrono::seconds(pauza));
        QVERIFY(e->campPin()->isEnabled());
        QVERIFY(!e->mesajPin()->isVisibleTo(e));
        QCOMPARE(s().stare(), Stare::blocat);
        tasteazaPin(QStringLiteral("2580"));
        QTRY_COMPARE(app_->tip(), AplicatiePC::Tip::cadru);
        QCOMPARE(s().lacat().pinGresite, 0);
    }

    // A user who cannot unlock signs out from the lock screen, after confirming.
    void iesireDinBlocare_data()
    {
        QTest::addColumn<QString>("buton");
        QTest::addColumn<bool>("iese");
        QTest::newRow("confirmă") << QStringLiteral("da") << true;
        QTest::newRow("renunță") << QStringLiteral("nu") << false;
    }
    void iesireDinBlocare()
    {
        QFETCH(QString, buton);
        QFETCH(bool, iese);
        inCadru(QStringLiteral("2580"));
        s().blocheaza();
        EcranPC* e = ecran();
        e->butonIesire()->click();
        ui::Navigator* nav = app_->navigator();
        QTRY_COMPARE(nav->numarRute(), 2);
        auto* b = nav->rutaSus()->pagina()->findChild<QPushButton*>(buton);
        QVERIFY(b);
        b->click();
        if (iese) {
            QVERIFY(pana([&] { return app_->tip() == AplicatiePC::Tip::autentificare; }));
            QVERIFY(!s().lacat().arePin);
            QVERIFY(asteapta(Store::token()).isEmpty());
        } else {
            QVERIFY(pana([&] { return nav->numarRute() == 1 && e->butonIesire()->isEnabled(); }));
            QCOMPARE(s().stare(), Stare::blocat);
        }
    }

    // The system verification asks through the app's own prompt: masked, answered exactly as
    // typed, nothing when cancelled.
    void intrebareaSistemului_data()
    {
        QTest::addColumn<QString>("buton");
        QTest::addColumn<bool>("confirmat");
        QTest::newRow("confirmă") << QStringLiteral("confirma") << true;
        QTest::newRow("renunță") << QStringLiteral("renunta") << false;
    }
    void intrebareaSistemului()
    {
        QFETCH(QString, buton);
        QFETCH(bool, confirmat);
        faRadacina();
        QCOMPARE(verificare_->serviciu, QStringLiteral("login"));
        QVERIFY(bool(verificare_->intrebare));
        bool primit = false;
        std::optional<QString> valoare;
        verificare_->intrebare(QStringLiteral("Password: "), [&](std::optional<QString> v) {
            primit = true;
            valoare = std::move(v);
        });
        ui::Navigator* nav = app_->navigator();
        QTRY_COMPARE(nav->numarRute(), 2);
        QWidget* d = nav->rutaSus()->pagina();
        auto* camp = d->findChild<QLineEdit*>(QStringLiteral("parola"));
        QVERIFY(camp);
        QCOMPARE(camp->echoMode(), QLineEdit::Password);
        auto* intrebare = d->findChild<QLabel*>(QStringLiteral("intrebareSistem"));
        QCOMPARE(intrebare->text(), QStringLiteral("Password:"));
        QCOMPARE(intrebare->textFormat(), Qt::PlainText);
        QTest::keyClicks(camp, QStringLiteral(" parola cu spatii "));
        d->findChild<QPushButton*>(buton)->click();
        QVERIFY(pana([&] { return primit; }));
        QCOMPARE(valoare.has_value(), confirmat);
        if (confirmat)
            QCOMPARE(*valoare, QStringLiteral(" parola cu spatii "));
    }
};

QTEST_MAIN(TestRadacinaPC)
#include "test_radacina_pc.moc"
