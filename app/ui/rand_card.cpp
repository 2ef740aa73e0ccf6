/*
 * Paints one list row from back to front: the card, the icons, the two texts and the focus ring.
 * The right icon is placed before the texts because its left edge sets the width left to them. The
 * painter is saved first and restored last, so the fading, pens and fonts of one row do not reach
 * the next.
 */
#include "ui/rand_card.h"

#include "ui/theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionViewItem>

namespace ui {

void deseneazaRandCard(QPainter* p, const QStyleOptionViewItem& o, const RandCard& r)
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    if (!(o.state & QStyle::State_Enabled))
        p->setOpacity(0.55);
    // The half-pixel inset centres the 1-wide outline on whole pixels, which keeps it crisp. A row
    // 66 high with a gap of 6 gets a card 59 high.
    const QRectF card = QRectF(o.rect).adjusted(0.5, 0.5, -0.5, -0.5 - r.spatiuJos);
    QPainterPath forma;
    forma.addRoundedRect(card, 12, 12);
    p->fillPath(forma, kCard());
    p->setPen(QPen(kLine(), 1));
    p->drawPath(forma);
    const QRectF loc(card.left() + 14, card.center().y() - 11, 22, 22);
    if (r.icon)
        r.icon(*p, loc, r.culoareIcon);
    qreal dreapta = card.right() - 14;
    if (r.iconDreapta) {
        const QRectF locDreapta(dreapta - 22, card.center().y() - 11, 22, 22);
        r.iconDreapta(*p, locDreapta, r.culoareDreapta);
        dreapta = locDreapta.left() - 12;
    }
    const int x = int(loc.right()) + 14;
    // The texts end 14 before the card's right edge, or 48 (14 + 22 + 12) when there is a right
    // icon.
    const int latime = int(dreapta) - x;
    QFont titlu = o.font;
    titlu.setPixelSize(14);
    titlu.setWeight(QFont::DemiBold);
    QFont sub = o.font;
    sub.setPixelSize(12);
    const QFontMetrics mt(titlu), ms(sub);
    // Title, gap of 3 and subtitle are centred as one block: heights of 17 and 15 make 35, so the
    // title starts 17 above the centre.
    const int sus = int(card.center().y()) - (mt.height() + 3 + ms.height()) / 2;
    p->setFont(titlu);
    p->setPen(kTxt());
    p->drawText(QRect(x, sus, latime, mt.height()), Qt::AlignLeft | Qt::AlignVCenter, mt.elidedText(r.titlu, Qt::ElideRight, latime));
    p->setFont(sub);
    p->setPen(r.culoareSubtitlu);
    p->drawText(QRect(x, sus + mt.height() + 3, latime, ms.height()), Qt::AlignLeft | Qt::AlignVCenter,
                ms.elidedText(r.subtitlu, Qt::ElideRight, latime));
    if (o.state & QStyle::State_HasFocus) {
        p->setPen(QPen(kBrand(), 1.5));
        // A brush already set on the painter would otherwise fill the ring over the texts.
        p->setBrush(Qt::NoBrush);
        p->drawRoundedRect(card.adjusted(1, 1, -1, -1), 11, 11);
    }
    p->restore();
}

} // namespace ui
