/*
 * Runs the door button from choice to outcome in one coroutine. The sheet yields an optional code:
 * none ends the action, the journal code pushes a page built from the camera's device, and the
 * rest go out as door commands. The camera is held by shared pointer across the waits, while the
 * widget is only watched.
 */
#include "ecrane/camera/deschide_usa.h"

#include "ecrane/inlocuitoare/ecrane_altele.h"
#include "media/live/comanda_usa.h"
#include "nucleu/modele.h"
#include "nucleu/state.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"

#include <QPointer>

namespace {

// The access journal's arguments for the camera (made outside the coroutine: the compiler
// mishandles initializer lists there).
ArgumenteEvenimente argumenteJurnal(AppState* stare, const Camera& camera)
{
    ArgumenteEvenimente a;
    a.stare = stare;
    a.clase = {QStringLiteral("acces"), QStringLiteral("apel")};
    a.echipament = camera.echipament();
    a.titlu = QStringLiteral("Jurnal acces · ") + camera.nume();
    return a;
}

// The phone views show the outcome as their transient message.
void mesajTelefon(QWidget* context, const QString& text, bool eroare) { ui::mesaj(context, text, {.eroare = eroare}); }

} // namespace

QCoro::Task<> deschideUsa(QWidget* context, std::shared_ptr<Camera> camera)
{
    // Taken before the first wait, since the widget can be destroyed while the sheet is open;
    // after that only `ctx` may be used, never `context`.
    QPointer<QWidget> ctx(context);
    if (!camera || !context)
        co_return;
    auto alegere = alegeComandaUsa(context, camera);
    const std::optional<QString> cod = co_await alegere;
    if (!cod || !ctx)
        co_return;

    if (*cod == kJurnalUsa) {
        AppState* stare = AppState::curent();
        ui::Navigator* nav = ui::Navigator::alLui(ctx);
        if (!stare || !nav)
            co_return;
        auto pagina = nav->push(ui::rutaPagina(ecraneAltele().evenimente(argumenteJurnal(stare, *camera))));
        co_await pagina;
        co_return;
    }

    // Nothing suspends between the check of `ctx` after the sheet and this call, so the widget is
    // still there when the command starts.
    auto trimite = trimiteComandaUsa(ctx, camera, *cod, AratareUsa(&mesajTelefon));
    co_await trimite;
}
