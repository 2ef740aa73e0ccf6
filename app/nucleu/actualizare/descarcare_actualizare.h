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
//
// Bounds, since the installer's address and its server are not covered by the signature:
//  - the address: https (or http on a hop of a plain http start), no user information, and no
//    loopback, private, link-local or otherwise non-public host, neither in the address nor as
//    the address actually connected to (a name that resolves to one is refused at the
//    connection), unless the setting [actualizare] adrese_locale is "1" (the tests and the
//    local demo, which run on 127.0.0.1);
//  - the size: an announced length (Content-Length) above `Limite::marimeMaxima` is refused at
//    the head, before a byte is written; the body stops at the announced length (a longer one
//    is a failure) and, without one, at that cap;
//  - the time: the whole download ends within `termenBaza` plus the size (announced, else the
//    cap) at `ritmMinim` bytes per second; a body that stops flowing for a minute ends sooner;
//  - the user: the caller's Anulare stops it within a moment (the partial file removed).
#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace actualizare {

// The smallest installer accepted, in bytes.
inline constexpr qint64 marimeMinima = 1000000;

struct Limite {
    // The largest installer accepted: 512 MiB, several times the size of a full installer.
    qint64 marimeMaxima = 512LL * 1024 * 1024;
    // The slowest average rate a download may keep: 32 KiB/s (a 200 MB installer within about
    // 1 h 45 min).
    qint64 ritmMinim = 32 * 1024;
    std::chrono::milliseconds termenBaza {120000};
};
// The limits in force; tests set smaller ones (seteazaLimite({}) restores these).
Limite limite();
void seteazaLimite(const Limite& l);

// Set to true (from any thread) to stop a download.
using Anulare = std::shared_ptr<std::atomic<bool>>;

class EsecDescarcare : public std::runtime_error {
public:
    explicit EsecDescarcare(const QString& text, bool oprita = false)
        : std::runtime_error(text.toStdString()), text_(text), oprita_(oprita)
    {
    }
    // "HTTP 404", "fișier incomplet", "fișierul descărcat nu e cel semnat de Ostrel", ...
    const QString& text() const { return text_; }
    // The user stopped it (Anulare).
    bool oprita() const { return oprita_; }

private:
    QString text_;
    bool oprita_ = false;
};

// The failure texts of the bounds.
inline const QString textPreaMare = QStringLiteral("fișierul anunțat e mai mare decât orice instalator");
inline const QString textMaiLung = QStringLiteral("fișierul e mai lung decât cel anunțat");
inline const QString textPreaLent = QStringLiteral("descărcarea durează prea mult");
inline const QString textOprita = QStringLiteral("descărcarea a fost oprită");
inline const QString textAdresa = QStringLiteral("adresa instalatorului nu e permisă");

// Whether an address may be fetched as the installer (see above); `locale`: the setting that
// lets loopback and private hosts through.
bool adresaPermisa(const QUrl& adresa, bool locale);
// Whether an address connected to (an IP address as text) may serve the installer.
bool ipPermis(const QString& ip, bool locale);

// The fraction received (0–1) when the reply gave a length of at least one byte, told on the
// calling thread each time the whole percentage changes; nothing (std::nullopt) once the file
// is being checked, and never anything without a length.
using Progres = std::function<void(std::optional<double>)>;

// The folder of downloaded installers: private to this user, under the program's temporary
// folder (created when needed by descarcaInstalator).
QString dosarInstalatoare();

// Downloads `adresa` into `dosar` and checks it against `sha256` (64 lower-case hexadecimal
// characters). Returns the path of the closed, checked, executable file. Setting `anulare`
// stops it (EsecDescarcare::oprita).
QCoro::Task<QString> descarcaInstalator(QUrl adresa, QString sha256, QString dosar, Progres progres = {},
                                        Anulare anulare = {});

// Starts the checked installer with the installer's switches, detached (not a child of this
// process), its own folder as working directory, without a shell; returns once it has started.
// False when it could not be started.
bool pornesteInstalator(const QString& cale, qint64* pid = nullptr);

} // namespace actualizare
