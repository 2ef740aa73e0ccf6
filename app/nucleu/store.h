#pragma once
// The application's few persistent values (session token, app-lock data, downloads history,
// window placement, page preferences), kept encrypted on this machine for the current user.
//
// Contract every caller relies on: reading never fails (an absent key, an unreadable store
// and an unavailable store all read as ""), writing "" deletes the key, and a failed write
// is reported through Raport and swallowed, so no screen handles storage errors.
//
// On the disk: one file in the per-user folder, encrypted with AES-256-GCM under a key that
// the platform keeps for the user (the Secret Service on Linux). Without that key the store
// is unavailable; it never falls back to plain text. A write goes to a locked temporary beside
// the file (".<name>.XXXXXX") that replaces it in one rename; the temporaries of writers killed
// in the middle are removed when the store opens.
#include <QCoro/QCoroTask>
#include <QByteArray>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>

namespace platforma {
class StocareCriptata;
}

// Keys of the store used by more than one part of the application.
namespace CheiStore {
inline const QString tokenCont = QStringLiteral("token_cont");
inline const QString bio = QStringLiteral("bio");
inline const QString pinHash = QStringLiteral("pin_hash");
inline const QString pinSare = QStringLiteral("pin_sare");
inline const QString pinStare = QStringLiteral("pin_stare");
inline const QString descarcari = QStringLiteral("descarcari");
inline const QString tema = QStringLiteral("tema");
inline const QString vizualizari = QStringLiteral("vizualizari");
inline const QString noutatiVazut = QStringLiteral("noutati_vazut");
inline const QString updAmanat = QStringLiteral("upd_amanat");
} // namespace CheiStore

class Store {
public:
    // Connects the store to the platform's key service and names its file; called once at
    // start (again in tests, to restart the store). With no service the store is unavailable.
    // Before any operation, removes the temporaries that killed writers left beside the file.
    static void configureaza(platforma::StocareCriptata* serviciu, const QString& fisier);
    // The store's file in the per-user folder.
    static QString fisierImplicit();

    // All operations run in call order, one after the other, off the UI thread; each
    // coroutine resumes on the thread that called it. The operations may overlap freely.

    // The stored text, or "" when absent or when the storage fails in any way.
    static QCoro::Task<QString> _get(QString cheie);
    // Writes `valoare` under `cheie`, or deletes `cheie` when `valoare` is "". Returns when
    // the file has been replaced; a failure is reported (context "stocare securizată:
    // scriere") and leaves the previous value in place.
    static QCoro::Task<> _set(QString cheie, QString valoare);
    // Reads `cheie`, computes its new value with `schimba` (given the old one, "" when
    // absent) and writes it, as one step that no other store operation can come between.
    // `schimba` runs on the store's thread and must touch nothing else. A failure is
    // reported like a failed write.
    static QCoro::Task<> _modifica(QString cheie, std::function<QString(const QString&)> schimba);

    // Returns once every operation asked for before the call is done (the orderly exit waits
    // for the pending writes).
    static QCoro::Task<> asteaptaOperatiile();
    static QCoro::Task<QString> token();
    static QCoro::Task<> setToken(QString text);
    // True exactly when "bio" reads "1".
    static QCoro::Task<bool> bio();
    static QCoro::Task<> setBio(bool activ);
    static QCoro::Task<> setTema(QString text);
};

// The store's file format: "OSTSTOR" + version byte 1, a 12-byte nonce, the AES-256-GCM
// ciphertext of the compact JSON object {key: value} and the 16-byte tag. The 8-byte header
// is authenticated with the content.
namespace FisierStore {
inline constexpr qsizetype marimeMaxima = 8 * 1024 * 1024;
// Encrypts with a fresh random nonce; empty on failure (a bad key, no randomness).
QByteArray cripteaza(const QByteArray& cheie, const QMap<QString, QString>& valori);
// The values, or nothing when the content is not a store file encrypted with this key
// (damaged, foreign, truncated, another key, not a JSON object).
std::optional<QMap<QString, QString>> decripteaza(const QByteArray& cheie, const QByteArray& continut);
} // namespace FisierStore
