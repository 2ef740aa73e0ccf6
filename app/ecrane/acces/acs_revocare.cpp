/*
 * Lets the user tick persons, choose a kind of withdrawal, give a reason and send it, then shows
 * the journal that came back. Requests go through _cere, which sets ocupat_, awaits the answer,
 * replaces the lists and rebuilds the page; _trimite validates and confirms first, then calls
 * _cere with "revoca". The widgets are made once in faContinut, and the refa... methods only fill
 * them again from the members, so a change goes into the member first and the matching refa...
 * call follows. Ticks live in alese_, not in the rows, which are thrown away at each refill.
 */
#include "ecrane/acces/acs_revocare.h"

#include "ecrane/acces/pictograme_acces.h"
#include "ecrane/acces/randuri_acces.h"
#include "nucleu/acces/revocare.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "ui/camp.h"
#include "ui/cautare_animata.h"
#include "ui/coloana.h"
#include "ui/dialoguri.h"
#include "ui/incarcare.h"
#include "ui/mesaje.h"
#include "ui/rand_flux.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace {
constexpr quint32 kVerde = 0xFF22C55E;

// The last return serves any key not listed above, among them "suspenda", the kind a new page
// starts with.
ui::Pictograma iconFel(const QString& ce)
{
    if (ce == u"reactiveaza")
        return pictograme_acces::redareCerc();
    if (ce == u"card")
        return pictograme_acces::cardTaiat();
    if (ce == u"pin")
        return pictograme_acces::pin();
    if (ce == u"tot")
        return pictograme_acces::persoanaMinus();
    return pictograme_acces::pauzaCerc();
}

// A chip of a terminal: its name beside its online dot.
QWidget* chipTerminal(const QJsonObject& t)
{
    auto* w = new QFrame;
    w->setObjectName(QStringLiteral("terminal"));
    // The rule names the chip by its id because QLabel is itself a QFrame: a plain QFrame rule
    // would draw the border and background round the name inside as well.
    w->setStyleSheet(QStringLiteral("QFrame#terminal { background: %1; border: 1px solid %2; border-radius: 14px; }")
                         .arg(ui::culoareCss(ui::kCard()), ui::culoareCss(ui::kLine())));
    const bool online = json::adevarat(t.value(QLatin1String("online")));
    w->setProperty("online", online);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(10, 6, 12, 6);
    l->setSpacing(6);
    auto* punct = new QWidget;
    punct->setObjectName(QStringLiteral("punct"));
    punct->setFixedSize(10, 10);
    punct->setStyleSheet(QStringLiteral("background: %1; border-radius: 5px;")
                             .arg(ui::culoareCss(online ? QColor::fromRgba(kVerde) : ui::kMut())));
    l->addWidget(punct);
    QLabel* n = ui::etichetaText(json::text(t.value(QLatin1String("nume"))), ui::stil(12, 600, 0, ui::kTxt()));
    n->setObjectName(QStringLiteral("numeTerminal"));
    l->addWidget(n);
    return w;
}
} // namespace

