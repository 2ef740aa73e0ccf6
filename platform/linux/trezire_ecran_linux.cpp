#include "trezire_ecran_linux.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>

namespace platforma {

const QString TrezireEcranLinux::numeServiciu = QStringLiteral("org.freedesktop.ScreenSaver");
const QString TrezireEcranLinux::cale = QStringLiteral("/org/freedesktop/ScreenSaver");

TrezireEcranLinux::~TrezireEcranLinux()
{
    dorit_ = false;
    trimiteUnInhibit();
}

bool TrezireEcranLinux::disponibil() const
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QDBusReply<bool> r = bus.interface()->isServiceRegistered(numeServiciu);
    return r.isValid() && r.value();
}

void TrezireEcranLinux::inhiba()
{
    dorit_ = true;
    if (!cookie_ && !inCurs_)
        trimiteInhibit();
}

void TrezireEcranLinux::ridica()
{
    dorit_ = false;
    trimiteUnInhibit(); // one still on its way is lifted when its reply comes
}

void TrezireEcranLinux::trimiteInhibit()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage m = QDBusMessage::createMethodCall(numeServiciu, cale, numeServiciu, QStringLiteral("Inhibit"));
    QString aplicatie = QCoreApplication::applicationName();
    if (aplicatie.isEmpty())
        aplicatie = QStringLiteral("Ostrel Zadeda");
    m << aplicatie << QStringLiteral("Se redă video");
    inCurs_ = true;
    auto* w = new QDBusPendingCallWatcher(bus.asyncCall(m), &context_);
    QObject::connect(w, &QDBusPendingCallWatcher::finished, &context_, [this, w] {
        w->deleteLater();
        inCurs_ = false;
        const QDBusPendingReply<uint> r = *w;
        if (r.isError())
            return; // no service, or it refused: nothing is held
        cookie_ = r.value();
        detinator_ = r.reply().service();
        if (!dorit_)
            trimiteUnInhibit(); // every holder let go while the request was on its way
    });
}

void TrezireEcranLinux::trimiteUnInhibit()
{
    if (!cookie_)
        return;
    // To the peer that granted the cookie: a service that took the name since never sees a
    // cookie of another.
    QDBusMessage m = QDBusMessage::createMethodCall(detinator_.isEmpty() ? numeServiciu : detinator_, cale,
                                                    numeServiciu, QStringLiteral("UnInhibit"));
    m << *cookie_;
    m.setAutoStartService(false);
    cookie_.reset();
    detinator_.clear();
    QDBusConnection::sessionBus().send(m);
}

} // namespace platforma
