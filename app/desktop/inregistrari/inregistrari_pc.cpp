/*
 * Plays the recordings of several cameras in step, on one shared position (`_secunda`) inside one
 * camera-local day (`_zi`). A seek, a new day or an added camera ends in `_porneste`, which
 * restarts the cameras from the same second under a new generation number, so that an overtaken
 * start gives up. Between starts, the periodic `_tic` reads the position back from the first
 * playing player, moves the strip and skips the gaps between detections when a class is chosen.
 * The day's segments and detections load on their own into each `Redare_`, and an answer for a day
 * no longer shown is dropped. Changes are announced with `schimbat`, which refreshes the command
 * bar, while the strip, the cells and the header are refreshed by direct calls.
 */
#include "desktop/inregistrari/inregistrari_pc.h"

#include "desktop/inregistrari/celula_redare_pc.h"
#include "desktop/inregistrari/coloana_camere_pc.h"
#include "desktop/inregistrari/export_pc.h"
#include "desktop/inregistrari/linie_pc.h"
#include "desktop/inregistrari/redare_pc.h"
#include "desktop/pagini_pc.h"
#include "desktop/tema_pc.h"
#include "ecrane/camera/fragment_dialog.h"
#include "ecrane/clipuri/clipuri_vedere.h"
#include "media/live/pictograme_live.h"
#include "nucleu/eroare_api.h"
#include "nucleu/ceas.h"
#include "nucleu/inregistrari/client_media.h"
#include "nucleu/inregistrari/fereastra_timp.h"
#include "nucleu/inregistrari/fragment.h"
#include "nucleu/inregistrari/fragment_actiune.h"
#include "nucleu/inregistrari/timp_zi.h"
#include "nucleu/neprinse.h"
#include "nucleu/raport.h"
#include "nucleu/redactare.h"
#include "nucleu/semnale_video.h"
#include "nucleu/state.h"
#include "ui/alege_zi_pc.h"
#include "ui/coloana.h"
#include "ui/inv_culori.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/rand_flux.h"
#include "ui/text.h"

#include <QAbstractButton>
#include <QFrame>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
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
const QString InregistrariPC::textNicioDetectie = QStringLiteral("Nicio detecție în această zi.");
const QString InregistrariPC::textNimicInainte = QStringLiteral("Nu sunt detecții înainte de această oră.");
const QString InregistrariPC::textNimicDupa = QStringLiteral("Nu mai sunt detecții după această oră.");

// The keys are compared with `FragmentPC::clasa`, and their order gives both the order of the
// chips and that of the counts in the chips' cache key. A class outside this list gets no chip,
// but its detections still count while no filter is set.
const QList<std::pair<QString, QString>>& InregistrariPC::clase()
{
    static const QList<std::pair<QString, QString>> c {
        {QStringLiteral("persoana"), QStringLiteral("Persoană")},
        {QStringLiteral("vehicul"), QStringLiteral("Vehicul")},
        {QStringLiteral("miscare"), QStringLiteral("Mișcare")},
        {QStringLiteral("fata"), QStringLiteral("Față")},
    };
    return c;
}

