#pragma once
// The camera screen's row of action buttons under the picture, with the operations behind
// them: two-way talk, snapshot, local filming, the pan-tilt-zoom pad, clip export, interval
// locking, the door and the camera's relay buttons. Which buttons show, in which order, and
// which are disabled or highlighted is the rule of nucleu/camera/actiuni_camera.h; this unit
// draws it as `ButonActiune` tiles cut into rows (randuriActiuni) and runs each handler on the
// shared routines of the live views and the equipment screens.
//
//   auto* rand = new ActiuniCamera(stare);   // rebuilt on every change of the state
//
// Each handler checks after every wait that the row still exists; a gone row does nothing
// more. Failures are shown as error messages over the row, with the routines' own texts. A
// second tap while a snapshot or a relay press runs is ignored. The talk object belongs to the
// screen's state (stopped when live ends); the local recording and the pad to this row, and
// the state closes the pad and stops the recording when live ends. Deleting the row while it
// films drops the recording (InregistrareLocala).
//
// Camera and relay names are shown as plain text. The filmed stream is backend text: the
// recording itself fetches only http and https addresses.
// UI thread only.
#include "nucleu/buton.h"
#include "nucleu/camera/actiuni_camera.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class ButonActiune;
class InregistrareLocala;
class PlaybackScreenState_;
class PozaLive;
class PtzPanou;
class QVBoxLayout;
class Vorbire;

class ActiuniCamera : public QWidget {
    Q_OBJECT
public:
    explicit ActiuniCamera(PlaybackScreenState_& stare, QWidget* parinte = nullptr);
    ~ActiuniCamera() override;

    // What the rule reads now.
    StareActiuni stareActiuni() const;
    // Shows what the state holds now (the tiles updated in place while the same buttons stay).
    void reconstruieste();

    // ---- the handlers (none returns a value) ----
    QCoro::Task<> _vorbeste();
    QCoro::Task<> _poza();
    QCoro::Task<> _filmeaza();
    QCoro::Task<> _opresteFilmarea();
    QCoro::Task<> _usa();
    QCoro::Task<> _apasaButon(Buton buton);
    QCoro::Task<> _salveazaClip();
    QCoro::Task<> _blocheaza();
    void _comutaPtz();
    // The stream filming records: the camera's HD address while the live quality is HD and it
    // is not empty, otherwise its SD address.
    QString _urlFilmare() const;
    // The swipe to the neighbouring camera (+1 next, −1 previous): its name (none with fewer
    // than two candidates), and the replacement of the screen by the neighbour's, opened live
    // in live-like mode (unified and live or a detection shown), otherwise at the same day and
    // second, keeping the full screen.
    std::optional<QString> _vecinNume(int directie) const;
    void _alta(int directie);
    // The relay buttons of the camera, from the session's list.
    QList<Buton> relee() const;

    // Tests: the tiles in order, one by its kind (a relay by its id), the pad, the recording.
    QList<ButonActiune*> butoane() const;
    ButonActiune* buton(FelActiune fel, qint64 releu = 0) const;
    PtzPanou* ptz() const { return ptz_; }
    bool ptzDeschis() const { return ptzDeschis_; }
    InregistrareLocala& inregistrare() const { return *rec_; }

protected:
    // The first show of a screen opened live with talk at start begins the talk once.
    void showEvent(QShowEvent* ev) override;

private:
    Vorbire* vb();
    bool caLive() const;
    QList<CameraPtr> candidati() const;
    std::function<void()> handler(const Actiune& a);
    void aseaza(const QList<Actiune>& actiuni);

    PlaybackScreenState_& stare_;
    QPointer<PlaybackScreenState_> viu_; // null once the state has gone
    QVBoxLayout* randuri_;
    QWidget* grila_ = nullptr;
    QList<Actiune> actiuni_;
    QList<QPointer<ButonActiune>> butoane_;
    PtzPanou* ptz_ = nullptr;
    InregistrareLocala* rec_;
    PozaLive* poza_;
    bool ptzDeschis_ = false;
    bool aratat_ = false;
    std::optional<qint64> releuInCurs_;
};
