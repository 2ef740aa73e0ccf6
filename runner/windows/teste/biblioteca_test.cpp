// Stands in for the application library in the host's tests (the real one, with its UI toolkit
// and video for Windows, is not built on these machines). It exports the engine interface
// (motor.h): its "view" is a child window that paints, its "engine" draws a first frame some
// time after the redraw that the host asks for, and it writes what it was asked into a log, one
// UTF-8 line per event:
//   creeaza <w> <h> | proiect <field> <value> | argument <hex of the UTF-8 bytes>
//   serviciu <kind> <name> atasata=<0|1>        (whether the view was already in the window)
//   cadru_cerut atasata=<0|1> | redesenare | cadru vizibila=<0|1> | dupa_cadru vizibila=<0|1>
//   aratata <title>                             (a top-level window of the process was shown)
//   mesaj <name>                                (a message the host offered, of those named below)
//   fereastra <x> <y> <w> <h>, titlu, clasa      (the main window at the first frame)
//   fonturi | eliberat vedere=<0|1> | plus the outcomes of the checks (OSTREL_TEST_VERIFICARI)
// Switches, from the environment:
//   OSTREL_TEST_JURNAL      the log file (appended to); without it nothing is logged
//   OSTREL_TEST_ESEC        "motor": a controller without an engine; "vedere": without a view
//   OSTREL_TEST_CADRU_MS    the first frame's delay after the redraw (default 150)
//   OSTREL_TEST_VERIFICARI  "1": after the first frame, resize, activate, change the fonts and
//                           send a message the engine takes, logging what the window did
//   OSTREL_TEST_IESIRE_MS   destroy the main window that long after the first frame (and the
//                           checks), as the application's exit from the tray menu does
#include "motor.h"
#include "unelte.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

struct OstrelControlor {
    bool motor = false;
    HWND parcare = nullptr; // a hidden window that holds the view until the host adopts it
    HWND vedere = nullptr;
    std::vector<std::pair<OstrelApelCadru, void*>> apeluri;
    std::vector<std::wstring> randuri; // what the view paints
    int cadre = 0;
};

namespace {

constexpr UINT_PTR ceasCadru = 1, ceasIesire = 2;
constexpr UINT mesajVerificari = WM_APP + 1;
constexpr UINT mesajPreluat = WM_APP + 0x2A; // the engine takes it (result 0x4F5A)
const wchar_t* const clasaVedere = L"OstrelTestVedere";
const wchar_t* const clasaParcare = L"OstrelTestParcare";

HMODULE modulul()
{
    HMODULE m = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&modulul), &m);
    return m;
}

std::wstring mediu(const wchar_t* nume)
{
    wchar_t valoare[1024];
    const DWORD n = GetEnvironmentVariableW(nume, valoare, 1024);
    return n > 0 && n < 1024 ? std::wstring(valoare, n) : std::wstring();
}

int mediuNumar(const wchar_t* nume, int implicit)
{
    const std::wstring v = mediu(nume);
    return v.empty() ? implicit : _wtoi(v.c_str());
}

using unelte::utf8;