namespace {

const QString capAudio = QStringLiteral("audio");
const QString capPlayback = QStringLiteral("playback");

// Camera-local days are carried as date-times labelled UTC, so there is no daylight-saving change
// in them and adding or taking 86400 seconds lands exactly on the neighbouring midnight.
QDateTime miezulNoptii(QDate d) { return QDateTime(d, QTime(0, 0), Qt::UTC); }

// A day-load failure as it is reported: the call and what answered, never a transport's text.
QString textEsecFragmente(int cod)
{
    // A code of 0 stands for a call without an HTTP answer; 503 gives "fragmente: HTTP 503".
    return QStringLiteral("fragmente: ") + (cod ? QStringLiteral("HTTP ") + QString::number(cod) : QStringLiteral("eroare de rețea"));
}
QString textFormaFragmente(const char* ce) { return QStringLiteral("fragmente: ") + QString::fromUtf8(ce); }

// One export function shared by the pages of the whole process. While it is empty, the callers
// fall back to `exportaClipPC`.
InregistrariPC::Export& exportul()
{
    static InregistrariPC::Export e;
    return e;
}

// The colours of the cloud clips in the desktop dialog.
constexpr std::array<quint32, 9> kCuloriClipuri {0xFF161D2A, 0xFF2A3445, 0xFFE6EAF0, 0xFF8B97AA, 0xFFD71920,
                                                 0xFF22C55E, 0xFFF87171, 0xFFFBBF24, 0xFF161D2A};

// The clamp is needed because QTime wraps at midnight: 86400 would read 00:00:00, here it gives
// 23:59:59. 3661 gives 01:01:01.
QString hms(int s) { return QTime(0, 0).addSecs(std::clamp(s, 0, 86399)).toString(QStringLiteral("HH:mm:ss")); }

// A widget that is replaced while one of its own buttons may still be in its click: out of
// sight and out of searches now, deleted once the event is over.
void lasaSa(QWidget* w)
{
    if (!w)
        return;
    w->hide();
    w->setParent(nullptr);
    w->deleteLater();
}

// A menu text: "&" is a character, never a mnemonic.
QString textMeniu(QString t) { return t.replace(u'&', QStringLiteral("&&")); }

// The button is made without a parent; the layout or header that takes it must become its owner.
QPushButton* butonContur(const QString& text, const QString& nume, const std::optional<ui::Pictograma>& icon = std::nullopt)
{
    auto* b = new QPushButton(text);
    b->setObjectName(nume);
    b->setProperty("rol", QStringLiteral("contur"));
    b->setCursor(Qt::PointingHandCursor);
    if (icon)
        b->setIcon(ui::iconDin(*icon, P::c(P::textSecundar), 16));
    return b;
}

// The command bar's icons.
ui::Pictograma pictogramaDetectie(bool inainte)
{
    return ui::pictogramaContur([inainte](QPainter& p) {
        if (!inainte) {
            // Mirrors the drawing inside its 24-unit box, x becoming 24 - x: a point at 6 is drawn
            // at 18. The translation has to come before the scale, or the picture would fall
            // outside the box.
            p.translate(24, 0);
            p.scale(-1, 1);
        }
        p.drawPolyline(QPolygonF({QPointF(6, 6), QPointF(13, 12), QPointF(6, 18)}));
        p.drawPolyline(QPolygonF({QPointF(11, 6), QPointF(18, 12), QPointF(11, 18)}));
        p.drawLine(QPointF(20, 6), QPointF(20, 18));
    }, 2.0);
}

ui::Pictograma pictogramaZece(bool inainte)
{
    return ui::pictogramaContur([inainte](QPainter& p) {
        if (!inainte) {
            p.translate(24, 0);
            p.scale(-1, 1);
        }
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock:
        // the arc starts at 100 degrees and sweeps 260, which leaves the upper right quarter open
        // for the arrow head drawn next.
        p.drawArc(QRectF(4, 4, 16, 16), 100 * 16, 260 * 16);
        p.drawPolyline(QPolygonF({QPointF(12, 1.5), QPointF(15, 4), QPointF(12, 6.5)}));
        p.drawLine(QPointF(10, 10), QPointF(10, 15));
        p.drawEllipse(QRectF(12.5, 10, 3, 5));
    }, 1.8);
}

// The 40 px brand-red round play / pause button.
class ButonRedare_ final : public QAbstractButton {
public:
    explicit ButonRedare_(QWidget* parinte = nullptr) : QAbstractButton(parinte)
    {
        setCursor(Qt::PointingHandCursor);
        setFixedSize(40, 40);
    }
    // The icon and the hint show what a press will do, not the present state: a paused page shows
    // the play icon.
    void seteazaPauza(bool pauza)
    {
        pauza_ = pauza;
        setToolTip(pauza ? QStringLiteral("Redă (Spațiu)") : QStringLiteral("Pauză (Spațiu)"));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(isDown() ? P::c(P::brand).darker(115) : P::c(P::brand));
        p.drawEllipse(rect());
        const QIcon i = ui::iconDin(pauza_ ? pictogrameLive::redare() : ui::pictograme::pauza(), Qt::white, 20);
        i.paint(&p, QRect(10, 10, 20, 20));
    }

private:
    bool pauza_ = false;
};

} // namespace

// ---------------------------------------------------------------------------------------
// Start-up and tear-down.

InregistrariPC::InregistrariPC(AppState& stare, QWidget* parinte, Ceas* ceas)
    : QWidget(parinte), stare_(stare), ceas_(ceas ? *ceas : stare.ceas()), tz_(stare.tz())
{
    // Space and the arrow keys reach `keyPressEvent` only while the page can hold the keyboard
    // focus.
    setFocusPolicy(Qt::StrongFocus);
    // The page's own dark ground, whatever window holds it.
    setObjectName(QStringLiteral("inregistrariPC"));
    // Without this attribute a subclass of QWidget does not paint the background given in its
    // style sheet.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#inregistrariPC { background: %1; }").arg(ui::culoareCss(P::c(P::fundal))));
    // Only these cameras are offered in the column, and a request for another one is passed over
    // below.
    for (const CameraPtr& c : stare.camere())
        if (c && c->can(capPlayback) && !c->pb().isEmpty())
            _cuRedare.append(c);

    // 1-5. The day, the cameras and the position: the request of another page, else the first
    // camera from five minutes ago.
    _zi = _azi();
    const std::optional<CerereRedare> cerere = NavPC::redare().valoare();
    // The request is used once. Left in place, it would also decide the day and the cameras of the
    // next page opened.
    NavPC::redare().seteaza(std::nullopt);
    QList<CameraPtr> alese;
    int pozitie = 0;
    if (!cerere) {
        if (!_cuRedare.isEmpty())
            alese.append(_cuRedare.first());
        // Shortly after midnight this can be negative: with a limit of 180 it is 180 - 300 = -120,
        // which the clamp below turns into 0.
        pozitie = _limita() - 300;
    } else {
        for (const QString& id : cerere->camere) {
            const auto it = std::find_if(_cuRedare.cbegin(), _cuRedare.cend(), [&id](const CameraPtr& c) { return c->id() == id; });
            // An id named twice in the request gives one player, and an id that is not among the
            // playable cameras is skipped. The order of the request is kept.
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
    // `_limita` depends on `_zi`, so the day has to be settled before the position is limited.
    _secunda = std::clamp(pozitie, 0, _limita());
    // Cameras of the request beyond `maxCamere` are dropped without a message. The playbacks are
    // only listed here; their cells are made further down, once the layout exists.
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
    // The cells have no layout of their own; the filter lets `aseazaCelule` place them again
    // whenever this area changes size.
    zonaCelule_->installEventFilter(this);
    lm->addWidget(zonaCelule_);
    coloanaPrincipala_->addWidget(margine, 1);
    comenzi_ = new QWidget(principala);
    comenzi_->setObjectName(QStringLiteral("comenzi"));
    coloanaPrincipala_->addWidget(comenzi_);
    construiesteComenzi();
    linie_ = new PictorTimp_(principala);
    coloanaPrincipala_->addWidget(linie_);
    connect(linie_, &PictorTimp_::sari, this, [this](int s) { _mutaLa(s); });
    // Zooming or dragging on the strip changes the visible window and leaves the playing position
    // alone. The limited start is sent back to the strip, so that both hold the same window.
    connect(linie_, &PictorTimp_::fereastraCeruta, this, [this](int ore, double inceput) {
        _ore = ore;
        _inceput = limiteazaInceput(inceput, ore);
        linie_->seteazaFereastra(_ore, _inceput);
    });

    // Shown in place of the cells while no camera is chosen; `aseazaCelule` gives it the whole
    // area.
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
    // Has to come after the column, the header, the command bar and the label above are made,
    // since it updates all of them.
    reconstruiesteCelule();
    actualizeazaLinia(true);

    // From here on each `schimbat` refreshes the command bar. The strip is not connected, so code
    // that changes what it shows must call `actualizeazaLinia` itself.
    connect(this, &InregistrariPC::schimbat, this, &InregistrariPC::actualizeazaComenzi);
    actualizeazaComenzi();

    // 7. The program's stop pauses the page.
    oprire_ = connect(&semnalOpreste(), &SemnalNumar::schimbat, this, [this] { _oprire(); });
}

InregistrariPC::~InregistrariPC()
{
    // Set before anything is taken down, together with the higher generation below: a start still
    // waiting then finds `actual` false and does not touch the players.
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
    // Qt sends a show event each time the page comes back into view; the loading and the first
    // start belong to the first one only.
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
            // Checked again because `_porneste` runs at once up to its first wait and emits
            // `schimbat` on the way, so other code has run since the first check.
            if (eu)
                eu->programeazaTic();
        },
        Qt::QueuedConnection);
}

