#pragma once
// The backend's update announcement ("versiune") and release notes ("noutati") as values, and
// the rules read from them: whether a newer build is on offer, whether the announced digest
// has the one accepted form, which notes are newer than the running build, and the name of
// the installer's file. Pure functions (no sockets, no files) but the two requests.
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace QCoro { template <typename T> class Task; }

namespace actualizare {

struct Anunt {
    qint64 build = 0;   // the newest build; missing = 0
    QString url;        // the installer's address; missing = ""
    QString sha256;     // the installer's digest as announced (checked later, not here)
    QString semn;       // the announcement's signature, Base64
    bool obligatorie = false;
    QString versiune;   // the version name for the dialog's title
    QString note;       // notes for when "noutati" has none
};

// Reads the reply of "versiune". A `build` that is present but not an integer (a text, a
// fraction, a value beyond 64 bits) makes the reply malformed: std::runtime_error. The other
// keys are read tolerantly (a value of another type counts as missing).
Anunt citesteAnunt(const QJsonObject& raspuns);

// A newer build is on offer when, in this order: build > 0, the address is not empty, it
// begins with "https://", and the running build is older.
bool peOferta(const Anunt& a, qint64 buildLocal);

// Exactly 64 lower-case hexadecimal characters.
bool digestBineFormat(const QString& sha256);

struct Noutate {
    qint64 build = 0;
    QString versiune;
    QString data;
    QString text;
};
// The entries of "noutati"'s `versiuni` whose build is newer than the running one, in the
// order received. Entries that are not objects are skipped.
QList<Noutate> noutatiNoi(const QJsonObject& raspuns, qint64 buildLocal);

// The two requests, each read as above; both throw ApiError, and a malformed announcement
// std::runtime_error.
// "versiune" {`platforma`, `build_local`}: the newest build's announcement.
QCoro::Task<Anunt> cereAnunt(QString platforma, qint64 buildLocal);
// "noutati" {`platforma`}: the release notes newer than the running build (noutatiNoi).
QCoro::Task<QList<Noutate>> cereNoutati(QString platforma, qint64 buildLocal);

// The installer's file name: "Ostrel-Zadeda-" and eight lower-case hexadecimal digits drawn
// one by one from the system's secure random source. No extension on this platform.
QString numeInstalator();

// The installer's switches, in the order it is given them.
QStringList comutatoareInstalator();

} // namespace actualizare
