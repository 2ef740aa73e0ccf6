#pragma once
// One row of the live event panel, made once per event and kept while the event stays in the
// panel's list (the panel changes only its look with `seteaza`). Tappable as a whole (a push
// button: a click, Space or Enter); from the left:
// - a border in the class colour, 7 pixels wide for the selected event, 4 otherwise, over a
//   background of the class colour at 18 % when selected, 8 % when new, none otherwise;
// - the 96 × 54 picture with rounded corners: the face cut out of the photo (54 square) when
//   the event has a photo and a face box; else its small photo covering the box, decoded at
//   288 pixels wide; else, and while that photo has not come or when it failed, the icon box:
//   the class icon (pictograme_flux.h) in the class colour on the class colour at 15 %;
// - the title, 14 bold, at most 2 lines with an ellipsis: "Vehicul · " and the plate, else the
//   description; the subtitle, 12.5 muted, one line: the time (camera-local: "HH:MM:SS" today,
//   "d.MM HH:MM" otherwise), then " · " and, for a one-camera panel, the class label, else the
//   channel's or the device's name, when that is not empty; under it, when present, the AI
//   text (12 lines), the AI chips (compact, 3 tags), the speed chip (compact) and the access
//   actions (compact);
// - at the right end the play symbol: filled, 22, in the class colour for the selected event;
//   else outlined, 20, in the brand red when the panel says so (`AspectRand::redare`); then
//   the "nou" badge in the class colour for a new event.
// A class outside the colour table is drawn in the palette's muted grey. Every event text is
// shown as plain text; photos come only through the list photos' loader (poze_randuri.h).
// UI thread only.
#include "nucleu/evenimente/ceas_camera.h"
#include "nucleu/evenimente/eveniment.h"

#include <QColor>
#include <QPushButton>

class PozaRandFlux;
class QLabel;
namespace ui {
class EtichetaScurtata;
class Icon;
}

// What the panel decides about a row's look.
struct AspectRand {
    bool selectat = false;
    bool nou = false;
    bool redare = false;   // the outlined play symbol (the selected event has the filled one)
    bool oCamera = false;  // the subtitle names the class (one camera), else the channel
    bool operator==(const AspectRand&) const = default;
};

class RandFluxEvenimente : public QPushButton {
    Q_OBJECT
public:
    static constexpr QSize marimePoza {96, 54};
    static constexpr QSize marimeDecodare {288, 162};
    static constexpr int laturaFata = 54;

    enum class Redare { niciuna, contur, plina };
    // What the picture shows now.
    enum class Poza { icon, foto, fata };

    RandFluxEvenimente(EvenimentPtr ev, QWidget* parinte = nullptr);

    // The look; the time text is made again too (today moves on while the row stays).
    void seteaza(const AspectRand& aspect, const CeasCamera& ceas);

    const EvenimentPtr& eveniment() const { return ev_; }
    const AspectRand& aspect() const { return aspect_; }
    QColor culoare() const { return culoare_; }
    // The background's colour (invalid when none) and the border's width.
    QColor fundal() const;
    int latimeMargine() const { return aspect_.selectat ? 7 : 4; }
    Redare redare() const;
    Poza poza() const;
    QString titlu() const;
    QString subtitlu() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    EvenimentPtr ev_;
    QColor culoare_;
    AspectRand aspect_;
    PozaRandFlux* poza_;
    ui::EtichetaScurtata* subtitlu_;
    ui::Icon* redarePlina_;
    ui::Icon* redareContur_;
    QLabel* nou_;
};

// The title of an event's row: "Vehicul · " and the plate, else the description.
QString titluRand(const Eveniment& ev);
