/*
 * Runs the activity page: day, camera, search and class filters above a table of events, with a
 * preview of the selected one beside it. The choices go to lista_, which reads the events and
 * answers with signals: golit empties the model, adaugate appends to it and schimbat calls
 * reconstruieste(), which brings the widgets in line with the state. The selection is kept as an
 * event id in idSelectat_, and arataPrevizualizarea() builds the preview from it. The constructor
 * connects the signals first and starts the reads last, when the widgets they touch exist.
 */
#include "desktop/evenimente/evenimente_pc.h"

#include "desktop/evenimente/delegat_evenimente_pc.h"
#include "desktop/evenimente/detectii_recente_pc.h"
#include "desktop/evenimente/model_evenimente_pc.h"
#include "desktop/evenimente/previzualizare_pc.h"
#include "desktop/fereastra_pc.h"
#include "desktop/tema_pc.h"
#include "ecrane/evenimente/eveniment_screen.h"
#include "ecrane/evenimente/evenimente_screen.h"
#include "ecrane/evenimente/setari_evenimente_screen.h"
#include "nucleu/echipamente/echipament.h"
#include "nucleu/eroare_api.h"
#include "nucleu/evenimente/clip_posibil.h"
#include "nucleu/neprinse.h"
#include "nucleu/raspuns_actual.h"
#include "nucleu/state.h"
#include "nucleu/notificari/push.h"
#include "ui/rand_flux.h"
#include "ui/alege_zi_pc.h"
#include "ui/cautare_animata.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTimeZone>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace {

// The values are indexes into stiva_, so they must keep the order in which the constructor adds
// the pages: table, error, loading, empty.
enum Pagina { paginaTabel, paginaEroareIdx, paginaIncarcare, paginaGol };

// Wraps a plain date for the text functions that want a QDateTime. UTC has no clock changes, so
// midnight exists on each day.
QDateTime laMiezulNoptii(QDate d) { return QDateTime(d, QTime(0, 0), Qt::UTC); }

} // namespace

