#include "nucleu/actualizare/descarcare_actualizare.h"

#include "nucleu/actualizare/anunt_actualizare.h"
#include "nucleu/dosar_privat.h"
#include "nucleu/pe_fir.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/program.h"
#include "nucleu/setari.h"

#include "nucleu/curl_la_cerere.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>

#include "descriptori.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace actualizare {

namespace {

constexpr std::chrono::milliseconds termenAntete {25000};
constexpr qint64 bucata = 256 * 1024;

Limite g_limite;

const QString textIncomplet = QStringLiteral("fișier incomplet");
const QString textAltul = QStringLiteral("fișierul descărcat nu e cel semnat de Ostrel");
const QString textScriere = QStringLiteral("fișierul nu a putut fi scris");
const QString textRetea = QStringLiteral("legătura s-a întrerupt");
const QString textTermen = QStringLiteral("serverul nu a răspuns la timp");

struct Sha256 {
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx {EVP_MD_CTX_new(), EVP_MD_CTX_free};
    bool bun = ctx && EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) == 1;
    void adauga(const char* date, size_t n)
    {
        bun = bun && EVP_DigestUpdate(ctx.get(), date, n) == 1;
    }
    // Lower-case hexadecimal; empty when anything failed.
    QString hex()
    {
        unsigned char d[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        if (!bun || EVP_DigestFinal_ex(ctx.get(), d, &n) != 1)
            return {};
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(d), int(n)).toHex());
    }
};

struct FisierNou {
    int fd = -1;
    QString cale;
};

// A new file 0600, created exclusively (never through an existing name or link), with a fresh
// random name on each collision.
FisierNou creeaza(const QString& dosar)
{
    FisierNou f;
    if (!pregatesteDosarPrivat(dosar))
        return f;
    for (int incercare = 0; incercare < 16 && f.fd < 0; ++incercare) {
        f.cale = QDir(dosar).filePath(numeInstalator());
        f.fd = ::open(QFile::encodeName(f.cale).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      0600);
        if (f.fd < 0 && errno != EEXIST)
            break;
    }
    if (f.fd < 0)
        f.cale.clear();
    return f;
}

