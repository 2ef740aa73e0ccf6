#pragma once
// The icons of the event detail drawn by code in a 24 × 24 box like the kit's: the media
// area's symbols (a picture missing, a film crossed out) and the actions' symbols (the
// history clock is search by image's, the warning triangle the alarm input event's).
#include "ui/pictograme.h"

namespace pictograme_detaliu {
ui::Pictograma reda();         // a triangle: "Clip 15 s", "Redă"
ui::Pictograma imagine();      // a framed landscape: "Poza"
ui::Pictograma imagineLipsa(); // a framed landscape crossed out: no photo at all
ui::Pictograma filmTaiat();    // a film frame crossed out: the clip could not be opened
ui::Pictograma legatura();     // two chain links: "Link temporar"
ui::Pictograma clepsidra();    // an hourglass: the clip is being prepared
ui::Pictograma cameraVideo();  // a video camera: "Live"
} // namespace pictograme_detaliu
