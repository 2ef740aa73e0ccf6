#pragma once
// Keeping the screen awake while video plays, as the players and video screens use it: each
// keeps one Treaz, calls tine() while its video plays and elibereaza() when it stops, pauses
// or fails; destroying it releases. Holding is idempotent, so a player may hold at every start.
// The program holds one inhibition for all of them (platform/trezire_ecran.h).
#include "trezire_ecran.h"

class Treaz : public platforma::DetinatorTrezire {
public:
    // Bound to the service that the start-up configured (none: nothing is kept awake).
    Treaz();

    // The platform's keep-awake service of the run; the start-up sets it once. Holders made
    // before keep the service they were bound to.
    static void configureaza(platforma::TrezireEcran* serviciu);
    static platforma::TrezireEcran* serviciu();
};
