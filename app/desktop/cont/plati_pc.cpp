/*
 * Shows what the customer owes as summary tiles, unpaid invoices, bank details and instalment
 * plans. _citeste sets the loading, reply and error state, and arata turns it into one body under
 * a header that lasts as long as the page. An online payment takes two steps that share
 * inAsteptare_: _plateste stores the invoice id and opens the payment address, then _verifica asks
 * for that id's state and, once it is settled, clears it. The page can go away during a wait, so
 * members are used again only after an empty reply or a null QPointer has been ruled out.
 */
#include "desktop/cont/plati_pc.h"

#include "desktop/cont/blocuri_cont_pc.h"
#include "desktop/cont/pictograme_cont_pc.h"
#include "desktop/tema_pc.h"
#include "nucleu/cont/texte_cont.h"
#include "nucleu/eroare_api.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "ui/desen.h"
#include "ui/pictograme.h"
#include "ui/rand_flux.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The meaningful colours of the page.
constexpr quint32 kRosu = 0xFFF87171;     // overdue
constexpr quint32 kVerde = 0xFF4ADE80;    // settled
constexpr quint32 kBara = 0xFF22C55E;     // the plan's progress
constexpr quint32 kAmbra = 0xFFFBBF24;    // awaiting collection or invoicing
constexpr quint32 kNeutru = 0xFFE6EAF0;   // amounts
constexpr quint32 kCip = 0xFFC5CDD9;      // an instalment in another state

// An amount: large and bold.
QLabel* suma(const QString& text, quint32 culoare, qreal marime)
{
    auto* l = etichetaCont(text, culoare, marime, 800);
    l->setObjectName(u"suma"_s);
    return l;
}

// A rounded frame whose style is tied to its object name, so the border does not spread to labels
// inside it, which are QFrames too. `margine` may carry its own opacity, which is why it is
// written through cssCuloare.
QFrame* cadru(const QString& nume, quint32 margine = P::linie)
{
    auto* c = new QFrame;
    c->setObjectName(nume);
    c->setStyleSheet(u"QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }"_s.arg(
        nume, P::c(P::suprafata).name(), cssCuloare(P::c(margine))));
    return c;
}

