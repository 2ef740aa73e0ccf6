#pragma once
// What a process started by this program inherits: its standard input, output and error, and
// nothing else. Every descriptor the program opens is meant to be close-on-exec at its source
// (Qt's sockets and files are, the program's own opens ask for it, libcurl's sockets are opened
// by the program's callback); a library may still open one without the flag (libcurl's wake-up
// socket pair). So the places that start a process (the installer, the desktop's opener) call
// inchideLaExec() just before, and a process that started an inheritable descriptor of its own
// calls it after.
//
//   platforma::inchideLaExec();
//   QProcess::startDetached(...);
//
// Header only, no state: usable from the core and the platform alike.
#include <QByteArray>
#include <QDir>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#if __has_include(<linux/close_range.h>)
#include <linux/close_range.h>
#endif

namespace platforma {

// Marks every descriptor of this process from 3 up close-on-exec. One system call on a kernel
// that has CLOSE_RANGE_CLOEXEC (5.11 and later); else one per open descriptor, read from
// /proc/self/fd.
inline void inchideLaExec()
{
#ifdef CLOSE_RANGE_CLOEXEC
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
#endif
    const QStringList d = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System | QDir::NoDotAndDotDot);
    for (const QString& n : d) {
        bool ok = false;
        const int fd = n.toInt(&ok);
        if (!ok || fd < 3)
            continue;
        const int f = ::fcntl(fd, F_GETFD);
        if (f >= 0 && !(f & FD_CLOEXEC))
            ::fcntl(fd, F_SETFD, f | FD_CLOEXEC);
    }
}

} // namespace platforma
