// The application's entry: the host calls it once, with the window and the platform services.
#include "captare_audio.h"
#include "gazda.h"
#include "intrare/pornire_aplicatie.h"
#include "desktop/acasa_pc.h"
#include "desktop/evenimente/evenimente_pc.h"
#include "desktop/bara_sus_pc.h"
#include "desktop/cadru_pc.h"
#include "desktop/cont_pc.h"
#include "desktop/cont/abonament_pc.h"
#include "desktop/cont/documente_pc.h"
#include "desktop/cont/tichete_pc.h"
#include "desktop/cont/plati_pc.h"
#include "desktop/echipamente_pc.h"
#include "desktop/inregistrari/inregistrari_pc.h"
#include "desktop/pagini_pc.h"
#include "desktop/perete/live_pc.h"
#include "desktop/perete/stare_grila_pc.h"
#include "desktop/plasare_pc.h"
#include "desktop/app_pc.h"
#include "desktop/radacina_pc.h"
#include "desktop/scurtaturi_pc.h"
#include "desktop/tava_pc.h"
#include "ecrane/actualizare/actualizare.h"
#include "ecrane/alarme/centrala_screen.h"
#include "ecrane/alarme/program_inregistrare_screen.h"
#include "ecrane/camera/deschidere_playback.h"
#include "ecrane/cauta_imagine/rezultate_ci_screen.h"
#include "ecrane/echipamente/echipamente_screen.h"
#include "ecrane/echipamente/setari_camera_screen.h"
#include "ecrane/evenimente/eveniment_screen.h"
#include "ecrane/evenimente/setari_evenimente_screen.h"
#include "ecrane/harta/harta_screen.h"
#include "ecrane/harta/traseu_live_screen.h"
#include "ecrane/inlocuitoare/ecrane_altele.h"
#include "ecrane/live/live_screen.h"
#include "ecrane/legal/ce_e_nou.h"
#include "ecrane/tur/tur.h"
#include "nucleu/neprinse.h"
#include "nucleu/api.h"
#include "nucleu/live/captura.h"
#include "nucleu/live/serviciu_video.h"
#include "nucleu/live/treaz.h"
#include "nucleu/notificari/push.h"
#include "nucleu/live/vorbire.h"
#include "nucleu/program.h"
#include "nucleu/setari.h"
#include "nucleu/store.h"
#include "ui/alege_poza.h"
#include "notificari.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMainWindow>
#include <QTextStream>

namespace {

// After the installer has started: the tray's orderly exit (talks stopped, recordings saved,
// the store written), then the end with code 0, also where the window's close would not end
// the loop (no window manager).
QCoro::Task<> iesireDupaInstalator()
{
    co_await TavaPC::i().iesire();
    QCoreApplication::exit(0);
}

} // namespace

