/*
 * Shows the access journal as a stack of three pages, skeleton, error card and content, between
 * which aplica() chooses from seCiteste_ and eroare_. citeste() is where data comes in: it stores
 * the reply in jurnal_, feeds the events to model_ and rebuilds the member rows, then calls
 * aplica(). The list view sees model_ only through the proxy filtrate_, so a kind filter changes
 * the proxy and not the loaded data, while a period change goes through a new read.
 */
#include "ecrane/alarme/jurnal_acces_screen.h"

#include "ecrane/alarme/lista_jurnal_acces.h"
#include "nucleu/ceas.h"
#include "nucleu/eroare_api.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/pictograme.h"
#include "ui/rand_flux.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QActionGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: u"..."_s or fromLatin1, no QStringLiteral.
using namespace Qt::StringLiterals;

namespace {

constexpr int latimeCorp = 520;

QLabel* simplu(const QString& text, const ui::StilText& stil, const QString& nume)
{
    QLabel* l = ui::etichetaText(text, stil);
    l->setObjectName(nume);
    // QLabel guesses the format by default, so a name that looks like markup would be rendered as
    // rich text.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

// The rows hold no control that could be rebuilding them from its own event: deleted at once.
void goleste(QLayout* col)
{
    // takeAt() hands over the item, and deleting an item leaves its widget alive, so both are
    // deleted. A row's widget takes its own layout and labels with it.
    while (QLayoutItem* it = col->takeAt(0)) {
        delete it->widget();
        delete it;
    }
}

} // namespace

JurnalAccesScreen::~JurnalAccesScreen() = default;

// The clock is kept by reference, so one passed in has to outlive the screen. The widgets are
// built before the closing calls, because arataFiltrul() and aplica() use them without null
// checks.
JurnalAccesScreen::JurnalAccesScreen(Ceas* ceas, QWidget* parinte)
    : ui::Pagina(u"Jurnal de acces"_s, {}, parinte)
    , ceas_(ceas ? *ceas : Ceas::sistem())
{
    setObjectName(u"JurnalAccesScreen"_s);

    // The period menu, the current one ticked.
    perioadaBtn_ = ui::actiuneBara(u"perioada"_s, u"Perioada"_s, ui::pictograme::calendar());
    perioadaBtn_->setStyleSheet(u"QPushButton::menu-indicator { image: none; width: 0; }"_s);
    meniu_ = new QMenu(perioadaBtn_);
    meniu_->setObjectName(u"meniuPerioada"_s);
    auto* grup = new QActionGroup(meniu_);
    for (const jurnal_acces::Perioada& p : jurnal_acces::perioade()) {
        QAction* a = meniu_->addAction(p.eticheta);
        a->setCheckable(true);
        a->setChecked(p.zile == zile_);
        a->setData(p.zile);
        grup->addAction(a);
        // The days are captured by value because p does not outlive the loop. triggered does not
        // fire on setChecked(), so the ticking in alegePerioada() does not start a second read.
        connect(a, &QAction::triggered, this, [this, z = p.zile] { alegePerioada(z); });
    }
    perioadaBtn_->setMenu(meniu_);
    adaugaActiune(perioadaBtn_);

    auto* corp = new QWidget;
    auto* centru = new QHBoxLayout(corp);
    centru->setContentsMargins(16, 8, 16, 12);
    stiva_ = new QStackedWidget;
    stiva_->setMaximumWidth(latimeCorp);
    centru->addStretch();
    // The stack takes the width first, up to latimeCorp, and the two stretches share the rest: in
    // a body 800 wide, 768 remain inside the margins and about 124 go to each side.
    centru->addWidget(stiva_, 1);
    centru->addStretch();

    schelet_ = new ui::ScheletLista(8);
    schelet_->setObjectName(u"schelet"_s);
    stiva_->addWidget(schelet_);

    paginaEroare_ = new QWidget;
    paginaEroare_->setObjectName(u"paginaEroare"_s);
    auto* le = new QVBoxLayout(paginaEroare_);
    le->setContentsMargins(0, 0, 0, 0);
    // aplica() inserts the card above this stretch, which keeps it at the top of the page.
    le->addStretch();
    stiva_->addWidget(paginaEroare_);

    continut_ = new QWidget;
    continut_->setObjectName(u"continut"_s);
    auto* lc = new QVBoxLayout(continut_);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(10);
    lc->addWidget(simplu(u"CINE ARE ACCES"_s, ui::stil(12, 700, 1.2, ui::kMut()), u"antetMembri"_s));
    auto* coloanaMembri = new QWidget;
    coloanaMembri->setObjectName(u"membri"_s);
    membri_ = new QVBoxLayout(coloanaMembri);
    membri_->setContentsMargins(14, 4, 14, 4);
    membri_->setSpacing(0);
    lc->addWidget(new ui::CardV2(coloanaMembri, 0));

    chipuri_ = new QWidget;
    chipuri_->setObjectName(u"chipuri"_s);
    // The chips wrap to a second row on a narrow window.
    auto* rc = new RandFlux(chipuri_, 8, 8);
    rc->setContentsMargins(0, 4, 0, 0);
    for (const jurnal_acces::Filtru& f : jurnal_acces::filtre()) {
        auto* b = new QPushButton(f.eticheta);
        b->setObjectName(u"chip_"_s + f.cheie);
        b->setProperty("rol", u"chip"_s);
        b->setProperty("cheie", f.cheie);
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QPushButton::clicked, this, [this, c = f.cheie] { alegeFiltru(c); });
        rc->addWidget(b);
    }
    lc->addWidget(chipuri_);

