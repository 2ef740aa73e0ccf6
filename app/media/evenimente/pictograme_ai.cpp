#include "media/evenimente/pictograme_ai.h"

#include <QPainter>
#include <QPainterPath>

namespace pictograme_ai {

namespace {

// A shape filled in the icon's colour (the outline pen drawn around it as well).
ui::Pictograma plin(std::function<void(QPainter&)> desen)
{
    return ui::pictogramaContur([desen = std::move(desen)](QPainter& p) {
        p.setBrush(p.pen().color());
        desen(p);
    });
}

void cap(QPainter& p, qreal r, qreal y) { p.drawEllipse(QPointF(12, y), r, r); }

void masina(QPainter& p)
{
    QPainterPath c;
    c.moveTo(3, 16);
    c.lineTo(3, 12);
    c.lineTo(6, 7);
    c.lineTo(18, 7);
    c.lineTo(21, 12);
    c.lineTo(21, 16);
    c.closeSubpath();
    p.drawPath(c);
    p.drawEllipse(QPointF(7.5, 17.5), 1.8, 1.8);
    p.drawEllipse(QPointF(16.5, 17.5), 1.8, 1.8);
}

} // namespace

ui::Pictograma scanteie()
{
    return plin([](QPainter& p) {
        QPainterPath s;
        s.moveTo(12, 2.5);
        s.quadTo(13, 11, 21.5, 12);
        s.quadTo(13, 13, 12, 21.5);
        s.quadTo(11, 13, 2.5, 12);
        s.quadTo(11, 11, 12, 2.5);
        p.drawPath(s);
    });
}

ui::Pictograma luna()
{
    return ui::pictogramaContur([](QPainter& p) {
        QPainterPath a;
        a.addEllipse(QPointF(12, 12), 8.5, 8.5);
        QPainterPath b;
        b.addEllipse(QPointF(16.5, 8.5), 7, 7);
        p.drawPath(a.subtracted(b));
    });
}

ui::Pictograma verificat()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawPolyline(QPolygonF({QPointF(8, 12.5), QPointF(11, 15.5), QPointF(16.5, 9)}));
    });
}

ui::Pictograma eticheta()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawPolygon(QPolygonF({QPointF(3.5, 3.5), QPointF(12, 3.5), QPointF(20.5, 12), QPointF(12, 20.5),
                                 QPointF(3.5, 12)}));
        p.drawEllipse(QPointF(8, 8), 1.3, 1.3);
    });
}

ui::Pictograma pozaTaiata()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 5, 18, 14), 2, 2);
        p.drawPolyline(QPolygonF({QPointF(5, 17), QPointF(10, 11), QPointF(14, 15), QPointF(16, 13), QPointF(19, 16)}));
        p.drawEllipse(QPointF(16, 9), 1.4, 1.4);
        p.drawLine(QPointF(2.5, 2.5), QPointF(21.5, 21.5));
    });
}

ui::Pictograma reluare()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawArc(QRectF(4, 4, 16, 16), 100 * 16, 290 * 16);
        p.drawPolyline(QPolygonF({QPointF(4, 3.5), QPointF(4, 9), QPointF(9.5, 9)}));
    }, 2.2);
}

ui::Pictograma detaliu(IconAi fel)
{
    switch (fel) {
    case IconAi::copil:
        return ui::pictogramaContur([](QPainter& p) {
            cap(p, 3, 8);
            p.drawArc(QRectF(6.5, 13, 11, 12), 0, 180 * 16);
        });
    case IconAi::persoana:
        return ui::pictogramaContur([](QPainter& p) {
            cap(p, 3.8, 7.5);
            p.drawArc(QRectF(4.5, 13.5, 15, 14), 0, 180 * 16);
        });
    case IconAi::vehicul:
        return ui::pictogramaContur(masina);
    case IconAi::vehiculCamera:
        return plin(masina);
    case IconAi::animal:
        return plin([](QPainter& p) {
            p.drawEllipse(QPointF(12, 16), 4.5, 3.5);
            p.drawEllipse(QPointF(6, 10.5), 1.6, 2);
            p.drawEllipse(QPointF(10, 6.5), 1.6, 2);
            p.drawEllipse(QPointF(14, 6.5), 1.6, 2);
            p.drawEllipse(QPointF(18, 10.5), 1.6, 2);
        });
    case IconAi::obiecte:
        return ui::pictogramaContur([](QPainter& p) {
            p.drawRect(QRectF(3.5, 3.5, 8, 8));
            p.drawEllipse(QPointF(17, 7.5), 4, 4);
            p.drawPolygon(QPolygonF({QPointF(12, 12.5), QPointF(17, 20.5), QPointF(7, 20.5)}));
        });
    case IconAi::caroserie:
        return ui::pictogramaContur([](QPainter& p) {
            p.drawRect(QRectF(2.5, 6, 12, 10));
            p.drawPolyline(QPolygonF({QPointF(14.5, 9), QPointF(18.5, 9), QPointF(21.5, 12.5), QPointF(21.5, 16),
                                      QPointF(14.5, 16)}));
            p.drawEllipse(QPointF(7, 18), 1.8, 1.8);
            p.drawEllipse(QPointF(17.5, 18), 1.8, 1.8);
        });
    case IconAi::particularitati:
        return ui::pictogramaContur([](QPainter& p) {
            p.drawEllipse(QPointF(12, 12), 9, 9);
            p.drawLine(QPointF(12, 11), QPointF(12, 16.5));
            p.drawPoint(QPointF(12, 7.8));
        });
    case IconAi::scena:
        return ui::pictogramaContur([](QPainter& p) {
            p.drawPolyline(QPolygonF({QPointF(2.5, 19), QPointF(9, 9), QPointF(13, 15), QPointF(16, 11),
                                      QPointF(21.5, 19)}));
            p.drawLine(QPointF(2.5, 19), QPointF(21.5, 19));
            p.drawEllipse(QPointF(17.5, 5.5), 2, 2);
        });
    case IconAi::cauza:
        return ui::pictogramaContur([](QPainter& p) {
            p.drawArc(QRectF(6, 3, 12, 12), -30 * 16, 240 * 16);
            p.drawLine(QPointF(9.2, 14), QPointF(9.5, 17));
            p.drawLine(QPointF(14.8, 14), QPointF(14.5, 17));
            p.drawLine(QPointF(9.5, 17), QPointF(14.5, 17));
            p.drawLine(QPointF(10, 20), QPointF(14, 20));
        });
    }
    return ui::pictograme::exclamare();
}

} // namespace pictograme_ai
