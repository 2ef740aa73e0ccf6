#include "nucleu/actualizare/descarcare_actualizare.h"

#include "nucleu/actualizare/anunt_actualizare.h"
#include "nucleu/dosar_privat.h"
#include "nucleu/pe_fir.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/program.h"

#include <QCoroFuture>
#include <QCoroNetworkReply>
#include <QCoroSignal>
#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QProcess>

#include <openssl/evp.h>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace actualizare {

namespace {

constexpr std::chrono::milliseconds termenAntete {25000};
constexpr qint64 bucata = 256 * 1024;
constexpr qint64 tamponRaspuns = 1024 * 1024;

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

struct Sterge {
    void operator()(QNetworkReply* r) const
    {
        if (r) {
            if (!r->isFinished())
                r->abort();
            r->deleteLater();
        }
    }
};

} // namespace

QString dosarInstalatoare()
{
    return QDir(Program::dosarTemporar()).filePath(QStringLiteral("actualizari"));
}

QCoro::Task<QString> descarcaInstalator(QUrl adresa, QString sha256, QString dosar, Progres progres)
{
    auto creare = peFir<FisierNou>(*QThreadPool::globalInstance(), [dosar] { return creeaza(dosar); });
    const FisierNou nou = co_await creare;
    Paza paza;
    paza.fd = nou.fd;
    paza.cale = nou.cale;
    if (nou.fd < 0)
        throw EsecDescarcare(textScriere);

    std::unique_ptr<QNetworkReply, Sterge> r(
        co_await PinOstrel::deschideFlux(QNetworkRequest(adresa), 5, termenAntete, tamponRaspuns));
    if (!r)
        throw EsecDescarcare(textRetea);
    const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0)
        throw EsecDescarcare(r->error() == QNetworkReply::OperationCanceledError ? textTermen : textRetea);
    if (status != 200)
        throw EsecDescarcare(QStringLiteral("HTTP ") + QString::number(status));

    bool ok = false;
    const qint64 lungime = r->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    const bool cuLungime = ok && lungime >= 1;
    std::optional<double> ultim;
    qint64 primit = 0;
    bool scris = true;
    Sha256 hash;
    QByteArray tampon(int(bucata), Qt::Uninitialized);
    auto citeste = [&] {
        while (scris && r->bytesAvailable() > 0) {
            const qint64 n = r->read(tampon.data(), tampon.size());
            if (n <= 0)
                break;
            scris = scrieTot(paza.fd, tampon.constData(), n);
            hash.adauga(tampon.constData(), size_t(n));
            primit += n;
            if (cuLungime) {
                const double v = double(primit) / double(lungime);
                if (ultim != v) {
                    ultim = v;
                    if (progres)
                        progres(v);
                }
            }
        }
    };
    {
        QObject ascultare; // the connection ends with this scope
        QObject::connect(r.get(), &QNetworkReply::readyRead, &ascultare, citeste);
        citeste();
        if (!r->isFinished())
            co_await qCoro(r.get(), &QNetworkReply::finished);
        citeste();
    }
    if (!scris)
        throw EsecDescarcare(textScriere);
    if (r->error() != QNetworkReply::NoError)
        throw EsecDescarcare(textRetea);
    r.reset();
    const int fd = std::exchange(paza.fd, -1);
    if (::close(fd) != 0)
        throw EsecDescarcare(textScriere);
    // The received length is not compared with the announced one: the digest decides.
    if (primit < marimeMinima)
        throw EsecDescarcare(textIncomplet);

    if (ultim && progres)
        progres(std::nullopt);
    const QString inScriere = hash.hex();
    const QString cale = paza.cale;
    auto citire = peFir<QString>(*QThreadPool::globalInstance(), [cale] { return digestFisier(cale); });
    const QString peDisc = co_await citire;
    if (inScriere.isEmpty() || inScriere != sha256 || peDisc != sha256)
        throw EsecDescarcare(textAltul);
    if (::chmod(QFile::encodeName(cale).constData(), 0700) != 0)
        throw EsecDescarcare(textScriere);
    paza.pastrat = true;
    co_return cale;
}

bool pornesteInstalator(const QString& cale, qint64* pid)
{
    return QProcess::startDetached(cale, comutatoareInstalator(), QFileInfo(cale).absolutePath(), pid);
}

} // namespace actualizare
