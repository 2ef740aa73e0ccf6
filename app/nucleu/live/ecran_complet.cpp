/*
 * Holds the full-screen flag, rotation count and last interface mode in file-wide variables
 * without locking, so calls must stay on one thread.
 */
#include "nucleu/live/ecran_complet.h"

#include <algorithm>

namespace live {

namespace {
int rotiri_ = 0;
bool land_ = false;
bool glisareLand_ = false;
std::optional<ModUi> modUi_;
int cereriModUi_ = 0;
} // namespace

// A surplus false at 0 leaves 0, so the next true still counts as 1.
void rotireVideo(bool on) { rotiri_ = std::clamp(rotiri_ + (on ? 1 : -1), 0, 99); }
int rotiriVideo() { return rotiri_; }

void _orient(bool land)
{
    land_ = land;
    modUi_.reset();
}
bool _esteLand() { return land_; }

void _uiPentru(bool land)
{
    const ModUi m = land ? ModUi::Imersiv : ModUi::Margini;
    if (modUi_ == m)
        return;
    modUi_ = m;
    ++cereriModUi_;
}

std::optional<ModUi> _modUi() { return modUi_; }
int cereriModUi() { return cereriModUi_; }

void _seteazaGlisareLand(bool pastreaza) { glisareLand_ = pastreaza; }
bool _glisareLand() { return glisareLand_; }

} // namespace live
