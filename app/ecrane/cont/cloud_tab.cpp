/*
 * Builds the page of the customer's cloud contract and rebuilds its whole list from stored state
 * after a load. Data takes one path: `reincarca` asks the backend, stores the reply in `info_` or
 * the refusal in `eroare_`, and `reconstruieste` turns both into cards. The cards' buttons start
 * coroutines that hold copies of what they act on, since a reload replaces the data behind the
 * cards. Cancelling and reactivating share `_anuleaza`, which ends in another reload instead of
 * changing a card in place. A counter, `generatie_`, decides which of several overlapping loads
 * may write that state.
 */
#include "ecrane/cont/cloud_tab.h"

#include "ecrane/cont/corp_lista.h"
#include "ecrane/cont/eticheta_cont.h"
#include "ecrane/cont/locuri_flux.h"
#include "ecrane/cont/numere_screen.h"
#include "ecrane/cont/pictograme_cont.h"
#include "ecrane/cont/sectiune_planuri.h"

#include "nucleu/cont/texte_abonament.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "ui/coloana.h"
#include "ui/dialoguri.h"
#include "ui/legaturi.h"
#include "ui/mesaj_eroare.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace {

// Both are 0xAARRGGBB with a full alpha of FF, so `QColor::fromRgba` yields an opaque colour.
constexpr QRgb kVerde = 0xFF22C55E;
constexpr QRgb kViolet = 0xFF7C3AED;


// `rol` and `nume` are read as Latin-1, so they must stay plain identifiers; the visible text is a
// QString because it carries Romanian letters.
QPushButton* buton(const QString& text, const char* rol, const char* nume)
{
    auto* b = new QPushButton(text);
    b->setObjectName(QString::fromLatin1(nume));
    b->setProperty("rol", QString::fromLatin1(rol));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// A card of the page: `kCard` with a hairline border.
QFrame* cadruCard(const char* nume, QVBoxLayout*& col)
{
    // The layout belongs to the frame; `col` only lends it to the caller, who fills it and puts
    // the frame in the list.
    auto* c = new QFrame;
    c->setObjectName(QString::fromLatin1(nume));
    c->setProperty("rol", QStringLiteral("card"));
    col = new QVBoxLayout(c);
    col->setContentsMargins(16, 14, 16, 14);
    col->setSpacing(6);
    return c;
}

// A card that runs an action when pressed (and with Enter or Space when focused).
class CardAtingibil final : public QFrame {
public:
    explicit CardAtingibil(std::function<void()> f) : f_(std::move(f))
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* ev) override
    {
        // Acts on release, and only while the pointer is still inside the card, so a press can be
        // called off by dragging away. The action is the last step: nothing here touches the card
        // after it.
        if (ev->button() == Qt::LeftButton && rect().contains(ev->position().toPoint()) && f_)
            f_();
    }
    void keyPressEvent(QKeyEvent* ev) override
    {
        // Return is the main key and Enter the keypad's. Other keys go on to QFrame, so the card
        // does not swallow them.
        if ((ev->key() == Qt::Key_Return || ev->key() == Qt::Key_Enter || ev->key() == Qt::Key_Space) && f_)
            f_();
        else
            QFrame::keyPressEvent(ev);
    }

private:
    std::function<void()> f_;
};

} // namespace

CloudTab::CloudTab(QWidget* parinte) : ui::Pagina(QStringLiteral("Abonament"), {}, parinte)
{
    setObjectName(QStringLiteral("CloudTab"));
    ui::StilText t = ui::tTitlu();
    t.marime = 22;
    t.aplica(titlu());
    seteazaLatimeMaxima(560);
    // `corp_` has to exist before `reconstruieste`, which draws through it. That first call sees
    // `incarca_` still true and puts up the spinner; the load that replaces it starts last.
    corp_ = std::make_unique<CorpLista>(this, [this] { return reincarca(); }, 12);
    reconstruieste();
    neasteptat(reincarca());
}

