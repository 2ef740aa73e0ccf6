#pragma once
// The account's access journal as the backend keeps it: who has access (the members) and what
// happened with that access (the events), read for the last 7, 30 or 90 days. The journal is
// read only; nothing here writes to it.
//
//   JurnalAcces j = co_await citesteJurnalAcces(30);   // "jurnal_acces" {"zile": 30}; ApiError
//
// The reader is lenient: a missing or malformed list is empty, an element that is not a map is
// skipped, a field of the wrong type reads as empty (or 0, or false). Every text is the
// backend's and is shown as plain text only.
//
// Also here, without widgets: the kind filters and the period choices, and the texts a row
// shows (the date form, a member's lines, an event's lines).
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace QCoro { template <typename T> class Task; }

struct EvenimentJurnal {
    QString tip;  // "login", "login_nou", "usa", "armare", "armare_auto", "partajare", "retragere", or other
    QString cine;
    QString text;
    QString la;   // "YYYY-MM-DD hh:mm[:ss]" as the backend writes it
    QString ip;   // may be empty
    bool operator==(const EvenimentJurnal&) const = default;
};

struct MembruJurnal {
    QString nume;
    bool tu = false; // the signed-in user
    QString contact;
    QString ultimaConectare; // in the form of EvenimentJurnal::la
    int sesiuni = 0;         // signed-in devices
    bool operator==(const MembruJurnal&) const = default;
};

struct JurnalAcces {
    QList<EvenimentJurnal> evenimente; // in the order shown
    QList<MembruJurnal> membri;        // in the order shown
};

// The reply's lists; never throws.
JurnalAcces jurnalAccesDin(const QJsonObject& raspuns);
// Reads the journal of the last `zile` days; an ApiError as it came.
QCoro::Task<JurnalAcces> citesteJurnalAcces(int zile);

namespace jurnal_acces {

// A kind chip: its label, its key and the event kinds it lets through (none listed: every kind).
struct Filtru {
    QString eticheta;
    QString cheie;
    QStringList tipuri;
};
// "Toate", "Ușă", "Conectări", "Armare", "Accese", in that order.
const QList<Filtru>& filtre();
inline const QString toate = QStringLiteral("toate");
// Whether an event of kind `tip` passes the filter keyed `filtru` (an unknown key: every kind).
bool trece(const QString& filtru, const QString& tip);

// A period of the "Perioada" menu: days and label.
struct Perioada {
    int zile;
    QString eticheta;
};
// 7, 30 and 90 days.
const QList<Perioada>& perioade();
constexpr int perioadaInitiala = 30;

// The display form of a date-time text: "azi HH:MM" on the local date of `acum`, else
// "DD.MM HH:MM"; the fields as written (no zone conversion); an unreadable text as it is;
// an empty one "—".
QString data(const QString& text, const QDateTime& acum);

// A member's title ("nume", with " (tu)") and its lines: the contact, then "Ultima conectare: …
// · N dispozitiv(e)".
QString titluMembru(const MembruJurnal& m);
QString subtitluMembru(const MembruJurnal& m, const QDateTime& acum);
// An event's title ("cine · text") and subtitle (the date, with " · IP x" when there is one).
QString titluEveniment(const EvenimentJurnal& e);
QString subtitluEveniment(const EvenimentJurnal& e, const QDateTime& acum);

inline const QString textGol = QStringLiteral("Nimic de afișat în perioada aleasă.");
inline const QString notaFinala =
    QStringLiteral("Jurnalul nu se poate șterge sau modifica din aplicație. Îl vede doar proprietarul contului.");

} // namespace jurnal_acces
