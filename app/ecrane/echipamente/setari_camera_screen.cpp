#include "ecrane/echipamente/setari_camera_screen.h"

#include "nucleu/modele.h"
#include "ui/navigator.h"

#include <QShortcut>

SetariCameraScreen::SetariCameraScreen(std::shared_ptr<Camera> camera, QWidget* parinte)
    : ui::Pagina(QStringLiteral("Setări · ") + (camera ? camera->nume() : QString()), {}, parinte)
    , camera_(std::move(camera))
{
    auto* inapoi = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    inapoi->setContext(Qt::WidgetWithChildrenShortcut);
    connect(inapoi, &QShortcut::activated, this, &SetariCameraScreen::inchide);
}

void SetariCameraScreen::inchide() { ui::Navigator::inchide(this, QVariant(false)); }

#include "moc_setari_camera_screen.cpp"
