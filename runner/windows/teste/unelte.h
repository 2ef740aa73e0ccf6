#pragma once
// Small helpers shared by the Windows test programs, their probes and the test libraries:
// UTF-16 to UTF-8 for messages and logs, a whole file read, its lines, and bytes written as
// hexadecimal text (so that an empty or non-ASCII value survives a line-based log).
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace unelte {

inline std::string utf8(std::wstring_view s)
{
    if (s.empty())
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, s.data(), int(s.size()), nullptr, 0, nullptr, nullptr);
    std::string r(std::size_t(n > 0 ? n : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, s.data(), int(s.size()), r.data(), n, nullptr, nullptr);
    return r;
}

// The file's bytes (at most 1 MiB); "" when it cannot be read.
inline std::string citesteFisier(const std::wstring& cale)
{
    const HANDLE f = CreateFileW(cale.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 0, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return {};
    std::string s(1 << 20, '\0');
    DWORD citit = 0;
    ReadFile(f, s.data(), DWORD(s.size()), &citit, nullptr);
    CloseHandle(f);
    s.resize(citit);
    return s;
}

inline std::vector<std::string> randuri(const std::string& text)
{
    std::vector<std::string> r;
    std::size_t inceput = 0;
    while (inceput < text.size()) {
        const std::size_t sfarsit = text.find('\n', inceput);
        r.push_back(text.substr(inceput, sfarsit - inceput));
        inceput = sfarsit == std::string::npos ? text.size() : sfarsit + 1;
    }
    return r;
}

inline std::string hex(std::string_view octeti)
{
    std::string r;
    for (const unsigned char c : octeti) {
        r += "0123456789abcdef"[c >> 4];
        r += "0123456789abcdef"[c & 0xF];
    }
    return r;
}

inline std::string dinHex(const std::string& text)
{
    std::string r;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        r += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
    return r;
}

} // namespace unelte
