/*
 * Opens the map of one vehicle's route on the navigator that holds `context`, looked up by event
 * or by plate, and lasts as long as that page.
 */
#include "ecrane/harta/deschide_traseu.h"

#include "ecrane/harta/harta_screen.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"

#include <QPointer>

#include <QCoro/QCoroTask>

QCoro::Task<> deschideTraseu(QWidget* context, AppState* stare, qint64 id, QString placuta)
{
    ui::Navigator* nav = context ? ui::Navigator::alLui(context) : nullptr;
    if (!nav)
        co_return;
    QWidget* pagina = placuta.isEmpty()
                          ? new HartaScreen(stare, id, QString(), QStringLiteral("Traseu"))
                          : new HartaScreen(stare, std::nullopt, placuta, QStringLiteral("Traseu ") + placuta, id);
    auto t = nav->push(ui::rutaPagina(pagina));
    // Shown before the wait, because the wait ends when the page closes.
    if (placuta.isEmpty())
        ui::mesaj(pagina, QStringLiteral("Se caută vehiculele din jurul trecerii…"));
    co_await t;
}
