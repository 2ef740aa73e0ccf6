/*
 * Paints a speed chip and computes its colour, text and size from the same two numbers. The size
 * is measured with the same text and font that the drawing uses, so a caller that reserves that
 * size gets a chip whose text fits. The widget keeps its values from construction and passes them
 * to these functions.
 */
#include "media/evenimente/viteza_est.h"

#include <QPainter>

namespace {

QFont fontViteza(bool compact, const QFont& baza)
{
    QFont f = baza;
    f.setPixelSize(compact ? 11 : 13);
    f.setWeight(QFont::Bold);
    return f;
}

} // namespace

QColor culoareVitezaEst(int viteza, int limita)
{
    // With a limit of 50, 61 is red, 60 and 40 are amber, and 39 is green.
    if (viteza > limita + 10)
        return QColor::fromRgba(0xFFDC2626);
    if (viteza < limita - 10)
        return QColor::fromRgba(0xFF16A34A);
    return QColor::fromRgba(0xFFEAB308);
}

QString textVitezaEst(int viteza, int limita, bool compact)
{
    QString t = QStringLiteral("≈ %1 km/h").arg(viteza);
    if (!compact)
        t += QStringLiteral(" · limita %1").arg(limita);
    return t;
}

QSize marimeVitezaEst(int viteza, int limita, bool compact, const QFont& baza)
{
    const QFontMetrics fm(fontViteza(compact, baza));
    // The additions are padding for both sides together: 7 pixels left and right when compact, 10
    // otherwise.
    return {fm.horizontalAdvance(textVitezaEst(viteza, limita, compact)) + (compact ? 14 : 20), fm.height() + (compact ? 6 : 10)};
}

void deseneazaVitezaEst(QPainter& p, const QRectF& zona, int viteza, int limita, bool compact, const QFont& baza)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = culoareVitezaEst(viteza, limita);
    QColor fundal = c;
    // Only the copy turns translucent; `c` stays opaque for the outline and the text.
    fundal.setAlphaF(0.16);
    // Half a pixel inwards, so that the 1 pixel outline falls on whole pixels and stays inside
    // `zona`.
    const QRectF r = zona.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(c, 1));
    p.setBrush(fundal);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setFont(fontViteza(compact, baza));
    p.drawText(zona, Qt::AlignCenter | Qt::TextSingleLine, textVitezaEst(viteza, limita, compact));
    p.restore();
}

VitezaEst::VitezaEst(int viteza, int limita, bool compact, QWidget* parinte)
    : QWidget(parinte), viteza_(viteza), limita_(limita), compact_(compact)
{
    setObjectName(QStringLiteral("vitezaEst"));
    setAccessibleName(text());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void VitezaEst::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    deseneazaVitezaEst(p, QRectF(rect()), viteza_, limita_, compact_, font());
}
