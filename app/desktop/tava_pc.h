#pragma once
// The tray icon and close-to-tray (`TavaPC::i()`): the program keeps running when the user
// closes its window, so that desktop notifications keep coming. The icon (tooltip "Ostrel
// Zadeda") opens the window on a left press; its menu holds "Deschide Ostrel Zadeda" and
// "Ieșire (opresc și notificările)", the only real exit. Closing the window hides it, stops
// every player (semnalOpreste) and, the first time in a run, tells the user through a local
// notification that the program still runs; showing it again resumes the players
// (semnalReia), once per hiding.
//
//   co_await TavaPC::i().init(tava, fereastra);  // the desktop start-up, waited for
//   co_await TavaPC::i().arata();                 // a tapped notification, the icon
//
// The exit is orderly (iesire): the icon goes, every talk ends with talk_stop, every local
// recording is stopped and saved, the store's writes finish (nucleu/incheiere.h, at most a few
// seconds), then the window is destroyed, which ends the program with code 0.
//
// Beyond the plain close-to-tray: where the desktop has no tray host an icon would never be
// seen, and a hidden window could never come back while the program ran on. There a close
// request ends the program through the orderly exit instead, and the missing tray is
// reported once per run ("PC: iconița de lângă ceas"). Closing is prevented in both cases, so
// that no close skips the orderly exit. Set-up failures are reported under that label and
// skip the steps after them; show, focus, hide and exit failures are ignored.
//
// UI thread only. arata may run twice at once (the icon and a notification): the hidden flag
// is cleared by the first, so semnalReia rises once.
#include "servicii.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QString>

#include <chrono>
#include <functional>

class TavaPC {
public:
    static inline const QString indiciu = QStringLiteral("Ostrel Zadeda");
    static inline const QString eticheta = QStringLiteral("PC: iconița de lângă ceas");
    static inline const QString titluAnunt = QStringLiteral("Ostrel Zadeda rulează în continuare");
    static inline const QString textAnunt =
        QStringLiteral("Notificările apar și cu fereastra închisă. Deschizi aplicația din iconița de lângă ceas.");
    static inline const QString cheieDeschide = QStringLiteral("deschide");
    static inline const QString cheieIesire = QStringLiteral("iesire");
    // The icon's menu, in order (an empty key is the separator).
    static QList<platforma::Tava::Element> meniu();
    // The program's icon, drawn at `latura` pixels.
    static QImage imagine(int latura = 64);

    static TavaPC& i();

    // Puts the icon up and turns the window's close into hiding. Never fails.
    QCoro::Task<> init(platforma::Tava* tava, platforma::Fereastra* fereastra);
    // Shows and focuses the window; resumes the players when this class had hidden it.
    QCoro::Task<> arata();
    // On a close request: hides the window (with the one-time notice), or, without a tray,
    // the orderly exit.
    QCoro::Task<> _ascunde();
    // A menu item by its key: "deschide" shows the window, "iesire" exits; others nothing.
    void alege(const QString& cheie);
    // The orderly exit; a second call while one runs does nothing.
    QCoro::Task<> iesire();

    bool ascunsa() const { return ascunsa_; }
    bool anuntata() const { return anuntata_; }
    bool iesind() const { return iesind_; }

    // Tests: the time limit of the exit's wait, and back to the state of a new run.
    std::chrono::milliseconds termenIesire {4000};
    void reseteaza();

private:
    TavaPC() = default;
    bool areTava() const;

    platforma::Tava* tava_ = nullptr;
    platforma::Fereastra* fereastra_ = nullptr;
    int ascultator_ = 0;
    bool iconita_ = false;  // the icon is up
    bool anuntata_ = false; // the one-time notice was shown in this run
    bool ascunsa_ = false;  // the window is hidden by this class (video stopped by it)
    bool fara_ = false;     // the missing tray was reported in this run
    bool iesind_ = false;
};
