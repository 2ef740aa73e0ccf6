// The camera screen's way to the camera's settings page, and the key through which it reaches
// the live player that a layout shows. UI thread only.
#include "ecrane/camera/playback_screen.h"

#include "ecrane/inlocuitoare/ecrane_altele.h"
#include "media/live/live_player.h"
#include "ui/navigator.h"

#include <QPointer>
#include <QVariant>

std::shared_ptr<CheieLive> PlaybackScreenState_::cheieLive()
{
    if (!cheieLive_)
        cheieLive_ = std::make_shared<CheieLive>();
    return cheieLive_;
}

// Every task is started in a statement of its own before it is awaited (see
// playback_screen.cpp).
QCoro::Task<> PlaybackScreenState_::_setari()
{
    ui::Navigator* nav = ui::Navigator::alLui(&ecran_);
    if (!nav || !a_.camera)
        co_return;
    QPointer<PlaybackScreenState_> eu(this);
    auto inchis = nav->push(ui::rutaPagina(ecraneAltele().setariCamera(a_.camera)));
    const QVariant r = co_await std::move(inchis);
    if (!eu)
        co_return;
    anunta();
    if (r.toBool() && cheieLive_)
        if (LivePlayerState* s = cheieLive_->stare())
            s->porneste();
}
