#pragma once
// What the camera screen's timeline bar shows, read from the screen's state: the current
// second, the day's limit, the span, and the shown day's lists (segments, filtered detections,
// the filter, gaps, hours without internet, the bar's start, every kept-interval mark). The
// callbacks stay empty: each layout wires its own (the full-screen panel also keeps itself
// shown while the bar is dragged).
#include "ecrane/inregistrari/linie_timp.h"

class PlaybackScreenState_;

LinieTimp::Date dateLinieCamera(const PlaybackScreenState_& stare);
