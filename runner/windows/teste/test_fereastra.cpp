// The host's generic window in this process: the DPI scaling as a table, the hidden creation
// and the reveal, the window class shared by two windows and unregistered with the last one,
// the title bar's theme read from the user's registry (through the seam around the window
// manager's attribute call), a DPI change taken without activating the window, and the quit
// message posted only when asked.
#include "birou.h"
#include "dpi.h"
#include "fereastra_win32.h"
#include "tema.h"
#include "verifica.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// One attribute call as the recorder saw it. The defaulted equality compares all four fields, the
// window included, so whole lists of calls can be compared at once.
struct Apel {
    HWND fereastra;
    DWORD atribut;
    DWORD marime;
    BOOL valoare;
    bool operator==(const Apel&) const = default;
};
// Shared by the recorder and tema(), which clears it before opening a window and before sending
// messages, so that each comparison sees only that step's calls.
std::vector<Apel> apeluri;

HRESULT inregistreaza(HWND fereastra, DWORD atribut, const void* valoare, DWORD marime)
{
    // The pointer is read only when the size is that of a BOOL; for another size -1 is recorded,
    // which equals neither TRUE nor FALSE.
    apeluri.push_back({fereastra, atribut, marime, marime == sizeof(BOOL) ? *static_cast<const BOOL*>(valoare) : -1});
    return S_OK;
}


// Found by the checks' printing through the argument's namespace.
std::string arata(const Apel& a)
{
    return "{atribut " + std::to_string(a.atribut) + ", " + std::to_string(a.marime) + " octeți, valoare "
         + std::to_string(a.valoare) + (a.fereastra ? "}" : ", fără fereastră}");
}

// A window whose creation can be refused, and which counts its destructions.
class FereastraTest : public Win32Window {
public:
    bool accepta = true;
    int distrugeri = 0;

protected:
    bool OnWindowCreated() override { return accepta; }
    void OnWindowDestroyed() override { ++distrugeri; }
};

void scalare()
{
    struct Caz {
        int valoare;
        UINT dpi;
        int asteptat;
    };
    // The table fixes the rounding: fractions are dropped toward zero. 10 at 120 DPI is 12.5 and
    // gives 12, -10 gives -12 and not -13, and 1 at 168 DPI is 1.75 and gives 1.
    const Caz cazuri[] = {
        {10, 96, 10},     {1360, 96, 1360}, {860, 96, 860},   {10, 120, 12},    {1360, 120, 1700},
        {860, 120, 1075}, {10, 144, 15},    {1360, 144, 2040}, {860, 144, 1290}, {-10, 120, -12},
        {1360, 97, 1374}, {1, 168, 1},      {7, 168, 12},     {860, 192, 1720}, {0, 144, 0},
    };
    for (const Caz& c : cazuri)
        verifica::egal("la DPI: " + std::to_string(c.valoare) + " la " + std::to_string(c.dpi), laDpi(c.valoare, c.dpi),
                       c.asteptat);
}

bool clasaExista()
{
    WNDCLASSEXW c {};
    c.cbSize = sizeof c;
    return GetClassInfoExW(GetModuleHandleW(nullptr), Win32Window::numeClasa, &c) != 0;
}

void deschidereAscunsa()
{
    FereastraTest f;
    verifica::adevarat("se deschide", f.Open(L"Ostrel Zadeda", {10, 10}, {1360, 860}));
    // The DPI of the monitor that holds the point (10, 10). Position and size are both expected
    // scaled by it: at 120 DPI the rectangle is 12, 12, 1700, 1075.
    const UINT dpi = dpiMonitor(MonitorFromPoint({10, 10}, MONITOR_DEFAULTTONEAREST));
    RECT r {};
    GetWindowRect(f.Handle(), &r);
    verifica::egal("dreptunghiul la DPI-ul monitorului", std::vector<long> {r.left, r.top, r.right - r.left, r.bottom - r.top},
                   {laDpi(10, dpi), laDpi(10, dpi), laDpi(1360, dpi), laDpi(860, dpi)});
    verifica::adevarat("creată ascunsă", !IsWindowVisible(f.Handle()));
    // Reveal reports whether the window was visible before the call, so the first call gives false
    // and the second true.
    verifica::adevarat("Reveal: nu era vizibilă", !f.Reveal());
    verifica::adevarat("Reveal: acum e vizibilă", IsWindowVisible(f.Handle()) != 0);
    verifica::adevarat("Reveal: în starea normală", !IsIconic(f.Handle()) && !IsZoomed(f.Handle()));
    verifica::adevarat("a doua oară: era vizibilă", f.Reveal());

    // The old handle is kept because a second Open on the same object replaces the window and must
    // destroy the first one.
    const HWND prima = f.Handle();
    verifica::adevarat("redeschisă", f.Open(L"a doua", {20, 20}, {300, 200}));
    verifica::adevarat("fereastra de dinainte nu mai există", !IsWindow(prima) && IsWindow(f.Handle()));

    FereastraTest refuzata;
    refuzata.accepta = false;
    verifica::adevarat("OnWindowCreated refuză: Open eșuează", !refuzata.Open(L"refuzată", {10, 10}, {200, 100}));
    // A refusal makes Open fail but leaves the window in place, hidden and still reachable through
    // Handle().
    verifica::adevarat("refuzată: fereastra rămâne, ascunsă", IsWindow(refuzata.Handle()) && !IsWindowVisible(refuzata.Handle()));
}

