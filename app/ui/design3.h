#pragma once
// Loading and motion components of the phone screens, the glass decoration and the logo, and
// the connection check, the animated search field and the aurora background of the first
// screens.
//
// Animated components run their animation only while they are visible: a hidden spinner,
// skeleton, path or streak holds no running timer and costs nothing. Each repaints only its
// own area.
#include <QColor>
#include <QFrame>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include "ui/theme.h"

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QGraphicsEffect;
class QVariantAnimation;
class QTimer;
class NotificatorMs;

namespace ui {

// An icon drawn by code, in the colour given, inside the square `r`.
using Pictograma = std::function<void(QPainter&, const QRectF& r, const QColor&)>;
namespace pictograme {
Pictograma calculator();
Pictograma glob();
Pictograma scut();
Pictograma cronometru();
Pictograma wifiOprit();
Pictograma exclamare();
Pictograma reimprospatare();
Pictograma bifa();
Pictograma inchide();
Pictograma lupa();
Pictograma cutie();
} // namespace pictograme

// A widget that shows one icon in one colour at one size.
class Icon : public QWidget {
public:
    Icon(Pictograma p, QColor culoare, int marime, QWidget* parinte = nullptr);
    void seteaza(Pictograma p, QColor culoare);
    QColor culoare() const { return culoare_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Pictograma p_;
    QColor culoare_;
};

// A text style without OpenType features.
StilText stil(qreal marime, int greutate, qreal spatiere = 0, QColor culoare = {});

// A plain text (never markup) that wraps, with a line height given as a multiple of the font
// size (1.4 is 140 %).
class TextSpatiat : public QWidget {
    Q_OBJECT
public:
    TextSpatiat(const QString& text, const StilText& stil, qreal inaltimeLinie, Qt::Alignment aliniere = Qt::AlignLeft,
                QWidget* parinte = nullptr);
    ~TextSpatiat() override;
    void setText(const QString& text);
    QString text() const { return text_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void refa();
    QString text_;
    StilText stil_;
    qreal inaltime_;
    Qt::Alignment aliniere_;
    class QTextDocument* doc_;
};

// `a` mixed towards `b` by `f` (0 … 1).
QColor amesteca(const QColor& a, const QColor& b, qreal f);
// `c` with the given opacity.
QColor cuOpacitate(QColor c, qreal opacitate);
// A disc blurred with a normal blur of `sigma`, drawn with a radial gradient.
void discNeclar(QPainter& p, QPointF centru, qreal raza, const QColor& c, qreal sigma);

// The glass decoration of cards and fields: fill, one-pixel outline, rounded corners and, with
// the dark palette, a faint sheen from the top-left to the bottom-right corner.
struct Sticla {
    qreal raza = 18;
    QColor fundal;  // kCard when invalid
    QColor contur;  // kLine when invalid
    void deseneaza(QPainter& p, const QRectF& r) const;
};
Sticla sticla(qreal raza = 18, QColor fundal = {}, QColor contur = {});

// A box painted with a glass decoration; its children lie inside.
class CutieSticla : public QFrame {
    Q_OBJECT
public:
    explicit CutieSticla(Sticla s = sticla(), QWidget* parinte = nullptr);
    void seteazaSticla(const Sticla& s);
    const Sticla& decoratie() const { return s_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Sticla s_;
};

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

// The logo: a brand-red rounded square with the brand's initial in white. With `stralucire`
// the fill is a gradient and the square glows. The letter's font family is the setting
// `ui/font_logo`, the platform's sans font when it is not set or not installed.
class OstrelLogo : public QWidget {
    Q_OBJECT
public:
    explicit OstrelLogo(int marime, bool stralucire = false, QWidget* parinte = nullptr);
    static QString familieFont();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int marime_;
    bool stralucire_;
};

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
    // `latenta` (Api::ms() when null) is followed while the card exists.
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

// The search field with a busy streak, a done state and an optional search button.
class CautareAnimata : public QWidget {
    Q_OBJECT
public:
    struct Optiuni {
        QString indiciu;
        std::function<void(const QString&)> laSchimbare;
        std::function<void(const QString&)> laTrimitere;
        bool cautare = false;
        Pictograma icon;
        std::function<void()> laStergere;
        bool cuButon = false;
        bool compact = false;
    };
    // `controler` holds the query and stays with the caller (a new one when null).
    explicit CautareAnimata(Optiuni o, QLineEdit* controler = nullptr, QWidget* parinte = nullptr);
    ~CautareAnimata() override;

    // The caller's search started (true) or ended (false).
    void seteazaCautare(bool cautare);
    QLineEdit* controler() const { return camp_; }

    bool areText() const;
    bool cauta() const;
    bool gata() const { return gata_; }
    bool dungaActiva() const;
    bool butonStergereVizibil() const;
    QString textButon() const;
    // The search button, only with `cuButon`.
    QWidget* butonCautare() const;
    QWidget* butonStergere() const;
    static constexpr int durataGata = 1600;
    static constexpr int durataDunga = 1100;

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* o, QEvent* ev) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    class Buton;
    class Dunga;
    void reimprospateaza();
    void trimite();
    void sterge();
    void pornesteDunga(bool da);

    Optiuni o_;
    QPointer<QLineEdit> camp_;
    bool campPropriu_ = false;
    bool gata_ = false;
    bool cautarePornita_ = false;
    Icon* iconStanga_ = nullptr;
    QVariantAnimation* animIcon_ = nullptr;
    QWidget* sterge_ = nullptr;
    Buton* buton_ = nullptr;
    Dunga* dunga_ = nullptr;
    QTimer* ceasGata_ = nullptr;
};

// A screen on three soft coloured glows, painted only with the dark palette and never
// repainted for its own sake.
class FundalAurora : public QWidget {
    Q_OBJECT
public:
    explicit FundalAurora(QWidget* copil, QWidget* parinte = nullptr);
    QWidget* copil() const { return copil_; }
    // The radius used for a screen of width `w`: from max(w, 420).
    static qreal latimeReper(qreal w) { return std::max<qreal>(w, 420); }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QPointer<QWidget> copil_;
    QPixmap cache_;
};

} // namespace ui
