/*
 * Opens an upstream transfer for a player's connection, follows its redirects and pours its body
 * into the response. deschide() and toarna() are loops around one Trezitor: callbacks mostly just
 * wake them, and each turn reads the state of player and transfer afresh before waiting again.
 * deschide() comes first and hands over the transfer that toarna() drains. RedirectariMkv supplies
 * redirect rules in two stages, by host name before a hop starts and by IP address once it is
 * connected.
 */
#include "flux/flux_sus.h"

#include "flux/server_local.h"

#include <QStringDecoder>
#include <QTimer>

namespace amonte {

namespace {

// Makes spellings of one host compare equal: "LocalHost." becomes "localhost". Just one trailing
// dot is dropped.
QString gazdaNormala(const QString& host)
{
    QString h = host.toLower();
    if (h.endsWith(u'.'))
        h.chop(1);
    return h;
}

// The IPv4 form of an IPv4-mapped IPv6 address; the address itself otherwise.
QHostAddress simplu(const QHostAddress& a)
{
    bool ok = false;
    const quint32 v4 = a.toIPv4Address(&ok);
    return ok ? QHostAddress(v4) : a;
}

} // namespace

bool adresaPermisa(const QUrl& u)
{
    const QString s = u.scheme();
    return u.isValid() && (s == QLatin1String("http") || s == QLatin1String("https")) && !u.host().isEmpty();
}

bool esteRedirectare(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

QUrl urmatorulSalt(const QUrl& de, const QUrl& la)
{
    // The scheme may rise from http to https but not fall back.
    if (!adresaPermisa(la) || (de.scheme() == QLatin1String("https") && la.scheme() != QLatin1String("https")))
        return {};
    return la;
}

bool adresaLoopback(const QHostAddress& a) { return simplu(a).isLoopback(); }

bool adresaLocala(const QHostAddress& a)
{
    const QHostAddress s = simplu(a);
    // A host name that is not an IP literal parses to a null address and counts as not local here;
    // ipPermisa() judges it later by the address it leads to.
    if (s.isNull())
        return false;
    if (s.isLoopback() || s.isLinkLocal())
        return true;
    if (s.protocol() == QAbstractSocket::IPv4Protocol)
        return (s.toIPv4Address() >> 24) == 0; // 0.0.0.0/8: this host, this network
    return s == QHostAddress(QHostAddress::AnyIPv6);
}

namespace {

// A host that names a loopback address by itself: "localhost" (and its subdomains) or a
// loopback literal.
bool gazdaLoopback(const QString& host)
{
    const QString h = gazdaNormala(host);
    // The dot in ".localhost" matters: "cam.localhost" matches, "mylocalhost" does not.
    return h == QLatin1String("localhost") || h.endsWith(QLatin1String(".localhost")) || adresaLoopback(QHostAddress(h));
}

bool gazdaLocala(const QString& host)
{
    return gazdaLoopback(host) || adresaLocala(QHostAddress(gazdaNormala(host)));
}

} // namespace

RedirectariMkv::RedirectariMkv(const QUrl& prima)
    : gazda_(gazdaNormala(prima.host())), primaLoopback_(gazdaLoopback(prima.host()))
{
}

// Port and scheme are not compared, so another port on the first host is still the same host.
bool RedirectariMkv::aceeasiGazda(const QUrl& la) const { return gazdaNormala(la.host()) == gazda_; }

bool RedirectariMkv::saltPermis(const QUrl& la) const
{
    if (!adresaPermisa(la))
        return false;
    return aceeasiGazda(la) || primaLoopback_ || !gazdaLocala(la.host());
}

bool RedirectariMkv::ipPermisa(const QUrl& la, const QHostAddress& ip) const
{
    // Catches a name that looked harmless to saltPermis() but resolved to, say, 127.0.0.1.
    return aceeasiGazda(la) || primaLoopback_ || !adresaLocala(ip);
}

QCoro::Task<Sosire> deschide(QPointer<CerereLocala> c, Trezitor& t, Deschidere d)
{
    Sosire s;
    QTimer ceas;
    ceas.setSingleShot(true);
    QObject::connect(&ceas, &QTimer::timeout, &t, [&s, &t] {
        s.expirat = true;
        t.trezeste();
    });
    // Started once and not restarted by a hop, so all redirects share the one deadline.
    ceas.start(d.termen);

    const auto porneste = [&d, &t](const QUrl& la) {
        TransferSus::Optiuni o;
        o.antete = d.antete;
        // The rule and `la` are copied because the transfer outlives this frame when it is
        // returned in Sosire. `t` is held by reference and must therefore outlive the transfer.
        if (d.ipPermisa)
            o.ipPermisa = [ip = d.ipPermisa, la](const QHostAddress& a) { return ip(la, a); };
        return TransferSus::porneste(la, std::move(o), [&t] { t.trezeste(); });
    };

    s.r = porneste(d.adresa);
    int salturi = 0;
    for (;;) {
        // Tested first on every turn, so a player that has left gets no further hop and its
        // transfer is released here.
        if (!c || !c->activa()) {
            s.r.reset();
            s.status = 0;
            co_return s;
        }
        if (!s.r) {
            s.eroare = QStringLiteral("adresa nu poate fi deschisă");
            co_return s;
        }
        s.status = s.r->status();
        // With salturiMax at 5, five hops are followed and a sixth redirect is returned with its
        // own 3xx status, as is one that the rules refuse.
        if (s.status != 0 && esteRedirectare(s.status) && salturi < d.salturiMax) {
            const QUrl la = urmatorulSalt(s.r->adresa(), s.r->redirectare());
            if (la.isValid() && (!d.saltPermis || d.saltPermis(la))) {
                s.r = porneste(la);
                ++salturi;
                continue;
            }
        }
        // Comes before the deadline test: a status that is already there counts even if the timer
        // has fired too.
        if (s.status != 0)
            co_return s;
        if (s.expirat || s.r->terminat()) {
            s.eroare = s.expirat ? QStringLiteral("termen depășit") : s.r->eroare();
            co_return s;
        }
        // Trezitor drops a wake when nobody waits, so the state must be tested right before
        // suspending, with no return to the event loop in between.
        co_await t.asteapta();
    }
}

QCoro::Task<> toarna(QPointer<CerereLocala> c, Trezitor& t, TransferSus& r, std::function<bool(QByteArrayView)> piesa)
{
    bool oprit = false;
    r.primeste(
        [&](QByteArrayView bucata) {
            if (oprit || !c || !c->activa())
                return TransferSus::Consum::Opreste;
            // Asked before `piesa` is called, so a backed-up connection is not handed another
            // piece.
            if (!c->poateScrie())
                return TransferSus::Consum::Pauza;
            if (!piesa(bucata)) {
                oprit = true;
                return TransferSus::Consum::Opreste;
            }
            return TransferSus::Consum::Luat;
        },
        [&] {
            // trimite() can empty the buffer directly, and golit() is emitted only after the
            // socket had been full. Without this wake a paused transfer could then wait with
            // nothing left to resume it.
            if (c && c->trimite() && r.inPauza() && c->poateScrie())
                t.trezeste();
        });
    for (;;) {
        if (oprit || !c || !c->activa() || r.terminat())
            break;
        if (r.inPauza() && c->poateScrie()) {
            r.reia();
            // Goes back to the tests instead of waiting, as the state may have changed during
            // reia().
            continue;
        }
        co_await t.asteapta();
    }
    r.lasaPrimirea(); // the receiver's state goes with this frame
}

QString base64Url(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

std::optional<QString> dinBase64Url(QByteArray b)
{
    // Restores the "=" that base64Url() leaves out: "YQ" becomes "YQ==" and decodes to "a".
    while (b.size() % 4 != 0)
        b.append('=');
    const auto decodat =
        QByteArray::fromBase64Encoding(b, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decodat)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder converts when its result is assigned to a QString, so hasError() means something
    // only after this line.
    QString text = utf8(*decodat);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

} // namespace amonte
