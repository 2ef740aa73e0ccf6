#pragma once
// What the host hands to the application library at start.
#include "servicii.h"

#include <QString>
#include <QStringList>

class QMainWindow;

namespace platforma {

struct Gazda {
    QStringList argumente;      // the command line, UTF-8, without the program's name
    QMainWindow* fereastra = nullptr;
    Servicii* servicii = nullptr;
    // The host's version resource.
    QString versiuneProdus;     // "2.50.2+159"
    QString companie;
    QString produs;
    QString numeFisier;         // the program's file name, without extension
    QString dosarProgram;       // the folder of the executable
};

// The application library's entry point, resolved by name from libapp.so.
using Intrare = int (*)(Gazda*);
inline constexpr const char* numeIntrare = "ostrel_intrare";

} // namespace platforma
