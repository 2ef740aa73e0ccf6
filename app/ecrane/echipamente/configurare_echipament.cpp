/*
 * Builds the configuration page of one device from its shared record and rebuilds the whole column
 * whenever the record or the detection-box preference changes. `faContinut` chooses the rows from
 * the account's rights, the online state and the device's channels and disks; `construieste` swaps
 * the new column in and puts the keyboard focus back. The row handlers are coroutines that mostly
 * delegate to the device list and then rebuild, so the switches show what the record holds and not
 * what was clicked. Each row carries a `cheie` property, which identifies it across rebuilds.
 */
#include "ecrane/echipamente/configurare_echipament.h"

#include "ecrane/echipamente/comanda_echipament.h"
#include "ecrane/echipamente/echipamente_screen.h"
#include "ecrane/echipamente/partajare_screen.h"
#include "ecrane/echipamente/pictograme_echipamente.h"
#include "ecrane/echipamente/pictograme_partajare.h"
#include "ecrane/evenimente/evenimente_screen.h"
#include "ecrane/evenimente/setari_evenimente_screen.h"
#include "media/live/pictograme_live.h"
#include "media/live/pictograme_player.h"
#include "nucleu/echipamente/casete.h"
#include "nucleu/echipamente/lista_echipamente.h"
#include "nucleu/neprinse.h"
#include "nucleu/state.h"
#include "ui/comutator.h"
#include "ui/desen.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace {

constexpr int kLatimeMaxima = 560;
constexpr QRgb kRosuBrand = 0xFFD71920;

// A section's title: muted capitals, 12.5 px, weight 800, 18 above and 6 below.
QWidget* sectiune(const QString& nume, const QString& text)
{
    auto* w = new QWidget;
    w->setObjectName(nume);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(4, 18, 0, 6);
    QLabel* t = ui::etichetaText(text, ui::stil(12.5, 800, 0.4, ui::kMut()));
    t->setObjectName(QStringLiteral("titluSectiune"));
    l->addWidget(t);
    return w;
}

// A note under the title bar, 12 above, wrapped.
QWidget* nota(const QString& nume, const QString& text, const QColor& culoare)
{
    auto* w = new QWidget;
    w->setObjectName(nume);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(4, 12, 4, 0);
    QLabel* t = ui::etichetaText(text, ui::stil(13, 500, 0, culoare));
    t->setWordWrap(true);
    l->addWidget(t);
    return w;
}

// What a row shows: its leading mark (an icon, or a widget such as a channel's badge), title,
// optional subtitle and the widgets at its right.
struct Rand {
    // Callers fill this struct by position in braces, so moving or inserting a field shifts their
    // values. `nume` is the object name used for lookups, `titlu` the text on screen. When
    // `stanga` is set, the icon and its colour are ignored.
    QString nume;
    ui::Pictograma icon;
    QColor culoareIcon = ui::kTxt();
    QString titlu;
    QString subtitlu;
    QList<QWidget*> dreapta;
    QWidget* stanga = nullptr;
};

// Names of devices, channels and disks pass through here, hence plain text. The label lets the
// mouse through, so a click on the words reaches the button beneath them.
QLabel* textRand(const QString& text, const ui::StilText& s, const QString& nume)
{
    QLabel* t = ui::etichetaText(text, s);
    t->setObjectName(nume);
    t->setTextFormat(Qt::PlainText);
    t->setWordWrap(true);
    t->setAttribute(Qt::WA_TransparentForMouseEvents);
    return t;
}

// Turns an empty widget into a row, be it a button or a plain container. The widget must not have
// a layout yet, because Qt refuses a second one. The marks and controls given in `r` become the
// row's children and are deleted with it.
void umple(QWidget* w, const Rand& r)
{
    w->setObjectName(r.nume);
    // A minimum and not a fixed height: the texts wrap, so a long name may need more. A title
    // alone asks for 52, a title with a subtitle for 62.
    w->setMinimumHeight(r.subtitlu.isEmpty() ? 52 : 62);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(16, 8, 12, 8);
    l->setSpacing(14);
    QWidget* stanga = r.stanga;
    if (!stanga) {
        auto* ic = new ui::Icon(r.icon, r.culoareIcon, 22);
        ic->setObjectName(QStringLiteral("icon"));
        stanga = ic;
    }
    stanga->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(stanga, 0, Qt::AlignVCenter);
    // The title and subtitle stay together, centred in the row's height.
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    col->addStretch();
    col->addWidget(textRand(r.titlu, ui::stil(15, 500, 0, ui::kTxt()), QStringLiteral("titlu")));
    if (!r.subtitlu.isEmpty())
        col->addWidget(textRand(r.subtitlu, ui::stil(12, 400, 0, ui::kMut()), QStringLiteral("subtitlu")));
    col->addStretch();
    l->addLayout(col, 1);
    // Unlike the mark and the texts, these keep their mouse events, so a rename button inside a
    // channel row gets its own click and the row does not open.
    for (QWidget* d : r.dreapta)
        l->addWidget(d, 0, Qt::AlignVCenter);
    // The visible texts are child labels and the button itself has none, so a screen reader would
    // otherwise find a nameless control.
    w->setAccessibleName(r.titlu);
    if (!r.subtitlu.isEmpty())
        w->setAccessibleDescription(r.subtitlu);
}

