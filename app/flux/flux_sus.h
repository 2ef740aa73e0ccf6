#pragma once
// What the loopback servers share when they fetch a stream for the player: one coroutine per
// player connection opens its upstream transfer (TransferSus, on libcurl) and waits for the
// status line, follows redirects by hand under the server's own rule for them, and gives the
// transfer up the moment the player leaves.
#include "flux/transfer_sus.h"

#include <QByteArray>
#include <QHostAddress>
#include <QMetaObject>
#include <QPointer>
#include <QObject>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class CerereLocala;

namespace amonte {

// Wakes one waiting coroutine, later, from the event loop: what calls it runs inside libcurl's
// callbacks and the socket's signals, where neither the transfer nor the connection may be torn
// down.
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
        return Asteptare {this};
    }

private:
    std::coroutine_handle<> h_;
    bool programat_ = false;
};

// Only http and https addresses with a host go upstream.
bool adresaPermisa(const QUrl& u);
bool esteRedirectare(int status);
// The next hop of a redirect from `de` to `la`, or an invalid address when it must not be
// followed whoever asks (none, another scheme, no host, or from https down to http).
QUrl urmatorulSalt(const QUrl& de, const QUrl& la);

// Loopback, link-local or unspecified ("this network", 0.0.0.0/8, in IPv4), IPv4-mapped IPv6
// addresses included.
bool adresaLocala(const QHostAddress& a);
// A loopback address (127.0.0.0/8, ::1, IPv4-mapped too).
bool adresaLoopback(const QHostAddress& a);

// Where the Matroska server lets its upstream be redirected. A hop that keeps the first
// address's host is followed (under urmatorulSalt's rules); a hop to another host only to http
// or https and, unless the first address is a loopback one itself, never to a loopback,
// link-local or unspecified address: neither one named in the address ("localhost" and its
// subdomains, or a literal) nor one the name leads to once connected.
class RedirectariMkv {
public:
    explicit RedirectariMkv(const QUrl& prima);
    bool saltPermis(const QUrl& la) const;
    bool ipPermisa(const QUrl& la, const QHostAddress& ip) const;

private:
    bool aceeasiGazda(const QUrl& la) const;
    QString gazda_;
    bool primaLoopback_ = false;
};

// What a loopback server asks of its upstream.
struct Deschidere {
    QUrl adresa;
    // Request headers (see TransferSus::Optiuni).
    QList<std::pair<QByteArray, QByteArray>> antete;
    // The connection and the status line within it, redirects included.
    std::chrono::milliseconds termen {10000};
    int salturiMax = 5;
    // Beyond urmatorulSalt's rules: whether a redirect to `la` may be followed; none: any.
    std::function<bool(const QUrl& la)> saltPermis;
    // Whether the request for `la` may go out to `ip` once connected; none: any.
    std::function<bool(const QUrl& la, const QHostAddress& ip)> ipPermisa;
};

// How waiting for an upstream's status line ended.
struct Sosire {
    std::unique_ptr<TransferSus> r; // the transfer; null when the player left or none could start
    int status = 0;                 // 0: no status (time-out, or the transfer failed)
    bool expirat = false;           // the deadline passed first
    QString eroare;                 // without a status: why, for the log
};
// Starts the upstream transfer for the player of `c` and waits for the final status line
// within the deadline, following redirects by hand, each hop a new transfer through the
// factory. A redirect that must not be followed is the answer (its own status). A player that
// leaves meanwhile gives the transfer up (`r` null). `t` must also be woken by the player's
// connection (its `plecat`, `golit` and destruction).
QCoro::Task<Sosire> deschide(QPointer<CerereLocala> c, Trezitor& t, Deschidere d);

// Pours the body of `r` into the player's connection, which must have started its response:
// `piesa` puts each piece into the connection (CerereLocala::scrie, or straight into its
// tampon()) and returns false to end the stream. The transfer is paused while the player's
// socket is backed up and resumed when it drains; what was collected goes out whenever libcurl
// has handed over what it had ready. Returns when the body has ended, the player has left or
// `piesa` ended it; the caller then ends the response.
QCoro::Task<> toarna(QPointer<CerereLocala> c, Trezitor& t, TransferSus& r, std::function<bool(QByteArrayView)> piesa);

// A text as URL-safe Base64 without "=", and back (padding restored; null when the text is
// not Base64 or not UTF-8).
QString base64Url(const QString& text);
std::optional<QString> dinBase64Url(QByteArray b);

} // namespace amonte
