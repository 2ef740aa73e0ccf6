#include "ecrane/evenimente/setari_evenimente_screen.h"

#include "ui/coloana.h"

#include "nucleu/echipamente/echipament.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

SetariEvenimenteScreen::SetariEvenimenteScreen(QJsonObject echipament, QWidget* parinte)
    : ui::Pagina(QStringLiteral("Armare · ") + echipament::nume(echipament), {}, parinte)
    , echipament_(std::move(echipament))
    , dev_(echipament::id(echipament_))
{
    corp_ = new QWidget;
    new QVBoxLayout(corp_);
    corp_->layout()->setContentsMargins(0, 8, 0, 0);
    adauga(corp_);
    construieste();
    neasteptat(citeste());
}

QCoro::Task<> SetariEvenimenteScreen::citeste()
{
    QPointer<SetariEvenimenteScreen> eu(this);
    try {
        auto t = citesteSetariEvenimente(dev_);
        const SetariEvenimente s = co_await t;
        if (!eu)
            co_return;
        setari_ = s.setari;
        poateSchimba_ = s.poateSchimba;
        armat_ = s.armat;
        construieste();
    } catch (const ApiError& e) {
        if (eu)
            ui::mesaj(eu, e.mesaj, {.eroare = true});
    }
    if (eu)
        Q_EMIT eu->citit();
}

QCoro::Task<> SetariEvenimenteScreen::schimbaArmarea(bool armat)
{
    QPointer<SetariEvenimenteScreen> eu(this);
    ocupat_ = true;
    construieste();
    try {
        auto t = armeaza(dev_, armat);
        co_await t;
        if (eu)
            armat_ = armat;
    } catch (const ApiError& e) {
        if (eu)
            ui::mesaj(eu, e.mesaj, {.eroare = true});
    }
    if (!eu)
        co_return;
    ocupat_ = false;
    construieste();
}

void SetariEvenimenteScreen::construieste()
{
    auto* col = static_cast<QVBoxLayout*>(corp_->layout());
    golesteColoana(col);
    if (!setari_) {
        auto* l = new QLabel(QStringLiteral("Se încarcă…"));
        l->setObjectName(QStringLiteral("schelet"));
        col->addWidget(l);
        return;
    }
    auto* comutator = new QPushButton(armat_ ? QStringLiteral("Armat") : QStringLiteral("Dezarmat"));
    comutator->setObjectName(QStringLiteral("armare"));
    comutator->setProperty("rol", QStringLiteral("segment"));
    comutator->setCheckable(true);
    comutator->setChecked(armat_);
    comutator->setEnabled(poateSchimba_ && !ocupat_);
    connect(comutator, &QPushButton::clicked, this, [this](bool armat) { neasteptat(schimbaArmarea(armat)); });
    col->addWidget(comutator);
    if (poateSchimba_) {
        auto* program = new QPushButton(QStringLiteral("Armat / dezarmat automat pe zile și ore"));
        program->setObjectName(QStringLiteral("programArmare"));
        program->setProperty("rol", QStringLiteral("text"));
        connect(program, &QPushButton::clicked, this, [this] {
            auto* nav = ui::Navigator::alLui(this);
            if (nav && ecranProgramArmare()) {
                QWidget* pagina = ecranProgramArmare()(dev_, echipament::nume(echipament_));
                neasteptat([](QCoro::Task<QVariant> t) -> QCoro::Task<> { co_await t; }(nav->push(ui::rutaPagina(pagina))));
            }
        });
        col->addWidget(program);
    }
}

SetariEvenimenteScreen::EcranProgramArmare& SetariEvenimenteScreen::ecranProgramArmare()
{
    static EcranProgramArmare f;
    return f;
}

#include "moc_setari_evenimente_screen.cpp"
