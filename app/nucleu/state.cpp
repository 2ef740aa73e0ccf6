#include "nucleu/state.h"
#include "nucleu/neprinse.h"

#include "nucleu/reguli_pin.h"

#include "nucleu/api.h"
#include "nucleu/miniaturi.h"
#include "nucleu/raport.h"
#include "nucleu/raspuns_actual.h"
#include "nucleu/semnale_video.h"
#include "nucleu/store.h"

#include <QCoroSignal>
#include <QJsonArray>
#include <QPointer>
#include <QStringList>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

AppState* g_curent = nullptr;
bool g_cameraUnica = true;

const QString textExpirat = QStringLiteral("Sesiunea a expirat. Conectează-te din nou.");
const QString textRaspunsNeasteptat = QStringLiteral("Serverul a trimis un răspuns neașteptat.");
const QString contextSesiune = QStringLiteral("sesiune");

// The session moved on (sign-in or sign-out) while a load waited for its reply, or the
// session object went: whatever the reply said is dropped.
struct Depasit {};

// A session reply that cannot be read: not an ApiError, but handled like one that is not an
// expiry (the start screen retries, a quiet refresh retries, sign-in opens the main frame).
struct RaspunsNeasteptat {};

// How a load ended, for the callers that must co_await their follow-up (which cannot happen
// inside a handler).
enum class Rezultat { reusit, legal, expirat, esuat };

struct Incheiere {
    Rezultat rezultat = Rezultat::reusit;
    QString text; // the error's text for the user
};

class Semnalizator : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void gata();
};

} // namespace

// ---- life -----------------------------------------------------------------------------------

AppState::AppState(Ceas* ceas, QObject* parinte) : QObject(parinte), ceas_(ceas ? ceas : &Ceas::sistem())
{
    g_curent = this;
    Api::laLegal = [eu = QPointer<AppState>(this)](const QList<QJsonObject>& documente) {
        if (eu)
            eu->cereLegal(documente);
    };
}

AppState::~AppState() { dispose(); }

void AppState::dispose()
{
    reinnoire_.reset();
    reincercare_.reset();
    if (g_curent == this) {
        g_curent = nullptr;
        Api::laLegal = nullptr;
    }
}

AppState* AppState::curent() { return g_curent; }

bool AppState::cameraUnica() { return g_cameraUnica; }

void AppState::notifica() { Q_EMIT schimbat(); }

void AppState::instaleazaLacat(std::unique_ptr<LacatAplicatie> lacat) { lacatHook_ = std::move(lacat); }

// ---- schedule -------------------------------------------------------------------------------

qint64 AppState::intarziereReinnoire(qint64 valabilSecunde)
{
    // max(300, min(100000, validity − 600)), without overflowing on absurd validities.
    if (valabilSecunde <= 900)
        return 300;
    return std::min<qint64>(100000, valabilSecunde - 600);
}

int AppState::asteptareIncercare(int incercari)
{
    if (incercari < 5)
        return 6;
    if (incercari < 15)
        return 15;
    return 30;
}

void AppState::programeazaReinnoire_()
{
    reinnoire_.reset();
    reinnoire_ = ceas_->porneste(std::chrono::seconds(intarziereReinnoire(valabilSecunde_)),
                                 [this] { neasteptat(reincarca(true)); });
}

void AppState::programeazaReincercareTacuta_()
{
    // A failed quiet refresh keeps the data and tries again in a minute; so does the load
    // that failed right after a sign-in, whose main frame opened with what there was.
    reinnoire_ = ceas_->porneste(60s, [this] { neasteptat(reincarca(true)); });
}

// ---- the session load -----------------------------------------------------------------------

