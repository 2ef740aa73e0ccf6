#include "media/evenimente/clip_camera.h"

#include "nucleu/inregistrari/adrese_media.h"
#include "nucleu/inregistrari/client_media.h"

#include <QUrl>

using namespace std::chrono_literals;
using namespace inregistrari;

namespace {

const QString textFaraAcces = QStringLiteral("Fără acces la înregistrări");
const QString textFaraInregistrare = QStringLiteral("Nu există înregistrare la această oră");
const QString textNuPorneste = QStringLiteral("Nu am putut porni înregistrarea");
const QString capRedare = QStringLiteral("playback");
const QString prefixHttp = QStringLiteral("http");

std::chrono::milliseconds& limita_()
{
    static std::chrono::milliseconds l = 25s;
    return l;
}

bool httpSauHttps(const QUrl& u)
{
    return u.isValid() && !u.host().isEmpty()
        && (u.scheme() == QLatin1String("http") || u.scheme() == QLatin1String("https"));
}

} // namespace

// Inside the coroutine below: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies; the
// texts are the constants above), and every task is started in a statement of its own before it
// is awaited (GCC 12 destroys twice the temporaries of a co_await expression).

Clip_::Clip_(CameraPtr camera, std::function<void()> schimbat, std::shared_ptr<QNetworkAccessManager> client)
    : camera_(std::move(camera)), schimbat_(std::move(schimbat)), client_(std::move(client))
{
}

Clip_::~Clip_()
{
    schimbat_ = nullptr;
    elibereaza(true);
}

platforma::JucatorVideo* Clip_::gata() const
{
    platforma::JucatorVideo* j = player_ ? player_->jucator() : nullptr;
    return j && j->stare().initializat ? j : nullptr;
}

void Clip_::seteazaVolum(double v)
{
    volum_ = v;
    if (platforma::JucatorVideo* j = player_ ? player_->jucator() : nullptr)
        j->setVolum(v);
}

void Clip_::seteazaLimitaPlayer(std::chrono::milliseconds limita) { limita_() = limita; }
std::chrono::milliseconds Clip_::limitaPlayer() { return limita_(); }

void Clip_::elibereazaPropriu(const JucatorInregistrarePtr& j)
{
    if (!j)
        return;
    if (player_ == j) {
        player_.reset();
        anunta();
    }
    j->elibereaza();
}

void Clip_::elibereaza(bool renunta)
{
    const JucatorInregistrarePtr p = std::move(player_);
    player_.reset();
    if (p) {
        // JucatorInregistrare::elibereaza pauses, mutes and disposes of the platform player.
        p->elibereaza();
        anunta();
    }
    // Through the clip's own client too: a grid's drops then leave together instead of
    // queueing six at a time on the program's client.
    if (renunta)
        sesiune_.renunta(*camera_, client_);
}

QCoro::Task<> Clip_::porneste(ClipPtr c, QString start, QString adresaClip, std::function<bool()> actual,
                              double volum)
{
    // 1-2: the previous session stays named (it is what `old` will say); the player goes.
    c->elibereaza(false);
    c->eroare_.reset();
    c->anunta();

    QUrl adresa;
    platforma::OptiuniDeschidere optiuni;
    if (!adresaClip.isEmpty()) {
        // 3: the event's own clip; a session of an earlier start is no longer needed.
        c->sesiune_.renunta(*c->camera_, c->client_);
        adresa = QUrl(adresaClip, QUrl::StrictMode);
        if (!httpSauHttps(adresa)) {
            c->eroare_ = textNuPorneste;
            c->anunta();
            co_return;
        }
    } else {
        // 4: a playback session of the camera.
        if (!c->camera_->can(capRedare)) {
            c->eroare_ = textFaraAcces;
            c->anunta();
            co_return;
        }
        CerereSesiune cerere;
        cerere.start = start;
        // The start holds the clip, and the clip its client, until the reply is in.
        auto t = c->sesiune_.creeaza(*c->camera_, cerere, actual, c->client_.get());
        const std::optional<DetinatorSesiune::Rezultat> r = co_await t;
        if (!r)
            co_return; // overtaken: a session it opened was dropped
        if (!r->ok()) {
            c->eroare_ = DetinatorSesiune::refuz(r->esec) ? textFaraInregistrare : textNuPorneste;
            c->anunta();
            co_return;
        }
        const QString cale = r->valoare->cale;
        adresa = adresaFlux(c->camera_->pb(), cale);
        if (!adresa.isValid()) {
            c->eroare_ = textNuPorneste;
            c->anunta();
            co_return;
        }
        // The service's own path plays as HLS; an absolute address tells its format itself.
        if (!cale.startsWith(prefixHttp, Qt::CaseInsensitive))
            optiuni.format = platforma::OptiuniDeschidere::Format::Hls;
    }

    // 5: this start's own player.
    const auto j = std::make_shared<JucatorInregistrare>();
    if (!j->exista()) {
        c->eroare_ = textNuPorneste;
        c->anunta();
        co_return;
    }
    j->deschide(adresa, optiuni);
    c->player_ = j;
    c->anunta();
    auto ti = j->initializeaza(limita_());
    const bool initializat = co_await ti;
    if (!actual()) {
        c->elibereazaPropriu(j);
        co_return;
    }
    if (!initializat || c->player_ != j || !j->jucator()) {
        // 7: a player that did not open in time, or failed.
        c->elibereazaPropriu(j);
        c->eroare_ = textNuPorneste;
        c->anunta();
        co_return;
    }
    // 6: each camera plays as soon as its own player is ready.
    c->seteazaVolum(volum);
    j->jucator()->reda();
    c->anunta();
}
