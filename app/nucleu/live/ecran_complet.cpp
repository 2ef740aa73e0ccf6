#include "nucleu/live/ecran_complet.h"

#include <algorithm>

namespace live {

namespace {
int rotiri_ = 0;
bool land_ = false;
bool glisareLand_ = false;
} // namespace

void rotireVideo(bool on) { rotiri_ = std::clamp(rotiri_ + (on ? 1 : -1), 0, 99); }
int rotiriVideo() { return rotiri_; }

void _orient(bool land) { land_ = land; }
bool _esteLand() { return land_; }

void _uiPentru(bool) {}

void _seteazaGlisareLand(bool pastreaza) { glisareLand_ = pastreaza; }
bool _glisareLand() { return glisareLand_; }

} // namespace live
