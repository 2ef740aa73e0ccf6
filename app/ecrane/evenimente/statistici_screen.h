#pragma once
// The detection statistics of one device (or of every camera, with an empty device), for the
// last 7 or 30 days: the period chips "7 zile" / "30 de zile" (the current one does nothing),
// the total, the people and vehicle figures, the 24 hourly counts as bars and the busiest
// cameras. Names from the backend are plain text.
//
// `citeste` asks for the statistics (nucleu/evenimente/statistici.h: "statistici" {zile,
// echipament when given}) and keeps them whole; a refusal keeps the last ones and shows the
// error card above them. Replies of a read that a newer one replaced, or that arrive after the
// screen went, are dropped (raspuns_actual.h).
#include "nucleu/evenimente/statistici.h"
#include "ui/blocuri.h"

#include <QString>

#include <optional>

namespace QCoro { template <typename T> class Task; }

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

    // Chooses the period; the current one does nothing.
    void alegeZile(int zile);
    QCoro::Task<void> citeste();

Q_SIGNALS:
    // A read ended and the screen was rebuilt.
    void citit();

private:
    void reconstruieste();

    QString echipament_;
    int zile_ = 7;
    bool seCiteste_ = true;
    std::optional<QString> eroare_;
    std::optional<Statistici> date_;
    quint64 generatie_ = 0;
    QWidget* chipuri_ = nullptr;
    QVBoxLayout* corp_ = nullptr;
};
