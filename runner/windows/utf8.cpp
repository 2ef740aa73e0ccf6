/*
 * Converts UTF-16 to UTF-8 strictly, giving a whole result or an empty string, and builds the
 * argument list on that: Windows splits the line, then each element after the first is converted
 * separately.
 */
#include "utf8.h"

#include <windows.h>
#include <shellapi.h>

#include <cwchar>

std::string ToUtf8(const wchar_t* text)
{
    if (!text)
        return {};
    constexpr std::size_t limita = 32767;
    // The bounded length excludes the NUL, so the conversion adds none; an empty text has length
    // 0, for which the size call returns 0.
    const int lungime = static_cast<int>(wcsnlen(text, limita));
    const int marime = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, lungime, nullptr, 0, nullptr, nullptr);
    std::string r;
    if (marime <= 0 || static_cast<std::size_t>(marime) > r.max_size())
        return {};
    r.resize(static_cast<std::size_t>(marime));
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, lungime, r.data(), marime, nullptr, nullptr) != marime)
        return {};
    return r;
}

std::vector<std::string> argumenteDinLinie(const wchar_t* linie)
{
    std::vector<std::string> r;
    int numar = 0;
    wchar_t** elemente = CommandLineToArgvW(linie, &numar);
    if (!elemente)
        return r;
    for (int i = 1; i < numar; ++i)
        r.push_back(ToUtf8(elemente[i]));
    // The pointer array and its strings are one block, freed once after the copies are made.
    LocalFree(elemente);
    return r;
}

std::vector<std::string> CommandLineArgumentsUtf8()
{
    return argumenteDinLinie(GetCommandLineW());
}
