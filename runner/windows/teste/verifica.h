#pragma once
// Checks for the Windows test programs, which run under wine without a test framework. A
// failed check prints its case and both values (bytes and UTF-16 units outside printable ASCII
// in hexadecimal); `rezultat` prints the count and gives the program's exit code.
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

namespace verifica {

inline int verificari = 0;
inline int esecuri = 0;

template <class T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T>
std::string arata(T n)
{
    if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<std::underlying_type_t<T>>(n));
    else
        return std::to_string(n);
}

inline std::string arata(const std::string& s)
{
    std::string r = "\"";
    for (const unsigned char c : s) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        r += (c >= 0x20 && c < 0x7F && c != '\\') ? std::string(1, static_cast<char>(c)) : std::string(hex);
    }
    return r + "\"";
}

inline std::string arata(const std::wstring& s)
{
    std::string r = "L\"";
    for (const wchar_t c : s) {
        char hex[10];
        std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(c));
        r += (c >= 0x20 && c < 0x7F && c != L'\\') ? std::string(1, static_cast<char>(c)) : std::string(hex);
    }
    return r + "\"";
}

template <class T>
std::string arata(const std::vector<T>& v)
{
    std::string r = "[";
    for (std::size_t i = 0; i < v.size(); ++i)
        r += (i ? ", " : "") + arata(v[i]);
    return r + "]";
}

template <class T>
void egal(const std::string& caz, const T& real, const std::type_identity_t<T>& asteptat)
{
    ++verificari;
    if (real == asteptat)
        return;
    ++esecuri;
    std::printf("EȘEC %s:\n  primit    %s\n  așteptat  %s\n", caz.c_str(), arata(real).c_str(), arata(asteptat).c_str());
}

inline void adevarat(const std::string& caz, bool conditie)
{
    ++verificari;
    if (conditie)
        return;
    ++esecuri;
    std::printf("EȘEC %s\n", caz.c_str());
}

inline int rezultat()
{
    std::printf("%d verificări, %d eșuate\n", verificari, esecuri);
    std::fflush(stdout);
    return esecuri == 0 ? 0 : 1;
}

} // namespace verifica
