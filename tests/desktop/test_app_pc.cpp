// The desktop start-up: the window's placement saved, coalesced and put back only onto a
// display that exists; the foreground rules; the application's start-up order and where
// uncaught errors go.
#include "desktop/app_pc.h"
#include "depozit_memorie.h"
#include "flux/es_mkv_proxy.h"
#include "falsuri.h"
#include "gazda.h"
#include "intrare/pornire_aplicatie.h"
#include "nucleu/evenimente/paleta_nucleu.h"
#include "nucleu/neprinse.h"
#include "nucleu/raport.h"
#include "nucleu/semnale_video.h"
#include "servicii_linux.h"
#include "desktop/plasare_pc.h"
#include "ui/theme.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QScreen>
#include <QTest>

// Runs the desktop start-up code against fakes: a window that logs the calls made to it, a list of
// displays and a clock that moves only when told. The fixture hands these to the `StarePC`
// singleton before a test and takes them away afterwards. Placement tests drive window events,
// advance the clock and then read what reached an in-memory store. Start-up tests go through
// `pornesteCu`, which wraps the same fakes in a service registry and then runs `pornestePC`. One
// test uses the Linux services with a real `QMainWindow` instead, to check the step order and the
// error reporting.
Q_LOGGING_CATEGORY(lcProba, "qt.proba.retea")

namespace {

// Blocks the test on a coroutine by spinning a nested Qt event loop, so timers and queued signals
// are still delivered meanwhile. Time on the manual clock does not pass here: a task that waits on
// `ceas` would hang unless something advances it.
template <class T> T asteapta(QCoro::Task<T>&& t) { return QCoro::waitFor(std::move(t)); }

// Lets stored JSON be compared by content, whatever the order of its members. Text that is not a
// JSON object gives an empty object.
QJsonObject harta(const QString& text) { return QJsonDocument::fromJson(text.toUtf8()).object(); }

// Matches by prefix, so text that follows the message in the report does not matter. The queue is
// shared by the whole program, so a test that depends on a message being new calls
// `Raport::reseteaza` first.
bool raportat(const QString& inceput)
{
    for (const QVariantMap& m : Raport::coada())
        if (m.value(QStringLiteral("mesaj")).toString().startsWith(inceput))
            return true;
    return false;
}

} // namespace

// The fixture owns the fakes through plain pointers, while the singletons and service wrappers
// merely borrow them. That is why the order in `cleanup` matters.
class TestAppPC : public QObject {
    Q_OBJECT

    CeasManual* ceas = nullptr;
    std::unique_ptr<platforma::Servicii> registru;
    FereastraFalsa* f = nullptr;
    EcraneFalse* ecrane = nullptr;

private Q_SLOTS:
    // Qt Test calls `init` and `cleanup` around each test function, and around each row of a
    // data-driven one, so a row starts with an empty call log and a new clock.
    void init()
    {
        ceas = new CeasManual;
        f = new FereastraFalsa;
        ecrane = new EcraneFalse;
        StarePC::i().configureaza(f, ecrane, ceas);
    }
    void cleanup()
    {
        // The singletons outlive the test, so they are detached before the objects they point to
        // are deleted.
        StarePC::i().configureaza(nullptr, nullptr, nullptr);
        CicluViataPC::i().urmareste(nullptr);
        // The registry goes before the fakes, because its wrappers hold raw pointers to `f` and
        // `ecrane`.
        registru.reset();
        delete f;
        delete ecrane;
        delete ceas;
    }

    void peEcran_data()
    {
        // The rows pin the smallest visible part that counts as being on a display: 200 wide and
        // 150 high, both at once. The displays are 1920 × 1040 at the origin and 1920 × 1080 to
        // its left.
        QTest::addColumn<QRectF>("r");
        QTest::addColumn<bool>("pe");
        QTest::newRow("înăuntru") << QRectF(100, 100, 1200, 700) << true;
        // The visible part runs from 1670 to 1920 and from 900 to 1040, so it is 250 × 140: wide
        // enough but 10 too low.
        QTest::newRow("250 × 140") << QRectF(1670, 900, 600, 400) << false;
        QTest::newRow("200 × 150") << QRectF(1720, 890, 600, 400) << true;
        // One pixel further right than the row before: 1920 − 1721 leaves 199, just under the
        // limit.
        QTest::newRow("199 × 150") << QRectF(1721, 890, 600, 400) << false;
        QTest::newRow("pe al doilea ecran") << QRectF(-1500, 100, 1200, 700) << true;
        // The right edge is at −3000 + 1200 = −1800, so a strip 120 wide still touches the left
        // display. That is under 200 and does not count.
        QTest::newRow("pe niciunul") << QRectF(-3000, 100, 1200, 700) << false;
        // Bounds may be fractional and start off the display: 799.5 × 689.75 of this window lies
        // on the first one.
        QTest::newRow("fracționar, negativ") << QRectF(-400.5, -10.25, 1200, 700) << true;
    }
    void peEcran()
    {
        QFETCH(QRectF, r);
        const QList<QRect> zone {QRect(0, 0, 1920, 1040), QRect(-1920, 0, 1920, 1080)};
        QTEST(StarePC::peEcran(r, zone), "pe");
        QVERIFY(!StarePC::peEcran(r, {})); // no display enumerated: never on one
    }

