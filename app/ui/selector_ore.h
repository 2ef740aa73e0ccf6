#pragma once
// The access-hours selector of a share: a switch "Doar în anumite ore", the day chips and the
// "De la" / "Până la" time buttons. After every change it hands the host the new limit (see
// nucleu/alarme/ore_acces.h): nothing when the switch is off, else {"zile", "de", "pana"}.
//
//   auto* s = new SelectorOre(std::nullopt, [this](std::optional<QVariantMap> l) { limita_ = l; });
//
// Its state is taken once from `initial` (defaults Monday to Friday, "08:00" to "18:00") and
// then changes only through the user; a host that wants it seeded afresh builds a new one
// (`cheie` tells the host's generations apart). The last chosen day cannot be cleared, so a
// limit shown on screen is always the limit sent; the switch alone lifts it.
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QPushButton;
namespace ui {
class ChipuriZile;
class RandComutator;
}

class SelectorOre : public QWidget {
    Q_OBJECT
public:
    using LaSchimbare = std::function<void(std::optional<QVariantMap>)>;
    SelectorOre(const std::optional<QVariantMap>& initial, LaSchimbare onChange, int cheie = 0,
                QWidget* parinte = nullptr);

    int cheie() const { return cheie_; }
    // The limit as it would be emitted now.
    std::optional<QVariantMap> limita() const;

    ui::RandComutator* comutator() const { return comutator_; }
    ui::ChipuriZile* chipuri() const { return chipuri_; }
    QPushButton* butonDe() const { return butonDe_; }
    QPushButton* butonPana() const { return butonPana_; }

private:
    void refa();
    void emite();
    QCoro::Task<> alege(bool de);

    LaSchimbare onChange_;
    int cheie_;
    bool activ_ = false;
    QSet<int> zile_;
    QString de_;
    QString pana_;
    ui::RandComutator* comutator_;
    QWidget* detalii_;
    ui::ChipuriZile* chipuri_;
    QPushButton* butonDe_;
    QPushButton* butonPana_;
};
