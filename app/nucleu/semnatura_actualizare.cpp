#include "nucleu/semnatura_actualizare.h"

#include "nucleu/program.h"
#include "nucleu/setari.h"

#include <QByteArray>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/obj_mac.h>
#include <openssl/params.h>

#include <memory>

namespace {

template <auto eliberare>
struct Eliberator {
    template <typename T>
    void operator()(T* p) const { eliberare(p); }
};
using BnPtr = std::unique_ptr<BIGNUM, Eliberator<BN_free>>;
using SigPtr = std::unique_ptr<ECDSA_SIG, Eliberator<ECDSA_SIG_free>>;
using PkeyPtr = std::unique_ptr<EVP_PKEY, Eliberator<EVP_PKEY_free>>;
using PkeyCtxPtr = std::unique_ptr<EVP_PKEY_CTX, Eliberator<EVP_PKEY_CTX_free>>;
using MdCtxPtr = std::unique_ptr<EVP_MD_CTX, Eliberator<EVP_MD_CTX_free>>;
using GrupPtr = std::unique_ptr<EC_GROUP, Eliberator<EC_GROUP_free>>;

constexpr int lungimePunct = 65; // 04, X, Y

// Standard Base64 with its padding; line breaks, blanks, the URL-safe alphabet and a
// missing padding are all refused.
bool dinBase64(const QString& text, QByteArray& octeti)
{
    const QByteArray ascii = text.toLatin1();
    if (ascii.size() != text.size() || ascii.size() % 4 != 0)
        return false;
    auto r = QByteArray::fromBase64Encoding(ascii, QByteArray::AbortOnBase64DecodingErrors);
    if (r.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
        return false;
    octeti = std::move(r.decoded);
    return true;
}

int cifraHex(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// The key text, two characters at a time; anything but 130 hexadecimal characters
// giving an uncompressed point is refused.
bool punctDinHex(const QString& text, unsigned char (&punct)[lungimePunct])
{
    if (text.size() != 2 * lungimePunct)
        return false;
    for (int i = 0; i < lungimePunct; ++i) {
        const int hi = cifraHex(text[2 * i]);
        const int lo = cifraHex(text[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        punct[i] = static_cast<unsigned char>(hi * 16 + lo);
    }
    return punct[0] == 0x04;
}

// Decodes the point on P-256; a point off the curve does not decode.
PkeyPtr cheiePublica(const QString& hex)
{
    unsigned char punct[lungimePunct];
    if (!punctDinHex(hex, punct))
        return {};
    char grup[] = SN_X9_62_prime256v1;
    OSSL_PARAM parametri[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_PKEY_PARAM_GROUP_NAME, grup, 0),
        OSSL_PARAM_construct_octet_string(OSSL_PKEY_PARAM_PUB_KEY, punct, sizeof punct),
        OSSL_PARAM_construct_end(),
    };
    PkeyCtxPtr ctx(EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr));
    if (!ctx || EVP_PKEY_fromdata_init(ctx.get()) != 1)
        return {};
    EVP_PKEY* brut = nullptr;
    if (EVP_PKEY_fromdata(ctx.get(), &brut, EVP_PKEY_PUBLIC_KEY, parametri) != 1)
        return {};
    PkeyPtr cheie(brut);
    // Import already refuses a point off the curve; the full public check costs little
    // and does not depend on how the provider imports.
    PkeyCtxPtr verificare(EVP_PKEY_CTX_new_from_pkey(nullptr, cheie.get(), nullptr));
    if (!verificare || EVP_PKEY_public_check(verificare.get()) != 1)
        return {};
    return cheie;
}

// One INTEGER of the signature value: tag 02, one length byte taken as it is, then that
// many bytes read as an unsigned big-endian magnitude (a leading zero byte is harmless).
bool citesteIntreg(const QByteArray& d, qsizetype& poz, BnPtr& valoare)
{
    if (poz >= d.size() || static_cast<unsigned char>(d[poz]) != 0x02)
        return false;
    ++poz;
    if (poz >= d.size())
        return false;
    const qsizetype k = static_cast<unsigned char>(d[poz]);
    ++poz;
    if (k > d.size() - poz)
        return false;
    // The bytes are taken here, one by one, rather than by OpenSSL straight from the
    // buffer: a memory checker then sees every byte this reading touches.
    unsigned char magnitudine[255];
    for (qsizetype i = 0; i < k; ++i)
        magnitudine[i] = static_cast<unsigned char>(d[poz + i]);
    poz += k;
    valoare.reset(BN_bin2bn(magnitudine, int(k), nullptr));
    return valoare != nullptr;
}

// r and s from the decoded signature. The SEQUENCE length is skipped, not checked, and
// whatever follows s is ignored.
bool citesteSemnatura(const QByteArray& d, BnPtr& r, BnPtr& s)
{
    if (d.size() < 2 || static_cast<unsigned char>(d[0]) != 0x30)
        return false;
    const unsigned char lungime = static_cast<unsigned char>(d[1]);
    qsizetype poz = 2;
    if (lungime & 0x80)
        poz += lungime & 0x7f;
    return citesteIntreg(d, poz, r) && citesteIntreg(d, poz, s);
}

bool inIntervalOrdin(const BIGNUM* v, const BIGNUM* n)
{
    return !BN_is_zero(v) && !BN_is_negative(v) && BN_cmp(v, n) < 0;
}

bool verifica(const QByteArray& mesaj, const QByteArray& semnatura, const QString& cheieHex)
{
    BnPtr r, s;
    if (!citesteSemnatura(semnatura, r, s))
        return false;

    GrupPtr grup(EC_GROUP_new_by_curve_name(NID_X9_62_prime256v1));
    if (!grup)
        return false;
    const BIGNUM* n = EC_GROUP_get0_order(grup.get());
    if (!inIntervalOrdin(r.get(), n) || !inIntervalOrdin(s.get(), n))
        return false;

    PkeyPtr cheie = cheiePublica(cheieHex);
    if (!cheie)
        return false;

    // Both numbers are below n now, so the canonical encoding is short and exact.
    SigPtr sig(ECDSA_SIG_new());
    if (!sig || ECDSA_SIG_set0(sig.get(), r.get(), s.get()) != 1)
        return false;
    r.release();
    s.release();
    unsigned char* der = nullptr;
    const int lungimeDer = i2d_ECDSA_SIG(sig.get(), &der);
    if (lungimeDer <= 0)
        return false;
    std::unique_ptr<unsigned char, void (*)(unsigned char*)> derPtr(der, [](unsigned char* p) { OPENSSL_free(p); });

    MdCtxPtr md(EVP_MD_CTX_new());
    if (!md || EVP_DigestVerifyInit_ex(md.get(), nullptr, "SHA256", nullptr, nullptr, cheie.get(), nullptr) != 1)
        return false;
    return EVP_DigestVerify(md.get(), der, size_t(lungimeDer),
                            reinterpret_cast<const unsigned char*>(mesaj.constData()), size_t(mesaj.size()))
        == 1;
}

} // namespace

bool semnaturaActualizareValida(qint64 build, const QString& sha256, const QString& semn,
                                const QString& cheiePublicaHex, const QString& platforma)
{
    bool rezultat = false;
    try {
        // The build goes into the message in decimal without a sign: a negative number
        // has no such form and cannot be a signed announcement.
        QByteArray semnatura;
        if (build >= 0 && dinBase64(semn, semnatura)) {
            const QByteArray mesaj = (platforma + u'|' + QString::number(build) + u'|' + sha256).toUtf8();
            rezultat = verifica(mesaj, semnatura, cheiePublicaHex);
        }
    } catch (...) {
        rezultat = false;
    }
    // A refused signature leaves reasons in this thread's OpenSSL error queue; they are
    // of no use to anyone and would be mistaken for the cause of a later failure.
    ERR_clear_error();
    return rezultat;
}

bool semnaturaActualizareValida(qint64 build, const QString& sha256, const QString& semn)
{
    try {
        return semnaturaActualizareValida(build, sha256, semn,
                                          Setari::text(QString::fromLatin1(cheiePublicaActualizare)),
                                          QString::fromLatin1(Program::platforma));
    } catch (...) {
        return false;
    }
}

QCoro::Task<bool> Fisiere::ecranCompletPermis()
{
    co_return true;
}
