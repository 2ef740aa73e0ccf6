/*
 * Stores one process-wide video service pointer, not deleted here, null until configured.
 */
#include "nucleu/live/serviciu_video.h"

namespace {
platforma::Video* video_ = nullptr;
}

void ServiciuVideo::configureaza(platforma::Video* video) { video_ = video; }

platforma::Video* ServiciuVideo::video() { return video_; }
