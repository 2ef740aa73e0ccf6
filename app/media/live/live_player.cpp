// The live player's logic: addresses, the start, the listener, the retries, the stop and
// resume signals, the release of a stream and the disposal. The layers are in
// live_player_afisaj.cpp.
#include "media/live/live_player.h"

#include "flux/flux_es.h"
#include "flux/trafic.h"
#include "nucleu/ceas.h"
#include "nucleu/live/adresa_live.h"
#include "nucleu/live/serviciu_video.h"
#include "nucleu/neprinse.h"
#include "nucleu/raport.h"
#include "nucleu/semnale_video.h"

#include "jucator_video.h"

#include <QJsonObject>
#include <QUrl>

#include <QCoroTask>

using namespace std::chrono_literals;

namespace {

// The chosen address; each refused one is reported (its scheme only: the address carries the
// media token).
QString raportata(const live::AdresaAleasa& a)
{
    for (const QString& schema : a.refuzate)
        Raport::eroare(QStringLiteral("adresă video refuzată, schema „") + schema + QStringLiteral("”"), {},
                       QStringLiteral("live"));
    return a.adresa;
}

bool ajungere = true;
bool compactPrinReleu = false;

// How long a start may wait for the player's own answer; the player's 20-s limit runs on the
// player's clock (Ceas) and ends the wait by disposing of the controller.
constexpr auto asteptareNelimitata = 24h;

} // namespace

LivePlayer::LivePlayer(ConfigLive config, QWidget* parinte, Ceas* ceas)
    : QWidget(parinte), cfg_(std::move(config)), ceas_(ceas ? ceas : &Ceas::sistem()),
      _contor(std::make_shared<Contor>())
{
    Q_ASSERT(cfg_.camera);
    if (!cfg_.camera)
        cfg_.camera = Camera::fromJson(QJsonObject {{QStringLiteral("on"), false}});
    setAttribute(Qt::WA_OpaquePaintEvent);
    _creeazaStraturi();
    // 1. The external pause, the signals and the camera's own changes.
    _leagaConfig();
    connect(&semnalOpreste(), &SemnalNumar::schimbat, this, [this] { _oprestePrinSemnal(); });
    connect(&semnalReia(), &SemnalNumar::schimbat, this, [this] { _reiaPrinSemnal(); });
    privatVazut_ = camera().privat();
    _ultimProgres = ceas_->acum();
    _urmatorAuto = _urmatorHd = _ultimProgres;
    _reconstruieste();
    // 2. After the screen that made the player has been laid out and drawn.
    QMetaObject::invokeMethod(this, [this] { porneste(); }, Qt::QueuedConnection);
    // 3. The watchdog and the tick.
    _armeazaVeghe();
    _armeazaTic();
}

LivePlayer::~LivePlayer()
{
    // Disposal: pending attempts drop their results, the counter leaves the relay's list.
    dispus_ = true;
    disconnect(legPauza_);
    disconnect(legCamera_);
    _timerReincercare.reset();
    _veghe.reset();
    _tic.reset();
    reconstruireProgramata_.reset();
    Trafic::elibereaza(_contor);
    ++_generatie;
    _opresteUmbra();
    _elibereaza();
    if (cfg_.cheie && cfg_.cheie->jucator_ == this)
        cfg_.cheie->jucator_.clear();
}

void LivePlayer::_leagaConfig()
{
    disconnect(legPauza_);
    disconnect(legCamera_);
    if (cfg_.pauza)
        legPauza_ = connect(cfg_.pauza.data(), &NotificatorValoare::schimbat, this, [this] { _pauza(); });
    legCamera_ = connect(cfg_.camera.get(), &Camera::schimbat, this, [this] { _cameraSchimbata(); });
    if (cfg_.cheie)
        cfg_.cheie->jucator_ = this;
}

QSet<QString>& LivePlayer::maxEsuat()
{
    static QSet<QString> s;
    return s;
}

// ---- addresses -----------------------------------------------------------------------------

