/*
 * Lays out plain text in a QTextDocument that serves both measuring and painting. The constructor
 * and the text setter go through one rebuild step, which resets content and formats, then asks for
 * new geometry and a repaint. The document's width is shared state: measuring leaves its own width
 * behind, so painting must set it again before drawing.
 */
#include "ui/text.h"
#include "ui/theme.h"

#include <QLabel>
#include <QPainter>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace ui {

StilText stil(qreal marime, int greutate, qreal spatiere, QColor culoare)
{
    StilText s;
    s.marime = marime;
    s.greutate = greutate;
    s.spatiere = spatiere;
    s.culoare = culoare;
    return s;
}

TextSpatiat::TextSpatiat(const QString& text, const StilText& stil, qreal inaltimeLinie, Qt::Alignment aliniere,
                         QWidget* parinte)
    : QWidget(parinte), text_(text), stil_(stil), inaltime_(inaltimeLinie), aliniere_(aliniere), doc_(new QTextDocument(this))
{
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    setAccessibleName(text);
    refa();
}

TextSpatiat::~TextSpatiat() = default;

void TextSpatiat::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    setAccessibleName(text);
    refa();
}

void TextSpatiat::refa()
{
    doc_->setDocumentMargin(0);
    doc_->setDefaultFont(stil_.font(font()));
    doc_->setPlainText(text_); // never markup
    // The formats are merged after setPlainText because the selection has to span the new text's
    // blocks.
    QTextCursor c(doc_);
    c.select(QTextCursor::Document);
    QTextBlockFormat b;
    b.setLineHeight(inaltime_ * 100, QTextBlockFormat::ProportionalHeight);
    b.setAlignment(aliniere_ & Qt::AlignHorizontal_Mask);
    c.mergeBlockFormat(b);
    QTextCharFormat f;
    f.setForeground(stil_.culoare.isValid() ? stil_.culoare : kTxt());
    c.mergeCharFormat(f);
    updateGeometry();
    update();
}

int TextSpatiat::heightForWidth(int w) const
{
    if (text_.isEmpty())
        return 0;
    // At least 1, since a negative width would switch wrapping off in the document.
    doc_->setTextWidth(std::max(1, w));
    return int(std::ceil(doc_->size().height()));
}

QSize TextSpatiat::sizeHint() const
{
    doc_->setTextWidth(-1);
    // The extra pixel keeps rounding from wrapping the last word. An ideal width of 120.3 gives
    // 122; one of 500 is capped at 360 and wraps.
    const int w = std::min(360, int(std::ceil(doc_->idealWidth())) + 1);
    return QSize(w, heightForWidth(w));
}

QSize TextSpatiat::minimumSizeHint() const { return QSize(40, text_.isEmpty() ? 0 : heightForWidth(40) > 0 ? QFontMetrics(stil_.font(font())).height() : 0); }

void TextSpatiat::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    doc_->setTextWidth(width());
    doc_->drawContents(&p, QRectF(rect()));
}

QLabel* etichetaText(const QString& text, const StilText& stil, Qt::Alignment aliniere)
{
    auto* l = new QLabel(text);
    // Texts may come from the backend or the user: never read as markup.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment(aliniere);
    stil.aplica(l);
    return l;
}

QString indiciuSimplu(const QString& text)
{
    // WhiteSpaceNormal lets the escaped paragraph wrap in the tooltip.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

} // namespace ui

#include "moc_text.cpp"
