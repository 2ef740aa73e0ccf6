#pragma once
// A generic top-level window of the host. It registers its window class once per process and
// unregisters it when the last Win32Window object is gone; it creates its native window
// hidden, placed and sized in logical pixels scaled to the DPI of the monitor nearest to its
// origin; it follows a change of DPI to the rectangle Windows suggests, without activating the
// window; its title bar follows the user's app theme (tema.h) and changes of it; it keeps one
// child window, its content, covering the whole client area and given the keyboard focus
// whenever the window is activated; and, when asked, its destruction ends the message loop.
//
// Everything runs on the UI thread. Derived classes hook in through OnWindowCreated (may refuse
// the window), OnWindowDestroyed and HandleMessage (call the base for what they do not take).
#include <windows.h>

#include <string>

class Win32Window {
public:
    struct Origine {
        int x = 0, y = 0;
    };
    struct Marime {
        int latime = 0, inaltime = 0;
    };

    // The window class's fixed name.
    static constexpr const wchar_t* numeClasa = L"OstrelZadedaFereastra";

    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Creates the native window, hidden, with `titlu`, at `origine` with `marime` (logical
    // pixels, scaled to the monitor's DPI and cut toward zero); an earlier window of this
    // object is destroyed first. True when the window exists and OnWindowCreated accepted it.
    bool Open(const std::wstring& titlu, Origine origine, Marime marime);
    // Shows the window in the normal state; whether it was visible before.
    bool Reveal();
    // Destroys the native window, if any, and unregisters the class when no Win32Window
    // object is alive.
    void Teardown();
    // Makes `fereastra` the content: a child of this window covering its client area, with the
    // keyboard focus.
    void AttachContent(HWND fereastra);
    // When set, the window's destruction posts the quit message.
    void SetQuitWhenClosed(bool da);
    // The client rectangle, in physical pixels.
    RECT ClientArea() const;

    HWND Handle() const { return handle; }
    HWND Content() const { return content; }
    static int LiveWindowCount() { return liveWindowCount; }
    static bool ClassRegistered() { return classRegistered; }

protected:
    // A message of the window. The base handles WM_DESTROY, WM_DPICHANGED, WM_SIZE,
    // WM_ACTIVATE and WM_DWMCOLORIZATIONCOLORCHANGED, and leaves the rest to DefWindowProcW.
    virtual LRESULT HandleMessage(HWND fereastra, UINT mesaj, WPARAM w, LPARAM l);
    // The native window exists (hidden, themed); false refuses it and Open fails.
    virtual bool OnWindowCreated();
    // The native window is going, or a new one is about to be made.
    virtual void OnWindowDestroyed();

private:
    static LRESULT CALLBACK WindowProcedure(HWND fereastra, UINT mesaj, WPARAM w, LPARAM l);
    static void inregistreazaClasa();
    static void renuntaLaClasaNefolosita();
    void umpleZonaClient();

    static inline int liveWindowCount = 0;
    static inline bool classRegistered = false;

    bool quitWhenClosed = false;
    HWND handle = nullptr;
    HWND content = nullptr;
};
