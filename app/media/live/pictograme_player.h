#pragma once
// The icons of a live player's notices: privacy, offline, stopped.
#include "ui/pictograme.h"

namespace pictogramePlayer {
ui::Pictograma ochi();      // an open eye: private mode can be switched off
ui::Pictograma ochiTaiat(); // an eye crossed out: the camera is in privacy mode
ui::Pictograma norTaiat();  // a cloud crossed out: the camera is offline
ui::Pictograma pauzaCerc(); // a pause sign in a circle: the picture is stopped
} // namespace pictogramePlayer
