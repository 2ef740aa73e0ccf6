#pragma once
// The AI's description behind an inline "AI" badge (dark 0xFF0F1319 letters on light blue
// 0xFF9CCBFF, rounded), the text in the muted colour after it, wrapped and cut after
// `maxLinii` lines with an ellipsis. One routine lays it out and draws it (`deseneazaTextAi`),
// for list delegates and for the widget alike; the text is backend text, drawn plain.
// UI thread only.
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

// Lays the text out `latime` wide from `origine` and draws it when `p` is given; the height
// it takes.
int deseneazaTextAi(QPainter* p, QPointF origine, int latime, const QString& text, int maxLinii, const QFont& baza,
                    const QColor& culoare);

class TextAi : public QWidget {
public:
    TextAi(const QString& text, int maxLinii, QWidget* parinte = nullptr);
    const QString& text() const { return text_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString text_;
    int maxLinii_;
};
