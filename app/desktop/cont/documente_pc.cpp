/*
 * Loads the customer's documents and shows one section of them under a header. _citeste fetches,
 * records the outcome in raspuns_ or eroare_, and calls arata, which picks the spinner, error card
 * or section from that state; alegeSectiunea changes the section and calls arata as well. Header
 * and body are each guarded by a text key, so an unchanged view keeps its widgets. Chips and rows
 * open addresses through _deschide, which compares the clock with incarcatLa_ and reloads an old
 * list first.
 */
#include "desktop/cont/documente_pc.h"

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

#include <QElapsedTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 kRosu = 0xFFF87171;
constexpr quint32 kVerde = 0xFF4ADE80;
constexpr quint32 kAmbra = 0xFFFBBF24;
constexpr quint32 kArdezie = 0xFF94A3B8;

// Milliseconds since the first call, which starts the shared timer. The origin is arbitrary, so
// only differences between two readings mean anything; a change of the system's date does not
// disturb them.
qint64 ceasProces()
{
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t.elapsed();
}

// The columns of the invoices table: the five that share the width (by their weights), then
// the fixed "STARE" and PDF columns.
constexpr int kPonderi[] = {3, 2, 2, 2, 2};

// Header and invoice rows have separate layouts, yet their columns line up because widths never
// depend on content. Cells must come in column order: five weighted ones, then the state, then the
// chips. In a row 1074 wide, margins take 28, six gaps 60 and the fixed columns 326; the remaining
// 660 is split 3:2:2:2:2 into 180 and four times 120.
QWidget* randTabel(const QList<QWidget*>& celule, const QString& nume)
{
    auto* r = new QWidget;
    r->setObjectName(nume);
    auto* l = new QHBoxLayout(r);
    l->setContentsMargins(14, 8, 14, 8);
    l->setSpacing(10);
    for (int i = 0; i < celule.size(); ++i) {
        QWidget* c = celule[i];
        if (i < 5) {
            // Ignored drops the cell's own width hint; otherwise a long number in one row would
            // widen its column there and break the alignment with the header.
            c->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            l->addWidget(c, kPonderi[i]);
        } else {
            c->setFixedWidth(i == 5 ? DocumentePC::latimeStare : DocumentePC::latimePdf);
            l->addWidget(c, 0);
        }
    }
    return r;
}

QLabel* celula(const QString& text, quint32 culoare, bool dreapta = false, int greutate = 400)
{
    QLabel* l = etichetaCont(text, culoare, 13, greutate);
    l->setAlignment((dreapta ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return l;
}

// A row of a list that opens something: a click, Enter or Space.
class RandClic : public QFrame {
public:
    // The object name is what the style sheet's selectors match, so renaming it loses the frame
    // and its hover and focus border. Strong focus lets the row be reached by Tab as well as by
    // click.
    explicit RandClic(std::function<void()> laClic) : laClic_(std::move(laClic))
    {
        setObjectName(u"document"_s);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        setStyleSheet(u"QFrame#document { background: %1; border: 1px solid %2; border-radius: 12px; }"
                      " QFrame#document:hover, QFrame#document:focus { border-color: %3; }"_s.arg(
                          P::c(P::suprafata).name(), P::c(P::linie).name(), P::c(P::margineFocus).name()));
    }
    void clic()
    {
        if (laClic_)
            laClic_();
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // The release is delivered to the pressed row even after the pointer has left it, so
        // dragging out before letting go cancels the click.
        if (rect().contains(e->position().toPoint()))
            clic();
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)
            clic();
        else
            QFrame::keyPressEvent(e);
    }

private:
    std::function<void()> laClic_;
};

} // namespace