// Each firing arms the next one before it calls `_tic`, so an early return there (paused, hidden,
// still loading) does not end the chain.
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

// Only lists the playback, with the page as its parent. The caller still has to make its cell,
// load its data and start it.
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
    // The clock's UTC time moved by the camera zone's offset in seconds: 23:30 UTC with an offset
    // of 7200 gives 01:30 of the next day. The result keeps the UTC label, so it can be compared
    // with `_zi`.
    const QDateTime t = ceas_.acum().toUTC().addSecs(tz_);
    return QDateTime(t.date(), t.time(), Qt::UTC);
}

QDateTime InregistrariPC::_azi() const { return miezulNoptii(_acum().date()); }

bool InregistrariPC::_esteAzi() const { return _zi == _azi(); }

// Worked out from the clock at each call, so a value kept from earlier may be too low for today.
int InregistrariPC::_limita() const { return limitaZi(_zi.date(), _acum()); }

QString InregistrariPC::_startStr(int sec) const { return textStart(_zi.date(), sec); }

// ---------------------------------------------------------------------------------------
// Starts, seeks, the tick, the day.

double InregistrariPC::volum(int i) const
{
    // Sound comes from one camera at most: the selected one, and only if it has audio. The size
    // check lets this be asked while no camera is open, when `_selectat` is still 0.
    return i == _selectat && i < _redari.size() && _redari[i]->camera()->can(capAudio) ? 1.0 : 0.0;
}

void InregistrariPC::aplicaVolume()
{
    // Players that are not initialised yet are passed over; they were given their volume when
    // `_porneste` started them.
    for (int i = 0; i < _redari.size(); ++i)
        if (const JucatorInregistrarePtr& j = _redari[i]->player())
            if (platforma::JucatorVideo* p = j->jucator(); p && p->stare().initializat)
                p->setVolum(volum(i));
}

// Starts every camera again from `_secunda`. Calls may overlap, as with quick seeks: if the first
// runs as generation 5 and the second as 6, the first finds 5 != 6 when it resumes and leaves the
// rest to the second.
QCoro::Task<> InregistrariPC::_porneste()
{
    if (_redari.isEmpty() || seInchide_)
        co_return;
    QPointer<InregistrariPC> eu(this);
    const int g = ++_gen;
    _seIncarca = true;
    // A player counts its position from the start of its session, so `_tic` needs this second to
    // turn it back into a time of the day.
    _secStart = _secunda;
    const QString start = _startStr(_secunda);
    // `eu` is tested first, because the other two conditions read members of a page that may be
    // gone by then.
    const std::function<bool()> actual = [eu, g] { return eu && !eu->seInchide_ && eu->_gen == g; };

    // Every camera at once; the group waits for all of them, whatever their outcome.
    std::vector<QCoro::Task<>> porniri;
    // The loop works on a copy, so a change to the page's list cannot disturb it.
    const QList<Redare_*> redari = _redari;
    for (int i = 0; i < redari.size(); ++i)
        porniri.push_back(redari[i]->porneste(start, _pauza, actual, volum(i)));
    Q_EMIT schimbat();
    for (QCoro::Task<>& t : porniri)
        co_await t;

    // An overtaken start leaves with `_seIncarca` still set; the newer start clears it when it is
    // through.
    if (!actual())
        co_return;
    treaz_.tine();
    _seIncarca = false;
    // A pause or a resume that came while the cameras were starting holds for all of them.
    _seteazaPauza(_pauza);
    Q_EMIT schimbat();
}

