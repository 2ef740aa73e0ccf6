#pragma once
// The installer of an update, from its address to a file ready to start, and its start.
//
//   QString cale = co_await actualizare::descarcaInstalator(url, sha256, dosar, progres);
//   actualizare::pornesteInstalator(cale);   // detached, in its own folder, no shell
//
// The download goes through the program's HTTP factory (pinned trust for the vendor's hosts;
// each redirect hop rebuilt and checked again, never from https to http). The body is written
// chunk by chunk into a new file created exclusively, mode 0600, in the private 0700 folder
// `dosar`, and hashed as it is written; then the closed file is hashed again from the disk
// (on a worker thread), so what will run is what was checked. Only when both digests equal
// the announced one is the file made executable (0700). Any failure deletes the file and
// throws EsecDescarcare with the short Romanian text of the failure. The installer is never
// held in memory: at most one read of the reply (256 KiB) at a time, and the reply's own
// buffer is bounded (1 MiB).
#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>
#include <stdexcept>

namespace actualizare {

// The smallest installer accepted, in bytes.
inline constexpr qint64 marimeMinima = 1000000;

class EsecDescarcare : public std::runtime_error {
public:
    explicit EsecDescarcare(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    // "HTTP 404", "fișier incomplet", "fișierul descărcat nu e cel semnat de Ostrel", ...
    const QString& text() const { return text_; }

private:
    QString text_;
};

// The fraction received (0–1) after each chunk when the reply gave a length of at least one
// byte; nothing while there is none (no length, or the file being checked). Called only when
// the value changes.
using Progres = std::function<void(std::optional<double>)>;

// The folder of downloaded installers: private to this user, under the program's temporary
// folder (created when needed by descarcaInstalator).
QString dosarInstalatoare();

// Downloads `adresa` into `dosar` and checks it against `sha256` (64 lower-case hexadecimal
// characters). Returns the path of the closed, checked, executable file.
QCoro::Task<QString> descarcaInstalator(QUrl adresa, QString sha256, QString dosar, Progres progres = {});

// Starts the checked installer with the installer's switches, detached (not a child of this
// process), its own folder as working directory, without a shell; returns once it has started.
// False when it could not be started.
bool pornesteInstalator(const QString& cale, qint64* pid = nullptr);

} // namespace actualizare
