#pragma once
// The brand logo.
#include <QString>
#include <QWidget>

namespace ui {

// The logo: a brand-red rounded square with the brand's initial in white. With `stralucire`
// the fill is a gradient and the square glows. The letter's font family is the setting
// `ui/font_logo`, the platform's sans font when it is not set or not installed.
class OstrelLogo : public QWidget {
    Q_OBJECT
public:
    explicit OstrelLogo(int marime, bool stralucire = false, QWidget* parinte = nullptr);
    static QString familieFont();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int marime_;
    bool stralucire_;
};

} // namespace ui
