#pragma once
// The event list page (detections, accesses, calls, number plates), opened as a page by the
// live views (the access journal of a door, the plates read by a camera). Stand-in until the
// events subsystem is built: a page with the title it was given, holding its arguments.
#include "ui/blocuri.h"

#include <QString>
#include <QStringList>

class AppState;

struct ArgumenteEvenimente {
    AppState* stare = nullptr;
    QStringList clase;        // event classes shown, e.g. {"acces", "apel"}
    QString echipament;       // device filter; empty: none
    QString camera;           // camera filter; empty: the screen's own choice
    QString titlu;
    bool cautareVehicul = false; // opens in the number-plate search mode
    QString textCautare;         // initial vehicle search text; empty: none
    bool operator==(const ArgumenteEvenimente&) const = default;
};

class EvenimenteScreen : public ui::Pagina {
    Q_OBJECT
public:
    explicit EvenimenteScreen(ArgumenteEvenimente argumente, QWidget* parinte = nullptr);
    const ArgumenteEvenimente& argumente() const { return argumente_; }

private:
    ArgumenteEvenimente argumente_;
};
