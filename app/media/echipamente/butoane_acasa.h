#pragma once
// The block of the account's relay buttons on a home page: one tile per button, two to a row
// ((W − 8) / 2 wide, 8 apart, W the width the block gets at layout time), a single button on
// the whole width; nothing at all (zero size) for an empty list.
//
//   if (!stare.butoane().isEmpty()) l->addWidget(new ButoaneAcasa(stare.butoane()));
//
// A tile is a rounded card with the button's icon (grey when its device is offline), its name
// and, under it, its place or "fără internet" for an offline device. A tap (or Space / Enter on
// the focused tile) runs the one press routine (apasa_buton.h) with the block as its context:
// the tile's icon turns into a red spinner, and until the routine ends, whatever its result,
// the whole block ignores taps (one press at a time per block; another block or screen keeps
// its own). The list is not kept fresh here: the page rebuilds the block after each session
// reading. Colours are read from the phone palette when the block is built. UI thread only.
#include "nucleu/buton.h"

#include <QList>
#include <QPushButton>
#include <QWidget>

#include <optional>

class QLabel;
namespace QCoro { template <typename T> class Task; }
namespace ui { class Icon; class Incarcare; }

// One tile: a push button (so the keyboard presses it like any button) that paints the card
// itself and lays out its icon, spinner and two lines of text inside.
class TilaButon : public QPushButton {
    Q_OBJECT
public:
    explicit TilaButon(const Buton& buton, QWidget* parinte = nullptr);
    const Buton& buton() const { return buton_; }
    // Shows the spinner in place of the icon, or the icon again.
    void seteazaApasare(bool inCurs);
    bool apasareInCurs() const;

    ui::Icon* icon() const { return icon_; }
    ui::Incarcare* spinner() const { return spinner_; }
    QLabel* nume() const { return nume_; }
    // The second line; null when the tile has none (online, without a place).
    QLabel* aDouaLinie() const { return linie2_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int raza = 14, spatiere = 12, marimeIcon = 22;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Buton buton_;
    ui::Icon* icon_;
    ui::Incarcare* spinner_;
    QLabel* nume_;
    QLabel* linie2_ = nullptr;
};

class ButoaneAcasa : public QWidget {
    Q_OBJECT
public:
    explicit ButoaneAcasa(QList<Buton> lista, QWidget* parinte = nullptr);

    QList<TilaButon*> tile() const { return tile_; }
    // The `id` of the button whose press is running; none while idle.
    std::optional<qint64> apasareInCurs() const { return inCurs_; }

    static constexpr int spatiu = 8;

private:
    QCoro::Task<void> _apasa(TilaButon* tila);

    QList<Buton> lista_;
    QList<TilaButon*> tile_;
    std::optional<qint64> inCurs_;
};
