/*
 * Shows a customer's service requests on the left and a form for a new one on the right. A load
 * sets the state members and calls arata(), which rebuilds the header and the list only when the
 * text key of what they show has changed. The form is built once, in the constructor, so a reload
 * leaves typed text alone. A successful send clears part of the form and then awaits a new load,
 * so the new request comes back through the same path as a refresh. Both coroutines can outlive
 * the page, so they check for that before touching members after a wait.
 */
#include "desktop/cont/tichete_pc.h"

#include "desktop/cont/blocuri_cont_pc.h"
#include "desktop/tema_pc.h"
#include "ecrane/cont/pictograme_tichete.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "nucleu/state.h"
#include "ui/comutator.h"
#include "ui/desen.h"
#include "ui/pictograme.h"
#include "ui/rand_flux.h"

#include <QCompleter>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Opaque ARGB values. The green marks both a resolved request and the tick of a finished step.
constexpr quint32 kVerde = 0xFF4ADE80;
constexpr quint32 kAlbastru = 0xFF60A5FA;
constexpr quint32 kAmbra = 0xFFFBBF24;

// Any status other than the two tested here, an unknown one included, falls through to amber.
quint32 _culoareStare(const QString& status)
{
    if (status == u"rezolvat")
        return kVerde;
    if (status == u"vazut")
        return kAlbastru;
    return kAmbra;
}

// One request: closed, its description on two lines; open, whole, and a lighter border.
class CardTichet : public QFrame {
public:
    // The object name set here is what the style sheet in seteazaDeschis() selects on, and the
    // hover attribute makes the card repaint for its :hover rule.
    CardTichet(std::function<void()> laClic) : laClic_(std::move(laClic))
    {
        setObjectName(u"cardTichet"_s);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
    }
    // Swaps the two forms of the description and the border colours. Both labels stay null for a
    // request without text, hence the checks. Call it once after the labels are assigned, or both
    // would show together.
    void seteazaDeschis(bool deschis)
    {
        setProperty("deschis", deschis);
        setStyleSheet(u"QFrame#cardTichet { background: %1; border: 1px solid %2; border-radius: 12px; }"
                      " QFrame#cardTichet:hover, QFrame#cardTichet:focus { border-color: %3; }"_s.arg(
                          P::c(P::suprafata).name(), P::c(deschis ? P::margineFocus : P::linie).name(),
                          P::c(deschis ? P::textStins : P::margineFocus).name()));
        if (scurt)
            scurt->setVisible(!deschis);
        if (intreg)
            intreg->setVisible(deschis);
    }
    DouaRanduri* scurt = nullptr;
    QLabel* intreg = nullptr;

protected:
    // The release counts only inside the card, so dragging the pointer off before letting go
    // cancels the click.
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (rect().contains(e->position().toPoint()) && laClic_)
            laClic_();
    }
    // Gives the keyboard the same action as a click; other keys go on to the base class so that
    // normal focus handling still works.
    void keyPressEvent(QKeyEvent* e) override
    {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) && laClic_)
            laClic_();
        else
            QFrame::keyPressEvent(e);
    }

private:
    std::function<void()> laClic_;
};

// A label over a field of the form.
QWidget* campCu(const QString& eticheta, QWidget* camp, QLabel** etichetaIesire = nullptr)
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(5);
    QLabel* e = etichetaCont(eticheta, P::textSecundar, 12.5, 600, true);
    e->setBuddy(camp);
    l->addWidget(e);
    l->addWidget(camp);
    if (etichetaIesire)
        *etichetaIesire = e;
    return w;
}

} // namespace

// The first of each pair is the key kept in tip_ and sent with the request, the second is the text
// on the chip. The form lays the chips out in this order, and _card() uses the keys to tell known
// types from unknown ones.
const QList<std::pair<QString, QString>>& TicheteePC::tipuri()
{
    static const QList<std::pair<QString, QString>> t {{u"reparatie"_s, u"Problemă / defecțiune"_s},
                                                       {u"garantie"_s, u"Garanție"_s},
                                                       {u"instalare"_s, u"Instalare nouă"_s},
                                                       {u"mentenanta"_s, u"Mentenanță"_s}};
    return t;
}

