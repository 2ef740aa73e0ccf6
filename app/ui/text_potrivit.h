#pragma once
// One line of plain text that shrinks to fit its width: drawn in its style's size while that
// fits, else in the size that just fits (never below 1), centred on its line; it never wraps
// and never ends in an ellipsis. For a figure in a narrow tile ("1 734", "100%").
//
//   auto* n = new ui::TextPotrivit(QStringLiteral("1734"), ui::stil(24, 800));
#include "ui/theme.h"

#include <QString>
#include <QWidget>

namespace ui {

class TextPotrivit : public QWidget {
    Q_OBJECT
public:
    TextPotrivit(const QString& text, const StilText& stil, Qt::Alignment aliniere = Qt::AlignLeft,
                 QWidget* parinte = nullptr);
    QString text() const { return text_; }
    void setText(const QString& text);
    // The size the text is drawn in at width `latime`.
    qreal marimePentru(int latime) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString text_;
    StilText stil_;
    Qt::Alignment aliniere_;
};

} // namespace ui
