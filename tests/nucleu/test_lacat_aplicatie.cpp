// The app lock: PIN rules against a real store, the system verification through a scripted
// stand-in of the platform service (the PAM service itself is tested under pam_wrapper).
#include "nucleu/api.h"
#include "backend_test.h"
#include "nucleu/reguli_pin.h"
#include "ceas_test.h"
#include "nucleu/lacat_aplicatie.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/program.h"
#include "nucleu/raport.h"
#include "nucleu/semnale_video.h"
#include "nucleu/setari.h"
#include "stocare_secret.h"
#include "nucleu/store.h"

#include <QCoroTask>
#include <QDir>
#include <QJsonArray>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <new>

using namespace std::chrono_literals;
using platforma::Verificare;

namespace {

template <class T> T asteapta(QCoro::Task<T>&& t) { return QCoro::waitFor(std::move(t)); }
void asteapta(QCoro::Task<>&& t) { QCoro::waitFor(std::move(t)); }

// The system verification, answering what the test says.
class VerificareTest final : public Verificare {
public:
    enum class Raspuns { da, nu, esec };
    Raspuns raspuns = Raspuns::da;
    bool inrolat = true;
    int cereri = 0;
    bool ultimaDoarBiometrie = false;
    QString ultimulMotiv;
    // While set, requests are held until the test answers them.
    bool amana = false;
    QList<std::function<void(Verificare::Raspuns)>> amanate;

    bool disponibil() const override { return true; }
    void seteazaIntrebare(Intrebare) override {}
    void seteazaServiciu(const QString&) override {}
    void biometrieInrolata(std::function<void(bool)> gata) override { gata(inrolat); }
    void verifica(const QString& motiv, bool doarBiometrie, std::function<void(Verificare::Raspuns)> gata) override
    {
        ++cereri;
        ultimulMotiv = motiv;
        ultimaDoarBiometrie = doarBiometrie;
        if (amana) {
            amanate.append(std::move(gata));
            return;
        }
        Verificare::Raspuns r;
        r.ok = raspuns == Raspuns::da;
        if (raspuns == Raspuns::esec)
            r.eroare = QStringLiteral("senzorul nu răspunde");
        gata(r);
    }
};

QJsonObject ok(QJsonObject o = {})
{
    o.insert(QStringLiteral("ok"), true);
    return o;
}

} // namespace

class TestLacat : public QObject {
    Q_OBJECT

    QTemporaryDir dosar_ {QDir::homePath() + QStringLiteral("/lacat-XXXXXX")};
    BackendTest backend_;
    std::unique_ptr<platforma::StocareSecretLinux> serviciu_;
    int numar_ = 0;
    QString fisier_;
    std::unique_ptr<CeasTest> ceas_;
    VerificareTest verificare_;
    std::unique_ptr<AppState> app_;

    // A session object as at start, with the lock read from the store.
    void porneste()
    {
        app_.reset();
        app_ = std::make_unique<AppState>(ceas_.get());
        app_->instaleazaLacat(std::make_unique<LacatOstrel>(&verificare_));
    }
    QString stocat(const QString& cheie) { return asteapta(Store::_get(cheie)); }
    // A signed-in session in the main frame, with its lock read from the store.
    void inCadru()
    {
        asteapta(Store::setToken(QStringLiteral("T-1")));
        QVERIFY(backend_.raspunde(QStringLiteral("legal_stare"), 200, ok({{"necesar", QJsonArray {}}})));
        QVERIFY(backend_.raspunde(QStringLiteral("camere"), 200, ok({{"profil", QJsonObject {{"id", 1}}}, {"camere", QJsonArray {}}})));
        porneste();
        asteapta(app_->init());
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
        Raport::seteazaIntarziere(std::chrono::hours(10));
    }

    void init()
    {
        QVERIFY(backend_.goleste());
        Api::token.clear();
        serviciu_ = std::make_unique<platforma::StocareSecretLinux>();
        fisier_ = dosar_.filePath(QStringLiteral("s%1/stocare.bin").arg(++numar_));
        Store::configureaza(serviciu_.get(), fisier_);
        ceas_ = std::make_unique<CeasTest>();
        verificare_ = VerificareTest {};
        porneste();
    }
    void cleanup() { app_.reset(); }