QWidget* chevron()
{
    auto* c = new ui::Icon(ui::pictograme::chevronDreapta(), ui::kMut(), 18);
    c->setAttribute(Qt::WA_TransparentForMouseEvents);
    return c;
}

// A row that runs `actiune` when clicked (or on Space with the focus on it), a chevron last.
QPushButton* randApasabil(Rand r, std::function<void()> actiune)
{
    auto* b = new QPushButton;
    b->setProperty("rol", QStringLiteral("text"));
    b->setCursor(Qt::PointingHandCursor);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    // `r` is this function's own copy, so the chevron lands after the caller's widgets without
    // changing the caller's row.
    r.dreapta.append(chevron());
    umple(b, r);
    QObject::connect(b, &QPushButton::clicked, b, std::move(actiune));
    return b;
}

// A row with a switch at its right; the switch takes the focus and Space toggles it.
QWidget* randComutator(Rand r, bool pornit, std::function<void(bool)> comutat)
{
    auto* w = new QWidget;
    // The starting state is given before the signal is connected below. Building a row therefore
    // does not call `comutat`, which would send a request at every rebuild.
    auto* s = new ui::Comutator(pornit);
    s->setObjectName(QStringLiteral("comutator"));
    // The switch takes the focus, not the row around it, so it needs the row's name and
    // description as well.
    s->setAccessibleName(r.titlu);
    s->setAccessibleDescription(r.subtitlu);
    s->setCursor(Qt::PointingHandCursor);
    r.dreapta.append(s);
    umple(w, r);
    QObject::connect(s, &QAbstractButton::toggled, s, std::move(comutat));
    return w;
}

// A channel's round badge: its number in brand red on brand red at 12 %.
class Insigna : public QWidget {
public:
    explicit Insigna(int numar) : text_(QString::number(numar)) { setFixedSize(28, 28); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor rosu = QColor::fromRgba(kRosuBrand);
        p.setPen(Qt::NoPen);
        p.setBrush(ui::cuOpacitate(rosu, 0.12));
        p.drawEllipse(QRectF(rect()));
        p.setFont(ui::stil(12, 700).font(font()));
        p.setPen(rosu);
        p.drawText(rect(), Qt::AlignCenter, text_);
    }

private:
    QString text_;
};

// The object name and the key of the widget that has the focus inside `w`, if any.
std::optional<std::pair<QString, QVariant>> focusIn(QWidget* w)
{
    // The pair is needed because object names repeat. With the focus on the pencil of channel 3
    // the result is "redenumesteCanal" with "canal:3", while the row itself gives "canal" with
    // "canal:3". On the first build `w` is null and the answer is empty.
    QWidget* f = QApplication::focusWidget();
    if (!w || !f || !w->isAncestorOf(f))
        return std::nullopt;
    // A row's switch or button is known by its row's name and key.
    QWidget* rand = f;
    while (rand && rand != w && rand->property("cheie").isNull())
        rand = rand->parentWidget();
    return std::pair {f->objectName(), rand && rand != w ? rand->property("cheie") : QVariant()};
}

} // namespace

