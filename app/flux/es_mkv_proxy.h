#pragma once
// The loopback Matroska server: lets the video player play a camera's raw elementary stream
// ("RES1"). The player opens a loopback address that carries the real stream address; the
// server fetches the raw stream from the camera's media service and answers with a live
// Matroska stream made by a fresh converter for each connection.
//
// Addresses: baza() of the loopback server (which holds a random segment made anew for every
// run), then "/es/", the upstream address in URL-safe Base64 without "=", then ".mkv".
//
// Each connection reads the upstream only while the player's socket keeps up: the upstream
// transfer is paused (libcurl stops reading its socket, so TCP holds the camera back) until the
// player's socket has drained, and it is aborted as soon as the player leaves, which frees the
// camera's stream at once. Redirects are followed by hand, and never from the camera's host to
// this machine or its network (see amonte::RedirectariMkv).
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <chrono>
#include <optional>

class EsMkvProxy {
public:
    // Binds the server once per run; true when it is running. When binding fails the server
    // stays off (port() stays empty) and every camera plays its MP4 or HLS address.
    static bool porneste();
    // The bound port, or nothing while the server is not running.
    static std::optional<quint16> port();
    // The loopback address that plays `upstream` (returned unchanged while the server is off).
    static QString adresa(const QString& upstream);
    // The upstream address carried by a loopback address or a path (the first "/es/<b64>.mkv"
    // in it); nothing when there is none or it does not decode as Base64 and UTF-8.
    static std::optional<QString> original(QStringView caleSauAdresa);

    // Connections being served (each until its upstream ends or its player leaves).
    static int conexiuni();

    // What the server held back for its players, over every connection so far: the most bytes
    // that waited at once in one connection's output buffer (at most the write threshold and
    // the conversion of one upstream piece), and how many times an upstream was paused because
    // its player's socket had not taken what waited (counted when the connection ends). The
    // kernel's socket buffers on either side are not in it: the system sizes them, and grows
    // them as it likes (to tens of megabytes per connection).
    struct Retinere {
        qint64 maximInAsteptare = 0;
        qint64 pauze = 0;
    };
    static Retinere retinere();

    // How long an upstream may take to connect and answer with its status line (10 s); a
    // connection that misses it is answered 502. Tests may shorten it.
    static void seteazaTermen(std::chrono::milliseconds termen);

    // Redirects followed per request, each hop through the program's trust policy.
    static constexpr int salturiMax = 5;
};
