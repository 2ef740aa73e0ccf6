#include "desktop/app_pc.h"
#include "nucleu/neprinse.h"
#include "nucleu/raport.h"
#include "nucleu/semnale_video.h"
#include "desktop/plasare_pc.h"
#include "nucleu/state.h"
#include "ui/navigator.h"

#include <QMainWindow>

#include <stdexcept>

platforma::Fereastra::Optiuni FereastraPC::optiuni()
{
    platforma::Fereastra::Optiuni o;
    o.marimeMinima = QSize(latimeMinima, inaltimeMinima);
    o.fundal = fundal;
    o.titlu = titlu;
    return o;
}

QCoro::Task<> pornestePC(platforma::Servicii* servicii, QMainWindow* fereastra, PasiPC pasi, Ceas* ceas)
{
    try {
        // 1. The window manager.
        platforma::Fereastra* f = servicii ? servicii->ia<platforma::Fereastra>() : nullptr;
        if (!f || !f->disponibil())
            throw std::runtime_error("gestionarea ferestrei nu este disponibilă");
        platforma::Ecrane* ecrane = servicii->ia<platforma::Ecrane>();
        StarePC::i().configureaza(f, ecrane, ceas);
        StarePC::i().seteazaMinimaDorita(QSize(FereastraPC::latimeMinima, FereastraPC::inaltimeMinima));

        // The session's foreground rules follow the window from its first showing.
        CicluViataPC::i().urmareste(f);
        static PrimPlan* primPlan = nullptr;
        if (!primPlan) {
            // Lives for the run, so on the system's clock, never on one that may go first.
            primPlan = new PrimPlan(PrimPlan::sesiuneaAplicatiei(), nullptr, &CicluViataPC::i());
            QObject::connect(&CicluViataPC::i(), &CicluViataPC::schimbat, primPlan, &PrimPlan::schimbare);
        }

        // 2. Options, then (not waited for) the placement put back, the window shown and
        // focused.
        // The store may take long to answer (its key waits on the desktop's keyring, which can
        // be locked); the window is then shown after a bounded wait and the placement applied
        // when it arrives.
        // Never a minimum size larger than the display the window is on.
        platforma::Fereastra::Optiuni optiuni = FereastraPC::optiuni();
        if (ecrane && ecrane->disponibil())
            optiuni.marimeMinima = StarePC::minimaIn(optiuni.marimeMinima, StarePC::zonaPentru(f->limite(), ecrane->zone()));
        f->pregateste(optiuni, [f, ceas] {
            // The host's first placement may not fit a small display: it is made to fit before
            // the stored one (if any) applies.
            StarePC::i().incadreaza();
            auto aratata = std::make_shared<bool>(false);
            auto arata = [f, aratata] {
                if (std::exchange(*aratata, true))
                    return;
                f->arata();
                f->focalizeaza();
            };
            Ceas& c = ceas ? *ceas : Ceas::sistem();
            std::shared_ptr<Temporizator> termen = c.porneste(FereastraPC::asteptareRestaurare, arata);
            neasteptat([](std::function<void()> arata, std::shared_ptr<Temporizator> termen) -> QCoro::Task<> {
                co_await StarePC::i().restaureazaFereastra();
                termen.reset();
                arata();
            }(arata, std::move(termen)));
        });

        // 3.
        StarePC::i().urmareste();

        // 4. The tray icon.
        if (pasi.tava)
            co_await pasi.tava();
    } catch (const std::exception& e) {
        // 5.
        Raport::eroare(QString::fromUtf8(e.what()), stivaCurenta(), QStringLiteral("PC: pornirea ferestrei"));
    }
    // 6. The notification polling.
    if (pasi.notificari)
        pasi.notificari();
    // 7. The application root.
    if (pasi.aplicatie)
        pasi.aplicatie(fereastra);
}

// ---------------------------------------------------------------------------------------

CicluViataPC& CicluViataPC::i()
{
    static CicluViataPC* c = new CicluViataPC; // lives for the whole run
    return *c;
}

void CicluViataPC::urmareste(platforma::Fereastra* fereastra)
{
    if (fereastra_ && ascultator_)
        fereastra_->nuMaiAsculta(ascultator_);
    fereastra_ = fereastra;
    ascultator_ = 0;
    inFundal_ = false;
    if (fereastra_)
        ascultator_ = fereastra_->asculta([this](platforma::Fereastra::Eveniment e) { eveniment(e); });
}

void CicluViataPC::eveniment(platforma::Fereastra::Eveniment e)
{
    using E = platforma::Fereastra::Eveniment;
    switch (e) {
    case E::Minimizata:
    case E::Ascunsa:
        if (!inFundal_) {
            inFundal_ = true;
            Q_EMIT schimbat(CicluViata::hidden);
        }
        break;
    case E::Restaurata:
    case E::Aratata:
        // Back only when the window can be seen again: shown from the tray while still
        // minimised is not yet the foreground.
        if (inFundal_ && fereastra_->vizibila() && !fereastra_->minimizata()) {
            inFundal_ = false;
            Q_EMIT schimbat(CicluViata::resumed);
        }
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------

PrimPlan::PrimPlan(Sesiune sesiune, Ceas* ceas, QObject* parinte)
    : QObject(parinte), s_(std::move(sesiune)), ceas_(ceas ? ceas : &Ceas::sistem())
{
}

PrimPlan::Sesiune PrimPlan::sesiuneaAplicatiei()
{
    Sesiune s;
    s.blocajConfigurat = [] {
        AppState* a = AppState::curent();
        return a && a->lacat().configurat();
    };
    s.gata = [] {
        AppState* a = AppState::curent();
        return a && a->stare() == Stare::gata;
    };
    s.inchideRutele = [] {
        if (ui::Navigator* n = ui::Navigator::principal())
            n->inchideTotPestePrima();
    };
    s.blocheaza = [] {
        if (AppState* a = AppState::curent())
            a->blocheaza();
    };
    s.reimprospateaza = [] {
        if (AppState* a = AppState::curent())
            neasteptat(a->reincarca(true));
    };
    return s;
}

void PrimPlan::schimbare(CicluViata stare)
{
    switch (stare) {
    case CicluViata::paused:
    case CicluViata::hidden:
        if (!plecatLa_)
            plecatLa_ = ceas_->acum();
        break;
    case CicluViata::resumed: {
        const std::optional<QDateTime> plecat = std::exchange(plecatLa_, std::nullopt);
        const bool gata = s_.gata && s_.gata();
        // secsTo counts whole seconds.
        if (plecat && gata && s_.blocajConfigurat && s_.blocajConfigurat()
            && plecat->secsTo(ceas_->acum()) > secundeBlocare) {
            if (s_.inchideRutele)
                s_.inchideRutele();
            if (s_.blocheaza)
                s_.blocheaza();
        } else if (gata) {
            if (s_.reimprospateaza)
                s_.reimprospateaza();
            semnalReia().ridica();
        }
        break;
    }
    default:
        break;
    }
}

#include "moc_app_pc.cpp"
