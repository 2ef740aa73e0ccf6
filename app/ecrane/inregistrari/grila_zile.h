#pragma once
// The month grid of the recordings calendar: the pure rules that lay a month out and decide
// what each day cell is (selectable, chosen, today, recorded, hatched), and the widget that
// draws them. The grid is drawn by hand because a stock calendar cannot hatch a day, put a dot
// under its number or refuse a day that has no recordings.
//
//   GrilaZile g;
//   g.seteaza({.luna = QDate(2024, 2, 1), .zile = zileLuna, .ziAleasa = a, .ziMax = azi, .ziMin = min});
//   connect(&g, &GrilaZile::ales, ...);   // a click on a selectable day
//
// Dates are naive: each QDate is a camera-local calendar date, compared by equality and order,
// never converted. The weeks start on Monday; every cell is square (the grid's height follows
// its width: heightForWidth). Selectable days are buttons for accessibility, named "7 martie",
// followed by ", are înregistrări" on recorded days, selected when chosen; the other days are
// plain widgets that only draw.
//
// Colours are read from the theme at every paint, so a theme switch needs only a repaint.
// Cost: one child widget per day (at most 31), rebuilt whole by `seteaza`.
#include <QAbstractButton>
#include <QDate>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

namespace inregistrari {

// What the service said of a month: missing = not answered yet; a set without a value = it
// cannot tell; otherwise the day numbers that hold recordings.
using ZileLuna = std::optional<std::optional<QSet<int>>>;

// Days of the month of `luna` by the Gregorian rule.
int zileInLuna(int an, int luna);
// Empty cells before the first of the month (Monday first: 0 … 6).
int celuleGoale(QDate luna);
// "ianuarie" … "decembrie"; "" outside 1 … 12.
QString numeLuna(int luna);

// What one day cell is.
struct StareCelula {
    bool selectabila = false;
    bool aleasa = false;
    bool azi = false;
    bool cuInregistrari = false;
    bool hasurata = false; // known without recordings and not after ziMax
};
StareCelula stareCelula(QDate zi, const ZileLuna& zile, QDate ziAleasa, QDate ziMax, QDate ziMin);

// The accessible name of a selectable day: "7 martie" or "7 martie, are înregistrări".
QString numeAccesibil(QDate zi, bool cuInregistrari);

// The hatching of a day without recordings: thin translucent grey lines (0x55808080) from
// (x, h) to (x + h, 0) for x = -h, -h + 6, … while x < w, clipped to the ellipse of `zona`
// shrunk by 1 on every side.
void _Hasura(QPainter& p, const QRectF& zona);

// Paints one day cell into `r` (the cell's square).
void deseneazaCelula(QPainter& p, const QRectF& r, int zi, const StareCelula& s);

class GrilaZile : public QWidget {
    Q_OBJECT
public:
    struct Date {
        QDate luna; // any day of the month shown
        ZileLuna zile;
        QDate ziAleasa, ziMax, ziMin;
    };

    explicit GrilaZile(QWidget* parinte = nullptr);
    void seteaza(const Date& d);

    // The cell of day `zi` (1 …), a button when selectable; null outside the month.
    QWidget* celula(int zi) const;
    // The cell's state, as it was drawn.
    StareCelula stare(int zi) const;
    int numarCelule() const { return int(celule_.size()); }
    int goale() const { return goale_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void ales(QDate zi);

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    int randuri() const;
    void aranjeaza();

    Date d_;
    int goale_ = 0;
    QList<QPointer<QWidget>> celule_;
    QList<StareCelula> stari_;
};

} // namespace inregistrari
