#pragma once
// The hours limit of a shared access: {"zile": [1 … 7, ascending], "de": "HH:MM", "pana":
// "HH:MM"}, or no limit at all (nothing). Here are the rules the hours selector and the
// sharing list apply to it, without widgets:
//
//   limitaOre(true, {6, 1, 3}, u"08:00"_s, u"18:00"_s)  // {"zile": [1, 3, 6], ...}
//   descriereOre(limita)                               // "luni, miercuri, sâmbătă · 08:00–18:00"
//
// A start later than the end is a limit across midnight and is passed on unchanged.
#include <QList>
#include <QSet>
#include <QString>
#include <QTime>
#include <QVariantMap>

#include <optional>

// The limit the selector emits: nothing when it is off or no day is chosen; otherwise the
// chosen days sorted ascending and the two times as given.
std::optional<QVariantMap> limitaOre(bool activ, const QSet<int>& zile, const QString& de, const QString& pana);

// "H:M" as a time: exactly two pieces, each a whole number in range (hour 0 … 23, minute
// 0 … 59), else that piece of `rezerva`; a text that does not split in two gives `rezerva`.
QTime oraDinText(const QString& text, QTime rezerva);

// "HH:MM", both padded to two digits.
QString textOra(QTime ora);

// The days of a limit as numbers: the elements of `zile` that are whole numbers from 1 to 7;
// anything else in the list (a text, a fraction, a day out of range) is left out.
QList<int> zileLimita(const QVariantMap& limita);

// The days as one text: "zilnic" for seven, "luni–vineri" for exactly five from Monday to
// Friday, else the day names in ascending order joined by ", ". The weekly arming schedules
// name their days the same way.
QString textZile(QList<int> zile);

// One line for a stored limit: the days ("zilnic" for seven, "luni–vineri" for exactly Monday
// to Friday, else the day names in ascending order joined by ", "), " · ", then `de` "–"
// `pana` as stored.
QString descriereOre(const QVariantMap& limita);
