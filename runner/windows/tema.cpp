/*
 * Reads the user's choice of light or dark apps and passes it to the window manager through a
 * replaceable function pointer, which starts as the real call.
 */
#include "tema.h"

namespace {

HRESULT prinDwm(HWND fereastra, DWORD atribut, const void* valoare, DWORD marime)
{
    using Functie = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
    // The lambda runs once, at the first call, so a failed load is remembered too and later calls
    // keep returning E_NOTIMPL.
    static const Functie functie = []() -> Functie {
        const HMODULE dwm = LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!dwm)
            return nullptr;
        return reinterpret_cast<Functie>(reinterpret_cast<void*>(GetProcAddress(dwm, "DwmSetWindowAttribute")));
    }();
    return functie ? functie(fereastra, atribut, valoare, marime) : E_NOTIMPL;
}

SeteazaAtributFereastra seteazaAtribut = prinDwm;

} // namespace

SeteazaAtributFereastra inlocuiesteSeteazaAtribut(SeteazaAtributFereastra functie)
{
    const SeteazaAtributFereastra fosta = seteazaAtribut;
    // Null puts the real call back, so the pointer can be called without a check.
    seteazaAtribut = functie ? functie : prinDwm;
    return fosta;
}

void ApplySystemTheme(HWND fereastra)
{
    DWORD luminoasa = 0;
    DWORD marime = sizeof luminoasa;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &luminoasa, &marime)
        != ERROR_SUCCESS)
        return;
    const BOOL intunecata = luminoasa == 0 ? TRUE : FALSE;
    seteazaAtribut(fereastra, atributTitluIntunecat, &intunecata, sizeof intunecata);
}
