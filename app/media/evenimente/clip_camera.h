#pragma once
// One camera of a detection clip (`_Clip`; the trailing underscore because a leading
// underscore and a capital would name a reserved identifier): the camera, its recorded
// player, its playback session on the camera's media service and the error its cell shows.
//
//   auto c = std::make_shared<Clip_>(camera, [eu] { if (eu) eu->reconstruieste(); });
//   co_await Clip_::porneste(c, start, adresaClip, actual, volum);   // never throws
//   c->elibereaza();            // player gone, session dropped (not waited for)
//
// A start either plays (a player that is initialised and asked to play), or leaves an error
// text: "Fără acces la înregistrări" (no "playback" right; nothing is asked), "Nu există
// înregistrare la această oră" (the service said no), "Nu am putut porni înregistrarea"
// (anything else: transport, deadline, an unreadable reply, an address that is not allowed, a
// player that does not open within its limit). A start that is no longer current (`actual`
// false) stops silently at its next step: it opens no player, sets no error, disposes the
// player it made, and a session its create opened is dropped (DetinatorSesiune).
//
// Addresses: the event's own clip only when it is http or https; a session's `cale` only as
// adresaFlux allows it (an http(s) address, or a safe path under the camera's `pb`, which is
// then declared as HLS).
//
// UI thread only. The start holds the clip by shared_ptr, so the clip outlives its start.
#include "nucleu/camera/detinator_sesiune.h"
#include "nucleu/modele.h"

#include "media/camera/jucator_inregistrare.h"

#include <QNetworkAccessManager>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class Clip_ {
public:
    // `schimbat` is called whenever what the cell shows changes (player, error). `client`: the
    // HTTP client of its creates (shared with a few other clips of the component); null: the
    // program's.
    Clip_(CameraPtr camera, std::function<void()> schimbat, std::shared_ptr<QNetworkAccessManager> client = {});
    // Releases the player and drops the session.
    ~Clip_();
    Clip_(const Clip_&) = delete;
    Clip_& operator=(const Clip_&) = delete;

    const CameraPtr& camera() const { return camera_; }
    const JucatorInregistrarePtr& player() const { return player_; }
    // The platform player when one is made and initialised; null otherwise.
    platforma::JucatorVideo* gata() const;
    const std::optional<QString>& sesiune() const { return sesiune_.nume(); }
    const std::optional<QString>& eroare() const { return eroare_; }
    // The volume last given to the player (0 before any).
    double volum() const { return volum_; }
    void seteazaVolum(double v);

    // One start (see the header comment). `adresaClip` not empty: that address is played and
    // no session is asked for. Every failure ends as an error text; nothing escapes.
    static QCoro::Task<> porneste(std::shared_ptr<Clip_> clip, QString start, QString adresaClip,
                                  std::function<bool()> actual, double volum);

    // Takes the player away, pauses, mutes and disposes of it; then, with `renunta`, drops the
    // session (not waited for) and forgets it.
    void elibereaza(bool renunta = true);

    // How long a player may take to open its address; tests shorten it.
    static void seteazaLimitaPlayer(std::chrono::milliseconds limita);
    static std::chrono::milliseconds limitaPlayer();

private:
    void anunta()
    {
        if (schimbat_)
            schimbat_();
    }
    // Disposes of `j`; clears the field only while it still holds `j`.
    void elibereazaPropriu(const JucatorInregistrarePtr& j);

    CameraPtr camera_;
    std::function<void()> schimbat_;
    std::shared_ptr<QNetworkAccessManager> client_;
    JucatorInregistrarePtr player_;
    DetinatorSesiune sesiune_;
    std::optional<QString> eroare_;
    double volum_ = 0;
};

using ClipPtr = std::shared_ptr<Clip_>;
