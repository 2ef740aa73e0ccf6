// ToUtf8 and the split of a command line into the application's arguments.
#include "utf8.h"
#include "verifica.h"

#include <string>
#include <vector>

namespace {

// Each row reaches ToUtf8 through c_str(), so the text ends at its first NUL: the row built with
// length 5 arrives as "ab".
void toUtf8()
{
    struct Caz {
        const char* nume;
        std::wstring text;
        std::string asteptat;
    };
    // Longer than the 32767 units that are read, so the expected text is 32767 copies of two
    // bytes, 65534 in all.
    const std::wstring lung(40000, L'\x0219'); // ș, two bytes in UTF-8
    std::string primele;
    for (int i = 0; i < 32767; ++i)
        primele += "\xC8\x99";
    // A hex escape takes every hex digit after it, so literals are split where the next letter is
    // one: without the split, \x021A would absorb the "a" of "ar".
    const Caz cazuri[] = {
        {"gol", L"", ""},
        {"ASCII", L"abc", "abc"},
        {"ă", L"\x0103", "\xC4\x83"},
        {"diacritice", L"\x0218tefan \x021A" L"ar\x0103", "\xC8\x98tefan \xC8\x9A" "ar\xC4\x83"},
        {"pereche de surogate", L"a\xD83D\xDE00", "a\xF0\x9F\x98\x80"},
        {"surogat înalt singur", L"\xD800", ""},
        {"surogat înalt la mijloc", L"a\xD800" L"b", ""},
        {"surogat jos singur", L"a\xDC00", ""},
        {"surogate inversate", L"\xDE00\xD83D", ""},
        {"se oprește la NUL", std::wstring(L"ab\0cd", 5), "ab"},
        {"40000 de unități: primele 32767", lung, primele},
        {"exact 32767", std::wstring(32767, L'a'), std::string(32767, 'a')},
    };
    for (const Caz& c : cazuri)
        verifica::egal(std::string("ToUtf8: ") + c.nume, ToUtf8(c.text.c_str()), c.asteptat);
    // Outside the table because a std::wstring row cannot hold a null pointer.
    verifica::egal("ToUtf8: nul", ToUtf8(nullptr), std::string());
}

void linii()
{
    struct Caz {
        const char* nume;
        std::wstring linie;
        std::vector<std::string> asteptat;
    };
    // The expected lists start after the program name. The lone surrogates check positions as well
    // as values: four arguments stay four, with "" second and last.
    const Caz cazuri[] = {
        {"trei argumente", L"ostrel_camere.exe a \"b c\" \x0103", {"a", "b c", "\xC4\x83"}},
        {"programul între ghilimele, cu spații",
         L"\"C:\\Program Files\\Ostrel\\ostrel_camere.exe\" --x \"C:\\Program Files\"", {"--x", "C:\\Program Files"}},
        {"doar programul", L"ostrel_camere.exe", {}},
        {"linie goală", L"", {}},
        {"argument gol își ține locul", L"p \"\" b", {"", "b"}},
        {"spații și tab-uri între argumente", L"p   a\t\tb  ", {"a", "b"}},
        {"surogat singur devine gol, următoarele rămân la locul lor", L"p a \xD800 c \xDC01x", {"a", "", "c", ""}},
        {"pereche de surogate întreagă", L"p \xD83D\xDE00", {"\xF0\x9F\x98\x80"}},
    };
    for (const Caz& c : cazuri)
        verifica::egal(std::string("linie: ") + c.nume, argumenteDinLinie(c.linie.c_str()), c.asteptat);
}

} // namespace

int main()
{
    // A failed check only counts and prints, so both groups run; rezultat comes last because it
    // reads the totals.
    toUtf8();
    linii();
    return verifica::rezultat();
}
