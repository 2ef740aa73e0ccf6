/*
 * Paints the cells of the events table and builds the view that shows them. The delegate makes its
 * fonts once in the constructor; paint() then takes texts and pills from two caches, filled on
 * first use by text() and pastila(). VedereEvenimentePC decides in rowsInserted whether new rows
 * lie below the visible part, and doItemsLayout later spends that mark to skip a full layout.
 * tabelEvenimentePC joins view, model and delegate and sets columns, colours and row height.
 */
#include "desktop/evenimente/delegat_evenimente_pc.h"

#include "desktop/evenimente/model_evenimente_pc.h"
#include "desktop/tema_pc.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>

#include <cmath>
#include <QTableView>

DelegatEvenimentePC::DelegatEvenimentePC(QObject* parinte) : QStyledItemDelegate(parinte)
{
    const QFont baza = P::tema().font;
    ui::StilText s;
    s.marime = 13;
    font_ = s.font(baza);
    // font_ is already built at this point, so the tabular digits and the heavier weight reach
    // only fontOra_. Moving these two lines above font_ would change the other text columns as
    // well.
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
    // The 28 px cover the insets paint() takes from a cell, 14 left and 8 right, with 6 to spare.
    // The width is measured with font_ whatever the column.
    return QSize(QFontMetrics(font_).horizontalAdvance(t) + 28, DensitatePC::rand());
}

// Returns a reference into texte_, good until the next call, which may insert or clear. The key
// holds neither font nor text: it relies on one font per column, as paint() chooses it, and on a
// text that stays the same for an event id.
const QStaticText& DelegatEvenimentePC::text(const QModelIndex& index, const QFont& font, int latime) const
{
    const Cheie k {index.data(ModelEvenimentePC::rolId).toLongLong(), index.column(), latime};
    auto it = texte_.constFind(k);
    if (it != texte_.constEnd())
        return *it;
    // Checked only after a miss, so a hit never empties the cache. With 1024 texts kept, the next
    // new one clears them all and becomes the first.
    if (texte_.size() >= pastrate)
        texte_.clear();
    QString t = index.data().toString();
    for (QChar& c : t)
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    // A very narrow column gives a negative width, such as 20 - 22 = -2, which is raised to 0
    // before the cut.
    QStaticText st(QFontMetrics(font).elidedText(t, Qt::ElideRight, std::max(0, latime)));
    st.setTextFormat(Qt::PlainText); // never markup, whatever the backend sent
    st.setPerformanceHint(QStaticText::AggressiveCaching);
    // Shapes the text now, for the same font paint() sets on the painter; a different font there
    // would force a new layout when drawing.
    st.prepare(QTransform(), font);
    return *texte_.insert(k, st);
}

const QPixmap& DelegatEvenimentePC::pastila(const QString& eticheta, const QColor& culoare, qreal dpr) const
{
    // The key carries everything the picture depends on. Label "A" in opaque red at ratio 1.5
    // gives "A|ffff0000|1.5", so moving to a screen with another ratio makes a new pill.
    const QString cheie = eticheta + u'|' + QString::number(culoare.rgba(), 16) + u'|' + QString::number(dpr);
    auto it = pastile_.constFind(cheie);
    if (it != pastile_.constEnd())
        return *it;
    if (pastile_.size() >= 64)
        pastile_.clear();
    QString t = eticheta;
    t.replace(u'\n', u' ');
    const QFontMetricsF fm(fontPastila_);
    const int inaltime = 22;
    // 18 px before the text hold the dot and 8 px follow it. An advance of 40.3 is rounded up to
    // 41, so the pill is 67 wide and the text gets 49.
    const QSizeF m(std::ceil(fm.horizontalAdvance(t)) + 26, inaltime);
    // The pixmap is sized in device pixels: 67 x 22 at ratio 1.5 becomes 101 x 33. With the ratio
    // set on it, the drawing below goes on in logical units.
    QPixmap px((m * dpr).toSize());
    px.setDevicePixelRatio(dpr);
    px.fill(Qt::transparent);
    QPainter g(&px);
    g.setRenderHint(QPainter::Antialiasing);
    QColor fond = culoare;
    fond.setAlpha(0x26);
    g.setPen(Qt::NoPen);
    g.setBrush(fond);
    g.drawRoundedRect(QRectF(QPointF(0, 0), m), inaltime / 2.0, inaltime / 2.0);
    g.setBrush(culoare);
    g.drawEllipse(QPointF(11, inaltime / 2.0), 3.5, 3.5);
    g.setPen(culoare);
    g.setFont(fontPastila_);
    g.drawText(QRectF(18, 0, m.width() - 18, inaltime), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, t);
    // The painter has to let go of the pixmap before it is copied into the cache.
    g.end();
    return *pastile_.insert(cheie, px);
}