    void restaurare_data()
    {
        // Two kinds of refusal are told apart. A value that cannot be read as a placement is
        // dropped whole, its `max` included. One that is readable but too small or off the
        // displays loses its bounds and keeps `max`.
        QTest::addColumn<QString>("stocat");
        QTest::addColumn<QStringList>("apeluri");
        const QString bun = QStringLiteral("limite 100,80 1200x700");
        QTest::newRow("nimic") << "" << QStringList {};
        QTest::newRow("nu e JSON") << "{x:1" << QStringList {};
        QTest::newRow("listă JSON") << "[100,80,1200,700]" << QStringList {};
        QTest::newRow("fără x") << R"({"y":80,"w":1200,"h":700,"max":true})" << QStringList {};
        // A number stored as text is not converted: the whole value is refused, so the window is
        // not maximised either.
        QTest::newRow("x text") << R"({"x":"100","y":80,"w":1200,"h":700,"max":true})" << QStringList {};
        QTest::newRow("normală") << R"({"x":100,"y":80,"w":1200,"h":700,"max":false,"full":false})" << QStringList {bun};
        // The bounds are applied before maximising, so that the window has a normal size to go
        // back to.
        QTest::newRow("maximizată") << R"({"x":100,"y":80,"w":1200,"h":700,"max":true,"full":false})"
                                    << QStringList {bun, "maximizeaza"};
        QTest::newRow("ecran complet") << R"({"x":100,"y":80,"w":1200,"h":700,"max":false,"full":true})"
                                       << QStringList {bun, "ecranComplet 1"};
        // The width of 500 is under the minimum of 600, so the bounds are skipped although the
        // height is ample; the maximised state still applies.
        QTest::newRow("500 × 900, max") << R"({"x":100,"y":80,"w":500,"h":900,"max":true,"full":false})"
                                        << QStringList {"maximizeaza"};
        // One pixel under the minimum height of 400. There is no `max` member here, so nothing at
        // all is called.
        QTest::newRow("800 × 399") << R"({"x":100,"y":80,"w":800,"h":399})" << QStringList {};
        // Exactly the smallest size accepted. The absent `max` and `full` count as false.
        QTest::newRow("600 × 400") << R"({"x":100,"y":80,"w":600,"h":400})" << QStringList {"limite 100,80 600x400"};
        QTest::newRow("ecran deconectat") << R"({"x":2100,"y":80,"w":1200,"h":700,"max":false,"full":false})"
                                          << QStringList {};
        QTest::newRow("ecran deconectat, max") << R"({"x":2100,"y":80,"w":1200,"h":700,"max":true})"
                                               << QStringList {"maximizeaza"};
        // Only a JSON boolean counts for the two flags: the text "true" and the number 1 are both
        // taken as false, while the bounds still apply.
        QTest::newRow("max nu e boolean") << R"({"x":100,"y":80,"w":1200,"h":700,"max":"true","full":1})"
                                          << QStringList {bun};
        // Damaged values that would still overlap a display are not a placement.
        QTest::newRow("uriașă") << R"({"x":-1e12,"y":-1e12,"w":3e12,"h":3e12,"max":true})" << QStringList {};
        // 1e400 is beyond the range of a double, so there is no usable x and nothing is restored.
        QTest::newRow("număr prea mare") << R"({"x":1e400,"y":0,"w":1200,"h":700})" << QStringList {};
    }
    void restaurare()
    {
        QFETCH(QString, stocat);
        DepozitMemorie d;
        // The first row leaves the key out of the store, as on a first run, instead of storing
        // empty text under it.
        if (!stocat.isEmpty())
            d.valori.insert(QStringLiteral("pc_fereastra"), stocat);
        asteapta(StarePC::i().restaureazaFereastra());
        QTEST(f->apeluri, "apeluri");
        // Reading a placement back must not write to the store, not even when the value found was
        // refused.
        QVERIFY(d.scrieri.isEmpty());
    }

    void salvare()
    {
        DepozitMemorie d;
        // Maximised before any normal placement was seen: nothing is stored.
        f->max = true;
        // With no normal bounds known yet, a save would have only the maximised ones to offer, and
        // a later restore would take those for the normal size.
        asteapta(StarePC::i().salveaza());
        QVERIFY(d.scrieri.isEmpty());

        // Normal: all six members, placement first.
        f->max = false;
        f->b = QRectF(-7.5, 20, 1300, 750);
        asteapta(StarePC::i().salveaza());
        // Compared as text, not through `harta`, because here the order of the members and the way
        // numbers are written are checked too: −7.5 keeps its fraction and 20 has none.
        QCOMPARE(d.valori.value(QStringLiteral("pc_fereastra")),
                 QStringLiteral(R"({"x":-7.5,"y":20,"w":1300,"h":750,"max":false,"full":false})"));

        // Maximised, then in full screen: the normal bounds stay for the return.
        f->max = true;
        f->b = QRectF(0, 0, 1920, 1040);
        // The window now reports 0, 0, 1920 × 1040, yet the stored bounds must remain those of the
        // last normal save; `max` alone changes.
        asteapta(StarePC::i().salveaza());
        QCOMPARE(harta(d.valori.value(QStringLiteral("pc_fereastra"))),
                 harta(QStringLiteral(R"({"x":-7.5,"y":20,"w":1300,"h":750,"max":true,"full":false})")));
        f->max = false;
        f->full = true;
        asteapta(StarePC::i().salveaza());
        QCOMPARE(harta(d.valori.value(QStringLiteral("pc_fereastra"))),
                 harta(QStringLiteral(R"({"x":-7.5,"y":20,"w":1300,"h":750,"max":false,"full":true})")));

        // A damaged value is replaced by the next save.
        d.valori.insert(QStringLiteral("pc_fereastra"), QStringLiteral("[1,2]"));
        f->full = false;
        f->b = QRectF(5, 6, 1100, 680);
        // The save reads the old value first. A list in its place must neither stop the save nor
        // leave anything behind in the new value.
        asteapta(StarePC::i().salveaza());
        QCOMPARE(d.valori.value(QStringLiteral("pc_fereastra")),
                 QStringLiteral(R"({"x":5,"y":6,"w":1100,"h":680,"max":false,"full":false})"));
    }