// An empty `ceas` selects the process clock; a caller can pass its own to control the age of the
// list.
DocumentePC::DocumentePC(CeasMs ceas, QWidget* parinte) : QWidget(parinte), ceas_(ceas ? std::move(ceas) : CeasMs(ceasProces))
{
    setObjectName(u"documentePC"_s);
    setStyleSheet(u"QWidget#documentePC, QScrollArea#derulareDocumente, QWidget#qt_scrollarea_viewport,"
                  " QWidget#interiorDocumente { background: %1; }"_s.arg(P::c(P::fundal).name()));
    // Gives the age check a starting point before any reply has come.
    incarcatLa_ = ceas_();
    col_ = new QVBoxLayout(this);
    col_->setContentsMargins(0, 0, 0, 0);
    col_->setSpacing(0);
    // Made before the first arata, because the header that arata builds takes this button in.
    reincarca_ = new IconPC(ui::iconDin(ui::pictograme::reimprospatare(), P::c(P::text), 17), u"Reîncarcă"_s,
                            [this] { neasteptat(_citeste()); });
    reincarca_->setObjectName(u"reincarca"_s);
    // Shows the spinner, since incarca_ starts true and there is no reply yet; the load begins
    // after it.
    arata();
    neasteptat(_citeste());
}

// Builds a header from the current reply, or from an empty Documente before the first one. A new
// header is made when the subtitle or a count changes; a change of section alone does not need
// one, as alegeSectiunea updates the existing segment.
void DocumentePC::construiesteAntet()
{
    const Documente d = raspuns_.value_or(Documente {});
    const QString subtitlu = d.dePlata > 0 ? u"De plată: "_s + _bani(d.dePlata)
                                           : u"Facturi, contracte și alte documente emise pentru tine"_s;
    const auto numar = [](qsizetype n) { return QString(u" ("_s + QString::number(n) + u')'); };
    const QStringList etichete {u"Facturi"_s + numar(d.facturi.size()), u"Contracte"_s + numar(d.contracte.size()),
                                u"Alte"_s + numar(d.documente.size())};
    // Holds all the variable text of the header, for instance the subtitle followed by "|Facturi
    // (3)|Contracte (1)|Alte (0)". Anything added to the header that can change must enter this
    // key too, or it will stay stale.
    const QString cheie = subtitlu + u'|' + etichete.join(u'|');
    if (antet_ && cheie == cheieAntet_)
        return;
    cheieAntet_ = cheie;
    const QStringList valori {u"facturi"_s, u"contracte"_s, u"alte"_s};
    auto* segment = new SegmentPC<QString>(
        valori, sectiune_, [valori, etichete](const QString& v) { return etichete.value(valori.indexOf(v)); },
        [this](const QString& v) { alegeSectiunea(v); });
    segment->setObjectName(u"sectiuni"_s);
    segment_ = segment;
    // The refresh button stays the same widget across headers; the old header may be handling
    // the event that led here, so it goes after the event.
    if (antet_) {
        // Detached first, since the old header would otherwise delete the button along with
        // itself. Losing its parent also hides it, hence the explicit show at the end.
        reincarca_->setParent(nullptr);
        antet_->hide();
        col_->removeWidget(antet_);
        antet_->deleteLater();
    }
    antet_ = new AntetPC(titlu, nullptr, subtitlu, {segment, reincarca_});
    // Index 0 keeps the header above the body, which is already in the column when the header is
    // rebuilt.
    col_->insertWidget(0, antet_);
    antet_->show();
    reincarca_->show();
}

void DocumentePC::alegeSectiunea(const QString& sectiune)
{
    // Choosing the current section again does nothing. A different one is shown from the reply in
    // memory, without a new load.
    if (sectiune == sectiune_)
        return;
    sectiune_ = sectiune;
    if (segment_)
        segment_->seteazaValoare(sectiune_);
    arata();
}

