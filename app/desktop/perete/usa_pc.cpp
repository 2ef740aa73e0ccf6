#include "desktop/perete/usa_pc.h"

#include "desktop/tema_pc.h"
#include "media/live/comanda_usa.h"
#include "media/live/rand_lista.h"
#include "ui/dialoguri.h"
#include "ui/navigator.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QWidget* dialogUsa(const QString& numeCamera)
{
    QVBoxLayout* continut = nullptr;
    QHBoxLayout* actiuni = nullptr;
    QFrame* f = ui::cadruDialog(QStringLiteral("Ușa · ") + numeCamera, continut, actiuni);
    // The four commands that reach the device; the access journal is a phone view's row.
    for (RandLista* rand : randuriUsa(false))
        continut->addWidget(rand);
    return f;
}

} // namespace

QCoro::Task<> deschideUsaPC(QWidget* context, CameraPtr camera)
{
    QPointer<QWidget> ctx(context);
    if (!camera || !context)
        co_return;
    const QString nume = camera->nume();
    // A lambda turned into a function inside the awaited expression is destroyed twice by the
    // compiler: it is named first.
    std::function<QWidget*()> constructor = [nume] { return dialogUsa(nume); };
    auto dialog = ui::arataDialog<QString>(std::move(constructor), context);
    const std::optional<QString> cod = co_await dialog;
    if (!cod || !ctx)
        co_return;
    auto trimite = trimiteComandaUsa(ctx, camera, *cod, AratareUsa(&mesajPC));
    co_await trimite;
}
