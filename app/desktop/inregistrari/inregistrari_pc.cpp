#include "desktop/inregistrari/inregistrari_pc.h"

#include "desktop/inregistrari/celula_redare_pc.h"
#include "desktop/inregistrari/coloana_camere_pc.h"
#include "desktop/inregistrari/linie_pc.h"
#include "desktop/inregistrari/redare_pc.h"
#include "desktop/pagini_pc.h"
#include "desktop/tema_pc.h"
#include "nucleu/api.h"
#include "nucleu/ceas.h"
#include "nucleu/inregistrari/client_media.h"
#include "nucleu/inregistrari/fereastra_timp.h"
#include "nucleu/inregistrari/fragment.h"
#include "nucleu/inregistrari/timp_zi.h"
#include "nucleu/neprinse.h"
#include "nucleu/raport.h"
#include "nucleu/redactare.h"
#include "nucleu/semnale_video.h"
#include "nucleu/state.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimeZone>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

using namespace inregistrari;

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies), and
// every task is started in a statement of its own before it is awaited (GCC 12 destroys twice
// the temporaries of a co_await expression).

const QString InregistrariPC::textPreaMulte = QStringLiteral("Cel mult 4 camere redate deodată.");
const QString InregistrariPC::textFaraCamere = QStringLiteral("Alege din stânga camerele pe care vrei să le vezi.");
const QString InregistrariPC::contextSegmente = QStringLiteral("PC înregistrări: segmentele zilei");
const QString InregistrariPC::contextDetectii = QStringLiteral("PC înregistrări: detecțiile zilei");

namespace {

const QString capAudio = QStringLiteral("audio");
const QString capPlayback = QStringLiteral("playback");

QDateTime miezulNoptii(QDate d) { return QDateTime(d, QTime(0, 0), Qt::UTC); }

// A day-load failure as it is reported: the call and what answered, never a transport's text.
QString textEsecFragmente(int cod)
{
    return QStringLiteral("fragmente: ") + (cod ? QStringLiteral("HTTP ") + QString::number(cod) : QStringLiteral("eroare de rețea"));
}
QString textFormaFragmente(const char* ce) { return QStringLiteral("fragmente: ") + QString::fromUtf8(ce); }

} // namespace

// ---------------------------------------------------------------------------------------
// Start-up and tear-down.

