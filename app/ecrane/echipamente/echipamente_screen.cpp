/*
 * Shows the account's devices as a flat vector of rows from which a virtual list asks for widgets
 * one at a time. A read, or a set of devices handed over directly, replaces the records or sets
 * the error text; reconstruieste then lays the rows out again and faRand builds each widget from
 * its row. The constructor fills the table of actions that cards and headers call back into, many
 * of which push a page. Pages that change data lead back to the same cycle, through a new read or
 * a new layout. The generation counter ties an answer to the read that asked for it.
 */
#include "ecrane/echipamente/echipamente_screen.h"

#include "ecrane/echipamente/comanda_echipament.h"
#include "ecrane/echipamente/configurare_echipament.h"
#include "ecrane/echipamente/partajare_screen.h"
#include "ecrane/echipamente/pictograme_echipamente.h"
#include "ecrane/evenimente/evenimente_screen.h"
#include "ecrane/evenimente/setari_evenimente_screen.h"
#include "media/live/pictograme_live.h"
#include "nucleu/eroare_api.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "nucleu/setari.h"
#include "nucleu/state.h"
#include "ui/incarcare.h"
#include "ui/legaturi.h"
#include "ui/lista_virtuala.h"
#include "ui/mesaj_eroare.h"
#include "ui/miscare.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace {
constexpr int kSubCard = 12;
constexpr int kLatimeMaxima = 560;

QString textCitireEsuata() { return QString::fromUtf8("Lista echipamentelor nu a putut fi citită."); }

// Waits for a page pushed from the list to close, then reads the devices again (what the page
// changed shows on the cards).
QCoro::Task<> citesteDupa(QPointer<EchipamenteScreen> ecran, QCoro::Task<QVariant> pagina)
{
    // The screen may be destroyed while the page is open, so it is held weakly and tested only
    // after the wait; nothing of it is touched before that.
    co_await std::move(pagina);
    if (!ecran)
        co_return;
    auto t = ecran->_citeste();
    co_await t;
}

// Waits for the configuration page to close, then lays the list out again from its records
// (the page changed them in place).
QCoro::Task<> refaDupa(QPointer<EchipamenteScreen> ecran, QCoro::Task<QVariant> pagina, std::function<void()> refa)
{
    // `refa` captures the screen's bare pointer, so it may run only behind the check of `ecran`.
    // No request is sent here: the records are already current and only their grouping and rows
    // need redoing.
    co_await std::move(pagina);
    if (ecran)
        refa();
}

// A row's widget with `jos` pixels under `copil`.
QWidget* cuSpatiu(QWidget* copil, int sus, int jos)
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, sus, 0, jos);
    l->setSpacing(0);
    l->addWidget(copil);
    return w;
}
} // namespace

