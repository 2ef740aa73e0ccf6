// libFuzzer target: any bytes that a local program sends to the loopback server as a request
// head must only be accepted or refused with a status, never crash, leak or hit undefined
// behaviour; an accepted one is always an HTTP/1.x GET for our host under our secret, with
// no control character in its target or any header that could travel on.
#include "flux/server_local.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
const QString secret = QStringLiteral("0123456789abcdef0123456789abcdef");
constexpr quint16 port = 8080;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* date, size_t marime)
{
    const QByteArray primit(reinterpret_cast<const char*>(date), qsizetype(marime));
    // Where the head ends, searched at once and in two steps, must agree.
    const qsizetype sfarsit = ServerLocal::sfarsitCap(primit);
    const qsizetype jumatate = primit.size() / 2;
    if (ServerLocal::sfarsitCap(primit.left(jumatate)) < 0 && ServerLocal::sfarsitCap(primit, jumatate) != sfarsit)
        std::abort();
    if (sfarsit > primit.size())
        std::abort();
    const QByteArray cap = sfarsit < 0 ? primit : primit.left(sfarsit);
    const CapCerere c = ServerLocal::analizeazaCap(cap, port, secret);
    switch (c.refuz) {
    case 0: {
        if (!cap.startsWith(QByteArray("GET /" + secret.toLatin1() + '/')) || c.antete.value("host") != "127.0.0.1:8080"
            || c.antete.contains("origin") || !c.cale.startsWith('/'))
            std::abort();
        const QByteArray linie = cap.left(cap.indexOf("\r\n"));
        if (!linie.endsWith(" HTTP/1.1") && !linie.endsWith(" HTTP/1.0"))
            std::abort();
        for (const char ch : QByteArray(c.cale + c.interogare)) {
            if (static_cast<unsigned char>(ch) <= 0x20 || ch == 0x7f)
                std::abort();
        }
        for (auto it = c.antete.cbegin(); it != c.antete.cend(); ++it) {
            for (const char ch : QByteArray(it.key() + it.value())) {
                if ((static_cast<unsigned char>(ch) < 0x20 && ch != '\t') || ch == 0x7f)
                    std::abort();
            }
        }
        // One Host header, and no line break but those that end the lines.
        if (cap.count("\n") != cap.count("\r\n") || cap.count("\r") != cap.count("\r\n"))
            std::abort();
        break;
    }
    case 400:
    case 403:
    case 404:
    case 405:
        break;
    default:
        std::abort();
    }
    return 0;
}
