/*
 * Shared building blocks for the clip, download and link lists: outline icons, state colours,
 * cards, buttons, notes and the refreshable column. A view asks once for its column and keeps the
 * pointer; at each redraw it empties that column and fills it again with new cards. The functions
 * keep no state of their own, and the widgets they make are owned through the layouts they are
 * added to.
 */
#include "ecrane/clipuri/piese_clipuri.h"

#include "ui/blocuri.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/sticla.h"
#include "ui/text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace clipuri {

namespace pictograme {

ui::Pictograma film()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 5, 18, 14), 2, 2);
        p.drawLine(QPointF(7, 5), QPointF(7, 19));
        p.drawLine(QPointF(17, 5), QPointF(17, 19));
        p.drawLine(QPointF(3, 12), QPointF(7, 12));
        p.drawLine(QPointF(17, 12), QPointF(21, 12));
    });
}

ui::Pictograma link()
{
    return ui::pictogramaContur([](QPainter& p) {
        // The two rings span 2 to 13 and 11 to 22, so they overlap by 2 units and read as joined.
        p.drawRoundedRect(QRectF(2, 8, 11, 8), 4, 4);
        p.drawRoundedRect(QRectF(11, 8, 11, 8), 4, 4);
    });
}

ui::Pictograma linkRupt()
{
    return ui::pictogramaContur([](QPainter& p) {
        // Here the rings end at 10.5 and start again at 13.5, leaving a gap of 3 units; the two
        // short strokes at 12 mark its middle.
        p.drawRoundedRect(QRectF(1.5, 8, 9, 8), 4, 4);
        p.drawRoundedRect(QRectF(13.5, 8, 9, 8), 4, 4);
        p.drawLine(QPointF(12, 3), QPointF(12, 6));
        p.drawLine(QPointF(12, 18), QPointF(12, 21));
    });
}

ui::Pictograma imagine()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 4, 18, 16), 2, 2);
        p.drawEllipse(QPointF(9, 9.5), 1.8, 1.8);
        QPainterPath munte;
        munte.moveTo(3, 18);
        munte.lineTo(10, 12);
        munte.lineTo(14, 15.5);
        munte.lineTo(17, 13);
        munte.lineTo(21, 17);
        p.drawPath(munte);
    });
}

ui::Pictograma galerie()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(7, 3, 14, 12), 2, 2);
        p.drawPolyline(QPolygonF({QPointF(4, 7), QPointF(4, 20), QPointF(17, 20)}));
    });
}

} // namespace pictograme

// `Eroare` leaves the switch and shares the final return, so a value outside the enumeration also
// gets the error colour and the function has a result on every path.
QColor culoare(Ton ton, const InvCulori& c)
{
    switch (ton) {
    case Ton::Verde:
        return c.verde;
    case Ton::Avertizare:
        return c.ambra;
    case Ton::Mut:
        return c.mut;
    case Ton::Eroare:
        break;
    }
    return c.eroare;
}

// Returns the card and, through `coloana`, the empty column to the right of the icon, where the
// caller adds its lines. The pointer passed in is overwritten without being read, and the new
// column belongs to the card, so it must not be used after the card is deleted.
QWidget* card(const InvCulori& c, const ui::Pictograma& icon, QVBoxLayout*& coloana)
{
    auto* cutie = new ui::CutieSticla(ui::sticla(16, c.card, c.linie));
    auto* rand = new QHBoxLayout(cutie);
    rand->setContentsMargins(14, 12, 14, 12);
    rand->setSpacing(12);
    rand->addWidget(new ui::Icon(icon, c.mut, 22), 0, Qt::AlignTop);
    coloana = new QVBoxLayout;
    coloana->setSpacing(4);
    rand->addLayout(coloana, 1);
    return cutie;
}

QPushButton* buton(const QString& text, const ui::Pictograma& icon, const QColor& culoare)
{
    auto* b = new QPushButton(text);
    // The visible text doubles as the object name, so changing a label also changes the name by
    // which the button can be found.
    b->setObjectName(text);
    // Only the default role; callers that want a plain text button set "rol" again on the result.
    b->setProperty("rol", QStringLiteral("contur"));
    b->setCursor(Qt::PointingHandCursor);
    if (icon)
        b->setIcon(ui::iconDin(icon, culoare, 16));
    // Compact, so that a card's four actions fit on one row of the dialog window.
    b->setStyleSheet(QStringLiteral("QPushButton { color: %1; min-height: 32px; padding: 0 12px; font-size: 13px; }")
                         .arg(culoare.name()));
    b->setIconSize(QSize(15, 15));
    return b;
}

QLabel* nota(const QString& text, const InvCulori& c, bool centrat)
{
    return ui::etichetaText(text, ui::stil(13, 400, 0, c.mut),
                            centrat ? Qt::AlignHCenter | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
}

// Nests the host, the pull-to-refresh wrapper, the vertical scroll area, the body and finally the
// column, which is returned for filling. The host must not have a layout yet, since Qt refuses a
// second one. `actiune` is kept for later pulls, so what it captures must live as long as the
// host.
QVBoxLayout* coloanaReimprospatabila(QWidget* gazda, int margine, std::function<QCoro::Task<>()> actiune)
{
    auto* exterior = new QVBoxLayout(gazda);
    exterior->setContentsMargins(0, 0, 0, 0);
    auto* corp = new QWidget;
    auto* coloana = new QVBoxLayout(corp);
    coloana->setContentsMargins(margine, margine, margine, margine);
    coloana->setSpacing(12);
    exterior->addWidget(new ui::TragereReimprospatare(ui::derulareVerticala(corp), std::move(actiune)));
    return coloana;
}

void schelet(QVBoxLayout* coloana)
{
    auto* s = new ui::ScheletLista(8);
    s->setObjectName(QStringLiteral("schelet"));
    coloana->addWidget(s);
    coloana->addStretch();
}

// Removes everything from the column but keeps the column itself for the next fill. It looks one
// layout deep, which suits the button rows added directly; widgets in a layout nested deeper would
// stay behind, so such content belongs inside a widget, as the cards do.
void golesteColoana(QVBoxLayout* coloana)
{
    while (QLayoutItem* i = coloana->takeAt(0)) {
        if (QWidget* w = i->widget()) {
            // Hidden at once because `deleteLater` waits for the event loop, and the old widget
            // would otherwise remain visible beside the new ones. Immediate deletion is not
            // possible: a redraw may start from the click of a chip in this very column.
            w->hide();
            w->deleteLater();
        } else if (QLayout* l = i->layout()) {
            while (QLayoutItem* j = l->takeAt(0)) {
                if (QWidget* w = j->widget()) {
                    w->hide();
                    w->deleteLater();
                }
                delete j;
            }
        }
        // `takeAt` hands the item over to the caller, so it is deleted here. For a nested row the
        // item is the layout itself, and for a stretch this is the only thing to free.
        delete i;
    }
}

} // namespace clipuri
