#pragma once
// The systems screen ("Sistemele mele"): the equipment inventory view (inventar_vedere.h) with
// the colour set of the phone palette (InvCulori::dinPaleta), centred in a column. Its title
// bar keeps the way to the device list ("Echipamentele mele": every device with its state,
// disks, channels and commands), opened on the same navigator. The desktop hosts it on its
// "Sisteme" page; the makers' table hands it out (`ecraneAltele().sisteme()`).
#include "ui/blocuri.h"

class Ceas;
class InventarVedere;

class SistemeScreen : public ui::Pagina {
    Q_OBJECT
public:
    static inline const QString titluEcran = QStringLiteral("Sistemele mele");
    // `ceas` (null: the system's) goes to the inventory view.
    explicit SistemeScreen(QWidget* parinte = nullptr, Ceas* ceas = nullptr);
    InventarVedere* vedere() const { return vedere_; }

private:
    InventarVedere* vedere_ = nullptr;
};