    void salvareInTimpCeSeMaximizeaza()
    {
        // The window maximises while the store is being read: what is stored is one moment's
        // placement, never the maximised bounds as the normal ones.
        QString scris;
        // The replaced read changes the window and then suspends for 1 ms, so the save resumes
        // with a window that differs from the one it started with. The expected result still has
        // the bounds 40, 30 and `max` false, which holds only if the state was taken before the
        // read.
        DepozitPC::inlocuieste(
            [&](QString) -> QCoro::Task<QString> {
                f->maximizeaza();
                f->b = QRectF(0, 0, 1920, 1040);
                co_await QCoro::sleepFor(std::chrono::milliseconds(1));
                co_return QString();
            },
            [&](QString, QString v) -> QCoro::Task<> {
                scris = v;
                co_return;
            });
        f->b = QRectF(40, 30, 1200, 700);
        asteapta(StarePC::i().salveaza());
        // The replacements capture `scris` and `this`, so they are removed before the function
        // ends. It is done ahead of the comparison because a failing `QCOMPARE` returns at once.
        DepozitPC::inlocuieste({}, {});
        QCOMPARE(harta(scris), harta(QStringLiteral(R"({"x":40,"y":30,"w":1200,"h":700,"max":false,"full":false})")));
    }

    void salvariComasate()
    {
        DepozitMemorie d;
        StarePC::i().urmareste();
        StarePC::i().urmareste(); // once only: a second listener would not change the count below
        // A drag: an event every 100 ms for two seconds.
        for (int i = 0; i < 20; ++i) {
            f->seteazaLimite(QRectF(100 + i, 100, 1200, 700));
            ceas->avanseaza(std::chrono::milliseconds(100));
        }
        QVERIFY(d.scrieri.isEmpty());
        QVERIFY(StarePC::i().salvareProgramata());
        // The last loop pass already advanced 100 ms after its event. 100 + 699 = 799 is one short
        // of the delay, and the next millisecond completes the 800.
        ceas->avanseaza(std::chrono::milliseconds(699));
        QVERIFY(d.scrieri.isEmpty());
        ceas->avanseaza(std::chrono::milliseconds(1));
        QCOMPARE(d.scrieri.size(), 1);
        // The single write holds the last position of the drag, 100 + 19, and not the one that
        // started the delay.
        QCOMPARE(harta(d.valori.value(QStringLiteral("pc_fereastra"))).value(QStringLiteral("x")).toDouble(), 119.0);
        QVERIFY(!StarePC::i().salvareProgramata());

        // Every one of the six events starts the delay; other events do not.
        using E = platforma::Fereastra::Eveniment;
        // Advancing 800 ms inside the loop lets each save finish before the next event, so the six
        // are not merged: with the earlier one they make 7 writes.
        for (E e : {E::Mutata, E::Redimensionata, E::Maximizata, E::Demaximizata, E::EcranCompletIntrat,
                    E::EcranCompletIesit}) {
            f->anunta(e);
            QVERIFY(StarePC::i().salvareProgramata());
            ceas->avanseaza(std::chrono::milliseconds(800));
        }
        QCOMPARE(d.scrieri.size(), 7);
        for (E e : {E::Minimizata, E::Restaurata, E::Ascunsa, E::Aratata, E::InchidereCeruta})
            f->anunta(e);
        QVERIFY(!StarePC::i().salvareProgramata());
    }