// The title stays empty here because `construieste` writes it, on the first build and after each
// rename. The page keeps its own shared pointer to the record, so the record lives at least as
// long as the page.
ConfigurareEchipament::ConfigurareEchipament(EchipamentPtr echipament, EchipamenteScreen* lista, QWidget* parinte)
    : ui::Pagina(QString(), {}, parinte)
    , e_(std::move(echipament))
    , lista_(lista)
{
    setObjectName(QStringLiteral("ConfigurareEchipament"));
    titlu()->setWordWrap(false);
    titlu()->setTextFormat(Qt::PlainText);

    auto* gazda = new QWidget;
    // This host and the scroll area around it stay for the page's whole life; a rebuild replaces
    // just the column inside them.
    gazda_ = new QVBoxLayout(gazda);
    gazda_->setContentsMargins(0, 0, 0, 0);
    derulare_ = ui::derulareCentrata(gazda, kLatimeMaxima, QMargins(16, 0, 16, 24));
    derulare_->setObjectName(QStringLiteral("derulare"));
    seteazaCorp(derulare_);

    // A change of the record (a rename, an arming, a channel's name) or of the preference shows
    // at once.
    connect(e_.get(), &Echipament::schimbat, this, &ConfigurareEchipament::construieste);
    connect(&Casete::schimbat(), &NotificatorValoare::schimbat, this, &ConfigurareEchipament::construieste);
    construieste();
    // The stored preference is read at its first use of the run; its arrival rebuilds.
    neasteptat(Casete::incarca());
}

// Can run at any moment, even from inside a row's own signal. The order is fixed: note the focus,
// retire the old column, build and insert the new one, restore the focus, then announce it.
void ConfigurareEchipament::construieste()
{
    titlu()->setText(QStringLiteral("Configurare · ") + e_->nume());
    // Must be read before the old column is hidden, because hiding a widget takes the focus away
    // from it.
    auto focus = focusIn(continut_);
    // Disabling the arming switch moves the focus off it, so the place saved by `armeaza` wins
    // over the present one. It is used only when nothing has the focus or something on this page
    // does, so that a rebuild does not pull the focus out of a dialog or another page.
    if (focusArmare_ && (!QApplication::focusWidget() || isAncestorOf(QApplication::focusWidget())))
        focus = focusArmare_;
    if (continut_) {
        // The old rows may be inside the handler of their own signal: they go later, unseen.
        continut_->hide();
        // Without a parent the old column leaves the host's layout at once, and searches through
        // the page no longer find its rows beside the new ones of the same name.
        continut_->setParent(nullptr);
        continut_->deleteLater();
    }
    continut_ = faContinut();
    gazda_->addWidget(continut_);
    if (focus) {
        // The search goes by object name first, then compares the key of the enclosing row, found
        // by the same climb as in `focusIn`. If the row no longer exists, say because the device
        // went offline, nothing matches and the focus is left alone.
        for (QWidget* w : continut_->findChildren<QWidget*>(focus->first)) {
            QWidget* rand = w;
            while (rand && rand != continut_ && rand->property("cheie").isNull())
                rand = rand->parentWidget();
            const QVariant cheie = rand && rand != continut_ ? rand->property("cheie") : QVariant();
            if (cheie == focus->second && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
                w->setFocus(Qt::OtherFocusReason);
                // Back where it was: a rebuild while the switch is still disabled keeps looking.
                if (focus == focusArmare_)
                    focusArmare_.reset();
                break;
            }
        }
    }
    // Sent last, when the new rows are in place and can be inspected.
    Q_EMIT reconstruit();
}

