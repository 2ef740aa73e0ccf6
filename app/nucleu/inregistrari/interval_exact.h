#pragma once
// The rules of the exact-interval dialog of the clip export, with no widget: reading and
// writing a time of day, the fields' first values, and the check of "Mai departe".
//
//   auto r = verificaIntervalExact(u"20240305T101500Z"_s, u"11:00:00"_s, u"11:01:00"_s);
//   if (auto* ales = std::get_if<IntervalAles>(&r)) ... ales->start == "20240305T110000Z", 60 s
//   else ... show std::get<QString>(r) in red ...
#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace inregistrari {

inline constexpr int minimIntervalExact = 5;
inline constexpr int maximIntervalExact = 600;

namespace texteInterval {
inline const QString titlu = QStringLiteral("Interval exact");
inline const QString inceput = QStringLiteral("Început (oră:minut:secundă)");
inline const QString sfarsit = QStringLiteral("Sfârșit (oră:minut:secundă)");
inline const QString ajutor = QStringLiteral("Între 5 secunde și 10 minute, în aceeași zi.");
inline const QString necitit = QStringLiteral("Scrie ora ca 10:15:30.");
inline const QString lungime = QStringLiteral("Între 5 secunde și 10 minute.");
inline const QString ordine = QStringLiteral("Sfârșitul trebuie să fie după început.");
} // namespace texteInterval

// Seconds of the day of "H:MM", "HH:MM:SS" ("." may stand for ":"; blanks around allowed;
// seconds 0 when absent); nothing unless hours ≤ 23, minutes ≤ 59, seconds < 60.
std::optional<int> citesteOra(const QString& text);
// "HH:MM:SS" of a second of the day.
QString scrieOra(int secunde);

// The two fields' first values for the caller's label: the label read as a time (0 when it
// does not read), and that plus 60 s, wrapped at 86400.
std::pair<QString, QString> campuriInitiale(const QString& eticheta);

struct IntervalAles {
    QString start; // the caller's day prefix, HHMMSS of the start, "Z"
    int secunde = 0;
    bool operator==(const IntervalAles&) const = default;
};

// "Mai departe": the interval, or the error text to show. The day prefix is the first nine
// characters of `startApelant` (all of it when shorter).
std::variant<IntervalAles, QString> verificaIntervalExact(const QString& startApelant, const QString& inceput,
                                                          const QString& sfarsit);

} // namespace inregistrari
