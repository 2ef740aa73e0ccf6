/*
 * Keeps two fonts apart: the full-size one gives the layout its hints, and the one fitted to the
 * current width is worked out afresh for each paint. The shrinking therefore does not feed back
 * into the size the widget asks for.
 */
#include "ecrane/camera/text_potrivit.h"

#include "nucleu/camera/text_bara.h"
#include "ui/theme.h"

#include <QPainter>

TextPotrivit::TextPotrivit(const QString& text, int marimePx, int greutate, QWidget* parinte)
    : QWidget(parinte), text_(text), marimePx_(marimePx), greutate_(greutate)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(text);
}

void TextPotrivit::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    setAccessibleName(text);
    // The preferred width follows the text, so the layout has to ask for it again.
    updateGeometry();
    update();
}

void TextPotrivit::setCuloare(std::optional<QColor> c)
{
    culoare_ = c;
    update();
}

void TextPotrivit::setAliniere(Qt::Alignment a)
{
    aliniere_ = a;
    update();
}

QFont TextPotrivit::fontPlin() const
{
    QFont f = font();
    f.setPixelSize(marimePx_);
    f.setWeight(QFont::Weight(greutate_));
    return f;
}

QFont TextPotrivit::fontDesenat() const
{
    QFont f = fontPlin();
    const double scara = scaraPotrivire(QFontMetricsF(f).horizontalAdvance(text_), width());
    // Rounded down to stay on the narrow side: 15 px at a scale of 0.75 is 11.25 and becomes 11.
    // Qt refuses a pixel size of 0, hence the floor of 1.
    if (scara < 1)
        f.setPixelSize(std::max(1, int(marimePx_ * scara)));
    return f;
}

QSize TextPotrivit::sizeHint() const
{
    const QFontMetrics fm(fontPlin());
    // The spare pixel covers the rounding of the width, which fontDesenat() measures in fractions.
    return {fm.horizontalAdvance(text_) + 1, fm.height()};
}

QSize TextPotrivit::minimumSizeHint() const { return {0, QFontMetrics(fontPlin()).height()}; }

void TextPotrivit::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont f = fontDesenat();
    p.setFont(f);
    p.setPen(culoare_.value_or(ui::kTxt()));
    p.drawText(rect(), int(aliniere_), QFontMetrics(f).elidedText(text_, Qt::ElideRight, width()));
}

#include "moc_text_potrivit.cpp"
