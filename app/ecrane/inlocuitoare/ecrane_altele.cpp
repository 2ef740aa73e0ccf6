#include "ecrane/inlocuitoare/ecrane_altele.h"

#include "ecrane/acces/fete_screen.h"
#include "ecrane/alarme/program_armare_screen.h"
#include "ecrane/alarme/sisteme_screen.h"
#include "ecrane/cont/module_screen.h"
#include "ecrane/echipamente/setari_camera_screen.h"

EcraneAltele& ecraneAltele()
{
    static EcraneAltele tabel {
        .evenimente = FabricaEcran<const ArgumenteEvenimente&>(
            [](const ArgumenteEvenimente& a) -> QWidget* { return new EvenimenteScreen(a); }),
        .setariCamera = FabricaEcran<std::shared_ptr<Camera>>(
            [](std::shared_ptr<Camera> c) -> QWidget* { return new SetariCameraScreen(std::move(c)); }),
        .fete = FabricaEcran<QString, QString>(
            [](QString usaDev, QString nume) -> QWidget* { return new FeteScreen(usaDev, nume); }),
        .programArmare = FabricaEcran<QString, QString>(
            [](QString echipament, QString nume) -> QWidget* { return new ProgramArmareScreen(echipament, nume); }),
        .module = FabricaEcran<QString>([](QString cod) -> QWidget* { return new ModuleScreen(cod); }),
        .sisteme = FabricaEcran<>([]() -> QWidget* { return new SistemeScreen; }),
    };
    return tabel;
}