// Follows the class through its life: registered by the first Open, not by the constructor, and
// kept while any object lives, whether or not that object has a window.
void clasa()
{
    verifica::egal("la început: niciun obiect", Win32Window::LiveWindowCount(), 0);
    verifica::adevarat("la început: clasa nu e înregistrată", !clasaExista() && !Win32Window::ClassRegistered());
    auto a = std::make_unique<FereastraTest>();
    auto b = std::make_unique<FereastraTest>();
    verifica::egal("două obiecte", Win32Window::LiveWindowCount(), 2);
    verifica::adevarat("obiectele singure nu înregistrează clasa", !clasaExista());
    verifica::adevarat("a se deschide", a->Open(L"a", {10, 10}, {300, 200}));
    verifica::adevarat("b se deschide", b->Open(L"b", {40, 40}, {300, 200}));
    verifica::adevarat("o singură clasă, a amândurora",
                       clasaExista() && GetClassLongPtrW(a->Handle(), GCW_ATOM) == GetClassLongPtrW(b->Handle(), GCW_ATOM));

    const int distrugeri = a->distrugeri;
    DestroyWindow(a->Handle());
    verifica::adevarat("a distrusă: handle uitat", a->Handle() == nullptr);
    verifica::egal("a distrusă: OnWindowDestroyed", a->distrugeri, distrugeri + 1);
    verifica::adevarat("a distrusă, obiectele trăiesc: clasa rămâne", clasaExista() && Win32Window::ClassRegistered());
    a.reset();
    verifica::egal("a dispărută: un obiect", Win32Window::LiveWindowCount(), 1);
    verifica::adevarat("a dispărută: clasa rămâne pentru b", clasaExista() && IsWindow(b->Handle()));
    FereastraTest c;
    verifica::adevarat("o a treia se deschide cu aceeași clasă", c.Open(L"c", {60, 60}, {300, 200}));
    c.Teardown();
    verifica::adevarat("Teardown cu obiecte vii: clasa rămâne", clasaExista());
    const HWND fb = b->Handle();
    b.reset();
    verifica::adevarat("b dispărută: fereastra ei distrusă", !IsWindow(fb));
    verifica::adevarat("rămâne doar c (fără fereastră): clasa rămâne", clasaExista());
}

// A function of its own because c in clasa() is destroyed only when that function returns; only
// then can the count reach 0.
void clasaDupaUltimul()
{
    verifica::egal("toate obiectele dispărute", Win32Window::LiveWindowCount(), 0);
    verifica::adevarat("ultimul obiect dispărut: clasa scoasă", !clasaExista() && !Win32Window::ClassRegistered());
    FereastraTest d;
    verifica::adevarat("după scoatere se înregistrează din nou", d.Open(L"d", {10, 10}, {300, 200}) && clasaExista());
}

const wchar_t* const cheieTema = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// The value's type and bytes; nullopt: no value.
struct Valoare {
    DWORD tip;
    std::vector<BYTE> octeti;
};

Valoare dword(DWORD v)
{
    return {REG_DWORD, std::vector<BYTE>(reinterpret_cast<BYTE*>(&v), reinterpret_cast<BYTE*>(&v) + sizeof v)};
}

// Writes the user's real setting; nullopt deletes the value, so the absent case is truly absent
// and an absent original can be put back.
void scrieTema(const std::optional<Valoare>& v)
{
    HKEY cheie = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, cheieTema, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &cheie, nullptr);
    if (v)
        RegSetValueExW(cheie, L"AppsUseLightTheme", 0, v->tip, v->octeti.data(), DWORD(v->octeti.size()));
    else
        RegDeleteValueW(cheie, L"AppsUseLightTheme");
    RegCloseKey(cheie);
}

std::optional<Valoare> citesteTema()
{
    Valoare v {0, std::vector<BYTE>(64)};
    DWORD marime = 64;
    // Accepts types other than DWORD too, so the saved value keeps its own type. marime goes in as
    // the room available and comes out as the bytes used.
    if (RegGetValueW(HKEY_CURRENT_USER, cheieTema, L"AppsUseLightTheme", RRF_RT_ANY, &v.tip, v.octeti.data(), &marime)
        != ERROR_SUCCESS)
        return std::nullopt;
    v.octeti.resize(marime);
    return v;
}