InregistrariPC::InregistrariPC(AppState& stare, QWidget* parinte, Ceas* ceas)
    : QWidget(parinte), stare_(stare), ceas_(ceas ? *ceas : stare.ceas()), tz_(stare.tz())
{
    setFocusPolicy(Qt::StrongFocus);
    for (const CameraPtr& c : stare.camere())
        if (c && c->can(capPlayback) && !c->pb().isEmpty())
            _cuRedare.append(c);

    // 1-5. The day, the cameras and the position: the request of another page, else the first
    // camera from five minutes ago.
    _zi = _azi();
    const std::optional<CerereRedare> cerere = NavPC::redare().valoare();
    NavPC::redare().seteaza(std::nullopt);
    QList<CameraPtr> alese;
    int pozitie = 0;
    if (!cerere) {
        if (!_cuRedare.isEmpty())
            alese.append(_cuRedare.first());
        pozitie = _limita() - 300;
    } else {
        for (const QString& id : cerere->camere) {
            const auto it = std::find_if(_cuRedare.cbegin(), _cuRedare.cend(), [&id](const CameraPtr& c) { return c->id() == id; });
            const bool dejaAles = std::any_of(alese.cbegin(), alese.cend(), [&id](const CameraPtr& c) { return c->id() == id; });
            if (it != _cuRedare.cend() && !dejaAles)
                alese.append(*it);
        }
        _zi = miezulNoptii(cerere->moment.date());
        pozitie = _secZi(cerere->moment);
        // A moment in the camera-local future (an opener in another zone) lands on today's
        // limit, as a seek would.
        if (!_zi.isValid() || _zi > _azi()) {
            _zi = _azi();
            pozitie = _limita();
        }
    }
    _secunda = std::clamp(pozitie, 0, _limita());
    for (const CameraPtr& c : alese.mid(0, maxCamere))
        adauga(c);

    // The layout: the camera column and the main column (header, cells, command bar, strip).
    auto* rand = new QHBoxLayout(this);
    rand->setContentsMargins(0, 0, 0, 0);
    rand->setSpacing(0);
    coloana_ = new ColoanaCamerePC(_cuRedare, [this](const CameraPtr& c) { _comutaCamera(c); }, this);
    rand->addWidget(coloana_);
    auto* principala = new QWidget(this);
    coloanaPrincipala_ = new QVBoxLayout(principala);
    coloanaPrincipala_->setContentsMargins(0, 0, 0, 0);
    coloanaPrincipala_->setSpacing(0);
    rand->addWidget(principala, 1);
    antet_ = new AntetPC(PaginiPC::eticheta(PaginiPC::inregistrari), nullptr, QStringLiteral(" "));
    coloanaPrincipala_->addWidget(antet_);
    auto* margine = new QWidget(principala);
    auto* lm = new QVBoxLayout(margine);
    lm->setContentsMargins(8, 8, 8, 8);
    zonaCelule_ = new QWidget(margine);
    zonaCelule_->setObjectName(QStringLiteral("celule"));
    zonaCelule_->installEventFilter(this);
    lm->addWidget(zonaCelule_);
    coloanaPrincipala_->addWidget(margine, 1);
    // The command bar's place (its controls come with the page's second part).
    auto* comenzi = new QWidget(principala);
    comenzi->setObjectName(QStringLiteral("comenzi"));
    coloanaPrincipala_->addWidget(comenzi);
    linie_ = new PictorTimp_(principala);
    coloanaPrincipala_->addWidget(linie_);
    connect(linie_, &PictorTimp_::sari, this, [this](int s) { _mutaLa(s); });
    connect(linie_, &PictorTimp_::fereastraCeruta, this, [this](int ore, double inceput) {
        _ore = ore;
        _inceput = limiteazaInceput(inceput, ore);
        linie_->seteazaFereastra(_ore, _inceput);
    });

    auto* gol = new QLabel(textFaraCamere, zonaCelule_);
    gol->setObjectName(QStringLiteral("faraPlayere"));
    gol->setAlignment(Qt::AlignCenter);
    gol->setWordWrap(true);
    gol->setTextFormat(Qt::PlainText);
    gol->setStyleSheet(QStringLiteral("QLabel { color: %1; border: 1px solid %2; border-radius: 12px; font-size: 14px; }")
                           .arg(ui::culoareCss(QColor::fromRgba(P::textStins)), ui::culoareCss(QColor::fromRgba(P::margine))));
    gol_ = gol;

    // 6. The strip's window around the position.
    centreaza();
    reconstruiesteCelule();
    actualizeazaLinia(true);

    // 7. The program's stop pauses the page.
    oprire_ = connect(&semnalOpreste(), &SemnalNumar::schimbat, this, [this] { _oprire(); });
}

InregistrariPC::~InregistrariPC()
{
    seInchide_ = true;
    disconnect(oprire_);
    _timer.reset();
    ++_gen;
    for (Redare_* r : std::as_const(_redari))
        r->opreste();
    treaz_.elibereaza();
    // The cells give the pictures back before the players go.
    qDeleteAll(celule_);
    celule_.clear();
    qDeleteAll(_redari);
    _redari.clear();
}

void InregistrariPC::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    setFocus(Qt::OtherFocusReason);
    if (aratat_)
        return;
    aratat_ = true;
    // 8-9. After the first frame: the day's data, every camera, then the tick.
    QPointer<InregistrariPC> eu(this);
    QMetaObject::invokeMethod(
        this,
        [eu] {
            if (!eu)
                return;
            eu->_incarcaZiua();
            neasteptat(eu->_porneste());
            if (eu)
                eu->programeazaTic();
        },
        Qt::QueuedConnection);
}

void InregistrariPC::programeazaTic()
{
    QPointer<InregistrariPC> eu(this);
    _timer = ceas_.porneste(pasTic, [eu] {
        if (!eu || eu->seInchide_)
            return;
        eu->programeazaTic();
        eu->_tic();
    });
}

Redare_* InregistrariPC::adauga(const CameraPtr& c)
{
    auto* r = new Redare_(c, this);
    r->setObjectName(QStringLiteral("redare_") + c->id());
    _redari.append(r);
    return r;
}

// ---------------------------------------------------------------------------------------
// Time.

QDateTime InregistrariPC::_acum() const
{
    const QDateTime t = ceas_.acum().toUTC().addSecs(tz_);
    return QDateTime(t.date(), t.time(), Qt::UTC);
}

QDateTime InregistrariPC::_azi() const { return miezulNoptii(_acum().date()); }

bool InregistrariPC::_esteAzi() const { return _zi == _azi(); }

