#pragma once
// The program's settings: every outbound address and piece of trust material lives in one
// INI file, data/setari.ini beside the program, or the file OSTREL_SETARI names. The file
// is read once, at start; later changes to it take effect at the next start.
#include <QString>
#include <QStringList>
#include <QVariant>

class Setari {
public:
    // Reads the file; `dosarProgram` is the folder of the executable.
    static void incarca(const QString& dosarProgram);
    // Reads a given file (tests).
    static void incarcaFisier(const QString& cale);
    static QString cale();

    static QString text(const QString& cheie, const QString& implicit = {});
    static int numar(const QString& cheie, int implicit);
    static QStringList lista(const QString& cheie);
    // Overrides a value for this run only (tests and the local demo).
    static void seteaza(const QString& cheie, const QVariant& valoare);
};
