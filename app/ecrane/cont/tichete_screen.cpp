/*
 * Lists the customer's requests under a grid of request types and opens the form for a new one.
 * `citeste` fetches the list into `tichete_` or a message into `eroare_`, and `reconstruieste`
 * draws the page from them, or a skeleton while `incarcare_` is set. The tiles, the floating
 * button and the type given at construction all go through `nou`, which reads the list again once
 * a request was sent. A generation number lets a newer read overrule an older one still waiting.
 */
#include "ecrane/cont/tichete_screen.h"

#include "ecrane/cont/form_tichet.h"
#include "ecrane/cont/pictograme_tichete.h"
#include "nucleu/eroare_api.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "ui/coloana.h"
#include "ui/eticheta_scurtata.h"
#include "ui/incarcare.h"
#include "ui/legaturi.h"
#include "ui/mesaj_eroare.h"
#include "ui/miscare.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

using namespace Qt::Literals::StringLiterals;

// Inside the coroutines: no QStringLiteral, and every task is started in a statement of its own
// before it is awaited.

namespace {

constexpr QRgb kVerde = 0xFF22C55E;

// Amber is also the fallback: its case leaves the switch for the final return, which a value
// outside the three would reach too.
QColor culoare(texte_tichete::CuloareStatus c)
{
    switch (c) {
    case texte_tichete::CuloareStatus::Verde:
        return QColor::fromRgba(kVerde);
    case texte_tichete::CuloareStatus::Info:
        return ui::kInfo();
    case texte_tichete::CuloareStatus::Ambra:
        break;
    }
    return ui::kAmbra();
}

QLabel* sectiune(const QString& text, const QString& nume)
{
    QLabel* l = ui::etichetaText(text, ui::stil(12, 700, 0.4, ui::kMut()));
    l->setObjectName(nume);
    l->setContentsMargins(4, 8, 0, 0);
    return l;
}

QLabel* textLiber(const QString& text, const ui::StilText& s, const QString& nume)
{
    // Plain text matters here: a QLabel left on automatic detection would render text that looks
    // like markup, and these labels show text taken from the requests.
    QLabel* l = ui::etichetaText(text, s);
    l->setObjectName(nume);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// A tile of a request type: icon, title and subtitle, each on one line.
QPushButton* tigla(const TipTichet& t)
{
    auto* b = new QPushButton;
    b->setObjectName(u"tigla_"_s + t.cheie);
    b->setCursor(Qt::PointingHandCursor);
    // The button has no text of its own, only child labels, so a screen reader gets the title and
    // subtitle from here.
    b->setAccessibleName(t.titlu);
    b->setAccessibleDescription(t.subtitlu);
    b->setFixedHeight(96);
    // The width hint is ignored so that a long title cannot widen its column; the grid alone
    // decides the width.
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    b->setStyleSheet(u"QPushButton#tigla_%1 { background: %2; border: 1px solid %3; border-radius: 14px; text-align: left; }"
                     "QPushButton#tigla_%1:focus { border-color: %4; }"_s.arg(t.cheie, ui::culoareCss(ui::kCard()),
                                                                              ui::culoareCss(ui::kLine()),
                                                                              ui::culoareCss(ui::kBrand())));
    auto* l = new QVBoxLayout(b);
    l->setContentsMargins(12, 10, 12, 10);
    l->setSpacing(4);
    l->addWidget(new ui::Icon(pictograme_tichete::tip(t.pictograma), ui::kBrand(), 24));
    auto* titlu = new ui::EtichetaScurtata(t.titlu);
    ui::stil(14, 600, 0, ui::kTxt()).aplica(titlu);
    titlu->setObjectName(u"titluTigla"_s);
    l->addWidget(titlu);
    auto* sub = new ui::EtichetaScurtata(t.subtitlu);
    ui::stil(12, 400, 0, ui::kMut()).aplica(sub);
    sub->setObjectName(u"subtitluTigla"_s);
    l->addWidget(sub);
    // Lets a click on the icon or a label reach the button beneath. It has to run after the last
    // child is added, since it covers only the children present.
    for (QWidget* w : b->findChildren<QWidget*>())
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    return b;
}

} // namespace

TicheteScreen::TicheteScreen(AppState* stare, const QString& tip, const QString& echipament, QWidget* parinte)
    : ui::Pagina(u"Cereri și intervenții"_s, {}, parinte)
    , stare_(stare)
    , tip_(tip)
    , echipament_(echipament)
{
    setObjectName(u"TicheteScreen"_s);
    schimbare_ = new ui::Schimbare;
    seteazaCorp(schimbare_);

    // A child of the page and not part of a layout, so that it floats over the scrolling list;
    // `aseazaButonul` places it by hand. It must exist before the first `reconstruieste`, which
    // ends by placing it.
    nou_ = new QPushButton(u"Cerere nouă"_s, this);
    nou_->setObjectName(u"cerereNoua"_s);
    nou_->setProperty("rol", u"plin"_s);
    nou_->setCursor(Qt::PointingHandCursor);
    nou_->setIcon(ui::iconDin(pictograme_tichete::plus(), Qt::white, 20));
    nou_->setStyleSheet(u"QPushButton { border-radius: 16px; padding: 0 20px; }"_s);
    nou_->setMinimumHeight(52);
    connect(nou_, &QPushButton::clicked, this, [this] { neasteptat(nou(QString())); });

    reconstruieste();
    neasteptat(citeste());
}

TicheteScreen::~TicheteScreen() = default;

void TicheteScreen::resizeEvent(QResizeEvent* ev)
{
    // No layout moves the floating button, so each resize has to place it again.
    ui::Pagina::resizeEvent(ev);
    aseazaButonul();
}

void TicheteScreen::keyPressEvent(QKeyEvent* ev)
{
    // During the skeleton there is no pull area to refresh, so F5 then falls through to the base
    // page.
    if (ev->key() == Qt::Key_F5 && tragere_) {
        tragere_->reimprospateaza();
        return;
    }
    ui::Pagina::keyPressEvent(ev);
}

void TicheteScreen::aseazaButonul()
{
    nou_->adjustSize();
    // At least 52 high, 20 from the right and bottom edges. On a page of 600 by 700 with a hint of
    // 160 by 40, the size becomes 160 by 52 and the corner lands at 420, 628.
    const QSize m = nou_->sizeHint().expandedTo(QSize(0, 52));
    nou_->setGeometry(width() - m.width() - 20, height() - m.height() - 20, m.width(), m.height());
    // Keeps the button above the page content, which shares its parent and would otherwise be able
    // to cover it.
    nou_->raise();
}

QCoro::Task<> TicheteScreen::citeste()
{
    QPointer<TicheteScreen> eu(this);
    // Remembers which read this is. If another starts during the wait, `generatie_` moves on, and
    // the comparison further down stops this one from redrawing or emitting `citit`.
    const quint64 g = ++generatie_;
    try {
        auto t = raspunsActual(this, generatie_, citesteTichete());
        std::optional<QList<Tichet>> r = co_await t;
        if (!r)
            co_return;
        tichete_ = std::move(*r);
        // A successful read removes the message left by an earlier failure.
        eroare_.reset();
    } catch (const ApiError& e) {
        // The list keeps what it had.
        eroare_ = e.mesaj;
    }
    if (!eu || g != generatie_)
        co_return;
    incarcare_ = false;
    reconstruieste();
    Q_EMIT citit();
    // Only the first read to get this far opens the form for the type given at construction, even
    // if it ended in an ApiError. The flag is set beforehand, so a later read does not open it
    // again.
    if (!primaGata_) {
        primaGata_ = true;
        if (!tip_.isEmpty()) {
            ++deschideriSingure_;
            // Started without being awaited, so this read completes while the form is still open.
            neasteptat(nou(tip_));
        }
    }
}

QCoro::Task<> TicheteScreen::nou(QString tip)
{
    QPointer<TicheteScreen> eu(this);
    // An empty `tip` comes from the general button; a tile passes its key. The equipment given at
    // construction goes with each form opened here.
    auto t = FormTichet::arata(this, stare_, tip, echipament_);
    const bool trimisa = co_await t;
    if (!eu)
        co_return;
    // Emitted for a cancelled form as well, with false; only a sent request goes on to the reload.
    Q_EMIT formInchis(trimisa);
    if (!trimisa)
        co_return;
    // Brings up the skeleton in place of the old list, which lacks the request just sent.
    // `citeste` clears the flag.
    incarcare_ = true;
    reconstruieste();
    auto c = citeste();
    co_await c;
}

void TicheteScreen::reconstruieste()
{
    if (incarcare_) {
        auto* s = new ui::ScheletLista(8);
        s->setObjectName(u"schelet"_s);
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(16, 8, 16, 0);
        l->addWidget(s);
        l->addStretch(1);
        // The list goes with the switch; a new one is made after the load.
        lista_ = nullptr;
        // Cleared along with the list because the test below takes a non-null `tragere_` to mean
        // that the scroll area is still in use.
        tragere_ = nullptr;
        schimbare_->seteaza(w);
        aseazaButonul();
        return;
    }
    // Built only when there is none, as after a skeleton. A read started by the pull itself finds
    // it present and refills the column, leaving the pull widget and its scroll area in place.
    if (!tragere_) {
        auto* derulare = new QScrollArea;
        derulare->setObjectName(u"derulareTichete"_s);
        derulare->setWidgetResizable(true);
        derulare->setFrameShape(QFrame::NoFrame);
        derulare->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A column at most 560 wide, centred, as the other account screens.
        auto* corp = new QWidget;
        auto* rand = new QHBoxLayout(corp);
        // The bottom margin lets the last card scroll clear of the floating button: 52 high plus
        // 20 from the edge covers 72, and 88 leaves 16 more.
        rand->setContentsMargins(16, 8, 16, 88);
        auto* continut = new QWidget;
        continut->setObjectName(u"continutTichete"_s);
        continut->setMaximumWidth(560);
        lista_ = new QVBoxLayout(continut);
        lista_->setContentsMargins(0, 0, 0, 0);
        lista_->setSpacing(10);
        // The two stretches take what the column cannot use. In a viewport 800 wide, 768 remain
        // inside the margins, the column takes 560 and each side gets 104.
        rand->addStretch();
        rand->addWidget(continut, 1);
        rand->addStretch();
        derulare->setWidget(corp);
        corp->setAutoFillBackground(false); // setWidget turns it on; the page paints the background
        tragere_ = new ui::TragereReimprospatare(derulare, [this] { return citeste(); });
        tragere_->setObjectName(u"tragere"_s);
        schimbare_->seteaza(tragere_);
    }
    // Taken before the column is emptied, because the focused widget goes with it; given back at
    // the end, once its replacement exists.
    const QString focus = numeFocus(tragere_);
    golesteColoana(lista_);
    // The error sits above the rest and replaces nothing: the tiles remain usable and the requests
    // read earlier stay listed.
    if (eroare_) {
        auto* e = new ui::MesajEroare(*eroare_);
        e->setObjectName(u"eroare"_s);
        lista_->addWidget(e);
    }
    lista_->addWidget(sectiune(u"CE AI NEVOIE?"_s, u"sectiuneTipuri"_s));
    auto* grila = new QWidget;
    grila->setObjectName(u"tipuri"_s);
    auto* gl = new QGridLayout(grila);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->setSpacing(10);
    for (int i = 0; i < tipuriTichet().size(); ++i) {
        const TipTichet& t = tipuriTichet()[i];
        QPushButton* b = tigla(t);
        // The key is copied into the handler, which opens the form with this type already chosen.
        connect(b, &QPushButton::clicked, this, [this, k = t.cheie] { neasteptat(nou(k)); });
        // Two per row: index 3 goes to row 1, column 1.
        gl->addWidget(b, i / 2, i % 2);
    }
    gl->setColumnStretch(0, 1);
    gl->setColumnStretch(1, 1);
    lista_->addWidget(grila);
    if (!tichete_.isEmpty())
        lista_->addWidget(sectiune(u"CERERILE MELE"_s, u"sectiuneCereri"_s));
    else if (!eroare_) {
        // Shown only when a read succeeded with no requests. After a failure the list may be empty
        // just because nothing could be read, and saying that none were sent could be untrue.
        auto* gol = textLiber(u"Nu ai trimis nicio cerere până acum.\nApasă „Cerere nouă” ca să ne anunți o problemă sau să "
                              "ceri o instalare."_s,
                              ui::stil(13, 400, 0, ui::kMut()), u"gol"_s);
        gol->setAlignment(Qt::AlignCenter);
        gol->setContentsMargins(0, 24, 0, 0);
        lista_->addWidget(gol);
    }
    for (int i = 0; i < tichete_.size(); ++i)
        lista_->addWidget(new ui::Aparitie(card(tichete_[i], i), i, 12));
    lista_->addStretch(1);
    redaFocus(tragere_, focus);
    aseazaButonul();
}

QWidget* TicheteScreen::card(const Tichet& t, int index)
{
    // Builds one request from top to bottom, leaving out the place, description, steps, photos or
    // invoice when the request has none. The index goes into the object name, so the first card is
    // "tichet0".
    auto* c = new QFrame;
    c->setObjectName(u"tichet%1"_s.arg(index));
    c->setProperty("rol", u"card"_s);
    auto* l = new QVBoxLayout(c);
    l->setContentsMargins(14, 12, 14, 12);
    l->setSpacing(6);

    // 1. Icon, type name and status chip.
    auto* sus = new QHBoxLayout;
    sus->setSpacing(8);
    sus->addWidget(new ui::Icon(pictograme_tichete::tip(pictogramaTip(t.tip)), ui::kBrand(), 20), 0, Qt::AlignVCenter);
    QLabel* tip = textLiber(t.tipNume, ui::stil(14, 700, 0, ui::kTxt()), u"tipNume"_s);
    sus->addWidget(tip, 1);
    // The colour follows the status code while the words come from `statusNume`, so the two are
    // independent.
    const QColor cs = culoare(texte_tichete::culoareStatus(t.status));
    QLabel* stare = ui::etichetaText(t.statusNume, ui::stil(12, 600, 0, cs));
    stare->setObjectName(u"status"_s);
    stare->setTextFormat(Qt::PlainText);
    // The chip's background is its own text colour at 14 percent opacity.
    stare->setStyleSheet(u"QLabel { background: rgba(%1, %2, %3, 0.14); border-radius: 10px; padding: 3px 10px; }"_s
                             .arg(cs.red())
                             .arg(cs.green())
                             .arg(cs.blue()));
    sus->addWidget(stare, 0, Qt::AlignVCenter);
    l->addLayout(sus);

    // 2. Number, date, visit.
    l->addWidget(textLiber(texte_tichete::antet(t), ui::stil(12, 400, 0, ui::kMut()), u"antet"_s));
    // 3. Where; 4. what.
    if (!t.locatie.isEmpty())
        l->addWidget(textLiber(u"📍 "_s + t.locatie, ui::stil(13, 400, 0, ui::kTxt()), u"locatie"_s));
    if (!t.text.isEmpty())
        l->addWidget(textLiber(t.text, ui::stil(13, 400, 0, ui::kTxt()), u"text"_s));
    // 5. The steps.
    if (t.pasi) {
        auto* pasi = new QWidget;
        pasi->setObjectName(u"pasi"_s);
        auto* lp = new QVBoxLayout(pasi);
        lp->setContentsMargins(0, 4, 0, 0);
        lp->setSpacing(4);
        for (const texte_tichete::PasAfisat& p : texte_tichete::pasiAfisati(*t.pasi)) {
            auto* r = new QHBoxLayout;
            r->setSpacing(8);
            // A done step differs in both shape and colour, a filled tick in green against a muted
            // circle, so the state does not rest on colour alone.
            auto* semn = new ui::Icon(p.facut ? pictograme_tichete::bifaPlina() : pictograme_tichete::cerc(),
                                      p.facut ? QColor::fromRgba(kVerde) : ui::kMut(), 16);
            semn->setObjectName(p.facut ? u"pasFacut"_s : u"pasUrmator"_s);
            r->addWidget(semn, 0, Qt::AlignTop);
            QLabel* tx = textLiber(p.text, ui::stil(13, 400, 0, p.facut ? ui::kTxt() : ui::kMut()),
                                   u"pas%1"_s.arg(p.index));
            // Undoes the wrapping that `textLiber` turns on, keeping each step on one line beside
            // its 16 pixel icon.
            tx->setWordWrap(false);
            r->addWidget(tx, 1);
            lp->addLayout(r);
        }
        l->addWidget(pasi);
    }
    // 6. Photos.
    if (t.poze && *t.poze > 0)
        l->addWidget(textLiber(u"📷 "_s + QString::number(*t.poze) + u" poze atașate"_s, ui::stil(12, 400, 0, ui::kMut()),
                               u"poze"_s));
    // 7. The invoice.
    if (t.factura) {
        const FacturaTichet f = *t.factura;
        const QColor cf = texte_tichete::facturaStinsa(f) ? ui::kMut() : ui::kBrand();
        auto* b = new QPushButton;
        b->setObjectName(u"factura"_s);
        b->setProperty("rol", u"text"_s);
        b->setIcon(ui::iconDin(pictograme_tichete::chitanta(), cf, 18));
        QString text = texte_tichete::factura(f);
        if (!f.url.isEmpty())
            text += u" · PDF"_s;
        b->setText(text);
        // The full line is repeated for screen readers and in the tooltip, since the visible text
        // may be cut.
        b->setAccessibleName(text);
        b->setToolTip(text);
        // Never wider than the card: a narrow window cuts the line's end rather than the page.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        b->setStyleSheet(u"QPushButton#factura { color: %1; text-align: left; padding: 4px 0; font-size: 12px; }"_s.arg(
            ui::culoareCss(cf)));
        // Without an address the button is only a label: it takes no focus, keeps the normal
        // cursor and has no click handler. With one, the line also ends in "PDF" and a click opens
        // the document.
        if (f.url.isEmpty()) {
            b->setFocusPolicy(Qt::NoFocus);
        } else {
            b->setCursor(Qt::PointingHandCursor);
            connect(b, &QPushButton::clicked, this,
                    [adresa = f.url] { neasteptat(ui::deschide(adresa, QStringLiteral("factura unei cereri"))); });
        }
        l->addWidget(b);
    }
    return c;
}

#include "moc_tichete_screen.cpp"