// Chooses the body by priority: the spinner while loading with nothing to show, then the error,
// then the section. A reload with an earlier reply in memory therefore leaves the list visible.
// The section branches may dereference raspuns_ because a finished load leaves either a reply or
// an error.
void DocumentePC::arata()
{
    construiesteAntet();
    QString cheie;
    if (incarca_ && !raspuns_)
        cheie = u"incarcare"_s;
    else if (eroare_)
        cheie = u"eroare:"_s + *eroare_;
    else
        cheie = sectiune_ + u':' + QString::number(versiuneRaspuns_);
    // Keys look like "facturi:2", section and reply version. Switching section or receiving a
    // reply changes the key and rebuilds; a reload that has merely begun over a shown list does
    // not.
    if (corp_ && cheie == cheieCorp_)
        return;
    cheieCorp_ = cheie;
    if (incarca_ && !raspuns_) {
        inlocuiesteCorp(col_, corp_, corpIncarcare());
    } else if (eroare_) {
        inlocuiesteCorp(col_, corp_, corpEroare(*eroare_));
    } else if (sectiune_ == u"contracte") {
        inlocuiesteCorp(col_, corp_, _simple(raspuns_->contracte, true));
    } else if (sectiune_ == u"alte") {
        inlocuiesteCorp(col_, corp_, _simple(raspuns_->documente, false));
    } else {
        inlocuiesteCorp(col_, corp_, _facturi(raspuns_->facturi));
    }
    // Stretch belongs to the layout item, so it is set again after each swap; without it the new
    // body would not claim the space under the header.
    col_->setStretchFactor(corp_, 1);
}

QWidget* DocumentePC::_gol(const QString& text)
{
    auto* w = new QWidget;
    w->setObjectName(u"gol"_s);
    auto* l = new QVBoxLayout(w);
    QLabel* e = etichetaCont(text, P::textStins, 13.5);
    e->setObjectName(u"textGol"_s);
    e->setAlignment(Qt::AlignCenter);
    l->addWidget(e, 1);
    return w;
}

// Maps the backend's state word to a coloured pill. The words are compared exactly, and one that
// is not listed falls back to the amber "De plată".
QWidget* DocumentePC::_stare(const QString& stare)
{
    QString text = u"De plată"_s;
    quint32 c = kAmbra;
    if (stare == u"platita") {
        text = u"Plătită"_s;
        c = kVerde;
    } else if (stare == u"restanta") {
        text = u"Restantă"_s;
        c = kRosu;
    } else if (stare == u"stornata") {
        text = u"Stornată"_s;
        c = kArdezie;
    }
    auto* celulaStare = new QWidget;
    auto* l = new QHBoxLayout(celulaStare);
    l->setContentsMargins(0, 0, 0, 0);
    l->addStretch(1);
    QLabel* p = etichetaCont(text, c, 11.5, 700);
    p->setObjectName(u"pastila"_s);
    QColor fundal = P::c(c);
    fundal.setAlphaF(0.14);
    // Appended to the label's own style so that its text colour survives; the background is the
    // same colour at 0.14 opacity.
    p->setStyleSheet(p->styleSheet() + u" background: %1; border-radius: 8px; padding: 2px 8px;"_s.arg(cssCuloare(fundal)));
    l->addWidget(p, 0, Qt::AlignVCenter);
    return celulaStare;
}

QWidget* DocumentePC::_pdf(const QString& eticheta, const QString& adresa)
{
    auto* b = new QPushButton(eticheta);
    b->setObjectName(u"pdf"_s);
    b->setProperty("rol", u"contur"_s);
    b->setIcon(ui::iconDin(ui::pictograme::document(), P::c(kRosu), 13));
    b->setToolTip(u"Deschide PDF-ul"_s);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(u"QPushButton { min-height: 24px; padding: 0 8px; font-size: 11px; }"_s);
    // The address is copied into the handler and passes through _deschide, so the age of the list
    // is judged at the click and not when the chip was made.
    connect(b, &QPushButton::clicked, this, [this, adresa] { neasteptat(_deschide(adresa)); });
    return b;
}

