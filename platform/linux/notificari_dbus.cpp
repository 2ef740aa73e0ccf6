/*
 * Sends desktop notifications over D-Bus and turns the server's signals into the application's
 * callbacks. `init` subscribes to the signals and learns who owns the service's name; `arata`
 * finds out the server's capabilities if they are not known yet, then sends `Notify`, and `tine`
 * records the id that comes back. `server_` and `afisate_` map the two kinds of id in both
 * directions and `ordine_` holds their age, so the three must change together. Requests answer
 * through a future: an empty string is success, anything else is the error text.
 */
#include "notificari_dbus.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QVariantMap>

namespace platforma {

namespace {

// The service's bus name and its interface name are the same string, so this constant serves as
// both in the calls below.
const QString kInterfata = QString::fromLatin1(NotificariDBus::serviciu);
const QString kActiuneImplicita = QStringLiteral("default");

// A promise that always ends with an answer: one dropped unanswered (its D-Bus call went with
// the service) answers with a failure instead of leaving its future cancelled.
using Promisiune = std::shared_ptr<QPromise<QString>>;
Promisiune promisiune()
{
    // The deleter runs when the last copy of the pointer goes, for instance with a reply handler
    // that was destroyed before it ran. A promise already answered is finished, so it gets no
    // second result.
    Promisiune p(new QPromise<QString>, [](QPromise<QString>* x) {
        if (!x->future().isFinished()) {
            x->addResult(QStringLiteral("serviciul de notificări s-a oprit"));
            x->finish();
        }
        delete x;
    });
    p->start();
    return p;
}

// An empty `eroare` means success. The future may be taken after finish(), which lets an early
// exit return one that is already answered.
QFuture<QString> raspuns(const Promisiune& p, const QString& eroare)
{
    p->addResult(eroare);
    p->finish();
    return p->future();
}

QString textEroare(const QDBusError& e)
{
    return e.message().isEmpty() ? e.name() : e.name() + QStringLiteral(": ") + e.message();
}

QFuture<QString> faraMagistrala()
{
    return raspuns(promisiune(), QStringLiteral("magistrala sesiunii nu este disponibilă"));
}

} // namespace

NotificariDBus::NotificariDBus(QDBusConnection conexiune, QObject* parinte) : QObject(parinte), c_(std::move(conexiune)) {}

NotificariDBus::~NotificariDBus() = default;

std::optional<uint> NotificariDBus::idServer(qint64 id) const
{
    const auto i = server_.constFind(id);
    return i == server_.cend() ? std::nullopt : std::optional<uint>(*i);
}

QFuture<QString> NotificariDBus::init(const Initializare& initializare)
{
    init_ = initializare;
    if (!c_.isConnected())
        return faraMagistrala();
    // The subscriptions are made once: a second init() only replaces the callbacks and asks for
    // the owner again. A call made without a connection has returned above, so a later one can
    // still subscribe.
    if (!pornit_) {
        pornit_ = true;
        // Signals from every sender: the check of who sent one is made here, against the
        // owner of the name at that moment, not left to a match rule.
        c_.connect(QString(), QString::fromLatin1(cale), kInterfata, QStringLiteral("ActionInvoked"), this,
                   SLOT(actiune(uint, QString, QDBusMessage)));
        c_.connect(QString(), QString::fromLatin1(cale), kInterfata, QStringLiteral("NotificationClosed"), this,
                   SLOT(inchisa(uint, uint, QDBusMessage)));
        paznic_ = new QDBusServiceWatcher(kInterfata, c_, QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(paznic_, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this](const QString&, const QString&, const QString& nou) { proprietarNou(nou); });
    }
    // The owner now; a change that the watcher reports meanwhile wins over this answer.
    Promisiune p = promisiune();
    auto* w = new QDBusPendingCallWatcher(c_.interface()->asyncCall(QStringLiteral("GetNameOwner"), kInterfata), this);
    const QString inainte = proprietar_;
    connect(w, &QDBusPendingCallWatcher::finished, this, [this, p, inainte](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        QDBusPendingReply<QString> r = *w;
        // An error, which is also how the bus says that nobody owns the name, leaves proprietar_
        // as it was. That is why the answer below is judged by disponibil() and not by this reply.
        if (proprietar_ == inainte && !r.isError())
            proprietarNou(r.value());
        raspuns(p, disponibil() ? QString() : QStringLiteral("niciun serviciu de notificări pe magistrala sesiunii"));
    });
    return p->future();
}

void NotificariDBus::proprietarNou(const QString& proprietar)
{
    // The watcher and the GetNameOwner answer can both report the same owner; the second report
    // must not wipe the ids and capabilities gathered since the first.
    if (proprietar == proprietar_)
        return;
    // Another server knows nothing of the ids the previous one handed out.
    if (!proprietar_.isEmpty()) {
        // Coming from no owner, the maps are kept: `Notify` itself may have started the service,
        // and an id recorded from its answer belongs to the owner being reported now.
        server_.clear();
        afisate_.clear();
        ordine_.clear();
    }
    proprietar_ = proprietar;
    capabilitati_.reset();
}

QFuture<QString> NotificariDBus::arata(const Notificare& n)
{
    if (!c_.isConnected())
        return faraMagistrala();
    Promisiune p = promisiune();
    if (capabilitati_) {
        trimiteNotify(n, capabilitati_->contains(QStringLiteral("body-markup")), p);
        return p->future();
    }
    // Whether the server renders markup decides how the text goes out: asked once per server.
    QDBusMessage m = QDBusMessage::createMethodCall(kInterfata, QString::fromLatin1(cale), kInterfata,
                                                    QStringLiteral("GetCapabilities"));
    auto* w = new QDBusPendingCallWatcher(c_.asyncCall(m), this);
    // `n` is captured by value, since the handler runs after arata() has returned and the caller's
    // object may be gone.
    connect(w, &QDBusPendingCallWatcher::finished, this, [this, n, p](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        QDBusPendingReply<QStringList> r = *w;
        if (r.isError()) {
            raspuns(p, textEroare(r.error()));
            return;
        }
        // The answer belongs to whoever sent it; kept only while that is still the owner.
        if (!proprietar_.isEmpty() && r.reply().service() == proprietar_)
            capabilitati_ = r.value();
        // Uses the reply itself and not capabilitati_, which stays empty when the sender is not
        // yet known as the owner.
        trimiteNotify(n, r.value().contains(QStringLiteral("body-markup")), p);
    });
    return p->future();
}

void NotificariDBus::trimiteNotify(const Notificare& n, bool marcaj, Promisiune p)
{
    // An id never shown, or already forgotten, gives 0, which the protocol reads as a new
    // notification.
    const uint inlocuieste = server_.value(n.id, 0);
    QVariantMap indicii;
    if (!init_.intrareDesktop.isEmpty())
        indicii.insert(QStringLiteral("desktop-entry"), init_.intrareDesktop);
    // The protocol wants a byte here; a plain int would travel as a 32-bit integer.
    indicii.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(n.urgenta ? 2 : 1)));
    QDBusMessage m = QDBusMessage::createMethodCall(kInterfata, QString::fromLatin1(cale), kInterfata, QStringLiteral("Notify"));
    // Order and types must match the signature of `Notify`, hence the unsigned id and the qint32
    // timeout, where -1 leaves the expiry to the server. Actions go as pairs of key and label.
    m << init_.aplicatie << inlocuieste << QString() << (marcaj ? n.titlu.toHtmlEscaped() : n.titlu)
      << (marcaj ? n.text.toHtmlEscaped() : n.text) << QStringList {kActiuneImplicita, QStringLiteral("Deschide")}
      << indicii << qint32(-1);
    auto* w = new QDBusPendingCallWatcher(c_.asyncCall(m), this);
    connect(w, &QDBusPendingCallWatcher::finished, this, [this, id = n.id, payload = n.payload, inlocuieste, p](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        QDBusPendingReply<uint> r = *w;
        if (r.isError()) {
            raspuns(p, textEroare(r.error()));
            return;
        }
        const uint s = r.value();
        // A server may answer with a new id, say 9 when asked to replace 7. If 7 stayed recorded,
        // its closing would be reported for an application id that is now shown as 9.
        if (inlocuieste && s != inlocuieste)
            uita(inlocuieste);
        // Recorded before the future is answered, so whoever waits on it can already find the id.
        tine(s, id, payload);
        raspuns(p, QString());
    });
}

