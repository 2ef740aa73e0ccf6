#pragma once
// The site's periodic reports, "Rapoarte": the 8-row skeleton while the first read runs; then
// the error card of a failed read above the reports of the last good one; the empty state
// "Niciun raport încă" when there is neither; and one card per report, entering one after the
// other: the report icon in its tinted box, the title (or the period), "period · raport lunar /
// săptămânal" and a chevron. A card (click, or Enter / Space on it) pushes the report's page.
// A pull, F5 or the error card's "Reîncearcă" reads again, the list staying on screen.
//
// `reincarca` asks for the reports (cereRapoarte: "rapoarte", no keys). A reply arriving after
// the screen went, or after a newer read began, is dropped (raspuns_actual.h).
#include "nucleu/evenimente/raport_obiectiv.h"
#include "ui/blocuri.h"

#include <QList>
#include <QWidget>

#include <optional>

namespace QCoro { template <typename T> class Task; }
namespace ui { class TragereReimprospatare; }

class QVBoxLayout;

class RapoarteScreen : public ui::Pagina {
    Q_OBJECT
public:
    explicit RapoarteScreen(QWidget* parinte = nullptr);

    const QList<RaportObiectiv>& rapoarte() const { return rapoarte_; }
    bool seCiteste() const { return seCiteste_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    QCoro::Task<void> reincarca();
    ui::TragereReimprospatare* tragere() const { return tragere_; }

    static inline const QString textGol = QStringLiteral(
        "Aici apare rezumatul periodic al obiectivului tău: cât au fost online camerele, detecțiile importante, "
        "starea discurilor și a echipamentelor. Primești notificare când e gata.");

Q_SIGNALS:
    void citit();

private:
    void reconstruieste();
    QWidget* card(const RaportObiectiv& r);

    QList<RaportObiectiv> rapoarte_;
    std::optional<QString> eroare_;
    bool seCiteste_ = true;
    quint64 generatie_ = 0;
    QVBoxLayout* corp_ = nullptr;
    ui::TragereReimprospatare* tragere_ = nullptr;
};
