// The camera screen's live start: the camera's thumbnail follows the live picture.
#include "ecrane/camera/playback_screen.h"

#include "nucleu/ceas.h"
#include "nucleu/miniaturi.h"
#include "nucleu/neprinse.h"

#include <chrono>

using namespace std::chrono_literals;

void PlaybackScreenState_::_livePornit()
{
    if (a_.camera)
        neasteptat(Miniaturi::i().actualizeaza(*a_.camera));
    // A later live start finds the timer already set and leaves it, so that one chain of updates
    // runs, not several.
    if (!_ceasMiniatura)
        programeazaMiniatura();
}

void PlaybackScreenState_::programeazaMiniatura()
{
    QPointer<PlaybackScreenState_> eu(this);
    _ceasMiniatura = ceas_.porneste(60s, [eu] {
        if (!eu)
            return;
        if (eu->_live && eu->a_.camera)
            neasteptat(Miniaturi::i().actualizeaza(*eu->a_.camera));
        // Each firing sets the next one, 60 s on, even outside live, when just the thumbnail is
        // skipped.
        eu->programeazaMiniatura();
    });
}
