#pragma once
// What the loopback servers share when they fetch a stream for the player: one coroutine per
// player connection waits on its upstream reply and the player's socket, follows redirects by
// hand, and gives the reply up the moment the player leaves.
#include <QByteArray>
#include <QMetaObject>
#include <QNetworkRequest>
#include <QPointer>
#include <QObject>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <coroutine>
#include <optional>
#include <utility>

class CerereLocala;
class QNetworkReply;

namespace amonte {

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
        return Asteptare {this};
    }

private:
    std::coroutine_handle<> h_;
    bool programat_ = false;
};

// Only http and https addresses with a host go upstream.
bool adresaPermisa(const QUrl& u);
bool esteRedirectare(int status);
// The next hop of a redirect, or an invalid address when it must not be followed (another
// scheme, or from https down to http).
QUrl urmatorulSalt(const QNetworkReply* r);
// The reply's HTTP status; 0 before the status line.
int status(const QNetworkReply* r);

// Sends the GET of one stream with an HTTP client of its own (owned by `t`): a shared client
// keeps only a few connections per host, and a wall plays many cameras of one media service.
// HTTP/1.1 only, so the bounded reply buffer (`tampon` bytes) holds the upstream back through
// TCP. `t` wakes on the status line, on data and at the end.
QNetworkReply* trimite(QNetworkRequest cerere, Trezitor* t, qint64 tampon);
// Gives a reply up: no more wake-ups, aborted if still running, deleted later.
void renunta(QNetworkReply*& r, Trezitor* t);

// How waiting for an upstream's status line ended.
struct Sosire {
    QNetworkReply* r = nullptr; // the reply; null once the player has left
    int status = 0;             // 0: no status (time-out, or the request failed: see r)
    bool expirat = false;       // the deadline passed first
};
// Sends `cerere` for the player of `c` and waits for the status line within `termen`,
// following up to `salturiMax` redirects by hand, each hop a new request through `trimite`.
// A player that leaves meanwhile gives the request up (`r` null). `t` must also be woken by
// the player's connection (its `plecat`, `golit` and destruction).
QCoro::Task<Sosire> deschide(QPointer<CerereLocala> c, Trezitor& t, QNetworkRequest cerere, qint64 tampon,
                             std::chrono::milliseconds termen, int salturiMax);

// A text as URL-safe Base64 without "=", and back (padding restored; null when the text is
// not Base64 or not UTF-8).
QString base64Url(const QString& text);
std::optional<QString> dinBase64Url(QByteArray b);

} // namespace amonte
