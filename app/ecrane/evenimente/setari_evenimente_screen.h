#pragma once
// The arming page of one device, given the device's object from the device list (`id`,
// `nume`, `lista_canale`): titled "Armare · " and the device's name. It reads "ev_setari" once
// when it opens and shows a skeleton of 4 rows until the reply (a failed read shows its message
// and the skeleton stays). Then: a card with the arming switch (a green shield and "Armat" with
// "Primești notificări la detecții.", or a house and "Dezarmat" with "Fără notificări de
// detecție (evenimentele se salvează în continuare)."), the switch enabled only while the
// backend says the account may change it; only then, the card "Armare programată", which opens
// the device's arming schedules; and the note on who sets what the cameras detect. A reply
// without a `setari` map still shows the page.
//
// The switch posts "armare" {echipament, armat} (`_armeaza`); while it runs the switch shows the
// old value and is disabled, so two quick changes cannot overlap; on success the card takes the
// new value, on a refusal (ApiError, 403 among them) the message, and the value stays.
// `poate_schimba` only hides and disables controls: the backend decides.
#include "nucleu/evenimente/actiuni_evenimente.h"
#include "ui/blocuri.h"

#include <QJsonObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace QCoro { template <typename T> class Task; }

namespace ui { class Comutator; }

class SetariEvenimenteScreen : public ui::Pagina {
    Q_OBJECT
public:
    explicit SetariEvenimenteScreen(QJsonObject echipament, QWidget* parinte = nullptr);

    const QString& dev() const { return dev_; }
    const std::optional<QJsonObject>& setari() const { return setari_; }
    bool poateSchimba() const { return poateSchimba_; }
    bool armat() const { return armat_; }
    // Whether an "armare" request runs.
    bool ocupat() const { return ocupat_; }
    // The arming switch; null until the first reply.
    ui::Comutator* comutator() const;

    QCoro::Task<void> _citeste();
    // The switch's action: "armare" with the new value.
    QCoro::Task<void> _armeaza(bool armat);

    // The arming schedules page of a device (its identifier and name), which "Armare
    // programată" opens: the alarms screens make it, and they sit beside this folder (they
    // drive the device list's command), so the start-up sets it. Empty: the card opens nothing.
    using EcranProgramArmare = std::function<QWidget*(const QString& echipament, const QString& nume)>;
    static EcranProgramArmare& ecranProgramArmare();

Q_SIGNALS:
    void citit();

private:
    void construieste();
    void deschideProgramul();

    QJsonObject echipament_;
    QString dev_;
    std::optional<QJsonObject> setari_;
    bool poateSchimba_ = false;
    bool armat_ = true;
    bool ocupat_ = false;
    QString focusPastrat_;
    QPointer<ui::Comutator> comutator_;
    QWidget* corp_ = nullptr;
};