QString LivePlayer::_urlSd() const { return raportata(live::adresaSd(camera())); }

QString LivePlayer::_urlHd() const { return raportata(live::adresaHd(camera())); }

live::StareHd LivePlayer::stareHd() const
{
    return {.peHd = _peHd, .esuat = maxEsuat().contains(camera().id()), .autoHd = [this] { return _autoHdAcum(); }};
}

QString LivePlayer::_url() const
{
    return FluxEs::pentru(raportata(live::adresaLive(camera(), cfg_.calitate.value_or(Calitate::Sd), stareHd())));
}

double LivePlayer::_vol() const { return cfg_.sunet && camera().can(QStringLiteral("audio")) ? 1.0 : 0.0; }

bool LivePlayer::_opritAcum() const { return (cfg_.pauza && cfg_.pauza->valoare()) || _opritDeSemnal; }

QString LivePlayer::_textReconectare() const
{
    return camera().online()
        ? QStringLiteral("Reconectare la cameră…")
        : QStringLiteral("Camera e fără internet sau fără curent. Imaginea revine singură când se reconectează.");
}

std::chrono::milliseconds LivePlayer::pauzaReincercare(int reincercari)
{
    if (reincercari <= 1)
        return 2s;
    if (reincercari == 2)
        return 5s;
    if (reincercari == 3)
        return 15s;
    return 30s;
}

// ---- the start -----------------------------------------------------------------------------

void LivePlayer::porneste(bool reia) { neasteptat(_porneste(reia)); }

QCoro::Task<void> LivePlayer::_porneste(bool reia)
{
    if (dispus_)
        co_return;
    // 1. An offline camera opens nothing.
    if (!camera().online()) {
        _deconecteaza();
        _mesaj.reset();
        _reconstruieste();
        co_return;
    }
    // 2.
    const QString url = _url();
    if (url.isEmpty())
        co_return;
    // 3.
    if (_opritAcum()) {
        _deconecteaza();
        _reconstruieste();
        co_return;
    }
    // 4. A private camera shows its notice and never opens a stream.
    if (camera().privat()) {
        ++_generatie;
        _elibereaza();
        _seIncarca = false;
        _reconstruieste();
        co_return;
    }
    // 5. A fresh start always begins on SD.
    _opresteUmbra();
    if (!(reia && hdAcum()))
        _peHd = false;
    // 6.
    const quint64 generatie = ++_generatie;
    // 7. A restarted HLS address gets a cache-buster.
    const QString deschis = live::cuReluare(url, reia, ceas().acum().toMSecsSinceEpoch());
    _urlCurent = url;
    // 8.
    const QPointer<LivePlayer> eu(this);
    if (_peHd != _hdAnuntat) {
        _hdAnuntat = _peHd;
        if (cfg_.onHd)
            cfg_.onHd(_peHd);
        if (!eu || dispus_ || generatie != _generatie)
            co_return;
    }
    // 9. A new series of attempts begins.
    if (!reia || !_pornitLa) {
        _pornitLa = ceas().acum();
        _gataLa.reset();
        _raportat = false;
        _reincercariSerie = 0;
    }
    // 10.
    // A compact tile reads its stream directly (many tiles at once: no copy of every byte through
    // the relay); its rate is the one its player measures, read on the tick.
    QString adresa = deschis;
    if (!cfg_.compact || compactPrinReleu)
        adresa = co_await Trafic::prin(deschis, _contor);
    else
        Trafic::numara(_contor);
    // 11.
    if (!eu || eu->dispus_ || generatie != eu->_generatie)
        co_return;
    // 12.
    _timerReincercare.reset();
    _elibereaza();
    _cadruVazut = false;
    _bufferDe.reset();
    _stareCompacta = -1;
    _ultimaPozitie = -1;
    _ultimProgres = ceas().acum();
    if (!reia)
        _reincercari = 0;
    _seIncarca = true;
    _mesaj.reset();
    _reconstruieste();

    // 13.
    platforma::Video* video = ServiciuVideo::video();
    platforma::JucatorVideo* j = video ? video->creeazaJucator(this) : nullptr;
    if (!j) {
        // No video on this machine: nothing to retry.
        _seIncarca = false;
        _reconstruieste();
        co_return;
    }
    _player = j;
    inInitializare_ = j;
    eroareNumarata_ = false;
    grabit_ = false;
    poateAjunge_ = FluxEs::este(adresa);
    connect(j, &platforma::JucatorVideo::schimbat, this, [this] { _asculta(); });
    _pregatestePoza(j);
    j->deschide(QUrl(adresa));

    // 14. The initialisation, within 20 s on the player's clock.
    const QPointer<platforma::JucatorVideo> pj(j);
    bool expirat = false;
    auto limita = ceas().porneste(std::chrono::seconds(termenInitializareS), [pj, &expirat] {
        expirat = true;
        if (pj)
            delete pj.data();
    });
    const bool ok = co_await j->initializeaza(asteptareNelimitata);
    limita.reset();
    if (!ok && (pj || expirat)) {
        // 15. A failed attempt is reported first, whatever became of the player meanwhile.
        // A controller that the player disposed of itself (a newer start, a stop, the player
        // going away) did not fail: its stream is not blamed.
        FluxEs::esec(adresa, expirat ? QStringLiteral("inițializarea nu s-a încheiat în %1 s").arg(termenInitializareS)
                                     : pj->stare().eroare);
    }
    if (!eu)
        co_return;
    if (inInitializare_ == pj)
        inInitializare_.clear();
    if (ok) {
        if (!_gataLa)
            _gataLa = ceas().acum();
        if (dispus_ || generatie != _generatie) {
            _arunca(pj);
            co_return;
        }
        pj->setVolum(_vol());
        if (cfg_.pauza && cfg_.pauza->valoare())
            pj->pauza();
        else
            pj->reda();
        treaz_.tine();
        // The frozen time counts from the moment the stream plays, not from its request.
        _ultimProgres = ceas().acum();
        _reincercari = 0;
        _seIncarca = false;
        _reconstruieste();
        if (cfg_.onPornit)
            cfg_.onPornit();
        co_return;
    }

    if (dispus_ || generatie != _generatie)
        co_return;
    if (_player == pj || !_player) {
        _player.clear();
        _arunca(pj);
    }
    if (_renuntaLaMax())
        co_return;
    ++_reincercari;
    ++_reincercariSerie;
    if (_reincercari > 3) {
        _seIncarca = false;
        _mesaj = _textReconectare();
    }
    _reconstruieste();
    _armeazaReincercare();
}