// The order matters: the actions are filled in before any row exists, because cards receive a
// pointer to `actiuni_`, and `schimbare_` must be in place before reconstruieste puts the skeleton
// into it. The read comes last, so the skeleton is already there while it runs.
EchipamenteScreen::EchipamenteScreen(std::optional<QSet<QString>> filtru, std::optional<QString> titluEcran, QWidget* parinte,
                                     bool citeste, Ceas* ceas)
    : ui::Pagina(titluEcran.value_or(QStringLiteral("Echipamentele mele")), {}, parinte)
    , filtru_(std::move(filtru))
    , ceas_(ceas)
{
    setObjectName(QStringLiteral("EchipamenteScreen"));
    titlu()->setWordWrap(false);
    titlu()->setTextFormat(Qt::PlainText);
    actiuni_.sesiune = [] { return AppState::curent() != nullptr; };
    // Click handlers cannot await, so the task goes to neasteptat and the handler returns at once.
    // Without a navigator above the screen nothing is built or pushed.
    actiuni_.configurare = [this](const EchipamentPtr& e) {
        if (ui::Navigator* nav = ui::Navigator::alLui(this))
            neasteptat(refaDupa(this, nav->push(ui::rutaPagina(new ConfigurareEchipament(e, this))), [this] { reconstruieste(); }));
    };
    actiuni_.evenimente = [this](const EchipamentPtr& e) {
        ui::Navigator* nav = ui::Navigator::alLui(this);
        if (!nav)
            return;
        auto pagina = nav->push(ui::rutaPagina(new EvenimenteScreen(
            {.stare = AppState::curent(), .echipament = e->id(), .titlu = e->nume()})));
        neasteptat(std::move(pagina));
    };
    // Unlike the configuration page, this one is given a map made from the record and not the
    // record itself, so its changes are fetched by a new read when it closes.
    actiuni_.setariEvenimente = [this](const EchipamentPtr& e) {
        if (ui::Navigator* nav = ui::Navigator::alLui(this))
            neasteptat(citesteDupa(this, nav->push(ui::rutaPagina(new SetariEvenimenteScreen(e->harta())))));
    };
    actiuni_.redenumesteCanal = [this](const EchipamentPtr& e, const CanalEchipament& c) {
        neasteptat(redenumesteCanalul(e, c));
    };
    // Tested once, while the screen is constructed: a factory set later gives an existing screen
    // no such button. The action stays empty otherwise, and that is what hides it.
    if (ecranCentrala())
        actiuni_.centrala = [this](const EchipamentPtr& e) {
            if (ui::Navigator* nav = ui::Navigator::alLui(this))
                neasteptat(nav->push(ui::rutaPagina(ecranCentrala()(e->harta()))));
        };
    actiuni_.redenumeste = [this](const EchipamentPtr& e) { neasteptat(_redenumesteEchip(e)); };
    actiuni_.partajeaza = [this](const EchipamentPtr& e) {
        if (ui::Navigator* nav = ui::Navigator::alLui(this))
            neasteptat(nav->push(ui::rutaPagina(new PartajareScreen(e))));
    };
    actiuni_.modPrivat = [this](const EchipamentPtr& e) { neasteptat(_modPrivat(e)); };
    // The single button is a toggle: an armed device asks for false, a disarmed one for true. The
    // value is taken at the click, while the group action below gets its value from the button
    // pressed.
    actiuni_.armeaza = [this](const EchipamentPtr& e) { neasteptat(_armeaza({e}, !e->armat())); };
    actiuni_.armeazaGrup = [this](const QList<EchipamentPtr>& proprii, bool armat) { neasteptat(_armeaza(proprii, armat)); };
    actiuni_.armareInCurs = [this](const Echipament& e) { return armareInCurs(e.id()); };
    actiuni_.optiuniCanal = [this](const EchipamentPtr& e, const CanalEchipament& c) { neasteptat(_optiuniCanal(e, c)); };
    actiuni_.formateaza = [this](const EchipamentPtr& e, const DiscEchipament& d) { neasteptat(_formateaza(e, d)); };
    actiuni_.adauga = [this] { neasteptat(_adauga()); };

    auto* adauga = new QPushButton;
    adauga->setObjectName(QStringLiteral("adauga"));
    adauga->setProperty("rol", QStringLiteral("text"));
    adauga->setToolTip(QStringLiteral("Adaugă echipament"));
    adauga->setAccessibleName(QStringLiteral("Adaugă echipament"));
    adauga->setIcon(ui::iconDin(pictogrameLive::plus(), ui::kTxt(), 28));
    adauga->setIconSize(QSize(28, 28));
    adauga->setFixedSize(44, 44);
    adauga->setCursor(Qt::PointingHandCursor);
    // The action is looked up at the click and not copied here, so one replaced through actiuni()
    // after construction is the one that runs.
    connect(adauga, &QPushButton::clicked, this, [this] { actiuni_.adauga(); });
    adaugaActiune(adauga);

    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // F5 works while the focus is on this page or on a widget inside it, so another page's F5 is
    // not taken. Until the first read ends there is no `tragere_` and the key does nothing.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, [this] {
        if (tragere_)
            tragere_->reimprospateaza();
    });

    schimbare_ = new ui::Schimbare;
    seteazaCorp(schimbare_);
    reconstruieste();
    if (citeste)
        neasteptat(_citeste());
}

EchipamenteScreen::~EchipamenteScreen() = default;

// Replaces the records only on a good answer; both kinds of failure set `eroare_` and leave
// `echipamente_` as it was. Either way the skeleton ends, the rows are laid out and citit is
// emitted. A dropped read skips all of that and leaves the state to whoever overtook it.
QCoro::Task<> EchipamenteScreen::_citeste()
{
    ++generatie_;
    try {
        auto t = raspunsActual(this, generatie_, citesteEchipamente());
        std::optional<std::optional<QList<QJsonObject>>> r = co_await t;
        // Two levels of optional: the outer one is empty when this answer no longer counts, the
        // inner one when the answer held no usable list. Only the second is an error to show.
        if (!r)
            co_return;
        if (!*r)
            eroare_ = textCitireEsuata();
        else {
            echipamente_ = filtreazaEchipamente(Echipament::din(**r), filtru_);
            eroare_.reset();
        }
    } catch (const ApiError& e) {
        eroare_ = e.mesaj;
    }
    incarcare_ = false;
    reconstruieste();
    Q_EMIT citit();
}

// The record and the channel are taken by value because the coroutine goes on after the click
// handler has returned. After the wait only `e` and `c` are used, never a member of the screen,
// which may be gone by then; no name returned means no change.
QCoro::Task<> EchipamenteScreen::redenumesteCanalul(EchipamentPtr e, CanalEchipament c)
{
    auto t = echipament::redenumesteCanal(this, e->id(), c.id, c.nume);
    const std::optional<QString> nume = co_await t;
    // The record is shared: its holders see the name even when this screen is gone.
    if (nume)
        e->seteazaNumeCanal(c.id, *nume);
}

