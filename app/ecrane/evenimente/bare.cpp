/*
 * Turns a series of values into bar geometry and paints it. A paint event passes the stored series
 * and the current width to deseneaza, which gets one Loc per entry from aranjeaza and draws the
 * bar, label and value it describes. These functions are static and work from their arguments, so
 * the same chart can be drawn on another painter without a widget.
 */
#include "ecrane/evenimente/bare.h"

#include "ui/text.h"
#include "ui/theme.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {

constexpr qreal kEticheta = 14, kSpatiuJos = 4, kSpatiuSus = 2, kLatura = 1.5, kRaza = 3;

} // namespace

// The label step is raised to at least 1 because it is the divisor of a remainder; aranjeaza
// repeats this for direct callers.
Bare::Bare(QList<BaraStatistica> serie, int fiecare, int inaltime, QWidget* parinte)
    : QWidget(parinte), serie_(std::move(serie)), fiecare_(std::max(1, fiecare)), inaltime_(inaltime)
{
    setObjectName(QStringLiteral("bare"));
    // The 38 pixels hold the label strip (14), the gap under the bar (4), the gap above it (2),
    // the value line (16) and 2 spare at the top. With inaltime 110 the bars stand on y = 130 and
    // the tallest one reaches up to y = 20.
    setFixedHeight(38 + inaltime_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Scales first, then clamps: value 1 on scale 100 with 110 pixels gives 1.1 and is raised to 3,
// while value 0 gives the 1-pixel stub. For values from 1 up, the inner min keeps the lower bound
// from passing the upper one when inaltime is below 3.
double Bare::inaltimeBara(int valoare, int scara, int inaltime)
{
    const double h = double(valoare) * inaltime / std::max(1, scara);
    return std::clamp(h, valoare >= 1 ? std::min(3.0, double(inaltime)) : 1.0, double(inaltime));
}

QList<Bare::Loc> Bare::aranjeaza(const QList<BaraStatistica>& serie, int fiecare, int inaltime, qreal latime)
{
    QList<Loc> r;
    if (serie.isEmpty())
        return r;
    int scara = 1;
    for (const BaraStatistica& b : serie)
        scara = std::max(scara, b.valoare);
    fiecare = std::max(1, fiecare);
    // The early return for an empty series also keeps this division defined.
    const qreal pas = latime / serie.size();
    const qreal jos = 38 + inaltime - kEticheta; // the top of the label strip
    const qreal baza = jos - kSpatiuJos;         // the bars' common bottom line
    const qreal marime = serie.size() <= 14 ? 10.5 : 8.5;
    // Values wider than their share would run into each other (three digits over 30 days in a
    // phone's width): then only the labelled bars say theirs.
    const QFontMetricsF fm(ui::stil(marime, 400).font());
    qreal celMaiLat = 0;
    for (const BaraStatistica& b : serie)
        celMaiLat = std::max(celMaiLat, fm.horizontalAdvance(QString::number(b.valoare)));
    const bool toateValorile = celMaiLat <= pas - 1;
    r.reserve(serie.size());
    for (int i = 0; i < serie.size(); ++i) {
        const BaraStatistica& b = serie.at(i);
        Loc l;
        const qreal x = i * pas;
        const qreal h = inaltimeBara(b.valoare, scara, inaltime);
        // With a share narrower than 3 pixels the side gaps would make the width negative, so it
        // stops at 0.
        l.bara = QRectF(x + kLatura, baza - h, std::max<qreal>(0, pas - 2 * kLatura), h);
        l.culoare = b.valoare >= 1 ? ui::kBrand() : ui::kLine();
        l.eticheta = QRectF(x, jos, pas, kEticheta);
        if (i % fiecare == 0)
            l.textEticheta = b.eticheta;
        const qreal susValoare = l.bara.top() - kSpatiuSus;
        // Three shares wide and centred on the bar, so a value wider than its own share still sits
        // over the middle.
        l.valoare = QRectF(x - pas, susValoare - 16, 3 * pas, 16);
        if (b.valoare >= 1 && (toateValorile || i % fiecare == 0))
            l.textValoare = QString::number(b.valoare);
        l.marimeValoare = marime;
        r.append(l);
    }
    return r;
}

void Bare::deseneaza(QPainter& p, const QList<BaraStatistica>& serie, int fiecare, int inaltime, qreal latime)
{
    const QList<Loc> locuri = aranjeaza(serie, fiecare, inaltime, latime);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QFont eticheta = ui::stil(9.5, 400).font(p.font());
    for (const Loc& l : locuri) {
        p.setPen(Qt::NoPen);
        p.setBrush(l.culoare);
        // The radius never exceeds half a side: a 1-pixel stub gets 0.5 instead of 3.
        p.drawRoundedRect(l.bara, std::min(kRaza, l.bara.width() / 2), std::min(kRaza, l.bara.height() / 2));
        p.setPen(ui::kMut());
        if (!l.textEticheta.isEmpty()) {
            p.setFont(eticheta);
            // One line, centred under its bar; a label wider than its share runs over its
            // neighbours' (theirs are not shown then).
            p.drawText(l.eticheta.adjusted(-l.eticheta.width(), 0, l.eticheta.width(), 0),
                       Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, l.textEticheta);
        }
        if (!l.textValoare.isEmpty()) {
            p.setFont(ui::stil(l.marimeValoare, 400).font(p.font()));
            p.drawText(l.valoare, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, l.textValoare);
        }
    }
    p.restore();
}

void Bare::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    deseneaza(p, serie_, fiecare_, inaltime_, width());
}

#include "moc_bare.cpp"
