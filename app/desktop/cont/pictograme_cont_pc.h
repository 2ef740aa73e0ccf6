#pragma once
// The icons of the account's desktop pages that the kit does not have, drawn by code in a
// 24 × 24 box like the kit's outlined icons.
#include "ui/pictograme.h"

namespace pictograme_cont {
ui::Pictograma card();    // a bank card: "Plătește online"
ui::Pictograma copiaza(); // two overlapping sheets: "Copiază"
ui::Pictograma strangereMana(); // two hands clasped: a contract
} // namespace pictograme_cont
