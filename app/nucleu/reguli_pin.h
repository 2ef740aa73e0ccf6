#pragma once
// The rules of the app lock's PIN that do not depend on the session: the salted, iterated
// digest, the lock-out after wrong PINs, and the failure state kept in the store.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace blocare {

// The form of a PIN: 4 to 8 ASCII digits and nothing else (digits of other scripts fail).
bool formaPin(const QString& pin);

// 16 bytes from a cryptographically secure source, as standard padded Base64.
QString sareNoua();

// SHA-256 over UTF-8(salt + "|" + pin), then 19999 more times over the previous digest;
// the last digest in standard padded Base64 (44 characters).
QString pinAmprenta(const QString& sare, const QString& pin);

// Compares two digests in constant time (never short-circuits on the first difference).
bool amprenteEgale(const QString& a, const QString& b);

// The lock-out after `gresite` wrong PINs in a row, in seconds; 0 for none.
int pauzaDupa(int gresite);

// The longest lock-out the rules can give.
inline constexpr int pauzaMaxima = 900;

// The failure state stored under "pin_stare": {"g": count, "p": lock-out end in ms, 0 for none}.
struct StarePin {
    int gresite = 0;
    std::optional<QDateTime> blocatPana;
};
QString scrieStare(const StarePin& s);
// Reads the stored state at `acum`. An end already past reads as none; an end further away
// than the longest lock-out (a clock set back) is brought back to `acum` + 900 s. An absent
// or unreadable value gives the initial state.
StarePin citesteStare(const QString& text, const QDateTime& acum);

// Whole seconds of lock-out left, truncated toward zero, plus one; 0 without a lock-out.
int pauzaSecunde(const std::optional<QDateTime>& blocatPana, const QDateTime& acum);

} // namespace blocare
