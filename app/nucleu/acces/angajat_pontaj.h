#pragma once
// One employee of an attendance group as the employee editor changes it: the values the form
// holds (`AngajatEditat`), the checks a save passes first, the body of "pontaj_angajat" with
// its keys in the backend's order, the removal ("pontaj_angajat_sterge"), the stored face
// ("pontaj_fata"), which methods the group's terminals can read, the sync lines of the
// terminals that do not hold the employee's current data, and the employee of a terminal
// person.
//
//   acces::AngajatEditat a = acces::angajatDin(grup, angajat, QDate::currentDate());
//   if (auto e = acces::verificaAngajat(a)) arataEroare(*e);
//   else { auto t = acces::salveazaAngajat(a); co_await t; }   // or ApiError
//
// The PIN and the face photo only travel in the request: nothing here writes them to a log,
// a report or a store.
#include <QByteArray>
#include <QDate>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>

namespace QCoro { template <typename T> class Task; }

namespace acces {

// A weekday's intervals, each a pair of "HH:MM" texts (start, end); Monday first.
using IntervaleZi = QList<std::pair<QString, QString>>;
using ProgramSaptamana = std::array<IntervaleZi, 7>;

// What the editor holds of one employee.
struct AngajatEditat {
    std::optional<qint64> id; // an existing employee's; none for a new one
    qint64 grupId = 0;
    QString nume;      // as typed; sent trimmed
    QString functie;   // as typed; sent trimmed
    bool activ = true;
    QString de;                  // "YYYY-MM-DD"
    std::optional<QString> pana; // none: no end
    QStringList carduri;
    QString pin;          // the PIN field as typed
    bool arePin = false;  // the employee already has a PIN
    bool scoatePin = false;
    bool areProgram = false;
    ProgramSaptamana program;
    std::optional<QString> fataB64; // a newly picked face photo
    bool fataSterge = false;
    bool acordFata = false;
};

// The editor's starting values for `angajat` of `grup` (a new employee without `angajat`):
// the name, job title, cards, validity and PIN state of the map, active when `activ` is
// absent, `azi` as the first valid day of a new one, the program as `programInitial` says.
AngajatEditat angajatDin(const QJsonObject& grup, const std::optional<QJsonObject>& angajat, QDate azi);
// The employee's `id` (0 when it is not a whole number).
qint64 idAngajat(const QJsonObject& angajat);

// The program to edit: a day's stored list when `program` holds one under the day's index as
// text, else 08:00–16:00 on Monday to Friday and nothing on Saturday and Sunday.
ProgramSaptamana programInitial(const std::optional<QJsonObject>& angajat);
// The program as sent: "0" … "6", each a list of [start, end].
QJsonObject programJson(const ProgramSaptamana& program);

inline const QString textNumeScurt = QStringLiteral("Scrie numele angajatului.");
inline const QString textPinGresit = QStringLiteral("PIN-ul are 4–8 cifre.");
inline const QString textFaraAcord = QStringLiteral(
    "Bifează acordul scris al angajatului pentru recunoașterea feței. Fără acord, folosește card sau PIN.");
inline const QString textSalvat = QStringLiteral("Salvat. Se pune pe terminalele grupului în câteva secunde.");

// The first check a save fails, in this order: a trimmed name under 2 characters; a trimmed
// PIN that is not 4–8 ASCII digits (not checked while the PIN is being removed: the field is
// then hidden and empty); a new photo without the consent ticked.
std::optional<QString> verificaAngajat(const AngajatEditat& a);

// The body of "pontaj_angajat", keys in order: `id` (existing only), `grup_id`, `nume`,
// `functie`, `activ`, `valabil_de`, `valabil_pana`, `carduri`, `pin` ("sterge", or the trimmed
// field, "" keeping the PIN), `program` (null without one), then `fata_b64` with `acord_fata`
// for a new photo, or `fata_sterge` true for a removed face.
QList<std::pair<QString, QJsonValue>> corpAngajat(const AngajatEditat& a);
// Sends "pontaj_angajat"; throws ApiError.
QCoro::Task<void> salveazaAngajat(AngajatEditat a);
// Sends "pontaj_angajat_sterge" {id}; the reply is not read. Throws ApiError.
QCoro::Task<void> stergeAngajat(qint64 id);

// The most Base64 text of a stored face this decodes (3 MiB of picture, many times a face
// photo of 1000 pixels), well under the backend client's own cap on a reply.
inline constexpr qsizetype maximFataB64 = 4 * 1024 * 1024;
// The stored face's bytes ("pontaj_fata" {id}): nothing when `poza` is not text, is longer
// than `maximFataB64` or is not Base64. Throws ApiError.
QCoro::Task<std::optional<QByteArray>> citesteFata(qint64 id);

// Whether the group's terminals can take `metoda` ("fata", "card", "pin"): a group without
// terminals, or one terminal whose capabilities are not known yet or name it true.
bool suporta(const QJsonObject& grup, const QString& metoda);

// The terminals that do not hold the employee's current data, in the order of its
// `sincronizat.terminale`: the terminal's name in the group (its `device_id` when it has
// none), ": " and the message; `eroare` for the state "eroare".
struct LinieSincronizare {
    QString text;
    bool eroare = false;
};
QList<LinieSincronizare> liniiSincronizare(const QJsonObject& grup, const QJsonObject& angajat);

// The employee of a terminal person: the first group whose terminals hold `usaDev`, and in
// it the first employee whose `nr` as text is `idPersoana`. The first such group decides.
struct AngajatGasit {
    QJsonObject grup;
    QJsonObject angajat;
};
std::optional<AngajatGasit> angajatPersoanei(const QJsonObject& date, const QString& usaDev, const QString& idPersoana);
inline const QString textNuEInPontaj = QStringLiteral(
    "Persoana nu e încă în pontaj: serverul o preia singur de pe terminal în câteva minute.");

} // namespace acces
