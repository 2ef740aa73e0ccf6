// libFuzzer target: the path a player asks for carries the upstream address as URL-safe
// Base64; any path or text must decode to an address or to nothing, never crash, leak or
// hit undefined behaviour, and every address must survive the trip through a path. What
// decodes goes on to the server's own check of the upstream address, as a request would.
// The seeds (seminte_adresa/) are whole player paths and addresses of every kind.
#include "flux/es_mkv_proxy.h"
#include "flux/flux_sus.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* date, size_t marime)
{
    const QByteArray b(reinterpret_cast<const char*>(date), qsizetype(marime));
    amonte::dinBase64Url(b);
    for (const QString& cerut : {QString::fromUtf8(b), QString::fromLatin1(b)})
        if (const std::optional<QString> sus = EsMkvProxy::original(cerut))
            amonte::adresaPermisa(QUrl(*sus, QUrl::StrictMode));

    const QString text = QString::fromUtf8(b);
    const QString cale = QStringLiteral("/s/es/") + amonte::base64Url(text) + QStringLiteral(".mkv");
    const std::optional<QString> inapoi = EsMkvProxy::original(cale);
    if (!text.isEmpty() && (!inapoi || *inapoi != text))
        std::abort();
    return 0;
}
