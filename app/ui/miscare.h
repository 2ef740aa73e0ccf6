#pragma once
// Motion: the staggered entrance, the content switch and the press feedback. With reduced
// motion (ui/navigator.h) they show their end state at once or fade only.
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace ui {

// The staggered entrance: the child fades in while rising `distanta` pixels into place, over
// 360 ms, after index × 35 ms (no wait from index 10 on). Once per insertion; shown directly
// with reduced motion.
class Aparitie : public QWidget {
    Q_OBJECT
public:
    Aparitie(QWidget* copil, int index, qreal distanta = 12, QWidget* parinte = nullptr);
    ~Aparitie() override;
    QWidget* copil() const { return copil_; }
    static int intarziere(int index);
    // Tests: the entrance has started / finished, and its eased progress.
    bool pornita() const { return pornita_; }
    bool terminata() const { return terminata_; }
    qreal valoare() const;
    static constexpr int durata = 360;

protected:
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    void porneste();
    void termina();
    QPointer<QWidget> copil_;
    int index_;
    qreal distanta_;
    bool pornita_ = false, terminata_ = false, programata_ = false;
    class Efect;
    Efect* efect_ = nullptr;
    QVariantAnimation* anim_ = nullptr;
};

// The content switch: a child of another kind cross-fades in over 260 ms (in ease-out-cubic,
// out ease-in-cubic), top-centred over the outgoing one; a child of the same kind replaces the
// old one at once.
class Schimbare : public QWidget {
    Q_OBJECT
public:
    explicit Schimbare(QWidget* parinte = nullptr);
    ~Schimbare() override;
    // Takes `copil`; the previous child is deleted.
    void seteaza(QWidget* copil);
    QWidget* copil() const { return copil_; }
    bool inTranzitie() const;
    static constexpr int durata = 260;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QPointer<QWidget> copil_;
    QPixmap vechi_;
    qreal v_ = 1;
    QVariantAnimation* anim_ = nullptr;
    class Efect;
    Efect* efect_ = nullptr;
};

// Press feedback: the child shrinks to `scara` about its centre while pressed (90 ms ease-out)
// and springs back (220 ms ease-out-back) when released; its clicks work as before.
class ApasareArc : public QWidget {
    Q_OBJECT
public:
    explicit ApasareArc(QWidget* copil, qreal scara = 0.97, QWidget* parinte = nullptr);
    ~ApasareArc() override;
    bool apasat() const { return apasat_; }
    qreal scaraCurenta() const { return s_; }

protected:
    bool eventFilter(QObject* o, QEvent* ev) override;

private:
    void apasa(bool da);
    QPointer<QWidget> copil_;
    qreal scara_;
    qreal s_ = 1;
    bool apasat_ = false;
    QVariantAnimation* anim_ = nullptr;
    class Efect;
    Efect* efect_ = nullptr;
};

} // namespace ui