    // Five wrong PINs lock checks for 30 s; a right PIN during them is refused and not
    // counted; after them a right PIN resets the count. Later lock-outs grow to 900 s.
    void blocareDupaGreseli()
    {
        asteapta(app_->seteazaPin(QStringLiteral("2580")));
        QVERIFY(app_->lacat().arePin);
        QCOMPARE(app_->pinPauzaSecunde(), 0);
        for (int i = 1; i <= 4; ++i) {
            QVERIFY(!asteapta(app_->verificaPin(QStringLiteral("0000"))));
            QCOMPARE(app_->pinPauzaSecunde(), 0);
        }
        QVERIFY(!asteapta(app_->verificaPin(QStringLiteral("0000"))));
        QCOMPARE(app_->lacat().pinGresite, 5);
        QCOMPARE(app_->pinPauzaSecunde(), 31); // 30 s to go, counted as whole seconds plus one
        QVERIFY(!asteapta(app_->verificaPin(QStringLiteral("2580"))));
        QCOMPARE(app_->lacat().pinGresite, 5);
        ceas_->avanseaza(30s);
        QVERIFY(asteapta(app_->verificaPin(QStringLiteral("2580"))));
        QCOMPARE(app_->lacat().pinGresite, 0);
        QVERIFY(!app_->lacat().pinBlocatPana);

        // Then 10 → 60 s, 30 → 900 s, 35 → 900 s.
        QMap<int, int> asteptat {{10, 60}, {15, 120}, {20, 240}, {25, 480}, {30, 900}, {35, 900}};
        for (int i = 1; i <= 35; ++i) {
            QVERIFY(!asteapta(app_->verificaPin(QStringLiteral("1111"))));
            const int pauza = blocare::pauzaDupa(i);
            if (i % 5 == 0) {
                if (asteptat.contains(i))
                    QCOMPARE(pauza, asteptat.value(i));
                QCOMPARE(app_->lacat().pinBlocatPana, ceas_->acum().addSecs(pauza));
                ceas_->avanseaza(std::chrono::seconds(pauza));
            } else {
                QVERIFY(!app_->lacat().pinBlocatPana);
            }
        }
        QCOMPARE(app_->lacat().pinGresite, 35);
    }

    // The count and a running lock-out survive a restart; a PIN set anew gets a new salt.
    void persistaLaRepornire()
    {
        asteapta(app_->seteazaPin(QStringLiteral("1234")));
        const QString sare1 = stocat(CheiStore::pinSare), hash1 = stocat(CheiStore::pinHash);
        for (int i = 0; i < 5; ++i)
            asteapta(app_->verificaPin(QStringLiteral("9")));
        ceas_->avanseaza(10s);
        inCadru();
        QVERIFY(app_->lacat().arePin);
        QCOMPARE(app_->lacat().pinGresite, 5);
        QCOMPARE(app_->pinPauzaSecunde(), 21);
        QVERIFY(!asteapta(app_->verificaPin(QStringLiteral("1234"))));
        QCOMPARE(app_->stare(), Stare::blocat); // a PIN is a configured lock: start locked

        asteapta(app_->seteazaPin(QStringLiteral("1234")));
        QVERIFY(stocat(CheiStore::pinSare) != sare1);
        QVERIFY(stocat(CheiStore::pinHash) != hash1);
        QCOMPARE(app_->lacat().pinGresite, 0);
        asteapta(app_->seteazaPin(std::nullopt));
        QVERIFY(!app_->lacat().arePin);
        QVERIFY(stocat(CheiStore::pinHash).isEmpty());
        QVERIFY(stocat(CheiStore::pinSare).isEmpty());
    }

    // A lock-out end far in the future (a clock set back) is brought back to the longest pause.
    void ceasDatInapoi()
    {
        asteapta(app_->seteazaPin(QStringLiteral("1234")));
        const qint64 pesteOZi = ceas_->acum().addDays(1).toMSecsSinceEpoch();
        asteapta(Store::_set(CheiStore::pinStare, QStringLiteral("{\"g\":30,\"p\":%1}").arg(pesteOZi)));
        inCadru();
        QCOMPARE(app_->pinPauzaSecunde(), 901);
    }

    // The PIN entry of the lock screen unlocks a session locked on return.
    void deblocarePrinPin()
    {
        asteapta(app_->seteazaPin(QStringLiteral("4321")));
        inCadru();
        QCOMPARE(app_->stare(), Stare::blocat);
        QVERIFY(!asteapta(app_->deblocheazaCuPin(QStringLiteral("0000"))));
        QCOMPARE(app_->stare(), Stare::blocat);
        const int reluari = semnalReia().valoare();
        QVERIFY(asteapta(app_->deblocheazaCuPin(QStringLiteral("4321"))));
        // Locked at start, the unlock loads the session.
        QTRY_COMPARE(app_->stare(), Stare::gata);
        // Locked on return: straight back, and the players resume.
        app_->blocheaza();
        QCOMPARE(app_->stare(), Stare::blocat);
        QVERIFY(asteapta(app_->deblocheazaCuPin(QStringLiteral("4321"))));
        QCOMPARE(app_->stare(), Stare::gata);
        QVERIFY(semnalReia().valoare() > reluari);
    }

