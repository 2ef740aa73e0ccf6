/*
 * Builds the detail page of one event, runs its clip and opens the page from an event's
 * identifier. A change of the shared record, a step of the clip or the map's answer ends in
 * `construieste`, which empties the column under the media area and fills it again from the
 * record; what has to last longer is held in members. The clip's methods share `player_`,
 * `modClip_` and `clipEsuat_`, while `afisat_` remembers what the buttons last showed of the
 * player, so that `laSchimbareJucator` can tell whether a rebuild is needed. The coroutines hold
 * guarded pointers and test them after a wait before they touch the screen again, since it may
 * have gone meanwhile.
 */
#include "ecrane/evenimente/eveniment_screen.h"

#include "ecrane/evenimente/cutie_ai.h"
#include "ecrane/evenimente/marcaj_ai.h"
#include "ecrane/evenimente/media_eveniment.h"
#include "ecrane/evenimente/pictograme_detaliu.h"
#include "ecrane/evenimente/vehicul_ev.h"

#include "ecrane/cauta_imagine/butoane_ci.h"
#include "ecrane/cauta_imagine/pictograme_ci.h"
#include "ecrane/harta/harta_screen.h"
#include "media/camera/jucator_inregistrare.h"
#include "media/evenimente/link_temporar.h"
#include "media/evenimente/pictograme_eveniment.h"
#include "nucleu/eroare_api.h"
#include "nucleu/evenimente/actiuni_evenimente.h"
#include "nucleu/evenimente/ceas_camera.h"
#include "nucleu/evenimente/cerere_evenimente.h"
#include "nucleu/evenimente/clase_evenimente.h"
#include "nucleu/evenimente/icon_eveniment.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "nucleu/notificari/push.h"
#include "nucleu/state.h"
#include "ui/coloana.h"
#include "ui/colturi.h"
#include "ui/dialoguri.h"
#include "ui/gazda_ecran.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/rand_flux.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QUrl>
#include <QToolButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace {

// One value for the whole program, not one per screen: `pornesteClip` reads it when it begins to
// wait, so a change counts from the next start on, in screens already open too.
std::chrono::milliseconds limitaInitializare_ = std::chrono::seconds(25);

QLabel* text(const QString& t, const char* nume, qreal marime = 14, int greutate = 400, QColor culoare = {})
{
    QLabel* l = ui::etichetaText(t, ui::stil(marime, greutate, 0, culoare));
    l->setObjectName(QString::fromLatin1(nume));
    return l;
}

// `rol` is set as a dynamic property. The icon takes its colour here, once: white on a "plin"
// button, the text colour on others, so a button has to be made again to follow another scheme.
// The default, empty `icon` leaves a button with text alone.
QPushButton* buton(const QString& t, const char* nume, const char* rol = "contur", const ui::Pictograma& icon = {})
{
    auto* b = new QPushButton(t);
    b->setObjectName(QString::fromLatin1(nume));
    b->setProperty("rol", QString::fromLatin1(rol));
    b->setCursor(Qt::PointingHandCursor);
    if (icon)
        b->setIcon(ui::iconDin(icon, qstrcmp(rol, "plin") == 0 ? QColor(Qt::white) : ui::kTxt(), 18));
    return b;
}

// A chip that says something and does nothing: an icon and a text on the placeholder colour.
QWidget* chipInfo(const ui::Pictograma& icon, const QString& t, const char* nume)
{
    auto* c = new QFrame;
    c->setObjectName(QString::fromLatin1(nume));
    // The selector names the object because QLabel derives from QFrame: a bare "QFrame" rule would
    // also give the text inside the chip a ground and round corners of its own.
    c->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: 16px; }")
                         .arg(QString::fromLatin1(nume), ui::culoareCss(ui::kSoft())));
    auto* h = new QHBoxLayout(c);
    h->setContentsMargins(12, 6, 14, 6);
    h->setSpacing(6);
    h->addWidget(new ui::Icon(icon, ui::kMut(), 16));
    h->addWidget(text(t, "textChip", 13, 600, ui::kMut()));
    return c;
}

// Two passes, so that a camera's own id wins wherever it stands in the list: for an event of
// camera "12", the camera with id "12" is returned even if an earlier one has an intercom with id
// "12". Null when there is no session or neither pass finds one.
CameraPtr cameraEvenimentului(const AppState* stare, const Eveniment& ev)
{
    if (!stare)
        return {};
    const QString id = ev.camera();
    for (const CameraPtr& c : stare->camere())
        if (c && c->id() == id)
            return c;
    // An intercom's call names the intercom, not its camera.
    if (id.isEmpty())
        return {};
    for (const CameraPtr& c : stare->camere())
        if (c && c->interfon().contains(QLatin1String("id")) && json::text(c->interfon().value(QLatin1String("id"))) == id)
            return c;
    return {};
}