QPushButton* buton(const QString& text, const ui::Pictograma& icon, bool plin)
{
    auto* b = new QPushButton(text);
    b->setProperty("rol", plin ? u"plin"_s : u"contur"_s);
    b->setIcon(ui::iconDin(icon, plin ? QColor(Qt::white) : P::c(P::text), 16));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// "factură" for one, "facturi" otherwise.
QString facturi(int n) { return QString::number(n) + u' ' + (n == 1 ? u"factură"_s : u"facturi"_s); }

// The plan's progress: a thin green bar on a dark track.
class BaraProgres : public QWidget {
public:
    // `parte` is the share already paid, from 0 to 1. It is fixed at construction; a new reply
    // brings a new bar.
    explicit BaraProgres(double parte) : parte_(parte)
    {
        setObjectName(u"progres"_s);
        setFixedHeight(6);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    double parte() const { return parte_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QRectF r = rect();
        p.setBrush(P::c(P::linie));
        p.drawRoundedRect(r, 3, 3);
        // At zero the track alone is drawn. Otherwise the bar is a share of the width: 0.25 of a
        // bar 400 wide fills 100.
        if (parte_ > 0) {
            p.setBrush(P::c(kBara));
            p.drawRoundedRect(QRectF(r.left(), r.top(), r.width() * parte_, r.height()), 3, 3);
        }
    }

private:
    double parte_;
};

// One instalment: its text in the colour of its state on a tint of it; opens its invoice when
// it has one.
class CipRata : public QAbstractButton {
public:
    // `deschide` governs focus and cursor only; the caller connects the click, and must do so
    // under the same condition. The focus policy also tells the painting whether the chip reacts
    // to the pointer.
    CipRata(const QString& text, quint32 culoare, bool deschide) : culoare_(P::c(culoare))
    {
        setObjectName(u"rata"_s);
        setText(text);
        setFont(ui::fontPx(11.5, 600));
        setFocusPolicy(deschide ? Qt::StrongFocus : Qt::NoFocus);
        if (deschide)
            setCursor(Qt::PointingHandCursor);
    }
    QColor culoare() const { return culoare_; }
    QSize sizeHint() const override
    {
        const QFontMetrics m(font());
        // Leaves 10 pixels on the left and right of the text and 5 above and below.
        return QSize(m.horizontalAdvance(text()) + 20, m.height() + 10);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fundal = culoare_;
        // The tint deepens under the pointer only for chips that open something, so the others do
        // not look clickable.
        fundal.setAlphaF(underMouse() && focusPolicy() != Qt::NoFocus ? 0.22 : 0.13);
        p.setPen(hasFocus() ? QPen(culoare_, 1.2) : Qt::NoPen);
        p.setBrush(fundal);
        // The half-pixel inset makes room for the focus outline, which is drawn centred on the
        // rectangle's edge and would be clipped there.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        p.setPen(culoare_);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
    }
    // The tint depends on the pointer, so entering and leaving must each ask for a repaint.
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    QColor culoare_;
};

// Chooses a chip's colour from the exact state word. Both "neincasata" and "neemisa" are amber,
// and a word not listed gets the neutral grey instead of failing.
quint32 culoareRata(const QString& stare)
{
    if (stare == u"platita")
        return kVerde;
    if (stare == u"restanta")
        return kRosu;
    if (stare == u"neincasata" || stare == u"neemisa")
        return kAmbra;
    return kCip;
}

} // namespace

PlatiPC::PlatiPC(QWidget* parinte) : QWidget(parinte)
{
    setObjectName(u"platiPC"_s);
    setStyleSheet(u"QWidget#platiPC, QScrollArea#derularePlati, QWidget#qt_scrollarea_viewport, QWidget#interiorPlati"
                  " { background: %1; }"_s.arg(P::c(P::fundal).name()));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    verifica_ = buton(u"Am plătit – verifică"_s, ui::pictograme::bifa(), true);
    verifica_->setObjectName(u"verifica"_s);
    // Stays hidden until a payment has been started; arata then shows or hides it according to
    // inAsteptare_.
    verifica_->hide();
    connect(verifica_, &QPushButton::clicked, this, [this] { neasteptat(_verifica()); });
    reincarca_ = new IconPC(ui::iconDin(ui::pictograme::reimprospatare(), P::c(P::text), 17), u"Reîncarcă"_s,
                            [this] { neasteptat(_citeste()); });
    reincarca_->setObjectName(u"reincarca"_s);
    antet_ = new AntetPC(titlu, nullptr, subtitlu(std::nullopt), {verifica_, reincarca_});
    col->addWidget(antet_);

    // The body has a layout of its own, which holds the stretch. Bodies can be swapped inside it
    // without setting the stretch again or disturbing the header above.
    gazdaCorp_ = new QVBoxLayout;
    gazdaCorp_->setContentsMargins(0, 0, 0, 0);
    col->addLayout(gazdaCorp_, 1);
    // Needs the header, the verify button and gazdaCorp_ in place. It shows the spinner, as no
    // reply exists yet, before the load starts.
    arata();
    neasteptat(_citeste());
}

// The header's line for a reply. A total of zero or less says there is nothing to pay and leaves
// out the overdue part; with 500 to pay and 200 overdue, both amounts appear, joined by a dot.
QString PlatiPC::subtitlu(const std::optional<Plati>& r)
{
    const Plati p = r.value_or(Plati {});
    if (p.totalDePlata <= 0)
        return u"Nu ai nimic de plată"_s;
    QString t = u"Total de plată: "_s + _bani(p.totalDePlata);
    if (p.totalRestant > 0)
        t += u" · restant "_s + _bani(p.totalRestant);
    return t;
}

void PlatiPC::arata()
{
    // Subtitle and verify button are refreshed before the key is compared, because they can change
    // while the body stays: starting a payment shows the button without touching the list.
    antet_->subtitlu()->setText(subtitlu(raspuns_));
    verifica_->setVisible(inAsteptare_.has_value());

    // The body is built again only when what it shows changes: a reload that keeps the list
    // keeps the widgets under the user's pointer.
    QString cheie;
    // The spinner is for a load with nothing to show; with an earlier reply the list stays visible
    // while the new one is fetched. The version in the list's key rises with each accepted reply,
    // so a successful reload does rebuild it.
    if (incarca_ && !raspuns_)
        cheie = u"incarcare"_s;
    else if (eroare_)
        cheie = u"eroare:"_s + *eroare_;
    else
        cheie = u"lista:"_s + QString::number(versiuneRaspuns_);
    if (corp_ && cheie == cheieCorp_)
        return;
    cheieCorp_ = cheie;

    int derulare = 0;
    // Read before the swap, while the old list is still in place. The cast gives null for the
    // first body, the spinner and the error card, so a list that follows one of those starts at
    // the top.
    if (auto* vechi = qobject_cast<QScrollArea*>(corp_))
        derulare = vechi->verticalScrollBar()->value();
    if (incarca_ && !raspuns_) {
        inlocuiesteCorp(gazdaCorp_, corp_, corpIncarcare());
    } else if (eroare_) {
        inlocuiesteCorp(gazdaCorp_, corp_, corpEroare(*eroare_));
    } else {
        QScrollArea* d = derulareCont(u"derularePlati"_s, lista(*raspuns_));
        inlocuiesteCorp(gazdaCorp_, corp_, d);
        if (derulare > 0) {
            // Back where the user was, once the new list has its height.
            QPointer<QScrollArea> p(d);
            // Queued because the new scroll bar has no range yet: setting 300 now would be clamped
            // to a maximum of 0. By the time the call runs the list may have been replaced, hence
            // the guarded pointer.
            QMetaObject::invokeMethod(
                d, [p, derulare] { if (p) p->verticalScrollBar()->setValue(derulare); }, Qt::QueuedConnection);
        }
    }
}

// Builds the scrolled content from top to bottom: tiles, then invoices or a message, then bank
// details, then plans. The widgets copy what they need from `p`, so nothing here depends on the
// reply staying in memory.
QWidget* PlatiPC::lista(const Plati& p)
{
    auto* interior = new QWidget;
    interior->setObjectName(u"interiorPlati"_s);
    auto* exterior = new QHBoxLayout(interior);
    exterior->setContentsMargins(24, 18, 24, 24);
    auto* coloana = new QWidget;
    coloana->setObjectName(u"coloanaPlati"_s);
    // Past 960 pixels the column stops growing and the rest of the width stays empty on its right,
    // which keeps amounts near their descriptions.
    coloana->setMaximumWidth(960);
    exterior->addWidget(coloana, 1);
    exterior->addStretch(0);
    auto* l = new QVBoxLayout(coloana);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);

    l->addWidget(placi(p));
    if (!p.facturi.isEmpty()) {
        l->addWidget(_Sectiune(u"Facturi neachitate"_s));
        for (const FacturaNeachitata& f : p.facturi)
            l->addWidget(_factura(f, p.online));
    } else {
        auto* gol = etichetaCont(u"Nu ai nimic de plată."_s, P::textStins, 13.5);
        gol->setObjectName(u"gol"_s);
        gol->setAlignment(Qt::AlignCenter);
        gol->setContentsMargins(0, 28, 0, 28);
        l->addWidget(gol);
    }
    // Bank details appear only when there is an invoice to pay and an account to pay into. The
    // plans below do not depend on this: they are shown even when nothing is due.
    if (!p.facturi.isEmpty() && !p.conturi.isEmpty()) {
        l->addWidget(_Sectiune(u"Transfer bancar"_s));
        l->addWidget(blocBancar(p));
    }
    if (!p.planuri.isEmpty()) {
        l->addWidget(_Sectiune(u"Planuri de rate"_s));
        for (const PlanRate& plan : p.planuri)
            l->addWidget(_plan(plan));
    }
    l->addStretch(1);
    return interior;
}

