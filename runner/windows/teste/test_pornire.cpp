// The host's start-up steps in a real process: sonda_pornire.exe (a GUI program) is started
// here as Windows starts a program, from a folder whose name has blanks and a Romanian letter,
// with no console to inherit. It reports the console it ended up with and the arguments that
// reached it.
#include "unelte.h"
#include "verifica.h"
#include "versiune_program.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

struct Raport {
    DWORD cod = 0xFFFFFFFF;
    std::string consola;
    std::string areConsola;
    std::vector<std::string> argumente;
};

// Runs the debugger's side until the debugged process ends: every event is let through.
void depaneaza(DWORD proces)
{
    for (;;) {
        DEBUG_EVENT e {};
        if (!WaitForDebugEvent(&e, 60000)) {
            DebugActiveProcessStop(proces);
            return;
        }
        DWORD continuare = DBG_CONTINUE;
        if (e.dwDebugEventCode == EXCEPTION_DEBUG_EVENT && e.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT)
            continuare = DBG_EXCEPTION_NOT_HANDLED;
        if (e.dwDebugEventCode == CREATE_PROCESS_DEBUG_EVENT && e.u.CreateProcessInfo.hFile)
            CloseHandle(e.u.CreateProcessInfo.hFile);
        if (e.dwDebugEventCode == LOAD_DLL_DEBUG_EVENT && e.u.LoadDll.hFile)
            CloseHandle(e.u.LoadDll.hFile);
        const bool gata = e.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT;
        ContinueDebugEvent(e.dwProcessId, e.dwThreadId, continuare);
        if (gata)
            return;
    }
}

Raport porneste(const std::wstring& program, const std::wstring& raport, const std::wstring& argumente, bool depanator)
{
    DeleteFileW(raport.c_str());
    std::wstring linie = L"\"" + program + L"\" " + argumente;
    STARTUPINFOW si {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi {};
    Raport r;
    if (!CreateProcessW(program.c_str(), linie.data(), nullptr, nullptr, FALSE, depanator ? DEBUG_ONLY_THIS_PROCESS : 0,
                        nullptr, nullptr, &si, &pi))
        return r;
    if (depanator)
        depaneaza(pi.dwProcessId);
    if (WaitForSingleObject(pi.hProcess, 60000) != WAIT_OBJECT_0)
        TerminateProcess(pi.hProcess, 0xDEAD);
    GetExitCodeProcess(pi.hProcess, &r.cod);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);

    for (const std::string& rand : unelte::randuri(unelte::citesteFisier(raport))) {
        const std::size_t egal = rand.find('=');
        const std::string cheie = rand.substr(0, egal), valoare = rand.substr(egal + 1);
        if (cheie == "consola")
            r.consola = valoare;
        else if (cheie == "are_consola")
            r.areConsola = valoare;
        else if (cheie == "argument")
            r.argumente.push_back(unelte::dinHex(valoare));
    }
    return r;
}

} // namespace

int main()
{
    // What the probes start with: no console to inherit, as a program started from the
    // desktop shell. (This program's own output goes on to the test run.)
    FreeConsole();

    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring dosar = std::wstring(temp) + L"ostrel pornire \x0103";
    CreateDirectoryW(dosar.c_str(), nullptr);
    const std::wstring sonda = dosar + L"\\sonda_pornire.exe";
    const std::wstring raport = dosar + L"\\raport.txt";
    verifica::adevarat("sonda copiată", CopyFileW((dosarulProgramului() + L"\\sonda_pornire.exe").c_str(), sonda.c_str(), FALSE));
    SetEnvironmentVariableW(L"OSTREL_SONDA_RAPORT", raport.c_str());

    struct Caz {
        const char* nume;
        std::wstring argumente;
        std::vector<std::string> asteptat;
    };
    const Caz cazuri[] = {
        {"a, \"b c\", ă", L"a \"b c\" \x0103", {"a", "b c", "\xC4\x83"}},
        {"surogat singur", L"a \xD800 \"b c\"", {"a", "", "b c"}},
        {"fără argumente", L"", {}},
        {"argument gol la început", L"\"\" x", {"", "x"}},
    };
    for (const Caz& c : cazuri) {
        const std::string nume = std::string("pornire fără consolă, ") + c.nume;
        const Raport r = porneste(sonda, raport, c.argumente, false);
        verifica::egal(nume + ": cod de ieșire", r.cod, DWORD(0));
        verifica::egal(nume + ": argumente", r.argumente, c.asteptat);
        verifica::egal(nume + ": decizia", r.consola, std::string("niciuna"));
        verifica::egal(nume + ": nicio consolă creată", r.areConsola, std::string("0"));
    }

    // Under a debugger, without a console: a new console.
    const Raport r = porneste(sonda, raport, L"d", true);
    verifica::egal("sub depanator: cod de ieșire", r.cod, DWORD(0));
    verifica::egal("sub depanator: decizia", r.consola, std::string("noua"));
    verifica::egal("sub depanator: are consolă", r.areConsola, std::string("1"));
    verifica::egal("sub depanator: argumente", r.argumente, std::vector<std::string> {"d"});

    DeleteFileW(raport.c_str());
    DeleteFileW(sonda.c_str());
    RemoveDirectoryW(dosar.c_str());
    return verifica::rezultat();
}
