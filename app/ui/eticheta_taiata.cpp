/*
 * Breaks the text into rows at a given width and uses that one computation both for the height the
 * label asks for and for the text it shows. The constructor only stores the text; resizeEvent()
 * puts the cut version into the label once a width is known.
 */
#include "ui/eticheta_taiata.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>

namespace ui {

EtichetaTaiata::EtichetaTaiata(const QString& text, int linii, QWidget* parinte)
    : QLabel(parinte)
    , complet_(text)
    , linii_(std::max(1, linii))
{
    setTextFormat(Qt::PlainText);
    // The row breaks are already in the string that randuri() joins, so QLabel must not wrap it
    // again.
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize EtichetaTaiata::sizeHint() const
{
    return QSize(200, heightForWidth(width() > 0 ? width() : 200));
}

QSize EtichetaTaiata::minimumSizeHint() const { return QSize(40, sizeHint().height()); }

int EtichetaTaiata::heightForWidth(int w) const
{
    // A text of 5 rows with a limit of 3 gets 3 line spacings; the height never falls below one
    // row.
    return QFontMetrics(font()).lineSpacing() * std::max(1, std::min(linii_, randuri(w).second));
}

void EtichetaTaiata::resizeEvent(QResizeEvent* ev)
{
    QLabel::resizeEvent(ev);
    setText(randuri(width()).first);
}

void EtichetaTaiata::changeEvent(QEvent* ev)
{
    QLabel::changeEvent(ev);
    if (ev->type() == QEvent::FontChange)
        updateGeometry();
}

std::pair<QString, int> EtichetaTaiata::randuri(int w) const
{
    QTextLayout l(complet_, font());
    QTextOption o;
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    l.setTextOption(o);
    l.beginLayout();
    QStringList linii;
    int total = 0;
    for (QTextLine r = l.createLine(); r.isValid(); r = l.createLine()) {
        r.setLineWidth(std::max(1, w));
        if (total < linii_)
            linii << complet_.mid(r.textStart(), r.textLength()).trimmed();
        // The last allowed row takes all the remaining text, cut to `w`; simplified() turns its
        // line breaks into spaces so that it stays one row. The loop still runs on, because the
        // caller needs the full row count.
        if (total == linii_ - 1 && r.textStart() + r.textLength() < complet_.size())
            linii.last() = QFontMetrics(font()).elidedText(complet_.mid(r.textStart()).simplified(), Qt::ElideRight, w);
        ++total;
    }
    l.endLayout();
    return {linii.join(u'\n'), total};
}

} // namespace ui

#include "moc_eticheta_taiata.cpp"