    void dusSiIntors()
    {
        // A window closed maximised reopens maximised; unmaximised, it returns to the bounds
        // it had before.
        DepozitMemorie d;
        StarePC::i().urmareste();
        // On the fake, setting the bounds also announces the change, which is what schedules the
        // save. Assigning `f->b` directly, as below, changes the bounds silently.
        f->seteazaLimite(QRectF(300, 200, 1250, 720));
        ceas->avanseaza(std::chrono::milliseconds(800));
        f->maximizeaza();
        // Stands for the size the system gives a maximised window. The save that follows must keep
        // 300, 200, 1250 × 720 as the normal bounds.
        f->b = QRectF(0, 0, 1920, 1040);
        ceas->avanseaza(std::chrono::milliseconds(800));
        QCOMPARE(d.scrieri.size(), 2);

        FereastraFalsa noua; // the next run: the host's position
        StarePC::i().configureaza(&noua, ecrane, ceas);
        asteapta(StarePC::i().restaureazaFereastra());
        // The order matters: the normal bounds go in before the window is maximised.
        QCOMPARE(noua.apeluri, (QStringList {"limite 300,200 1250x720", "maximizeaza"}));
        QCOMPARE(noua.b, QRectF(300, 200, 1250, 720));
        QVERIFY(noua.max);

        // The display it was on is gone: the window stays where the host put it.
        ecrane->z = {QRect(2000, 0, 1920, 1080)};
        FereastraFalsa aTreia;
        StarePC::i().configureaza(&aTreia, ecrane, ceas);
        asteapta(StarePC::i().restaureazaFereastra());
        QCOMPARE(aTreia.b, QRectF(10, 10, 1360, 860));
        QCOMPARE(aTreia.apeluri, (QStringList {"maximizeaza"}));
        // `noua` and `aTreia` are locals, so the singleton is pointed back at the fixture's window
        // before they are destroyed.
        StarePC::i().configureaza(f, ecrane, ceas);
    }

    void mare()
    {
        DepozitMemorie d;
        // With nothing stored the result is an empty string.
        QCOMPARE(asteapta(StarePC::mare()), QString());
        asteapta(StarePC::salveazaMare(QStringLiteral("cam-7")));
        QCOMPARE(asteapta(StarePC::mare()), QStringLiteral("cam-7"));
        // Called without an argument, it removes the key instead of storing empty text under it.
        asteapta(StarePC::salveazaMare());
        QVERIFY(!d.valori.contains(QStringLiteral("pc_mare")));
    }

    void cicluViata()
    {
        QList<CicluViata> stari;
        // The sender is a singleton and the lambda writes to a local list, hence the explicit
        // disconnect at the end of the test.
        auto c = connect(&CicluViataPC::i(), &CicluViataPC::schimbat, this, [&](CicluViata s) { stari << s; });
        CicluViataPC::i().urmareste(f);
        f->arata(); // the first showing is not a return
        f->minimizeaza();
        f->ascunde(); // minimised, then to the tray: still one departure
        f->arata();   // shown while still minimised: not yet back
        f->restaureaza();
        f->ascunde();
        f->arata();
        // The window counts as away while it is minimised or hidden, and a signal is sent only
        // when that changes. Seven calls thus give four signals: minimise, restore, hide and show.
        QCOMPARE(stari, (QList<CicluViata> {CicluViata::hidden, CicluViata::resumed, CicluViata::hidden,
                                            CicluViata::resumed}));
        disconnect(c);
    }

    void primPlan_data()
    {
        QTest::addColumn<bool>("lacat");
        QTest::addColumn<bool>("gata");
        QTest::addColumn<int>("plecatMs"); // -1: never left
        QTest::addColumn<QStringList>("efecte");
        // The order inside each list is checked as well: open routes are closed before the lock,
        // and data is reloaded before the resume signal goes out.
        const QStringList blocare {"rute", "blocheaza"}, reluare {"reincarca", "reia"};
        QTest::newRow("31 s, lacăt") << true << true << 31000 << blocare;
        QTest::newRow("30 s, lacăt") << true << true << 30000 << reluare;
        // One millisecond short of 31 s is still not long enough to lock.
        QTest::newRow("30,999 s, lacăt") << true << true << 30999 << reluare;
        QTest::newRow("10 min, fără lacăt") << false << true << 600000 << reluare;
        // While the session is not ready, a return has no effect, neither locking nor reloading,
        // however long the absence.
        QTest::newRow("10 min, lacăt, nu e gata") << true << false << 600000 << QStringList {};
        QTest::newRow("fără plecare") << true << true << -1 << reluare;
    }
    void primPlan()
    {
        QFETCH(bool, lacat);
        QFETCH(bool, gata);
        QFETCH(int, plecatMs);
        QStringList efecte;
        PrimPlan::Sesiune s;
        s.blocajConfigurat = [&] { return lacat; };
        s.gata = [&] { return gata; };
        s.inchideRutele = [&] { efecte << QStringLiteral("rute"); };
        s.blocheaza = [&] { efecte << QStringLiteral("blocheaza"); };
        s.reimprospateaza = [&] { efecte << QStringLiteral("reincarca"); };
        // Takes the manual clock, so the ten-minute rows take no real time.
        PrimPlan p(s, ceas);
        auto c = connect(&semnalReia(), &SemnalNumar::schimbat, this, [&] { efecte << QStringLiteral("reia"); });

        // Through the window: minimised, then restored after the time away.
        CicluViataPC::i().urmareste(f);
        // `p` is the receiver, so Qt drops this connection when `p` is destroyed, even if a failed
        // check skips the disconnect below.
        auto legatura = connect(&CicluViataPC::i(), &CicluViataPC::schimbat, &p, &PrimPlan::schimbare);
        f->arata();
        if (plecatMs >= 0) {
            f->minimizeaza();
            // The time away is split in two around the second departure. The remainder is taken by
            // subtraction so that an odd value stays exact: 30999 gives 15499 and 15500.
            ceas->avanseaza(std::chrono::milliseconds(plecatMs / 2));
            f->ascunde(); // a second departure does not move the time of the first
            ceas->avanseaza(std::chrono::milliseconds(plecatMs - plecatMs / 2));
            // Still minimised at this point, so this is not yet a return; `restaureaza` completes
            // it.
            f->arata();
            f->restaureaza();
        } else {
            // The window source sends no `resumed` without a departure before it, so this case is
            // handed to `schimbare` directly.
            p.schimbare(CicluViata::resumed);
        }
        QTEST(efecte, "efecte");
        // The departure time is cleared on return in each row, the one that is not ready included,
        // so it cannot be counted towards the next absence.
        QVERIFY(!p.plecatLa());
        disconnect(c);
        disconnect(legatura);
    }

