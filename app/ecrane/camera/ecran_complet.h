#pragma once
// The camera screen's full-screen layout around a video area that the calling layout builds
// (with its badges and spinner): a black page that the video area fills, with the control
// panel at the bottom that hides itself after a few seconds and shows again on any press.
// For now a plain black frame around the video area; the panel follows.
#include <QWidget>

class PlaybackScreenState_;

class EcranComplet : public QWidget {
    Q_OBJECT
public:
    // Takes `zonaVideo` over (reparented); reads the rest from `stare`, which outlives it.
    EcranComplet(PlaybackScreenState_& stare, QWidget* zonaVideo, QWidget* parinte = nullptr);

    QWidget* zonaVideo() const { return zonaVideo_; }

private:
    PlaybackScreenState_& stare_;
    QWidget* zonaVideo_;
};
