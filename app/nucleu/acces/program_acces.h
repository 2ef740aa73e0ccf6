#pragma once
// When one person may open a terminal's door: "at any time", or on chosen weekdays between a
// start and an end, one interval a day. The terminal stores null (any time) or a map "0"
// (Monday) … "6" (Sunday) of lists of ["HH:MM", "HH:MM"] intervals, "24:00" ending the day; a
// day with an empty list (or a missing key) has no access.
//
// `programDin` reads what "acs_program_citeste" carries (the decoded `mesaj`, whose `program`
// is the schedule): without a schedule map it is "at any time" with the defaults (every day,
// 08:00 to 17:00). Only a day's first interval is kept; the days that held more are named, so
// the page can say that saving drops the others. The end of the day is held as 23:59 and
// written "24:00".
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>
#include <optional>

namespace QCoro { template <typename T> class Task; }

namespace acces {

struct ZiAcces {
    bool activ = true;
    QTime inceput {8, 0};
    QTime sfarsit {17, 0};
};

struct ProgramAcces {
    bool oricand = true;
    std::array<ZiAcces, 7> zile {};
    // The days (0 = Monday) whose stored list held more than one interval.
    QList<int> zileCuMaiMulte;
};

// "Luni" … "Duminică".
const QStringList& numeZile();

// "HH:MM" into a time: the hour is the first part's integer (0 when not one), an hour above 23
// gives 23:59 whatever follows; the minute is the second part's integer (0 when missing or not
// one).
QTime _t(const QString& text);
// "HH:MM", with "24:00" for 23:59 when `capatZi`.
QString textOra(QTime t, bool capatZi);

// The schedule of a decoded "acs_program_citeste" answer.
ProgramAcces programDin(const QJsonValue& decodat);
// The first validation failure of a schedule about to be saved, or nothing: no day ticked
// without "Oricând", or a ticked day whose start (as "HH:MM") is not before its end.
std::optional<QString> valideaza(const ProgramAcces& p);
// What "acs_program" sends as `program`: null for "Oricând", else all seven keys.
QJsonValue programJson(const ProgramAcces& p);
// The notice for days with several intervals; "" when there is none.
QString textMaiMulteIntervale(const ProgramAcces& p);

// Reads the person's schedule; throws ApiError.
QCoro::Task<ProgramAcces> citesteProgram(QString echipament, QString id);

inline const QString textAlegeZi = QStringLiteral("Alege cel puțin o zi sau „Oricând”.");

} // namespace acces