    void pornire()
    {
        DepozitMemorie d;
        d.valori.insert(QStringLiteral("pc_fereastra"), QStringLiteral(R"({"x":100,"y":80,"w":1200,"h":700,"max":true})"));
        QStringList ordine;
        QMainWindow gazda;
        PasiPC pasi;
        pasi.tava = [&]() -> QCoro::Task<> {
            ordine << QStringLiteral("tava");
            co_return;
        };
        pasi.notificari = [&] { ordine << QStringLiteral("notificari"); };
        pasi.aplicatie = [&](QMainWindow* w) { ordine << (w == &gazda ? QStringLiteral("aplicatie") : QStringLiteral("?")); };
        // Returns when the start-up steps are done. The restore and the showing of the window go
        // on in the event loop, hence the `QTRY_COMPARE` for the calls below.
        asteapta(pornesteCu(f, &gazda, pasi));
        QCOMPARE(f->optiuni.marimeMinima, QSize(1100, 680));
        QCOMPARE(f->optiuni.fundal, 0xFF0A0E15u);
        QCOMPARE(f->optiuni.titlu, QStringLiteral("Ostrel Zadeda"));
        QCOMPARE(ordine, (QStringList {"tava", "notificari", "aplicatie"}));
        // Options applied first; the window is shown only once the placement is back.
        QTRY_COMPARE(f->apeluri, (QStringList {"pregateste", "limite 100,80 1200x700", "maximizeaza", "arata",
                                               "focalizeaza"}));
        // The restore's own events lead to one save, of what was restored.
        QVERIFY(StarePC::i().salvareProgramata());
        ceas->avanseaza(std::chrono::milliseconds(800));
        QCOMPARE(d.scrieri.size(), 1);
        // A write is logged as key, equals sign and value, so the part after the first `=` is the
        // JSON. The stored text had no `full`; the save writes it out as false.
        QCOMPARE(harta(d.scrieri.first().section(u'=', 1)),
                 harta(QStringLiteral(R"({"x":100,"y":80,"w":1200,"h":700,"max":true,"full":false})")));
    }

    void pornireCuDepozitLent()
    {
        // The store does not answer (its keyring waits for the user): the window shows after
        // the bounded wait, and the placement still applies when it comes.
        SemnalNumar raspuns;
        DepozitPC::inlocuieste(
            [&](QString) -> QCoro::Task<QString> {
                co_await qCoro(&raspuns, &SemnalNumar::schimbat);
                co_return QStringLiteral(R"({"x":100,"y":80,"w":1200,"h":700,"max":false,"full":false})");
            },
            [](QString, QString) -> QCoro::Task<> { co_return; });
        PasiPC pasi;
        bool radacina = false;
        pasi.aplicatie = [&](QMainWindow*) { radacina = true; };
        // Held, not awaited: the test has to advance the clock while the start-up is still under
        // way. The tray and notification steps are left unset, and the start-up must accept that.
        auto t = pornesteCu(f, nullptr, pasi);
        QVERIFY(radacina); // the root does not wait for the window
        QTRY_VERIFY(ceas->active() > 0); // the window is ready; the wait has begun
        QCOMPARE(f->apeluri, QStringList {"pregateste"});
        // The wait is bounded at 1500 ms: at 1499 the window has only been prepared, and one
        // millisecond later it is shown and focused.
        ceas->avanseaza(std::chrono::milliseconds(1499));
        QCOMPARE(f->apeluri, QStringList {"pregateste"});
        ceas->avanseaza(std::chrono::milliseconds(1));
        QCOMPARE(f->apeluri, (QStringList {"pregateste", "arata", "focalizeaza"}));
        asteapta(std::move(t));
        // The answer comes after the window is already visible, so the bounds are added to the
        // call log after `focalizeaza`.
        raspuns.ridica();
        QTRY_COMPARE(f->apeluri, (QStringList {"pregateste", "arata", "focalizeaza", "limite 100,80 1200x700"}));
        DepozitPC::inlocuieste({}, {});
    }

    void pornireFaraFereastra()
    {
        DepozitMemorie d;
        // Clears reports left by earlier tests, so that the check below can only match one made
        // here.
        Raport::reseteaza();
        QStringList ordine;
        PasiPC pasi;
        pasi.tava = [&]() -> QCoro::Task<> {
            ordine << QStringLiteral("tava");
            co_return;
        };
        pasi.notificari = [&] { ordine << QStringLiteral("notificari"); };
        pasi.aplicatie = [&](QMainWindow*) { ordine << QStringLiteral("aplicatie"); };
        // Makes the window service report itself unavailable, which the start-up must treat as a
        // failure of the window step alone.
        f->disp = false;
        asteapta(pornesteCu(f, nullptr, pasi));
        // The window's failure is reported; notifications and the root still start.
        QVERIFY(raportat(QStringLiteral("PC: pornirea ferestrei")));
        // The tray step is missing from the list: it is skipped along with the window.
        QCOMPARE(ordine, (QStringList {"notificari", "aplicatie"}));
    }

