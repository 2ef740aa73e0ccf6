#include "ecrane/camera/playback_screen.h"

#include "ecrane/camera/prezentare_redare.h"
#include "flux/flux_es.h"
#include "nucleu/camera/control_sesiune.h"
#include "nucleu/ceas.h"
#include "nucleu/inregistrari/adrese_media.h"
#include "nucleu/inregistrari/timp_zi.h"
#include "nucleu/live/ecran_complet.h"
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

const QString textFaraZi = QStringLiteral("Nu există înregistrări în această zi (nici pe echipament, nici în cloud).");
const QString textFaraOra = QStringLiteral("La această oră nu există înregistrare. Alege o oră marcată pe bară.");
const QString textFaraInregistrare = QStringLiteral("Nu există înregistrare la această oră.");
const QString textNuPorneste = QStringLiteral("Nu am putut porni înregistrarea. Încearcă altă oră sau verifică internetul.");

// Whether a device segment holds `s` for the choice of a source: start − 2 ≤ s < end.
bool inSegment(const QList<Interval>& segmente, int s)
{
    return std::any_of(segmente.begin(), segmente.end(), [s](const Interval& i) { return i.de - 2 <= s && s < i.pana; });
}

// Failure texts of a device start, for the elementary stream's failure report.
const QString esecAdresa = QStringLiteral("create: adresa fluxului nu este permisă");
const QString esecFaraVideo = QStringLiteral("redarea video nu este disponibilă");
const QString esecPlayer = QStringLiteral("playerul nu a pornit");
const QString calMax = QStringLiteral("max");
const QString calFhd = QStringLiteral("fhd");
const QString opPauza = QStringLiteral("pauza");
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
// Process-wide state.

QSet<QString>& PlaybackScreenState_::_pbMaxEsuat()
{
    static QSet<QString> s;
    return s;
}

Calitate& PlaybackScreenState_::_calUltima()
{
    static Calitate c = Calitate::Sd;
    return c;
}

bool& PlaybackScreenState_::_calCitita()
{
    static bool b = false;
    return b;
}

void PlaybackScreenState_::reseteazaProces()
{
    _pbMaxEsuat().clear();
    _calUltima() = Calitate::Sd;
    _calCitita() = false;
}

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

PlaybackScreenState_::~PlaybackScreenState_()
{
    _amanare.reset();
    _ceas.reset();
    _primaIncarcare.reset();
    reincercare_.reset();
    verificareCopiat_.reset();
    ++_gen;
    _elibereaza();
    _inchideSesiune();
    live::rotireVideo(false);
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
    programeazaReincarcarea();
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
        if (eu->zi_->_esteAzi() && eu->zi_->_areRedare())
            neasteptat(eu->zi_->_incarcaSegmente());
        eu->programeazaReincarcarea();
    });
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
    if (c == _cal)
        return;
    _calCitita() = true;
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
    _secunda = std::clamp(secunda, 0, zi_->_limita());
    _eroare.reset();
    anunta();
    QPointer<PlaybackScreenState_> eu(this);
    _amanare = ceas_.porneste(0ms, [eu] {
        if (eu)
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
}

QCoro::Task<bool> PlaybackScreenState_::_pornesteCloud(int gen)
{
    // A copy: the screen (and its member) may go while the start waits.
    const PornireCloud f = pornireCloud_;
    if (!f)
        co_return false;
    auto t = f(*this, gen);
    co_return co_await t;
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
    if (!a_.camera->online() && zi_->vederi()._cloudLa(_secunda)) {
        auto t = _pornesteCloud(g);
        const bool pornit = co_await t;
        if (pornit || !eu || !actual(g))
            co_return;
    }
    if (zi_->segmente() && !inSegment(*zi_->segmente(), _secunda) && zi_->vederi()._cloudLa(_secunda)) {
        auto t = _pornesteCloud(g);
        const bool pornit = co_await t;
        if (pornit || !eu || !actual(g))
            co_return;
    }
    const std::optional<QList<Interval>> segmente = zi_->segmente();
    if (!segmente || inSegment(*segmente, _secunda) || zi_->vederi()._cloudLa(_secunda)
        || !segmente->isEmpty()) {
        auto t = sesiuneDispozitiv(g);
        co_await t;
        co_return;
    }
    _seIncarca = false;
    _eroare = zi_->cloud().isEmpty() ? textFaraZi : textFaraOra;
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
        auto t = _pornesteCloud(g);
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
    j->deschide(adresa, o);
    _player = j;
    anunta();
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
    platforma::JucatorVideo* p = j->jucator();
    p->setVolum(_mut ? 0.0 : 1.0);
    p->reda();
    if (_viteza != 1.0)
        p->setViteza(_viteza);
    treaz_.tine();
    _seIncarca = false;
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
    if (!e.adresa.isEmpty() && FluxEs::este(e.adresa)) {
        FluxEs::esec(e.adresa, textEsecRedare(e.text));
        _adresa.clear();
        elibereazaPropriu(e.player);
        reincearcaDupa(g, 200ms);
        co_return;
    }
    elibereazaPropriu(e.player);
    const QString id = a_.camera->id();
    if (!_pbMaxEsuat().contains(id)) {
        _pbMaxEsuat().insert(id);
        reincearcaDupa(g, 300ms);
        co_return;
    }
    if (_reincercari <= 1) {
        ++_reincercari;
        reincearcaDupa(g, 2s);
        co_return;
    }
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
    prezentare_ = new PrezentareRedare(*stare_, this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(prezentare_);
    stare_->initState();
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
