#pragma once
// The one session object of the run. It decides which screen the application shows (`stare`),
// signs in, loads and refreshes the account's data, notices an expired session, signs out and
// switches to the legal-documents gate. Screens connect to `schimbat` and read the values
// again whenever it is emitted; they never write them.
//
// Every load records the session generation when it starts; sign-in and sign-out raise it, so
// a reply that belongs to an earlier session (data, an expiry, documents) changes nothing.
#include "nucleu/autentificare.h"
#include "nucleu/buton.h"
#include "nucleu/modele.h"
#include "nucleu/ceas.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <exception>
#include <memory>
#include <optional>

// Which screen the application shows.
enum class Stare {
    pornire,       // the start screen: loading, or waiting to retry
    blocat,        // the app-lock screen
    autentificare, // the sign-in screen
    legal,         // the legal-documents gate
    gata,          // the main frame
};

// Thrown by the session load when documents await acceptance.
class LegalNecesar : public std::exception {
public:
    const char* what() const noexcept override { return "documente de acceptat"; }
};

class AppState;

// How a sign-out goes: `iesire({.mesaj = ..., .laServer = false})`.
struct OptiuniIesire {
    std::optional<QString> mesaj; // shown by the sign-in screen
    bool laServer = true;         // false when the server already ended the session
};

// The app lock as the session sees it. The lock (PIN and operating-system verification)
// plugs in through `AppState::instaleazaLacat`; without one no lock is ever configured.
class LacatAplicatie {
public:
    virtual ~LacatAplicatie() = default;
    // Start-up: reads the stored lock settings into `stare.lacat()` and probes the system's
    // user verification.
    virtual QCoro::Task<void> pregateste(AppState& stare) = 0;
    // One unlock attempt; on success it calls `stare.deblocat()` and waits for it.
    virtual QCoro::Task<void> deblocheaza(AppState& stare) = 0;
    // Sets or replaces the PIN; nothing removes it.
    virtual QCoro::Task<void> seteazaPin(AppState& stare, std::optional<QString> pin);
    // Whether the PIN is right, counting wrong ones and locking PIN checks out after them.
    virtual QCoro::Task<bool> verificaPin(AppState& stare, QString pin);
    // Switches the biometric lock; switching it on first asks the system to verify the user.
    virtual QCoro::Task<void> seteazaBio(AppState& stare, bool activ);
};

class AppState : public QObject {
    Q_OBJECT
public:
    // The lock settings that the lock screen and the security settings read.
    struct DateLacat {
        bool bio = false;           // the user switched the biometric lock on
        bool bioDisponibil = false; // an enrolled biometric exists
        bool bioSuportat = false;   // the system offers user verification
        bool arePin = false;        // a PIN is stored
        int pinGresite = 0;
        std::optional<QDateTime> pinBlocatPana;
        bool configurat() const { return arePin || (bio && bioDisponibil); }
    };

    // `ceas` (not owned) schedules the refresh and the retries; the system clock by default.
    explicit AppState(Ceas* ceas = nullptr, QObject* parinte = nullptr);
    ~AppState() override;

    // The one session object of the run, for code that is not handed it; null before it
    // exists and after it goes.
    static AppState* curent();
    // Whether the camera screen uses its single-camera layout; set by every session load.
    static bool cameraUnica();

    // ---- read by screens ----
    Stare stare() const { return stare_; }
    const std::optional<Profil>& profil() const { return profil_; }
    const QList<CameraPtr>& camere() const { return camere_; }
    const QList<Buton>& butoane() const { return butoane_; }
    bool harta() const { return harta_; }
    int tz() const { return tz_; }                           // the site's offset from UTC, s
    qint64 valabilSecunde() const { return valabilSecunde_; } // how long the data stay valid
    const std::optional<QString>& mesaj() const { return mesaj_; }
    const QList<QJsonObject>& legalDocumente() const { return legalDocumente_; }
    // When the next automatic start-up attempt runs (the start screen counts down to it).
    const std::optional<QDateTime>& urmatoareaIncercare() const { return urmatoareaIncercare_; }
    int incercari() const { return incercari_; }
    const DateLacat& lacat() const { return lacat_; }
    DateLacat& lacat() { return lacat_; }
    quint64 generatie() const { return generatie_; }

