/*
 * Draws the event feed of one or several cameras as a panel: a title row, filter chips or a colour
 * legend, then a spinner, an error card, an empty text or the rows. The feed object holds the
 * events, the filter and the error, while the panel keeps widgets and redraws them through arata()
 * after a change signal, a chip click or new arguments. The feed asks eSus() whether it may read,
 * so a covered panel answers no. A clicked event is marked seen, then offered to the caller's
 * handler, and otherwise opens its own page if it has a photo or clip.
 */
#include "ecrane/evenimente/flux_evenimente.h"

#include "ecrane/evenimente/eveniment_screen.h"
#include "ecrane/evenimente/evenimente_screen.h"
#include "ecrane/evenimente/pictograme_flux.h"
#include "ecrane/evenimente/rand_flux_evenimente.h"
#include "nucleu/ceas.h"
#include "nucleu/evenimente/ceas_camera.h"
#include "nucleu/evenimente/clase_evenimente.h"
#include "nucleu/neprinse.h"
#include "nucleu/state.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/rand_flux.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The first clock found wins: the one passed in, the given session's, the current session's, then
// the system's. A reference comes back, so the chosen clock has to outlive the panel.
Ceas& ceasul(AppState* stare, Ceas* ceas)
{
    if (ceas)
        return *ceas;
    if (stare)
        return stare->ceas();
    return AppState::curent() ? AppState::curent()->ceas() : Ceas::sistem();
}

// Only cameras, day and classes go to the feed. The title, compact mode, selected id and click
// handler stay in the panel and affect just drawing and clicks.
StareFluxEvenimente::Intrari intrari(const ArgumenteFlux& a) { return {a.camere, a.zi, a.clase}; }

// A dot of the legend, drawn as an icon.
void punct(QPainter& p, const QRectF& r, const QColor& c)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(r);
    p.restore();
}

void pune(ui::Navigator* nav, QWidget* pagina)
{
    // The lambda captures nothing and takes the task as a parameter, because a coroutine keeps its
    // parameters in its own frame, while captures would vanish with the temporary lambda. The
    // page's result is dropped.
    neasteptat([](QCoro::Task<QVariant> t) -> QCoro::Task<> { co_await t; }(nav->push(ui::rutaPagina(pagina))));
}

} // namespace

FluxEvenimente::~FluxEvenimente() = default;

