#pragma once
// How a row of the activity page's table is painted: the time in tabular digits, the class
// pill (a dot and the label in the class's desktop colour on a faint ground of it), the
// camera, the details cut with an ellipsis, the clip mark, a separator under the row. The
// selected row has the ground 0xFF161D2A and a 3 px accent at its left edge in the class
// colour. Every text is drawn as plain text, on one line (line breaks read as blanks).
//
// Cost: a cell's text is shaped and cut to its width once and kept (QStaticText) for the
// cells painted lately, keyed by the event's id, the column and the width; the keep is
// emptied when it holds `pastrate` texts, so it never grows with the table. The pills are
// drawn once per label and colour (a handful) and then copied.
//
// `tabelEvenimentePC` makes the view of the page's table over a model of the five columns:
// whole-row single selection, no grid, no editing, fixed row height from the desktop density
// (following its changes), fixed column widths with "DETALII" taking the rest, scrolling by
// pixels, the context menu left to the page (Qt::CustomContextMenu).
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTableView>

class QAbstractItemModel;

class DelegatEvenimentePC : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr quint32 fundalSelectat = 0xFF161D2A;
    static constexpr int latimeAccent = 3;

    explicit DelegatEvenimentePC(QObject* parinte = nullptr);
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& index) const override;

    static constexpr int pastrate = 1024;

private:
    struct Cheie {
        qint64 id;
        int coloana, latime;
        bool operator==(const Cheie&) const = default;
    };
    friend size_t qHash(const Cheie& c, size_t s) { return qHashMulti(s, c.id, c.coloana, c.latime); }
    const QStaticText& text(const QModelIndex& index, const QFont& font, int latime) const;
    // The class pill with its label, drawn once per label, colour and pixel ratio.
    const QPixmap& pastila(const QString& eticheta, const QColor& culoare, qreal dpr) const;

    QFont font_, fontOra_, fontPastila_;
    mutable QHash<Cheie, QStaticText> texte_;
    mutable QHash<QString, QPixmap> pastile_;
};

// The view of the table. Rows appended wholly below what is shown (the next page, read while
// the user looks at the first rows or at the bottom edge) only grow the scroll range: the
// shown rows did not change, so they are not painted again. Every other change lays out and
// paints as a QTableView does.
class VedereEvenimentePC : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;
    void doItemsLayout() override;
    void reset() override;

protected:
    void rowsInserted(const QModelIndex& parinte, int prim, int ultim) override;
    void rowsAboutToBeRemoved(const QModelIndex& parinte, int prim, int ultim) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool doarDedesubt_ = false;
};

VedereEvenimentePC* tabelEvenimentePC(QAbstractItemModel* model, QWidget* parinte = nullptr);
