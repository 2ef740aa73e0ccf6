#pragma once
// A press-and-hold button: `laApasare` when a pointer (or Space) goes down on it, `laEliberare`
// once when the press ends. A press ends at the release wherever the pointer went, and also
// when it is cancelled: a touch cancelled, the focus taken away (a popup or another widget
// grabbing the input takes it), the window deactivated, the button hidden or disabled. So a
// holder of the press (a camera that moves while a direction is held) never keeps going with
// nothing held.
//
// It draws nothing itself: each look derives from it and paints with `tinut()`.
//
//   class Sageata : public ui::ButonTinut { ... void paintEvent(QPaintEvent*) override; };
//   new Sageata([this] { apasat(1, 0, 0); }, [this] { eliberat(); });
#include <QAbstractButton>

#include <functional>

namespace ui {

class ButonTinut : public QAbstractButton {
    Q_OBJECT
public:
    bool tinut() const { return tinut_; }
    // Drops both callbacks (their owner is going before the button).
    void uitaActiunile();

protected:
    ButonTinut(std::function<void()> laApasare, std::function<void()> laEliberare, QWidget* parinte = nullptr);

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
    std::function<void()> laApasare_, laEliberare_;
    bool tinut_ = false;
};

} // namespace ui
