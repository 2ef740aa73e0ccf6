#include "jucator_video.h"

#include <QCoroSignal>
#include <QPointer>
#include <QTimer>

namespace platforma {

JucatorVideo::~JucatorVideo() = default;

QCoro::Task<bool> JucatorVideo::initializeaza(std::chrono::milliseconds limita)
{
    QPointer<JucatorVideo> eu(this);
    QTimer termen;
    termen.setSingleShot(true);
    termen.start(limita);
    while (eu && termen.isActive()) {
        if (!eu->stare().eroare.isEmpty())
            co_return false;
        if (eu->stare().initializat)
            co_return true;
        const auto ramas = std::chrono::milliseconds(std::max(1, termen.remainingTime()));
        co_await qCoro(eu.data(), &JucatorVideo::schimbat, ramas);
    }
    co_return eu && eu->stare().initializat && eu->stare().eroare.isEmpty();
}

} // namespace platforma
