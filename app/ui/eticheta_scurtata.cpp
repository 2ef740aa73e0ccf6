/*
 * Keeps the full string apart from the one QLabel draws: each change of text, size, font or style
 * measures the full string again and gives the label a copy cut to the room it has. The size hints
 * come from the full string, so a cut does not lower the width the label asks for.
 */
#include "ui/eticheta_scurtata.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

namespace ui {

EtichetaScurtata::EtichetaScurtata(const QString& text, QWidget* parinte) : QLabel(parinte)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    seteazaText(text);
}

void EtichetaScurtata::seteazaText(const QString& text)
{
    intreg_ = text;
    updateGeometry();
    potriveste();
}

QSize EtichetaScurtata::sizeHint() const
{
    const QMargins m = contentsMargins();
    const QFontMetrics fm(font());
    // One pixel more than the text's advance: a 100 px text without margins asks for 101, and at
    // that width potriveste() leaves it whole.
    return QSize(fm.horizontalAdvance(intreg_) + m.left() + m.right() + 2 * margin() + 1,
                 fm.height() + m.top() + m.bottom() + 2 * margin());
}

QSize EtichetaScurtata::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    const QFontMetrics fm(font());
    return QSize(fm.horizontalAdvance(QStringLiteral("…")) + m.left() + m.right() + 2 * margin() + 1,
                 sizeHint().height());
}

void EtichetaScurtata::resizeEvent(QResizeEvent* e)
{
    QLabel::resizeEvent(e);
    potriveste();
}

void EtichetaScurtata::changeEvent(QEvent* e)
{
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
        updateGeometry();
        potriveste();
    }
}

void EtichetaScurtata::potriveste()
{
    const int loc = contentsRect().width() - 2 * margin();
    // Margins wider than the label make `loc` negative; the measure then gets 0.
    const QString aratat = QFontMetrics(font()).elidedText(intreg_, Qt::ElideRight, std::max(0, loc));
    if (aratat != text())
        QLabel::setText(aratat);
    setToolTip(aratat == intreg_ ? QString() : intreg_);
}

} // namespace ui

#include "moc_eticheta_scurtata.cpp"
