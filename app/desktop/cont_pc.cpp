/*
 * Builds the account page in one pass: the constructor sets up a scrolling column, then runs one
 * builder per card in the order they appear from top to bottom. Each builder asks card_ for an
 * empty frame, which is appended to col_, and fills it with labels, rows and buttons, so col_ must
 * exist before the first builder runs. Texts and the choice of entries are fixed at that moment.
 * The actions run later: a click makes the screen it needs and hands the resulting coroutine to
 * neasteptat, because a slot cannot await. Lookup by card title or button label relies on the
 * properties and object names set during the build.
 */
#include "desktop/cont_pc.h"

#include "desktop/fereastra_pc.h"
#include "desktop/radacina_pc.h"
#include "desktop/tema_pc.h"
#include "ecrane/cont/cont_tab.h"
#include "ecrane/cont/sterge_contul.h"
#include "ecrane/inlocuitoare/ecrane_altele.h"
#include "ecrane/legal/gdpr_vedere.h"
#include "ecrane/legal/noutati_vedere.h"
#include "nucleu/neprinse.h"
#include "nucleu/program.h"
#include "nucleu/setari.h"
#include "nucleu/state.h"
#include "ui/blocuri.h"
#include "ui/inv_culori.h"
#include "ui/legaturi.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/rand_flux.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Pill colours: green for a confirmed address or number, amber for one not confirmed. pastila uses
// the same value for the text and, made translucent, for the background.
constexpr quint32 kVerde = 0xFF22C55E;
constexpr quint32 kAmbra = 0xFFF59E0B;

// Makes a label with no parent; the layout it is added to gives it one. Plain text is forced so
// that a name or an e-mail containing "<" or "&" is shown as written instead of being read as rich
// text.
QLabel* eticheta(const QString& text, quint32 culoare, qreal marime, int greutate = 400, bool randuri = false)
{
    auto* l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(randuri);
    QFont f = l->font();
    // The result can be fractional, hence the floating point setter: 13.5 pixels become 10.125
    // points and 13 become 9.75.
    f.setPointSizeF(marime * 0.75); // logical pixels to points at 96 dpi
    f.setWeight(QFont::Weight(greutate));
    l->setFont(f);
    // The theme's style sheet colours labels; a colour of its own goes the same way.
    l->setStyleSheet(QStringLiteral("color: %1;").arg(P::c(culoare).name()));
    return l;
}

// A small rounded pill: "confirmat" in green or "neconfirmat" in amber.
QLabel* pastila(bool confirmat)
{
    const quint32 c = confirmat ? kVerde : kAmbra;
    auto* l = new QLabel(confirmat ? QStringLiteral("confirmat") : QStringLiteral("neconfirmat"));
    l->setObjectName(QStringLiteral("pastila"));
    l->setTextFormat(Qt::PlainText);
    // The background is the text colour at 15% opacity, so the card shows through and one constant
    // is enough for both.
    QColor fundal = P::c(c);
    fundal.setAlphaF(0.15);
    l->setStyleSheet(QStringLiteral("QLabel { color: %1; background: rgba(%2, %3, %4, %5); border-radius: 8px;"
                                    " padding: 1px 8px; font-size: 11px; font-weight: 600; }")
                         .arg(P::c(c).name())
                         .arg(fundal.red())
                         .arg(fundal.green())
                         .arg(fundal.blue())
                         .arg(fundal.alphaF()));
    return l;
}

