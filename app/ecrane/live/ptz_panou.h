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
#include "ui/pictograme.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>

class Camera;
class QSlider;

// A press-and-hold button: `laApasare` when a pointer (or Space) goes down on it,
// `laEliberare` once when it goes up or the press is cancelled (focus or window lost, hidden,
// disabled, touch cancelled). It draws the circle of a pad button with its icon.
class Apasa_ : public QAbstractButton {
    Q_OBJECT
public:
    Apasa_(int diametru, ui::Pictograma icon, std::function<void()> laApasare, std::function<void()> laEliberare,
           QWidget* parinte = nullptr);
    bool tinut() const { return tinut_; }
    // Drops both callbacks (its owner is going).
    void uitaActiunile();
    QSize sizeHint() const override { return {d_, d_}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* ev) override;
    void mouseReleaseEvent(QMouseEvent* ev) override;
    void mouseMoveEvent(QMouseEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;
    void keyReleaseEvent(QKeyEvent* ev) override;
    bool event(QEvent* ev) override;
    void focusOutEvent(QFocusEvent* ev) override;
    void hideEvent(QHideEvent* ev) override;
    void changeEvent(QEvent* ev) override;

private:
    void apasa();
    void elibereaza();
    int d_;
    ui::Pictograma icon_;
    std::function<void()> laApasare_, laEliberare_;
    bool tinut_ = false;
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
    QCoro::Task<> bucla(int generatie, int pan, int tilt, int zoom);

    std::shared_ptr<Camera> camera_;
    int generatie_ = 0;
    double viteza_ = 0.6;
    QSlider* glisor_ = nullptr;
};
