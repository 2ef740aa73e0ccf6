// A library planted where the host must never load it from (the working folder, under the
// names the host loads): when anything loads it, it leaves a file beside itself named after
// itself with ".incarcata" added. It exports nothing.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE modul, DWORD motiv, LPVOID)
{
    if (motiv != DLL_PROCESS_ATTACH)
        return TRUE;
    wchar_t cale[MAX_PATH + 16];
    const DWORD n = GetModuleFileNameW(modul, cale, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return TRUE;
    lstrcatW(cale, L".incarcata");
    const HANDLE f = CreateFileW(cale, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f != INVALID_HANDLE_VALUE)
        CloseHandle(f);
    return TRUE;
}