// Text that does not parse as a moment is returned unchanged, so the user still sees it. A time of
// exactly 00:00 is taken as "no time given": 09:30 yields the day followed by " 09:30", midnight
// yields the day alone.
QString TicheteePC::_data(const QString& text)
{
    const std::optional<QDateTime> m = texte_tichete::moment(text);
    if (!m)
        return text;
    QString r = ziText(*m);
    if (m->time().hour() != 0 || m->time().minute() != 0)
        r += u' ' + m->time().toString(u"HH:mm"_s);
    return r;
}

TicheteePC::TicheteePC(AppState& stare, QWidget* parinte) : QWidget(parinte), stare_(stare)
{
    setObjectName(u"ticheteePC"_s);
    setStyleSheet(u"QWidget#ticheteePC, QScrollArea#derulareTichete, QWidget#qt_scrollarea_viewport,"
                  " QWidget#interiorTichete { background: %1; }"_s.arg(P::c(P::fundal).name()));
    col_ = new QVBoxLayout(this);
    col_->setContentsMargins(0, 0, 0, 0);
    col_->setSpacing(0);
    // Made once and before the first arata(), because construiesteAntet() moves this same button
    // from one header to the next.
    reincarca_ = new IconPC(ui::iconDin(ui::pictograme::reimprospatare(), P::c(P::text), 17), u"Reîncarcă"_s,
                            [this] { neasteptat(_citeste()); });
    reincarca_->setObjectName(u"reincarca"_s);

    auto* jos = new QHBoxLayout;
    jos->setContentsMargins(0, 0, 0, 0);
    jos->setSpacing(0);
    auto* stanga = new QWidget;
    gazdaLista_ = new QVBoxLayout(stanga);
    gazdaLista_->setContentsMargins(0, 0, 0, 0);
    jos->addWidget(stanga, 1);
    jos->addWidget(_formular(), 0);
    // The header does not exist yet; construiesteAntet() inserts it at index 0, above this row.
    col_->addLayout(jos, 1);

    arata();
    neasteptat(_citeste());
}

// The subtitle doubles as the key: if it is unchanged, the header stays. With five requests of
// which two are "rezolvat" it reads "5 cereri · 3 deschise"; during a load it is the loading text.
void TicheteePC::construiesteAntet()
{
    QString subtitlu = u"Se încarcă…"_s;
    if (!incarca_) {
        const auto deschise = std::count_if(lista_.begin(), lista_.end(), [](const Tichet& t) { return t.status != u"rezolvat"; });
        subtitlu = QString::number(lista_.size()) + u" cereri · "_s + QString::number(deschise) + u" deschise"_s;
    }
    if (antet_ && subtitlu == cheieAntet_)
        return;
    cheieAntet_ = subtitlu;
    if (antet_) {
        // The button must leave the old header first, or it would be deleted along with it.
        reincarca_->setParent(nullptr);
        antet_->hide();
        col_->removeWidget(antet_);
        antet_->deleteLater();
    }
    antet_ = new AntetPC(titlu, nullptr, subtitlu, {reincarca_});
    col_->insertWidget(0, antet_);
    antet_->show();
    // Taking the parent away hid the button, so it has to be shown again explicitly.
    reincarca_->show();
}

// Picks spinner, error or list, in that order, and skips the rebuild when the key matches the body
// on screen. The spinner appears only when there is nothing to show yet: a reload over a filled
// list keeps the key "lista:N", so the cards and the scroll position stay until the reply arrives.
void TicheteePC::arata()
{
    construiesteAntet();
    QString cheie;
    if (incarca_ && lista_.isEmpty())
        cheie = u"incarcare"_s;
    else if (eroare_)
        cheie = u"eroare:"_s + *eroare_;
    else
        cheie = u"lista:"_s + QString::number(versiune_);
    if (corp_ && cheie == cheieCorp_)
        return;
    cheieCorp_ = cheie;
    // These are plain pointers to cards owned by the old body, so they are dropped before that
    // body is replaced.
    carduri_.clear();
    // These branches must test the same conditions in the same order as the key above, otherwise a
    // key would stand for the wrong body.
    if (incarca_ && lista_.isEmpty())
        inlocuiesteCorp(gazdaLista_, corp_, corpIncarcare());
    else if (eroare_)
        inlocuiesteCorp(gazdaLista_, corp_, corpEroare(*eroare_));
    else
        inlocuiesteCorp(gazdaLista_, corp_, _lista());
}

