#pragma once
// The side menu of the main frame: the ten pages, each with an icon, a label and an accent
// colour of its own. The selected entry sits on a glowing pill that slides to the new entry
// when the page changes, stretching in flight and changing colour on the way. "Activitate"
// carries the unread-notification badge. A click on an entry sets `NavPC::pagina`.
//
// Cost of the motion: the pill has a layer of its own under the entries. While it moves only
// the band the pill leaves and enters is repainted; the entries in that band draw from an
// image of their content made at their last change, and the pill's blurred glow is drawn
// from a blur made once per pill height. Nothing is laid out or blurred per frame.
#include "ui/pictograme.h"

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPainter;
class QVariantAnimation;
template <class T> class ValoareNotificata;

// The desktop menu's icons, drawn by code like the kit's.
namespace pictogramePC {
ui::Pictograma casa();      // house, outlined
ui::Pictograma grila();     // grid of squares
ui::Pictograma istoric();   // history clock
ui::Pictograma clopot();    // bell, outlined
ui::Pictograma tichet();    // ticket
ui::Pictograma document();  // document
ui::Pictograma portofel();  // wallet
ui::Pictograma arbore();    // tree of linked boxes
ui::Pictograma premium();   // premium badge
ui::Pictograma persoana();  // person, outlined
} // namespace pictogramePC

struct IntrareMeniuPC {
    ui::Pictograma icon;
    QString eticheta;
};

// The accent colour of entry `index`, looked up modulo 10.
QColor accentMeniuPC(int index);
// The unread badge's text: "" for 0 or less, the count up to 99, "99+" from 100 on.
QString textInsignaPC(int necitite);

// The painter of the selection pill: from rectangle `de` to `la` at animation value `t`.
class PastilaLichidaPainter {
public:
    QRectF de, la;
    qreal t = 1;
    qreal raza = 9;
    QColor culoareDe, culoareLa;

    // The pill's rectangle at value `t`: edges and size eased from `a` to `b`, stretched and
    // pushed forward in mid-flight by up to 0.9 × the starting height.
    static QRectF forma(const QRectF& a, const QRectF& b, qreal t);
    // The colour at value `t`.
    static QColor culoare(const QColor& de, const QColor& la, qreal t);
    // The curve (0.42, 0, 0.58, 1).
    static qreal easeInOut(qreal t);

    // Whether this painter draws something else than `vechi`.
    bool trebuieRedesenat(const PastilaLichidaPainter& vechi) const;
    // Everything it may touch (the pill with its glow).
    QRectF zona() const;
    void deseneaza(QPainter& p) const;
};

// The pill's layer: repaints only what the pill left and what it now covers.
class StratPastilaPC : public QWidget {
    Q_OBJECT
public:
    explicit StratPastilaPC(QWidget* parinte = nullptr);
    // Returns whether a repaint was asked for.
    bool seteaza(const PastilaLichidaPainter& p);
    const std::optional<PastilaLichidaPainter>& painter() const { return p_; }
    int desenari() const { return desenari_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::optional<PastilaLichidaPainter> p_;
    int desenari_ = 0;
};

// One entry of the menu. The keyboard reaches the menu with Tab on one entry (the selected
// page's, or the last one the arrows went to); Up, Down, Home and End move between the entries,
// Enter and Space open the entry's page. A click opens it without taking the keyboard.
class ElementMeniuPC : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int inaltime = 40, spatiu = 1; // spatiu: above and below

    ElementMeniuPC(int index, IntrareMeniuPC intrare, bool selectat, bool lat,
                   ValoareNotificata<int>* necitite = nullptr, QWidget* parinte = nullptr);
    int index() const { return index_; }
    bool selectat() const { return selectat_; }
    void seteazaSelectat(bool da);
    void seteazaLat(bool da);
    // The badge's text as shown ("" when no badge is drawn).
    QString textInsigna() const;
    QColor culoareIcon() const;
    // How many times its content was drawn anew (its image is reused in between).
    int randari() const { return randari_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void hover(bool inauntru);
    // Up, Down, Home or End: the entry the keyboard is to move to, by its offset (Home and End:
    // as far as it goes).
    void sageata(int pas);

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    void deseneazaContinut(QPainter& p) const;
    int index_;
    IntrareMeniuPC intrare_;
    bool selectat_;
    bool lat_;
    ValoareNotificata<int>* valoareNecitite_ = nullptr;
    QPixmap imagine_;
    QString cheie_;
    int randari_ = 0;
};

class MeniuPC : public QWidget {
    Q_OBJECT
public:
    static constexpr int latimeLata = 212, latimeIngusta = 64;
    static constexpr int pragFereastra = 1100; // window width from which the menu is wide
    static constexpr int durataMs = 460;
    static inline const QString indiciu = QStringLiteral("Ctrl+1…4 secțiunile · F11 ecran complet");

    MeniuPC(int selectat, QList<IntrareMeniuPC> intrari, QWidget* parinte = nullptr);
    ~MeniuPC() override;

    // The frame's next build: the selected page.
    void seteazaSelectat(int index);
    int selectat() const { return selectat_; }
    bool lat() const { return lat_; }
    int numar() const { return int(elemente_.size()); }
    ElementMeniuPC* element(int i) const { return elemente_.value(i); }
    StratPastilaPC* stratPastila() const { return strat_; }
    QLabel* eticheteIndiciu() const { return indiciu_; }

    // The pill's state: the entries it comes from and goes to, its rectangles, the
    // controller's value (1 at rest) and the controller (created at first use).
    int deIdx() const { return deIdx_; }
    int laIdx() const { return laIdx_; }
    std::optional<QRectF> start() const { return start_; }
    std::optional<QRectF> tinta() const { return tinta_; }
    qreal valoare() const { return t_; }
    QVariantAnimation* controler();
    // The box of entry `i` in the menu's coordinates, 1 pixel in at the top and bottom; none
    // before it is laid out.
    std::optional<QRectF> rect(int i) const;
    // Measures the selected entry and moves the pill (normally after the next layout).
    void masoara();
    // The entry that Tab reaches (the only one in the Tab order).
    int curent() const { return curent_; }
    // Gives the keyboard to entry `i` (within the menu's range).
    void focalizeaza(int i);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void urmaresteFereastra();
    void actualizeazaLatimea();
    void programeazaMasurare();
    void actualizeazaStrat();

    void seteazaCurent(int i);

    int selectat_;
    int curent_ = -1;
    QList<ElementMeniuPC*> elemente_;
    StratPastilaPC* strat_;
    QLabel* indiciu_;
    QPointer<QWidget> fereastra_;
    QPointer<ElementMeniuPC> subMouse_;
    bool lat_ = true;
    bool masurareProgramata_ = false;

    QVariantAnimation* c_ = nullptr;
    qreal t_ = 1;
    int deIdx_ = -1, laIdx_ = -1;
    std::optional<QRectF> start_, tinta_;
};