extern "C" Q_DECL_EXPORT int ostrel_intrare(platforma::Gazda* g)
{
    if (!g || !g->fereastra || !g->servicii)
        return 1;
    // What the program is and where its settings and data live, before anything reads them.
    Program::seteaza(g->versiuneProdus, g->companie, g->produs, g->numeFisier);
    Setari::incarca(g->dosarProgram);
    Api::legaRapoartele();
    Store::configureaza(g->servicii->ia<platforma::StocareCriptata>(), Store::fisierImplicit());
    Treaz::configureaza(g->servicii->ia<platforma::TrezireEcran>());
    ServiciuVideo::configureaza(g->servicii->ia<platforma::Video>());
    Vorbire::configureaza(g->servicii->ia<platforma::CaptareAudio>());
    live::configureazaGalerie(g->servicii->ia<platforma::Galerie>());
    // A host that registers fewer kinds leaves the slot empty; one that fills it with a stand-in
    // marks it unavailable.
    platforma::AlegerePoza* poze = g->servicii->ia<platforma::AlegerePoza>();
    ui::seteazaAlegerePoza(poze && poze->disponibil() ? poze : nullptr);

    QTextStream(stderr) << "ostrel: pornire " << Program::versiune().versiune << ", argumente: "
                        << QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(g->argumente)).toJson(QJsonDocument::Compact))
                        << '\n';

    // The pages of the main frame that are built.
    PaginiPC::inlocuieste(PaginiPC::acasa, [](AppState& s) -> QWidget* { return new AcasaPC(s); });
    PaginiPC::inlocuieste(PaginiPC::sisteme, [](AppState&) -> QWidget* { return new EchipamentePC; });
    PaginiPC::inlocuieste(PaginiPC::cont, [](AppState& s) -> QWidget* { return new ContPC(s); });
    PaginiPC::inlocuieste(PaginiPC::inregistrari, [](AppState& s) -> QWidget* { return new InregistrariPC(s); });
    PaginiPC::inlocuieste(PaginiPC::activitate, [](AppState& s) -> QWidget* { return new EvenimentePC(s); });
    PaginiPC::inlocuieste(PaginiPC::plati, [](AppState&) -> QWidget* { return new PlatiPC; });
    PaginiPC::inlocuieste(PaginiPC::documente, [](AppState&) -> QWidget* { return new DocumentePC; });
    PaginiPC::inlocuieste(PaginiPC::cereri, [](AppState& s) -> QWidget* { return new TicheteePC(s); });
    PaginiPC::inlocuieste(PaginiPC::abonament, [](AppState&) -> QWidget* { return paginaAbonamentPC(); });
    EvenimentScreen::ecranLive() = [](std::shared_ptr<Camera> camera, int tz) -> QWidget* {
        return liveScreen(std::move(camera), tz, std::nullopt, false);
    };
    // The device list's channel sheet opens the live screen (which sits above the list's
    // module) the same way.
    EchipamenteScreen::ecranLive() = EvenimentScreen::ecranLive();
    // Its cards open the alarm panel's screen, which drives the list folder's device command.
    SetariEvenimenteScreen::ecranProgramArmare() = [](const QString& e, const QString& nume) {
        return ecraneAltele().programArmare(e, nume);
    };
    EchipamenteScreen::ecranCentrala() = [](const QJsonObject& e) -> QWidget* { return new CentralaScreen(e); };
    // The camera settings open the recording schedule (which sits above their module).
    SetariCameraScreen::ecranProgramInregistrare() = [](std::shared_ptr<Camera> c) -> QWidget* {
        return new ProgramInregistrareScreen(std::move(c));
    };
    // Their "Cere o reglare" opens the service requests of the session (no kind, no device),
    // through the table, whose module links theirs.
    SetariCameraScreen::ecranTichete() = [](AppState* s) -> QWidget* { return ecraneAltele().tichete(s, QString(), QString()); };
    // The event detail's recordings action opens the camera screen (which sits above the
    // detail's module).
    EvenimentScreen::deschideInregistrari() = [](QWidget* context, std::shared_ptr<Camera> camera, QDateTime ora,
                                                 int tz) -> QCoro::Task<void> {
        return deschidePlayback(context, argumentePentruEveniment(std::move(camera), std::move(ora), tz));
    };
    // The route on the map opens the camera screen at a point of the route the same way.
    HartaScreen::deschideInregistrari() = EvenimentScreen::deschideInregistrari();
    // Its replay embeds the camera screen of each point in turn.
    TraseuLiveScreen::jucator() = playbackInclus;
    PaginiPC::inlocuieste(PaginiPC::monitor, [](AppState& s) -> QWidget* { return new LivePC(s); });
    // The wall's layout read now, so that the first visit of the page shows it at once.
    StareGrilaPC::preincarca();
    // A search-by-image result opens its event detail (which sits above the results' module).
    CautaImagineRezultateScreen::ecranEveniment() = [](AppState* s, EvenimentPtr ev) -> QWidget* {
        return new EvenimentScreen(s, std::move(ev));
    };

    // What the main frame asks of the other pieces.
    CadruPC::legaturi().baraSus = [](AppState& stare) -> QWidget* { return new BaraSus_(stare); };
    CadruPC::legaturi().arataScurtaturi = [](QWidget* context) { neasteptat(arataScurtaturi(context)); };
    CadruPC::legaturi().arataTurul = [](QWidget* context) { neasteptat(arataTurul(context, false, true)); };
    // A tapped notification's event (and the home dashboard's detection tile) opens the event
    // detail.
    PaginiPC::inlocuiesteDeschidereEveniment([](QWidget* context, AppState& stare, qint64 id, bool fereastra) {
        neasteptat(EvenimentScreen::deschideDupaId(context, stare, id, fereastra));
    });
    CadruPC::legaturi().arataCeENou = [](QWidget* context, const QString& platforma) {
        neasteptat(arataCeENou(context, platforma));
    };

    // The self-update: the frame's automatic check and watcher, the account page's manual
    // check, the foreground's check; before the installer starts the window's state is saved,
    // after it the program ends through the tray's orderly exit (code 0).
    CadruPC::legaturi().verificaActualizare = [](QWidget* context) { neasteptat(Actualizare::verifica(context)); };
    CadruPC::legaturi().urmaresteActualizari = [](QWidget* context) { Actualizare::urmareste(context); };
    ContPC::cautaActualizare() = [](QWidget* context) { neasteptat(Actualizare::verifica(context, true)); };
    Actualizare::legaturi().salveazaStare = [] { return StarePC::i().salveaza(); };
    Actualizare::legaturi().iesire = iesireDupaInstalator;
    QObject::connect(&CicluViataPC::i(), &CicluViataPC::schimbat, &CicluViataPC::i(), [](CicluViata stare) {
        if (stare == CicluViata::resumed)
            Actualizare::reluat();
    });

    PasiPC pc;
    // The tray icon, waited for; a tapped notification shows the window through it.
    pc.tava = [g]() -> QCoro::Task<> {
        return TavaPC::i().init(g->servicii->ia<platforma::Tava>(), g->servicii->ia<platforma::Fereastra>());
    };
    CadruPC::legaturi().arataFereastra = [] { neasteptat(TavaPC::i().arata()); };
    // The notification polling, not waited for; every main frame asks for a poll at once.
    pc.notificari = [g] { Push::init(g->servicii->ia<platforma::Notificari>()); };
    CadruPC::legaturi().cereNotificari = [] { Push::inregistreaza(); };
    pc.aplicatie = [g](QMainWindow* f) { arataAplicatiaPC(f, g->servicii); };
    ruleazaPornirea(PasiPornire::program(g, std::move(pc)));
    return 0;
}
