#include "ecrane/camera/playback_screen.h"

#include "ecrane/camera/pagina_clasica.h"
#include "ecrane/camera/pagina_unica.h"
#include "flux/flux_es.h"
#include "nucleu/camera/control_sesiune.h"
#include "nucleu/ceas.h"
#include "nucleu/inregistrari/adrese_media.h"
#include "nucleu/inregistrari/timp_zi.h"
#include "nucleu/live/ecran_complet.h"
#include "nucleu/live/vorbire.h"
#include "nucleu/semnale_video.h"
#include "nucleu/neprinse.h"
#include "nucleu/state.h"
#include "nucleu/store.h"
#include "ui/mesaje.h"

#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

using namespace std::chrono_literals;
using namespace inregistrari;

namespace {

// Failure texts of a device start, for the elementary stream's failure report.
const QString esecAdresa = QStringLiteral("create: adresa fluxului nu este permisă");
const QString esecFaraVideo = QStringLiteral("redarea video nu este disponibilă");
const QString esecPlayer = QStringLiteral("playerul nu a pornit");
const QString calMax = QStringLiteral("max");
const QString calFhd = QStringLiteral("fhd");
const QString opPauza = QStringLiteral("pauza");
const QString opReluare = QStringLiteral("reluare");
const QString cheieCalitate = QStringLiteral("calitate_live");
const QString calitateHd = QStringLiteral("hd");
const QString calitateSd = QStringLiteral("sd");

// The pid of a session's control names this start among the clients of the stream: real
// microseconds, not the screen's clock, so two starts in one millisecond differ.
qint64 microsecundeAcum()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

QString textEsecRedare(const QString& e) { return QStringLiteral("redare: ") + e; }

} // namespace

// Inside the coroutines below: no QStringLiteral or u""_s (GCC 12 miscompiles them in coroutine
// bodies; the texts are the constants above), and every task is started in a statement of its
// own before it is awaited (GCC 12 destroys twice the temporaries of a co_await expression).

// ---------------------------------------------------------------------------------------
// State and lifecycle.

PlaybackScreenState_::PlaybackScreenState_(PlaybackScreen& ecran, ArgumentePlayback argumente, Ceas& ceas)
    : QObject(&ecran)
    , ecran_(ecran)
    , a_(std::move(argumente))
    , ceas_(ceas)
    , zi_(new ModelZi(a_.camera, a_.tz, &ceas, this))
{
    _unic = AppState::cameraUnica() && !a_.inclus;
    _live = a_.live && _unic;
    _doarEv = a_.oraEveniment.has_value();
    _fs = a_.ecranComplet;
    _cal = _calUltima();
    zi_->seteazaCarlige({.doarEveniment = [this]() -> std::optional<QDateTime> {
        return _doarEv ? a_.oraEveniment : std::nullopt;
    }});
    connect(zi_, &ModelZi::segmenteSosite, this, &PlaybackScreenState_::laSegmente);
}

// The screen's end, in this order: the controls' timer, the rotation, the full-screen layout
// (kept when a swipe asked for it, and that request cleared), the signals, every timer, the
// generation, the player, the session, the local recording, the talk.
PlaybackScreenState_::~PlaybackScreenState_()
{
    if (carlige_.anuleazaBara)
        carlige_.anuleazaBara();
    if (anuleazaBaraFs_)
        anuleazaBaraFs_();
    live::rotireVideo(false);
    if (!live::_glisareLand())
        live::_orient(false);
    live::_seteazaGlisareLand(false);
    disconnect(legOpreste_);
    disconnect(legReia_);
    _ceas.reset();
    _ceasLive.reset();
    _ceasMiniatura.reset();
    _primaIncarcare.reset();
    _amanare.reset();
    amanareActiva_ = false;
    reincercare_.reset();
    verificareCopiat_.reset();
    ++_gen;
    _elibereaza();
    _inchideSesiune();
    if (carlige_.opresteFilmarea)
        carlige_.opresteFilmarea();
    if (Vorbire* v = _vorbire.data()) {
        v->dispose();
        delete v;
    }
}

