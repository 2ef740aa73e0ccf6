#pragma once
// The installer of an update, from its address to a file ready to start, and its start.
//
//   QString cale = co_await actualizare::descarcaInstalator(url, sha256, dosar, progres);
//   actualizare::pornesteInstalator(cale);   // detached, in its own folder, no shell
//
// The download goes through the program's HTTP factory, on its libcurl transport (a handle of
// PinOstrel::transferNou: pinned trust for the vendor's hosts); each redirect hop is a new
// handle whose trust is decided again for its own host, and a hop from https to http, to
// another scheme, or beyond five is refused. The transfer runs on a worker thread: each chunk
// is written into a new file created exclusively, mode 0600, in the private 0700 folder
// `dosar`, and hashed as it is written; then the closed file is hashed again from the disk, so
// what will run is what was checked. Only when both digests equal the announced one is the
// file made executable (0700). Any failure deletes the file and throws EsecDescarcare with the
// short Romanian text of the failure. The installer is never held in memory: libcurl hands
// over each chunk from its own small buffer (bench/actualizare/ measures the peak).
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

// The fraction received (0–1) when the reply gave a length of at least one byte, told on the
// calling thread each time the whole percentage changes; nothing (std::nullopt) once the file
// is being checked, and never anything without a length.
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
