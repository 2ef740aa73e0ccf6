#pragma once
// Putting a second of the shown day onto recorded time: the rule that every seek of the
// camera screen goes through, and the day's one alignment after its first segment load.
//
//   const int s = _aliniaza(zi.vederi(), cerut);
//   if (auto a = aliniereInitiala(zi.vederi(), {.aliniat = zi.aliniat(), ...}, secunda)) {
//       zi.seteazaAliniat(true);
//       if (a->nota) arata(*a->nota);
//       if (a->muta) mutaLa(a->secunda);
//   }
//
// Both are pure: they read the views (vederi_zi.h) and change nothing. Cost: one pass over the
// segments, or over the filtered detection intervals.
#include "nucleu/inregistrari/vederi_zi.h"

#include <QString>

#include <optional>

namespace inregistrari {

// `s` moved onto recorded time, clamped to 0..limit.
// Without a filter: `s` when the segments are undetermined or empty, or one holds it
// (start ≤ s < end); otherwise the smallest segment start after `s`, or, when none starts after
// it, the largest segment end minus 10 s.
// With a filter, over `_frFiltrate`: `s` when it is empty or an interval holds it
// (start ≤ s ≤ end); otherwise the smallest start after `s`, or, when none starts after it,
// the largest start of the list.
int _aliniaza(const VederiZi& v, int s);

// What the screen is doing when the day's segments arrive.
struct StareAliniere {
    bool aliniat = false;         // the day's one alignment was already done
    bool tras = false;            // the user is dragging the timeline
    bool live = false;            // live mode is on
    bool detectieAratata = false; // a detection is shown
};

// The outcome of the day's first alignment.
struct AliniereInitiala {
    int secunda = 0;              // the aligned second
    bool muta = false;            // it differs from the current one: seek there
    std::optional<QString> nota;  // the note for a move of 31 s or more
};

// Nothing when the alignment is not due (already done, dragging, live, a detection shown, or
// the segments undetermined or empty); otherwise the day counts as aligned (the caller sets
// `_aliniat`) and the result says where the current second `secunda` goes and whether the note
// "La HH:MM:SS nu există înregistrare pe disc (poate a fost ștearsă). Redarea merge la
// HH:MM:SS." is shown.
std::optional<AliniereInitiala> aliniereInitiala(const VederiZi& v, const StareAliniere& stare, int secunda);

} // namespace inregistrari
