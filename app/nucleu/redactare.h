#pragma once
// Secrets never reach a report, a log line or an error text: this one routine masks them
// before anything is queued for the backend or written to the debug log.
//
// What it masks, with "***" in place of the secret:
//  - the value under any secret-looking key (`cheieSecreta`), in every notation: query and
//    form (`t=…`), free text (`token: …`, `token = …`), JSON and JSON inside JSON strings
//    (a whole string, number, array or object; line breaks around the colon; names written
//    with \u escapes), single- or double-quoted values, keys written with percent escapes,
//    maps and hashes as the debug stream writes them (`QMap(("token", …))`); a header-like
//    line ("Cookie: …" at the start of a line, and the Authorization and Cookie headers
//    anywhere) to its end, keeping only an Authorization scheme word. A bare number under a
//    plural name ("tokens: 3") is a count and stays. A password in a query or form runs to the
//    next blank ("parola=ab&X=1" whole: a password may hold "&" and "="); other values end
//    where the next parameter begins;
//  - Bearer and Basic credentials, also when a line break splits them; bare JWTs;
//  - the user information of any address (`rtsp://admin:pw@…` becomes `rtsp://***@…`);
//  - the viewing token of stream paths (/v2/live/<name>.<n>.<token>/, any version, any letter
//    case, dots in the name, dots written "%2E"), the upstream address that loopback stream
//    addresses carry in Base64, the per-run secret segment of the loopback servers, and the
//    code of a password reset link (/reset/<code>), and the token of a single-use share code
//    ("ostrel-acces:<token>");
//  - all of the above inside percent-encoded text (an address inside an address), at any
//    depth of encoding.
// Ordinary text comes back unchanged. Masking twice gives the same text as masking once.
//
// Cost: a handful of linear passes over the text, plus one more for each percent-encoded run
// that holds a secret; meant for report and log lines, not for stream data.
#include <QString>
#include <QStringView>
#include <QVariant>

QString redacteaza(const QString& text);

// Whether a key, header or parameter name names a secret: case-insensitive, in any of the
// spellings snake_case, kebab-case, camelCase, dotted, percent-encoded or JSON-escaped
// ("token", "token_cont", "pin_hash", "parolaNoua", "accessToken", "X-Api-Key", "Set-Cookie",
// "sid", "key", "poza_b64", "%74oken", ...). "cod" beside a word that makes it an ordinary
// code ("cod_postal", "marca_cod", "cod_eroare") is not one.
bool cheieSecreta(QStringView nume);

// A value about to be reported: texts pass through `redacteaza`; in maps, whatever sits
// under a secret key becomes "***" whole, and every other value is redacted the same way,
// through nested maps and lists.
QVariant redacteazaValoare(const QVariant& valoare);