// Drops the page's result, giving a task without a value to hand to `neasteptat`. The task is
// taken by value, so this coroutine's frame keeps it alive for as long as it waits.
QCoro::Task<> asteapta(QCoro::Task<QVariant> t) { co_await t; }

} // namespace

void EvenimentScreen::seteazaLimitaInitializare(std::chrono::milliseconds limita) { limitaInitializare_ = limita; }

// The base is initialised before the members, so the title is read from `eveniment` before the
// move into `ev_` empties it. An event without a description gets its class's label as the title;
// a null one gets the label of an empty class.
EvenimentScreen::EvenimentScreen(AppState* stare, EvenimentPtr eveniment, QWidget* parinte)
    : ui::Pagina(eveniment && !eveniment->descriere().isEmpty() ? eveniment->descriere()
                                                                : etichetaClasa(eveniment ? eveniment->clasa() : QString()),
                 {}, parinte)
    , stare_(stare)
    , ev_(std::move(eveniment))
    , intunecata_(ui::temaIntunecata)
{
    media_ = new MediaEveniment(ev_ ? ev_->foto() : QString(), [this] { laSchimbareJucator(); });
    adauga(media_);
    corp_ = new QWidget;
    new QVBoxLayout(corp_);
    corp_->layout()->setContentsMargins(0, 12, 0, 0);
    static_cast<QVBoxLayout*>(corp_->layout())->setSpacing(10);
    adauga(corp_);
    // Without a record the page stays at its title and media area. `construieste` reads `ev_`
    // without a test, so nothing that leads to it is connected here.
    if (!ev_)
        return;
    // Kept across rebuilds: a rebuild must not drop an answer being sent.
    marcaj_ = new MarcajAi(ev_);
    // The record is shared and may outlive the screen; with `this` as the receiver, Qt cuts the
    // connection when the screen is destroyed.
    connect(ev_.get(), &Eveniment::schimbat, this, &EvenimentScreen::construieste);
    construieste();

    // `traseuActiv` gives an optional, and the test is for a missing answer: a known "no" skips
    // the check just as a known "yes" does.
    if (!ev_->placuta().isEmpty() && !HartaScreen::traseuActiv()) {
        // The pointer goes in as a parameter and not as a capture: the closure dies at the end of
        // this statement, while parameters are copied into the coroutine's frame and are still
        // there after the wait.
        neasteptat([](QPointer<EvenimentScreen> eu) -> QCoro::Task<> {
            auto t = HartaScreen::verifica();
            co_await t;
            if (eu)
                eu->construieste();
        }(QPointer<EvenimentScreen>(this)));
    }
}

// A start still waiting in `pornesteClip` holds the player too, so letting go of `player_` would
// not be enough to end it; it is released by name.
EvenimentScreen::~EvenimentScreen()
{
    if (player_)
        player_->elibereaza();
}

// Whoever assigns through this reference provides the live screen. The function is made empty at
// the first call, and while it is empty `construieste` leaves the "Live" button out.
EvenimentScreen::EcranLive& EvenimentScreen::ecranLive()
{
    static EcranLive f;
    return f;
}

EvenimentScreen::DeschideInregistrari& EvenimentScreen::deschideInregistrari()
{
    static DeschideInregistrari f;
    return f;
}

CameraPtr EvenimentScreen::camera() const { return ev_ ? cameraEvenimentului(stare_, *ev_) : CameraPtr {}; }