    void ordinePornire()
    {
        DepozitMemorie d;
        QMainWindow fereastra;
        platforma::Servicii servicii;
        platforma::inregistreazaServiciiLinux(servicii, &fereastra);
        platforma::Gazda g;
        g.fereastra = &fereastra;
        g.servicii = &servicii;
        bool radacina = false;
        PasiPC pc;
        pc.aplicatie = [&](QMainWindow*) { radacina = true; };

        PasiPornire pasi = PasiPornire::program(&g, pc);
        QStringList ordine;
        // Wraps a step so that it notes its name and then does its real work. `fost = pas` copies
        // the old function into the closure before `pas` is overwritten; capturing it by reference
        // would make the step call itself without end.
        auto urmarit = [&](std::function<void()>& pas, const char* nume) {
            pas = [&ordine, nume, fost = pas] {
                ordine << QString::fromLatin1(nume);
                // A step may be unset, and calling an empty `std::function` throws.
                if (fost)
                    fost();
            };
        };
        urmarit(pasi.legare, "legare");
        urmarit(pasi.ultimaAtingere, "ultimaAtingere");
        urmarit(pasi.pinOstrel, "pinOstrel");
        urmarit(pasi.hartaCache, "hartaCache");
        urmarit(pasi.eroriCadru, "eroriCadru");
        urmarit(pasi.eroriNeprinse, "eroriNeprinse");
        urmarit(pasi.video, "video");
        urmarit(pasi.serverMkv, "serverMkv");
        urmarit(pasi.pornestePC, "pornestePC");
        ruleazaPornirea(pasi);
        QCOMPARE(ordine, (QStringList {"legare", "ultimaAtingere", "pinOstrel", "hartaCache", "eroriCadru",
                                       "eroriNeprinse", "video", "serverMkv", "pornestePC"}));
        // The video back end is set up and the loopback server bound.
        QVERIFY(!servicii.ia<platforma::Video>()->optiuni().decodoare.isEmpty());
        QVERIFY(EsMkvProxy::port().has_value());
        // Nothing was waited for: the window is shown later, by the event loop.
        QVERIFY(!fereastra.isVisible());
        // The program's minimum size, as far as the display allows (the offscreen one is small).
        QCOMPARE(fereastra.minimumSize(), QSize(1100, 680).boundedTo(QGuiApplication::primaryScreen()->availableGeometry().size()));
        QCOMPARE(fereastra.windowTitle(), QStringLiteral("Ostrel Zadeda"));
        QTRY_VERIFY(fereastra.isVisible());
        QVERIFY(radacina);
        // The core's colour texts follow the phone palette's column.
        ui::temaIntunecata = false;
        QCOMPARE(paleta_nucleu::mut(), ui::kMut());
        QCOMPARE(paleta_nucleu::ambra(), QColor::fromRgba(0xFFD97706));
        ui::temaIntunecata = true;
        QCOMPARE(paleta_nucleu::eroare(), ui::kEroare());

        // Framework errors are reported under the toolkit's name and the library's, and still
        // reach the handler that was there before.
        Raport::reseteaza();
        // Qt Test fails the test if an expected message does not arrive. This line therefore
        // proves that the message still reaches the earlier handler, while `raportat` proves that
        // it was also reported.
        QTest::ignoreMessage(QtCriticalMsg, "conexiune refuzată de proba");
        qCCritical(lcProba, "conexiune refuzată de proba");
        QVERIFY(raportat(QStringLiteral("Qt · qt.proba.retea: conexiune refuzată de proba")));
        qWarning("doar un avertisment");
        // Warnings are not put in the report. `default` is the category Qt gives to messages
        // logged without one.
        QVERIFY(!raportat(QStringLiteral("Qt · default: doar un avertisment")));

        // An exception that escapes a task started without waiting.
        neasteptat([]() -> QCoro::Task<> {
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
            throw std::runtime_error("sarcină căzută");
        }());
        QTRY_VERIFY(raportat(QStringLiteral("neprinsă: sarcină căzută")));

        // One that escaped an event handler, as the host logs it.
        QTest::ignoreMessage(QtCriticalMsg, "handler căzut");
        // The category decides the prefix: this message is reported as `neprinsă`, not under `Qt
        // ·` like the one above.
        QMessageLogger(nullptr, 0, nullptr, categorieNeprinsa).critical("handler căzut");
        QVERIFY(raportat(QStringLiteral("neprinsă: handler căzut")));
        // Both singletons outlive this function, so they are turned away from the local window and
        // services before those are destroyed.
        StarePC::i().configureaza(f, ecrane, ceas);
        CicluViataPC::i().urmareste(nullptr);
    }

    // ---- the window fits the display it is on ----

