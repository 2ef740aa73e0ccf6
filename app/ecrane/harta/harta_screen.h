#pragma once
// The camera map screen. Until the map is built, only its static side is here: the check that
// the event list and the event detail run when they open, and the two flags it sets (the state
// lives in the core, nucleu/harta/stare_harta.h, with its change notifier).
#include "nucleu/harta/stare_harta.h"

class HartaScreen {
public:
    // Once per run: "harta", then the two flags; never fails.
    static QCoro::Task<> verifica();
    static std::optional<bool> areCamere() { return StareHarta::i().areCamere(); }
    static std::optional<bool> traseuActiv() { return StareHarta::i().traseuActiv(); }
};