// Fills the column from top to bottom with what `ev_` and the clip's state hold now. It needs a
// record. Nothing may keep a pointer to the labels and buttons made here, for the next rebuild
// replaces them; the widgets that last are taken out of the column first and put back in their
// places.
void EvenimentScreen::construieste()
{
    // A rebuild takes the colours of the scheme the screen was made in (the dialog's box is
    // light whatever the program's scheme).
    const bool schema = std::exchange(ui::temaIntunecata, intunecata_);
    // The scheme is a variable of the whole program, so the guard puts the earlier value back
    // however the function ends; otherwise widgets made later elsewhere would take this screen's
    // colours.
    const auto inapoi = qScopeGuard([schema] { ui::temaIntunecata = schema; });
    auto* col = static_cast<QVBoxLayout*>(corp_->layout());
    // The search buttons and the verdict control outlive a rebuild: what they started goes on.
    if (butoaneCi_)
        col->removeWidget(butoaneCi_);
    if (marcaj_)
        col->removeWidget(marcaj_);
    if (vehicul_)
        col->removeWidget(vehicul_);
    // Read before the column is emptied, as the focused button goes with the rest. Further down,
    // the text's start "k:" tells focus that came by keyboard, and its end "/actiuni" tells that
    // it was in the row of actions.
    const QString focus = numeFocus(corp_);
    golesteColoana(col);
    platforma::JucatorVideo* j = player_ ? player_->jucator() : nullptr;
    // Noted before the buttons are made, since they are chosen by this pair. With {true, false}
    // "Redă" is shown; when the player then reports {true, true}, `laSchimbareJucator` sees the
    // difference and rebuilds with "Pauză".
    afisat_ = {j && j->stare().initializat, j && j->stare().reda};
    media_->seteazaClip(player_, clipEsuat_);

    // What happened, when, where.
    auto* cap = new QHBoxLayout;
    cap->setSpacing(10);
    cap->addWidget(new ui::Icon(pictogramaEveniment(iconEveniment(ev_->categorie(), ev_->tinta())), ui::kBrand(), 26),
                   0, Qt::AlignTop);
    QLabel* descriere = text(ev_->descriere(), "descriere", 20, 700, ui::kTxt());
    descriere->setWordWrap(true);
    cap->addWidget(descriere, 1);
    col->addLayout(cap);
    const CeasCamera ceas = stare_ ? CeasCamera::al(*stare_) : CeasCamera {};
    const QDateTime ora = ev_->ora(ceas);
    col->addWidget(text(ziTitlu(ora, ceas) + QStringLiteral(" · ") + oraScurta(ora), "ora", 14, 400, ui::kMut()));
    QStringList loc;
    // Empty names are left out before the join, so the separator stands only between two names
    // that are there; with one name the line is that name alone, and with none there is no line.
    for (const QString& s : {ev_->canalNume(), ev_->echipNume()})
        if (!s.isEmpty())
            loc << s;
    if (!loc.isEmpty())
        col->addWidget(text(loc.join(QStringLiteral(" · ")), "loc", 14, 400, ui::kMut()));
    // Search by image (shown only for the account holder with the module, and only when the
    // event has targets).
    if (!butoaneCi_)
        butoaneCi_ = new CautaImagineButoane(stare_, ev_);
    col->addWidget(butoaneCi_);

    // The vehicle block, kept across rebuilds (its pictures are fetched once) and redrawn.
    if (!ev_->placuta().isEmpty()) {
        if (!vehicul_)
            vehicul_ = new VehiculEv(this, stare_, ev_);
        else
            vehicul_->reconstruieste();
        col->addWidget(vehicul_);
    }

    // Null means that there is nothing to show, and then the column gets no item and no extra
    // spacing.
    if (QWidget* ai = cutieAi(*ev_))
        col->addWidget(ai);
    if (marcaj_)
        col->addWidget(marcaj_);

    // The actions.
    auto* actiuni = new QWidget;
    actiuni->setObjectName(QStringLiteral("actiuni"));
    auto* rand = new RandFlux(actiuni, 8, 8);
    rand->setContentsMargins(0, 4, 0, 4);
    const bool areClip = !ev_->clip().isEmpty();
    // The clip's buttons go through three stages: "Clip 15 s" in photo mode, "Poza" alone while
    // the player opens, then "Pauză" or "Redă" beside "Poza" once it is ready.
    if (areClip && !modClip_) {
        auto* b = buton(QStringLiteral("Clip 15 s"), "clip", "plin", pictograme_detaliu::reda());
        connect(b, &QPushButton::clicked, this, [this] { neasteptat(pornesteClip()); });
        rand->addWidget(b);
    }
    if (modClip_ && afisat_.first) {
        auto* b = afisat_.second ? buton(QStringLiteral("Pauză"), "pauza", "plin", ui::pictograme::pauza())
                                 : buton(QStringLiteral("Redă"), "reda", "plin", pictograme_detaliu::reda());
        connect(b, &QPushButton::clicked, this, &EvenimentScreen::comutaPauza);
        rand->addWidget(b);
    }
    if (modClip_) {
        auto* b = buton(QStringLiteral("Poza"), "poza", "contur", pictograme_detaliu::imagine());
        connect(b, &QPushButton::clicked, this, &EvenimentScreen::inapoiLaPoza);
        rand->addWidget(b);
    }
    if (!areClip && ev_->clipStare() == u"asteapta")
        rand->addWidget(chipInfo(pictograme_detaliu::clepsidra(), QStringLiteral("Clipul se pregătește"), "clipPregatit"));
    const CameraPtr camera = cameraEvenimentului(stare_, *ev_);
    // Without a session the offset from UTC falls back to 7200, two hours in seconds.
    const int tz = stare_ ? stare_->tz() : 7200;
    const std::optional<QDateTime> oraCitita = ev_->oraCitita(tz);
    // The opener is tested when the row is built, so one assigned later brings the button at the
    // next rebuild.
    if (camera && camera->can(QStringLiteral("playback")) && oraCitita && deschideInregistrari()) {
        auto* b = buton(QStringLiteral("Vezi înregistrarea"), "inregistrari", "contur", pictograme_ci::istoric());
        // The camera and the time are copied into the handler: the button keeps opening what this
        // build found, even if the session's list of cameras is replaced in the meantime.
        connect(b, &QPushButton::clicked, this, [this, camera, o = *oraCitita, tz] {
            neasteptat(deschideInregistrari()(this, camera, o, tz));
        });
        rand->addWidget(b);
    }
    if (camera && ecranLive()) {
        auto* b = buton(QStringLiteral("Live"), "live", "contur", pictograme_detaliu::cameraVideo());
        connect(b, &QPushButton::clicked, this, [this, camera, tz] {
            // The navigator is looked up first and the page made after, so no page is created that
            // nobody would own. A maker that returns null opens nothing.
            if (auto* nav = ui::Navigator::alLui(this))
                if (QWidget* pagina = ecranLive()(camera, tz))
                    neasteptat(asteapta(nav->push(ui::rutaExtindere(pagina))));
        });
        rand->addWidget(b);
    }
    if (areClip || !ev_->foto().isEmpty()) {
        auto* b = buton(QStringLiteral("Link temporar"), "linkTemporar", "contur", pictograme_detaliu::legatura());
        connect(b, &QPushButton::clicked, this, [this, id = ev_->id()] { neasteptat(linkTemporar(this, id)); });
        rand->addWidget(b);
    }
    col->addWidget(actiuni);
    // The keyboard stays among the actions: on the same one, or on the first when the one it
    // was on went ("Clip 15 s" becomes "Poza").
    if (!focus.isEmpty()) {
        redaFocus(corp_, focus);
        // When `redaFocus` found no button of the old name, the focus is still outside the new
        // row. The first button then takes it with the reason it had before, so that a mouse press
        // does not turn into keyboard focus.
        if (focus.endsWith(u"/actiuni") && !actiuni->isAncestorOf(QApplication::focusWidget()))
            if (auto* prima = actiuni->findChild<QPushButton*>())
                prima->setFocus(focus.startsWith(u"k:") ? Qt::TabFocusReason : Qt::MouseFocusReason);
    }

    QLabel* nota = text(QStringLiteral("Poza și clipul sunt păstrate pe serverul Ostrel: le vezi chiar dacă echipamentul "
                                       "se deconectează."),
                        "nota", 12, 400, ui::kMut());
    nota->setWordWrap(true);
    col->addWidget(nota);
}

