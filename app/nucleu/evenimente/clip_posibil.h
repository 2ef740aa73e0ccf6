#pragma once
// Whether a detection clip (the recordings of one or more cameras around an event) can be
// shown for an event, and the moment it starts from.
//
//   if (clipPosibil(*ev, camera.get(), stare.tz())) ... offer the clip ...
//   startClip(*ev, tz)   // "20231231T235957Z" for an event at 2024-01-01 00:00:05
//
// Status events (classes "online", "offline", "eroare") have nothing to replay. An event with a
// stored clip of its own can always be shown. Otherwise the camera must have the "playback"
// right and the event a readable time: without one there is no moment to ask the recorders for.
//
// Pure functions of the event and the camera; cost: one parse of the event's time.
#include <QString>

#include <optional>

class Camera;
class Eveniment;

// The clip's start as the media service takes it: the event's wall-clock time minus 8 s,
// written from its own fields with no zone conversion (year unpadded, the rest two digits
// each), "T" between date and time and a literal "Z". Nothing when the time cannot be read.
// `tz` is the site's offset from UTC, used only by a time written with a zone.
std::optional<QString> startClip(const Eveniment& eveniment, int tz);

// See above. `camera` may be null.
bool clipPosibil(const Eveniment& eveniment, const Camera* camera, int tz);
