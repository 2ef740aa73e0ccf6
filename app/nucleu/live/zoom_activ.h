#pragma once
// The process-wide flag `zoomActiv`: some picture is magnified or pinched. The neighbour swipe
// of the camera screens reads it and ignores gestures while it is set, so that panning a
// magnified picture or pinching never switches camera. Only the digital zoom writes it.
//
// Each zoom counts itself in when it becomes magnified (or two fingers are down on it) and out
// when it stops being so or goes away: the flag holds while any of them is, so a picture that
// stays magnified under another screen is not unflagged by the other screen's zoom.
namespace live {

bool zoomActiv();

// Written by the digital zoom only: one zoom entering (true) or leaving (false) the zoomed
// state. Never below zero.
void _zoomActiv(bool intra);

} // namespace live
