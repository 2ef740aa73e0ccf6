#pragma once
// A row of day chips: one checkable chip per day, each with its label and its day number,
// Monday first ("L", "Ma", "Mi", "J", "V", "S", "D" for 1 … 7 unless the host gives its own).
//
//   auto* z = new ui::ChipuriZile({1, 2, 3, 4, 5});
//   connect(z, &ui::ChipuriZile::schimbat, this, [](const QList<int>& zile) { ... });
//
// `schimbat` carries the chosen day numbers sorted ascending after each tap. With
// `ultimaFixa` the last chosen day cannot be cleared: its chip stays selected and nothing is
// emitted. The chips wrap onto a second row when the width is short.
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QWidget>

class QPushButton;

namespace ui {

class ChipuriZile : public QWidget {
    Q_OBJECT
public:
    using Zi = QPair<QString, int>; // label, day number
    static QList<Zi> zileImplicite();

    explicit ChipuriZile(const QSet<int>& alese, bool ultimaFixa = false, const QList<Zi>& zile = zileImplicite(),
                         QWidget* parinte = nullptr);

    QList<int> alese() const;
    // Sets the chosen days without `schimbat`.
    void seteazaAlese(const QSet<int>& alese);
    // The chip of day `numar`, or none.
    QPushButton* chip(int numar) const;

Q_SIGNALS:
    void schimbat(const QList<int>& zile);

private:
    void apasat(QPushButton* b, bool bifat);
    QList<QPair<QPushButton*, int>> chipuri_;
    bool ultimaFixa_;
};

} // namespace ui
