#pragma once
// The empty events panel of a camera that has no recorder registration, so no events to follow:
// the title "Mesaje eveniment" with a box icon, and the empty state "Nu sunt mesaje" with the
// note that motion alerts will show here. Nothing is fetched.
#include <QWidget>

class MesajeEveniment : public QWidget {
    Q_OBJECT
public:
    explicit MesajeEveniment(QWidget* parinte = nullptr);
};
