#pragma once
// The card with a camera's public-visibility switches, shown under the picture of the live
// screen and the camera screen for a camera that has the capability "vizibilitate". Stand-in
// until the equipment screens are built: an empty card that takes no room.
#include <QWidget>

#include <memory>

class Camera;

class VizibilitateCard : public QWidget {
    Q_OBJECT
public:
    explicit VizibilitateCard(std::shared_ptr<Camera> camera, QWidget* parinte = nullptr);
    const std::shared_ptr<Camera>& camera() const { return camera_; }

private:
    std::shared_ptr<Camera> camera_;
};
