#pragma once
#include <QMainWindow>

// The one main window of the program. It is created hidden and shown only once the
// application has put its first screen in it, so no empty window is ever visible.
// Destroying it ends the event loop (the application destroys it on exit from the tray).
class FereastraGazda final : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int x0 = 10, y0 = 10, latime = 1360, inaltime = 860;

    FereastraGazda();
    // Shows the window in its normal state at the next turn of the event loop, after the
    // first screen has been laid out.
    void arataLaPrimulCadru();
};
