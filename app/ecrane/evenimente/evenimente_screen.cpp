/*
 * Shows the events in a list read page by page, with filters, a choice of day and, when asked for,
 * a vehicle search. `lista_` holds the filters and the state of reading, `model_` the rows. A
 * change of filter is written into `lista_`, `reconstruieste` puts the skeleton up, and `citeste`
 * fetches, hands the page to both and redraws. `generatie_` marks the newest read, so that a late
 * reply to an older one is dropped. Rows are painted by the delegate; only the access actions and
 * the "Mai vechi" button are real widgets laid over them.
 */
#include "ecrane/evenimente/evenimente_screen.h"

#include "ecrane/acces/acces_actiuni.h"
#include "ecrane/evenimente/delegat_lista_evenimente.h"
#include "ecrane/evenimente/eveniment_screen.h"
#include "ecrane/evenimente/model_lista_evenimente.h"
#include "ecrane/evenimente/pictograme_lista.h"
#include "ecrane/evenimente/statistici_screen.h"
#include "ecrane/harta/harta_screen.h"
#include "media/evenimente/poze_randuri.h"
#include "nucleu/eroare_api.h"
#include "nucleu/evenimente/cautare_vehicul.h"
#include "nucleu/evenimente/ceas_camera.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "nucleu/state.h"
#include "ui/alege_zi_pc.h"
#include "ui/cautare_animata.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/navigator.h"
#include "ui/rand_flux.h"
#include "ui/text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace {

// How far back the day dialog goes, today not counted: on 31 March of a common year the earliest
// day is 31 December.
constexpr int zileInapoi = 90;

// The access actions over an event's row: the row's whole area, yet only the actions take
// presses (the rest reaches the list, which opens the event); gone once an action succeeded.
class LocActiuni : public QWidget {
public:
    explicit LocActiuni(AccesActiuni* a)
        : actiuni_(a)
    {
        auto* l = new QVBoxLayout(this);
        // The button's text in line with the row's texts.
        l->setContentsMargins(DelegatListaEvenimente::stangaText - 19, 0, 12, 4 + 6);
        l->addStretch();
        l->addWidget(a, 0, Qt::AlignLeft);
        // A failed action leaves the buttons in place for another try.
        QObject::connect(a, &AccesActiuni::terminat, this, [this](bool reusit) {
            if (reusit)
                hide();
        });
    }

protected:
    // The mask limits the widget to the rectangle of the actions; presses outside it go to the
    // list's viewport beneath. The layout is activated first because it would otherwise place the
    // actions later, and the mask would be cut from their old position.
    void resizeEvent(QResizeEvent* ev) override
    {
        QWidget::resizeEvent(ev);
        if (layout())
            layout()->activate();
        setMask(QRegion(actiuni_->geometry()));
    }

private:
    AccesActiuni* actiuni_;
};
// The widest the column gets; in a wider window the stretches at its sides keep it centred.
constexpr int latimeCorp = 520;

// The clock of the given session, else that of the program's current session, else the system's,
// so the caller gets a clock in each case.
Ceas& ceasul(AppState* stare)
{
    if (stare)
        return stare->ceas();
    return AppState::curent() ? AppState::curent()->ceas() : Ceas::sistem();
}