// A labelled row: the muted label in a column of 110, the value, and the pill when a
// confirmation state is given.
QWidget* rand(const QString& eticheta_, const QString& valoare, std::optional<bool> confirmat = std::nullopt)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("rand ") + eticheta_);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 2, 0, 2);
    l->setSpacing(8);
    auto* e = eticheta(eticheta_, P::textStins, 13);
    e->setObjectName(QStringLiteral("eticheta"));
    e->setFixedWidth(ContPC::latimeEticheta);
    auto* v = eticheta(valoare, P::text, 13.5);
    v->setObjectName(QStringLiteral("valoare"));
    v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->addWidget(e);
    l->addWidget(v);
    // This tests whether a state was given, not whether it is true: nullopt leaves the pill out,
    // while a given false still adds the amber one.
    if (confirmat)
        l->addWidget(pastila(*confirmat));
    // The stretch takes the spare width, which keeps the value and the pill next to the label
    // instead of spread across the card.
    l->addStretch(1);
    return w;
}

// The colours the embedded views of this page draw with: the desktop palette.
InvCulori culoriPC() { return InvCulori::din(AplicatiePC::culoriLegal); }

// A wrapping row for the buttons of a card.
QWidget* randButoane(QVBoxLayout* continut)
{
    // Returns the host widget, not the layout; callers add their buttons through its layout(),
    // which is the RandFlux created here with the host as parent.
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("butoane"));
    new RandFlux(w, 8, 8);
    continut->addWidget(w);
    return w;
}

} // namespace

// A slot shared by the whole program, returned by reference so that it can be assigned from
// outside. As a local static it is created on first use, so it can be filled before any page
// exists; until then it holds an empty function.
std::function<void(QWidget*)>& ContPC::cautaActualizare()
{
    static std::function<void(QWidget*)> f;
    return f;
}

QString ContPC::adresaVanzator()
{
    return Setari::text(QStringLiteral("vanzator/site"), QStringLiteral("https://www.ostrel.example"));
}

// Joins host and path, so scheme, port and query are dropped: host h with path /b/ gives "h/b". An
// address written without a scheme is parsed as a path alone and still comes out readable. If
// nothing remains after the slashes are cut, the full address is the label, so the button is not
// left blank.
QString ContPC::etichetaVanzator()
{
    const QUrl u(adresaVanzator());
    QString t = u.host() + u.path();
    while (t.endsWith(u'/'))
        t.chop(1);
    return t.isEmpty() ? adresaVanzator() : t;
}

QString ContPC::linieVersiune()
{
    const Versiune& v = Program::versiune();
    return QStringLiteral("Ostrel Zadeda pentru Linux · versiunea ") + v.versiune + QStringLiteral(" (") + v.build
        + QStringLiteral(")");
}

ContPC::ContPC(AppState& stare, QWidget* parinte) : QWidget(parinte), stare_(stare)
{
    setObjectName(QStringLiteral("contPC"));
    // The rule names its widgets by object name so that the background does not cascade to the
    // cards and labels inside. qt_scrollarea_viewport is the name Qt itself gives to the viewport;
    // the other names must match the ones set below.
    setStyleSheet(QStringLiteral("QWidget#contPC, QScrollArea#derulareCont, QWidget#qt_scrollarea_viewport,"
                                 " QWidget#interiorCont { background: %1; }")
                      .arg(P::c(P::fundal).name()));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    // The header goes in the outer layout, above the scroll area, so it stays in place while the
    // cards scroll.
    col->addWidget(new AntetPC(titlu, nullptr, subtitlu));

    auto* derulare = new QScrollArea;
    derulare->setObjectName(QStringLiteral("derulareCont"));
    derulare->setFrameShape(QFrame::NoFrame);
    derulare->setWidgetResizable(true);
    derulare->viewport()->setAutoFillBackground(false);
    auto* interior = new QWidget;
    interior->setObjectName(QStringLiteral("interiorCont"));
    interior->setAutoFillBackground(false);
    auto* li = new QVBoxLayout(interior);
    li->setContentsMargins(24, 20, 24, 24);
    coloana_ = new QWidget;
    coloana_->setObjectName(QStringLiteral("coloanaCont"));
    coloana_->setMaximumWidth(latimeMaxima);
    col_ = new QVBoxLayout(coloana_);
    col_->setContentsMargins(0, 0, 0, 0);
    col_->setSpacing(16);
    // At most 640 wide at the left; the rest of the width stays empty.
    auto* randColoana = new QHBoxLayout;
    randColoana->setContentsMargins(0, 0, 0, 0);
    randColoana->addWidget(coloana_, 1);
    randColoana->addStretch(0);
    li->addLayout(randColoana);
    // Takes the height left over on a tall window; without it the cards would be stretched
    // vertically to fill the page.
    li->addStretch(1);
    derulare->setWidget(interior);
    col->addWidget(derulare, 1);

    // False both with no profile and with a session opened by access code. cardCont dereferences
    // the profile when this is true, so the check for its presence must stay part of the
    // condition.
    const bool complet = stare_.profil() && !stare_.profil()->cod;
    cardCont(complet);
    if (complet)
        cardSecuritate();
    cardRapoarte();
    cardNoutati(complet);
    cardNotificari();
    cardAplicatie();
}

