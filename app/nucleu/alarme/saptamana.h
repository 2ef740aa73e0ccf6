#pragma once
// Weekly time windows as the week-band view draws them: a rule ("HH:MM" start and end, weekday
// numbers 1 = Monday … 7 = Sunday) becomes intervals in minutes of the day (0 … 1440) on the
// seven days, Monday first.
//
//   PlanZile p = planDinReguli({{u"22:00"_s, u"07:00"_s, {7}}});
//   // p[6] == {{1320, 1440}}, p[0] == {{0, 420}}
//
// A window whose start is later than its end crosses midnight: its day gets [start, 1440] and
// the next day [0, end] (after Sunday comes Monday). Day numbers are clamped to 1…7. A rule
// whose times cannot be read, or whose start equals its end, adds nothing (a caller meaning
// the whole day passes "00:00" and "24:00"). Intervals keep the order in which the rules and
// their days made them: nothing is sorted, merged or de-duplicated.
#include <QList>
#include <QString>

#include <optional>

struct Interval {
    int inceput = 0; // minute of the day, 0 … 1440
    int sfarsit = 0; // inceput ≤ sfarsit
    bool operator==(const Interval&) const = default;
};

using IntervaleZi = QList<Interval>;
// Index 0 is Monday … 6 Sunday; what `planDinReguli` makes has exactly seven lists.
using PlanZile = QList<IntervaleZi>;

struct Regula {
    QString de;
    QString pana;
    QList<int> zile;
};

// "H:M" as minutes of the day, clamped to 0 … 1440 ("24:00" is 1440, "25:30" too, "7:5" is
// 425); nothing when the text has no colon or its first two pieces are not whole numbers.
std::optional<int> minutDinText(const QString& text);

PlanZile planDinReguli(const QList<Regula>& reguli);