void PlaybackScreenState_::initState()
{
    live::rotireVideo(true);
    if (a_.start) {
        zi_->schimbaZi(a_.start->date());
        _secunda = std::clamp(_secZi(*a_.start), 0, zi_->_limita());
    } else {
        zi_->schimbaZi(zi_->_azi());
        _secunda = std::clamp(zi_->_limita() - 300, 0, 86399);
    }
    _mut = !a_.camera->can(QStringLiteral("audio"));
    if (_unic)
        _citesteCalitatea();
    QPointer<PlaybackScreenState_> eu(this);
    if (_live) {
        // The live picture and talk belong to the live mode; the day loads once it shows.
        _secunda = zi_->_limita();
        if (zi_->_areRedare())
            _primaIncarcare = ceas_.porneste(1500ms, [eu] {
                if (eu)
                    neasteptat(eu->zi_->_incarcaSegmente());
            });
    } else if (zi_->_areRedare()) {
        neasteptat(zi_->_incarcaSegmente());
    }
    if (_unic)
        programeazaTicLive();
    programeazaReincarcarea();
    legOpreste_ = connect(&semnalOpreste(), &SemnalNumar::schimbat, this, [this] { laSemnalOpreste(); });
    legReia_ = connect(&semnalReia(), &SemnalNumar::schimbat, this, [this] { laSemnalReia(); });
}

void PlaybackScreenState_::primulCadru()
{
    if (pornit_ || _live)
        return;
    pornit_ = true;
    neasteptat(_porneste());
}

void PlaybackScreenState_::programeazaReincarcarea()
{
    QPointer<PlaybackScreenState_> eu(this);
    _ceas = ceas_.porneste(60s, [eu] {
        if (!eu)
            return;
        // In live mode the day is only a backdrop: every fifth time, so every five minutes.
        if (eu->zi_->_esteAzi() && eu->zi_->_areRedare() && (!eu->_live || ++eu->_ticuri % 5 == 0))
            neasteptat(eu->zi_->_incarcaSegmente());
        eu->programeazaReincarcarea();
    });
}

void PlaybackScreenState_::programeazaTicLive()
{
    QPointer<PlaybackScreenState_> eu(this);
    _ceasLive = ceas_.porneste(5s, [eu] {
        if (!eu)
            return;
        eu->ticLive();
        eu->programeazaTicLive();
    });
}

// The live tick: a new camera-local date shows (and loads) today; the current second follows
// the present.
void PlaybackScreenState_::ticLive()
{
    if (!_live || _tras)
        return;
    if (zi_->zi() != zi_->_azi())
        aratAzi(zi_->_areRedare());
    const int limita = zi_->_limita();
    if (_secunda != limita) {
        _secunda = limita;
        anunta();
    }
}

void PlaybackScreenState_::aratAzi(bool incarca)
{
    zi_->schimbaZi(zi_->_azi());
    if (incarca)
        neasteptat(zi_->_incarcaSegmente());
}

void PlaybackScreenState_::_citesteCalitatea()
{
    if (!_calCitita())
        neasteptat(citesteCalitatea());
}

QCoro::Task<> PlaybackScreenState_::citesteCalitatea()
{
    QPointer<PlaybackScreenState_> eu(this);
    auto t = Store::_get(cheieCalitate);
    const QString valoare = co_await t;
    // A quality chosen, or the value read by another screen, while the store answered wins.
    if (_calCitita())
        co_return;
    _calCitita() = true;
    if (valoare != calitateHd)
        co_return;
    _calUltima() = Calitate::Hd;
    if (eu) {
        eu->_cal = Calitate::Hd;
        eu->anunta();
    }
}

void PlaybackScreenState_::_alegeCalitate(Calitate c)
{
    // A choice, even of the quality already shown, is the user's: a stored value arriving
    // later does not overrule it.
    _calCitita() = true;
    if (c == _cal)
        return;
    _cal = c;
    _calUltima() = c;
    neasteptat(Store::_set(cheieCalitate, c == Calitate::Hd ? calitateHd : calitateSd));
    anunta();
}

// The day's one alignment onto recorded time, after its first segment list (the day model's
// rule, aliniere.h).
void PlaybackScreenState_::laSegmente()
{
    const int vechi = _secunda;
    const auto a = zi_->_aliniereInitiala(vechi, _tras, _live, bool(_detectieAleasa));
    if (!a || !a->muta)
        return;
    if (a->nota)
        ui::mesaj(&ecran_, *a->nota);
    _mutaLa(a->secunda);
}

