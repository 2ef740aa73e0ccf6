#pragma once
// The one root of the desktop program. It creates and keeps the session object of the run
// (`AppState`, with the app lock installed), starts it, applies the desktop theme, and shows
// the one full-window screen that the session's state names:
//
//   pornire        the start screen (EcranPC, the connection check and its countdown)
//   blocat         the lock screen (EcranPC with the lock flag)
//   autentificare  the sign-in screen
//   legal          the legal acceptance gate
//   gata           the main frame
//
// A screen of the same kind is kept when the session notifies again; the start and lock
// screens are one widget. The main frame is made when the session becomes ready and thrown
// away (with its page and players) when it leaves that state.
//
// Everything sits on one navigator, the program's root navigator (`navCheie()`): the first
// route holds the screen, dialogs and pushed pages go above it. Before the lock screen shows,
// every route above the first is closed.
//
// In use (the desktop start-up, once the window is ready):
//   pasi.aplicatie = [servicii](QMainWindow* f) { arataAplicatiaPC(f, servicii); };
// The sign-in screen and the main frame are the program's own (LoginPC, CadruPC); the legal
// gate plugs in when it exists:
//   AplicatiePC::ecrane().legal = [](AppState& s) { return new LegalAcceptare(s, ...); };
// An empty function shows a plain stand-in with the screen's title.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class AppState;
class Ceas;
class QMainWindow;
enum class Stare;

namespace platforma {
class Servicii;
}
namespace ui {
class Navigator;
}

class AplicatiePC : public QWidget {
    Q_OBJECT
public:
    // The screens that other pieces of the program provide, each made with the session.
    struct Ecrane {
        std::function<QWidget*(AppState&)> autentificare; // the sign-in screen
        std::function<QWidget*(AppState&)> legal;         // the legal gate, in `culoriLegal`
        std::function<QWidget*(AppState&)> cadru;         // the main frame
    };
    // The program's screens: the sign-in screen, the legal gate and the main frame.
    static Ecrane& ecrane();

    // The colours of the legal gate on the desktop, in the order of its colour set's fields:
    // card, line, text, muted, brand, success, error, amber, background.
    static constexpr std::array<quint32, 9> culoriLegal {0xFF111722, 0xFF2A3445, 0xFFE6EAF0, 0xFF8B97AA, 0xFFD71920,
                                                        0xFF22C55E, 0xFFF87171, 0xFFFBBF24, 0xFF161D2A};

    // The kinds of screen the root shows.
    enum class Tip { ecran, autentificare, legal, cadru };
    static Tip tipPentru(Stare s);

    // `servicii` gives the system verification for the app lock (none: the PIN alone);
    // `ceas` times the session and the screens (the system's clock when null).
    explicit AplicatiePC(platforma::Servicii* servicii, Ceas* ceas = nullptr, Ecrane ecrane = AplicatiePC::ecrane(),
                         QWidget* parinte = nullptr);
    ~AplicatiePC() override;

    // Starts the run: the compact-rows setting is read and the session starts, neither
    // waited for. Once; later calls do nothing.
    void porneste();

    AppState& stare() const { return *stare_; }
    ui::Navigator* navigator() const { return nav_; }
    // The screen shown, and its kind.
    QWidget* ecran() const { return ecran_; }
    Tip tip() const { return tip_; }

    // Texts of the stand-ins and of the system verification's prompt.
    static QString titluInlocuitor(Tip tip);
    static QString titluParola();

Q_SIGNALS:
    // A screen of another kind took the place of the previous one.
    void ecranSchimbat();

private:
    void construieste();
    QWidget* fa(Tip tip);

    Ecrane ecrane_;
    std::unique_ptr<AppState> stare_;
    ui::Navigator* nav_ = nullptr;
    QWidget* acasa_ = nullptr;
    QPointer<QWidget> ecran_;
    Tip tip_ = Tip::ecran;
    std::optional<Stare> ultimaStare_;
    bool pornit_ = false;
};

// The root navigator of the run (the application-wide `navCheie`); null before the root
// exists and after it goes.
ui::Navigator* navCheie();

// Puts a new application root into the window and starts it.
AplicatiePC* arataAplicatiaPC(QMainWindow* fereastra, platforma::Servicii* servicii);
