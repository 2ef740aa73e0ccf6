#include "ecrane/cauta_imagine/rezultate_ci_screen.h"

#include "ecrane/evenimente/coloana.h"
#include "ecrane/evenimente/poze_randuri.h"
#include "nucleu/api.h"
#include "nucleu/cauta_imagine/rezultate_ci.h"
#include "nucleu/cauta_imagine/texte_ci.h"
#include "nucleu/evenimente/ceas_camera.h"
#include "nucleu/neprinse.h"
#include "nucleu/state.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/navigator.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

namespace {

bool ePersoana(const QString& tinta) { return tinta == QLatin1String("persoana"); }

QLabel* text(const QString& t, const char* nume, const ui::StilText& stil, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter)
{
    QLabel* l = ui::etichetaText(t, stil, a);
    l->setObjectName(QString::fromLatin1(nume));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

} // namespace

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
    static EcranEveniment f;
    return f;
}

QCoro::Task<> CautaImagineRezultateScreen::cauta()
{
    QPointer<CautaImagineRezultateScreen> eu(this);
    const quint64 gen = ++generatie_;
    gasite_.reset();
    eroare_.reset();
    construieste();
    try {
        auto t = Api::post(QString::fromLatin1("ci_cauta"),
                           QJsonObject {{QString::fromLatin1("ev_id"), ev_ ? ev_->id() : 0},
                                        {QString::fromLatin1("rect"), rect_}});
        const QJsonObject r = co_await t;
        if (!eu || gen != generatie_)
            co_return;
        gasite_ = rezultateDin(r);
    } catch (const ApiError& e) {
        if (!eu || gen != generatie_)
            co_return;
        eroare_ = e.mesaj;
    }
    construieste();
    Q_EMIT cautat();
}

void CautaImagineRezultateScreen::construieste()
{
    golesteColoana(corp_);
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
    for (const EvenimentPtr& r : std::as_const(*gasite_))
        corp_->addWidget(card(r));
}

QWidget* CautaImagineRezultateScreen::card(const EvenimentPtr& rezultat)
{
    auto* card = new QPushButton;
    card->setObjectName(QStringLiteral("rezultat"));
    card->setStyleSheet(QStringLiteral("QPushButton#rezultat { background: %1; border: 1px solid %2; border-radius: 12px; }"
                                       "QPushButton#rezultat:hover { border-color: %3; }")
                            .arg(ui::kCard().name(), ui::kLine().name(), ui::kMut().name()));
    card->setCursor(Qt::PointingHandCursor);
    card->setMinimumHeight(marimePoza.height() + 16);
    auto* l = new QHBoxLayout(card);
    l->setContentsMargins(8, 8, 12, 8);
    l->setSpacing(12);

    auto* poza = new QLabel;
    poza->setObjectName(QStringLiteral("poza"));
    poza->setFixedSize(marimePoza);
    poza->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The dark box stays while the photo is missing or could not be had.
    poza->setStyleSheet(QStringLiteral("QLabel#poza { background: #1F2937; border-radius: 8px; }"));
    const QString adresa = rezultat->fotoMic();
    if (const QImage* img = PozeRanduri::i().gata(adresa, marimePoza)) {
        poza->setPixmap(QPixmap::fromImage(*img));
    } else if (!adresa.isEmpty()) {
        asteaptaPoze_[adresa] << poza;
        PozeRanduri::i().cere(adresa, marimePoza);
    }
    l->addWidget(poza);

    auto* col = new QVBoxLayout;
    col->setSpacing(4);
    QLabel* loc = text(ci::locRezultat(rezultat->obiect()), "loc", ui::stil(15, 600, 0, ui::kTxt()));
    loc->setWordWrap(false);
    loc->setMinimumWidth(1);
    col->addWidget(loc);
    const CeasCamera ceas = stare_ ? CeasCamera::al(*stare_) : CeasCamera {};
    const QDateTime ora = rezultat->ora(ceas);
    col->addWidget(text(ziTitlu(ora, ceas) + QStringLiteral(" · ") + oraScurta(ora), "ora",
                        ui::stil(13, 400, 0, ui::kMut())));
    l->addLayout(col, 1);

    const QJsonValue asemanare = rezultat->obiect().value(QLatin1String("asemanare"));
    QLabel* procent = text(ci::textAsemanare(rezultat->obiect()), "asemanare",
                           ui::stil(16, 700, 0, QColor::fromRgba(culoareAsemanare(asemanare))),
                           Qt::AlignRight | Qt::AlignVCenter);
    procent->setWordWrap(false);
    l->addWidget(procent);

    connect(card, &QPushButton::clicked, this, [this, rezultat] {
        auto* nav = ui::Navigator::alLui(this);
        if (!nav || !ecranEveniment())
            return;
        if (QWidget* pagina = ecranEveniment()(stare_, rezultat))
            neasteptat([](QCoro::Task<QVariant> t) -> QCoro::Task<> { co_await t; }(nav->push(ui::rutaPagina(pagina))));
    });
    return card;
}

void CautaImagineRezultateScreen::pozaSosita(const QString& adresa, QSize marime)
{
    if (marime != marimePoza)
        return;
    const auto it = asteaptaPoze_.find(adresa);
    if (it == asteaptaPoze_.end())
        return;
    const QImage* img = PozeRanduri::i().gata(adresa, marime);
    if (img) {
        const QPixmap p = QPixmap::fromImage(*img);
        for (const QPointer<QLabel>& l : std::as_const(*it))
            if (l)
                l->setPixmap(p);
    }
    asteaptaPoze_.erase(it);
}
