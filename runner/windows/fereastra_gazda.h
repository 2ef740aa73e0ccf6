#pragma once
// The main window, which hosts the UI engine. When its native window exists it asks the
// embedding (motor.h) for a view controller of the client area's size, registers the ten
// native plug-ins with the engine (servicii_gazda.h) and then makes the engine's view its
// content; it shows itself only at the engine's first frame, so no empty window is ever seen.
// Every message goes to the engine first; a system font change makes the engine reload its
// fonts; the engine is released when the window is destroyed.
#include "fereastra_win32.h"
#include "motor.h"
#include "proiect_motor.h"

class HostWindow : public Win32Window {
public:
    // `motor` is the embedding's table; it must outlive the window.
    HostWindow(const OstrelMotor& motor, const EngineProject& proiect);
    ~HostWindow() override;

protected:
    LRESULT HandleMessage(HWND fereastra, UINT mesaj, WPARAM w, LPARAM l) override;
    bool OnWindowCreated() override;
    void OnWindowDestroyed() override;

private:
    static void laPrimulCadru(void* fereastra);
    void elibereazaControlorul();

    const OstrelMotor& motor;
    EngineProject project;
    OstrelControlor* viewController = nullptr;
};