// Creates a card at the end of the column and hands back its content layout through `continut`,
// whose incoming value is ignored. Adding the frame to col_ makes coloana_ its parent, so callers
// own nothing. An empty title adds no title label, as for the account card.
QWidget* ContPC::card_(const QString& titluCard, QVBoxLayout*& continut)
{
    auto* c = new QFrame;
    c->setObjectName(QStringLiteral("card"));
    // The cards share one object name, which the style rule selects, so the title is kept as a
    // property for card() to tell them apart.
    c->setProperty("titlu", titluCard);
    c->setMinimumWidth(360);
    // The selector has to include the name: QLabel derives from QFrame, so a plain QFrame rule
    // would also draw a border around each label in the card.
    c->setStyleSheet(QStringLiteral("QFrame#card { background: %1; border: 1px solid %2; border-radius: 12px; }")
                         .arg(P::c(P::suprafata).name(), P::c(P::linie).name()));
    continut = new QVBoxLayout(c);
    continut->setContentsMargins(18, 16, 18, 18);
    continut->setSpacing(10);
    if (!titluCard.isEmpty()) {
        auto* t = eticheta(titluCard, P::text, 15, 700);
        t->setObjectName(QStringLiteral("titluCard"));
        continut->addWidget(t);
    }
    col_->addWidget(c);
    return c;
}

// Without a colour the chevron takes the secondary text colour and the label is left to the theme;
// with one, both label and chevron use it. The text doubles as object name, which lets buton()
// find it.
QPushButton* ContPC::buton_(const QString& text, const std::function<void()>& actiune, QColor culoare)
{
    auto* b = new QPushButton(text);
    b->setObjectName(text);
    b->setProperty("rol", QStringLiteral("contur"));
    b->setCursor(Qt::PointingHandCursor);
    const QColor c = culoare.isValid() ? culoare : P::c(P::textSecundar);
    b->setIcon(ui::iconDin(ui::pictograme::chevronDreapta(), c, 16));
    b->setLayoutDirection(Qt::RightToLeft); // the chevron after the label
    if (culoare.isValid())
        b->setStyleSheet(QStringLiteral("color: %1;").arg(culoare.name()));
    // With the page as context, the connection ends when the page is destroyed, so actions that
    // capture `this` are not called after that.
    connect(b, &QPushButton::clicked, this, actiune);
    return b;
}

