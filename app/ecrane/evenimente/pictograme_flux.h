#pragma once
// The icons of the live event panel: which icon stands for an event that has no picture
// (`iconClasa`, by its class, then by the event icon of its category and target), their
// drawings, the play symbols at a row's end and the box of the empty panel. Outlined in a
// 24-unit box like the kit's icons (ui/pictograme.h), but for the filled play symbol.
//
//   ui::Icon(pictogramaClasa(iconClasa(ev->clasa(), ev->categorie(), ev->tinta())), culoare, 26);
#include "nucleu/evenimente/icon_eveniment.h"
#include "ui/pictograme.h"

#include <QString>

// The icon of an event without a picture: "online" a Wi-Fi symbol, "offline" the same crossed
// out, "eroare" an error circle, "alarma" a warning triangle, "fata" a face; any other class
// the event icon of its category and target (`eveniment`).
struct IconClasa {
    enum class Fel { wifi, wifiTaiat, eroare, alarma, fata, eveniment };
    Fel fel = Fel::eveniment;
    IconEveniment eveniment = IconEveniment::Miscare; // only for Fel::eveniment
    bool operator==(const IconClasa&) const = default;
};

IconClasa iconClasa(const QString& clasa, const QString& categorie, const QString& tinta);
ui::Pictograma pictogramaClasa(const IconClasa& icon);

namespace pictograme_flux {
ui::Pictograma wifi();         // three arcs over a dot
ui::Pictograma fata();         // a face: an oval with eyes and a smile
ui::Pictograma redarePlina();  // a disc with the play triangle cut out of it
ui::Pictograma redareContur(); // a ring around a filled play triangle
ui::Pictograma inventar();     // a storage box with its lid and a handle slot
} // namespace pictograme_flux