    void deblocareSistem_data()
    {
        QTest::addColumn<bool>("bio");
        QTest::addColumn<bool>("inrolat");
        QTest::addColumn<bool>("arePin");
        QTest::addColumn<int>("raspuns");
        QTest::addColumn<bool>("deblocat");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<int>("cereri");
        QTest::addColumn<bool>("doarBiometrie");
        using R = VerificareTest::Raspuns;
        QTest::newRow("da fara pin") << true << true << false << int(R::da) << true << QString() << 1 << false;
        QTest::newRow("da cu pin") << true << true << true << int(R::da) << true << QString() << 1 << true;
        QTest::newRow("anulat fara pin") << true << true << false << int(R::nu) << false << LacatOstrel::textEsec() << 1 << false;
        QTest::newRow("anulat cu pin") << true << true << true << int(R::nu) << false << QString() << 1 << true;
        QTest::newRow("esec fara pin") << true << true << false << int(R::esec) << false
                                       << LacatOstrel::textEsecCu(QStringLiteral("senzorul nu răspunde")) << 1 << false;
        QTest::newRow("esec cu pin") << true << true << true << int(R::esec) << false << QString() << 1 << true;
        QTest::newRow("bio oprit") << false << true << true << int(R::da) << false << QString() << 0 << false;
        QTest::newRow("fara amprente") << true << false << true << int(R::da) << false << QString() << 0 << false;
    }
    void deblocareSistem()
    {
        QFETCH(bool, bio);
        QFETCH(bool, inrolat);
        QFETCH(bool, arePin);
        QFETCH(int, raspuns);
        asteapta(Store::setBio(bio));
        if (arePin)
            asteapta(app_->seteazaPin(QStringLiteral("1234")));
        verificare_.inrolat = inrolat;
        verificare_.raspuns = VerificareTest::Raspuns::da;
        inCadru();
        // Back from the background: locked, and the automatic attempt is refused.
        verificare_.raspuns = VerificareTest::Raspuns::nu;
        app_->blocheaza();
        QTRY_COMPARE(app_->stare(), Stare::blocat);
        const int inainte = verificare_.cereri;
        verificare_.raspuns = VerificareTest::Raspuns(raspuns);
        asteapta(app_->deblocheaza());
        QFETCH(bool, deblocat);
        QCOMPARE(app_->stare(), deblocat ? Stare::gata : Stare::blocat);
        QFETCH(QString, mesaj);
        QCOMPARE(app_->mesaj().value_or(QString()), mesaj);
        QTEST(verificare_.cereri - inainte, "cereri");
        if (verificare_.cereri > inainte) {
            QTEST(verificare_.ultimaDoarBiometrie, "doarBiometrie");
            QCOMPARE(verificare_.ultimulMotiv, QStringLiteral("Deschide Ostrel"));
        }
    }

    // A system verification still open when the user signs out from the lock screen may
    // answer yes afterwards: the sign-in screen stays and nothing is loaded.
    void verificareTarzieDupaIesire()
    {
        asteapta(Store::setBio(true));
        inCadru();
        QCOMPARE(app_->stare(), Stare::gata);
        verificare_.amana = true;
        app_->blocheaza();
        auto incercare = app_->deblocheaza();
        QCOMPARE(verificare_.amanate.size(), 2);
        asteapta(app_->iesire({std::nullopt, false}));
        QCOMPARE(app_->stare(), Stare::autentificare);
        for (const auto& gata : std::as_const(verificare_.amanate)) {
            Verificare::Raspuns r;
            r.ok = true;
            gata(r);
        }
        asteapta(std::move(incercare));
        QCOMPARE(app_->stare(), Stare::autentificare);
        QVERIFY(!app_->profil());
        QVERIFY(Api::token.isEmpty());
    }

    // The session object going while the lock reads its stored settings: nothing is written
    // into the memory it occupied.
    void pregatireDupaDisparitie()
    {
        asteapta(Store::setBio(true));
        // A write held on the store's track keeps the reads behind it waiting.
        QSemaphore elibereaza;
        auto oprit = Store::_modifica(QStringLiteral("oprire"), [&elibereaza](const QString& v) {
            elibereaza.acquire();
            return v;
        });
        alignas(AppState) unsigned char loc[sizeof(AppState)];
        auto* s = new (loc) AppState(ceas_.get());
        LacatOstrel lacat(&verificare_);
        auto t = lacat.pregateste(*s);
        s->~AppState();
        std::memset(loc, 0x5A, sizeof loc);
        elibereaza.release();
        asteapta(std::move(oprit));
        asteapta(std::move(t));
        for (const unsigned char b : loc)
            QCOMPARE(int(b), 0x5A);
    }

    // Switching biometrics on asks first; a refusal leaves it off and stores nothing.
    void comutareBio()
    {
        verificare_.raspuns = VerificareTest::Raspuns::nu;
        int notificari = 0;
        connect(app_.get(), &AppState::schimbat, this, [&] { ++notificari; });
        asteapta(app_->seteazaBio(true));
        QVERIFY(!app_->lacat().bio);
        QVERIFY(stocat(CheiStore::bio).isEmpty());
        QCOMPARE(notificari, 0);
        QCOMPARE(verificare_.ultimulMotiv, QStringLiteral("Activează blocarea aplicației"));
        verificare_.raspuns = VerificareTest::Raspuns::da;
        asteapta(app_->seteazaBio(true));
        QVERIFY(app_->lacat().bio);
        QCOMPARE(stocat(CheiStore::bio), QStringLiteral("1"));
        const int cereri = verificare_.cereri;
        asteapta(app_->seteazaBio(false));
        QCOMPARE(verificare_.cereri, cereri); // switching off asks nothing
        QCOMPARE(stocat(CheiStore::bio), QStringLiteral("0"));
    }
};

QTEST_GUILESS_MAIN(TestLacat)
#include "test_lacat_aplicatie.moc"
