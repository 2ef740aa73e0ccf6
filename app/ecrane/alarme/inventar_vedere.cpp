/*
 * Shows the equipment inventory as one scrolling list whose first row carries a live head widget
 * with the health card, the maintenance card, the count line and a read error. citeste reads the
 * data into the model; aplica then chooses between the spinner page and the list and refreshes the
 * head. The head's height must agree with the height the list gives row 0, so aplica ends in
 * antetSchimbat, and an event filter catches the changes that come from the layout itself. Details
 * and the maintenance request open as dialogs over the view.
 */
#include "ecrane/alarme/inventar_vedere.h"

#include "ecrane/alarme/cadru_inventar.h"
#include "ecrane/alarme/card_mentenanta.h"
#include "ecrane/alarme/lista_inventar.h"
#include "ecrane/alarme/pictograme_inventar.h"
#include "nucleu/alarme/date_inventar.h"
#include "nucleu/alarme/mentenanta.h"
#include "nucleu/ceas.h"
#include "nucleu/eroare_api.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "nucleu/state.h"
#include "ui/dialoguri.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/text.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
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

// A plain, wrapping text (the kit's label) with its name.
QLabel* simplu(const QString& text, const ui::StilText& stil, const QString& nume)
{
    QLabel* l = ui::etichetaText(text, stil);
    l->setObjectName(nume);
    return l;
}

QColor cuAlfa(QColor c, qreal a)
{
    c.setAlphaF(c.alphaF() * a);
    return c;
}

// The details: the kind's icon and the name, then one line per value that is not empty.
QWidget* construiesteDetalii(const InvEchip& e, int copii, const QString& stare, const QString& garantie,
                             const InvCulori& culori)
{
    // cadruDialog sets both pointers: `c` is the layout for the content and `a` the one for the
    // buttons.
    QVBoxLayout* c = nullptr;
    QHBoxLayout* a = nullptr;
    QFrame* f = ui::cadruDialog(QString(), c, a);
    f->setObjectName(u"detaliiEchipament"_s);
    f->setMaximumWidth(420 + 48);
    auto* cap = new QHBoxLayout;
    cap->setSpacing(10);
    cap->addWidget(new ui::Icon(pictograme_inventar::icon(e.icon()), culori.mut, 24), 0, Qt::AlignTop);
    QLabel* titlu = simplu(e.nume, ui::stil(17, 700, 0, culori.text), u"titluDetalii"_s);
    cap->addWidget(titlu, 1);
    c->addLayout(cap);
    c->addSpacing(14);

    auto* corp = new QWidget;
    corp->setObjectName(u"valori"_s);
    corp->setFixedWidth(420);
    auto* g = new QGridLayout(corp);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(8);
    g->setColumnMinimumWidth(0, 92);
    g->setColumnStretch(1, 1);
    // An empty string marks a value to leave out, so a missing installation date and a count of
    // zero are turned into one and get no row.
    const QList<std::pair<QString, QString>> perechi {
        {u"Tip"_s, e.tip},
        {u"Model"_s, e.modelComplet()},
        {u"Serie"_s, e.serial},
        {u"Adresă IP"_s, e.ip},
        {u"Instalat"_s, e.instalat ? invData(*e.instalat) : QString()},
        {u"Stare"_s, stare},
        {u"Garanție"_s, garantie},
        {u"Conectate"_s, copii > 0 ? QString::number(copii) : QString()},
    };
    // Advances only for the rows shown, so the grid has no gaps and the object names follow what
    // is on screen: without a type, the model becomes `valoare_0`.
    int r = 0;
    for (const auto& [eticheta, valoare] : perechi) {
        if (valoare.isEmpty())
            continue;
        QLabel* et = simplu(eticheta, ui::stil(13, 400, 0, culori.mut), u"eticheta"_s);
        et->setFixedWidth(92);
        QLabel* v = simplu(valoare, ui::stil(13.5, 500, 0, culori.text), u"valoare_"_s + QString::number(r));
        v->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        v->setAccessibleName(eticheta);
        g->addWidget(et, r, 0, Qt::AlignTop);
        g->addWidget(v, r, 1);
        ++r;
    }
    c->addWidget(corp);
    auto* inchide = ui::butonPlin(u"Închide"_s);
    inchide->setObjectName(u"inchide"_s);
    QObject::connect(inchide, &QPushButton::clicked, f, [f] { ui::Navigator::inchide(f, QVariant(true)); });
    a->addWidget(inchide);
    inchide->setDefault(true);
    return f;
}

} // namespace

