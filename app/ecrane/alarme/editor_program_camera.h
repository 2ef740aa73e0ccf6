#pragma once
// The editor of one camera's detection schedule, the content of a bottom sheet: the camera's
// name; "Detecție pornită"; while on, what it detects ("Persoane", "Vehicule", with a warning
// when neither), "Toată ziua", the "De la" / "Până la" buttons (the kit's time picker; a note
// when the window crosses midnight) and the day chips "Lu" … "Du"; the error card of a failed
// save; "Salvează" and, when there are other cameras, "Salvează și copiază pe alte camere".
//
// Saving sends the schedule and closes the sheet with the values the list row takes
// (StareProgram::valoriRand). Copying first asks for the target cameras (`alegeCamere`;
// cancelled or none: nothing is sent, not even the save), saves, then copies in the order the
// targets were ticked, and closes with {"camere", "copiate"} of the reply. A refused request
// keeps the sheet open with its error.
#include "nucleu/alarme/program_camere.h"

#include <QJsonObject>
#include <QList>
#include <QWidget>

#include <optional>

namespace QCoro { template <typename T> class Task; }

class QVBoxLayout;

class EditorProgramCamera : public QWidget {
    Q_OBJECT
public:
    EditorProgramCamera(const QJsonObject& rand, const QList<QJsonObject>& altele, QWidget* parinte = nullptr);

    const StareProgram& stare() const { return stare_; }
    bool seSalveaza() const { return seSalveaza_; }
    QCoro::Task<void> salveaza(bool copiaza);

private:
    void refa();
    QCoro::Task<void> ora(bool de);

    QJsonObject rand_;
    QList<QJsonObject> altele_;
    StareProgram stare_;
    bool seSalveaza_ = false;
    std::optional<QString> eroare_;
    QWidget* continut_ = nullptr;
};

// The dialog "Copiază pe camerele": "Toate", one row per camera; answers the indices in
// `camere` of the chosen ones in the order they were ticked, nothing when cancelled.
QCoro::Task<std::optional<QList<int>>> alegeCamere(QWidget* context, QList<QJsonObject> camere);
