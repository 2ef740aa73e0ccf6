// The top bar and the shortcuts help drawn on a real X display, inside the main frame on the
// root navigator as the program shows them, saved as images to look at (build folder): the
// bar with an open hit list (captura_bara_sus_pc.png) and the help dialog
// (captura_scurtaturi_pc.png).
#include "desktop/bara_sus_pc.h"
#include "desktop/cadru_pc.h"
#include "desktop/cautare_pc.h"
#include "desktop/scurtaturi_pc.h"
#include "desktop/tema_pc.h"
#include "nucleu/neprinse.h"
#include "nucleu/setari.h"
#include "sesiune_bara.h"
#include "ui/miscare.h"
#include "ui/navigator.h"

#include <QLineEdit>
#include <QTest>

// A single test takes both pictures in turn, since the help is opened from the same frame and
// search field that the first picture shows.
class TestBaraSusPCCaptura : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void capturi()
    {
        // Fails on another platform plugin instead of skipping, so a run without the display does
        // not pass without its pictures.
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs the test run's X display");
        SesiuneBara s;
        QVERIFY(s.porneste());
        // Reduced motion is set off, so the transitions run and the waits further down have
        // something to wait for.
        Setari::seteaza(QStringLiteral("ui/miscare_redusa"), QStringLiteral("0"));
        QVERIFY(s.intra({
                            camera("cam-1", "Intrare principală", "Sediu", "NVR Sediu", "Exterior"),
                            camera("cam-2", "Curte", "Sediu", "NVR Sediu", "Exterior"),
                            camera("cam-3", "Parcare", "Sediu", "NVR Sediu", "Exterior"),
                            camera("cam-4", "Depozit", "Depozit", "NVR Depozit", {}, false),
                            camera("cam-5", "Recepție", "Sediu", "NVR Sediu", "Interior"),
                            camera("cam-6", "Hol etaj 1", "Sediu", "", "Interior"),
                        },
                        QStringLiteral("Ana Maria Pop")));
        CadruPC::legaturi() = {};
        CadruPC::legaturi().baraSus = [](AppState& st) -> QWidget* { return new BaraSus_(st); };
        CadruPC::legaturi().arataScurtaturi = [](QWidget* c) { neasteptat(arataScurtaturi(c)); };

        ui::Navigator nav;
        P::tema().aplica(&nav);
        nav.resize(1360, 860);
        auto* cadru = new CadruPC(*s.stare, nullptr, &s.ceas);
        urmareste(nav.push(ui::rutaPagina(cadru), false));
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        nav.activateWindow();
        // The search field can hold the keyboard focus only in an active window, and the window
        // manager grants that some time after the request.
        QVERIFY(QTest::qWaitForWindowActive(&nav));

        auto* bara = qobject_cast<BaraSus_*>(cadru->baraSus());
        QVERIFY(bara);
        QCOMPARE(bara->pastila()->text(), QStringLiteral("5 din 6 camere online"));
        QLineEdit* camp = bara->cautare()->camp();
        camp->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(camp->hasFocus());
        QTest::keyClicks(camp, QStringLiteral("sediu"));
        QTest::keyClick(camp, Qt::Key_Down);
        QVERIFY(bara->cautare()->listaDeschisa());
        // Five of the six cameras have the place "Sediu"; cam-4 is in "Depozit" and stays out.
        QCOMPARE(bara->cautare()->rezultateCurente().size(), 5);
        // A short turn of the event loop, so that the open list is laid out and painted before the
        // picture.
        QTest::qWait(50);
        const QString dosar = QStringLiteral(OSTREL_BUILD_DIR);
        QVERIFY(nav.grab().save(dosar + QStringLiteral("/captura_bara_sus_pc.png")));

        // Sent to the search field, not to the frame: F1 has to work while the user is typing, and
        // opening the help has to close the hit list.
        QTest::keyClick(camp, Qt::Key_F1);
        QTRY_COMPARE(nav.numarRute(), 2);
        QTRY_VERIFY(!nav.inTranzitie());
        QVERIFY(!bara->cautare()->listaDeschisa());
        // The parts of the dialog appear with their own motion after the route has settled. Each
        // must have ended, or the picture would show them half drawn.
        for (ui::Aparitie* a : nav.paginaSus()->findChildren<ui::Aparitie*>())
            QTRY_VERIFY(a->terminata());
        QVERIFY(nav.grab().save(dosar + QStringLiteral("/captura_scurtaturi_pc.png")));
        // The links are static and outlive the frame, so they are emptied at the end.
        CadruPC::legaturi() = {};
    }
};

// Creates the application and runs the test on the platform that the environment selects.
QTEST_MAIN(TestBaraSusPCCaptura)
#include "test_bara_sus_pc_captura.moc"
