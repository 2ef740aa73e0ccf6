#pragma once
// The things that must be finished before the program ends: every object that keeps something
// going outside the program (a talk on a device's loudspeaker, a recording still in a temporary
// file) puts its finishing work on this list while it lives, and the orderly exit runs them
// all before the window goes.
//
//   int id = Incheiere::inscrie([p = QPointer(this)]() -> QCoro::Task<> { ... });
//   ... ~Obiect(): Incheiere::scoate(id);
//   bool totul = co_await Incheiere::termina();   // the exit, once
//
// termina() starts every work at once, waits for all of them, then for the encrypted store's
// writes asked for until then (a saved recording adds a downloads entry), all within one time
// limit, so a peer that never answers cannot keep the program alive: what has not finished by
// then is left. An exception of a work is reported, and counts as finished.
//
// UI thread only. A work put on the list while termina runs is not waited for.
#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>

namespace Incheiere {

using Lucru = std::function<QCoro::Task<>()>;

inline constexpr std::chrono::milliseconds termenImplicit {4000};

// Puts `lucru` on the list; the returned id takes it off.
int inscrie(Lucru lucru);
void scoate(int id);
// How many works are on the list.
int numar();

// Runs every work on the list and waits for them and for the store's writes, at most `termen`.
// True when everything finished in time.
QCoro::Task<bool> termina(std::chrono::milliseconds termen = termenImplicit);

} // namespace Incheiere
