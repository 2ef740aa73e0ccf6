#pragma once
// The icons of the account's devices list, outlined: a phone, a computer beside a phone, and
// the way out of a door.
#include "ui/pictograme.h"

namespace pictograme_cont {
ui::Pictograma telefon();
ui::Pictograma dispozitive();
ui::Pictograma iesire();
} // namespace pictograme_cont