    gol_ = simplu(jurnal_acces::textGol, ui::stil(14, 500, 0, ui::kMut()), u"gol"_s);
    gol_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    gol_->setContentsMargins(8, 24, 8, 24);
    lc->addWidget(gol_);

    model_ = new ModelJurnalAcces(ceas_, this);
    filtrate_ = new FiltruJurnalAcces(this);
    filtrate_->setSourceModel(model_);
    vedere_ = new QListView;
    vedere_->setObjectName(u"evenimente"_s);
    vedere_->setAccessibleName(u"Evenimente"_s);
    vedere_->setModel(filtrate_);
    vedere_->setItemDelegate(new DelegatJurnalAcces(vedere_));
    // Every card has one height: the view lays out thousands of rows without asking each.
    vedere_->setUniformItemSizes(true);
    vedere_->setFrameShape(QFrame::NoFrame);
    vedere_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    vedere_->verticalScrollBar()->setSingleStep(24);
    vedere_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vedere_->setSelectionMode(QAbstractItemView::NoSelection);
    vedere_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vedere_->viewport()->setAutoFillBackground(false);
    vedere_->setStyleSheet(u"QListView { background: transparent; }"_s);
    lc->addWidget(vedere_, 1);
    // With the list hidden this stretch takes the free height, so the closing note stays at the
    // bottom.
    lc->addStretch();

    QLabel* nota = simplu(jurnal_acces::notaFinala, ui::stil(12, 500, 0, ui::kMut()), u"nota"_s);
    nota->setAlignment(Qt::AlignHCenter);
    lc->addWidget(nota);
    stiva_->addWidget(continut_);

    tragere_ = new ui::TragereReimprospatare(corp, [this]() -> QCoro::Task<> {
        auto t = citeste();
        co_await t;
    });
    tragere_->setObjectName(u"tragere"_s);
    seteazaCorp(tragere_);

    auto* f5 = new QShortcut(QKeySequence::Refresh, this);
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, tragere_, &ui::TragereReimprospatare::reimprospateaza);

    // Needed here because aplica() returns at the skeleton before it reaches its own
    // arataFiltrul().
    arataFiltrul();
    aplica();
    neasteptat(citeste());
}

QString JurnalAccesScreen::filtru() const { return filtrate_->filtru(); }

QCoro::Task<> JurnalAccesScreen::citeste()
{
    ++generatie_;
    QPointer<JurnalAccesScreen> viu(this);
    try {
        auto t = raspunsActual(this, generatie_, citesteJurnalAcces(zile_));
        std::optional<JurnalAcces> r = co_await t;
        // An empty result means the reply was dropped. The screen may be gone, so the signal is
        // sent only if viu still holds, and the flags are left for the newer read to settle.
        if (!r) {
            if (viu)
                Q_EMIT abandonata();
            co_return;
        }
        // jurnal_ has to be filled first, since the model and refaMembri() take their data from
        // it.
        jurnal_ = std::move(*r);
        eroare_.reset();
        model_->seteaza(jurnal_.evenimente);
        refaMembri();
    } catch (const ApiError& e) {
        eroare_ = e.mesaj;
    }
    // A success and an ApiError both end here; aplica() then tells them apart by eroare_.
    seCiteste_ = false;
    aplica();
    Q_EMIT citit();
}

