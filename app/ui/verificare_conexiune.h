#pragma once
// The connection check of the start screen: the chain computer → Internet → backend with its
// broken link, what is wrong in plain words, the countdown to the next attempt and a button that
// tries at once. The chain animates only while visible.
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVariantAnimation;
class NotificatorMs;

namespace ui {
class CutieSticla;
class TextSpatiat;
}

namespace ui {

// The chain computer → Internet → backend, with the broken link marked and lights travelling
// along the working ones (one turn every 1800 ms while visible).
class DrumConexiune : public QWidget {
    Q_OBJECT
public:
    explicit DrumConexiune(int segment = 0, std::optional<qint64> latenta = {}, QWidget* parinte = nullptr);
    ~DrumConexiune() override;
    void seteaza(int segment, std::optional<qint64> latenta);
    int segment() const { return segment_; }
    bool arataLatenta() const { return segment_ == 0 && latenta_.has_value(); }
    QString textLatenta() const;
    // Lit nodes: 0 computer, 1 Internet, 2 backend.
    bool nodAprins(int nod) const;
    bool animat() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    static constexpr int durata = 1800;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent*) override;

private:
    void deseneazaStatic(QPainter& p);
    void deseneazaLinie(QPainter& p);
    void actualizeazaLinia();
    int segment_;
    std::optional<qint64> latenta_;
    qreal t_ = 0;
    QPixmap static_;
    QVariantAnimation* anim_ = nullptr;
};

// The connection-check card of the start screen: the logo, the chain with the broken link,
// what is wrong in plain words and, after a failed attempt, the countdown to the next one and
// a button that tries at once.
class VerificareConexiune : public QWidget {
    Q_OBJECT
public:
    // `latenta` (durataApi() when null) is followed while the card exists.
    explicit VerificareConexiune(std::function<void()> reincearca, NotificatorMs* latenta = nullptr,
                                 QWidget* parinte = nullptr);
    // The error of the last attempt (none while the first runs) and the seconds to the next.
    void actualizeaza(const std::optional<QString>& problema, int secunde);

    // 0 when there is no error; 1 when it names the internet (as a word, any letter case);
    // 2 otherwise: the server.
    static int segmentCazut(const std::optional<QString>& problema);
    static QString titluPentru(const std::optional<QString>& problema);
    static QString explicatiePentru(const std::optional<QString>& problema);
    static QString textReincercare(int secunde);

    DrumConexiune* drum() const { return drum_; }
    QString titlu() const;
    QString explicatie() const;
    // The countdown line; empty while no attempt has failed.
    QString reincercare() const;
    QPushButton* butonAcum() const { return acum_; }

private:
    void latentaSchimbata();
    std::function<void()> reincearca_;
    QPointer<NotificatorMs> latenta_;
    std::optional<QString> problema_;
    int secunde_ = 0;
    CutieSticla* card_ = nullptr;
    DrumConexiune* drum_ = nullptr;
    QLabel* titlu_ = nullptr;
    TextSpatiat* explicatie_ = nullptr;
    QWidget* jos_ = nullptr;
    QWidget* spatiuJos_ = nullptr;
    QLabel* reincercare_ = nullptr;
    QPushButton* acum_ = nullptr;
};

} // namespace ui
