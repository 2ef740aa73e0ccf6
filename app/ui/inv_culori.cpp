/*
 * Fills the nine-colour set from the current palette or from raw ARGB values, in both cases in the
 * fields' declared order.
 */
#include "ui/inv_culori.h"

#include "ui/theme.h"

InvCulori InvCulori::dinPaleta()
{
    return {ui::kCard(), ui::kLine(), ui::kTxt(), ui::kMut(), ui::kBrand(), QColor::fromRgba(0xFF22C55E),
            ui::kEroare(), ui::kAmbra(), ui::kSoft()};
}

InvCulori InvCulori::din(const std::array<quint32, 9>& c)
{
    auto q = [&c](size_t i) { return QColor::fromRgba(c[i]); };
    return {q(0), q(1), q(2), q(3), q(4), q(5), q(6), q(7), q(8)};
}
