/*
 * Paints a whole result card from the texts given at construction and a photo that may be set
 * later. Setting the photo only schedules a repaint, since the card's size does not depend on it.
 * Presses and the `clicked` signal come from QAbstractButton; the code here reads the button's
 * state to choose its colours.
 */
#include "ecrane/cauta_imagine/card_rezultat_ci.h"

#include "ui/theme.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int margine = 8;
constexpr int spatiu = 12;
const QColor cutieInchisa(0x1F, 0x29, 0x37);

QFont fontCu(qreal marime, int greutate, const QFont& baza)
{
    QFont f = baza;
    f.setPixelSize(qRound(marime));
    f.setWeight(QFont::Weight(greutate));
    return f;
}

} // namespace

CardRezultatCi::CardRezultatCi(Date date, QWidget* parinte)
    : QAbstractButton(parinte)
    , date_(std::move(date))
{
    setObjectName(QStringLiteral("rezultat"));
    setCursor(Qt::PointingHandCursor);
    // 68 + 2 * 8 = 84 pixels, the same height that sizeHint() reports.
    setFixedHeight(marimePoza.height() + 2 * margine);
    // The button's own text is left empty, so a screen reader gets the three drawn texts from
    // here.
    setAccessibleName(date_.loc + QStringLiteral(", ") + date_.cand + QStringLiteral(", ") + date_.asemanare);
    // Makes Qt repaint on enter and leave, which the border colour chosen by underMouse() relies
    // on.
    setAttribute(Qt::WA_Hover);
}

void CardRezultatCi::seteazaPoza(const QPixmap& poza)
{
    poza_ = poza;
    update();
}

QSize CardRezultatCi::sizeHint() const { return {360, marimePoza.height() + 2 * margine}; }

void CardRezultatCi::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so that the 1 px border falls on whole pixels and is not cut at the
    // edge.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(underMouse() ? ui::kMut() : ui::kLine(), 1));
    p.setBrush(isDown() ? ui::kCard2() : ui::kCard());
    p.drawRoundedRect(r, 12, 12);

    const QRect poza(QPoint(margine, margine), marimePoza);
    QPainterPath colturi;
    colturi.addRoundedRect(QRectF(poza), 8, 8);
    p.save();
    p.setClipPath(colturi);
    if (poza_.isNull())
        p.fillRect(poza, cutieInchisa);
    else
        p.drawPixmap(poza, poza_);
    p.restore();

    const QFont fLoc = fontCu(15, 600, this->font());
    const QFont fCand = fontCu(13, 400, this->font());
    const QFont fProcent = fontCu(16, 700, this->font());
    const int latimeProcent = QFontMetrics(fProcent).horizontalAdvance(date_.asemanare);
    // QRect::right() is the last column inside, 127 here, so the text starts at 127 + 1 + 12 =
    // 140.
    const int x = poza.right() + 1 + spatiu;
    // The similarity keeps its full width and the texts shrink: at a width of 360 with a 40 px
    // similarity, 360 - 140 - 40 - 24 = 156 remain.
    const int latimeText = std::max(0, width() - x - latimeProcent - 2 * spatiu);
    const QFontMetrics mLoc(fLoc), mCand(fCand);
    // Centres both lines and their 4 px gap on the photo: heights of 18 and 16 give 8 + (68 - 38)
    // / 2 = 23.
    const int y1 = margine + (marimePoza.height() - mLoc.height() - mCand.height() - 4) / 2;

    p.setFont(fLoc);
    p.setPen(ui::kTxt());
    p.drawText(QRect(x, y1, latimeText, mLoc.height()), Qt::AlignLeft | Qt::AlignVCenter,
               mLoc.elidedText(date_.loc, Qt::ElideRight, latimeText));
    p.setFont(fCand);
    p.setPen(ui::kMut());
    p.drawText(QRect(x, y1 + mLoc.height() + 4, latimeText, mCand.height()), Qt::AlignLeft | Qt::AlignVCenter,
               mCand.elidedText(date_.cand, Qt::ElideRight, latimeText));
    p.setFont(fProcent);
    p.setPen(date_.culoare);
    p.drawText(QRect(width() - spatiu - latimeProcent, 0, latimeProcent, height()), Qt::AlignRight | Qt::AlignVCenter,
               date_.asemanare);
}

#include "moc_card_rezultat_ci.cpp"
