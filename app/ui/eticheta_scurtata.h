#pragma once
// A one-line label that fits any width: narrower than its text, it shows the text cut at the end
// with an ellipsis, and the whole text as its tooltip; wide enough, the text as it is and no
// tooltip. Its size hint is the whole text; its minimum is an ellipsis' width, so a row of
// them shrinks with its window instead of pushing the window wider (and out of sight).
//
//   auto* l = new ui::EtichetaScurtata(u"Spațiu: pauză · 1–7: grilă"_s);
//
// Plain text only. UI thread. Cost: one text measure per resize or text change.
#include <QLabel>

namespace ui {

class EtichetaScurtata : public QLabel {
    Q_OBJECT
public:
    explicit EtichetaScurtata(const QString& text = {}, QWidget* parinte = nullptr);

    void seteazaText(const QString& text);
    // The whole text (text() is what shows).
    const QString& textIntreg() const { return intreg_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void potriveste();

    QString intreg_;
};

} // namespace ui