QWidget* TicheteePC::_lista()
{
    if (lista_.isEmpty()) {
        auto* w = new QWidget;
        w->setObjectName(u"gol"_s);
        auto* l = new QVBoxLayout(w);
        l->addStretch(1);
        for (const QString& t : {u"Nu ai trimis încă nicio cerere."_s, u"Folosește formularul din dreapta."_s}) {
            QLabel* e = etichetaCont(t, P::textStins, 13.5);
            e->setObjectName(u"textGol"_s);
            e->setAlignment(Qt::AlignCenter);
            l->addWidget(e);
        }
        l->addStretch(1);
        return w;
    }
    auto* interior = new QWidget;
    interior->setObjectName(u"interiorTichete"_s);
    auto* l = new QVBoxLayout(interior);
    l->setContentsMargins(24, 18, 24, 24);
    l->setSpacing(10);
    // Cards are appended in list order, so one index addresses lista_, carduri_ and deschis_
    // alike.
    for (int i = 0; i < lista_.size(); ++i) {
        QWidget* c = _card(lista_[i], i);
        carduri_ << c;
        l->addWidget(c);
    }
    l->addStretch(1);
    return derulareCont(u"derulareTichete"_s, interior);
}

// Builds one card from a request. Optional parts (description, steps, invoice) add no widget when
// absent. The index is captured for the click, which holds because a new list always gets new
// cards.
QWidget* TicheteePC::_card(const Tichet& t, int index)
{
    auto* card = new CardTichet([this, index] { comutaCard(index); });
    card->setProperty("id", t.id);
    auto* l = new QVBoxLayout(card);
    l->setContentsMargins(16, 12, 16, 12);
    l->setSpacing(6);
    const quint32 culoare = _culoareStare(t.status);

    auto* rand = new QHBoxLayout;
    rand->setSpacing(8);
    // pictogramaTip() is asked only about types listed in tipuri(); any other type gets the
    // general ticket icon.
    const bool cunoscut = std::any_of(tipuri().begin(), tipuri().end(), [&t](const auto& p) { return p.first == t.tip; });
    rand->addWidget(new ui::Icon(pictograme_tichete::tip(cunoscut ? pictogramaTip(t.tip) : PictogramaTichet::Tichet),
                                 P::c(culoare), 18),
                    0, Qt::AlignVCenter);
    QLabel* nume = etichetaCont(t.tipNume, P::text, 14, 700);
    nume->setObjectName(u"tipNume"_s);
    rand->addWidget(nume, 0, Qt::AlignVCenter);
    QLabel* id = etichetaCont(u"#"_s + t.id, P::textStins, 11.5);
    id->setObjectName(u"idTichet"_s);
    // setStyleSheet() replaces the whole sheet, so the label's existing style is put in front of
    // the addition.
    id->setStyleSheet(id->styleSheet() + u" font-family: monospace;"_s);
    rand->addWidget(id, 0, Qt::AlignVCenter);
    rand->addStretch(1);
    QLabel* pastila = etichetaCont(t.statusNume, culoare, 11.5, 700);
    pastila->setObjectName(u"pastila"_s);
    QColor fundal = P::c(culoare);
    fundal.setAlphaF(0.14);
    // The colour goes through cssCuloare() because QColor::name() would drop the 14% alpha and
    // paint a solid pill.
    pastila->setStyleSheet(pastila->styleSheet()
                           + u" background: %1; border-radius: 8px; padding: 2px 8px;"_s.arg(cssCuloare(fundal)));
    rand->addWidget(pastila, 0, Qt::AlignVCenter);
    l->addLayout(rand);

    QStringList parti {u"trimis "_s + _data(t.data)};
    if (!t.programatLa.isEmpty())
        parti << u"programat "_s + _data(t.programatLa);
    if (!t.locatie.isEmpty())
        parti << t.locatie;
    QLabel* gri = etichetaCont(parti.join(u" · "_s), P::textStins, 12.5, 400, true);
    gri->setObjectName(u"linieGri"_s);
    l->addWidget(gri);

    if (!t.text.isEmpty()) {
        card->scurt = new DouaRanduri(t.text, P::textSecundar, 13);
        card->scurt->setObjectName(u"textScurt"_s);
        l->addWidget(card->scurt);
        card->intreg = etichetaCont(t.text, P::textSecundar, 13, 400, true);
        card->intreg->setObjectName(u"textIntreg"_s);
        l->addWidget(card->intreg);
    }

    if (t.pasi) {
        auto* pasi = new QWidget;
        pasi->setObjectName(u"pasi"_s);
        auto* flux = new RandFlux(pasi, 14, 4);
        for (const PasTichet& p : *t.pasi) {
            // Steps not yet done are left out, so the row shows progress so far and not the whole
            // route.
            if (!p.ok)
                continue;
            auto* pas = new QWidget;
            pas->setObjectName(u"pas"_s);
            auto* pl = new QHBoxLayout(pas);
            pl->setContentsMargins(0, 0, 0, 0);
            pl->setSpacing(4);
            pl->addWidget(new ui::Icon(ui::pictograme::bifa(), P::c(kVerde), 12), 0, Qt::AlignVCenter);
            QLabel* e = etichetaCont(p.d.isEmpty() ? p.t : p.t + u' ' + _data(p.d), P::textStins, 12);
            e->setObjectName(u"textPas"_s);
            pl->addWidget(e, 0, Qt::AlignVCenter);
            flux->addWidget(pas);
        }
        l->addWidget(pasi);
    }

    if (t.factura) {
        const FacturaTichet f = *t.factura;
        auto* b = new QPushButton(u"🧾 Factura "_s + f.nr + u" · "_s + (f.achitata ? u"achitată"_s : u"de plată"_s)
                                  + u" (deschide PDF)"_s);
        b->setObjectName(u"factura"_s);
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(u"QPushButton { text-align: left; border: none; background: transparent; padding: 2px 0; color: %1; font-size: 12.5px; }"
                         " QPushButton:focus { text-decoration: underline; }"_s.arg(P::c(P::butonText).name()));
        // The address is copied into the handler, so the button does not depend on lista_. An
        // empty address makes the click do nothing.
        connect(b, &QPushButton::clicked, this, [url = f.url] {
            if (!url.isEmpty())
                neasteptat(_deschideUrl(url));
        });
        l->addWidget(b, 0, Qt::AlignLeft);
    }
    // Must come after both description labels are set; it also reopens the remembered card when
    // the list is rebuilt.
    card->seteazaDeschis(deschis_ == index);
    return card;
}

