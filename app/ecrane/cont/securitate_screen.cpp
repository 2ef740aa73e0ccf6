/*
 * Builds the settings page of the account as a column of captions and cards, made again in full
 * whenever the session reports a change. `construieste` reads the profile and the lock state from
 * the session, and creates a row for each entry out of a `Rand` description. A click goes one of
 * two ways: `ruleaza` starts a task with the page as its widget, or `impinge` pushes a new page on
 * the navigator. The rows hold no state of their own, so an action shows its effect through the
 * next rebuild. Handlers that use the page hold it through a QPointer or have it as their context.
 */
#include "ecrane/cont/securitate_screen.h"

#include "ecrane/actualizare/actualizare.h"
#include "ecrane/cont/pictograme_cont.h"
#include "ecrane/cont/pictograme_securitate.h"
#include "ecrane/cont/profil_screen.h"
#include "ecrane/cont/telefoane_screen.h"
#include "ecrane/legal/gdpr_vedere.h"
#include "ecrane/legal/noutati_vedere.h"
#include "ecrane/tur/tur.h"
#include "media/evenimente/pictograme_ai.h"
#include "nucleu/neprinse.h"
#include "nucleu/program.h"
#include "nucleu/setari.h"
#include "nucleu/state.h"
#include "nucleu/store.h"
#include "ui/coloana.h"
#include "ui/comutator.h"
#include "ui/inv_culori.h"
#include "ui/legaturi.h"
#include "ui/navigator.h"
#include "ui/tema_schimbata.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

const QColor kVerde = QColor::fromRgba(0xFF22C55E);

// One value for the whole process, returned by reference so that `alegeAspect` can write through
// it. It starts as "auto", and a page opened later shows the last choice made.
QString& aspectCurent()
{
    static QString v = u"auto"_s;
    return v;
}

// The icon of the holder's kind, and its name (tests read it).
std::pair<ui::Pictograma, QString> iconTip(const QString& tip)
{
    if (tip == u"pf")
        return {pictograme_securitate::persoana(), u"persoana"_s};
    if (tip == u"pfa")
        return {pictograme_securitate::insigna(), u"insigna"_s};
    if (tip == u"firma")
        return {pictograme_securitate::cladire(), u"cladire"_s};
    if (tip == u"institutie")
        return {pictograme_securitate::institutie(), u"institutie"_s};
    // Any other kind, the empty one included, ends here, so the profile row has an icon whatever
    // the backend sends.
    return {pictograme_securitate::intrebare(), u"intrebare"_s};
}

// A caption between the cards: capitals, muted, 12 semibold, 20 above and 8 below.
QWidget* sectiune(const QString& text)
{
    auto* w = new QWidget;
    w->setObjectName(u"sectiune"_s);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(4, 20, 0, 8);
    l->addWidget(ui::etichetaText(text.toUpper(), ui::stil(12, 600, 0, ui::kMut())));
    return w;
}

QWidget* spatiu(int inaltime)
{
    auto* w = new QWidget;
    w->setFixedHeight(inaltime);
    return w;
}

QFrame* card(const QList<QWidget*>& randuri, const QString& nume) { return ui::cardRanduri(randuri, nume); }

// Describes one row for `umple`. The first four fields are filled by position where rows are made,
// so their order matters. The default colours are read from the palette each time a `Rand` is
// created, so a rebuild picks up the current ones.
struct Rand {
    QString nume;
    ui::Pictograma icon;
    QString titlu;
    std::optional<QString> subtitlu;
    QColor culoareIcon = ui::kTxt();
    QColor culoareTitlu = ui::kTxt();
    QColor culoareSubtitlu = ui::kMut();
    int greutateTitlu = 500;
    // Given to the row's layout, and so to the row, by `umple`; a widget set here can serve one
    // row only. Null leaves the place out.
    QWidget* final = nullptr; // the trailing control or mark
    QString tipIcon;          // named for tests
};

