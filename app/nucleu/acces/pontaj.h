#pragma once
// The attendance data: the reply of "pontaj" kept as the map received (groups of terminals,
// each with its terminals and employees), checked once for its shape, and the readers and
// texts the attendance screens take from it.
//
//   auto t = acces::citestePontaj();
//   const QJsonObject date = co_await t;            // or ApiError
//   for (const QJsonObject& g : acces::grupuri(date)) ...
//
// A missing list reads as empty, a missing text as "", a missing number as 0. A reply whose
// `grupuri`, or a group's `terminale` or `angajati`, is there but is not a list of maps is no
// answer at all: it fails with `textNeasteptat` and is reported once (context "pontaj"), so a
// screen keeps what it showed before.
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace QCoro { template <typename T> class Task; }

namespace acces {

// Reads the attendance data ("pontaj", no parameters); throws ApiError.
QCoro::Task<QJsonObject> citestePontaj();
// Throws ApiError with `textNeasteptat` (and reports it) when the shape is wrong.
void verificaPontaj(const QJsonObject& date);

// Whether `v` is absent, null, or a list of maps only (the shape every list of these replies
// must have); the maps of a list (anything else in it skipped).
bool listaDeHarti(const QJsonValue& v);
QList<QJsonObject> harti(const QJsonValue& v);

// The groups in reply order; their terminals and employees.
QList<QJsonObject> grupuri(const QJsonObject& date);
QList<QJsonObject> terminaleGrup(const QJsonObject& grup);
QList<QJsonObject> angajatiGrup(const QJsonObject& grup);
// A group's `id` (0 when missing or not a whole number) and its name as text.
qint64 idGrup(const QJsonObject& grup);
QString numeGrup(const QJsonObject& grup);
// The first group whose `id` is `id`, or nothing.
std::optional<QJsonObject> grupDupaId(const QJsonObject& date, qint64 id);
// The group to select after a reply: `id` while a group still has it, else the first
// group's; `id` unchanged when there is no group.
qint64 grupAles(const QJsonObject& date, qint64 id);

// The plan gate: shown only when the reply says `abonament` false (absent: no gate); its
// title names `abonament_necesar`, "Pro" when it is missing or empty.
bool arePoarta(const QJsonObject& date);
QString titluPoarta(const QJsonObject& date);
inline const QString textPoarta = QStringLiteral(
    "Adaugi angajatul o dată, cu card, PIN sau față, și ajunge pe toate terminalele de acces. Vezi la ce oră a "
    "intrat și a ieșit, cât a stat în incintă, cu poză la fiecare trecere, și primești alarmă dacă ușa se deschide "
    "în afara programului.");
inline const QString textFaraGrupuri = QStringLiteral(
    "Nu ai încă terminale de control acces sau videointerfoane. Un terminal conectat la Ostrel apare aici singur, "
    "în cel mult un minut.");

// The employees tab's first line: how many terminals of which group the employees go to.
QString textIntroAngajati(const QJsonObject& grup);

// One employee's row.
bool activ(const QJsonObject& angajat);
// The first character of the trimmed name in upper case, "?" for an empty name.
QString initiala(const QJsonObject& angajat);
// The sync failure to show: the `mesaj` of the first terminal whose `stare` is "eroare".
std::optional<QString> eroareSincronizare(const QJsonObject& angajat);
// Whether every terminal that should hold the employee does (`ok` equals `total`).
bool sincronizat(const QJsonObject& angajat);
// The subtitle's lines: the job title (when there is one); "activ", "până la <day>" or
// "inactiv"; the access methods or "fără card, PIN sau față"; the sync failure or
// "se trimite pe terminale (ok / total)" (when there is one).
QStringList subtitluAngajat(const QJsonObject& angajat);

} // namespace acces
