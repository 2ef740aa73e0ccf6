/*
 * Wraps layout items into rows. The same routine, aranjeaza, serves heightForWidth, which only
 * measures, and setGeometry, which also moves the items, so the height reported and the rows
 * placed agree for a given width. The layout owns its items from addItem until takeAt hands them
 * out.
 */
#include "ui/rand_flux.h"

RandFlux::RandFlux(QWidget* parinte, int sx, int sy, Qt::Alignment aliniere)
    : QLayout(parinte), sx_(sx), sy_(sy), aliniere_(aliniere)
{
    setContentsMargins(0, 0, 0, 0);
}

RandFlux::~RandFlux()
{
    // Each call unlinks the item before it is deleted, and the null returned for an empty list
    // ends the loop.
    while (QLayoutItem* i = takeAt(0))
        delete i;
}

void RandFlux::addItem(QLayoutItem* item) { elemente_.append(item); }

// The caller becomes the item's owner. An index out of range gives null, which loops that empty a
// layout rely on.
QLayoutItem* RandFlux::takeAt(int i) { return i >= 0 && i < elemente_.size() ? elemente_.takeAt(i) : nullptr; }

QSize RandFlux::sizeHint() const
{
    // One row with everything, as wide as it needs.
    int w = 0, h = 0;
    for (QLayoutItem* i : elemente_) {
        if (i->isEmpty())
            continue;
        const QSize s = i->sizeHint();
        // The gap is added only once there is some width before it: items of 50 and 30 with a gap
        // of 8 give 88.
        w += (w ? sx_ : 0) + s.width();
        h = qMax(h, s.height());
    }
    return QSize(w, h);
}

QSize RandFlux::minimumSize() const
{
    // Rows can shrink to one item each, so the widest and the tallest single minimum are enough.
    QSize s;
    for (QLayoutItem* i : elemente_)
        s = s.expandedTo(i->minimumSize());
    return s;
}

void RandFlux::setGeometry(const QRect& r)
{
    QLayout::setGeometry(r);
    aranjeaza(r, true);
}

int RandFlux::aranjeaza(const QRect& r, bool aplica) const
{
    // Rows are first measured, then placed, so a row can be aligned to the right and its
    // items centred vertically.
    struct Rand { QList<QLayoutItem*> elemente; int latime = 0, inaltime = 0; };
    QList<Rand> randuri(1);
    for (QLayoutItem* i : elemente_) {
        if (i->isEmpty())
            continue;
        const QSize s = i->sizeHint();
        Rand& rd = randuri.last();
        const int nou = rd.latime + (rd.elemente.isEmpty() ? 0 : sx_) + s.width();
        // The first item of a row is accepted even when wider than the row, so no empty row is
        // made for it. With a width of 100, a gap of 8 and items of 40, 40 and 30, the sums are
        // 40, 88 and 126, so the third starts a new row.
        if (!rd.elemente.isEmpty() && nou > r.width()) {
            randuri.append(Rand {});
            randuri.last().elemente << i;
            randuri.last().latime = s.width();
            randuri.last().inaltime = s.height();
        } else {
            rd.elemente << i;
            rd.latime = nou;
            rd.inaltime = qMax(rd.inaltime, s.height());
        }
    }
    int y = r.y();
    for (const Rand& rd : randuri) {
        if (rd.elemente.isEmpty())
            continue;
        int x = r.x();
        if (aliniere_ & Qt::AlignRight)
            x = r.x() + r.width() - rd.latime;
        else if (aliniere_ & Qt::AlignHCenter)
            x = r.x() + (r.width() - rd.latime) / 2;
        for (QLayoutItem* i : rd.elemente) {
            const QSize s = i->sizeHint();
            if (aplica)
                i->setGeometry(QRect(QPoint(x, y + (rd.inaltime - s.height()) / 2), s));
            x += s.width() + sx_;
        }
        y += rd.inaltime + sy_;
    }
    // The loop leaves one gap too many after the last row: two rows of 20 with a gap of 8 move y
    // by 56, and 48 is returned. If y never moved there was nothing to show, and the height is 0.
    return y == r.y() ? 0 : y - sy_ - r.y();
}
