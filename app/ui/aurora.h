#pragma once
// The aurora background of the first screens.
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace ui {

// A screen on three soft coloured glows, painted only with the dark palette and never
// repainted for its own sake.
class FundalAurora : public QWidget {
    Q_OBJECT
public:
    explicit FundalAurora(QWidget* copil, QWidget* parinte = nullptr);
    QWidget* copil() const { return copil_; }
    // The radius used for a screen of width `w`: from max(w, 420).
    static qreal latimeReper(qreal w) { return std::max<qreal>(w, 420); }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QPointer<QWidget> copil_;
    QPixmap cache_;
};

} // namespace ui