QWidget* ConfigurareEchipament::faContinut()
{
    const Echipament& d = *e_;
    const bool online = d.online();
    const bool proprietar = d.are(QStringLiteral("proprietar"));
    // Ownership includes control, so an owner gets these rows even if the record does not list the
    // "control" right.
    const bool control = proprietar || d.are(QStringLiteral("control"));
    const QList<CanalEchipament> canale = d.listaCanale();
    const QList<DiscEchipament> discuri = d.hdd();

    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("continut"));
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    if (!online)
        l->addWidget(nota(QStringLiteral("notaOffline"),
                          QStringLiteral("Echipamentul e offline. Setările de pe echipament se pot schimba când revine online."),
                          ui::kEroare()));
    if (d.doarVizualizare())
        l->addWidget(nota(QStringLiteral("notaVizualizare"),
                          QStringLiteral("Contul tău poate doar vedea acest echipament. Drepturile de configurare le dă "
                                         "proprietarul sau Ostrel."),
                          ui::kMut()));

    l->addWidget(sectiune(QStringLiteral("sectiuneSistem"), QStringLiteral("SISTEM")));
    QList<QWidget*> sistem;
    // Tags a row with its key and returns it, so it can be used inline. `construieste` finds the
    // focused row by the key and `randuri` lists it, so a key must be unique on the page and the
    // same after each rebuild.
    const auto cheie = [](QWidget* r, const QString& k) {
        r->setProperty("cheie", k);
        return r;
    };
    // The panel's page comes from a replaceable factory, which may be empty; the row is offered
    // only when there is one to call.
    if (d.centrala() && online && EchipamenteScreen::ecranCentrala())
        sistem << cheie(randApasabil({QStringLiteral("centrala"), pictograme_echipamente::centrala(), ui::kTxt(),
                                      QStringLiteral("Centrală: zone și armare")},
                                     [this] { deschide(EchipamenteScreen::ecranCentrala()(e_->harta())); }),
                        QStringLiteral("centrala"));
    if (proprietar && !d.centrala()) {
        const bool armat = d.armat();
        QWidget* r = randComutator({QStringLiteral("armat"), armat ? ui::pictograme::scutPlin() : ui::pictograme::scut(),
                                    armat ? QColor::fromRgba(kRosuBrand) : ui::kMut(), QStringLiteral("Armat"),
                                    QStringLiteral("Detecțiile trimit notificări și declanșează lumina / sirena")},
                                   armat, [this](bool v) { neasteptat(armeaza(v)); });
        // The switch is disabled when there is no list to send the request, and while one for this
        // device is running. A rebuild in the middle of a request thus does not enable it again.
        r->findChild<ui::Comutator*>()->setEnabled(lista_ && !lista_->armareInCurs(d.id()));
        sistem << cheie(r, QStringLiteral("armat"));
    }
    if (proprietar)
        sistem << cheie(randApasabil({QStringLiteral("armareProgram"), ui::pictograme::clopot(), ui::kTxt(),
                                      QStringLiteral("Armare și program"), QStringLiteral("Armat / dezarmat, armare programată")},
                                     [this] { deschide(new SetariEvenimenteScreen(e_->harta())); }),
                        QStringLiteral("armareProgram"));
    if (control && !canale.isEmpty())
        sistem << cheie(randApasabil({QStringLiteral("modPrivat"), pictogramePlayer::ochiTaiat(), ui::kTxt(),
                                      QStringLiteral("Mod privat (toate camerele)")},
                                     [this] {
                                         // The list is tested at the click, since the row may have
                                         // been on screen for a long time by then.
                                         if (lista_)
                                             neasteptat(lista_->_modPrivat(e_));
                                     }),
                        QStringLiteral("modPrivat"));
    // This row asks for no right and no connection: it changes a preference of the app and sends
    // the device nothing.
    sistem << cheie(randComutator({QStringLiteral("casete"), pictograme_echipamente::caseta(), ui::kTxt(),
                                   QStringLiteral("Casete de detecție pe imagine"),
                                   QStringLiteral("Dreptunghiurile verzi ale detecțiilor, în live")},
                                  Casete::arata(d.id()), [this](bool v) { neasteptat(comutaCasete(v)); }),
                    QStringLiteral("casete"));
    if (d.are(QStringLiteral("redenumire")) && online)
        sistem << cheie(randApasabil({QStringLiteral("redenumeste"), ui::pictograme::editeaza(), ui::kTxt(),
                                      QStringLiteral("Redenumește echipamentul")},
                                     [this] { neasteptat(redenumeste()); }),
                        QStringLiteral("redenumeste"));
    // Unlike renaming, sharing does not require the device to be online.
    if (d.are(QStringLiteral("partajare")))
        sistem << cheie(randApasabil({QStringLiteral("partajeaza"), pictograme_partajare::partajeaza(), ui::kTxt(),
                                      QStringLiteral("Partajează accesul"),
                                      QStringLiteral("Cu alt cont, cu drepturi alese și, opțional, cu termen")},
                                     [this] { deschide(new PartajareScreen(e_)); }),
                        QStringLiteral("partajeaza"));
    QPushButton* evenimente = randApasabil({QStringLiteral("evenimente"), pictogrameLive::istoric(), ui::kTxt(),
                                            QStringLiteral("Evenimente")},
                                           [this] {
                                               // The session is checked again at the click, because
                                               // the enabled state below is decided once per build
                                               // and the session may have ended since.
                                               if (AppState::curent())
                                                   deschide(new EvenimenteScreen({.stare = AppState::curent(),
                                                                                  .echipament = e_->id(),
                                                                                  .titlu = e_->nume()}));
                                           });
    evenimente->setEnabled(AppState::curent() != nullptr);
    sistem << cheie(evenimente, QStringLiteral("evenimente"));
    // The card cannot be empty: the rows for detection boxes and events are added for every
    // device.
    l->addWidget(ui::cardRanduri(sistem, QStringLiteral("cardSistem")));

    // The test for this section lives in `lista_echipamente`, outside this page; the count in the
    // title comes from the channel list itself.
    if (lista_echipamente::areSectiuneCanale(d)) {
        l->addWidget(sectiune(QStringLiteral("sectiuneCamere"), QStringLiteral("CAMERE (%1)").arg(canale.size())));
        const bool redenumire = d.are(QStringLiteral("redenumire")) && online;
        QList<QWidget*> randuri;
        for (const CanalEchipament& c : canale) {
            QList<QWidget*> dreapta;
            if (redenumire) {
                auto* m = new QToolButton;
                m->setObjectName(QStringLiteral("redenumesteCanal"));
                m->setToolTip(QStringLiteral("Redenumește camera"));
                m->setAccessibleName(QStringLiteral("Redenumește camera"));
                m->setAutoRaise(true);
                m->setCursor(Qt::PointingHandCursor);
                m->setFocusPolicy(Qt::StrongFocus);
                m->setIcon(ui::iconDin(ui::pictograme::editeaza(), ui::kMut(), 20));
                m->setIconSize(QSize(20, 20));
                // The handler keeps its own copy of the channel, because the list it came from is
                // local to this function and is gone by the time of a click.
                connect(m, &QToolButton::clicked, this, [this, c] { neasteptat(redenumesteCanalul(c)); });
                dreapta << m;
            }
            auto* insigna = new Insigna(c.id);
            // The subtitle tells the user what the sheet will offer with the account's rights; the
            // click leads to the same call either way.
            QPushButton* r = randApasabil({QStringLiteral("canal"), {}, {}, c.nume,
                                           control ? QStringLiteral("Mod privat, înregistrare, imagine") : QStringLiteral("Live"),
                                           dreapta, insigna},
                                          [this, c] { neasteptat(optiuniCanal(c)); });
            randuri << cheie(r, QStringLiteral("canal:%1").arg(c.id));
        }
        l->addWidget(ui::cardRanduri(randuri, QStringLiteral("cardCamere")));
    }

    // All three conditions are needed: a disk, the right to format and a device that is online.
    // The section's title is left out together with the card.
    if (!discuri.isEmpty() && d.are(QStringLiteral("formatare")) && online) {
        l->addWidget(sectiune(QStringLiteral("sectiuneStocare"), QStringLiteral("STOCARE")));
        QList<QWidget*> randuri;
        for (const DiscEchipament& disc : discuri) {
            auto* f = new QPushButton(QStringLiteral("Formatează"));
            f->setObjectName(QStringLiteral("formateaza"));
            f->setProperty("rol", QStringLiteral("text"));
            f->setCursor(Qt::PointingHandCursor);
            f->setStyleSheet(QStringLiteral("color: %1;").arg(ui::culoareCss(ui::kEroare())));
            connect(f, &QPushButton::clicked, this, [this, disc] {
                if (lista_)
                    neasteptat(lista_->_formateaza(e_, disc));
            });
            // A plain container and not a button: a click on the disk's text does nothing, and
            // formatting starts from its own button alone.
            auto* r = new QWidget;
            umple(r, {QStringLiteral("disc"), pictograme_echipamente::disc(), ui::kTxt(),
                      QStringLiteral("Disc ") + disc.id + QStringLiteral(" · ") + disc.capacitate,
                      QStringLiteral("liber ") + disc.liber, {f}});
            randuri << cheie(r, QStringLiteral("disc:") + disc.id);
        }
        l->addWidget(ui::cardRanduri(randuri, QStringLiteral("cardStocare")));
    }
    // Height the column is given beyond its rows (wrapped notes are measured at another width
    // first) stays below them.
    l->addStretch(1);
    return w;
}