QCoro::Task<void> AppState::citeste_()
{
    // A reply (or an error) that arrives after the session moved on is dropped.
    auto cerereLegal = raspunsActual(this, generatie_, Api::post(QStringLiteral("legal_stare")));
    const std::optional<QJsonObject> legal = co_await cerereLegal;
    if (!legal)
        throw Depasit {};

    const QJsonValue necesar = legal->value(QLatin1String("necesar"));
    QList<QJsonObject> documente;
    if (necesar.isArray()) {
        for (const QJsonValue& d : necesar.toArray()) {
            if (!d.isObject()) {
                Raport::eroare(QStringLiteral("„legal_stare”: un document nu este un obiect"), {}, contextSesiune);
                throw RaspunsNeasteptat {};
            }
            documente.append(d.toObject());
        }
    } else if (!necesar.isNull() && !necesar.isUndefined()) {
        Raport::eroare(QStringLiteral("„legal_stare”: „necesar” nu este o listă"), {}, contextSesiune);
        throw RaspunsNeasteptat {};
    }
    if (!documente.isEmpty()) {
        legalDocumente_ = documente;
        throw LegalNecesar {};
    }

    auto cerereCamere = raspunsActual(this, generatie_, Api::post(QStringLiteral("camere")));
    const std::optional<QJsonObject> raspuns = co_await cerereCamere;
    if (!raspuns)
        throw Depasit {};
    const QJsonObject& r = *raspuns;

    // Everything is read before anything is kept, so a reply that cannot be read leaves the
    // session as it was.
    std::optional<Profil> profil;
    QList<CameraPtr> camere;
    QStringList ignorate;
    bool cameraUnica = true, harta = false;
    qint64 valabil = 12000;
    int tz = 7200;
    try {
        profil = Profil::fromJson(r.value(QLatin1String("profil")));
        const QJsonValue lista = r.value(QLatin1String("camere"));
        if (!lista.isArray())
            throw EroareFormat(QStringLiteral("„camere” nu este o listă"));
        const QJsonArray elemente = lista.toArray();
        for (qsizetype i = 0; i < elemente.size(); ++i) {
            // One camera the backend got wrong must not cost the user every other camera.
            try {
                camere.append(Camera::fromJson(elemente.at(i)));
            } catch (const EroareFormat& e) {
                const QString id = json::text(elemente.at(i).toObject().value(QLatin1String("id")));
                ignorate.append(QStringLiteral("#%1 (id „%2”): %3").arg(i).arg(id.left(40), e.mesaj()));
            }
        }
        const QJsonValue optiuni = r.value(QLatin1String("optiuni"));
        if (optiuni.isObject()) {
            const QJsonValue unica = optiuni.toObject().value(QLatin1String("camera_unica"));
            cameraUnica = !(unica.isBool() && !unica.toBool());
            harta = json::adevarat(optiuni.toObject().value(QLatin1String("harta")));
        }
        valabil = json::intreg64(r.value(QLatin1String("valabil_secunde")), 12000, QStringLiteral("valabil_secunde"));
        tz = json::intreg(r.value(QLatin1String("tz")), 7200, QStringLiteral("tz"));
    } catch (const EroareFormat& e) {
        Raport::eroare(QStringLiteral("„camere”: ") + e.mesaj(), {}, contextSesiune);
        throw RaspunsNeasteptat {};
    }
    if (!ignorate.isEmpty())
        Raport::eroare(QStringLiteral("camere ignorate: ") + ignorate.join(QStringLiteral("; ")), {}, contextSesiune);

    profil_ = std::move(profil);
    camere_ = std::move(camere);
    butoane_ = Buton::dinLista(r.value(QLatin1String("butoane")));
    g_cameraUnica = cameraUnica;
    harta_ = harta;
    valabilSecunde_ = valabil;
    tz_ = tz;
    programeazaReinnoire_();
}

namespace {
// Runs a session load and says how it ended; Depasit passes through.
QCoro::Task<Incheiere> incheie(QCoro::Task<void> incarcare)
{
    Incheiere r;
    try {
        co_await incarcare;
    } catch (const LegalNecesar&) {
        r.rezultat = Rezultat::legal;
    } catch (const ApiError& e) {
        r.rezultat = e.sesiuneExpirata() ? Rezultat::expirat : Rezultat::esuat;
        r.text = e.mesaj;
    } catch (const RaspunsNeasteptat&) {
        r.rezultat = Rezultat::esuat;
        r.text = textRaspunsNeasteptat;
    }
    co_return r;
}
} // namespace

