/*
 * Paints two backgrounds, a bordered rounded rectangle and a plain disc, in colours fixed at
 * construction.
 */
#include "ecrane/alarme/cadru_inventar.h"

#include <QPainter>

CadruInv::CadruInv(QColor fond, QColor margine, qreal raza, QWidget* parinte)
    : QWidget(parinte), fond_(fond), margine_(margine), raza_(raza)
{
}

void CadruInv::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(margine_, 1));
    p.setBrush(fond_);
    // The half-pixel inset keeps the 1-pixel border inside: a widget 100 wide is drawn from 0.5 to
    // 99.5.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), raza_, raza_);
}

CercInv::CercInv(int d, QColor fond, QWidget* parinte) : QWidget(parinte), fond_(fond) { setFixedSize(d, d); }

void CercInv::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fond_);
    p.drawEllipse(QRectF(rect()));
}

#include "moc_cadru_inventar.cpp"