// flux_ is built from ceas_, so ceas_ must stay declared before it in the class.
FluxEvenimente::FluxEvenimente(AppState* stare, ArgumenteFlux argumente, Ceas* ceas, QWidget* parinte)
    : QWidget(parinte)
    , app_(stare)
    , arg_(std::move(argumente))
    , ceas_(ceasul(stare, ceas))
    , flux_(new StareFluxEvenimente(ceas_, this))
{
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);

    antet_ = new QWidget;
    antet_->setObjectName(u"antet"_s);
    auto* ra = new QHBoxLayout(antet_);
    ra->setContentsMargins(0, 0, 0, 0);
    titlu_ = ui::etichetaText(arg_.titlu, ui::stil(18, 700, 0, ui::kTxt()));
    titlu_->setObjectName(u"titlu"_s);
    ra->addWidget(titlu_, 1);
    auto* toate = new QPushButton(u"Toate"_s);
    toate->setObjectName(u"toate"_s);
    toate->setProperty("rol", u"text"_s);
    toate->setCursor(Qt::PointingHandCursor);
    connect(toate, &QPushButton::clicked, this, &FluxEvenimente::deschideToate);
    toate_ = toate;
    ra->addWidget(toate);
    col->addWidget(antet_);

    // One camera: the filter chips, compact, wrapping on a narrow panel.
    chipuri_ = new QWidget;
    chipuri_->setObjectName(u"chipuri"_s);
    // Pixels become points at 96 dpi: 13 * 0.75 gives "9.75pt".
    chipuri_->setStyleSheet(u"QPushButton[rol=\"chip\"] { padding: 4px 10px; border-radius: 14px; font-size: %1; }"_s
                                .arg(QString::number(13 * 0.75) + u"pt"_s));
    auto* rc = new RandFlux(chipuri_, 8, 8);
    rc->setContentsMargins(0, 0, 0, 0);
    const QList<std::pair<QString, QString>> lista {
        {u"Toate"_s, u"toate"_s}, {u"Detecții"_s, u"detectii"_s}, {u"Online / offline și erori"_s, u"stare"_s}};
    for (const auto& [eticheta, valoare] : lista) {
        auto* b = new QPushButton(eticheta);
        b->setCheckable(true);
        b->setProperty("filtru", valoare);
        b->setProperty("rol", u"chip"_s);
        b->setCursor(Qt::PointingHandCursor);
        // The value is copied into the handler, since the loop variable and the list are gone by
        // the time a chip is clicked.
        connect(b, &QPushButton::clicked, this, [this, valoare = valoare] {
            flux_->alegeFiltru(valoare);
            arata(); // the same chip again: only its check mark comes back
        });
        rc->addWidget(b);
    }
    col->addWidget(chipuri_);

    // Several cameras: the legend of the detections.
    legenda_ = new QWidget;
    legenda_->setObjectName(u"legenda"_s);
    auto* rl = new RandFlux(legenda_, 14, 6);
    rl->setContentsMargins(0, 0, 0, 0);
    for (const QString& clasa : {u"persoana"_s, u"vehicul"_s, u"miscare"_s}) {
        auto* e = new QWidget;
        auto* he = new QHBoxLayout(e);
        he->setContentsMargins(0, 0, 0, 0);
        he->setSpacing(6);
        he->addWidget(new ui::Icon(punct, culoareClasa(clasa), 10));
        he->addWidget(ui::etichetaText(etichetaClasa(clasa), ui::stil(12, 400, 0, ui::kMut())));
        rl->addWidget(e);
    }
    col->addWidget(legenda_);

    // The body: one of spinner, error card, rows, empty state.
    incarcare_ = new ui::Incarcare(34);
    incarcare_->setObjectName(u"incarcare"_s);
    col->addWidget(incarcare_, 0, Qt::AlignHCenter);
    gol_ = new QWidget;
    gol_->setObjectName(u"gol"_s);
    auto* lg = new QVBoxLayout(gol_);
    lg->setContentsMargins(16, 16, 16, 8);
    lg->setSpacing(10);
    lg->addWidget(new ui::Icon(pictograme_flux::inventar(), QColor::fromRgba(0xFF334155), 60), 0, Qt::AlignHCenter);
    textGol_ = new ui::TextSpatiat(QString(), ui::stil(14, 400, 0, ui::kMut()), 1.4, Qt::AlignHCenter);
    textGol_->setObjectName(u"textGol"_s);
    lg->addWidget(textGol_);
    col->addWidget(gol_);
    lista_ = new QWidget;
    lista_->setObjectName(u"lista"_s);
    listaL_ = new QVBoxLayout(lista_);
    listaL_->setContentsMargins(0, 0, 0, 0);
    listaL_->setSpacing(2);
    col->addWidget(lista_);
    col->addSpacing(24);
    col->addStretch();

    // Gate and signal come before porneste(), so that nothing the feed asks or emits while
    // starting is missed. The panel is not visible yet, so the gate answers no during
    // construction.
    flux_->poateCiti = [this] { return eSus(); };
    connect(flux_, &StareFluxEvenimente::schimbat, this, &FluxEvenimente::arata);
    flux_->porneste(intrari(arg_));
    arata();
}

// Looked up on every call, so a panel built without a session follows whichever one is current.
// The result may be null, and callers check it.
AppState* FluxEvenimente::sesiune() const { return app_ ? app_ : AppState::curent(); }

// A chosen day outranks the camera count: with a day set, one camera and the filter "stare" still
// get a day text. Zero cameras share the grid text with several.
QString FluxEvenimente::textGol(bool zi, bool clase, qsizetype camere, const QString& filtru)
{
    if (zi)
        return clase ? u"Nicio detecție de acest fel în ziua aleasă."_s : u"Nimic de arătat în ziua aleasă."_s;
    if (camere == 1)
        return filtru == u"stare" ? u"Camera nu a avut întreruperi sau erori."_s
                                  : u"Nu sunt mesaje pentru această cameră."_s;
    return u"Nu sunt detecții pe camerele din grilă. Persoanele, vehiculele și mișcarea detectate vor apărea aici."_s;
}