QCoro::Task<std::optional<QString>> AppState::reincarca(bool tacut)
{
    if (Api::token.isEmpty())
        co_return std::nullopt;
    QPointer<AppState> eu(this);
    Incheiere r;
    try {
        r = co_await incheie(citeste_());
    } catch (const Depasit&) {
        co_return std::nullopt;
    }
    if (!eu)
        co_return std::nullopt;

    switch (r.rezultat) {
    case Rezultat::reusit:
        notifica();
        co_return std::nullopt;
    case Rezultat::legal:
        cereLegal(legalDocumente_);
        co_return std::nullopt;
    case Rezultat::expirat:
        co_await iesire({textExpirat, false});
        co_return r.text;
    case Rezultat::esuat:
        if (tacut)
            programeazaReincercareTacuta_();
        co_return r.text;
    }
    co_return std::nullopt;
}

QCoro::Task<void> AppState::incarcaSalvat_()
{
    QPointer<AppState> eu(this);
    stare_ = Stare::pornire;
    mesaj_.reset();
    notifica();

    Incheiere r;
    try {
        r = co_await incheie(citeste_());
    } catch (const Depasit&) {
        co_return;
    }
    if (!eu)
        co_return;
    // Another attempt of the same session got in first and the user has locked the
    // application since: this one's outcome must not take the lock screen away. An expiry
    // still ends the session.
    if (stare_ == Stare::blocat && r.rezultat != Rezultat::expirat)
        co_return;

    switch (r.rezultat) {
    case Rezultat::reusit:
        stare_ = Stare::gata;
        incercari_ = 0;
        urmatoareaIncercare_.reset();
        break;
    case Rezultat::legal:
        stare_ = Stare::legal;
        break;
    case Rezultat::expirat:
        co_await golesteSesiunea_();
        if (!eu)
            co_return;
        mesaj_ = textExpirat;
        stare_ = Stare::autentificare;
        break;
    case Rezultat::esuat: {
        mesaj_ = r.text;
        stare_ = Stare::pornire;
        // Listeners hear of the failure once, before the next attempt is set: the start
        // screen's own one-second tick picks the countdown up.
        notifica();
        if (!eu)
            co_return;
        ++incercari_;
        const int secunde = asteptareIncercare(incercari_);
        urmatoareaIncercare_ = ceas_->acum().addSecs(secunde);
        reincercare_.reset();
        reincercare_ = ceas_->porneste(std::chrono::seconds(secunde), [this] {
            if (stare_ == Stare::pornire && !Api::token.isEmpty())
                neasteptat(incarcaSalvat_());
        });
        co_return;
    }
    }
    notifica();
}

void AppState::reincearcaAcum()
{
    reincercare_.reset();
    if (stare_ == Stare::pornire && !Api::token.isEmpty())
        neasteptat(incarcaSalvat_());
}

// ---- start, sign-in, sign-out ----------------------------------------------------------------

QCoro::Task<void> AppState::init()
{
    QPointer<AppState> eu(this);
    const QString token = co_await Store::token();
    if (!eu)
        co_return;
    Api::token = token;
    if (lacatHook_) {
        co_await lacatHook_->pregateste(*this);
        if (!eu)
            co_return;
    }
    if (Api::token.isEmpty()) {
        stare_ = Stare::autentificare;
        notifica();
        co_return;
    }
    if (lacat_.configurat()) {
        stare_ = Stare::blocat;
        notifica();
        co_await deblocheaza();
        co_return;
    }
    co_await incarcaSalvat_();
}

