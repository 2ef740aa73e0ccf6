#pragma once
// Test helper: while it lives, a test that runs as root acts as an ordinary user (its effective
// user and group become nobody's, on every thread of the process), so that file permissions
// apply to it: a folder made read-only refuses it as it refuses any user. A test run by an
// ordinary user is left as it is.
//
//   QTemporaryDir d;                        // under /tmp, which every user may cross
//   UtilizatorObisnuit::daLui(d.path());    // hand the folder over first
//   { UtilizatorObisnuit u; ... }           // permissions hold here
//
// Only what the block touches must be reachable by that user: the test's own HOME is not.
// Header only: any test can include it (tests/comun is on every test's include path).
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <sys/types.h>
#include <unistd.h>

class UtilizatorObisnuit {
public:
    static constexpr uid_t nimeni = 65534;

    UtilizatorObisnuit()
    {
        if (::geteuid() != 0)
            return;
        // glibc changes the identity of every thread of the process, the workers' too.
        activ_ = ::setegid(nimeni) == 0 && ::seteuid(nimeni) == 0;
    }
    ~UtilizatorObisnuit()
    {
        if (activ_) {
            (void)::seteuid(0);
            (void)::setegid(0);
        }
    }
    UtilizatorObisnuit(const UtilizatorObisnuit&) = delete;
    UtilizatorObisnuit& operator=(const UtilizatorObisnuit&) = delete;

    bool activ() const { return activ_; }

    // Gives `cale` and everything under it to that user (when the test runs as root).
    static bool daLui(const QString& cale)
    {
        if (::geteuid() != 0)
            return true;
        bool bun = ::chown(QFile::encodeName(cale).constData(), nimeni, nimeni) == 0;
        QDirIterator it(cale, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            bun = ::lchown(QFile::encodeName(it.next()).constData(), nimeni, nimeni) == 0 && bun;
        return bun;
    }

private:
    bool activ_ = false;
};