// Lays out a row's icon, title, subtitle and trailing widget inside `w`; what it adds lets
// clicks through to `w`.
void umple(QWidget* w, const Rand& r)
{
    w->setObjectName(r.nume);
    // A row with a subtitle needs room for two lines of text, hence 62 instead of 52.
    w->setMinimumHeight(r.subtitlu ? 62 : 52);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(16, 8, 12, 8);
    l->setSpacing(14);
    auto* ic = new ui::Icon(r.icon, r.culoareIcon, 22);
    ic->setObjectName(u"icon"_s);
    ic->setProperty("tip", r.tipIcon);
    ic->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(ic);
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    QLabel* t = ui::etichetaText(r.titlu, ui::stil(15, r.greutateTitlu, 0, r.culoareTitlu));
    t->setObjectName(u"titlu"_s);
    t->setWordWrap(true);
    t->setAttribute(Qt::WA_TransparentForMouseEvents);
    col->addWidget(t);
    if (r.subtitlu) {
        QLabel* s = ui::etichetaText(*r.subtitlu, ui::stil(12, 400, 0, r.culoareSubtitlu));
        s->setObjectName(u"subtitlu"_s);
        s->setWordWrap(true);
        s->setAttribute(Qt::WA_TransparentForMouseEvents);
        col->addWidget(s);
    }
    l->addLayout(col, 1);
    // The trailing widget is not made transparent to the mouse here: in a plain row it can be a
    // button that must take its own clicks.
    if (r.final)
        l->addWidget(r.final);
    // The texts are in child labels, so the row itself has none to offer a screen reader and is
    // given them here.
    w->setAccessibleName(r.titlu);
    if (r.subtitlu)
        w->setAccessibleDescription(*r.subtitlu);
}

// A row that runs `actiune` when clicked (or on Space / Enter with the focus on it).
QPushButton* randApasabil(Rand r, std::function<void()> actiune)
{
    auto* b = new QPushButton;
    b->setProperty("rol", u"text"_s);
    b->setCursor(Qt::PointingHandCursor);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    // In a pressable row the trailing widget is only a mark: a click on it must reach the row's
    // button.
    if (r.final)
        r.final->setAttribute(Qt::WA_TransparentForMouseEvents);
    umple(b, r);
    QObject::connect(b, &QPushButton::clicked, b, std::move(actiune));
    return b;
}

// The row itself does nothing when clicked; a trailing button in it stays usable.
QWidget* randSimplu(const Rand& r)
{
    auto* w = new QWidget;
    umple(w, r);
    return w;
}

// Makes a new icon at each call, since a widget can have only one parent.
QWidget* chevron()
{
    return new ui::Icon(ui::pictograme::chevronDreapta(), ui::kMut(), 18);
}

// The address of the terms page on the vendor's web host.
QString adresaTermeni()
{
    // Only the host and the port come from the setting; the scheme and the path are fixed. A
    // setting with port 8443 and the path "/shop" keeps 8443 and loses "/shop"; with no port,
    // `port()` gives -1, which leaves it out. The setting needs its scheme, because QUrl reads a
    // bare host name as a path.
    const QUrl site(Setari::text(u"vanzator/site"_s, u"https://www.ostrel.example"_s).trimmed());
    QUrl u;
    u.setScheme(u"https"_s);
    u.setHost(site.host());
    u.setPort(site.port());
    u.setPath(u"/termeni-gdpr.php"_s);
    return u.toString();
}

// Pushes `pagina` on the navigator showing `w`.
void impinge(QWidget* w, QWidget* pagina)
{
    // Takes charge of `pagina`: it goes to the navigator or, when there is none, is deleted here,
    // so the caller must not use it afterwards.
    ui::Navigator* nav = ui::Navigator::alLui(w);
    if (!nav) {
        delete pagina;
        return;
    }
    // Wraps the push in a task without a result, since the page's QVariant is not wanted. The
    // inner task is a parameter, not a capture: a coroutine keeps its parameters in its own frame,
    // while the captures would go with the temporary lambda.
    neasteptat([](QCoro::Task<QVariant> t) -> QCoro::Task<> { co_await t; }(nav->push(ui::rutaPagina(pagina))));
}

ui::Pagina* paginaCu(const QString& titlu, const QString& nume, QWidget* corp)
{
    auto* p = new ui::Pagina(titlu);
    p->setObjectName(nume);
    p->adauga(corp);
    return p;
}

} // namespace