// ---------------------------------------------------------------------------------------
// The engine.

void PlaybackScreenState_::_mutaLa(int secunda)
{
    const int limita = zi_->_limita();
    _secunda = std::clamp(zi_->_aliniaza(std::clamp(secunda, 0, limita)), 0, limita);
    _eroare.reset();
    anunta();
    QPointer<PlaybackScreenState_> eu(this);
    amanareActiva_ = true;
    _amanare = ceas_.porneste(0ms, [eu] {
        if (!eu)
            return;
        eu->amanareActiva_ = false;
        neasteptat(eu->_porneste());
    });
}

void PlaybackScreenState_::_elibereaza()
{
    const JucatorInregistrarePtr p = std::move(_player);
    _player.reset();
    if (p)
        p->elibereaza();
    treaz_.elibereaza();
}

void PlaybackScreenState_::elibereazaPropriu(const JucatorInregistrarePtr& j)
{
    if (!j)
        return;
    if (_player == j)
        _elibereaza();
    else
        j->elibereaza();
}

void PlaybackScreenState_::_inchideSesiune() { _sesiune.renunta(*a_.camera); }

QCoro::Task<bool> PlaybackScreenState_::_ctlEchipament(QString op)
{
    if (!_ctl)
        co_return false;
    const Control c = *_ctl;
    auto t = ClientMedia::control(c.flux, c.pid, op == opPauza ? OpControl::Pauza : OpControl::Reluare);
    co_return co_await t;
}

void PlaybackScreenState_::_iesiDinLive()
{
    _live = false;
    _detectieAleasa.reset();
    if (carlige_.inchidePtz)
        carlige_.inchidePtz();
    if (carlige_.opresteFilmarea)
        carlige_.opresteFilmarea();
    if (_vorbire)
        neasteptat(_vorbire->opreste());
}

void PlaybackScreenState_::seteazaVorbire(Vorbire* v)
{
    if (v)
        v->setParent(this);
    _vorbire = v;
}

void PlaybackScreenState_::_laLive()
{
    ++_gen;
    _amanare.reset();
    amanareActiva_ = false;
    reincercare_.reset();
    verificareCopiat_.reset();
    _elibereaza();
    _inchideSesiune();
    _ctl.reset();
    _oprit = false;
    const bool ziNoua = zi_->zi() != zi_->_azi();
    const bool eraDoarEv = _doarEv;
    _live = true;
    _detectieAleasa.reset();
    _evidentiat.reset();
    _seIncarca = false;
    _eroare.reset();
    _peCloud = false;
    _viteza = 1.0;
    _doarEv = false;
    if (ziNoua)
        zi_->schimbaZi(zi_->_azi());
    _secunda = zi_->_limita();
    _pauzaLive.seteaza(false);
    anunta();
    if (!zi_->_areRedare())
        return;
    if (ziNoua)
        neasteptat(zi_->_incarcaSegmente());
    else if (eraDoarEv)
        neasteptat(zi_->_incarcaFragmente());
}

void PlaybackScreenState_::_pornesteEcranComplet(bool on)
{
    _fs = on;
    live::_orient(on);
    if (on && carlige_.arataBara)
        carlige_.arataBara();
    if (on && arataBaraFs_)
        arataBaraFs_();
    anunta();
}

// ---------------------------------------------------------------------------------------
// The player buttons and the application's stop and resume.

void PlaybackScreenState_::_playPauza()
{
    if (_detectieAleasa)
        return;
    if (_live) {
        _pauzaLive.seteaza(!_pauzaLive.valoare());
        anunta();
        return;
    }
    platforma::JucatorVideo* p = _player ? _player->jucator() : nullptr;
    if (!p || !p->stare().initializat) {
        neasteptat(_porneste());
        return;
    }
    if (p->stare().reda) {
        pauzeaza();
        anunta();
        return;
    }
    neasteptat(reia());
}

void PlaybackScreenState_::_sunet()
{
    _mut = !_mut;
    if (platforma::JucatorVideo* p = _player ? _player->jucator() : nullptr)
        p->setVolum(_mut ? 0.0 : 1.0);
    anunta();
}

