#pragma once
// The phone-palette colours that the core's text functions hand to the views: the muted, the
// error and the amber colour. The palette, with its dark and light columns, belongs to the
// widget kit above the core, which the core cannot reach; the program's start-up installs the
// kit's readers here (`instaleaza`), and every read asks them again, so a switch of the column
// shows at the next read. Until then, and in programs without the kit (the core's tests), the
// dark column stands in: the column the program shows.
#include <QColor>

namespace paleta_nucleu {

struct Cititori {
    QColor (*mut)() = nullptr;
    QColor (*eroare)() = nullptr;
    QColor (*ambra)() = nullptr;
};

// Replaces the readers; a missing one keeps the dark column's value.
void instaleaza(const Cititori& cititori);

QColor mut();
QColor eroare();
QColor ambra();

} // namespace paleta_nucleu