// Enters clip mode before the first wait, so the media area and "Poza" react at once and a second
// press finds `modClip_` set and does nothing. After the wait there are three ends: overtaken,
// failed or playing. A failure stays in clip mode; `inapoiLaPoza` leads back to the photo.
QCoro::Task<> EvenimentScreen::pornesteClip()
{
    QPointer<EvenimentScreen> eu(this);
    if (!ev_ || ev_->clip().isEmpty() || modClip_)
        co_return;
    // Only http and https reach the player (it refuses the rest too); the address is backend
    // text and is never shown.
    const QUrl adresa(ev_->clip());
    const bool sigura = adresa.isValid() && (adresa.scheme() == u"http" || adresa.scheme() == u"https");
    // The local copy keeps this start's player alive through the wait, and afterwards shows
    // whether `player_` is still the same one.
    auto j = std::make_shared<JucatorInregistrare>();
    player_ = j;
    modClip_ = true;
    clipEsuat_ = false;
    construieste();
    bool ok = false;
    if (sigura && j->exista()) {
        j->deschide(adresa);
        j->jucator()->setBucla(true);
        auto t = j->initializeaza(limitaInitializare_);
        ok = co_await t;
    }
    // The pointers are compared because `modClip_` would not tell two starts apart. After "Clip 15
    // s", "Poza" and "Clip 15 s" again, clip mode is on, yet `player_` is the second player; the
    // first start then releases its own and leaves the members alone.
    if (!eu || eu->player_ != j) {
        // The screen went, or "Poza" came first: this start's own player goes, unplayed.
        j->elibereaza();
        co_return;
    }
    if (!ok || !j->jucator()) {
        clipEsuat_ = true;
        j->elibereaza();
        ui::mesaj(this, QString::fromUtf8("Clipul nu a putut fi deschis."), {.eroare = true});
        construieste();
        co_return;
    }
    j->jucator()->reda();
    construieste();
}