void PlaybackScreenState_::_puneViteza(double x)
{
    _viteza = x;
    if (platforma::JucatorVideo* p = _player ? _player->jucator() : nullptr)
        p->setViteza(x);
    anunta();
}

void PlaybackScreenState_::_urmatoareaViteza() { _puneViteza(vitezaDupa(_viteza)); }

void PlaybackScreenState_::pauzeaza()
{
    platforma::JucatorVideo* p = _player ? _player->jucator() : nullptr;
    if (!p)
        return;
    p->pauza();
    // A paused recording does not keep the display awake.
    treaz_.elibereaza();
    neasteptat(_ctlEchipament(opPauza));
}

void PlaybackScreenState_::laSemnalOpreste()
{
    // In live mode the live player follows the signals itself.
    if (_live)
        return;
    platforma::JucatorVideo* p = _player ? _player->jucator() : nullptr;
    if (!p || !p->stare().initializat || !p->stare().reda)
        return;
    _oprit = true;
    pauzeaza();
    anunta();
}

void PlaybackScreenState_::laSemnalReia()
{
    if (_live || !_oprit)
        return;
    _oprit = false;
    platforma::JucatorVideo* p = _player ? _player->jucator() : nullptr;
    if (p && p->stare().initializat)
        neasteptat(reia());
}

QCoro::Task<> PlaybackScreenState_::reia()
{
    QPointer<PlaybackScreenState_> eu(this);
    const JucatorInregistrarePtr j = _player;
    if (!j || !j->jucator())
        co_return;
    if (!_ctl) {
        j->jucator()->reda();
        treaz_.tine();
        anunta();
        co_return;
    }
    const int secunda = secundaLa(j->jucator()->stare().pozitieMs);
    auto t = _ctlEchipament(opReluare);
    const bool reluat = co_await t;
    if (!eu || eu->_player != j || !j->jucator())
        co_return;
    if (reluat) {
        j->jucator()->reda();
        treaz_.tine();
    } else {
        // The device did not resume: a new session where the recording stood.
        _secunda = secunda;
        neasteptat(_porneste());
    }
    anunta();
}

// ---------------------------------------------------------------------------------------
// The player's listener.

int PlaybackScreenState_::secundaLa(qint64 pozitieMs) const { return ::secundaLa(_secStart, pozitieMs, zi_->_limita()); }

void PlaybackScreenState_::_asculta(const JucatorInregistrarePtr& j)
{
    std::weak_ptr<JucatorInregistrare> slab = j;
    j->asculta(this, [this, slab] {
        if (const JucatorInregistrarePtr j = slab.lock())
            laJucator(j);
    });
}

void PlaybackScreenState_::laJucator(const JucatorInregistrarePtr& j)
{
    if (_player != j || !j->jucator())
        return;
    const platforma::StareVideo& s = j->jucator()->stare();
    IntrareJucator in;
    in.initializat = s.initializat;
    in.reda = s.reda;
    in.terminat = s.terminat;
    in.eroareJucator = !s.eroare.isEmpty();
    in.pozitieMs = s.pozitieMs;
    in.peCloud = _peCloud;
    in.seIncarca = _seIncarca;
    in.areEroare = _eroare.has_value();
    in.prinConducta = !_adresa.isEmpty() && FluxEs::este(_adresa);
    in.tras = _tras;
    in.amanare = amanareActiva_;
    in.reincercari = _reincercari;
    in.secStart = _secStart;
    in.capatCloud = _capatCloud;
    in.limita = zi_->_limita();
    const ReactieJucator r = reactieJucator(in);
    using Fel = ReactieJucator::Fel;
    switch (r.fel) {
    case Fel::Nimic:
        return;
    case Fel::CapatCloud:
        // The end of a cloud file: whatever covers its end second plays next.
        _peCloud = false;
        _secunda = r.secunda;
        neasteptat(_porneste());
        return;
    case Fel::EsecConducta:
        FluxEs::esec(_adresa, textEsecRedare(s.eroare));
        _adresa.clear();
        _secunda = r.secunda;
        neasteptat(_porneste(true));
        return;
    case Fel::Reincearca:
    case Fel::Opreste:
        if (r.maxEsuat)
            _pbMaxEsuat().insert(a_.camera->id());
        _secunda = r.secunda;
        if (r.fel == Fel::Opreste) {
            // A failed player neither stays on the screen nor keeps the display awake.
            _elibereaza();
            _eroare = textRedareOprita;
            anunta();
            return;
        }
        ++_reincercari;
        neasteptat(_porneste(true));
        return;
    case Fel::Urmareste:
        break;
    }
    const int nou = r.secunda;
    if (nou != _secunda) {
        _secunda = nou;
        anunta();
    }
    if (!zi_->filtru())
        return;
    const auto filtrate = zi_->vederi()._frFiltrate();
    if (!filtrate || filtrate->isEmpty() || inIntervalFiltrat(*filtrate, nou))
        return;
    if (const auto urm = zi_->vederi()._fragmentLanga(nou - 2, 1)) {
        _mutaLa(urm->de);
        return;
    }
    // Playback ends after the last filtered interval.
    j->jucator()->pauza();
    treaz_.elibereaza();
    anunta();
}

