#pragma once
// The attendance screen's "Angajați" tab for one group: the line saying how many terminals the
// group's employees go to, the empty state "Niciun angajat încă" or one card per employee
// (the avatar letter, the name, the job title, validity, access methods and sync state, and a
// check, error or sync mark), with the floating "Adaugă angajat". A card opens the employee;
// the list can always be refreshed, which reloads the whole attendance data.
#include <QJsonObject>
#include <QWidget>

#include <functional>
#include <optional>

namespace QCoro { template <typename T> class Task; }
namespace ui { class TragereReimprospatare; }
class QPushButton;

class AngajatiTab : public QWidget {
    Q_OBJECT
public:
    using Reincarca = std::function<QCoro::Task<void>()>;
    using Deschide = std::function<void(std::optional<QJsonObject>)>;
    AngajatiTab(QJsonObject grup, Reincarca reincarca, Deschide deschide, QWidget* parinte = nullptr);

    ui::TragereReimprospatare* tragere() const { return tragere_; }
    QPushButton* butonAdauga() const { return adauga_; }

protected:
    void resizeEvent(QResizeEvent* ev) override;

private:
    QWidget* card(const QJsonObject& angajat, int i);

    QJsonObject grup_;
    Deschide deschide_;
    ui::TragereReimprospatare* tragere_ = nullptr;
    QPushButton* adauga_ = nullptr;
};
