#pragma once
// The single-camera screen: it plays the recorded day of one camera from the device or the
// cloud (and, in the unified design, shows the camera live). `PlaybackScreen` is the screen
// with its arguments; its state, with the playback engine, is `PlaybackScreenState_` (the
// screen's name followed by "State_": a leading underscore and a capital would name a
// reserved identifier).
//
//   co_await deschidePlayback(this, argumentePentruEveniment(camera, ora, stare.tz()));
//
// The engine plays the recording at the current second: it chooses the source (cloud or
// device; the engine's state and decisions are the core's, nucleu/camera/motor_playback.h, which
// this state carries out), opens a device playback session (quality "max", or "fhd" for a camera whose "max"
// failed during this run), plays it through the loopback Matroska server when the session's
// stream has a raw twin, and on failure climbs the ladder: the raw stream, the direct stream
// 200 ms later, "fhd" 300 ms later, two more tries 2 s apart, the cloud, then the message.
// Every delay runs on the injected clock (`Ceas`).
//
// Every start increments the generation `_gen`; every await checks that the screen still
// exists and the generation has not moved. Each start keeps its own player handle and
// disposes only that one, and a field that held it is cleared only while it still does, so an
// overtaken start leaves no player behind and disposes nothing twice; a session that a stale
// create opened is dropped (DetinatorSesiune).
//
// The player's listener keeps the current second (the session's or the cloud file's first
// second plus the player's whole seconds), continues after the end of a cloud file, retries a
// player that failed mid-play, and skips between filtered detection intervals; it reads only
// the player's cached state. The application-wide stop and resume signals pause and resume
// the recorded player (and the device session through its control); in live mode they belong
// to the live player. The 60-second timer reloads today (in live mode every fifth time), the
// 5-second live tick follows the camera-local date.
//
// Why the cloud plays (`motivCloud`): the camera is offline, the device has no recording at
// that second, or the device start failed; the layouts word the cloud badge by it (only the
// first and last mean the device does not answer).
//
// The screen shows the unified page (pagina_unica.h) in the unified design when it is not
// embedded, else the classic layout (pagina_clasica.h); each wraps its picture in its own
// full-screen layout.
// UI thread only.
#include "nucleu/camera/detinator_sesiune.h"
#include "nucleu/camera/motor_playback.h"
#include "nucleu/evenimente/eveniment.h"
#include "nucleu/inregistrari/model_zi.h"
#include "nucleu/inregistrari/navigare_zi.h"
#include "nucleu/live/calitate.h"
#include "nucleu/live/treaz.h"
#include "nucleu/live/vorbire.h"
#include "nucleu/modele.h"
#include "nucleu/valoare_notificata.h"

#include "media/camera/jucator_inregistrare.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class Ceas;
struct CerereEvenimente;
class CheieLive;
class PaginaUnica;
class PlaybackScreen;
class PaginaClasica;
class Temporizator;

// The screen's arguments (see the openers in deschidere_playback.h).
struct ArgumentePlayback {
    CameraPtr camera;                          // the camera shown
    std::optional<QList<CameraPtr>> camere;    // the cameras among which a swipe moves
    // Its wall-clock parts give the first day and second to play; none: today, 300 s before now.
    std::optional<QDateTime> start;
    // The wall-clock time of the event that opened the screen; turns the event-only view on.
    std::optional<QDateTime> oraEveniment;
    int tz = 0;                                // the camera-local clock's offset from UTC, s
    bool live = false;                         // open live (unified design only)
    bool vorbesteLaPornire = false;            // start two-way talk as soon as the screen shows
    bool inclus = false;                       // embedded in another page: no unified design
    bool glisat = false;                       // opened by a swipe from a neighbouring camera
    bool ecranComplet = false;                 // open in full screen
};

class PlaybackScreenState_ : public QObject, public MotorPlayback {
    Q_OBJECT
public:
    PlaybackScreenState_(PlaybackScreen& ecran, ArgumentePlayback argumente, Ceas& ceas);
    // The engine's part of the screen's end: timers cancelled, the generation moved, the player
    // released, the session dropped.
    ~PlaybackScreenState_() override;

    const ArgumentePlayback& argumente() const { return a_; }
    const CameraPtr& camera() const { return a_.camera; }
    Ceas& ceas() const { return ceas_; }
    inregistrari::ModelZi& zi() const { return *zi_; }

    // The start of the screen (the screen calls it once, when it is made).
    void initState();
    // The screen's first frame is on: the first start.
    void primulCadru();

