#include "intrare/pornire_aplicatie.h"
#include "flux/es_mkv_proxy.h"
#include "gazda.h"
#include "nucleu/evenimente/paleta_nucleu.h"
#include "nucleu/harta/harta_cache.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/raport.h"
#include "nucleu/setari.h"
#include "ui/navigator.h"
#include "ui/theme.h"

#include "nucleu/neprinse.h"

#include <QCoreApplication>

PasiPornire PasiPornire::program(platforma::Gazda* g, PasiPC pc)
{
    PasiPornire p;
    // The host created the application object before it loaded this library. From here on the
    // core's colour texts (event classes, AI risk) read the phone palette.
    p.legare = [] {
        Q_ASSERT(QCoreApplication::instance());
        paleta_nucleu::instaleaza({&ui::kMut, &ui::kEroare, &ui::kAmbra});
    };
    p.ultimaAtingere = [] { ui::UltimaAtingere::porneste(); };
    // Every HTTP client of the program comes from this factory and carries its trust policy;
    // the main thread's client is made now.
    p.pinOstrel = [] { PinOstrel::client(); };
    p.hartaCache = [] { HartaCache::memorie(); };
    p.eroriCadru = instaleazaErorileCadrului;
    p.eroriNeprinse = instaleazaErorileNeprinse;
    p.video = [g] {
        platforma::Video* v = g && g->servicii ? g->servicii->ia<platforma::Video>() : nullptr;
        if (!v)
            return;
        v->initVideo();
        // The drawing path: by the machine unless the setting forces one.
        const QString desen = Setari::text(QStringLiteral("video/desen")).trimmed().toLower();
        platforma::Video::Optiuni o = v->optiuni();
        o.desen = desen == u"opengl"     ? platforma::Video::Randare::OpenGl
            : desen == u"software"       ? platforma::Video::Randare::Software
                                         : platforma::Video::Randare::Automat;
        v->configureaza(o);
        if (const QString d = v->descriere(); !d.isEmpty())
            qInfo("%s", qPrintable(d));
    };
    // Binding the loopback server does not wait for anything; when it fails the cameras play
    // their MP4 addresses.
    p.serverMkv = [] { EsMkvProxy::porneste(); };
    p.pornestePC = [g, pc = std::move(pc)] {
        neasteptat(::pornestePC(g ? g->servicii : nullptr, g ? g->fereastra : nullptr, pc));
    };
    return p;
}

void ruleazaPornirea(const PasiPornire& p)
{
    for (const auto* pas : {&p.legare, &p.ultimaAtingere, &p.pinOstrel, &p.hartaCache, &p.eroriCadru,
                            &p.eroriNeprinse, &p.video, &p.serverMkv, &p.pornestePC})
        if (*pas)
            (*pas)();
}