void EchipamenteScreen::aplica(const QList<EchipamentPtr>& toate)
{
    // Moves the generation on just as a read does, so a read still under way cannot overwrite
    // these devices with its later answer.
    ++generatie_;
    echipamente_ = filtreazaEchipamente(toate, filtru_);
    eroare_.reset();
    incarcare_ = false;
    reconstruieste();
}

// Can be called at any time to bring the rows in line with `echipamente_`, `eroare_` and
// `incarcare_`. The list is made once, on the first call after loading, and takes the skeleton's
// place; later calls refill `randuri_` and reload that same list.
void EchipamenteScreen::reconstruieste()
{
    if (incarcare_) {
        auto* s = new ui::ScheletLista(8);
        s->setObjectName(QStringLiteral("schelet"));
        schimbare_->seteaza(cuSpatiu(s, 16, 0));
        return;
    }
    if (!tragere_) {
        lista_ = new ui::ListaVirtuala;
        lista_->setObjectName(QStringLiteral("listaEchipamente"));
        // The pull gets the read's own task back, which lets it follow the read to its end.
        tragere_ = new ui::TragereReimprospatare(lista_, [this] { return _citeste(); });
        schimbare_->seteaza(tragere_);
        // The three callbacks read `randuri_` by index whenever the list asks, so each change of
        // that vector has to be followed by a reload, as at the end of this method.
        lista_->seteazaSursa({.numar = [this] { return int(randuri_.size()); },
                              .fa = [this](int i) { return faRand(i); },
                              .estimare = [this](int i, int latime) { return estimare(i, latime); }});
        lista_->seteazaMargini(16, kLatimeMaxima, kSubCard);
    }
    // Rows keep the index of their group, so groups and rows are always rebuilt together. For
    // example, an error, a headed group of two devices and an unheaded group of one give six rows:
    // error, header, card, card, card, support.
    grupuri_ = grupeazaEchipamente(echipamente_);
    randuri_.clear();
    if (eroare_)
        randuri_.push_back({FelRand::eroare, -1, {}});
    // After a failed first read the list is empty too, but that does not mean the account has no
    // devices, so the error row stands alone.
    if (echipamente_.isEmpty() && !eroare_)
        randuri_.push_back({FelRand::gol, -1, {}});
    for (int g = 0; g < grupuri_.size(); ++g) {
        if (grupuri_[g].antet)
            randuri_.push_back({FelRand::antet, g, {}});
        for (const EchipamentPtr& e : std::as_const(grupuri_[g].echipamente))
            randuri_.push_back({FelRand::card, g, e});
    }
    // Added unconditionally, so `randuri_` is not empty after a layout; antet relies on this when
    // it looks at the first row.
    randuri_.push_back({FelRand::suport, -1, {}});
    lista_->reincarca();
}

QWidget* EchipamenteScreen::faRand(int i)
{
    const Rand& r = randuri_[size_t(i)];
    switch (r.fel) {
    case FelRand::eroare: {
        auto* m = new ui::MesajEroare(eroare_.value_or(QString()));
        m->setObjectName(QStringLiteral("mesajEroare"));
        return m;
    }
    case FelRand::gol:
        return gol();
    case FelRand::antet:
        return antet(grupuri_[r.grup]);
    case FelRand::suport:
        return suport();
    case FelRand::card:
        break;
    }
    const EchipamentPtr e = r.echipament;
    // The open channel sections are remembered by device identifier and not by row, so a card made
    // anew, even at another position after a read, opens as the user left it.
    auto* card = new CardEchipament(e, &actiuni_, canaleDeschise_.contains(e->id()));
    connect(card, &CardEchipament::canaleComutate, this, [this, id = e->id()](bool deschis) {
        if (deschis)
            canaleDeschise_.insert(id);
        else
            canaleDeschise_.remove(id);
    });
    // A change of the record (a name, the arming) makes the card anew.
    connect(e.get(), &Echipament::schimbat, card, [this, i] { lista_->refaRand(i); });
    return card;
}

// Gives the list a height for rows it has not made yet. The header's 28 or 36 follows the margin
// in antet: 8 more pixels unless it is the first row.
int EchipamenteScreen::estimare(int i, int latime) const
{
    Q_UNUSED(latime);
    const Rand& r = randuri_[size_t(i)];
    switch (r.fel) {
    case FelRand::eroare:
        return 150;
    case FelRand::gol:
        return 320;
    case FelRand::antet:
        return i == 0 ? 28 : 36;
    case FelRand::suport:
        return 52;
    case FelRand::card:
        break;
    }
    // A plain guess (the card measures itself once made): thousands of rows are estimated at
    // once, so nothing of the record is read here but an open channel section.
    int inaltime = 400;
    // The cheap isEmpty test comes first, so with no section open no identifier is read. An open
    // section adds 48 per channel: with 8 channels the estimate is 400 + 8 * 48 = 784.
    if (!canaleDeschise_.isEmpty() && canaleDeschise_.contains(r.echipament->id()))
        inaltime += int(r.echipament->listaCanale().size()) * 48;
    return inaltime;
}

