/*
 * Paints 24 hourly values as bars scaled to the largest one. The constructor brings the list to
 * exactly 24 entries, ignoring extras and filling gaps with 0, and the painting relies on that
 * length.
 */
#include "ecrane/evenimente/bare_ore.h"

#include "ui/theme.h"

#include <QPainter>

#include <algorithm>

BareOre::BareOre(const QList<double>& peOra, QWidget* parinte) : QWidget(parinte)
{
    setObjectName(QStringLiteral("bareOre"));
    setMinimumHeight(120);
    for (int h = 0; h < 24; ++h)
        valori_.append(h < peOra.size() ? peOra.at(h) : 0.0);
}

void BareOre::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The floor of 1 avoids dividing by zero on an empty day; a maximum of 0.5 therefore reaches
    // only half height.
    const double maxim = std::max(1.0, *std::max_element(valori_.cbegin(), valori_.cend()));
    const int jos = height() - 18;
    const double pas = width() / 24.0;
    p.setPen(Qt::NoPen);
    p.setBrush(ui::kBrand());
    for (int h = 0; h < 24; ++h) {
        const double inalt = (jos - 4) * valori_.at(h) / maxim;
        p.drawRoundedRect(QRectF(h * pas + pas * 0.15, jos - inalt, pas * 0.7, inalt), 2, 2);
    }
    p.setPen(ui::kMut());
    for (int h : {0, 6, 12, 18})
        p.drawText(QRectF(h * pas, jos + 2, pas * 3, 16), Qt::AlignLeft | Qt::AlignTop, QString::number(h));
}

#include "moc_bare_ore.cpp"
