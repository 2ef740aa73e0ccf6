#pragma once
// The framed card of the inventory's head (the health summary, the maintenance card): a
// rounded rectangle filled with the colour set's `card` and bordered in a colour of its own,
// around a layout that the caller fills.
#include <QColor>
#include <QWidget>

class CadruInv : public QWidget {
    Q_OBJECT
public:
    CadruInv(QColor fond, QColor margine, qreal raza, QWidget* parinte = nullptr);
    QColor margine() const { return margine_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor fond_, margine_;
    qreal raza_;
};

// A circle `d` across filled with `fond`, with nothing inside (an icon is laid over it).
class CercInv : public QWidget {
    Q_OBJECT
public:
    CercInv(int d, QColor fond, QWidget* parinte = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor fond_;
};
