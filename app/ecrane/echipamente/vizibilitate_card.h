#pragma once
// The card with a camera's public-visibility switches, shown under the picture of the live
// screen and the camera screen for a camera that has the capability "vizibilitate": "Vizibilă
// pe " + the vendor's web host (the public "Zadeda live" page) and, under a divider, "Vizibilă
// pe site-ul tău" (the links and embed code the customer was given). The switches show the
// shared `Camera`'s flags; a change sends "vizibilitate" (nucleu/echipamente/vizibilitate.h)
// and writes both flags of the reply into that `Camera`, so every view of the camera sees them.
// While the request runs both switches are disabled; a refusal shows its message and the
// switch springs back to the camera's flag. The card follows the camera's own changes.
#include <QWidget>

#include <memory>

class Camera;
namespace QCoro { template <typename T> class Task; }
namespace ui { class RandComutator; }

class VizibilitateCard : public QWidget {
    Q_OBJECT
public:
    explicit VizibilitateCard(std::shared_ptr<Camera> camera, QWidget* parinte = nullptr);
    const std::shared_ptr<Camera>& camera() const { return camera_; }

    // Sends one change: `k` "pub" or "share", `v` the new value. Never throws.
    QCoro::Task<void> _seteaza(QString k, bool v);

    bool ocupat() const { return ocupat_; }
    ui::RandComutator* publica() const { return pub_; }
    ui::RandComutator* site() const { return share_; }

Q_SIGNALS:
    // A change ended (accepted or refused).
    void terminat();

private:
    void sincronizeaza();
    void seteazaOcupat(bool ocupat);

    std::shared_ptr<Camera> camera_;
    bool ocupat_ = false;
    ui::RandComutator* pub_ = nullptr;
    ui::RandComutator* share_ = nullptr;
};
