#pragma once
// A window's title bar follows the user's app theme: dark when the user chose dark apps, light
// when light, the system's own look when the choice cannot be read.
#include <windows.h>

// The window attribute that asks for a dark title bar (DWMWA_USE_IMMERSIVE_DARK_MODE).
inline constexpr DWORD atributTitluIntunecat = 20;

// Reads the DWORD "AppsUseLightTheme" under the current user's
// Software\Microsoft\Windows\CurrentVersion\Themes\Personalize and, only when it can be read,
// sets the attribute to a 4-byte boolean: true when the value is 0 (dark apps), false for any
// other value. A missing value, or one of another type, leaves the title bar as it is.
void ApplySystemTheme(HWND fereastra);

// The seam around DwmSetWindowAttribute: the function that sets a window attribute. The one in
// place at start loads the desktop window manager's library from the system folder (never by a
// search that could reach the working folder) the first time it is needed, keeps it for the
// rest of the process, and sets nothing where it is missing. Tests put a recorder here.
// Returns the function that was in place.
using SeteazaAtributFereastra = HRESULT (*)(HWND fereastra, DWORD atribut, const void* valoare, DWORD marime);
SeteazaAtributFereastra inlocuiesteSeteazaAtribut(SeteazaAtributFereastra functie);
