/*
 * Runs each save as a task on a one-thread pool and hands its result back through a future. A
 * picture and a video differ only in the callback that fills the temporary file; one shared
 * routine checks the names, makes the folders, writes, flushes, closes and gives the file its
 * final name. System errors travel upwards as errno values until they become a result, so errno
 * has to be read before another call can change it.
 */
#include "galerie_linux.h"

#include <QFile>
#include <QPromise>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace platforma {

namespace {

using Rezultat = Galerie::Rezultat;
using Stare = Galerie::Rezultat::Stare;

// The errno arrives by value, so the calls in here cannot change it. It also picks the state:
// EACCES gives AccesRefuzat, ENOSPC gives Esuat.
Rezultat esec(const char* pas, int eroare)
{
    Rezultat r;
    r.stare = GalerieLinux::refuzAcces(eroare) ? Stare::AccesRefuzat : Stare::Esuat;
    r.eroare = QString::fromLatin1(pas) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(eroare));
    return r;
}

// For failures told in words: stare keeps its initial value and no errno is classed, so this
// overload does not itself set AccesRefuzat.
Rezultat esec(const char* pas, const QString& motiv)
{
    Rezultat r;
    r.eroare = QString::fromLatin1(pas) + QStringLiteral(": ") + motiv;
    return r;
}

// One name inside a folder: not empty, no "/", not "." or "..", not hidden.
bool numeSimplu(const QString& n)
{
    // The dot test covers ".", ".." and hidden names at once. A NUL is refused because the system
    // calls take C strings and would cut the name there.
    return !n.isEmpty() && !n.contains(u'/') && !n.contains(QChar(0)) && !n.startsWith(u'.');
}