// lista_ is built from ceas_, so ceas_ has to be declared before it in the class. The camera
// callback holds a reference to `stare`, which must outlive the page, and asks for the list again
// at each call.
EvenimentePC::EvenimentePC(AppState& stare, QWidget* parinte)
    : QWidget(parinte)
    , stare_(stare)
    , ceas_(CeasCamera::al(stare))
    , lista_(ceas_, [&stare] { return stare.camere(); })
{
    setObjectName(QStringLiteral("evenimentePC"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(
        "QWidget#evenimentePC { background: %1; }"
        "QComboBox#alegeCamera { background: %2; color: %3; border: 1px solid %4; border-radius: 8px;"
        " padding: 0 10px; min-height: 32px; font-size: 12.5px; font-weight: 600; }"
        "QComboBox#alegeCamera::drop-down { border: 0; width: 22px; }")
                      .arg(ui::culoareCss(P::c(P::fundal)), ui::culoareCss(P::c(P::butonContur)),
                           ui::culoareCss(P::c(P::text)), ui::culoareCss(P::c(P::margine))));
    model_ = new ModelEvenimentePC(dupaId(), ceas_, this);
    connect(&lista_, &StareActivitate::golit, this, [this] {
        model_->goleste();
        // Id 0 stands for no selection; the old id would point at an event the model has dropped.
        idSelectat_ = 0;
    });
    connect(&lista_, &StareActivitate::adaugate, this, [this](const QList<EvenimentPtr>& noi) {
        model_->adauga(noi);
        // Selects the first row only when nothing is selected, so a further page of events does
        // not move the user's selection.
        if (!selectat() && model_->numar() > 0)
            selecteazaRandul(0);
    });
    // reconstruieste() uses widgets created further down, so nothing may make lista_ emit before
    // the constructor has built them.
    connect(&lista_, &StareActivitate::schimbat, this, [this] { reconstruieste(); });
    connect(&lista_, &StareActivitate::citit, this, &EvenimentePC::citit);

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    // ---- header ----
    auto* cautaNumar = new QPushButton(QStringLiteral("Caută număr"));
    cautaNumar->setObjectName(QStringLiteral("cautaNumar"));
    cautaNumar->setProperty("rol", QStringLiteral("contur"));
    cautaNumar->setCursor(Qt::PointingHandCursor);
    connect(cautaNumar, &QPushButton::clicked, this, [this] {
        ArgumenteEvenimente a;
        a.stare = &stare_;
        a.titlu = QStringLiteral("Caută un număr");
        a.cautareVehicul = true;
        neasteptat(fereastraPCVariant(this, new EvenimenteScreen(a), QStringLiteral("Caută un număr")));
    });
    auto* inapoi = new IconPC(ui::iconDin(pictogramaZiuaAnterioara(), Qt::white, 18), QStringLiteral("Ziua anterioară"),
                              [this] { ziuaAnterioara(); });
    inapoi->setObjectName(QStringLiteral("ziuaAnterioara"));
    butonZi_ = new QPushButton;
    butonZi_->setObjectName(QStringLiteral("butonZi"));
    butonZi_->setProperty("rol", QStringLiteral("contur"));
    butonZi_->setCursor(Qt::PointingHandCursor);
    butonZi_->setIcon(ui::iconDin(pictogramaCalendar(), P::c(P::textSecundar), 16));
    connect(butonZi_, &QPushButton::clicked, this, [this] { neasteptat(deschidePicker()); });
    // A fixed place for the next-day arrow: puneSageata() replaces the button inside it, and the
    // header around it keeps its layout.
    locSageata_ = new QWidget;
    locSageata_->setFixedSize(34, 34);
    (new QHBoxLayout(locSageata_))->setContentsMargins(0, 0, 0, 0);

    alegeCamera_ = new QComboBox;
    alegeCamera_->setObjectName(QStringLiteral("alegeCamera"));
    const QList<CameraPtr> cu = camere();
    // The first entry carries an empty id, meaning no camera filter. The camera list is read once
    // here and not refreshed later.
    alegeCamera_->addItem(QStringLiteral("Toate camerele (%1)").arg(cu.size()), QString());
    for (const CameraPtr& c : cu)
        alegeCamera_->addItem(c->nume(), c->id());
    // `activated` fires on the user's choice only, so the setCurrentIndex() in reconstruieste()
    // does not come back here as a new choice.
    connect(alegeCamera_, &QComboBox::activated, this, [this](int i) { alegeCamera(alegeCamera_->itemData(i).toString()); });

    ui::CautareAnimata::Optiuni o;
    o.indiciu = QStringLiteral("Număr sau descriere: om cu șapcă…");
    o.icon = ui::pictograme::lupa();
    o.compact = true;
    o.laTrimitere = [this](const QString&) {
        reconstruieste();
        neasteptat(citeste());
    };
    cautare_ = new ui::CautareAnimata(o);
    // lista_ asks for the search text through this callback and keeps no copy from here. It is set
    // after cautare_ exists and before the first read at the end of the constructor.
    lista_.cautare = [this] { return cautare_->controler()->text(); };
    cautare_->setObjectName(QStringLiteral("cautare"));
    cautare_->setFixedWidth(latimeCautare);

    antet_ = new AntetPC(QStringLiteral("Activitate"), nullptr, QStringLiteral(" "),
                         {cautaNumar, inapoi, butonZi_, locSageata_, alegeCamera_, cautare_});
    col->addWidget(antet_);

    // ---- chips ----
    auto* randChipuri = new QWidget;
    // The chips wrap onto a new row when the page is too narrow for them all (every device
    // adds one).
    randChipuri->setContentsMargins(20, 10, 20, 4);
    auto* lc = randChipuri_ = new RandFlux(randChipuri, FiltruPC::spatiuDupa, 8);
    for (const FiltruActivitate& f : filtreActivitate()) {
        // The chip for "toate" has no dot, "stare" has a fixed colour, and the others take the
        // colour of the class named by their key.
        std::optional<QColor> punct;
        if (f.cheie == u"stare")
            punct = P::c(0xFF94A3B8);
        else if (f.cheie != u"toate")
            punct = P::clasa(f.cheie);
        auto* chip = new FiltruPC(f.eticheta, f.cheie == filtru(), [this, k = f.cheie] { alegeFiltru(k); }, punct);
        // reconstruieste() finds the selected chip by this name, so the prefix has to be the same
        // in both places.
        chip->setObjectName(QStringLiteral("filtru_") + f.cheie);
        chipuri_ << chip;
        lc->addWidget(chip);
    }
    col->addWidget(randChipuri);

    // ---- table and the preview's place ----
    auto* zona = new QWidget;
    auto* lz = new QHBoxLayout(zona);
    lz->setContentsMargins(20, 8, 20, 16);
    lz->setSpacing(16);

    stiva_ = new QStackedWidget;
    auto* paginaT = new QWidget;
    auto* lt = new QVBoxLayout(paginaT);
    lt->setContentsMargins(0, 0, 0, 0);
    lt->setSpacing(8);
    tabel_ = tabelEvenimentePC(model_);
    // The selection model exists because tabelEvenimentePC has already set the model. Setting
    // another model on the table would create a new selection model, and this connection would not
    // follow.
    connect(tabel_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) {
                const EvenimentPtr ev = model_->eveniment(i.row());
                // A row without an event turns into id 0, and the preview gives way to the hint
                // text.
                idSelectat_ = ev ? ev->id() : 0;
                arataPrevizualizarea();
            });
    // The position arrives in viewport coordinates, which is why the viewport maps it to the
    // screen. The row is selected first, so the menu and the preview speak of the same event; a
    // click below the last row opens nothing.
    connect(tabel_, &QWidget::customContextMenuRequested, this, [this](QPoint p) {
        const QModelIndex i = tabel_->indexAt(p);
        if (!i.isValid())
            return;
        selecteazaRandul(i.row());
        meniuEv(model_->eveniment(i.row()), tabel_->viewport()->mapToGlobal(p));
    });
    connect(tabel_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (EvenimentPtr ev = model_->eveniment(i.row()))
            neasteptat(arataDetalii(ev));
    });
    lt->addWidget(tabel_, 1);
    maiMulte_ = new QPushButton(QStringLiteral("Încarcă mai multe"));
    maiMulte_->setObjectName(QStringLiteral("maiMulte"));
    maiMulte_->setProperty("rol", QStringLiteral("contur"));
    maiMulte_->setCursor(Qt::PointingHandCursor);
    connect(maiMulte_, &QPushButton::clicked, this, [this] { neasteptat(citeste(true)); });
    lt->addWidget(maiMulte_, 0, Qt::AlignHCenter);
    stiva_->addWidget(paginaT);

    // Stays empty until a read fails; reconstruieste() puts the message in it.
    paginaEroare_ = new QWidget;
    (new QVBoxLayout(paginaEroare_))->setContentsMargins(0, 24, 0, 0);
    stiva_->addWidget(paginaEroare_);

    auto* paginaI = new QWidget;
    auto* li = new QVBoxLayout(paginaI);
    li->addStretch(1);
    auto* spinner = new ui::Incarcare(28);
    spinner->setObjectName(QStringLiteral("incarcare"));
    li->addWidget(spinner, 0, Qt::AlignHCenter);
    li->addStretch(2);
    stiva_->addWidget(paginaI);

    gol_ = new QLabel(QStringLiteral("Niciun eveniment pentru filtrele alese."));
    gol_->setObjectName(QStringLiteral("gol"));
    gol_->setTextFormat(Qt::PlainText);
    gol_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    gol_->setContentsMargins(0, 48, 0, 0);
    gol_->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(ui::culoareCss(P::c(P::textStins))));
    stiva_->addWidget(gol_);
    lz->addWidget(stiva_, 1);

    loc_ = new QWidget;
    loc_->setObjectName(QStringLiteral("locPrevizualizare"));
    loc_->setFixedWidth(latimePrevizualizare);
    (new QVBoxLayout(loc_))->setContentsMargins(0, 0, 0, 0);
    faraSelectie_ = new QLabel(QStringLiteral("Alege un eveniment din tabel."), loc_);
    faraSelectie_->setObjectName(QStringLiteral("faraSelectie"));
    faraSelectie_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    faraSelectie_->setContentsMargins(0, 48, 0, 0);
    faraSelectie_->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(ui::culoareCss(P::c(P::textStins))));
    loc_->layout()->addWidget(faraSelectie_);
    // On a short window (768 px high) the preview is taller than its place: it scrolls there
    // rather than laying its rows over the picture. The bar takes its own width beside it.
    auto* derulare = new QScrollArea;
    derulare->setObjectName(QStringLiteral("derularePrevizualizare"));
    derulare->setWidgetResizable(true);
    derulare->setFrameShape(QFrame::NoFrame);
    derulare->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    derulare->viewport()->setAutoFillBackground(false);
    auto* gazda = new QWidget;
    gazda->setAutoFillBackground(false);
    locLista_ = new QVBoxLayout(gazda);
    locLista_->setContentsMargins(0, 0, 0, 0);
    derulare->setWidget(gazda);
    gazda->setAutoFillBackground(false); // setWidget turns it on
    loc_->layout()->addWidget(derulare);
    // Replaces the width set above: with the bar's own width added, the preview keeps
    // latimePrevizualizare when the bar is shown.
    loc_->setFixedWidth(latimePrevizualizare + derulare->verticalScrollBar()->sizeHint().width());
    derulare_ = derulare;
    // Hidden until an event is selected; arataPrevizualizarea() shows either this area or the
    // hint, never both.
    derulare_->hide();
    lz->addWidget(loc_);
    col->addWidget(zona, 1);

    // Brings the widgets in line with the starting state before the reads begin. The two reads are
    // independent, so the table does not wait for the recorder chips.
    reconstruieste();
    neasteptat(citeste());
    neasteptat(incarcaRecordere());
}

