#include "flux/es_mkv_proxy.h"

#include "flux/es_mkv.h"
#include "flux/flux_sus.h"
#include "flux/server_local.h"
#include "flux/transfer_sus.h"
#include "nucleu/redactare.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

#include <QCoroTask>

#include <algorithm>
#include <utility>

Q_LOGGING_CATEGORY(lcEs, "ostrel.es", QtWarningMsg)

namespace {

struct Stare {
    ServerLocal* server = nullptr;
    std::chrono::milliseconds termen{10000};
    int conexiuni = 0;
    EsMkvProxy::Retinere retinere;
};
Stare& stare()
{
    static Stare s;
    return s;
}

using amonte::Trezitor;

QList<std::pair<QByteArray, QByteArray>> anteteMkv()
{
    return {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("video/x-matroska")},
            {QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-cache")}};
}

void jurnal(const char* ce, const QString& adresa, const QString& detalii = {})
{
    qCInfo(lcEs, "%s: %s %s", ce, qPrintable(redacteaza(adresa)), qPrintable(redacteaza(detalii)));
}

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
    if (!text || !amonte::adresaPermisa(sus)) {
        c->raspundeGol(404);
        co_return;
    }

    Trezitor t;
    QObject::connect(c.data(), &CerereLocala::plecat, &t, &Trezitor::trezeste);
    QObject::connect(c.data(), &CerereLocala::golit, &t, &Trezitor::trezeste);
    QObject::connect(c.data(), &QObject::destroyed, &t, &Trezitor::trezeste);

    // The connection and the status line within the deadline; redirects by hand, each hop
    // through the program's trust policy, never away from the camera's host towards this
    // machine or its network.
    const amonte::RedirectariMkv redirectari(sus);
    amonte::Deschidere d;
    d.adresa = sus;
    d.antete = {{QByteArrayLiteral("Accept"), {}}}; // no extra headers, not even libcurl's own
    d.termen = stare().termen;
    d.salturiMax = EsMkvProxy::salturiMax;
    d.saltPermis = [&redirectari](const QUrl& la) { return redirectari.saltPermis(la); };
    d.ipPermisa = [&redirectari](const QUrl& la, const QHostAddress& ip) { return redirectari.ipPermisa(la, ip); };
    amonte::Sosire s = co_await amonte::deschide(c, t, std::move(d));
    const std::unique_ptr<TransferSus> r = std::move(s.r);
    if (!c || !c->activa())
        co_return; // the player left: the upstream went with it
    const int status = s.status;
    if (status == 0) {
        jurnal("fluxul brut nu a răspuns", *text, s.eroare);
        c->raspundeGol(502);
        co_return;
    }

    if (status != 200) {
        // The player gets the status at once; the error body is not drained, since an endless
        // or stalled one would hold both the player and the camera's stream.
        c->raspundeGol(status >= 200 && status <= 599 ? status : 502);
        co_return;
    }

    // Each piece of the body is converted straight into the connection's output buffer, which
    // goes to the socket in sends of at least 64 KiB, or when libcurl has handed over what it
    // had ready. While the socket is backed up the transfer is paused.
    c->incepe(200, anteteMkv());
    ConvertorEs convertor;
    co_await amonte::toarna(c, t, *r, [&](QByteArrayView bucata) {
        if (!convertor.adauga(bucata, c->tampon()))
            return false;
        qint64& maxim = stare().retinere.maximInAsteptare;
        maxim = std::max(maxim, c->inAsteptare());
        return c->scrie({});
    });
    stare().retinere.pauze += r->pauze();
    if (convertor.stare() != TaietorEs::Stare::Bun)
        jurnal("fluxul brut nu este RES1", *text);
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
        + amonte::base64Url(upstream)
        + QStringLiteral(".mkv");
}

std::optional<QString> EsMkvProxy::original(QStringView caleSauAdresa)
{
    static const QRegularExpression re(QStringLiteral("/es/([A-Za-z0-9_\\-]+)\\.mkv"));
    const QRegularExpressionMatch m = re.match(caleSauAdresa.toString());
    if (!m.hasMatch())
        return std::nullopt;
    return amonte::dinBase64Url(m.capturedView(1).toLatin1());
}

int EsMkvProxy::conexiuni() { return stare().conexiuni; }

EsMkvProxy::Retinere EsMkvProxy::retinere() { return stare().retinere; }

void EsMkvProxy::seteazaTermen(std::chrono::milliseconds termen)
{
    stare().termen = termen.count() > 0 ? termen : std::chrono::milliseconds{10000};
}
