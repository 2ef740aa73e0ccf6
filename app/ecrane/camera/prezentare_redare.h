#pragma once
// The plain presentation of the camera screen, until its layouts are in place: a page titled
// with the camera's name holding one 16:9 black box with the recorded player's picture, the
// spinner while a start is under way, and the engine's message in place of the video. Under
// the box, for a camera that offers actions on kept intervals and while not live, the button
// "Blochează" opens the interval dialog at the shown second and reloads the day after an
// action succeeded.
#include "ui/blocuri.h"

#include <QPointer>

#include <QCoroTask>

class PlaybackScreenState_;
class QLabel;
class QPushButton;

namespace ui { class Incarcare; }

class PrezentareRedare : public ui::Pagina {
    Q_OBJECT
public:
    PrezentareRedare(PlaybackScreenState_& stare, QWidget* parinte = nullptr);

    // Shows what the state holds now; called on every change of the state.
    void reconstruieste();

    // Tests: the box, its spinner and its message.
    QWidget* cutie() const;
    ui::Incarcare* spinner() const { return spinner_; }
    QLabel* mesaj() const { return mesaj_; }
    // The picture in the box; null while there is none.
    QWidget* imagine() const { return imagine_; }
    QPushButton* blocheaza() const { return blocheaza_; }

private:
    class Cutie;
    PlaybackScreenState_& stare_;
    Cutie* cutie_;
    ui::Incarcare* spinner_;
    QLabel* mesaj_;
    QPushButton* blocheaza_;
    QCoro::Task<> deschideFragment();
    QPointer<QWidget> imagine_;
};