int InregistrariPC::_limita() const { return limitaZi(_zi.date(), _acum()); }

QString InregistrariPC::_startStr(int sec) const { return textStart(_zi.date(), sec); }

// ---------------------------------------------------------------------------------------
// Starts, seeks, the tick, the day.

double InregistrariPC::volum(int i) const
{
    return i == _selectat && i < _redari.size() && _redari[i]->camera()->can(capAudio) ? 1.0 : 0.0;
}

void InregistrariPC::aplicaVolume()
{
    for (int i = 0; i < _redari.size(); ++i)
        if (const JucatorInregistrarePtr& j = _redari[i]->player())
            if (platforma::JucatorVideo* p = j->jucator(); p && p->stare().initializat)
                p->setVolum(volum(i));
}

QCoro::Task<> InregistrariPC::_porneste()
{
    if (_redari.isEmpty() || seInchide_)
        co_return;
    QPointer<InregistrariPC> eu(this);
    const int g = ++_gen;
    _seIncarca = true;
    _secStart = _secunda;
    const QString start = _startStr(_secunda);
    const std::function<bool()> actual = [eu, g] { return eu && !eu->seInchide_ && eu->_gen == g; };

    // Every camera at once; the group waits for all of them, whatever their outcome.
    std::vector<QCoro::Task<>> porniri;
    const QList<Redare_*> redari = _redari;
    for (int i = 0; i < redari.size(); ++i)
        porniri.push_back(redari[i]->porneste(start, _pauza, actual, volum(i)));
    Q_EMIT schimbat();
    for (QCoro::Task<>& t : porniri)
        co_await t;

    if (!actual())
        co_return;
    treaz_.tine();
    _seIncarca = false;
    // A pause or a resume that came while the cameras were starting holds for all of them.
    _seteazaPauza(_pauza);
    Q_EMIT schimbat();
}

void InregistrariPC::_mutaLa(int sec)
{
    _secunda = std::clamp(sec, 0, _limita());
    _inceput = dupaSaritura(_inceput, _ore, _secunda);
    actualizeazaLinia(false);
    neasteptat(_porneste());
}

void InregistrariPC::_tic()
{
    if (seInchide_ || !isVisible() || _pauza || _seIncarca)
        return;
    platforma::JucatorVideo* primul = nullptr;
    for (Redare_* r : std::as_const(_redari)) {
        platforma::JucatorVideo* p = r->player() ? r->player()->jucator() : nullptr;
        if (p && p->stare().initializat && p->stare().reda) {
            primul = p;
            break;
        }
    }
    // Today's limit moves with the clock.
    linie_->seteazaLimita(_limita());
    if (!primul)
        return;
    const int p = std::clamp(_secStart + int(primul->stare().pozitieMs / 1000), 0, _limita());
    if (p == _secunda)
        return;
    _secunda = p;
    _inceput = urmareste(_inceput, _ore, p);
    actualizeazaLinia(false);
    Q_EMIT schimbat();

    // With a class chosen, time between its detections is skipped.
    if (!_filtru)
        return;
    const QList<FragmentPC> f = _fragmenteFiltrate();
    if (f.isEmpty())
        return;
    const bool inauntru = std::any_of(f.cbegin(), f.cend(), [p](const FragmentPC& x) { return x.de - 1 <= p && p <= x.pana + 1; });
    if (inauntru)
        return;
    const auto urm = std::find_if(f.cbegin(), f.cend(), [p](const FragmentPC& x) { return x.de > p; });
    if (urm != f.cend())
        _mutaLa(urm->de);
}

void InregistrariPC::_schimbaZiua(const QDateTime& zi)
{
    if (!zi.isValid() || zi > _azi())
        return;
    _zi = zi;
    _secunda = std::clamp(_secunda, 0, _limita());
    centreaza();
    _incarcaZiua();
    neasteptat(_porneste());
    Q_EMIT schimbat();
}

void InregistrariPC::centreaza()
{
    _inceput = inregistrari::centreaza(_secunda, _ore);
    if (linie_)
        actualizeazaLinia(false);
}

QList<FragmentPC> InregistrariPC::_fragmenteFiltrate() const
{
    QList<FragmentPC> r;
    for (const Redare_* x : _redari)
        for (const FragmentPC& f : x->fragmente)
            if (!_filtru || f.clasa == *_filtru)
                r.append(f);
    std::stable_sort(r.begin(), r.end(), [](const FragmentPC& a, const FragmentPC& b) { return a.de < b.de; });
    return r;
}

