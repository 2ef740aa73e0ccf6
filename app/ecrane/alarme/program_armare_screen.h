#pragma once
// "Program de armare": the automatic arming schedules of one alarm device, opened as a page
// from the device's arming page (nucleu/alarme/program_armare.h has the schedules, their texts
// and requests). While the first read runs, a skeleton of 8 rows; then the device's name with
// what the schedules do, the error card of a failed read, "REGULI" and one card per schedule
// (the clock red when active, grey when not; the times; the days; a switch; a delete button
// "Șterge"), or the empty state "Nu ai niciun program"; the week band of the active schedules
// that both arm and disarm; what happens while disarmed and the note on how the schedules apply.
// The floating "Program nou" (hidden while a read error shows) and a tap on a card open the form
// (`FormProgram`) in a bottom sheet; a saved form and a deletion read the list again.
//
// A switch sends the schedule as received with the new `activ` and changes the row in place; a
// refused switch or deletion shows the backend's message and changes nothing. The backend checks
// every request: a refusal (403 among them) is shown, never taken for a success. Late replies of
// a closed page are dropped (raspuns_actual.h).
#include "ui/blocuri.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace QCoro { template <typename T> class Task; }

class QPushButton;
class QVBoxLayout;

class ProgramArmareScreen : public ui::Pagina {
    Q_OBJECT
public:
    // `echipament`: the device identifier (sent with every request); `nume`: the device name.
    ProgramArmareScreen(const QString& echipament, const QString& nume, QWidget* parinte = nullptr);
    const QString& echipament() const { return echipament_; }
    const QString& numeEchipament() const { return nume_; }

    const QList<QJsonObject>& programe() const { return programe_; }
    const std::optional<QString>& eroare() const { return eroare_; }
    bool seIncarca() const { return seIncarca_; }
    QPushButton* programNou() const { return programNou_; }

    QCoro::Task<void> _citeste();
    // Opens the form for a new schedule (nothing) or for `program`; completes when the sheet
    // has closed (and the list was read again after a save).
    QCoro::Task<void> _editeaza(std::optional<QJsonObject> program = std::nullopt);
    QCoro::Task<void> _comuta(QJsonObject program, bool activ);
    QCoro::Task<void> _sterge(QJsonObject program);
    // The day text of a schedule.
    static QString _zile(const QJsonObject& program);

Q_SIGNALS:
    // A read ended (applied or failed) and the page was rebuilt.
    void citit();

protected:
    void resizeEvent(QResizeEvent* ev) override;

private:
    void reconstruieste();
    QWidget* card(int i);
    void aseazaButonul();

    QString echipament_;
    QString nume_;
    QList<QJsonObject> programe_;
    std::optional<QString> eroare_;
    bool seIncarca_ = true;
    quint64 generatie_ = 0;
    QVBoxLayout* corp_ = nullptr;
    QPushButton* programNou_ = nullptr;
};