    // ---- the engine ----
    // Plays the recording at `_secunda`. Not awaited by anybody; a retry does not reset the
    // count of failed device starts.
    QCoro::Task<> _porneste(bool reincercare = false);
    // Seeks: the second clamped to the day's limit and moved onto recorded time (aliniere.h),
    // the message cleared, and a start on a zero-delay timer that a later seek restarts
    // (several seeks in one turn of the event loop start one session).
    void _mutaLa(int secunda);
    // Takes the player away (the field first), removes its listener, disposes it and lets the
    // screen sleep again.
    void _elibereaza();
    // Takes the session away and drops it on the media service; failures ignored.
    void _inchideSesiune();
    // The session's pause or resume control ("pauza", "reluare"): true when it answered 200;
    // false on any failure or without a control address.
    QCoro::Task<bool> _ctlEchipament(QString op);
    // Leaves live mode and a shown detection: the pan-tilt-zoom panel closed, a running local
    // recording stopped, a running or starting talk stopped.
    void _iesiDinLive();
    // Switches to live mode: the recording ends, the device session is dropped, today shows
    // (loaded when the day changed; the detection intervals reloaded when only the event-only
    // view ends).
    void _laLive();

    // ---- the player buttons ----
    // Nothing while a detection shows; live: toggles the live pause; a playing recording
    // pauses (the device told "pauza"), a paused one resumes (through "reluare" when the
    // session has a control); without an initialised player, a start.
    void _playPauza();
    void _sunet();
    void _puneViteza(double x);
    // 1, 2, 4, 8, 0.5, then 1 again (1 for a speed outside the cycle).
    void _urmatoareaViteza();
    // The live player's pause (the live player follows it).
    ValoareNotificata<bool>& pauzaLive() { return _pauzaLive; }

    // ---- navigation on the recorded day (navigare_playback.cpp; the rules: navigare_zi.h) ----
    // The nearest recorded second to `s` (a released drag lands there).
    int _celMaiAproape(int s) const;
    // The timelines' drag: a press (nothing moved yet), each move (the current second follows
    // it), the release. While a drag lasts a pending seek is cancelled and nothing starts; the
    // release settles it: an unmoved drag does nothing, a live drag released less than 3 s
    // before now stays live, else the nearest recorded second is sought (with a note when it
    // lies more than 30 s away).
    void _incepeTras();
    void _trageLa(int secunda);
    void _gataTras();
    // A seek `d` seconds away.
    void _salt(int d);
    // A seek to the next (+1) or previous (−1) filtered detection interval, or the note that
    // there is none.
    void _saltFragment(int directie);
    // Chooses the class filter (nothing: all): the event-only view ends (the detection
    // intervals reloaded); a second that no filtered interval holds goes to the next one (or
    // the previous), unless live or a detection shows.
    void _alegeFiltru(std::optional<QString> filtru);
    void _zoomLinie(double factor);
    // The previous (−1) or next (+1) day with recordings, never past today, the months asked
    // one after another through the day model's cache; the same second on the new day. The
    // last step to finish wins. Not awaited by anybody.
    QCoro::Task<> _ziua(int directie);
    // The recordings calendar in a bottom sheet (the last year up to today); a chosen day
    // shows at the same second. Not awaited by anybody.
    QCoro::Task<> _alegeData();
    // Shows `zi` without a seek (the caller seeks): nothing for the shown day or a day after
    // today; loaded when the screen offers recordings.
    void _schimbaZi(QDate zi);

    // ---- detections, searches and kept clips (detectii_camera.cpp) ----
    // Shows the detection `ev` (its stored clip, or the recording 8 s before it): false, with
    // nothing changed, when it has nothing to show.
    bool _alegeDetectie(const EvenimentPtr& ev);
    // The plate search and the day's face search, each listing its results in a bottom sheet.
    // Not awaited by anybody.
    QCoro::Task<> _cautaNumar();
    QCoro::Task<> _cautaFete();
    // A tap on the timeline bar at `secunda`: a kept-clip mark there (±2 s) opens its menu,
    // seeks, or explains itself.
    void _atingeMarcaj(int secunda);
    // Sends the event search "evenimente" for this camera (at most 100, unless `chei` says
    // otherwise) with `chei`, lists the results in their bottom sheet (titled `titlu`, `gol`
    // without results) and takes the screen to the chosen one: its day (reloaded when it is
    // another), 3 s before it. A backend refusal shows as an error message. Not awaited.
    QCoro::Task<> _rezultate(QString titlu, CerereEvenimente chei, QString gol);
    // The menu of the kept clip at `secunda` ("salvat" or "blocat"): its download, or its
    // release on the server ("deblocheaza"), after which the marks are reloaded. Not awaited.
    QCoro::Task<> _meniuMarcaj(int secunda);
    // Downloads the kept clip `id` into the Downloads folder, with its progress dialog.
    void _descarca(qint64 id);

private:
    // Shows the detection's stored clip in place of the recording (the rules: _alegeDetectie).
    void arataClipul(const EvenimentPtr& ev, const std::optional<QDateTime>& ora);

public:

