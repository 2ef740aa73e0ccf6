// A GUI program that runs the host's start-up steps that decide its console and collect its
// arguments, then writes what it got into the file that OSTREL_SONDA_RAPORT names, one line
// each: "consola=<parinte|noua|niciuna>", "are_consola=<0|1>", then "argument=<hex of the
// UTF-8 bytes>" per argument (so that an empty argument shows). test_pornire starts it.
#include "consola.h"
#include "unelte.h"
#include "utf8.h"

#include <windows.h>

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    const Consola consola = alegeConsola();
    const std::vector<std::string> argumente = CommandLineArgumentsUtf8();

    std::string raport = "consola=";
    raport += consola == Consola::Parinte ? "parinte" : consola == Consola::Noua ? "noua" : "niciuna";
    raport += "\nare_consola=";
    DWORD procese[4];
    raport += GetConsoleProcessList(procese, 4) > 0 ? "1" : "0"; // 0 when there is no console
    raport += '\n';
    for (const std::string& a : argumente)
        raport += "argument=" + unelte::hex(a) + '\n';

    wchar_t cale[MAX_PATH * 4];
    const DWORD n = GetEnvironmentVariableW(L"OSTREL_SONDA_RAPORT", cale, MAX_PATH * 4);
    if (n == 0 || n >= MAX_PATH * 4)
        return 2;
    const HANDLE f = CreateFileW(cale, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return 3;
    DWORD scris = 0;
    const bool ok = WriteFile(f, raport.data(), static_cast<DWORD>(raport.size()), &scris, nullptr) && scris == raport.size();
    CloseHandle(f);
    return ok ? 0 : 4;
}