void PlaybackScreenState_::iaPlayerul(const JucatorInregistrarePtr& j, const QUrl& adresa,
                                      const platforma::OptiuniDeschidere& o)
{
    j->deschide(adresa, o);
    _player = j;
    _asculta(j);
    anunta();
}

void PlaybackScreenState_::redaPornit(platforma::JucatorVideo& p)
{
    p.setVolum(_mut ? 0.0 : 1.0);
    p.reda();
    if (_viteza != 1.0)
        p.setViteza(_viteza);
    treaz_.tine();
    _seIncarca = false;
}

// ---------------------------------------------------------------------------------------
// The cloud file.

QCoro::Task<bool> PlaybackScreenState_::_pornesteCloud(int gen, MotivCloud motiv)
{
    // A copy: the screen (and its member) may go while the start waits.
    const PornireCloud f = pornireCloud_;
    QPointer<PlaybackScreenState_> eu(this);
    bool pornit = false;
    if (f) {
        auto t = f(*this, gen);
        pornit = co_await t;
    } else {
        auto t = cloudPropriu(gen);
        pornit = co_await t;
    }
    // The reason words the layouts' cloud badge: shown again when it changed.
    if (pornit && eu && eu->actual(gen) && eu->_motivCloud != motiv) {
        eu->_motivCloud = motiv;
        eu->anunta();
    }
    co_return pornit;
}

QCoro::Task<bool> PlaybackScreenState_::cloudPropriu(int g)
{
    QPointer<PlaybackScreenState_> eu(this);
    const std::optional<SegmentCloud> fisier = zi_->vederi()._cloudLa(_secunda);
    if (!fisier)
        co_return false;
    const CameraPtr camera = a_.camera;
    const QUrl adresa = adresaFisierCloud(camera->pb(), camera->id(), camera->tok(), fisier->fisier);
    if (!adresa.isValid())
        co_return false;
    const auto j = std::make_shared<JucatorInregistrare>();
    if (!j->exista())
        co_return false;
    // Opened at the second inside the file: the file's first second is the day's `de`.
    platforma::OptiuniDeschidere o;
    o.startMs = qint64(std::clamp(_secunda - fisier->de, 0, 86400)) * 1000;
    iaPlayerul(j, adresa, o);
    auto ti = j->initializeaza(25s);
    const bool initializat = co_await ti;
    if (!eu || !eu->actual(g)) {
        // Overtaken: only this start's own player goes.
        j->elibereaza();
        co_return true;
    }
    if (!initializat) {
        elibereazaPropriu(j);
        co_return false;
    }
    _adresa = adresa.toString(QUrl::FullyEncoded);
    _secStart = fisier->de;
    _capatCloud = fisier->pana;
    _peCloud = true;
    _cloudHd = fisier->fel == felCloudHd;
    redaPornit(*j->jucator());
    _eroare.reset();
    anunta();
    co_return true;
}

void PlaybackScreenState_::reincearcaDupa(int g, std::chrono::milliseconds dupa)
{
    QPointer<PlaybackScreenState_> eu(this);
    reincercare_ = ceas_.porneste(dupa, [eu, g] {
        if (eu && eu->actual(g))
            neasteptat(eu->_porneste(true));
    });
}

