#pragma once
// The plain presentation of the camera screen, until its layouts are in place: a page titled
// with the camera's name holding one 16:9 black box with the recorded player's picture, the
// spinner while a start is under way, and the engine's message in place of the video. Under
// the box, while a recorded second of a camera with a recorder registration shows, "Salvează
// clip" exports a clip from that second (into the gallery, or as a cloud clip); for a camera
// that offers actions on kept intervals and while not live, the button "Blochează" opens the interval dialog at the shown second and reloads the day after an
// action succeeded; beside it, while not live, "?" opens the timeline's colour legend for
// the shown day (whether its detection history is kept). Below, for a camera with a recorder registration, the live event panel
// "Mesaje eveniment" of this camera: it follows the shown day while the screen can play
// recordings (its own header then hidden) and lists the latest events otherwise, and
// highlights the detection shown; without a registration the empty events panel.
#include "ui/blocuri.h"

#include <QPointer>

#include <QCoroTask>

#include "ecrane/evenimente/flux_evenimente.h"

class PlaybackScreenState_;
class QLabel;
class QPushButton;

namespace ui { class Incarcare; }

class PrezentareRedare : public ui::Pagina {
    Q_OBJECT
public:
    PrezentareRedare(PlaybackScreenState_& stare, QWidget* parinte = nullptr);

    // Adds the event panel (or the empty one) under the box; once, after the state's start,
    // so that its first read already asks for the shown day.
    void adaugaEvenimente();
    // Shows what the state holds now; called on every change of the state.
    void reconstruieste();

    // Tests: the box, its spinner and its message.
    QWidget* cutie() const;
    ui::Incarcare* spinner() const { return spinner_; }
    QLabel* mesaj() const { return mesaj_; }
    // The picture in the box; null while there is none.
    QWidget* imagine() const { return imagine_; }
    QPushButton* blocheaza() const { return blocheaza_; }
    QPushButton* salveaza() const { return salveaza_; }
    // The event panel; null for a camera without a recorder registration.
    FluxEvenimente* evenimente() const { return evenimente_; }

private:
    class Cutie;
    ArgumenteFlux argumenteEvenimente() const;
    PlaybackScreenState_& stare_;
    Cutie* cutie_;
    ui::Incarcare* spinner_;
    QLabel* mesaj_;
    QPushButton* blocheaza_;
    QPushButton* salveaza_;
    QWidget* legenda_; // opens the sheet of the timeline's colours
    FluxEvenimente* evenimente_ = nullptr;
    QCoro::Task<> deschideFragment();
    QCoro::Task<> salveazaClip();
    QPointer<QWidget> imagine_;
};
