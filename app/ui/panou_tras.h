#pragma once
// A non-modal panel that lies over the bottom of its parent (a map, a picture) and is dragged
// up and down by its handle or by any part of it that takes no press: its height is a
// fraction of the parent's, between `minim` and `maxim`, and on release it settles on the
// nearest of its stops (`minim`, the `fixari`, `maxim`), or on the next stop in the direction
// of a flick faster than 700 px/s. It opens at `initial`. It follows the parent's size, keeps
// no barrier and leaves the rest of the parent usable. Its content scrolls inside it.
//
// Keyboard: the handle takes focus; Up / Down move to the next stop, Home / End to the
// extremes. The look: `kCard`, 20-px rounded top corners, a soft shadow above, a 38 × 4 handle
// in `kMut` at 40 %.
//
//   auto* p = new ui::PanouTras(continut, {.initial = 0.34, .minim = 0.14, .maxim = 0.85, .fixari = {0.34}}, harta);
//   connect(p, &ui::PanouTras::fractieSchimbata, …);
#include <QList>
#include <QWidget>

class QScrollArea;
class QVariantAnimation;

namespace ui {

struct OptiuniPanouTras {
    double initial = 0.34;
    double minim = 0.14;
    double maxim = 0.85;
    QList<double> fixari; // stops between the extremes
};

class PanouTras : public QWidget {
    Q_OBJECT
public:
    PanouTras(QWidget* continut, OptiuniPanouTras optiuni, QWidget* parinte);
    ~PanouTras() override;

    // The height as a fraction of the parent's, and where it is going (the same when still).
    double fractie() const { return fractie_; }
    double tinta() const { return tinta_; }
    // Moves the panel, within its limits; `animat`: in 200 ms.
    void seteazaFractie(double f, bool animat = false);
    // The stop a release at `f` with a speed of `viteza` px/s (positive upwards) settles on.
    double oprire(double f, double viteza) const;
    QList<double> opriri() const;
    const OptiuniPanouTras& optiuni() const { return o_; }

    QWidget* maner() const { return maner_; }
    QScrollArea* derulare() const { return derulare_; }

    static constexpr double vitezaFlick = 700;

Q_SIGNALS:
    void fractieSchimbata(double fractie);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void aplica(double f);
    void aseaza();
    double limiteaza(double f) const;
    int inaltimeParinte() const;

    OptiuniPanouTras o_;
    double fractie_;
    double tinta_;
    QWidget* maner_;
    QScrollArea* derulare_;
    QVariantAnimation* animatie_;
    bool trage_ = false;
    double yApasare_ = 0;
    double fractieApasare_ = 0;
    QList<std::pair<qint64, double>> urme_; // (ms, global y) of the last moves, for the speed
};

} // namespace ui
