/*
 * Gives every request the TLS trust that its host deserves: loopback and the configured domain
 * accept the pinned roots alone, other hosts the system's. Each thread gets a client of its own,
 * which asks for that configuration as a request leaves, while the pinned roots are loaded once
 * and shared under a mutex. Redirects are followed by hand, one new request per hop, so that a hop
 * to another host gets that host's trust and not the first one's.
 */
#include "pin_ostrel.h"
#include "setari.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <QCoroNetworkReply>

#include <memory>
#include <optional>

namespace {

// Shared by the clients of every thread.
struct Incredere {
    QMutex lacat;
    // An empty list counts as loaded: the files are read again only after reseteaza().
    std::optional<QList<QSslCertificate>> radacini; // loaded on first use
    // Empty leaves the default configuration's roots in place.
    QList<QSslCertificate> sistem;                  // tests: stands for the system roots
};
Incredere& incredere()
{
    static Incredere i;
    return i;
}

QString gazdaNormala(const QString& host)
{
    QString h = host.toLower();
    if (h.endsWith(u'.'))
        h.chop(1);
    return h;
}

QList<QSslCertificate> citesteRadacini()
{
    QList<QSslCertificate> r;
    // Relative names are resolved against the settings file's folder, not the working directory.
    const QDir langa = QFileInfo(Setari::cale()).absoluteDir();
    for (const QString& nume : Setari::lista(QStringLiteral("backend/radacini"))) {
        QFile f(langa.filePath(nume)); // an absolute name stays as it is
        if (!f.open(QIODevice::ReadOnly)) {
            qWarning("Rădăcinile fixate nu pot fi citite din %s", qPrintable(f.fileName()));
            continue;
        }
        const QList<QSslCertificate> c = QSslCertificate::fromData(f.readAll(), QSsl::Pem);
        if (c.isEmpty())
            qWarning("Fișierul %s nu conține certificate PEM", qPrintable(f.fileName()));
        for (const QSslCertificate& x : c)
            if (!x.isNull())
                r.append(x);
    }
    return r;
}

// Every request of the program passes here on its way out, so its trust cannot be forgotten
// or loosened by the caller: the TLS configuration is replaced by the one its host gets, and
// redirects are left to PinOstrel::urmeaza.
class ClientOstrel final : public QNetworkAccessManager {
public:
    ClientOstrel()
    {
        setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        setStrictTransportSecurityEnabled(false);
    }

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& original, QIODevice* date) override
    {
        QNetworkRequest r(original);
        // The attribute on a request outranks the manager's policy, so the constructor's setting
        // alone would not bind a caller that sets its own.
        r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        r.setSslConfiguration(PinOstrel::configuratie(r.url().host()));
        return QNetworkAccessManager::createRequest(op, r, date);
    }
};

// The QPointer turns null when the client is destroyed, so a later delete does nothing and
// client() can make a new one.
thread_local QPointer<ClientOstrel> t_client;

// The main thread's client goes while the application still exists (a post routine runs at
// the start of the application's destructor): its network thread may be delivering an event
// at that moment, which needs the application. As a child of the application it went only
// afterwards, and the program could crash on its way out.
void stergeClientulPrincipal() { delete t_client.data(); }

