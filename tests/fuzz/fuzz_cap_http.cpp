// libFuzzer target: any request head that a local program sends to the loopback server
// must only be accepted or refused with a status, never crash, leak or hit undefined
// behaviour; and an accepted one is always a GET for our host under our secret.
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
    const QByteArray cap(reinterpret_cast<const char*>(date), qsizetype(marime));
    const CapCerere c = ServerLocal::analizeazaCap(cap, port, secret);
    switch (c.refuz) {
    case 0:
        if (!cap.trimmed().startsWith(QByteArray("GET /" + secret.toLatin1() + '/')) || c.antete.value("host") != "127.0.0.1:8080"
            || c.antete.contains("origin") || !c.cale.startsWith('/'))
            std::abort();
        break;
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
