#pragma once
// Text styles, a plain text that wraps with a chosen line height, and plain texts in labels
// and tooltips.
#include "ui/theme.h"

#include <QString>
#include <QWidget>

class QLabel;
class QTextDocument;

namespace ui {

// A text style without OpenType features.
StilText stil(qreal marime, int greutate, qreal spatiere = 0, QColor culoare = {});

// A plain text (never markup) that wraps, with a line height given as a multiple of the font
// size (1.4 is 140 %).
class TextSpatiat : public QWidget {
    Q_OBJECT
public:
    TextSpatiat(const QString& text, const StilText& stil, qreal inaltimeLinie, Qt::Alignment aliniere = Qt::AlignLeft,
                QWidget* parinte = nullptr);
    ~TextSpatiat() override;
    void setText(const QString& text);
    QString text() const { return text_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void refa();
    QString text_;
    StilText stil_;
    qreal inaltime_;
    Qt::Alignment aliniere_;
    QTextDocument* doc_;
};

// A label of plain text (never markup: texts may come from the backend or the user) in a
// style, wrapping.
QLabel* etichetaText(const QString& text, const StilText& stil, Qt::Alignment aliniere = Qt::AlignLeft | Qt::AlignVCenter);

// A text from outside (the backend, the user) made fit for a tooltip, which has no plain-text
// mode: a text that could be read as markup ("<img width=400>") comes back escaped inside a
// paragraph, so it shows as written; any other text as it is.
QString indiciuSimplu(const QString& text);

} // namespace ui
