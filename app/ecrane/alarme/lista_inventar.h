#pragma once
// The inventory's tree as a list model and the delegate that paints its cards. The model's
// first row is the head of the list (the error card, the health summary, the maintenance
// card's slot, the count line or the empty text): the view places that widget on it, so the
// whole page scrolls and is pulled as one list. Every further row is one item of the tree,
// depth first, with what its card shows prepared on first use.
//
// A card: indented 16 per level, in `card` tinted with the state colour at 7 % and bordered
// with it at 70 %; the kind's icon (26) in the state colour with the state dot; the name, the
// kind with the model, "S/N …", the state with the warranty chip, and, under an online item
// whose router is known, the router's link pills, the 4G meter with its label and the
// weak-signal hint. The delegate measures a card for the width it gets and keeps the measure
// until the width or the data change, so thousands of rows are laid out once; the measure
// reads only the texts that may wrap (states, chips and pills, which repeat, their widths
// kept). A drawn card is kept as a picture in the pixmap cache, so a scroll paints pictures.
#include "nucleu/alarme/inventar.h"
#include "ui/inv_culori.h"

#include <QAbstractListModel>
#include <QFont>
#include <QStyledItemDelegate>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Ceas;

// What one card shows, prepared from an item.
struct CardInv {
    QString nume, tipModel, serie;
    IconInv icon = IconInv::generic;
    inventar::StareInv stare;
    inventar::ChipInv garantie;
    std::optional<inventar::LegaturiRouter> legaturi; // only under an online item with a router
};

class ModelInventar : public QAbstractListModel {
    Q_OBJECT
public:
    enum Rol { RolAntet = Qt::UserRole + 1, RolAdancime, RolIndex };
    // `ceas` gives "today" and the warranty's days left; it outlives the model.
    explicit ModelInventar(const Ceas& ceas, QObject* parinte = nullptr);
    // The tree to show; `tz` is the site's offset from UTC in seconds.
    void seteaza(Inventar inv, int tz);
    const Inventar& inventar() const { return inv_; }
    // The item of row `rand` (>= 1), and what its card shows.
    const InvEchip& echip(int rand) const;
    const CardInv& card(int rand) const;
    int adancime(int rand) const;
    // The present local wall-clock time the warranty texts were judged by.
    const QDateTime& acum() const { return acum_; }

    int rowCount(const QModelIndex& parinte = {}) const override;
    // DisplayRole: the name; AccessibleTextRole: name, kind, state and warranty; RolAntet: the
    // head row; RolAdancime, RolIndex: the item's depth and its index in the inventory.
    QVariant data(const QModelIndex& index, int rol = Qt::DisplayRole) const override;

private:
    const Ceas& ceas_;
    Inventar inv_;
    QHash<int, int> routere_; // the routers by id
    QDateTime acum_;
    mutable std::vector<std::unique_ptr<CardInv>> carduri_; // made on first use
};

class DelegatInventar : public QStyledItemDelegate {
    Q_OBJECT
public:
    // `antet` answers the head row's height for a width.
    DelegatInventar(const InvCulori& culori, std::function<int(int)> antet, QObject* parinte = nullptr);
    static constexpr int indentare = 16; // per level of depth
    static constexpr int spatiu = 8;     // under every card
    static constexpr int lot = 64;       // cards measured at a time (QListView::Batched)

    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& index) const override;
    // The head's widget takes its whole row (the style would inset it as an item's text).
    void updateEditorGeometry(QWidget* w, const QStyleOptionViewItem& o, const QModelIndex& index) const override;
    // Forgets the measures (the data changed).
    void uita();
    // The head row's height changed.
    void antetSchimbat(const QModelIndex& index) { Q_EMIT sizeHintChanged(index); }

    // A state colour role in this colour set.
    QColor culoare(CuloareInv c) const;

private:
    struct Piesa;
    struct Asezare;
    struct Font;
    // The card's pieces for a card `latime` wide; with `doarInaltime` only its height (the
    // one-line texts are not elided, and the widths come from the cache of repeated texts).
    Asezare aseaza(const CardInv& c, int latime, bool doarInaltime) const;
    void fonturi(const QFont& baza) const;
    void deseneazaCard(QPainter& p, const CardInv& c, int latime, int inaltime) const;

    InvCulori culori_;
    std::function<int(int)> antet_;
    mutable bool fonturiGata_ = false;
    mutable std::vector<Font> fonturi_; // name, kind, small, state, chip, link
    mutable std::vector<int> inaltimi_; // by row, for latime_
    mutable int latime_ = -1;
    quint64 generatie_ = 0;             // the drawn cards' cache key: moves when the data change
};