// At most one card is open. With card 2 open, a click on 4 closes 2 and opens 4; a second click on
// 4 leaves none open. Only the cards that change are restyled, and none is rebuilt, so the card
// whose event is being handled stays alive.
void TicheteePC::comutaCard(int index)
{
    const std::optional<int> inainte = deschis_;
    deschis_ = deschis_ == index ? std::nullopt : std::optional<int>(index);
    for (int i = 0; i < carduri_.size(); ++i)
        if (i == index || (inainte && i == *inainte))
            static_cast<CardTichet*>(carduri_[i])->seteazaDeschis(deschis_ == i);
}

// Creates the form's widgets and stores the ones that later calls read or change. Called once by
// the constructor.
QWidget* TicheteePC::_formular()
{
    auto* panou = new QFrame;
    panou->setObjectName(u"formularTichet"_s);
    panou->setFixedWidth(latimeFormular);
    panou->setStyleSheet(u"QFrame#formularTichet { border-left: 1px solid %1; background: %2; }"_s.arg(
        P::c(P::linie).name(), P::c(P::fundal).name()));
    auto* interior = new QWidget;
    interior->setObjectName(u"interiorTichete"_s);
    auto* l = new QVBoxLayout(interior);
    l->setContentsMargins(22, 18, 22, 22);
    l->setSpacing(12);

    QLabel* t = etichetaCont(u"Cerere nouă"_s, P::text, 16, 700);
    t->setObjectName(u"titluFormular"_s);
    l->addWidget(t);
    QLabel* sub = etichetaCont(u"Ajunge direct la echipa Ostrel; primești notificare când e preluată."_s, P::textStins, 12, 400, true);
    l->addWidget(sub);

    auto* filtre = new QWidget;
    filtre->setObjectName(u"tipuri"_s);
    auto* flux = new RandFlux(filtre, FiltruPC::spatiuDupa, FiltruPC::spatiuDupa);
    for (const auto& [cheie, eticheta] : tipuri()) {
        auto* f = new FiltruPC(eticheta, cheie == tip_, [this, c = cheie] { alegeTip(c); });
        f->setProperty("tip", cheie);
        filtre_ << f;
        flux->addWidget(f);
    }
    l->addWidget(filtre);

    descriere_ = new QPlainTextEdit;
    descriere_->setObjectName(u"descriere"_s);
    // Tab moves on to the next field instead of typing a tab character.
    descriere_->setTabChangesFocus(true);
    const int linie = descriere_->fontMetrics().lineSpacing();
    // The field grows from four to eight text lines plus 16 pixels: at a line spacing of 17 that
    // is 84 to 152.
    descriere_->setMinimumHeight(4 * linie + 16);
    descriere_->setMaximumHeight(8 * linie + 16);
    connect(descriere_, &QPlainTextEdit::textChanged, this, [this] {
        const QString s = descriere_->toPlainText();
        // QPlainTextEdit has no length limit of its own, so longer text is cut here.
        // setPlainText() fires this signal again, but the cut text is no longer too long and the
        // second pass stops. It also sends the cursor to the start, hence the move to the end.
        if (s.size() > maximDescriere) {
            descriere_->setPlainText(s.left(maximDescriere));
            descriere_->moveCursor(QTextCursor::End);
        }
    });
    l->addWidget(campCu(descriereTip(tip_), descriere_, &etichetaDescriere_));

    echipament_ = new QLineEdit;
    echipament_->setObjectName(u"echipament"_s);
    modelSugestii_ = new QStringListModel(this);
    auto* completare = new QCompleter(modelSugestii_, echipament_);
    // sugestii() has already chosen the entries for the typed text, so the completer shows them
    // all instead of filtering by prefix again.
    completare->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    echipament_->setCompleter(completare);
    const auto reface = [this, completare](const QString& text) {
        modelSugestii_->setStringList(sugestii());
        if (echipament_->hasFocus() && !modelSugestii_->stringList().isEmpty() && text == echipament_->text())
            completare->complete();
    };
    // textEdited fires for typing only, not for changes made by code, so code that clears the
    // field must refresh the suggestions itself.
    connect(echipament_, &QLineEdit::textEdited, this, reface);
    modelSugestii_->setStringList(sugestii());
    blocEchipament_ = campCu(u"Camera / echipamentul (opțional)"_s, echipament_);
    l->addWidget(blocEchipament_);

    adresa_ = new QLineEdit;
    adresa_->setObjectName(u"adresa"_s);
    adresa_->setMaxLength(300);
    l->addWidget(campCu(u"Adresa / locația (opțional)"_s, adresa_));
    telefon_ = new QLineEdit;
    telefon_->setObjectName(u"telefon"_s);
    telefon_->setMaxLength(30);
    l->addWidget(campCu(u"Telefon de contact (dacă diferă de cel din cont)"_s, telefon_));

    urgent_ = new ui::RandComutator(ui::pictograme::exclamare(), u"Urgent"_s,
                                    u"Pentru cazuri care nu pot aștepta. Pentru alarme active sună-ne."_s, false, true);
    urgent_->setObjectName(u"urgent"_s);
    connect(urgent_, &ui::RandComutator::comutat, this, [this](bool) { actualizeazaFormular(); });
    l->addWidget(urgent_);

    trimiteBtn_ = new QPushButton(u"Trimite cererea"_s);
    trimiteBtn_->setObjectName(u"trimite"_s);
    trimiteBtn_->setProperty("rol", u"principal"_s);
    trimiteBtn_->setFixedHeight(42);
    trimiteBtn_->setCursor(Qt::PointingHandCursor);
    connect(trimiteBtn_, &QPushButton::clicked, this, [this] { neasteptat(_trimiteCerere()); });
    l->addWidget(trimiteBtn_);
    l->addStretch(1);

    auto* pl = new QVBoxLayout(panou);
    // One pixel is kept free on the left for the panel's border line.
    pl->setContentsMargins(1, 0, 0, 0);
    pl->addWidget(derulareCont(u"derulareFormular"_s, interior));
    // Has to come last: it uses the chips, labels, switch and send button without null checks.
    actualizeazaFormular();
    return panou;
}

