#pragma once
// Digital zoom of a video picture: the user magnifies a part of it, 1 to 8 times, without
// ever seeing past its edges. A wheel turn or a pinch scales about the pointer or the
// fingers, a drag pans a magnified picture, a double click (the double tap) jumps to 3× about
// the point or back to the whole picture, with a 220 ms ease-out-cubic animation. While the
// picture is magnified a chip at the middle of its top edge (the corners hold the players' badges
// and the quality chooser) shows "×2.5" and returns to the whole
// picture; accessibility tools read "mărit de 2.5 ori" or "nemărit" and can zoom in and out
// by 1.6 about the centre ("mai mare", "mai mic"; also the keys + and −).
//
// The transformation of the picture is a translation (x, y) after a uniform scale s: a point
// p of the area shows the picture's point (p − (x, y)) / s. The offsets stay within
// −W·(s − 1)…0 and −H·(s − 1)…0, so the picture always covers the area (W × H).
//
// While the picture is magnified above 1.02×, or two or more fingers are on it, the zoom
// counts itself in the process-wide `live::zoomActiv` (nucleu/live/zoom_activ.h), which turns
// the camera swipe off; it counts itself out when that ends or when it goes.
//
// Two kinds of picture:
// - a player's picture (ZoomImagine(JucatorVideo*)): the player draws only the part in view
//   (JucatorVideo::arataParte), so its OpenGL surface stays the size of the area; scaling the
//   widget 8× would give it a framebuffer 64 times larger. The picture should have the video's
//   proportions (its owner sizes and centres it), since the player crops the frame;
// - any other picture widget (ZoomImagine(QWidget*)): it is laid out at the magnified size,
//   at the offsets, and clipped by the area. A raster widget paints only what shows, so this
//   costs what drawing the area costs, and the widget's own updates keep showing as they
//   come. (A painter transform over a live child is not to be had in Qt Widgets: the child
//   cannot be rendered from inside its own paint event.) An OpenGL picture belongs to the
//   first kind.
//
// Mouse presses on an unmagnified picture are left to the widgets around it (the camera
// swipe); a double click is always taken. Touch events are always taken, so that a pinch
// can start; the swipe around it watches them through an event filter.
//
// Pinch on Linux: touch screens deliver touch points and pinch works; X11 touchpads deliver
// no pinch to Qt 6.4 applications (Qt's xcb backend reads no touchpad gestures), so there the
// wheel and the double click zoom.
#include <QPointer>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

class QVariantAnimation;
namespace platforma { class JucatorVideo; }

class ZoomImagine : public QWidget {
    Q_OBJECT
public:
    // The transformation: translation (x, y) after the uniform scale `scara`.
    struct Transformare {
        qreal scara = 1, x = 0, y = 0;
        bool operator==(const Transformare&) const = default;
    };

    // Any picture widget; it is reparented here and fills the area.
    explicit ZoomImagine(QWidget* copil, QWidget* parinte = nullptr);
    // A player's picture (jucator->imagine()); the player crops it for the zoom.
    explicit ZoomImagine(platforma::JucatorVideo* jucator, QWidget* parinte = nullptr);
    ~ZoomImagine() override;

    QWidget* copil() const { return copil_; }
    Transformare transformare() const { return t_; }
    qreal scara() const { return t_.scara; }
    bool marit() const { return marit_; }
    // The part of the picture in view, in fractions of the area.
    QRectF parteVizibila() const;
    // "×2.5" while magnified above 1.02×, else "".
    QString textScara() const;
    // "mărit de 2.5 ori" while magnified above 1.02×, else "nemărit".
    QString valoareAccesibila() const;

    // Zoom to a point: animates to `tinta` (within 1…8) keeping the picture's point under `p`
    // there, the offsets clamped so that the picture keeps covering the area.
    void _zoomLa(QPointF p, qreal tinta);
    // Animates from the present transformation to (s, x, y) over 220 ms, ease-out-cubic.
    void _anima(qreal s, qreal x, qreal y);
    // The accessibility actions: 1.6 times larger or smaller about the centre of the area.
    void maiMare();
    void maiMic();

    // The target of _zoomLa from `acum` in an area of `marime`.
    static Transformare tintaZoom(Transformare acum, QPointF p, qreal tinta, QSizeF marime);
    // `t` with its scale within 1…8 and its offsets within −W·(s − 1)…0 and −H·(s − 1)…0.
    static Transformare acopera(Transformare t, QSizeF marime);

    static constexpr qreal scaraMinima = 1, scaraMaxima = 8;
    static constexpr qreal pragMarit = 1.02;      // above it: magnified, chip, zoomActiv
    static constexpr qreal pragDubluInapoi = 1.05; // above it a double tap returns to 1×
    static constexpr qreal factorAccesibil = 1.6;
    static constexpr int durataMs = 220;

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    class Chip;
    ZoomImagine(QWidget* copil, platforma::JucatorVideo* jucator, QWidget* parinte);
    void seteaza(Transformare t);
    void _actualizeaza();
    void _pas(qreal valoare);
    void opresteAnimatia();
    void atingere(class QTouchEvent* e);
    void aplicaCopilului();

    QPointer<QWidget> copil_;
    QPointer<platforma::JucatorVideo> jucator_;
    Chip* chip_ = nullptr;
    Transformare t_;
    QSizeF marime_;
    QVariantAnimation* anim_ = nullptr;
    Transformare de_, spre_;
    int degete_ = 0;
    bool marit_ = false;
    QPointF punctDublu_;
    // A mouse drag of a magnified picture: where the pointer was last.
    bool trage_ = false;
    QPointF ultimMouse_;
    // A touch gesture: the points it follows, and at its start the distance of two fingers,
    // the scale, and the picture's point under the fingers' centre.
    QList<int> puncte_;
    qreal distanta0_ = 0, scara0_ = 1;
    QPointF scena0_, ultimDeget_;
};