// Defined here because the header only declares `CorpLista`, and its `unique_ptr` needs the full
// type to delete it.
CloudTab::~CloudTab() = default;

const InfoCloud& CloudTab::info() const
{
    // One shared empty contract, so callers get a valid reference before the first reply too.
    // Don't keep references to its plans or packages across a reload, which overwrites `info_`.
    static const InfoCloud gol;
    return info_ ? *info_ : gol;
}

void CloudTab::reluat()
{
    if (isVisible())
        neasteptat(reincarca());
}

QCoro::Task<> CloudTab::reincarca()
{
    // Raised before the request, so that loads still waiting become old. If load 1 is slow and
    // load 2 starts, the counter is 2, and the late reply to 1 comes back as nothing.
    ++generatie_;
    try {
        auto t = raspunsActual(this, generatie_, citesteInfoCloud());
        const std::optional<InfoCloud> r = co_await t;
        // Nothing means that the load was overtaken or the page has gone, so no member may be
        // touched from here on.
        if (!r)
            co_return;
        info_ = *r;
        eroare_.reset();
    } catch (const ApiError& e) {
        // `info_` stays as it was, so the error card stands above the last good contract.
        eroare_ = e.mesaj;
    }
    // Reached after a reply and after a refusal alike. The signal comes last, so whoever listens
    // finds the new cards in place.
    incarca_ = false;
    reconstruieste();
    Q_EMIT incarcat();
}

void CloudTab::reconstruieste()
{
    // True only until the first load ends; later reloads leave the present list up while they
    // wait.
    if (incarca_) {
        corp_->incarcare();
        return;
    }
    corp_->goleste(true);
    QVBoxLayout* l = corp_->lista();
    const InfoCloud& i = info();
    if (eroare_) {
        auto* c = new ui::MesajEroare(*eroare_);
        c->setObjectName(QStringLiteral("eroare"));
        l->addWidget(c);
    }
    for (const AbonamentCloud& a : i.abonamente)
        if (a.sistem())
            l->addWidget(_stareAbonament(a));
    // A separate pass over the same subscriptions keeps the payment cards together below the
    // status cards.
    for (const AbonamentCloud& a : i.abonamente)
        if (QWidget* c = cardDePlata(a))
            l->addWidget(c);
    // Can stand below a status card, since a plan that no longer runs is still in the list.
    if (!i.areSistemActiv())
        l->addWidget(cardSimplu("faraAbonament", texte_abonament::faraAbonamentTitlu(), texte_abonament::faraAbonamentText(),
                                false));
    if (i.numereLpr)
        l->addWidget(cardSimplu("numere", texte_abonament::numereTitlu(), texte_abonament::numereText(), true));
    sectiunePlanuri(this, l);
    sectiuneSupliment(i);
    // A shorter page keeps to the top.
    l->addStretch();
}

