/*
 * Builds an InvCulori from the kit's palette, except one colour fixed here.
 */
#include "ecrane/alarme/inv_culori.h"

#include "ui/theme.h"

InvCulori InvCulori::dinPaleta()
{
    return {ui::kCard(), ui::kLine(), ui::kTxt(), ui::kMut(), ui::kBrand(), QColor::fromRgba(0xFF22C55E),
            ui::kEroare(), ui::kAmbra(), ui::kSoft()};
}