// The common way for seeks. Positions outside the day are accepted and limited: ten seconds back
// from second 4 gives 0. The strip and the clock text move at once, before the players answer, and
// a paused page stays paused, since `_porneste` hands `_pauza` on.
void InregistrariPC::_mutaLa(int sec)
{
    _secunda = std::clamp(sec, 0, _limita());
    _inceput = dupaSaritura(_inceput, _ore, _secunda);
    actualizeazaLinia(false);
    actualizeazaComenzi();
    neasteptat(_porneste());
}

void InregistrariPC::_tic()
{
    // During a start `_secStart` already belongs to the new position while a player may still
    // report the old session, and their sum would be a wrong time.
    if (seInchide_ || !isVisible() || _pauza || _seIncarca)
        return;
    // The first player that is running serves as the clock for the page; the positions of the
    // others are not read.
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
    // With a start at 3600 and a player at 12750 ms, the whole seconds are 12 and the position is
    // 3612.
    const int p = std::clamp(_secStart + int(primul->stare().pozitieMs / 1000), 0, _limita());
    // Within the same second nothing is redrawn and no signal is sent.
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
    // One second of slack on both sides: a detection from 100 to 110 covers the positions 99 to
    // 111.
    const bool inauntru = std::any_of(f.cbegin(), f.cend(), [p](const FragmentPC& x) { return x.de - 1 <= p && p <= x.pana + 1; });
    if (inauntru)
        return;
    // The list is sorted by start, so the first match is the nearest one ahead. At 112, with the
    // next detection at 200, playback jumps to 200. After the last detection it simply plays on.
    const auto urm = std::find_if(f.cbegin(), f.cend(), [p](const FragmentPC& x) { return x.de > p; });
    if (urm != f.cend())
        _mutaLa(urm->de);
}

// Takes a camera-local midnight as made by `miezulNoptii`. An invalid day or one after today is
// ignored, which also covers the arrow buttons of the header.
void InregistrariPC::_schimbaZiua(const QDateTime& zi)
{
    if (!zi.isValid() || zi > _azi())
        return;
    _zi = zi;
    // The time of day is kept where the new day reaches that far: from 20:00 yesterday to today
    // with a limit of 54000, the position becomes 15:00. `_zi` must be set first, as the limit
    // depends on it.
    _secunda = std::clamp(_secunda, 0, _limita());
    centreaza();
    reconstruiesteAntet();
    _incarcaZiua();
    neasteptat(_porneste());
    Q_EMIT schimbat();
}

void InregistrariPC::centreaza()
{
    // The qualifier is needed, as this member hides the free function of the same name.
    _inceput = inregistrari::centreaza(_secunda, _ore);
    if (linie_)
        actualizeazaLinia(false);
}

// The detections of all open cameras in one list, narrowed to the chosen class. The order by start
// is relied on by `_tic`, `_detectie` and `_alegeClasa`, which take the first or last match; equal
// starts keep the order of the cameras.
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
    // The day is fixed here and handed to both loaders, which compare it with the shown day once
    // their answer is in.
    const QDateTime d = _zi;
    for (Redare_* r : std::as_const(_redari)) {
        // No value means that the segments are not known, which is different from a known but
        // empty list.
        r->segmente.reset();
        r->fragmente.clear();
    }
    // The strip is emptied before the requests go out, so the former day's data is not shown under
    // the new date.
    actualizeazaLinia(true);
    const QList<Redare_*> redari = _redari;
    // Segments are asked for every camera, detections only where `echipament()` is not empty. Each
    // answer is shown as it comes, without waiting for the others.
    for (Redare_* r : redari) {
        neasteptat(incarcaSegmente(r, d));
        if (!r->camera()->echipament().isEmpty())
            neasteptat(incarcaFragmente(r, d));
    }
}