QWidget* PlatiPC::placi(const Plati& p)
{
    auto* w = new QWidget;
    w->setObjectName(u"placi"_s);
    auto* flux = new RandFlux(w, 12, 12);
    // Adds one tile to the flow. An empty note leaves its label out, so tiles come out with
    // different natural heights, which are evened out after the last one is made.
    const auto placa = [flux](const QString& titluPlaca, const QString& valoare, quint32 culoare, const QString& nota) {
        QFrame* c = cadru(u"placa"_s);
        c->setProperty("titlu", titluPlaca);
        c->setFixedWidth(226);
        auto* l = new QVBoxLayout(c);
        l->setContentsMargins(16, 12, 16, 12);
        l->setSpacing(4);
        l->addWidget(etichetaCont(titluPlaca, P::textStins, 12, 600));
        l->addWidget(suma(valoare, culoare, 20));
        if (!nota.isEmpty()) {
            auto* n = etichetaCont(nota, P::textStins, 12);
            n->setObjectName(u"nota"_s);
            l->addWidget(n);
        }
        l->addStretch(1);
        flux->addWidget(c);
    };
    // Some overdue amount turns the total red as well, not just the "Restant" tile; without one
    // the total is neutral and "Restant" is green.
    placa(u"Total de plată"_s, _bani(p.totalDePlata), p.totalRestant > 0 ? kRosu : kNeutru, {});
    placa(u"Restant"_s, _bani(p.totalRestant), p.totalRestant > 0 ? kRosu : kVerde,
          p.totalRestant > 0 ? facturi(p.nrRestante) : u"nicio factură depășită"_s);
    placa(u"Facturi neachitate"_s, QString::number(p.facturi.size()), kNeutru, {});
    // One height for the three, that of the tallest (the one with a note).
    int inaltime = 0;
    // Two passes are needed: the tallest tile is known only after all have been measured. For
    // hints of 70, 92 and 70, all three are fixed at 92.
    for (QFrame* c : w->findChildren<QFrame*>(u"placa"_s))
        inaltime = std::max(inaltime, c->sizeHint().height());
    for (QFrame* c : w->findChildren<QFrame*>(u"placa"_s))
        c->setFixedHeight(inaltime);
    return w;
}

