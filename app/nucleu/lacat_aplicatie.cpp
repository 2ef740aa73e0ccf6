#include "nucleu/lacat_aplicatie.h"

#include "nucleu/reguli_pin.h"
#include "nucleu/store.h"

#include <QFuture>
#include <QPointer>
#include <QPromise>

#include <QCoroFuture>

namespace {

QString motivDeschidere() { return QStringLiteral("Deschide Ostrel"); }
QString motivActivare() { return QStringLiteral("Activează blocarea aplicației"); }

} // namespace

LacatOstrel::LacatOstrel(platforma::Verificare* verificare) : verificare_(verificare) {}

QString LacatOstrel::textEsec() { return QStringLiteral("Autentificarea nu a reușit."); }

QString LacatOstrel::textEsecCu(const QString& motiv) { return QStringLiteral("Autentificarea nu a reușit: ") + motiv; }

QCoro::Task<platforma::Verificare::Raspuns> LacatOstrel::cere(QString motiv, bool doarBiometrie)
{
    if (!verificare_ || !verificare_->disponibil())
        co_return platforma::Verificare::Raspuns {false, QString::fromUtf8("verificarea sistemului nu este disponibilă")};
    auto promisiune = std::make_shared<QPromise<platforma::Verificare::Raspuns>>();
    QFuture<platforma::Verificare::Raspuns> viitor = promisiune->future();
    promisiune->start();
    verificare_->verifica(motiv, doarBiometrie, [promisiune](platforma::Verificare::Raspuns r) {
        promisiune->addResult(std::move(r));
        promisiune->finish();
    });
    co_return co_await viitor;
}

QCoro::Task<void> LacatOstrel::pregateste(AppState& stare)
{
    QPointer<AppState> eu(&stare);
    auto& l = stare.lacat();
    l.bioSuportat = verificare_ && verificare_->disponibil();
    auto tBio = Store::bio();
    const bool bio = co_await tBio;
    if (!eu)
        co_return;
    stare.lacat().bio = bio;
    auto tHash = Store::_get(CheiStore::pinHash);
    const QString hash = co_await tHash;
    if (!eu)
        co_return;
    stare.lacat().arePin = !hash.isEmpty();
    if (stare.lacat().arePin) {
        auto tStare = Store::_get(CheiStore::pinStare);
        const QString text = co_await tStare;
        if (!eu)
            co_return;
        const blocare::StarePin s = blocare::citesteStare(text, stare.ceas().acum());
        stare.lacat().pinGresite = s.gresite;
        stare.lacat().pinBlocatPana = s.blocatPana;
    }
    bool inrolat = false;
    if (stare.lacat().bioSuportat) {
        auto promisiune = std::make_shared<QPromise<bool>>();
        QFuture<bool> viitor = promisiune->future();
        promisiune->start();
        verificare_->biometrieInrolata([promisiune](bool b) {
            promisiune->addResult(b);
            promisiune->finish();
        });
        inrolat = co_await viitor;
        if (!eu)
            co_return;
    }
    stare.lacat().bioDisponibil = inrolat;
}

QCoro::Task<void> LacatOstrel::deblocheaza(AppState& stare)
{
    QPointer<AppState> eu(&stare);
    stare.seteazaMesaj(std::nullopt);
    const auto& l = stare.lacat();
    if (l.bio && l.bioDisponibil) {
        // With a PIN set the system may offer only biometrics: the PIN stays the fallback.
        const bool arePin = l.arePin;
        const quint64 gen = stare.generatie();
        auto t = cere(motivDeschidere(), arePin);
        const platforma::Verificare::Raspuns r = co_await t;
        // The prompt may answer after the lock it was for has gone (a sign-out, or the PIN
        // got in first): that answer unlocks nothing.
        if (!eu || stare.stare() != Stare::blocat || stare.generatie() != gen)
            co_return;
        if (r.ok) {
            co_await stare.deblocat();
            co_return;
        }
        if (!stare.lacat().arePin)
            stare.seteazaMesaj(r.eroare.isEmpty() ? textEsec() : textEsecCu(r.eroare));
    }
    stare.notifica();
}

QCoro::Task<void> LacatOstrel::scrieStare(AppState& stare)
{
    const blocare::StarePin s {stare.lacat().pinGresite, stare.lacat().pinBlocatPana};
    auto t = Store::_set(CheiStore::pinStare, blocare::scrieStare(s));
    co_await t;
}

QCoro::Task<void> LacatOstrel::seteazaPin(AppState& stare, std::optional<QString> pin)
{
    QPointer<AppState> eu(&stare);
    if (!pin) {
        auto a = Store::_set(CheiStore::pinHash, QString());
        co_await a;
        auto b = Store::_set(CheiStore::pinSare, QString());
        co_await b;
        if (!eu)
            co_return;
        stare.lacat().arePin = false;
    } else {
        const QString sare = blocare::sareNoua();
        const QString amprenta = blocare::pinAmprenta(sare, *pin);
        auto a = Store::_set(CheiStore::pinSare, sare);
        co_await a;
        auto b = Store::_set(CheiStore::pinHash, amprenta);
        co_await b;
        if (!eu)
            co_return;
        stare.lacat().arePin = true;
    }
    stare.lacat().pinGresite = 0;
    stare.lacat().pinBlocatPana.reset();
    co_await scrieStare(stare);
    if (eu)
        stare.notifica();
}

QCoro::Task<bool> LacatOstrel::verificaPin(AppState& stare, QString pin)
{
    QPointer<AppState> eu(&stare);
    {
        const auto& pana = stare.lacat().pinBlocatPana;
        if (pana && stare.ceas().acum() < *pana)
            co_return false; // refused during a lock-out, and not counted
    }
    auto tSare = Store::_get(CheiStore::pinSare);
    const QString sare = co_await tSare;
    auto tHash = Store::_get(CheiStore::pinHash);
    const QString hash = co_await tHash;
    if (!eu)
        co_return false;
    const bool bun = !hash.isEmpty() && blocare::amprenteEgale(blocare::pinAmprenta(sare, pin), hash);
    auto& l = stare.lacat();
    if (bun) {
        l.pinGresite = 0;
        l.pinBlocatPana.reset();
    } else {
        l.pinGresite += 1;
        const int pauza = blocare::pauzaDupa(l.pinGresite);
        if (pauza > 0)
            l.pinBlocatPana = stare.ceas().acum().addSecs(pauza);
        else
            l.pinBlocatPana.reset();
    }
    co_await scrieStare(stare);
    if (eu)
        stare.notifica();
    co_return bun;
}

QCoro::Task<void> LacatOstrel::seteazaBio(AppState& stare, bool activ)
{
    QPointer<AppState> eu(&stare);
    if (activ) {
        auto t = cere(motivActivare(), false);
        const platforma::Verificare::Raspuns r = co_await t;
        if (!eu || !r.ok)
            co_return; // a refusal or a failure changes nothing and tells nobody
    }
    stare.lacat().bio = activ;
    auto t = Store::setBio(activ);
    co_await t;
    if (eu)
        stare.notifica();
}
