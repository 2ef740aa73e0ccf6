// The camera screen's detections, searches and kept clips: choosing a detection, the plate and
// face searches with their results sheet, the taps on the kept-clip marks with their menu, and
// the download of a kept clip. For now the entry points only; they follow.
#include "ecrane/camera/playback_screen.h"

bool PlaybackScreenState_::_alegeDetectie(const EvenimentPtr&) { return false; }

QCoro::Task<> PlaybackScreenState_::_cautaNumar() { co_return; }

QCoro::Task<> PlaybackScreenState_::_cautaFete() { co_return; }

void PlaybackScreenState_::_atingeMarcaj(int) {}