// One unpaid invoice: number and details on the left, the amount left to pay and the buttons on
// the right. Being overdue changes three things together: the border, the number of days late
// beside the invoice number, and the colour of the amount.
QWidget* PlatiPC::_factura(const FacturaNeachitata& f, bool online)
{
    QColor margine = P::c(kRosu);
    margine.setAlphaF(0.4);
    // rgba() keeps the 0.4 opacity inside the 32-bit colour, so the overdue border is a softened
    // red; rgb() would make it fully opaque.
    QFrame* c = cadru(u"factura"_s, f.restanta() ? margine.rgba() : P::linie);
    c->setProperty("nr", f.nr);
    auto* l = new QHBoxLayout(c);
    l->setContentsMargins(16, 12, 16, 12);
    l->setSpacing(16);

    auto* stanga = new QVBoxLayout;
    stanga->setSpacing(3);
    auto* randNr = new QHBoxLayout;
    randNr->setSpacing(10);
    randNr->addWidget(etichetaCont(f.nr, P::text, 14, 700));
    if (f.restanta()) {
        auto* r = etichetaCont(u"restantă "_s + QString::number(f.zileIntarziere) + u" zile"_s, kRosu, 12.5, 700);
        r->setObjectName(u"restanta"_s);
        randNr->addWidget(r);
    }
    randNr->addStretch(1);
    stanga->addLayout(randNr);
    if (!f.descriere.isEmpty())
        stanga->addWidget(etichetaCont(f.descriere, P::textSecundar, 13, 400, true));
    if (!f.plan.isEmpty())
        stanga->addWidget(etichetaCont(u"Rată · "_s + f.plan, P::textSecundar, 12.5, 400, true));
    QString linie = u"Emisă "_s + _data(f.data);
    if (!f.scadenta.isEmpty())
        linie += u" · scadentă "_s + _data(f.scadenta);
    // Shown only after a partial collection: 200 received out of 500 adds both amounts, while an
    // invoice with nothing collected does not mention it.
    if (f.incasat > 0)
        linie += u" · achitat "_s + _bani(f.incasat, f.moneda) + u" din "_s + _bani(f.total, f.moneda);
    auto* detalii = etichetaCont(linie, P::textStins, 12, 400, true);
    detalii->setObjectName(u"detalii"_s);
    stanga->addWidget(detalii);
    l->addLayout(stanga, 1);

    auto* dreapta = new QVBoxLayout;
    dreapta->setSpacing(8);
    auto* rest = suma(_bani(f.rest, f.moneda), f.restanta() ? kRosu : kNeutru, 18);
    rest->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dreapta->addWidget(rest, 0, Qt::AlignRight);
    auto* butoane = new QHBoxLayout;
    butoane->setSpacing(8);
    butoane->addStretch(1);
    QPushButton* pdf = buton(u"PDF"_s, ui::pictograme::document(), false);
    pdf->setObjectName(u"pdf"_s);
    // The address is copied, since `f` refers to the reply, which a reload replaces while the
    // button may still exist. The link opens directly, without the age check that the documents
    // page makes.
    connect(pdf, &QPushButton::clicked, this, [url = f.url] { neasteptat(_deschideUrl(url)); });
    butoane->addWidget(pdf);
    // Online payment has to be enabled in the reply and something must be left to pay; the PDF
    // button is there either way.
    if (online && f.rest > 0) {
        QPushButton* plateste = buton(u"Plătește online"_s, pictograme_cont::card(), true);
        plateste->setObjectName(u"plateste"_s);
        // The whole invoice is copied into the handler, so a click pays the invoice that was on
        // screen.
        connect(plateste, &QPushButton::clicked, this, [this, f] { neasteptat(_plateste(f)); });
        butoane->addWidget(plateste);
    }
    dreapta->addLayout(butoane);
    dreapta->addStretch(1);
    l->addLayout(dreapta, 0);
    return c;
}

