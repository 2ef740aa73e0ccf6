#pragma once
// One card of the search-by-image results, drawn by itself: the small photo at the left (a
// dark box while missing or failed), the place on one line, the day title · short time under
// it, and the similarity at the right in its band's colour. A press opens the result (the
// card is a button: `clicked`).
//
// One widget per card, with no style sheet of its own and no child widgets: a list of hundreds
// of cards builds and lays out in a few milliseconds per dozen.
#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <QString>

class CardRezultatCi : public QAbstractButton {
    Q_OBJECT
public:
    struct Date {
        QString loc;
        QString cand;       // day title · short time
        QString asemanare;  // the raw value and "%"
        QColor culoare;     // of the similarity
    };
    static constexpr QSize marimePoza {120, 68};

    explicit CardRezultatCi(Date date, QWidget* parinte = nullptr);

    const Date& date() const { return date_; }
    void seteazaPoza(const QPixmap& poza);
    const QPixmap& poza() const { return poza_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Date date_;
    QPixmap poza_;
};
