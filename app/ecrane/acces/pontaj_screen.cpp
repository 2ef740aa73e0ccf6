/*
 * Keeps the data of the last good load and builds from it the one page body that stare() picks.
 * Loads and group choices change fields and then call reconstruieste(), which makes a new body
 * inside the lasting gazda_. The selected group and tab therefore live in grupId_ and tab_, not in
 * widgets. The tabs call back through two functions, one to reload the data and one to open the
 * employee page. raport_ alone is carried from one set of tabs to the next.
 */
#include "ecrane/acces/pontaj_screen.h"

#include "ecrane/acces/angajati_tab.h"
#include "ecrane/acces/pontaj_angajat_screen.h"
#include "ecrane/acces/raport_tab.h"
#include "ecrane/acces/terminale_tab.h"
#include "nucleu/acces/pontaj.h"
#include "nucleu/eroare_api.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "ui/coloana.h"
#include "ui/dialoguri.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/navigator.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace {
// A tab whose content another part of the client shows; until then it holds the group and
// what it would be told.
QWidget* tabGol(const char* nume, qint64 grup)
{
    auto* w = new QWidget;
    w->setObjectName(QString::fromLatin1(nume));
    w->setProperty("grupId", grup);
    return w;
}

QLabel* textCentrat(const QString& text, const char* nume)
{
    QLabel* l = ui::etichetaText(text, ui::stil(14, 500, 0, ui::kMut()), Qt::AlignCenter);
    l->setObjectName(QString::fromLatin1(nume));
    l->setWordWrap(true);
    return l;
}
} // namespace

// gazda_ stays for the life of the page, and only corp_ inside it is replaced. The first rebuild
// finds neither data nor error, so it shows the spinner.
PontajScreen::PontajScreen(QWidget* parinte) : ui::Pagina(QStringLiteral("Pontaj angajați"), {}, parinte)
{
    setObjectName(QStringLiteral("PontajScreen"));
    gazda_ = new QWidget;
    gazda_->setObjectName(QStringLiteral("gazdaPontaj"));
    auto* l = new QVBoxLayout(gazda_);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    seteazaCorp(gazda_);
    reconstruieste();
    neasteptat(_citeste());
}

PontajScreen::~PontajScreen() = default;

QList<QJsonObject> PontajScreen::_grupuri() const { return date_ ? acces::grupuri(*date_) : QList<QJsonObject> {}; }

std::optional<QJsonObject> PontajScreen::_g() const
{
    return date_ ? acces::grupDupaId(*date_, grupId_) : std::nullopt;
}

// The order of the tests matters. Data comes first, so the error of a failed reload does not hide
// what is already loaded. The gate comes before the group count, so a gated reply without groups
// still shows the plan card.
PontajScreen::Stare PontajScreen::stare() const
{
    if (!date_)
        return eroare_ ? Stare::eroare : Stare::incarcare;
    if (acces::arePoarta(*date_))
        return Stare::poarta;
    if (_grupuri().isEmpty())
        return Stare::faraGrupuri;
    return Stare::taburi;
}

// Each call takes its own number, and only the latest may rebuild. If a second load starts during
// the first, the first resumes with g = 1 against generatie_ = 2 and leaves without a rebuild or a
// signal.
QCoro::Task<> PontajScreen::_citeste()
{
    const quint64 g = ++generatie_;
    try {
        auto t = raspunsActual(this, generatie_, acces::citestePontaj());
        const std::optional<QJsonObject> r = co_await t;
        if (!r)
            co_return;
        date_ = *r;
        eroare_.reset();
        grupId_ = acces::grupAles(*r, grupId_);
    } catch (const ApiError& e) {
        // date_ is left as it was: with no data this text becomes the error card, with data
        // stare() passes over it.
        eroare_ = e.mesaj;
    }
    if (g != generatie_)
        co_return;
    reconstruieste();
    Q_EMIT citit();
}

QCoro::Task<> PontajScreen::_deschide(std::optional<QJsonObject> angajat)
{
    // This screen may be destroyed while the employee page is open, so eu is tested after the
    // wait, before any member is used.
    QPointer<PontajScreen> eu(this);
    const std::optional<QJsonObject> g = _g();
    ui::Navigator* nav = ui::Navigator::alLui(this);
    if (!g || !nav)
        co_return;
    auto pagina = nav->push(ui::rutaPagina(new PontajAngajatScreen(*g, std::move(angajat))));
    const QVariant r = co_await pagina;
    // Only a bool that is true leads to a reload; an empty QVariant, for example, ends here.
    if (!eu || r.metaType().id() != QMetaType::Bool || !r.toBool())
        co_return;
    auto t = _citeste();
    co_await t;
}