QCoro::Task<void> AppState::seteazaSesiune(SesiuneNoua sesiune)
{
    QPointer<AppState> eu(this);
    const quint64 gen = ++generatie_;
    reincercare_.reset();
    urmatoareaIncercare_.reset();
    incercari_ = 0;

    Api::token = sesiune.token;
    co_await Store::setToken(sesiune.token);
    if (!eu || !actual_(gen))
        co_return;

    try {
        profil_ = Profil::fromJson(sesiune.profil);
    } catch (const EroareFormat& e) {
        // The session load below brings the profile again.
        Raport::eroare(QStringLiteral("răspunsul autentificării: ") + e.mesaj(), {}, contextSesiune);
    }
    mesaj_.reset();

    Incheiere r;
    try {
        r = co_await incheie(citeste_());
    } catch (const Depasit&) {
        co_return;
    }
    if (!eu)
        co_return;

    switch (r.rezultat) {
    case Rezultat::reusit:
        stare_ = Stare::gata;
        break;
    case Rezultat::legal:
        stare_ = Stare::legal;
        break;
    case Rezultat::expirat:
        co_await iesire({textExpirat, false});
        co_return;
    case Rezultat::esuat:
        // The main frame opens with what there is, and the load keeps being retried.
        stare_ = Stare::gata;
        programeazaReincercareTacuta_();
        break;
    }
    notifica();
}

QCoro::Task<void> AppState::iesireLaServer_()
{
    // The server is told, but never for more than 6 s, and nothing it answers matters.
    auto semnal = std::make_shared<Semnalizator>();
    auto terminat = std::make_shared<bool>(false);
    auto termina = [semnal, terminat] {
        if (!*terminat) {
            *terminat = true;
            Q_EMIT semnal->gata();
        }
    };
    const auto termen = ceas_->porneste(6s, termina);
    neasteptat([](auto termina) -> QCoro::Task<void> {
        try {
            co_await Api::post(QStringLiteral("iesire"));
        } catch (...) {
        }
        termina();
    }(termina));
    if (!*terminat)
        co_await qCoro(semnal.get(), &Semnalizator::gata);
}

QCoro::Task<void> AppState::iesire(OptiuniIesire optiuni)
{
    QPointer<AppState> eu(this);
    semnalOpreste().ridica();
    // From here on nothing of this session is loaded or scheduled: a refresh that the
    // server's end of the session would answer with an expiry must not race the sign-out.
    ++generatie_;
    reinnoire_.reset();
    reincercare_.reset();
    if (optiuni.laServer) {
        co_await iesireLaServer_();
        if (!eu)
            co_return;
    }
    co_await golesteSesiunea_();
    if (!eu)
        co_return;
    mesaj_ = optiuni.mesaj;
    stare_ = Stare::autentificare;
    notifica();
}

QCoro::Task<void> AppState::golesteSesiunea_()
{
    QPointer<AppState> eu(this);
    ++generatie_;
    Api::token.clear();
    profil_.reset();
    camere_ = {};
    butoane_ = {};
    reinnoire_.reset();
    // Nothing of the account that goes may show in the next one, even before its first load.
    reincercare_.reset();
    urmatoareaIncercare_.reset();
    legalDocumente_ = {};
    harta_ = false;
    tz_ = 7200;
    valabilSecunde_ = 12000;

    co_await Store::setToken(QString());
    co_await Store::_set(CheiStore::pinHash, QString());
    co_await Store::_set(CheiStore::pinSare, QString());
    co_await Store::_set(CheiStore::pinStare, QString());
    if (!eu)
        co_return;
    lacat_.arePin = false;
    lacat_.pinGresite = 0;
    lacat_.pinBlocatPana.reset();
    co_await Miniaturi::i().sterge();
    co_await Store::_set(CheiStore::vizualizari, QString());
}

QCoro::Task<QList<TipEntitate>> TipEntitate::config()
{
    const QJsonObject r = co_await Api::post(QStringLiteral("config"));
    co_return dinConfig(r);
}

// ---- legal gate, profile ---------------------------------------------------------------------

