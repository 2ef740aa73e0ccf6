// The clip of the activity page's preview: one start of its player (see previzualizare_pc.h).
#include "desktop/evenimente/previzualizare_pc.h"

#include <QPointer>
#include <QUrl>

#include <QCoro/QCoroTask>

namespace {
std::chrono::milliseconds limita_ = std::chrono::seconds(25);
}

void Previzualizare_::seteazaLimitaInitializare(std::chrono::milliseconds limita) { limita_ = limita; }

QCoro::Task<void> Previzualizare_::reda()
{
    if (ev_->clip().isEmpty() || porneste_)
        co_return;
    QPointer<Previzualizare_> eu(this);
    porneste_ = true;
    reconstruieste();
    // Only http and https reach the player (it refuses the rest too); the address is backend
    // text and is never shown nor reported.
    const QUrl adresa(ev_->clip());
    const bool sigura = adresa.isValid() && (adresa.scheme() == u"http" || adresa.scheme() == u"https");
    JucatorInregistrarePtr j;
    bool ok = false;
    if (sigura) {
        j = std::make_shared<JucatorInregistrare>();
        if (j->exista()) {
            j->deschide(adresa);
            // Held by the preview while it waits, so that the preview going releases it at
            // once (which ends the wait).
            pornire_ = j;
            auto t = j->initializeaza(limita_);
            ok = co_await t;
        }
    }
    if (!eu) {
        // The preview went meanwhile: this start's own player goes too, unplayed.
        if (j)
            j->elibereaza();
        co_return;
    }
    porneste_ = false;
    pornire_.reset();
    if (!ok || !j->jucator()) {
        if (j)
            j->elibereaza();
        esecClip();
        co_return;
    }
    if (player_)
        player_->elibereaza();
    player_ = j;
    player_->jucator()->reda();
    reconstruieste();
}