InventarVedere::~InventarVedere() = default;

// A null `ceas` means the system clock. The head is built before the model, the delegate and the
// list, which are tied to it; aplica and the first read come last, when the widgets they touch
// exist.
InventarVedere::InventarVedere(const InvCulori& culori, Ceas* ceas, QWidget* parinte)
    : QWidget(parinte)
    , culori_(culori)
    , ceas_(ceas ? *ceas : Ceas::sistem())
{
    setObjectName(u"InventarVedere"_s);
    // Without a current AppState, `tz_` keeps its initial value.
    if (AppState* s = AppState::curent())
        tz_ = s->tz();

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    stiva_ = new QStackedWidget;
    l->addWidget(stiva_);

    paginaIncarcare_ = new QWidget;
    paginaIncarcare_->setObjectName(u"incarcare"_s);
    auto* li = new QVBoxLayout(paginaIncarcare_);
    li->addStretch();
    li->addWidget(new ui::Incarcare(34, culori_.brand), 0, Qt::AlignCenter);
    li->addStretch();
    stiva_->addWidget(paginaIncarcare_);

    // The head of the list: a widget on the model's first row.
    antet_ = new QWidget;
    antet_->setObjectName(u"antet"_s);
    coloana_ = new QVBoxLayout(antet_);
    coloana_->setContentsMargins(0, 4, 0, 10);
    coloana_->setSpacing(12);
    sanatate_ = new QWidget;
    sanatate_->setObjectName(u"sanatate"_s);
    auto* ls = new QVBoxLayout(sanatate_);
    ls->setContentsMargins(0, 0, 0, 0);
    coloana_->addWidget(sanatate_);
    slotMentenanta_ = new QWidget;
    slotMentenanta_->setObjectName(u"slotMentenanta"_s);
    auto* lm = new QVBoxLayout(slotMentenanta_);
    lm->setContentsMargins(0, 0, 0, 0);
    coloana_->addWidget(slotMentenanta_);
    linieNumar_ = simplu(inventar::linieNumar({}), ui::stil(13.5, 700, 0, culori_.text), u"linieNumar"_s);
    coloana_->addWidget(linieNumar_);
    gol_ = simplu(QString(), ui::stil(13, 400, 0, culori_.mut), u"gol"_s);
    gol_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    gol_->setContentsMargins(12, 24, 12, 24);
    coloana_->addWidget(gol_);

    model_ = new ModelInventar(ceas_, this);
    // The delegate asks back for the head's height at a given width, so row 0 is sized from the
    // live widget and not from a constant.
    delegat_ = new DelegatInventar(culori_, [this](int w) { return inaltimeAntet(w); }, this);
    lista_ = new QListView;
    lista_->setObjectName(u"echipamente"_s);
    lista_->setAccessibleName(u"Echipamente"_s);
    lista_->setModel(model_);
    lista_->setItemDelegate(delegat_);
    lista_->setFrameShape(QFrame::NoFrame);
    lista_->setResizeMode(QListView::Adjust);
    // Thousands of cards are measured a batch at a time: the first screenful shows at once,
    // the rest of the list is laid out while the event loop idles.
    lista_->setLayoutMode(QListView::Batched);
    lista_->setBatchSize(DelegatInventar::lot);
    lista_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    lista_->verticalScrollBar()->setSingleStep(24);
    lista_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The width the cards and the head are measured for does not swing with the scroll bar.
    lista_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lista_->setSelectionMode(QAbstractItemView::NoSelection);
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista_->setMouseTracking(true);
    lista_->viewport()->setAutoFillBackground(false);
    lista_->setStyleSheet(u"QListView { background: transparent; }"_s);
    // The view takes ownership of the head with this call and keeps it over row 0, so that row has
    // to stay in the model for as long as `antet_` is used.
    lista_->setIndexWidget(model_->index(0, 0), antet_);
    antet_->installEventFilter(this);
    lista_->installEventFilter(this);
    // Row 0 is the head and opens nothing. For a card, RolIndex gives the position in the
    // inventory's list, which is what detalii expects, not the row number.
    connect(lista_, &QListView::clicked, this, [this](const QModelIndex& i) {
        if (i.row() > 0)
            detalii(i.data(ModelInventar::RolIndex).toInt());
    });

    // The task handed to the pull gesture waits for the whole read, so it ends when the read does.
    tragere_ = new ui::TragereReimprospatare(lista_, [this]() -> QCoro::Task<> {
        auto t = citeste();
        co_await t;
    });
    tragere_->setObjectName(u"tragere"_s);
    stiva_->addWidget(tragere_);

    // The refresh key works while the focus is in this view or in one of its children, and starts
    // the same refresh as the pull gesture.
    auto* f5 = new QShortcut(QKeySequence::Refresh, this);
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, tragere_, &ui::TragereReimprospatare::reimprospateaza);

    aplica();
    neasteptat(citeste());
}

