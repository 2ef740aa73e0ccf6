// The application's entry: the host calls it once, with the window and the platform services.
#include "captare_audio.h"
#include "gazda.h"
#include "intrare/pornire_aplicatie.h"
#include "desktop/bara_sus_pc.h"
#include "desktop/cadru_pc.h"
#include "desktop/cont_pc.h"
#include "desktop/echipamente_pc.h"
#include "desktop/evenimente/activitate_provizorie_pc.h"
#include "desktop/pagini_pc.h"
#include "desktop/radacina_pc.h"
#include "desktop/scurtaturi_pc.h"
#include "desktop/tava_pc.h"
#include "ecrane/camera/deschidere_playback.h"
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
#include "notificari.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMainWindow>
#include <QTextStream>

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

    QTextStream(stderr) << "ostrel: pornire " << Program::versiune().versiune << ", argumente: "
                        << QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(g->argumente)).toJson(QJsonDocument::Compact))
                        << '\n';

    // The pages of the main frame that are built.
    PaginiPC::inlocuieste(PaginiPC::sisteme, [](AppState&) -> QWidget* { return new EchipamentePC; });
    PaginiPC::inlocuieste(PaginiPC::cont, [](AppState& s) -> QWidget* { return new ContPC(s); });
    PaginiPC::inlocuieste(PaginiPC::activitate, [](AppState& s) -> QWidget* { return new ActivitatePCProvizoriu(s); });

    // What the main frame asks of the other pieces.
    CadruPC::legaturi().baraSus = [](AppState& stare) -> QWidget* { return new BaraSus_(stare); };
    CadruPC::legaturi().arataScurtaturi = [](QWidget* context) { neasteptat(arataScurtaturi(context)); };
    CadruPC::legaturi().arataTurul = [](QWidget* context) { neasteptat(arataTurul(context, false, true)); };
    // A tapped notification's event opens the camera screen at the event (in the frame, until
    // a dialog window host is given to it).
    PaginiPC::inlocuiesteDeschidereEveniment([](QWidget* context, AppState& stare, qint64 id, bool) {
        neasteptat(deschidePlaybackEveniment(context, stare, id));
    });
    CadruPC::legaturi().arataCeENou = [](QWidget* context, const QString& platforma) {
        neasteptat(arataCeENou(context, platforma));
    };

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
