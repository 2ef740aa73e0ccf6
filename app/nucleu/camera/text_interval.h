#pragma once
// The text under a timeline bar that says how much of the day the bar shows: "pe ecran: "
// followed by the span in hours (rounded) from 7200 s up, in minutes (rounded) from 120 s up,
// else in seconds (rounded).
//
//   textInterval(21600)  // "pe ecran: 6 ore"
//   textInterval(7140)   // "pe ecran: 119 minute"
//   textInterval(30)     // "pe ecran: 30 secunde"
#include <QString>

QString textInterval(double interval);
