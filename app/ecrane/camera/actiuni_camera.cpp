/*
 * Turns the state of the camera screen into a grid of action tiles and runs what each tile starts.
 * The centre is reconstruieste: it collects a StareActiuni from the screen's state, the recorder,
 * the snapshot helper and the session, gets the list of actions for it, then updates the tiles or
 * lays out new ones. Clicks start coroutines, and their progress comes back to reconstruieste by
 * direct calls or change signals. The screen's state is held by reference but may be destroyed
 * before the row, so viu_ must be checked before stare_ is read.
 */
#include "ecrane/camera/actiuni_camera.h"

#include "ecrane/camera/deschide_usa.h"
#include "ecrane/camera/fragment_dialog.h"
#include "ecrane/camera/playback_screen.h"
#include "media/camera/export_clip.h"
#include "media/echipamente/apasa_buton.h"
#include "media/echipamente/icon_buton.h"
#include "media/live/pictograme_live.h"
#include "media/live/poza_live.h"
#include "media/live/ptz_panou.h"
#include "media/live/unelte.h"
#include "nucleu/camera/etichete_zi.h"
#include "nucleu/inregistrari/fragment_actiune.h"
#include "nucleu/live/captura.h"
#include "nucleu/live/ecran_complet.h"
#include "nucleu/live/inregistrare_locala.h"
#include "nucleu/live/vorbire.h"
#include "nucleu/neprinse.h"
#include "nucleu/state.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

const QString textNuSeFilmeaza = QStringLiteral("Camera nu poate fi filmată acum.");
const QString textFilmareSalvata = QStringLiteral("Filmarea a fost salvată în galerie.");
const QString textNimicFilmat = QStringLiteral("Nu s-a filmat nimic.");

// The clip's label: the second as HH:MM:SS.
QString ceasul(int s)
{
    // Each part is padded to two digits: second 3725 gives 01:02:05.
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// The icon of a tile; `a.activ` is the running state for talk and filming.
ui::Pictograma icon(const Actiune& a, const QList<Buton>& relee)
{
    switch (a.fel) {
    case FelActiune::Vorbeste: return pictogrameLive::microfon(a.activ);
    case FelActiune::Captura: return pictogrameLive::aparatFoto();
    case FelActiune::Filmeaza: return a.activ ? pictogrameLive::opreste() : pictogrameLive::inregistreaza();
    case FelActiune::Misca: return pictogrameLive::mutare();
    case FelActiune::SalveazaClip: return ui::pictograme::descarca();
    case FelActiune::Blocheaza: return pictogramaFragment();
    case FelActiune::Usa: return pictogrameLive::lacatDeschis();
    case FelActiune::Releu:
        // A relay's icon is chosen from its name in the relay list; the tile's label is used only
        // when the id is not in that list.
        for (const Buton& b : relee)
            if (b.id == a.buton)
                return iconButon(b.nume);
        return iconButon(a.eticheta);
    }
    return pictogrameLive::aparatFoto();
}

QString numeObiect(const Actiune& a)
{
    switch (a.fel) {
    case FelActiune::Vorbeste: return QStringLiteral("vorbeste");
    case FelActiune::Captura: return QStringLiteral("captura");
    case FelActiune::Filmeaza: return QStringLiteral("filmeaza");
    case FelActiune::Misca: return QStringLiteral("misca");
    case FelActiune::SalveazaClip: return QStringLiteral("salveazaClip");
    case FelActiune::Blocheaza: return QStringLiteral("blocheaza");
    case FelActiune::Usa: return QStringLiteral("usa");
    // The id keeps the names of several relay tiles apart: relay 7 is "releu_7".
    case FelActiune::Releu: return QStringLiteral("releu_%1").arg(a.buton);
    }
    return {};
}

// The same buttons in the same order: the tiles can be updated in place.
bool aceleasi(const QList<Actiune>& a, const QList<Actiune>& b)
{
    // Only kind and relay id count. A changed label, highlight or disabled state still compares as
    // the same, since the existing tile can take those on.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].fel != b[i].fel || a[i].buton != b[i].buton)
            return false;
    return true;
}

} // namespace