// No request is needed, because date_ already holds all the groups. Choosing the current group
// again keeps the present widgets.
void PontajScreen::alegeGrup(qint64 id)
{
    if (id == grupId_)
        return;
    grupId_ = id;
    reconstruieste();
}

void PontajScreen::keyPressEvent(QKeyEvent* ev)
{
    // A page hidden in the stack is not visible, so F5 goes to the tab in view. On the third tab,
    // and in the states without tabs, it reads the whole data again.
    if (ev->key() == Qt::Key_F5) {
        if (auto* a = findChild<AngajatiTab*>(); a && a->isVisible())
            a->tragere()->reimprospateaza();
        else if (raport_ && raport_->isVisible())
            raport_->tragere()->reimprospateaza();
        else
            neasteptat(_citeste());
        return;
    }
    ui::Pagina::keyPressEvent(ev);
}

void PontajScreen::reconstruieste()
{
    // After this call corp_ has to be a new widget without a layout, since one is installed on it
    // below. The returned focus goes to puneCorp() at the end.
    const QString focus = corpNou(corp_);
    corp_->setObjectName(QStringLiteral("corpPontaj"));
    // Both point into the old body. Cleared here, they stay null in the states without tabs, which
    // arataRaport() relies on.
    taburi_ = nullptr;
    pagini_ = nullptr;
    auto* l = new QVBoxLayout(corp_);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    switch (stare()) {
    case Stare::incarcare: {
        auto* s = new ui::Incarcare(34, ui::kBrand());
        s->setObjectName(QStringLiteral("incarcare"));
        l->addStretch();
        l->addWidget(s, 0, Qt::AlignCenter);
        l->addStretch();
        break;
    }
    case Stare::eroare: {
        auto* e = new ui::MesajEroare(*eroare_);
        e->setObjectName(QStringLiteral("mesajEroare"));
        l->setContentsMargins(22, 0, 22, 0);
        l->addStretch();
        l->addWidget(e);
        l->addStretch();
        break;
    }
    case Stare::poarta: {
        auto* card = new QFrame;
        card->setObjectName(QStringLiteral("poarta"));
        card->setProperty("rol", QStringLiteral("card"));
        auto* c = new QVBoxLayout(card);
        c->setContentsMargins(20, 20, 20, 20);
        c->setSpacing(10);
        QLabel* t = ui::etichetaText(acces::titluPoarta(*date_), ui::stil(17, 700, 0, ui::kTxt()));
        t->setObjectName(QStringLiteral("titluPoarta"));
        t->setWordWrap(true);
        c->addWidget(t);
        auto* text = new ui::TextSpatiat(acces::textPoarta, ui::stil(13.5, 400, 0, ui::kMut()), 1.4);
        text->setObjectName(QStringLiteral("textPoarta"));
        c->addWidget(text);
        c->addSpacing(6);
        QPushButton* b = ui::butonPlin(QStringLiteral("Vezi abonamentele"));
        b->setObjectName(QStringLiteral("abonamente"));
        connect(b, &QPushButton::clicked, this, [this] {
            if (ui::Navigator* nav = ui::Navigator::alLui(this))
                nav->inchideTotPestePrima();
        });
        c->addWidget(b);
        auto* lista = new QWidget;
        auto* ll = new QVBoxLayout(lista);
        ll->setContentsMargins(16, 16, 16, 16);
        ll->addWidget(card);
        ll->addStretch();
        l->addWidget(ui::derulareVerticala(lista), 1);
        break;
    }
    case Stare::faraGrupuri:
        l->setContentsMargins(28, 0, 28, 0);
        l->addStretch();
        l->addWidget(textCentrat(acces::textFaraGrupuri, "faraGrupuri"));
        l->addStretch();
        break;
    case Stare::taburi:
        l->addWidget(faTaburi(), 1);
        break;
    }
    puneCorp(gazda_, corp_, focus);
}