// Reads the camera list afresh at each call, so cameras added since the page opened are offered
// too. Null entries are skipped, and a missing field counts as empty text.
QStringList TicheteePC::sugestii() const
{
    QStringList nume;
    for (const CameraPtr& c : stare_.camere())
        if (c)
            nume << c->nume();
    return sugestiiEchipament(nume, echipament_ ? echipament_->text() : QString(), maximSugestii);
}

void TicheteePC::alegeTip(const QString& tip)
{
    tip_ = tip;
    actualizeazaFormular();
}

// Derives the look of the form from tip_, the urgent switch and trimite_. Call it after changing
// any of them; it can be repeated freely. The equipment field is hidden for a new installation.
void TicheteePC::actualizeazaFormular()
{
    for (FiltruPC* f : filtre_)
        f->seteazaSelectat(f->property("tip").toString() == tip_);
    etichetaDescriere_->setText(descriereTip(tip_));
    blocEchipament_->setVisible(tip_ != u"instalare");
    const QColor brand = P::c(P::brand);
    urgent_->seteazaCulori(urgent_->pornit() ? brand : P::c(P::text), urgent_->pornit() ? brand : P::c(P::textStins));
    trimiteBtn_->setEnabled(!trimite_);
    trimiteBtn_->setText(trimite_ ? u"Se trimite…"_s : u"Trimite cererea"_s);
}

