/*
 * Builds, on first use, the one table through which screens are opened without the caller
 * including their headers, and hands out a reference to it. Each entry wraps a lambda that creates
 * the real screen from the entry's arguments. That lambda is the maker's fallback: `operator()`
 * calls it while no replacement is set, and a function given to `inlocuieste` takes precedence
 * until an empty one is put in its place. The lambdas pass no parent, so whoever calls an entry
 * has to take the new widget over.
 */
#include "ecrane/inlocuitoare/ecrane_altele.h"

#include "ecrane/acces/fete_screen.h"
#include "ecrane/alarme/editor_program_notificari.h"
#include "ecrane/alarme/jurnal_acces_screen.h"
#include "ecrane/alarme/program_armare_screen.h"
#include "ecrane/alarme/program_camere_screen.h"
#include "ecrane/alarme/sisteme_screen.h"
#include "ecrane/cauta_imagine/setari_ci_screen.h"
#include "ecrane/clipuri/clipuri_screen.h"
#include "ecrane/cont/module_screen.h"
#include "ecrane/cont/profil_screen.h"
#include "ecrane/cont/securitate_screen.h"
#include "ecrane/cont/telefoane_screen.h"
#include "ecrane/cont/tichete_screen.h"
#include "ecrane/echipamente/camere_site_screen.h"
#include "ecrane/echipamente/echipamente_screen.h"
#include "ecrane/echipamente/grupurile_mele_screen.h"
#include "ecrane/echipamente/setari_camera_screen.h"
#include "ecrane/evenimente/rapoarte_screen.h"
#include "ecrane/evenimente/statistici_screen.h"
#include "ecrane/harta/harta_screen.h"
#include "ecrane/inlocuitoare/ecran_provizoriu.h"
#include "nucleu/state.h"


namespace {

// A maker of the stand-in of screen `nume`, titled `titlu`, keeping its arguments.
template<class... A>
FabricaEcran<A...> provizoriu(const char* nume, const char* titlu)
{
    return FabricaEcran<A...>([nume, titlu](A... a) -> QWidget* {
        return new EcranProvizoriu(QString::fromUtf8(nume), QString::fromUtf8(titlu), {QVariant::fromValue(a)...});
    });
}

} // namespace

// The table is a function-local static, made on the first call and kept until the program ends, so
// no other static object has to be initialised before it.
EcraneAltele& ecraneAltele()
{
    // Designated initialisers must follow the order in which `EcraneAltele` declares its members.
    // `FabricaEcran` has no default constructor, so a member added there without an entry here
    // does not compile; its constructor is explicit, which is why each lambda is wrapped by name.
    static EcraneAltele tabel {
        .evenimente = FabricaEcran<const ArgumenteEvenimente&>(
            [](const ArgumenteEvenimente& a) -> QWidget* { return new EvenimenteScreen(a); }),
        .setariCamera = FabricaEcran<std::shared_ptr<Camera>>(
            [](std::shared_ptr<Camera> c) -> QWidget* { return new SetariCameraScreen(std::move(c)); }),
        .echipamente = FabricaEcran<std::optional<QSet<QString>>, std::optional<QString>>(
            [](std::optional<QSet<QString>> filtru, std::optional<QString> titlu) -> QWidget* {
                // No filter and an empty set stay different: `std::nullopt` reaches the screen as
                // "no filter", an empty set as a filter that names no device. The moves empty only
                // this call's own copies.
                return new EchipamenteScreen(std::move(filtru), std::move(titlu));
            }),
        .fete = FabricaEcran<QString, QString>(
            [](QString usaDev, QString nume) -> QWidget* { return new FeteScreen(usaDev, nume); }),
        .programArmare = FabricaEcran<QString, QString>(
            [](QString echipament, QString nume) -> QWidget* { return new ProgramArmareScreen(echipament, nume); }),
        .module = FabricaEcran<QString>([](QString cod) -> QWidget* { return new ModuleScreen(cod); }),
        .sisteme = FabricaEcran<>([]() -> QWidget* { return new SistemeScreen; }),
        .profil = FabricaEcran<AppState*>([](AppState* s) -> QWidget* { return new ProfilScreen(s); }),
        .securitate = FabricaEcran<ContTab>([](ContTab t) -> QWidget* { return new SecuritateScreen(t); }),
        .telefoane = FabricaEcran<>([]() -> QWidget* { return new TelefoaneScreen; }),
        .tichete = FabricaEcran<AppState*, QString, QString>(
            [](AppState* s, QString tip, QString echipament) -> QWidget* { return new TicheteScreen(s, tip, echipament); }),
        .jurnalAcces = FabricaEcran<>([]() -> QWidget* { return new JurnalAccesScreen; }),
        .programCamere = FabricaEcran<>([]() -> QWidget* { return new ProgramCamereScreen; }),
        .rapoarte = FabricaEcran<>([]() -> QWidget* { return new RapoarteScreen; }),
        .statistici = FabricaEcran<QString, QString>(
            [](QString echipament, QString titlu) -> QWidget* { return new StatisticiScreen(echipament, titlu); }),
        .cautaImagine = FabricaEcran<QString>([](QString tinta) -> QWidget* { return new CautaImagineSetariScreen(tinta); }),
        .clipuri = FabricaEcran<>([]() -> QWidget* { return new ClipuriScreen; }),
        .camereSite = FabricaEcran<>([]() -> QWidget* { return new CamereSiteScreen; }),
        .grupurileMele = FabricaEcran<AppState*>([](AppState* s) -> QWidget* { return new GrupurileMeleScreen(s); }),
        .harta = FabricaEcran<AppState*>([](AppState* s) -> QWidget* { return new HartaScreen(s); }),
        .editorProgramNotificari = FabricaEcran<QString, std::function<void()>, QColor, QColor>(
            [](QString cuvant, std::function<void()> laSchimbare, QColor titlu, QColor mut) -> QWidget* {
                // The callback goes on as received, empty or not; only this call's copy is moved
                // from, so the caller's function stays usable.
                return new EditorProgramNotificari(cuvant, std::move(laSchimbare), titlu, mut);
            }),
    };
    // Returned by mutable reference: a maker replaced through one call is what later calls get,
    // while a copy of the table would not see the change.
    return tabel;
}
