#pragma once
// The icons of the alarm panel screen, drawn by code: the ringing bell of a partition in alarm,
// and the house of partial arming (a zone in order shows the kit's checked circle).
#include "ui/pictograme.h"

namespace pictograme_centrala {
ui::Pictograma clopotSunand(); // a bell with a sound arc on each side
ui::Pictograma casa();         // a house
} // namespace pictograme_centrala
