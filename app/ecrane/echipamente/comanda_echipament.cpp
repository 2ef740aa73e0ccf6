/*
 * Sends a device command and turns its outcome into one message and a bool, and asks for new
 * names. The channel rename is built from the other two steps: it prompts, drops answers that
 * change nothing, then sends the command. No record is modified here; the caller applies the
 * returned name.
 */
#include "ecrane/echipamente/comanda_echipament.h"

#include "nucleu/eroare_api.h"
#include "ui/dialoguri.h"
#include "ui/mesaje.h"

#include <QJsonObject>
#include <QPointer>
#include <QWidget>

#include <QCoro/QCoroTask>

namespace echipament {

QCoro::Task<bool> _comanda(QWidget* context, QString echipament, QString actiune, ParametriComanda parametri)
{
    // Guards the messages alone: the command is sent and its result returned even if the widget
    // disappears meanwhile.
    const QPointer<QWidget> ctx(context);
    QString eroare;
    try {
        auto cerere = trimiteComanda(echipament, actiune, parametri);
        const QJsonObject raspuns = co_await cerere;
        if (ctx)
            ui::mesaj(ctx, textRezultatComanda(raspuns));
        co_return true;
    } catch (const ApiError& e) {
        eroare = e.mesaj;
    }
    if (ctx)
        ui::mesaj(ctx, eroare, {.eroare = true});
    co_return false;
}

namespace {
ui::OptiuniText optiuniNume(const QString& numeCurent)
{
    ui::OptiuniText o;
    o.buton = QString::fromUtf8("Salvează");
    o.maxLen = lungimeNume;
    o.initial = numeCurent;
    o.contor = true;
    return o;
}
} // namespace

QCoro::Task<std::optional<QString>> _cereNume(QWidget* context, QString titlu, QString numeCurent)
{
    auto dialog = ui::cereText(context, QString::fromLatin1("Nume nou"), titlu, optiuniNume(numeCurent));
    co_return co_await dialog;
}

QCoro::Task<std::optional<QString>> redenumesteCanal(QWidget* context, QString echipament, int canal, QString numeCurent)
{
    const QPointer<QWidget> ctx(context);
    auto cerere = _cereNume(context, QString::fromUtf8("Redenumește camera"), numeCurent);
    const std::optional<QString> nume = co_await cerere;
    // Four cases end without a command: a cancelled prompt, an empty name, an unchanged one and a
    // vanished page. Confirming "Poarta" for a channel already called "Poarta" therefore sends
    // nothing.
    if (!nume || nume->isEmpty() || *nume == numeCurent || !ctx)
        co_return std::nullopt;
    const ParametriComanda parametri {{QString::fromLatin1("canal"), canal}, {QString::fromLatin1("nume"), *nume}};
    auto comanda = _comanda(ctx, echipament, QString::fromLatin1("redenumire_canal"), parametri);
    const bool acceptat = co_await comanda;
    // A refusal gives the same empty answer as a cancelled prompt; `_comanda` has already shown
    // the reason.
    co_return acceptat ? nume : std::nullopt;
}

} // namespace echipament
