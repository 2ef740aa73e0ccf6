#pragma once
// Icons drawn by code in any colour and size, and the widget that shows one.
#include <QColor>
#include <QIcon>
#include <QRectF>
#include <QWidget>

#include <functional>

namespace ui {

// An icon drawn by code, in the colour given, inside the square `r`.
using Pictograma = std::function<void(QPainter&, const QRectF& r, const QColor&)>;

// An outlined icon drawn by `desen` in a 24 × 24 box scaled into the square given, with a
// round pen of `grosime` box units in the icon's colour and no fill.
Pictograma pictogramaContur(std::function<void(QPainter&)> desen, qreal grosime = 1.8);

namespace pictograme {
Pictograma calculator();
Pictograma glob();
Pictograma scut();
Pictograma scutPlin();       // a filled shield: armed
Pictograma cronometru();
Pictograma wifiOprit();
Pictograma exclamare();
Pictograma reimprospatare();
Pictograma bifa();
Pictograma inchide();
Pictograma lupa();
Pictograma cutie();
Pictograma document();       // a page with a folded corner and lines
Pictograma descarca();       // an arrow down onto a tray
Pictograma editeaza();       // a pencil
Pictograma transfer();       // two arrows, in and out
Pictograma pauza();          // two bars
Pictograma interzis();       // a circle crossed out
Pictograma cos();            // a waste bin
Pictograma chevronDreapta(); // ›
Pictograma linkExtern();     // an arrow leaving a box
Pictograma inapoi();         // an arrow to the left
Pictograma clopot();         // a bell
Pictograma clopotTaiat();    // a bell crossed out
Pictograma ceas();           // a clock face
Pictograma calendar();       // a calendar page
Pictograma luna();           // a crescent moon
Pictograma senzor();         // a dot with two arcs on each side
Pictograma senzorTaiat();    // the same crossed out
} // namespace pictograme

// The icon as a QIcon of `marime` logical pixels (drawn at twice that for sharp scaling), for
// buttons.
QIcon iconDin(const Pictograma& p, const QColor& culoare, int marime);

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
