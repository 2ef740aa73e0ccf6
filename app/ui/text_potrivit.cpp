/*
 * Fits a line of text to the available width by measuring it and lowering the font size. The size
 * hint uses the full size while the minimum width is 0, so a layout may squeeze the widget;
 * painting then works the size out again from the current width, with nothing cached.
 */
#include "ui/text_potrivit.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ui {

TextPotrivit::TextPotrivit(const QString& text, const StilText& stil, Qt::Alignment aliniere, QWidget* parinte)
    : QWidget(parinte), text_(text), stil_(stil), aliniere_(aliniere)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(text_);
}

void TextPotrivit::setText(const QString& text)
{
    text_ = text;
    setAccessibleName(text_);
    updateGeometry();
    update();
}

// The first guess is proportional and rounded down to a half. Size 24 measuring 100 wide, with 70
// available, gives 16.8 and so starts at 16.5, then drops by 0.5 while the text is still too wide.
// Empty text measures 0 and keeps the style's size, which also avoids dividing by zero.
qreal TextPotrivit::marimePentru(int latime) const
{
    const qreal lat = QFontMetricsF(stil_.font(font())).horizontalAdvance(text_);
    if (lat <= latime || lat <= 0)
        return stil_.marime;
    // Text widths scale with the size, a little unevenly with hinting: step down until it fits.
    qreal m = std::max<qreal>(1, std::floor(stil_.marime * latime / lat * 2) / 2);
    while (m > 1) {
        StilText s = stil_;
        s.marime = m;
        if (QFontMetricsF(s.font(font())).horizontalAdvance(text_) <= latime)
            break;
        m -= 0.5;
    }
    return std::max<qreal>(1, m);
}

QSize TextPotrivit::sizeHint() const
{
    const QFontMetricsF fm(stil_.font(font()));
    return {int(std::ceil(fm.horizontalAdvance(text_))), int(std::ceil(fm.height()))};
}

QSize TextPotrivit::minimumSizeHint() const { return {0, sizeHint().height()}; }

void TextPotrivit::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    StilText s = stil_;
    s.marime = marimePentru(width());
    p.setFont(s.font(font()));
    p.setPen(stil_.culoare.isValid() ? stil_.culoare : kTxt());
    p.drawText(rect(), int(aliniere_ | Qt::AlignVCenter) | Qt::TextSingleLine, text_);
}

} // namespace ui

#include "moc_text_potrivit.cpp"
