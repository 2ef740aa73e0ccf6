// The Windows host program: prepares the process (console, COM), collects its command-line
// arguments for the application, and ends with an exit code. It adds no logic of its own.
#include "consola.h"
#include "utf8.h"

#include <windows.h>
#include <objbase.h>

// The arguments that Windows passes here are not used: the module instance is read where it
// is needed, the command line is read again with GetCommandLineW, and the window is always
// shown in its normal state.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    alegeConsola();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::vector<std::string> argumente = CommandLineArgumentsUtf8();
    static_cast<void>(argumente);
    // This build has no engine embedding to host the application in a main window yet, so it
    // ends the way a program whose main window cannot be opened ends: exit code 1, nothing
    // shown, COM left as it is.
    return 1;
}
