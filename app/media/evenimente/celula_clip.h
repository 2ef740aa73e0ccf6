#pragma once
// One camera's cell of a detection clip, on a near-black background, bottom to top: the
// recorded picture fitted to the player's own aspect ratio (1 until the player reports a size)
// once the player is ready; a small spinner while the player is not ready and the cell has no
// error, or while it buffers; the error text, centred; with more than one camera, the camera's
// name along the bottom edge on a dark gradient (one line, cut with an ellipsis) and, on the
// event camera's cell only, a 2 px border in the class colour.
//
// The picture belongs to the player; the cell only places it. UI thread only.
#include "media/camera/imagine_jucator.h"
#include "media/evenimente/clip_camera.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class QLabel;
namespace ui {
class Incarcare;
}

class CelulaClip : public QWidget {
    Q_OBJECT
public:
    CelulaClip(ClipPtr clip, QWidget* parinte = nullptr);

    struct Aspect {
        bool maiMulte = false;        // more than one camera: name strip, border
        bool aEvenimentului = false;  // the event camera's cell
        QColor culoare;               // the class colour
        int marimeNume = 11;          // type size of the name
    };
    void seteazaAspect(const Aspect& a);
    // Takes in the clip's player, error and spinner.
    void reconstruieste();

    const ClipPtr& clip() const { return clip_; }
    // Tests: what is shown.
    bool spinnerVizibil() const;
    QString textEroare() const;
    QRect locImagine() const;

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    class Deasupra;
    void aseaza();

    ClipPtr clip_;
    Aspect aspect_;
    ImagineJucator imagine_;
    ui::Incarcare* spinner_;
    QLabel* eroare_;
    Deasupra* deasupra_;
};
