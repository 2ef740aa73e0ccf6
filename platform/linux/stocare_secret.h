#pragma once
// The key of the encrypted store on Linux: 32 random bytes kept in the user's Secret Service
// (gnome-keyring, KWallet, ...) through libsecret, one item per store file. The item is
// created on first use; the key never touches the disk outside the Secret Service.
#include "servicii.h"

#include <QMutex>
#include <QThreadPool>
#include <atomic>

#include <libsecret/secret.h>

namespace platforma {

class StocareSecretLinux final : public StocareCriptata {
public:
    StocareSecretLinux();
    // Cancels a request still talking to the Secret Service and waits for its thread.
    ~StocareSecretLinux() override;

    // Unknown until the first key request has been answered; until then assumed available.
    bool disponibil() const override;
    QFuture<CheieStocare> cheie(const QString& fisier) override;

    // The schema of the key items: attribute "fisier" holds the store file's absolute path.
    static const SecretSchema* schema();

private:
    static CheieStocare obtine(const QString& fisier, GCancellable* anulare);

    QThreadPool fir_;
    GCancellable* anulare_ = nullptr;
    QMutex mutex_;
    QString fisier_;
    QFuture<CheieStocare> cerere_;
    std::atomic<int> stare_ {0}; // 0 unknown, 1 available, -1 unavailable
};

} // namespace platforma