AcsRevocareScreen::AcsRevocareScreen(QWidget* parinte) : ui::Pagina(QStringLiteral("Revocare acces"), {}, parinte)
{
    setObjectName(QStringLiteral("AcsRevocareScreen"));
    citeste_ = new QPushButton;
    citeste_->setObjectName(QStringLiteral("citeste"));
    citeste_->setProperty("rol", QStringLiteral("text"));
    citeste_->setToolTip(QStringLiteral("Citește de pe terminale"));
    citeste_->setAccessibleName(QStringLiteral("Citește de pe terminale"));
    citeste_->setIcon(ui::iconDin(ui::pictograme::reimprospatare(), ui::kTxt(), 22));
    citeste_->setFixedSize(40, 40);
    citeste_->setCursor(Qt::PointingHandCursor);
    // ocupat_ is tested here as well as in the button's enabled state, so a click cannot start a
    // second request beside a running one.
    connect(citeste_, &QPushButton::clicked, this, [this] {
        if (!ocupat_)
            neasteptat(_cere(QStringLiteral("citeste")));
    });
    adaugaActiune(citeste_);

    schelet_ = new ui::ScheletLista(8);
    schelet_->setObjectName(QStringLiteral("schelet"));
    adauga(schelet_);
    textEroare_ = ui::etichetaText(QString(), ui::stil(14, 500, 0, ui::kMut()), Qt::AlignCenter);
    textEroare_->setObjectName(QStringLiteral("eroare"));
    textEroare_->setWordWrap(true);
    textEroare_->setContentsMargins(16, 32, 16, 0);
    adauga(textEroare_);
    continut_ = faContinut();
    adauga(continut_);

    // Comes after faContinut, because it dereferences the widgets made there. With incarcare_
    // still true it shows the skeleton and hides the rest before the first request starts.
    reconstruieste();
    neasteptat(_cere(QStringLiteral("lista")));
}

AcsRevocareScreen::~AcsRevocareScreen() = default;

QWidget* AcsRevocareScreen::faContinut()
{
    auto* c = new QWidget;
    auto* l = new QVBoxLayout(c);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);

    terminaleW_ = new QWidget;
    terminaleW_->setObjectName(QStringLiteral("terminale"));
    // The layout is attached to terminaleW_ by its parent argument and not kept in a member;
    // refaTerminale gets it back through terminaleW_->layout().
    new RandFlux(terminaleW_, 8, 8);
    l->addWidget(terminaleW_);

    ui::CautareAnimata::Optiuni o;
    o.indiciu = QStringLiteral("Caută după nume sau număr");
    // Typing comes in through the same setter that code calls, so cautare_ and the rows change in
    // one place.
    o.laSchimbare = [this](const QString& t) { seteazaCautare(t); };
    o.icon = ui::pictograme::lupa();
    cautareW_ = new ui::CautareAnimata(std::move(o));
    cautareW_->setObjectName(QStringLiteral("cautare"));
    l->addWidget(cautareW_);

    auto* persoane = new QWidget;
    persoane->setObjectName(QStringLiteral("persoane"));
    persoaneL_ = new QVBoxLayout(persoane);
    persoaneL_->setContentsMargins(0, 0, 0, 0);
    persoaneL_->setSpacing(0);
    l->addWidget(persoane);

    l->addSpacing(6);
    l->addWidget(acces_ui::etichetaNumita(QStringLiteral("Ce se revocă"), ui::stil(15, 700, 0, ui::kTxt()), "antetFel"));
    auto* feluri = new QWidget;
    auto* rf = new RandFlux(feluri, 8, 8);
    // One chip for each kind in the table. The key is kept as a property, which refaFel reads to
    // find the chosen chip, and is copied into the click handler, so the handler does not depend
    // on the loop's reference.
    for (const acces::FelRevocare& f : acces::feluriRevocare()) {
        auto* b = new QPushButton(f.eticheta);
        b->setObjectName(QStringLiteral("fel_") + f.cheie);
        b->setProperty("rol", QStringLiteral("chip"));
        b->setProperty("cheie", f.cheie);
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setIconSize(QSize(18, 18));
        connect(b, &QPushButton::clicked, this, [this, k = f.cheie] { seteazaFel(k); });
        rf->addWidget(b);
        feluri_ << b;
    }
    l->addWidget(feluri);
    descriere_ = acces_ui::etichetaNumita(QString(), ui::stil(12, 400, 0, ui::kMut()), "descriere");
    l->addWidget(descriere_);

    ui::Camp* camp = ui::camp(QStringLiteral("Motivul (rămâne în jurnal)"));
    camp->setObjectName(QStringLiteral("campMotiv"));
    motiv_ = camp->linie();
    motiv_->setObjectName(QStringLiteral("motiv"));
    motiv_->setMaxLength(acces::motivMaxim);
    l->addWidget(camp);

    revoca_ = new QPushButton;
    revoca_->setObjectName(QStringLiteral("revoca"));
    revoca_->setProperty("rol", QStringLiteral("plin"));
    revoca_->setCursor(Qt::PointingHandCursor);
    revoca_->setFixedHeight(48);
    revoca_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Always the brand colour, as a filled button of the theme; a full removal says so in
    // its label and its confirmation.
    revoca_->setStyleSheet(QStringLiteral("QPushButton { min-height: 48px; max-height: 48px; }"));
    // The button has no text of its own; a layout inside it holds the icon, the spinner and the
    // label, centred by the stretches at both ends. These children let the mouse through,
    // otherwise a click on the label would not reach the button. The accessible name is set in
    // refaButon, since the button itself has no text to read out.
    auto* lr = new QHBoxLayout(revoca_);
    lr->setContentsMargins(16, 0, 16, 0);
    lr->setSpacing(8);
    lr->addStretch();
    iconRevoca_ = new ui::Icon(iconFel(ce_), Qt::white, 20);
    iconRevoca_->setAttribute(Qt::WA_TransparentForMouseEvents);
    lr->addWidget(iconRevoca_);
    spinner_ = new ui::Incarcare(18, Qt::white);
    spinner_->setAttribute(Qt::WA_TransparentForMouseEvents);
    spinner_->hide();
    lr->addWidget(spinner_);
    etichetaRevoca_ = ui::etichetaText(QString(), ui::stil(16, 700, 0, Qt::white));
    etichetaRevoca_->setObjectName(QStringLiteral("etichetaRevoca"));
    etichetaRevoca_->setAttribute(Qt::WA_TransparentForMouseEvents);
    lr->addWidget(etichetaRevoca_);
    lr->addStretch();
    connect(revoca_, &QPushButton::clicked, this, [this] {
        if (!ocupat_)
            neasteptat(_trimite());
    });
    l->addSpacing(4);
    l->addWidget(revoca_);

    auto* jurnal = new QWidget;
    jurnal->setObjectName(QStringLiteral("jurnal"));
    jurnalL_ = new QVBoxLayout(jurnal);
    jurnalL_->setContentsMargins(0, 8, 0, 0);
    jurnalL_->setSpacing(0);
    l->addWidget(jurnal);
    return c;
}

