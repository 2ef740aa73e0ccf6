/*
 * Runs one search by image and shows its results as cards in a column that is rebuilt from the
 * stored outcome. A search clears the old outcome, draws the spinner, waits, stores a list or an
 * error text and draws again. Long lists are added in batches from the event loop, and photos come
 * later through the shared loader, so both can outlive the list they were meant for. Two counters
 * guard against that: one numbers the searches, the other the builds of the column.
 */
#include "ecrane/cauta_imagine/rezultate_ci_screen.h"

#include "ecrane/cauta_imagine/card_rezultat_ci.h"
#include "media/evenimente/poze_randuri.h"
#include "nucleu/eroare_api.h"
#include "nucleu/raspuns_actual.h"
#include "nucleu/cauta_imagine/rezultate_ci.h"
#include "nucleu/cauta_imagine/texte_ci.h"
#include "nucleu/evenimente/ceas_camera.h"
#include "nucleu/neprinse.h"
#include "nucleu/state.h"
#include "ui/coloana.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/navigator.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace {

bool ePersoana(const QString& tinta) { return tinta == QLatin1String("persoana"); }

// The labels let mouse events through, so a press on one reaches the widget beneath it.
QLabel* text(const QString& t, const char* nume, const ui::StilText& stil, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter)
{
    QLabel* l = ui::etichetaText(t, stil, a);
    l->setObjectName(QString::fromLatin1(nume));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

} // namespace

// The title reads `tinta` before it is moved away: the base class is initialised ahead of the
// members, whatever the order written here.
CautaImagineRezultateScreen::CautaImagineRezultateScreen(AppState* stare, EvenimentPtr eveniment, int rect,
                                                         QString tinta, QWidget* parinte)
    : ui::Pagina(ci::cautaUnde(ePersoana(tinta)), {}, parinte)
    , stare_(stare)
    , ev_(std::move(eveniment))
    , rect_(rect)
    , tinta_(std::move(tinta))
{
    setObjectName(QStringLiteral("CautaImagineRezultateScreen"));
    auto* continut = new QWidget;
    auto* col = new QVBoxLayout(continut);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    QLabel* nota = text(ci::notaRezultate(), "nota", ui::stil(13, 400, 0, ui::kTxt()));
    nota->setStyleSheet(QStringLiteral("QLabel#nota { background: %1; border-radius: 10px; padding: 10px 12px; }")
                            .arg(ui::kZona().name(QColor::HexArgb)));
    col->addWidget(nota);
    auto* corp = new QWidget;
    corp_ = new QVBoxLayout(corp);
    corp_->setContentsMargins(0, 0, 0, 0);
    corp_->setSpacing(8);
    col->addWidget(corp);
    col->addStretch();
    adauga(new ui::TragereReimprospatare(continut, [this] { return cauta(); }));
    connect(&PozeRanduri::i(), &PozeRanduri::sosita, this, &CautaImagineRezultateScreen::pozaSosita);
    construieste();
    neasteptat(cauta());
}

CautaImagineRezultateScreen::EcranEveniment& CautaImagineRezultateScreen::ecranEveniment()
{
    // Returned by reference so that the start-up can assign it; until then the function is empty,
    // and the click handler in `card` tests for that.
    static EcranEveniment f;
    return f;
}

QCoro::Task<> CautaImagineRezultateScreen::cauta()
{
    // Raised before the request is tied to it. The constructor's search is 1; if pulls start 2 and
    // then 3, the reply to 2 is dropped and the spinner stays until 3 ends.
    ++generatie_;
    gasite_.reset();
    eroare_.reset();
    construieste();
    try {
        // A page made without an event searches with id 0.
        auto t = raspunsActual(this, generatie_, cautaDupaImagine(ev_ ? ev_->id() : 0, rect_));
        std::optional<QList<EvenimentPtr>> r = co_await t;
        // A dropped reply must neither redraw nor emit `cautat`: a newer search may already own
        // the members, or the page may be gone.
        if (!r)
            co_return;
        gasite_ = std::move(r);
    } catch (const ApiError& e) {
        eroare_ = e.mesaj;
    }
    construieste();
    Q_EMIT cautat();
}

