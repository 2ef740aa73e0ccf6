#pragma once
// The icons of the account screens, outlined: a phone, a computer beside a phone and the way
// out of a door (the devices list); an hourglass, a badge with a tick, a cloud with a tick, a
// shield, a car, a payment card, a shield with a tick and a no-entry sign (the subscription and
// the plate lists); a shopping cart and an arrow up out of a line (the plans); a camera (the
// cloud seats).
#include "ui/pictograme.h"

namespace pictograme_cont {
ui::Pictograma telefon();
ui::Pictograma dispozitive();
ui::Pictograma iesire();
ui::Pictograma clepsidra();
ui::Pictograma insignaBifa();
ui::Pictograma norBifa();
ui::Pictograma scut();
ui::Pictograma masina();
ui::Pictograma cardPlata();
ui::Pictograma scutBifa();
ui::Pictograma interzis();
ui::Pictograma cos();
ui::Pictograma upgrade();
ui::Pictograma camera();
} // namespace pictograme_cont