QCoro::Task<> PlaybackScreenState_::_porneste(bool reincercare)
{
    QPointer<PlaybackScreenState_> eu(this);
    const int g = ++_gen;
    _amanare.reset();
    amanareActiva_ = false;
    reincercare_.reset();
    verificareCopiat_.reset();
    if (!reincercare)
        _reincercari = 0;
    _secunda = std::min(_secunda, zi_->_limita());
    _elibereaza();
    _peCloud = false;
    if (_live || _detectieAleasa)
        _iesiDinLive();
    _seIncarca = true;
    _eroare.reset();
    anunta();

    // The source: the cloud first for an offline camera, or for a second that no device
    // segment holds; else the device, unless it has nothing that day.
    // Each attempt is judged on the day as it is then: a segment list may land meanwhile.
    const auto plan = [this] {
        return planPornire(a_.camera->online(), zi_->segmente(), _secunda, zi_->vederi()._cloudLa(_secunda).has_value(),
                           zi_->cloud().isEmpty());
    };
    for (const PasPornire pas : {PasPornire::CloudOffline, PasPornire::CloudFaraInregistrare, PasPornire::Dispozitiv}) {
        if (!plan().pasi.contains(pas))
            continue;
        if (pas == PasPornire::Dispozitiv) {
            auto t = sesiuneDispozitiv(g);
            co_await t;
            co_return;
        }
        auto t = _pornesteCloud(g, pas == PasPornire::CloudOffline ? MotivCloud::Offline : MotivCloud::FaraInregistrare);
        const bool pornit = co_await t;
        if (pornit || !eu || !actual(g))
            co_return;
    }
    _seIncarca = false;
    _eroare = plan().mesaj;
    anunta();
}

QCoro::Task<> PlaybackScreenState_::sesiuneDispozitiv(int g)
{
    QPointer<PlaybackScreenState_> eu(this);
    const CameraPtr camera = a_.camera;
    CerereSesiune cerere;
    cerere.start = zi_->_start(_secunda);
    cerere.cal = _pbMaxEsuat().contains(camera->id()) ? calFhd : calMax;
    std::function<bool()> actuala = [eu, g] { return eu && eu->actual(g); };
    auto tc = _sesiune.creeaza(*camera, cerere, std::move(actuala));
    const auto r = co_await tc;
    if (!r)
        co_return;
    if (!r->ok()) {
        if (!DetinatorSesiune::refuz(r->esec)) {
            auto t = scara(g, Esec {r->esec.text(), {}, {}});
            co_await t;
            co_return;
        }
        const QString mesaj = r->esec.mesaj;
        auto t = _pornesteCloud(g, MotivCloud::FaraInregistrare);
        const bool pornit = co_await t;
        if (pornit || !eu || !actual(g))
            co_return;
        _seIncarca = false;
        _eroare = mesaj.isEmpty() ? textFaraInregistrare : mesaj;
        anunta();
        co_return;
    }

    const QString cale = r->valoare->cale;
    const bool copiat = r->valoare->copiat;
    _secStart = _secunda;
    QUrl adresa = adresaFlux(camera->pb(), cale);
    if (!adresa.isValid()) {
        auto t = scara(g, Esec {esecAdresa, {}, {}});
        co_await t;
        co_return;
    }
    const bool relativa = !cale.startsWith(u"http", Qt::CaseInsensitive);
    _ctl.reset();
    const bool control = redare::areControl(adresa);
    if (control) {
        const QString pid = redare::pidControl(microsecundeAcum());
        adresa = redare::cuPid(adresa, pid);
        _ctl = Control {adresa, pid};
        adresa = QUrl(FluxEs::pentru(adresa.toString(QUrl::FullyEncoded)), QUrl::StrictMode);
    }
    _adresa = adresa.toString(QUrl::FullyEncoded);
    const QString adresaMea = _adresa;

    const auto j = std::make_shared<JucatorInregistrare>();
    if (!j->exista()) {
        auto t = scara(g, Esec {esecFaraVideo, adresaMea, j});
        co_await t;
        co_return;
    }
    // The service's own playlist path plays as HLS; a device stream (raw twin or MP4) never.
    platforma::OptiuniDeschidere o;
    if (relativa && !control)
        o.format = platforma::OptiuniDeschidere::Format::Hls;
    iaPlayerul(j, adresa, o);
    auto ti = j->initializeaza(25s);
    const bool initializat = co_await ti;
    if (!eu || !actual(g)) {
        j->elibereaza();
        co_return;
    }
    if (!initializat) {
        const QString e = j->jucator() ? j->jucator()->stare().eroare : QString();
        auto t = scara(g, Esec {e.isEmpty() ? esecPlayer : e, adresaMea, j});
        co_await t;
        co_return;
    }
    redaPornit(*j->jucator());
    anunta();
    if (copiat) {
        // A session that the recorder copies first may never start: ten seconds later a player
        // still at its first second starts again at "fhd". (Whether it waits for data does not
        // tell here: the player counts a picture that stopped moving as waiting.)
        verificareCopiat_ = ceas_.porneste(10s, [eu, g, j] {
            if (!eu || !eu->actual(g) || eu->_player != j || !j->jucator())
                return;
            if (j->jucator()->stare().pozitieMs >= 1000)
                return;
            _pbMaxEsuat().insert(eu->a_.camera->id());
            neasteptat(eu->_porneste(true));
        });
    }
}