QCoro::Task<void> EvenimentePC::incarcaRecordere()
{
    // Two levels of absence: the outer one is empty when raspunsActual gives no answer, the inner
    // one when the request brought no list. The check below tests the outer first, since looking
    // into an empty one is not allowed.
    std::optional<std::optional<QList<QJsonObject>>> r;
    try {
        auto t = raspunsActual(this, citesteEchipamente());
        r = co_await t;
    } catch (const ApiError&) {
        co_return; // the table does not depend on it
    }
    if (!r || !*r)
        co_return;
    for (const QJsonObject& dev : **r) {
        const QString titlu = QString::fromUtf8("Armare · ") + echipament::nume(dev);
        // `dev` and `titlu` are copied into the callback: the list belongs to this coroutine and
        // is gone when it ends, while the chip stays.
        auto* b = new FiltruPC(titlu, false, [this, dev, titlu] {
            neasteptat(fereastraPCVariant(this, new SetariEvenimenteScreen(dev), titlu));
        });
        b->setObjectName(QString::fromLatin1("armare"));
        // These chips are not added to chipuri_, so reconstruieste() leaves them alone and they
        // never show as the chosen filter.
        randChipuri_->addWidget(b);
    }
}

EvenimentePC::~EvenimentePC() = default;

// Built anew at each call, so it follows the current camera list. If an id came twice, the later
// camera would win.
QHash<QString, CameraPtr> EvenimentePC::dupaId() const
{
    QHash<QString, CameraPtr> h;
    for (const CameraPtr& c : camere())
        h.insert(c->id(), c);
    return h;
}

