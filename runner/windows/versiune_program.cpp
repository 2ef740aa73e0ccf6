/*
 * Reads a program file's version strings and derives from them the running program's version and
 * its per-user folder. The running file's path comes first, then its resource block is loaded and
 * queried, and the strings go to the shared splitting and naming rules. Failures travel as empty
 * strings, which the later steps accept.
 */
#include "versiune_program.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <vector>

namespace {

// VerQueryValueW returns a pointer into `bloc`, so the value is copied out while the block is
// alive.
std::wstring _text(const std::vector<unsigned char>& bloc, const std::wstring& cale)
{
    void* valoare = nullptr;
    UINT lungime = 0;
    if (!VerQueryValueW(bloc.data(), cale.c_str(), &valoare, &lungime) || !valoare || lungime == 0)
        return {};
    // The length counts UTF-16 units and includes the terminating NUL when there is one.
    std::wstring s(static_cast<const wchar_t*>(valoare), lungime);
    s.resize(wcsnlen(s.c_str(), s.size()));
    return s;
}

} // namespace

bool citesteResursaVersiune(const std::wstring& fisier, ResursaVersiune& resursa)
{
    // Cleared first, so a failed read leaves empty strings, which versiuneaProgramului and
    // dosarUtilizatorProgram rely on when they ignore the result.
    resursa = {};
    DWORD nefolosit = 0;
    const DWORD marime = GetFileVersionInfoSizeW(fisier.c_str(), &nefolosit);
    if (marime == 0)
        return false;
    std::vector<unsigned char> bloc(marime);
    if (!GetFileVersionInfoW(fisier.c_str(), 0, marime, bloc.data()))
        return false;

    // The string table named after the first translation; the program's own when there is none.
    WORD limba = 0x0409, pagina = 0x04E4;
    void* traducere = nullptr;
    UINT lungime = 0;
    // One translation is two 16-bit words, language then code page, so fewer than 4 bytes cannot
    // be read as one.
    if (VerQueryValueW(bloc.data(), L"\\VarFileInfo\\Translation", &traducere, &lungime) && lungime >= 4) {
        limba = static_cast<const WORD*>(traducere)[0];
        pagina = static_cast<const WORD*>(traducere)[1];
    }
    std::wstring tabel = L"\\StringFileInfo\\";
    // Four hex digits per word, highest first: 0x0409 and 0x04E4 give "040904e4".
    for (const WORD w : {limba, pagina})
        for (int deplasare = 12; deplasare >= 0; deplasare -= 4)
            tabel += L"0123456789abcdef"[(w >> deplasare) & 0xF];
    tabel += L'\\';
    resursa.versiuneProdus = _text(bloc, tabel + L"ProductVersion");
    resursa.companie = _text(bloc, tabel + L"CompanyName");
    resursa.produs = _text(bloc, tabel + L"ProductName");
    return true;
}

std::wstring fisierulProgramului()
{
    std::wstring cale(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, cale.data(), static_cast<DWORD>(cale.size()));
        if (n == 0)
            return {};
        // A path that does not fit is cut and returns the full buffer size, so only a smaller
        // count proves it complete.
        if (n < cale.size()) {
            cale.resize(n);
            return cale;
        }
        // Doubling from 260 reaches 33280, the last size tried.
        if (cale.size() >= 32768)
            return {};
        cale.resize(cale.size() * 2);
    }
}

std::wstring dosarulProgramului()
{
    const std::wstring fisier = fisierulProgramului();
    const auto bara = fisier.find_last_of(L'\\');
    return bara == std::wstring::npos ? std::wstring() : fisier.substr(0, bara);
}

std::wstring numeFaraExtensie(const std::wstring& cale)
{
    const auto bara = cale.find_last_of(L"\\/");
    std::wstring nume = bara == std::wstring::npos ? cale : cale.substr(bara + 1);
    const auto punct = nume.rfind(L'.');
    // A leading dot is not taken as an extension, so ".x" stays whole; "ostrel.camere.exe" loses
    // only ".exe".
    if (punct != std::wstring::npos && punct > 0)
        nume.resize(punct);
    return nume;
}

gazda::VersiuneImpartita<wchar_t> versiuneaProgramului()
{
    ResursaVersiune r;
    citesteResursaVersiune(fisierulProgramului(), r);
    return gazda::imparteVersiune<wchar_t>(r.versiuneProdus);
}

std::wstring dosarUtilizator(const std::wstring& baza, const std::wstring& companie, const std::wstring& produs,
                             const std::wstring& numeFisier)
{
    std::wstring cale = baza;
    const std::wstring c = gazda::numeDosarSigur<wchar_t>(companie);
    if (!c.empty())
        cale += L'\\' + c;
    std::wstring p = gazda::numeDosarSigur<wchar_t>(produs);
    // Tested after the naming rule, so a product such as " . ", which it reduces to nothing, also
    // falls back to the file name.
    if (p.empty())
        p = gazda::numeDosarSigur<wchar_t>(numeFisier);
    if (!p.empty())
        cale += L'\\' + p;
    return cale;
}

std::wstring dosarUtilizatorProgram()
{
    wchar_t* roaming = nullptr;
    if (FAILED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming))) {
        // The shell requires this free even on failure; a null pointer is accepted.
        CoTaskMemFree(roaming);
        return {};
    }
    const std::wstring baza = roaming;
    CoTaskMemFree(roaming);
    const std::wstring program = fisierulProgramului();
    ResursaVersiune r;
    citesteResursaVersiune(program, r);
    return dosarUtilizator(baza, r.companie, r.produs, numeFaraExtensie(program));
}
