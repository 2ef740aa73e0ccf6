#pragma once
// A plain-text label that wraps to at most a given number of lines and ends the last one with
// an ellipsis when the text goes on (an error's raw text, a device's answer in a summary row).
// Its height follows its width: as many lines as the text needs, up to the limit.
//
//   auto* m = new ui::EtichetaTaiata(raspuns, 3);
//
// Plain text only (texts come from the backend). UI thread.
#include <QLabel>

#include <utility>

namespace ui {

class EtichetaTaiata : public QLabel {
    Q_OBJECT
public:
    EtichetaTaiata(const QString& text, int linii, QWidget* parinte = nullptr);
    // The whole text (text() is what shows).
    const QString& textIntreg() const { return complet_; }
    int liniiMaxime() const { return linii_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

protected:
    void resizeEvent(QResizeEvent* ev) override;
    void changeEvent(QEvent* ev) override;

private:
    // The lines shown at width `w`, and how many the whole text would take.
    std::pair<QString, int> randuri(int w) const;

    QString complet_;
    int linii_;
};

} // namespace ui
