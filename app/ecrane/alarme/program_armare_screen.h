#pragma once
// The automatic arming schedules of one alarm device, opened as a page from the per-device
// event settings. Stand-in until the schedules are built: the page with its title only.
#include "ui/blocuri.h"

class ProgramArmareScreen : public ui::Pagina {
    Q_OBJECT
public:
    // `echipament`: the device identifier (sent with every request); `nume`: the device name.
    ProgramArmareScreen(const QString& echipament, const QString& nume, QWidget* parinte = nullptr);
    const QString& echipament() const { return echipament_; }
    const QString& numeEchipament() const { return nume_; }

private:
    QString echipament_;
    QString nume_;
};