QString AcsRevocareScreen::motiv() const { return motiv_->text(); }

void AcsRevocareScreen::seteazaCautare(const QString& text)
{
    // The field tells only of what the user typed; a text set from here is set in it too.
    if (cautareW_->controler()->text() != text)
        cautareW_->controler()->setText(text);
    cautare_ = text;
    refaPersoane();
}

// Keeps alese_ and the visible row in step, whether the change comes from a row or from code.
// Adding tests for the key first, so ticking twice leaves one entry and the order of the first
// ticking stays. For example, ticking A, B and A again gives A, B; unticking A then leaves B.
void AcsRevocareScreen::seteazaBifat(const QString& cheie, bool bifat)
{
    if (bifat && !alese_.contains(cheie))
        alese_ << cheie;
    else if (!bifat)
        alese_.removeAll(cheie);
    // setChecked emits toggled, which calls this method again with the same values. That inner
    // call finds alese_ already changed and the row already in the wanted state, so it stops
    // there. A person hidden by the filter has no row, and then only alese_ changes.
    for (auto* r : continut_->findChildren<QPushButton*>(QStringLiteral("persoana_") + cheie))
        if (r->isChecked() != bifat)
            r->setChecked(bifat);
    // Only the count on the button is refreshed. Refilling the rows here would remove the row
    // whose toggled signal may be running this call.
    refaButon();
}

void AcsRevocareScreen::seteazaFel(const QString& ce)
{
    // The key is taken from the kind that was looked up, not from the argument, so ce_ matches the
    // entry whose label and description are shown.
    ce_ = acces::felRevocare(ce).cheie;
    refaFel();
    refaButon();
}

