#pragma once
// The process-wide full-screen state of the video screens, shared by the classic live screen
// and the camera screen so that a swipe or a return between them keeps one flag.
//
// The phone version also turned the device and hid its system bars; a desktop window has
// neither, so here the rotation count is only kept and the system-interface request does
// nothing. The full-screen layout itself is the flag: the screens read it when they build.
namespace live {

// A screen that allows the video to rotate counts itself in (true) and out (false); the count
// stays within 0..99.
void rotireVideo(bool on);
int rotiriVideo();

// Whether the video screens are in their full-screen layout.
void _orient(bool land);
bool _esteLand();

// The system interface for the full-screen layout (immersive) or the normal one: nothing to
// do on the desktop.
void _uiPentru(bool land);

// Set by a swipe to a neighbouring camera (to the current `_esteLand()`), so that the screen
// it replaces keeps the full-screen layout when it goes; that screen clears it.
void _seteazaGlisareLand(bool pastreaza);
bool _glisareLand();

} // namespace live
