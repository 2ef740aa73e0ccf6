#pragma once
// Loading states: the spinner and the skeleton list. Each runs its animation only while
// visible: a hidden one holds no running timer and costs nothing.
#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace ui {

// The spinner: a square of side `marime` (16 … 34) with a track and an arc that turns once
// every 1100 ms. Without a colour the arc is red 0xFFE5262D.
class Incarcare : public QWidget {
    Q_OBJECT
public:
    explicit Incarcare(int marime, QColor culoare = {}, QWidget* parinte = nullptr);
    ~Incarcare() override;
    void seteazaCuloare(const QColor& c);
    QColor culoareArc() const;
    // Stroke of a spinner of side `w`: 0.085 × w, at least 2.
    static qreal grosime(qreal w);
    // Tests: whether the animation runs, and its progress.
    bool animat() const;
    qreal t() const { return t_; }
    static constexpr int durata = 1100;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    QColor culoare_;
    qreal t_ = 0;
    QVariantAnimation* anim_ = nullptr;
};

// The skeleton list: rows of placeholder bars under a diagonal shimmer that sweeps every
// 1.3 s (still with reduced motion). In a scrolling parent it shows the given number of rows;
// given a bounded height, as many as fit.
class ScheletLista : public QWidget {
    Q_OBJECT
public:
    explicit ScheletLista(int numar = 8, bool miniaturi = false, QWidget* parinte = nullptr);
    ~ScheletLista() override;
    // Rows shown in a box `inaltime` high (negative: unbounded).
    static int randuri(int numar, bool miniaturi, int inaltime);
    int randuriAfisate() const;
    // The first bar's share of the column's width for row `i`.
    static qreal fractie(int i);
    bool straluceste() const;
    // Inside scrolling content the height is unbounded: all the rows, at their full height.
    bool inDerulare() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    static constexpr int durata = 1300;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    int numar_;
    bool miniaturi_;
    qreal t_ = 0;
    QVariantAnimation* anim_ = nullptr;
};

} // namespace ui