// The folder and its parents, made when missing (with the user's usual permissions). 0, or the
// errno of the step that failed.
int creeazaCale(const QByteArray& cale)
{
    // Starting at 1 skips the leading "/". For "/home/a", i = 5 makes "/home" and i = 7, the full
    // length, makes "/home/a".
    for (qsizetype i = 1; i <= cale.size(); ++i) {
        if (i < cale.size() && cale[i] != '/')
            continue;
        const QByteArray parte = cale.left(i);
        if (::mkdir(parte.constData(), 0777) != 0 && errno != EEXIST)
            return errno;
    }
    // EEXIST above does not say what exists. stat follows links, so a base that links to a folder
    // is accepted, unlike the album; a plain file gives ENOTDIR.
    struct stat st {};
    if (::stat(cale.constData(), &st) != 0)
        return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

// Owns one file descriptor and closes it at the end of the scope; -1 means none. Copying is
// disabled because two owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { inchide(); }
    int fd() const { return fd_; }
    void inlocuieste(int fd)
    {
        inchide();
        fd_ = fd;
    }
    bool valid() const { return fd_ >= 0; }
    // 0, or the errno of close().
    int inchide()
    {
        if (fd_ < 0)
            return 0;
        // The member becomes -1 before the result is known, so a failed close is not repeated on a
        // number that may by then belong to another file.
        const int r = ::close(std::exchange(fd_, -1));
        return r == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// write may take fewer bytes than asked, so the loop goes on from where it stopped. On false,
// errno is still that of write, for the caller to read; zero bytes succeed without a write.
bool scrieTot(int fd, const char* date, qint64 n)
{
    while (n > 0) {
        const ssize_t k = ::write(fd, date, size_t(n));
        if (k < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        date += k;
        n -= k;
    }
    return true;
}

// Writes the content into the open temporary file: 0, or an errno.
using Continut = std::function<int(int fd)>;

// The whole save, on the service's thread.
Rezultat salveaza(const QString& baza, const QString& album, const QString& nume, const Continut& continut)
{
    if (baza.isEmpty())
        return esec("dosar", QStringLiteral("galeria nu are dosar"));
    if (!numeSimplu(album) || album == u"." || album == u".." || !numeSimplu(nume))
        return esec("nume", QStringLiteral("nume nepermis"));

    const QByteArray dosarBaza = QFile::encodeName(baza);
    if (const int e = creeazaCale(dosarBaza))
        return esec("dosarul galeriei", e);
    const QByteArray dosarAlbum = dosarBaza + '/' + QFile::encodeName(album);
    if (::mkdir(dosarAlbum.constData(), 0777) != 0 && errno != EEXIST)
        return esec("albumul", errno);
    // The album itself, never a link in its place; from here on everything is relative to it.
    Descriptor dir(::open(dosarAlbum.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    // ELOOP, from a link in the album's place, is reported as ENOTDIR, as for a plain file there.
    if (!dir.valid())
        return esec("albumul", errno == ELOOP ? ENOTDIR : errno);

    QByteArray temporar;
    Descriptor f;
    // A taken temporary name (EEXIST) draws another random one, up to 16 times; another error ends
    // the save.
    for (int i = 0; i < 16 && !f.valid(); ++i) {
        temporar = ".ostrel-" + QByteArray::number(QRandomGenerator::system()->generate64(), 16) + ".tmp";
        f.inlocuieste(::openat(dir.fd(), temporar.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        // errno is still that of openat: f held nothing, so inlocuieste made no close call.
        if (!f.valid() && errno != EEXIST)
            return esec("fișierul", errno);
    }
    if (!f.valid())
        return esec("fișierul", EEXIST);

    // The errno is passed as an argument, before close and unlinkat can overwrite it.
    auto renunta = [&](const char* pas, int e) {
        f.inchide();
        ::unlinkat(dir.fd(), temporar.constData(), 0);
        return esec(pas, e);
    };
    if (const int e = continut(f.fd()))
        return renunta("scrierea", e);
    // Flushed before the rename, so that after a crash the final name does not stand for content
    // that never reached the disk.
    if (::fsync(f.fd()) != 0)
        return renunta("scrierea", errno);
    // close can report a late write error, so it is checked while the file still has only its
    // temporary name.
    if (const int e = f.inchide())
        return renunta("scrierea", e);

    // For "a.jpg" the tries are "a.jpg", "a-2.jpg" and so on to "a-10000.jpg"; if all are taken,
    // the temporary file is removed and EEXIST reported.
    for (int n = 1; n <= 10000; ++n) {
        const QString ales = GalerieLinux::numeIncercare(nume, n);
        const QByteArray final = QFile::encodeName(ales);
        auto salvat = [&] {
            ::fsync(dir.fd()); // the new name on the disk too
            Rezultat r;
            r.stare = Stare::Salvat;
            r.cale = QFile::decodeName(dosarAlbum) + u'/' + ales;
            return r;
        };
        if (::renameat2(dir.fd(), temporar.constData(), dir.fd(), final.constData(), RENAME_NOREPLACE) == 0)
            return salvat();
        if (errno == EEXIST)
            continue;
        // These three errnos lead to the hard link below; others end the save.
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return renunta("numele", errno);
        // A file system without a rename that refuses to replace: a hard link never replaces either.
        if (::linkat(dir.fd(), temporar.constData(), dir.fd(), final.constData(), 0) == 0) {
            ::unlinkat(dir.fd(), temporar.constData(), 0);
            return salvat();
        }
        if (errno != EEXIST)
            return renunta("numele", errno);
    }
    return renunta("numele", EEXIST);
}

// QPromise cannot be copied, so a shared pointer lets the task carry it and keeps it alive until
// the task has run.
QFuture<Rezultat> peFir(QThreadPool& fir, std::function<Rezultat()> lucru)
{
    auto p = std::make_shared<QPromise<Rezultat>>();
    p->start();
    QFuture<Rezultat> f = p->future();
    fir.start([p, lucru = std::move(lucru)] {
        p->addResult(lucru());
        p->finish();
    });
    return f;
}

} // namespace

GalerieLinux::GalerieLinux(QString dosarPoze, QString dosarVideo)
    : poze_(std::move(dosarPoze)), video_(std::move(dosarVideo))
{
    // With one thread, two saves of this object never compete for a name; other processes still
    // can, which the rename that refuses to replace settles.
    fir_.setMaxThreadCount(1);
}

// Blocks until the queued saves have run, so a long video copy delays destruction.
GalerieLinux::~GalerieLinux() { fir_.waitForDone(); }

bool GalerieLinux::refuzAcces(int eroare) { return eroare == EACCES || eroare == EPERM || eroare == EROFS; }

QString GalerieLinux::numeIncercare(const QString& nume, int n)
{
    if (n <= 1)
        return nume;
    const qsizetype punct = nume.lastIndexOf(u'.');
    // A dot at index 0 does not count as an extension: ".a" gives ".a-2", "film" gives "film-2",
    // "a.tar.gz" gives "a.tar-2.gz".
    const qsizetype taiere = punct > 0 ? punct : nume.size();
    return nume.left(taiere) + u'-' + QString::number(n) + nume.mid(taiere);
}

QString GalerieLinux::baza(Fel fel) const
{
    const QString& b = fel == Fel::Poza ? poze_ : video_;
    if (!b.isEmpty())
        return b;
    return QStandardPaths::writableLocation(fel == Fel::Poza ? QStandardPaths::PicturesLocation
                                                             : QStandardPaths::MoviesLocation);
}

QString GalerieLinux::dosar(Fel fel, const QString& album) const
{
    const QString b = baza(fel);
    // Without a base folder the result is empty, not "/album", which would point at the root.
    return b.isEmpty() ? QString() : b + u'/' + album;
}

QFuture<Rezultat> GalerieLinux::salveazaPoza(QByteArray date, QString album, QString numeFisier)
{
    // The base is resolved on the calling thread; the task works on its own copies and does not
    // touch this object.
    return peFir(fir_, [baza = baza(Fel::Poza), album, numeFisier, date] {
        return salveaza(baza, album, numeFisier, [&date](int fd) {
            return scrieTot(fd, date.constData(), date.size()) ? 0 : errno;
        });
    });
}

QFuture<Rezultat> GalerieLinux::salveazaVideo(QString sursa, QString album, QString numeFisier)
{
    return peFir(fir_, [baza = baza(Fel::Video), album, numeFisier, sursa] {
        // The source is opened only when the task's turn comes, so it must stay in place until
        // then. A link as its last component is refused.
        Descriptor in(::open(QFile::encodeName(sursa).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (!in.valid()) // the caller's own file: whatever stops it is no refusal of the gallery
            return esec("sursa", QString::fromLocal8Bit(std::strerror(errno)));
        return salveaza(baza, album, numeFisier, [&in](int fd) {
            std::unique_ptr<char[]> bloc(new char[256 * 1024]);
            for (;;) {
                const ssize_t k = ::read(in.fd(), bloc.get(), 256 * 1024);
                if (k < 0 && errno == EINTR)
                    continue;
                if (k < 0)
                    return EIO; // reading the caller's file: not a refusal of the gallery
                if (k == 0)
                    return 0;
                // Here errno comes from writing into the gallery, so it may count as a refusal of
                // access.
                if (!scrieTot(fd, bloc.get(), k))
                    return errno;
            }
        });
    });
}

} // namespace platforma
