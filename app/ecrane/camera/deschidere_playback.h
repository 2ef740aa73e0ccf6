#pragma once
// How the camera screen is opened: the arguments each opener gives it, and the push itself
// (the circular reveal from the last press; a swipe replaces the screen instead, see the swipe
// between neighbouring cameras).
//
//   deschidePlayback(this, argumentePentruEveniment(camera, *ev->oraCitita(tz), tz));
//
// The argument makers are pure functions. UI thread only.
#include "ecrane/camera/playback_screen.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class AppState;
class Ceas;
class QWidget;

// The live screen of a camera (the unified design's camera screen opens live): its camera and
// list, no start, `live` true, talk at start and the swipe flag as the live screen had them.
ArgumentePlayback argumentePentruLive(CameraPtr camera, std::optional<QList<CameraPtr>> camere, int tz,
                                      bool vorbesteLaPornire, bool glisat);
// The classic live screen's recordings button: its camera and list at the requested moment.
ArgumentePlayback argumentePentruInregistrari(CameraPtr camera, std::optional<QList<CameraPtr>> camere,
                                              QDateTime moment, int tz);
// An event's detail: the event's camera, 10 s before the event, with the event's time (the
// event-only view).
ArgumentePlayback argumentePentruEveniment(CameraPtr camera, QDateTime oraEveniment, int tz);

// The camera screen embedded at 16:9 in another view (the route replay's player): `camera`
// alone, from 10 s before `ora` (`start`) with `ora` marked, `inclus` on; on `ceas` (null: the
// session's or the system's clock).
QWidget* playbackInclus(CameraPtr camera, int tz, QDateTime start, QDateTime ora, Ceas* ceas);

// The arguments of the event `ev` (cereEvenimentul's answer): the event's camera among
// `camere` at the event's time; nothing without an event, when `camere` lacks its camera or
// the event has no readable time.
std::optional<ArgumentePlayback> argumenteEveniment(const EvenimentPtr& ev, const QList<CameraPtr>& camere, int tz);

// Pushes the camera screen on the navigator of `context` with the circular reveal; the task
// ends when the screen is closed. Nothing when `context` has no navigator or the arguments no
// camera.
QCoro::Task<> deschidePlayback(QWidget* context, ArgumentePlayback argumente);

// Opens the camera screen of the event `id` of the account (asked of the backend): its camera
// at the event's time. When the event, its camera among the account's or its time cannot be
// had, the transient message "Camera nu are înregistrări disponibile în aplicație." instead;
// a failed request shows the backend's error.
QCoro::Task<> deschidePlaybackEveniment(QWidget* context, AppState& stare, qint64 id);
