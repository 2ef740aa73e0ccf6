#pragma once
// The camera map screen. Until the map is built, only its static side is here: the check that
// the event list and the event detail run when they open, and the two flags it sets (the state
// lives in the core, nucleu/harta/stare_harta.h, with its change notifier); and the page of a
// vehicle's route, which the event list opens with a plate: a stand-in titled "Traseu " and
// the plate until the map exists, keeping its plate (`placuta` property). A maker set at
// start-up replaces it (`fabricaTraseu()`); an empty function puts the stand-in back.
#include "nucleu/harta/stare_harta.h"

#include <QString>

#include <functional>

class AppState;
class QWidget;

class HartaScreen {
public:
    // Once per run: "harta", then the two flags; never fails.
    static QCoro::Task<> verifica();
    static std::optional<bool> areCamere() { return StareHarta::i().areCamere(); }
    static std::optional<bool> traseuActiv() { return StareHarta::i().traseuActiv(); }

    // The page of the route of `placuta` (upper case, no blanks), for the caller to push.
    static QWidget* traseu(AppState* stare, const QString& placuta);
    static std::function<QWidget*(AppState*, const QString&)>& fabricaTraseu();
};
