#pragma once
// One employee's attendance report, a page titled with the name: the period chips (its own
// period, from the one it is given), then the error card (with its retry) or the spinner, the
// card of the period's figures, and the days newest first (only those with a pass or of the
// program): the date and "first → last" ("acum" while inside), the day's line (time inside and
// outside, an absence on a program day, "nicio intrare") and every pass with its photo.
//
// `_citeste` asks "pontaj_raport" with the period and `angajat`; the first entry of the reply is
// the employee's, an empty reply shows only the chips. A chip (also the chosen one), a pull or
// F5 reloads; a reply after the page went or after a newer load changes nothing.
#include "ui/blocuri.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace QCoro { template <typename T> class Task; }
namespace ui { class TragereReimprospatare; }
namespace raport_ui { class RandPerioade; }
class QVBoxLayout;

class PontajAngajatRaportScreen : public ui::Pagina {
    Q_OBJECT
public:
    PontajAngajatRaportScreen(qint64 id, QString nume, int zile, QWidget* parinte = nullptr);
    ~PontajAngajatRaportScreen() override;

    // Loads the employee's report for `zile()`; completes once the state is updated. Never throws.
    QCoro::Task<void> _citeste();
    void alegePerioada(int zile);

    qint64 id() const { return id_; }
    int zile() const { return zile_; }
    // The employee's entry of the last reply (empty when the reply held none); nothing while loading.
    const std::optional<QJsonObject>& date() const { return date_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    ui::TragereReimprospatare* tragere() const { return tragere_; }
    raport_ui::RandPerioade* perioade() const { return perioade_; }

Q_SIGNALS:
    void citit();

protected:
    void keyPressEvent(QKeyEvent* ev) override;

private:
    void reconstruieste();
    QWidget* cardCifre() const;
    QWidget* cardZi(const QJsonObject& zi) const;

    qint64 id_;
    QString nume_;
    int zile_;
    std::optional<QJsonObject> date_;
    std::optional<QString> eroare_;
    quint64 generatie_ = 0;
    ui::TragereReimprospatare* tragere_ = nullptr;
    raport_ui::RandPerioade* perioade_ = nullptr;
    QVBoxLayout* corp_ = nullptr;
};