// The digest of the file as it is on the disk, read without following a link.
QString digestFisier(const QString& cale)
{
    const int fd = ::open(QFile::encodeName(cale).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {};
    Sha256 h;
    QByteArray b(int(bucata), Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(fd, b.data(), size_t(b.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return {};
        }
        if (n == 0)
            break;
        h.adauga(b.constData(), size_t(n));
    }
    ::close(fd);
    return h.hex();
}

bool scrieTot(int fd, const char* date, qint64 n)
{
    while (n > 0) {
        const ssize_t s = ::write(fd, date, size_t(n));
        if (s < 0 && errno == EINTR)
            continue;
        if (s <= 0)
            return false;
        date += s;
        n -= s;
    }
    return true;
}

// Deletes the file unless it was kept; closes its descriptor if still open.
// Deletes the file unless it was kept; closes its descriptor if still open.
struct Paza {
    int fd = -1;
    QString cale;
    bool pastrat = false;
    ~Paza()
    {
        if (fd >= 0)
            ::close(fd);
        if (!pastrat && !cale.isEmpty())
            ::unlink(QFile::encodeName(cale).constData());
    }
};

// One download, on the worker thread that runs it.
struct Transfer {
    const CurlLaCerere* c = nullptr;
    CURL* e = nullptr;
    int fd = -1;
    Sha256 hash;
    qint64 primit = 0;
    bool scris = true;
    bool corp = false;       // the answer is a 200 whose body goes into the file
    bool stiut = false;      // whether `corp` and the length were read for this answer
    curl_off_t lungime = -1;
    int procent = -1;
    std::function<void(double)> progres;
    Limite limite;
    bool locale = false;
    Anulare anulare;
    std::chrono::steady_clock::time_point start;
    QString motiv; // the bound that ended the transfer, when one did

    // The whole download's deadline, from the size announced (else the cap).
    std::chrono::milliseconds termen() const
    {
        const qint64 marime = lungime >= 0 ? qint64(lungime) : limite.marimeMaxima;
        return limite.termenBaza + std::chrono::milliseconds(marime * 1000 / std::max<qint64>(1, limite.ritmMinim));
    }

    static size_t scrie(char* date, size_t, size_t n, void* eu)
    {
        auto* t = static_cast<Transfer*>(eu);
        if (!t->stiut) {
            t->stiut = true;
            long status = 0;
            t->c->curl_easy_getinfo(t->e, CURLINFO_RESPONSE_CODE, &status);
            t->corp = status == 200;
            t->c->curl_easy_getinfo(t->e, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &t->lungime);
            // Refused at the head, before a byte of it is written.
            if (t->corp && t->lungime > t->limite.marimeMaxima) {
                t->motiv = textPreaMare;
                return 0;
            }
        }
        if (!t->corp)
            return n; // the body of a redirect or an error: not wanted
        if (t->lungime >= 0 && t->primit + qint64(n) > qint64(t->lungime)) {
            t->motiv = textMaiLung;
            return 0;
        }
        if (t->primit + qint64(n) > t->limite.marimeMaxima) {
            t->motiv = textPreaMare;
            return 0;
        }
        if (!scrieTot(t->fd, date, qint64(n))) {
            t->scris = false;
            return 0; // ends the transfer
        }
        t->hash.adauga(date, n);
        t->primit += qint64(n);
        if (t->lungime >= 1 && t->progres) {
            const double v = double(t->primit) / double(t->lungime);
            const int p = int(std::lround(std::min(v, 1.0) * 100));
            if (p != t->procent) {
                t->procent = p;
                t->progres(v);
            }
        }
        return n;
    }

    // Called by libcurl at least once a second, also while it waits: the user's stop and the
    // whole download's deadline.
    static int progresCurl(void* eu, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        auto* t = static_cast<Transfer*>(eu);
        if (t->anulare && t->anulare->load()) {
            t->motiv = textOprita;
            return 1;
        }
        if (std::chrono::steady_clock::now() - t->start > t->termen()) {
            t->motiv = textPreaLent;
            return 1;
        }
        return 0;
    }

    // Called once the connection is made, before the request leaves: the address it reached.
    static int conectat(void* eu, char* ip, char*, int, int)
    {
        auto* t = static_cast<Transfer*>(eu);
        if (ipPermis(QString::fromLatin1(ip), t->locale))
            return CURL_PREREQFUNC_OK;
        t->motiv = textAdresa;
        return CURL_PREREQFUNC_ABORT;
    }
};

bool redirectare(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

struct Rezultat {
    QString eroare;
    bool oprita = false;
    qint64 primit = 0;
    QString inScriere, peDisc;
};

// The whole download, blocking: each hop a new handle of the factory (its trust decided for
// its own host); a redirect to a scheme other than http(s), from https to http, or beyond five
// hops is not followed, and fails with its own status. Then the file is closed and read back.
Rezultat descarcaBlocant(QUrl adresa, int fd, const QString& cale, std::function<void(double)> progres,
                         Limite limite, bool locale, Anulare anulare)
{
    Rezultat r;
    const CurlLaCerere* c = CurlLaCerere::api();
    Transfer t;
    t.c = c;
    t.fd = fd;
    t.progres = std::move(progres);
    t.limite = limite;
    t.locale = locale;
    t.anulare = std::move(anulare);
    t.start = std::chrono::steady_clock::now();
    for (int salt = 0;; ++salt) {
        if (!adresaPermisa(adresa, locale)) {
            r.eroare = textAdresa;
            break;
        }
        CURL* e = c ? PinOstrel::transferNou(adresa) : nullptr;
        if (!e) {
            r.eroare = textRetea;
            break;
        }
        t.e = e;
        t.stiut = false;
        t.corp = false;
        t.lungime = -1;
        c->curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::scrie);
        c->curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        c->curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::progresCurl);
        c->curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
        c->curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        c->curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &Transfer::conectat);
        c->curl_easy_setopt(e, CURLOPT_PREREQDATA, &t);
        c->curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(termenAntete.count()));
        // A body that stops flowing for a minute ends the attempt (the body has no deadline).
        c->curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        c->curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, 60L);
        const CURLcode rc = c->curl_easy_perform(e);
        long status = 0;
        c->curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
        char* spre = nullptr;
        c->curl_easy_getinfo(e, CURLINFO_REDIRECT_URL, &spre);
        const QUrl urmator = spre ? QUrl(QString::fromUtf8(spre), QUrl::StrictMode) : QUrl();
        c->curl_easy_cleanup(e);
        t.e = nullptr;

        if (!t.motiv.isEmpty()) {
            r.eroare = t.motiv;
            r.oprita = t.motiv == textOprita;
            break;
        }
        if (!t.scris) {
            r.eroare = textScriere;
            break;
        }
        if (status == 0) {
            r.eroare = rc == CURLE_OPERATION_TIMEDOUT ? textTermen : textRetea;
            break;
        }
        if (redirectare(status)) {
            const QString schema = urmator.scheme().toLower();
            const bool urmeaza = urmator.isValid() && !urmator.host().isEmpty() && salt < 5
                && (schema == u"https" || (schema == u"http" && adresa.scheme().toLower() != u"https"));
            if (urmeaza) {
                adresa = urmator;
                continue;
            }
        }
        if (status != 200)
            r.eroare = QStringLiteral("HTTP ") + QString::number(status);
        else if (rc != CURLE_OK)
            r.eroare = rc == CURLE_OPERATION_TIMEDOUT ? textTermen : textRetea;
        break;
    }
    r.primit = t.primit;
    r.inScriere = t.hash.hex();
    if (::close(fd) != 0 && r.eroare.isEmpty())
        r.eroare = textScriere;
    if (r.eroare.isEmpty() && r.primit >= marimeMinima)
        r.peDisc = digestFisier(cale);
    return r;
}

} // namespace

