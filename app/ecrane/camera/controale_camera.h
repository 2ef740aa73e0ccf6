#pragma once
// The controls of the camera screen's unified design, each built once and updated in place from
// the screen's state: the day and play rows with the timeline bar, its zoom row and notes
// (`randuri`), the Live pill alone (`butonLive`, where the rows are not offered), the link chips
// (`legaturi`) and the class filter chips (`filtre`). The unified page places them.
// For now empty placeholders; the rows follow.
#include <QObject>

class PlaybackScreenState_;
class QWidget;

class ControaleCamera : public QObject {
    Q_OBJECT
public:
    // `stare` outlives the controls; the widgets are parented by whoever places them.
    explicit ControaleCamera(PlaybackScreenState_& stare, QObject* parinte = nullptr);

    QWidget* randuri();
    QWidget* butonLive();
    QWidget* legaturi();
    QWidget* filtre();

private:
    PlaybackScreenState_& stare_;
};
