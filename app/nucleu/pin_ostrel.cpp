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

const char* const proprietatePreaMare = "ostrel_corp_prea_mare";

// The body of a capped reply, gathered as it arrives, a piece of at most 256 KiB at each turn
// of the event loop. The network layer holds a body in the pieces the connection gave, and
// joining megabytes of them at once (readAll() at the end, or a sender that writes a few bytes
// at a time) would hold the UI thread up for as long; a piece at a time, the loop turns in
// between. It never holds more than the cap and one byte: past it the reply is aborted. It is
// complete (`gata`) once the reply has finished and everything it held has been taken.
class CorpColectat final : public QObject {
public:
    static constexpr qint64 bucata = 256 * 1024;

    // Found among the reply's children by this name: the class has no meta-object of its own, so
    // a search by type would take any child (the timer of a transfer time-out, for one).
    static constexpr const char* nume = "ostrel-corp-colectat";

    CorpColectat(QNetworkReply* r, qint64 maxim) : QObject(r), r_(r), maxim_(maxim)
    {
        setObjectName(QLatin1String(nume));
        QObject::connect(r, &QIODevice::readyRead, this, [this] { citeste(); });
        // Queued: an abort from inside citeste() finishes the reply at once.
        QObject::connect(r, &QNetworkReply::finished, this, [this] { citeste(); }, Qt::QueuedConnection);
    }

    QByteArray date;
    bool gata = false;
    std::coroutine_handle<> asteptator;

    // Takes one piece; the next at the next turn of the loop while there is more.
    void citeste()
    {
        programat_ = false;
        if (gata)
            return;
        const bool refuzat = r_->property(proprietatePreaMare).toBool();
        if (!refuzat && r_->error() == QNetworkReply::NoError) {
            const qint64 n = std::min({r_->bytesAvailable(), bucata, maxim_ + 1 - qint64(date.size())});
            if (n > 0) {
                const qsizetype inainte = date.size();
                date.resize(inainte + qsizetype(n));
                const qint64 citit = r_->read(date.data() + inainte, n);
                date.resize(inainte + qsizetype(std::max<qint64>(0, citit)));
            }
            if (date.size() > maxim_) {
                r_->setProperty(proprietatePreaMare, true);
                r_->abort();
                return; // its finish comes back here
            }
            if (r_->bytesAvailable() > 0) {
                programeaza();
                return;
            }
        }
        if (r_->isFinished())
            termina();
    }

private:
    void programeaza()
    {
        if (!std::exchange(programat_, true))
            QMetaObject::invokeMethod(this, [this] { citeste(); }, Qt::QueuedConnection);
    }
    void termina()
    {
        gata = true;
        if (auto h = std::exchange(asteptator, {}))
            QMetaObject::invokeMethod(this, [h] { h.resume(); }, Qt::QueuedConnection);
    }

    QNetworkReply* r_;
    qint64 maxim_;
    bool programat_ = false;
};

// Resumes a coroutine once a capped reply's body is complete.
struct AsteaptaCorp {
    CorpColectat* c;
    bool await_ready() const { return c->gata; }
    void await_suspend(std::coroutine_handle<> h) const { c->asteptator = h; }
    void await_resume() const {}
};

// Holds the reply to `maxim` bytes of body: no more than that is kept, and the reply is
// aborted as soon as its announced length or the bytes that came pass it.
void limiteaza(QNetworkReply* r, qint64 maxim)
{
    // The network layer stops reading the connection beyond this much held unread.
    r->setReadBufferSize(maxim + 1);
    auto* corp = new CorpColectat(r, maxim);
    QObject::connect(r, &QNetworkReply::metaDataChanged, corp, [r, corp, maxim] {
        const QVariant lungime = r->header(QNetworkRequest::ContentLengthHeader);
        if (!lungime.isValid())
            return;
        if (lungime.toLongLong() > maxim) {
            r->setProperty(proprietatePreaMare, true);
            r->abort();
        } else if (lungime.toLongLong() > 0) {
            corp->date.reserve(qsizetype(lungime.toLongLong()));
        }
    });
}

// Every request of the program passes here on its way out, so its trust cannot be forgotten
// or loosened by the caller: the TLS configuration is replaced by the one its host gets,
// redirects are left to PinOstrel::urmeaza, and a body's cap is applied.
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
        QNetworkReply* raspuns = QNetworkAccessManager::createRequest(op, r, date);
        if (const qint64 maxim = r.attribute(PinOstrel::maximCorp).toLongLong(); maxim > 0)
            limiteaza(raspuns, maxim);
        return raspuns;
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
        if (doarAntete) {
            co_await AsteaptaAntete {r};
        } else {
            auto sosire = PinOstrel::asteaptaCorp(r);
            co_await sosire;
        }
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

bool PinOstrel::corpPreaMare(const QNetworkReply* raspuns)
{
    return raspuns && raspuns->property(proprietatePreaMare).toBool();
}

QByteArray PinOstrel::corp(QNetworkReply* raspuns)
{
    if (!raspuns)
        return {};
    auto* c = raspuns->findChild<CorpColectat*>(QLatin1String(CorpColectat::nume), Qt::FindDirectChildrenOnly);
    if (!c)
        return raspuns->readAll();
    // Whatever was not taken yet (only when the caller did not wait with asteaptaCorp()).
    if (!c->gata && raspuns->error() == QNetworkReply::NoError && !corpPreaMare(raspuns))
        c->date += raspuns->read(std::max<qint64>(0, raspuns->readBufferSize() - c->date.size()));
    return std::exchange(c->date, QByteArray());
}

QCoro::Task<> PinOstrel::asteaptaCorp(QNetworkReply* raspuns)
{
    if (!raspuns->isFinished())
        co_await qCoro(raspuns).waitForFinished();
    if (auto* c = raspuns->findChild<CorpColectat*>(QLatin1String(CorpColectat::nume), Qt::FindDirectChildrenOnly)) {
        c->citeste();
        co_await AsteaptaCorp {c};
    }
}

QCoro::Task<QNetworkReply*> PinOstrel::urmeaza(QNetworkRequest cerere, QByteArray metoda, QByteArray corp, int salturi,
                                               std::chrono::milliseconds termen, QNetworkAccessManager* client)
{
    if (cerere.attribute(maximCorp).toLongLong() <= 0)
        cerere.setAttribute(maximCorp, maximCorpImplicit);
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
