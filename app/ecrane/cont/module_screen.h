#pragma once
// The catalogue of paid service modules. Stand-in until the account services are built: the
// page with its title only, holding the code of the module to single out.
#include "ui/blocuri.h"

#include <QVariant>

#include <QCoroTask>

class ModuleScreen : public ui::Pagina {
    Q_OBJECT
public:
    explicit ModuleScreen(const QString& cod = {}, QWidget* parinte = nullptr);
    const QString& cod() const { return cod_; }

    // Pushes the catalogue, opened on module `cod`, as a page on the navigator of `context`;
    // completes when the page closes, with its result. Empty at once without a navigator.
    static QCoro::Task<QVariant> deschide(QWidget* context, QString cod = {});

private:
    QString cod_;
};
