// The built host program's file, read back through the Win32 API as Windows reads it: the
// version resource (fixed part, translation, strings), the icon group 101 with its seven PNG
// images, the application manifest, and the program's kind (x64, GUI subsystem).
#include "verifica.h"
#include "versiune_program.h"

#include <windows.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Reads the version resource in two steps, its size and then its bytes, and compares the fixed
// part, the translation and the strings with the expected values. What VerQueryValueW hands back
// are pointers into `bloc`, so they hold only while that buffer lives and is not resized.
void versiune(const std::wstring& program)
{
    DWORD nefolosit = 0;
    // The size is 0 when the program cannot be opened or has no version resource; the buffer is
    // then empty, and the check below fails without asking for the data.
    std::vector<unsigned char> bloc(GetFileVersionInfoSizeW(program.c_str(), &nefolosit));
    verifica::adevarat("are resursă de versiune",
                       !bloc.empty() && GetFileVersionInfoW(program.c_str(), 0, static_cast<DWORD>(bloc.size()), bloc.data()));
    if (bloc.empty())
        return;

    VS_FIXEDFILEINFO* fix = nullptr;
    UINT lungime = 0;
    verifica::adevarat("partea fixă", VerQueryValueW(bloc.data(), L"\\", reinterpret_cast<void**>(&fix), &lungime)
                                           && lungime == sizeof(VS_FIXEDFILEINFO));
    if (fix) {
        verifica::egal("semnătura", fix->dwSignature, DWORD(0xFEEF04BD));
        // Each DWORD packs two 16-bit parts, the higher one in the upper half: 2.50 is 0x00020032
        // and 2.159 is 0x0002009F. Together they are the four-part form of "2.50.2+159" in the
        // strings below, so both places change with a new version.
        verifica::egal("versiunea fișierului", std::vector<DWORD> {fix->dwFileVersionMS, fix->dwFileVersionLS},
                       {(2u << 16) | 50u, (2u << 16) | 159u});
        verifica::egal("versiunea produsului", std::vector<DWORD> {fix->dwProductVersionMS, fix->dwProductVersionLS},
                       {(2u << 16) | 50u, (2u << 16) | 159u});
        // Only the bits set in the mask carry meaning, so the others are cleared before comparing.
        verifica::egal("fără fanioane", fix->dwFileFlags & fix->dwFileFlagsMask, DWORD(0));
        verifica::egal("sistem: Windows, API pe 32 de biți", fix->dwFileOS, DWORD(VOS__WINDOWS32));
        verifica::egal("tip: aplicație", fix->dwFileType, DWORD(VFT_APP));
    }

    WORD* traducere = nullptr;
    // One translation is a pair of WORDs, language and code page, hence 4 bytes; a second pair
    // would make it 8.
    verifica::adevarat("o singură traducere",
                       VerQueryValueW(bloc.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&traducere), &lungime)
                           && lungime == 4);
    if (traducere)
        verifica::egal("traducerea", std::vector<WORD> {traducere[0], traducere[1]}, {0x0409, 0x04E4});

    // The empty wide literal before a macro makes the whole joined literal wide, which works only
    // while the macro is a plain string literal.
    const struct {
        const wchar_t* nume;
        std::wstring valoare;
    } siruri[] = {
        {L"CompanyName", L"" OSTREL_COMPANIE},
        {L"FileDescription", L"Ostrel Zadeda"},
        {L"FileVersion", L"2.50.2+159"},
        {L"InternalName", L"ostrel_camere"},
        {L"LegalCopyright", L"" OSTREL_DREPTURI},
        {L"OriginalFilename", L"ostrel_camere.exe"},
        {L"ProductName", L"Ostrel Zadeda"},
        {L"ProductVersion", L"2.50.2+159"},
    };
    for (const auto& s : siruri) {
        wchar_t* valoare = nullptr;
        // The block's name is the translation pair written as eight hex digits, 0x0409 and 0x04E4
        // giving 040904E4; it has to follow the pair checked above.
        const std::wstring cale = std::wstring(L"\\StringFileInfo\\040904E4\\") + s.nume;
        // Stays empty when the string is missing, so the comparison reports it and no null pointer
        // is read.
        std::wstring citit;
        if (VerQueryValueW(bloc.data(), cale.c_str(), reinterpret_cast<void**>(&valoare), &lungime) && valoare)
            citit = valoare;
        verifica::egal("șirul " + verifica::arata(std::wstring(s.nume)), citit, s.valoare);
    }
}

