#pragma once
// The 24 hourly counts of a statistics reply as bars, the tallest bar full height; hours
// 0, 6, 12 and 18 labelled below. A value that is not a number counts as 0.
#include <QJsonArray>
#include <QList>
#include <QWidget>

class BareOre : public QWidget {
    Q_OBJECT
public:
    explicit BareOre(const QJsonArray& pe_ora, QWidget* parinte = nullptr);
    const QList<double>& valori() const { return valori_; }
    QSize sizeHint() const override { return {320, 120}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<double> valori_;
};
