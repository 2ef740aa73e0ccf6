#pragma once
// The live view of one camera as a page of its own. `liveScreen` is the one way a screen opens
// it: with the backend's "camera_unica" on (AppState::cameraUnica) it is the unified camera
// screen (PlaybackScreen, live), otherwise the classic live screen `LiveScreenVechi`.
//
//   nav->push(ui::rutaExtindere(liveScreen(camera, stare.tz(), std::nullopt, false)));
//
// The classic screen: a header (back, name and status, settings), the live picture in a 16:9
// box with the live badge ("Live · Auto SD · 850 kb/s"), the recording badge ("● REC
// 02:07") and the talk banner, the tool bar (pause, sound, quality, full screen), the action
// tiles (talk, recordings, snapshot, local recording, pan-tilt-zoom, door) with the pad, and
// the panel: the shortcuts (access journal, people, vehicles), the visibility card and the
// camera's live event panel. From 900 px wide the panel stands at the right, 420 px wide;
// narrower, under the tiles. The full-screen layout is the screen's own (the process-wide
// flag of nucleu/live/ecran_complet.h): the picture fills the page with the badge, the talk
// button, an exit and a back button; the window's own full screen stays with F11.
//
// A detection chosen in the event panel (one that can have a clip for this camera) replaces
// the live player by the detection clip until "Înapoi la live", which builds the player anew;
// a running local recording is stopped and saved first. Talk (`Vorbire`, made at the first
// press) turns the sound on first on a muted camera with audio; the screen's end ends the
// talk, telling the device.
//
// The last quality chosen (`_ultima`) lives for the run: a new screen starts from it.
// The badge says SD until the player reports HD: the player begins every fresh start on SD
// and reports only a change from it, so a screen that assumed HD would show HD over SD.
// Every await (snapshot, recording stop, recordings screen, settings) is followed by a
// QPointer check: a late completion after the page closed changes and shows nothing.
// UI thread only. Cost: one live player; a rebuild re-sets the texts of a dozen widgets.
#include "nucleu/evenimente/eveniment.h"
#include "nucleu/live/calitate.h"
#include "nucleu/modele.h"
#include "nucleu/valoare_notificata.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

namespace QCoro { template <typename T> class Task; }
class BaraUnelte;
class ButonActiune;
class CheieLive;
class PozaLive;
class ClipDetectie;
class FluxEvenimente;
class InregistrareLocala;
struct ArgumenteFlux;
struct ConfigLive;
class LivePlayer;
class PtzPanou;
class QGridLayout;
class QLabel;
class QTimer;
class QToolButton;
class Unealta;
class Vorbire;

namespace live {
// The last quality chosen on a classic live screen in this run (not stored on disk).
Calitate& _ultima();
// A press of the quality tool: auto → HD → SD → auto.
Calitate calitateUrmatoare(Calitate c);
// The tooltip of the quality tool for the current quality.
QString textCalitate(Calitate c);
// The swipe's target among `camere` from the camera `id` (index 0 when absent): (i + delta)
// mod n, never negative; none with fewer than 2 cameras.
std::optional<int> indexVecin(const QList<CameraPtr>& camere, const QString& id, int delta);
// The header's subtitle: the device's name when it differs from the camera's (else the group
// name), then "mod privat", "online" or "fără internet", joined by " · ".
QString subtitluCamera(const Camera& c);
// The live badge: "Live · " + "Auto " when automatic + "HD"/"SD" + " · " + the bit-rate text.
QString textInsigna(Calitate c, bool peHd, double bps);
// The recording badge: "● REC mm:ss".
QString textRec(qint64 ms);
// The page arrangement: from this width on the panel stands at the right, this wide.
inline constexpr int latimeLata = 900, latimePanou = 420;
} // namespace live

// The screen that opens a camera live (see above).
QWidget* liveScreen(CameraPtr camera, int tz, std::optional<QList<CameraPtr>> camere, bool glisat);

class LiveScreenVechi : public QWidget {
    Q_OBJECT
public:
    LiveScreenVechi(CameraPtr camera, int tz, std::optional<QList<CameraPtr>> camere, bool glisat,
                    QWidget* parinte = nullptr);
    ~LiveScreenVechi() override;

