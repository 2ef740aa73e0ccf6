#pragma once
// The two rules of the host's version resource that the application relies on, in standard
// C++ only, so that every build of the host applies the same ones:
// - the product version ("2.50.2+159") split at "+" into the version and the build number;
// - a company or product name made safe as one folder name of the per-user folder.
// They work on UTF-16 code units (wchar_t on Windows, char16_t elsewhere), the form in which
// the version resource keeps its strings. The application library applies the very same rules
// to the names its host hands it (`Program`, `numeDosarSigur`), through this header.
#include <string>
#include <string_view>

namespace gazda {

template <class Ch>
struct VersiuneImpartita {
    std::basic_string<Ch> versiune; // before the first "+"; the whole text when there is none
    std::basic_string<Ch> build;    // after it, up to a further "+"; empty when missing
};

template <class Ch>
VersiuneImpartita<Ch> imparteVersiune(std::basic_string_view<Ch> text)
{
    const auto plus = text.find(Ch('+'));
    if (plus == text.npos)
        return {std::basic_string<Ch>(text), {}};
    const auto alDoilea = text.find(Ch('+'), plus + 1);
    const auto lungime = alDoilea == text.npos ? text.npos : alDoilea - plus - 1;
    return {std::basic_string<Ch>(text.substr(0, plus)), std::basic_string<Ch>(text.substr(plus + 1, lungime))};
}

// Unicode's white space (all of it lies in the basic plane).
constexpr bool esteSpatiu(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F
        || c == 0x3000;
}

// < > : " / \ | ? * become "_", trailing white space and dots go, and the name is cut to 255
// characters (a surrogate pair counts as one character and is never split). Names made only
// of dots and blanks become empty, so ".." can never climb out of the parent folder.
template <class Ch>
std::basic_string<Ch> numeDosarSigur(std::basic_string_view<Ch> nume)
{
    static_assert(sizeof(Ch) == 2, "UTF-16 code units");
    std::basic_string<Ch> s(nume);
    for (Ch& c : s) {
        switch (static_cast<char32_t>(c)) {
        case '<': case '>': case ':': case '"': case '/': case '\\': case '|': case '?': case '*':
            c = Ch('_');
            break;
        default:
            break;
        }
    }
    auto n = s.size();
    while (n > 0 && (esteSpatiu(static_cast<char32_t>(s[n - 1])) || s[n - 1] == Ch('.')))
        --n;
    s.resize(n);
    const auto inalt = [](Ch c) { return static_cast<char32_t>(c) >= 0xD800 && static_cast<char32_t>(c) <= 0xDBFF; };
    std::size_t taie = 0;
    for (int caractere = 0; taie < s.size() && caractere < 255; ++caractere)
        taie += (inalt(s[taie]) && taie + 1 < s.size()) ? 2 : 1;
    s.resize(taie);
    return s;
}

} // namespace gazda
