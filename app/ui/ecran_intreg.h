#pragma once
// A page's full-screen layout over the whole display, as full screen is everywhere else in the
// program: while a page holds it, its window is in full screen and every dialog that holds the
// page fills its navigator (the barrier's margins and the dialog's own size set aside); when the
// page gives it back, or goes, the dialogs take their size again and the window leaves full
// screen, unless it was in full screen before the page took it.
//
//   ui::ocupaEcranul(pagina, true);    // the page's full-screen layout starts
//   ui::ocupaEcranul(pagina, false);   // and ends (also done when the page is destroyed)
//
// The window's full screen goes through the hook the start-up sets (the desktop's window
// service, which keeps the window's placement); without one, through the top-level widget's
// own window state. UI thread only; one holder at a time (a second page taking it replaces the
// first, which then gives back nothing).
#include <functional>

class QWidget;

namespace ui {

void ocupaEcranul(QWidget* pagina, bool da);
// Whether `pagina` holds the whole display now.
bool ocupaEcranul(const QWidget* pagina);

// How the window goes in and out of full screen, and whether it is in it now.
struct FereastraCompleta {
    std::function<void(bool)> seteaza;
    std::function<bool()> este;
};
void seteazaFereastraCompleta(FereastraCompleta f);

// Marks a dialog's layer as one that fills its navigator while a page inside it holds the whole
// display (the navigator's dialog layers do it themselves).
inline constexpr const char* proprietatePlin = "ui_plin";

} // namespace ui