void jurnal(const std::string& rand)
{
    static const std::wstring cale = mediu(L"OSTREL_TEST_JURNAL");
    if (cale.empty())
        return;
    const HANDLE f = CreateFileW(cale.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return;
    const std::string linie = rand + '\n';
    DWORD scris = 0;
    WriteFile(f, linie.data(), DWORD(linie.size()), &scris, nullptr);
    CloseHandle(f);
}

std::string dreptunghi(const RECT& r)
{
    return std::to_string(r.left) + ' ' + std::to_string(r.top) + ' ' + std::to_string(r.right - r.left) + ' '
         + std::to_string(r.bottom - r.top);
}

HWND radacina(const OstrelControlor* c)
{
    return GetAncestor(c->vedere, GA_ROOT);
}

std::string vizibila(const OstrelControlor* c)
{
    return IsWindowVisible(radacina(c)) ? "1" : "0";
}

std::string atasata(const OstrelControlor* c)
{
    return GetParent(c->vedere) != c->parcare ? "1" : "0";
}

// Which top-level windows of the process are shown, and when.
LRESULT CALLBACK laMesaj(int cod, WPARAM w, LPARAM l)
{
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(l);
    if (cod == HC_ACTION && m->message == WM_SHOWWINDOW && m->wParam && !(GetWindowLongW(m->hwnd, GWL_STYLE) & WS_CHILD)) {
        wchar_t titlu[256] = L"";
        GetWindowTextW(m->hwnd, titlu, 256);
        jurnal("aratata " + utf8(titlu));
    }
    return CallNextHookEx(nullptr, cod, w, l);
}

void vopseste(HWND fereastra, const OstrelControlor* c)
{
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(fereastra, &ps);
    RECT r;
    GetClientRect(fereastra, &r);
    // A vertical gradient from deep blue to teal, in bands.
    for (int i = 0; i < 64; ++i) {
        RECT banda = r;
        banda.top = r.top + (r.bottom - r.top) * i / 64;
        banda.bottom = r.top + (r.bottom - r.top) * (i + 1) / 64;
        const HBRUSH pensula = CreateSolidBrush(RGB(12 + i / 2, 32 + i * 2, 72 + i));
        FillRect(dc, &banda, pensula);
        DeleteObject(pensula);
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(236, 244, 255));
    const HFONT mare = CreateFontW(-40, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0,
                                   L"Tahoma");
    const HFONT mic = CreateFontW(-20, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY,
                                  0, L"Tahoma");
    const HGDIOBJ vechi = SelectObject(dc, mare);
    RECT text {r.left + 40, r.top + 32, r.right - 40, r.top + 90};
    DrawTextW(dc, L"Ostrel Zadeda \x2014 biblioteca de test", -1, &text, DT_LEFT | DT_SINGLELINE);
    SelectObject(dc, mic);
    text.top += 70;
    const std::wstring marime = L"Vedere: " + std::to_wstring(r.right - r.left) + L" \x00D7 " + std::to_wstring(r.bottom - r.top)
                              + L" pixeli, cadre desenate: " + std::to_wstring(c->cadre);
    for (const std::wstring& rand : c->randuri) {
        text.bottom = text.top + 28;
        DrawTextW(dc, rand.c_str(), -1, &text, DT_LEFT | DT_SINGLELINE);
        text.top += 28;
    }
    text.bottom = text.top + 28;
    text.top += 12;
    text.bottom += 12;
    DrawTextW(dc, marime.c_str(), -1, &text, DT_LEFT | DT_SINGLELINE);
    SelectObject(dc, vechi);
    DeleteObject(mare);
    DeleteObject(mic);
    EndPaint(fereastra, &ps);
}

// After the first frame: what the main window does with its content, seen from inside.
void verifica(OstrelControlor* c)
{
    const HWND principala = radacina(c);
    const auto acoperire = [&](const char* caz) {
        RECT client, vedere;
        GetClientRect(principala, &client);
        GetWindowRect(c->vedere, &vedere);
        MapWindowPoints(nullptr, principala, reinterpret_cast<POINT*>(&vedere), 2);
        jurnal(std::string(caz) + " client " + dreptunghi(client) + " vedere " + dreptunghi(vedere));
    };
    acoperire("acoperire_initiala");
    SetWindowPos(principala, nullptr, 0, 0, 1000, 700, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    acoperire("acoperire_redimensionata");

    // Another window of the application takes the activation, then the main window gets it back.
    const HWND alta = CreateWindowExW(0, clasaParcare, L"alta", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 200,
                                      nullptr, nullptr, modulul(), nullptr);
    SetActiveWindow(alta);
    jurnal(std::string("alta_activa activa=") + (GetActiveWindow() == alta ? "1" : "0")
           + " focus_vedere=" + (GetFocus() == c->vedere ? "1" : "0"));
    SetActiveWindow(principala);
    jurnal(std::string("principala_activa activa=") + (GetActiveWindow() == principala ? "1" : "0")
           + " focus_vedere=" + (GetFocus() == c->vedere ? "1" : "0"));
    DestroyWindow(alta);

    SendMessageW(principala, WM_FONTCHANGE, 0, 0);
    jurnal("mesaj_preluat " + std::to_string(SendMessageW(principala, mesajPreluat, 0, 0)));
}

// The main window as the first frame finds it.
void descrie(HWND principala)
{
    RECT r;
    GetWindowRect(principala, &r);
    jurnal("fereastra " + dreptunghi(r));
    wchar_t text[256] = L"";
    GetWindowTextW(principala, text, 256);
    jurnal("titlu " + utf8(text));
    GetClassNameW(principala, text, 256);
    jurnal("clasa " + utf8(text));
}

void cadru(OstrelControlor* c)
{
    if (++c->cadre == 1)
        descrie(radacina(c));
    jurnal("cadru vizibila=" + vizibila(c));
    const auto apeluri = std::move(c->apeluri);
    c->apeluri.clear();
    for (const auto& [apel, context] : apeluri)
        apel(context);
    jurnal("dupa_cadru vizibila=" + vizibila(c));
    InvalidateRect(c->vedere, nullptr, FALSE);
    if (c->cadre != 1)
        return;
    if (mediu(L"OSTREL_TEST_VERIFICARI") == L"1")
        PostMessageW(c->vedere, mesajVerificari, 0, 0);
    const int iesire = mediuNumar(L"OSTREL_TEST_IESIRE_MS", -1);
    if (iesire >= 0)
        SetTimer(c->vedere, ceasIesire, UINT(iesire), nullptr);
}

LRESULT CALLBACK procedura(HWND fereastra, UINT mesaj, WPARAM w, LPARAM l)
{
    auto* c = reinterpret_cast<OstrelControlor*>(GetWindowLongPtrW(fereastra, GWLP_USERDATA));
    switch (mesaj) {
    case WM_PAINT:
        if (c) {
            vopseste(fereastra, c);
            return 0;
        }
        break;
    case WM_SIZE:
        if (c)
            InvalidateRect(fereastra, nullptr, FALSE);
        return 0;
    case WM_TIMER:
        if (!c)
            break;
        KillTimer(fereastra, w);
        if (w == ceasCadru) {
            cadru(c);
        } else if (w == ceasIesire) {
            jurnal("iesire");
            // The controller is released on the way: nothing of it is touched afterwards.
            DestroyWindow(radacina(c));
        }
        return 0;
    default:
        if (mesaj == mesajVerificari && c) {
            verifica(c);
            return 0;
        }
        break;
    }
    return DefWindowProcW(fereastra, mesaj, w, l);
}

void inregistreazaClase()
{
    static bool gata = false;
    if (gata)
        return;
    WNDCLASSEXW clasa {};
    clasa.cbSize = sizeof clasa;
    clasa.lpfnWndProc = procedura;
    clasa.hInstance = modulul();
    clasa.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    clasa.lpszClassName = clasaVedere;
    RegisterClassExW(&clasa);
    clasa.lpfnWndProc = DefWindowProcW;
    clasa.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    clasa.lpszClassName = clasaParcare;
    RegisterClassExW(&clasa);
    gata = true;
}

OstrelControlor* creeaza(const OstrelProiect* p, int latime, int inaltime)
{
    inregistreazaClase();
    jurnal("creeaza " + std::to_string(latime) + ' ' + std::to_string(inaltime));
    jurnal("proiect resurse " + utf8(p->dosarResurse));
    jurnal("proiect icu " + utf8(p->fisierIcu));
    jurnal("proiect aplicatie " + utf8(p->bibliotecaAplicatie));
    jurnal(std::string("proiect intrare ") + p->punctIntrare);
    for (int i = 0; i < p->numarArgumente; ++i)
        jurnal("argument " + unelte::hex(p->argumente[i]));

    auto* c = new OstrelControlor;
    const std::wstring esec = mediu(L"OSTREL_TEST_ESEC");
    c->motor = esec != L"motor";
    c->parcare = CreateWindowExW(0, clasaParcare, L"", WS_OVERLAPPED, 0, 0, latime, inaltime, nullptr, nullptr, modulul(),
                                 nullptr);
    if (esec != L"vedere" && c->motor) {
        c->vedere = CreateWindowExW(0, clasaVedere, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, latime, inaltime,
                                    c->parcare, nullptr, modulul(), nullptr);
        SetWindowLongPtrW(c->vedere, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(c));
    }
    c->randuri.push_back(L"Argumente: " + std::to_wstring(p->numarArgumente));
    return c;
}

int areMotor(const OstrelControlor* c)
{
    return c->motor;
}

HWND vedere(const OstrelControlor* c)
{
    return c->vedere;
}

void inregistreazaServiciu(OstrelControlor* c, int tip, const char* nume)
{
    jurnal("serviciu " + std::to_string(tip) + ' ' + nume + " atasata=" + atasata(c));
    if (c->randuri.size() < 2)
        c->randuri.push_back(L"Servicii:");
    const std::string n = nume;
    c->randuri.back() += (c->randuri.back().back() == L':' ? L" " : L", ") + std::wstring(n.begin(), n.end());
}

void laUrmatorulCadru(OstrelControlor* c, OstrelApelCadru apel, void* context)
{
    jurnal("cadru_cerut atasata=" + atasata(c));
    c->apeluri.emplace_back(apel, context);
}

void redeseneaza(OstrelControlor* c)
{
    jurnal("redesenare");
    SetTimer(c->vedere, ceasCadru, UINT(mediuNumar(L"OSTREL_TEST_CADRU_MS", 150)), nullptr);
}

const char* numeMesaj(UINT mesaj)
{
    switch (mesaj) {
    case WM_SIZE: return "WM_SIZE";
    case WM_ACTIVATE: return "WM_ACTIVATE";
    case WM_FONTCHANGE: return "WM_FONTCHANGE";
    case WM_DPICHANGED: return "WM_DPICHANGED";
    case WM_DESTROY: return "WM_DESTROY";
    case mesajPreluat: return "preluat";
    default: return nullptr;
    }
}

int mesajFereastra(OstrelControlor*, HWND, UINT mesaj, WPARAM, LPARAM, LRESULT* rezultat)
{
    if (const char* nume = numeMesaj(mesaj))
        jurnal(std::string("mesaj ") + nume);
    if (mesaj != mesajPreluat)
        return 0;
    *rezultat = 0x4F5A;
    return 1;
}

void reincarcaFonturi(OstrelControlor*)
{
    jurnal("fonturi");
}

void elibereaza(OstrelControlor* c)
{
    // Whether the view still existed: it does while the main window is being destroyed, and
    // is gone with it when the release comes only later.
    const bool vedereaExista = c->vedere && IsWindow(c->vedere);
    jurnal(std::string("eliberat vedere=") + (vedereaExista ? "1" : "0"));
    if (vedereaExista)
        DestroyWindow(c->vedere);
    DestroyWindow(c->parcare);
    delete c;
}

const OstrelMotor tabel = {
    OSTREL_MOTOR_VERSIUNE, creeaza, areMotor, vedere, inregistreazaServiciu, laUrmatorulCadru, redeseneaza,
    mesajFereastra, reincarcaFonturi, elibereaza,
};

} // namespace

// The host calls this right after loading the library, before it makes any window: from here
// on, every top-level window that the UI thread shows is logged.
extern "C" __declspec(dllexport) const OstrelMotor* ostrel_motor(unsigned versiune)
{
    static const HHOOK carlig = SetWindowsHookExW(WH_CALLWNDPROC, laMesaj, nullptr, GetCurrentThreadId());
    static_cast<void>(carlig);
    return versiune == OSTREL_MOTOR_VERSIUNE ? &tabel : nullptr;
}
