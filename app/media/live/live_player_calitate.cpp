// The live player's quality: automatic quality from the bandwidth estimate, the stall rule, the
// muted HD trial and its switch, the fall-back from HD and the HD banner's actions. The banner's
// layer itself is in live_player_afisaj.cpp.
#include "media/live/live_player.h"

#include "flux/flux_es.h"
#include "flux/trafic.h"
#include "nucleu/ceas.h"
#include "nucleu/live/retea.h"
#include "nucleu/live/semnal.h"
#include "nucleu/live/serviciu_video.h"
#include "nucleu/neprinse.h"
#include "nucleu/raport.h"
#include "ui/mesaje.h"

#include "jucator_video.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <QCoroSignal>
#include <QCoroTask>

#include <algorithm>

using namespace std::chrono_literals;

const QString LivePlayer::textHdNesuportat =
    QStringLiteral("Calitatea HD (4K) nu pornește pe acest calculator. Camera rămâne pe SD.");
const QString LivePlayer::textHdLent =
    QStringLiteral("HD nu a pornit (conexiune lentă). Rămâne pe SD, se reîncearcă automat.");

namespace {

// Waits `cat` on `ceas`, resuming on a later turn of the event loop; ends early when `context`
// goes (the caller then finds it gone).
QCoro::Task<void> asteapta(Ceas& ceas, std::chrono::milliseconds cat, QObject* context)
{
    Semnal s;
    QObject::connect(context, &QObject::destroyed, &s, &Semnal::da, Qt::QueuedConnection);
    auto t = ceas.porneste(cat, [&s] { QMetaObject::invokeMethod(&s, &Semnal::da, Qt::QueuedConnection); });
    co_await qCoro(&s, &Semnal::gata);
}

QString daNu(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

} // namespace

QHash<QString, QDateTime>& LivePlayer::ramasPeHd()
{
    static QHash<QString, QDateTime> h;
    return h;
}

// ---- what is wanted -------------------------------------------------------------------------

bool LivePlayer::_autoHdAcum() const
{
    if (!_autoHd)
        _autoHd = Retea::hdPosibil(std::max(cfg_.fluxuri, 1));
    return *_autoHd;
}

bool LivePlayer::hdAcum() const { return live::hdPermis(cfg_.calitate.value_or(Calitate::Sd), stareHd()); }

bool LivePlayer::hdAcumDinainte(const ConfigLive& vechi) const
{
    live::StareHd hd = stareHd();
    hd.esuat = false;
    return live::hdPermis(vechi.calitate.value_or(Calitate::Sd), hd);
}

// 60, 120, 240, then 480 s.
int LivePlayer::_asteptareHdS(int esecuri) { return 30 << std::min(esecuri, 4); }

// ---- the tick's quality part ----------------------------------------------------------------

void LivePlayer::_calitateSecunda()
{
    const QDateTime acum = ceas().acum();
    const platforma::StareVideo* s = _player ? &_player->stare() : nullptr;
    const bool bufferizeaza = s && s->bufferizeaza;
    // 1. Buffering for over 2 s after a frame was seen, while not stopped.
    const bool blocaj = s && s->initializat && _cadruVazut && bufferizeaza && !_opritAcum() && _bufferDe
        && _bufferDe->msecsTo(acum) > pragBlocajMs;
    if (!blocaj && !bufferizeaza) {
        // HD that has played for a minute since the switch has proved itself: the failures
        // before it stop counting.
        if (_peHd && s && s->reda && ++_secundeHd >= hdDoveditS)
            _esecuriHd = 0;
        // 2. The HD rate, sampled from a stream that plays HD well.
        _inBlocaj = false;
        if (_peHd && s && s->reda && _cadruVazut && _secunde > 8) {
            const double b = _contor->bps();
            if (b >= 200000)
                Retea::esantionHd(b / 1e6);
        }
    } else if (blocaj && !_inBlocaj) {
        // 3. A stall counts once, however long it lasts.
        _inBlocaj = true;
        _ultimBlocaj = acum;
        Retea::blocaj(ceas());
        if (cfg_.calitate == Calitate::Hd && _peHd && !cfg_.compact && cfg_.onSd) {
            _blocaje.erase(std::remove_if(_blocaje.begin(), _blocaje.end(),
                                          [&](const QDateTime& m) {
                                              return m.msecsTo(acum) > qint64(fereastraBlocajeS) * 1000;
                                          }),
                           _blocaje.end());
            _blocaje.append(acum);
            const auto ramas = ramasPeHd().constFind(camera().id());
            const bool ramasAzi =
                ramas != ramasPeHd().constEnd() && ramas->toLocalTime().date() == acum.toLocalTime().date();
            if (_blocaje.size() >= 3 && !ramasAzi && !_bannerHd) {
                _bannerHd = true;
                _reconstruieste();
            }
        } else if (cfg_.calitate == Calitate::Auto && _autoHdAcum()) {
            // Back to SD, and HD again no sooner than 120, 240, 480, then 960 s.
            _autoHd = false;
            _nivelAuto = std::min(_nivelAuto + 1, 4);
            _urmatorAuto = acum.addSecs(60LL << _nivelAuto);
            porneste(true);
            return;
        }
    }
    // 4.
    if (_opritAcum() || _seIncarca)
        return;
    // 5.-6.
    if (hdAcum() && !_peHd && !_umbra && _cadruVazut)
        _incearcaHd();
    else if (cfg_.calitate == Calitate::Auto && (_secunde == 3 || _secunde % 20 == 0) && !_autoHdAcum())
        neasteptat(_masoaraAuto());
}

QCoro::Task<void> LivePlayer::_masoaraAuto()
{
    const QPointer<LivePlayer> eu(this);
    co_await Retea::masoara(camera().pb(), ceas());
    if (!eu || dispus_ || _autoHdAcum() || cfg_.calitate != Calitate::Auto)
        co_return;
    const QDateTime acum = ceas().acum();
    // A recent stall keeps the picture on SD whatever the estimate says.
    if (_ultimBlocaj && _ultimBlocaj->msecsTo(acum) <= 45000)
        co_return;
    if (acum <= _urmatorAuto)
        co_return;
    if (Retea::hdPosibil(cfg_.fluxuri)) {
        _autoHd = true;
        _incearcaHd();
    }
}

// ---- the HD trial ---------------------------------------------------------------------------

void LivePlayer::_incearcaHd() { neasteptat(_probaHd()); }

QCoro::Task<void> LivePlayer::_probaHd()
{
    // 1.
    if (dispus_ || probaInCurs_ || _peHd || _umbra || !hdAcum() || _opritAcum() || !_cadruVazut || !_player
        || ceas().acum() < _urmatorHd)
        co_return;
    // 2. The raw addresses are compared: a camera whose HD address is its SD address has no HD
    // to try (its loopback twin would differ from the raw SD address and label SD as HD).
    const QString hd = _urlHd();
    if (hd.isEmpty() || hd == _urlSd())
        co_return;
    const QString a = FluxEs::pentru(hd);
    if (a.isEmpty())
        co_return;
    // 3.
    const quint64 generatie = _generatie;
    const QPointer<LivePlayer> eu(this);
    probaInCurs_ = true;
    struct Sfarsit {
        const QPointer<LivePlayer>& eu;
        ~Sfarsit()
        {
            if (eu)
                eu->probaInCurs_ = false;
        }
    } sfarsit {eu};
    QString adresa = a;
    if (!cfg_.compact)
        adresa = co_await Trafic::prin(a, _contor);
    if (!eu || dispus_ || generatie != _generatie || _umbra)
        co_return;
    // 4. The shadow, muted, its picture under the shown one.
    platforma::Video* video = ServiciuVideo::video();
    platforma::JucatorVideo* u = video ? video->creeazaJucator(this) : nullptr;
    if (!u)
        co_return;
    _umbra = u;
    const QPointer<platforma::JucatorVideo> pu(u);
    _pregatesteUmbra(u);
    u->setVolum(0);
    umbraGrabita_ = false;
    connect(u, &platforma::JucatorVideo::schimbat, this, [this, u, poate = FluxEs::este(adresa)] {
        if (_umbra == u && u->stare().eroare.isEmpty())
            _ajunge(u, u->stare(), poate, umbraGrabita_);
    });
    u->deschide(QUrl(adresa));
    auto anulat = [&] {
        return !eu || eu->dispus_ || generatie != eu->_generatie || eu->_umbra != pu || !pu || !eu->hdAcum()
            || eu->_opritAcum();
    };
    // The initialisation counts in the trial's 12 s (on the player's clock): a shadow that never
    // initialises must not hold the trial open until the network gives up.
    bool expirat = false;
    platforma::StareVideo stareLaExpirare;
    auto limita = ceas().porneste(std::chrono::seconds(limitaProbaS), [pu, &expirat, &stareLaExpirare] {
        expirat = true;
        if (pu) {
            stareLaExpirare = pu->stare();
            _opresteSunet(pu);
            delete pu.data();
        }
    });
    const bool ok = co_await u->initializeaza(24h);
    limita.reset();
    if (!eu)
        co_return;
    if (expirat) {
        _esecProba(pu, a, QStringLiteral("fără cadre"), stareLaExpirare);
        co_return;
    }
    if (anulat()) {
        _esecProba(pu, a, QStringLiteral("anulat"), {});
        co_return;
    }
    if (!ok) {
        _esecProba(pu, a, QStringLiteral("eroare"), pu->stare());
        co_return;
    }
    pu->setVolum(0);
    pu->reda();
    // 5. Three good polls in a row within 12 s of playing.
    const QDateTime inceput = ceas().acum();
    int bune = 0;
    for (;;) {
        if (inceput.msecsTo(ceas().acum()) >= qint64(limitaProbaS) * 1000) {
            _esecProba(pu, a, QStringLiteral("fără cadre"), pu->stare());
            co_return;
        }
        co_await asteapta(ceas(), std::chrono::milliseconds(pasProbaMs), this);
        if (!eu)
            co_return;
        if (anulat()) {
            _esecProba(pu, a, QStringLiteral("anulat"), {});
            co_return;
        }
        const platforma::StareVideo& s = pu->stare();
        if (!s.eroare.isEmpty()) {
            _esecProba(pu, a, QStringLiteral("eroare"), s);
            co_return;
        }
        // Not while it still catches up with the live edge: shown then, it would put the picture
        // behind the SD one it replaces.
        const bool buna = s.pozitieMs > 0 && !s.bufferizeaza && s.marime.width() > 0 && !umbraGrabita_;
        bune = buna ? bune + 1 : 0;
        if (bune >= probeBune) {
            _treciPeHd(pu, adresa);
            co_return;
        }
    }
}

// 6. The shadow becomes the shown controller; the SD one goes only now.
void LivePlayer::_treciPeHd(platforma::JucatorVideo* u, const QString& adresa)
{
    _umbra.clear();
    disconnect(u, nullptr, this, nullptr);
    connect(u, &platforma::JucatorVideo::schimbat, this, [this] { _asculta(); });
    u->setVolum(_vol());
    platforma::JucatorVideo* vechi = _player.data();
    _player = u;
    _peHd = true;
    _urlCurent = _url();
    // The failures so far count on until this HD has played for a minute.
    _secundeHd = 0;
    _bufferDe.reset();
    eroareNumarata_ = false;
    grabit_ = umbraGrabita_;
    poateAjunge_ = FluxEs::este(adresa);
    _ultimaPozitie = -1;
    _ultimProgres = ceas().acum();
    _arataUmbra(u);
    _arunca(vechi);
    const QPointer<LivePlayer> eu(this);
    if (!_hdAnuntat) {
        _hdAnuntat = true;
        if (cfg_.onHd)
            cfg_.onHd(true);
        if (!eu)
            return;
    }
    _reconstruieste();
}

// 7.-9.
void LivePlayer::_esecProba(platforma::JucatorVideo* u, const QString& adresa, const QString& motiv,
                            const platforma::StareVideo s)
{
    if (u && _umbra == u)
        _umbra.clear();
    const bool anulare = motiv == u"anulat";
    if (!anulare)
        FluxEs::esec(adresa, QStringLiteral("HD: ") + motiv);
    _arunca(u);
    if (anulare)
        return;
    // HD cannot work here at all: the shadow opened the stream but never moved.
    const bool nesuportat = s.initializat && s.pozitieMs == 0;
    Raport::eroare(QStringLiteral("HD esuat: ") + motiv + QStringLiteral("; initializat=") + daNu(s.initializat)
                       + QStringLiteral(" poz=") + QString::number(s.pozitieMs) + QStringLiteral("ms buffering=")
                       + daNu(s.bufferizeaza) + QStringLiteral(" marime=") + QString::number(std::max(0, s.marime.width()))
                       + u'x' + QString::number(std::max(0, s.marime.height())),
                   {}, QStringLiteral("live: HD ") + camera().id());
    if (!cfg_.compact)
        ui::mesaj(this, nesuportat ? textHdNesuportat : textHdLent);
    if (nesuportat) {
        maxEsuat().insert(camera().id());
    } else {
        ++_esecuriHd;
        _urmatorHd = ceas().acum().addSecs(_asteptareHdS(_esecuriHd));
    }
}

// ---- the fall-back from HD ------------------------------------------------------------------

bool LivePlayer::_renuntaLaMax()
{
    if (!_peHd)
        return false;
    _peHd = false;
    ++_esecuriHd;
    _urmatorHd = ceas().acum().addSecs(_asteptareHdS(_esecuriHd));
    if (_esecuriHd >= 3)
        maxEsuat().insert(camera().id());
    _reincercari = 0;
    // Not from inside the listener or the start that found the failure.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!dispus_)
                porneste(true);
        },
        Qt::QueuedConnection);
    return true;
}

// ---- the banner's actions ------------------------------------------------------------------

void LivePlayer::_bannerTreciPeSd()
{
    _bannerHd = false;
    _blocaje.clear();
    _reconstruieste();
    if (cfg_.onSd)
        cfg_.onSd();
}

void LivePlayer::_bannerRamanPeHd()
{
    _bannerHd = false;
    _blocaje.clear();
    ramasPeHd().insert(camera().id(), ceas().acum());
    _reconstruieste();
}