const Inventar& InventarVedere::inventar() const { return model_->inventar(); }

// Wrapped labels make the height depend on the width: a narrower list needs a taller head. The
// total variants include the layout's margins; a layout without such a dependency gives its plain
// size hint.
int InventarVedere::inaltimeAntet(int latime) const
{
    QLayout* l = antet_->layout();
    return l->hasHeightForWidth() ? l->totalHeightForWidth(latime) : l->totalSizeHint().height();
}

void InventarVedere::antetSchimbat()
{
    // The labels take their fonts from style sheets: measured before their polish, they would
    // be measured in the default font and the head's row cut too short.
    // (A polished parent does not polish children added later: each is asked.)
    antet_->ensurePolished();
    for (QWidget* w : antet_->findChildren<QWidget*>())
        w->ensurePolished();
    // The layout caches sizes measured before the polish, so they are dropped before measuring
    // again.
    coloana_->invalidate();
    // Kept so that the event filter can tell whether the head has really changed height since this
    // point.
    inaltimeAntet_ = inaltimeAntet(lista_->viewport()->width());
    delegat_->antetSchimbat(model_->index(0, 0));
}

QCoro::Task<> InventarVedere::citeste()
{
    // The spinner only while nothing has been loaded.
    seIncarca_ = model_->inventar().echipamente.isEmpty();
    // The old error is cleared and applied before the read, so a retry does not leave the earlier
    // message standing while it waits.
    eroare_.reset();
    aplica();
    try {
        auto t = raspunsActual(this, citesteInventar(tz_));
        std::optional<Inventar> r = co_await t;
        // No inventory came back for this run, so it ends without touching the view and without
        // emitting `citit`.
        if (!r)
            co_return;
        // What the delegate kept is dropped before the model takes the new inventory, not after.
        delegat_->uita();
        model_->seteaza(std::move(*r), tz_);
    } catch (const ApiError& e) {
        // The model is left alone on a refusal, so the cards of an earlier read stay in the list,
        // with the error above them.
        eroare_ = e.mesaj;
    }
    seIncarca_ = false;
    aplica();
    // Emitted after a good read and after an ApiError alike, once the view shows the outcome.
    Q_EMIT citit();
}

