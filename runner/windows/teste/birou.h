#pragma once
// A desktop of the tests' own, of a given size. Under wine a desktop other than the default one
// is a virtual desktop, drawn inside one window of the test display: its size is read from the
// user's registry when it is first used, and windows on it are not the display's own, so showing
// and activating them does not wait on a display without a window manager. (Windows ignores the
// size.)
#include <windows.h>

#include <string>

inline void marimeBirou(const wchar_t* nume, const wchar_t* marime)
{
    HKEY cheie = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\Explorer\\Desktops", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &cheie, nullptr)
        != ERROR_SUCCESS)
        return;
    RegSetValueExW(cheie, nume, 0, REG_SZ, reinterpret_cast<const BYTE*>(marime),
                   DWORD((std::wstring(marime).size() + 1) * sizeof(wchar_t)));
    RegCloseKey(cheie);
}

// Moves the calling thread, which must have no window yet, onto the desktop `nume`.
inline bool treciPeBirou(const wchar_t* nume, const wchar_t* marime)
{
    marimeBirou(nume, marime);
    const HDESK birou = CreateDesktopW(nume, nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    return birou && SetThreadDesktop(birou);
}
