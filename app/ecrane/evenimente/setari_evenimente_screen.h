#pragma once
// The event settings of one device, given the device's object from the device list (`id`,
// `nume`, `lista_canale`): titled "Armare · " and the device's name. Plain for now: a loading
// line until "ev_setari" answered, then the arming switch ("Armat" / "Dezarmat"), enabled only
// while the backend says the account may change it, and, only then, the row "Armat / dezarmat
// automat pe zile și ore", which opens the device's arming schedules.
//
// The switch posts "armare" {echipament, armat}; on success it shows the new state, on a
// refusal (ApiError) the message, and the state stays. A failed read keeps the screen loading
// and shows the message. `poate_schimba` only hides and disables controls: the backend decides.
#include "nucleu/evenimente/actiuni_evenimente.h"
#include "ui/blocuri.h"

#include <QJsonObject>

#include <functional>
#include <optional>

namespace QCoro { template <typename T> class Task; }

class QPushButton;
class QVBoxLayout;

class SetariEvenimenteScreen : public ui::Pagina {
    Q_OBJECT
public:
    explicit SetariEvenimenteScreen(QJsonObject echipament, QWidget* parinte = nullptr);

    const QString& dev() const { return dev_; }
    const std::optional<QJsonObject>& setari() const { return setari_; }
    bool poateSchimba() const { return poateSchimba_; }
    bool armat() const { return armat_; }

    QCoro::Task<void> citeste();
    // The switch's action: "armare" with the new value.
    QCoro::Task<void> schimbaArmarea(bool armat);

    // The arming schedules page of a device (its identifier and name), which the schedules'
    // row opens: the alarms screens make it, and they sit beside this folder (they drive the
    // device list's command), so the start-up sets it. Empty: the row opens nothing.
    using EcranProgramArmare = std::function<QWidget*(const QString& echipament, const QString& nume)>;
    static EcranProgramArmare& ecranProgramArmare();

Q_SIGNALS:
    void citit();

private:
    void construieste();

    QJsonObject echipament_;
    QString dev_;
    std::optional<QJsonObject> setari_;
    bool poateSchimba_ = false;
    bool armat_ = true;
    bool ocupat_ = false;
    QWidget* corp_ = nullptr;
};
