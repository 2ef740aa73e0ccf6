#pragma once
// The pan-tilt-zoom pad of the live views. While the user holds an arrow or a zoom button the
// pad sends movement commands of 700 ms ("comanda" / "ptz") to the camera's device, one after
// the other: the next leaves as soon as the previous one is answered, so at most one is in
// flight per hold. Releasing sends nothing; the movement under way ends by itself.
//
// Every press starts a new generation; release and disposal move the generation on, so the
// loop of an older press stops after the reply it is waiting for. A hold also ends when the
// press is cancelled: on the desktop that is the pointer cancelled, the window losing the
// focus, the pad or the button hidden or disabled, so a camera never keeps moving with nothing
// held. The first ApiError of a hold is shown once and ends the hold's commands.
//
// Layout (on `kBg`): a cross of four 64-px arrows when the camera can pan and tilt, then a
// column with the two 56-px zoom buttons ("Mărește", "Micșorează") when it can zoom, the
// "Viteză" slider (0.1 … 1, 0.6 at first) and, when it has saved positions, the "Poziții
// salvate" pill that opens their sheet (not waited for).
//
// A camera that does not declare its abilities one by one (no "ptz_f") can do everything;
// one that does can do only what it lists: "ptz_pt", "ptz_zoom", "ptz_presete".
#include "ui/buton_tinut.h"
#include "ui/pictograme.h"

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>

class Camera;
class QSlider;

// A round button of the pad that holds while pressed (ui::ButonTinut): the circle on `kSoft`
// with its icon, darker and with a brand-red icon while held.
class Apasa_ : public ui::ButonTinut {
    Q_OBJECT
public:
    Apasa_(int diametru, ui::Pictograma icon, std::function<void()> laApasare, std::function<void()> laEliberare,
           QWidget* parinte = nullptr);
    QSize sizeHint() const override { return {d_, d_}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int d_;
    ui::Pictograma icon_;
};

class PtzPanou : public QWidget {
    Q_OBJECT
public:
    explicit PtzPanou(std::shared_ptr<Camera> camera, QWidget* parinte = nullptr);
    // Disposal is a release.
    ~PtzPanou() override;

    // Whether the camera can do `capabilitate` ("ptz_pt", "ptz_zoom", "ptz_presete").
    static bool poate(const Camera& camera, const QString& capabilitate);
    bool poate(const QString& capabilitate) const;

    // A press of direction (pan, tilt, zoom), each −1, 0 or 1; a release.
    void apasat(int pan, int tilt, int zoom);
    void eliberat();
    // Opens the saved positions' sheet; does not wait for it.
    void presetari();

    double viteza() const { return viteza_; }
    int generatie() const { return generatie_; }
    QSlider* glisor() const { return glisor_; }
    const std::shared_ptr<Camera>& camera() const { return camera_; }

private:
    std::shared_ptr<Camera> camera_;
    int generatie_ = 0;
    double viteza_ = 0.6;
    QSlider* glisor_ = nullptr;
};