// Describes the column from top to bottom, reading the real widgets and not the record. An owner's
// online recorder could give "sectiuneSistem", "armat", "armareProgram" and so on, then
// "sectiuneCamere", "canal:1", "canal:2".
QStringList ConfigurareEchipament::randuri() const
{
    QStringList r;
    if (!continut_)
        return r;
    const QStringList cunoscute {QStringLiteral("notaOffline"), QStringLiteral("notaVizualizare"), QStringLiteral("sectiuneSistem"),
                                 QStringLiteral("sectiuneCamere"), QStringLiteral("sectiuneStocare")};
    // The notes and section titles are the column's own children; the rows sit in the cards.
    for (QObject* o : continut_->children()) {
        // The children also include the layout object, which is not a widget and is skipped.
        auto* w = qobject_cast<QWidget*>(o);
        if (!w)
            continue;
        if (cunoscute.contains(w->objectName()))
            r << w->objectName();
        else if (w->property("rol") == QStringLiteral("card"))
            for (QObject* x : w->children())
                if (auto* rw = qobject_cast<QWidget*>(x); rw && !rw->property("cheie").isNull())
                    r << rw->property("cheie").toString();
    }
    return r;
}

// Takes ownership of `pagina`: it goes to the navigator or, when this page is in none, is deleted
// here. A null page is accepted and opens nothing.
void ConfigurareEchipament::deschide(QWidget* pagina)
{
    ui::Navigator* nav = ui::Navigator::alLui(this);
    if (!nav || !pagina) {
        delete pagina;
        return;
    }
    // The small coroutine drops the page's result, turning a task with a value into one without.
    // The task is passed as a parameter and not captured, so it lives in the coroutine's frame;
    // captures would die with the temporary lambda at the end of this statement.
    neasteptat([](QCoro::Task<QVariant> t) -> QCoro::Task<> { co_await t; }(nav->push(ui::rutaPagina(pagina))));
}

