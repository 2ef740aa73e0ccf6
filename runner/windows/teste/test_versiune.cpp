// The version contract as the application reads it from the running program: the version and
// build number from ProductVersion, and the per-user folder under the roaming application-data
// folder. This program carries the host's resources, so it reads what the host would.
#include "verifica.h"
#include "versiune_program.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <string>

namespace {

std::wstring w(const std::wstring& s) { return s; }

void impartire()
{
    struct Caz {
        const char* nume;
        std::wstring text, versiune, build;
    };
    const Caz cazuri[] = {
        {"normal", L"2.50.2+159", L"2.50.2", L"159"},
        {"fără plus: totul e versiune, build gol", L"2.50.2", L"2.50.2", L""},
        {"al doilea plus", L"2.50.2+159+git", L"2.50.2", L"159"},
        {"build gol", L"2.50.2+", L"2.50.2", L""},
        {"gol", L"", L"", L""},
        {"doar plus", L"+7", L"", L"7"},
    };
    for (const Caz& c : cazuri) {
        const auto v = gazda::imparteVersiune<wchar_t>(c.text);
        verifica::egal(std::string("împărțire ") + c.nume + ": versiune", v.versiune, c.versiune);
        verifica::egal(std::string("împărțire ") + c.nume + ": build", v.build, c.build);
    }
    const auto v = versiuneaProgramului();
    verifica::egal("programul care rulează: versiune", v.versiune, w(L"2.50.2"));
    verifica::egal("programul care rulează: build", v.build, w(L"159"));
}

void numeSigur()
{
    struct Caz {
        const char* nume;
        std::wstring text, asteptat;
    };
    const std::wstring x254(254, L'x');
    const Caz cazuri[] = {
        {"simplu", L"Ostrel Zadeda", L"Ostrel Zadeda"},
        {"toate semnele", L"a<b>c:d\"e/f\\g|h?i*j", L"a_b_c_d_e_f_g_h_i_j"},
        {"puncte și blancuri la coadă", L"Firma SRL. . \t", L"Firma SRL"},
        {"spațiu neîntrerupt și ideografic la coadă", L"Firma\x00A0\x3000.", L"Firma"},
        {"doar puncte", L"..", L""},
        {"diacritice", L"Securitate \x0218tef\x0103ne\x0219ti", L"Securitate \x0218tef\x0103ne\x0219ti"},
        {"lung", std::wstring(300, L'x'), std::wstring(255, L'x')},
        {"tăiat, apoi punctul rămâne", x254 + L".yz", x254 + L"."},
        {"surogat la limită", x254 + L"\xD83D\xDE00z", x254 + L"\xD83D\xDE00"},
        {"punct la mijloc", L"a.b", L"a.b"},
    };
    for (const Caz& c : cazuri)
        verifica::egal(std::string("nume sigur: ") + c.nume, gazda::numeDosarSigur<wchar_t>(c.text), c.asteptat);
}

void dosar()
{
    struct Caz {
        const char* nume;
        std::wstring companie, produs, asteptat;
    };
    const Caz cazuri[] = {
        {"ambele", L"Ostrel", L"Ostrel Zadeda", L"C:\\r\\Ostrel\\Ostrel Zadeda"},
        {"fără companie: nivelul lipsește", L"", L"Ostrel Zadeda", L"C:\\r\\Ostrel Zadeda"},
        {"companie doar din puncte", L"...", L"P", L"C:\\r\\P"},
        {"fără produs: numele fișierului", L"Ostrel", L"", L"C:\\r\\Ostrel\\ostrel_camere"},
        {"produs doar din blancuri: numele fișierului", L"Ostrel", L" . ", L"C:\\r\\Ostrel\\ostrel_camere"},
        {"încercare de urcare", L"..\\..", L"../x", L"C:\\r\\.._\\.._x"},
        {"nimic", L"", L"", L"C:\\r\\ostrel_camere"},
    };
    for (const Caz& c : cazuri)
        verifica::egal(std::string("dosar: ") + c.nume, dosarUtilizator(L"C:\\r", c.companie, c.produs, L"ostrel_camere"),
                       c.asteptat);

    const struct {
        const char* nume;
        std::wstring cale, asteptat;
    } fisiere[] = {
        {"program", L"C:\\Program Files\\Ostrel\\ostrel_camere.exe", L"ostrel_camere"},
        {"fără extensie", L"C:\\a.b\\prog", L"prog"},
        {"două puncte", L"C:\\x\\ostrel.camere.exe", L"ostrel.camere"},
    };
    for (const auto& f : fisiere)
        verifica::egal(std::string("nume fără extensie: ") + f.nume, numeFaraExtensie(f.cale), f.asteptat);
    verifica::egal("nume fără extensie: programul care rulează", numeFaraExtensie(fisierulProgramului()), w(L"test_versiune"));
}

// The running program's folder: the prefix's roaming folder, then the company and the product.
void dosarProgram()
{
    wchar_t* roaming = nullptr;
    verifica::adevarat("dosarul roaming e cunoscut", SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming)));
    const std::wstring baza = roaming ? roaming : L"";
    CoTaskMemFree(roaming);
    verifica::egal("dosarul programului", dosarUtilizatorProgram(), baza + L"\\Ostrel\\Ostrel Zadeda");

    // Where that folder is on the Linux side: inside the test run's prefix.
    using UnixDin = char*(CDECL*)(const wchar_t*);
    const auto unixDin = reinterpret_cast<UnixDin>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    char prefix[4096];
    const DWORD n = GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof prefix);
    verifica::adevarat("rulează sub wine, cu WINEPREFIX", unixDin && n > 0 && n < sizeof prefix);
    if (!unixDin || n == 0 || n >= sizeof prefix)
        return;
    char* unix = unixDin(baza.c_str());
    const std::string cale = unix ? unix : "";
    HeapFree(GetProcessHeap(), 0, unix);
    const std::string sufix = "/AppData/Roaming";
    verifica::adevarat("dosarul roaming e în prefixul rulării: " + cale,
                       cale.rfind(std::string(prefix) + "/", 0) == 0 && cale.size() > sufix.size()
                           && cale.compare(cale.size() - sufix.size(), sufix.size(), sufix) == 0);
}

// The manifest that this program carries is the one Windows applies to it: the process is DPI
// aware per monitor (a program without a manifest is not). Which version of per-monitor
// awareness it asks for is read from the manifest's text (test_resurse): wine does not tell the
// two apart.
void manifestAplicat()
{
    verifica::egal("DPI per monitor", GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()),
                   DPI_AWARENESS_PER_MONITOR_AWARE);
}

} // namespace

int main()
{
    impartire();
    numeSigur();
    dosar();
    dosarProgram();
    manifestAplicat();
    return verifica::rezultat();
}
