#pragma once
// The attendance screen's "Raport" tab for the selected group: the period chips ("Azi",
// "7 zile", "15 zile", "30 zile"; 7 at first) with the "Salvează ca CSV" button (enabled only
// with a report at hand), the period line with the attempts of unknown persons, then the error
// card (with its retry), the spinner, the empty state or one card per employee (name, four
// figures, the alarms and refusals); a card opens that employee's report for the tab's period.
//
// `_csv` (the button) asks "pontaj_csv" and saves the file it gets in the Downloads folder
// (nucleu/acces/csv_pontaj.h): "Raportul a fost salvat: <path>" while the tab is shown, or the
// failure as a transient error; each press sends a request of its own.
//
// `_citeste` asks "pontaj_raport" for the period, with `grup_id` only when the account has more
// than one group. It reloads on a chip (also the chosen one), on a pull, and when it is handed
// a group with another `id`; the period persists across groups. A reply after the tab went or
// after a newer load started changes nothing.
#include <QJsonObject>
#include <QString>
#include <QWidget>

#include <optional>

namespace QCoro { template <typename T> class Task; }
namespace ui { class TragereReimprospatare; }
namespace raport_ui { class RandPerioade; }
class QPushButton;
class QVBoxLayout;

class RaportTab : public QWidget {
    Q_OBJECT
public:
    RaportTab(QJsonObject grup, bool unGrup, QWidget* parinte = nullptr);
    ~RaportTab() override;

    // The group the attendance screen shows now; a group with another `id` reloads.
    void seteazaGrup(QJsonObject grup, bool unGrup);
    // Loads the report for `zile()`; completes once the state is updated. Never throws.
    QCoro::Task<void> _citeste();
    // Saves the report of the tab's period and group as a CSV file. Never throws.
    QCoro::Task<void> _csv();
    // Chooses the period (as its chip does) and reloads.
    void alegePerioada(int zile);

    int zile() const { return zile_; }
    const std::optional<QJsonObject>& date() const { return date_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    qint64 grupId() const;
    ui::TragereReimprospatare* tragere() const { return tragere_; }
    QPushButton* butonCsv() const { return csv_; }
    raport_ui::RandPerioade* perioade() const { return perioade_; }

Q_SIGNALS:
    // A load ended and the tab was rebuilt.
    void citit();
    // An export ended (saved or not).
    void csvTerminat();

private:
    void reconstruieste();
    QWidget* card(const QJsonObject& angajat, int i);
    void deschide(const QJsonObject& angajat);

    QJsonObject grup_;
    bool unGrup_ = true;
    int zile_ = 7;
    std::optional<QJsonObject> date_;
    std::optional<QString> eroare_;
    quint64 generatie_ = 0;
    ui::TragereReimprospatare* tragere_ = nullptr;
    raport_ui::RandPerioade* perioade_ = nullptr;
    QPushButton* csv_ = nullptr;
    QVBoxLayout* corp_ = nullptr;
};
