#pragma once
// The house of a disarmed (or partly armed, at home) system, drawn by code in the kit's outline
// style; the armed state is the kit's shield (ui/pictograme.h).
#include "ui/pictograme.h"

namespace ui::pictograme {
Pictograma casa(); // a house
} // namespace ui::pictograme
