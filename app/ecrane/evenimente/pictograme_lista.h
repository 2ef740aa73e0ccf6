#pragma once
// The icons of the event list's controls: the statistics' bar chart, the camera picker's
// camera and the route button's path between two points.
#include "ui/pictograme.h"

namespace pictograme_lista {
ui::Pictograma grafic();  // three bars on a base line
ui::Pictograma camera();  // a surveillance camera on its arm
ui::Pictograma traseu();  // a winding path from a dot to a pin
} // namespace pictograme_lista