    void incadrare_data()
    {
        QTest::addColumn<QRectF>("fereastra");
        QTest::addColumn<QList<QRect>>("zone");
        QTest::addColumn<QRect>("zona");
        QTest::addColumn<QRectF>("incadrata");
        const QRect mic(0, 0, 1024, 768), mare(0, 0, 1920, 1040), dreapta(1920, 0, 1024, 738);
        // 1360 × 860 is larger than the display in both directions, so the size is cut to 1024 ×
        // 768 and the corner moves to the origin.
        QTest::newRow("gazda pe 1024 × 768") << QRectF(10, 10, 1360, 860) << QList<QRect> {mic} << mic
                                              << QRectF(0, 0, 1024, 768);
        QTest::newRow("încape") << QRectF(10, 10, 1360, 860) << QList<QRect> {mare} << mare << QRectF(10, 10, 1360, 860);
        // The size fits and is kept; only the position changes. The right edge would be at 1500,
        // so x becomes 1024 − 600 = 424.
        QTest::newRow("ieșită la dreapta") << QRectF(900, 100, 600, 400) << QList<QRect> {mic} << mic
                                           << QRectF(424, 100, 600, 400);
        QTest::newRow("ieșită sus și la stânga") << QRectF(-50, -20, 600, 400) << QList<QRect> {mic} << mic
                                                 << QRectF(0, 0, 600, 400);
        // The window spans x from 1500 to 2860: 420 of its width is on the first display and 940
        // on the second. The second is chosen, and the window is cut to its 1024 × 738.
        QTest::newRow("mai mult pe al doilea ecran") << QRectF(1500, 50, 1360, 860) << QList<QRect> {mare, dreapta}
                                                     << dreapta << QRectF(1920, 0, 1024, 738);
        // Here 920 of the width is on the first display and 440 on the second, so it stays on the
        // first and x becomes 1920 − 1360 = 560.
        QTest::newRow("mai mult pe primul") << QRectF(1000, 50, 1360, 860) << QList<QRect> {mare, dreapta} << mare
                                            << QRectF(560, 50, 1360, 860);
        // The second display ends at 2944 and is the nearer one, so x becomes 2944 − 800 = 2144.
        QTest::newRow("pe niciunul: cel mai apropiat") << QRectF(5000, 100, 800, 600) << QList<QRect> {mare, dreapta}
                                                       << dreapta << QRectF(2144, 100, 800, 600);
        // With no display known there is nothing to fit into: the zone is empty and the bounds
        // come back unchanged.
        QTest::newRow("fără ecrane") << QRectF(10, 10, 1360, 860) << QList<QRect> {} << QRect()
                                     << QRectF(10, 10, 1360, 860);
    }
    void incadrare()
    {
        QFETCH(QRectF, fereastra);
        QFETCH(QList<QRect>, zone);
        QFETCH(QRect, zona);
        QCOMPARE(StarePC::zonaPentru(fereastra, zone), zona);
        QTEST(StarePC::incadrat(fereastra, zona), "incadrata");
        const QSize minima = StarePC::minimaIn(QSize(1100, 680), zona);
        // Width and height are limited separately: on 1024 × 768 the minimum becomes 1024 × 680.
        // An empty zone must leave it alone, since bounding to it would give a size of zero.
        QCOMPARE(minima, zona.isEmpty() ? QSize(1100, 680) : QSize(1100, 680).boundedTo(zona.size()));
    }

    // On a 1024 × 768 display the window opens inside it, with a minimum size that allows it;
    // a placement stored on a larger display comes back inside it too.
    void ecranMic_data()
    {
        QTest::addColumn<QString>("stocat");
        QTest::addColumn<QStringList>("apeluri");
        QTest::newRow("prima pornire") << QString()
                                       << QStringList {"pregateste", "limite 0,0 1024x768", "arata", "focalizeaza"};
        // The window is fitted twice, first as the host placed it and then with the stored
        // placement. The width of 1200 is cut to 1024 and x becomes 0; the height of 700 fits, but
        // 80 + 700 passes 768, so y becomes 68.
        QTest::newRow("salvată pe un ecran mare")
            << R"({"x":100,"y":80,"w":1200,"h":700,"max":false,"full":false})"
            << QStringList {"pregateste", "limite 0,0 1024x768", "limite 0,68 1024x700", "arata", "focalizeaza"};
        QTest::newRow("salvată maximizată") << R"({"x":100,"y":80,"w":1200,"h":700,"max":true,"full":false})"
                                            << QStringList {"pregateste", "limite 0,0 1024x768",
                                                            "limite 0,68 1024x700", "maximizeaza", "arata",
                                                            "focalizeaza"};
    }
    void ecranMic()
    {
        QFETCH(QString, stocat);
        DepozitMemorie d;
        if (!stocat.isEmpty())
            d.valori.insert(QStringLiteral("pc_fereastra"), stocat);
        ecrane->z = {QRect(0, 0, 1024, 768)};
        QMainWindow gazda;
        // The empty steps show that the start-up runs with none of its callbacks set.
        asteapta(pornesteCu(f, &gazda, {}));
        QCOMPARE(f->optiuni.marimeMinima, QSize(1024, 680));
        QTRY_VERIFY(f->apeluri.contains(QStringLiteral("focalizeaza")));
        QTEST(f->apeluri, "apeluri");
        // Holds for each row, since the fake's bounds stay those last set even after it is
        // maximised.
        QVERIFY(QRectF(0, 0, 1024, 768).contains(f->b));
    }

