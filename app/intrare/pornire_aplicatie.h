#pragma once
// The application's start-up order: the steps of `main`, each run after the previous one and
// none waited for; the last hands over to the desktop start-up.
#include "desktop/app_pc.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

namespace platforma {
struct Gazda;
}

// The steps of `main`, in order. Each runs after the previous one; none is waited for.
struct PasiPornire {
    std::function<void()> legare;          // 1. the UI binding exists
    std::function<void()> ultimaAtingere;  // 2. the last pointer-down recorder
    std::function<void()> pinOstrel;       // 3. the pinned trust policy of every HTTP client
    std::function<void()> hartaCache;      // 4. the process-wide map-tile cache
    std::function<void()> eroriCadru;      // 5.
    std::function<void()> eroriNeprinse;   // 6.
    std::function<void()> video;           // 7. the video back end
    std::function<void()> serverMkv;       // 8. the loopback Matroska server, not waited for
    std::function<void()> pornestePC;      // 9. the desktop start-up, not waited for

    // The program's own steps for the host `g`.
    static PasiPornire program(platforma::Gazda* g, PasiPC pc);
};

void ruleazaPornirea(const PasiPornire& pasi);
