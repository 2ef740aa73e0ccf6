#pragma once
// The camera screen's playback engine without widgets and players: the engine state that the
// screen's state (PlaybackScreenState_, ecrane/camera/playback_screen.h) shows and acts on,
// the values shared by every camera screen of the run, and the engine's decisions as pure
// functions of what the screen knows at that moment:
// - where a start plays from (planPornire): the cloud first for an offline camera, or for a
//   second that no device segment holds; else the device, unless the day has nothing;
// - the failure ladder of a device start (treaptaScara): the raw stream's failure goes to the
//   direct stream 200 ms later, a camera whose "max" had not failed tries "fhd" 300 ms later,
//   two more tries 2 s apart, then the cloud (and after it the message);
// - what a player's report asks of the engine (reactieJucator): the end of a cloud file plays
//   what covers its end second, an error falls back from the raw stream, or retries (a player
//   that failed at its first frame puts the camera among those whose "max" failed), or after
//   two retries stops with its message; else, while it plays undisturbed, the second follows
//   the player.
// The screen's state holds one (as its base) and carries out what the decisions say: players,
// sessions, the stream plumbing and the messages are its own. UI thread only.
//
//   const PlanPornire p = planPornire(camera->online(), zi.segmente(), secunda, cloudLaSecunda, zi.cloud().isEmpty());
//   for (PasPornire pas : p.pasi) ...try it; stop at the first that plays...
#include "nucleu/evenimente/eveniment.h"
#include "nucleu/inregistrari/fragment.h"
#include "nucleu/inregistrari/navigare_zi.h"
#include "nucleu/inregistrari/tipuri_zi.h"
#include "nucleu/live/calitate.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

// ---- the decisions ------------------------------------------------------------------------------

// The texts the engine shows.
extern const QString textFaraZi;           // no recording that day, on the device or in the cloud
extern const QString textFaraOra;          // none at that hour
extern const QString textFaraInregistrare; // the device refused: nothing recorded at that second
extern const QString textNuPorneste;       // the ladder ended
extern const QString textRedareOprita;     // the player failed too often while playing

// Whether a device segment holds `s` for the choice of a source: start − 2 ≤ s < end.
bool inSegment(const QList<inregistrari::Interval>& segmente, int s);

// The attempts of a start, in order; each is tried only while the ones before did not play.
enum class PasPornire { CloudOffline, CloudFaraInregistrare, Dispozitiv };
struct PlanPornire {
    QList<PasPornire> pasi;
    // Shown when every attempt failed to play, or there is none; "" after the device, whose
    // ladder ends with its own message.
    QString mesaj;
    bool operator==(const PlanPornire&) const = default;
};
// `segmente`: the device's recorded segments of the day (none while unknown); `cloudLaSecunda`:
// a cloud file covers the second; `cloudGol`: the day has no cloud file at all.
PlanPornire planPornire(bool online, const std::optional<QList<inregistrari::Interval>>& segmente, int secunda,
                        bool cloudLaSecunda, bool cloudGol);

// One step of the failure ladder of a device start.
enum class PasScara {
    Direct,     // the raw stream failed: reported, then the direct stream 200 ms later
    Fhd,        // "max" failed: the camera joins those asking "fhd", 300 ms later
    Reincearca, // one more try 2 s later (the count of retries grows)
    Cloud,      // the cloud; when it does not play, textNuPorneste
};
struct TreaptaScara {
    PasScara pas = PasScara::Cloud;
    std::chrono::milliseconds dupa {0};
    bool operator==(const TreaptaScara&) const = default;
};
// `prinConducta`: the failed start played the raw stream (its address goes through the
// loopback Matroska server); `maxEsuat`: the camera already asks "fhd"; `reincercari`: the
// retries of this series so far.
TreaptaScara treaptaScara(bool prinConducta, bool maxEsuat, int reincercari);

// What the engine knows when its player reports: the player's state, then the engine's.
struct IntrareJucator {
    bool initializat = false;   // the player's address is open
    bool reda = false;          // it plays (not paused, not ended)
    bool terminat = false;      // it reached the end of its media
    bool eroareJucator = false; // it reports an error
    qint64 pozitieMs = 0;       // its position
    bool peCloud = false;       // a cloud file plays
    bool seIncarca = false;     // a start is on its way
    bool areEroare = false;     // a message is shown
    bool prinConducta = false;  // the address played is the raw stream
    bool tras = false;          // a timeline drag lasts
    bool amanare = false;       // a seek's start is pending
    int reincercari = 0;
    int secStart = 0;           // the day's second at the player's position 0
    int capatCloud = 0;         // the cloud file's end second
    int limita = 86399;         // the day's last playable second
};
struct ReactieJucator {
    enum class Fel {
        Nimic,        // nothing to do
        CapatCloud,   // the cloud file ended: a start at `secunda` (its end second)
        EsecConducta, // the raw stream failed: reported; a retry at `secunda` on the direct one
        Reincearca,   // a retry at `secunda` (the count of retries grows)
        Opreste,      // the player is released at `secunda` and textRedareOprita shows
        Urmareste,    // it plays: the current second is `secunda`
    };
    Fel fel = Fel::Nimic;
    int secunda = 0;
    bool maxEsuat = false;  // Reincearca, Opreste: the player failed at its first frame
    bool operator==(const ReactieJucator&) const = default;
};
ReactieJucator reactieJucator(const IntrareJucator& in);