// Runs synchronously up to the wait, so the loading state is on screen before the caller
// continues. The raised generation number goes with the request, to tell this load from a later
// one.
QCoro::Task<> TicheteePC::_citeste()
{
    ++generatie_;
    incarca_ = true;
    eroare_.reset();
    arata();
    QPointer<TicheteePC> eu(this);
    try {
        auto t = raspunsActual(this, generatie_, citesteTichete());
        std::optional<QList<Tichet>> r = co_await t;
        // An empty result means this reply is not to be shown, so the call ends without changing
        // any state.
        if (!r)
            co_return;
        lista_ = std::move(*r);
        // The new number changes the key in arata(); without it the old cards would stay on
        // screen.
        ++versiune_;
        // The open card is remembered by position. If the list shrinks from five to three,
        // position 4 is forgotten while position 2 stays open.
        if (deschis_ && *deschis_ >= lista_.size())
            deschis_.reset();
    } catch (const ApiError& e) {
        // The exception may arrive after the page is destroyed, so the guarded pointer is tested
        // before any member is used.
        if (!eu)
            co_return;
        eroare_ = e.mesaj; // the list of the last load stays, and the header counts it
    }
    incarca_ = false;
    arata();
}

// Sends the form, then reloads the list. trimite_ blocks a second send and disables the button
// until the reload is over. After a failure the fields keep their content, so the user can try
// again.
QCoro::Task<> TicheteePC::_trimiteCerere()
{
    if (trimite_)
        co_return;
    // Spaces and line breaks at the ends do not count towards the minimum, though the text is sent
    // as typed.
    if (descriere_->toPlainText().trimmed().size() < minimDescriere) {
        mesajPC(this, u"Descrie pe scurt ce trebuie făcut."_s, true);
        co_return;
    }
    trimite_ = true;
    actualizeazaFormular();
    CerereTichet c;
    c.tip = tip_;
    c.descriere = descriere_->toPlainText();
    c.locatie = adresa_->text();
    c.telefon = telefon_->text();
    c.echipament = echipament_->text();
    c.urgent = urgent_->pornit();
    QPointer<TicheteePC> eu(this);
    try {
        auto t = raspunsActual(this, trimiteTichetScurt(c));
        const std::optional<QString> mesaj = co_await t;
        if (!mesaj)
            co_return;
        mesajPC(this, *mesaj);
        // Only the description, the equipment and the urgent switch are reset; type, address and
        // phone stay for a further request.
        descriere_->clear();
        echipament_->clear();
        // clear() does not emit textEdited, so the suggestions are rebuilt here for the empty
        // field.
        modelSugestii_->setStringList(sugestii());
        urgent_->seteazaPornit(false);
        actualizeazaFormular();
        // _citeste() handles its own ApiError, so a failed reload shows in the list and is not
        // reported as a failed send.
        co_await _citeste();
    } catch (const ApiError& e) {
        if (!eu)
            co_return;
        mesajPC(this, e.mesaj, true);
    }
    // The page may also have gone during the reload, so it is tested once more before the button
    // is released.
    if (!eu)
        co_return;
    trimite_ = false;
    actualizeazaFormular();
}

#include "moc_tichete_pc.cpp"