void CautaImagineRezultateScreen::construieste()
{
    // Raised on every build, the error and spinner views included, so a batch still queued for the
    // previous list finds another number and stops.
    ++generatieCarduri_;
    golesteColoana(corp_);
    // The waiting cards belonged to the column just emptied; the new cards register themselves
    // again.
    asteaptaPoze_.clear();
    if (eroare_) {
        auto* card = new ui::MesajEroare(*eroare_);
        card->setObjectName(QStringLiteral("eroare"));
        corp_->addWidget(card);
        return;
    }
    if (!gasite_) {
        auto* s = new ui::Incarcare(28);
        s->setObjectName(QStringLiteral("incarcare"));
        corp_->addWidget(s, 0, Qt::AlignHCenter);
        return;
    }
    if (gasite_->isEmpty()) {
        corp_->addSpacing(24);
        corp_->addWidget(text(ci::golRezultate(ePersoana(tinta_)), "gol", ui::stil(15, 500, 0, ui::kMut()),
                              Qt::AlignCenter));
        return;
    }
    corp_->addWidget(text(ci::antetAparitii(gasite_->size()), "antet", ui::stil(16, 700, 0, ui::kTxt())));
    urmatorul_ = 0;
    adaugaCarduri(++generatieCarduri_);
}

// With 30 results the batches are 12, 12 and 6: `urmatorul_` goes 0, 12, 24, 30, and the third
// batch queues no further one. The check of `gasite_` comes before its size is read, as a new
// search resets it between turns.
void CautaImagineRezultateScreen::adaugaCarduri(quint64 generatie)
{
    // A long list is built a few cards per turn of the event loop, so the first ones show at
    // once and the window keeps answering while the rest are made.
    if (generatie != generatieCarduri_ || !gasite_)
        return;

    const qsizetype pana = std::min(gasite_->size(), urmatorul_ + cardPeTura);
    for (; urmatorul_ < pana; ++urmatorul_)
        corp_->addWidget(card(gasite_->at(urmatorul_)));
    // The page is the timer's context, so a queued batch is discarded if the page is destroyed
    // first.
    if (urmatorul_ < gasite_->size())
        QTimer::singleShot(0, this, [this, generatie] { adaugaCarduri(generatie); });
}

QWidget* CautaImagineRezultateScreen::card(const EvenimentPtr& rezultat)
{
    const CeasCamera ceas = stare_ ? CeasCamera::al(*stare_) : CeasCamera {};
    const QDateTime ora = rezultat->ora(ceas);
    const QJsonObject o = rezultat->obiect();
    auto* card = new CardRezultatCi({.loc = ci::locRezultat(o),
                                     .cand = ziTitlu(ora, ceas) + QStringLiteral(" · ") + oraScurta(ora),
                                     .asemanare = ci::textAsemanare(o),
                                     .culoare = QColor::fromRgba(culoareAsemanare(o.value(QLatin1String("asemanare"))))});
    const QString adresa = rezultat->fotoMic();
    if (const QImage* img = PozeRanduri::i().gata(adresa, CardRezultatCi::marimePoza)) {
        card->seteazaPoza(QPixmap::fromImage(*img));
    } else if (!adresa.isEmpty()) {
        // The card is listed before the photo is requested, so it is found even if `sosita` were
        // emitted during the request. Cards sharing an address share one list.
        asteaptaPoze_[adresa] << card;
        PozeRanduri::i().cere(adresa, CardRezultatCi::marimePoza);
    }
    // The handler holds its own copy of the event pointer, so it does not depend on `gasite_`,
    // which a refresh resets.
    connect(card, &QAbstractButton::clicked, this, [this, rezultat] {
        auto* nav = ui::Navigator::alLui(this);
        if (!nav || !ecranEveniment())
            return;
        // The small coroutine turns the push's QVariant task into one without a result. It
        // captures nothing and takes the task by value, so the task lives in its frame until it is
        // done.
        if (QWidget* pagina = ecranEveniment()(stare_, rezultat))
            neasteptat([](QCoro::Task<QVariant> t) -> QCoro::Task<> { co_await t; }(nav->push(ui::rutaPagina(pagina))));
    });
    return card;
}

// The loader is shared, so photos of other sizes and for other addresses arrive here too and are
// ignored.
void CautaImagineRezultateScreen::pozaSosita(const QString& adresa, QSize marime)
{
    if (marime != CardRezultatCi::marimePoza)
        return;
    const auto it = asteaptaPoze_.find(adresa);
    if (it == asteaptaPoze_.end())
        return;
    if (const QImage* img = PozeRanduri::i().gata(adresa, marime)) {
        const QPixmap p = QPixmap::fromImage(*img);
        // A card may have been deleted while its photo was loading; its QPointer is then null.
        for (const QPointer<CardRezultatCi>& c : std::as_const(*it))
            if (c)
                c->seteazaPoza(p);
    }
    // Erased even when no image came: those cards keep their empty box and a later signal for the
    // address finds nobody waiting. The iterator is invalid after this, so it comes last.
    asteaptaPoze_.erase(it);
}

#include "moc_rezultate_ci_screen.cpp"
