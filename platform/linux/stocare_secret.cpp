#include "stocare_secret.h"

#include <QPromise>
#include <QRunnable>

#include <libsecret/secret.h>
#include <sys/random.h>

#include <cerrno>
#include <memory>

namespace platforma {

namespace {

constexpr int lungimeCheie = 32;

const SecretSchema schemaCheie = {
    "ro.ostrel.StocareCriptata",
    SECRET_SCHEMA_NONE,
    {
        {"fisier", SECRET_SCHEMA_ATTRIBUTE_STRING},
        {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
    },
    0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

void sterge(QByteArray& b)
{
    b.fill('\0');
    b.clear();
}

QString mesaj(GError* e)
{
    return e ? QString::fromUtf8(e->message) : QStringLiteral("eroare necunoscută");
}

// Looks the key up. Returns true when the Secret Service answered: `cheie` then holds the
// key, or stays empty when there is none (or the item holds something that is not a key).
bool cauta(const QByteArray& fisier, GCancellable* anulare, QByteArray& cheie, QString& eroare)
{
    GError* e = nullptr;
    gchar* text = secret_password_lookup_sync(&schemaCheie, anulare, &e, "fisier", fisier.constData(),
                                              nullptr);
    if (e) {
        eroare = mesaj(e);
        g_error_free(e);
        return false;
    }
    if (text) {
        QByteArray b64(text);
        secret_password_free(text);
        auto r = QByteArray::fromBase64Encoding(b64, QByteArray::AbortOnBase64DecodingErrors);
        sterge(b64);
        if (r && r.decoded.size() == lungimeCheie)
            cheie = r.decoded;
        sterge(r.decoded);
    }
    return true;
}

bool aleator(char* b, size_t n)
{
    size_t luat = 0;
    while (luat < n) {
        const ssize_t r = getrandom(b + luat, n - luat, 0);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        luat += size_t(r);
    }
    return true;
}

} // namespace

StocareSecretLinux::StocareSecretLinux() : anulare_(g_cancellable_new())
{
    // One request at a time: two first uses must not create two different keys.
    fir_.setMaxThreadCount(1);
}

StocareSecretLinux::~StocareSecretLinux()
{
    g_cancellable_cancel(anulare_);
    fir_.waitForDone();
    g_object_unref(anulare_);
}

const SecretSchema* StocareSecretLinux::schema() { return &schemaCheie; }

bool StocareSecretLinux::disponibil() const { return stare_.load() >= 0; }

QFuture<CheieStocare> StocareSecretLinux::cheie(const QString& fisier)
{
    QMutexLocker l(&mutex_);
    // A key obtained (or being obtained) for the same file is reused; a failed attempt is
    // not, so a Secret Service that appears or unlocks later is found by the next request.
    if (fisier == fisier_ && cerere_.isValid()) {
        if (!cerere_.isFinished())
            return cerere_;
        if (cerere_.resultCount() > 0 && cerere_.result().valida())
            return cerere_;
    }
    auto promisiune = std::make_shared<QPromise<CheieStocare>>();
    promisiune->start();
    fisier_ = fisier;
    cerere_ = promisiune->future();
    GCancellable* anulare = anulare_;
    std::atomic<int>* stare = &stare_;
    fir_.start(QRunnable::create([promisiune, fisier, anulare, stare] {
        CheieStocare r = obtine(fisier, anulare);
        stare->store(r.valida() ? 1 : -1);
        promisiune->addResult(std::move(r));
        promisiune->finish();
    }));
    return cerere_;
}

CheieStocare StocareSecretLinux::obtine(const QString& fisier, GCancellable* anulare)
{
    CheieStocare r;
    if (fisier.isEmpty()) {
        r.eroare = QStringLiteral("stocarea nu are fișier");
        return r;
    }
    const QByteArray f = fisier.toUtf8();
    if (!cauta(f, anulare, r.cheie, r.eroare))
        return r;
    if (r.valida())
        return r;

    // First use (or an item that holds no usable key): make one and keep it.
    QByteArray nou(lungimeCheie, '\0');
    if (!aleator(nou.data(), size_t(nou.size()))) {
        r.eroare = QStringLiteral("nu se pot genera octeți aleatori");
        return r;
    }
    QByteArray b64 = nou.toBase64();
    sterge(nou);
    const QByteArray eticheta = QStringLiteral("Cheia datelor locale criptate (%1)").arg(fisier).toUtf8();
    GError* e = nullptr;
    const gboolean ok = secret_password_store_sync(&schemaCheie, SECRET_COLLECTION_DEFAULT, eticheta.constData(),
                                                   b64.constData(), anulare, &e, "fisier", f.constData(),
                                                   nullptr);
    sterge(b64);
    if (!ok || e) {
        r.eroare = QStringLiteral("cheia nu poate fi păstrată: ") + mesaj(e);
        if (e)
            g_error_free(e);
        return r;
    }
    // Read it back rather than trusting the one just made: when another instance made its
    // own key meanwhile, both end up using the one the Secret Service kept.
    if (!cauta(f, anulare, r.cheie, r.eroare))
        return r;
    if (!r.valida())
        r.eroare = QStringLiteral("cheia păstrată nu poate fi citită");
    return r;
}

} // namespace platforma
