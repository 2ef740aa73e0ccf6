/*
 * Lays out the page synchronously and fills its row of buttons later. The constructor puts the
 * header on top, then a row holding just a stretch, then the box with the event list beside the
 * detections, and starts the device request without waiting. When the reply arrives,
 * incarcaEchipamente() adds a button for each device. A press works through nav_, the box's own
 * navigator, so screens open inside the box.
 */
#include "desktop/activitate_pc_provizoriu.h"

#include "desktop/evenimente/detectii_recente_pc.h"
#include "desktop/pagini_pc.h"
#include "desktop/tema_pc.h"
#include "ecrane/evenimente/evenimente_screen.h"
#include "ecrane/evenimente/setari_evenimente_screen.h"
#include "nucleu/api.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "ui/gazda_ecran.h"
#include "ui/navigator.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QPointer>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies) and
// every task is started in a statement of its own before it is awaited.

ActivitatePCProvizoriu::ActivitatePCProvizoriu(AppState& stare, QWidget* parinte) : QWidget(parinte)
{
    setObjectName(QStringLiteral("activitatePC"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new AntetPC(PaginiPC::eticheta(PaginiPC::activitate)));

    auto* rand = new QWidget;
    actiuni_ = new QHBoxLayout(rand);
    actiuni_->setContentsMargins(16, 0, 16, 8);
    actiuni_->addStretch(1);
    col->addWidget(rand);

    ArgumenteEvenimente a;
    a.stare = &stare;
    a.titlu = QStringLiteral("Evenimente");
    // The list is the page itself: closing it leaves it where it is.
    auto* cutie = new ui::GazdaEcran(new EvenimenteScreen(a), [](const QVariant&) {});
    cutie->setObjectName(QStringLiteral("cutieActivitate"));
    nav_ = cutie->navigator();
    auto* zona = new QWidget;
    auto* lz = new QHBoxLayout(zona);
    lz->setContentsMargins(16, 0, 16, 16);
    lz->setSpacing(12);
    lz->addWidget(cutie, 1);
    auto* detectii = new DetectiiRecentePC(stare);
    detectii->setFixedWidth(380);
    lz->addWidget(detectii);
    col->addWidget(zona, 1);
    neasteptat(incarcaEchipamente());
}

QCoro::Task<void> ActivitatePCProvizoriu::incarcaEchipamente()
{
    // The page may be destroyed while the request runs, so nothing of it is touched after the wait
    // until this pointer is checked.
    QPointer<ActivitatePCProvizoriu> eu(this);
    QJsonObject r;
    try {
        auto t = Api::post(QString::fromLatin1("echipamente"));
        r = co_await t;
    } catch (const ApiError&) {
        co_return; // the list of events does not depend on it
    }
    if (!eu)
        co_return;
    for (const QJsonValue& v : r.value(QLatin1String("echipamente")).toArray()) {
        if (!v.isObject())
            continue;
        const QJsonObject dev = v.toObject();
        auto* b = new FiltruPC(QString::fromUtf8("Armare · ") + json::text(dev.value(QLatin1String("nume"))), false,
                               [this, dev] {
                                   // Closing what lies above the list first keeps one settings
                                   // screen from piling up on another when several buttons are
                                   // pressed in turn.
                                   nav_->inchideTotPestePrima(false);
                                   neasteptat([](QCoro::Task<QVariant> t) -> QCoro::Task<> { co_await t; }(
                                       nav_->push(ui::rutaPagina(new SetariEvenimenteScreen(dev)))));
                               });
        b->setObjectName(QString::fromLatin1("armare"));
        // The stretch stays last, keeping the buttons to the left in reply order: the first goes
        // in at index 0 (count 1), the second at 1 (count 2).
        actiuni_->insertWidget(actiuni_->count() - 1, b);
    }
}
