#pragma once
// Rounded corners for a box whose children fill it. Live widgets (a video picture among them)
// cannot be clipped to a curve, so the box's children are left alone and a layer above them
// finishes the corners:
//   - when the colour around the box is known (a page background), the layer paints the four
//     corners outside the rounded shape in that colour, smoothly;
//   - when it is not (the box floats over a barrier and whatever is behind it), the box gets a
//     mask of the rounded shape (whole pixels) and the layer smooths its edge with the border.
// An optional one-pixel border is drawn over the edge of the content in both cases.
//
// The layer takes no input, follows the box's size and stays above the box's other children.
// Cost: it paints only the corners and the border, clipped to what was repainted under it.
//
//   new ui::ColturiRotunde(cutie, 12, QColor(0x0A0E15));            // on a plain page
//   new ui::ColturiRotunde(card, 14, std::nullopt, QColor(0x2A3445)); // over a barrier
#include <QColor>
#include <QWidget>

#include <optional>

namespace ui {

class ColturiRotunde : public QWidget {
    Q_OBJECT
public:
    ColturiRotunde(QWidget* cutie, qreal raza, std::optional<QColor> exterior, std::optional<QColor> margine = {});

    qreal raza() const { return raza_; }

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* o, QEvent* ev) override;

private:
    void urmeaza();
    qreal raza_;
    std::optional<QColor> exterior_;
    std::optional<QColor> margine_;
};

} // namespace ui
