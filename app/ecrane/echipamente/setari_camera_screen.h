#pragma once
// "Setări · <name>": the settings page of one camera channel, pushed as a page by the live
// screen, the camera screen and the device list's channel sheet, which wait for its result:
// true when private mode was changed on it (the caller then restarts its video), else false.
// Every way back (Escape, the back arrow, the navigator's pop) answers that flag.
//
// The page works on the shared `Camera` itself: a rename writes its name, private mode its
// flag, so every screen that holds it shows them (the title follows the name). What it shows
// depends on the camera: for a camera on a device, the detection note with "Cere o reglare"
// (the service requests' page, through `ecranTichete`) and "Setările echipamentului" (the
// device's action menu); "Nume cameră" with "redenumire"; the "Mod privat" switch with
// "privat_comanda"; the "Înregistrare" switch and "Program de înregistrare" with "rec_comanda";
// always "IMAGINE": brightness, contrast and saturation sliders and the day/night chips, which
// react only for a camera that takes settings on command ("privat_comanda" or "rec_comanda"),
// then the save status and "Copiază pe alte camere".
//
// It reads the recording state and the image settings at once, neither waiting for the other.
// An image change is saved 3 s after the last one, one write at a time
// (nucleu/echipamente/salvare_comanda.h); closing the page with a save owed sends it at once,
// holding nothing of the page. Private mode and recording ask first when they would stop
// something, keep the page busy while they run, and tell their outcome; a private-mode
// answer reaches the camera even when the page closed meanwhile. Switching private mode off
// reads the recording state again 4 s later on the clock given, while the page is there.
// Messages show only while the page is there. UI thread only.
#include "nucleu/ceas.h"
#include "ui/blocuri.h"

#include <QJsonObject>
#include <QList>

#include <chrono>

#include <functional>
#include <memory>
#include <optional>

class AppState;
class Camera;
class QLabel;
class QPushButton;
class QSlider;
class QVBoxLayout;
class SalvareComanda;
namespace QCoro { template <typename T> class Task; }
namespace ui { class RandComutator; }

class SetariCameraScreen : public ui::Pagina {
    Q_OBJECT
public:
    explicit SetariCameraScreen(std::shared_ptr<Camera> camera, Ceas& ceas = Ceas::sistem(), QWidget* parinte = nullptr);
    ~SetariCameraScreen() override;
    const std::shared_ptr<Camera>& camera() const { return camera_; }

    // The page's state.
    const std::optional<bool>& inregistreaza() const { return rec_; }
    const std::optional<QJsonObject>& imagine() const { return img_; }
    const std::optional<QString>& eroareImagine() const { return eroareImg_; }
    bool ocupat() const { return ocupat_; }
    bool privatSchimbat() const { return privatSchimbat_; }
    QString stareSalvare() const;
    // Whether the camera takes settings on command: the image controls react.
    bool _poate() const;

    // Closes the page with its result.
    void inchide();
    // "Setările echipamentului": the action menu of the camera's device; nothing while one is open.
    void deschideEchipamentul();
    bool meniuDeschis() const { return meniuDeschis_; }
    // "Program de înregistrare": the camera's recording schedule.
    void deschideProgramul();
    // "Cere o reglare": the service requests, with the session.
    void cereReglare();
    // "Nume cameră": the channel's rename.
    QCoro::Task<void> redenumeste();
    // "Copiază pe alte camere": the image settings shown, copied to the cameras the user ticks.
    QCoro::Task<void> copiazaImaginea();

    QCoro::Task<void> _citesteRec();
    QCoro::Task<void> _citesteImg();
    // One change of the image settings (the keys given replace theirs), then the save 3 s later.
    void _schimbaImg(const QJsonObject& schimbare);
    QCoro::Task<void> _inregistrare(bool on);
    QCoro::Task<void> _privat(bool on);

    ui::RandComutator* randPrivat() const { return privat_; }
    ui::RandComutator* randInregistrare() const { return inreg_; }
    QSlider* cursor(const QString& cheie) const;
    QLabel* numarCursor(const QString& cheie) const;
    QPushButton* chip(const QString& valoare) const;
    QLabel* linieStare() const { return stare_; }
    QPushButton* butonCopiaza() const { return copiaza_; }

    // The makers of the pages of other subsystems (they sit in folders above this one), set
    // at start-up: the recording schedule of a camera; the service requests of the session
    // (no kind, no device). Without one, its entry does nothing.
    using EcranProgramInregistrare = std::function<QWidget*(std::shared_ptr<Camera>)>;
    static EcranProgramInregistrare& ecranProgramInregistrare();
    using EcranTichete = std::function<QWidget*(AppState*)>;
    static EcranTichete& ecranTichete();

    static constexpr std::chrono::milliseconds recitireDupaPrivat {4000};

Q_SIGNALS:
    // A read ended (applied or failed) and the page shows it.
    void citit();

private:
    QCoro::Task<void> meniulEchipamentului();
    // The confirmation: true when confirmed on a page still there.
    QCoro::Task<bool> intreaba(QString titlu, QString text, QString buton);
    // An accepted request's outcome: its `mesaj`, else "Gata.".
    void arataRaspunsul(const QJsonObject& raspuns);
    void construiesteImaginea();
    QWidget* _cursor(const QString& cheie, const QString& eticheta);
    void actualizeaza();
    void arataStarea();
    void seteazaSchimbat(bool v);

    std::shared_ptr<Camera> camera_;
    Ceas& ceas_;
    std::optional<bool> rec_;
    std::optional<QJsonObject> img_;
    std::optional<QString> eroareImg_;
    bool ocupat_ = false;
    bool privatSchimbat_ = false;
    bool meniuDeschis_ = false;
    quint64 generatieRec_ = 0;
    quint64 generatieImg_ = 0;
    std::unique_ptr<Temporizator> recitire_;
    SalvareComanda* salvare_ = nullptr;

    QPushButton* nume_ = nullptr;
    ui::RandComutator* privat_ = nullptr;
    ui::RandComutator* inreg_ = nullptr;
    QVBoxLayout* cardImagine_ = nullptr;
    QList<QSlider*> cursoare_;
    QList<QLabel*> numere_;
    QList<QPushButton*> chipuri_;
    QLabel* stare_ = nullptr;
    QPushButton* copiaza_ = nullptr;
};