QWidget* EchipamenteScreen::antet(const GrupEchipamente& g)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("antetGrup"));
    auto* l = new QHBoxLayout(w);
    // The top margin is dropped only for a header that opens the list. Groups are compared by
    // address, so `g` must be the element inside `grupuri_` and not a copy; under an error row the
    // first header keeps its 8 pixels.
    l->setContentsMargins(4, randuri_.front().fel == FelRand::antet && &g == &grupuri_.front() ? 0 : 8, 0, 0);
    l->setSpacing(4);
    QLabel* t = ui::etichetaText(g.antet.value_or(QString()), ui::stil(13, 800, 0.4, ui::kMut()));
    t->setObjectName(QStringLiteral("titluGrup"));
    t->setWordWrap(false);
    l->addWidget(t, 1);
    if (g.armare && actiuni_.armeazaGrup) {
        const QList<EchipamentPtr> proprii = g.proprii();
        // One device with a request under way is enough to disable both buttons, since the group
        // is sent as a whole.
        const bool ocupat = actiuni_.armareInCurs
            && std::any_of(proprii.begin(), proprii.end(), [this](const EchipamentPtr& e) { return actiuni_.armareInCurs(*e); });
        for (const bool armat : {true, false}) {
            auto* b = new QPushButton(armat ? QStringLiteral("Armează tot") : QStringLiteral("Dezarmează"));
            b->setObjectName(armat ? QStringLiteral("armeazaTot") : QStringLiteral("dezarmeazaTot"));
            b->setProperty("rol", QStringLiteral("text"));
            b->setCursor(Qt::PointingHandCursor);
            b->setEnabled(!ocupat);
            b->setIcon(ui::iconDin(armat ? ui::pictograme::scutPlin() : ui::pictograme::scut(), ui::kTxt(), 18));
            // The devices are captured by value: the press acts on the records this header was
            // made for, and the shared pointers keep them alive.
            connect(b, &QPushButton::clicked, this, [this, proprii, armat] { actiuni_.armeazaGrup(proprii, armat); });
            l->addWidget(b);
        }
    }
    return w;
}

QWidget* EchipamenteScreen::suport()
{
    auto* b = new QPushButton(QStringLiteral("Probleme? Sună-ne la ") + Setari::text(QStringLiteral("suport/telefon")));
    b->setObjectName(QStringLiteral("suport"));
    b->setProperty("rol", QStringLiteral("text"));
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(ui::iconDin(pictograme_echipamente::telefon(), ui::kTxt(), 18));
    connect(b, &QPushButton::clicked, this, [] { ui::suna(); });
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 8, 0, 0);
    l->addWidget(b, 0, Qt::AlignHCenter);
    return w;
}

QWidget* EchipamenteScreen::gol()
{
    QPushButton* adauga = nullptr;
    // An empty action leaves `adauga` null, and the empty state is then built without a button.
    if (actiuni_.adauga) {
        adauga = new QPushButton(QStringLiteral("Adaugă echipament"));
        adauga->setObjectName(QStringLiteral("adaugaGol"));
        adauga->setProperty("rol", QStringLiteral("plin"));
        adauga->setIcon(ui::iconDin(pictogrameLive::plus(), Qt::white, 18));
        connect(adauga, &QPushButton::clicked, this, [this] { actiuni_.adauga(); });
    }
    auto* g = new ui::GolState(pictograme_echipamente::cameraTaiata(), QStringLiteral("Nu ai încă echipamente"),
                               QStringLiteral("Camerele, centralele și interfoanele apar aici după ce le adaugi sau după ce "
                                              "le instalează tehnicianul."),
                               adauga);
    g->setObjectName(QStringLiteral("golState"));
    return g;
}

CardEchipament* EchipamenteScreen::card(const QString& id) const
{
    const int i = randul(id);
    // Before the first layout there is neither a row nor a list, so both are checked.
    QWidget* w = i >= 0 && lista_ ? lista_->rand(i) : nullptr;
    return qobject_cast<CardEchipament*>(w);
}

// A linear search over the rows. Headers and the other special rows carry no record, so the kind
// is tested before the record is dereferenced.
int EchipamenteScreen::randul(const QString& id) const
{
    for (size_t i = 0; i < randuri_.size(); ++i)
        if (randuri_[i].fel == FelRand::card && randuri_[i].echipament->id() == id)
            return int(i);
    return -1;
}


#include "moc_echipamente_screen.cpp"