QFuture<QString> NotificariDBus::retrage(qint64 id)
{
    if (!c_.isConnected())
        return faraMagistrala();
    Promisiune p = promisiune();
    const auto s = idServer(id);
    // Nothing is recorded under this id, for example because the user closed it, so there is
    // nothing to withdraw and the answer is success.
    if (!s)
        return raspuns(p, QString());
    QDBusMessage m = QDBusMessage::createMethodCall(kInterfata, QString::fromLatin1(cale), kInterfata,
                                                    QStringLiteral("CloseNotification"));
    m << *s;
    auto* w = new QDBusPendingCallWatcher(c_.asyncCall(m), this);
    connect(w, &QDBusPendingCallWatcher::finished, this, [this, s = *s, p](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        // `NotificationClosed` may arrive before or after this reply. The first to come drops the
        // entry and the other finds nothing, so laInchidere runs only if the signal wins. After an
        // error the entry stays and the withdrawal can be tried again.
        if (!w->isError())
            uita(s);
        raspuns(p, w->isError() ? textEroare(w->error()) : QString());
    });
    return p->future();
}

void NotificariDBus::tine(uint idServer, qint64 id, const QString& payload)
{
    // The server reused its id for another application id; the old link would make a withdrawal of
    // the old one close the new one.
    if (const auto vechi = afisate_.constFind(idServer); vechi != afisate_.cend() && vechi->id != id)
        server_.remove(vechi->id);
    // A replaced notification keeps its place in the queue, so no id stands there twice.
    if (!afisate_.contains(idServer))
        ordine_.push_back(idServer);
    afisate_.insert(idServer, {id, payload});
    server_.insert(id, idServer);
    while (ordine_.size() > size_t(pastrate)) {
        const uint cel = ordine_.front();
        ordine_.pop_front();
        if (const auto a = afisate_.constFind(cel); a != afisate_.cend()) {
            // An application id may already point elsewhere: if 5 was recorded as 7 and then as 8,
            // dropping 7 must leave the link from 5 to 8.
            if (server_.value(a->id) == cel)
                server_.remove(a->id);
            afisate_.erase(a);
        }
    }
}

