/*
 * Takes the access journal from a list of events to painted cards. The model holds the events and
 * builds a row's texts when a role is asked for, the proxy hides the rows whose kind does not pass
 * the chosen key, and the delegate reads the roles back and hands them to the shared card painter.
 * The delegate sees only roles, so it works on the proxy's indexes as well as on the model's. The
 * filter instead reads the model's own list, so its source has to be a ModelJurnalAcces.
 */
#include "ecrane/alarme/lista_jurnal_acces.h"

#include "ecrane/echipamente/pictograme_partajare.h"
#include "media/evenimente/pictograme_eveniment.h"
#include "nucleu/ceas.h"
#include "ui/rand_card.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace jurnal_acces {

namespace {

ui::Pictograma persoanaPlina()
{
    // Coordinates are on a 24-unit grid scaled by the width alone, so the rectangle is taken as
    // square: at 48 wide, u is 2 and the head is a circle of radius 8.4 centred 24 right and 16
    // down.
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        const qreal u = r.width() / 24;
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QPointF(r.left() + 12 * u, r.top() + 8 * u), 4.2 * u, 4.2 * u);
        QPainterPath umeri;
        umeri.moveTo(r.left() + 4 * u, r.top() + 21 * u);
        umeri.cubicTo(r.left() + 4 * u, r.top() + 15.5 * u, r.left() + 7.5 * u, r.top() + 13.5 * u, r.left() + 12 * u,
                      r.top() + 13.5 * u);
        umeri.cubicTo(r.left() + 16.5 * u, r.top() + 13.5 * u, r.left() + 20 * u, r.top() + 15.5 * u, r.left() + 20 * u,
                      r.top() + 21 * u);
        umeri.closeSubpath();
        p.drawPath(umeri);
        p.restore();
    };
}

} // namespace

ui::Pictograma icon(const QString& tip)
{
    // Made once: the view asks for them on every paint.
    static const QHash<QString, ui::Pictograma> dupaTip {
        {QStringLiteral("usa"), pictograme_partajare::usa()},
        {QStringLiteral("armare"), ui::pictograme::scut()},
        {QStringLiteral("armare_auto"), ui::pictograme::scut()},
        {QStringLiteral("partajare"), pictograme_partajare::persoanaPlus()},
        {QStringLiteral("retragere"), pictograme_partajare::persoanaMinus()},
        {QStringLiteral("login_nou"), pictogramaEveniment(IconEveniment::IntrareAlarma)},
    };
    static const ui::Pictograma altfel = pictogramaEveniment(IconEveniment::Intrare);
    return dupaTip.value(tip, altfel);
}

QColor culoareIcon(const QString& tip) { return tip == QLatin1String("login_nou") ? ui::kAmbra() : ui::kTxt(); }

ui::Pictograma persoana(bool tu) { return tu ? persoanaPlina() : pictograme_partajare::persoana(); }

} // namespace jurnal_acces

ModelJurnalAcces::ModelJurnalAcces(const Ceas& ceas, QObject* parinte) : QAbstractListModel(parinte), ceas_(ceas) {}

void ModelJurnalAcces::seteaza(QList<EvenimentJurnal> evenimente)
{
    // The reset makes views and the proxy drop their old indexes; the swap has to stay between the
    // two calls.
    beginResetModel();
    evenimente_ = std::move(evenimente);
    endResetModel();
}

int ModelJurnalAcces::rowCount(const QModelIndex& parinte) const { return parinte.isValid() ? 0 : int(evenimente_.size()); }

QVariant ModelJurnalAcces::data(const QModelIndex& index, int rol) const
{
    if (!index.isValid() || index.row() >= evenimente_.size())
        return {};
    const EvenimentJurnal& e = evenimente_.at(index.row());
    switch (rol) {
    case Qt::DisplayRole:
        return jurnal_acces::titluEveniment(e);
    case RolSubtitlu:
        // Built at each request from the clock, not stored, so the date wording follows the
        // present day at the next repaint.
        return jurnal_acces::subtitluEveniment(e, ceas_.acum());
    case RolTip:
        return e.tip;
    case Qt::AccessibleTextRole:
        // The explicit QString matters where + yields a QStringBuilder expression, which a
        // QVariant cannot hold.
        return QString(jurnal_acces::titluEveniment(e) + QStringLiteral(", ") + jurnal_acces::subtitluEveniment(e, ceas_.acum()));
    default:
        return {};
    }
}

FiltruJurnalAcces::FiltruJurnalAcces(QObject* parinte) : QSortFilterProxyModel(parinte) {}

void FiltruJurnalAcces::seteazaFiltru(const QString& cheie)
{
    if (cheie == filtru_)
        return;
    filtru_ = cheie;
    // Makes the proxy ask filterAcceptsRow() again for the source rows, so filtru_ must already
    // hold the new key.
    invalidateFilter();
}

bool FiltruJurnalAcces::filterAcceptsRow(int rand, const QModelIndex&) const
{
    if (filtru_ == jurnal_acces::toate)
        return true;
    // An unchecked cast: any other source model set on this proxy would be undefined behaviour.
    auto* m = static_cast<const ModelJurnalAcces*>(sourceModel());
    return rand < m->evenimente().size() && jurnal_acces::trece(filtru_, m->evenimente().at(rand).tip);
}

void DelegatJurnalAcces::paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& index) const
{
    const QString tip = index.data(ModelJurnalAcces::RolTip).toString();
    ui::deseneazaRandCard(p, o,
                          {.icon = jurnal_acces::icon(tip),
                           .culoareIcon = jurnal_acces::culoareIcon(tip),
                           .titlu = index.data(Qt::DisplayRole).toString(),
                           .subtitlu = index.data(ModelJurnalAcces::RolSubtitlu).toString(),
                           .culoareSubtitlu = ui::kMut()});
}

QSize DelegatJurnalAcces::sizeHint(const QStyleOptionViewItem& o, const QModelIndex&) const
{
    // One height for every row, so the view can lay out a long list without reading its texts.
    return {o.rect.width(), inaltime};
}

#include "moc_lista_jurnal_acces.cpp"