ActiuniCamera::ActiuniCamera(PlaybackScreenState_& stare, QWidget* parinte)
    : QWidget(parinte), stare_(stare), viu_(&stare), rec_(new InregistrareLocala(this, &stare.ceas())),
      poza_(new PozaLive(this))
{
    setObjectName(QStringLiteral("actiuniCamera"));
    randuri_ = new QVBoxLayout(this);
    randuri_->setContentsMargins(0, 0, 0, 0);
    randuri_->setSpacing(8);
    // The pad is created once, and only for a camera that can move; for others ptz_ stays null, so
    // each use of it has to check.
    if (stare_.camera() && stare_.camera()->can(QStringLiteral("ptz"))) {
        ptz_ = new PtzPanou(stare_.camera());
        ptz_->hide();
        randuri_->addWidget(ptz_);
    }
    // Leaving live closes the pad and stops a running recording.
    PlaybackScreenState_::Carlige c;
    // The state keeps these hooks and may call them when the row is already gone, hence the
    // QPointer in each instead of a bare this.
    c.inchidePtz = [self = QPointer(this)] {
        if (self) {
            self->ptzDeschis_ = false;
            self->reconstruieste();
        }
    };
    c.opresteFilmarea = [self = QPointer(this)] {
        // The check matters because _opresteFilmarea ends with a message in each outcome: without
        // it, leaving live with nothing being filmed would report that nothing was filmed.
        if (self && self->rec_->stare() != InregistrareLocala::Stare::Inactiva)
            neasteptat(self->_opresteFilmarea());
    };
    stare_.seteazaCarlige(std::move(c));
    connect(rec_, &InregistrareLocala::stareSchimbata, this, &ActiuniCamera::reconstruieste);
    connect(poza_, &PozaLive::schimbat, this, &ActiuniCamera::reconstruieste);
    if (AppState* s = AppState::curent())
        connect(s, &AppState::schimbat, this, &ActiuniCamera::reconstruieste);
    reconstruieste();
}

ActiuniCamera::~ActiuniCamera()
{
    // The screen's state usually goes first (it stops the recording through its hook).
    if (viu_)
        viu_->seteazaCarlige({});
}

QList<Buton> ActiuniCamera::relee() const
{
    const AppState* s = AppState::curent();
    if (!s || !viu_ || !stare_.camera())
        return {};
    const CameraPtr& c = stare_.camera();
    return butoaneCamera(s->butoane(), c->echipament(), c->canal());
}

StareActiuni ActiuniCamera::stareActiuni() const
{
    StareActiuni s;
    // Without a state or camera the rule gets a default StareActiuni.
    if (!viu_ || !stare_.camera())
        return s;
    const CameraPtr& c = stare_.camera();
    // The talk object is created on first use by vb(), so it can be null here; that counts as
    // neither talking nor connecting.
    const Vorbire* v = stare_.vorbire();
    s.live = stare_.live();
    s.vorbirePosibila = Vorbire::posibila(*c);
    s.vorbesc = v && v->idVorbire().has_value();
    s.seConecteaza = v && v->pornire();
    s.pozaInCurs = poza_->ocupata();
    // Whatever state is not Inactiva counts as filming, which matches _filmeaza: in those same
    // states a tap stops the recording.
    s.filmeaza = rec_->stare() != InregistrareLocala::Stare::Inactiva;
    s.ptz = c->can(QStringLiteral("ptz"));
    s.ptzDeschis = ptzDeschis_;
    s.detectieAleasa = bool(stare_.detectieAleasa());
    s.areInregistrator = !c->echipament().isEmpty();
    s.fragmentPosibil = inregistrari::fragmentPosibil(*c);
    s.usa = c->can(QStringLiteral("usa"));
    s.privat = c->privat();
    s.relee = relee();
    s.releuInCurs = releuInCurs_;
    return s;
}

std::function<void()> ActiuniCamera::handler(const Actiune& a)
{
    // A disabled action gets an empty function, so its tile has nothing to run.
    if (a.dezactivat)
        return {};
    switch (a.fel) {
    case FelActiune::Vorbeste: return [this] { neasteptat(_vorbeste()); };
    case FelActiune::Captura: return [this] { neasteptat(_poza()); };
    case FelActiune::Filmeaza: return [this] { neasteptat(_filmeaza()); };
    case FelActiune::Misca: return [this] { _comutaPtz(); };
    case FelActiune::SalveazaClip: return [this] { neasteptat(_salveazaClip()); };
    case FelActiune::Blocheaza: return [this] { neasteptat(_blocheaza()); };
    case FelActiune::Usa: return [this] { neasteptat(_usa()); };
    case FelActiune::Releu:
        // The relay is looked up now and copied into the handler, so a later change of the
        // session's list cannot pull it away from a click. An id no longer in the list gives an
        // empty handler.
        for (const Buton& b : relee())
            if (b.id == a.buton)
                return [this, b] { neasteptat(_apasaButon(b)); };
        return {};
    }
    return {};
}