// Does nothing for an unknown id, so a second call for the same one is harmless.
void NotificariDBus::uita(uint idServer)
{
    const auto a = afisate_.constFind(idServer);
    if (a == afisate_.cend())
        return;
    if (server_.value(a->id) == idServer)
        server_.remove(a->id);
    afisate_.erase(a);
    std::erase(ordine_, idServer);
}

void NotificariDBus::actiune(uint idServer, const QString& cheie, const QDBusMessage& mesaj)
{
    // The test for an empty owner comes first, so that a message without a sender cannot match the
    // state of having no owner.
    if (proprietar_.isEmpty() || mesaj.service() != proprietar_ || cheie != kActiuneImplicita)
        return;
    const auto a = afisate_.constFind(idServer);
    if (a == afisate_.cend())
        return;
    // Copied because laClic may show or withdraw notifications, which changes afisate_ under the
    // iterator. The entry itself stays until the notification is closed.
    const QString payload = a->payload;
    if (init_.laClic)
        init_.laClic(payload);
}

void NotificariDBus::inchisa(uint idServer, uint, const QDBusMessage& mesaj)
{
    if (proprietar_.isEmpty() || mesaj.service() != proprietar_)
        return;
    const auto a = afisate_.constFind(idServer);
    if (a == afisate_.cend())
        return;
    const qint64 id = a->id;
    // Forgotten before the callback, which may show something under the same id again; `id` was
    // copied because this erases the entry.
    uita(idServer);
    if (init_.laInchidere)
        init_.laInchidere(id);
}

} // namespace platforma

#include "moc_notificari_dbus.cpp"
