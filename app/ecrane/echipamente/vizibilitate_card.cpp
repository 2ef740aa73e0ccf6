/*
 * Puts two switches over the flags of one shared Camera and sends each flip to the server. A flip
 * runs _seteaza, which locks both switches, awaits the reply, stores both returned flags in the
 * Camera and then unlocks. The switches are refreshed from the Camera by sincronizeaza, both at
 * the end of a request and when the Camera reports a change, so the Camera and not the switch
 * holds the truth.
 */
#include "ecrane/echipamente/vizibilitate_card.h"

#include "nucleu/echipamente/site_live.h"
#include "nucleu/echipamente/vizibilitate.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "ui/comutator.h"
#include "ui/mesaje.h"
#include "ui/pictograme.h"
#include "ui/theme.h"

#include <QFrame>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <optional>

#include <QCoro/QCoroTask>

// Inside the coroutine: no QStringLiteral; every task is started in a statement of its own.

namespace {

// A speech bubble with "A" in it: the customer's own (web) site.
ui::Pictograma limba()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 4, 18, 13), 3, 3);
        p.drawPolyline(QPolygonF({QPointF(8, 17), QPointF(8, 21), QPointF(12, 17)}));
        p.drawPolyline(QPolygonF({QPointF(9, 14), QPointF(12, 7), QPointF(15, 14)}));
        p.drawLine(QPointF(10.2, 11.5), QPointF(13.8, 11.5));
    });
}

} // namespace

VizibilitateCard::VizibilitateCard(std::shared_ptr<Camera> camera, QWidget* parinte)
    : QWidget(parinte)
    , camera_(std::move(camera))
{
    setObjectName(QStringLiteral("vizibilitate"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(16, 14, 16, 0);
    l->setSpacing(4);
    // Without a camera this switch starts off, while the one for the customer's site starts on.
    pub_ = new ui::RandComutator(ui::pictograme::glob(), QStringLiteral("Vizibilă pe ") + site_live::gazdaVanzator(),
                                 QStringLiteral("Apare pe pagina publică „Zadeda live”"), camera_ && camera_->pub());
    pub_->setObjectName(QStringLiteral("pub"));
    l->addWidget(pub_);
    auto* linie = new QFrame;
    linie->setFixedHeight(1);
    linie->setStyleSheet(QStringLiteral("background: %1;").arg(ui::culoareCss(ui::kLine())));
    l->addWidget(linie);
    share_ = new ui::RandComutator(limba(), QStringLiteral("Vizibilă pe site-ul tău"),
                                   QStringLiteral("Linkurile și codul iframe primite de la noi funcționează"),
                                   !camera_ || camera_->share());
    share_->setObjectName(QStringLiteral("share"));
    l->addWidget(share_);
    connect(pub_, &ui::RandComutator::comutat, this, [this](bool v) { neasteptat(_seteaza(QStringLiteral("pub"), v)); });
    connect(share_, &ui::RandComutator::comutat, this, [this](bool v) { neasteptat(_seteaza(QStringLiteral("share"), v)); });
    if (camera_)
        connect(camera_.get(), &Camera::schimbat, this, &VizibilitateCard::sincronizeaza);
}

void VizibilitateCard::sincronizeaza()
{
    if (!camera_)
        return;
    pub_->seteazaPornit(camera_->pub());
    share_->seteazaPornit(camera_->share());
}

void VizibilitateCard::seteazaOcupat(bool ocupat)
{
    ocupat_ = ocupat;
    pub_->setEnabled(!ocupat);
    share_->setEnabled(!ocupat);
}

QCoro::Task<> VizibilitateCard::_seteaza(QString k, bool v)
{
    // The switch has already moved when this runs, so a flip that will not be sent is undone by
    // showing the camera's flags again.
    if (ocupat_ || !camera_) {
        sincronizeaza();
        co_return;
    }
    // The card may be destroyed while the request is pending. The QPointer then turns null, and
    // the local shared_ptr keeps the Camera alive although the member camera_ is gone.
    QPointer<VizibilitateCard> eu(this);
    const std::shared_ptr<Camera> camera = camera_;
    seteazaOcupat(true);
    std::optional<QString> eroare;
    try {
        auto cerere = seteazaVizibilitate(camera->id(), k, v, {camera->pub(), camera->share()});
        const FlaguriVizibilitate f = co_await cerere;
        // The camera is the session's: it takes the flags even when the card went.
        camera->setPub(f.pub);
        camera->setShare(f.share);
    } catch (const ApiError& e) {
        eroare = e.mesaj;
    }
    // From here on members are used, so a destroyed card must stop first; the Camera already has
    // its new flags.
    if (!eu)
        co_return;
    if (eroare)
        ui::mesaj(this, *eroare, {.eroare = true});
    // Unlocking comes before terminat, so a slot on that signal finds the card ready for another
    // change. After a refusal the refresh moves the switch back.
    seteazaOcupat(false);
    sincronizeaza();
    Q_EMIT terminat();
}

#include "moc_vizibilitate_card.cpp"
