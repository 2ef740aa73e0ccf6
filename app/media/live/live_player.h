#pragma once
// The live picture of one camera, wherever a screen needs one (dashboard tiles, the live
// screen, the video wall, the camera screen, the map's pop-up).
//
// What it plays: the camera's SD address (`Camera.mp4`, else `Camera.hls`), through
// FluxEs::pentru, which opens a camera's raw elementary stream through the loopback Matroska
// server unless that camera's raw stream failed earlier in the run; outside compact mode the
// address is read through the byte-counting relay (Trafic::prin) with the player's own
// counter. Only http and https addresses are ever handed to the player; a camera whose
// addresses are anything else counts as having none. The choice of the address (SD or HD,
// the refused schemes, the cache-buster of a restarted HLS address) is the core's
// (nucleu/live/adresa_live.h); the player reports what it refused.
//
// One start (`porneste`) is one coroutine: every await is followed by a check that the
// player still exists and that its generation counter has not moved (every start, disconnect
// and disposal adds one), so the late result of an abandoned attempt is disposed of and
// touches nothing. A start that fails, or a stream that reports an error later, is a failed
// attempt: it is reported through FluxEs::esec (the camera then falls back from its raw
// stream) and retried 2, 5, 15 and then every 30 s after it; from the fourth consecutive
// failure on the retry icon shows the reconnect notice. Each failure counts once: an error
// the player reports while its start waits for it is that start's failure, and a player that
// keeps reporting its error is not counted again. An initialisation still not complete
// 20 s after it began is a failed attempt too (a camera that accepts the connection and sends
// nothing would otherwise keep the spinner up until the player's own network time-out).
// Every timer runs on the injected clock (`Ceas`), so tests move hours of retries by hand.
//
// A frozen stream is restarted (with `reia`, in the same series): a watchdog runs every 5 s
// from creation to disposal and restarts a player whose position has not changed for more
// than 15 s while it is not stopped, whatever its duration and buffering flag say (on a live
// Matroska stream the duration follows the position, and "buffering" is only inferred), so
// the restart comes at the first run after 15 s frozen, 15 to 20 s after the last change. The
// moment of the last change is taken from the player's own reports, not from the samples of
// the watchdog. A stream that ended restarts at the next run.
//
// A tick every second from creation to disposal hands the metered bit rate to `bps` and, in
// compact mode, re-lays the layers while the picture buffers (the spinner's 1.5-s rule).
//
// Quality (live_player_calitate.cpp). Every start begins on SD; HD is reached only through a
// trial: a second, muted controller (`_umbra`) plays the HD address beside the shown one and,
// after three good 250-ms polls in a row (position above zero, not buffering, a size known,
// not still catching up with the live edge) within 12 s of playing, becomes the shown controller; the SD one is released only then, so
// the picture goes on without a gap. A trial that fails is reported ("HD esuat: …") and shown
// once, and the next one waits 60, 120, 240, then 480 s; a shadow that initialises but never
// moves means HD cannot work here, and the camera goes into `maxEsuat` for the run. A camera
// whose HD address is its SD address never runs a trial. In automatic quality HD is wanted
// when the bandwidth estimate (nucleu/live/retea.h, measured on the third tick and every 20th)
// allows it for the screen's number of pictures; the first stall on HD goes back to SD for
// 120, 240, 480, then 960 s. A stall is buffering for over 2 s after a frame was seen; each
// lowers the estimate once. On an explicitly chosen HD, the third stall within a minute raises
// a banner that offers SD ("Treci pe SD" calls `onSd`) or keeps HD ("Rămân pe HD": no banner
// for that camera again on the same calendar day). A stream that fails while on HD goes back
// to SD at once (on a later turn of the event loop). HD failures (a failed trial, a stream that
// fails while on HD) count until HD has played for a minute after a switch; a stream that
// fails on HD while three or more stand gives HD up for the camera for the run. (A count that
// every switch cleared could never reach three there: a stream can fail on HD only after a
// switch, so a camera whose HD plays for a few seconds and fails would go on switching to it
// every minute.)
//
// The first-frame report (Raport::live) is sent once per series of attempts: a start without
// `reia` begins a series; retries, watchdog restarts and address changes stay in it.
//
// Stop and resume: the process-wide `semnalOpreste`/`semnalReia` (nucleu/semnale_video.h) and
// the screen's own `pauza` notifier. A stop releases the stream entirely; resuming opens it
// anew. A player its screen paused stays paused through a stop and resume of the signals.
//
// What it shows, on near-black (0xFF07080A), bottom first: the privacy notice of a private
// camera; the thumbnail with a pause sign while stopped; otherwise the picture once a frame was
// seen (inside ZoomImagine when `zoomabil`), else the thumbnail (greyed when offline); the
// "Offline" badge; the retry icon (with the notice) or "Cameră indisponibilă" when nothing
// plays; the spinner while starting, before the first frame, and once buffering has lasted
// over 1.5 s.
//
// A live stream that starts behind catches up: the loopback Matroska server holds a camera's
// first second back when the camera sends no sound (it waits to know), and the player would
// otherwise stay that far behind for as long as it plays. While over 0.4 s is read ahead of
// the picture it plays 1.5 times faster. A trial's shadow catches up the same way while it is
// still hidden, so the HD picture that replaces SD is not a second behind it.
//
// While a stream plays the screen is kept awake (nucleu/live/treaz.h): each player holds its
// own holder and lets go of it when its stream is released, so the program holds one
// inhibition while any player plays, whichever of them stops first.
//
// Cost: one libmpv core per playing player; nothing runs while it is stopped but its
// listeners. Outside compact mode every change of the player's state re-lays the layers (a
// handful of widgets shown, hidden and moved); in compact mode only a change of (position
// above zero, buffering, initialised) does.
#include "nucleu/live/adresa_live.h"
#include "nucleu/live/calitate.h"
#include "nucleu/live/treaz.h"
#include "nucleu/modele.h"
#include "nucleu/valoare_notificata.h"

