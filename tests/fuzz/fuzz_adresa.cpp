// libFuzzer target: the path a player asks for carries the upstream address as URL-safe
// Base64; any path or text must decode to an address or to nothing, never crash, leak or
// hit undefined behaviour, and every address must survive the trip through a path.
#include "flux/es_mkv_proxy.h"
#include "flux/flux_sus.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* date, size_t marime)
{
    const QByteArray b(reinterpret_cast<const char*>(date), qsizetype(marime));
    amonte::dinBase64Url(b);
    EsMkvProxy::original(QString::fromUtf8(b));
    EsMkvProxy::original(QString::fromLatin1(b));

    const QString text = QString::fromUtf8(b);
    const QString cale = QStringLiteral("/s/es/") + amonte::base64Url(text) + QStringLiteral(".mkv");
    const std::optional<QString> inapoi = EsMkvProxy::original(cale);
    if (!text.isEmpty() && (!inapoi || *inapoi != text))
        std::abort();
    return 0;
}