// Changes two things that outlive it, the user's registry value and the attribute function, so it
// saves both first and puts both back after the last case.
void tema()
{
    const std::optional<Valoare> dinainte = citesteTema();
    const auto fostaFunctie = inlocuiesteSeteazaAtribut(inregistreaza);

    const wchar_t zero[] = L"0";
    struct Caz {
        const char* nume;
        std::optional<Valoare> valoare;
        std::optional<BOOL> intunecata; // the attribute set; nullopt: not set
        std::optional<Valoare> schimbata;
        std::optional<BOOL> dupaSchimbare;
    };
    // Each row gives the value at opening and the one written afterwards, each with the attribute
    // expected. The value 2 is not 0, so it gives FALSE; the text fails the DWORD type filter in
    // ApplySystemTheme, so no call is expected.
    const Caz cazuri[] = {
        {"0 (aplicații întunecate)", dword(0), TRUE, dword(1), FALSE},
        {"1 (aplicații luminoase)", dword(1), FALSE, dword(0), TRUE},
        {"2", dword(2), FALSE, std::nullopt, std::nullopt},
        {"absentă", std::nullopt, std::nullopt, dword(0), TRUE},
        {"text, nu DWORD", Valoare {REG_SZ, std::vector<BYTE>(reinterpret_cast<const BYTE*>(zero), reinterpret_cast<const BYTE*>(zero) + sizeof zero)},
         std::nullopt, dword(1), FALSE},
    };
    const auto asteptat = [](HWND f, std::optional<BOOL> v) {
        // 20 and 4 are the attribute and the size of a BOOL, written out so that a changed
        // constant in tema.h fails the check.
        return v ? std::vector<Apel> {{f, 20, 4, *v}} : std::vector<Apel> {};
    };
    for (const Caz& c : cazuri) {
        const std::string nume = std::string("tema ") + c.nume;
        scrieTema(c.valoare);
        apeluri.clear();
        FereastraTest f;
        f.Open(L"temă", {10, 10}, {300, 200});
        verifica::egal(nume + ": la deschidere", apeluri, asteptat(f.Handle(), c.intunecata));

        scrieTema(c.schimbata);
        apeluri.clear();
        // The registry has already changed here; the window must still set nothing until the
        // colour message arrives. SendMessageW returns only after the window procedure has run, so
        // the recorded calls are complete.
        SendMessageW(f.Handle(), WM_SETTINGCHANGE, 0, 0);
        verifica::egal(nume + ": fără anunțul culorii nu se citește din nou", apeluri, std::vector<Apel> {});
        SendMessageW(f.Handle(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
        verifica::egal(nume + ": citită din nou la schimbarea culorii", apeluri, asteptat(f.Handle(), c.dupaSchimbare));
    }

    inlocuiesteSeteazaAtribut(fostaFunctie);
    scrieTema(dinainte);
}

// Whether `sus` lies above `jos` in the z-order.
bool deasupra(HWND sus, HWND jos)
{
    // The walk goes downward from the window just below sus, so a window is not above itself.
    for (HWND w = GetWindow(sus, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
        if (w == jos)
            return true;
    return false;
}

void dpiSchimbat()
{
    FereastraTest f;
    f.Open(L"DPI", {10, 10}, {400, 300});
    f.Reveal();
    FereastraTest alta;
    alta.Open(L"alta", {500, 100}, {300, 200});
    alta.Reveal();
    // With alta active and on top, a DPI change that activated or raised f would show in the last
    // two checks.
    SetActiveWindow(alta.Handle());
    verifica::adevarat("DPI: cealaltă fereastră e activă și deasupra",
                       GetActiveWindow() == alta.Handle() && deasupra(alta.Handle(), f.Handle()));

    RECT sugerat {200, 150, 1100, 825};
    SendMessageW(f.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&sugerat));
    RECT r {};
    GetWindowRect(f.Handle(), &r);
    verifica::egal("DPI: ia dreptunghiul sugerat", std::vector<long> {r.left, r.top, r.right, r.bottom},
                   {sugerat.left, sugerat.top, sugerat.right, sugerat.bottom});
    verifica::adevarat("DPI: nu se activează", GetActiveWindow() == alta.Handle());
    verifica::adevarat("DPI: ordinea rămâne", deasupra(alta.Handle(), f.Handle()));
}

bool areIesire()
{
    MSG m;
    bool gasit = false;
    // Empties the queue without dispatching, and goes on after WM_QUIT is found, so that nothing
    // is left for the next round.
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
        gasit = gasit || m.message == WM_QUIT;
    return gasit;
}

void iesire()
{
    // Drops whatever earlier tests left in the queue, so that an old quit message is not counted.
    areIesire();
    for (const bool cerut : {false, true}) {
        const std::string nume = cerut ? "cu ieșire la închidere" : "fără ieșire la închidere";
        FereastraTest f;
        f.Open(L"ieșire", {10, 10}, {300, 200});
        f.SetQuitWhenClosed(cerut);
        const int distrugeri = f.distrugeri;
        DestroyWindow(f.Handle());
        verifica::egal(nume + ": mesajul de ieșire", areIesire(), cerut);
        verifica::egal(nume + ": OnWindowDestroyed o dată", f.distrugeri, distrugeri + 1);
    }
}

} // namespace

int main()
{
    // Its windows open on a desktop of the test's own.
    verifica::adevarat("biroul testului", treciPeBirou(L"ostrel_fereastra", L"1600x1000"));
    scalare();
    clasa();
    clasaDupaUltimul();
    deschidereAscunsa();
    tema();
    dpiSchimbat();
    iesire();
    return verifica::rezultat();
}
