/*
 * Prepares a directory only its owner can enter, creates new files in a directory without
 * overwriting, and writes whole buffers. creeazaFisierNou hands an open descriptor to its caller,
 * who must close it; scrieTot leaves its descriptor open.
 */
#include "nucleu/dosar_privat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool pregatesteDosarPrivat(const QString& cale)
{
    if (cale.isEmpty())
        return false;
    const QByteArray c = QFile::encodeName(cale);
    struct stat st {};
    if (::lstat(c.constData(), &st) != 0) {
        if (errno != ENOENT || !QDir().mkpath(QFileInfo(cale).absolutePath()))
            return false;
        // EEXIST is accepted because another process may create the directory after the lstat; the
        // checks below then decide whether it is usable.
        if (::mkdir(c.constData(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    // Opened without following a link, then checked and tightened through that one descriptor.
    const int fd = ::open(c.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool bun = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
    if (bun && (st.st_mode & 07777) != 0700)
        bun = ::fchmod(fd, 0700) == 0;
    ::close(fd);
    return bun;
}

int creeazaFisierNou(const QString& dosar, const QString& prefix, const QString& baza, const QString& extensie,
                     QString& cale)
{
    for (int n = 1; n <= 1000; ++n) {
        // The first try has no number, then "-2", "-3" and so on up to "-1000". O_EXCL makes
        // testing the name and creating the file a single step.
        const QString nume = prefix + baza + (n > 1 ? u'-' + QString::number(n) : QString()) + u'.' + extensie;
        const QString c = dosar + u'/' + nume;
        const int fd = ::open(QFile::encodeName(c).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            cale = c;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

bool scrieTot(int fd, const QByteArray& octeti)
{
    qsizetype scris = 0;
    while (scris < octeti.size()) {
        const ssize_t n = ::write(fd, octeti.constData() + scris, size_t(octeti.size() - scris));
        if (n < 0 && errno == EINTR)
            continue;
        // Stopping on zero avoids looping forever without progress; on failure, part of the data
        // may already be written.
        if (n <= 0)
            return false;
        scris += n;
    }
    return true;
}