// Handles three sessions: with no profile the name is "—" and the line below it is hidden; with an
// access code that line says so; with a full account it shows the kind, and the contact rows
// follow.
void ContPC::cardCont(bool complet)
{
    QVBoxLayout* c = nullptr;
    card_({}, c);
    const std::optional<Profil>& p = stare_.profil();
    auto* nume = eticheta(p ? p->nume : QStringLiteral("—"), P::text, 20, 700);
    nume->setObjectName(QStringLiteral("nume"));
    c->addWidget(nume);
    QString sub;
    if (p)
        sub = p->cod ? QStringLiteral("Conectat cu cod de acces") : p->tipNume;
    auto* linie = eticheta(sub, P::textStins, 13);
    linie->setObjectName(QStringLiteral("tip"));
    linie->setVisible(!sub.isEmpty());
    c->addWidget(linie);
    c->addSpacing(4);
    if (complet) {
        auto valoare = [](const QString& v) { return v.isEmpty() ? QStringLiteral("—") : v; };
        // An empty value gets no pill, whatever its flag says: a missing telephone with telefonOk
        // false shows "—" alone, not "neconfirmat". Wrapping `ok` in std::optional gives both
        // branches of the conditional a common type with nullopt.
        auto stareConfirmare = [](const QString& v, bool ok) { return v.isEmpty() ? std::nullopt : std::optional(ok); };
        c->addWidget(rand(QStringLiteral("E-mail"), valoare(p->email), stareConfirmare(p->email, p->emailOk)));
        c->addWidget(rand(QStringLiteral("Telefon"), valoare(p->telefon), stareConfirmare(p->telefon, p->telefonOk)));
    }
    c->addWidget(rand(QStringLiteral("Zadeda"), QString::number(stare_.camere().size())));
    QWidget* r = randButoane(c);
    const QString iesire = p && p->cod ? QStringLiteral("Deconectează-te") : QStringLiteral("Ieși din cont");
    // The action holds a guarded pointer to the session and nothing of the page: if the session
    // object is already gone, the click does nothing.
    r->layout()->addWidget(buton_(iesire, [s = QPointer<AppState>(&stare_)] {
        if (s)
            neasteptat(s->iesire());
    }));
}

// The title is taken by value so that the coroutine frame owns its text while the window is open.
// Any value the window returns is dropped. `ecran` has to be a newly made widget for each call,
// which is why the buttons create it inside their click actions.
QCoro::Task<> ContPC::deschide(QWidget* ecran, QString titluFereastra, int latime)
{
    co_await fereastraPCVariant(this, ecran, std::move(titluFereastra), latime);
}

// The constructor calls this for a full account only. Some windows are titled differently from
// their button, for example "Dispozitive conectate" opens "Telefoane conectate", so buton() must
// be given the button's label.
void ContPC::cardSecuritate()
{
    QVBoxLayout* c = nullptr;
    card_(QStringLiteral("Securitate și acces"), c);
    QWidget* r = randButoane(c);
    // A plain pointer for the lambdas to copy. The page itself keeps a reference to the same
    // object, so the session state has to outlive the page in any case.
    AppState* s = &stare_;
    r->layout()->addWidget(buton_(QStringLiteral("Profil"), [this, s] {
        neasteptat(deschide(ecraneAltele().profil(s), QStringLiteral("Profil")));
    }));
    r->layout()->addWidget(buton_(QStringLiteral("Parolă și PIN"), [this, s] {
        neasteptat(deschide(ecraneAltele().securitate(ContTab {s}), QStringLiteral("Profil și securitate")));
    }));
    r->layout()->addWidget(buton_(QStringLiteral("Dispozitive conectate"), [this] {
        neasteptat(deschide(ecraneAltele().telefoane(), QStringLiteral("Telefoane conectate")));
    }));
    r->layout()->addWidget(buton_(QStringLiteral("Jurnal de acces"), [this] {
        neasteptat(deschide(ecraneAltele().jurnalAcces(), QStringLiteral("Jurnal de acces")));
    }));
}