#pragma pack(push, 2)
struct AntetGrup {
    WORD rezervat, tip, numar;
};
// With 2-byte packing an entry takes 14 bytes, as stored in the resource; default alignment would
// pad it to 16 and every entry after the first would be read from the wrong place.
struct IntrareGrup {
    BYTE latime, inaltime, culori, rezervat;
    WORD planuri, biti;
    DWORD octeti;
    WORD id;
};
#pragma pack(pop)

// Collects the names of all resources of one type. The callback captures nothing, as a C callback
// must, so the list reaches it through the LONG_PTR parameter.
std::vector<std::wstring> nume(HMODULE modul, const wchar_t* tip)
{
    std::vector<std::wstring> r;
    EnumResourceNamesW(
        modul, tip,
        [](HMODULE, LPCWSTR, LPWSTR n, LONG_PTR lista) -> BOOL {
            // A numeric id comes as a number inside the pointer and must not be read as text; 101
            // becomes "#101".
            reinterpret_cast<std::vector<std::wstring>*>(lista)->push_back(
                IS_INTRESOURCE(n) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(n)) : std::wstring(n));
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&r));
    return r;
}

// Copies a resource's bytes, zeros included, so the result does not depend on the module staying
// loaded. A failure at any step gives an empty string.
std::string date(HMODULE modul, const wchar_t* id, const wchar_t* tip)
{
    const HRSRC r = FindResourceW(modul, id, tip);
    const HGLOBAL g = r ? LoadResource(modul, r) : nullptr;
    const void* p = g ? LockResource(g) : nullptr;
    return p ? std::string(static_cast<const char*>(p), SizeofResource(modul, r)) : std::string();
}

// Reads four bytes, highest first, as PNG stores its numbers: 00 00 01 00 is 256. The casts keep a
// byte above 0x7F from being sign-extended over the others. The caller makes sure that i + 3 is
// inside the string.
unsigned mare(const std::string& s, std::size_t i)
{
    return (unsigned(static_cast<unsigned char>(s[i])) << 24) | (unsigned(static_cast<unsigned char>(s[i + 1])) << 16)
         | (unsigned(static_cast<unsigned char>(s[i + 2])) << 8) | unsigned(static_cast<unsigned char>(s[i + 3]));
}

void icoana(HMODULE modul)
{
    verifica::egal("un singur grup de icoane, 101", nume(modul, RT_GROUP_ICON), std::vector<std::wstring> {L"#101"});
    const std::string grup = date(modul, MAKEINTRESOURCEW(101), RT_GROUP_ICON);
    verifica::adevarat("grupul 101 se citește", grup.size() >= sizeof(AntetGrup));
    if (grup.size() < sizeof(AntetGrup))
        return;
    AntetGrup antet;
    std::memcpy(&antet, grup.data(), sizeof antet);
    verifica::egal("grup: tip icoană", antet.tip, WORD(1));
    verifica::egal("grup: șapte imagini", antet.numar, WORD(7));
    verifica::egal("grup: lungimea", grup.size(), sizeof(AntetGrup) + antet.numar * sizeof(IntrareGrup));
    // The count comes from the file, so the loop may trust it only when the length matches: 6 + 7
    // * 14 = 104 bytes for seven images.
    if (grup.size() != sizeof(AntetGrup) + antet.numar * sizeof(IntrareGrup))
        return;

    // Sorted and without duplicates, so a repeated size leaves the final list one short.
    std::set<unsigned> marimi;
    for (int i = 0; i < antet.numar; ++i) {
        IntrareGrup e;
        std::memcpy(&e, grup.data() + sizeof(AntetGrup) + i * sizeof(IntrareGrup), sizeof e);
        // A byte cannot hold 256, so the format writes that side as 0.
        const unsigned latura = e.latime ? e.latime : 256;
        marimi.insert(latura);
        const std::string caz = "imaginea de " + std::to_string(latura) + " px";
        verifica::egal(caz + ": pătrată", unsigned(e.inaltime ? e.inaltime : 256), latura);
        verifica::egal(caz + ": 32 de biți", e.biti, WORD(32));
        // In a group resource the entry ends with the id of a separate RT_ICON resource, where an
        // .ico file has an offset.
        const std::string imagine = date(modul, MAKEINTRESOURCEW(e.id), RT_ICON);
        verifica::egal(caz + ": lungimea", imagine.size(), std::size_t(e.octeti));
        // The 8-byte signature and the whole IHDR chunk take 33 bytes. IHDR's type is at 12, width
        // at 16, height at 20, bit depth at 24 and colour type at 25, so the length test covers
        // every read below.
        verifica::adevarat(caz + ": PNG", imagine.size() > 33 && imagine.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0
                                              && imagine.compare(12, 4, "IHDR") == 0);
        if (imagine.size() > 33) {
            verifica::egal(caz + ": PNG de mărimea intrării", std::vector<unsigned> {mare(imagine, 16), mare(imagine, 20)},
                           {latura, latura});
            verifica::egal(caz + ": 8 biți pe canal, RGBA", std::vector<int> {imagine[24], imagine[25]}, {8, 6});
        }
        // Windows itself makes an icon of that size from the group.
        const HANDLE h = LoadImageW(modul, MAKEINTRESOURCEW(101), IMAGE_ICON, int(latura), int(latura), 0);
        verifica::adevarat(caz + ": se încarcă", h != nullptr);
        // Loaded without LR_SHARED, the icon belongs to this code and has to be destroyed.
        if (h)
            DestroyIcon(static_cast<HICON>(h));
    }
    verifica::egal("mărimile", std::vector<unsigned>(marimi.begin(), marimi.end()), {16, 24, 32, 48, 64, 128, 256});
}

