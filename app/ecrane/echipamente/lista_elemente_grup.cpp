/*
 * Turns a list of JSON elements into rows and shows them as cards in a list that never scrolls by
 * itself. The delegate sees a row only through the model's roles, so the model decides what is
 * shown and the delegate how. Each model reset makes the view recompute its fixed height from the
 * row count. The position sent by `ales` counts in the model's current rows, so look it up with
 * `element` before the next `seteaza`.
 */
#include "ecrane/echipamente/lista_elemente_grup.h"

#include "ecrane/echipamente/pictograme_echipamente.h"
#include "ecrane/echipamente/pictograme_grupuri.h"
#include "ecrane/echipamente/pictograme_partajare.h"
#include "nucleu/modele.h"
#include "ui/rand_card.h"
#include "ui/theme.h"

#include <QKeyEvent>
#include <QScrollArea>

namespace grupuri {

// `Camera` leaves the switch by `break`, so a number cast to `Iconita` that matches no case also
// gets the camera icon.
ui::Pictograma pictograma(Iconita i)
{
    // Made once: the view asks for them on every paint.
    static const ui::Pictograma camera = pictograme_echipamente::cameraVideo();
    static const ui::Pictograma recorder = pictograme_echipamente::rack();
    static const ui::Pictograma usa = pictograme_partajare::usa();
    static const ui::Pictograma scut = ui::pictograme::scut();
    switch (i) {
    case Iconita::Recorder: return recorder;
    case Iconita::Usa: return usa;
    case Iconita::Scut: return scut;
    case Iconita::Camera: break;
    }
    return camera;
}

} // namespace grupuri

// Subtitles and icons are worked out here and `data` only reads them, so a changed element shows
// only after another call. The reset also drops the view's current row.
void ModelElementeGrup::seteaza(const QList<QJsonObject>& elemente)
{
    beginResetModel();
    randuri_.clear();
    randuri_.reserve(elemente.size());
    for (const QJsonObject& e : elemente)
        randuri_.append({e, json::text(e.value(QLatin1String("nume"))), grupuri::subtitlu(e), grupuri::iconitaElement(e)});
    endResetModel();
}

// A valid parent is itself a row, and rows of a flat list have no children.
int ModelElementeGrup::rowCount(const QModelIndex& parinte) const { return parinte.isValid() ? 0 : int(randuri_.size()); }

QVariant ModelElementeGrup::data(const QModelIndex& index, int rol) const
{
    if (!index.isValid() || index.row() >= randuri_.size())
        return {};
    const Rand& r = randuri_.at(index.row());
    switch (rol) {
    case Qt::DisplayRole:
        return r.nume;
    case RolSubtitlu:
        return r.sub.text;
    case RolPropriu:
        return r.sub.propriu;
    case RolIconita:
        return int(r.iconita);
    case Qt::AccessibleTextRole:
        return QString(r.nume + QStringLiteral(", ") + r.sub.text);
    default:
        return {};
    }
}

// The icon travels through the model as an int and is cast back to `Iconita` here.
void DelegatElementeGrup::paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& index) const
{
    static const ui::Pictograma muta = pictograme_grupuri::mutaInDosar();
    const bool propriu = index.data(ModelElementeGrup::RolPropriu).toBool();
    ui::deseneazaRandCard(p, o,
                          {.icon = grupuri::pictograma(grupuri::Iconita(index.data(ModelElementeGrup::RolIconita).toInt())),
                           .culoareIcon = ui::kTxt(),
                           .titlu = index.data(Qt::DisplayRole).toString(),
                           .subtitlu = index.data(ModelElementeGrup::RolSubtitlu).toString(),
                           .culoareSubtitlu = propriu ? ui::kBrand() : ui::kMut(),
                           .iconDreapta = muta,
                           .culoareDreapta = ui::kMut(),
                           .spatiuJos = 8});
}

// Must stay the same height that `potriveste` multiplies by, or the last rows would be cut off or
// leave a gap.
QSize DelegatElementeGrup::sizeHint(const QStyleOptionViewItem& o, const QModelIndex&) const
{
    return {o.rect.width(), inaltime};
}

VedereElementeGrup::VedereElementeGrup(QWidget* parinte) : QListView(parinte)
{
    // A view doesn't own its delegate; the parent given here is what deletes it.
    setItemDelegate(new DelegatElementeGrup(this));
    // Every row has one height: the view lays out thousands of rows without asking each.
    setUniformItemSizes(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows are not selected, but the current index still moves, and the keyboard handling relies
    // on it.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(false);
    setCursor(Qt::PointingHandCursor);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    connect(this, &QListView::clicked, this, [this](const QModelIndex& i) {
        if (i.isValid() && isEnabled())
            Q_EMIT ales(i.row());
    });
    potriveste();
}

void VedereElementeGrup::setModel(QAbstractItemModel* m)
{
    // The base call comes first because `potriveste` reads the new model through `model()`.
    QListView::setModel(m);
    if (!m)
        return;
    connect(m, &QAbstractItemModel::modelReset, this, &VedereElementeGrup::potriveste);
    connect(m, &QAbstractItemModel::rowsInserted, this, &VedereElementeGrup::potriveste);
    connect(m, &QAbstractItemModel::rowsRemoved, this, &VedereElementeGrup::potriveste);
    potriveste();
}

void VedereElementeGrup::potriveste()
{
    // Three rows give 3 * 66 = 198 pixels; without a model the height is 0.
    const int n = model() ? model()->rowCount() : 0;
    setFixedHeight(n * DelegatElementeGrup::inaltime);
}

void VedereElementeGrup::scrollTo(const QModelIndex& index, ScrollHint)
{
    if (!index.isValid())
        return;
    // The view has no hidden rows to scroll to, so the nearest enclosing scroll area that holds a
    // widget moves instead, and the hint is ignored.
    for (QWidget* a = parentWidget(); a; a = a->parentWidget()) {
        auto* d = qobject_cast<QScrollArea*>(a);
        if (!d || !d->widget())
            continue;
        const QRect r = visualRect(index);
        const QPoint c = viewport()->mapTo(d->widget(), r.center());
        // Margins count from the row's centre: for a 66 pixel row, 33 + 8 = 41 each way shows it
        // whole with a little room around it.
        d->ensureVisible(c.x(), c.y(), 0, r.height() / 2 + 8);
        return;
    }
}

void VedereElementeGrup::keyPressEvent(QKeyEvent* ev)
{
    const int k = ev->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) && ev->modifiers() == Qt::NoModifier) {
        if (currentIndex().isValid() && isEnabled())
            Q_EMIT ales(currentIndex().row());
        // The key is consumed even when nothing is chosen, so neither the base view nor a parent
        // acts on it.
        return;
    }
    QListView::keyPressEvent(ev);
}

#include "moc_lista_elemente_grup.cpp"
