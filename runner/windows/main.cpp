// The Windows host program: prepares the process (library search, console, COM), describes to
// the engine's embedding where the engine's files and the application library lie, opens the
// one main window, runs the message loop until that window is gone, and ends with an exit
// code: 0 after the loop, 1 when the main window cannot be opened (no application library, no
// engine, no view, no native window). It adds no logic of its own and shows no message.
#include "biblioteca_aplicatie.h"
#include "consola.h"
#include "fereastra_gazda.h"
#include "proiect_motor.h"
#include "utf8.h"
#include "versiune_program.h"

#include <windows.h>
#include <objbase.h>

#include <memory>

// The arguments that Windows passes here are not used: the module instance is read where it
// is needed, the command line is read again with GetCommandLineW, and the window is always
// shown in its normal state.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    limiteazaCautareaBibliotecilor();
    alegeConsola();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    EngineProject proiect = proiectDin(dosarulProgramului(), L"data");
    proiect.argumente = CommandLineArgumentsUtf8();

    // Declared before the window, so that the window (and the engine it holds) goes first.
    const BibliotecaAplicatie aplicatie(proiect.bibliotecaAplicatie);
    if (!aplicatie.motor())
        return 1;
    auto fereastra = std::make_unique<HostWindow>(*aplicatie.motor(), proiect);
    // On failure COM is left as it is: the process ends here.
    if (!fereastra->Open(L"Ostrel Zadeda", {10, 10}, {1360, 860}))
        return 1;
    fereastra->SetQuitWhenClosed(true);

    // Ends at the quit message, which only the main window's destruction posts. -1 (an
    // invalid call) ends it too rather than spinning on the same error.
    MSG mesaj;
    while (GetMessageW(&mesaj, nullptr, 0, 0) > 0) {
        TranslateMessage(&mesaj);
        DispatchMessageW(&mesaj);
    }
    CoUninitialize();
    fereastra.reset();
    return 0;
}
