#include "ecrane/evenimente/evenimente_screen.h"

#include "ui/coloana.h"

#include "ecrane/evenimente/eveniment_screen.h"
#include "ecrane/evenimente/statistici_screen.h"
#include "ecrane/harta/harta_screen.h"
#include "nucleu/eroare_api.h"
#include "nucleu/evenimente/ceas_camera.h"
#include "nucleu/evenimente/clase_evenimente.h"
#include "nucleu/neprinse.h"
#include "nucleu/state.h"
#include "ui/mesaj_eroare.h"
#include "ui/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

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

EvenimenteScreen::EvenimenteScreen(ArgumenteEvenimente argumente, QWidget* parinte)
    : ui::Pagina(argumente.titlu, {}, parinte)
    , argumente_(std::move(argumente))
{
    lista_.echipament = argumente_.echipament;
    lista_.camera = argumente_.camera;
    lista_.claseFixe = argumente_.clase;
    lista_.cautaVehicul = argumente_.textCautare.simplified();

    if (argumente_.clase.isEmpty()) {
        chipuri_ = new QWidget;
        chipuri_->setObjectName(QStringLiteral("chipuri"));
        auto* rand = new QHBoxLayout(chipuri_);
        rand->setContentsMargins(0, 0, 0, 0);
        for (const auto& [eticheta, clasa] : chipuri()) {
            auto* b = new QPushButton(eticheta);
            b->setProperty("rol", QStringLiteral("chip"));
            b->setProperty("clasa", clasa);
            b->setCheckable(true);
            b->setChecked(clasa.isEmpty());
            connect(b, &QPushButton::clicked, this, [this, c = clasa] { alegeClasa(c); });
            rand->addWidget(b);
        }
        rand->addStretch();
        adauga(chipuri_);
    }
    // The statistics of the list's device (every camera without one).
    auto* statistici = new QPushButton(QStringLiteral("Statistici"));
    statistici->setObjectName(QStringLiteral("statistici"));
    statistici->setProperty("rol", QStringLiteral("contur"));
    connect(statistici, &QPushButton::clicked, this, [this] {
        if (auto* nav = ui::Navigator::alLui(this))
            neasteptat([](QCoro::Task<QVariant> t) -> QCoro::Task<> { co_await t; }(nav->push(
                ui::rutaPagina(new StatisticiScreen(argumente_.echipament, QStringLiteral("Statistici"))))));
    });
    adauga(statistici);
    continut_ = new QWidget;
    corp_ = new QVBoxLayout(continut_);
    corp_->setContentsMargins(0, 8, 0, 0);
    adauga(continut_);
    reconstruieste();

    if (argumente_.cautareVehicul && !HartaScreen::traseuActiv()) {
        QPointer<EvenimenteScreen> eu(this);
        neasteptat([](QPointer<EvenimenteScreen> eu) -> QCoro::Task<> {
            auto t = HartaScreen::verifica();
            co_await t;
            if (eu)
                eu->reconstruieste();
        }(eu));
    }
    neasteptat(citeste());
}

void EvenimenteScreen::alegeClasa(const QString& clasa)
{
    lista_.clasa = clasa;
    lista_.seCiteste = true;
    if (chipuri_)
        for (auto* b : chipuri_->findChildren<QPushButton*>())
            b->setChecked(b->property("clasa").toString() == clasa);
    reconstruieste();
    neasteptat(citeste());
}

QCoro::Task<> EvenimenteScreen::citeste(bool continua)
{
    QPointer<EvenimenteScreen> eu(this);
    const quint64 gen = ++generatie_;
    const CerereEvenimente cerere = lista_.incepe(continua);
    try {
        auto t = cerePaginaEvenimente(cerere);
        const PaginaEvenimente pagina = co_await t;
        if (!eu || gen != generatie_)
            co_return;
        lista_.primeste(pagina);
    } catch (const ApiError& e) {
        if (!eu || gen != generatie_)
            co_return;
        lista_.esueaza(e.mesaj);
    }
    lista_.seCiteste = false;
    reconstruieste();
    Q_EMIT citit();
}

void EvenimenteScreen::reconstruieste()
{
    golesteColoana(corp_);
    if (lista_.eroare) {
        auto* card = new ui::MesajEroare(*lista_.eroare);
        card->setObjectName(QStringLiteral("eroare"));
        corp_->addWidget(card);
    }
    if (lista_.seCiteste) {
        auto* l = new QLabel(QStringLiteral("Se încarcă…"));
        l->setObjectName(QStringLiteral("schelet"));
        corp_->addWidget(l);
        return;
    }
    if (lista_.evenimente.isEmpty() && !lista_.eroare) {
        auto* l = new QLabel(QStringLiteral("Niciun eveniment"));
        l->setObjectName(QStringLiteral("gol"));
        corp_->addWidget(l);
    }
    const CeasCamera ceas = argumente_.stare ? CeasCamera::al(*argumente_.stare) : CeasCamera {};
    for (const EvenimentPtr& ev : std::as_const(lista_.evenimente)) {
        const QDateTime ora = ev->ora(ceas);
        QString camera = ev->canalNume();
        if (camera.isEmpty())
            camera = ev->camera();
        auto* rand = new QPushButton(ziTitlu(ora, ceas) + QStringLiteral(" · ") + oraScurta(ora) + QStringLiteral("   ")
                                     + etichetaClasa(ev->clasa()) + QStringLiteral(" · ") + camera);
        rand->setObjectName(QStringLiteral("rand"));
        rand->setProperty("rol", QStringLiteral("text"));
        rand->setProperty("idEveniment", ev->id());
        rand->setStyleSheet(QStringLiteral("text-align: left;"));
        connect(rand, &QPushButton::clicked, this, [this, ev] {
            if (auto* nav = ui::Navigator::alLui(this))
                neasteptat([](QCoro::Task<QVariant> t) -> QCoro::Task<> { co_await t; }(
                    nav->push(ui::rutaPagina(new EvenimentScreen(argumente_.stare, ev)))));
        });
        corp_->addWidget(rand);
    }
    if (lista_.mai && !lista_.evenimente.isEmpty()) {
        auto* mai = new QPushButton(QStringLiteral("Mai vechi"));
        mai->setObjectName(QStringLiteral("maiVechi"));
        mai->setProperty("rol", QStringLiteral("contur"));
        connect(mai, &QPushButton::clicked, this, [this] { neasteptat(citeste(true)); });
        corp_->addWidget(mai);
    }
}

#include "moc_evenimente_screen.cpp"
