#pragma once
// The event detail, pushed as a page by the event list, the live event panel and the
// search-by-image results, or opened by an event's identifier (a tapped detection
// notification, the home dashboard's detection tiles, the activity page's double click) in a
// dialog box of its own. The app bar shows the event's description. A scrolling column:
// - the media area (media_eveniment.h): the photo fitted, magnified with the wheel and moved
//   with a drag; the missing-image symbol without one, a crossed-out picture when it cannot be
//   had; in clip mode the clip's player (spinner until ready; a failure shows a crossed-out film
//   with "Clipul nu a putut fi deschis." there, besides the error message);
// - the event's icon in the brand colour beside the description; the day and time; the channel
//   and device; the search-by-image buttons (`CautaImagineButoane`);
// - with a plate, the vehicle block (vehicul_ev.h): the plate, its passes and route, the plate
//   and driver pictures, the make naming (the backend decides again and its refusal shows), the
//   estimated speed and what the camera reported; the offer of the modules when the account
//   has none for it;
// - with an AI description, the AI box (cutie_ai.h);
// - the AI verdict control (`MarcajAi`);
// - the actions, in a wrap: "Clip 15 s" (a clip and not in clip mode), "Pauză" / "Redă" (clip
//   mode with a ready player), "Poza" (clip mode: releases the player), the chip "Clipul se
//   pregătește" (no clip while the backend prepares it), "Vezi înregistrarea" (the session's
//   camera of the event, with the capability "playback", a readable time and the camera
//   screen's opener `deschideInregistrari`: the event's camera 10 s before the event with the
//   event marked), "Live" (the session's camera and the live screen's maker `ecranLive`),
//   "Link temporar" (a clip or a photo);
// - the note that the photo and the clip stay on the servers.
// The event's camera is the session camera whose id is the event's `camera`, else the one
// whose intercom data has that "id" (an intercom's call names the intercom).
//
// The clip (`pornesteClip`): only an http or https address reaches a player of the platform's
// video service; it loops, starts playing once initialised, and is released by "Poza", by a new
// start and when the screen goes. A start overtaken by "Poza" or by the screen going releases
// its own player.
//
// The record is shared with the list that loaded it: a change made through any holder (the
// make, the AI verdict) redraws the detail. With a plate, the screen checks once at creation
// whether the vehicle route is offered (the map's check), and rebuilds when that answers.
#include "nucleu/evenimente/eveniment.h"
#include "ui/blocuri.h"

#include <QDateTime>
#include <QPointer>
#include <QSize>

#include <chrono>
#include <functional>
#include <memory>

namespace QCoro { template <typename T> class Task; }

class AppState;
class JucatorInregistrare;
class Camera;
class CautaImagineButoane;
class MarcajAi;
class MediaEveniment;
class VehiculEv;
class QVBoxLayout;

class EvenimentScreen : public ui::Pagina {
    Q_OBJECT
public:
    // The box of the dialog that `deschideDupaId` shows with `fereastra`, and its distance
    // from the window's edges.
    static constexpr QSize marimeCutie {960, 680};
    static constexpr int margineCutie = 24;

    EvenimentScreen(AppState* stare, EvenimentPtr eveniment, QWidget* parinte = nullptr);
    const EvenimentPtr& eveniment() const { return ev_; }

    // Fetches event `id` ("evenimente" {id}) and opens its detail:
    // - an empty reply opens nothing and says nothing;
    // - while the session is not ready (locked, signing in, at the legal gate) the payload
    //   {"tip": "detectie", "ev": id} is parked on the notification value (`Push::deschide`),
    //   which the main frame opens once the session is ready;
    // - when `context` went meanwhile, the detail is pushed as a page on the program's main
    //   navigator;
    // - with `fereastra`, a dialog holds the detail in a 960 × 680 box (cut to the window,
    //   24 px from its edges) with its own navigator, in the phone theme's light scheme;
    //   else the detail is pushed as a page on `context`'s navigator.
    // A failed request shows its message as an error message while `context` is there.
    // The live screen of a camera with the site's offset from UTC; empty: no "Live" action.
    using EcranLive = std::function<QWidget*(std::shared_ptr<Camera> camera, int tz)>;
    static EcranLive& ecranLive();
    // Opens the camera screen of an event's camera at the event's time, on the navigator of
    // `context`, for the site's offset from UTC; the task ends when that screen closes. Empty:
    // no "Vezi înregistrarea" action.
    using DeschideInregistrari =
        std::function<QCoro::Task<void>(QWidget* context, std::shared_ptr<Camera> camera, QDateTime oraEveniment, int tz)>;
    static DeschideInregistrari& deschideInregistrari();

    static QCoro::Task<void> deschideDupaId(QWidget* context, AppState& stare, qint64 id, bool fereastra = false);

    // The make naming of a vehicle event: the dialog "Marca mașinii", then "anpr_marca"
    // {cod, marca}; on success the reply's message (or "Salvat.") and the make written into
    // the shared record. "Renunță" posts nothing; an empty text is posted.
    QCoro::Task<void> denumesteMarca(QString cod, QString marcaCurenta);

    ~EvenimentScreen() override;

    // The clip: starts it (nothing without a clip or in clip mode); "Pauză" / "Redă"; "Poza".
    QCoro::Task<void> pornesteClip();
    void comutaPauza();
    void inapoiLaPoza();
    bool modClip() const { return modClip_; }
    bool clipEsuat() const { return clipEsuat_; }
    // The clip's player; null in photo mode.
    const std::shared_ptr<JucatorInregistrare>& jucator() const { return player_; }
    MediaEveniment* media() const { return media_; }
    // The session's camera of the event (see above), or null.
    std::shared_ptr<Camera> camera() const;

    // Tests: the wait for the clip player's initialisation (25 s by default).
    static void seteazaLimitaInitializare(std::chrono::milliseconds limita = std::chrono::seconds(25));

private:
    void construieste();
    void laSchimbareJucator();
    void opresteClip();

    QPointer<AppState> stare_;
    EvenimentPtr ev_;
    MediaEveniment* media_ = nullptr;
    QWidget* corp_ = nullptr;
    QPointer<CautaImagineButoane> butoaneCi_;
    QPointer<MarcajAi> marcaj_;
    QPointer<VehiculEv> vehicul_;
    std::shared_ptr<JucatorInregistrare> player_;
    bool modClip_ = false;
    bool clipEsuat_ = false;
    bool intunecata_; // the scheme the screen was made in
    // What the actions showed of the player at the last rebuild: ready, playing.
    std::pair<bool, bool> afisat_ {false, false};
};

// The box that the dialog of `deschideDupaId` shows: the detail as the first page of its own
// navigator, in the light scheme.
QWidget* cutieEveniment(AppState* stare, EvenimentPtr eveniment);