    // Turns the full-screen layout on or off (shared with the live screens); turning it on
    // shows the controls.
    void _pornesteEcranComplet(bool on);

    // What later parts of the screen hang on it (each may stay unset): the pan-tilt-zoom
    // panel's close, the local recording's stop, the controls' show and the cancel of their
    // hide timer.
    struct Carlige {
        std::function<void()> inchidePtz;
        std::function<void()> opresteFilmarea;
        std::function<void()> arataBara;
        std::function<void()> anuleazaBara;
    };
    void seteazaCarlige(Carlige c) { carlige_ = std::move(c); }
    // The full-screen panel's own show and cancel (ecran_complet.h), called beside Carlige's
    // `arataBara` and `anuleazaBara`: kept apart because the action row sets Carlige whole and
    // clears it when it goes, which would drop the panel's pair. Empty functions unset them.
    void seteazaBaraEcranComplet(std::function<void()> arata, std::function<void()> anuleaza)
    {
        arataBaraFs_ = std::move(arata);
        anuleazaBaraFs_ = std::move(anuleaza);
    }
    // The screen's talk session, owned by the state from then on (stopped when live mode ends,
    // disposed with the screen).
    void seteazaVorbire(Vorbire* v);
    Vorbire* vorbire() const { return _vorbire; }

    // ---- the camera settings page and the live player's key (setari_playback.cpp) ----
    // The key that a layout hands to the live player it shows (ConfigLive::cheie): through it
    // the screen reaches that player to restart it. Made on first use, kept with the state.
    std::shared_ptr<CheieLive> cheieLive();
    // The header's settings button: pushes the camera's settings page (SetariCameraScreen) on
    // the screen's navigator and waits for it; while the screen is still there it rebuilds
    // and, when the page closed with true (private mode changed), restarts the live player
    // that holds the key, if any. Not awaited by anybody.
    QCoro::Task<> _setari();

    // The cloud start of the engine: plays the cloud file that covers `_secunda` for the start
    // of generation `gen`, opened at that second inside the file; true when it started, or
    // when the start was overtaken meanwhile (it then disposes only its own player); false,
    // silently, when no file covers the second or the file does not open. Tests may replace
    // it (seteazaPornireCloud).
    using PornireCloud = std::function<QCoro::Task<bool>(PlaybackScreenState_& stare, int gen)>;
    void seteazaPornireCloud(PornireCloud f) { pornireCloud_ = std::move(f); }
    QCoro::Task<bool> _pornesteCloud(int gen, MotivCloud motiv = MotivCloud::DispozitivEsuat);

    // ---- the live picture's start and the camera's thumbnail (live_pornit.cpp) ----
    // The live player's started callback, at every start of its picture: the camera's cached
    // thumbnail refreshed (the cache fetches a camera at most once per 50 s); the first start
    // also sets a 60-s timer on the screen's clock that refreshes it again at each tick while
    // the screen is live (ticks while recorded do nothing), cancelled with the screen.
    void _livePornit();
    // Whether the thumbnail timer exists (set at the first live start).
    bool ceasMiniaturaPornit() const { return bool(_ceasMiniatura); }

private:
    void programeazaMiniatura();
    std::unique_ptr<Temporizator> _ceasMiniatura;

public:
    // ---- the remembered live quality ----
    // Unless the stored preference was read (or a quality chosen) during this run, reads the
    // store key "calitate_live"; when it arrives and nothing was chosen meanwhile: "hd" makes
    // the run's last quality, and this screen's while it is there, Hd. Not awaited.
    void _citesteCalitatea();
    // Chooses the live quality `c`: a stored value that arrives later no longer counts; when
    // `c` differs from this screen's, it becomes the run's last quality too and is stored
    // ("hd" for Hd, "sd" for anything else).
    void _alegeCalitate(Calitate c);

