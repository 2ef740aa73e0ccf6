#include "nucleu/store.h"

#include "nucleu/dosar_privat.h"

#include "nucleu/program.h"
#include "nucleu/raport.h"
#include "servicii.h"

#include <QCoro/QCoroFuture>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPromise>
#include <QThreadPool>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString contextScriere = QStringLiteral("stocare securizată: scriere");

// ---- file format ------------------------------------------------------------------------

constexpr char antet[8] = {'O', 'S', 'T', 'S', 'T', 'O', 'R', 1};
constexpr int lungimeAntet = 8;
constexpr int lungimeNonce = 12;
constexpr int lungimeEticheta = 16;
constexpr int lungimeCheie = 32;

struct Cifru {
    EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
    ~Cifru() { EVP_CIPHER_CTX_free(c); }
};

// ---- the store's state --------------------------------------------------------------------

struct Stare {
    platforma::StocareCriptata* serviciu = nullptr;
    QString fisier;
};

Stare& stare()
{
    static Stare s;
    return s;
}

// One thread, so the operations run in the order they were asked for.
QThreadPool& fir()
{
    static QThreadPool p;
    static const bool gata = [] {
        p.setMaxThreadCount(1);
        return true;
    }();
    Q_UNUSED(gata);
    return p;
}

template <class R> QFuture<R> pePista(std::function<R()> lucru)
{
    auto promisiune = std::make_shared<QPromise<R>>();
    promisiune->start();
    QFuture<R> f = promisiune->future();
    fir().start([promisiune, lucru] {
        promisiune->addResult(lucru());
        promisiune->finish();
    });
    return f;
}

QString textEroare(int e)
{
    char b[256];
    return QString::fromLocal8Bit(strerror_r(e, b, sizeof b));
}

// Waits (on the store's thread) for the platform's answer about the key.
platforma::CheieStocare asteaptaCheie(QFuture<platforma::CheieStocare> f)
{
    f.waitForFinished();
    if (f.isCanceled() || f.resultCount() == 0)
        return {{}, QStringLiteral("cererea cheii a fost abandonată")};
    return f.result();
}

// ---- the file on the disk -----------------------------------------------------------------

enum class Gasit {
    Absent,   // no file yet
    Continut, // a regular file, read whole
    Strain,   // something that cannot be our file: a link, a device, a folder, too large
    Eroare,   // our file may be there but cannot be read now
};

struct Citit {
    Gasit gasit = Gasit::Absent;
    QByteArray continut;
    QString eroare;
};

Citit citesteFisier(const QString& cale)
{
    Citit r;
    const QByteArray c = QFile::encodeName(cale);
    // O_NOFOLLOW: a link planted in the file's place is never read through. O_NONBLOCK: a
    // planted FIFO cannot hang the store.
    const int fd = ::open(c.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            r.gasit = Gasit::Absent;
        else if (errno == ELOOP)
            r.gasit = Gasit::Strain;
        else {
            r.gasit = Gasit::Eroare;
            r.eroare = QStringLiteral("fișierul stocării nu poate fi deschis: ") + textEroare(errno);
        }
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > FisierStore::marimeMaxima) {
        ::close(fd);
        r.gasit = Gasit::Strain;
        return r;
    }
    QByteArray b;
    b.resize(qsizetype(st.st_size) + 1);
    qsizetype citit = 0;
    for (;;) {
        if (citit == b.size()) {
            if (b.size() > FisierStore::marimeMaxima)
                break;
            b.resize(qMin<qsizetype>(b.size() * 2, FisierStore::marimeMaxima + 1));
        }
        const ssize_t n = ::read(fd, b.data() + citit, size_t(b.size() - citit));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            r.gasit = Gasit::Eroare;
            r.eroare = QStringLiteral("fișierul stocării nu poate fi citit: ") + textEroare(e);
            return r;
        }
        if (n == 0)
            break;
        citit += n;
    }
    ::close(fd);
    if (citit > FisierStore::marimeMaxima) {
        r.gasit = Gasit::Strain;
        return r;
    }
    b.truncate(citit);
    r.gasit = Gasit::Continut;
    r.continut = b;
    return r;
}

