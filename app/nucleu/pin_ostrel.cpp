#include "nucleu/pin_ostrel.h"
#include "nucleu/setari.h"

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

#include "nucleu/curl_la_cerere.h"

#include <sys/socket.h>

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

namespace {

// Shared by the clients of every thread.
struct Incredere {
    QMutex lacat;
    std::optional<QList<QSslCertificate>> radacini; // loaded on first use
    QByteArray pemRadacini;                         // the same, as PEM for libcurl
    QList<QSslCertificate> sistem;                  // tests: stands for the system roots
    QByteArray pemSistem;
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
        r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        r.setSslConfiguration(PinOstrel::configuratie(r.url().host()));
        return QNetworkAccessManager::createRequest(op, r, date);
    }
};

thread_local QPointer<ClientOstrel> t_client;

// The main thread's client goes while the application object still exists. Left to the
// application's own end (as its child), it would go after the application is gone: its
// network thread then closes its pooled TLS connections with no application to find the TLS
// back-end through, and Qt warns of a connection to nothing. Post routines run at the start
// of the application object's destruction; deleting the client waits for its thread.
void stergeClientulPrincipal()
{
    delete t_client.data();
}

QByteArray pem(const QList<QSslCertificate>& certificate)
{
    QByteArray b;
    for (const QSslCertificate& c : certificate)
        b += c.toPem();
    return b;
}

// Sets every option of the list; false as soon as one is refused (the handle is then unusable:
// a trust option that did not take must not leave a looser transfer behind).
bool optiuni(const CurlLaCerere&, CURL*) { return true; }

template <class V, class... T>
bool optiuni(const CurlLaCerere& c, CURL* e, CURLoption o, V v, T... rest)
{
    return c.curl_easy_setopt(e, o, v) == CURLE_OK && optiuni(c, e, rest...);
}

// libcurl opens its sockets without close-on-exec: a process the program starts while a
// stream plays (the installer, the desktop's opener) would hold the connection to the media
// service open, and the service would go on sending into it after its tile closed.
curl_socket_t prizaFaraMostenire(void*, curlsocktype, curl_sockaddr* a)
{
    return ::socket(a->family, a->socktype | SOCK_CLOEXEC, a->protocol);
}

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
            static bool inregistrat = false;
            if (!std::exchange(inregistrat, true))
                qAddPostRoutine(stergeClientulPrincipal);
        } else
            QObject::connect(fir, &QThread::finished, t_client.data(), &QObject::deleteLater);
    }
    return t_client;
}

QNetworkAccessManager* PinOstrel::clientNou() { return new ClientOstrel; }

CURL* PinOstrel::transferNou(const QUrl& adresa)
{
    const QString schema = adresa.scheme().toLower();
    if (!adresa.isValid() || (schema != QLatin1String("http") && schema != QLatin1String("https"))
        || adresa.host().isEmpty())
        return nullptr;
    const CurlLaCerere* c = CurlLaCerere::api();
    if (!c)
        return nullptr;

    // The roots as PEM; empty: libcurl's own (the system's). Plain http needs none.
    QByteArray proprii;
    const bool tls = schema == QLatin1String("https");
    if (tls && ostrel(adresa.host())) {
        radacini(); // loads them, and their PEM, on first use
        QMutexLocker l(&incredere().lacat);
        proprii = incredere().pemRadacini;
        if (proprii.isEmpty())
            return nullptr;
    } else if (tls) {
        QMutexLocker l(&incredere().lacat);
        proprii = incredere().pemSistem;
    }

    CURL* e = c->curl_easy_init();
    if (!e)
        return nullptr;
    const QByteArray url = adresa.toEncoded();
    bool bun = optiuni(*c, e, CURLOPT_URL, url.constData(), CURLOPT_PROTOCOLS_STR, "http,https",
                       CURLOPT_REDIR_PROTOCOLS_STR, "http,https", CURLOPT_FOLLOWLOCATION, 0L,
                       CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1), CURLOPT_PROXY, "", CURLOPT_NOSIGNAL, 1L,
                       CURLOPT_SSL_VERIFYPEER, 1L, CURLOPT_SSL_VERIFYHOST, 2L, CURLOPT_SSLVERSION,
                       long(CURL_SSLVERSION_TLSv1_2), CURLOPT_OPENSOCKETFUNCTION, &prizaFaraMostenire);
    if (bun && !proprii.isEmpty()) {
        curl_blob blob {proprii.data(), size_t(proprii.size()), CURL_BLOB_COPY};
        // Only these roots: neither libcurl's bundle nor its folder of the system's.
        bun = optiuni(*c, e, CURLOPT_CAINFO, static_cast<const char*>(nullptr), CURLOPT_CAPATH,
                      static_cast<const char*>(nullptr), CURLOPT_CAINFO_BLOB, &blob);
    }
    if (!bun) {
        c->curl_easy_cleanup(e);
        return nullptr;
    }
    return e;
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
    return h == domeniu || h.endsWith(u'.' + domeniu);
}