QCoro::Task<> InregistrariPC::incarcaSegmente(QPointer<Redare_> r, QDateTime zi)
{
    QPointer<InregistrariPC> eu(this);
    // Held by the coroutine itself, since `rec` gets the camera by reference and the playback `r`
    // may be deleted during the wait.
    const CameraPtr camera = r->camera();
    auto t = ClientMedia::rec(*camera, zi.date());
    const Rezultat<ZiDispozitiv> rez = co_await t;
    // The page may be closed, the camera unticked or the day changed while waiting. In each case
    // the answer, even a failure, is dropped in silence.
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

// Failures are turned into text first and reported after the check below the handlers, so one that
// belongs to a closed page, a removed camera or another day goes unreported.
QCoro::Task<> InregistrariPC::incarcaFragmente(QPointer<Redare_> r, QDateTime zi)
{
    QPointer<InregistrariPC> eu(this);
    std::optional<QList<Fragment>> d;
    std::optional<QString> esec;
    try {
        auto t = cereIntervaleZi(r->camera()->id(), zi.date(), tz_);
        d = co_await t;
    } catch (const ApiError& e) {
        // Caught ahead of the general handler so that the code of the answer gets into the report.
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
    // Intervals with a negative start or an end before the start are left out, not mended: 50 to
    // 40 is dropped here, although `FragmentPC::fa` alone would make it 50 to 50.
    for (const Fragment& f : *d)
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
    // Cameras are matched by id, not by pointer, so another object for the same camera still
    // switches it off.
    const auto it = std::find_if(_redari.begin(), _redari.end(), [&camera](Redare_* r) { return r->camera()->id() == camera->id(); });
    if (it != _redari.end()) {
        Redare_* r = *it;
        // The id is noted before the removal because indexes shift: with cell 2 selected, removing
        // cell 0 makes the same camera number 1.
        const QString selectatId = _selectat < _redari.size() ? _redari[_selectat]->camera()->id() : QString();
        r->opreste();
        _redari.erase(it);
        // The selection follows its camera; when it went, the first cell is the selected one.
        const auto sel = std::find_if(_redari.cbegin(), _redari.cend(), [&selectatId](Redare_* x) { return x->camera()->id() == selectatId; });
        _selectat = sel != _redari.cend() ? int(sel - _redari.cbegin()) : 0;
        reconstruiesteCelule();
        // Must follow `reconstruiesteCelule`, which deletes the cell still pointing at this
        // playback. The remaining cameras are not restarted.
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
    // Adding a camera clears and reloads the day's data of all the open ones, and the start that
    // follows brings them together at `_secunda`.
    _incarcaZiua();
    neasteptat(_porneste());
    Q_EMIT schimbat();
}

void InregistrariPC::_alegeClasa(const std::optional<QString>& clasa)
{
    // Choosing the active class a second time takes the filter off, as "Tot" does by passing no
    // class.
    _filtru = clasa && _filtru == clasa ? std::nullopt : clasa;
    actualizeazaLinia(true);
    Q_EMIT schimbat();
    const QList<FragmentPC> f = _fragmenteFiltrate();
    if (!_filtru || f.isEmpty())
        return;
    // A position already inside a matching detection is kept. Otherwise playback goes to the first
    // one of the day, not the nearest: at 500, with detections 100 to 120 and 600 to 620, it goes
    // to 100.
    const int s = _secunda;
    if (std::none_of(f.cbegin(), f.cend(), [s](const FragmentPC& x) { return x.de <= s && s <= x.pana; }))
        _mutaLa(f.first().de);
}

void InregistrariPC::_selecteaza(int i)
{
    // A press on a camera without audio changes nothing, so the sound stays where it was.
    if (i < 0 || i >= _redari.size() || !_redari[i]->camera()->can(capAudio))
        return;
    _selectat = i;
    aplicaVolume();
    Q_EMIT schimbat();
}

// Players not initialised yet are skipped here; `_porneste` calls this again with the current
// `_pauza` when its group is through, and so they get the state chosen meanwhile.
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
    // The handled keys return without calling the base class, which would mark the event as
    // ignored and pass it on to the parent widget.
    switch (e->key()) {
    case Qt::Key_Space:
        _seteazaPauza(!_pauza);
        return;
    case Qt::Key_Left:
        if (e->modifiers() & Qt::ControlModifier)
            _detectie(-1);
        else
            _mutaLa(_secunda - 10);
        return;
    case Qt::Key_Right:
        if (e->modifiers() & Qt::ControlModifier)
            _detectie(1);
        else
            _mutaLa(_secunda + 10);
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(e);
}

// ---------------------------------------------------------------------------------------
// What the page shows.

void InregistrariPC::reconstruiesteAntet()
{
    // The header is built anew as a whole, because its buttons and texts depend on the number of
    // cameras and on the day. It is called when one of these changes, not on each tick.
    const int n = int(_redari.size());
    const QString sub = n == 0 ? QStringLiteral("Bifează o cameră din stânga")
                               : QString::number(n) + u' ' + (n == 1 ? QStringLiteral("cameră") : QStringLiteral("camere sincronizate"));
    QList<QWidget*> actiuni;
    auto* inapoi = new IconPC(ui::iconDin(pictogramaZiuaAnterioara(), Qt::white, 18), QStringLiteral("Ziua anterioară"),
                              [this] { _schimbaZiua(_zi.addSecs(-86400)); });
    inapoi->setObjectName(QStringLiteral("ziuaAnterioara"));
    actiuni << inapoi;
    auto* zi = butonContur(ziLunga(_zi), QStringLiteral("butonZi"), pictogramaCalendar());
    connect(zi, &QPushButton::clicked, this, [this] { neasteptat(_alegeZiua()); });
    actiuni << zi;
    auto* inainte = new IconPC(ui::iconDin(ui::pictograme::chevronDreapta(), Qt::white, 18), QStringLiteral("Ziua următoare"),
                               [this] { _schimbaZiua(_zi.addSecs(86400)); });
    inainte->setObjectName(QStringLiteral("ziuaUrmatoare"));
    inainte->setEnabled(!_esteAzi());
    actiuni << inainte;
    auto* acum = butonContur(_esteAzi() ? QStringLiteral("Acum") : QStringLiteral("Sfârșitul zilei"), QStringLiteral("acum"));
    // Half a minute before the limit, so that there is something left to play: a limit of 54000
    // gives 53970.
    connect(acum, &QPushButton::clicked, this, [this] { _mutaLa(_limita() - 30); });
    actiuni << acum;
    auto* clipuri = new IconPC(ui::iconDin(pictogrameLive::filme(), Qt::white, 18), QStringLiteral("Clipurile mele (salvate în cloud)"),
                               [this] { neasteptat(_arataClipuri()); });
    clipuri->setObjectName(QStringLiteral("clipurileMele"));
    actiuni << clipuri;
    if (n == 1 && inregistrari::fragmentPosibil(*_redari.first()->camera())) {
        auto* clip = butonContur(QStringLiteral("Clip"), QStringLiteral("clip"), pictogramaFragment());
        connect(clip, &QPushButton::clicked, this, [this] {
            // Asked again at the press, since `first()` needs a list that is not empty.
            if (_redari.size() != 1)
                return;
            // The session start text without its "Z".
            neasteptat(fragmentDialog(this, _redari.first()->camera(), _startStr(_secunda).chopped(1), CeasCamera {&ceas_, tz_}));
        });
        actiuni << clip;
    }
    if (n >= 1) {
        auto* salveaza = butonContur(QStringLiteral("Salvează clip"), QStringLiteral("salveazaClip"), ui::pictograme::descarca());
        if (n > 1)
            salveaza->setToolTip(QStringLiteral("Salvează un clip de la ora curentă"));
        // One camera is exported straight away; with several, a menu under the button asks which.
        // The captured button is also the sender, so the connection ends with it and the pointer
        // cannot outlive it.
        connect(salveaza, &QPushButton::clicked, this, [this, salveaza] {
            if (_redari.size() == 1) {
                const Export e = exportul();
                neasteptat(e ? e(this, _redari.first()->camera(), _zi.date(), _secunda)
                             : exportaClipPC(this, _redari.first()->camera(), _zi.date(), _secunda));
            } else if (_redari.size() > 1) {
                _meniuSalvare(salveaza->mapToGlobal(QPoint(0, salveaza->height())));
            }
        });
        actiuni << salveaza;
    }
    auto* nou = new AntetPC(PaginiPC::eticheta(PaginiPC::inregistrari), nullptr, sub, actiuni);
    // The focus stays on the page: on the new header's button of the same name, else on the
    // page itself (a button that went or is now disabled). Left to Qt, it would move on to the
    // next control of the window, the top bar's search, and Space would type there.
    const QString focus = numeFocus(antet_);
    coloanaPrincipala_->replaceWidget(antet_, nou);
    // A header button may have called this: the old header goes once its event is over.
    lasaSa(antet_);
    antet_ = nou;
    if (!focus.isEmpty()) {
        redaFocus(nou, focus);
        const QWidget* f = QApplication::focusWidget();
        if (!f || !nou->isAncestorOf(f) || !f->isEnabled())
            setFocus(focus.startsWith(u"k:") ? Qt::TabFocusReason : Qt::OtherFocusReason);
    }
}

// Holds for every page of the process. An empty function brings `exportaClipPC` back.
void InregistrariPC::seteazaExport(Export e) { exportul() = std::move(e); }

// `popup` returns at once, and the menu deletes itself when it closes, so a caller must not keep
// the returned pointer beyond that.
QMenu* InregistrariPC::_meniuSalvare(QPoint unde)
{
    auto* m = new QMenu(this);
    m->setObjectName(QStringLiteral("meniuSalvare"));
    m->setAttribute(Qt::WA_DeleteOnClose);
    m->setToolTipsVisible(true);
    QPointer<InregistrariPC> eu(this);
    for (const Redare_* r : std::as_const(_redari)) {
        const CameraPtr c = r->camera();
        QAction* a = m->addAction(textMeniu(c->nume()));
        // The day and the second are read when the entry is chosen, not when the menu opens, as
        // playback goes on in between. The entry keeps its own camera pointer and does not depend
        // on the playback still being open.
        connect(a, &QAction::triggered, this, [eu, c] {
            if (!eu)
                return;
            const Export e = exportul();
            neasteptat(e ? e(eu, c, eu->_zi.date(), eu->_secunda) : exportaClipPC(eu, c, eu->_zi.date(), eu->_secunda));
        });
    }
    m->popup(unde);
    return m;
}

QCoro::Task<> InregistrariPC::_alegeZiua()
{
    QPointer<InregistrariPC> eu(this);
    // Today is taken in the camera's zone, not the computer's, and bounds the choice together with
    // the day 365 days before it.
    const QDate azi = _azi().date();
    auto t = alegeZiPC(this, _zi.date(), azi.addDays(-365), azi, QString::fromUtf8("Ziua înregistrării"));
    const std::optional<QDate> zi = co_await t;
    // A dialog closed without a choice gives no day, and the page stays as it is.
    if (!eu || !zi)
        co_return;
    eu->_schimbaZiua(miezulNoptii(*zi));
}

QCoro::Task<> InregistrariPC::_arataClipuri()
{
    // The builder captures nothing from the page, so it does not matter to it whether the page
    // still exists when it is called.
    std::function<QWidget*()> f = [] {
        auto* cadru = new QFrame;
        cadru->setObjectName(QString::fromLatin1("dialogClipuri"));
        cadru->setFixedSize(640, 640);
        cadru->setAttribute(Qt::WA_StyledBackground);
        cadru->setStyleSheet(QString::fromLatin1("QFrame#dialogClipuri { background: %1; border: 1px solid %2; border-radius: 14px; }")
                                 .arg(ui::culoareCss(P::c(P::suprafata)), ui::culoareCss(P::c(P::margine))));
        auto* l = new QVBoxLayout(cadru);
        l->setContentsMargins(0, 0, 0, 8);
        l->setSpacing(0);
        auto* inchide = butonContur(QString::fromUtf8("Închide"), QString::fromLatin1("inchide"));
        QObject::connect(inchide, &QPushButton::clicked, cadru, [cadru] { ui::Navigator::inchide(cadru, QVariant()); });
        l->addWidget(new AntetPC(QString::fromLatin1("Clipurile mele"), nullptr, QString::fromUtf8("Linkuri de descărcare valabile 5 zile"),
                                 {inchide}));
        auto* v = new ClipuriVedere(InvCulori::din(kCuloriClipuri), true);
        v->setObjectName(QString::fromLatin1("clipuri"));
        l->addWidget(v, 1);
        return cadru;
    };
    auto t = ui::arataDialog(std::move(f), this);
    co_await t;
}

// Detection jumps: backward the last start more than 3 s before the position, forward the
// first more than 2 s after it; the seek lands 2 s before it.
void InregistrariPC::_detectie(int directie)
{
    // Works on the filtered list, so with a class chosen the jumps stop only at detections of that
    // class.
    const QList<FragmentPC> f = _fragmenteFiltrate();
    if (f.isEmpty()) {
        mesajPC(this, textNicioDetectie);
        return;
    }
    const int s = _secunda;
    std::optional<int> de;
    // The list is sorted, so the last match is the nearest one behind. With starts at 100, 200 and
    // 300 and the position at 202, 200 is not below 199 and the jump goes to 100; the 3 seconds
    // keep repeated presses from returning to the detection just reached.
    if (directie < 0) {
        for (const FragmentPC& x : f)
            if (x.de < s - 3)
                de = x.de;
    } else {
        // The margin matches the landing point: a jump to 200 lands on 198, and from there the
        // next start must be above 200, so the same detection is not found again.
        const auto it = std::find_if(f.cbegin(), f.cend(), [s](const FragmentPC& x) { return x.de > s + 2; });
        if (it != f.cend())
            de = it->de;
    }
    if (!de) {
        mesajPC(this, directie < 0 ? textNimicInainte : textNimicDupa);
        return;
    }
    // A detection starting at second 1 gives -1, limited to 0. `_mutaLa` then applies the limit of
    // the day itself.
    _mutaLa(std::clamp(*de - 2, 0, 86399));
}

// The new window is centred on the playing position, so a place the user had scrolled to is left.
// The players are not touched.
void InregistrariPC::_seteazaZoom(int ore)
{
    _ore = ore;
    centreaza();
    actualizeazaComenzi();
}

// Built once, in the constructor. Later changes go through `actualizeazaComenzi`, which sets
// values on the widgets kept here in members.
void InregistrariPC::construiesteComenzi()
{
    auto* rand = new RandFlux(comenzi_, 8, 8, Qt::AlignLeft);
    rand->setContentsMargins(14, 6, 14, 6);
    auto centrat = [](QWidget* w) {
        // The items of a flow row keep their own heights; a 40 px box centres the smaller ones.
        auto* cutie = new QWidget;
        cutie->setFixedHeight(40);
        auto* l = new QHBoxLayout(cutie);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(FiltruPC::spatiuDupa);
        l->addWidget(w, 0, Qt::AlignVCenter);
        return cutie;
    };
    auto icon = [](const ui::Pictograma& p, const QString& indiciu, const QString& nume, std::function<void()> f) {
        auto* b = new IconPC(ui::iconDin(p, Qt::white, 18), indiciu, std::move(f));
        b->setObjectName(nume);
        return b;
    };
    rand->addWidget(centrat(icon(pictogramaDetectie(false), QStringLiteral("Detecția anterioară (Ctrl+←)"), QStringLiteral("detectiaAnterioara"),
                                 [this] { _detectie(-1); })));
    rand->addWidget(centrat(icon(pictogramaZece(false), QStringLiteral("Înapoi 10 s (←)"), QStringLiteral("inapoi10"),
                                 [this] { _mutaLa(_secunda - 10); })));
    // Already 40 px high, so it goes into the row without the centring box.
    auto* rp = new ButonRedare_;
    rp->setObjectName(QStringLiteral("redaPauza"));
    connect(rp, &QAbstractButton::clicked, this, [this] { _seteazaPauza(!_pauza); });
    redaPauza_ = rp;
    rand->addWidget(rp);
    rand->addWidget(centrat(icon(pictogramaZece(true), QStringLiteral("Înainte 10 s (→)"), QStringLiteral("inainte10"),
                                 [this] { _mutaLa(_secunda + 10); })));
    rand->addWidget(centrat(icon(pictogramaDetectie(true), QStringLiteral("Detecția următoare (Ctrl+→)"), QStringLiteral("detectiaUrmatoare"),
                                 [this] { _detectie(1); })));
    pozitie_ = new QLabel;
    pozitie_->setObjectName(QStringLiteral("pozitie"));
    pozitie_->setFont(fontOraPC(20));
    pozitie_->setStyleSheet(QStringLiteral("QLabel { color: %1; padding: 0 6px; }").arg(ui::culoareCss(P::c(P::text))));
    // The longest time text sets a fixed width, so the controls after it do not shift as the
    // seconds change. The font and the padding must be set before the measuring.
    pozitie_->setText(hms(86399));
    pozitie_->setFixedWidth(pozitie_->sizeHint().width());
    rand->addWidget(centrat(pozitie_));
    chipuri_ = new QWidget;
    chipuri_->setObjectName(QStringLiteral("chipuri"));
    chipuri_->setFixedHeight(40);
    auto* lc = new QHBoxLayout(chipuri_);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(FiltruPC::spatiuDupa);
    rand->addWidget(chipuri_);
    auto* zoom = new SegmentPC<int>({1, 6, 12, 24}, _ore, [](const int& h) -> QString { return QString::number(h) + QStringLiteral(" h"); },
                                    [this](const int& h) { _seteazaZoom(h); });
    zoom->setObjectName(QStringLiteral("zoom"));
    zoom_ = zoom;
    rand->addWidget(centrat(zoom));
}

void InregistrariPC::actualizeazaComenzi()
{
    if (!comenzi_)
        return;
    // The cast relies on `construiesteComenzi` having stored exactly this type, as does the one
    // for the zoom below; a change of either widget has to be made in both places.
    static_cast<ButonRedare_*>(redaPauza_)->seteazaPauza(_pauza);
    pozitie_->setText(hms(_secunda));
    static_cast<SegmentPC<int>*>(zoom_)->seteazaValoare(_ore);
    actualizeazaChipuri();
    const QString ora = ziText(_zi) + u' ' + hms(_secunda);
    // `volum` takes an index into `_redari`, so this needs the cells in the same order as the
    // playbacks, which `reconstruiesteCelule` keeps.
    for (int i = 0; i < celule_.size(); ++i)
        celule_[i]->seteazaSuprapunere(ora, volum(i) > 0);
}

// The chips: "Tot", then each class with detections (or chosen), with its count over every
// camera. Rebuilt only when the filter or a count changed.
void InregistrariPC::actualizeazaChipuri()
{
    // The counts leave the filter aside, so the other classes stay on offer while one is chosen.
    QHash<QString, int> numar;
    for (const Redare_* r : std::as_const(_redari))
        for (const FragmentPC& f : r->fragmente)
            ++numar[f.clasa];
    // With no filter, three persons and one vehicle the key is "-,3,1,0,0". This method runs on
    // every position change, and the comparison below spares the rebuild when only the time moved.
    QString cheie = _filtru.value_or(QStringLiteral("-"));
    for (const auto& [k, e] : clase())
        cheie += u',' + QString::number(numar.value(k));
    if (cheie == cheieChipuri_)
        return;
    cheieChipuri_ = cheie;
    // The tapped chip may be the one that called this: the old chips go once its event is over.
    auto* l = static_cast<QHBoxLayout*>(chipuri_->layout());
    // `takeAt` hands over the layout item but not its widget, so the two are disposed of
    // separately.
    while (QLayoutItem* i = l->takeAt(0)) {
        lasaSa(i->widget());
        delete i;
    }
    auto* arata = new QLabel(QStringLiteral("Arată: "));
    arata->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 12.5px; }").arg(ui::culoareCss(P::c(P::textStins))));
    l->addWidget(arata);
    auto* tot = new FiltruPC(QStringLiteral("Tot"), !_filtru, [this] { _alegeClasa(std::nullopt); });
    tot->setObjectName(QStringLiteral("chip_tot"));
    l->addWidget(tot);
    for (const auto& [k, e] : clase()) {
        const int n = numar.value(k);
        // A chosen class stays visible at zero detections, for instance after a day change;
        // otherwise the active filter could not be seen or tapped off.
        if (n == 0 && _filtru != k)
            continue;
        auto* c = new FiltruPC(e, _filtru == k, [this, k = k] { _alegeClasa(k); }, P::clasa(k), n);
        c->setObjectName(QStringLiteral("chip_") + k);
        l->addWidget(c);
    }
    // Shown now, so that the bar's flow counts their width at once.
    for (QWidget* w : chipuri_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->show();
    chipuri_->updateGeometry();
}

void InregistrariPC::reconstruiesteCelule()
{
    // Cells whose camera left go; the others stay (their pictures stay in place).
    for (qsizetype i = celule_.size() - 1; i >= 0; --i)
        if (!_redari.contains(celule_[i]->redare())) {
            // The loop runs from the end, so a removal does not move the cells still to be looked
            // at.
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
    // The cells now follow the order of `_redari`, on which `volum` and `_selecteaza` depend, as
    // they use the same index for both lists.
    celule_ = noi;
    for (int i = 0; i < celule_.size(); ++i) {
        // A kept cell is connected from an earlier pass; without this, one press would be handled
        // once for every rebuild.
        disconnect(celule_[i], &CelulaRedarePC::apasata, this, nullptr);
        // The index is looked up at the press, because it changes when a camera before this one is
        // removed.
        connect(celule_[i], &CelulaRedarePC::apasata, this, [this, c = celule_[i]] { _selecteaza(int(celule_.indexOf(c))); });
    }
    QSet<QString> iduri;
    for (Redare_* r : std::as_const(_redari))
        iduri.insert(r->camera()->id());
    // The ticks in the column are set from the cameras really open, so a press refused at the
    // limit does not count as chosen.
    coloana_->seteazaBifate(iduri);
    reconstruiesteAntet();
    aseazaCelule();
    actualizeazaComenzi();
}

void InregistrariPC::aseazaCelule()
{
    gol_->setVisible(celule_.isEmpty());
    gol_->setGeometry(zonaCelule_->rect());
    // There must be at least one place for every cell, as the loop below reads the places by the
    // index of the cell.
    const QList<QRect> locuri = locuriCelule(zonaCelule_->size(), int(celule_.size()));
    for (int i = 0; i < celule_.size(); ++i)
        celule_[i]->setGeometry(locuri[i]);
}

bool InregistrariPC::eventFilter(QObject* o, QEvent* e)
{
    // The event is only observed: the base class's answer is returned, so the area still handles
    // its own resize.
    if (o == zonaCelule_ && e->type() == QEvent::Resize)
        aseazaCelule();
    return QWidget::eventFilter(o, e);
}

// `randuri` must be true when the cameras, their data or the filter changed; it copies the
// segments and detections of all cameras into the strip. A move of the position or the window
// passes false, which keeps the refresh on each played second light.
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

#include "moc_inregistrari_pc.cpp"
