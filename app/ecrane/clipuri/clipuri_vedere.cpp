/*
 * Shows the cloud clips as cards, rebuilt from the view's fields whenever one of them changes.
 * Reads from the constructor, the timer, a pull to refresh and a finished delete all go through
 * `citeste`, which stores the answer and calls `refa`. `refa` empties the column and draws the
 * note, the chips, a possible error and the cards of the chosen group. Deleting does not edit the
 * list locally: `sterge` marks the clip as busy, sends the request and reads the list again.
 */
#include "ecrane/clipuri/clipuri_vedere.h"

#include "ecrane/clipuri/piese_clipuri.h"
#include "nucleu/eroare_api.h"
#include "nucleu/neprinse.h"
#include "ui/blocuri.h"
#include "ui/dialoguri.h"
#include "ui/incarcare.h"
#include "ui/legaturi.h"
#include "ui/mesaj_eroare.h"
#include "ui/mesaje.h"
#include "ui/text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// These two are read in the constructor alone, so a change reaches views made afterwards and not
// those already open. The view keeps a reference to the clock, so a test clock must outlive the
// views built on it.
Ceas* ceasTest = nullptr;
std::chrono::milliseconds intervalTest {0};

const QString textNota = QStringLiteral(
    "Clipurile salvate în cloud au un link public de descărcare valabil 5 zile; apoi se șterg automat. "
    "Le salvezi din Înregistrări → Salvează clip → „Link în cloud”.");
const QString textCopiat = QStringLiteral("Linkul a fost copiat. Îl poți trimite oricui, e valabil 5 zile.");

