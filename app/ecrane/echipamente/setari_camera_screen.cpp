#include "ecrane/echipamente/setari_camera_screen.h"

#include "ecrane/echipamente/echipamente_screen.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/theme.h"

#include <QPushButton>
#include <QShortcut>

#include <QCoro/QCoroTask>

SetariCameraScreen::SetariCameraScreen(std::shared_ptr<Camera> camera, QWidget* parinte)
    : ui::Pagina(QStringLiteral("Setări · ") + (camera ? camera->nume() : QString()), {}, parinte)
    , camera_(std::move(camera))
{
    auto* inapoi = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    inapoi->setContext(Qt::WidgetWithChildrenShortcut);
    connect(inapoi, &QShortcut::activated, this, &SetariCameraScreen::inchide);
    if (camera_ && !camera_->echipament().isEmpty()) {
        auto* b = new QPushButton(QStringLiteral("Setările echipamentului"));
        b->setObjectName(QStringLiteral("setariEchipament"));
        b->setProperty("rol", QStringLiteral("contur"));
        b->setCursor(Qt::PointingHandCursor);
        b->setIcon(ui::iconDin(ui::pictograme::chevronDreapta(), ui::kTxt(), 18));
        b->setLayoutDirection(Qt::RightToLeft);
        connect(b, &QPushButton::clicked, this, &SetariCameraScreen::deschideEchipamentul);
        adauga(b);
    }
}

void SetariCameraScreen::inchide() { ui::Navigator::inchide(this, QVariant(false)); }

void SetariCameraScreen::deschideEchipamentul()
{
    ui::Navigator* nav = ui::Navigator::alLui(this);
    if (!nav || !camera_)
        return;
    const QString nume = camera_->numeEchipament();
    auto pagina = nav->push(ui::rutaPagina(new EchipamenteScreen(
        QSet<QString> {camera_->echipament()}, nume.isEmpty() ? std::nullopt : std::optional<QString>(nume))));
    neasteptat(std::move(pagina));
}

#include "moc_setari_camera_screen.cpp"