    // ---- read by the presentation and the tests (the engine's state: MotorPlayback) ----
    const JucatorInregistrarePtr& player() const { return _player; }
    const std::optional<QString>& sesiune() const { return _sesiune.nume(); }

Q_SIGNALS:
    // Something the presentation shows changed.
    void schimbat();

private:
    QCoro::Task<> citesteCalitatea();
    // The device session of the start of generation `g` (with the failure ladder).
    QCoro::Task<> sesiuneDispozitiv(int g);
    // Why a device start failed; nothing when it did not fail (or was overtaken).
    struct Esec {
        QString text;
        QString adresa;              // the address this start handed to its player ("" before)
        JucatorInregistrarePtr player;
    };
    QCoro::Task<> scara(int g, Esec esec);
    // A start of generation `g` again, `dupa` later, when the screen is still there and the
    // generation unchanged.
    void reincearcaDupa(int g, std::chrono::milliseconds dupa);
    // Disposes a start's own player; the field is cleared (and the screen let sleep) only while
    // it still holds that player.
    void elibereazaPropriu(const JucatorInregistrarePtr& j);
    void laSegmente();
    void programeazaReincarcarea();
    void programeazaTicLive();
    void ticLive();
    // Today shown instead of the shown day: the day's lists emptied; loaded when `incarca`.
    void aratAzi(bool incarca);
    QCoro::Task<bool> cloudPropriu(int g);
    // A start's player opens `adresa` and becomes the current one, listened to.
    void iaPlayerul(const JucatorInregistrarePtr& j, const QUrl& adresa, const platforma::OptiuniDeschidere& o);
    // A started player plays: its sound, the speed, the display kept awake, the start over.
    void redaPornit(platforma::JucatorVideo& p);
    // The listener of the current player `j` (Algorithm of the listener, on its cached state).
    void _asculta(const JucatorInregistrarePtr& j);
    void laJucator(const JucatorInregistrarePtr& j);
    // The current second of a player at `pozitieMs` (::secundaLa on this day).
    int secundaLa(qint64 pozitieMs) const;
    void laSemnalOpreste();
    void laSemnalReia();
    // Pauses the recorded player and tells the device ("pauza", not waited for).
    void pauzeaza();
    // Resumes the paused recorded player: at once without a control, else through "reluare";
    // a failed "reluare" starts the session again at the second where it was paused.
    QCoro::Task<> reia();
    void anunta() { Q_EMIT schimbat(); }
    // A pending seek's start is dropped.
    void anuleazaAmanarea();
    // Shows `zi` (a day step or a calendar pick), loads it and seeks to the same second.
    void aratZiua(QDate zi);

    PlaybackScreen& ecran_;
    ArgumentePlayback a_;
    Ceas& ceas_;
    inregistrari::ModelZi* zi_;
    PornireCloud pornireCloud_;
    Treaz treaz_;

    // What carries the engine's state out.
    JucatorInregistrarePtr _player;
    DetinatorSesiune _sesiune;
    std::unique_ptr<Temporizator> _amanare;
    ValoareNotificata<bool> _pauzaLive {false};
    QPointer<Vorbire> _vorbire;
    Carlige carlige_;
    std::shared_ptr<CheieLive> cheieLive_;       // see cheieLive()
    std::function<void()> arataBaraFs_, anuleazaBaraFs_;  // the full-screen panel's pair
    bool amanareActiva_ = false;                  // `_amanare` has not fired yet
    QMetaObject::Connection legOpreste_, legReia_;
    std::unique_ptr<Temporizator> _ceas;          // the 60-second reload of today
    std::unique_ptr<Temporizator> _ceasLive;      // the 5-second live tick
    std::unique_ptr<Temporizator> _primaIncarcare;
    std::unique_ptr<Temporizator> reincercare_;   // the ladder's next step
    std::unique_ptr<Temporizator> verificareCopiat_;
    bool pornit_ = false;
};

class PlaybackScreen : public QWidget {
    Q_OBJECT
public:
    // `ceas` (not owned) gives the present and runs every delay; null: the session's clock, or
    // the system's.
    explicit PlaybackScreen(ArgumentePlayback argumente, QWidget* parinte = nullptr, Ceas* ceas = nullptr);
    ~PlaybackScreen() override;

    PlaybackScreenState_& stare() const { return *stare_; }
    // The unified page (shown when the state's `unic()`), else null.
    PaginaUnica* pagina() const { return pagina_; }
    // The classic design; null on a screen of the unified design.
    PaginaClasica* clasica() const { return clasica_; }

protected:
    void showEvent(QShowEvent* ev) override;

private:
    PlaybackScreenState_* stare_;
    PaginaClasica* clasica_ = nullptr;
    PaginaUnica* pagina_ = nullptr;
    bool aratat_ = false;
};
