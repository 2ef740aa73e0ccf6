// The live views' tools against the scripted backend, its request log read back: the door
// commands (the sheet's rows, the device and channel of each kind of camera, the reply's
// message or "Gata.", a refusal, a dismissed sheet, the access journal with and without a
// session); the pan-tilt-zoom pad (a hold's back-to-back commands and their bodies, release,
// the slider's ends, a refusal during a hold, a hold cancelled by the window losing the focus
// or the pad being hidden, what each kind of camera offers); the saved positions (empty,
// unreadable and refused lists, recall with its busy state, save, a blank name); and the
// action tiles' states.
#include "backend_folosit.h"
#include "chei_json.h"
#include "fereastra_telefon.h"
#include "ecrane/camera/deschide_usa.h"
#include "ecrane/evenimente/evenimente_screen.h"
#include "ecrane/inlocuitoare/ecrane_altele.h"
#include "media/live/comanda_usa.h"
#include "media/live/pozitii_salvate.h"
#include "media/live/ptz_panou.h"
#include "media/live/rand_lista.h"
#include "media/live/unelte.h"
#include "nucleu/api.h"
#include "nucleu/modele.h"
#include "nucleu/raport.h"
#include "nucleu/setari.h"
#include "nucleu/state.h"
#include "ui/foaie_jos.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "urmarire.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>


namespace {

// The camera's own device and channel. The door rows below expect "nvr-sediu" and 4 wherever the
// intercom gives no usable value of its own.
const QJsonObject kIsup {{"device_id", "nvr-sediu"}, {"canal", 4}, {"share", true}};

// An undefined `interfon` leaves the key out altogether, which is a different input from an empty
// object; usa_data() has a row for each.
std::shared_ptr<Camera> camera(const QStringList& caps, const QJsonValue& interfon = QJsonValue::Undefined)
{
    QJsonObject o {{"id", "cam-1"}, {"nume", "Intrare principală"}, {"isup", kIsup}, {"caps", QJsonArray::fromStringList(caps)}};
    if (!interfon.isUndefined())
        o.insert("interfon", interfon);
    return Camera::fromJson(o);
}

// The keys in the order they are written in the request. A QJsonObject keeps its keys sorted, so
// this list can only be compared with the raw text of the body, never with the parsed one.
const QStringList kCheiPtz {"act", "dispozitiv", "echipament", "actiune", "canal", "ms", "pan", "tilt", "zoom"};

} // namespace

// One backend and one phone window serve every case. The usual path is: script a reply with
// raspunde(), act on the widgets, wait for the effect on screen, then read back with comenzi()
// what was really sent. Replies must be scripted before the action that asks for them, and init()
// brings the window back to its bare first page between cases and data rows.
class TestUnelteLive : public QObject {
    Q_OBJECT

    BackendTest m_backend;
    // Made in initTestCase() only after the backend has started, and released in
    // cleanupTestCase().
    std::unique_ptr<FereastraTelefon> m_t;

