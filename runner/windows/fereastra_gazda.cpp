/*
 * Ties the life of the engine's controller to that of the native window. OnWindowCreated builds
 * the controller and wires it up, HandleMessage offers it messages while it exists, and both
 * destruction paths release it through one helper. That helper does nothing when viewController is
 * null, so repeated calls are harmless.
 */
#include "fereastra_gazda.h"

#include "servicii_gazda.h"

#include <vector>

HostWindow::HostWindow(const OstrelMotor& motor, const EngineProject& proiect)
    : motor(motor)
    , project(proiect)
{
}

// The base destructor's Teardown no longer reaches this class's OnWindowDestroyed override, so the
// controller is released here.
HostWindow::~HostWindow()
{
    elibereazaControlorul();
}

void HostWindow::elibereazaControlorul()
{
    if (!viewController)
        return;
    OstrelControlor* c = viewController;
    // Cleared before the release, so a message arriving while the engine shuts down skips it in
    // HandleMessage.
    viewController = nullptr;
    motor.elibereaza(c);
}

bool HostWindow::OnWindowCreated()
{
    if (!Win32Window::OnWindowCreated())
        return false;
    const RECT client = ClientArea();
    std::vector<const char*> argumente;
    const OstrelProiect proiect = vedereC(project, argumente);
    OstrelControlor* nou = motor.creeaza(&proiect, client.right - client.left, client.bottom - client.top);
    elibereazaControlorul();
    viewController = nou;
    // A controller without an engine stays in viewController, so the usual release still frees it.
    if (!viewController || !motor.areMotor(viewController))
        return false;
    const HWND vedere = motor.vedere(viewController);
    if (!vedere)
        return false;
    // Every plug-in is in place before the application can draw anything.
    for (const ServiciuGazda& s : serviciiGazda)
        motor.inregistreazaServiciu(viewController, s.tip, s.nume);
    AttachContent(vedere);
    motor.laUrmatorulCadru(viewController, &HostWindow::laPrimulCadru, this);
    motor.redeseneaza(viewController);
    return true;
}

// The release of the controller cancels this call, and the window object releases its
// controller before it goes, so the window is alive whenever the call comes.
void HostWindow::laPrimulCadru(void* fereastra)
{
    static_cast<HostWindow*>(fereastra)->Reveal();
}

LRESULT HostWindow::HandleMessage(HWND fereastra, UINT mesaj, WPARAM w, LPARAM l)
{
    if (viewController) {
        LRESULT rezultat = 0;
        if (motor.mesajFereastra(viewController, fereastra, mesaj, w, l, &rezultat))
            return rezultat;
    }
    // Tested again because handling the message above can destroy the window and release the
    // controller.
    if (mesaj == WM_FONTCHANGE && viewController)
        motor.reincarcaFonturi(viewController);
    return Win32Window::HandleMessage(fereastra, mesaj, w, l);
}

void HostWindow::OnWindowDestroyed()
{
    elibereazaControlorul();
    Win32Window::OnWindowDestroyed();
}
