/*
 * Measures and paints a badge followed by wrapped text, in one pass over a QTextLayout. The lines
 * are laid out first, the first one indented to leave room for the badge, and painting follows
 * only when there is a painter. The widget calls the same routine without a painter for its height
 * and with one in its paint event, so the two agree as long as width and font are the same.
 */
#include "media/evenimente/text_ai.h"

#include "ui/theme.h"

#include <QPainter>
#include <QTextLayout>

namespace {

QFont fontText(const QFont& baza)
{
    QFont f = baza;
    f.setPixelSize(13);
    f.setWeight(QFont::Normal);
    return f;
}

QFont fontInsigna(const QFont& baza)
{
    QFont f = baza;
    f.setPixelSize(10);
    f.setWeight(QFont::Black);
    return f;
}

} // namespace

int deseneazaTextAi(QPainter* p, QPointF origine, int latime, const QString& text, int maxLinii, const QFont& baza,
                    const QColor& culoare)
{
    const QFont ft = fontText(baza), fi = fontInsigna(baza);
    const QFontMetricsF mt(ft), mi(fi);
    // The 8 pixels are the badge's side padding, 4 on each side of the centred letters; 6 more
    // separate it from the text.
    const qreal insigna = mi.horizontalAdvance(QStringLiteral("AI")) + 8, spatiu = 6;
    QString t = text;
    // One character for one, so line breaks in the text do not use up the few lines allowed.
    t.replace(u'\n', u' ');
    QTextLayout l(t, ft);
    QTextOption o;
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    l.setTextOption(o);
    l.beginLayout();
    qreal y = 0;
    QList<QTextLine> linii;
    while (linii.size() < std::max(1, maxLinii)) {
        QTextLine linie = l.createLine();
        if (!linie.isValid())
            break;
        // With a badge 22 wide and `latime` 320, the first line starts at 28 and is 292 wide;
        // later lines start at 0 and take all 320. The floor of 1 keeps the width positive when
        // the badge alone is wider than the space.
        const qreal x = linii.isEmpty() ? insigna + spatiu : 0;
        linie.setLineWidth(std::max<qreal>(1, latime - x));
        linie.setPosition(QPointF(x, y));
        y += mt.lineSpacing();
        linii << linie;
    }
    // One more line is asked for only to learn whether text is left over; it must come before
    // endLayout(), and it is never drawn.
    const bool taiat = l.createLine().isValid();
    l.endLayout();
    if (p) {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // Centred on the first line's height: with font heights of 16 and 12, the badge is 14 high
        // and starts 1 pixel down.
        const QRectF rInsigna(origine.x(), origine.y() + (mt.height() - mi.height() - 2) / 2, insigna, mi.height() + 2);
        p->setPen(Qt::NoPen);
        p->setBrush(QColor::fromRgba(0xFF9CCBFF));
        p->drawRoundedRect(rInsigna, 4, 4);
        p->setPen(QColor::fromRgba(0xFF0F1319));
        p->setFont(fi);
        p->drawText(rInsigna, Qt::AlignCenter, QStringLiteral("AI"));
        p->setPen(culoare);
        p->setFont(ft);
        for (int i = 0; i < linii.size(); ++i) {
            const QTextLine& linie = linii[i];
            if (i == linii.size() - 1 && taiat) {
                // The last line that shows ends with an ellipsis over what is left.
                const QString rest = t.mid(linie.textStart());
                // Elided from this line's start to the end of the whole text: the wrapped piece
                // alone already fits and would get no ellipsis.
                const QString scurt = mt.elidedText(rest, Qt::ElideRight, linie.width());
                p->drawText(QRectF(origine + linie.position(), QSizeF(linie.width(), mt.height())),
                            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, scurt);
            } else {
                linie.draw(p, origine);
            }
        }
        p->restore();
    }
    return int(std::ceil(y));
}

TextAi::TextAi(const QString& text, int maxLinii, QWidget* parinte) : QWidget(parinte), text_(text), maxLinii_(maxLinii)
{
    setObjectName(QStringLiteral("textAi"));
    // The accessible name carries the full text, even where the painted one is cut.
    setAccessibleName(QStringLiteral("AI: ") + text);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
}

int TextAi::heightForWidth(int w) const { return deseneazaTextAi(nullptr, {}, w, text_, maxLinii_, font(), ui::kMut()); }

QSize TextAi::sizeHint() const { return {320, heightForWidth(320)}; }

void TextAi::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    deseneazaTextAi(&p, {}, width(), text_, maxLinii_, font(), ui::kMut());
}