    struct Cerere {
        QJsonObject corp;
        // The body as received, kept beside the parsed one because only the text still shows the
        // order of the keys.
        QString text;
        double sosit = 0, raspuns = -1; // on the backend's clock; raspuns -1 before the answer
    };
    // The "comanda" requests of one sub-command (all of them with an empty one), in order.
    QList<Cerere> comenzi(const QString& actiune = {})
    {
        QList<Cerere> r;
        // Each call reads the log anew, so a result is a snapshot: a request arriving later is
        // seen only by calling again, as the QTRY checks do.
        for (const QJsonValue& c : m_backend.jurnal()) {
            const QJsonObject corp = c[QLatin1String("corp")].toObject();
            if (corp.value(QLatin1String("act")) != QLatin1String("comanda"))
                continue;
            if (!actiune.isEmpty() && corp.value(QLatin1String("actiune")).toString() != actiune)
                continue;
            // A request still waiting for its answer has no "raspuns" in the log; the default of
            // -1 keeps it apart from a real time.
            r.append({corp, c[QLatin1String("text")].toString(), c[QLatin1String("sosit")].toDouble(),
                      c[QLatin1String("raspuns")].toDouble(-1)});
        }
        return r;
    }
    // Scripts the reply to one sub-command. The filter on "actiune" is needed because every device
    // command shares the act "comanda"; without it a reply meant for one would also match the
    // others. `extra` carries further options such as "intarziere" (a delay in seconds) or "ori"
    // (how many times the reply is used), and a "chei" passed in it is overwritten here.
    bool raspunde(const QString& actiune, int status, const QJsonObject& corp, QJsonObject extra = {})
    {
        extra.insert(QStringLiteral("chei"), QJsonObject{{"actiune", actiune}});
        return m_backend.raspunde(QStringLiteral("comanda"), status, corp, extra);
    }
    // Waits for the page plus one route with the transition finished, since clicks during the
    // slide could miss their target. Returns null on a timeout, or when the top route is something
    // other than a sheet, so callers check it before use.
    ui::FoaieJos* foaieDeschisa()
    {
        if (!QTest::qWaitFor([&] { return m_t->nav->numarRute() == 2 && !m_t->nav->inTranzitie(); }, 5000))
            return nullptr;
        return qobject_cast<ui::FoaieJos*>(m_t->nav->rutaSus());
    }
    // True once only the first page is left and the closing transition is over; the page itself
    // counts as one route.
    bool faraRute()
    {
        return QTest::qWaitFor([&] { return m_t->nav->numarRute() == 1 && !m_t->nav->inTranzitie(); }, 5000);
    }
    // A pad for `cam` on the first page, laid out and shown.
    PtzPanou* panou(std::shared_ptr<Camera> cam)
    {
        // The page owns the pad, so a case may return early without deleting it; init() removes
        // whatever is left.
        auto* p = new PtzPanou(std::move(cam), m_t->pagina);
        p->setGeometry(0, 200, 420, 240);
        p->show();
        return p;
    }
    // Holds the pad's button `nume` down with the mouse, through the window.
    void apasa(PtzPanou* p, const QString& nume)
    {
        // The buttons are found by object name, such as "dreapta" or "sus". A failed check here
        // returns from this helper only, and the calling case goes on.
        auto* b = p->findChild<Apasa_*>(nume);
        QVERIFY(b);
        // The event is sent to the native window, so the position has to be in window coordinates:
        // the button's centre is mapped up to the window first.
        QTest::mousePress(m_t->fereastra->windowHandle(), Qt::LeftButton, {}, b->mapTo(m_t->fereastra, b->rect().center()));
        QVERIFY(b->tinut());
    }
    void elibereaza(PtzPanou* p, const QString& nume)
    {
        // When the button does not exist the release still goes out, at (1, 1), so that the window
        // does not keep the left button as pressed.
        auto* b = p->findChild<Apasa_*>(nume);
        QTest::mouseRelease(m_t->fereastra->windowHandle(), Qt::LeftButton, {},
                            b ? b->mapTo(m_t->fereastra, b->rect().center()) : QPoint(1, 1));
    }
    // The sheet of saved positions opened from a pad's pill.
    PozitiiSalvate_* deschidePozitii(PtzPanou* p)
    {
        // Null when the camera offers no pill, when the sheet does not open in time, or when it
        // holds no list of positions. The list itself may still be loading on return.
        auto* pastila = p->findChild<Pastila*>(QStringLiteral("pozitii"));
        if (!pastila)
            return nullptr;
        QTest::mouseClick(pastila, Qt::LeftButton);
        ui::FoaieJos* f = foaieDeschisa();
        return f ? f->foaie()->findChild<PozitiiSalvate_*>() : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(pornesteBackendulEcranelor(m_backend));

        m_t = std::make_unique<FereastraTelefon>();
        QVERIFY(m_t->arata());
    }
    void cleanupTestCase() { m_t.reset(); }
    void init()
    {
        // Closes sheets and dialogs a failed case left open; the waits below count routes and
        // would otherwise start from the wrong number.
        m_t->nav->inchideTotPestePrima(false);
        // findChildren() returns a list of its own, so deleting the pads does not disturb the
        // loop. A leftover pad could also answer findChild() in place of the new one or go on
        // sending commands.
        for (PtzPanou* p : m_t->pagina->findChildren<PtzPanou*>())
            delete p;
        // A hold is cancelled when the window loses the focus, and ptzAnulat() gives the focus to
        // another window. The pad cases therefore need this window active before they press.
        m_t->fereastra->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_t->fereastra));
        // Comes last, once the old pads are gone, because the cases count requests from the start
        // of the log.
        QVERIFY(m_backend.goleste());
    }

    // ---- door ---------------------------------------------------------------------------

    void usa_data()
    {
        QTest::addColumn<QJsonValue>("interfon");
        QTest::addColumn<QString>("cod");
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("echipament");
        QTest::addColumn<int>("canal");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("eroare");
        // An intercom with its own device and channel. Both differ from the camera's "nvr-sediu"
        // and 4, so the request shows which source was used.
        const QJsonObject usa {{"id", "int-1"}, {"device_id", "term-poarta"}, {"canal", 2}};
        QTest::newRow("interfon cu usa si canal") << QJsonValue(usa) << "open" << 200
                                                  << QJsonObject{{"ok", true}, {"mesaj", "Ușa s-a deschis."}}
                                                  << "term-poarta" << 2 << "Ușa s-a deschis." << false;
        // Without an intercom both values come from the camera, and a reply with no "mesaj" is
        // shown as "Gata.".
        QTest::newRow("fara interfon") << QJsonValue(QJsonValue::Undefined) << "alwaysOpen" << 200
                                       << QJsonObject{{"ok", true}} << "nvr-sediu" << 4 << "Gata." << false;
        // The device and the channel fall back separately. The channel here is the string "2", not
        // a number, so the camera's 4 is sent while the device is still the intercom's.
        QTest::newRow("canal care nu e intreg")
            << QJsonValue(QJsonObject{{"device_id", "term-poarta"}, {"canal", "2"}}) << "alwaysClose" << 200
            << QJsonObject{{"ok", true}, {"mesaj", "Ușa rămâne încuiată."}} << "term-poarta" << 4
            << "Ușa rămâne încuiată." << false;
        // An empty object behaves like a missing intercom. The extra "gata" in the reply does not
        // change the message.
        QTest::newRow("interfon gol") << QJsonValue(QJsonObject{}) << "resume" << 200
                                      << QJsonObject{{"ok", true}, {"gata", true}} << "nvr-sediu" << 4 << "Gata." << false;
        // The text in "eroare" is shown as it came and marked as an error.
        QTest::newRow("refuzat") << QJsonValue(usa) << "open" << 409
                                 << QJsonObject{{"ok", false}, {"eroare", "Terminalul nu răspunde."}} << "term-poarta" << 2
                                 << "Terminalul nu răspunde." << true;
        // The HTTP status alone does not decide: a 200 with "ok" false is a failure too, and with
        // no "eroare" text to show it becomes "Eroare.".
        QTest::newRow("ok fals") << QJsonValue(usa) << "open" << 200 << QJsonObject{{"ok", false}, {"gata", false}}
                                 << "term-poarta" << 2 << "Eroare." << true;
    }
    void usa()
    {
        QFETCH(QJsonValue, interfon);
        QFETCH(QString, cod);
        QFETCH(int, status);
        QFETCH(QJsonObject, raspuns);
        QFETCH(QString, echipament);
        QFETCH(int, canal);
        QFETCH(QString, mesaj);
        QFETCH(bool, eroare);
        QVERIFY(raspunde(QStringLiteral("usa_comanda"), status, raspuns));
        // The spy is connected before the sheet opens, so that no message can be missed.
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        auto r = urmareste(deschideUsa(m_t->pagina, camera({"usa"}, interfon)));

        // The sheet: its title, then the five rows in order.
        ui::FoaieJos* f = foaieDeschisa();
        QVERIFY(f);
        auto* titlu = f->foaie()->findChild<QLabel*>(QStringLiteral("titlu"));
        QVERIFY(titlu);
        QCOMPARE(titlu->text(), QStringLiteral("Ușa · Intrare principală"));
        QStringList titluri, subtitluri;
        for (RandLista* x : f->foaie()->findChildren<RandLista*>()) {
            titluri << x->titlu();
            subtitluri << x->subtitlu();
        }
        QCOMPARE(titluri, (QStringList{"Deschide", "Ține deschisă", "Ține încuiată", "Normal", "Jurnal acces"}));
        QCOMPARE(subtitluri, (QStringList{"O singură dată, apoi se închide singură", "Rămâne deschisă până o readuci la normal",
                                          "Nu se deschide nici cu cardul / fața", "Revine la funcționarea obișnuită",
                                          "Cine a intrat și când, cu poze"}));
        // The rows are named "usa_" plus the command code, so the code in the table picks the row
        // to click and is also the "cmd" expected in the request.
        auto* rand = f->foaie()->findChild<RandLista*>(QStringLiteral("usa_") + cod);
        QVERIFY(rand);
        QTest::mouseClick(rand, Qt::LeftButton);

        // The task ends only after the backend has replied, which is why the request can be read
        // from the log below without waiting again.
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 10000);
        QVERIFY(faraRute());
        QTRY_COMPARE_WITH_TIMEOUT(afisate.size(), 1, 5000);
        QCOMPARE(afisate[0][0].toString(), mesaj);
        QCOMPARE(afisate[0][1].toBool(), eroare);
        // Read without a filter on purpose: a second device command of any kind would fail the
        // count.
        const QList<Cerere> c = comenzi();
        QCOMPARE(c.size(), 1);
        QCOMPARE(c[0].corp.value("echipament"), QJsonValue(echipament));
        QCOMPARE(c[0].corp.value("canal"), QJsonValue(canal));
        QCOMPARE(c[0].corp.value("actiune"), QJsonValue("usa_comanda"));
        QCOMPARE(c[0].corp.value("cmd"), QJsonValue(cod));
        // The key order is part of the check, so reordering the fields in the client breaks this
        // case even though the values stay the same.
        QCOMPARE(cheiInOrdine(c[0].text), (QStringList{"act", "dispozitiv", "echipament", "actiune", "cmd", "canal"}));
    }

    // A dismissed sheet sends nothing and shows nothing.
    void usaRenuntata()
    {
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        auto r = urmareste(deschideUsa(m_t->pagina, camera({"usa"})));
        ui::FoaieJos* f = foaieDeschisa();
        QVERIFY(f);
        QVERIFY(QApplication::focusWidget());
        // Escape goes to whichever widget has the focus, as a key press by the user would, so this
        // also requires the open sheet to have taken the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
        QVERIFY(faraRute());
        // Gives a late message or request a moment to show up before checking that there is none.
        QTest::qWait(50);
        QVERIFY(afisate.isEmpty());
        QVERIFY(comenzi().isEmpty());
    }

    // "Jurnal acces" never leaves the client: with a session it opens the event list of the
    // camera's device and waits for it; without one it does nothing.
    void jurnal_data()
    {
        QTest::addColumn<bool>("sesiune");
        QTest::newRow("cu sesiune") << true;
        QTest::newRow("fara sesiune") << false;
    }
    void jurnal()
    {
        QFETCH(bool, sesiune);
        // Creating the state makes it the current session and destroying it at the end of the case
        // ends that session. The check on AppState::curent() below confirms both, including that
        // the row without a session did not inherit the one before it.
        std::unique_ptr<AppState> stare;
        if (sesiune)
            stare = std::make_unique<AppState>();
        QCOMPARE(AppState::curent() != nullptr, sesiune);
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        const QJsonObject usa {{"id", "int-1"}, {"device_id", "term-poarta"}, {"canal", 2}};
        auto r = urmareste(deschideUsa(m_t->pagina, camera({"usa"}, usa)));
        ui::FoaieJos* f = foaieDeschisa();
        QVERIFY(f);
        QTest::mouseClick(f->foaie()->findChild<RandLista*>(QStringLiteral("usa_jurnal")), Qt::LeftButton);
        if (!sesiune) {
            QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
            QVERIFY(faraRute());
        } else {
            // The event list takes the place of the sheet, so the number of routes is 2 before and
            // after. Only the type of the top page tells that the change has happened.
            QVERIFY(QTest::qWaitFor([&] { return m_t->nav->numarRute() == 2 && !m_t->nav->inTranzitie()
                                                 && qobject_cast<EvenimenteScreen*>(m_t->nav->paginaSus()); }, 5000));
            auto* pagina = qobject_cast<EvenimenteScreen*>(m_t->nav->paginaSus());
            const ArgumenteEvenimente& a = pagina->argumente();
            QCOMPARE(a.stare, stare.get());
            QCOMPARE(a.clase, (QStringList{"acces", "apel"}));
            QCOMPARE(a.echipament, QStringLiteral("nvr-sediu")); // the camera's device, not the door's
            QVERIFY(a.camera.isEmpty());
            QCOMPARE(a.titlu, QStringLiteral("Jurnal acces · Intrare principală"));
            QVERIFY(!a.cautareVehicul);
            QVERIFY(a.textCautare.isEmpty());
            QCOMPARE(pagina->titlu()->text(), a.titlu);
            QTest::qWait(50);
            QVERIFY(!r->gata); // it waits for the page
            // Closing the page is what lets the door task finish; until then it stays pending.
            ui::Navigator::inchide(pagina);
            QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
        }
        QVERIFY(afisate.isEmpty());
        QVERIFY(comenzi().isEmpty());
    }

    // The table of other subsystems' screens: stand-ins by default, keeping their arguments;
    // a registered maker replaces one, an empty one puts the stand-in back.
    void ecraneAlteleInlocuibile()
    {
        // The table is shared by the whole program, so a maker set here would stay for the later
        // cases. That is why the empty one is put back below.
        EcraneAltele& t = ecraneAltele();
        QVERIFY(!t.evenimente.inlocuit());
        // A maker hands over a widget without a parent, and the caller has to delete it.
        std::unique_ptr<QWidget> implicit(t.evenimente({.titlu = QStringLiteral("Numere citite · Parcare"), .cautareVehicul = true}));
        auto* e = qobject_cast<EvenimenteScreen*>(implicit.get());
        QVERIFY(e);
        QVERIFY(e->argumente().cautareVehicul);
        QCOMPARE(e->titlu()->text(), QStringLiteral("Numere citite · Parcare"));
        ArgumenteEvenimente primit;
        // The lambda writes to the local `primit` by reference, so it must not stay in the table
        // after this case.
        t.evenimente.inlocuieste([&](const ArgumenteEvenimente& a) {
            primit = a;
            return new QLabel(QStringLiteral("real"));
        });
        std::unique_ptr<QWidget> inlocuit(t.evenimente({.clase = {"vehicul"}}));
        QVERIFY(qobject_cast<QLabel*>(inlocuit.get()));
        QCOMPARE(primit.clase, QStringList{"vehicul"});
        t.evenimente.inlocuieste({});
        std::unique_ptr<QWidget> inapoi(t.evenimente({}));
        QVERIFY(qobject_cast<EvenimenteScreen*>(inapoi.get()));
        // The other makers are only checked for giving a page from plain arguments; the array is
        // built first, so all four widgets exist before the first is deleted.
        for (QWidget* w : {t.setariCamera(camera({})), t.fete(QStringLiteral("term-1"), QStringLiteral("Poartă")),
                           t.programArmare(QStringLiteral("alarma-1"), QStringLiteral("Centrală")),
                           t.module(QStringLiteral("anpr"))}) {
            QVERIFY(qobject_cast<ui::Pagina*>(w));
            delete w;
        }
    }

    // ---- pan-tilt-zoom ------------------------------------------------------------------

    // Holding right while each reply takes 50 ms: one command after the other, each the same
    // 700 ms movement, never two at once; nothing after the release but the one in flight.
    void ptzTinut()
    {
        // The 50 ms delay makes overlapping visible: a client that did not wait for the reply
        // would have its next request logged before the previous answer.
        QVERIFY(raspunde(QStringLiteral("ptz"), 200, QJsonObject{{"ok", true}}, {{"intarziere", 0.05}}));
        PtzPanou* p = panou(camera({"ptz"}));
        apasa(p, QStringLiteral("dreapta"));
        // Held until a dozen commands went, however long a loaded machine takes for them.
        QTRY_VERIFY_WITH_TIMEOUT(comenzi(QStringLiteral("ptz")).size() >= 12, 60000);
        elibereaza(p, QStringLiteral("dreapta"));
        // Read after the release, so it covers what was sent during the hold. One more is allowed
        // below because a command already on its way may not have reached the log yet.
        const int laEliberare = comenzi(QStringLiteral("ptz")).size(); // the client waits while the log is read
        QTest::qWait(600);
        // Only its own: a screen an earlier case made may still be reading its terminal.
        const QList<Cerere> c = comenzi(QStringLiteral("ptz"));
        QVERIFY2(c.size() <= laEliberare + 1, qPrintable(QStringLiteral("%1 / %2").arg(c.size()).arg(laEliberare)));
        // Back to back: each arrived after the answer to the one before had started to leave.
        for (qsizetype i = 1; i < c.size(); ++i)
            QVERIFY2(c[i - 1].raspuns >= 0 && c[i].sosit >= c[i - 1].raspuns,
                     qPrintable(QStringLiteral("%1: %2 < %3").arg(i).arg(c[i].sosit).arg(c[i - 1].raspuns)));
        // The movement stays the same through the hold. The slider is at its starting 60, which
        // gives a pan of 55, and the two other axes are sent as explicit zeros rather than left
        // out.
        for (const Cerere& x : c) {
            QCOMPARE(cheiInOrdine(x.text), kCheiPtz);
            QCOMPARE(x.corp.value("echipament"), QJsonValue("nvr-sediu"));
            QCOMPARE(x.corp.value("actiune"), QJsonValue("ptz"));
            QCOMPARE(x.corp.value("canal"), QJsonValue(4));
            QCOMPARE(x.corp.value("ms"), QJsonValue(700));
            QCOMPARE(x.corp.value("pan"), QJsonValue(55));
            QCOMPARE(x.corp.value("tilt"), QJsonValue(0));
            QCOMPARE(x.corp.value("zoom"), QJsonValue(0));
        }
    }

    void viteza_data()
    {
        QTest::addColumn<int>("glisor");
        QTest::addColumn<QString>("buton");
        QTest::addColumn<int>("pan");
        QTest::addColumn<int>("tilt");
        QTest::addColumn<int>("zoom");
        // Right, up and zoom in are positive; left, down and zoom out are negative. The expected
        // sizes all lie on 22 + 0.55 × slider, rounded: 10 gives 27.5 and so 28, 60 gives 55, and
        // 100 gives 77.
        QTest::newRow("cel mai jos, dreapta") << 10 << "dreapta" << 28 << 0 << 0;
        QTest::newRow("cel mai sus, sus") << 100 << "sus" << 0 << 77 << 0;
        QTest::newRow("cel mai sus, micsoreaza") << 100 << "micsoreaza" << 0 << 0 << -77;
        // -1 means that the slider is not touched, so these rows test the speed a fresh pad starts
        // with.
        QTest::newRow("la inceput, stanga") << -1 << "stanga" << -55 << 0 << 0;
        QTest::newRow("la inceput, jos") << -1 << "jos" << 0 << -55 << 0;
        QTest::newRow("la inceput, mareste") << -1 << "mareste" << 0 << 0 << 55;
    }
    void viteza()
    {
        QFETCH(int, glisor);
        QFETCH(QString, buton);
        QFETCH(int, pan);
        QFETCH(int, tilt);
        QFETCH(int, zoom);
        QVERIFY(raspunde(QStringLiteral("ptz"), 200, QJsonObject{{"ok", true}}, {{"intarziere", 0.05}}));
        PtzPanou* p = panou(camera({"ptz"}));
        // Checked in every row, because the rows with -1 rest on this starting value.
        QCOMPARE(p->glisor()->value(), 60);
        if (glisor > 0)
            p->glisor()->setValue(glisor);
        apasa(p, buton);
        QTRY_VERIFY_WITH_TIMEOUT(!comenzi().isEmpty(), 5000);
        elibereaza(p, buton);
        // The hold may have sent more than one command before the release; the first is enough, as
        // the speed does not change meanwhile.
        const Cerere c = comenzi().constFirst();
        QCOMPARE(c.corp.value("pan"), QJsonValue(pan));
        QCOMPARE(c.corp.value("tilt"), QJsonValue(tilt));
        QCOMPARE(c.corp.value("zoom"), QJsonValue(zoom));
        // Lets a command still in flight end before init() empties the log for the next row.
        QTest::qWait(200);
    }

    // A refusal during a hold: one message, and no more commands although the button is held.
    void ptzRefuzat()
    {
        QVERIFY(raspunde(QStringLiteral("ptz"), 409, QJsonObject{{"ok", false}, {"eroare", "Camera nu se poate mișca acum."}}));
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        PtzPanou* p = panou(camera({"ptz"}));
        apasa(p, QStringLiteral("sus"));
        // Longer than one 700 ms movement, so a hold that went on after the refusal would have
        // sent a second command by now.
        QTest::qWait(1000);
        // Shows that the commands stopped because of the refusal and not because the button came
        // up.
        QVERIFY(p->findChild<Apasa_*>(QStringLiteral("sus"))->tinut());
        QCOMPARE(comenzi().size(), 1);
        QCOMPARE(afisate.size(), 1);
        QCOMPARE(afisate[0][0].toString(), QStringLiteral("Camera nu se poate mișca acum."));
        QVERIFY(afisate[0][1].toBool());
        elibereaza(p, QStringLiteral("sus"));
    }

    // A hold ends when the window loses the focus, the pad is hidden or goes, though the
    // mouse button was never released.
    void ptzAnulat_data()
    {
        QTest::addColumn<QString>("cum");
        QTest::newRow("fereastra pierde focusul") << "focus";
        QTest::newRow("panoul ascuns") << "ascuns";
        QTest::newRow("panoul sters") << "sters";
    }
    void ptzAnulat()
    {
        QFETCH(QString, cum);
        QVERIFY(raspunde(QStringLiteral("ptz"), 200, QJsonObject{{"ok", true}}, {{"intarziere", 0.05}}));
        // A QPointer, because the "sters" row deletes the pad and the check further down must
        // notice that it is gone.
        QPointer<PtzPanou> p = panou(camera({"ptz"}));
        apasa(p, QStringLiteral("stanga"));
        // Three commands show that the hold is really repeating before it is cut off.
        QTRY_VERIFY_WITH_TIMEOUT(comenzi().size() >= 3, 5000);
        QWidget alta;
        alta.resize(200, 100);
        if (cum == u"focus") {
            alta.show();
            alta.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&alta));
        } else if (cum == u"ascuns") {
            p->hide();
        } else {
            delete p.data();
        }
        // The count at the moment of cancelling. As in ptzTinut(), one command already on its way
        // may still be added to it.
        const int laAnulare = comenzi().size();
        if (p)
            QVERIFY(!p->findChild<Apasa_*>(QStringLiteral("stanga"))->tinut());
        // At 50 ms a reply, a hold that was still running would send several commands in this
        // time, well over the one allowed.
        QTest::qWait(500);
        QVERIFY2(comenzi().size() <= laAnulare + 1, qPrintable(QStringLiteral("%1 / %2").arg(comenzi().size()).arg(laAnulare)));
        // The left button was pressed and never released. The release goes to a corner of the
        // window because the pad's button may no longer exist, and it keeps the pressed state out
        // of the next case.
        QTest::mouseRelease(m_t->fereastra->windowHandle(), Qt::LeftButton, {}, QPoint(1, 1));
    }

    // What the pad offers: everything without "ptz_f"; with it, only what the camera lists.
    void poate_data()
    {
        QTest::addColumn<QStringList>("caps");
        QTest::addColumn<bool>("sageti");
        QTest::addColumn<bool>("zoom");
        QTest::addColumn<bool>("pozitii");
        // "ptz_f" is what switches the filtering on: without it, missing capabilities do not hide
        // anything.
        QTest::newRow("fara ptz_f") << QStringList{"ptz"} << true << true << true;
        QTest::newRow("ptz_f doar zoom") << QStringList{"ptz", "ptz_f", "ptz_zoom"} << false << true << false;
        QTest::newRow("ptz_f, miscare si pozitii") << QStringList{"ptz", "ptz_f", "ptz_pt", "ptz_presete"} << true << false
                                                   << true;
        // With "ptz_f" and nothing else listed, no buttons and no pill are left, but the slider
        // and its label are still expected below.
        QTest::newRow("ptz_f fara nimic") << QStringList{"ptz", "ptz_f"} << false << false << false;
    }
    void poate()
    {
        QFETCH(QStringList, caps);
        QFETCH(bool, sageti);
        QFETCH(bool, zoom);
        QFETCH(bool, pozitii);
        PtzPanou* p = panou(camera(caps));
        QCOMPARE(p->poate(QStringLiteral("ptz_pt")), sageti);
        QCOMPARE(p->poate(QStringLiteral("ptz_zoom")), zoom);
        QCOMPARE(p->poate(QStringLiteral("ptz_presete")), pozitii);
        // The buttons must not exist at all when they are not offered; findChild() would also find
        // a hidden one.
        for (const char* n : {"sus", "stanga", "dreapta", "jos"})
            QCOMPARE(p->findChild<Apasa_*>(QString::fromLatin1(n)) != nullptr, sageti);
        auto* mareste = p->findChild<Apasa_*>(QStringLiteral("mareste"));
        auto* micsoreaza = p->findChild<Apasa_*>(QStringLiteral("micsoreaza"));
        QCOMPARE(mareste != nullptr, zoom);
        QCOMPARE(micsoreaza != nullptr, zoom);
        if (zoom) {
            QCOMPARE(mareste->toolTip(), QStringLiteral("Mărește"));
            QCOMPARE(micsoreaza->toolTip(), QStringLiteral("Micșorează"));
        }
        auto* pastila = p->findChild<Pastila*>(QStringLiteral("pozitii"));
        QCOMPARE(pastila != nullptr, pozitii);
        if (pastila)
            QCOMPARE(pastila->eticheta(), QStringLiteral("Poziții salvate"));
        QVERIFY(p->glisor());
        QCOMPARE(p->findChild<QLabel*>(QStringLiteral("vitezaEticheta"))->text(), QStringLiteral("Viteză"));
    }

    // ---- saved positions ----------------------------------------------------------------

    void pozitiiCitite_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QStringList>("nume");
        QTest::addColumn<QString>("text"); // the empty or error text; "" with rows
        // A reply without "mesaj" counts as an empty list, not as an error.
        QTest::newRow("mesaj lipsa") << 200 << QJsonObject{{"ok", true}} << QStringList{} << PozitiiSalvate_::textGol;
        QTest::newRow("lista goala") << 200 << QJsonObject{{"ok", true}, {"mesaj", "[]"}} << QStringList{}
                                     << PozitiiSalvate_::textGol;
        QTest::newRow("doua pozitii") << 200
                                      << QJsonObject{{"ok", true}, {"mesaj", R"([{"id":3,"nume":"Poartă"},{"id":9,"nume":"Curte"}])"}}
                                      << QStringList{"Poartă", "Curte"} << "";
        // The text is not JSON, so the client's own error text is shown instead of the reply.
        QTest::newRow("nu e o lista") << 200 << QJsonObject{{"ok", true}, {"mesaj", "Poartă, Curte"}} << QStringList{}
                                      << "Nu am putut citi pozițiile camerei.";
        // One bad element spoils the whole list: the valid first entry must not appear as a row.
        QTest::newRow("element care nu e obiect") << 200 << QJsonObject{{"ok", true}, {"mesaj", R"([{"id":3,"nume":"A"},"B"])"}}
                                                  << QStringList{} << "Nu am putut citi pozițiile camerei.";
        // A refusal shows the backend's own text, unlike the two unreadable lists above.
        QTest::newRow("refuzat") << 403 << QJsonObject{{"ok", false}, {"eroare", "Nu ai dreptul de a mișca această cameră."}}
                                 << QStringList{} << "Nu ai dreptul de a mișca această cameră.";
    }
    void pozitiiCitite()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, raspuns);
        QFETCH(QStringList, nume);
        QFETCH(QString, text);
        // The second of delay holds the list back while the sheet slides in, so the loading state
        // can still be seen by the checks below.
        QVERIFY(raspunde(QStringLiteral("ptz_presete"), status, raspuns, {{"intarziere", 1.0}}));
        PtzPanou* p = panou(camera({"ptz"}));
        QPointer<PozitiiSalvate_> s = deschidePozitii(p);
        QVERIFY(s);
        // A spinner and no save button until the list comes.
        QVERIFY(s->findChild<QWidget*>(QStringLiteral("incarcare")));
        QVERIFY(s->butonSalveaza()->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(s->pozitii() || s->eroare(), 5000);
        QStringList randuri;
        for (RandLista* r : s->randuri())
            randuri << r->titlu();
        QCOMPARE(randuri, nume);
        // Told from the wording: the error texts in the table begin with "Nu ". A new error row
        // that begins otherwise would be looked for under the name "gol" and needs a change here.
        const bool eroare = text.startsWith(u"Nu ");
        if (!text.isEmpty()) {
            auto* t = s->findChild<ui::TextSpatiat*>(eroare ? QStringLiteral("eroare") : QStringLiteral("gol"));
            QVERIFY(t);
            QCOMPARE(t->text(), text);
        }
        // An empty list still allows saving a first position; only a failed read keeps the button
        // hidden.
        QCOMPARE(s->butonSalveaza()->isHidden(), eroare);
        QCOMPARE(s->findChild<QLabel*>(QStringLiteral("titlu"))->text(), QStringLiteral("Poziții salvate"));
        const QList<Cerere> c = comenzi(QStringLiteral("ptz_presete"));
        QCOMPARE(c.size(), 1);
        QCOMPARE(cheiInOrdine(c[0].text), (QStringList{"act", "dispozitiv", "echipament", "actiune", "canal"}));
        QCOMPARE(c[0].corp.value("canal"), QJsonValue(4));
    }

    // A recall: while it runs the other rows and the save button are disabled and its row
    // spins; the sheet closes when the camera has the position. A refusal re-enables them.
    void pozitieChemata_data()
    {
        QTest::addColumn<bool>("refuzat");
        QTest::newRow("reusit") << false;
        QTest::newRow("refuzat") << true;
    }
    void pozitieChemata()
    {
        QFETCH(bool, refuzat);
        // The second id is a string among numbers. It is the one recalled below, to show that the
        // client sends it back as "9" and not as 9.
        QVERIFY(raspunde(QStringLiteral("ptz_presete"), 200,
                         QJsonObject{{"ok", true}, {"mesaj", R"([{"id":3,"nume":"Poartă"},{"id":"9","nume":"Curte"},{"id":12,"nume":"Rampă"}])"}}));
        // The 0.6 s delay keeps the recall running while the busy state is checked.
        QVERIFY(raspunde(QStringLiteral("ptz_preset"), refuzat ? 409 : 200,
                         refuzat ? QJsonObject{{"ok", false}, {"eroare", "Poziția nu mai există."}} : QJsonObject{{"ok", true}},
                         {{"intarziere", 0.6}}));
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        PtzPanou* p = panou(camera({"ptz"}));
        QPointer<PozitiiSalvate_> s = deschidePozitii(p);
        QVERIFY(s);
        QTRY_COMPARE_WITH_TIMEOUT(s->randuri().size(), 3, 5000);
        QTest::mouseClick(s->randuri()[1], Qt::LeftButton);
        // The index of the row being recalled, counted from 0. It is read straight after the
        // click, so it has to be set before the reply arrives.
        QCOMPARE(s->inLucru(), std::optional<int>(1));
        const QList<RandLista*> r = s->randuri();
        QVERIFY(!r[0]->isEnabled() && !r[1]->isEnabled() && !r[2]->isEnabled());
        QVERIFY(r[1]->ocupat() && !r[0]->ocupat() && !r[2]->ocupat());
        QVERIFY(!s->butonSalveaza()->isEnabled());
        QTest::mouseClick(r[2], Qt::LeftButton); // disabled: nothing
        QTRY_COMPARE_WITH_TIMEOUT(comenzi(QStringLiteral("ptz_preset")).size(), 1, 5000);
        const Cerere c = comenzi(QStringLiteral("ptz_preset")).constFirst();
        QCOMPARE(c.corp.value("preset"), QJsonValue("9")); // the id as the camera sent it
        QCOMPARE(cheiInOrdine(c.text), (QStringList{"act", "dispozitiv", "echipament", "actiune", "canal", "preset"}));
        if (!refuzat) {
            QVERIFY(faraRute());
            // The list widget is destroyed together with its sheet, which clears the QPointer.
            QVERIFY(!s);
            QVERIFY(afisate.isEmpty());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(afisate.size(), 1, 5000);
            QCOMPARE(afisate[0][0].toString(), QStringLiteral("Poziția nu mai există."));
            QVERIFY(afisate[0][1].toBool());
            QVERIFY(s);
            // After a refusal the sheet stays open and is usable again, so another position can be
            // tried.
            QCOMPARE(s->inLucru(), std::nullopt);
            for (RandLista* x : s->randuri())
                QVERIFY(x->isEnabled() && !x->ocupat());
            QVERIFY(s->butonSalveaza()->isEnabled());
        }
        // Checked in both outcomes: the click on the disabled third row must not have led to a
        // second recall, even a delayed one.
        QCOMPARE(comenzi(QStringLiteral("ptz_preset")).size(), 1);
    }

    // Saving: the prompt (at most 20 characters, "Salvează"), the trimmed name sent, the list
    // read again and the message; a name of spaces sends nothing.
    void salveaza_data()
    {
        QTest::addColumn<QString>("scris");
        QTest::addColumn<QString>("trimis"); // "" when nothing may be sent
        QTest::newRow("nume") << "  Poartă  " << "Poartă";
        QTest::newRow("spatii") << "    " << "";
        // The field keeps the first 20 characters, "Rampa de descărcare " with its trailing space.
        // Trimming comes after the cut, so 19 characters are sent.
        QTest::newRow("prea lung") << "Rampa de descărcare din spate" << "Rampa de descărcare ";
    }
    void salveaza()
    {
        QFETCH(QString, scris);
        QFETCH(QString, trimis);
        // Used once, for the read when the sheet opens. The read after saving then gets the next
        // reply, with the new position in it, so the single row at the end proves that the list
        // was fetched again.
        QVERIFY(raspunde(QStringLiteral("ptz_presete"), 200, QJsonObject{{"ok", true}, {"mesaj", "[]"}}, {{"ori", 1}}));
        QVERIFY(raspunde(QStringLiteral("ptz_presete"), 200,
                         QJsonObject{{"ok", true}, {"mesaj", QStringLiteral(R"([{"id":1,"nume":"%1"}])").arg(trimis.trimmed())}}));
        // The delay leaves time to see the saving state before the reply ends it.
        QVERIFY(raspunde(QStringLiteral("ptz_preset_salveaza"), 200, QJsonObject{{"ok", true}}, {{"intarziere", 0.3}}));
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        PtzPanou* p = panou(camera({"ptz"}));
        QPointer<PozitiiSalvate_> s = deschidePozitii(p);
        QVERIFY(s);
        QTRY_VERIFY_WITH_TIMEOUT(!s->butonSalveaza()->isHidden(), 5000);
        QTest::mouseClick(s->butonSalveaza(), Qt::LeftButton);
        // Three routes: the page, the sheet and the prompt on top of it.
        QVERIFY(QTest::qWaitFor([&] { return m_t->nav->numarRute() == 3 && !m_t->nav->inTranzitie(); }, 5000));
        QWidget* dialog = m_t->nav->paginaSus();
        auto* camp = dialog->findChild<QLineEdit*>(QStringLiteral("campText"));
        QVERIFY(camp);
        QCOMPARE(camp->maxLength(), 20);
        QStringList texte;
        for (QLabel* l : dialog->findChildren<QLabel*>())
            texte << l->text();
        QVERIFY2(texte.contains(QStringLiteral("Salvează poziția de acum")), qPrintable(texte.join(u'|')));
        QVERIFY2(texte.contains(QStringLiteral("Numele poziției (ex. Poartă)")), qPrintable(texte.join(u'|')));
        QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("confirma"))->text(), QStringLiteral("Salvează"));
        camp->insert(scris); // as typed or pasted; the field keeps the first 20 characters
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("confirma")), Qt::LeftButton);
        // The prompt closes and the sheet stays, for a blank name as well.
        QVERIFY(QTest::qWaitFor([&] { return m_t->nav->numarRute() == 2 && !m_t->nav->inTranzitie(); }, 5000));
        if (trimis.isEmpty()) {
            QTest::qWait(100);
            QVERIFY(comenzi(QStringLiteral("ptz_preset_salveaza")).isEmpty());
            QCOMPARE(s->inLucru(), std::nullopt);
            QVERIFY(afisate.isEmpty());
            return;
        }
        // -1 marks a save in progress, apart from the row indexes used while a position is
        // recalled.
        QTRY_COMPARE_WITH_TIMEOUT(s->inLucru(), std::optional<int>(-1), 5000); // during the 0.3 s save
        QVERIFY(!s->butonSalveaza()->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(afisate.size(), 1, 5000);
        QCOMPARE(afisate[0][0].toString(), QStringLiteral("Poziția „") + trimis.trimmed() + QStringLiteral("” a fost salvată."));
        QVERIFY(!afisate[0][1].toBool());
        const QList<Cerere> c = comenzi(QStringLiteral("ptz_preset_salveaza"));
        QCOMPARE(c.size(), 1);
        QCOMPARE(c[0].corp.value("nume"), QJsonValue(trimis.trimmed()));
        QCOMPARE(cheiInOrdine(c[0].text), (QStringList{"act", "dispozitiv", "echipament", "actiune", "canal", "nume"}));
        // One read on opening and one after the save.
        QCOMPARE(comenzi(QStringLiteral("ptz_presete")).size(), 2); // read again
        QTRY_COMPARE(s->randuri().size(), 1);
        QCOMPARE(s->inLucru(), std::nullopt);
        QVERIFY(s->butonSalveaza()->isEnabled());
    }

    // ---- tiles and tools ----------------------------------------------------------------

    // A disabled tile ignores presses and is dimmed; an active one is brand red; a change of
    // state moves the colours over 200 ms.
    void butoane()
    {
        // Counts the presses of the tile and of the tool together, so the last check expects 2:
        // one from each.
        int apasari = 0;
        // Having no action is what disables the tile; there is no separate flag for it.
        auto* b = new ButonActiune(ui::pictograme::bifa(), QStringLiteral("Captură"), {}, false, m_t->pagina);
        b->setGeometry(10, 10, 90, 60);
        b->show();
        // The arguments of culoriPentru() are disabled first, then active.
        QCOMPARE(b->culoriAcum(), ButonActiune::culoriPentru(true, false));
        QCOMPARE(b->culoriAcum().continut, ui::kOff());
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(apasari, 0);
        // The same tile gets an action and becomes active, which enables it and starts the colour
        // change.
        b->actualizeaza(ui::pictograme::bifa(), QStringLiteral("Oprește"), [&] { ++apasari; }, true);
        // Must follow the update directly, with no event loop in between, or the animation could
        // already have moved on to its end.
        QVERIFY(b->culoriAcum() != ButonActiune::culoriPentru(false, true)); // on its way
        QTRY_COMPARE(b->culoriAcum(), ButonActiune::culoriPentru(false, true));
        QCOMPARE(b->culoriAcum().fundal, ui::kBrand());
        QCOMPARE(b->culoriAcum().margine, ui::kBrand());
        QCOMPARE(b->culoriAcum().continut, QColor(Qt::white));
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(apasari, 1);
        QCOMPARE(ButonActiune::culoriPentru(false, false).fundal, ui::kCard());
        QCOMPARE(ButonActiune::culoriPentru(false, false).margine, ui::kLine());
        QCOMPARE(ButonActiune::culoriPentru(false, false).continut, ui::kTxt());
        // Deleted by hand because the page outlives the case and init() clears only the pads.
        delete b;

        auto* u = new Unealta(ui::pictograme::pauza(), {}, QStringLiteral("Pauză"), false, m_t->pagina);
        u->show();
        QCOMPARE(u->culoareIcon(), ui::kOff());
        QCOMPARE(u->toolTip(), QStringLiteral("Pauză"));
        QTest::mouseClick(u, Qt::LeftButton);
        u->actualizeaza(ui::pictograme::pauza(), [&] { ++apasari; }, QStringLiteral("Sunet"), true);
        // The tool's colour is compared without waiting: unlike the tile, it has the new colour as
        // soon as the update returns.
        QCOMPARE(u->culoareIcon(), ui::kBrand());
        QTest::mouseClick(u, Qt::LeftButton);
        QCOMPARE(apasari, 2);
        // With an action but not active, the icon takes the normal text colour, the third state
        // after disabled and active.
        u->actualizeaza(ui::pictograme::pauza(), [&] { ++apasari; }, QStringLiteral("Sunet"), false);
        QCOMPARE(u->culoareIcon(), ui::kTxt());
        delete u;
    }
};

QTEST_MAIN(TestUnelteLive)
#include "test_unelte_live.moc"
