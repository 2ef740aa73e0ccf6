#pragma once
// The name of the camera that a swipe has just opened, announced over its picture: after the
// component's first frame the pill rises into place from 0.6 of its own height lower (420 ms,
// ease-out-back) while it fades in (300 ms); 1600 ms after the component was made it fades
// out (300 ms) and then hides itself.
//
// It fills its parent (the picture) and follows its size, draws the name in white, 16 px bold,
// on one line cut with an ellipsis, in a pill of black at 70 % with corner radius 24 and inner
// spacing 16 × 9, centred; it takes no pointer events. The name is plain text.
//
//   if (prinGlisare) new ui::EtichetaCamera(camera.nume, zonaImagine);
//
// Cost: nothing once hidden; while it animates, one pill per frame.
#include "nucleu/ceas.h"

#include <QDateTime>
#include <QWidget>

#include <memory>

class QTimer;

namespace ui {

class EtichetaCamera : public QWidget {
    Q_OBJECT
public:
    EtichetaCamera(const QString& nume, QWidget* parinte, Ceas& ceas = Ceas::sistem());
    ~EtichetaCamera() override;

    QString nume() const { return nume_; }
    bool aratata() const { return aratata_; }
    bool ascunsa() const { return ascunsa_; }
    // The animated values at the clock's present: the opacity (0 … 1) and how far the pill
    // still sits below its place, in pixels.
    qreal opacitate() const;
    qreal coborare() const;
    // The pill where it is drawn now.
    QRectF zonaPastila() const;

    // Brings the animations to the clock's present and redraws; the component's own timer
    // calls it every frame while something moves.
    void pas();

    static constexpr int durataOpacitate = 300, durataRidicare = 420, ascundeDupa = 1600;
    static constexpr quint32 fundal = 0xB3000000; // black at 70 %

protected:
    bool eventFilter(QObject* obiect, QEvent* ev) override;
    void paintEvent(QPaintEvent* ev) override;

private:
    void seteaza(bool aratata, bool ascunsa);
    QSizeF marimePastila() const;

    QString nume_;
    Ceas& ceas_;
    bool aratata_ = false, ascunsa_ = false;
    bool cadruProgramat_ = false;
    std::unique_ptr<Temporizator> primulCadru_, ascunde_;
    QTimer* ticaitor_ = nullptr;
    // The opacity moves from `deOpacitate_` towards its target since `startOpacitate_`; the rise
    // starts when the pill is shown.
    qreal deOpacitate_ = 0;
    QDateTime startOpacitate_, startRidicare_;
};

} // namespace ui