// The failure ladder of a device start: the raw stream, the direct stream 200 ms later,
// "fhd" 300 ms later, two more tries 2 s apart, the cloud, the message. Only a start that is
// still current climbs it; an overtaken one disposes its own player and stops.
QCoro::Task<> PlaybackScreenState_::scara(int g, Esec e)
{
    QPointer<PlaybackScreenState_> eu(this);
    if (!actual(g)) {
        if (e.player)
            e.player->elibereaza();
        co_return;
    }
    const QString id = a_.camera->id();
    const TreaptaScara treapta = treaptaScara(!e.adresa.isEmpty() && FluxEs::este(e.adresa), _pbMaxEsuat().contains(id),
                                              _reincercari);
    switch (treapta.pas) {
    case PasScara::Direct:
        FluxEs::esec(e.adresa, textEsecRedare(e.text));
        _adresa.clear();
        elibereazaPropriu(e.player);
        reincearcaDupa(g, treapta.dupa);
        co_return;
    case PasScara::Fhd:
        elibereazaPropriu(e.player);
        _pbMaxEsuat().insert(id);
        reincearcaDupa(g, treapta.dupa);
        co_return;
    case PasScara::Reincearca:
        elibereazaPropriu(e.player);
        ++_reincercari;
        reincearcaDupa(g, treapta.dupa);
        co_return;
    case PasScara::Cloud:
        break;
    }
    elibereazaPropriu(e.player);
    auto t = _pornesteCloud(g);
    const bool pornit = co_await t;
    if (pornit || !eu || !actual(g))
        co_return;
    _seIncarca = false;
    _eroare = textNuPorneste;
    anunta();
}

// ---------------------------------------------------------------------------------------

PlaybackScreen::PlaybackScreen(ArgumentePlayback argumente, QWidget* parinte, Ceas* ceas) : QWidget(parinte)
{
    Ceas& c = ceas ? *ceas : (AppState::curent() ? AppState::curent()->ceas() : Ceas::sistem());
    stare_ = new PlaybackScreenState_(*this, std::move(argumente), c);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // The unified page (the design on, not embedded) or the classic layout, which also serves
    // embedded screens; each holds its own full-screen layout.
    if (stare_->unic())
        l->addWidget(pagina_ = new PaginaUnica(*stare_, this));
    else
        l->addWidget(clasica_ = new PaginaClasica(*stare_, this));
    stare_->initState();
    if (pagina_)
        pagina_->adaugaEvenimente();
}

PlaybackScreen::~PlaybackScreen()
{
    // The state goes first: it releases the player while the picture's box still stands.
    delete stare_;
}

void PlaybackScreen::showEvent(QShowEvent* ev)
{
    QWidget::showEvent(ev);
    if (aratat_)
        return;
    aratat_ = true;
    QMetaObject::invokeMethod(stare_, [s = stare_] { s->primulCadru(); }, Qt::QueuedConnection);
}

#include "moc_playback_screen.cpp"
