#pragma once
// The replay of a vehicle's route: one point after the other, the recording of each camera
// along the route from 10 s before the vehicle's moment there, 20 s per camera, with a
// progress segment per camera, the step and pause controls and a mini map that follows the
// current camera. Laid out for a phone-sized window; opened with the circular reveal from the
// route panel's "Traseu live".
//
// Replayable points (`p()`): those of `puncte`, in order, whose `nivel` is not
// "fara_detectie", whose camera is one of the account's (`AppState::camere`) and whose `ora`
// reads as a date and time (nucleu/evenimente/data_ora.h). Caught cameras (`prinse()`): the
// cameras of every point of `puncte` that is the start or "sigur" or "probabil".
//
// The replay starts on the first point, running, with 20 s left. A tick every second on the
// session's clock (`AppState::ceas`) counts down while not paused and moves on at 0; past the
// last point it stops ("oprit", 0 left) and stays on the last camera, whose player goes on.
// `mergi(i)` out of range stops the same way; in range it shows point i with 20 s left (the
// paused state kept) and moves the mini map onto the point when it has a position. The play
// button pauses or resumes (resuming with less than 1 s left gives 20 s more). Pausing holds
// only the countdown: the player is not told. Progress of point a: 1 before the current, (20 −
// left) / 20 for it, 0 after.
//
// The player: the camera screen (made by `jucator()`, which start-up sets; until then a plain
// black box) embedded in a 16:9 area, at the point's moment − 10 s with the moment marked,
// named "tl" and the point's index. A new point deletes the previous player before making the
// next, so at most one plays; the camera screen's players release their media cores on
// threads of their own, so the switch never waits on a teardown. Closing the screen cancels
// the tick; the player goes with the screen.
//
// Without replayable points: "Camerele care l-au prins nu au înregistrări în aplicație.".
// Without map cameras the bottom area is a plain `kCard` box and the replay still runs.
//
// Object names for the tests: "placutaLive" (the plate badge), "progresTraseu" (the segment
// row), "numeLive", "starePunct" (the muted line), "cameraAnterioara", "pornesteOpreste",
// "cameraUrmatoare", "miniHarta", "cutieGoala", "faraInregistrari".
// UI thread only.
#include "nucleu/harta/camere_harta.h"
#include "nucleu/harta/traseu.h"
#include "ui/blocuri.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AppState;
class Camera;
class Ceas;
class QLabel;
class QAbstractButton;
class Temporizator;

namespace ui {
class VedereHarta;
class ControlorHarta;
struct StratSuprapus;
} // namespace ui

class BaraProgresTraseu;

class TraseuLiveScreen : public ui::Pagina {
    Q_OBJECT
public:
    // The embedded camera screen of `camera` at `start`, the moment of interest `ora`, the
    // site's offset `tz`, on the clock `ceas`.
    using Jucator = std::function<QWidget*(std::shared_ptr<Camera> camera, int tz, QDateTime start, QDateTime ora, Ceas* ceas)>;
    static Jucator& jucator();

    static constexpr int kSecunde = 20;

    TraseuLiveScreen(AppState* appState, const QList<traseu::PunctTraseu>& puncte, const QString& placuta,
                     const QList<CameraHarta>& camere, const QList<PunctHarta>& linie, QWidget* parinte = nullptr);
    ~TraseuLiveScreen() override;

    const QList<traseu::PunctTraseu>& p() const { return p_; }
    const QSet<QString>& prinse() const { return prinse_; }
    int index() const { return index_; }
    int ramase() const { return ramase_; }
    bool oprit() const { return oprit_; }
    // The fill of point `a`'s segment, 0 … 1.
    double progres(int a) const;

    // Goes to point `i` (`_mergi`).
    void mergi(int i);
    // The play button: pause or resume.
    void comuta();

    // The player now (null without replayable points).
    QWidget* jucatorCurent() const { return jucator_; }
    ui::VedereHarta* miniHarta() const { return harta_; }
    // The texts of the control row.
    QString textNume() const;
    QString textStare() const;

Q_SIGNALS:
    // The state shown changed (a tick, a step, a pause).
    void schimbat();

private:
    void programeaza();
    void bate();
    void arata();
    void puneJucatorul();
    ui::StratSuprapus straturi() const;

    AppState* stare_;
    QList<traseu::PunctTraseu> p_;
    QList<QDateTime> ore_;
    QList<std::shared_ptr<Camera>> camereP_;
    QSet<QString> prinse_;
    QString placuta_;
    QList<CameraHarta> camere_;
    QList<PunctHarta> linie_;
    int tz_ = 0;
    int index_ = 0;
    int ramase_ = kSecunde;
    bool oprit_ = false;
    int indexJucator_ = -1;
    std::unique_ptr<Temporizator> tick_;
    QPointer<QWidget> jucator_;
    QWidget* cutieJucator_ = nullptr;
    BaraProgresTraseu* bara_ = nullptr;
    QLabel* nume_ = nullptr;
    QLabel* linieStare_ = nullptr;
    QAbstractButton* anterior_ = nullptr;
    QAbstractButton* porneste_ = nullptr;
    QAbstractButton* urmator_ = nullptr;
    ui::VedereHarta* harta_ = nullptr;
    std::unique_ptr<ui::ControlorHarta> controlor_;
    int suprapunere_ = -1;
};
