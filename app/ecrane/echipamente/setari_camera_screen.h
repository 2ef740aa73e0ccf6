#pragma once
// The settings page of one camera channel, pushed as a page by the live screen and the camera
// screen, which wait for its result: true when private mode was changed on it (the caller then
// restarts its video), else false. Stand-in until the camera settings are built: a page
// titled with the camera's name that closes with false; Escape, the desktop's back action,
// closes it the same way. For a camera on a device, its one row "Setările echipamentului"
// opens the device's action menu (ecrane/echipamente/meniu_echip.h) on the camera's device,
// headed by the device's name (the camera's when the device has none). A camera that
// takes settings on command ("privat_comanda" or "rec_comanda") also has "Copiază pe alte
// camere": its image settings as the device holds them, copied to the cameras the user ticks.
// A camera that records on command ("rec_comanda") has the row "Program de înregistrare",
// which pushes the page that `ecranProgramInregistrare` makes (set at start-up; without it the
// row is not shown).
#include "ui/blocuri.h"

#include <functional>
#include <memory>

class Camera;
class QPushButton;
namespace QCoro { template <typename T> class Task; }

class SetariCameraScreen : public ui::Pagina {
    Q_OBJECT
public:
    explicit SetariCameraScreen(std::shared_ptr<Camera> camera, QWidget* parinte = nullptr);
    const std::shared_ptr<Camera>& camera() const { return camera_; }

    // Closes the page with its result (whether private mode was changed: never here).
    void inchide();
    // The row's action: the action menu of the camera's device; nothing while one is open.
    void deschideEchipamentul();
    bool meniuDeschis() const { return meniuDeschis_; }
    // The copy's action: reads the image settings, then copies them (disabled meanwhile).
    QCoro::Task<void> copiazaImaginea();
    // The row's action: the camera's recording schedule.
    void deschideProgramul();

    // The maker of the recording schedule's page (it sits in a folder above this one).
    using EcranProgramInregistrare = std::function<QWidget*(std::shared_ptr<Camera>)>;
    static EcranProgramInregistrare& ecranProgramInregistrare();

private:
    QCoro::Task<void> meniulEchipamentului();

    std::shared_ptr<Camera> camera_;
    bool meniuDeschis_ = false;
    QPushButton* copiaza_ = nullptr;
};
