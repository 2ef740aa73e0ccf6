#include "ecrane/evenimente/flux_evenimente.h"

#include "ecrane/evenimente/eveniment_screen.h"
#include "ecrane/evenimente/evenimente_screen.h"
#include "media/evenimente/poze_randuri.h"
#include "nucleu/ceas.h"
#include "nucleu/evenimente/ceas_camera.h"
#include "nucleu/evenimente/clase_evenimente.h"
#include "nucleu/neprinse.h"
#include "nucleu/state.h"
#include "ui/coloana.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

Ceas& ceasul(AppState* stare, Ceas* ceas)
{
    if (ceas)
        return *ceas;
    if (stare)
        return stare->ceas();
    return AppState::curent() ? AppState::curent()->ceas() : Ceas::sistem();
}

StareFluxEvenimente::Intrari intrari(const ArgumenteFlux& a) { return {a.camere, a.zi, a.clase}; }

QLabel* textSimplu(const QString& t, const QString& nume)
{
    auto* l = new QLabel(t);
    l->setTextFormat(Qt::PlainText); // event texts come from cameras and users
    l->setObjectName(nume);
    return l;
}

constexpr QSize marimePoza {56, 36};

} // namespace

FluxEvenimente::~FluxEvenimente() = default;

FluxEvenimente::FluxEvenimente(AppState* stare, ArgumenteFlux argumente, Ceas* ceas, QWidget* parinte)
    : QWidget(parinte), app_(stare), arg_(std::move(argumente)), flux_(new StareFluxEvenimente(ceasul(stare, ceas), this))
{
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    {
        antet_ = new QWidget;
        auto* rand = new QHBoxLayout(antet_);
        rand->setContentsMargins(0, 0, 0, 0);
        auto* titlu = textSimplu(arg_.titlu, u"titlu"_s);
        QFont f = titlu->font();
        f.setBold(true);
        titlu->setFont(f);
        rand->addWidget(titlu, 1);
        auto* toate = new QPushButton(u"Toate"_s);
        toate->setObjectName(u"toate"_s);
        toate->setProperty("rol", u"text"_s);
        connect(toate, &QPushButton::clicked, this, [this] {
            auto* nav = ui::Navigator::alLui(this);
            if (!nav || arg_.camere.isEmpty() || !arg_.camere.first())
                return;
            ArgumenteEvenimente a;
            a.stare = app_;
            a.camera = arg_.camere.first()->id();
            a.echipament = arg_.camere.first()->echipament();
            neasteptat([](QCoro::Task<QVariant> t) -> QCoro::Task<> { co_await t; }(
                nav->push(ui::rutaPagina(new EvenimenteScreen(a)))));
        });
        rand->addWidget(toate);
        col->addWidget(antet_);

        chipuri_ = new QWidget;
        chipuri_->setObjectName(u"chipuri"_s);
        auto* rc = new QHBoxLayout(chipuri_);
        rc->setContentsMargins(0, 0, 0, 0);
        const QList<std::pair<QString, QString>> lista {
            {u"Toate"_s, u"toate"_s}, {u"Detecții"_s, u"detectii"_s}, {u"Online / offline și erori"_s, u"stare"_s}};
        for (const auto& [eticheta, valoare] : lista) {
            auto* b = new QPushButton(eticheta);
            b->setCheckable(true);
            b->setChecked(valoare == flux_->filtru());
            b->setProperty("filtru", valoare);
            b->setProperty("rol", u"chip"_s);
            connect(b, &QPushButton::clicked, this, [this, valoare = valoare] {
                flux_->alegeFiltru(valoare);
                for (auto* c : chipuri_->findChildren<QPushButton*>())
                    c->setChecked(c->property("filtru").toString() == flux_->filtru());
            });
            rc->addWidget(b);
        }
        rc->addStretch();
        col->addWidget(chipuri_);
    }
    auto* continut = new QWidget;
    corp_ = new QVBoxLayout(continut);
    corp_->setContentsMargins(0, 0, 0, 0);
    corp_->setSpacing(2);
    col->addWidget(continut);
    col->addStretch();

    // A photo that arrives shows on the rows that wait for it.
    connect(&PozeRanduri::i(), &PozeRanduri::sosita, this, [this](const QString& adresa, QSize marime) {
        if (marime != marimePoza)
            return;
        const QPixmap pixmap = QPixmap::fromImage(*PozeRanduri::i().gata(adresa, marime));
        for (QLabel* l : findChildren<QLabel*>(u"poza"_s))
            if (l->property("adresa").toString() == adresa)
                l->setPixmap(pixmap);
    });
    flux_->poateCiti = [this] { return eSus(); };
    connect(flux_, &StareFluxEvenimente::schimbat, this, &FluxEvenimente::reconstruieste);
    flux_->porneste(intrari(arg_));
    reconstruieste();
}

