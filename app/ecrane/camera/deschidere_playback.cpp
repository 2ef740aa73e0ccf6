/*
 * Builds the arguments of the camera screen and opens it. The makers fill only the fields their
 * case needs and leave the others at their defaults. An event goes by id through the backend
 * request, then the match against the session's cameras, then the push, and any missing piece ends
 * that path early.
 */
#include "ecrane/camera/deschidere_playback.h"

#include "nucleu/eroare_api.h"
#include "nucleu/evenimente/cerere_evenimente.h"
#include "nucleu/evenimente/eveniment.h"
#include "nucleu/state.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"

#include <QPointer>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited (GCC 12 destroys twice
// the temporaries of a co_await expression).

namespace {

const QString textFaraInregistrari = QStringLiteral("Camera nu are înregistrări disponibile în aplicație.");

} // namespace

ArgumentePlayback argumentePentruLive(CameraPtr camera, std::optional<QList<CameraPtr>> camere, int tz,
                                      bool vorbesteLaPornire, bool glisat)
{
    ArgumentePlayback a;
    a.camera = std::move(camera);
    a.camere = std::move(camere);
    a.tz = tz;
    a.live = true;
    a.vorbesteLaPornire = vorbesteLaPornire;
    a.glisat = glisat;
    return a;
}

ArgumentePlayback argumentePentruInregistrari(CameraPtr camera, std::optional<QList<CameraPtr>> camere,
                                              QDateTime moment, int tz)
{
    ArgumentePlayback a;
    a.camera = std::move(camera);
    a.camere = std::move(camere);
    a.start = moment;
    a.tz = tz;
    return a;
}

ArgumentePlayback argumentePentruEveniment(CameraPtr camera, QDateTime oraEveniment, int tz)
{
    ArgumentePlayback a;
    a.camera = std::move(camera);
    // An event at 00:00:04 starts at 23:59:54 of the day before, so the start and the event's time
    // can fall on different dates.
    a.start = oraEveniment.addSecs(-10);
    a.oraEveniment = oraEveniment;
    a.tz = tz;
    return a;
}

QWidget* playbackInclus(CameraPtr camera, int tz, QDateTime start, QDateTime ora, Ceas* ceas)
{
    ArgumentePlayback a;
    a.camera = std::move(camera);
    // Reads `a.camera`, because the parameter was emptied by the move above; the order of these
    // two lines matters.
    a.camere = QList<CameraPtr> {a.camera};
    a.start = std::move(start);
    a.oraEveniment = std::move(ora);
    a.tz = tz;
    a.inclus = true;
    return new PlaybackScreen(std::move(a), nullptr, ceas);
}

std::optional<ArgumentePlayback> argumenteEveniment(const EvenimentPtr& ev, const QList<CameraPtr>& camere, int tz)
{
    if (!ev)
        return std::nullopt;
    CameraPtr camera;
    // Null entries are skipped and the first camera with the event's id wins.
    for (const CameraPtr& c : camere)
        if (c && c->id() == ev->camera()) {
            camera = c;
            break;
        }
    const std::optional<QDateTime> ora = ev->oraCitita(tz);
    if (!camera || !ora)
        return std::nullopt;
    return argumentePentruEveniment(camera, *ora, tz);
}

QCoro::Task<> deschidePlayback(QWidget* context, ArgumentePlayback argumente)
{
    ui::Navigator* nav = context ? ui::Navigator::alLui(context) : nullptr;
    // Checked before the screen is created, so an early return leaves no widget without an owner.
    if (!nav || !argumente.camera)
        co_return;
    auto t = nav->push(ui::rutaExtindere(new PlaybackScreen(std::move(argumente))));
    co_await t;
}

QCoro::Task<> deschidePlaybackEveniment(QWidget* context, AppState& stare, qint64 id)
{
    // Both can go during the request, so the `stare` reference must not be used after the wait,
    // only `s`.
    QPointer<QWidget> ctx(context);
    QPointer<AppState> s(&stare);
    EvenimentPtr ev;
    try {
        auto t = cereEvenimentul(id);
        ev = co_await t;
    } catch (const ApiError& e) {
        // A refusal also arrives after the wait, when there may be no widget left to show it on.
        if (ctx)
            ui::mesaj(ctx, e.mesaj, {.eroare = true});
        co_return;
    }
    if (!ctx || !s)
        co_return;
    // The camera list and time zone are read after the reply, so they are the session's current
    // ones and not those at the tap.
    std::optional<ArgumentePlayback> a = argumenteEveniment(ev, s->camere(), s->tz());
    if (!a) {
        ui::mesaj(ctx, textFaraInregistrari);
        co_return;
    }
    auto t = deschidePlayback(ctx, std::move(*a));
    co_await t;
}