void InventarVedere::refaSanatate()
{
    QLayout* l = sanatate_->layout();
    // A layout item and its widget are separate objects, so both are deleted. Taking index 0 until
    // nothing is left empties the layout.
    while (QLayoutItem* it = l->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    const QList<InvEchip>& ech = model_->inventar().echipamente;
    sanatate_->setVisible(!ech.isEmpty());
    if (ech.isEmpty())
        return;
    const inventar::Sanatate s = inventar::sanatate(ech);
    // One colour serves the icon and, at 15 % alpha, the circle behind it. The border takes the
    // amber only when there are problems; otherwise it is the ordinary line colour.
    const QColor cul = s.probleme ? culori_.ambra : culori_.verde;
    auto* card = new CadruInv(culori_.card, s.probleme ? cuAlfa(culori_.ambra, 0.6) : culori_.linie, 12);
    card->setObjectName(s.probleme ? u"sanatateProbleme"_s : u"sanatateBine"_s);
    auto* r = new QHBoxLayout(card);
    r->setContentsMargins(16, 14, 16, 14);
    r->setSpacing(14);
    auto* cerc = new CercInv(44, cuAlfa(cul, 0.15));
    auto* lc = new QVBoxLayout(cerc);
    lc->setContentsMargins(10, 10, 10, 10);
    lc->addWidget(new ui::Icon(s.probleme ? pictograme_inventar::avertisment() : ui::pictograme::bifa(), cul, 24));
    r->addWidget(cerc, 0, Qt::AlignTop);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(4);
    texte->addWidget(simplu(s.titlu, ui::stil(17, 700, 0, culori_.text), u"titluSanatate"_s));
    texte->addWidget(simplu(s.text, ui::stil(13, 400, 0, culori_.mut), u"textSanatate"_s));
    r->addLayout(texte, 1);
    l->addWidget(card);
}

void InventarVedere::refaMentenanta()
{
    // The card is built again from the last read and the sending flag; nothing is shown for an
    // account without a customer record.
    QLayout* l = slotMentenanta_->layout();
    while (QLayoutItem* it = l->takeAt(0)) {
        if (QWidget* w = it->widget()) {
            // The card's own button starts the work that leads here, so the card is hidden at once
            // but deleted only when control is back in the event loop.
            w->hide();
            w->deleteLater();
        }
        delete it;
    }
    const Inventar& inv = model_->inventar();
    slotMentenanta_->setVisible(!inv.faraClient);
    if (inv.faraClient)
        return;
    QWidget* card = _cardMentenanta(inv.mentenanta, culori_, seTrimite_, [this] { neasteptat(_cereMentenanta()); });
    l->addWidget(card);
}

QCoro::Task<> InventarVedere::_cereMentenanta()
{
    QPointer<InventarVedere> eu(this);
    // The colours are copied so that the dialog's builder does not depend on this view.
    const InvCulori c = culori_;
    std::optional<QString> mesaj = co_await ui::arataDialog<QString>([c] { return dialogMentenanta(c); }, this);
    // `eu` is tested before the members are read, and that order must stay. No message means that
    // the dialog was closed without a request; `seTrimite_` drops a second confirmation while one
    // is being sent.
    if (!mesaj || !eu || !isVisible() || seTrimite_)
        co_return;
    // Raised before aplica, which rebuilds the maintenance card with the flag while the request is
    // on its way.
    seTrimite_ = true;
    aplica();
    try {
        auto t = raspunsActual(this, cereMentenanta(*mesaj));
        std::optional<QString> r = co_await t;
        if (!r || !eu)
            co_return;
        // The message appears only over a visible view, but a hidden one still goes on to lower
        // the flag below.
        if (isVisible())
            ui::mesaj(this, *r);
    } catch (const ApiError& e) {
        if (!eu)
            co_return;
        if (isVisible())
            ui::mesaj(this, e.mesaj, {.eroare = true, .fond = 0xFF7F1D1D});
    }
    // Reached after an answer and after an ApiError, so the rebuilt card no longer shows the
    // request as being sent.
    seTrimite_ = false;
    aplica();
}

// Brings the widgets in line with `seIncarca_`, `eroare_`, `seTrimite_` and the model; call it
// after changing one of them. While the first load runs it just switches to the spinner and leaves
// the head as it is.
void InventarVedere::aplica()
{
    if (seIncarca_) {
        stiva_->setCurrentWidget(paginaIncarcare_);
        return;
    }
    // A card that already shows the current message is kept; a cleared or different message
    // removes it, and the next step builds a new one if needed.
    if (cardEroare_ && (!eroare_ || cardEroare_->brut() != *eroare_)) {
        cardEroare_->hide();
        cardEroare_->deleteLater();
        cardEroare_ = nullptr;
    }
    if (eroare_ && !cardEroare_) {
        cardEroare_ = new ui::MesajEroare(*eroare_);
        cardEroare_->setObjectName(u"eroare"_s);
        // Position 0 puts the error above the health card, at the very top of the head.
        coloana_->insertWidget(0, cardEroare_);
    }
    const Inventar& inv = model_->inventar();
    refaSanatate();
    refaMentenanta();
    linieNumar_->setText(inventar::linieNumar(inv.echipamente));
    gol_->setVisible(inv.echipamente.isEmpty());
    gol_->setText(inventar::textGol(inv.faraClient));
    stiva_->setCurrentWidget(tragere_);
    // Has to come last, because the texts, cards and visibility set above decide the height that
    // is measured here.
    antetSchimbat();
}

bool InventarVedere::eventFilter(QObject* o, QEvent* ev)
{
    // Something in the head changed its size (a wrapped line, the error card's retry): its row
    // follows.
    // (Later, not inside the view's own geometry update that may have sent it.)
    if (o == antet_ && (ev->type() == QEvent::LayoutRequest || ev->type() == QEvent::Resize) && !antetDeRefacut_) {
        // Folds a burst of layout events into a single deferred check.
        antetDeRefacut_ = true;
        QMetaObject::invokeMethod(this, [this] {
            antetDeRefacut_ = false;
            // Where the list placed the first card tells the height it laid the head out with.
            const int h = inaltimeAntet(lista_->viewport()->width());
            // Adding the scroll offset turns the first card's place on screen into its place in
            // the content: a top of -100 at offset 340 means that the head was given 240. With no
            // card to measure, `h` stands in and only the first comparison below counts.
            const int dispus = model_->rowCount() > 1
                                   ? lista_->visualRect(model_->index(1, 0)).top() + lista_->verticalScrollBar()->value()
                                   : h;
            // Laying out again can send further layout events, so this acts only on a difference;
            // once both heights agree, the cycle stops.
            if (h != inaltimeAntet_ || dispus != h)
                antetSchimbat();
        }, Qt::QueuedConnection);
    }
    if (o == lista_ && ev->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(ev)->key();
        const QModelIndex i = lista_->currentIndex();
        // The keyboard counterpart of a click on a card, again leaving out row 0. Returning true
        // keeps the list from handling the key as well.
        if ((k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) && i.isValid() && i.row() > 0) {
            detalii(i.data(ModelInventar::RolIndex).toInt());
            return true;
        }
    }
    return QWidget::eventFilter(o, ev);
}

void InventarVedere::detalii(int index)
{
    const Inventar& inv = model_->inventar();
    if (index < 0 || index >= inv.echipamente.size())
        return;
    // The record is copied, and the dialog's builder below captures its values by copy, because a
    // refresh may replace the inventory while the dialog is open.
    const InvEchip e = inv.echipamente[index];
    const inventar::StareInv s = inventar::stare(e, inventar::probleme(inventar::routerDe(e, inv.routere)), ceas_);
    const QString g = inventar::garantieDetalii(e, model_->acum());
    const InvCulori c = culori_;
    std::function<QWidget*()> f = [e, s, g, c, n = int(e.copii.size())] { return construiesteDetalii(e, n, s.text, g, c); };
    neasteptat(ui::arataDialog<bool>(std::move(f), this));
}

#include "moc_inventar_vedere.cpp"
