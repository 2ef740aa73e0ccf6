#pragma once
// The devices and cameras of the camera groups page as a model and a view: the elements of the
// group state in a list model (their texts worked out once per state), the delegate that paints
// each as a row card (the kind's icon, the name, the group line in the muted colour or, for an
// own group, in brand red, the move icon), and a list view as tall as its rows that sits inside
// the page's one scrolling column. The view paints only the rows in sight, so accounts with
// thousands of cameras cost what a screenful does.
//
// A click on a row, or Enter / Space on the current one, emits `ales(rand)`; while the view is
// disabled (the page busy) nothing is chosen and the rows are drawn faded. The current row is
// kept in sight of the scrolling column around the view, so the keyboard walks the list.
#include "nucleu/echipamente/grupuri_proprii.h"
#include "ui/pictograme.h"

#include <QAbstractListModel>
#include <QJsonObject>
#include <QListView>
#include <QStyledItemDelegate>

namespace grupuri {
// The icon of an element's kind.
ui::Pictograma pictograma(Iconita i);
} // namespace grupuri

class ModelElementeGrup : public QAbstractListModel {
    Q_OBJECT
public:
    enum Rol { RolSubtitlu = Qt::UserRole + 1, RolPropriu, RolIconita };
    using QAbstractListModel::QAbstractListModel;
    void seteaza(const QList<QJsonObject>& elemente);
    const QJsonObject& element(int rand) const { return randuri_.at(rand).element; }
    int rowCount(const QModelIndex& parinte = {}) const override;
    // DisplayRole: the name; RolSubtitlu: the group line; RolPropriu: in an own group;
    // RolIconita: the icon (an int of grupuri::Iconita); AccessibleTextRole: name and line.
    QVariant data(const QModelIndex& index, int rol = Qt::DisplayRole) const override;

private:
    struct Rand {
        QJsonObject element;
        QString nume;
        grupuri::Subtitlu sub;
        grupuri::Iconita iconita;
    };
    QList<Rand> randuri_;
};

class DelegatElementeGrup : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int inaltime = 66; // a row card and the gap under it
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& index) const override;
};

class VedereElementeGrup : public QListView {
    Q_OBJECT
public:
    explicit VedereElementeGrup(QWidget* parinte = nullptr);
    void setModel(QAbstractItemModel* model) override;
    // Keeps the row in sight of the scrolling column around the view.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

Q_SIGNALS:
    void ales(int rand);

protected:
    void keyPressEvent(QKeyEvent* ev) override;

private:
    void potriveste();
};
