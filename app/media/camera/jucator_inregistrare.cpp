/*
 * Wraps one platform player in a handle that can outlive it. The constructor may end without a
 * player, so the methods go through jucator(), which also turns null on release. Opening and
 * waiting then do nothing or give false.
 */
#include "media/camera/jucator_inregistrare.h"

#include "nucleu/live/serviciu_video.h"

#include <QWidget>

namespace {
int vii_ = 0;
}

JucatorInregistrare::JucatorInregistrare()
{
    platforma::Video* video = ServiciuVideo::video();
    if (!video)
        return;
    j_ = video->creeazaJucator(nullptr, platforma::Video::Randare::Automat, platforma::Video::Folosire::Inregistrare);
    if (!j_)
        return;
    ++vii_;
    // The count drops when the player is really deleted, not at elibereaza(). The lambda captures
    // nothing, so it may run after this handle is gone.
    QObject::connect(j_, &QObject::destroyed, [] { --vii_; });
}

JucatorInregistrare::~JucatorInregistrare() { elibereaza(); }

QWidget* JucatorInregistrare::imagine() const
{
    return jucator() ? jucator()->imagine() : nullptr;
}

void JucatorInregistrare::deschide(const QUrl& adresa, const platforma::OptiuniDeschidere& optiuni)
{
    if (platforma::JucatorVideo* j = jucator())
        j->deschide(adresa, optiuni);
}

QCoro::Task<bool> JucatorInregistrare::initializeaza(std::chrono::milliseconds limita)
{
    // The platform player's wait holds it weakly: a release meanwhile ends it with false.
    QPointer<platforma::JucatorVideo> j = jucator();
    if (!j)
        co_return false;
    // Started in a statement of its own: GCC 12 destroys twice the temporaries of a co_await
    // expression.
    auto t = j->initializeaza(limita);
    const bool ok = co_await t;
    co_return ok && j;
}

void JucatorInregistrare::asculta(QObject* context, std::function<void()> f)
{
    // One listener at a time: a new call replaces the previous one.
    QObject::disconnect(ascultare_);
    if (platforma::JucatorVideo* j = jucator())
        ascultare_ = QObject::connect(j, &platforma::JucatorVideo::schimbat, context, std::move(f));
}

void JucatorInregistrare::elibereaza()
{
    if (eliberat_)
        return;
    // Set before the player is touched, so a nested call returns at once; disconnecting before the
    // pause keeps its notifications from the listener.
    eliberat_ = true;
    QObject::disconnect(ascultare_);
    platforma::JucatorVideo* j = j_.data();
    if (!j)
        return;
    j->pauza();
    j->setVolum(0);
    if (QWidget* i = j->imagine())
        i->hide();
    j->deleteLater();
}

int JucatorInregistrare::vii() { return vii_; }
