#pragma once
// The 24 hourly counts of the statistics (Statistici::peOra) as bars, the tallest bar full
// height; hours 0, 6, 12 and 18 labelled below. Missing hours count as 0.
#include <QList>
#include <QWidget>

class BareOre : public QWidget {
    Q_OBJECT
public:
    explicit BareOre(const QList<double>& peOra, QWidget* parinte = nullptr);
    const QList<double>& valori() const { return valori_; }
    QSize sizeHint() const override { return {320, 120}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<double> valori_;
};
