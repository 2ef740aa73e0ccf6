#include "fereastra_win32.h"

#include "dpi.h"
#include "tema.h"

namespace {

// The frame and title bar scale with the monitor's DPI where User32 can do it. User32 is
// already loaded (the window is being created through it), so it is looked up, never loaded by
// name.
void scalareNonClient(HWND fereastra)
{
    using Functie = BOOL(WINAPI*)(HWND);
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (!user32)
        return;
    const auto functie
        = reinterpret_cast<Functie>(reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (functie)
        functie(fereastra);
}

} // namespace

Win32Window::Win32Window()
{
    ++liveWindowCount;
}

Win32Window::~Win32Window()
{
    --liveWindowCount;
    Teardown();
}

void Win32Window::inregistreazaClasa()
{
    if (classRegistered)
        return;
    const HINSTANCE modul = GetModuleHandleW(nullptr);
    WNDCLASSEXW clasa {};
    clasa.cbSize = sizeof clasa;
    clasa.style = CS_HREDRAW | CS_VREDRAW;
    clasa.lpfnWndProc = WindowProcedure;
    clasa.hInstance = modul;
    clasa.hIcon = LoadIconW(modul, MAKEINTRESOURCEW(101));
    clasa.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    clasa.lpszClassName = numeClasa;
    classRegistered = RegisterClassExW(&clasa) != 0;
}

// The class goes with the last window object. Unregistering fails while a window of the class
// still exists (the last object's window during its own WM_DESTROY): the class then stays
// marked as registered, and the object's Teardown, after the window is gone, unregisters it.
void Win32Window::renuntaLaClasaNefolosita()
{
    if (liveWindowCount == 0 && classRegistered && UnregisterClassW(numeClasa, GetModuleHandleW(nullptr)))
        classRegistered = false;
}

bool Win32Window::Open(const std::wstring& titlu, Origine origine, Marime marime)
{
    Teardown();
    inregistreazaClasa();

    const UINT dpi = dpiMonitor(MonitorFromPoint(POINT {origine.x, origine.y}, MONITOR_DEFAULTTONEAREST));
    const HWND fereastra = CreateWindowExW(0, numeClasa, titlu.c_str(), WS_OVERLAPPEDWINDOW, laDpi(origine.x, dpi),
                                           laDpi(origine.y, dpi), laDpi(marime.latime, dpi), laDpi(marime.inaltime, dpi),
                                           nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!fereastra)
        return false;
    ApplySystemTheme(fereastra);
    return OnWindowCreated();
}

bool Win32Window::Reveal()
{
    return handle && ShowWindow(handle, SW_SHOWNORMAL);
}

void Win32Window::Teardown()
{
    OnWindowDestroyed();
    if (handle) {
        DestroyWindow(handle);
        handle = nullptr;
    }
    renuntaLaClasaNefolosita();
}

void Win32Window::AttachContent(HWND fereastra)
{
    content = fereastra;
    SetParent(content, handle);
    umpleZonaClient();
    SetFocus(content);
}

void Win32Window::SetQuitWhenClosed(bool da)
{
    quitWhenClosed = da;
}

RECT Win32Window::ClientArea() const
{
    RECT r {};
    GetClientRect(handle, &r);
    return r;
}

bool Win32Window::OnWindowCreated()
{
    return true;
}

void Win32Window::OnWindowDestroyed() {}

void Win32Window::umpleZonaClient()
{
    const RECT r = ClientArea();
    MoveWindow(content, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

LRESULT CALLBACK Win32Window::WindowProcedure(HWND fereastra, UINT mesaj, WPARAM w, LPARAM l)
{
    if (mesaj == WM_NCCREATE) {
        auto* obiect = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        SetWindowLongPtrW(fereastra, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(obiect));
        scalareNonClient(fereastra);
        obiect->handle = fereastra;
        return DefWindowProcW(fereastra, mesaj, w, l);
    }
    if (auto* obiect = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(fereastra, GWLP_USERDATA)))
        return obiect->HandleMessage(fereastra, mesaj, w, l);
    return DefWindowProcW(fereastra, mesaj, w, l);
}

LRESULT Win32Window::HandleMessage(HWND fereastra, UINT mesaj, WPARAM w, LPARAM l)
{
    switch (mesaj) {
    case WM_DESTROY:
        handle = nullptr;
        OnWindowDestroyed();
        renuntaLaClasaNefolosita();
        if (quitWhenClosed)
            PostQuitMessage(0);
        return 0;
    case WM_DPICHANGED: {
        const RECT* sugerat = reinterpret_cast<const RECT*>(l);
        SetWindowPos(fereastra, nullptr, sugerat->left, sugerat->top, sugerat->right - sugerat->left,
                     sugerat->bottom - sugerat->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SIZE:
        if (content)
            umpleZonaClient();
        return 0;
    case WM_ACTIVATE:
        if (content)
            SetFocus(content);
        return 0;
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        ApplySystemTheme(fereastra);
        return 0;
    default:
        // The window the message came for: once WM_DESTROY has cleared `handle`, the window's
        // last messages (WM_NCDESTROY) still need their default handling.
        return DefWindowProcW(fereastra, mesaj, w, l);
    }
}