QWidget* CloudTab::cardSimplu(const QString& nume, const QString& titlu, const QString& text, bool sageata)
{
    // `sageata` decides more than the arrow: with it the card can be pressed, opens the plate
    // lists and has the car icon; without it the card is plain, with the shield.
    const bool numere = sageata;
    QFrame* c = numere ? new CardAtingibil([] { NumereLpr::deschide(); }) : static_cast<QFrame*>(new QFrame);
    c->setObjectName(nume);
    c->setProperty("rol", QStringLiteral("card"));
    auto* rand = new QHBoxLayout(c);
    rand->setContentsMargins(16, 14, 16, 14);
    rand->setSpacing(12);
    rand->addWidget(new ui::Icon(numere ? pictograme_cont::masina() : pictograme_cont::scut(), ui::kMut(), 24), 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(4);
    col->addWidget(etichetaNumita(titlu, ui::stil(15, 700, 0, ui::kTxt()), "titlu"));
    col->addWidget(etichetaNumita(text, ui::stil(13, 400, 0, ui::kMut()), "text"));
    rand->addLayout(col, 1);
    if (sageata)
        rand->addWidget(new ui::Icon(ui::pictograme::chevronDreapta(), ui::kMut(), 20), 0, Qt::AlignVCenter);
    return c;
}

QWidget* CloudTab::cardDePlata(const AbonamentCloud& a)
{
    // The text module decides whether anything is due; a null card tells the caller to add
    // nothing.
    const std::optional<texte_abonament::CardDePlata> d = texte_abonament::cardDePlata(a);
    if (!d)
        return nullptr;
    auto* c = new QFrame;
    c->setObjectName(QStringLiteral("dePlata"));
    c->setProperty("rol", QStringLiteral("card"));
    auto* rand = new QHBoxLayout(c);
    rand->setContentsMargins(16, 14, 16, 14);
    rand->setSpacing(12);
    rand->addWidget(new ui::Icon(pictograme_cont::cardPlata(), ui::kAmbra(), 24), 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(4);
    col->addWidget(etichetaNumita(d->titlu, ui::stil(15, 800, 0, ui::kTxt()), "titlu"));
    col->addWidget(etichetaNumita(d->linie, ui::stil(13, 400, 0, ui::kMut()), "linie"));
    rand->addLayout(col, 1);
    return c;
}

QWidget* CloudTab::_stareAbonament(const AbonamentCloud& a)
{
    using Icon = texte_abonament::CardStare::Icon;
    // Which parts the card shows is decided in `cardStare`; the code below only draws the ones
    // that `s` switches on.
    const texte_abonament::CardStare s = texte_abonament::cardStare(a, info());
    QVBoxLayout* col = nullptr;
    QFrame* c = cadruCard("stare", col);
    c->setProperty("abonament", json::text(a.id));

    auto* sus = new QHBoxLayout;
    sus->setSpacing(10);
    const ui::Pictograma p = s.icon == Icon::Clepsidra ? pictograme_cont::clepsidra()
        : s.icon == Icon::NorBifa                      ? pictograme_cont::norBifa()
                                                       : pictograme_cont::insignaBifa();
    // Amber goes with the hourglass, violet with the cloud and green with the badge. The same
    // colour is also kept as a property, readable from the widget.
    const QColor cp = s.icon == Icon::Clepsidra ? ui::kAmbra() : QColor::fromRgba(s.icon == Icon::NorBifa ? kViolet : kVerde);
    auto* icon = new ui::Icon(p, cp, 24);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setProperty("culoare", cp);
    sus->addWidget(icon, 0, Qt::AlignTop);
    sus->addWidget(etichetaNumita(s.titlu, ui::stil(16, 800, 0, ui::kTxt()), "titlu"), 1);
    col->addLayout(sus);
    if (s.ramas)
        col->addWidget(etichetaNumita(*s.ramas, ui::stil(14, 700, 0, ui::kTxt()), "ramas"));
    QLabel* st = etichetaNumita(s.stare, ui::stil(13, 500, 0, s.ambra ? ui::kAmbra() : ui::kMut()), "textStare");
    st->setProperty("ambra", s.ambra);
    col->addWidget(st);
    if (s.urmator)
        col->addWidget(etichetaNumita(*s.urmator, ui::stil(13, 400, 0, ui::kMut()), "urmator"));
    if (s.ceInclude) {
        auto* b = buton(QStringLiteral("Ce include"), "text", "ceInclude");
        b->setCheckable(true);
        b->setIcon(ui::iconDin(ui::pictograme::chevronDreapta(), ui::kMut(), 16));
        b->setStyleSheet(QStringLiteral("text-align: left; padding-left: 0;"));
        auto* lista = new QWidget;
        lista->setObjectName(QStringLiteral("beneficii"));
        auto* lb = new QVBoxLayout(lista);
        lb->setContentsMargins(0, 0, 0, 4);
        lb->setSpacing(4);
        for (const QString& t : s.beneficii) {
            auto* r = new QHBoxLayout;
            r->setSpacing(8);
            r->addWidget(new ui::Icon(ui::pictograme::bifa(), QColor::fromRgba(kVerde), 16), 0, Qt::AlignTop);
            r->addWidget(etichetaNumita(t, ui::stil(13, 400, 0, ui::kTxt()), "beneficiu"), 1);
            lb->addLayout(r);
        }
        // Hidden explicitly, or it would appear together with its parent card. That matches the
        // button's unchecked start, so the first click opens the list and the next one closes it.
        lista->hide();
        QObject::connect(b, &QPushButton::toggled, lista, &QWidget::setVisible);
        col->addWidget(b, 0, Qt::AlignLeft);
        col->addWidget(lista);
    }
    if (s.locuriCloud)
        col->addWidget(locuri_flux::linieLocuri(this, a));
    if (s.schimbaCamere) {
        auto* r = new QHBoxLayout;
        r->setSpacing(8);
        auto* b = buton(QStringLiteral("Schimbă camerele"), "contur", "schimbaCamere");
        b->setIcon(ui::iconDin(pictograme_cont::camera(), ui::kTxt(), 18));
        // `a` is captured by value: it refers to an element of `info_`, which a reload may replace
        // before the click or during the flow.
        connect(b, &QPushButton::clicked, this, [this, a] { neasteptat(locuri_flux::schimbaCamere(this, a)); });
        r->addWidget(b);
        // One button for each package offered, none for an empty list, and only on a card that can
        // also change its cameras.
        for (const PachetCloud& p : s.adaugaCamere) {
            auto* adauga = buton(QStringLiteral("Adaugă camere"), "contur", "adaugaCamere");
            connect(adauga, &QPushButton::clicked, this, [this, p] { neasteptat(locuri_flux::cumparaNonstop(this, p)); });
            r->addWidget(adauga);
        }
        r->addStretch();
        col->addLayout(r);
    }
    auto* rand = new QHBoxLayout;
    rand->setSpacing(8);
    if (s.continuaPlata) {
        auto* b = buton(QStringLiteral("Continuă plata"), "plin", "continuaPlata");
        const QString url = a.url;
        connect(b, &QPushButton::clicked, this, [url] { neasteptat(ui::deschide(url)); });
        rand->addWidget(b);
    }
    if (s.verifica) {
        auto* b = buton(QStringLiteral("Verifică"), "contur", "verifica");
        connect(b, &QPushButton::clicked, this, [this] { neasteptat(reincarca()); });
        rand->addWidget(b);
    }
    if (s.anuleaza) {
        auto* b = buton(QStringLiteral("Anulează abonamentul"), "contur", "anuleaza");
        connect(b, &QPushButton::clicked, this, [this, a] { neasteptat(_anuleaza(a, false)); });
        rand->addWidget(b);
    }
    if (s.reactiveaza) {
        auto* b = buton(QStringLiteral("Reactivează reînnoirea"), "contur", "reactiveaza");
        connect(b, &QPushButton::clicked, this, [this, a] { neasteptat(_anuleaza(a, true)); });
        rand->addWidget(b);
    }
    // The row is counted before the stretch goes in, because a stretch is an item too and would
    // make an empty row count 1. A row without buttons was never given to a parent, so it is
    // deleted by hand.
    if (rand->count()) {
        rand->addStretch();
        col->addSpacing(4);
        col->addLayout(rand);
    } else {
        delete rand;
    }
    return c;
}

void CloudTab::sectiuneSupliment(const InfoCloud& i)
{
    // Without permission or packages the whole section is left out, heading and camera status
    // cards included.
    if (!i.nonstopPermis || i.pachete.isEmpty())
        return;
    QVBoxLayout* l = corp_->lista();
    l->addSpacing(8);
    l->addWidget(etichetaNumita(texte_abonament::suplimentTitlu(), ui::tSectiune(), "titluSupliment"));
    l->addWidget(etichetaNumita(texte_abonament::suplimentText(), ui::stil(13, 400, 0, ui::kMut()), "textSupliment"));
    for (const AbonamentCloud& a : i.abonamente)
        if (a.camera())
            l->addWidget(_stareAbonament(a));
    for (const PachetCloud& p : i.pachete) {
        QVBoxLayout* col = nullptr;
        QFrame* c = cadruCard("pachet", col);
        c->setProperty("pachet", p.idText);
        col->addWidget(etichetaNumita(p.nume, ui::stil(15, 700, 0, ui::kTxt()), "nume"));
        col->addWidget(etichetaNumita(texte_abonament::liniePretPachet(p, i), ui::stil(13, 400, 0, ui::kMut()), "pret"));
        // The label follows availability alone, while the button also needs a customer who can
        // pay. An available package that can't be paid for reads "Alege camerele" but is disabled;
        // an unavailable one reads "În curând".
        auto* b = buton(p.disponibil ? QStringLiteral("Alege camerele") : QStringLiteral("În curând"), "plin", "alege");
        b->setEnabled(p.disponibil && i.poatePlati());
        connect(b, &QPushButton::clicked, this, [this, p] { neasteptat(locuri_flux::cumparaNonstop(this, p)); });
        col->addSpacing(4);
        col->addWidget(b);
        l->addWidget(c);
    }
}

QCoro::Task<> CloudTab::_anuleaza(AbonamentCloud a, bool reactiveaza)
{
    // The page may be destroyed during any wait below, so `eu` is tested before a member is used
    // again.
    QPointer<CloudTab> eu(this);
    if (!reactiveaza) {
        // Only cancelling asks first. The button text is read as UTF-8 because "ă" does not exist
        // in Latin-1.
        auto d = ui::confirma(this, texte_abonament::titluAnulare(), texte_abonament::textAnulare(a),
                              QString::fromUtf8("Anulează"));
        const bool da = co_await d;
        if (!eu)
            co_return;
        if (!da) {
            Q_EMIT actiuneTerminata();
            co_return;
        }
    }
    std::optional<QString> mesaj;
    try {
        auto t = raspunsActual(this, anuleazaAbonament(a.id, reactiveaza));
        mesaj = co_await t;
        // The page has gone, so the flow ends without `actiuneTerminata`.
        if (!mesaj)
            co_return;
    } catch (const ApiError& e) {
        ui::mesaj(this, e.mesaj, {.eroare = true});
        Q_EMIT actiuneTerminata();
        co_return;
    }
    // An empty answer is still a success: it skips the dialog and goes straight to the reload.
    if (!mesaj->isEmpty()) {
        auto d = arataMesaj(this, *mesaj);
        co_await d;
        if (!eu)
            co_return;
    }
    // `reincarca` handles a refusal itself, so `actiuneTerminata` follows even when this reload
    // fails or is overtaken by a newer one.
    auto r = reincarca();
    co_await r;
    if (eu)
        Q_EMIT actiuneTerminata();
}

QCoro::Task<> CloudTab::arataMesaj(QWidget* context, QString text)
{
    // The builder holds its own copy of the text, so it doesn't depend on the caller's string.
    auto d = ui::arataDialog([text]() -> QWidget* {
        auto* f = new QFrame;
        f->setObjectName(QString::fromLatin1("dialogMesaj"));
        f->setProperty("rol", QString::fromLatin1("dialog"));
        f->setMinimumWidth(320);
        f->setMaximumWidth(460);
        auto* l = new QVBoxLayout(f);
        l->setContentsMargins(24, 24, 24, 18);
        l->setSpacing(20);
        QLabel* t = ui::etichetaText(text, ui::stil(15, 500, 0, ui::kTxt()));
        t->setObjectName(QString::fromLatin1("textMesaj"));
        l->addWidget(t);
        QPushButton* ok = ui::butonPlin(QString::fromLatin1("OK"), 90, 44);
        ok->setObjectName(QString::fromLatin1("ok"));
        ok->setDefault(true);
        // The `true` given on closing is not used: the awaiting side only needs to know that the
        // dialog has ended.
        QObject::connect(ok, &QPushButton::clicked, ok, [ok] { ui::Navigator::inchide(ok, true); });
        l->addWidget(ok, 0, Qt::AlignRight);
        return f;
    }, context);
    co_await d;
}

#include "moc_cloud_tab.cpp"