void AcsRevocareScreen::seteazaMotiv(const QString& motiv) { motiv_->setText(motiv); }

// Both parameters are taken by value and so live in the coroutine frame; op is read again after
// the await, when a caller's string could be gone.
QCoro::Task<> AcsRevocareScreen::_cere(QString op, QJsonObject extra)
{
    // Set and shown before the request starts, so both buttons are disabled and the spinner turns
    // during the whole await.
    ocupat_ = true;
    reconstruieste();
    try {
        auto t = raspunsActual(this, acces::cereRevocare(op, std::move(extra)));
        const std::optional<acces::StareRevocare> r = co_await t;
        // An empty result ends the coroutine before it touches the page again.
        if (!r)
            co_return;
        // An ApiError leaves the try block at the await, so the members below change only after a
        // successful answer. That is why a failed request keeps the lists, the ticks and the
        // reason.
        terminale_ = r->terminale;
        persoane_ = r->persoane;
        jurnal_ = r->jurnal;
        eroare_.reset();
        // Has to follow the new persoane_, since the ticks are checked against the persons of this
        // answer.
        alese_ = acces::aleseRamase(alese_, persoane_);
        const QString mesaje = r->mesaje.join(u'\n');
        if (!mesaje.isEmpty())
            ui::mesaj(this, mesaje);
        // Ticks and reason are spent once the withdrawal was accepted; emptying them keeps the
        // next click from repeating it for the same persons.
        if (op == u"revoca") {
            alese_.clear();
            motiv_->clear();
        }
    } catch (const ApiError& e) {
        // Only the first reading has nothing to fall back on, so its error takes the place of the
        // content. For the other requests the page stays and the error is a passing message.
        if (op == u"lista")
            eroare_ = e.mesaj;
        else
            ui::mesaj(this, e.mesaj, {.eroare = true});
    }
    // Both flags are lowered on success and on an ApiError alike, and before the rebuild, which
    // reads them to choose the view and enable the buttons.
    incarcare_ = false;
    ocupat_ = false;
    reconstruieste();
    Q_EMIT terminat();
}

QCoro::Task<> AcsRevocareScreen::_trimite()
{
    QPointer<AcsRevocareScreen> eu(this);
    // Checked before the question, so the user is not asked to confirm something that would then
    // be refused.
    if (const std::optional<QString> e = acces::valideazaRevocare(int(alese_.size()), motiv())) {
        ui::mesaj(this, *e, {.eroare = true});
        co_return;
    }
    // Copied before the await: the kind that is sent is then the one named in the confirmation,
    // even if ce_ changes while the question is open.
    const QString ce = ce_;
    auto intrebare = ui::confirma(this, acces::titluConfirmare(ce), acces::textConfirmare(ce, int(alese_.size())),
                                  acces::felRevocare(ce).eticheta, QString::fromUtf8("Renunță"));
    const bool da = co_await intrebare;
    // The order matters: ocupat_ is a member and may be read only once eu shows that the page
    // still exists. It is tested again because another request may have started while the question
    // was open.
    if (!eu || !da || ocupat_)
        co_return;
    QJsonObject extra;
    extra.insert(QLatin1String("ce"), ce);
    extra.insert(QLatin1String("motiv"), motiv().trimmed());
    // The keys go out in the order of ticking, including those of persons the filter hides.
    extra.insert(QLatin1String("persoane"), QJsonArray::fromStringList(alese_));
    auto t = _cere(QString::fromLatin1("revoca"), extra);
    co_await t;
}

