#pragma once
// The icons of the camera groups page, drawn by code.
#include "ui/pictograme.h"

namespace pictograme_grupuri {
ui::Pictograma dosar();       // a folder: an own group
ui::Pictograma dosarNou();    // a folder with a plus: "Grup nou"
ui::Pictograma mutaInDosar(); // an arrow into a folder: move an element
ui::Pictograma plus();        // a plus: "Grup nou…"
ui::Pictograma sageataSus();  // an arrow up: "Mută mai sus"
ui::Pictograma sageataJos();  // an arrow down: "Mută mai jos"
} // namespace pictograme_grupuri
