#include "es_mkv_proxy.h"

#include "es_mkv.h"
#include "pin_ostrel.h"
#include "redactare.h"
#include "server_local.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

#include <QCoroTask>

#include <coroutine>
#include <utility>

Q_LOGGING_CATEGORY(lcEs, "ostrel.es", QtWarningMsg)

namespace {

struct Stare {
    ServerLocal* server = nullptr;
    std::chrono::milliseconds termen{10000};
    int conexiuni = 0;
};
Stare& stare()
{
    static Stare s;
    return s;
}

// Wakes one waiting coroutine, later, from the event loop: the signals that call it come from
// inside the network layer and the socket, where the connection must not be torn down.
class Trezitor : public QObject {
public:
    void trezeste()
    {
        if (!h_ || programat_)
            return;
        programat_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                programat_ = false;
                if (auto h = std::exchange(h_, {}))
                    h.resume();
            },
            Qt::QueuedConnection);
    }

    auto asteapta()
    {
        struct Asteptare {
            Trezitor* t;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> h) noexcept { t->h_ = h; }
            void await_resume() const noexcept {}
        };
        return Asteptare{this};
    }

private:
    std::coroutine_handle<> h_;
    bool programat_ = false;
};

bool esteRedirectare(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Only http and https addresses with a host go upstream.
bool adresaPermisa(const QUrl& u)
{
    const QString s = u.scheme();
    return u.isValid() && (s == QLatin1String("http") || s == QLatin1String("https")) && !u.host().isEmpty();
}

// The next hop of a redirect, or an invalid address when it must not be followed (another
// scheme, or from https down to http).
QUrl urmatorulSalt(const QNetworkReply* r)
{
    const QUrl tinta = r->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (!tinta.isValid())
        return {};
    const QUrl la = r->url().resolved(tinta);
    if (!adresaPermisa(la) || (r->url().scheme() == QLatin1String("https") && la.scheme() != QLatin1String("https")))
        return {};
    return la;
}

QNetworkReply* cereSus(const QUrl& u, Trezitor* t)
{
    QNetworkRequest cerere(u);
    // HTTP/1.1 only: a bounded reply buffer then holds the camera back through TCP.
    cerere.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // A client per stream: many cameras of one media service stream at the same time.
    QNetworkReply* r = PinOstrel::clientNou(t)->get(cerere);
    r->setReadBufferSize(EsMkvProxy::tamponSus);
    QObject::connect(r, &QNetworkReply::metaDataChanged, t, &Trezitor::trezeste);
    QObject::connect(r, &QIODevice::readyRead, t, &Trezitor::trezeste);
    QObject::connect(r, &QNetworkReply::finished, t, &Trezitor::trezeste);
    return r;
}

void renunta(QNetworkReply*& r, Trezitor* t)
{
    if (!r)
        return;
    QObject::disconnect(r, nullptr, t, nullptr);
    if (r->isRunning())
        r->abort();
    r->deleteLater();
    r = nullptr;
}

QList<std::pair<QByteArray, QByteArray>> anteteMkv()
{
    return {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("video/x-matroska")},
            {QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-cache")}};
}

void jurnal(const char* ce, const QString& adresa, const QString& detalii = {})
{
    qCInfo(lcEs, "%s: %s %s", ce, qPrintable(redacteaza(adresa)), qPrintable(redacteaza(detalii)));
}

int statusSus(const QNetworkReply* r)
{
    const QVariant v = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return v.isValid() ? v.toInt() : 0;
}

QString textTermen() { return QStringLiteral("termen depășit"); }

class Numarator {
public:
    Numarator() { ++stare().conexiuni; }
    ~Numarator() { --stare().conexiuni; }
};

// One player's connection, from its request to the end of the upstream or the player's
// departure.
QCoro::Task<> serveste(QPointer<CerereLocala> c)
{
    Numarator numarator;
    const std::optional<QString> text = EsMkvProxy::original(QString::fromLatin1(c->cale()));
    const QUrl sus = text ? QUrl(*text, QUrl::StrictMode) : QUrl();
    if (!text || !adresaPermisa(sus)) {
        c->raspundeGol(404);
        co_return;
    }

    Trezitor t;
    QObject::connect(c.data(), &CerereLocala::plecat, &t, &Trezitor::trezeste);
    QObject::connect(c.data(), &CerereLocala::golit, &t, &Trezitor::trezeste);
    QObject::connect(c.data(), &QObject::destroyed, &t, &Trezitor::trezeste);

    // The connection and the status line within the deadline; redirects by hand, each hop
    // through the program's client.
    bool expirat = false;
    QTimer termen;
    termen.setSingleShot(true);
    QObject::connect(&termen, &QTimer::timeout, &t, [&expirat, &t] {
        expirat = true;
        t.trezeste();
    });
    termen.start(stare().termen);

    QNetworkReply* r = cereSus(sus, &t);
    int salturi = 0;
    int status = 0;
    for (;;) {
        if (!c || !c->activa()) {
            renunta(r, &t);
            co_return;
        }
        status = statusSus(r);
        if (status != 0 && esteRedirectare(status) && salturi < EsMkvProxy::salturiMax) {
            const QUrl la = urmatorulSalt(r);
            if (la.isValid()) {
                renunta(r, &t);
                r = cereSus(la, &t);
                ++salturi;
                continue;
            }
        }
        if (status != 0)
            break;
        if (expirat || r->isFinished()) {
            jurnal("fluxul brut nu a răspuns", *text, expirat ? textTermen() : r->errorString());
            renunta(r, &t);
            c->raspundeGol(502);
            co_return;
        }
        co_await t.asteapta();
    }
    termen.stop();

    if (status != 200) {
        // The player gets the status at once; the error body is not drained, since an endless
        // or stalled one would hold both the player and the camera's stream.
        renunta(r, &t);
        c->raspundeGol(status >= 200 && status <= 599 ? status : 502);
        co_return;
    }

    c->incepe(200, anteteMkv());
    ConvertorEs convertor;
    for (;;) {
        if (!c || !c->activa())
            break; // the player left: the upstream is aborted below
        if (r->bytesAvailable() > 0 && c->poateScrie()) {
            const QByteArray bucata = r->read(EsMkvProxy::bucataMax);
            QByteArray iesire;
            const bool bun = convertor.adauga(bucata, iesire);
            if (!iesire.isEmpty())
                c->scrie(iesire);
            if (!bun) {
                jurnal("fluxul brut nu este RES1", *text);
                break;
            }
            continue;
        }
        if (r->isFinished() && r->bytesAvailable() == 0)
            break;
        co_await t.asteapta();
    }
    renunta(r, &t);
    if (c)
        c->termina();
}

QString prefixEs() { return QStringLiteral("/es/"); }

} // namespace

bool EsMkvProxy::porneste()
{
    Stare& s = stare();
    if (s.server)
        return true;
    auto* server = new ServerLocal(QCoreApplication::instance());
    if (!server->porneste([](CerereLocala* c) { serveste(QPointer<CerereLocala>(c)); })) {
        delete server;
        return false;
    }
    s.server = server;
    return true;
}

std::optional<quint16> EsMkvProxy::port()
{
    const ServerLocal* s = stare().server;
    if (!s || s->port() == 0)
        return std::nullopt;
    return s->port();
}

QString EsMkvProxy::adresa(const QString& upstream)
{
    const ServerLocal* s = stare().server;
    if (!s || s->port() == 0)
        return upstream;
    return s->baza() + prefixEs()
        + QString::fromLatin1(upstream.toUtf8().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals))
        + QStringLiteral(".mkv");
}

std::optional<QString> EsMkvProxy::original(QStringView caleSauAdresa)
{
    static const QRegularExpression re(QStringLiteral("/es/([A-Za-z0-9_\\-]+)\\.mkv"));
    const QRegularExpressionMatch m = re.match(caleSauAdresa.toString());
    if (!m.hasMatch())
        return std::nullopt;
    QByteArray b64 = m.capturedView(1).toLatin1();
    while (b64.size() % 4 != 0)
        b64.append('=');
    const auto decodat =
        QByteArray::fromBase64Encoding(b64, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decodat)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(*decodat);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

int EsMkvProxy::conexiuni() { return stare().conexiuni; }

void EsMkvProxy::seteazaTermen(std::chrono::milliseconds termen)
{
    stare().termen = termen.count() > 0 ? termen : std::chrono::milliseconds{10000};
}