// A grid of label, value and optional copy button. With several accounts the IBAN and bank rows
// repeat under one beneficiary; the payment details close the list.
QWidget* PlatiPC::blocBancar(const Plati& p)
{
    QFrame* c = cadru(u"banca"_s);
    auto* col = new QVBoxLayout(c);
    col->setContentsMargins(16, 12, 16, 14);
    col->setSpacing(8);
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(12);
    g->setVerticalSpacing(6);
    g->setColumnMinimumWidth(0, latimeEticheta);
    g->setColumnStretch(1, 1);
    int rand = 0;
    // Adds a row and advances `rand`. An empty `numeCopie` means no copy button. The lambda may
    // capture by reference because it is used only within this method; the button's handler runs
    // later and therefore copies its strings.
    const auto linie = [&](const QString& et, const QString& valoare, const QString& deCopiat, const QString& numeCopie) {
        auto* e = etichetaCont(et, P::textStins, 12.5);
        e->setFixedWidth(latimeEticheta);
        auto* v = etichetaCont(valoare, P::text, 13.5, 600, true);
        v->setObjectName(u"valoare "_s + et);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        g->addWidget(e, rand, 0, Qt::AlignVCenter);
        g->addWidget(v, rand, 1, Qt::AlignVCenter);
        if (!numeCopie.isEmpty()) {
            auto* copie = new IconPC(ui::iconDin(pictograme_cont::copiaza(), P::c(P::text), 14), u"Copiază"_s,
                                     [this, deCopiat, numeCopie] { _copiaza(deCopiat, numeCopie); }, 28);
            copie->setObjectName(u"copiaza "_s + et);
            g->addWidget(copie, rand, 2, Qt::AlignVCenter);
        }
        ++rand;
    };
    linie(u"Beneficiar"_s, p.beneficiar, p.beneficiar, u"Beneficiarul"_s);
    for (const ContBancar& cont : p.conturi) {
        // What is shown and what is copied differ: the text on screen is the IBAN as received, the
        // clipboard gets the form from ibanFaraSpatii().
        linie(u"IBAN"_s, cont.iban, cont.ibanFaraSpatii(), u"IBAN-ul"_s);
        if (!cont.banca.isEmpty())
            linie(u"Banca"_s, cont.banca, {}, {});
    }
    linie(u"Detalii plată"_s, u"numărul facturii (ex. ZKT2023 0385)"_s, {}, {});
    col->addLayout(g);
    auto* nota = etichetaCont(u"Plata apare aici după ce o încasăm (de obicei în 1–2 zile lucrătoare)."_s, P::textStins, 12,
                          400, true);
    nota->setObjectName(u"notaBanca"_s);
    col->addWidget(nota);
    return c;
}