#include "jucator_video.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace QCoro { template <typename T> class Task; }
class Ceas;
class Contor;
class Temporizator;
class CheieLive;

// What the screen that shows a player gives it. Only `camera` is required.
struct ConfigLive {
    CameraPtr camera;
    // Absent behaves exactly like Sd.
    std::optional<Calitate> calitate;
    // How many live pictures the screen shows at once (the HD budget).
    int fluxuri = 1;
    // Receives the metered bit rate (bits per second) once a second.
    QPointer<ValoareNotificata<double>> bps;
    // Called with the new value whenever the HD state differs from the last one announced.
    std::function<void(bool)> onHd;
    // The user asked to go back to SD; the HD banner is offered only when this is given.
    std::function<void()> onSd;
    bool sunet = false;
    // External pause: true stops the stream, false resumes it.
    QPointer<ValoareNotificata<bool>> pauza;
    // Tile mode: smaller icons, no notice texts, no relay, fewer re-layouts.
    bool compact = false;
    // Called after every successful (re)start of the stream.
    std::function<void()> onPornit;
    // The picture is wrapped in the digital zoom.
    bool zoomabil = false;
    // Reaches the player's state from outside (a screen restarts it after a settings change).
    std::shared_ptr<CheieLive> cheie;
};

// The public side of a player's state.
class LivePlayerState {
public:
    // (Re)opens the stream; asynchronous, callers do not wait. With `reia` the start resumes
    // the current series: HD stays if still wanted, the retry count and the first-frame series
    // stay, and an HLS address gets a cache-buster ("r=" and the clock's milliseconds).
    virtual void porneste(bool reia = false) = 0;
    // Whether HD is wanted now.
    virtual bool hdAcum() const = 0;
    // Whether an older configuration wanted HD.
    virtual bool hdAcumDinainte(const ConfigLive& vechi) const = 0;

protected:
    ~LivePlayerState() = default;
};

class LivePlayer : public QWidget, public LivePlayerState {
    Q_OBJECT
public:
    // `ceas`: the clock of the player's timers and moments (tests give their own).
    explicit LivePlayer(ConfigLive config, QWidget* parinte = nullptr, Ceas* ceas = nullptr);
    ~LivePlayer() override;

    void porneste(bool reia = false) override;
    bool hdAcum() const override;
    bool hdAcumDinainte(const ConfigLive& vechi) const override;

    // The screen rebuilt the player with a new configuration.
    void seteazaConfig(ConfigLive config);
    const ConfigLive& config() const { return cfg_; }

    // Camera identifiers whose HD failed for good during this run.
    static QSet<QString>& maxEsuat();
    // Camera identifier → the moment of its last "Rămân pe HD".
    static QHash<QString, QDateTime>& ramasPeHd();

