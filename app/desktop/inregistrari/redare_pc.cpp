#include "desktop/inregistrari/redare_pc.h"

#include "nucleu/inregistrari/adrese_media.h"

#include <QPointer>
#include <QUrl>

#include <QCoroSignal>

using namespace inregistrari;

// Inside the coroutine: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies), and
// every task is started in a statement of its own before it is awaited (GCC 12 destroys twice
// the temporaries of a co_await expression).

const QString Redare_::textFaraInregistrare = QStringLiteral("Nu există înregistrare la această oră");
const QString Redare_::textNuPorneste = QStringLiteral("Nu am putut porni înregistrarea");

namespace {
std::chrono::milliseconds limitaInitializare_ = std::chrono::seconds(25);
}

// At most one create of a camera in flight: a start waits here while an older one's create is
// out. Shared by the starts, so it outlives the object while a start still waits on it.
class PoartaCreare_ : public QObject {
    Q_OBJECT
public:
    int inZbor = 0;
Q_SIGNALS:
    void libera();
};

// How long a start waits for an older create before it sends its own anyway: a create that
// hangs (up to its 25 s deadline) holds the camera's next start back no longer than this.
constexpr std::chrono::milliseconds kAsteptareCreare {1000};

void Redare_::seteazaLimitaInitializare(std::chrono::milliseconds limita) { limitaInitializare_ = limita; }

Redare_::Redare_(CameraPtr camera, QObject* parinte)
    : QObject(parinte), camera_(std::move(camera)), poarta_(std::make_shared<PoartaCreare_>())
{
}

Redare_::~Redare_()
{
    if (player_)
        player_->elibereaza();
}

void Redare_::elibereazaPropriu(const JucatorInregistrarePtr& j)
{
    if (!j)
        return;
    j->elibereaza();
    if (player_ == j) {
        player_.reset();
        Q_EMIT schimbat();
    }
}

void Redare_::esueaza(const JucatorInregistrarePtr& j, bool actuala)
{
    if (!actuala) {
        // Stale: only this start's own player goes, and only from the field while it is there.
        elibereazaPropriu(j);
        return;
    }
    if (j)
        j->elibereaza();
    const JucatorInregistrarePtr p = std::move(player_);
    player_.reset();
    if (p)
        p->elibereaza();
    eroare_ = textNuPorneste;
    Q_EMIT schimbat();
}

QCoro::Task<> Redare_::porneste(QString start, bool pauza, std::function<bool()> actual, double volum)
{
    QPointer<Redare_> eu(this);
    const int oprire = opriri_;
    // Whether this start is still the one to show; false once the object is gone.
    const auto actuala = [eu, oprire, actual] { return eu && eu->opriri_ == oprire && actual(); };

    // 1. The previous player goes at once; the cell shows its spinner.
    if (const JucatorInregistrarePtr p = std::move(player_)) {
        player_.reset();
        p->elibereaza();
    }
    eroare_.reset();
    Q_EMIT schimbat();

    // One create in flight: while an older start's create is out, wait for it; a start
    // overtaken meanwhile sends nothing (its create would only be dropped again).
    const std::shared_ptr<PoartaCreare_> poarta = poarta_;
    while (poarta->inZbor > 0) {
        auto ts = qCoro(poarta.get(), &PoartaCreare_::libera, kAsteptareCreare);
        const auto semnal = co_await ts;
        if (!actuala())
            co_return;
        if (!semnal)
            break; // the older create hangs: send this one anyway
    }
    if (!actuala())
        co_return;

    // 2-5. The session, replacing the kept one; a stale answer's session is dropped by the owner.
    const CameraPtr camera = camera_;
    CerereSesiune cerere;
    cerere.start = start;
    ++poarta->inZbor;
    auto tc = sesiune_.creeaza(*camera, cerere, actuala);
    const auto r = co_await tc;
    --poarta->inZbor;
    Q_EMIT poarta->libera();
    if (!r)
        co_return;
    if (!r->ok()) {
        if (DetinatorSesiune::refuz(r->esec)) {
            eroare_ = textFaraInregistrare;
            Q_EMIT schimbat();
        } else {
            esueaza({}, true);
        }
        co_return;
    }

    // 6. The stream: an absolute http(s) address as it is, a safe path under `pb` as HLS.
    const QString cale = r->valoare->cale;
    const QUrl adresa = adresaFlux(camera->pb(), cale);
    if (!adresa.isValid()) {
        esueaza({}, true);
        co_return;
    }
    platforma::OptiuniDeschidere optiuni;
    if (!cale.startsWith(u"http", Qt::CaseInsensitive))
        optiuni.format = platforma::OptiuniDeschidere::Format::Hls;

    // 7. This start's own player, in the field at once, initialised within the limit.
    const auto j = std::make_shared<JucatorInregistrare>();
    if (!j->exista()) {
        esueaza(j, true);
        co_return;
    }
    j->deschide(adresa, optiuni);
    player_ = j;
    Q_EMIT schimbat();
    auto ti = j->initializeaza(limitaInitializare_);
    const bool initializat = co_await ti;
    if (!eu) {
        j->elibereaza();
        co_return;
    }
    // 8. Overtaken meanwhile: only this start's player goes.
    if (!actuala()) {
        elibereazaPropriu(j);
        co_return;
    }
    if (!initializat || !j->jucator()) {
        esueaza(j, true);
        co_return;
    }

    // 9. Volume, then pause or play.
    platforma::JucatorVideo* p = j->jucator();
    p->setVolum(volum);
    if (pauza)
        p->pauza();
    else
        p->reda();
    Q_EMIT schimbat();
}

void Redare_::opreste()
{
    ++opriri_;
    if (const JucatorInregistrarePtr p = std::move(player_)) {
        player_.reset();
        // Pauses and mutes it, then disposes it; none of it can fail here.
        p->elibereaza();
        Q_EMIT schimbat();
    }
    sesiune_.renunta(*camera_);
}

#include "redare_pc.moc"

#include "moc_redare_pc.cpp"