// One instalment plan: description, summary, progress bar and a chip for each instalment. The
// chips sit in a flow, so a long plan wraps onto more rows.
QWidget* PlatiPC::_plan(const PlanRate& plan)
{
    QFrame* c = cadru(u"plan"_s);
    c->setProperty("descriere", plan.descriere);
    auto* l = new QVBoxLayout(c);
    l->setContentsMargins(16, 12, 16, 14);
    l->setSpacing(8);
    l->addWidget(etichetaCont(plan.descriere, P::text, 14, 700, true));
    // For 3 paid of 12 at an interval of 1 the line begins "3 din 12 rate plătite" and ends "la 1
    // lună"; an interval of 3 ends "la 3 luni".
    auto* rezumat = etichetaCont(QString::number(plan.platite) + u" din "_s + QString::number(plan.nrRate)
                                 + u" rate plătite · rămas "_s + _bani(plan.ramas) + u" · rata "_s + _bani(plan.rata)
                                 + u" la "_s + QString::number(plan.intervalLuni) + u' '
                                 + (plan.intervalLuni == 1 ? u"lună"_s : u"luni"_s),
                             P::textSecundar, 12.5, 400, true);
    rezumat->setObjectName(u"rezumat"_s);
    l->addWidget(rezumat);
    l->addWidget(new BaraProgres(plan.progres()));
    auto* cipuri = new QWidget;
    cipuri->setObjectName(u"rate"_s);
    auto* flux = new RandFlux(cipuri, 6, 6);
    for (const RataPlan& r : plan.rate) {
        auto* cip = new CipRata(r.nr + u" · "_s + _data(r.data) + u" · "_s + _bani(r.total), culoareRata(r.stare),
                                !r.url.isEmpty());
        // An instalment without an invoice number is described as invoiced at its due date. One
        // with a number names the invoice and, unless it is "platita", adds what is left to pay.
        QString indiciu = r.factura.isEmpty() ? u"Se facturează la scadență"_s : u"Factura "_s + r.factura;
        if (r.stare != u"platita" && !r.factura.isEmpty())
            indiciu += u" · de plată "_s + _bani(r.rest);
        cip->setToolTip(indiciu);
        // The same condition as the chip's last argument, so a chip that looks clickable has a
        // handler and one that does not has none.
        if (!r.url.isEmpty())
            connect(cip, &QAbstractButton::clicked, this, [url = r.url] { neasteptat(_deschideUrl(url)); });
        flux->addWidget(cip);
    }
    l->addWidget(cipuri);
    return c;
}