// Checkable, so a click flips the chip by itself: pressing the chosen class again would leave no
// chip lit. `reconstruieste`, which the handlers call, sets the marks again from `lista_`.
QPushButton* chip(const QString& eticheta, const QString& nume = {})
{
    auto* b = new QPushButton(eticheta);
    if (!nume.isEmpty())
        b->setObjectName(nume);
    b->setProperty("rol", u"chip"_s);
    b->setCheckable(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

// Pairs of label and class. The class goes into the button's "clasa" property and, on a press,
// into `lista_.clasa`; the empty one of "Toate" stands for no class filter.
const QList<std::pair<QString, QString>>& EvenimenteScreen::chipuri()
{
    static const QList<std::pair<QString, QString>> c {
        {QStringLiteral("Toate"), QString()},
        {QStringLiteral("Persoane"), QStringLiteral("persoana")},
        {QStringLiteral("Vehicule"), QStringLiteral("vehicul")},
        {QStringLiteral("Fețe"), QStringLiteral("fata")},
        {QStringLiteral("Mișcare"), QStringLiteral("miscare")},
    };
    return c;
}

// Defined where `CautareVehicul` is a complete type, which the unique_ptr holding it needs in
// order to delete it.
EvenimenteScreen::~EvenimenteScreen() = default;

// The base takes the title before the arguments are moved into `argumente_`. From there on the
// member is read, as the parameter is left empty. The order below matters: filters, widgets,
// connections, then the first read.
EvenimenteScreen::EvenimenteScreen(ArgumenteEvenimente argumente, QWidget* parinte)
    : ui::Pagina(argumente.titlu, {}, parinte)
    , argumente_(std::move(argumente))
{
    lista_.echipament = argumente_.echipament;
    lista_.camera = argumente_.camera;
    lista_.claseFixe = argumente_.clase;
    // Put straight into the list's state, so the first read already carries the search and does
    // not depend on what the field reports.
    lista_.cautaVehicul = normalizeazaCautare(argumente_.textCautare);

    // The title bar's actions.
    auto* statistici = ui::actiuneBara(u"statistici"_s, u"Statistici"_s, pictograme_lista::grafic());
    connect(statistici, &QPushButton::clicked, this,
            [this] { deschidePagina(new StatisticiScreen(argumente_.echipament, QStringLiteral("Statistici"))); });
    adaugaActiune(statistici);
    auto* zi = ui::actiuneBara(u"alegeZiua"_s, u"Alege ziua"_s, pictogramaCalendar());
    connect(zi, &QPushButton::clicked, this, [this] { neasteptat(alegeZiDinDialog()); });
    adaugaActiune(zi);
    toateZilele_ = ui::actiuneBara(u"toateZilele"_s, u"Toate zilele"_s, ui::pictograme::inchide());
    connect(toateZilele_, &QPushButton::clicked, this, [this] { alegeZi(std::nullopt); });
    adaugaActiune(toateZilele_);

    auto* corp = new QWidget;
    auto* centru = new QHBoxLayout(corp);
    centru->setContentsMargins(16, 8, 16, 0);
    auto* coloanaW = new QWidget;
    coloanaW->setMaximumWidth(latimeCorp);
    coloanaW->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* coloana = new QVBoxLayout(coloanaW);
    coloana->setContentsMargins(0, 0, 0, 0);
    coloana->setSpacing(8);
    centru->addStretch();
    centru->addWidget(coloanaW, 1);
    centru->addStretch();

    if (argumente_.cautareVehicul) {
        // Made before the field, whose handlers use it. Typing goes through `tastat`, sending and
        // clearing through `imediat`; the text to search comes back through `aplicaCautare`, and
        // the first function gives it the search in force.
        cautareVehicul_ = std::make_unique<CautareVehicul>(
            ceasul(argumente_.stare), [this] { return lista_.cautaVehicul; },
            [this](const QString& t) { aplicaCautare(t); });
        ui::CautareAnimata::Optiuni o;
        o.indiciu = u"Număr, culoare, tip… ex. VS08 sau suv negru"_s;
        o.icon = ui::pictograme::lupa();
        o.laSchimbare = [this](const QString& t) { cautareVehicul_->tastat(t); };
        o.laTrimitere = [this](const QString& t) { cautareVehicul_->imediat(t); };
        o.laStergere = [this] { cautareVehicul_->imediat(QString()); };
        cautare_ = new ui::CautareAnimata(o);
        // Follows the text in the field, not the search applied, so the route button can change
        // before a read starts.
        connect(cautare_->controler(), &QLineEdit::textChanged, this, &EvenimenteScreen::actualizeazaTraseu);
        cautare_->setObjectName(u"cautare"_s);
        coloana->addWidget(cautare_);
        traseu_ = new QPushButton;
        traseu_->setObjectName(u"traseu"_s);
        traseu_->setProperty("rol", u"contur"_s);
        traseu_->setCursor(Qt::PointingHandCursor);
        traseu_->setIcon(ui::iconDin(pictograme_lista::traseu(), ui::kTxt(), 18));
        traseu_->setIconSize(QSize(18, 18));
        traseu_->hide();
        connect(traseu_, &QPushButton::clicked, this, [this] {
            // The plate is worked out again at the press, from the field, and not taken from the
            // button's label.
            const std::optional<QString> placuta = placutaTraseu(cautare_->controler()->text());
            if (placuta)
                deschidePagina(HartaScreen::traseu(argumente_.stare, faraSpatii(*placuta)));
        });
        coloana->addWidget(traseu_, 0, Qt::AlignLeft);
    }

    // Everything under the search refreshes together.
    auto* continut = new QWidget;
    auto* lc = new QVBoxLayout(continut);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(8);
    antet_ = ui::etichetaText(QString(), ui::stil(14, 700, 0, ui::kTxt()));
    antet_->setObjectName(u"antetCautare"_s);
    antet_->setTextFormat(Qt::PlainText);
    antet_->setWordWrap(true);
    lc->addWidget(antet_);
    // With classes fixed by the caller there is nothing to choose, so the chips are not made and
    // `reconstruieste` skips them.
    if (argumente_.clase.isEmpty()) {
        chipuri_ = new QWidget;
        chipuri_->setObjectName(u"chipuri"_s);
        auto* rand = new RandFlux(chipuri_, 8, 8);
        rand->setContentsMargins(0, 0, 0, 0);
        for (const auto& [eticheta, clasa] : chipuri()) {
            auto* b = chip(eticheta);
            b->setProperty("clasa", clasa);
            // The init-capture gives each handler its own copy of the class; before C++20 a
            // structured binding cannot be captured by its plain name.
            connect(b, &QPushButton::clicked, this, [this, c = clasa] { alegeClasa(c); });
            rand->addWidget(b);
        }
        lc->addWidget(chipuri_);
    }
    auto* filtre = new QWidget;
    filtre->setObjectName(u"filtre"_s);
    auto* rf = new RandFlux(filtre, 8, 8);
    rf->setContentsMargins(0, 0, 0, 0);
    doarCuPoza_ = chip(u"Doar cu poză"_s, u"doarCuPoza"_s);
    // `clicked` and not `toggled`: it comes from the user's press alone, so the `setChecked` in
    // `reconstruieste` does not start another read. `da` is the state after the press.
    connect(doarCuPoza_, &QPushButton::clicked, this, [this](bool da) {
        lista_.doarCuPoza = da;
        lista_.seCiteste = true;
        reconstruieste();
        neasteptat(citeste());
    });
    rf->addWidget(doarCuPoza_);
    // Taken once, when the screen is made: cameras that join the session later are not in this
    // menu. With no camera to choose from, the button is left out and `alegeCamera_` is tested
    // wherever it is used.
    const QList<CameraPtr> camere =
        camereDeAles(argumente_.stare ? argumente_.stare->camere() : QList<CameraPtr> {}, lista_.echipament, lista_.camera);
    if (!camere.isEmpty()) {
        alegeCamera_ = chip(QString(), u"alegeCamera"_s);
        alegeCamera_->setCheckable(false);
        alegeCamera_->setToolTip(u"Alege camera"_s);
        alegeCamera_->setIcon(ui::iconDin(pictograme_lista::camera(), ui::kTxt(), 16));
        auto* meniu = new QMenu(alegeCamera_);
        meniu->setObjectName(u"meniuCamere"_s);
        meniu->addAction(u"Toate camerele"_s, this, [this] { alegeCamera(QString()); });
        for (const CameraPtr& c : camere) {
            // The name is cut to 280 pixels so that a long one does not stretch the menu. The
            // choice goes by the captured id, so two names that look alike once cut still lead to
            // their own cameras.
            const QString nume = QFontMetrics(meniu->font()).elidedText(c->nume(), Qt::ElideRight, 280);
            meniu->addAction(nume, this, [this, id = c->id()] { alegeCamera(id); });
        }
        alegeCamera_->setMenu(meniu);
        rf->addWidget(alegeCamera_);
    }
    lc->addWidget(filtre);
    locEroare_ = new QVBoxLayout;
    locEroare_->setContentsMargins(0, 0, 0, 0);
    lc->addLayout(locEroare_);

    // Three pages share this place: the skeleton while a first page is read, the text for an empty
    // list, and the rows. `reconstruieste` picks the one shown.
    stiva_ = new QStackedWidget;
    schelet_ = new ui::ScheletLista(8, true);
    schelet_->setObjectName(u"schelet"_s);
    stiva_->addWidget(schelet_);
    gol_ = new QLabel;
    gol_->setObjectName(u"gol"_s);
    gol_->setTextFormat(Qt::PlainText);
    gol_->setWordWrap(true);
    gol_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    gol_->setContentsMargins(8, 32, 8, 0);
    gol_->setStyleSheet(u"color: %1;"_s.arg(ui::kMut().name()));
    stiva_->addWidget(gol_);
    const CeasCamera ceas = argumente_.stare ? CeasCamera::al(*argumente_.stare) : CeasCamera {};
    model_ = new ModelListaEvenimente(ceas, this);
    vedere_ = new QListView;
    vedere_->setObjectName(u"randuri"_s);
    vedere_->setModel(model_);
    // Tells the model which events have access actions. It is set before the first read adds rows,
    // because `reconstruieste` gives a widget to the rows marked by it.
    model_->seteazaActiuni([](const EvenimentPtr& ev) { return AccesActiuni::areActiuni(ev->obiect(), ev->camera()); });
    vedere_->setItemDelegate(new DelegatListaEvenimente(vedere_));
    vedere_->setFrameShape(QFrame::NoFrame);
    vedere_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Rows grow with the AI's pieces, which wrap with the width.
    vedere_->setResizeMode(QListView::Adjust);
    vedere_->verticalScrollBar()->setSingleStep(24);
    vedere_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vedere_->setSelectionMode(QAbstractItemView::NoSelection);
    vedere_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vedere_->setAttribute(Qt::WA_MacShowFocusRect, false);
    vedere_->viewport()->setAutoFillBackground(false);
    vedere_->setStyleSheet(u"QListView { background: transparent; }"_s);
    connect(vedere_, &QListView::activated, this, [this](const QModelIndex& i) { deschide(i); });
    // Where the style activates items on a single click, Qt sends `activated` for that click as
    // well; without this test the row would open twice. In other styles this is what makes one
    // click enough.
    connect(vedere_, &QListView::clicked, this, [this](const QModelIndex& i) {
        if (!vedere_->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, vedere_))
            deschide(i);
    });
    stiva_->addWidget(vedere_);
    lc->addWidget(stiva_, 1);
    // Awaits the read instead of letting it run loose, so the refresh lasts until the rows or the
    // error are there.
    tragere_ = new ui::TragereReimprospatare(continut, [this]() -> QCoro::Task<> {
        auto t = citeste();
        co_await t;
    });
    coloana->addWidget(tragere_, 1);
    seteazaCorp(corp);

    // A plate search starts in its field (showEvent); the field comes first in the focus
    // chain, before the title bar's actions.
    if (cautare_) {
        QWidget::setTabOrder(cautare_->controler(), statistici);
        QWidget::setTabOrder(statistici, zi);
        QWidget::setTabOrder(zi, toateZilele_);
    }

    auto* f5 = new QShortcut(QKeySequence::Refresh, this);
    // F5 works while the focus is within this page, so pages opened over it do not refresh the
    // list behind them.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, tragere_, &ui::TragereReimprospatare::reimprospateaza);

    // A photo that arrives repaints the rows (only those shown are painted).
    connect(&PozeRanduri::i(), &PozeRanduri::sosita, vedere_->viewport(), qOverload<>(&QWidget::update));
    connect(&PozeRanduri::i(), &PozeRanduri::esuata, vedere_->viewport(), qOverload<>(&QWidget::update));
    connect(&PozeRanduri::i(), &PozeRanduri::sositaFata, vedere_->viewport(), qOverload<>(&QWidget::update));
    connect(&PozeRanduri::i(), &PozeRanduri::esuataFata, vedere_->viewport(), qOverload<>(&QWidget::update));

    // The route button follows the map's check, whichever screen started it.
    if (traseu_)
        connect(&StareHarta::i(), &StareHarta::schimbat, this, &EvenimenteScreen::actualizeazaTraseu);
    // The field shows the text as it was given, only trimmed, while `lista_` keeps the normalised
    // form. A text that normalises to nothing is not shown at all.
    if (cautare_ && !lista_.cautaVehicul.isEmpty())
        cautare_->controler()->setText(argumente_.textCautare.trimmed());
    reconstruieste();
    // The check is made only while the map has no answer yet; a known "no" counts as an answer.
    // The guarded pointer is passed as a parameter because the closure is gone by the time the
    // check returns.
    if (argumente_.cautareVehicul && !HartaScreen::traseuActiv()) {
        QPointer<EvenimenteScreen> eu(this);
        neasteptat([](QPointer<EvenimenteScreen> eu) -> QCoro::Task<> {
            auto t = HartaScreen::verifica();
            co_await t;
            if (eu)
                eu->actualizeazaTraseu();
        }(eu));
    }
    // Comes last because a QCoro task runs at once up to its first wait: the read already uses the
    // model and the search field before this constructor returns.
    neasteptat(citeste());
}

void EvenimenteScreen::showEvent(QShowEvent* ev)
{
    ui::Pagina::showEvent(ev);
    // Only the first showing moves the focus to the search field; on a return from a page opened
    // above, it stays where the user left it.
    if (!aratat_ && cautare_)
        cautare_->controler()->setFocus(Qt::OtherFocusReason);
    aratat_ = true;
}

// Takes over the page in both cases: the navigator gets it, or it is deleted here when there is
// none, since the callers have already created it.
void EvenimenteScreen::deschidePagina(QWidget* pagina)
{
    auto* nav = ui::Navigator::alLui(this);
    if (!nav) {
        delete pagina;
        return;
    }
    neasteptat([](QCoro::Task<QVariant> t) -> QCoro::Task<> { co_await t; }(nav->push(ui::rutaPagina(pagina))));
}

// The "Mai vechi" row asks for the next page, as its button does, which serves activation by
// keyboard. A day heading matches neither case and does nothing.
void EvenimenteScreen::deschide(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const ModelListaEvenimente::Rand& r = model_->rand(index.row());
    if (r.fel == ModelListaEvenimente::Fel::Mai) {
        neasteptat(citeste(true));
        return;
    }
    if (r.fel == ModelListaEvenimente::Fel::Eveniment && r.ev)
        deschidePagina(new EvenimentScreen(argumente_.stare, r.ev));
}

// `seCiteste` is set before the redraw, so the skeleton replaces the old rows at once and they
// never stand under the new filter. The other choices keep the same order.
void EvenimenteScreen::alegeClasa(const QString& clasa)
{
    lista_.clasa = clasa;
    lista_.seCiteste = true;
    reconstruieste();
    neasteptat(citeste());
}

// An empty id stands for all the cameras.
void EvenimenteScreen::alegeCamera(const QString& camera)
{
    lista_.cameraAleasa = camera;
    lista_.seCiteste = true;
    reconstruieste();
    neasteptat(citeste());
}

// No value lifts the day filter; `reconstruieste` then hides the "Toate zilele" action as well.
void EvenimenteScreen::alegeZi(std::optional<QDate> zi)
{
    lista_.zi = zi;
    lista_.seCiteste = true;
    reconstruieste();
    neasteptat(citeste());
}

QCoro::Task<> EvenimenteScreen::alegeZiDinDialog()
{
    QPointer<EvenimenteScreen> eu(this);
    // Today is reckoned with the site's offset from UTC, not with the computer's zone; without a
    // session the offset is 7200, two hours in seconds.
    const QDate azi = CeasCamera {&ceasul(argumente_.stare), argumente_.stare ? argumente_.stare->tz() : 7200}.azi();
    auto t = alegeZiPC(this, lista_.zi.value_or(azi), azi.addDays(-zileInapoi), azi, QString::fromLatin1("Alege ziua"));
    const std::optional<QDate> zi = co_await t;
    // A dialog closed without a choice keeps the day filter as it was; lifting it is left to
    // "Toate zilele".
    if (!eu || !zi)
        co_return;
    alegeZi(zi);
}

void EvenimenteScreen::aplicaCautare(const QString& text)
{
    // Keeps the field and the search in agreement when the search becomes empty. The test for
    // remaining text leaves a field that is already empty untouched.
    if (text.isEmpty() && cautare_ && !cautare_->controler()->text().isEmpty())
        cautare_->controler()->clear();
    lista_.cautaVehicul = text;
    lista_.seCiteste = true;
    reconstruieste();
    neasteptat(citeste());
}

// Runs when the text changes and when the map's check answers, in whatever order these come. No
// answer yet counts as "no", so the button stays hidden until the route is known to be offered.
// `cautare_` needs no test: it is made together with `traseu_`.
void EvenimenteScreen::actualizeazaTraseu()
{
    if (!traseu_)
        return;
    const std::optional<QString> placuta =
        HartaScreen::traseuActiv().value_or(false) ? placutaTraseu(cautare_->controler()->text()) : std::nullopt;
    if (placuta)
        traseu_->setText(u"Pe hartă: pe unde a trecut "_s + *placuta);
    traseu_->setVisible(bool(placuta));
}

// The texts as the menu shows them, "Toate camerele" first and the names already cut to their
// width; empty when there is no camera button.
QStringList EvenimenteScreen::camereMeniu() const
{
    QStringList r;
    if (alegeCamera_ && alegeCamera_->menu())
        for (QAction* a : alegeCamera_->menu()->actions())
            r << a->text();
    return r;
}

// Reads the first page, or with `continua` the next older one, whose events are added below those
// held. Only the older page gives way to a read under way; a fresh read starts regardless and
// overtakes it.
QCoro::Task<> EvenimenteScreen::citeste(bool continua)
{
    // One read of an older page at a time: its request names the oldest event held now.
    if (continua && lista_.ocupat)
        co_return;
    const CerereEvenimente cerere = lista_.incepe(continua);
    if (!continua)
        model_->goleste();
    // Raised for each read that starts. If "Vehicule" is pressed while read 5 waits, the new one
    // is read 6 and the reply to read 5 no longer counts.
    ++generatie_;
    lista_.ocupat = true;
    if (cautare_)
        cautare_->seteazaCautare(true);
    try {
        auto t = raspunsActual(this, generatie_, cerePaginaEvenimente(cerere));
        const std::optional<PaginaEvenimente> pagina = co_await t;
        // No page means that this read no longer counts. It leaves without touching `ocupat` or
        // the field's busy sign, which by then belong to the newer read.
        if (!pagina)
            co_return;
        lista_.primeste(*pagina);
        model_->adauga(pagina->evenimente);
    } catch (const ApiError& e) {
        // The message is kept in `lista_` and shown by `reconstruieste`. The path goes on to the
        // common end below, so a failure clears the busy state too; when an older page fails, the
        // rows already read stay.
        lista_.esueaza(e.mesaj);
    }
    // Both flags are cleared before the redraw, which reads them: with `seCiteste` still set, it
    // would stop at the skeleton.
    lista_.ocupat = false;
    lista_.seCiteste = false;
    if (cautare_)
        cautare_->seteazaCautare(false);
    reconstruieste();
    // Sent after the redraw, so a listener finds the new rows in place. A read that was overtaken
    // sends nothing.
    Q_EMIT citit();
}

// Brings the widgets in line with `lista_` and `model_` and starts no read, so it may be called
// after any change. While a read has the skeleton up, it stops before the rows.
void EvenimenteScreen::reconstruieste()
{
    toateZilele_->setVisible(bool(lista_.zi));
    antet_->setText(lista_.antetCautare());
    antet_->setVisible(!lista_.cautaVehicul.isEmpty() && !lista_.seCiteste);
    if (chipuri_)
        for (auto* b : chipuri_->findChildren<QPushButton*>())
            b->setChecked(b->property("clasa").toString() == lista_.clasa);
    doarCuPoza_->setChecked(lista_.doarCuPoza);
    if (alegeCamera_) {
        QString nume = u"Toate camerele"_s;
        // The name is looked up by id at each redraw. If the chosen camera is no longer in the
        // session, the button says "Toate camerele" although the filter still holds its id.
        if (argumente_.stare)
            for (const CameraPtr& c : argumente_.stare->camere())
                if (c && c->id() == lista_.cameraAleasa && !lista_.cameraAleasa.isEmpty())
                    nume = c->nume();
        alegeCamera_->setText(QFontMetrics(alegeCamera_->font()).elidedText(nume, Qt::ElideRight, 200));
    }
    // The error card, made again only when its text changed.
    const QString textEroare = lista_.eroare.value_or(QString());
    // A repeated failure with the same text keeps its card. The cast holds because `eroare_` is
    // only given the `MesajEroare` made below. The old card is hidden at once, as `deleteLater`
    // removes it only when control is back in the event loop.
    if (eroare_ && (!lista_.eroare || static_cast<ui::MesajEroare*>(eroare_)->brut() != textEroare)) {
        eroare_->deleteLater();
        eroare_->hide();
        eroare_ = nullptr;
    }
    if (lista_.eroare && !eroare_) {
        auto* card = new ui::MesajEroare(textEroare);
        card->setObjectName(u"eroare"_s);
        locEroare_->addWidget(card);
        eroare_ = card;
    }
    if (lista_.seCiteste) {
        stiva_->setCurrentWidget(schelet_);
        return;
    }
    const bool golita = model_->numarEvenimente() == 0;
    // Set before the widgets are placed, since it can add or remove a row. The row for older
    // events needs a further page and at least one event above it.
    model_->seteazaMai(lista_.mai && !golita);
    for (int i = 0; i < model_->rowCount(); ++i) {
        const ModelListaEvenimente::Rand& r = model_->rand(i);
        // A row that has its widget keeps it, so actions hidden after a success do not come back
        // when an older page is added. The view owns the widgets given to it.
        if (r.actiuni && !vedere_->indexWidget(model_->index(i)))
            vedere_->setIndexWidget(model_->index(i), new LocActiuni(new AccesActiuni(r.ev->obiect(), r.ev->camera(), true)));
    }
    // `randMai` is negative when there is no such row. Quick repeated presses of the button make
    // one request, because `citeste` turns back while `ocupat` is set.
    if (const int m = model_->randMai(); m >= 0 && !vedere_->indexWidget(model_->index(m))) {
        auto* mai = new QPushButton(u"Mai vechi"_s);
        mai->setObjectName(u"maiVechi"_s);
        mai->setProperty("rol", u"text"_s);
        mai->setCursor(Qt::PointingHandCursor);
        connect(mai, &QPushButton::clicked, this, [this] { neasteptat(citeste(true)); });
        vedere_->setIndexWidget(model_->index(m), mai);
    }
    if (golita) {
        gol_->setText(lista_.textGol());
        gol_->setVisible(!lista_.eroare && !lista_.ocupat);
        stiva_->setCurrentWidget(gol_);
    } else {
        stiva_->setCurrentWidget(vedere_);
    }
}

#include "moc_evenimente_screen.cpp"
