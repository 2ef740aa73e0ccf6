#pragma once
// The glass decoration of cards and fields, and a box painted with it.
#include <QColor>
#include <QFrame>
#include <QRectF>

namespace ui {

// The glass decoration of cards and fields: fill, one-pixel outline, rounded corners and, with
// the dark palette, a faint sheen from the top-left to the bottom-right corner.
struct Sticla {
    qreal raza = 18;
    QColor fundal;  // kCard when invalid
    QColor contur;  // kLine when invalid
    void deseneaza(QPainter& p, const QRectF& r) const;
};
Sticla sticla(qreal raza = 18, QColor fundal = {}, QColor contur = {});

// A box painted with a glass decoration; its children lie inside.
class CutieSticla : public QFrame {
    Q_OBJECT
public:
    explicit CutieSticla(Sticla s = sticla(), QWidget* parinte = nullptr);
    void seteazaSticla(const Sticla& s);
    const Sticla& decoratie() const { return s_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Sticla s_;
};

} // namespace ui