void FluxEvenimente::seteaza(ArgumenteFlux argumente)
{
    // Owners call this on every change of their own state: the rows are rebuilt only when
    // what they show changed (new inputs rebuild them through the feed's `schimbat`).
    const bool aspect = arg_.selectatId != argumente.selectatId || arg_.compact != argumente.compact;
    arg_.laApasare = std::move(argumente.laApasare);
    arg_.selectatId = argumente.selectatId;
    arg_.camere = argumente.camere;
    arg_.zi = argumente.zi;
    arg_.clase = argumente.clase;
    arg_.compact = argumente.compact;
    flux_->schimbaIntrari(intrari(arg_));
    if (aspect)
        reconstruieste();
}

bool FluxEvenimente::eSus() const
{
    if (!isVisible())
        return false;
    // Every navigator above the panel must show the route that holds it on top.
    const QWidget* w = this;
    while (ui::Navigator* nav = ui::Navigator::alLui(w)) {
        if (nav->rutaSus() != ui::Navigator::rutaLui(w))
            return false;
        w = nav->parentWidget();
    }
    return true;
}

void FluxEvenimente::reconstruieste()
{
    antet_->setVisible(!arg_.compact);
    chipuri_->setVisible(!arg_.compact && flux_->areFiltre());
    golesteColoana(corp_);
    if (flux_->seCiteste()) {
        auto* s = new ui::Incarcare(22);
        s->setObjectName(u"incarcare"_s);
        corp_->addWidget(s, 0, Qt::AlignHCenter);
        return;
    }
    if (flux_->eroare()) {
        auto* card = new ui::MesajEroare(*flux_->eroare());
        card->setObjectName(u"eroare"_s);
        corp_->addWidget(card);
        return;
    }
    if (flux_->evenimente().isEmpty()) {
        corp_->addWidget(textSimplu(u"Niciun eveniment"_s, u"gol"_s));
        return;
    }
    for (const EvenimentPtr& ev : flux_->evenimente())
        corp_->addWidget(rand(ev));
}

QWidget* FluxEvenimente::rand(const EvenimentPtr& ev)
{
    const CeasCamera ceas = app_ ? CeasCamera::al(*app_) : CeasCamera {};
    auto* b = new QPushButton;
    b->setObjectName(u"rand"_s);
    b->setProperty("idEveniment", ev->id());
    b->setProperty("rol", u"text"_s);
    const bool selectat = arg_.selectatId && *arg_.selectatId == ev->id();
    b->setProperty("selectat", selectat);
    if (selectat)
        b->setStyleSheet(u"QPushButton#rand { background: rgba(229, 38, 45, 40); border-radius: 8px; }"_s);
    auto* l = new QHBoxLayout(b);
    l->setContentsMargins(8, 6, 8, 6);
    auto* punct = new QLabel;
    punct->setObjectName(u"punct"_s);
    punct->setFixedSize(10, 10);
    punct->setStyleSheet(u"background: %1; border-radius: 5px;"_s.arg(culoareClasa(ev->clasa()).name(QColor::HexArgb)));
    l->addWidget(punct);
    auto* poza = new QLabel;
    poza->setObjectName(u"poza"_s);
    poza->setFixedSize(marimePoza);
    poza->setStyleSheet(u"QLabel#poza { background: rgba(128, 128, 128, 60); border-radius: 4px; }"_s);
    const QString adresa = ev->foto().isEmpty() ? QString() : ev->fotoMic();
    poza->setProperty("adresa", adresa);
    if (!adresa.isEmpty()) {
        if (const QImage* img = PozeRanduri::i().gata(adresa, marimePoza))
            poza->setPixmap(QPixmap::fromImage(*img));
        else
            PozeRanduri::i().cere(adresa, marimePoza);
    }
    l->addWidget(poza);
    QString text = ev->descriere();
    if (text.isEmpty())
        text = etichetaClasa(ev->clasa());
    if (text.isEmpty())
        text = ev->clasa();
    l->addWidget(textSimplu(text, u"text"_s), 1);
    if (flux_->noi().contains(ev->id())) {
        auto* nou = textSimplu(u"nou"_s, u"nou"_s);
        nou->setStyleSheet(u"color: white; background: #E5262D; border-radius: 6px; padding: 0 5px;"_s);
        l->addWidget(nou, 0, Qt::AlignVCenter);
    }
    l->addWidget(textSimplu(oraScurta(ev->ora(ceas)), u"ora"_s));
    b->setMinimumHeight(34);
    connect(b, &QPushButton::clicked, this, [this, ev] { apasat(ev); });
    return b;
}

void FluxEvenimente::apasat(const EvenimentPtr& ev)
{
    flux_->vazut(ev->id());
    if (arg_.laApasare && arg_.laApasare(ev))
        return;
    if (ev->foto().isEmpty() && ev->clip().isEmpty())
        return;
    if (auto* nav = ui::Navigator::alLui(this))
        neasteptat([](QCoro::Task<QVariant> t) -> QCoro::Task<> { co_await t; }(
            nav->push(ui::rutaPagina(new EvenimentScreen(app_, ev)))));
}

#include "moc_flux_evenimente.cpp"
