#pragma once
// One employee of an attendance group as the employee editor changes it: the values the form
// holds (`AngajatEditat`), the checks a save passes first, the body of "pontaj_angajat" with
// its keys in the backend's order, the removal ("pontaj_angajat_sterge"), the stored face
// ("pontaj_fata"), which methods the group's terminals can read, the sync lines of the
// terminals that do not hold the employee's current data, the employee of a terminal
// person, the weekly program's edits and the cards typed or read on a terminal
// ("pontaj_card_citeste").
//
//   acces::AngajatEditat a = acces::angajatDin(grup, angajat, QDate::currentDate());
//   if (auto e = acces::verificaAngajat(a)) arataEroare(*e);
//   else { auto t = acces::salveazaAngajat(a); co_await t; }   // or ApiError
//
// The PIN and the face photo only travel in the request: nothing here writes them to a log,
// a report or a store.
#include <QByteArray>
#include <QDate>
#include <QTime>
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

// The program to edit. When `program` is a map, each day is its stored list under the day's
// index as text (each interval's first two elements as text), and a day missing or not a list
// is a day without access, as the terminals read it. Without a map (no program yet), the
// program the switch offers when turned on: 08:00–16:00 on Monday to Friday, a free weekend.
ProgramSaptamana programInitial(const std::optional<QJsonObject>& angajat);
// The program as sent: "0" … "6", each a list of [start, end].
QJsonObject programJson(const ProgramSaptamana& program);

// The most intervals a day holds.
inline constexpr int maximIntervale = 4;
// Appends to `zi` 08:00–16:00 when it is empty, else 13:00–17:00; false (nothing added) when
// it already holds `maximIntervale`.
bool adaugaInterval(IntervaleZi& zi);
// Tuesday to Friday become copies of Monday.
void caLuni(ProgramSaptamana& program);
// The picker's starting time for "HH:MM": the hour modulo 24 and the minute; a part that is no
// number, or a minute past 59, reads as 0.
QTime oraDin(const QString& text);
// "HH:MM", each part padded to two digits.
QString textOra(QTime ora);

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
// ---- cards ----

// A typed card number as kept: only 0-9, A-Z and a-z.
QString curataCard(const QString& text);
// Appends the cleaned `text` to `carduri`; false (nothing changed) when the cleaned number is
// empty or already listed.
bool adaugaCard(QStringList& carduri, const QString& text);

// The group's terminals that can read a card for the editor: online, reached over "isup",
// and with `suporta` null (not known yet) or naming `card` true.
QList<QJsonObject> cititoareCard(const QJsonObject& grup);
// A reader as the chooser names it: `denumire`, then " · " and `loc` when there is one.
QString numeCititor(const QJsonObject& terminal);

// The reply of "pontaj_card_citeste": the number read, and who already holds it.
struct CardCitit {
    QString card;
    std::optional<QString> alCui;
};
// Sends "pontaj_card_citeste" {device_id}. It waits for a person at the reader, so it runs on
// the terminals' deadline (`termenTerminal()`, longer than the 30 s the user is told), which
// fails with `textTerminalLent`. The number is kept as `curataCard` keeps a typed one; a reply
// without one fails with `textNeasteptat`. Throws ApiError.
QCoro::Task<CardCitit> citesteCard(QString deviceId);
// What a read card does to `carduri`: someone else's card (`alCui` set, not listed here) is
// refused; else it is appended unless listed. The message to show, and whether it is an error.
struct EfectCard {
    QString mesaj;
    bool eroare = false;
};
EfectCard aplicaCardCitit(QStringList& carduri, const CardCitit& citit);

inline const QString textFaraCititor = QStringLiteral(
    "Niciun terminal cu cititor de carduri nu e online acum. Scrie numărul cardului de mână.");
inline const QString textAlegeCititor = QStringLiteral("La ce terminal apropii cardul?");
inline const QString textApropieCardul = QStringLiteral(
    "Apropie cardul de cititorul terminalului în următoarele 30 de secunde…");

inline const QString textNuEInPontaj = QStringLiteral(
    "Persoana nu e încă în pontaj: serverul o preia singur de pe terminal în câteva minute.");

} // namespace acces