void manifest(HMODULE modul)
{
    verifica::egal("un singur manifest, 1", nume(modul, RT_MANIFEST), std::vector<std::wstring> {L"#1"});
    const std::string text = date(modul, MAKEINTRESOURCEW(1), RT_MANIFEST);
    for (const char* parte : {"<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>",
                              "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2</dpiAwareness>",
                              "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"})
        verifica::adevarat(std::string("manifestul are ") + parte, text.find(parte) != std::string::npos);
    // The first and last occurrence coincide when there is just one. They would also coincide with
    // none, which the loop above has already reported.
    verifica::adevarat("manifestul are un singur sistem", text.find("supportedOS") == text.rfind("supportedOS"));
}

void felulProgramului(const std::wstring& program)
{
    const HANDLE f = CreateFileW(program.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    std::string s(4096, '\0');
    DWORD citit = 0;
    if (f != INVALID_HANDLE_VALUE) {
        ReadFile(f, s.data(), static_cast<DWORD>(s.size()), &citit, nullptr);
        CloseHandle(f);
    }
    // Cut to what was really read; a file that did not open leaves an empty string, and the header
    // check fails.
    s.resize(citit);
    IMAGE_DOS_HEADER dos {};
    IMAGE_NT_HEADERS64 nt {};
    if (s.size() >= sizeof dos)
        std::memcpy(&dos, s.data(), sizeof dos);
    // The sign of e_lfanew is tested before the cast, since a negative offset would turn into a
    // huge unsigned one. The PE headers must lie wholly within the first 4096 bytes, the only part
    // read.
    const bool ok = dos.e_magic == IMAGE_DOS_SIGNATURE && dos.e_lfanew > 0 && std::size_t(dos.e_lfanew) + sizeof nt <= s.size();
    verifica::adevarat("antet PE", ok);
    if (!ok)
        return;
    std::memcpy(&nt, s.data() + dos.e_lfanew, sizeof nt);
    verifica::egal("semnătura PE", nt.Signature, DWORD(IMAGE_NT_SIGNATURE));
    verifica::egal("x64", nt.FileHeader.Machine, WORD(IMAGE_FILE_MACHINE_AMD64));
    verifica::egal("PE32+", nt.OptionalHeader.Magic, WORD(IMAGE_NT_OPTIONAL_HDR64_MAGIC));
    verifica::egal("subsistem grafic", nt.OptionalHeader.Subsystem, WORD(IMAGE_SUBSYSTEM_WINDOWS_GUI));
}

} // namespace

int main()
{
    const std::wstring program = dosarulProgramului() + L"\\ostrel_camere.exe";
    versiune(program);
    // Mapped only as data: none of the program's code runs and its imports are not loaded, while
    // the resource functions still accept the handle.
    const HMODULE modul = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    verifica::adevarat("programul se deschide ca resurse", modul != nullptr);
    if (modul) {
        icoana(modul);
        manifest(modul);
        FreeLibrary(modul);
    }
    felulProgramului(program);
    return verifica::rezultat();
}