// Reads the payments and shows the result. Raising the generation first marks loads already under
// way as older. The error is cleared before the request, so after a failure the previous list
// returns while the retry runs.
QCoro::Task<> PlatiPC::_citeste()
{
    ++generatie_;
    incarca_ = true;
    eroare_.reset();
    arata();
    try {
        auto t = raspunsActual(this, generatie_, citestePlati());
        std::optional<Plati> r = co_await t;
        // Leaves the state alone: the members may be gone with the page, or a newer load owns
        // incarca_ and will clear it.
        if (!r)
            co_return; // gone, or a newer load will tell
        raspuns_ = std::move(*r);
        // Without a new version the body's key would stay the same and arata would keep the old
        // list on screen.
        ++versiuneRaspuns_;
    } catch (const ApiError& e) {
        eroare_ = e.mesaj; // the previous reply stays in memory
    }
    incarca_ = false;
    arata();
}

// Asks the backend for a payment address and opens it. The invoice is taken by value because the
// list it came from can be replaced during the wait. A failure is shown as a message over the
// page, which keeps its list and any earlier pending payment.
QCoro::Task<> PlatiPC::_plateste(FacturaNeachitata factura)
{
    QString url;
    try {
        auto t = raspunsActual(this, incepePlataOnline(factura.id));
        std::optional<QString> r = co_await t;
        if (!r)
            co_return;
        url = *r;
    } catch (const ApiError& e) {
        mesajPC(this, e.mesaj, true);
        co_return;
    }
    // Set only once an address has been received, and before the browser is opened, so that the
    // verify button is already there when the user comes back. A second payment overwrites the
    // first: one id is remembered at a time.
    inAsteptare_ = factura.id;
    arata();
    co_await _deschideUrl(url);
}

// Asks for the state of the pending payment and reports it. Without a pending one it does nothing.
QCoro::Task<> PlatiPC::_verifica()
{
    if (!inAsteptare_)
        co_return;
    // Copied before the wait, as the member can change meanwhile. If invoice A is being checked
    // and a payment for B starts, the member holds B when the answer arrives, the comparison
    // fails, and B stays pending.
    const QJsonValue id = *inAsteptare_;
    QString stare;
    try {
        auto t = raspunsActual(this, verificaPlata(id));
        std::optional<QString> r = co_await t;
        if (!r)
            co_return;
        stare = *r;
    } catch (const ApiError& e) {
        mesajPC(this, e.mesaj, true); // the payment stays pending
        co_return;
    }
    const StarePlata s = starePlataDin(stare);
    // Not confirmed yet: the id is kept, so the button remains and the user can ask again.
    if (s == StarePlata::Creata) {
        mesajPC(this, u"Plata nu este confirmată încă. Mai încearcă peste câteva secunde."_s);
        co_return;
    }
    // Settled one way or another; a payment started meanwhile for another invoice stays.
    if (inAsteptare_ == id)
        inAsteptare_.reset();
    // Hides the verify button, unless another payment took its place.
    arata();
    switch (s) {
    case StarePlata::Platita: {
        // The list is reloaded before the thanks, so the paid invoice's new state is on screen
        // first if that load succeeds. The page may be closed during the reload, hence the guarded
        // pointer.
        QPointer<PlatiPC> eu(this);
        co_await _citeste();
        if (eu)
            mesajPC(this, u"Plata a fost primită. Mulțumim!"_s);
        break;
    }
    // An unknown state ends without a message; the pending id has been cleared all the same.
    case StarePlata::Necunoscuta:
        break;
    case StarePlata::DeVerificat:
        mesajPC(this, u"Plata a fost primită; o verificăm manual."_s);
        break;
    case StarePlata::Alta:
        mesajPC(this, u"Plata nu a fost finalizată."_s, true);
        break;
    // Already answered by the early return above; the case keeps the switch complete.
    case StarePlata::Creata:
        break;
    }
}

// Replaces the clipboard's content and confirms it by name: the label "IBAN-ul" gives "IBAN-ul a
// fost copiat."
void PlatiPC::_copiaza(const QString& text, const QString& eticheta)
{
    QGuiApplication::clipboard()->setText(text);
    mesajPC(this, eticheta + u" a fost copiat."_s);
}

#include "moc_plati_pc.cpp"
