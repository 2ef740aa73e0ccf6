#include "desktop/evenimente/delegat_evenimente_pc.h"

#include "desktop/evenimente/model_evenimente_pc.h"
#include "desktop/tema_pc.h"

#include <QFontMetrics>
#include <QPainter>

DelegatEvenimentePC::DelegatEvenimentePC(QObject* parinte) : QStyledItemDelegate(parinte)
{
    const QFont baza = P::tema().font;
    ui::StilText s;
    s.marime = 13;
    font_ = s.font(baza);
    s.trasaturi.insert(QStringLiteral("tnum"), 1);
    s.greutate = 600;
    fontOra_ = s.font(baza);
    ui::StilText pastila;
    pastila.marime = 12;
    pastila.greutate = 600;
    fontPastila_ = pastila.font(baza);
}

QSize DelegatEvenimentePC::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const QString t = index.data().toString();
    return QSize(QFontMetrics(font_).horizontalAdvance(t) + 28, DensitatePC::rand());
}

void DelegatEvenimentePC::paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& index) const
{
    p->save();
    const QRect r = o.rect;
    const bool selectat = o.state & QStyle::State_Selected;
    const QString clasa = index.data(ModelEvenimentePC::rolClasa).toString();
    const QColor culoare = P::clasa(clasa);
    if (selectat)
        p->fillRect(r, P::c(fundalSelectat));
    else if (o.state & QStyle::State_MouseOver)
        p->fillRect(r, P::c(P::hover));
    p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), P::c(P::linie));
    if (selectat && index.column() == 0)
        p->fillRect(QRect(r.left(), r.top(), latimeAccent, r.height()), culoare);

    const QString text = index.data().toString();
    const QRect zona = r.adjusted(14, 0, -8, 0);
    switch (index.column()) {
    case ModelEvenimentePC::ora:
        p->setFont(fontOra_);
        p->setPen(P::c(P::text));
        p->drawText(zona, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);
        break;
    case ModelEvenimentePC::tip: {
        p->setRenderHint(QPainter::Antialiasing);
        p->setFont(fontPastila_);
        const QFontMetrics fm(fontPastila_);
        const int maxText = std::max(0, zona.width() - 26);
        const QString t = fm.elidedText(text, Qt::ElideRight, maxText);
        const int inaltime = 22;
        const QRectF pastila(zona.left(), r.center().y() - inaltime / 2.0 + 0.5, fm.horizontalAdvance(t) + 26, inaltime);
        QColor fond = culoare;
        fond.setAlpha(0x26);
        p->setPen(Qt::NoPen);
        p->setBrush(fond);
        p->drawRoundedRect(pastila, inaltime / 2.0, inaltime / 2.0);
        p->setBrush(culoare);
        p->drawEllipse(QPointF(pastila.left() + 11, pastila.center().y()), 3.5, 3.5);
        p->setPen(culoare);
        p->drawText(pastila.adjusted(18, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, t);
        break;
    }
    default: {
        p->setFont(font_);
        const quint32 c = index.column() == ModelEvenimentePC::detalii ? P::text
            : index.column() == ModelEvenimentePC::camera            ? P::textSecundar
                                                                      : P::textStins;
        p->setPen(P::c(c));
        const QString t = QFontMetrics(font_).elidedText(text, Qt::ElideRight, zona.width());
        p->drawText(zona, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, t);
        break;
    }
    }
    p->restore();
}