Limite limite() { return g_limite; }

void seteazaLimite(const Limite& l) { g_limite = l; }

bool adresaPermisa(const QUrl& adresa, bool locale)
{
    const QString schema = adresa.scheme().toLower();
    if (!adresa.isValid() || (schema != u"https" && schema != u"http") || !adresa.userInfo().isEmpty())
        return false;
    QString gazda = adresa.host().toLower();
    if (gazda.endsWith(u'.'))
        gazda.chop(1);
    if (gazda.isEmpty())
        return false;
    if (locale)
        return true;
    if (gazda == u"localhost" || gazda.endsWith(QLatin1String(".localhost")))
        return false;
    QHostAddress ip;
    // A name is judged by the address it connects to (ipPermis).
    return !ip.setAddress(gazda) || ipPermis(gazda, false);
}

bool ipPermis(const QString& text, bool locale)
{
    QHostAddress ip;
    if (!ip.setAddress(text))
        return false;
    if (locale)
        return true;
    bool v4 = false;
    const quint32 mapat = ip.toIPv4Address(&v4); // also an IPv4 address written as IPv6
    if (v4)
        ip = QHostAddress(mapat);
    static const char* const nepublice[] = {
        "0.0.0.0/8",     "10.0.0.0/8",      "100.64.0.0/10", "127.0.0.0/8", "169.254.0.0/16", "172.16.0.0/12",
        "192.0.0.0/24",  "192.168.0.0/16",  "198.18.0.0/15", "224.0.0.0/3", "::/127",         "64:ff9b:1::/48",
        "fc00::/7",      "fe80::/10",       "fec0::/10",     "ff00::/8",
    };
    for (const char* retea : nepublice)
        if (ip.isInSubnet(QHostAddress::parseSubnet(QLatin1String(retea))))
            return false;
    return true;
}

QString dosarInstalatoare()
{
    return QDir(Program::dosarTemporar()).filePath(QStringLiteral("actualizari"));
}

QCoro::Task<QString> descarcaInstalator(QUrl adresa, QString sha256, QString dosar, Progres progres,
                                        Anulare anulare)
{
    const bool locale = Setari::text(QStringLiteral("actualizare/adrese_locale")).trimmed() == u"1";
    if (!adresaPermisa(adresa, locale))
        throw EsecDescarcare(textAdresa);
    auto creare = peFir<FisierNou>(*QThreadPool::globalInstance(), [dosar] { return creeaza(dosar); });
    const FisierNou nou = co_await creare;
    Paza paza;
    paza.cale = nou.cale;
    if (nou.fd < 0)
        throw EsecDescarcare(textScriere);

    // The transfer, the writes and both digests on a worker thread; the fractions come back to
    // this thread, each whole percentage once, and are dropped if this call has gone.
    auto aici = std::make_shared<QObject>();
    std::function<void(double)> spreAici;
    bool cuProgres = false;
    if (progres) {
        std::weak_ptr<QObject> slab = aici;
        spreAici = [slab, progres, &cuProgres](double v) {
            if (auto o = slab.lock())
                QMetaObject::invokeMethod(
                    o.get(),
                    [slab, progres, v, &cuProgres] {
                        if (!slab.expired()) {
                            cuProgres = true;
                            progres(v);
                        }
                    },
                    Qt::QueuedConnection);
        };
    }
    const QString cale = nou.cale;
    const int fd = nou.fd;
    auto lucru = peFir<Rezultat>(*QThreadPool::globalInstance(), [adresa, fd, cale, spreAici, l = g_limite, locale,
                                                                   anulare] {
        return descarcaBlocant(adresa, fd, cale, spreAici, l, locale, anulare);
    });
    const Rezultat r = co_await lucru;
    QCoreApplication::sendPostedEvents(aici.get()); // the last fractions, before "none"
    aici.reset();
    if (!r.eroare.isEmpty())
        throw EsecDescarcare(r.eroare, r.oprita);
    // The received length is not compared with the announced one: the digest decides.
    if (r.primit < marimeMinima)
        throw EsecDescarcare(textIncomplet);
    if (cuProgres)
        progres(std::nullopt);
    if (r.inScriere.isEmpty() || r.inScriere != sha256 || r.peDisc != sha256)
        throw EsecDescarcare(textAltul);
    if (::chmod(QFile::encodeName(cale).constData(), 0700) != 0)
        throw EsecDescarcare(textScriere);
    paza.pastrat = true;
    co_return cale;
}

bool pornesteInstalator(const QString& cale, qint64* pid)
{
    // The installer inherits its standard descriptors only: not the streams' connections.
    platforma::inchideLaExec();
    return QProcess::startDetached(cale, comutatoareInstalator(), QFileInfo(cale).absolutePath(), pid);
}

} // namespace actualizare
