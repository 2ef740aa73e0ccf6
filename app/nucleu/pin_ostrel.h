#pragma once
// The one factory of the program's HTTP clients, and the TLS trust policy they carry.
//
// Connections to the vendor's own hosts (the vendor domain, its subdomains, "127.0.0.1" and
// "localhost") trust only the pinned roots named in the settings, never the system's; every
// other host is checked against the system roots. Every request of a client from here passes
// through that choice, hop by hop: redirects are never followed by the network layer, only by
// urmeaza(), which sends each hop through the factory again. No TLS error is ever ignored.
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

class PinOstrel {
public:
    // The HTTP client of the calling thread: created on first use and kept for the thread's
    // life (the main thread's for the whole run), so its connections are reused by every call.
    static QNetworkAccessManager* client();
    // A client of its own, with the same trust policy, for one long-lived stream: a shared
    // client keeps only a few connections per host, so the streams of many cameras of one
    // media service would queue behind each other. Owned by `parinte`.
    static QNetworkAccessManager* clientNou(QObject* parinte);

    // True when `host` is the vendor domain, ends with "." and the vendor domain, or is
    // "127.0.0.1" or "localhost" (letter case and one final dot do not matter).
    static bool ostrel(const QString& host);

    // The TLS configuration for a connection to `host`. Also for sockets that are not HTTP.
    static QSslConfiguration configuratie(const QString& host);

    // The pinned roots, read from the settings on first use. Empty when none could be read:
    // the vendor's hosts are then refused, never trusted through the system roots.
    static QList<QSslCertificate> radacini();

    // Sends a request with the calling thread's client and follows redirects (301, 302, 303,
    // 307, 308) by hand, at most `salturi` hops. Each hop is a new request through the factory,
    // so its trust is decided for its own host. A 303, and a 301 or 302 after a POST, continue
    // as GET without a body; credentials (Authorization, Cookie) are not carried to another
    // origin. A redirect to a scheme other than http or https, from https to http, or beyond
    // the hop limit is not followed: its own 3xx reply is returned. When `termen` is positive
    // and passes, the request in flight is aborted (its error is OperationCanceledError).
    // Returns the finished reply of the last hop; the caller owns it (deleteLater).
    static QCoro::Task<QNetworkReply*> urmeaza(QNetworkRequest cerere, QByteArray metoda = QByteArrayLiteral("GET"),
                                               QByteArray corp = {}, int salturi = 5,
                                               std::chrono::milliseconds termen = std::chrono::milliseconds{0});

    // Tests: the roots that stand for the system's for hosts outside the vendor domain
    // (an empty list returns to the system's own).
    static void seteazaRadaciniSistem(const QList<QSslCertificate>& radacini);
    // Tests: forget the loaded trust and the calling thread's open connections, so that
    // changed settings apply to the next request.
    static void reseteaza();
};