void ContPC::cardRapoarte()
{
    QVBoxLayout* c = nullptr;
    card_(QStringLiteral("Rapoarte și clipuri"), c);
    QWidget* r = randButoane(c);
    r->layout()->addWidget(buton_(QStringLiteral("Rapoarte"), [this] {
        neasteptat(deschide(ecraneAltele().rapoarte(), QStringLiteral("Rapoarte")));
    }));
    r->layout()->addWidget(buton_(QStringLiteral("Statistici"), [this] {
        neasteptat(deschide(ecraneAltele().statistici(QString(), QStringLiteral("Statistici")), QStringLiteral("Statistici")));
    }));
    r->layout()->addWidget(buton_(QStringLiteral("Clipurile mele"), [this] {
        neasteptat(deschide(ecraneAltele().clipuri(), QStringLiteral("Clipurile mele")));
    }));
    r->layout()->addWidget(buton_(QStringLiteral("Zadeda pe site"), [this] {
        neasteptat(deschide(ecraneAltele().camereSite(), QStringLiteral("Zadeda pe site-ul tău")));
    }));
    // Decided when the page is built: if the map becomes available later, the button appears only
    // on a newly made page. The map asks for a window 1000 wide instead of the default 560.
    if (stare_.harta()) {
        AppState* s = &stare_;
        r->layout()->addWidget(buton_(QStringLiteral("Harta camerelor"), [this, s] {
            neasteptat(deschide(ecraneAltele().harta(s), QStringLiteral("Harta camerelor"), 1000));
        }));
    }
}

QCoro::Task<> ContPC::arataNoutati()
{
    // The dialog is passed as a function that builds it. It captures nothing, so it does not
    // depend on the page or on this coroutine's locals.
    std::function<QWidget*()> f = [] {
        auto* d = new QFrame;
        d->setObjectName(QStringLiteral("dialogNoutati"));
        d->setProperty("rol", QStringLiteral("dialog"));
        d->setFixedSize(600, 600);
        auto* col = new QVBoxLayout(d);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        // The close button captures the dialog it sits in and closes it with an empty QVariant,
        // meaning no result.
        auto* inchide = new IconPC(ui::iconDin(ui::pictograme::inchide(), P::c(P::textSecundar), 18),
                                   QStringLiteral("Închide"), [d] { ui::Navigator::inchide(d, QVariant()); });
        col->addWidget(new AntetPC(QStringLiteral("Noutăți"), nullptr, {}, {inchide}));
        col->addWidget(new NoutatiVedere(culoriPC(), QString::fromLatin1(Program::platforma)), 1);
        return d;
    };
    co_await ui::arataDialogVariant(std::move(f), this);
}

void ContPC::arataGdpr()
{
    // The navigator is looked up before the page is created, so returning early when there is none
    // leaves no widget without an owner.
    ui::Navigator* nav = ui::Navigator::radacina(this);
    if (!nav)
        return;
    auto* pagina = new ui::Pagina(QStringLiteral("Datele mele / GDPR"));
    pagina->setObjectName(QStringLiteral("paginaGdpr"));
    pagina->adauga(new GdprVedere(culoriPC()));
    // The coroutine lambda takes its pointers as parameters, not captures. The closure is a
    // temporary destroyed at the end of this statement, so captures would dangle once the
    // coroutine suspends, while parameters are copied into its frame.
    neasteptat([](ui::Navigator* n, QWidget* p) -> QCoro::Task<> { co_await n->push(ui::rutaPagina(p)); }(nav, pagina));
}

// The first four entries need a full account; the last three are added for every session,
// including one opened with an access code.
void ContPC::cardNoutati(bool complet)
{
    QVBoxLayout* c = nullptr;
    card_(QStringLiteral("Noutăți și documente"), c);
    QWidget* r = randButoane(c);
    AppState* s = &stare_;
    if (complet) {
        r->layout()->addWidget(buton_(QStringLiteral("Module"), [this] {
            neasteptat(deschide(ecraneAltele().module(QString()), QStringLiteral("Module")));
        }));
        r->layout()->addWidget(buton_(QStringLiteral("Căutare după imagine"), [this] {
            neasteptat(deschide(ecraneAltele().cautaImagine(QString()), QStringLiteral("Căutare după imagine")));
        }));
        r->layout()->addWidget(buton_(QStringLiteral("Grupurile mele"), [this, s] {
            neasteptat(deschide(ecraneAltele().grupurileMele(s), QStringLiteral("Grupurile mele")));
        }));
        r->layout()->addWidget(buton_(QStringLiteral("Feedback general"), [this, s] {
            neasteptat(deschide(ecraneAltele().tichete(s, QStringLiteral("feedback"), QString()),
                                QStringLiteral("Feedback general")));
        }));
    }
    r->layout()->addWidget(buton_(QStringLiteral("Noutăți"), [this] { neasteptat(arataNoutati()); }));
    r->layout()->addWidget(buton_(QStringLiteral("Condiții, confidențialitate, GDPR"), [this] { arataGdpr(); }));
    // The error colour marks the destructive entry, on the label and the chevron alike.
    r->layout()->addWidget(buton_(QStringLiteral("Șterge contul"), [this, s] { neasteptat(stergeContul(this, *s)); },
                                  P::c(P::eroare)));
}