void LivePlayer::_armeazaReincercare()
{
    // The start resets the handle from inside this call, which the clock allows.
    _timerReincercare = ceas().porneste(pauzaReincercare(_reincercari), [this] { porneste(true); });
}

// ---- the listener of the shown player ----------------------------------------------------------

void LivePlayer::_asculta()
{
    // 1.
    if (!_player || dispus_)
        return;
    const platforma::StareVideo& s = _player->stare();
    const bool eroare = !s.eroare.isEmpty();
    // 2.
    if (eroare)
        FluxEs::esec(_player->adresa().toString(), s.eroare);
    // 3.
    if (eroare && !_mesaj && _renuntaLaMax())
        return;
    if (!eroare)
        _ajunge(s);
    _progres(s);
    // 4.
    if (!eroare || _mesaj || inInitializare_ == _player || eroareNumarata_) {
        if (cfg_.compact) {
            const int triplu = (s.pozitieMs > 0 ? 1 : 0) | (s.bufferizeaza ? 2 : 0) | (s.initializat ? 4 : 0);
            if (triplu == _stareCompacta)
                return;
            _stareCompacta = triplu;
        }
        _reconstruieste();
        return;
    }
    // 5. An error of a stream that had started: one failed attempt per error.
    eroareNumarata_ = true;
    ++_reincercari;
    ++_reincercariSerie;
    _timerReincercare.reset();
    if (_reincercari > 3)
        _mesaj = _textReconectare();
    _reconstruieste();
    _armeazaReincercare();
}

