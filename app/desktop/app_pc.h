#pragma once
// The desktop start-up (`pornestePC`): window options, the window put back where the user
// left it, shown and focused, its placement remembered, then the tray, the notification
// polling and the application root. Also the application's foreground and background: the
// window hidden to the tray or minimised is the background; shown or restored again, the
// foreground.
#include "servicii.h"
#include "nucleu/ceas.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QMainWindow;

// The window options of the program.
namespace FereastraPC {
inline constexpr int latimeMinima = 1100, inaltimeMinima = 680;
inline constexpr quint32 fundal = 0xFF0A0E15;
inline const QString titlu = QStringLiteral("Ostrel Zadeda");
// The longest the first showing waits for the stored placement.
inline constexpr std::chrono::milliseconds asteptareRestaurare {1500};
platforma::Fereastra::Optiuni optiuni();
} // namespace FereastraPC

// What the start-up hands over to parts of the program that other pieces provide. An empty
// function is a step that is not there (yet).
struct PasiPC {
    // The tray icon's start (`TavaPC.i.init()`); waited for.
    std::function<QCoro::Task<>()> tava;
    // The notification polling (`Push.init()`); started, not waited for.
    std::function<void()> notificari;
    // Puts the desktop application root into the window.
    std::function<void(QMainWindow*)> aplicatie;
};

// The last step of the application's start-up. Failures of the window steps are reported
// (context "PC: pornirea ferestrei") and the start goes on. `ceas` times the placement's
// save delay (the system's clock when null).
QCoro::Task<> pornestePC(platforma::Servicii* servicii, QMainWindow* fereastra, PasiPC pasi, Ceas* ceas = nullptr);

// The application's lifecycle as the session sees it.
enum class CicluViata { resumed, inactive, hidden, paused };

// Turns the window's events into lifecycle changes: hidden (to the tray) or minimised is
// `hidden`; shown or restored again after that is `resumed`. Focus changes are neither.
class CicluViataPC : public QObject {
    Q_OBJECT
public:
    static CicluViataPC& i();
    // Follows the window (again in tests, with another one).
    void urmareste(platforma::Fereastra* fereastra);
    bool inFundal() const { return inFundal_; }

Q_SIGNALS:
    void schimbat(CicluViata stare);

private:
    CicluViataPC() = default;
    void eveniment(platforma::Fereastra::Eveniment e);
    platforma::Fereastra* fereastra_ = nullptr;
    int ascultator_ = 0;
    bool inFundal_ = false;
};

// The session's rules for the return to the foreground: after more than 30 whole seconds
// away with a lock configured, a running session locks (every route above the first is
// closed); otherwise a running session refreshes quietly and the players resume.
class PrimPlan : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 secundeBlocare = 30;

    // What the rules ask of the session. Empty functions count as "no" and "nothing".
    struct Sesiune {
        std::function<bool()> blocajConfigurat; // a PIN, or the biometric switch with a biometric
        std::function<bool()> gata;             // the main frame is shown
        std::function<void()> inchideRutele;    // every route of the root navigator above the first
        std::function<void()> blocheaza;        // lock screen, then an unlock attempt not waited for
        std::function<void()> reimprospateaza;  // a quiet refresh, not waited for
    };

    // `ceas` gives the time (the system's when null).
    explicit PrimPlan(Sesiune sesiune, Ceas* ceas = nullptr, QObject* parinte = nullptr);
    // The rules over the one session of the run (`AppState::curent()`), when there is one.
    static Sesiune sesiuneaAplicatiei();

    void schimbare(CicluViata stare);
    const std::optional<QDateTime>& plecatLa() const { return plecatLa_; }

private:
    Sesiune s_;
    Ceas* ceas_;
    std::optional<QDateTime> plecatLa_;
};
