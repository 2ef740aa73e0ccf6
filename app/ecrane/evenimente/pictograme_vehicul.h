#pragma once
// The icons of the vehicle block drawn by code in a 24 × 24 box like the kit's: one per kind
// of detail row (the car and the verified badge are the AI's drawings, the rest here), and the
// padlock of the offer without the plate-reading modules.
#include "nucleu/evenimente/vehicul_eveniment.h"
#include "ui/pictograme.h"

namespace pictograme_vehicul {
ui::Pictograma rand(vehicul::IconRand fel);
ui::Pictograma vitezometru(); // a dial with its needle: the estimated speed
ui::Pictograma lacat();       // a closed padlock: the offer card
} // namespace pictograme_vehicul