// Shows one of three views. While incarcare_ is true it is the skeleton; after that, the error
// text if eroare_ holds one, otherwise the content. A failed "lista", for example, ends with
// incarcare_ false and eroare_ set, so only the text is visible.
void AcsRevocareScreen::reconstruieste()
{
    citeste_->setEnabled(!ocupat_);
    schelet_->setVisible(incarcare_);
    textEroare_->setVisible(!incarcare_ && eroare_.has_value());
    textEroare_->setText(eroare_.value_or(QString()));
    continut_->setVisible(!incarcare_ && !eroare_);
    if (incarcare_ || eroare_) {
        // The hidden lists need no refill, but the button still follows ocupat_.
        refaButon();
        return;
    }
    refaTerminale();
    refaPersoane();
    refaFel();
    refaButon();
    refaJurnal();
}

void AcsRevocareScreen::refaTerminale()
{
    QLayout* l = terminaleW_->layout();
    golesteColoana(l);
    for (const QJsonObject& t : terminale_)
        l->addWidget(chipTerminal(t));
    // With no terminals the strip is hidden, so the column keeps no gap for it.
    terminaleW_->setVisible(!terminale_.isEmpty());
}

void AcsRevocareScreen::refaPersoane()
{
    // The refill removes the row that may have the keyboard focus. Its object name is noted first
    // and the focus given back at the end; the names are built from the person's key, so the new
    // row for the same person has the same one.
    const QString focus = numeFocus(persoaneL_->parentWidget());
    golesteColoana(persoaneL_);
    int aratate = 0;
    for (const QJsonObject& p : persoane_) {
        // The filter only leaves out the row; alese_ is not touched, and the row comes back ticked
        // when the filter lets it through.
        if (!acces::treceFiltrul(p, cautare_))
            continue;
        ++aratate;
        const QString cheie = acces::cheiePersoana(p);
        auto* r = new acces_ui::ButonRand;
        r->setObjectName(QStringLiteral("persoana_") + cheie);
        r->setProperty("cheie", cheie);
        r->setCheckable(true);
        // Restored before toggled is connected, so a refill does not run seteazaBifat for each
        // ticked row.
        r->setChecked(alese_.contains(cheie));
        const QString titlu = acces::titluPersoana(p);
        r->setAccessibleName(titlu);
        auto* l = new QHBoxLayout(r);
        l->setContentsMargins(4, 6, 8, 6);
        l->setSpacing(10);
        // The check box is only a picture of the row's state: it takes neither focus nor mouse,
        // and the toggled connection below copies the row's state into it.
        auto* bifa = new QCheckBox;
        bifa->setObjectName(QStringLiteral("bifa"));
        bifa->setFocusPolicy(Qt::NoFocus);
        bifa->setAttribute(Qt::WA_TransparentForMouseEvents);
        bifa->setChecked(r->isChecked());
        l->addWidget(bifa, 0, Qt::AlignVCenter);
        auto* col = new QVBoxLayout;
        col->setSpacing(1);
        QLabel* t = acces_ui::etichetaNumita(titlu, ui::stil(14.5, 600, 0, ui::kTxt()), "titluPersoana");
        t->setAttribute(Qt::WA_TransparentForMouseEvents);
        col->addWidget(t);
        QLabel* s = acces_ui::etichetaNumita(acces::subtitluPersoana(p), ui::stil(12, 400, 0, ui::kMut()), "subtitluPersoana");
        s->setAttribute(Qt::WA_TransparentForMouseEvents);
        col->addWidget(s);
        l->addLayout(col, 1);
        connect(r, &QPushButton::toggled, bifa, &QCheckBox::setChecked);
        connect(r, &QPushButton::toggled, this, [this, cheie](bool da) { seteazaBifat(cheie, da); });
        persoaneL_->addWidget(r);
    }
    // Counts the rows shown, not the persons known, so a filter that matches nobody brings up this
    // text too.
    if (aratate == 0) {
        QLabel* gol = acces_ui::etichetaNumita(QStringLiteral("Nicio persoană. Apasă ⟳ ca să citești lista de pe terminale."),
                               ui::stil(13.5, 400, 0, ui::kMut()), "gol");
        gol->setContentsMargins(4, 8, 4, 8);
        persoaneL_->addWidget(gol);
    }
    redaFocus(persoaneL_->parentWidget(), focus);
}