    // Where the player is, derived from its state.
    enum class Situatie {
        Privat,        // privacy notice, no stream
        Oprit,         // stopped by a signal or the screen, thumbnail with the pause sign
        Offline,       // camera offline, no stream, "Offline"
        Conectare,     // a start is in progress
        AsteaptaCadru, // initialised, no frame seen yet
        Reda,          // the picture plays
        Bufferizeaza,  // the picture waits for data for over 1.5 s
        Esuat,         // no stream: retry icon or "Cameră indisponibilă", a retry pending
    };
    Situatie situatie() const;

    // For tests and benchmarks: the player controller shown, the retry count and the notice.
    platforma::JucatorVideo* jucator() const { return _player; }
    int reincercari() const { return _reincercari; }
    std::optional<QString> mesaj() const { return _mesaj; }
    quint64 generatie() const { return _generatie; }
    // Layers re-laid since creation.
    int reconstruiri() const { return reconstruiri_; }

    // The texts and delays, as the tests check them.
    static constexpr int pragSpinnerMs = 1500;
    static constexpr int termenInitializareS = 20;
    static std::chrono::milliseconds pauzaReincercare(int reincercari);
    // The watchdog's period and how long an unchanged position may last; the tick's period.
    static constexpr int perioadaVegheS = 5, inghetatS = 15, perioadaTicMs = 1000;
    // Ticks since creation; never reset.
    int secunde() const { return _secunde; }

    // Quality, as the tests and benchmarks see it: the shown controller plays HD, the shadow of
    // a trial in progress, the banner, the stalls of the last minute, the automatic back-off.
    bool peHd() const { return _peHd; }
    platforma::JucatorVideo* umbra() const { return _umbra; }
    bool bannerHd() const { return _bannerHd; }
    int blocaje() const { return int(_blocaje.size()); }
    int nivelAuto() const { return _nivelAuto; }
    QDateTime urmatorAuto() const { return _urmatorAuto; }
    QDateTime urmatorHd() const { return _urmatorHd; }
    int esecuriHd() const { return _esecuriHd; }
    // A stall is buffering for longer than this after a frame; the HD trial's poll, the good
    // polls it needs in a row and its limit once the shadow plays; the banner's window.
    static constexpr int pragBlocajMs = 2000, pasProbaMs = 250, probeBune = 3, limitaProbaS = 12,
                         fereastraBlocajeS = 60;
    // Seconds of HD playing after a switch that clear the HD failures counted before it.
    static constexpr int hdDoveditS = 60;
    // The messages of a failed trial.
    static const QString textHdNesuportat, textHdLent;

