#pragma once
// The access terminals' sub-commands: every request to the people, cards, PINs and schedules
// kept on an access terminal or video intercom travels as a device command ("comanda",
// nucleu/echipamente/comanda.h) whose sub-command starts with "acs_". Here are the one sender
// (`_cmd`), one builder per sub-command with exactly its keys, the reader of an answer carried
// as JSON text (`_json`) and the short name of a terminal person (`_numeP`).
//
//   auto t = acces::trimite(dispozitiv, acces::pin(acces::idPersoana(p), text));
//   const QJsonObject r = co_await t;   // or ApiError
//
// A person's `id` goes to the terminal as text, whatever type it arrived as. The sub-commands
// that wait for a person at the terminal (a finger, a card) or for it to learn a face get a longer deadline than the
// backend's usual one; when it runs out the call fails with `textTerminalLent`.
#include "nucleu/echipamente/comanda.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <chrono>
#include <optional>

namespace QCoro { template <typename T> class Task; }

namespace acces {

// One sub-command: its name and its own keys, in the order sent.
struct SubComanda {
    QString actiune;
    ParametriComanda chei;
};

// The builders, one per sub-command.
SubComanda persoane();                                        // "acs_persoane"
SubComanda stare();                                           // "acs_stare"
SubComanda adaugaDinPoza(const QString& pozaB64, const QString& nume); // "acs_adauga"
SubComanda adaugaDinEveniment(qint64 evId, const QString& nume);       // "acs_adauga"
SubComanda nume(const QString& id, const QString& nume);      // "acs_nume"
SubComanda sterge(const QString& id);                         // "acs_sterge"
SubComanda amprenta(const QString& id);                       // "acs_amprenta"
SubComanda carduri(const QString& id);                        // "acs_carduri"
// `card` empty: the terminal takes the next card shown to its reader.
SubComanda cardAdauga(const QString& id, const QString& card); // "acs_card_adauga"
SubComanda cardSterge(const QString& card);                   // "acs_card_sterge"
// `pin` empty removes the person's PIN.
SubComanda pin(const QString& id, const QString& pin);        // "acs_pin"
SubComanda programCiteste(const QString& id);                 // "acs_program_citeste"
// `program` null: access at any time.
SubComanda program(const QString& id, const QJsonValue& program); // "acs_program"

// Sends `actiune` with `parametri` to the device `echipament` as "comanda" and answers the
// reply (only an accepted one: `ok` true); throws ApiError. `termen`: a deadline of its own.
QCoro::Task<QJsonObject> _cmd(QString echipament, QString actiune, ParametriComanda parametri,
                              std::optional<std::chrono::milliseconds> termen = std::nullopt);
// Sends a built sub-command, on the terminal's deadline when it waits for a person.
QCoro::Task<QJsonObject> trimite(QString echipament, SubComanda c);

// Whether a sub-command waits for a person at the terminal (a finger or a card) or for it to
// learn a face: it then gets
// `termenTerminal()` and its time-out reads `textTerminalLent`.
bool asteaptaPersoana(const QString& actiune);
std::chrono::milliseconds termenTerminal();
// Tests: the terminal's deadline (zero restores 40 s).
void seteazaTermenTerminal(std::chrono::milliseconds termen);
inline const QString textTerminalLent = QStringLiteral("Terminalul n-a răspuns la timp. Încearcă din nou.");

// The reply's `mesaj` read as JSON text: the decoded value, or null (QJsonValue::Null) when
// `mesaj` is missing, is not text or is not valid JSON. Never throws.
QJsonValue _json(const QJsonObject& raspuns);

// A person's `id` as the terminal takes it: text as it is, a whole number in decimals, another
// number as its JSON text; "" when missing.
QString idPersoana(const QJsonObject& persoana);
// The person's name when it is not empty, else "persoana " and the `id`.
QString _numeP(const QJsonObject& persoana);
// The text of a reply's `mesaj` to show, or `implicit` when it is missing or empty.
QString mesajSau(const QJsonObject& raspuns, const QString& implicit);

} // namespace acces