void AcsRevocareScreen::refaFel()
{
    for (QPushButton* b : feluri_) {
        const QString k = b->property("cheie").toString();
        const bool ales = k == ce_;
        // A checkable button flips itself when clicked. Setting the state from ce_ turns a second
        // click on the chosen chip back to checked, and unchecks the chip chosen before.
        b->setChecked(ales);
        b->setIcon(ui::iconDin(iconFel(k), ales ? ui::kBg() : ui::kTxt(), 18));
    }
    descriere_->setText(acces::felRevocare(ce_).descriere);
}

void AcsRevocareScreen::refaButon()
{
    const acces::FelRevocare& f = acces::felRevocare(ce_);
    QString text = f.eticheta;
    // With three persons ticked the label is the kind's text followed by " (3)"; with none the
    // count is left out.
    if (!alese_.isEmpty())
        text += QStringLiteral(" (") + QString::number(alese_.size()) + u')';
    etichetaRevoca_->setText(text);
    revoca_->setAccessibleName(text);
    revoca_->setProperty("tot", ce_ == u"tot");
    iconRevoca_->seteaza(iconFel(ce_), Qt::white);
    // Icon and spinner share one place in the button, and ocupat_ shows exactly one of them.
    iconRevoca_->setVisible(!ocupat_);
    spinner_->setVisible(ocupat_);
    // Depends on ocupat_ alone; the number of persons and the reason are checked in _trimite,
    // which can tell the user what is wrong.
    revoca_->setEnabled(!ocupat_);
}

void AcsRevocareScreen::refaJurnal()
{
    golesteColoana(jurnalL_);
    // The whole container is hidden, since its top margin of 8 pixels would otherwise remain under
    // the button.
    jurnalL_->parentWidget()->setVisible(!jurnal_.isEmpty());
    if (jurnal_.isEmpty())
        return;
    jurnalL_->addWidget(acces_ui::etichetaNumita(QStringLiteral("Jurnal"), ui::stil(15, 700, 0, ui::kTxt()), "antetJurnal"));
    for (const QJsonObject& e : jurnal_) {
        auto* r = new QWidget;
        r->setObjectName(QStringLiteral("intrareJurnal"));
        const acces::StareJurnal s = acces::stareJurnal(e);
        // Any state other than ok and eroare is marked as waiting; the icon below makes the same
        // choice in the same order, so the two agree.
        r->setProperty("stare", s == acces::StareJurnal::ok ? QStringLiteral("ok")
                                : s == acces::StareJurnal::eroare ? QStringLiteral("eroare") : QStringLiteral("asteapta"));
        auto* l = new QHBoxLayout(r);
        l->setContentsMargins(4, 6, 4, 6);
        l->setSpacing(12);
        ui::Icon* i = s == acces::StareJurnal::ok ? new ui::Icon(pictograme_acces::bifaCerc(), QColor::fromRgba(kVerde), 22)
            : s == acces::StareJurnal::eroare     ? new ui::Icon(ui::pictograme::exclamare(), ui::kEroare(), 22)
                                                  : new ui::Icon(ui::pictograme::ceas(), ui::kMut(), 22);
        i->setObjectName(QStringLiteral("iconJurnal"));
        l->addWidget(i, 0, Qt::AlignTop);
        auto* col = new QVBoxLayout;
        col->setSpacing(1);
        col->addWidget(acces_ui::etichetaNumita(acces::titluJurnal(e), ui::stil(14, 600, 0, ui::kTxt()), "titluJurnal"));
        col->addWidget(acces_ui::etichetaNumita(acces::subtitluJurnal(e), ui::stil(12, 400, 0, ui::kMut()), "subtitluJurnal"));
        l->addLayout(col, 1);
        jurnalL_->addWidget(r);
    }
}

#include "moc_acs_revocare.cpp"
