#pragma once
// How a row of the activity page's table is painted: the time in tabular digits, the class
// pill (a dot and the label in the class's desktop colour on a faint ground of it), the
// camera, the details cut with an ellipsis, the clip mark, a separator under the row. The
// selected row has the ground 0xFF161D2A and a 3 px accent at its left edge in the class
// colour. Every text is drawn as plain text.
#include <QFont>
#include <QStyledItemDelegate>

class DelegatEvenimentePC : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr quint32 fundalSelectat = 0xFF161D2A;
    static constexpr int latimeAccent = 3;

    explicit DelegatEvenimentePC(QObject* parinte = nullptr);
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& index) const override;

private:
    QFont font_, fontOra_, fontPastila_;
};
