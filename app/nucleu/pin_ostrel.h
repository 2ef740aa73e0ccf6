#pragma once
// The one factory of the program's HTTP clients, and the TLS trust policy they carry.
//
// Connections to the vendor's own hosts (the vendor domain, its subdomains, "127.0.0.1" and
// "localhost") trust only the pinned roots named in the settings, never the system's; every
// other host is checked against the system roots. Every request of a client from here passes
// through that choice, hop by hop: redirects are never followed by the network layer, only by
// urmeaza() (or, for streams, by their caller), which sends each hop through the factory
// again. No TLS error is ever ignored.
//
// Two transports carry that one policy: Qt's client (client(), urmeaza()) for backend calls and
// small fetches, and a libcurl handle (transferNou()) for the long media streams that the
// loopback servers pull, where Qt's client reads a chunked body a few bytes per system call.
//
// A body read whole into memory has a cap, checked while it arrives: a request that carries
// the attribute `maximCorp` (every request of urmeaza() carries it, `maximCorpImplicit` unless
// the caller set another) is aborted as soon as its announced length (Content-Length) or the
// bytes received pass the cap, and its reply never holds more than the cap unread; the caller
// learns it from corpPreaMare(). Streams (deschideFlux()) have no cap: their reader bounds them.
//
// Settings ([backend] section):
//   domeniu   the vendor domain
//   radacini  the PEM file(s) of the pinned roots, relative to the settings file's folder
//             (several files: a comma-separated list)
#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>

#include <QCoroTask>

#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;
typedef void CURL; // libcurl's easy handle, as <curl/curl.h> declares it

class PinOstrel {
public:
    // The HTTP client of the calling thread: created on first use and kept for the thread's
    // life (the main thread's for the whole run), so its connections are reused by every call.
    static QNetworkAccessManager* client();
    // A new client of the calling thread with the same trust and redirect rules; the caller owns
    // it (deleteLater once its requests are done). A client keeps at most six connections to
    // one host and queues the rest: for a component that must ask more than six things of one
    // host at the same moment.
    static QNetworkAccessManager* clientNou();
    // A libcurl handle for one GET of a long stream from `adresa`, configured with the trust
    // of configuratie(`adresa`'s host): the pinned roots alone for the vendor's hosts (libcurl's
    // own bundle and folder turned off), the system roots (or the tests' stand-in) elsewhere;
    // peer and host name always verified, TLS 1.2 at least. Also: http and https only, HTTP/1.1,
    // redirects never followed by libcurl (the caller sends each hop through here again), no
    // proxy from the environment, no cookies, no decompression, no signals. Null when the
    // address is not http(s) with a host, or is an https address of a vendor host while no
    // pinned root could be read (it is refused, never trusted through the system roots). The caller sets the URL's
    // callbacks and owns the handle (curl_easy_cleanup).
    static CURL* transferNou(const QUrl& adresa);

    // True when `host` is the vendor domain, ends with "." and the vendor domain, or is
    // "127.0.0.1" or "localhost" (letter case and one final dot do not matter).
    static bool ostrel(const QString& host);

    // The TLS configuration for a connection to `host`. Also for sockets that are not HTTP.
    static QSslConfiguration configuratie(const QString& host);

    // The pinned roots, read from the settings on first use. Empty when none could be read:
    // the vendor's hosts are then refused, never trusted through the system roots.
    static QList<QSslCertificate> radacini();

    // The request attribute of a body's cap in bytes (a positive qint64), and the cap of
    // urmeaza() when the request has none: 8 MiB, many times any reply of the backend or the
    // media services (the longest lists are a few hundred kB).
    static constexpr QNetworkRequest::Attribute maximCorp = QNetworkRequest::Attribute(QNetworkRequest::User + 1);
    static constexpr qint64 maximCorpImplicit = 8 * 1024 * 1024;
    // Whether the reply was aborted because its body passed its cap (its error is then
    // OperationCanceledError).
    static bool corpPreaMare(const QNetworkReply* raspuns);
    // Waits until a reply has finished and, for a capped one, its body has been gathered: a
    // capped body is taken as it arrives, a piece of at most 256 KiB at each turn of the event
    // loop, so that no reply, however it is cut up, holds the UI thread up while it is joined.
    static QCoro::Task<> asteaptaCorp(QNetworkReply* raspuns);
    // The whole body of a finished reply (for a capped one, once asteaptaCorp() is over); read
    // it here, not with readAll(). Once: the body is handed over.
    static QByteArray corp(QNetworkReply* raspuns);

    // Sends a request with the calling thread's client and follows redirects (301, 302, 303,
    // 307, 308) by hand, at most `salturi` hops. Each hop is a new request through the factory,
    // so its trust is decided for its own host. A 303, and a 301 or 302 after a POST, continue
    // as GET without a body; credentials (Authorization, Cookie) are not carried to another
    // origin. A redirect to a scheme other than http or https, from https to http, or beyond
    // the hop limit is not followed: its own 3xx reply is returned. When `termen` is positive
    // and passes, the request in flight is aborted (its error is OperationCanceledError).
    // `client`: one of clientNou() instead of the thread's; it must outlive the call. The body
    // is capped (see maximCorp).
    // Returns the finished reply of the last hop; the caller owns it (deleteLater).
    static QCoro::Task<QNetworkReply*> urmeaza(QNetworkRequest cerere, QByteArray metoda = QByteArrayLiteral("GET"),
                                               QByteArray corp = {}, int salturi = 5,
                                               std::chrono::milliseconds termen = std::chrono::milliseconds{0},
                                               QNetworkAccessManager* client = nullptr);

    // A GET of a long stream with the calling thread's client: follows redirects as urmeaza()
    // does, and returns the reply of the last hop as soon as its status and headers have arrived
    // (or it has failed), its body still coming; the caller reads it as it arrives and owns the
    // reply (deleteLater; abort() to give the stream up). When `termenAntete` is positive and
    // passes before the headers, the request is aborted (OperationCanceledError); the body has
    // no time limit. A positive `tamponCitire` bounds what the reply holds unread: beyond it the
    // connection is no longer read, and the sender held back, until the caller reads. Deleting
    // `anulare` (when given) before the headers have come gives the request up as the time
    // limit does.
    static QCoro::Task<QNetworkReply*> deschideFlux(QNetworkRequest cerere, int salturi,
                                                    std::chrono::milliseconds termenAntete,
                                                    qint64 tamponCitire = 0, QObject* anulare = nullptr);

    // Tests: the roots that stand for the system's for hosts outside the vendor domain
    // (an empty list returns to the system's own).
    static void seteazaRadaciniSistem(const QList<QSslCertificate>& radacini);
    // Tests: forget the loaded trust and the calling thread's open connections, so that
    // changed settings apply to the next request.
    static void reseteaza();
};
