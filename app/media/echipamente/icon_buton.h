#pragma once
// The icon of a relay button, the same in every control that shows one: a megaphone for a
// siren, a light bulb for a light, a sliding door for a gate or door, an arrow up to a bar for
// any other output (the rule on the name: felButon, nucleu/buton.h).
#include "nucleu/buton.h"
#include "ui/pictograme.h"

ui::Pictograma iconButon(const QString& nume);
// The icon of each kind.
ui::Pictograma iconFelButon(FelButon fel);