// ---- the watchdog and the tick -------------------------------------------------------------

void LivePlayer::_armeazaVeghe()
{
    _veghe = ceas().porneste(std::chrono::seconds(perioadaVegheS), [this] {
        auto rulat = std::move(_veghe);
        _armeazaVeghe();
        _verifica();
    });
}

void LivePlayer::_armeazaTic()
{
    _tic = ceas().porneste(std::chrono::milliseconds(perioadaTicMs), [this] {
        auto rulat = std::move(_tic);
        _armeazaTic();
        _secunda();
    });
}

// The moment of the last change of position, from the shown controller's own reports.
void LivePlayer::_progres(const platforma::StareVideo& s)
{
    if (s.pozitieMs == _ultimaPozitie)
        return;
    _ultimaPozitie = s.pozitieMs;
    _ultimProgres = ceas().acum();
}

// A stream is frozen when its position has not changed for more than 15 s while it is not
// stopped, whatever its duration (a live Matroska stream reports it equal to the position)
// and its buffering flag say. A stream that ended restarts at once. A controller in error
// belongs to the retries.
void LivePlayer::_verifica()
{
    if (dispus_ || !_player || _seIncarca)
        return;
    const platforma::StareVideo& s = _player->stare();
    if (!s.initializat || !s.eroare.isEmpty())
        return;
    const QDateTime acum = ceas().acum();
    if (_opritAcum()) {
        _ultimProgres = acum;
        return;
    }
    const bool terminat = s.terminat && !s.reda;
    if (!terminat && _ultimProgres.msecsTo(acum) <= qint64(inghetatS) * 1000)
        return;
    _ultimProgres = acum;
    porneste(true);
}

void LivePlayer::_secunda()
{
    if (dispus_)
        return;
    ++_secunde;
    // The spinner's 1.5-s rule is re-judged every second while the picture buffers.
    if (cfg_.compact && _bufferDe)
        _reconstruieste();
    if (cfg_.compact && !compactPrinReleu)
        _contor->seteazaMasurat(_player ? _player->debitIntrare() * 8.0 : 0.0);
    if (cfg_.bps)
        cfg_.bps->seteaza(_contor->bps());
    _calitateSecunda();
}

// Once per series of attempts, at the first display of an initialised player past zero.
void LivePlayer::_raporteazaCadru(const platforma::StareVideo& s)
{
    if (_raportat || !_pornitLa)
        return;
    _raportat = true;
    const QDateTime acum = ceas().acum();
    const QVariantMap detalii {
        {QStringLiteral("camera"), camera().id()},
        {QStringLiteral("hd"), _peHd},
        {QStringLiteral("fluxuri"), cfg_.fluxuri},
        {QStringLiteral("reincercari"), _reincercariSerie},
        {QStringLiteral("player_gata_ms"), _gataLa ? QVariant(_pornitLa->msecsTo(*_gataLa)) : QVariant()},
        {QStringLiteral("pozitie_ms"), s.pozitieMs},
    };
    Raport::live(int(_pornitLa->msecsTo(acum)), detalii);
}

void LivePlayer::seteazaAjungere(bool da) { ajungere = da; }

void LivePlayer::seteazaCompactPrinReleu(bool da) { compactPrinReleu = da; }

void LivePlayer::_ajunge(const platforma::StareVideo& s) { _ajunge(_player, s, poateAjunge_, grabit_); }

void LivePlayer::_ajunge(platforma::JucatorVideo* j, const platforma::StareVideo& s, bool poate, bool& grabitAcum)
{
    const bool viu = ajungere && poate && s.initializat && s.reda && !s.bufferizeaza;
    const bool grabit = viu && s.inainteMs > (grabitAcum ? tintaAjungereMs : pragAjungereMs);
    if (grabit == grabitAcum)
        return;
    grabitAcum = grabit;
    j->setViteza(grabit ? vitezaAjungere : 1.0);
}

// ---- stop and resume -----------------------------------------------------------------------

