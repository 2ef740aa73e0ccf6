#pragma once
// The rows of the phone event list: day headings and events, in the reply's order (newest
// first), and at the end, while older events may exist, the "Mai vechi" row. One row per
// item, never a widget per row; what a row shows is made once when its page arrives, so
// painting and scrolling read only held values.
//
// Headings: walking the events in order, a heading goes before an event whenever `ziTitlu` of
// its time (an unreadable time counts as now) differs from the last heading; it holds that
// text in upper case. Pages are appended with one insertion each (the headings they need
// included); a page that continues the last day adds no heading.
//
// An event row holds: its title (the access person's label, " · " and the description when
// the label is not empty, else the description), its subtitle (HH:MM:SS, " · ", the channel
// name, else the device name), its icon and whether that is in the brand colour (a target is
// set), its picture (the face box with the photo; else the small photo; else none), whether
// it has a clip, whether its map holds an `acces` map and whether it offers an access action
// (the screen's predicate; the delegate leaves room below for the widget). Texts are plain text.
#include "nucleu/evenimente/ceas_camera.h"
#include "nucleu/evenimente/eveniment.h"
#include "nucleu/evenimente/icon_eveniment.h"

#include <QAbstractListModel>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class ModelListaEvenimente : public QAbstractListModel {
    Q_OBJECT
public:
    enum class Fel { Zi, Eveniment, Mai };
    static constexpr int rolFel = Qt::UserRole + 1;
    static constexpr int rolId = Qt::UserRole + 2;

    struct Rand {
        Fel fel = Fel::Eveniment;
        QString titlu;       // the heading's text, or the event's title
        QString subtitlu;
        EvenimentPtr ev;
        IconEveniment icon = IconEveniment::Miscare;
        bool brand = false;
        QString foto;        // the photo for a face, else the small photo; empty: none
        std::optional<QJsonObject> fata;
        bool clip = false;
        bool acces = false;
        bool actiuni = false; // the access event offers an action at its terminal (a widget below it)
    };

    explicit ModelListaEvenimente(CeasCamera ceas, QObject* parinte = nullptr);

    int rowCount(const QModelIndex& parinte = {}) const override;
    QVariant data(const QModelIndex& index, int rol = Qt::DisplayRole) const override;

    // Appends a page of events (with the headings it needs, before the "Mai vechi" row).
    void adauga(const QList<EvenimentPtr>& evenimente);
    // Which events get the access actions' widget (decided as their page arrives).
    void seteazaActiuni(std::function<bool(const EvenimentPtr&)> areActiuni) { areActiuni_ = std::move(areActiuni); }
    // Removes every row.
    void goleste();
    // Shows or removes the "Mai vechi" row at the end.
    void seteazaMai(bool mai);

    const Rand& rand(int i) const { return randuri_[i]; }
    int numarEvenimente() const { return evenimente_; }
    // The row of the "Mai vechi" item; -1 when not shown.
    int randMai() const { return mai_ ? int(randuri_.size()) - 1 : -1; }

    static Rand randEveniment(const EvenimentPtr& ev, const CeasCamera& ceas);

private:
    CeasCamera ceas_;
    std::function<bool(const EvenimentPtr&)> areActiuni_;
    QList<Rand> randuri_;
    QString ultimaZi_;
    int evenimente_ = 0;
    bool mai_ = false;
};
