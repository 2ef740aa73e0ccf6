#pragma once
// The platform's video service of the run, from which every live and recorded picture gets
// its player. The start-up sets it once, after the host registered its services; tests set
// their own. Without one (nothing set, or video unavailable) a picture stays on its
// placeholder: no player is made.
#include "servicii.h"

class ServiciuVideo {
public:
    static void configureaza(platforma::Video* video);
    // The service, or nullptr.
    static platforma::Video* video();
};
