#pragma once
// The camera screen's texts and row division that need no widgets: the long day label of the
// unified design, the short one of the classic design and the full screen, the division of
// the action buttons into rows, and the rows of the timeline's colour legend.
//
//   etichetaZiCamera(QDate(2025, 3, 7), QDate(2025, 3, 7))  // "Azi · vineri, 7 mar"
//   etichetaZi(QDate(2025, 3, 6), QDate(2025, 3, 7))        // "Ieri, 6 mar 2025"
//   randuriActiuni(7)                                       // {4, 3}
//
// Days are camera-local calendar dates (the screen's naive UTC midnights): "yesterday" is
// the date before today, so neither the machine's time zone nor a clock change moves them.
#include <QColor>
#include <QDate>
#include <QList>
#include <QString>

// The weekday's name, Monday = 1: "luni", "marți", "miercuri", "joi", "vineri", "sâmbătă",
// "duminică"; "" outside 1 to 7.
QString numeZiSaptamana(int zi);

// "<weekday>, <day> <month abbreviation>", followed by " <year>" only when the year is not
// today's; prefixed by "Azi · " for today and by "Ieri · " for the day before. "" for an
// invalid day.
QString etichetaZiCamera(QDate zi, QDate azi);

// "<day> <month abbreviation> <year>", prefixed by "Azi, " for today and by "Ieri, " for the
// day before. "" for an invalid day.
QString etichetaZi(QDate zi, QDate azi);

// The sizes of the rows of `n` action buttons: up to 5 in one row; more in r = ceil(n / 5)
// rows of ceil(n / r) each, the last holding what is left. Nothing for 0.
QList<int> randuriActiuni(int n);

// The items cut into the rows above, in order.
template <class T> QList<QList<T>> randuriActiuni(const QList<T>& elemente)
{
    QList<QList<T>> r;
    qsizetype de = 0;
    for (int n : randuriActiuni(int(elemente.size()))) {
        r << elemente.mid(de, n);
        de += n;
    }
    return r;
}

// One row of the timeline's colour legend: the swatch's colour (hatched: the colour at 25 %
// with a border in the full colour), the title and the sentence.
struct RandLegenda {
    QColor culoare;
    QString titlu;
    QString text;
    bool hasura = false;
    bool operator==(const RandLegenda&) const = default;
};

// The eleven rows, in order. The class rows take the class table's colours; with `istoric`
// off (the camera's detection history is not kept) the gap and no-internet rows carry the
// subscription remark.
QList<RandLegenda> randuriLegenda(bool istoric);