void LivePlayer::_oprestePrinSemnal()
{
    if (dispus_)
        return;
    if (!cfg_.pauza) {
        _opritDeSemnal = true;
        if (_player)
            _player->setVolum(0);
        _deconecteaza();
        _reconstruieste();
    } else if (!cfg_.pauza->valoare()) {
        _opritDeSemnal = true;
        cfg_.pauza->seteaza(true);
    }
}

void LivePlayer::_reiaPrinSemnal()
{
    if (dispus_ || !_opritDeSemnal)
        return;
    _opritDeSemnal = false;
    if (_player)
        _player->setVolum(_vol());
    if (!cfg_.pauza)
        porneste();
    else
        cfg_.pauza->seteaza(false);
}

void LivePlayer::_pauza()
{
    if (dispus_)
        return;
    if (_opritAcum())
        _deconecteaza();
    else if (!_player)
        porneste();
    else
        _player->reda();
    _reconstruieste();
}

// A camera made private while it plays lets its stream go at once (its notice must not hide a
// stream that still plays, with its sound); made public again, it starts.
void LivePlayer::_cameraSchimbata()
{
    if (dispus_)
        return;
    const bool privat = camera().privat();
    const bool devenitPublic = privatVazut_ && !privat;
    privatVazut_ = privat;
    if (privat)
        _deconecteaza();
    _reconstruieste();
    if (devenitPublic)
        porneste();
}

// ---- configuration change ------------------------------------------------------------------

void LivePlayer::seteazaConfig(ConfigLive config)
{
    if (!config.camera)
        return;
    const ConfigLive vechi = std::exchange(cfg_, std::move(config));
    if (vechi.cheie && vechi.cheie != cfg_.cheie && vechi.cheie->jucator_ == this)
        vechi.cheie->jucator_.clear();
    _leagaConfig();
    // 1.
    if (vechi.sunet != cfg_.sunet && _player)
        _player->setVolum(_vol());
    // A record that made the camera private, or public again: as when the camera changes.
    privatVazut_ = vechi.camera->privat();
    if (camera().privat() || privatVazut_) {
        _cameraSchimbata();
        return;
    }
    // 2. A player that was on HD stays there in automatic quality.
    if (cfg_.calitate == Calitate::Auto && vechi.calitate != Calitate::Auto)
        _autoHd = hdAcumDinainte(vechi);
    // 3.
    if (!hdAcum()) {
        _opresteUmbra();
        if (_peHd) {
            porneste(true);
            return;
        }
    }
    // 5. A camera that came online starts afresh (one start, not also the restart below).
    if (!vechi.camera->online() && camera().online()) {
        porneste();
        return;
    }
    // 4.
    const QString url = _url();
    if (_urlCurent != url && !url.isEmpty()) {
        porneste(true);
        return;
    }
    _reconstruieste();
    if (hdAcum() && !_peHd)
        _incearcaHd();
}

// ---- releasing -----------------------------------------------------------------------------

void LivePlayer::_deconecteaza()
{
    ++_generatie;
    _timerReincercare.reset();
    _opresteUmbra();
    _peHd = false;
    _elibereaza();
    _seIncarca = false;
    _mesaj.reset();
}

void LivePlayer::_elibereaza()
{
    platforma::JucatorVideo* j = _player.data();
    _player.clear();
    _arunca(j);
    treaz_.elibereaza();
}

void LivePlayer::_opresteSunet(platforma::JucatorVideo* j)
{
    if (!j)
        return;
    j->pauza();
    j->setVolum(0);
}

void LivePlayer::_opresteUmbra()
{
    platforma::JucatorVideo* u = _umbra.data();
    _umbra.clear();
    _arunca(u);
}

// Unsubscribes, mutes and disposes of a controller (its picture goes with it).
void LivePlayer::_arunca(platforma::JucatorVideo* j)
{
    if (!j)
        return;
    disconnect(j, nullptr, this, nullptr);
    _opresteSunet(j);
    delete j;
}

#include "moc_live_player.cpp"
