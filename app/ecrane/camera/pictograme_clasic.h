#pragma once
// The icons of the camera screen's classic design that the kit does not have: day chevrons,
// the timeline's zoom, the skips, the ten-second steps, the sensor of "Live", the calendar,
// the question mark, the number pad, the face and the crossed-out video camera. Drawn by code
// in any colour (ui/pictograme.h).
#include "ui/pictograme.h"

namespace pictogrameClasic {

ui::Pictograma chevron(int directie);       // ‹ (−1) or › (+1)
ui::Pictograma zoom(bool mareste);          // a magnifier with + or −
ui::Pictograma salt(int directie);          // a bar and a triangle: skip back (−1) or forward (+1)
ui::Pictograma zeceSecunde(int directie);   // a circular arrow with "10", back (−1) or forward (+1)
ui::Pictograma senzor();                    // a dot with two arcs on each side
ui::Pictograma calendar();
ui::Pictograma intrebare();                 // "?" in a circle
ui::Pictograma tastatura();                 // a 3 × 3 pad of dots
ui::Pictograma fata();                      // a face in a rounded frame
ui::Pictograma cameraTaiata();              // a video camera crossed out

} // namespace pictogrameClasic
