/*
 * Builds the door command rows, lets the user pick one from a sheet and sends the pick to the
 * device. One static list supplies the codes and texts; each row made from it closes its container
 * with its code, which becomes the result of the awaited sheet. Sending is a separate step, left
 * to the caller, and reports through a callback only while the context widget lives.
 */
#include "media/live/comanda_usa.h"

#include "media/live/pictograme_live.h"
#include "media/live/rand_lista.h"
#include "nucleu/eroare_api.h"
#include "nucleu/live/comenzi_live.h"
#include "nucleu/modele.h"
#include "ui/foaie_jos.h"
#include "ui/navigator.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

const QList<ComandaUsa>& comenziUsa()
{
    static const QList<ComandaUsa> lista {
        {QStringLiteral("open"), pictogrameLive::lacatDeschis(), QStringLiteral("Deschide"),
         QStringLiteral("O singură dată, apoi se închide singură")},
        {QStringLiteral("alwaysOpen"), pictogrameLive::usa(), QStringLiteral("Ține deschisă"),
         QStringLiteral("Rămâne deschisă până o readuci la normal")},
        {QStringLiteral("alwaysClose"), pictogrameLive::lacatInchis(), QStringLiteral("Ține încuiată"),
         QStringLiteral("Nu se deschide nici cu cardul / fața")},
        {QStringLiteral("resume"), pictogrameLive::reia(), QStringLiteral("Normal"),
         QStringLiteral("Revine la funcționarea obișnuită")},
        {kJurnalUsa, pictogrameLive::istoric(), QStringLiteral("Jurnal acces"),
         QStringLiteral("Cine a intrat și când, cu poze")},
    };
    return lista;
}

QList<RandLista*> randuriUsa(bool cuJurnal)
{
    QList<RandLista*> randuri;
    for (const ComandaUsa& c : comenziUsa()) {
        // Without the journal the caller gets four rows instead of five.
        if (c.cod == kJurnalUsa && !cuJurnal)
            continue;
        // Created without a parent, so the row belongs to nobody until the caller puts it in a
        // layout or gives it a parent.
        auto* rand = new RandLista(c.icon, c.titlu, c.subtitlu, {});
        rand->setObjectName(QStringLiteral("usa_") + c.cod);
        // The action is stored in the row it refers to, so it holds a guarded pointer, which turns
        // null once the row is destroyed.
        QPointer<RandLista> r(rand);
        const QString cod = c.cod;
        rand->seteazaActiune([r, cod] {
            if (r)
                ui::Navigator::inchide(r, QVariant(cod));
        });
        randuri.append(rand);
    }
    return randuri;
}

namespace {

QWidget* foaieComenzi(const QString& numeCamera)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("comenziUsa"));
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 8);
    l->setSpacing(0);
    auto* titlu = ui::etichetaText(QStringLiteral("Ușa · ") + numeCamera, ui::stil(17, 700, -0.2, ui::kTxt()));
    titlu->setObjectName(QStringLiteral("titlu"));
    titlu->setContentsMargins(20, 0, 20, 8);
    l->addWidget(titlu);
    for (RandLista* rand : randuriUsa(true))
        l->addWidget(rand);
    return w;
}

} // namespace

QCoro::Task<std::optional<QString>> alegeComandaUsa(QWidget* context, std::shared_ptr<Camera> camera)
{
    // The name is copied out here, so the sheet's builder does not need the camera; a null camera
    // just leaves the title without a name.
    const QString nume = camera ? camera->nume() : QString();
    // A lambda turned into a function inside the awaited expression is destroyed twice by the
    // compiler: it is named first.
    std::function<QWidget*()> constructor = [nume] { return foaieComenzi(nume); };
    auto foaie = ui::arataFoaieJos<QString>(std::move(constructor), context);
    co_return co_await foaie;
}

QCoro::Task<> trimiteComandaUsa(QWidget* context, std::shared_ptr<Camera> camera, QString cod, AratareUsa arata)
{
    // Guarded before the first suspension, as the widget may be destroyed while the request runs.
    // The camera, code and callback are taken by value and live in the coroutine frame until the
    // end.
    QPointer<QWidget> ctx(context);
    if (!camera || !context)
        co_return;
    try {
        // The code is passed on as given, so the caller must handle `kJurnalUsa` itself and not
        // bring it here.
        auto cerere = comenziLive::usa(dispozitivUsa(*camera), cod);
        const QString text = co_await cerere;
        // If the context is gone the command has still been sent; only the showing is skipped. An
        // empty callback is skipped too, since calling an empty std::function throws.
        if (ctx && arata)
            arata(ctx, text, false);
    } catch (const ApiError& e) {
        if (ctx && arata)
            arata(ctx, e.mesaj, true);
    }
}
