#pragma once
// The event list page (detections, accesses, calls, number plates), opened as a page by the
// live views (the access journal of a door, the plates read by a camera), a device's events
// and the plate searches. It loads its pages through the one "evenimente" request
// (nucleu/evenimente/lista_evenimente.h holds the paging rules) and shows, plainly: the class
// chips (only without fixed classes), one row per event with its time, class label and
// camera, "Mai vechi" while more may exist, and the error card of a failed read above what
// the list still holds. A tapped row opens the event detail as a page; "Statistici" pushes the
// statistics of the list's device.
//
// With a vehicle search, the screen checks once at creation whether the vehicle route is
// offered (the map's check), and rebuilds when that answers.
//
// Replies that arrive after a newer read started, or after the screen went, are dropped
// (generation counter and QPointer).
#include "nucleu/evenimente/lista_evenimente.h"
#include "ui/blocuri.h"

#include <QString>
#include <QStringList>

namespace QCoro { template <typename T> class Task; }

class AppState;
class QPushButton;
class QVBoxLayout;

struct ArgumenteEvenimente {
    AppState* stare = nullptr;
    QStringList clase {};      // event classes shown, e.g. {"acces", "apel"}; empty: the user picks
    QString echipament {};     // device filter; empty: none
    QString camera {};         // camera filter; empty: the screen's own choice
    QString titlu {};
    bool cautareVehicul = false; // opens in the number-plate search mode
    QString textCautare {};       // initial vehicle search text; empty: none
    bool operator==(const ArgumenteEvenimente&) const = default;
};

class EvenimenteScreen : public ui::Pagina {
    Q_OBJECT
public:
    // The chips without fixed classes: label and class ("" for all).
    static const QList<std::pair<QString, QString>>& chipuri();

    explicit EvenimenteScreen(ArgumenteEvenimente argumente, QWidget* parinte = nullptr);
    const ArgumenteEvenimente& argumente() const { return argumente_; }

    // The list's state; a control sets a filter here and then calls `citeste()`.
    ListaEvenimente& lista() { return lista_; }
    // Reads one page: a fresh one (after a filter change, pull-to-refresh) or, with
    // `continua`, the next older page. Never throws.
    QCoro::Task<void> citeste(bool continua = false);
    // Picks the chip's class and reads afresh.
    void alegeClasa(const QString& clasa);

Q_SIGNALS:
    // A read ended (applied or failed) and the list was rebuilt.
    void citit();

private:
    void reconstruieste();

    ArgumenteEvenimente argumente_;
    ListaEvenimente lista_;
    quint64 generatie_ = 0;
    QWidget* chipuri_ = nullptr;
    QVBoxLayout* corp_ = nullptr;
    QWidget* continut_ = nullptr;
};