// The direct arata() is needed because a change of title, compact mode or selected id does not
// reach the feed's inputs.
void FluxEvenimente::seteaza(ArgumenteFlux argumente)
{
    arg_ = std::move(argumente);
    flux_->schimbaIntrari(intrari(arg_)); // new inputs show through the feed's `schimbat`
    arata();
}

bool FluxEvenimente::eSus() const
{
    if (!isVisible())
        return false;
    // Every navigator above the panel must show the route that holds it on top.
    const QWidget* w = this;
    // Navigators can be nested, so the walk continues from each one's parent until none is left; a
    // page covering any level makes the answer false.
    while (ui::Navigator* nav = ui::Navigator::alLui(w)) {
        if (nav->rutaSus() != ui::Navigator::rutaLui(w))
            return false;
        w = nav->parentWidget();
    }
    return true;
}

QList<RandFluxEvenimente*> FluxEvenimente::randuri() const
{
    QList<RandFluxEvenimente*> r;
    for (int i = 0; i < listaL_->count(); ++i)
        if (auto* rand = qobject_cast<RandFluxEvenimente*>(listaL_->itemAt(i)->widget()))
            r << rand;
    return r;
}

// Can be called at any time and repeatedly, as everything is derived from the feed's present
// state. Setting the chips' check marks does not emit clicked, so it cannot loop back here.
void FluxEvenimente::arata()
{
    const StareFluxEvenimente::Intrari& in = flux_->intrari();
    const bool oCamera = in.camere.size() == 1;
    titlu_->setText(arg_.titlu);
    antet_->setVisible(!arg_.compact);
    toate_->setVisible(sesiune() && !flux_->ids().isEmpty());
    chipuri_->setVisible(!arg_.compact && oCamera);
    for (auto* c : chipuri_->findChildren<QPushButton*>())
        c->setChecked(c->property("filtru").toString() == flux_->filtru());
    legenda_->setVisible(!arg_.compact && !oCamera);

    const bool seCiteste = flux_->seCiteste();
    const std::optional<QString>& eroare = flux_->eroare();
    incarcare_->setVisible(seCiteste);
    // The card survives only while the same error text stands and no read runs. It is hidden at
    // once because deleteLater() leaves it in the layout until the event loop runs.
    if (eroare_ && (seCiteste || !eroare || static_cast<ui::MesajEroare*>(eroare_)->brut() != *eroare)) {
        eroare_->hide();
        eroare_->deleteLater();
        eroare_ = nullptr;
    }
    if (!seCiteste && eroare && !eroare_) {
        eroare_ = new ui::MesajEroare(*eroare);
        eroare_->setObjectName(u"eroare"_s);
        static_cast<QVBoxLayout*>(layout())->insertWidget(layout()->indexOf(gol_), eroare_);
    }
    const bool randuri = !seCiteste && !eroare && !flux_->evenimente().isEmpty();
    gol_->setVisible(!seCiteste && !eroare && flux_->evenimente().isEmpty());
    // isVisibleTo() ignores whether the panel itself is on screen, so the text is also set during
    // construction, when isVisible() would be false.
    if (gol_->isVisibleTo(this))
        textGol_->setText(textGol(bool(in.zi), bool(in.clase), in.camere.size(), flux_->filtru()));
    aranjeazaRanduri();
    lista_->setVisible(randuri);
}

