#pragma once
// The icons of the device list, drawn by code.
#include "ui/pictograme.h"

namespace pictograme_echipamente {
ui::Pictograma rack();          // a recorder: two stacked units with their lights
ui::Pictograma sonerie();       // an intercom: a panel with a round button
ui::Pictograma cameraVideo();   // a video camera
ui::Pictograma cameraTaiata();  // a video camera crossed out: no devices
ui::Pictograma telefon();       // a handset: the support call
ui::Pictograma reglaj();        // two sliders: a camera's or a device's settings
ui::Pictograma centrala();      // an alarm panel: a keypad under a small screen
ui::Pictograma caseta();        // a detection box: corner marks round a small figure
ui::Pictograma disc();          // a storage disk: a flat box with its light
} // namespace pictograme_echipamente
