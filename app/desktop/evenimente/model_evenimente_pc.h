#pragma once
// The rows of the activity page's table: the held events, newest first, as a table model of
// five columns ("ORA", "TIP", "CAMERĂ", "DETALII", "CLIP"). One row per event, never a widget
// per row; the texts of a row are made once when its page arrives, so painting and scrolling
// read only held strings.
//
// Events are told apart by `id`: `adauga` appends, in the reply's order, only the events whose
// id is not held yet (an id → row hash), with one beginInsertRows per page. `goleste` empties.
//
// Texts (plain text; nothing is read as markup):
// - ORA: `ora` as HH:MM:SS;
// - TIP: the class label, "Eveniment" for a class outside the class table;
// - CAMERĂ: the camera record's name, else `canalNume` when not empty, else `echipNume`;
// - DETALII: with an AI description, the plate, " · " and the description (the description
//   alone without a plate); else "Număr: " and the plate; else `descriere`;
// - CLIP: "15 s" when the event has a clip, else "—".
//
// Cost: per event its record (shared) and its texts; the few distinct classes and camera
// names are held once (interned) and shared by every row that shows them.
#include "nucleu/evenimente/ceas_camera.h"
#include "nucleu/evenimente/eveniment.h"
#include "nucleu/modele.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

class ModelEvenimentePC : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coloana { ora, tip, camera, detalii, clip, numarColoane };
    // The event's class (for the pill's and the accent's colour).
    static constexpr int rolClasa = Qt::UserRole + 1;
    // The event's `id` (the delegate's cache key).
    static constexpr int rolId = Qt::UserRole + 2;

    ModelEvenimentePC(QHash<QString, CameraPtr> camere, CeasCamera ceas, QObject* parinte = nullptr);

    int rowCount(const QModelIndex& parinte = {}) const override;
    int columnCount(const QModelIndex& parinte = {}) const override;
    QVariant data(const QModelIndex& index, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int sectiune, Qt::Orientation o, int rol = Qt::DisplayRole) const override;

    // Appends the events not held yet; returns how many were added.
    int adauga(const QList<EvenimentPtr>& evenimente);
    void goleste();

    int numar() const { return int(randuri_.size()); }
    EvenimentPtr eveniment(int rand) const;
    // The row of event `id`, -1 when not held.
    int rand(qint64 id) const { return index_.value(id, -1); }
    // The text a cell shows.
    QString text(int rand, Coloana c) const;

    // The column texts, for one event.
    static QString textTip(const QString& clasa);
    static QString textCamera(const Eveniment& ev, const CameraPtr& cam);
    static QString textDetalii(const Eveniment& ev);
    static QString textClip(const Eveniment& ev);

private:
    struct Rand {
        EvenimentPtr ev;
        QString texte[numarColoane];
        QString clasa;
    };
    QHash<QString, CameraPtr> camere_;
    CeasCamera ceas_;
    QList<Rand> randuri_;
    QHash<qint64, int> index_;
    QSet<QString> interne_;
    QString intern(const QString& t);
};