void AppState::cereLegal(const QList<QJsonObject>& documente)
{
    if (stare_ != Stare::gata || documente.isEmpty())
        return;
    legalDocumente_ = documente;
    stare_ = Stare::legal;
    notifica();
}

QCoro::Task<std::optional<QString>> AppState::acceptaLegal()
{
    QJsonObject versiuni;
    for (const QJsonObject& d : std::as_const(legalDocumente_))
        versiuni.insert(json::text(d.value(QLatin1String("tip"))), d.value(QLatin1String("versiune")));

    QJsonObject parametri;
    parametri.insert(QLatin1String("versiuni"), versiuni);
    std::optional<ApiError> eroare;
    try {
        auto t = raspunsActual(this, generatie_, Api::post(QStringLiteral("legal_accepta"), parametri));
        const std::optional<QJsonObject> r = co_await t;
        if (!r)
            co_return std::nullopt;
    } catch (const ApiError& e) {
        eroare = e;
    }

    if (eroare) {
        QList<QJsonObject> documente;
        for (const QJsonValue& d : eroare->date.value(QLatin1String("documente")).toArray())
            if (d.isObject())
                documente.append(d.toObject());
        if (!documente.isEmpty()) {
            legalDocumente_ = documente;
            notifica();
        }
        co_return eroare->mesaj;
    }
    co_await incarcaSalvat_();
    co_return std::nullopt;
}

void AppState::actualizeazaProfil(const QJsonObject& raspuns)
{
    const QJsonValue profil = raspuns.value(QLatin1String("profil"));
    if (!profil.isObject())
        return;
    try {
        profil_ = Profil::fromJson(profil);
    } catch (const EroareFormat& e) {
        Raport::eroare(QStringLiteral("profil: ") + e.mesaj(), {}, contextSesiune);
        return;
    }
    notifica();
}

// ---- the lock's side -------------------------------------------------------------------------

QCoro::Task<void> AppState::deblocheaza()
{
    if (lacatHook_)
        co_await lacatHook_->deblocheaza(*this);
    else
        notifica();
}

QCoro::Task<void> AppState::deblocat()
{
    if (!profil_) {
        // Locked before the first load of the run: the stored session loads now.
        co_await incarcaSalvat_();
        co_return;
    }
    stare_ = Stare::gata;
    notifica();
    programeazaReinnoire_();
    semnalReia().ridica();
}

void AppState::blocheaza()
{
    stare_ = Stare::blocat;
    notifica();
    neasteptat(deblocheaza());
}

#include "state.moc"

QCoro::Task<void> AppState::seteazaPin(std::optional<QString> pin)
{
    if (lacatHook_)
        co_await lacatHook_->seteazaPin(*this, std::move(pin));
}

QCoro::Task<bool> AppState::verificaPin(QString pin)
{
    if (!lacatHook_)
        co_return false;
    co_return co_await lacatHook_->verificaPin(*this, std::move(pin));
}

QCoro::Task<void> AppState::seteazaBio(bool activ)
{
    if (lacatHook_)
        co_await lacatHook_->seteazaBio(*this, activ);
}

int AppState::pinPauzaSecunde() const { return blocare::pauzaSecunde(lacat_.pinBlocatPana, ceas_->acum()); }

QCoro::Task<bool> AppState::deblocheazaCuPin(QString pin)
{
    QPointer<AppState> eu(this);
    const bool bun = co_await verificaPin(std::move(pin));
    if (!eu)
        co_return false;
    if (bun && stare_ == Stare::blocat) {
        mesaj_.reset();
        co_await deblocat();
    } else {
        notifica();
    }
    co_return bun;
}

// A lock without a PIN or a biometric switch of its own.
QCoro::Task<void> LacatAplicatie::seteazaPin(AppState&, std::optional<QString>) { co_return; }
QCoro::Task<bool> LacatAplicatie::verificaPin(AppState&, QString) { co_return false; }
QCoro::Task<void> LacatAplicatie::seteazaBio(AppState&, bool) { co_return; }

#include "moc_state.cpp"
