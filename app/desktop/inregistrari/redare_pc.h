#pragma once
// One camera of the desktop recordings page: its current recorded playback session on the
// camera's media service, the player that shows it, the message its cell shows instead of the
// video, and the camera's recorded spans and detection intervals of the shown day (which the
// page loads and the timeline paints). The page never seeks inside a player: every change of
// position starts a new session on every camera at the new second, and this object does that
// work for one camera.
//
//   auto* r = new Redare_(camera, pagina);
//   co_await r->porneste(u"20260302T093000Z"_s, pauza, [eu, g] { return eu && eu->_gen == g; }, 1.0);
//   r->player() ... r->eroare() ...        // on schimbat()
//   r->opreste();                           // when the camera is unticked or the page goes
//
// A start: the previous player is disposed at once, a session is created without a quality
// (`old` naming the kept session), its stream opened (an absolute http(s) `cale` as it is, a
// path under the camera's media base address with the HLS hint) and initialised within 25 s,
// then its volume set and it is paused or played. An answer without `ok` true shows
// textFaraInregistrare and forgets the session; every other failure (deadline, transport, an
// unreadable answer, an unsafe `cale`, a player that cannot open it or does not within the
// limit) shows textNuPorneste. Nothing of it is reported.
//
// Overtaken starts: `actual` is the page's generation check, asked when the media service has
// answered, when the player is initialised and on failure; a start it calls stale changes
// nothing visible. Each start keeps its own player handle and disposes only that one, once;
// the `player` field is cleared only while it still holds that handle, so an older start can
// neither dispose nor clear a newer start's player. A session whose create is answered after
// its start went stale is dropped at once (DetinatorSesiune). opreste() makes every start in
// flight stale too, so nothing it stopped comes back.
//
// One create of a camera is out at a time: a start made while an older start's create is out
// waits for that answer (at most 1 s: a create that hangs does not hold the camera back for
// its whole deadline), and sends nothing if it was overtaken meanwhile. A held arrow key (a
// start every 35 ms) thus sends one create per answer rather than one per start, and the last
// start's create is not queued behind dozens of stale ones on the camera's few connections.
//
// UI thread only. The page owns these objects; the object may go while a start waits (the
// start then stops and disposes its own player). Cost: at most one create per start, one in
// flight unless an older one hangs, one drop per stop or stale session (not waited for), one
// player per live start.
#include "desktop/inregistrari/fragment_pc.h"
#include "media/camera/jucator_inregistrare.h"
#include "nucleu/camera/detinator_sesiune.h"
#include "nucleu/inregistrari/tipuri_zi.h"
#include "nucleu/modele.h"

#include <QList>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class PoartaCreare_;

class Redare_ : public QObject {
    Q_OBJECT
public:
    // The cell's texts.
    static const QString textFaraInregistrare; // "Nu există înregistrare la această oră"
    static const QString textNuPorneste;       // "Nu am putut porni înregistrarea"

    explicit Redare_(CameraPtr camera, QObject* parinte = nullptr);
    // Disposes the player; the session is released by opreste(), which the page calls first.
    ~Redare_() override;

    const CameraPtr& camera() const { return camera_; }
    // The player of the current session; null while none is (before the first start, while a
    // start waits for the service, after a failure or a stop).
    const JucatorInregistrarePtr& player() const { return player_; }
    // The name of the last session the media service created for this camera.
    const std::optional<QString>& sesiune() const { return sesiune_.nume(); }
    // The message the cell shows instead of the video.
    const std::optional<QString>& eroare() const { return eroare_; }

    // The day's data, filled by the page.
    std::optional<QList<inregistrari::Interval>> segmente; // recorded spans; none until known
    QList<FragmentPC> fragmente;                           // detection intervals

    // Plays from `start` (YYYYMMDD "T" HHMMSS "Z", camera-local), paused once ready when
    // `pauza`, at `volum` (0 or 1). `actual` answers whether this start is still the page's
    // current one. Completes when the start has ended, whatever its outcome.
    QCoro::Task<> porneste(QString start, bool pauza, std::function<bool()> actual, double volum);
    // Disposes the player at once and releases the session in the background; makes the starts
    // in flight stale. Nothing when nothing was started.
    void opreste();

    // How long a player may take to open its stream (25 s); tests shorten it. A default-built
    // value restores it.
    static void seteazaLimitaInitializare(std::chrono::milliseconds limita = std::chrono::seconds(25));

Q_SIGNALS:
    // The player or the message changed.
    void schimbat();

private:
    // The failure path of a start that holds `j` (or none): only a current start shows it.
    void esueaza(const JucatorInregistrarePtr& j, bool actuala);
    // Disposes `j`; clears the field only while it still holds that handle.
    void elibereazaPropriu(const JucatorInregistrarePtr& j);

    const CameraPtr camera_;
    JucatorInregistrarePtr player_;
    DetinatorSesiune sesiune_;
    std::optional<QString> eroare_;
    std::shared_ptr<PoartaCreare_> poarta_; // one create in flight (see porneste)
    int opriri_ = 0; // advanced by opreste(): a start from before a stop is stale
};