// zile_ is set first because citeste() passes it to the request, and the skeleton is put up before
// the read starts. Choosing the current period again also reads again.
void JurnalAccesScreen::alegePerioada(int zile)
{
    zile_ = zile;
    for (QAction* a : meniu_->actions())
        a->setChecked(a->data().toInt() == zile);
    seCiteste_ = true;
    aplica();
    neasteptat(citeste());
}

void JurnalAccesScreen::alegeFiltru(const QString& cheie)
{
    filtrate_->seteazaFiltru(cheie);
    arataFiltrul();
}

void JurnalAccesScreen::arataFiltrul()
{
    // A click has already toggled its checkable chip, so clicking the active one would leave none
    // ticked; setting each chip from the filter restores it. setChecked() does not emit clicked,
    // so this does not loop.
    for (auto* b : chipuri_->findChildren<QPushButton*>())
        b->setChecked(b->property("cheie").toString() == filtrate_->filtru());
    // Counted after filtering: the empty text also appears when the period has events but none of
    // the chosen kind.
    const bool gol = filtrate_->rowCount() == 0;
    gol_->setVisible(gol);
    vedere_->setVisible(!gol);
}

void JurnalAccesScreen::refaMembri()
{
    goleste(membri_);
    const QDateTime acum = ceas_.acum();
    for (int i = 0; i < jurnal_.membri.size(); ++i) {
        const MembruJurnal& m = jurnal_.membri.at(i);
        if (i > 0) {
            auto* linie = new QFrame;
            linie->setFixedHeight(1);
            linie->setStyleSheet(u"background: %1;"_s.arg(ui::kLine().name(QColor::HexArgb)));
            membri_->addWidget(linie);
        }
        auto* rand = new QWidget;
        rand->setObjectName(u"membru"_s);
        auto* l = new QHBoxLayout(rand);
        l->setContentsMargins(0, 10, 0, 10);
        l->setSpacing(12);
        auto* icon = new ui::Icon(jurnal_acces::persoana(m.tu), ui::kTxt(), 24);
        icon->setObjectName(m.tu ? u"persoanaPlina"_s : u"persoanaContur"_s);
        l->addWidget(icon, 0, Qt::AlignTop);
        auto* texte = new QVBoxLayout;
        texte->setSpacing(2);
        texte->addWidget(simplu(jurnal_acces::titluMembru(m), ui::stil(14.5, 700), u"titluMembru"_s));
        QLabel* sub = simplu(jurnal_acces::subtitluMembru(m, acum), ui::stil(12.5, 500, 0, ui::kMut()), u"subtitluMembru"_s);
        // Caps a long text at three lines: with a line spacing of 16 that is 16 * 3 + 2 = 50
        // pixels.
        sub->setMaximumHeight(sub->fontMetrics().lineSpacing() * 3 + 2);
        texte->addWidget(sub);
        l->addLayout(texte, 1);
        membri_->addWidget(rand);
    }
}

void JurnalAccesScreen::aplica()
{
    if (seCiteste_) {
        stiva_->setCurrentWidget(schelet_);
        return;
    }
    if (eroare_) {
        // The card is made again only when its text changed.
        if (cardEroare_ && cardEroare_->brut() != *eroare_) {
            // Hidden at once so the old card does not show beside the new one until the event loop
            // deletes it. deleteLater() also lets a handler of the card that is still running
            // finish.
            cardEroare_->hide();
            cardEroare_->deleteLater();
            cardEroare_ = nullptr;
        }
        if (!cardEroare_) {
            cardEroare_ = new ui::MesajEroare(*eroare_);
            cardEroare_->setObjectName(u"eroare"_s);
            static_cast<QVBoxLayout*>(paginaEroare_->layout())->insertWidget(0, cardEroare_);
        }
        stiva_->setCurrentWidget(paginaEroare_);
        return;
    }
    // A read may have changed the row count, so the choice between list and empty text is made
    // again.
    arataFiltrul();
    stiva_->setCurrentWidget(continut_);
}

#include "moc_jurnal_acces_screen.cpp"
