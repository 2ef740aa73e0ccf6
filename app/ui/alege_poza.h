#pragma once
// Picking one picture for a screen: a file or a webcam's still, through the platform's picker
// (platform/alegere_poza.h), always a fresh JPEG at the quality and the most width asked.
//
//   const auto r = co_await ui::alegePoza(this, Sursa::Galerie, 72, 1600);
//   if (!ecran) co_return;                  // the caller checks that it is still there
//   if (r.aleasa()) adauga(r.jpeg); else if (r.stare == Stare::Esuat) arataEroare(...);
//
// A screen offers the camera only when `cameraDisponibila()` (a desktop without a webcam shows
// only the file choice). The caller words a failure itself; a cancelled pick is not a failure.
#include "alegere_poza.h"

#include <QCoro/QCoroTask>

class QWidget;

namespace ui {

using SursaPoza = platforma::AlegerePoza::Sursa;
using PozaAleasa = platforma::AlegerePoza::Rezultat;

// The picker; the application sets it at start from the host's services (tests set their own).
void seteazaAlegerePoza(platforma::AlegerePoza* serviciu);
platforma::AlegerePoza* alegerePoza();

// Whether the machine can take a picture with a webcam now.
bool cameraDisponibila();
// Whether pictures can be picked from files.
bool galerieDisponibila();

// One picture from `sursa`; without a picker, or from a source this machine lacks, a failure.
QCoro::Task<PozaAleasa> alegePoza(QWidget* parinte, SursaPoza sursa, int calitate, int latimeMaxima,
                                  bool cameraFata = false);

} // namespace ui
