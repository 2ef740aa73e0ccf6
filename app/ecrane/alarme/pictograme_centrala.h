#pragma once
// The icon of the alarm panel screen drawn by code: the ringing bell of a partition in alarm
// (partial arming shows the kit's house, a zone in order the kit's checked circle).
#include "ui/pictograme.h"

namespace pictograme_centrala {
ui::Pictograma clopotSunand(); // a bell with a sound arc on each side
} // namespace pictograme_centrala
