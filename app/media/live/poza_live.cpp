#include "media/live/poza_live.h"

#include "nucleu/live/captura.h"
#include "ui/mesaje.h"

#include <QPointer>

const QString PozaLive::textSalvata = QStringLiteral("Poza a fost salvată în galerie.");

// Inside the coroutine: no string literals made there, and the task started in a statement of
// its own before it is awaited (this compiler mishandles both in coroutine bodies).
QCoro::Task<> PozaLive::fa(QWidget* context, CameraPtr camera)
{
    if (ocupata_ || !camera || !context)
        co_return;
    QPointer self(this);
    QPointer ctx(context);
    ocupata_ = true;
    Q_EMIT schimbat();
    if (!self)
        co_return;
    auto salvare = live::salveazaPoza(*camera);
    const QString eroare = co_await std::move(salvare);
    if (!self)
        co_return;
    ocupata_ = false;
    if (ctx) {
        if (eroare.isEmpty())
            ui::mesaj(ctx, textSalvata);
        else
            ui::mesaj(ctx, eroare, {.eroare = true});
    }
    Q_EMIT schimbat();
}

#include "moc_poza_live.cpp"
