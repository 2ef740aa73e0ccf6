#pragma once
// The drawings of the event icons (nucleu/evenimente/icon_eveniment.h says which stands for an
// event), outlined in a 24-unit box like the rest of the kit's icons.
#include "nucleu/evenimente/icon_eveniment.h"
#include "ui/pictograme.h"

ui::Pictograma pictogramaEveniment(IconEveniment fel);
