#pragma once
// The grid of the account's relay buttons on a home page: one button per relay (its icon and
// name), three to a row; nothing at all for an empty list. A press runs the one press routine
// (apasa_buton.h): an offline device only gets an error message; otherwise a confirmation,
// then "buton_apasa" and the reply's message. A button stays disabled while its press runs.
//
// A plain stand-in of the equipment subsystem's grid, under the same name and arguments.
#include "nucleu/buton.h"

#include <QList>
#include <QWidget>

class ButoaneAcasa : public QWidget {
    Q_OBJECT
public:
    static constexpr int peRand = 3;
    explicit ButoaneAcasa(QList<Buton> lista, QWidget* parinte = nullptr);

private:
    QList<Buton> lista_;
};
