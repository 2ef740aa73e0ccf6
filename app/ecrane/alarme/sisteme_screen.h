#pragma once
// The systems screen ("Sistemele mele"): the account's installed equipment (inventory, router
// health, warranty and maintenance requests), with its own colour set. Stand-in until the
// inventory is built: the page with its title and one row, "Echipamentele mele", which opens
// the device list (every device with its state, disks, channels and commands) on the same
// navigator. The desktop hosts it on its "Sisteme" page; the makers' table hands it out
// (`ecraneAltele().sisteme()`).
#include "ui/blocuri.h"

class SistemeScreen : public ui::Pagina {
    Q_OBJECT
public:
    static inline const QString titluEcran = QStringLiteral("Sistemele mele");
    explicit SistemeScreen(QWidget* parinte = nullptr);
};