QPushButton* chip(const QString& text, bool selectat)
{
    auto* b = new QPushButton(text);
    b->setProperty("rol", QStringLiteral("chip"));
    b->setCheckable(true);
    b->setChecked(selectat);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

void ClipuriVedere::seteazaCeas(Ceas* ceas) { ceasTest = ceas; }

void ClipuriVedere::seteazaInterval(std::chrono::milliseconds interval) { intervalTest = interval; }

ClipuriVedere::ClipuriVedere(const InvCulori& culori, bool desktop, QWidget* parinte)
    : QWidget(parinte),
      c_(culori),
      margine_(desktop ? 18 : 16),
      ceas_(ceasTest ? *ceasTest : Ceas::sistem()),
      interval_(intervalTest.count() > 0 ? intervalTest : intervalImplicit)
{
    setObjectName(QStringLiteral("ClipuriVedere"));
    // Two layers, spinner first and list second; `refa` picks them by the numbers 0 and 1, so the
    // order in which they are added matters.
    straturi_ = new QStackedLayout(this);

    auto* asteptare = new QWidget;
    auto* la = new QVBoxLayout(asteptare);
    auto* spinner = new ui::Incarcare(34, c_.brand);
    spinner->setObjectName(QStringLiteral("incarcare"));
    la->addWidget(spinner, 0, Qt::AlignCenter);
    straturi_->addWidget(asteptare);

    auto* lista = new QWidget;
    coloana_ = clipuri::coloanaReimprospatabila(lista, margine_, [this] { return citeste(); });
    straturi_->addWidget(lista);

    // The coroutine runs at once up to its first suspension, so `inCitire_` is already set when
    // the timer is started on the next line.
    neasteptat(citeste());
    programeaza();
}

ClipuriVedere::~ClipuriVedere() = default;

void ClipuriVedere::programeaza()
{
    // Each tick arms the next wait before deciding whether to read. The chain therefore goes on
    // while nothing is being prepared, and polling resumes by itself once a later read brings in a
    // clip that is.
    timer_ = ceas_.porneste(interval_, [this] {
        programeaza();
        // A tick never overtakes a read still on its way: against a backend slower than the
        // interval, each read would drop the one before and no answer would ever show.
        if (!inCitire_ && clipuri::vreunulInLucru(clipuri_))
            neasteptat(citeste());
    });
}

QCoro::Task<> ClipuriVedere::citeste()
{
    // The view can be destroyed while the request is awaited, so after the wait `eu` has to be
    // tested before any field is touched.
    QPointer<ClipuriVedere> eu(this);
    const quint64 a = ++generatie_;
    inCitire_ = true;
    std::optional<QList<ClipCloud>> lista;
    std::optional<QString> eroare;
    try {
        lista = co_await clipuri::citesteClipuri();
    } catch (const ApiError& e) {
        eroare = e.mesaj;
    }
    // Example: read 4 is waiting when a refresh starts read 5. The counter is then 5, so the
    // answer to 4 stops here and leaves `inCitire_` true, because read 5 is still running.
    if (!eu || a != generatie_)
        co_return;
    inCitire_ = false;
    if (lista)
        clipuri_ = std::move(*lista);
    // Assigned on success too, when it is empty, so a good read removes the error card of an
    // earlier failure.
    eroare_ = eroare;
    // Cleared by a failed first read as well; otherwise the spinner would stay up and hide the
    // error. Nothing sets it back, so later reads run with the list still on screen.
    incarca_ = false;
    refa();
    Q_EMIT citit();
}

void ClipuriVedere::arataVechi(bool vechi)
{
    vechi_ = vechi;
    refa();
}

void ClipuriVedere::refa()
{
    straturi_->setCurrentIndex(incarca_ ? 0 : 1);
    clipuri::golesteColoana(coloana_);
    if (incarca_)
        return;
    coloana_->addWidget(clipuri::nota(textNota, c_));
    if (!clipuri_.isEmpty()) {
        // Both counts come from the whole list, so each chip shows its group's size whichever
        // group is displayed.
        const clipuri::Numarare n = clipuri::numara(clipuri_);
        auto* rand = new QWidget;
        rand->setObjectName(QStringLiteral("chipuri"));
        auto* l = new QHBoxLayout(rand);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(8);
        QPushButton* salvate = chip(QStringLiteral("Salvate · %1").arg(n.curente), !vechi_);
        QPushButton* expirate = chip(QStringLiteral("Expirate · %1").arg(n.vechi), vechi_);
        // Selecting a chip shows its group; the chip of the group on screen stays selected.
        connect(salvate, &QPushButton::clicked, this, [this] { arataVechi(false); });
        connect(expirate, &QPushButton::clicked, this, [this] { arataVechi(true); });
        l->addWidget(salvate);
        l->addWidget(expirate);
        l->addStretch();
        coloana_->addWidget(rand);
    }
    if (eroare_)
        coloana_->addWidget(new ui::MesajEroare(*eroare_));
    // Without the error test, a failed first read would claim that the account has no clips, when
    // in fact the answer is not known.
    if (clipuri_.isEmpty() && !eroare_) {
        auto* gol = clipuri::nota(QStringLiteral("Nu ai clipuri salvate.\n\nSalvezi un clip din Înregistrări: alegi "
                                                 "începutul și sfârșitul pe bara de timp. Un clip salvat nu se șterge "
                                                 "când se rescrie discul."),
                                  c_, true);
        gol->setObjectName(QStringLiteral("gol"));
        coloana_->addWidget(gol);
    }
    int afisate = 0;
    for (const ClipCloud& c : std::as_const(clipuri_)) {
        // Equality means the wrong group. With `vechi_` false, a current clip compares true with
        // false and is kept, while an old one compares false with false and is skipped.
        if (c.curent() == vechi_)
            continue;
        coloana_->addWidget(cardClip(c));
        ++afisate;
    }
    // Covers a list that has clips, but none in the chosen group: with 3 expired clips and the
    // "Salvate" chip selected, `afisate` stays 0 and the text points to the other chip.
    if (!clipuri_.isEmpty() && afisate == 0) {
        auto* gol = clipuri::nota(vechi_ ? QStringLiteral("Niciun clip expirat.")
                                         : QStringLiteral("Niciun clip activ. Cele vechi sunt la „Expirate”."),
                                  c_, true);
        gol->setObjectName(QStringLiteral("golGrup"));
        coloana_->addWidget(gol);
    }
    coloana_->addStretch();
}

// Makes one card from top to bottom: name, details, state line and then the buttons. It is built
// anew at each redraw, so whatever must survive a redraw has to live in the view's fields and not
// in the card.
QWidget* ClipuriVedere::cardClip(const ClipCloud& c)
{
    QVBoxLayout* col = nullptr;
    QWidget* card = clipuri::card(c_, clipuri::pictograme::film(), col);
    card->setObjectName(QStringLiteral("clip"));
    card->setProperty("stare", c.stare);

    auto* titlu = new QHBoxLayout;
    titlu->setSpacing(8);
    QLabel* nume = ui::etichetaText(c.nume, ui::stil(15, 700, 0, c_.text));
    nume->setObjectName(QStringLiteral("nume"));
    titlu->addWidget(nume, 1);
    if (c.sePregateste()) {
        auto* s = new ui::Incarcare(16, c_.ambra);
        s->setObjectName(QStringLiteral("pregatire"));
        titlu->addWidget(s, 0, Qt::AlignTop);
    }
    col->addLayout(titlu);
    QLabel* detalii = ui::etichetaText(clipuri::linieDetalii(c), ui::stil(12, 400, 0, c_.mut));
    detalii->setObjectName(QStringLiteral("detalii"));
    col->addWidget(detalii);
    const clipuri::LinieStare st = clipuri::stareClip(c, ceas_);
    QLabel* stare = ui::etichetaText(st.text, ui::stil(13, 600, 0, clipuri::culoare(st.ton, c_)));
    stare->setObjectName(QStringLiteral("stare"));
    col->addWidget(stare);

    // A clip still being prepared gets no buttons at all, so it can be neither opened nor deleted
    // from here.
    if (c.sePregateste())
        return card;
    auto* butoane = new QHBoxLayout;
    butoane->setSpacing(8);
    col->addSpacing(4);
    col->addLayout(butoane);
    // Both conditions are needed: a "gata" clip with an empty link has nothing to open or copy, so
    // it falls to the other branch and offers removal alone.
    if (c.stare == u"gata" && !c.link.isEmpty()) {
        QPushButton* descarca = clipuri::buton(QStringLiteral("Descarcă"), ui::pictograme::descarca(), c_.text);
        connect(descarca, &QPushButton::clicked, this, [a = c.adresaDescarcare()] { neasteptat(ui::deschide(a)); });
        QPushButton* trimite = clipuri::buton(QStringLiteral("Trimite link"), clipuri::pictograme::link(), c_.text);
        connect(trimite, &QPushButton::clicked, this, [this, l = c.link] { copiaza(l); });
        QPushButton* deschide = clipuri::buton(QStringLiteral("Deschide"), ui::pictograme::linkExtern(), c_.text);
        connect(deschide, &QPushButton::clicked, this, [l = c.link] { neasteptat(ui::deschide(l)); });
        QPushButton* sterge = clipuri::buton(QStringLiteral("Șterge"), ui::pictograme::cos(), c_.eroare);
        // The disabled state is derived from `seSterge_` each time, so a timer read that rebuilds
        // the cards during a delete does not enable the button again.
        sterge->setEnabled(!seSterge_.contains(c.id));
        // The clip is captured by value because the next read replaces `clipuri_`, which would
        // leave a reference dangling. `this->` is required, as the local button has the same name
        // as the method.
        connect(sterge, &QPushButton::clicked, this, [this, c] { neasteptat(this->sterge(c)); });
        for (QPushButton* b : {descarca, trimite, deschide, sterge})
            butoane->addWidget(b);
        butoane->addStretch();
    } else {
        QPushButton* scoate = clipuri::buton(QStringLiteral("Scoate din listă"), {}, c_.mut);
        scoate->setProperty("rol", QStringLiteral("text"));
        scoate->setEnabled(!seSterge_.contains(c.id));
        connect(scoate, &QPushButton::clicked, this, [this, c] { neasteptat(sterge(c)); });
        butoane->addStretch();
        butoane->addWidget(scoate);
    }
    return card;
}

void ClipuriVedere::copiaza(const QString& link)
{
    // The message is shown even when the platform offers no clipboard object.
    if (QClipboard* cb = QGuiApplication::clipboard())
        cb->setText(link);
    ui::mesaj(this, textCopiat, {.durata = 4000});
}

// Asks, marks the clip, sends the request, then reads the list again. The clip is taken by value
// so that it lives in the coroutine's own frame, because the card and button that started the call
// may be replaced during either wait.
QCoro::Task<> ClipuriVedere::sterge(ClipCloud c)
{
    QPointer<ClipuriVedere> eu(this);
    const bool da = co_await ui::confirma(this, QStringLiteral("Ștergi clipul din cloud?"),
                                          QStringLiteral("Linkul de descărcare nu va mai funcționa."),
                                          QStringLiteral("Șterge"), QStringLiteral("Renunță"));
    // The busy list is checked after the dialog, not before it, since another confirmation for the
    // same clip may have been accepted in the meantime.
    if (!eu || !da || seSterge_.contains(c.id))
        co_return;
    // The clip's delete action stays disabled while its request runs.
    seSterge_.append(c.id);
    refa();
    std::optional<QString> eroare;
    try {
        co_await clipuri::stergeClip(c.id);
    } catch (const ApiError& e) {
        eroare = e.mesaj;
    }
    if (!eu)
        co_return;
    // Must come before the redraw in either outcome: after a failure the button becomes usable
    // again, and after a success the card stays until the new list arrives.
    seSterge_.removeAll(c.id);
    if (eroare) {
        refa();
        ui::mesaj(this, *eroare, {.eroare = true});
        co_return;
    }
    co_await citeste();
}

#include "moc_clipuri_vedere.cpp"
