#pragma once
// "Configurare detecție": the account's cameras with the backend's detection schedule of each
// (nucleu/alarme/program_camere.h). While the first read runs, a spinner; then the introduction,
// the error card of a failed read (above the rows still held), "Nu ai camere pe care să le poți
// configura." when there is none, and one card per camera (sensor icon, name, the one-line
// summary, chevron). Pulling down, F5 or the error card reads again. A card opens the editor
// (`EditorProgramCamera`) in a bottom sheet; what it closes with is written into the list: the
// saved values over the row, or the whole list of a copy with "Setarea a fost copiată pe N
// camere.".
//
// A copy reply without the list reads the list again (the message still shows when it says
// how many cameras took the schedule). Late replies are dropped (raspuns_actual.h).
#include "nucleu/alarme/program_camere.h"
#include "ui/blocuri.h"

#include <QJsonObject>
#include <QList>

#include <optional>

namespace QCoro { template <typename T> class Task; }
namespace ui { class TragereReimprospatare; }

class QVBoxLayout;

class ProgramCamereScreen : public ui::Pagina {
    Q_OBJECT
public:
    explicit ProgramCamereScreen(QWidget* parinte = nullptr);

    const QList<QJsonObject>& randuri() const { return randuri_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    bool seIncarca() const { return seIncarca_; }
    QCoro::Task<void> citeste();
    // Opens the editor of row `i`; completes when the sheet has closed and the list follows it.
    QCoro::Task<void> editeaza(int i);

Q_SIGNALS:
    void citit();

protected:
    void keyPressEvent(QKeyEvent* ev) override;

private:
    void reconstruieste();

    QList<QJsonObject> randuri_;
    std::optional<QString> eroare_;
    bool seIncarca_ = true;
    quint64 generatie_ = 0;
    QVBoxLayout* corp_ = nullptr;
    ui::TragereReimprospatare* tragere_ = nullptr;
};
