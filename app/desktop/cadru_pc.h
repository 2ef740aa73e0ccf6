#pragma once
// The main frame of the desktop program, shown by the application root while the session is
// ready (`Stare::gata`): the top bar across the whole width, and below it the side menu and
// the current page, one of ten (pagini_pc.h). The current page is `NavPC::pagina`; a page
// change destroys the previous page with everything it holds (players, timers) and makes
// the new one afresh.
//
// The frame also binds the program-wide keyboard shortcuts (F11 full screen, F1 the
// shortcuts help, Esc out of full screen, Ctrl+1 … Ctrl+4 the first four pages), turns a
// tapped notification (`NotificariPC::deschide`) into a page change and, when it names an
// event, into the opening of that event, and runs a few delayed tasks after sign-in.
//
// In use (the application root):
//   auto* cadru = new CadruPC(appState);      // owns nothing of the session
//   NavPC::laLive(cameraId);                  // any screen: the wall, that camera enlarged
//   NavPC::laRedare({id1, id2}, moment);      // any screen: the recordings page
//   NavPC::pagina().seteaza(PaginiPC::cont);  // any screen: another page
// and once, at start-up, `folosesteFereastraPC(fereastra)` and the links of
// `CadruPC::legaturi()` that exist.
#include "desktop/nav_pc.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class AppState;
class Ceas;
class Temporizator;
class MeniuPC;
struct IntrareMeniuPC;

namespace platforma {
class Fereastra;
}

class CadruPC : public QWidget {
    Q_OBJECT
public:
    static constexpr int intarziereTurMs = 1200;
    static constexpr int intarziereActualizareMs = 6000;

    // `ceas` times the delayed tasks (the system's clock when null).
    explicit CadruPC(AppState& stare, QWidget* parinte = nullptr, Ceas* ceas = nullptr);
    ~CadruPC() override;

    // What the frame calls in other parts of the program. An empty function is a part that is
    // not there yet, and the frame does without it.
    struct Legaturi {
        // The top bar; without it the frame shows an empty bar of the same height.
        std::function<QWidget*(AppState&)> baraSus;
        // The shortcuts help dialog (F1).
        std::function<void(QWidget* context)> arataScurtaturi;
        // The welcome tour, desktop form (shows once per installation), 1.2 s after start.
        std::function<void(QWidget* context)> arataTurul;
        // 6 s after start, in this order, none waiting for another: the automatic update
        // check, the update watcher, and the what's-new notice for the platform word.
        std::function<void(QWidget* context)> verificaActualizare;
        std::function<void(QWidget* context)> urmaresteActualizari;
        std::function<void(QWidget* context, const QString& platforma)> arataCeENou;
        // Shows and focuses the window and resumes video if it was hidden to the tray.
        std::function<void()> arataFereastra;
        // An immediate notification poll, when a frame is made.
        std::function<void()> cereNotificari;
    };
    static Legaturi& legaturi();

    // The ten entries of the side menu, in page order.
    static QList<IntrareMeniuPC> intrariMeniu();

    AppState& stare() const { return stare_; }
    MeniuPC* meniu() const { return meniu_; }
    QWidget* baraSus() const { return bara_; }
    // The page shown and its index (0–9).
    QWidget* pagina() const { return pagina_; }
    int indexPagina() const { return index_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void schimbat_();
    void dinNotificare_();

    AppState& stare_;
    Ceas* ceas_;
    QWidget* bara_ = nullptr;
    MeniuPC* meniu_ = nullptr;
    QWidget* zona_ = nullptr;
    QPointer<QWidget> pagina_;
    int index_ = -1;
    bool focalizat_ = false;
    std::unique_ptr<Temporizator> tur_, actualizare_;
};

// The window manager that the full-screen functions use; the desktop start-up hands it over.
void folosesteFereastraPC(platforma::Fereastra* fereastra);
// Full screen on when off, off when on. Every failure is ignored.
void comutaEcranComplet();
// Leaves full screen when the window is in it. Every failure is ignored.
void iesiEcranComplet();

// How a tapped notification's payload is read: the page it opens and the event it names (0:
// none). Any value of any type may stand under any key.
struct TintaNotificare {
    int pagina = 3;
    qint64 eveniment = 0;
};
TintaNotificare tintaNotificare(const QVariantMap& payload);