// The day's second at a player position: `secStart` plus the whole seconds, within 0…limita.
int secundaLa(int secStart, qint64 pozitieMs, int limita);
// Whether a filtered interval holds `secunda` (from 5 s before its start to its end).
bool inIntervalFiltrat(const QList<inregistrari::Fragment>& filtrate, int secunda);

// ---- the state ----------------------------------------------------------------------------------

class MotorPlayback {
public:
    // Why the cloud plays: the camera is offline, the device has no recording at that second,
    // or the device start failed.
    enum class MotivCloud { Offline, FaraInregistrare, DispozitivEsuat };
    // The pause and resume control of a device session: its stream address with the client's
    // pid (see inregistrari::adresaControl).
    struct Control {
        QUrl flux;
        QString pid;
    };

    int secunda() const { return _secunda; }
    int secStart() const { return _secStart; }
    bool seIncarca() const { return _seIncarca; }
    const std::optional<QString>& eroare() const { return _eroare; }
    int gen() const { return _gen; }
    int reincercari() const { return _reincercari; }
    const std::optional<Control>& ctl() const { return _ctl; }
    // The address last handed to the player ("" after a failed raw stream).
    const QString& adresa() const { return _adresa; }
    bool mut() const { return _mut; }
    bool peCloud() const { return _peCloud; }
    int capatCloud() const { return _capatCloud; }
    bool cloudHd() const { return _cloudHd; }
    // Why the current cloud file plays; meaningful while peCloud().
    MotivCloud motivCloud() const { return _motivCloud; }
    int ticuri() const { return _ticuri; }
    bool live() const { return _live; }
    bool unic() const { return _unic; }
    bool doarEv() const { return _doarEv; }
    bool fs() const { return _fs; }
    double viteza() const { return _viteza; }
    bool oprit() const { return _oprit; }
    bool tras() const { return _tras; }
    bool trasMutat() const { return _trasMutat; }
    // The timelines' span in seconds (21600 at start, within 30..86400; kept across days).
    double interval() const { return _interval; }
    Calitate cal() const { return _cal; }
    // The detection shown in place of the recording (none: none).
    const EvenimentPtr& detectieAleasa() const { return _detectieAleasa; }
    // The event that the event panel highlights (none: none).
    const std::optional<qint64>& evidentiat() const { return _evidentiat; }

    // 1, 2, 4, 8, 0.5, then 1 again (1 for a speed outside the cycle).
    static double vitezaDupa(double v);

    // ---- process-wide, shared by every camera screen of the run ----
    // Cameras whose device playback at "max" failed during this run: their sessions ask "fhd".
    static QSet<QString>& _pbMaxEsuat();
    // The live quality last chosen on a camera screen (Sd at start), and whether the stored
    // preference was read or a quality chosen during this run.
    static Calitate& _calUltima();
    static bool& _calCitita();
    // Tests: the values of a program start.
    static void reseteazaProces();

protected:
    MotorPlayback() = default;
    ~MotorPlayback() = default;
    bool actual(int g) const { return _gen == g; }

    // Flags computed once.
    bool _unic = false;
    bool _live = false;
    bool _doarEv = false;
    bool _fs = false;
    Calitate _cal = Calitate::Sd;

    // Engine state.
    int _secunda = 0;
    int _secStart = 0;
    std::optional<Control> _ctl;
    QString _adresa;
    bool _seIncarca = false;
    std::optional<QString> _eroare;
    int _gen = 0;
    int _reincercari = 0;
    bool _peCloud = false;
    int _capatCloud = 0;
    bool _cloudHd = false;
    bool _mut = false;
    double _viteza = 1.0;
    bool _oprit = false;
    MotivCloud _motivCloud = MotivCloud::DispozitivEsuat;
    bool _tras = false;
    bool _trasMutat = false;
    double _interval = inregistrari::kIntervalInitial;
    int _ticuri = 0;
    EvenimentPtr _detectieAleasa;
    std::optional<qint64> _evidentiat;
};