QList<QSslCertificate> PinOstrel::radacini()
{
    Incredere& i = incredere();
    QMutexLocker l(&i.lacat);
    if (!i.radacini) {
        i.radacini = citesteRadacini();
        i.pemRadacini = pem(*i.radacini);
    }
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
        Incredere& i = incredere();
        QMutexLocker l(&i.lacat);
        if (!i.sistem.isEmpty())
            c.setCaCertificates(i.sistem);
    }
    return c;
}

namespace {

// Resumes a coroutine once the reply has its status and headers, or has finished.
struct AsteaptaAntete {
    struct Legaturi {
        QMetaObject::Connection antete, sfarsit;
        bool reluat = false;
    };
    QNetworkReply* r;

    bool await_ready() const
    {
        return r->isFinished() || r->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    }
    void await_suspend(std::coroutine_handle<> h) const
    {
        // From the event loop, never inside the reply's own signal; once, though both signals
        // may already be queued.
        auto l = std::make_shared<Legaturi>();
        auto reia = [h, l] {
            if (std::exchange(l->reluat, true))
                return;
            QObject::disconnect(l->antete);
            QObject::disconnect(l->sfarsit);
            h.resume();
        };
        l->antete = QObject::connect(r, &QNetworkReply::metaDataChanged, r, reia, Qt::QueuedConnection);
        l->sfarsit = QObject::connect(r, &QNetworkReply::finished, r, reia, Qt::QueuedConnection);
    }
    void await_resume() const {}
};

// Sends a request and follows its redirects by hand (see PinOstrel::urmeaza). With `doarAntete`
// each hop is waited for only until its head has arrived, and the last one is returned with its
// body still coming.
QCoro::Task<QNetworkReply*> trimite(QNetworkRequest cerere, QByteArray metoda, QByteArray corp, int salturi,
                                    std::chrono::milliseconds termen, bool doarAntete, qint64 tamponCitire,
                                    QObject* anulare, QNetworkAccessManager* client = nullptr)
{
    QNetworkAccessManager* c = client ? client : PinOstrel::client();
    auto expirat = std::make_shared<bool>(false);
    QTimer ceas;
    ceas.setSingleShot(true);
    QPointer<QNetworkReply> curent;
    auto renunta = [expirat, &curent] {
        *expirat = true;
        if (curent)
            curent->abort();
    };
    QObject::connect(&ceas, &QTimer::timeout, renunta);
    if (anulare) // with `ceas` as context: the connection goes when this call ends
        QObject::connect(anulare, &QObject::destroyed, &ceas, renunta);
    if (termen.count() > 0)
        ceas.start(termen);

    for (int salt = 0;; ++salt) {
        QNetworkReply* r = c->sendCustomRequest(cerere, metoda, corp);
        if (tamponCitire > 0)
            r->setReadBufferSize(tamponCitire);
        curent = r;
        if (*expirat)
            r->abort();
        if (doarAntete)
            co_await AsteaptaAntete {r};
        else
            co_await qCoro(r).waitForFinished();
        curent = nullptr;

        const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QUrl tinta = r->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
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
            urm.setRawHeader("Authorization", QByteArray());
            urm.setRawHeader("Cookie", QByteArray());
        }
        const QByteArray m = metoda.toUpper();
        if (status == 303 || ((status == 301 || status == 302) && m == "POST")) {
            if (m != "HEAD")
                metoda = QByteArrayLiteral("GET");
            corp.clear();
            urm.setHeader(QNetworkRequest::ContentTypeHeader, QVariant());
            urm.setHeader(QNetworkRequest::ContentLengthHeader, QVariant());
        }
        cerere = urm;
        if (!r->isFinished())
            r->abort(); // the rest of a redirect's body is not wanted
        r->deleteLater();
    }
}

} // namespace

QCoro::Task<QNetworkReply*> PinOstrel::urmeaza(QNetworkRequest cerere, QByteArray metoda, QByteArray corp, int salturi,
                                               std::chrono::milliseconds termen, QNetworkAccessManager* client)
{
    return trimite(std::move(cerere), std::move(metoda), std::move(corp), salturi, termen, false, 0, nullptr, client);
}

QCoro::Task<QNetworkReply*> PinOstrel::deschideFlux(QNetworkRequest cerere, int salturi,
                                                    std::chrono::milliseconds termenAntete, qint64 tamponCitire,
                                                    QObject* anulare)
{
    return trimite(std::move(cerere), QByteArrayLiteral("GET"), {}, salturi, termenAntete, true, tamponCitire,
                   anulare);
}

void PinOstrel::seteazaRadaciniSistem(const QList<QSslCertificate>& radacini)
{
    {
        QMutexLocker l(&incredere().lacat);
        incredere().sistem = radacini;
        incredere().pemSistem = pem(radacini);
    }
    if (t_client)
        t_client->clearConnectionCache();
}

void PinOstrel::reseteaza()
{
    {
        QMutexLocker l(&incredere().lacat);
        incredere().radacini.reset();
        incredere().pemRadacini.clear();
    }
    if (t_client)
        t_client->clearConnectionCache();
}