    // ---- operations ----
    // Start of the run: the stored token, the lock settings, then sign-in screen, lock or
    // stored-session load.
    QCoro::Task<void> init();
    // After a successful "login" or "login_cod" (or a password recovery): keeps the token
    // and the profile and loads the session.
    QCoro::Task<void> seteazaSesiune(SesiuneNoua sesiune);
    // Refreshes the shared data. Returns the error's text, or nothing. Quiet refreshes (the
    // timer's) retry by themselves; an explicit one leaves that to its caller.
    QCoro::Task<std::optional<QString>> reincarca(bool tacut = false);
    // Signs out: stops the players, tells the server (at most 6 s), clears the session.
    QCoro::Task<void> iesire(OptiuniIesire optiuni = {});
    // Switches a running session to the legal gate (installed as Api::laLegal).
    void cereLegal(const QList<QJsonObject>& documente);
    // Accepts every document of the gate; returns the error's text, or nothing.
    QCoro::Task<std::optional<QString>> acceptaLegal();
    // The start screen's retry button.
    void reincearcaAcum();
    // Takes a new `profil` from a reply when it holds one.
    void actualizeazaProfil(const QJsonObject& raspuns);

    // ---- the lock's side ----
    void instaleazaLacat(std::unique_ptr<LacatAplicatie> lacat);
    // The unlock attempt of the lock screen; without a lock it only notifies.
    QCoro::Task<void> deblocheaza();
    // What a successful unlock does: the stored session is loaded when none was yet,
    // otherwise the main frame returns, the refresh is scheduled again and players resume.
    QCoro::Task<void> deblocat();
    // Locks a running session (return from the background): the lock screen, then an unlock
    // attempt that is not waited for.
    void blocheaza();

    // The app lock's operations (no-ops without a lock installed).
    QCoro::Task<void> seteazaPin(std::optional<QString> pin);
    QCoro::Task<bool> verificaPin(QString pin);
    QCoro::Task<void> seteazaBio(bool activ);
    // Whole seconds of PIN lock-out left; 1 or more while it runs.
    int pinPauzaSecunde() const;
    // The lock screen's PIN entry: a right PIN unlocks as the system verification would.
    QCoro::Task<bool> deblocheazaCuPin(QString pin);
    // The message the lock screen shows; the lock sets it.
    void seteazaMesaj(std::optional<QString> mesaj) { mesaj_ = std::move(mesaj); }
    Ceas& ceas() const { return *ceas_; }

    // Emits `schimbat`; the lock calls it after changing its settings.
    void notifica();
    // Cancels the timers and drops the hooks; the destructor calls it too.
    void dispose();

    // The delay of the session refresh for a validity, and of the start-up attempt after the
    // `incercari`-th failure in a row.
    static qint64 intarziereReinnoire(qint64 valabilSecunde);
    static int asteptareIncercare(int incercari);

Q_SIGNALS:
    void schimbat();

private:
    QCoro::Task<void> citeste_();
    void programeazaReinnoire_();
    void programeazaReincercareTacuta_();
    QCoro::Task<void> incarcaSalvat_();
    QCoro::Task<void> golesteSesiunea_();
    QCoro::Task<void> iesireLaServer_();
    bool actual_(quint64 generatie) const { return generatie == generatie_; }

    Ceas* ceas_;
    std::unique_ptr<LacatAplicatie> lacatHook_;

    Stare stare_ = Stare::pornire;
    std::optional<Profil> profil_;
    QList<CameraPtr> camere_;
    QList<Buton> butoane_;
    bool harta_ = false;
    int tz_ = 7200;
    qint64 valabilSecunde_ = 12000;
    DateLacat lacat_;
    std::optional<QString> mesaj_;
    QList<QJsonObject> legalDocumente_;
    std::unique_ptr<Temporizator> reinnoire_;
    std::optional<QDateTime> urmatoareaIncercare_;
    int incercari_ = 0;
    std::unique_ptr<Temporizator> reincercare_;

    quint64 generatie_ = 0;
};