    const Camera& camera() const { return *camera_; }
    bool glisat() const { return glisat_; }
    // For tests: the state the screen shows.
    Calitate calitate() const { return calitate_; }
    bool peHd() const { return peHd_; }
    bool sunet() const { return sunet_; }
    bool pauza() const;
    bool ptzDeschis() const { return ptzDeschis_; }
    bool lat() const { return lat_; }
    // The live player; nullptr while a detection clip is shown.
    LivePlayer* player() const { return player_; }
    // The detection clip shown instead of the player, and its event (both null while live).
    ClipDetectie* clip() const { return clip_; }
    const EvenimentPtr& eveniment() const { return eveniment_; }
    // The camera's live event panel (nullptr for a camera without a device).
    FluxEvenimente* flux() const { return flux_; }
    // The talk session (nullptr until the first press).
    Vorbire* vorbire() const;
    InregistrareLocala& inregistrare() const { return *rec_; }
    QString textInsigna() const;
    // The swipe: the neighbour's name ("" when none) and the move itself.
    QString vecinNume(int delta) const;
    void alta(int delta);
    // The address a local recording takes now: HD when on HD and it has one, else SD.
    QString urlRec() const;

    // The actions of the tiles and tools (public for tests and the keyboard).
    void comutaCalitate();
    void comutaSunet();
    void comutaPauza();
    void comutaEcranComplet();
    QCoro::Task<void> poza();
    QCoro::Task<void> inregistreaza();
    QCoro::Task<void> opresteRec();
    QCoro::Task<void> redare();
    QCoro::Task<void> setari();
    QCoro::Task<void> vorbeste();
    // The event panel's tap: false when the event cannot have a clip for this camera (the
    // panel then opens the event its own way); else the clip replaces the live picture.
    bool alegeDetectie(const EvenimentPtr& ev);
    // Back from the clip to live video, with a new player.
    void laLive();

protected:
    void resizeEvent(QResizeEvent* ev) override;
    bool eventFilter(QObject* o, QEvent* ev) override;

private:
    QList<CameraPtr> lista() const;
    void construieste();
    void reconstruieste();
    void aseaza();
    void aseazaVideo();
    void onHd(bool hd);
    void onSd();
    void pornit();
    ConfigLive configPlayer();
    ArgumenteFlux argumenteFlux();
    void construiestePoza();
    QWidget* construiestePanou();
    void deschide(QWidget* pagina);

    CameraPtr camera_;
    int tz_;
    std::optional<QList<CameraPtr>> camere_;
    bool glisat_;

    Calitate calitate_;
    // The player begins every fresh start on SD and reports only changes from it.
    bool peHd_ = false;
    std::unique_ptr<ValoareNotificata<bool>> pauza_;
    std::unique_ptr<ValoareNotificata<double>> bps_;
    bool sunet_;
    InregistrareLocala* rec_;
    PozaLive* poza_;
    bool ptzDeschis_ = false;
    QTimer* timerMiniatura_ = nullptr;
    std::shared_ptr<CheieLive> cheie_;
    bool lat_ = false;
    QPointer<Vorbire> vb_;
    EvenimentPtr eveniment_;

    QWidget* antet_ = nullptr;
    QLabel* nume_ = nullptr;
    QLabel* subtitlu_ = nullptr;
    QWidget* cutie_ = nullptr;   // the 16:9 box of the picture
    QWidget* imagine_ = nullptr; // the picture (with the swipe) and its overlays
    QWidget* strat_ = nullptr;   // holds the player or the clip
    LivePlayer* player_ = nullptr;
    ClipDetectie* clip_ = nullptr;
    QToolButton* banner_ = nullptr;
    QToolButton* vorbesteLand_ = nullptr;
    QLabel* insigna_ = nullptr;
    QLabel* recInsigna_ = nullptr;
    QWidget* iesire_ = nullptr;
    QWidget* inapoiLand_ = nullptr;
    BaraUnelte* bara_ = nullptr;
    QWidget* extra_ = nullptr;
    QList<QPointer<ButonActiune>> tiles_;
    PtzPanou* ptz_ = nullptr;
    QWidget* panou_ = nullptr;
    FluxEvenimente* flux_ = nullptr;
    QGridLayout* grila_ = nullptr;
};
