#include "ecrane/camera/deschidere_playback.h"

#include "nucleu/api.h"
#include "nucleu/evenimente/eveniment.h"
#include "nucleu/state.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"

#include <QJsonObject>
#include <QPointer>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited (GCC 12 destroys twice
// the temporaries of a co_await expression).

namespace {

const QString textFaraInregistrari = QStringLiteral("Camera nu are înregistrări disponibile în aplicație.");
const QString actEvenimente = QStringLiteral("evenimente");

QJsonObject cerereEveniment(qint64 id) { return QJsonObject {{QStringLiteral("id"), id}}; }

// The event `id` of a reply to "evenimente", or none.
EvenimentPtr evenimentDin(const QJsonObject& raspuns, qint64 id)
{
    for (const EvenimentPtr& e : Eveniment::dinLista(raspuns.value(QStringLiteral("evenimente"))))
        if (e && e->id() == id)
            return e;
    return nullptr;
}

CameraPtr cameraCu(const AppState& stare, const QString& id)
{
    for (const CameraPtr& c : stare.camere())
        if (c && c->id() == id)
            return c;
    return nullptr;
}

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
    a.start = oraEveniment.addSecs(-10);
    a.oraEveniment = oraEveniment;
    a.tz = tz;
    return a;
}

QCoro::Task<> deschidePlayback(QWidget* context, ArgumentePlayback argumente)
{
    ui::Navigator* nav = context ? ui::Navigator::alLui(context) : nullptr;
    if (!nav || !argumente.camera)
        co_return;
    auto t = nav->push(ui::rutaExtindere(new PlaybackScreen(std::move(argumente))));
    co_await t;
}

QCoro::Task<> deschidePlaybackEveniment(QWidget* context, AppState& stare, qint64 id)
{
    QPointer<QWidget> ctx(context);
    QPointer<AppState> s(&stare);
    QJsonObject raspuns;
    try {
        auto t = Api::post(actEvenimente, cerereEveniment(id));
        raspuns = co_await t;
    } catch (const ApiError& e) {
        if (ctx)
            ui::mesaj(ctx, e.mesaj, {.eroare = true});
        co_return;
    }
    if (!ctx || !s)
        co_return;
    const EvenimentPtr ev = evenimentDin(raspuns, id);
    const CameraPtr camera = ev ? cameraCu(*s, ev->camera()) : nullptr;
    const std::optional<QDateTime> ora = ev ? ev->oraCitita(s->tz()) : std::nullopt;
    if (!camera || !ora) {
        ui::mesaj(ctx, textFaraInregistrari);
        co_return;
    }
    auto t = deschidePlayback(ctx, argumentePentruEveniment(camera, *ora, s->tz()));
    co_await t;
}
