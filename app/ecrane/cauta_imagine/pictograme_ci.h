#pragma once
// The icons of search by image, outlined: a person with a magnifier, a car, a history clock.
#include "ui/pictograme.h"

namespace pictograme_ci {
ui::Pictograma persoanaCauta();
ui::Pictograma masina();
ui::Pictograma istoric();
} // namespace pictograme_ci
