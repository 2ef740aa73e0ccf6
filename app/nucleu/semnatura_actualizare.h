#pragma once
// Proof that an update announcement of the backend comes from whoever holds the
// update-signing key. The self-update downloads nothing unless this check passes.
//
// The signed message is one UTF-8 line without terminator:
//     <platform word>|<build in decimal>|<SHA-256 digest exactly as announced>
// for example "linux|412|" followed by 64 lower-case hexadecimal characters. The signature
// is Base64 (RFC 4648, standard alphabet, padded) of a DER ECDSA value, verified with
// P-256 and SHA-256 against the public point held in the setting
// `actualizare/cheie_publica`: 130 hexadecimal characters, the uncompressed SEC 1 form
// (04, X, Y). The private key never travels with the program.
#include <QCoro/QCoroTask>
#include <QString>

// The setting that holds the verifying key.
inline constexpr const char* cheiePublicaActualizare = "actualizare/cheie_publica";

// True only when `semn` is a valid signature of the announcement (this build's platform
// word, `build`, `sha256`) under the key of the settings. Never throws; any failure,
// including a missing or malformed key, gives false.
bool semnaturaActualizareValida(qint64 build, const QString& sha256, const QString& semn);

// The same check with the key text and the platform word given: tests and tools.
bool semnaturaActualizareValida(qint64 build, const QString& sha256, const QString& semn,
                                const QString& cheiePublicaHex, const QString& platforma);

// Platform file and permission queries.
class Fisiere {
public:
    // Whether the program may show notifications over a full-screen window. Always true
    // on this platform; completes at once.
    static QCoro::Task<bool> ecranCompletPermis();
};