void ActiuniCamera::reconstruieste()
{
    if (!viu_)
        return;
    const StareActiuni s = stareActiuni();
    const QList<Actiune> actiuni = actiuniCamera(s);
    // The grid is tested too because on the first call actiuni_ is still empty: an empty new list
    // would compare equal and no grid would ever be laid out for it.
    if (aceleasi(actiuni, actiuni_) && grila_) {
        // Tile i is taken to belong to action i. This holds as long as randuriActiuni cuts the
        // list into rows without reordering or dropping entries, since aseaza appends the tiles
        // row by row.
        for (qsizetype i = 0; i < actiuni.size(); ++i)
            if (ButonActiune* b = butoane_.value(i))
                b->actualizeaza(icon(actiuni[i], s.relee), actiuni[i].eticheta, handler(actiuni[i]), actiuni[i].activ);
    } else {
        aseaza(actiuni);
    }
    actiuni_ = actiuni;
    if (ptz_)
        ptz_->setVisible(s.live && ptzDeschis_);
    // isVisibleTo(this) tells whether the pad would show if the row did. Plain isVisible() is
    // false while the row itself is hidden, so an open pad could not bring the row back.
    setVisible(!actiuni.isEmpty() || (ptz_ && ptz_->isVisibleTo(this)));
}

void ActiuniCamera::aseaza(const QList<Actiune>& actiuni)
{
    // The old tiles may be inside their own click: they go after it.
    if (grila_) {
        // Deletion waits for the event loop; hiding at once takes the old grid out of the layout,
        // so the two grids do not show together.
        grila_->hide();
        grila_->deleteLater();
    }
    butoane_.clear();
    grila_ = new QWidget;
    auto* v = new QVBoxLayout(grila_);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    const QList<Buton> r = relee();
    for (const QList<Actiune>& rand : randuriActiuni(actiuni)) {
        auto* h = new QHBoxLayout;
        h->setSpacing(8);
        for (const Actiune& a : rand) {
            auto* b = new ButonActiune(icon(a, r), a.eticheta, handler(a), a.activ);
            b->setObjectName(numeObiect(a));
            h->addWidget(b, 1);
            butoane_ << b;
        }
        v->addLayout(h);
    }
    // Position 0 keeps the grid above the pad, which was added to the same layout earlier.
    randuri_->insertWidget(0, grila_);
}

QList<ButonActiune*> ActiuniCamera::butoane() const
{
    QList<ButonActiune*> r;
    for (const QPointer<ButonActiune>& b : butoane_)
        if (b)
            r << b;
    return r;
}

ButonActiune* ActiuniCamera::buton(FelActiune fel, qint64 releu) const
{
    // Both sizes bound the loop because the lists are not replaced together: aseaza fills butoane_
    // before reconstruieste stores the new actiuni_.
    for (qsizetype i = 0; i < actiuni_.size() && i < butoane_.size(); ++i)
        if (actiuni_[i].fel == fel && actiuni_[i].buton == releu)
            return butoane_[i];
    return nullptr;
}

void ActiuniCamera::showEvent(QShowEvent* ev)
{
    QWidget::showEvent(ev);
    if (aratat_ || !viu_)
        return;
    // Set before the conditions are tested, so the first show uses up the chance even when talk
    // does not start, and hiding and showing the row again cannot start it later.
    aratat_ = true;
    const ArgumentePlayback& a = stare_.argumente();
    // Queued, so the talk begins after the show event has been handled; with the row as context,
    // the call is dropped if the row is destroyed first.
    if (a.live && a.vorbesteLaPornire && stare_.live() && stare_.camera() && Vorbire::posibila(*stare_.camera()))
        QMetaObject::invokeMethod(this, [this] { neasteptat(_vorbeste()); }, Qt::QueuedConnection);
}

Vorbire* ActiuniCamera::vb()
{
    // Creates the talk object only when the state holds none and connects it at that moment, so
    // each object is connected once however often the tile is tapped.
    if (!stare_.vorbire()) {
        auto* v = new Vorbire(stare_.camera());
        stare_.seteazaVorbire(v);
        connect(v, &Vorbire::schimbat, this, &ActiuniCamera::reconstruieste);
    }
    return stare_.vorbire();
}

