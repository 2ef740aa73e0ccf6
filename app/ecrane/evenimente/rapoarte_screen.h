#pragma once
// The site's periodic reports, "Rapoarte": a skeleton while the first read runs, the error
// card of a failed read (above what the list still holds), the empty state "Niciun raport
// încă", else one card per report (title, period, date) that pushes the report's page.
// Refreshing (pull, or the error card's retry) reads again without the skeleton.
//
// `reincarca` asks for the reports (cereRapoarte: "rapoarte", no keys). A reply arriving after
// the screen went, or after a newer read began, is dropped (raspuns_actual.h).
#include "nucleu/evenimente/raport_obiectiv.h"
#include "ui/blocuri.h"

#include <QList>
#include <QWidget>

#include <optional>

namespace QCoro { template <typename T> class Task; }

class QVBoxLayout;

class RapoarteScreen : public ui::Pagina {
    Q_OBJECT
public:
    explicit RapoarteScreen(QWidget* parinte = nullptr);

    const QList<RaportObiectiv>& rapoarte() const { return rapoarte_; }
    bool seCiteste() const { return seCiteste_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    QCoro::Task<void> reincarca();

Q_SIGNALS:
    void citit();

private:
    void reconstruieste();

    QList<RaportObiectiv> rapoarte_;
    std::optional<QString> eroare_;
    bool seCiteste_ = true;
    quint64 generatie_ = 0;
    QVBoxLayout* corp_ = nullptr;
};
