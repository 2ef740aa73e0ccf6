#pragma once
// Icons drawn by code in any colour and size, and the widget that shows one.
#include <QColor>
#include <QRectF>
#include <QWidget>

#include <functional>

namespace ui {

// An icon drawn by code, in the colour given, inside the square `r`.
using Pictograma = std::function<void(QPainter&, const QRectF& r, const QColor&)>;
namespace pictograme {
Pictograma calculator();
Pictograma glob();
Pictograma scut();
Pictograma cronometru();
Pictograma wifiOprit();
Pictograma exclamare();
Pictograma reimprospatare();
Pictograma bifa();
Pictograma inchide();
Pictograma lupa();
Pictograma cutie();
} // namespace pictograme

// A widget that shows one icon in one colour at one size.
class Icon : public QWidget {
public:
    Icon(Pictograma p, QColor culoare, int marime, QWidget* parinte = nullptr);
    void seteaza(Pictograma p, QColor culoare);
    QColor culoare() const { return culoare_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Pictograma p_;
    QColor culoare_;
};

} // namespace ui