// Inside the coroutines below: no string literals made there, and every task started in a
// statement of its own before it is awaited (this compiler mishandles both in coroutine
// bodies).

QCoro::Task<> ActiuniCamera::_vorbeste()
{
    QPointer self(this);
    QPointer<Vorbire> v = vb();
    // An id means a talk is running, so the same tile works as a switch: this tap ends it and
    // returns.
    if (v->idVorbire()) {
        auto oprire = v->opreste();
        co_await std::move(oprire);
        co_return;
    }
    // The other side is heard only with the sound on.
    if (stare_.mut() && stare_.camera()->can(QStringLiteral("audio")))
        stare_._sunet();
    auto pornire = v->porneste();
    const QString eroare = co_await std::move(pornire);
    // The row may have been destroyed during the wait, so self is checked before a member is
    // touched or a message is placed over the row. An empty text from porneste means success.
    if (!self)
        co_return;
    if (!eroare.isEmpty())
        ui::mesaj(this, eroare, {.eroare = true});
    reconstruieste();
}

QCoro::Task<> ActiuniCamera::_poza()
{
    // Nothing of the row is used after the wait, so no QPointer is needed; the tile follows the
    // snapshot through the schimbat signal.
    auto poza = poza_->fa(this, stare_.camera());
    co_await std::move(poza);
}

QString ActiuniCamera::_urlFilmare() const
{
    // An empty address, for want of a state, a camera or a stream, makes _filmeaza show its
    // message and start nothing.
    if (!viu_)
        return {};
    const CameraPtr& c = stare_.camera();
    return c ? urlFilmare(stare_.cal() == Calitate::Hd, c->mp4(), c->mp4Hd()) : QString();
}

QCoro::Task<> ActiuniCamera::_filmeaza()
{
    if (rec_->stare() != InregistrareLocala::Stare::Inactiva) {
        auto oprire = _opresteFilmarea();
        co_await std::move(oprire);
        co_return;
    }
    const QString url = _urlFilmare();
    if (url.isEmpty()) {
        ui::mesaj(this, textNuSeFilmeaza, {.eroare = true});
        co_return;
    }
    QPointer self(this);
    // An end reported by the recorder takes the same path as a tap on the tile, so the result is
    // announced in both cases.
    std::function<void()> laSfarsit = [self] {
        if (self)
            neasteptat(self->_opresteFilmarea());
    };
    std::function<void()> laSecunda = [self] {
        if (self)
            self->reconstruieste();
    };
    auto pornire = rec_->porneste(url, stare_.camera()->id(), std::move(laSfarsit), std::move(laSecunda));
    const QString eroare = co_await std::move(pornire);
    if (!self)
        co_return;
    if (!eroare.isEmpty())
        ui::mesaj(this, eroare, {.eroare = true});
    reconstruieste();
}

QCoro::Task<> ActiuniCamera::_opresteFilmarea()
{
    QPointer self(this);
    auto oprire = rec_->opreste();
    const InregistrareLocala::Oprire o = co_await std::move(oprire);
    if (!self)
        co_return;
    // The order decides which message wins: a saved recording is reported as saved even if an
    // error text came with it, and "nothing filmed" is left for a result with neither.
    if (o.salvata)
        ui::mesaj(this, textFilmareSalvata);
    else if (!o.eroare.isEmpty())
        ui::mesaj(this, o.eroare, {.eroare = true});
    else
        ui::mesaj(this, textNimicFilmat, {.eroare = true});
    reconstruieste();
}

QCoro::Task<> ActiuniCamera::_usa()
{
    auto usa = deschideUsa(this, stare_.camera());
    co_await std::move(usa);
}

// The relay is taken by value: the coroutine keeps its own copy across the wait, while the tile
// and the handler that started it may be replaced by a rebuild.
QCoro::Task<> ActiuniCamera::_apasaButon(Buton buton)
{
    if (releuInCurs_)
        co_return;
    QPointer self(this);
    // Set before the wait, so a second tap on this or another relay returns at the check above,
    // and the rebuild hands the running id to the rule.
    releuInCurs_ = buton.id;
    reconstruieste();
    auto apasare = apasaButon(this, buton);
    co_await std::move(apasare);
    if (!self)
        co_return;
    // Must be cleared before the rebuild, or the tiles would still be built for a running press;
    // while it is set, further presses are ignored.
    releuInCurs_.reset();
    reconstruieste();
}