    // Catching up with a live stream that started or fell behind: while more than
    // `pragAjungereMs` of it is read ahead of the picture (in the player's steps of 100 ms: from
    // 200 ms on), it plays `vitezaAjungere` times faster, until no more than `tintaAjungereMs`
    // is left ahead (less than one step). Only a camera's raw stream through the loopback
    // Matroska server (the one that starts behind); an MP4 or HLS address never speeds up. A
    // stream without sound rarely needs it: its frames are shown as soon as they are decoded,
    // so what it read ahead goes at once. With sound it keeps the delay under 0.15 s.
    static constexpr qint64 pragAjungereMs = 100, tintaAjungereMs = 0;
    static constexpr double vitezaAjungere = 1.5;
    // Benchmarks: turns the catching up off (to measure without it) or on again.
    static void seteazaAjungere(bool da);
    // Benchmarks: compact players through the byte-counting relay too (to compare its cost with
    // the rate their players measure themselves), or not again.
    static void seteazaCompactPrinReleu(bool da);
    bool grabit() const { return grabit_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    class Straturi;

    const Camera& camera() const { return *cfg_.camera; }
    Ceas& ceas() const { return *ceas_; }

    // Addresses.
    // The addresses (nucleu/live/adresa_live.h), the refused ones reported.
    QString _urlSd() const;
    QString _urlHd() const;
    QString _url() const;
    live::StareHd stareHd() const;
    double _vol() const;
    bool _opritAcum() const;
    QString _textReconectare() const;

    QCoro::Task<void> _porneste(bool reia);
    void _asculta();
    void _ajunge(const platforma::StareVideo& s);
    static void _ajunge(platforma::JucatorVideo* j, const platforma::StareVideo& s, bool poate, bool& grabit);
    void _armeazaReincercare();
    void _armeazaVeghe();
    void _armeazaTic();
    void _verifica();
    void _secunda();
    void _progres(const platforma::StareVideo& s);
    void _raporteazaCadru(const platforma::StareVideo& s);
    bool _renuntaLaMax();

    // Quality (live_player_calitate.cpp).
    bool _autoHdAcum() const;
    void _calitateSecunda();
    QCoro::Task<void> _masoaraAuto();
    void _incearcaHd();
    QCoro::Task<void> _probaHd();
    void _treciPeHd(platforma::JucatorVideo* u, const QString& adresa);
    // `s`: the shadow's last state, a copy (the shadow goes before it is read).
    void _esecProba(platforma::JucatorVideo* u, const QString& adresa, const QString& motiv,
                    platforma::StareVideo s);
    static int _asteptareHdS(int esecuri);
    void _bannerTreciPeSd();
    void _bannerRamanPeHd();

    void _oprestePrinSemnal();
    void _reiaPrinSemnal();
    void _pauza();
    void _cameraSchimbata();
    void _leagaConfig();

    void _deconecteaza();
    void _elibereaza();
    static void _opresteSunet(platforma::JucatorVideo* j);
    void _opresteUmbra();
    void _arunca(platforma::JucatorVideo* j);
    void _pregatestePoza(platforma::JucatorVideo* j);
    // The picture of a trial's shadow, laid under the shown one; shown in its place at the switch.
    void _pregatesteUmbra(platforma::JucatorVideo* u);
    void _arataUmbra(platforma::JucatorVideo* u);
    QWidget* _pozaPentru(platforma::JucatorVideo* j);

    // The layers (live_player_afisaj.cpp).
    void _creeazaStraturi();
    void _reconstruieste();

    ConfigLive cfg_;
    Ceas* ceas_;
    Straturi* straturi_;
    QMetaObject::Connection legPauza_, legCamera_;

    QPointer<platforma::JucatorVideo> _player;
    QPointer<platforma::JucatorVideo> _umbra;
    // The controller being initialised by the start in progress: its failure is counted by
    // that start, not by the listener.
    QPointer<platforma::JucatorVideo> inInitializare_;
    // The shown controller's error was counted already.
    bool eroareNumarata_ = false;
    // The shown controller plays a raw stream (it may catch up), and plays faster to do so.
    bool poateAjunge_ = false;
    bool grabit_ = false;
    // The same for a trial's shadow: it catches up before it is shown.
    bool umbraGrabita_ = false;
    bool _seIncarca = false;
    std::optional<QString> _mesaj;
    int _reincercari = 0;
    // The failed attempts of the current series, for its first-frame report: `_reincercari`
    // goes back to 0 as soon as a start succeeds, before the first frame is shown.
    int _reincercariSerie = 0;
    std::unique_ptr<Temporizator> _timerReincercare;
    // The watchdog and the tick, re-armed at each run.
    std::unique_ptr<Temporizator> _veghe, _tic;
    int _secunde = 0;
    // The last position the shown controller reported and when it changed (or when the
    // watchdog last found nothing to judge).
    qint64 _ultimaPozitie = -1;
    QDateTime _ultimProgres;
    quint64 _generatie = 0;
    bool _opritDeSemnal = false;
    std::shared_ptr<Contor> _contor;
    bool _cadruVazut = false;
    std::optional<QDateTime> _pornitLa;
    std::optional<QDateTime> _gataLa;
    bool _raportat = false;
    std::optional<QDateTime> _bufferDe;
    std::unique_ptr<Temporizator> reconstruireProgramata_;
    QString _urlCurent;
    int _stareCompacta = -1;
    bool _peHd = false;
    bool _hdAnuntat = false;
    // In automatic quality: HD is wanted; computed from the estimate at first use.
    mutable std::optional<bool> _autoHd;
    int _nivelAuto = 0;
    QDateTime _urmatorAuto;
    int _esecuriHd = 0;
    // Ticks the shown HD controller played since the last switch.
    int _secundeHd = 0;
    QDateTime _urmatorHd;
    bool _inBlocaj = false;
    std::optional<QDateTime> _ultimBlocaj;
    QList<QDateTime> _blocaje;
    bool _bannerHd = false;
    // A trial runs, from its first await to its end: one at a time, also while its shadow is
    // being disposed of.
    bool probaInCurs_ = false;
    bool privatVazut_ = false;
    bool dispus_ = false;
    int reconstruiri_ = 0;
    Treaz treaz_;
};

// A key that a screen keeps to reach the state of the player it gave it to.
class CheieLive {
public:
    // The state of the player that holds the key now, or nullptr.
    LivePlayerState* stare() const { return jucator_.data(); }

private:
    friend class LivePlayer;
    QPointer<LivePlayer> jucator_;
};