// Looks the event up by id, not by row, so the selection holds when rows are added. An id the
// model does not know gives null.
EvenimentPtr EvenimentePC::selectat() const
{
    const int r = model_->rand(idSelectat_);
    return r < 0 ? nullptr : model_->eveniment(r);
}

void EvenimentePC::selecteazaRandul(int rand)
{
    // Also catches the -1 that the model's rand() gives for an event no longer in the table, so
    // callers can pass that on unchecked.
    if (rand < 0 || rand >= model_->numar())
        return;
    tabel_->selectionModel()->setCurrentIndex(model_->index(rand, 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // When the current row changes, the signal above has already done both steps. They are
    // repeated for a row that was already current, where no signal comes; the second call for the
    // same event returns early.
    idSelectat_ = model_->eveniment(rand)->id();
    arataPrevizualizarea();
}

Previzualizare_* EvenimentePC::previzualizare() const { return previzualizare_; }

void EvenimentePC::showEvent(QShowEvent* ev)
{
    QWidget::showEvent(ev);
    // Happens at every show of the page, not just the first.
    Push::marcheazaVazute();
}

void EvenimentePC::arataPrevizualizarea()
{
    const EvenimentPtr ev = selectat();
    // reconstruieste() calls this at each change of state, so the same event must keep its
    // preview; rebuilding it would also restart the clip player.
    if (previzualizare_ && ev && previzualizare_->cheie() == ev->id())
        return;
    // The old preview goes at once, and its clip player with it.
    delete previzualizare_;
    faraSelectie_->setVisible(!ev);
    derulare_->setVisible(ev != nullptr);
    if (!ev)
        return;
    // For a camera the account does not list, value() yields a null pointer, and the preview is
    // built with that.
    previzualizare_ = new Previzualizare_(ev, dupaId().value(ev->camera()), ceas_);
    locLista_->addWidget(previzualizare_);
    previzualizare_->show();
}

// Like the four methods after it, hands the choice to lista_ and stores nothing in the page; the
// widgets are set later from the state, in reconstruieste().
void EvenimentePC::alegeFiltru(const QString& cheie) { lista_.alegeFiltru(cheie); }

void EvenimentePC::alegeCamera(const QString& id) { lista_.alegeCamera(id); }

void EvenimentePC::ziuaAnterioara() { lista_.ziuaAnterioara(); }

void EvenimentePC::ziuaUrmatoare() { lista_.ziuaUrmatoare(); }

void EvenimentePC::alegeZiua(QDate zi) { lista_.alegeZiua(zi); }

QCoro::Task<void> EvenimentePC::deschidePicker()
{
    // The page can be destroyed while the picker is open. After the await, `this` may be used only
    // once this pointer has been checked.
    QPointer<EvenimentePC> eu(this);
    // Read once, so both ends of the range come from the same day even if midnight passes in
    // between.
    const QDate azi = this->azi();
    auto t = alegeZiPC(this, zi(), azi.addDays(-zilePicker), azi);
    const std::optional<QDate> zi = co_await t;
    if (!eu || !zi)
        co_return;
    alegeZiua(*zi);
}

// The result does not come back through this task: lista_ reports new events, changes and the end
// of the read by its signals. `continua` asks for the next page and not a fresh list.
QCoro::Task<void> EvenimentePC::citeste(bool continua)
{
    auto t = lista_.citeste(continua);
    co_await t;
}

void EvenimentePC::puneSageata()
{
    // There is no next day to go to from today, so the arrow then gets an empty function and has
    // no action.
    const bool poate = zi() < azi();
    auto* vechi = locSageata_->findChild<IconPC*>();
    // The button is rebuilt only when its ability to act changes. Going from one past day to
    // another keeps it; reaching today or leaving it replaces it. On the first call there is no
    // old button and the delete does nothing.
    if (vechi && vechi->areActiune() == poate)
        return;
    delete vechi;
    std::function<void()> f;
    if (poate)
        f = [this] { ziuaUrmatoare(); };
    auto* s = new IconPC(ui::iconDin(ui::pictograme::chevronDreapta(), Qt::white, 18), QStringLiteral("Ziua următoare"), f);
    s->setObjectName(QStringLiteral("ziuaUrmatoare"));
    locSageata_->layout()->addWidget(s);
}

// The one place where the widgets are set from the state; it can be called at any time after
// construction. Callers change the state first and then call it.
void EvenimentePC::reconstruieste()
{
    const QDateTime zi = laMiezulNoptii(this->zi());
    // The number counts the events loaded so far, and a plus tells that more can be read: 50
    // loaded with more to come reads "50+ evenimente".
    antet_->subtitlu()->setText(ziLunga(zi) + QStringLiteral(" · ") + QString::number(model_->numar())
                                + (mai() ? QStringLiteral("+") : QString()) + QStringLiteral(" evenimente"));
    antet_->subtitlu()->updateGeometry();
    butonZi_->setText(ziText(zi));
    puneSageata();
    for (FiltruPC* c : chipuri_)
        c->seteazaSelectat(c->objectName() == QStringLiteral("filtru_") + filtru());
    const int i = alegeCamera_->findData(camera());
    // A camera id missing from the box gives -1, which is shown as the first entry, all cameras.
    alegeCamera_->setCurrentIndex(i < 0 ? 0 : i);
    cautare_->seteazaCautare(seCiteste());

    // An error takes precedence over loaded rows: the table is hidden behind the message until a
    // later state has no error.
    if (const std::optional<QString>& eroareCitire = eroare()) {
        auto* l = paginaEroare_->layout();
        // takeAt() only detaches the layout item, so the widget and the item are deleted by hand.
        // The stretch from an earlier error has no widget, and deleting null is harmless.
        while (QLayoutItem* it = l->takeAt(0)) {
            delete it->widget();
            delete it;
        }
        l->addWidget(new ui::MesajEroare(*eroareCitire));
        static_cast<QVBoxLayout*>(l)->addStretch(1);
        stiva_->setCurrentIndex(paginaEroareIdx);
    } else if (model_->numar() == 0) {
        // The spinner shows only while there are no rows. When a further page is read, the table
        // stays in view and the button below it tells of the loading.
        stiva_->setCurrentIndex(seCiteste() ? paginaIncarcare : paginaGol);
    } else {
        stiva_->setCurrentIndex(paginaTabel);
    }
    maiMulte_->setVisible(mai() && model_->numar() > 0);
    maiMulte_->setText(seCiteste() ? QStringLiteral("Se încarcă…") : QStringLiteral("Încarcă mai multe"));
    // Disabled during a read, so a second click cannot ask for the same page again.
    maiMulte_->setEnabled(!seCiteste());
    arataPrevizualizarea();
}

QString EvenimentePC::liniaDeCopiat(const Eveniment& ev) const
{
    QStringList parti {oraText(ev.ora(ceas_))};
    const QString canal = ev.canalNume();
    // The camera id stands in when the event has no channel name. An empty description is left out
    // altogether, so the line does not end in a separator.
    parti << (canal.isEmpty() ? ev.camera() : canal);
    const QString d = ev.descriere();
    if (!d.isEmpty())
        parti << d;
    return parti.join(QStringLiteral(" · "));
}

// Returns null for a null event. The menu deletes itself on closing, so a caller must not keep the
// pointer beyond that.
QMenu* EvenimentePC::meniuEv(EvenimentPtr ev, QPoint pozitie)
{
    if (!ev)
        return nullptr;
    // The entries capture the event itself and not its row. The row is looked up on click, since
    // the table can change while the menu is open.
    auto* m = new QMenu(this);
    m->setObjectName(QStringLiteral("meniuEv"));
    m->setAttribute(Qt::WA_DeleteOnClose);
    // The details are the preview's: the entry leaves (or puts back) the event selected.
    m->addAction(QStringLiteral("Arată detaliile"), this, [this, ev] { selecteazaRandul(model_->rand(ev->id())); });
    m->addAction(QStringLiteral("Copiază ora, camera și descrierea"), this, [this, ev] {
        QGuiApplication::clipboard()->setText(liniaDeCopiat(*ev));
        mesajPC(this, QStringLiteral("Copiat"));
    });
    // Copied out so the entry keeps its own text; events without a plate get no such entry.
    const QString placuta = ev->placuta();
    if (!placuta.isEmpty())
        m->addAction(QStringLiteral("Copiază numărul de înmatriculare"), this, [this, placuta] {
            QGuiApplication::clipboard()->setText(placuta);
            mesajPC(this, QStringLiteral("Număr copiat: ") + placuta);
        });
    // The camera can be null here, and clipPosibil receives that null pointer. The same test
    // decides about the clip button in DetectiiRecentePC.
    const CameraPtr cam = dupaId().value(ev->camera());
    if (clipPosibil(*ev, cam.get(), stare_.tz()))
        m->addAction(QStringLiteral("Clip sincron"), this,
                     [this, ev] { neasteptat(DetectiiRecentePC::deschideClip(this, stare_, ev)); });
    // popup() returns at once, so the menu is still open when the pointer is handed back.
    m->popup(pozitie);
    return m;
}

// `ev` is held by value for as long as the dialog is open, and the task ends when the dialog's
// task does.
QCoro::Task<void> EvenimentePC::arataDetalii(EvenimentPtr ev)
{
    ui::OptiuniDialog o;
    const int m = EvenimentScreen::margineCutie;
    o.margini = QMargins(m, m, m, m);
    AppState* s = &stare_;
    // The builder captures the state pointer and the event, not the page, so it does not depend on
    // the page's lifetime.
    std::function<QWidget*()> f = [s, ev] { return cutieEveniment(s, ev); };
    auto t = ui::arataDialogVariant(std::move(f), this, o);
    co_await t;
}

#include "moc_evenimente_pc.cpp"