SecuritateScreen::SecuritateScreen(ContTab tab, QWidget* parinte)
    : ui::Pagina(QStringLiteral("Profil și securitate"), {}, parinte), tab_(tab)
{
    setObjectName(u"SecuritateScreen"_s);
    gazda_ = new QWidget;
    auto* gl = new QVBoxLayout(gazda_);
    gl->setContentsMargins(0, 0, 0, 0);
    derulare_ = ui::derulareCentrata(gazda_, 560, QMargins(16, 8, 16, 24));
    derulare_->setObjectName(u"derulare"_s);
    seteazaCorp(derulare_);
    // Each change of the session rebuilds the whole body. Without a session there is nothing to
    // listen to, and `construieste` leaves the page hidden.
    if (tab_.stare)
        connect(tab_.stare, &AppState::schimbat, this, &SecuritateScreen::construieste);
    construieste();
}

QString SecuritateScreen::aspect() { return aspectCurent(); }

// Takes the text by value, so it stays valid across the wait. Nothing after the wait touches the
// page, so no QPointer is needed.
QCoro::Task<void> SecuritateScreen::alegeAspect(QString valoare)
{
    // Set before the wait, so that a rebuild or another click in the meantime already sees the new
    // choice.
    aspectCurent() = valoare;
    auto scriere = Store::setTema(valoare);
    co_await scriere;
    // The value is only a counter, so 4 becomes 5 and every choice counts as a change. It moves
    // after the write has ended, so whoever reacts comes after the new theme has been handed to
    // the store.
    ui::Tema::schimbata().seteaza(ui::Tema::schimbata().valoare() + 1);
}

QCoro::Task<void> SecuritateScreen::comutaBio(bool activ)
{
    QPointer<SecuritateScreen> eu(this);
    // The session is watched as well as the page, since either may go during the wait. Without a
    // session the method ends with nothing changed.
    QPointer<AppState> s(tab_.stare);
    if (!s)
        co_return;
    auto schimbare = s->seteazaBio(activ);
    co_await schimbare;
    // A refused verification changes nothing and notifies nobody: the switch shows the truth again.
    if (eu)
        eu->construieste();
}

