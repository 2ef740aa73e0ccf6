// The application's entry: the host calls it once, with the window and the platform services.
#include "gazda.h"
#include "program.h"
#include "setari.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMainWindow>
#include <QTextStream>

// Returns 1, touching nothing, when the host, its window or its services are null. Otherwise it
// sets the program's identity, loads the settings, logs the start to stderr, where the version is
// read back from Program, and gives the window a centred label, which the window then owns.
extern "C" Q_DECL_EXPORT int ostrel_intrare(platforma::Gazda* g)
{
    if (!g || !g->fereastra || !g->servicii)
        return 1;
    Program::seteaza(g->versiuneProdus, g->companie, g->produs, g->numeFisier);
    Setari::incarca(g->dosarProgram);

    QTextStream(stderr) << "ostrel: pornire " << Program::versiune().versiune << ", argumente: "
                        << QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(g->argumente)).toJson(QJsonDocument::Compact))
                        << '\n';

    auto* ecran = new QLabel(QStringLiteral("Ostrel Zadeda"));
    ecran->setAlignment(Qt::AlignCenter);
    g->fereastra->setCentralWidget(ecran);
    return 0;
}
