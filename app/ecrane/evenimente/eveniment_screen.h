#pragma once
// The event detail, pushed as a page by the event list, or opened by an event's identifier
// (a tapped detection notification, the home dashboard's detection tiles) in a dialog box of
// its own. Plain for now: the photo, the time and class, the description, the camera and device
// line, and the actions the rest of the program relies on:
// - "Înregistrări": the camera screen of the event's camera at the event's time minus 10 s,
//   in the event-only view (shown when the session holds the camera, the time is readable and
//   the start-up gave the camera screen's opener, `deschideInregistrari`: the camera screen
//   sits above this page's module, and it shows this page's live event panel);
// - the make button, when `anpr.poate_denumi` is true and `anpr.marca_cod` not empty:
//   "Scrie marca (se aplică tuturor mașinilor cu codul …)" when no make is known, else
//   "Corectează marca (cod …)";
// - "Live": the live screen of the event's camera (no neighbours, not opened by a swipe), when
//   the session holds the camera and the start-up gave the live screen's maker (`ecranLive`:
//   the live screens sit above this page's module, and they show this page from their panel);
// - "Link temporar", when the event has a clip or a photo;
// - the search-by-image buttons (`CautaImagineButoane`), under the camera and device line;
// - the AI verdict control (`MarcajAi`), below the rest.
// The right in `poate_denumi` only shows the button; the backend decides, and its refusal is
// shown. The record is shared with the list that loaded it: a change made through any holder
// (the make, the AI verdict) redraws the detail.
//
// With a plate, the screen checks once at creation whether the vehicle route is offered (the
// map's check), and rebuilds when that answers.
#include "nucleu/evenimente/eveniment.h"
#include "ui/blocuri.h"

#include <QDateTime>
#include <QPointer>
#include <QSize>

#include <functional>
#include <memory>

namespace QCoro { template <typename T> class Task; }

class AppState;
class Camera;
class CautaImagineButoane;
class QLabel;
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
    // no "Înregistrări" action.
    using DeschideInregistrari =
        std::function<QCoro::Task<void>(QWidget* context, std::shared_ptr<Camera> camera, QDateTime oraEveniment, int tz)>;
    static DeschideInregistrari& deschideInregistrari();

    static QCoro::Task<void> deschideDupaId(QWidget* context, AppState& stare, qint64 id, bool fereastra = false);

    // The make naming of a vehicle event: the dialog "Marca mașinii", then "anpr_marca"
    // {cod, marca}; on success the reply's message (or "Salvat.") and the make written into
    // the shared record. "Renunță" posts nothing; an empty text is posted.
    QCoro::Task<void> denumesteMarca(QString cod, QString marcaCurenta);

private:
    void construieste();
    QCoro::Task<void> incarcaPoza();

    QPointer<AppState> stare_;
    EvenimentPtr ev_;
    QWidget* corp_ = nullptr;
    QLabel* poza_ = nullptr;
    QPointer<CautaImagineButoane> butoaneCi_;
};

// The box that the dialog of `deschideDupaId` shows: the detail as the first page of its own
// navigator, in the light scheme.
QWidget* cutieEveniment(AppState* stare, EvenimentPtr eveniment);