// The media area calls this when the player changes. A break during play ends the clip; a change
// of ready or playing rebuilds the buttons; anything else goes to the media area alone, so the
// buttons keep their focus.
void EvenimentScreen::laSchimbareJucator()
{
    platforma::JucatorVideo* j = player_ ? player_->jucator() : nullptr;
    if (!j)
        return;
    // A failure before the player was ready belongs to `pornesteClip`, which shows the message
    // itself; asking for `initializat` here avoids saying it twice.
    if (!j->stare().eroare.isEmpty() && !clipEsuat_ && j->stare().initializat) {
        // It broke while playing.
        clipEsuat_ = true;
        // `clipEsuat_` is already set, so a change reported during the release would not enter
        // this branch again. `j` must not be used after this line; `construieste` asks `player_`
        // anew.
        player_->elibereaza();
        ui::mesaj(this, QStringLiteral("Clipul nu a putut fi deschis."), {.eroare = true});
        construieste();
        return;
    }
    if (std::pair(j->stare().initializat, j->stare().reda) != afisat_)
        construieste();
    else
        media_->seteazaClip(player_, clipEsuat_);
}

void EvenimentScreen::comutaPauza()
{
    platforma::JucatorVideo* j = player_ ? player_->jucator() : nullptr;
    if (!j || !j->stare().initializat)
        return;
    if (j->stare().reda)
        j->pauza();
    else
        j->reda();
    // Does not wait for the player's report. If the state has not changed yet, `afisat_` records
    // the old pair and the report, when it comes, brings one more rebuild.
    construieste();
}

// Resets the clip's state without redrawing; the caller rebuilds. The release comes before the
// reset because a waiting start may still hold the player, and the reset is what tells that start
// it was overtaken.
void EvenimentScreen::opresteClip()
{
    if (player_)
        player_->elibereaza();
    player_.reset();
    modClip_ = false;
    clipEsuat_ = false;
}

void EvenimentScreen::inapoiLaPoza()
{
    opresteClip();
    construieste();
}

// The texts are taken by value, since they are needed after the waits, when the caller's own may
// be gone. The screen is tested after the dialog and again after the reply.
QCoro::Task<> EvenimentScreen::denumesteMarca(QString cod, QString marcaCurenta)
{
    QPointer<EvenimentScreen> eu(this);
    ui::OptiuniText o;
    o.buton = QString::fromUtf8("Salvează");
    o.explicatie = QString::fromUtf8("Codul camerei: ") + cod
        + QString::fromUtf8(". Uită-te în poză și scrie marca (ex. Dacia); se aplică tuturor trecerilor cu acest cod, "
                            "la toți clienții.");
    o.maxLen = lungimeMarca;
    o.initial = marcaCurenta;
    o.majusculeCuvinte = true;
    auto t = ui::cereText(this, QString::fromUtf8("Dacia, Volkswagen, Ford…"), QString::fromUtf8("Marca mașinii"), o);
    const std::optional<QString> marca = co_await t;
    if (!marca || !eu)
        co_return;
    // The record changes only after the reply, so a refusal leaves the make as it was. Exceptions
    // other than ApiError go on to whoever awaits this task.
    try {
        auto p = trimiteMarca(cod, *marca);
        const QString mesaj = co_await p;
        if (!eu)
            co_return;
        ui::mesaj(eu, mesaj);
        ev_->puneMarca(*marca); // redraws every holder, this screen too
    } catch (const ApiError& e) {
        if (eu)
            ui::mesaj(eu, e.mesaj, {.eroare = true});
    }
}

namespace {

// The dialog's box: 960 × 680 wished, cut to the window by the dialog's placement.
class CutieEveniment : public QWidget {
public:
    QSize sizeHint() const override { return EvenimentScreen::marimeCutie; }
    // Lets the box become smaller than its wish. In a window of 800 × 600 the 24 px margins leave
    // 752 × 552, less than 960 × 680 but well above this minimum.
    QSize minimumSizeHint() const override { return {320, 320}; }
};

} // namespace

