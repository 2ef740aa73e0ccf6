// The host program: creates the application and its one main window, registers the
// platform services, loads the application library from "data" beside the executable and
// hands it the window. It adds no logic of its own.
#include "gazda.h"
#include "aplicatie_gazda.h"
#include "gazda_fereastra.h"
#include "servicii_linux.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QPointer>
#include <QStringDecoder>

#include <cstdio>

namespace {

// The arguments as the user typed them, before Qt takes its own options out. An argument
// that is not valid UTF-8 reaches the application as an empty string and keeps its place.
QStringList argumenteUtf8(int argc, char** argv)
{
    QStringList r;
    for (int i = 1; i < argc; ++i) {
        QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString s = d.decode(QByteArrayView(argv[i]));
        r << (d.hasError() ? QString() : s);
    }
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    const QStringList argumente = argumenteUtf8(argc, argv);

    // Under Wayland only the compositor places windows; through XWayland the program can put
    // its window back where the user left it. An explicit choice of platform is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");

    AplicatieGazda aplicatie(argc, argv);
    aplicatie.setQuitOnLastWindowClosed(false);
    aplicatie.setApplicationName(QStringLiteral(OSTREL_PRODUS));
    aplicatie.setOrganizationName(QStringLiteral(OSTREL_COMPANIE));
    aplicatie.setApplicationVersion(QStringLiteral(OSTREL_VERSIUNE));

    const QString dosar = QCoreApplication::applicationDirPath();
    QLibrary biblioteca(dosar + QStringLiteral("/data/libapp.so"));
    biblioteca.setLoadHints(QLibrary::ExportExternalSymbolsHint);
    auto intrare = reinterpret_cast<platforma::Intrare>(biblioteca.resolve(platforma::numeIntrare));
    if (!intrare) {
        std::fprintf(stderr, "ostrel_camere: %s\n", qPrintable(biblioteca.errorString()));
        return 1;
    }

    QPointer<FereastraGazda> fereastra = new FereastraGazda;
    platforma::Servicii servicii;
    platforma::inregistreazaServiciiLinux(servicii, fereastra);

    platforma::Gazda gazda;
    gazda.argumente = argumente;
    gazda.fereastra = fereastra;
    gazda.servicii = &servicii;
    gazda.versiuneProdus = QStringLiteral(OSTREL_VERSIUNE);
    gazda.companie = QStringLiteral(OSTREL_COMPANIE);
    gazda.produs = QStringLiteral(OSTREL_PRODUS);
    gazda.numeFisier = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    gazda.dosarProgram = dosar;

    if (intrare(&gazda) != 0) {
        delete fereastra.data();
        return 1;
    }
    fereastra->arataLaPrimulCadru();
    const int cod = aplicatie.exec();
    // The window may still exist when the loop was left another way.
    delete fereastra.data();
    return cod;
}
