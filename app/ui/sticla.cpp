/*
 * Paints a rounded box with fill, outline and an optional sheen from a plain value that a widget
 * keeps as its own copy. The widget's paint event passes its painter and full rectangle to that
 * value, and replacing the value schedules a repaint. Invalid colours are resolved at paint time,
 * so they follow the current palette.
 */
#include "ui/sticla.h"
#include "ui/desen.h"
#include "ui/theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ui {

Sticla sticla(qreal raza, QColor fundal, QColor contur) { return Sticla{raza, fundal, contur}; }

void Sticla::deseneaza(QPainter& p, const QRectF& r) const
{
    // Half a pixel inwards, the 1-wide pen covers whole pixels: for a width of 100 the path runs
    // from 0.5 to 99.5.
    const QRectF d = r.adjusted(0.5, 0.5, -0.5, -0.5);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forma;
    forma.addRoundedRect(d, raza, raza);
    p.fillPath(forma, fundal.isValid() ? fundal : kCard());
    if (temaIntunecata) {
        // A faint sheen: white at 6 % in the top-left corner to 1.2 % in the bottom-right.
        QLinearGradient g(d.topLeft(), d.bottomRight());
        g.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.06f));
        g.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0.012f));
        p.fillPath(forma, g);
    }
    p.setPen(QPen(contur.isValid() ? contur : kLine(), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(forma);
    p.restore();
}

CutieSticla::CutieSticla(Sticla s, QWidget* parinte) : QFrame(parinte), s_(s)
{
    setAttribute(Qt::WA_StyledBackground, false);
}

void CutieSticla::seteazaSticla(const Sticla& s)
{
    s_ = s;
    update();
}

void CutieSticla::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    s_.deseneaza(p, QRectF(rect()));
}

} // namespace ui

#include "moc_sticla.cpp"