// Puts the column titles above the scroll area, so they stay in view while the rows move. An empty
// list gets a message in place of the table.
QWidget* DocumentePC::_facturi(const QList<FacturaEmisa>& facturi)
{
    if (facturi.isEmpty())
        return _gol(u"Nu avem încă facturi emise pentru contul tău."_s);
    auto* w = new QWidget;
    w->setObjectName(u"tabelFacturi"_s);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(24, 16, 24, 0);
    l->setSpacing(0);

    QList<QWidget*> capete;
    // Seven titles in the cell order randTabel expects; the last is blank but must be present to
    // reserve the chips' column.
    const QStringList titluri {u"FACTURA"_s, u"DATA"_s, u"SCADENȚA"_s, u"TOTAL"_s, u"REST"_s, u"STARE"_s, QString()};
    for (int i = 0; i < titluri.size(); ++i) {
        QLabel* c = etichetaCont(titluri[i], P::textStins, 11, 700);
        // From index 3 on (total, rest, state) the titles are aligned right, to stand over the
        // right-aligned amounts and pills.
        c->setAlignment((i >= 3 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        capete << c;
    }
    QWidget* cap = randTabel(capete, u"capTabel"_s);
    cap->setStyleSheet(u"QWidget#capTabel { border-bottom: 1px solid %1; }"_s.arg(P::c(P::linie).name()));
    // A plain QWidget needs this attribute to paint the border its style sheet gives it; the
    // invoice rows set it for the same reason.
    cap->setAttribute(Qt::WA_StyledBackground);
    l->addWidget(cap);

    auto* interior = new QWidget;
    interior->setObjectName(u"interiorDocumente"_s);
    auto* li = new QVBoxLayout(interior);
    li->setContentsMargins(0, 0, 0, 16);
    li->setSpacing(0);
    for (const FacturaEmisa& f : facturi) {
        // An absent rest is different from a rest of zero: it is shown as a grey dash, while a
        // present one is an amount, red if the invoice is "restanta".
        const std::optional<double> rest = restAfisat(f);
        auto* chipuri = new QWidget;
        auto* flux = new RandFlux(chipuri, 6, 6, Qt::AlignRight);
        flux->addWidget(_pdf(u"Factura"_s, f.url));
        // The cancellation chip appears only when it has an address; the invoice chip is
        // unconditional, and receipts add one chip apiece.
        if (!f.stornoUrl.isEmpty())
            flux->addWidget(_pdf(u"Stornare"_s, f.stornoUrl));
        for (const Chitanta& c : f.chitante)
            flux->addWidget(_pdf(u"Chitanța "_s + c.nr, c.url));
        QWidget* r = randTabel({celula(f.nr, P::text, false, 600), celula(_data(f.data), P::textSecundar),
                                celula(f.scadenta.isEmpty() ? u"—"_s : _data(f.scadenta), P::textSecundar),
                                celula(_bani(f.total, f.moneda), P::text, true),
                                celula(rest ? _bani(*rest, f.moneda) : u"—"_s,
                                       rest && f.stare == u"restanta" ? kRosu : (rest ? P::text : P::textStins), true),
                                _stare(f.stare), chipuri},
                               u"randFactura"_s);
        r->setProperty("nr", f.nr);
        r->setStyleSheet(u"QWidget#randFactura { border-bottom: 1px solid %1; }"_s.arg(P::c(P::linie).name()));
        r->setAttribute(Qt::WA_StyledBackground);
        li->addWidget(r);
    }
    li->addStretch(1);
    l->addWidget(derulareCont(u"derulareDocumente"_s, interior), 1);
    return w;
}

QWidget* DocumentePC::_simple(const QList<DocumentCont>& lista, bool contracte)
{
    if (lista.isEmpty())
        return _gol(u"Nimic aici încă."_s);
    auto* interior = new QWidget;
    interior->setObjectName(u"interiorDocumente"_s);
    auto* exterior = new QHBoxLayout(interior);
    exterior->setContentsMargins(24, 18, 24, 24);
    auto* coloana = new QWidget;
    // The column stops growing at 820 and the trailing spacer takes the surplus: in an area 1200
    // wide, 1152 remain inside the margins, 820 for the column and 332 empty on its right.
    coloana->setMaximumWidth(820);
    exterior->addWidget(coloana, 1);
    exterior->addStretch(0);
    auto* l = new QVBoxLayout(coloana);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    for (const DocumentCont& doc : lista) {
        // The condition groups as (contract or has a number). A contract has " nr. " in its title
        // even with an empty number; another document has it only when numbered.
        const QString titluDoc = contracte || !doc.nr.isEmpty() ? doc.titlu + u" nr. "_s + doc.nr : doc.titlu;
        const QString detalii = contracte ? doc.detalii : QString();
        // The address is copied into the row's handler, because `doc` belongs to a list that a
        // later reload replaces.
        auto* r = new RandClic([this, url = doc.url] { neasteptat(_deschide(url)); });
        r->setProperty("titlu", titluDoc);
        auto* rl = new QHBoxLayout(r);
        rl->setContentsMargins(16, 12, 16, 12);
        rl->setSpacing(14);
        rl->addWidget(new ui::Icon(contracte ? pictograme_cont::strangereMana() : ui::pictograme::document(),
                                   P::c(P::textSecundar), 22),
                      0, Qt::AlignVCenter);
        auto* texte = new QVBoxLayout;
        texte->setSpacing(3);
        QLabel* t = etichetaCont(titluDoc, P::text, 14, 700, true);
        t->setObjectName(u"titluDocument"_s);
        texte->addWidget(t);
        auto* sub = new DouaRanduri(detalii.isEmpty() ? _data(doc.data) : _data(doc.data) + u" · "_s + detalii,
                                    P::textStins, 12.5);
        sub->setObjectName(u"detaliiDocument"_s);
        sub->setToolTip(detalii);
        texte->addWidget(sub);
        rl->addLayout(texte, 1);
        auto* deschide = new QHBoxLayout;
        deschide->setSpacing(6);
        deschide->addWidget(new ui::Icon(ui::pictograme::document(), P::c(kRosu), 16));
        deschide->addWidget(etichetaCont(u"Deschide PDF"_s, P::textSecundar, 12.5, 600));
        rl->addLayout(deschide, 0);
        l->addWidget(r);
    }
    l->addStretch(1);
    return derulareCont(u"derulareDocumente"_s, interior);
}

// Starts a load and shows its outcome. The generation is raised before the request so that an
// older load still waiting can be told apart from this one. Clearing the error first brings back
// the previous list, or the spinner if there is none, while the request runs.
QCoro::Task<bool> DocumentePC::_citeste()
{
    ++generatie_;
    incarca_ = true;
    eroare_.reset();
    arata();
    bool reusit = false;
    try {
        auto t = raspunsActual(this, generatie_, citesteDocumente());
        std::optional<Documente> r = co_await t;
        // Nothing is touched on this path: the page may no longer exist, and if it does, incarca_
        // must stay true for the newer load to clear.
        if (!r)
            co_return false; // gone, or a newer load will tell
        raspuns_ = std::move(*r);
        // The version is part of the body's key, so raising it is what makes arata rebuild the
        // section.
        ++versiuneRaspuns_;
        // The age counts from the arrival of the reply. A failure skips this line, so a click on
        // an old link will try another reload.
        incarcatLa_ = ceas_();
        reusit = true;
    } catch (const ApiError& e) {
        eroare_ = e.mesaj; // the previous reply and its load time stay
    }
    incarca_ = false;
    arata();
    co_return reusit;
}

// Opens a link at once while the list is recent. With a list loaded at 1,000 ms and a click at
// 6,001,000 ms, the age is 6,000,000 ms, or 100 minutes, so the list is read again. The address in
// hand comes from the old list and is not opened after that; the user clicks the refreshed entry.
QCoro::Task<> DocumentePC::_deschide(QString adresa)
{
    if (adresa.isEmpty())
        co_return;
    if (linkuriValabile(ceas_() - incarcatLa_)) {
        co_await _deschideUrl(adresa);
        co_return;
    }
    // The page can be destroyed during the wait, for instance by leaving it, so the pointer is
    // tested before `this` is used again.
    QPointer<DocumentePC> eu(this);
    const bool reusit = co_await _citeste();
    if (eu && reusit)
        mesajPC(this, u"Lista a fost actualizată. Deschide din nou documentul."_s);
}

#include "moc_documente_pc.cpp"