// The box is returned without a parent: whoever shows it takes it over, and it owns the page and
// the navigator inside.
QWidget* cutieEveniment(AppState* stare, EvenimentPtr eveniment)
{
    auto* cutie = new CutieEveniment;
    cutie->setObjectName(QStringLiteral("cutieEveniment"));
    // The box keeps the program's palette: the pages opened inside it (the camera, its
    // settings, where else the subject was seen) are built in that palette, and a box of
    // another palette would draw their texts on a ground they were not made for.
    auto* ecran = new EvenimentScreen(stare, std::move(eveniment));
    // A visible way out beside Escape: the box's first page has no back button.
    auto* inchide = new QToolButton;
    inchide->setObjectName(QStringLiteral("inchideCutia"));
    inchide->setToolTip(QStringLiteral("Închide"));
    inchide->setAccessibleName(QStringLiteral("Închide"));
    inchide->setAutoRaise(true);
    inchide->setCursor(Qt::PointingHandCursor);
    inchide->setIconSize(QSize(22, 22));
    inchide->setFixedSize(36, 36);
    inchide->setIcon(ui::iconDin(ui::pictograme::inchide(), ui::kTxt(), 22));
    // The box is handed over, not the page: the page lies in the box's own navigator, while what
    // has to close is the dialog around it.
    QObject::connect(inchide, &QToolButton::clicked, cutie, [cutie] { ui::Navigator::inchide(cutie); });
    ecran->adaugaActiune(inchide);
    auto* corp = new ui::GazdaEcran(ecran, [cutie = QPointer<QWidget>(cutie)](const QVariant& v) {
        if (cutie)
            ui::Navigator::inchide(cutie.data(), v);
    });
    auto* l = new QVBoxLayout(cutie);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(corp);
    // Over the barrier: the box is cut to its rounded shape, with an edge that sets it off the
    // darkened window of the same palette.
    new ui::ColturiRotunde(cutie, ui::buildTheme().dialog.raza, std::nullopt, ui::kBorder());
    return cutie;
}

// Loads the event first and decides afterwards how to show it, because the session and the context
// can change during the request. With a context, the task goes on waiting for the dialog or page
// it opened.
QCoro::Task<> EvenimentScreen::deschideDupaId(QWidget* context, AppState& stare, qint64 id, bool fereastra)
{
    QPointer<QWidget> ctx(context);
    // After the request only the guarded pointers are used; the reference `stare` may by then name
    // an object already destroyed.
    QPointer<AppState> s(&stare);
    CerereEvenimente cerere;
    cerere.id = id;
    QList<EvenimentPtr> lista;
    try {
        auto t = cereEvenimente(cerere);
        lista = co_await t;
    } catch (const ApiError& e) {
        if (ctx)
            ui::mesaj(ctx, e.mesaj, {.eroare = true});
        co_return;
    }
    if (lista.isEmpty() || !s)
        co_return;
    EvenimentPtr ev = lista.first();
    // Tested after the reply and not before the request, so a session locked in the meantime still
    // parks the event instead of opening it.
    if (s->stare() != Stare::gata) {
        QVariantMap payload;
        payload.insert(QString::fromLatin1("tip"), QString::fromLatin1("detectie"));
        payload.insert(QString::fromLatin1("ev"), id);
        Push::deschide().seteaza(payload);
        co_return;
    }
    if (!ctx) {
        // Not awaited: with the context gone, this task ends as soon as the page is pushed.
        if (ui::Navigator* nav = ui::Navigator::principal())
            neasteptat(asteapta(nav->push(ui::rutaPagina(new EvenimentScreen(s, ev)))));
        co_return;
    }
    if (fereastra) {
        ui::OptiuniDialog o;
        o.margini = QMargins(margineCutie, margineCutie, margineCutie, margineCutie);
        AppState* sp = s;
        std::function<QWidget*()> f = [sp, ev] { return cutieEveniment(sp, ev); };
        auto t = ui::arataDialogVariant(std::move(f), ctx, o);
        co_await t;
        co_return;
    }
    if (ui::Navigator* nav = ui::Navigator::alLui(ctx)) {
        auto t = nav->push(ui::rutaPagina(new EvenimentScreen(s, ev)));
        co_await t;
    }
}

#include "moc_eveniment_screen.cpp"