// Tabs and pages share one numbering, and kTabRaport depends on it: 0 employees, 1 report, 2
// terminals. A new order must be applied to all three places.
QWidget* PontajScreen::faTaburi()
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    taburi_ = new QTabBar;
    taburi_->setObjectName(QStringLiteral("taburi"));
    taburi_->setExpanding(true);
    taburi_->setDrawBase(false);
    taburi_->setDocumentMode(true);
    // QTabBar makes the first tab added current and emits currentChanged(0). The handler is
    // connected only further down, so a remembered tab_ of 2 is not overwritten with 0.
    for (const char* t : {"Angajați", "Raport", "Terminale"})
        taburi_->addTab(QString::fromUtf8(t));
    l->addWidget(taburi_);

    const QList<QJsonObject> grupuri = _grupuri();
    if (grupuri.size() >= 2) {
        auto* sir = new QWidget;
        sir->setObjectName(QStringLiteral("grupuri"));
        auto* ls = new QHBoxLayout(sir);
        ls->setContentsMargins(16, 10, 16, 4);
        ls->setSpacing(8);
        for (const QJsonObject& g : grupuri) {
            const qint64 id = acces::idGrup(g);
            auto* b = new QPushButton(acces::numeGrup(g));
            b->setObjectName(QStringLiteral("grup"));
            b->setProperty("rol", QStringLiteral("chip"));
            b->setProperty("grupId", id);
            b->setCheckable(true);
            b->setChecked(id == grupId_);
            b->setCursor(Qt::PointingHandCursor);
            // A click toggles a checkable button, so clicking the selected chip would uncheck it,
            // and alegeGrup() does not rebuild for the same group. The check is restored first
            // because alegeGrup() may replace the body that holds b.
            connect(b, &QPushButton::clicked, this, [this, id, b] {
                b->setChecked(true);
                alegeGrup(id);
            });
            ls->addWidget(b);
        }
        ls->addStretch();
        auto* d = new QScrollArea;
        d->setWidget(sir);
        d->setWidgetResizable(true);
        d->setFrameShape(QFrame::NoFrame);
        d->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        d->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // The chips take their size from the theme only once shown: room for one row of them.
        d->setFixedHeight(58);
        // QScrollArea::setWidget() turns the background fill on, so this has to come after it.
        sir->setAutoFillBackground(false);
        l->addWidget(d);
    }

    pagini_ = new QStackedWidget;
    pagini_->setObjectName(QStringLiteral("pagini"));
    const QJsonObject g = _g().value_or(QJsonObject {});
    const qint64 id = acces::idGrup(g);
    QPointer<PontajScreen> eu(this);
    // A plain function that hands out a task, so no coroutine frame depends on its captures. With
    // the screen gone, the caller still gets a task it can await, one that ends at once.
    const auto reincarca = [eu]() -> QCoro::Task<> {
        if (eu)
            return eu->_citeste();
        return []() -> QCoro::Task<> { co_return; }();
    };
    pagini_->addWidget(new AngajatiTab(
        g, reincarca,
        [eu](std::optional<QJsonObject> a) {
            if (eu)
                neasteptat(eu->_deschide(std::move(a)));
        }));
    QWidget* raport = tabGol("raportTab", id);
    // The report covers the whole account when the account has one group.
    raport->setProperty("totContul", grupuri.size() == 1);
    auto* lr = new QVBoxLayout(raport);
    lr->setContentsMargins(0, 0, 0, 0);
    if (raport_) {
        // The same tab under the new body: it keeps its period and reloads for another group.
        lr->addWidget(raport_);
        raport_->seteazaGrup(g, grupuri.size() == 1);
    }
    pagini_->addWidget(raport);
    pagini_->addWidget(new TerminaleTab(g, grupuri, reincarca));
    l->addWidget(pagini_, 1);
    connect(taburi_, &QTabBar::currentChanged, this, [this](int i) {
        tab_ = i;
        if (pagini_)
            pagini_->setCurrentIndex(i);
        arataRaport();
    });
    // For tab_ 0 the bar is already there and emits nothing, so the page and the report are also
    // set directly. For tab_ 1 the handler has done both, and repeating them changes nothing.
    taburi_->setCurrentIndex(tab_);
    pagini_->setCurrentIndex(tab_);
    arataRaport();
    return w;
}

// Defined here because QPointer casts to the full type, and the header only declares RaportTab.
RaportTab* PontajScreen::raport() const { return raport_; }

// Runs at each tab change and each build of the tabs, but acts only while no report exists and tab
// 1 is selected. Later groups reach the report through seteazaGrup().
void PontajScreen::arataRaport()
{
    constexpr int kTabRaport = 1;
    if (raport_ || !pagini_ || tab_ != kTabRaport)
        return;
    QWidget* gazda = pagini_->widget(kTabRaport);
    raport_ = new RaportTab(_g().value_or(QJsonObject {}), _grupuri().size() == 1);
    gazda->layout()->addWidget(raport_);
}

#include "moc_pontaj_screen.cpp"