// Creates the missing folders of `d`, private to the user.
bool creeazaDosar(const QByteArray& d)
{
    struct stat st {};
    if (::stat(d.constData(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const qsizetype bara = d.lastIndexOf('/');
    if (bara > 0 && !creeazaDosar(d.left(bara)))
        return false;
    return ::mkdir(d.constData(), 0700) == 0 || errno == EEXIST;
}

// Replaces the file atomically: a new private file beside it, then a rename over it. The
// rename replaces whatever stands at the path (a planted link included) without following it.
QString inlocuiesteFisier(const QString& cale, const QByteArray& date)
{
    const QFileInfo info(cale);
    const QByteArray dosar = QFile::encodeName(info.absolutePath());
    if (!creeazaDosar(dosar))
        return QStringLiteral("dosarul stocării nu poate fi creat: ") + textEroare(errno);
    QByteArray temporar;
    int fd = -1;
    for (int incercare = 0; fd < 0 && incercare < 3; ++incercare) {
        temporar = dosar + "/." + QFile::encodeName(info.fileName()) + ".XXXXXX";
        // mkostemp creates the file exclusively (never through a link) with mode 0600.
        fd = ::mkostemp(temporar.data(), O_CLOEXEC);
        if (fd < 0)
            return QStringLiteral("fișierul temporar al stocării nu poate fi creat: ") + textEroare(errno);
        // Locked while it is written, so that a store opening in another process leaves it
        // alone. Another process may have taken it for a dead writer's in the moment before
        // the lock: then it is gone, and a new one is made.
        struct stat st {};
        if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0)
        return QStringLiteral("fișierul temporar al stocării nu poate fi creat: ") + textEroare(errno);
    QString eroare;
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0 || !scrieTot(fd, date) || ::fsync(fd) != 0)
        eroare = QStringLiteral("fișierul stocării nu poate fi scris: ") + textEroare(errno);
    if (::close(fd) != 0 && eroare.isEmpty())
        eroare = QStringLiteral("fișierul stocării nu poate fi scris: ") + textEroare(errno);
    if (eroare.isEmpty() && ::rename(temporar.constData(), QFile::encodeName(cale).constData()) != 0)
        eroare = QStringLiteral("fișierul stocării nu poate fi înlocuit: ") + textEroare(errno);
    if (!eroare.isEmpty()) {
        ::unlink(temporar.constData());
        return eroare;
    }
    // Make the rename itself durable.
    const int d = ::open(dosar.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    return {};
}

// Removes the temporaries that writers killed in the middle of a write left beside the file
// (".<name>.XXXXXX"). Only regular files owned by this user, never through a link, and none
// that a living writer holds locked.
void curataTemporare(const QString& cale)
{
    const QFileInfo info(cale);
    const int d = ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d < 0)
        return;
    DIR* dir = ::fdopendir(::fcntl(d, F_DUPFD_CLOEXEC, 0));
    if (!dir) {
        ::close(d);
        return;
    }
    const QByteArray prefix = "." + QFile::encodeName(info.fileName()) + ".";
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray nume(e->d_name);
        if (nume.size() != prefix.size() + 6 || !nume.startsWith(prefix))
            continue;
        const bool tipar = std::all_of(nume.cbegin() + prefix.size(), nume.cend(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        });
        if (!tipar)
            continue;
        const int fd = ::openat(d, nume.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue; // a link (ELOOP), or gone meanwhile
        struct stat deschis {}, acum {};
        if (::fstat(fd, &deschis) == 0 && S_ISREG(deschis.st_mode) && deschis.st_uid == ::geteuid()
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && ::fstatat(d, nume.constData(), &acum, AT_SYMLINK_NOFOLLOW) == 0 && acum.st_dev == deschis.st_dev
            && acum.st_ino == deschis.st_ino)
            ::unlinkat(d, nume.constData(), 0);
        ::close(fd);
    }
    ::closedir(dir);
    ::close(d);
}

// ---- the operations, on the store's thread ------------------------------------------------

QString citesteValoare(const QFuture<platforma::CheieStocare>& viitor, const QString& cale, const QString& cheie)
{
    const platforma::CheieStocare k = asteaptaCheie(viitor);
    if (!k.valida())
        return {};
    const Citit f = citesteFisier(cale);
    if (f.gasit != Gasit::Continut)
        return {};
    const auto valori = FisierStore::decripteaza(k.cheie, f.continut);
    return valori ? valori->value(cheie) : QString();
}

// Returns the failure's text, or "" on success.
QString schimbaValoare(const QFuture<platforma::CheieStocare>& viitor, const QString& cale, const QString& cheie,
                       const std::function<QString(const QString&)>& schimba)
{
    const platforma::CheieStocare k = asteaptaCheie(viitor);
    if (!k.valida())
        return QStringLiteral("stocarea securizată nu este disponibilă: ") + k.eroare;
    const Citit f = citesteFisier(cale);
    if (f.gasit == Gasit::Eroare)
        return f.eroare; // the values may still be there: never overwrite what was not read
    // A damaged file, a foreign one or one made under another key holds nothing of ours:
    // it reads as empty and this write replaces it.
    std::optional<QMap<QString, QString>> vechi;
    if (f.gasit == Gasit::Continut)
        vechi = FisierStore::decripteaza(k.cheie, f.continut);
    QMap<QString, QString> valori = vechi.value_or(QMap<QString, QString>());

    const QString nou = schimba(valori.value(cheie));
    if (nou.isEmpty())
        valori.remove(cheie);
    else
        valori.insert(cheie, nou);
    if ((vechi && *vechi == valori) || (f.gasit == Gasit::Absent && valori.isEmpty()))
        return {};

    const QByteArray date = FisierStore::cripteaza(k.cheie, valori);
    if (date.isEmpty())
        return QStringLiteral("valorile stocării nu pot fi criptate");
    // A file the reader would refuse as too large would hide every value and be replaced,
    // with all of them lost, by the next write.
    if (date.size() > FisierStore::marimeMaxima)
        return QStringLiteral("valorile stocării depășesc mărimea permisă a fișierului");
    return inlocuiesteFisier(cale, date);
}

QCoro::Task<> scrie(QString cheie, std::function<QString(const QString&)> schimba, QString operatie)
{
    const Stare s = stare();
    QString eroare;
    if (!s.serviciu) {
        eroare = QStringLiteral("stocarea securizată nu este disponibilă: lipsește serviciul platformei");
    } else {
        const QFuture<platforma::CheieStocare> viitor = s.serviciu->cheie(s.fisier);
        const QString cale = s.fisier;
        const QFuture<QString> f = pePista<QString>([viitor, cale, cheie, schimba] {
            return schimbaValoare(viitor, cale, cheie, schimba);
        });
        eroare = co_await f;
    }
    if (!eroare.isEmpty())
        Raport::eroare(eroare, QStringLiteral("%1(\"%2\")").arg(operatie, cheie), contextScriere);
}

} // namespace

// ---- FisierStore ----------------------------------------------------------------------------

QByteArray FisierStore::cripteaza(const QByteArray& cheie, const QMap<QString, QString>& valori)
{
    if (cheie.size() != lungimeCheie)
        return {};
    QJsonObject o;
    for (auto i = valori.cbegin(); i != valori.cend(); ++i)
        o.insert(i.key(), i.value());
    const QByteArray text = QJsonDocument(o).toJson(QJsonDocument::Compact);

    QByteArray r(lungimeAntet + lungimeNonce + text.size() + lungimeEticheta, '\0');
    auto* p = reinterpret_cast<unsigned char*>(r.data());
    std::memcpy(p, antet, lungimeAntet);
    unsigned char* nonce = p + lungimeAntet;
    unsigned char* cifrat = nonce + lungimeNonce;
    unsigned char* eticheta = cifrat + text.size();
    if (RAND_bytes(nonce, lungimeNonce) != 1)
        return {};

    Cifru c;
    int n = 0, fin = 0;
    const auto* k = reinterpret_cast<const unsigned char*>(cheie.constData());
    if (!c.c || EVP_EncryptInit_ex(c.c, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(c.c, EVP_CTRL_GCM_SET_IVLEN, lungimeNonce, nullptr) != 1
        || EVP_EncryptInit_ex(c.c, nullptr, nullptr, k, nonce) != 1
        || EVP_EncryptUpdate(c.c, nullptr, &n, p, lungimeAntet) != 1
        || EVP_EncryptUpdate(c.c, cifrat, &n, reinterpret_cast<const unsigned char*>(text.constData()),
                             int(text.size())) != 1
        || EVP_EncryptFinal_ex(c.c, cifrat + n, &fin) != 1 || n + fin != text.size()
        || EVP_CIPHER_CTX_ctrl(c.c, EVP_CTRL_GCM_GET_TAG, lungimeEticheta, eticheta) != 1)
        return {};
    return r;
}

std::optional<QMap<QString, QString>> FisierStore::decripteaza(const QByteArray& cheie, const QByteArray& continut)
{
    if (cheie.size() != lungimeCheie || continut.size() < lungimeAntet + lungimeNonce + lungimeEticheta
        || continut.size() > marimeMaxima || std::memcmp(continut.constData(), antet, lungimeAntet) != 0)
        return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(continut.constData());
    const unsigned char* nonce = p + lungimeAntet;
    const unsigned char* cifrat = nonce + lungimeNonce;
    const int lungime = int(continut.size()) - lungimeAntet - lungimeNonce - lungimeEticheta;
    QByteArray eticheta(reinterpret_cast<const char*>(cifrat + lungime), lungimeEticheta);

    QByteArray text(lungime, '\0');
    auto* t = reinterpret_cast<unsigned char*>(text.data());
    Cifru c;
    int n = 0, fin = 0;
    const auto* k = reinterpret_cast<const unsigned char*>(cheie.constData());
    if (!c.c || EVP_DecryptInit_ex(c.c, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(c.c, EVP_CTRL_GCM_SET_IVLEN, lungimeNonce, nullptr) != 1
        || EVP_DecryptInit_ex(c.c, nullptr, nullptr, k, nonce) != 1
        || EVP_DecryptUpdate(c.c, nullptr, &n, p, lungimeAntet) != 1
        || EVP_DecryptUpdate(c.c, t, &n, cifrat, lungime) != 1
        || EVP_CIPHER_CTX_ctrl(c.c, EVP_CTRL_GCM_SET_TAG, lungimeEticheta, eticheta.data()) != 1
        || EVP_DecryptFinal_ex(c.c, t + n, &fin) != 1 || n + fin != lungime)
        return std::nullopt;

    QJsonParseError e {};
    const QJsonDocument d = QJsonDocument::fromJson(text, &e);
    if (e.error != QJsonParseError::NoError || !d.isObject())
        return std::nullopt;
    QMap<QString, QString> valori;
    const QJsonObject o = d.object();
    for (auto i = o.constBegin(); i != o.constEnd(); ++i) {
        if (i.value().isString() && !i.value().toString().isEmpty())
            valori.insert(i.key(), i.value().toString());
    }
    return valori;
}

// ---- Store ----------------------------------------------------------------------------------

void Store::configureaza(platforma::StocareCriptata* serviciu, const QString& fisier)
{
    stare() = {serviciu, fisier.isEmpty() ? QString() : QFileInfo(fisier).absoluteFilePath()};
    // On the store's thread, so it is done before the first operation reads the folder.
    if (const QString cale = stare().fisier; !cale.isEmpty())
        fir().start([cale] { curataTemporare(cale); });
}

QString Store::fisierImplicit() { return Program::dosar() + QStringLiteral("/stocare.bin"); }

QCoro::Task<QString> Store::_get(QString cheie)
{
    const Stare s = stare();
    if (!s.serviciu)
        co_return QString();
    const QFuture<platforma::CheieStocare> viitor = s.serviciu->cheie(s.fisier);
    const QString cale = s.fisier;
    const QFuture<QString> f = pePista<QString>([viitor, cale, cheie] { return citesteValoare(viitor, cale, cheie); });
    co_return co_await f;
}

// Each call below starts its task in a statement of its own and then awaits the named task:
// GCC 12 destroys twice the temporaries of a call made inside a co_await expression.

QCoro::Task<> Store::_set(QString cheie, QString valoare)
{
    auto t = scrie(cheie, [valoare](const QString&) { return valoare; }, QStringLiteral("Store._set"));
    co_await t;
}

QCoro::Task<> Store::_modifica(QString cheie, std::function<QString(const QString&)> schimba)
{
    auto t = scrie(cheie, std::move(schimba), QStringLiteral("Store._modifica"));
    co_await t;
}

QCoro::Task<> Store::asteaptaOperatiile()
{
    // The lane runs its work in order: this marker is done after everything before it.
    const QFuture<bool> f = pePista<bool>([] { return true; });
    co_await f;
}

QCoro::Task<QString> Store::token()
{
    auto t = _get(CheiStore::tokenCont);
    co_return co_await t;
}

QCoro::Task<> Store::setToken(QString text)
{
    auto t = _set(CheiStore::tokenCont, text);
    co_await t;
}

QCoro::Task<bool> Store::bio()
{
    auto t = _get(CheiStore::bio);
    const QString v = co_await t;
    co_return v == u"1";
}

QCoro::Task<> Store::setBio(bool activ)
{
    auto t = _set(CheiStore::bio, activ ? QStringLiteral("1") : QStringLiteral("0"));
    co_await t;
}

QCoro::Task<> Store::setTema(QString text)
{
    auto t = _set(CheiStore::tema, text);
    co_await t;
}
