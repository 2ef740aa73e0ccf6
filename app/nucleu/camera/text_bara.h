#pragma once
// The camera screen's timeline texts and fit rule that need no widgets, shared by both of its
// designs: the span text under the bar, whether the bar may zoom out or in, and the scale
// that fits a one-line text into a width.
//
//   textPeEcran(21600, false)   // "pe ecran: 6 ore"
//   textPeEcran(7199, false)    // "pe ecran: 120 minute"
//   scaraPotrivire(240, 180)    // 0.75
#include <QString>

// The hint shown instead of the span while live.
inline const QString kTextTrageLive = QStringLiteral("trage de bară ca să te întorci în timp");

// "pe ecran: " and the span `interval` (seconds) in whole hours and " ore" from 7200 s, else
// in whole minutes and " minute" from 120 s, else in whole seconds and " secunde"; halves are
// rounded away from zero. While `live`: kTextTrageLive. A span that is not a finite number
// reads as 0 seconds.
QString textPeEcran(double interval, bool live = false);

// The bar may show more of the day (zoom out) while its span is under 86400 s, less of it
// (zoom in) while its span is over 30 s.
bool poateMicsora(double interval);
bool poateMari(double interval);

// The factor (0 < f ≤ 1) by which a text `latimeText` wide is scaled to fit `disponibil`:
// 1 when it fits (or has no width), never below `minim`.
double scaraPotrivire(double latimeText, double disponibil, double minim = 0.5);
