/*
 * Turns a PIN into a salted digest and wrong tries into growing pauses, keeping no state between
 * calls. A later check needs the same salt, so that pinAmprenta repeats the text amprenteEgale
 * compares. The failure count and lock-out end travel as JSON between scrieStare and citesteStare,
 * with the current time passed in by the caller.
 */
#include "nucleu/reguli_pin.h"

#include <algorithm>

#include <QJsonDocument>
#include <QJsonObject>

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace blocare {

QString sareNoua()
{
    unsigned char b[16];
    // On failure the salt is an empty string, which pinAmprenta would accept, so callers must test
    // for it.
    if (RAND_bytes(b, sizeof b) != 1)
        return {};
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(b), sizeof b).toBase64());
}

QString pinAmprenta(const QString& sare, const QString& pin)
{
    const QByteArray intrare = (sare + u'|' + pin).toUtf8();
    unsigned char d[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(intrare.constData()), size_t(intrare.size()), d);
    // Starts at 1 because the salted hash above is the first of 20000 rounds; changing the count
    // invalidates every stored digest.
    for (int i = 1; i < 20000; ++i)
        SHA256(d, sizeof d, d);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(d), sizeof d).toBase64());
}

bool formaPin(const QString& pin)
{
    if (pin.size() < 4 || pin.size() > 8)
        return false;
    return std::all_of(pin.begin(), pin.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool amprenteEgale(const QString& a, const QString& b)
{
    // Two empty digests compare unequal, so a missing one never matches.
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    // The lengths of Base64 digests are public; only the contents must not leak through timing.
    return x.size() == y.size() && !x.isEmpty() && CRYPTO_memcmp(x.constData(), y.constData(), size_t(x.size())) == 0;
}

int pauzaDupa(int gresite)
{
    if (gresite <= 0 || gresite % 5 != 0)
        return 0;
    // 5 wrong tries give 30 s, 10 give 60, 25 give 480; at 30, k is 5 and 960 is cut to 900.
    const int k = std::min(std::max(gresite / 5 - 1, 0), 5);
    return std::min(30 << k, pauzaMaxima);
}

QString scrieStare(const StarePin& s)
{
    QJsonObject o {{QStringLiteral("g"), s.gresite},
                   {QStringLiteral("p"), s.blocatPana ? double(s.blocatPana->toMSecsSinceEpoch()) : 0.0}};
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

StarePin citesteStare(const QString& text, const QDateTime& acum)
{
    StarePin s;
    const QJsonDocument d = QJsonDocument::fromJson(text.toUtf8());
    if (!d.isObject())
        return s;
    const QJsonObject o = d.object();
    const double g = o.value(QStringLiteral("g")).toDouble();
    s.gresite = (g >= 0 && g < 1e9) ? int(g) : 0;
    const double p = o.value(QStringLiteral("p")).toDouble();
    // The bounds keep the cast to qint64 in range.
    if (p > 0 && p < 1e15) {
        const QDateTime pana = QDateTime::fromMSecsSinceEpoch(qint64(p));
        if (pana > acum)
            s.blocatPana = std::min(pana, acum.addSecs(pauzaMaxima));
    }
    return s;
}

int pauzaSecunde(const std::optional<QDateTime>& blocatPana, const QDateTime& acum)
{
    if (!blocatPana)
        return 0;
    const qint64 ms = acum.msecsTo(*blocatPana);
    // Exactly 30000 ms left gives 31, 29999 gives 30.
    return int(ms / 1000) + 1;
}

} // namespace blocare
