#pragma once
// The icons of the sharing page and of the share-code dialog, drawn by code.
#include "ui/pictograme.h"

namespace pictograme_partajare {
ui::Pictograma persoana();       // a head and shoulders: a share row
ui::Pictograma persoanaPlus();   // the same with a plus: the contact field
ui::Pictograma persoanaMinus();  // the same with a minus: withdraw a share
ui::Pictograma partajeaza();     // three joined dots: "Dă acces"
ui::Pictograma codQr();          // three finder squares and a few modules
ui::Pictograma difuzor();        // a loudspeaker with a wave: "Sunet"
ui::Pictograma microfon();       // a microphone: "Vorbire"
ui::Pictograma usa();            // a front door: "Deschide ușa"
ui::Pictograma sageti();         // four-way arrows: "PTZ"
ui::Pictograma insigna();        // a badge: "Operator desemnat"
} // namespace pictograme_partajare
