#pragma once
// The icons of the equipment inventory, drawn by code: one for each kind of item (those the
// device list draws too come from there), the health summary's warning sign, and the
// maintenance card's verified shield, tools and price offer.
#include "nucleu/alarme/inventar.h"
#include "ui/pictograme.h"

namespace pictograme_inventar {
ui::Pictograma router();       // a box with two antennas
ui::Pictograma disc();         // a storage disk with its light
ui::Pictograma ecuson();       // a badge with a photo and lines
ui::Pictograma wifi();         // three arcs over a dot
ui::Pictograma hub();          // a box with ports and links
ui::Pictograma dispozitive();  // a screen and a phone: generic devices
ui::Pictograma avertisment();  // a triangle with an exclamation mark
ui::Pictograma scutVerificat(); // a shield with a check mark
ui::Pictograma unelte();       // a wrench and a screwdriver crossed
ui::Pictograma oferta();       // a price tag

// The icon of an item kind.
ui::Pictograma icon(IconInv i);
} // namespace pictograme_inventar
