#pragma once
// The plain presentation of the camera screen, until its layouts are in place: a page titled
// with the camera's name holding one 16:9 black box with the recorded player's picture, the
// spinner while a start is under way, and the engine's message in place of the video. Under
// the box, the row of the camera's action buttons (actiuni_camera.h: talk, snapshot, filming
// and the pan-tilt-zoom pad while live; "Salvează clip" and "Blochează" on a recorded second;
// the door and the camera's relays); beside it, while not live, "?" opens the timeline's
// colour legend for the shown day (whether its detection history is kept). Below, for a
// camera with a recorder registration, the live event panel
// "Mesaje eveniment" of this camera: it follows the shown day while the screen can play
// recordings (its own header then hidden) and lists the latest events otherwise, and
// highlights the event last chosen; a tap on an event goes to the screen's event choice
// (`_alegeDetectie`) first. Without a registration the empty events panel. While a detection
// is chosen its clip (ClipDetectie) fills the box; its "back" returns to live in the unified
// design and, in the classic one (which has no live mode), to the recording at the event.
// highlights the detection shown; without a registration the empty events panel.
// While the state's full-screen flag is on (and not live), the box is lent to the full-screen
// layout (ecran_complet.h), which covers the whole presentation; a small "Ecran complet" button
// beside "?" turns it on. (A stand-in until the classic and unified layouts own that button.)
#include "ecrane/camera/ecran_complet.h"
#include "ui/blocuri.h"

#include <QPointer>

#include <QCoroTask>

#include "ecrane/evenimente/flux_evenimente.h"

class ClipDetectie;
class PlaybackScreenState_;
class QLabel;
class ActiuniCamera;
class QAbstractButton;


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
    // The row of action buttons, and two of its tiles (null while absent).
    ActiuniCamera* actiuni() const { return actiuni_; }
    QAbstractButton* blocheaza() const;
    QAbstractButton* salveaza() const;
    // The event panel; null for a camera without a recorder registration.
    FluxEvenimente* evenimente() const { return evenimente_; }
    // The full-screen layout around the box; null while full screen is off.
    EcranComplet* ecranComplet() const { return ecranComplet_; }

protected:
    void resizeEvent(QResizeEvent* ev) override;

private:
    class Cutie;
    ArgumenteFlux argumenteEvenimente() const;
    PlaybackScreenState_& stare_;
    Cutie* cutie_;
    ui::Incarcare* spinner_;
    QLabel* mesaj_;
    ActiuniCamera* actiuni_;
    QWidget* legenda_; // opens the sheet of the timeline's colours
    FluxEvenimente* evenimente_ = nullptr;
    QPointer<QWidget> imagine_;
    QPointer<ClipDetectie> clip_; // the chosen detection's clip, in place of the picture
    void arataClipul();
    QWidget* locCutie_;        // where the box sits while full screen is off
    QWidget* butonEcranComplet_;
    QPointer<EcranComplet> ecranComplet_;
    void aplicaEcranComplet();
};
