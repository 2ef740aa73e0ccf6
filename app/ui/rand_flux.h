#pragma once
// A layout that lays its items in rows and starts a new row when one is full: the items keep
// their size hints, `spatiuOrizontal` apart in a row and `spatiuVertical` between rows; each
// row is aligned by `aliniere` (left, right or centred) and its items centred vertically in it.
// Its height follows its width (heightForWidth); its size hint is one row with everything.
//
//   auto* r = new RandFlux(continut, 8, 8);   r->addWidget(chip);
#include <QLayout>
#include <QList>

class RandFlux : public QLayout {
public:
    explicit RandFlux(QWidget* parinte = nullptr, int spatiuOrizontal = 8, int spatiuVertical = 8,
                      Qt::Alignment aliniere = Qt::AlignLeft);
    ~RandFlux() override;
    void addItem(QLayoutItem* item) override;
    int count() const override { return int(elemente_.size()); }
    QLayoutItem* itemAt(int i) const override { return elemente_.value(i); }
    QLayoutItem* takeAt(int i) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int latime) const override { return aranjeaza(QRect(0, 0, latime, 0), false); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& r) override;

private:
    int aranjeaza(const QRect& r, bool aplica) const;
    QList<QLayoutItem*> elemente_;
    int sx_, sy_;
    Qt::Alignment aliniere_;
};
