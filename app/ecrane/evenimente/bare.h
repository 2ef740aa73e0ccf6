#pragma once
// The one bar chart of the statistics (days, hours, persons, vehicles): one bar per entry of
// a series, each sharing the width equally with 1.5 pixels on either side, from the bottom
// up: its label (9.5-point muted, one line) in a 14-pixel strip, only on the bars whose
// position is a multiple of `fiecare`; a 4-pixel gap; the bar, valoare × inaltime ÷ scale
// high (the scale is the largest value, at least 1) but at least 3 pixels for a value of 1 or
// more, 1 pixel for 0 and at most `inaltime`, rounded at 3 pixels, in the brand red (the
// palette's line colour for 0); a 2-pixel gap; and for a value of 1 or more the value in muted
// text, 10.5-point up to 14 bars, else 8.5-point. When the widest value does not fit its
// bar's share, only the labelled bars show their values, so that none runs into the next.
// The chart is 38 + inaltime high.
//
//   corp->addWidget(new Bare(statistici::bareOre(s.peOra), statistici::pasEticheteOre, 80));
#include "nucleu/evenimente/statistici.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

class QPainter;

class Bare : public QWidget {
    Q_OBJECT
public:
    // Where one bar and its texts go in a chart of a given width.
    struct Loc {
        QRectF bara;
        QColor culoare;
        QRectF eticheta;        // the label's strip under the bar
        QString textEticheta;   // empty when this bar's label is not shown
        QRectF valoare;         // the value's line above the bar
        QString textValoare;    // empty for 0
        qreal marimeValoare = 0;
    };

    Bare(QList<BaraStatistica> serie, int fiecare = 1, int inaltime = 110, QWidget* parinte = nullptr);

    const QList<BaraStatistica>& serie() const { return serie_; }
    int fiecare() const { return fiecare_; }
    int inaltime() const { return inaltime_; }

    static double inaltimeBara(int valoare, int scara, int inaltime);
    static QList<Loc> aranjeaza(const QList<BaraStatistica>& serie, int fiecare, int inaltime, qreal latime);
    // Draws the chart with its top left corner at (0, 0).
    static void deseneaza(QPainter& p, const QList<BaraStatistica>& serie, int fiecare, int inaltime, qreal latime);

    QSize sizeHint() const override { return {320, 38 + inaltime_}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<BaraStatistica> serie_;
    int fiecare_;
    int inaltime_;
};