// Runs after the switch has already moved on screen. Every path on which the page survives ends in
// a rebuild, which sets the switch from the record.
QCoro::Task<> ConfigurareEchipament::armeaza(bool armat)
{
    QPointer<ConfigurareEchipament> eu(this);
    if (!lista_) {
        // With no list there is nobody to send the request, so the rebuild just puts the switch
        // back.
        construieste();
        co_return;
    }
    // While the request runs the switch shows the choice, disabled; afterwards it shows the
    // record, which takes the choice only when the backend accepted it.
    focusArmare_ = focusIn(continut_);
    if (auto* s = continut_->findChild<QWidget*>(QStringLiteral("armat")))
        if (auto* c = s->findChild<ui::Comutator*>())
            c->setEnabled(false);
    // The list's function takes several devices at once; here it gets a list of one.
    auto cerere = lista_->_armeaza({e_}, armat);
    co_await cerere;
    if (!eu)
        co_return;
    // Needed after a refusal too: the record has not changed then, so no signal of its own would
    // bring the switch back.
    construieste();
    // Cleared even if the rebuild found no place for the focus, so that a later, unrelated rebuild
    // does not pull it to the switch.
    focusArmare_.reset();
}

QCoro::Task<> ConfigurareEchipament::comutaCasete(bool pornit)
{
    QPointer<ConfigurareEchipament> eu(this);
    // The preference is written for a list of device ids, here this one. The rebuild afterwards
    // reads it again through `Casete::arata`, so the switch follows the stored value.
    auto scriere = Casete::seteaza({e_->id()}, pornit);
    co_await scriere;
    if (eu)
        construieste();
}

QCoro::Task<> ConfigurareEchipament::redenumeste()
{
    QPointer<ConfigurareEchipament> eu(this);
    if (!lista_)
        co_return;
    auto t = lista_->_redenumesteEchip(e_);
    co_await t;
    // Rebuilds whether or not a name was accepted; after a cancelled prompt the page simply comes
    // out the same.
    if (eu)
        construieste();
}

QCoro::Task<> ConfigurareEchipament::redenumesteCanalul(CanalEchipament c)
{
    // Uses the shared prompt and command directly, so unlike the other handlers it does not need
    // the device list.
    auto t = echipament::redenumesteCanal(this, e_->id(), c.id, c.nume);
    const std::optional<QString> nume = co_await t;
    // The record is shared: the list and this page (when still here) follow its change.
    if (nume)
        e_->seteazaNumeCanal(c.id, *nume);
}

// The channel is taken by value: the row that started this may be replaced while the sheet is
// open, and its captured copy goes with it.
QCoro::Task<> ConfigurareEchipament::optiuniCanal(CanalEchipament c)
{
    QPointer<ConfigurareEchipament> eu(this);
    if (!lista_)
        co_return;
    auto foaie = lista_->_optiuniCanal(e_, c);
    co_await foaie;
    // The sheet can change several things about the channel, so the column is made again once it
    // closes, provided the page is still there.
    if (eu)
        construieste();
}

#include "moc_configurare_echipament.cpp"