// Builds a new body from the session's present state and puts it in `gazda_`. It may run many
// times, so the widgets made here must not be kept by pointer elsewhere.
void SecuritateScreen::construieste()
{
    AppState* s = tab_.stare;
    const bool areProfil = s && s->profil();
    // The title's parent is hidden, not just the title, so without a profile both the header and
    // the scrolling body are gone.
    titlu()->parentWidget()->setVisible(areProfil);
    derulare_->setVisible(areProfil);
    // Comes before the new layout, which is set on the `corp_` it leaves. Its result is held until
    // the rows exist and then goes to `puneCorp`.
    const QString focus = corpNou(corp_);
    auto* l = new QVBoxLayout(corp_);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // An empty body is still put in place, so the rows of a former profile do not stay behind, and
    // `refacut` is emitted on this path too.
    if (!areProfil) {
        puneCorp(gazda_, corp_, QString());
        Q_EMIT refacut();
        return;
    }
    // This reference and `lacat` point into the session and serve only while building; the click
    // handlers capture copies or pointers instead.
    const Profil& p = *s->profil();
    const AppState::DateLacat& lacat = s->lacat();
    const ContTab tab = tab_;
    QPointer<SecuritateScreen> eu(this);
    // Turns a function that takes a widget and returns a task into a click handler. On a click it
    // checks that the page is still there, calls the function with the page and gives the task to
    // `neasteptat`. For the "scoatePin" row, that means `tab._scoatePin(page)` is called at the
    // click and not while building.
    const auto ruleaza = [eu](auto&& f) {
        return [eu, f] {
            if (eu)
                neasteptat(f(eu.data()));
        };
    };

    // 1-2. The profile.
    l->addWidget(sectiune(u"Profil"_s));
    {
        const auto [icon, numeIcon] = iconTip(p.tip);
        Rand r {u"profil"_s, icon, p.nume, p.tipNume};
        r.greutateTitlu = 600;
        r.final = chevron();
        r.tipIcon = numeIcon;
        // The form is created inside the handler, so each click makes a new one, filled from the
        // profile as it is then.
        l->addWidget(card({randApasabil(r, [eu, s] {
                               if (eu)
                                   impinge(eu, new ProfilScreen(s));
                           })},
                          u"cardProfil"_s));
    }

    // 3. Phone and address with their confirmation.
    l->addWidget(spatiu(12));
    {
        // Called only while building, so it may capture by reference; the handler inside it
        // outlives this method and takes `tab` and `camp` by value. `camp` is both the row's name
        // and the field given to `_schimbaContact`.
        const auto contact = [&](const QString& camp, ui::Pictograma icon, const QString& valoare, bool confirmat) {
            auto* schimba = new QPushButton(u"Schimbă"_s);
            schimba->setObjectName(u"schimba"_s);
            schimba->setProperty("rol", u"text"_s);
            schimba->setCursor(Qt::PointingHandCursor);
            // Both buttons read "Schimbă", so the description is what tells them apart for a
            // screen reader.
            schimba->setAccessibleDescription(camp == u"telefon" ? u"Schimbă telefonul"_s : u"Schimbă e-mailul"_s);
            connect(schimba, &QPushButton::clicked, this,
                    ruleaza([tab, camp](QWidget* w) { return tab._schimbaContact(w, camp); }));
            Rand r {camp, icon, valoare, confirmat ? u"Confirmat"_s : u"Neconfirmat"_s};
            r.culoareSubtitlu = confirmat ? kVerde : ui::kAmbra();
            r.final = schimba;
            // A plain row, so that only the "Schimbă" button acts and not the whole line.
            return randSimplu(r);
        };
        l->addWidget(card({contact(u"telefon"_s, pictograme_cont::telefon(), p.telefon, p.telefonOk),
                           contact(u"email"_s, pictograme_securitate::plic(), p.email, p.emailOk)},
                          u"cardContact"_s));
    }

    // 4. The password and the signed-in devices.
    l->addWidget(sectiune(u"Securitatea contului"_s));
    {
        Rand parola {u"parola"_s, pictograme_securitate::lacat(), u"Schimbă parola"_s, std::nullopt};
        parola.final = chevron();
        Rand telefoane {u"telefoane"_s, pictograme_cont::dispozitive(), u"Telefoane conectate"_s,
                        u"Vezi și deconectează dispozitivele din contul tău."_s};
        telefoane.final = chevron();
        l->addWidget(card({randApasabil(parola, ruleaza([tab](QWidget* w) { return tab._schimbaParola(w); })),
                           randApasabil(telefoane,
                                        [eu] {
                                            if (eu)
                                                impinge(eu, new TelefoaneScreen);
                                        })},
                          u"cardSecuritate"_s));
    }

    // 5-6. The app lock: biometrics and the PIN.
    l->addWidget(sectiune(u"Blocarea aplicației"_s));
    {
        const QString titluBio = u"Amprentă sau față la deschidere"_s;
        QWidget* bio = nullptr;
        // The switch needs both support and something enrolled. Otherwise a plain row with the
        // same name "bio" explains what to do and offers nothing to toggle.
        if (lacat.bioSuportat && lacat.bioDisponibil) {
            auto* c = new ui::RandComutator(
                pictograme_securitate::amprenta(), titluBio,
                u"Aplicația cere confirmarea de fiecare dată când o deschizi. Dacă amprenta nu merge, telefonul cere PIN-ul lui."_s,
                lacat.bio);
            c->setObjectName(u"bio"_s);
            c->comutator()->setObjectName(u"comutatorBio"_s);
            // The switch has already moved when this runs. `comutaBio` rebuilds the page
            // afterwards, so a refused change puts it back.
            connect(c, &ui::RandComutator::comutat, this, [eu](bool activ) {
                if (eu)
                    neasteptat(eu->comutaBio(activ));
            });
            bio = c;
        } else {
            bio = randSimplu({u"bio"_s, pictograme_securitate::amprenta(), titluBio,
                              u"Telefonul nu are amprentă sau față setată. Seteaz-o în setările telefonului, apoi revino aici."_s});
        }
        l->addWidget(card({bio}, u"cardBio"_s));
        l->addWidget(spatiu(12));
        QList<QWidget*> pin;
        // With a PIN the card has two rows, change and remove; without one it has a single row to
        // set it. The next rebuild swaps them.
        if (lacat.arePin) {
            Rand schimba {u"schimbaPin"_s, pictograme_securitate::tastatura(), u"Schimbă PIN-ul"_s,
                          u"Aplicația cere PIN-ul la deschidere."_s};
            schimba.final = chevron();
            Rand scoate {u"scoatePin"_s, pictograme_securitate::lacatDeschis(), u"Scoate PIN-ul"_s, std::nullopt};
            scoate.culoareIcon = scoate.culoareTitlu = ui::kBrand();
            pin << randApasabil(schimba, ruleaza([tab](QWidget* w) { return tab._schimbaPin(w); }))
                << randApasabil(scoate, ruleaza([tab](QWidget* w) { return tab._scoatePin(w); }));
        } else {
            Rand pune {u"punePin"_s, pictograme_securitate::tastatura(), u"Pune un PIN"_s,
                       u"Un cod de 4–8 cifre, cerut la deschidere. Merge și fără amprentă."_s};
            pune.final = chevron();
            pin << randApasabil(pune, ruleaza([tab](QWidget* w) { return tab._punePin(w); }));
        }
        l->addWidget(card(pin, u"cardPin"_s));
    }

    // 7-9. Appearance, update, tour.
    l->addWidget(sectiune(u"Aplicația"_s));
    {
        auto* aspect = new QWidget;
        aspect->setObjectName(u"aspect"_s);
        auto* al = new QVBoxLayout(aspect);
        al->setContentsMargins(16, 14, 16, 14);
        al->setSpacing(10);
        auto* antet = new QHBoxLayout;
        antet->setSpacing(10);
        antet->addWidget(new ui::Icon(pictograme_securitate::soare(), ui::kTxt(), 22));
        antet->addWidget(ui::etichetaText(u"Aspect"_s, ui::stil(16, 600, 0, ui::kTxt())), 1);
        al->addLayout(antet);
        auto* segmente = new QHBoxLayout;
        segmente->setSpacing(0);
        // The group is not a widget and enters no layout, so it has `aspect` as its parent and is
        // destroyed with the card. It keeps one segment checked at a time.
        auto* grup = new QButtonGroup(aspect);
        grup->setExclusive(true);
        const QList<std::pair<QString, QString>> optiuni {
            {u"dark"_s, u"Întunecat"_s}, {u"light"_s, u"Luminos"_s}, {u"auto"_s, u"Automat"_s}};
        for (const auto& [valoare, eticheta] : optiuni) {
            auto* b = new QPushButton(eticheta);
            b->setObjectName(valoare);
            b->setProperty("rol", u"segment"_s);
            b->setCheckable(true);
            // The checked segment comes from the shared value, so a rebuild shows the choice again
            // without asking the store.
            b->setChecked(valoare == aspectCurent());
            b->setCursor(Qt::PointingHandCursor);
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            b->setMinimumHeight(40);
            grup->addButton(b);
            segmente->addWidget(b, 1);
            // A click on the segment already checked still emits `clicked`, and the comparison
            // stops it from saving again. With "auto" current, "Automat" does nothing, while
            // "Luminos" calls `alegeAspect` with "light".
            connect(b, &QPushButton::clicked, this, [eu, v = valoare] {
                if (eu && v != aspectCurent())
                    neasteptat(eu->alegeAspect(v));
            });
        }
        al->addLayout(segmente);
        QLabel* nota = ui::etichetaText(u"„Automat” urmează tema telefonului."_s, ui::stil(12, 400, 0, ui::kMut()));
        nota->setObjectName(u"nota"_s);
        al->addWidget(nota);
        l->addWidget(card({aspect}, u"cardAspect"_s));

        l->addWidget(spatiu(12));
        const Versiune& v = Program::versiune();
        Rand actualizare {u"actualizare"_s, pictograme_securitate::actualizare(), u"Caută actualizare"_s,
                          u"Versiunea instalată: "_s + v.versiune + u" ("_s + v.build + u')'};
        actualizare.final = chevron();
        l->addWidget(card({randApasabil(actualizare, ruleaza([](QWidget* w) { return Actualizare::verifica(w, true); }))},
                          u"cardActualizare"_s));

        l->addWidget(spatiu(12));
        // `final` stays null, so this row ends without a mark.
        Rand tur {u"tur"_s, pictograme_securitate::busola(), u"Turul aplicației"_s, std::nullopt};
        l->addWidget(card({randApasabil(tur, ruleaza([](QWidget* w) { return arataTurul(w, true); }))}, u"cardTur"_s));
    }

    // 10-11. The user's data, the news, the terms.
    l->addWidget(sectiune(u"Datele mele"_s));
    {
        Rand noutati {u"noutati"_s, pictograme_ai::scanteie(), u"Noutăți"_s, u"Ce s-a schimbat în fiecare versiune"_s};
        noutati.final = chevron();
        Rand gdpr {u"gdpr"_s, pictograme_cont::scut(), u"Datele mele / GDPR"_s,
                   u"Condiții de utilizare, confidențialitate, cererile tale"_s};
        gdpr.final = chevron();
        // Both pages are made at the click and take their colours from the palette of that moment,
        // not from the one in use when this row was built.
        l->addWidget(card({randApasabil(noutati,
                                        [eu] {
                                            if (eu)
                                                impinge(eu, paginaCu(u"Noutăți"_s, u"paginaNoutati"_s,
                                                                     new NoutatiVedere(InvCulori::dinPaleta(),
                                                                                       QString::fromLatin1(Program::platforma))));
                                        }),
                           randApasabil(gdpr,
                                        [eu] {
                                            if (eu)
                                                impinge(eu, paginaCu(u"Datele mele / GDPR"_s, u"paginaGdpr"_s,
                                                                     new GdprVedere(InvCulori::dinPaleta())));
                                        })},
                          u"cardDate"_s));
        l->addWidget(spatiu(12));
        Rand termeni {u"termeni"_s, ui::pictograme::document(), u"Condiții și confidențialitate"_s, std::nullopt};
        // The mark for a link outside replaces the chevron, because this row opens an address and
        // pushes no page.
        termeni.final = new ui::Icon(ui::pictograme::linkExtern(), ui::kMut(), 18);
        // The address is worked out at the click, so it follows the setting as it is then; the
        // handler uses nothing of the page and needs no check.
        l->addWidget(card({randApasabil(termeni, [] { neasteptat(ui::deschide(adresaTermeni())); })}, u"cardTermeni"_s));
    }

    // 12. Sign-out and deletion.
    l->addWidget(spatiu(20));
    {
        Rand iesire {u"iesire"_s, pictograme_cont::iesire(), u"Ieși din cont"_s, std::nullopt};
        iesire.culoareIcon = ui::kBrand();
        Rand sterge {u"sterge"_s, ui::pictograme::cos(), u"Șterge contul"_s, std::nullopt};
        // Deletion has its title in the brand colour as well as its icon, while sign-out colours
        // only the icon, so the heavier action stands out.
        sterge.culoareIcon = sterge.culoareTitlu = ui::kBrand();
        QPointer<AppState> ps(s);
        l->addWidget(card({randApasabil(iesire,
                                        [eu, ps] {
                                            if (!eu || !ps)
                                                return;
                                            // The pages above the first are closed before the
                                            // sign-out starts, so none of them stays over the
                                            // first page. The navigator is found through this
                                            // page, so it must be looked up before the closing;
                                            // after it only `ps` is used.
                                            if (ui::Navigator* nav = ui::Navigator::alLui(eu))
                                                nav->inchideTotPestePrima();
                                            neasteptat(ps->iesire());
                                        }),
                           randApasabil(sterge, ruleaza([tab](QWidget* w) { return tab._sterge(w); }))},
                          u"cardIesire"_s));
    }
    // The body goes in only once it is complete, with the value kept from `corpNou`. `refacut`
    // follows, so its listeners find the new rows in place.
    puneCorp(gazda_, corp_, focus);
    Q_EMIT refacut();
}

#include "moc_securitate_screen.cpp"
