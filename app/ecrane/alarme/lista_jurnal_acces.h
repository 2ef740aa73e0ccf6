#pragma once
// The access journal's event list as a model and a view: the loaded events in a list model,
// the kind filter as a proxy over it, and the delegate that paints each one as a compact card
// (the kind's icon, amber for a new sign-in; "cine · text"; the date and " · IP x"). The view
// paints only the rows it shows, so 90 days of a busy account (thousands of rows) cost what a
// screenful does. Also the icon of an event kind and the members' person icons.
#include "nucleu/alarme/jurnal_acces.h"
#include "ui/pictograme.h"

#include <QAbstractListModel>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>

class Ceas;

namespace jurnal_acces {
// The icon of an event kind: a door, a shield (arming), a person with a plus or a minus (a share,
// a withdrawal), a warning triangle (a new sign-in), a sign-in arrow for any other kind.
ui::Pictograma icon(const QString& tip);
// The icon's colour: amber for a new sign-in, the text colour otherwise.
QColor culoareIcon(const QString& tip);
// A member's person: filled for the signed-in user, outlined otherwise.
ui::Pictograma persoana(bool tu);
} // namespace jurnal_acces

class ModelJurnalAcces : public QAbstractListModel {
    Q_OBJECT
public:
    enum Rol { RolSubtitlu = Qt::UserRole + 1, RolTip };
    // `ceas` gives "today" of the date texts; it outlives the model.
    explicit ModelJurnalAcces(const Ceas& ceas, QObject* parinte = nullptr);
    void seteaza(QList<EvenimentJurnal> evenimente);
    const QList<EvenimentJurnal>& evenimente() const { return evenimente_; }
    int rowCount(const QModelIndex& parinte = {}) const override;
    // DisplayRole: the title; RolSubtitlu: the date line; RolTip: the kind; AccessibleTextRole: both lines.
    QVariant data(const QModelIndex& index, int rol = Qt::DisplayRole) const override;

private:
    const Ceas& ceas_;
    QList<EvenimentJurnal> evenimente_;
};

// Lets through the rows of the chosen kind filter (jurnal_acces::filtre()).
class FiltruJurnalAcces : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit FiltruJurnalAcces(QObject* parinte = nullptr);
    void seteazaFiltru(const QString& cheie);
    const QString& filtru() const { return filtru_; }

protected:
    bool filterAcceptsRow(int rand, const QModelIndex& parinte) const override;

private:
    QString filtru_ = jurnal_acces::toate;
};

class DelegatJurnalAcces : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int inaltime = 66; // a card and the gap under it
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& index) const override;
};