bool esteRedirectare(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool aceeasiOrigine(const QUrl& a, const QUrl& b)
{
    return a.scheme() == b.scheme() && gazdaNormala(a.host()) == gazdaNormala(b.host())
        && a.port(a.scheme() == QLatin1String("https") ? 443 : 80) == b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

} // namespace

QNetworkAccessManager* PinOstrel::client()
{
    if (!t_client) {
        t_client = new ClientOstrel;
        QThread* fir = QThread::currentThread();
        if (QCoreApplication* app = QCoreApplication::instance(); app && fir == app->thread()) {
            t_client->setParent(app);
            qAddPostRoutine(stergeClientulPrincipal);
        } else
            QObject::connect(fir, &QThread::finished, t_client.data(), &QObject::deleteLater);
    }
    return t_client;
}

QNetworkAccessManager* PinOstrel::clientNou(QObject* parinte)
{
    auto* c = new ClientOstrel;
    c->setParent(parinte);
    return c;
}

bool PinOstrel::ostrel(const QString& host)
{
    const QString h = gazdaNormala(host);
    if (h.isEmpty())
        return false;
    if (h == QLatin1String("127.0.0.1") || h == QLatin1String("localhost"))
        return true;
    const QString domeniu = gazdaNormala(Setari::text(QStringLiteral("backend/domeniu")).trimmed());
    if (domeniu.isEmpty())
        return false;
    // The added dot keeps lookalikes out: with "example.ro", "api.example.ro" matches and
    // "badexample.ro" does not.
    return h == domeniu || h.endsWith(u'.' + domeniu);
}

QList<QSslCertificate> PinOstrel::radacini()
{
    Incredere& i = incredere();
    // Held during the read, so threads that arrive together load the files once. The mutex is not
    // recursive: citesteRadacini() must not call back here.
    QMutexLocker l(&i.lacat);
    if (!i.radacini)
        i.radacini = citesteRadacini();
    return *i.radacini;
}

QSslConfiguration PinOstrel::configuratie(const QString& host)
{
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (ostrel(host)) {
        // Replacing the list also turns off the loading of the system roots on demand.
        c.setCaCertificates(radacini());
    } else {
        // Locked in this branch only, since radacini() takes the same mutex itself.
        Incredere& i = incredere();
        QMutexLocker l(&i.lacat);
        if (!i.sistem.isEmpty())
            c.setCaCertificates(i.sistem);
    }
    return c;
}

// `termen` covers the whole chain of hops, and zero or less means no limit. The reply comes back
// whether it succeeded, failed or is a redirect not followed, and the caller must delete it.
QCoro::Task<QNetworkReply*> PinOstrel::urmeaza(QNetworkRequest cerere, QByteArray metoda, QByteArray corp, int salturi,
                                               std::chrono::milliseconds termen)
{
    QNetworkAccessManager* c = client();
    auto expirat = std::make_shared<bool>(false);
    QTimer ceas;
    ceas.setSingleShot(true);
    QPointer<QNetworkReply> curent;
    QObject::connect(&ceas, &QTimer::timeout, [expirat, &curent] {
        *expirat = true;
        if (curent)
            curent->abort();
    });
    if (termen.count() > 0)
        ceas.start(termen);

    for (int salt = 0;; ++salt) {
        QNetworkReply* r = c->sendCustomRequest(cerere, metoda, corp);
        curent = r;
        // If time runs out once a hop has already finished, abort() has no effect on it; the flag
        // then stops the next hop here.
        if (*expirat)
            r->abort();
        co_await qCoro(r).waitForFinished();
        curent = nullptr;

        const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QUrl tinta = r->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        // With `salturi` 2, replies 0 and 1 may be followed and reply 2 is returned even if it
        // redirects.
        if (r->error() != QNetworkReply::NoError || !esteRedirectare(status) || !tinta.isValid() || salt >= salturi)
            co_return r;
        const QUrl de = r->url();
        const QUrl la = de.resolved(tinta);
        const QString schema = la.scheme().toLower();
        if ((schema != QLatin1String("https") && schema != QLatin1String("http"))
            || (de.scheme() == QLatin1String("https") && schema == QLatin1String("http")) || la.host().isEmpty())
            co_return r;

        QNetworkRequest urm(cerere);
        urm.setUrl(la);
        if (!aceeasiOrigine(de, la)) {
            // A null value removes the header. The stripped request becomes `cerere`, so the
            // credentials stay off even if a later hop returns to the first origin.
            urm.setRawHeader("Authorization", QByteArray());
            urm.setRawHeader("Cookie", QByteArray());
        }
        const QByteArray m = metoda.toUpper();
        // 307 and 308 repeat the method and body, as does a PUT answered with 302; a POST answered
        // with 302 becomes a GET without body.
        if (status == 303 || ((status == 301 || status == 302) && m == "POST")) {
            if (m != "HEAD")
                metoda = QByteArrayLiteral("GET");
            corp.clear();
            urm.setHeader(QNetworkRequest::ContentTypeHeader, QVariant());
            urm.setHeader(QNetworkRequest::ContentLengthHeader, QVariant());
        }
        cerere = urm;
        // Deferred, because the coroutine may have been resumed from inside this reply's own
        // signal.
        r->deleteLater();
    }
}

void PinOstrel::seteazaRadaciniSistem(const QList<QSslCertificate>& radacini)
{
    {
        QMutexLocker l(&incredere().lacat);
        incredere().sistem = radacini;
    }
    // A kept-alive connection was verified under the earlier roots and would be reused without a
    // new handshake. This reaches the calling thread's client only.
    if (t_client)
        t_client->clearConnectionCache();
}

void PinOstrel::reseteaza()
{
    {
        QMutexLocker l(&incredere().lacat);
        incredere().radacini.reset();
    }
    if (t_client)
        t_client->clearConnectionCache();
}
