// libFuzzer target: arbitrary signatures, key texts and digests must only ever give an
// answer, never a crash, a leak or undefined behaviour.
#include "nucleu/semnatura_actualizare.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace {
// The base point of P-256: a valid public point, so signatures reach the verification.
const QString cheieValida = QStringLiteral(
    "046b17d1f2e12c4247f8bce6e563a440f277037d812deb33a0f4a13945d898c296"
    "4fe342e2fe1a7f9b8ee7eb4a7c0f9e162bce33576b315ececbb6406837bf51f5");
const QString digest = QStringLiteral("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08");
const QString linux_ = QStringLiteral("linux");
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* date, size_t marime)
{
    if (marime < 2)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(date + 2), qsizetype(marime - 2));
    const qint64 build = qint64(date[1]) - 16;
    switch (date[0] % 4) {
    case 0: // any DER value, well-formed Base64
        semnaturaActualizareValida(build, digest, QString::fromLatin1(rest.toBase64()), cheieValida, linux_);
        break;
    case 1: // any text as the signature
        semnaturaActualizareValida(build, digest, QString::fromUtf8(rest), cheieValida, linux_);
        break;
    case 2: // any key text, then a DER value
        semnaturaActualizareValida(build, digest, QString::fromLatin1(rest.mid(130).toBase64()),
                                   QString::fromLatin1(rest.left(130)), linux_);
        break;
    default: // any digest text, then a DER value
        semnaturaActualizareValida(build, QString::fromUtf8(rest.left(64)),
                                   QString::fromLatin1(rest.mid(64).toBase64()), cheieValida, linux_);
        break;
    }
    return 0;
}
