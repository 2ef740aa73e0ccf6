#pragma once
// The form of one automatic arming schedule, the content of a bottom sheet: "Program nou" or
// "Modifică programul"; "Armează automat" with its "Armat la …" time button and "Dezarmează
// automat" with "Dezarmat la …" (the kit's 24-hour picker, opening at the shown time, 22:00
// when it cannot be read); the day chips (the last chosen day cannot be cleared: a schedule
// without days never runs); the error card of a refused save; "Salvează", with a white spinner
// while the save runs and disabled while both switches are off.
//
// The state and the body it sends are nucleu/alarme/program_armare.h's `StareFormProgram`:
// a switch turned on with an empty time takes the default, so no schedule is saved armed
// without its time. A successful save closes the sheet with true; a refusal (ApiError) keeps
// it open with the user's choices and the message.
#include "nucleu/alarme/program_armare.h"

#include <QJsonObject>
#include <QString>
#include <QWidget>

#include <optional>

namespace QCoro { template <typename T> class Task; }

class FormProgram : public QWidget {
    Q_OBJECT
public:
    // `program`: the schedule to change; nothing for a new one.
    FormProgram(const QString& echipament, const std::optional<QJsonObject>& program, QWidget* parinte = nullptr);

    const StareFormProgram& stare() const { return stare_; }
    bool ocupat() const { return ocupat_; }
    const std::optional<QString>& eroare() const { return eroare_; }

    // Picks the arming (true) or the disarming time.
    QCoro::Task<void> _ora(bool armare);
    QCoro::Task<void> _salveaza();

private:
    void refa();

    QString echipament_;
    std::optional<QJsonObject> program_;
    StareFormProgram stare_;
    bool ocupat_ = false;
    std::optional<QString> eroare_;
    QWidget* continut_ = nullptr;
};
