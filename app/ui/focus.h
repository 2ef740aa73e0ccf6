#pragma once
// The one focus look of the kit: a ring drawn along the control's own outline, inside it, shown
// only while the keyboard moved the focus (Tab, arrows, a shortcut) — a click gives the focus
// without a ring. Standard controls get it from `StilFocus` (the style of the program, which
// replaces the platform's rectangle); controls that paint themselves call `deseneazaFocus`.
//
// A control tells its corner radius through the dynamic property "ui_raza" (a number); without
// it, buttons have 8.
//
// In use (a control that paints itself):
//   void paintEvent(QPaintEvent*) override {
//       QPainter p(this); ... the control ...
//       if (ui::focusVizibil(this)) ui::deseneazaFocus(p, rect(), 8);
//   }
#include <QColor>
#include <QList>
#include <QProxyStyle>
#include <QRectF>

class QPainter;
class QWidget;

namespace ui {

// The ring's colour: white at 85 %, readable on the brand red and on the dark surfaces.
QColor culoareFocus();
// The ring's width in logical pixels, and how far inside the outline it is drawn.
constexpr qreal grosimeFocus = 2, insetFocus = 2;

// Whether `w` has the focus and its window's last focus change came from the keyboard.
bool focusVizibil(const QWidget* w);
// The corner radius of `w`'s outline: its "ui_raza" property when set, else `implicit`.
qreal razaControl(const QWidget* w, qreal implicit);
// Draws the ring inside the outline `contur` (corner radius `raza`).
void deseneazaFocus(QPainter& p, const QRectF& contur, qreal raza);

// Puts the Tab stops inside `grupuri` (widgets of one window) in one run, group after group in
// the given order, each group keeping its own inner order. A page whose parts rebuild their
// controls at different times needs it: Qt appends a new widget at the end of its window's
// chain, so a rebuilt toolbar would otherwise come after everything built before it. Null
// groups are skipped. Cost: one walk of the window's chain.
void ordineTab(const QList<QWidget*>& grupuri);

// A style that draws the focus of buttons, check boxes and radio buttons as the kit's ring
// around the whole control, and nothing where the platform would draw its rectangle inside a
// text (the ring never sits on a control's content). Other focus rectangles (items of a list)
// are the same ring, in their own rectangle.
class StilFocus : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override;
};

} // namespace ui