void ActiuniCamera::_comutaPtz()
{
    ptzDeschis_ = !ptzDeschis_;
    reconstruieste();
}

QCoro::Task<> ActiuniCamera::_salveazaClip()
{
    // The second is read once, so the clip's start and its label name the same moment even if
    // playback moves on.
    const int s = stare_.secunda();
    auto exportul = exportaClip(this, stare_.camera(), stare_.zi()._start(s), ceasul(s));
    co_await std::move(exportul);
}

QCoro::Task<> ActiuniCamera::_blocheaza()
{
    QPointer self(this);
    QString start = stare_.zi()._start(stare_.secunda());
    // The dialog gets the start without its closing Z, with the camera's time zone passed beside
    // it in ceas: "T08:15:00Z" becomes "T08:15:00". A text without a Z is left as it is.
    if (start.endsWith(u'Z'))
        start.chop(1);
    const CameraPtr camera = stare_.camera();
    const CeasCamera ceas {&stare_.ceas(), stare_.zi().tz()};
    auto dialog = fragmentDialog(this, camera, start, ceas);
    const bool facut = co_await std::move(dialog);
    // The dialog can stay open long enough for the row or the state to go, so both are checked
    // before the day's segments are loaded again; a dialog that did not go through loads nothing.
    if (self && viu_ && facut) {
        auto incarcare = stare_.zi()._incarcaSegmente();
        co_await std::move(incarcare);
    }
}

bool ActiuniCamera::caLive() const
{
    // A chosen detection counts as live here, but only in the unified screen; elsewhere even a
    // live picture gives false and the neighbour opens at a day and second.
    return stare_.unic() && (stare_.live() || stare_.detectieAleasa());
}

QList<CameraPtr> ActiuniCamera::candidati() const
{
    if (!viu_)
        return {};
    QList<CameraPtr> camere;
    // A list given with the screen's arguments wins over the session's, even when it is empty;
    // with neither, there are no candidates.
    if (stare_.argumente().camere)
        camere = *stare_.argumente().camere;
    else if (const AppState* s = AppState::curent())
        camere = s->camere();
    return candidatiGlisare(camere, caLive());
}

std::optional<QString> ActiuniCamera::_vecinNume(int directie) const
{
    // Uses the same candidates and the same index as _alta, so the name shown for a direction is
    // that of the camera the swipe opens.
    const QList<CameraPtr> c = candidati();
    const std::optional<qsizetype> i = indexVecin(c, stare_.camera() ? stare_.camera()->id() : QString(), directie);
    if (!i)
        return std::nullopt;
    return c[*i]->nume();
}

void ActiuniCamera::_alta(int directie)
{
    const QList<CameraPtr> c = candidati();
    const std::optional<qsizetype> i = indexVecin(c, stare_.camera() ? stare_.camera()->id() : QString(), directie);
    ui::Navigator* nav = ui::Navigator::alLui(this);
    if (!i || !nav)
        return;
    // Read once, so the flag stored for the swipe and the full-screen choice below agree.
    const bool land = live::_esteLand();
    live::_seteazaGlisareLand(land);
    const ArgumentePlayback& acum = stare_.argumente();
    ArgumentePlayback a;
    a.camera = c[*i];
    a.tz = acum.tz;
    a.live = caLive();
    // The day and second are carried as a UTC time, where adding seconds meets no daylight-saving
    // jump: second 3725 is 01:02:05 on that day.
    if (!a.live)
        a.start = QDateTime(stare_.zi().zi(), QTime(0, 0), Qt::UTC).addSecs(stare_.secunda());
    a.camere = acum.camere;
    a.glisat = true;
    // Full screen is carried over only in landscape; otherwise the neighbour opens without it.
    a.ecranComplet = land && stare_.fs();
    // Keeps the new row's showEvent from starting to talk to the neighbour just because this
    // screen was opened with talk.
    a.vorbesteLaPornire = false;
    a.inclus = acum.inclus;
    neasteptat(nav->pushInlocuire(ui::rutaGlisare(new PlaybackScreen(a, nullptr, &stare_.ceas()), directie)));
}

#include "moc_actiuni_camera.cpp"