    // Moved to a smaller display, the window's minimum size follows, so that it can still be
    // maximised to it; and back.
    void minimaUrmeazaEcranul()
    {
        ecrane->z = {QRect(0, 0, 1920, 1040), QRect(1920, 0, 1024, 738)};
        StarePC::i().seteazaMinimaDorita(QSize(1100, 680));
        StarePC::i().urmareste();
        // Lies wholly on the second display, 1024 wide, so the minimum width drops to 1024. The
        // clock is not advanced: the minimum follows the event at once, unlike the delayed save.
        f->seteazaLimite(QRectF(2000, 20, 900, 700));
        QCOMPARE(f->minima, QSize(1024, 680));
        f->seteazaLimite(QRectF(100, 20, 1200, 700));
        // The minimum is worked out from the wanted size, not from the last reduced one; otherwise
        // it would stay at 1024 here.
        QCOMPARE(f->minima, QSize(1100, 680));
    }

private:
    // pornestePC over a window service that is not in a registry.
    QCoro::Task<> pornesteCu(platforma::Fereastra* fereastra, QMainWindow* w, PasiPC pasi)
    {
        registru = std::make_unique<platforma::Servicii>();
        platforma::Servicii& s = *registru;
        // The registry takes ownership; the fakes are owned by the test, so each one is
        // wrapped in a forwarding service.
        struct Inert final : platforma::Serviciu {
            platforma::TipServiciu t;
            explicit Inert(platforma::TipServiciu t) : t(t) {}
            platforma::TipServiciu tip() const override { return t; }
            QString nume() const override { return {}; }
            bool disponibil() const override { return false; }
        };
        struct EcraneDe final : platforma::Ecrane {
            platforma::Ecrane* e;
            explicit EcraneDe(platforma::Ecrane* e) : e(e) {}
            bool disponibil() const override { return true; }
            // Forwards on each call and keeps no copy, so a test may change `ecrane->z` later and
            // the start-up sees it.
            QList<QRect> zone() const override { return e->zone(); }
        };
        // Gives each service type exactly one entry, so no lookup in the registry comes up empty.
        for (int i = 0; i < platforma::numarServicii; ++i) {
            const auto t = platforma::TipServiciu(i);
            if (t == platforma::TipServiciu::Ecrane)
                s.inregistreaza(std::make_unique<EcraneDe>(ecrane));
            else if (t == platforma::TipServiciu::Fereastra)
                s.inregistreaza(std::unique_ptr<platforma::Serviciu>(new DelegatFereastra(fereastra)));
            else
                s.inregistreaza(std::make_unique<Inert>(t));
        }
        // `pasi` was taken by value and so lives in this coroutine's frame; a temporary passed by
        // the caller, such as `{}`, does not dangle across the wait.
        co_await pornestePC(&s, w, pasi, ceas);
        // The restore runs after the start-up returned; the registry stays until cleanup.
    }

    // Passes the calls on to the borrowed window, so they land in the log the tests read. The ids
    // from `asculta` are that window's own, which is why `nuMaiAsculta` can hand them back
    // unchanged.
    class DelegatFereastra final : public platforma::Fereastra {
    public:
        explicit DelegatFereastra(platforma::Fereastra* f) : f(f) {}
        bool disponibil() const override { return f->disponibil(); }
        QWidget* fereastra() const override { return f->fereastra(); }
        void pregateste(const Optiuni& o, std::function<void()> g) override { f->pregateste(o, std::move(g)); }
        QRectF limite() const override { return f->limite(); }
        void seteazaLimite(const QRectF& r) override { f->seteazaLimite(r); }
        void seteazaMarimeMinima(QSize m) override { f->seteazaMarimeMinima(m); }
        bool maximizata() const override { return f->maximizata(); }
        void maximizeaza() override { f->maximizeaza(); }
        void demaximizeaza() override { f->demaximizeaza(); }
        bool ecranComplet() const override { return f->ecranComplet(); }
        void seteazaEcranComplet(bool da) override { f->seteazaEcranComplet(da); }
        bool minimizata() const override { return f->minimizata(); }
        void minimizeaza() override { f->minimizeaza(); }
        void restaureaza() override { f->restaureaza(); }
        bool vizibila() const override { return f->vizibila(); }
        void arata() override { f->arata(); }
        void ascunde() override { f->ascunde(); }
        void focalizeaza() override { f->focalizeaza(); }
        void seteazaPrevenireInchidere(bool da) override { f->seteazaPrevenireInchidere(da); }
        bool prevenireInchidere() const override { return f->prevenireInchidere(); }
        void inchide() override { f->inchide(); }
        int asculta(std::function<void(Eveniment)> a) override { return f->asculta(std::move(a)); }
        void nuMaiAsculta(int id) override { f->nuMaiAsculta(id); }

    private:
        platforma::Fereastra* f;
    };
};

// Generates `main` with the application object that the widgets need. The `.moc` include below is
// required because the `Q_OBJECT` class is defined in a source file.
QTEST_MAIN(TestAppPC)
#include "test_app_pc.moc"