void ContPC::cardNotificari()
{
    QVBoxLayout* c = nullptr;
    card_(QStringLiteral("Notificări"), c);
    auto* t = eticheta(QStringLiteral("Pe PC, notificările apar ca notificări Linux cât timp aplicația rulează, chiar și "
                                      "ascunsă lângă ceas. Tipurile de notificări se aleg din aplicația de pe telefon; "
                                      "aici le poți opri pe acest PC sau le poți pune pe program."),
                       P::textStins, 13, 400, true);
    t->setObjectName(QStringLiteral("textNotificari"));
    c->addWidget(t);
    c->addWidget(ecraneAltele().editorProgramNotificari(QStringLiteral("PC"), {}, P::c(P::text), P::c(P::textStins)));
}

void ContPC::cardAplicatie()
{
    QVBoxLayout* c = nullptr;
    card_(QStringLiteral("Aplicația"), c);
    auto* v = eticheta(linieVersiune(), P::text, 13.5);
    v->setObjectName(QStringLiteral("versiune"));
    c->addWidget(v);
    c->addWidget(eticheta(QStringLiteral("Închiderea ferestrei o ascunde lângă ceas: notificările continuă. Ieșirea "
                                         "completă: clic dreapta pe iconița de lângă ceas → Ieșire."),
                          P::textStins, 12.5, 400, true));
    QWidget* r = randButoane(c);
    r->layout()->addWidget(buton_(QStringLiteral("Caută actualizare"), [this] {
        // The slot is tested at the click, not at build time, so a check registered while the page
        // is already on screen is used.
        if (const auto& f = cautaActualizare())
            f(this);
        else
            mesajPC(this, QStringLiteral("Căutarea actualizărilor nu este disponibilă în această versiune."));
    }));
    // Built without buton_ because it is a text link with no chevron. Its label depends on a
    // setting, so it gets a fixed object name by which buton() can still find it.
    auto* site = new QPushButton(etichetaVanzator());
    site->setObjectName(QStringLiteral("siteVanzator"));
    site->setProperty("rol", QStringLiteral("text"));
    site->setCursor(Qt::PointingHandCursor);
    // The address is read again at the click, so it follows the setting's current value, while the
    // label keeps the one from when the page was built.
    connect(site, &QPushButton::clicked, this, [] { neasteptat(ui::deschide(adresaVanzator())); });
    r->layout()->addWidget(site);
}

// Searches the whole widget tree of the page, embedded views included, and returns the first
// button whose label or object name is exactly `text`. Entries left out for this session give
// null, for example "Module" with an access code, so callers must check.
QPushButton* ContPC::buton(const QString& text) const
{
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == text || b->objectName() == text)
            return b;
    return nullptr;
}

// Compares the whole title exactly. The result is null for a card that was not built, such as
// "Securitate și acces" without a full account.
QWidget* ContPC::card(const QString& titluCard) const
{
    for (QFrame* f : findChildren<QFrame*>(QStringLiteral("card")))
        if (f->property("titlu").toString() == titluCard)
            return f;
    return nullptr;
}

#include "moc_cont_pc.cpp"