// ---------------------------------------------------------------------------------------
// The day's data.

void InregistrariPC::_incarcaZiua()
{
    const QDateTime d = _zi;
    for (Redare_* r : std::as_const(_redari)) {
        r->segmente.reset();
        r->fragmente.clear();
    }
    actualizeazaLinia(true);
    const QList<Redare_*> redari = _redari;
    for (Redare_* r : redari) {
        neasteptat(incarcaSegmente(r, d));
        if (!r->camera()->echipament().isEmpty())
            neasteptat(incarcaFragmente(r, d));
    }
}

QCoro::Task<> InregistrariPC::incarcaSegmente(QPointer<Redare_> r, QDateTime zi)
{
    QPointer<InregistrariPC> eu(this);
    const CameraPtr camera = r->camera();
    auto t = ClientMedia::rec(*camera, zi.date());
    const Rezultat<ZiDispozitiv> rez = co_await t;
    if (!eu || !r || !eu->aceeasiZi(zi))
        co_return;
    if (!rez.ok()) {
        // A refusal (`ok` not true) leaves the day as reported-unknown; the rest is a failure.
        if (rez.esec.fel != EsecMedia::Fel::Refuzat && rez.esec.fel != EsecMedia::Fel::Nefacut)
            Raport::eroare(redacteaza(rez.esec.text()), {}, contextSegmente);
        co_return;
    }
    r->segmente = rez.valoare->segmente;
    actualizeazaLinia(true);
    Q_EMIT schimbat();
}

QCoro::Task<> InregistrariPC::incarcaFragmente(QPointer<Redare_> r, QDateTime zi)
{
    QPointer<InregistrariPC> eu(this);
    const int tz = tz_;
    QJsonObject cerere;
    cerere.insert(QLatin1String("camera"), r->camera()->id());
    cerere.insert(QLatin1String("zi"), textZi(zi.date()));
    std::optional<DetectiiZi> d;
    std::optional<QString> esec;
    try {
        auto t = Api::post(QString::fromLatin1("fragmente"), cerere);
        const QJsonObject raspuns = co_await t;
        d = citesteFragmente(raspuns, tz);
    } catch (const ApiError& e) {
        esec = textEsecFragmente(e.code);
    } catch (const std::exception& e) {
        esec = textFormaFragmente(e.what());
    }
    if (!eu || !r || !eu->aceeasiZi(zi))
        co_return;
    if (esec) {
        Raport::eroare(redacteaza(*esec), {}, contextDetectii);
        co_return;
    }
    QList<FragmentPC> lista;
    for (const Fragment& f : d->fragmente)
        if (f.de >= 0 && f.pana >= f.de)
            lista.append(FragmentPC::fa(f.de, f.pana, f.clasa, f.placute));
    r->fragmente = std::move(lista);
    actualizeazaLinia(true);
    Q_EMIT schimbat();
}

// ---------------------------------------------------------------------------------------
// Cameras, pause, keys.

void InregistrariPC::_comutaCamera(const CameraPtr& camera)
{
    if (!camera || seInchide_)
        return;
    const auto it = std::find_if(_redari.begin(), _redari.end(), [&camera](Redare_* r) { return r->camera()->id() == camera->id(); });
    if (it != _redari.end()) {
        Redare_* r = *it;
        const QString selectatId = _selectat < _redari.size() ? _redari[_selectat]->camera()->id() : QString();
        r->opreste();
        _redari.erase(it);
        // The selection follows its camera; when it went, the first cell is the selected one.
        const auto sel = std::find_if(_redari.cbegin(), _redari.cend(), [&selectatId](Redare_* x) { return x->camera()->id() == selectatId; });
        _selectat = sel != _redari.cend() ? int(sel - _redari.cbegin()) : 0;
        reconstruiesteCelule();
        r->deleteLater();
        aplicaVolume();
        actualizeazaLinia(true);
        Q_EMIT schimbat();
        return;
    }
    if (_redari.size() >= maxCamere) {
        mesajPC(this, textPreaMulte, true);
        return;
    }
    adauga(camera);
    reconstruiesteCelule();
    _incarcaZiua();
    neasteptat(_porneste());
    Q_EMIT schimbat();
}

void InregistrariPC::_alegeClasa(const std::optional<QString>& clasa)
{
    _filtru = clasa && _filtru == clasa ? std::nullopt : clasa;
    actualizeazaLinia(true);
    Q_EMIT schimbat();
    const QList<FragmentPC> f = _fragmenteFiltrate();
    if (!_filtru || f.isEmpty())
        return;
    const int s = _secunda;
    if (std::none_of(f.cbegin(), f.cend(), [s](const FragmentPC& x) { return x.de <= s && s <= x.pana; }))
        _mutaLa(f.first().de);
}