// Matches the row widgets to the feed's events, reusing rows by the event object's address rather
// than its id: a new object for the same event gets a new row.
void FluxEvenimente::aranjeazaRanduri()
{
    const QList<EvenimentPtr>& evenimente = flux_->evenimente();
    // Rows of events that left the list go (once the event that changed the list is over: a
    // row may be the one being clicked).
    QSet<const Eveniment*> tinute;
    for (const EvenimentPtr& ev : evenimente)
        tinute.insert(ev.get());
    for (auto it = randuri_.begin(); it != randuri_.end();) {
        if (tinute.contains(it.key())) {
            ++it;
            continue;
        }
        // Leaving the layout immediately, ahead of the deferred deletion, lets layout position i
        // stand for event i in the loop below.
        listaL_->removeWidget(it.value());
        it.value()->hide();
        it.value()->deleteLater();
        it = randuri_.erase(it);
    }
    // The rest in the list's order: new events' rows made, the others moved only when they
    // are not already in place (a poll puts its events on top; the rest stay as they are).
    AppState* s = sesiune();
    const CeasCamera ceas {&ceas_, s ? s->tz() : CeasCamera {}.tz};
    const bool oCamera = flux_->intrari().camere.size() == 1;
    static const QStringList stare {u"online"_s, u"offline"_s, u"eroare"_s};
    bool mutate = false;
    for (int i = 0; i < evenimente.size(); ++i) {
        const EvenimentPtr& ev = evenimente.at(i);
        // A reference into the map: a missing key is first created as null, and assigning rand
        // fills that entry.
        RandFluxEvenimente*& rand = randuri_[ev.get()];
        if (!rand) {
            rand = new RandFluxEvenimente(ev);
            connect(rand, &QPushButton::clicked, this, [this, ev] { apasat(ev); });
        }
        QLayoutItem* acolo = listaL_->itemAt(i);
        // With rows A, B and events N, A, B, position 0 holds A, so N is inserted there; A and B
        // are then found at 1 and 2 and stay untouched.
        if (!acolo || acolo->widget() != rand) {
            listaL_->removeWidget(rand);
            listaL_->insertWidget(i, rand);
            mutate = true;
        }
        AspectRand a;
        a.selectat = arg_.selectatId && *arg_.selectatId == ev->id();
        a.nou = flux_->noi().contains(ev->id());
        // A clip always gives the playback mark. Without one, a caller's handler gives it to a
        // "persoana" event, but not to an "offline" one.
        a.redare = !ev->clip().isEmpty() || (arg_.laApasare && !stare.contains(ev->clasa()));
        a.oCamera = oCamera;
        // Kept rows are updated too, since selection, the new mark and the camera count can change
        // while the event stays the same.
        rand->seteaza(a, ceas);
        rand->show();
    }
    // Tab goes through the rows in the order they show, after the chips (a new row would
    // otherwise come last in the window).
    if (mutate) {
        // constLast() needs a non-empty list, which the chips made in the constructor provide even
        // while hidden.
        QWidget* inainte = chipuri_->findChildren<QPushButton*>().constLast();
        for (RandFluxEvenimente* r : randuri()) {
            QWidget::setTabOrder(inainte, r);
            inainte = r;
        }
    }
}

void FluxEvenimente::apasat(const EvenimentPtr& ev)
{
    AppState* s = sesiune();
    if (!s)
        return;
    // The caller's handler may destroy the panel, so eu is tested after it, before the panel is
    // used again. A handler returning true ends the click; false falls through to the event page.
    QPointer<FluxEvenimente> eu(this);
    flux_->vazut(ev->id());
    if (arg_.laApasare && arg_.laApasare(ev))
        return;
    if (!eu || (ev->foto().isEmpty() && ev->clip().isEmpty()))
        return;
    if (auto* nav = ui::Navigator::alLui(this))
        pune(nav, new EvenimentScreen(s, ev));
}

void FluxEvenimente::deschideToate()
{
    AppState* s = sesiune();
    const QStringList ids = flux_->ids();
    auto* nav = ui::Navigator::alLui(this);
    if (!s || ids.isEmpty() || !nav)
        return;
    const QList<CameraPtr>& camere = flux_->intrari().camere;
    // One non-null camera fixes the list to its id and name; three cameras give an empty camera
    // filter and the title "Evenimente". The panel's day and classes are not passed on.
    const bool una = camere.size() == 1 && camere.first();
    ArgumenteEvenimente a;
    a.stare = s;
    a.camera = una ? ids.first() : QString();
    a.titlu = una ? camere.first()->nume() : u"Evenimente"_s;
    pune(nav, new EvenimenteScreen(a));
}

#include "moc_flux_evenimente.cpp"
