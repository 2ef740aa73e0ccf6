#pragma once
// "Statistici": what the cameras of one device (or of the whole account, with an empty
// device) detected over the last 7 or 30 days, from one reply of "statistici"
// (nucleu/evenimente/statistici.h), and the people counting of those cameras.
//
// From the top: the period chips "7 zile" / "30 de zile" (the current one does nothing) with
// "Acest sistem" or "Toate camerele" at the right; while a read runs the spinner alone, 60
// pixels lower; after a refused read the error card; after a period without events "Nu au
// fost evenimente în această perioadă."; else the figure tiles ("Persoane", "Vehicule",
// "Online acum"), the day chart with its caption, the busiest cameras, the hours, the kinds,
// persons and vehicles by day and by hour, faces, plates and access passes, each card only
// when it has something to show. Under them, whenever no read runs and the cameras in view
// have a device, the card "Numărare persoane (intrări / ieșiri)" (numarare.h), made afresh
// after each read. A pull (or F5, or the error card's "Reîncearcă") reads again.
//
// Each read has its generation: a reply of a period no longer chosen, or one that comes after
// the screen went, is dropped (raspuns_actual.h), so the chips never sit over another
// period's figures. A refusal keeps the last figures in `date()` but shows the error alone.
// Names from the backend are plain text.
#include "nucleu/evenimente/statistici.h"
#include "ui/blocuri.h"

#include <QString>

#include <memory>
#include <optional>

namespace QCoro { template <typename T> class Task; }
namespace ui { class TragereReimprospatare; }

class Camera;
class QLabel;
class QVBoxLayout;

class StatisticiScreen : public ui::Pagina {
    Q_OBJECT
public:
    StatisticiScreen(QString echipament, QString titlu, QWidget* parinte = nullptr);

    const QString& echipament() const { return echipament_; }
    int zile() const { return zile_; }
    bool seCiteste() const { return seCiteste_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    // The statistics last read; none before the first reply.
    const std::optional<Statistici>& date() const { return date_; }
    // The cameras of the account in view (all, or the device's) that have a device: those the
    // people counting offers.
    QList<std::shared_ptr<Camera>> camereNumarare() const;

    // Chooses the period; the current one does nothing.
    void alegeZile(int zile);
    QCoro::Task<void> citeste();
    ui::TragereReimprospatare* tragere() const { return tragere_; }

Q_SIGNALS:
    // A read ended and the screen was rebuilt.
    void citit();

private:
    void reconstruieste();
    void adaugaCifre(const Statistici& d);
    void adaugaCarduri(const Statistici& d);

    QString echipament_;
    int zile_ = 7;
    int zileDate_ = 7; // the period `date_` was read for
    bool seCiteste_ = true;
    std::optional<QString> eroare_;
    std::optional<Statistici> date_;
    quint64 generatie_ = 0;
    QWidget* chipuri_ = nullptr;
    QVBoxLayout* corp_ = nullptr;
    ui::TragereReimprospatare* tragere_ = nullptr;
};
