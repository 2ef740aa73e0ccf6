#pragma once
// The date texts of the equipment inventory and the two-digit number text, which the clips
// page and the legal and news views use too. A time's fields are read as the value holds them: a local time gives local fields,
// a camera wall-clock value its own. An invalid time gives "".
#include "nucleu/ceas.h"

#include <QDateTime>
#include <QString>

// The decimal text of `n`, padded on the left with "0" to at least two characters: 07, 123.
QString _d2(int n);
// DD.MM.YYYY: 05.03.2025.
QString invData(const QDateTime& t);
// "azi, HH:MM" when the time's date is today's local date by `ceas`, else
// "DD.MM.YYYY HH:MM".
QString invDataOra(const QDateTime& t, const Ceas& ceas = Ceas::sistem());
