#pragma once
// A one-line text that shrinks to fit its width (a QLabel cuts or widens instead): the font is
// scaled by scaraPotrivire (nucleu/camera/text_bara.h), down to half its size, and whatever
// still does not fit is cut with an ellipsis. Drawn in `culoare`, or kTxt when none; it takes
// no mouse events, so a button around it gets the taps.
//
//   auto* t = new TextPotrivit(QStringLiteral("Azi · vineri, 7 mar"), 15, 600);
//   t->setText(etichetaZiCamera(zi, azi));
#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

class TextPotrivit : public QWidget {
    Q_OBJECT
public:
    TextPotrivit(const QString& text, int marimePx, int greutate, QWidget* parinte = nullptr);

    void setText(const QString& text);
    const QString& text() const { return text_; }
    void setCuloare(std::optional<QColor> c);
    void setAliniere(Qt::Alignment a);
    // The font as it is drawn at the current width.
    QFont fontDesenat() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QFont fontPlin() const;
    QString text_;
    int marimePx_;
    int greutate_;
    std::optional<QColor> culoare_;
    Qt::Alignment aliniere_ = Qt::AlignLeft | Qt::AlignVCenter;
};
