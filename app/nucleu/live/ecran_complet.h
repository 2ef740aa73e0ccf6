#pragma once
// The process-wide full-screen state of the video screens, shared by the classic live screen
// and the camera screen so that a swipe or a return between them keeps one flag.
//
// The phone version also turned the device and hid its system bars; a desktop window has
// neither, so here the rotation count is only kept and the system-interface request is only
// recorded (`_modUi`). The full-screen layout itself is the flag: the screens read it when they
// build; the window's own full screen stays with F11.
#include <optional>

namespace live {

// The system interface mode a video screen asked for last.
enum class ModUi { Imersiv, Margini };

// A screen that allows the video to rotate counts itself in (true) and out (false); the count
// stays within 0..99.
void rotireVideo(bool on);
int rotiriVideo();

// Whether the video screens are in their full-screen layout. Setting it forgets `_modUi`, so
// the next build asks for the mode again.
void _orient(bool land);
bool _esteLand();

// The system interface for the full-screen layout (immersive) or the normal one (edge to
// edge): recorded as `_modUi` when it differs from the last request; a desktop has no such
// mode to request. Every build of a video screen calls it with `_esteLand()`.
void _uiPentru(bool land);
// The mode last asked for; none after `_orient` and at start.
std::optional<ModUi> _modUi();
// How many times a mode was actually requested (a repeated mode is not requested again).
int cereriModUi();

// Set by a swipe to a neighbouring camera (to the current `_esteLand()`), so that the screen
// it replaces keeps the full-screen layout when it goes; that screen clears it.
void _seteazaGlisareLand(bool pastreaza);
bool _glisareLand();

} // namespace live
