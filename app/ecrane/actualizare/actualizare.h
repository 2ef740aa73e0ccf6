#pragma once
// The self-update: asks the backend whether a newer build exists, proves the announcement
// genuine (nucleu/semnatura_actualizare.h) before a single byte of the installer is fetched,
// downloads and checks the installer (nucleu/actualizare/descarcare_actualizare.h), saves the
// window's state, starts the installer detached and ends the program through its orderly exit.
//
// Two kinds of checks:
//  - automatic (6 s after a main frame starts, every 6 hours, and when the application comes
//    back to the foreground): a newer build is installed at once, silently; a failed download
//    is only reported, a failed check or a refused announcement not even that;
//  - manual (the account page): the outcome is told, what is new is shown, and the user is
//    asked first; a mandatory update cannot be declined.
// The download is bounded in size and time (nucleu/actualizare/descarcare_actualizare.h), and
// its progress dialog's "Renunță" stops it, so no download holds the later checks up.
//
//   Actualizare::urmareste(cadru);                     // once per frame; binds nothing twice
//   neasteptat(Actualizare::verifica(cadru, true));    // "Caută actualizare"
//   Actualizare::reluat();                             // the application came back to the foreground
//
// The watcher (the 6-hour timer, and the foreground through reluat) belongs to the application,
// not to the frame that started it: it acts through the context of the latest `urmareste`, so a
// lock or a sign-out that replaces the main frame does not end the automatic checks.
//
// All of it runs on the UI thread; one check at a time (a check started meanwhile returns at
// once). After every wait the context is checked before anything is shown.
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>

class Ceas;

class Actualizare {
public:
    static constexpr qint64 pauzaSecunde = 10800;          // between two automatic checks
    static constexpr qint64 pauzaObligatorieSecunde = 3;   // the same while an update is mandatory
    static constexpr std::chrono::milliseconds perioada {21600000}; // the watcher's period
    static constexpr int latimeDialog = 460;
    static constexpr int latimeProgres = 360;

    static inline const QString textLaZi = QStringLiteral("Ai cea mai nouă versiune.");
    static inline const QString textNuAmPutut = QStringLiteral("Nu am putut verifica acum. Încearcă mai târziu.");
    static inline const QString textSemnatura =
        QStringLiteral("Actualizarea nu are semnătura Ostrel validă; nu se instalează. Încearcă mai târziu.");
    static inline const QString textPornire = QStringLiteral("Se pornește…");
    // The progress dialog's button that stops the download (its partial file removed), and what
    // is said after it.
    static inline const QString textRenunta = QStringLiteral("Renunță");
    static inline const QString textOprita = QStringLiteral("Actualizarea a fost oprită. O poți relua din Cont.");
    static inline const QString cheieAmanat = QStringLiteral("upd_amanat");
    static inline const QString etichetaNoutati = QStringLiteral("actualizare: noutăți");
    // Reports of failed silent installs.
    static inline const QString etichetaAutomata = QStringLiteral("actualizare automată Linux");

    // One check. Returns when it is over; after a successful start of the installer the
    // program is ending and no further check runs.
    static QCoro::Task<> verifica(QWidget* context, bool manual = false);
    // Starts the automatic checks once per run (the 6-hour timer, and reluat); every call makes
    // `context` the one they act through.
    static void urmareste(QWidget* context);
    // The application became resumed: an automatic check, once urmareste has run, while its
    // context exists.
    static void reluat();

    // Verifies, downloads, checks and installs. True: the announcement failed its checks (not
    // to be offered again in this check); false: the download or the file failed. On success
    // the program ends and this never completes.
    static QCoro::Task<bool> _descarcaSiInstaleaza(QWidget* context, QString url, qint64 build, QString sha256,
                                                   QString semn, bool tacut = false);
    // A transient message of the nearest page.
    static void _mesaj(QWidget* context, const QString& text);

    // What the flow asks of the desktop program. Empty members have a default: no window
    // state to save; the orderly exit of the things to finish (nucleu/incheiere.h) and then
    // the end of the event loop with code 0; the installer started as
    // actualizare::pornesteInstalator does.
    struct Legaturi {
        std::function<QCoro::Task<>()> salveazaStare;
        std::function<QCoro::Task<>()> iesire;
        std::function<bool(const QString& cale)> pornesteInstalator;
    };
    static Legaturi& legaturi();

    // State, for tests and the account page.
    static bool ruleaza();
    static bool obligatorie();
    // Tests: the clock of the throttle and of the watcher (the system's when null), and the
    // state of a fresh run.
    static void seteazaCeas(Ceas* ceas);
    static void reseteaza();
};