// Draws from back to front: ground, separator, accent, then the content. The selected ground wins
// over the hover one, and save/restore keeps the font and pen set here from leaking into the next
// cell.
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
    // bottom() is the last pixel row inside the cell, so the line stays within it; drawn after the
    // ground, it shows on selected rows too.
    p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), P::c(P::linie));
    if (selectat && index.column() == 0)
        p->fillRect(QRect(r.left(), r.top(), latimeAccent, r.height()), culoare);

    const QRect zona = r.adjusted(14, 0, -8, 0);
    switch (index.column()) {
    case ModelEvenimentePC::tip: {
        const QPixmap& px = pastila(index.data().toString(), culoare, p->device()->devicePixelRatioF());
        const QSizeF m = px.deviceIndependentSize();
        // A pill wider than its cell is cut at the right, not squeezed. The source rectangle is in
        // device pixels: a 120 px pill in a 108 px cell at ratio 2 takes 216 pixels of the source.
        const qreal latime = std::min<qreal>(m.width(), zona.width());
        p->drawPixmap(QRectF(zona.left(), r.top() + (r.height() - m.height()) / 2.0, latime, m.height()), px,
                      QRectF(0, 0, latime * px.devicePixelRatio(), px.height()));
        break;
    }
    default: {
        const int c = index.column();
        const QFont& f = c == ModelEvenimentePC::ora ? fontOra_ : font_;
        const quint32 culoareText = c == ModelEvenimentePC::ora || c == ModelEvenimentePC::detalii ? P::text
            : c == ModelEvenimentePC::camera                                                       ? P::textSecundar
                                                                                                   : P::textStins;
        const QStaticText& st = text(index, f, zona.width());
        p->setFont(f);
        p->setPen(P::c(culoareText));
        p->drawStaticText(QPointF(zona.left(), r.top() + (r.height() - st.size().height()) / 2.0), st);
        break;
    }
    }
    p->restore();
}

// The model already counts the new rows here, so an append ends at rowCount() - 1. With 50 rows
// shown and 50 to 99 added, the position of row 49 decides. The first rows of an empty table (prim
// 0) never set the mark.
void VedereEvenimentePC::rowsInserted(const QModelIndex& parinte, int prim, int ultim)
{
    // Appended, and wholly below: the row before the first new one ends at or past the bottom
    // edge. The model of the page only appends, resets and empties; a removal, a reset or a
    // resize in between clears the mark, so their layouts stay whole.
    doarDedesubt_ = !parinte.isValid() && prim > 0 && ultim == model()->rowCount() - 1
        && rowViewportPosition(prim - 1) + rowHeight(prim - 1) >= viewport()->height();
    QTableView::rowsInserted(parinte, prim, ultim);
}

void VedereEvenimentePC::doItemsLayout()
{
    if (doarDedesubt_) {
        // The mark serves one layout; the next one goes the full way unless another insert sets it
        // again.
        doarDedesubt_ = false;
        updateGeometries(); // the scroll range; the shown rows stay as painted
        return;
    }
    QTableView::doItemsLayout();
}

void VedereEvenimentePC::reset()
{
    // Cleared before the base call, so that a layout coming from the reset cannot be skipped.
    doarDedesubt_ = false;
    QTableView::reset();
}

void VedereEvenimentePC::rowsAboutToBeRemoved(const QModelIndex& parinte, int prim, int ultim)
{
    doarDedesubt_ = false;
    QTableView::rowsAboutToBeRemoved(parinte, prim, ultim);
}

void VedereEvenimentePC::resizeEvent(QResizeEvent* e)
{
    // A taller viewport can bring rows into view that were below it when the mark was set, so they
    // need a real layout.
    doarDedesubt_ = false;
    QTableView::resizeEvent(e);
}

// The view belongs to `parinte`, or to the caller when that is null. The delegate is a child of
// the view, while the model keeps its own owner.
VedereEvenimentePC* tabelEvenimentePC(QAbstractItemModel* model, QWidget* parinte)
{
    auto* t = new VedereEvenimentePC(parinte);
    t->setObjectName(QStringLiteral("tabelEvenimente"));
    // The model comes first because the header has no sections to resize until the model gives it
    // columns.
    t->setModel(model);
    t->setItemDelegate(new DelegatEvenimentePC(t));
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setShowGrid(false);
    t->setWordWrap(false);
    t->setMouseTracking(true);
    t->setFrameShape(QFrame::NoFrame);
    t->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setContextMenuPolicy(Qt::CustomContextMenu);
    t->verticalHeader()->hide();
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->verticalHeader()->setDefaultSectionSize(DensitatePC::rand());
    QHeaderView* h = t->horizontalHeader();
    h->setHighlightSections(false);
    h->setSectionsClickable(false);
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    h->setSectionResizeMode(QHeaderView::Fixed);
    h->resizeSection(ModelEvenimentePC::ora, 96);
    h->resizeSection(ModelEvenimentePC::tip, 130);
    h->resizeSection(ModelEvenimentePC::camera, 150);
    h->resizeSection(ModelEvenimentePC::clip, 70);
    // Has to follow the call that makes all columns Fixed, which would otherwise undo the stretch.
    h->setSectionResizeMode(ModelEvenimentePC::detalii, QHeaderView::Stretch);
    // The view itself keeps the plain style (a style sheet on it would route every cell's
    // painting through the style-sheet style); only the header is styled.
    QPalette pal = t->palette();
    pal.setColor(QPalette::Base, P::c(P::suprafata));
    pal.setColor(QPalette::Window, P::c(P::suprafata));
    t->setPalette(pal);
    t->viewport()->setAutoFillBackground(true);
    h->setStyleSheet(QStringLiteral(
        "QHeaderView { background: %1; border: 0; }"
        "QHeaderView::section { background: %1; color: %3; border: 0; border-bottom: 1px solid %2;"
        " padding: 8px 14px; font-size: 11px; font-weight: 700; letter-spacing: 0.6px; }")
                         .arg(ui::culoareCss(P::c(P::suprafata)), ui::culoareCss(P::c(P::linie)),
                              ui::culoareCss(P::c(P::textStins))));
    // The view is the connection's context, so the connection ends with it. The height is read
    // again from rand() and the signal's argument is not needed.
    QObject::connect(&DensitatePC::i(), &DensitatePC::compactSchimbat, t,
                     [t](bool) { t->verticalHeader()->setDefaultSectionSize(DensitatePC::rand()); });
    return t;
}

#include "moc_delegat_evenimente_pc.cpp"
