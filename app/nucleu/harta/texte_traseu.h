#pragma once
// The texts of a vehicle's route: a point's offset from the plate reading, the clock and the
// short date of a moment, the header's line and the whole numbers in them.
//
// Moments are read by the one date-time reader (nucleu/evenimente/data_ora.h): a text without
// a zone is the site's wall clock and stays as written; a zoned text ("Z", "+02:00") is an
// instant and reads as the site's wall clock (UTC + the site's offset), the time model of the
// recordings that a point opens. A text that does not read is shown unchanged.
#include <QString>

#include <optional>

namespace traseu {

// `v` rounded to a whole number, halves away from zero, without a sign on zero: 47.5 → "48".
QString intreg(double v);
// `secunde` ≥ 0, whole: "[m min ]s s" (75 → "1 min 15 s", 59 → "59 s").
QString minSec(double secunde);
// The offset of a point: its `dt` rounded; "citirea" for 0, else "+" or "−" (U+2212) and
// minSec of the magnitude: 75 → "+1 min 15 s", −45 → "−45 s".
QString decalaj(double dt);
// hh:mm:ss of `ora`, or `ora` unchanged.
QString ceas(const QString& ora, int tzSecunde);
// dd.MM hh:mm of `ora`, or `ora` unchanged.
QString dataScurta(const QString& ora, int tzSecunde);
// "Prins de N din M camere", then " · " and minSec of the span when it is 1 s or more, then
// " · medie ≈ X km/h" when the average is known.
QString antet(int prinse, int camereHarta, double durata, std::optional<double> medie);
// The count of a plate's passes: "A trecut o singură dată prin zonă" for one, else "A trecut
// de N ori prin zonă", N followed by "+" from 300 on (the backend stops counting there).
QString treceri(qsizetype numar);

} // namespace traseu