void InregistrariPC::_selecteaza(int i)
{
    if (i < 0 || i >= _redari.size() || !_redari[i]->camera()->can(capAudio))
        return;
    _selectat = i;
    aplicaVolume();
    Q_EMIT schimbat();
}

void InregistrariPC::_seteazaPauza(bool pauza)
{
    _pauza = pauza;
    for (Redare_* r : std::as_const(_redari))
        if (const JucatorInregistrarePtr& j = r->player())
            if (platforma::JucatorVideo* p = j->jucator(); p && p->stare().initializat) {
                if (pauza)
                    p->pauza();
                else
                    p->reda();
            }
    Q_EMIT schimbat();
}

void InregistrariPC::_oprire()
{
    if (!_pauza)
        _seteazaPauza(true);
}

void InregistrariPC::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Space:
        _seteazaPauza(!_pauza);
        return;
    case Qt::Key_Left:
        if (!(e->modifiers() & Qt::ControlModifier)) {
            _mutaLa(_secunda - 10);
            return;
        }
        break;
    case Qt::Key_Right:
        if (!(e->modifiers() & Qt::ControlModifier)) {
            _mutaLa(_secunda + 10);
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(e);
}

// ---------------------------------------------------------------------------------------
// What the page shows.

void InregistrariPC::reconstruiesteAntet()
{
    const int n = int(_redari.size());
    const QString sub = n == 0 ? QStringLiteral("Bifează o cameră din stânga")
                               : QString::number(n) + u' ' + (n == 1 ? QStringLiteral("cameră") : QStringLiteral("camere sincronizate"));
    if (antet_->subtitlu() && antet_->subtitlu()->text() == sub)
        return;
    auto* nou = new AntetPC(PaginiPC::eticheta(PaginiPC::inregistrari), nullptr, sub);
    coloanaPrincipala_->replaceWidget(antet_, nou);
    delete antet_;
    antet_ = nou;
}

void InregistrariPC::reconstruiesteCelule()
{
    // Cells whose camera left go; the others stay (their pictures stay in place).
    for (qsizetype i = celule_.size() - 1; i >= 0; --i)
        if (!_redari.contains(celule_[i]->redare())) {
            delete celule_[i];
            celule_.removeAt(i);
        }
    QList<CelulaRedarePC*> noi;
    for (Redare_* r : std::as_const(_redari)) {
        const auto it = std::find_if(celule_.cbegin(), celule_.cend(), [r](CelulaRedarePC* c) { return c->redare() == r; });
        if (it != celule_.cend()) {
            noi.append(*it);
        } else {
            auto* c = new CelulaRedarePC(r, zonaCelule_);
            c->setObjectName(QStringLiteral("celula_") + r->camera()->id());
            c->show();
            noi.append(c);
        }
    }
    celule_ = noi;
    QSet<QString> iduri;
    for (Redare_* r : std::as_const(_redari))
        iduri.insert(r->camera()->id());
    coloana_->seteazaBifate(iduri);
    reconstruiesteAntet();
    aseazaCelule();
}

void InregistrariPC::aseazaCelule()
{
    gol_->setVisible(celule_.isEmpty());
    gol_->setGeometry(zonaCelule_->rect());
    const QList<QRect> locuri = locuriCelule(zonaCelule_->size(), int(celule_.size()));
    for (int i = 0; i < celule_.size(); ++i)
        celule_[i]->setGeometry(locuri[i]);
}

bool InregistrariPC::eventFilter(QObject* o, QEvent* e)
{
    if (o == zonaCelule_ && e->type() == QEvent::Resize)
        aseazaCelule();
    return QWidget::eventFilter(o, e);
}

void InregistrariPC::actualizeazaLinia(bool randuri)
{
    if (!linie_)
        return;
    if (randuri) {
        QList<RandTimp> r;
        for (const Redare_* x : std::as_const(_redari))
            r.append({x->camera()->nume(), x->segmente, x->fragmente});
        linie_->seteazaRanduri(std::move(r));
        linie_->seteazaFiltru(_filtru);
    }
    linie_->seteazaLimita(_limita());
    linie_->seteazaFereastra(_ore, _inceput);
    linie_->seteazaSecunda(_secunda);
}
