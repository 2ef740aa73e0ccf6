// The Linux window service on a real X display: options, bounds, states, hiding and the
// prevented close, each with the event the application listens to.
#include "desktop/app_pc.h"
#include "depozit_memorie.h"
#include "falsuri.h"
#include "servicii_linux.h"
#include "video_mpv.h"
#include "desktop/plasare_pc.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <QApplication>
#include <QMainWindow>
#include <QOpenGLWidget>
#include <QPointer>
#include <QTest>

using E = platforma::Fereastra::Eveniment;

class TestFereastraLinux : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fereastra()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs the test run's X display");
        QPointer<QMainWindow> w = new QMainWindow;
        w->setAttribute(Qt::WA_DeleteOnClose); // as the host's window
        w->move(10, 10);
        w->resize(1360, 860);
        platforma::Servicii s;
        platforma::inregistreazaServiciiLinux(s, w);
        auto* f = s.ia<platforma::Fereastra>();
        QList<E> ev;
        const int id = f->asculta([&](E e) { ev << e; });

        // Options first; the callback comes on a later turn of the event loop.
        w->setWindowState(Qt::WindowMaximized);
        bool gata = false;
        f->pregateste({QSize(1100, 680), 0xFF0A0E15, QStringLiteral("Ostrel Zadeda")}, [&] { gata = true; });
        QVERIFY(!gata);
        QVERIFY(!f->maximizata());
        QCOMPARE(w->minimumSize(), QSize(1100, 680));
        QCOMPARE(w->windowTitle(), QStringLiteral("Ostrel Zadeda"));
        QCOMPARE(w->palette().color(QPalette::Window).rgba(), 0xFF0A0E15u);
        QTRY_VERIFY(gata);
        f->arata();
        f->focalizeaza();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(ev.contains(E::Aratata));

        ev.clear();
        f->seteazaLimite(QRectF(50.4, 60.6, 1200, 700));
        QTRY_COMPARE(f->limite(), QRectF(50, 61, 1200, 700));
        QTRY_VERIFY(ev.contains(E::Mutata) && ev.contains(E::Redimensionata));

        const QList<std::tuple<std::function<void()>, E, std::function<bool()>>> pasi {
            {[&] { f->maximizeaza(); }, E::Maximizata, [&] { return f->maximizata(); }},
            {[&] { f->demaximizeaza(); }, E::Demaximizata, [&] { return !f->maximizata(); }},
            {[&] { f->seteazaEcranComplet(true); }, E::EcranCompletIntrat, [&] { return f->ecranComplet(); }},
            {[&] { f->seteazaEcranComplet(false); }, E::EcranCompletIesit, [&] { return !f->ecranComplet(); }},
            {[&] { f->minimizeaza(); }, E::Minimizata, [&] { return f->minimizata(); }},
            {[&] { f->restaureaza(); }, E::Restaurata, [&] { return !f->minimizata() && f->vizibila(); }},
            {[&] { f->ascunde(); }, E::Ascunsa, [&] { return !f->vizibila(); }},
            {[&] { f->arata(); }, E::Aratata, [&] { return f->vizibila(); }},
        };
        for (const auto& [fa, asteptat, stare] : pasi) {
            ev.clear();
            fa();
            QTRY_VERIFY(ev.contains(asteptat));
            QVERIFY(stare());
        }

        // Closing prevented: the window stays and the request is announced.
        ev.clear();
        f->seteazaPrevenireInchidere(true);
        QVERIFY(!w->close());
        QCoreApplication::processEvents();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(ev, QList<E> {E::InchidereCeruta});

        f->nuMaiAsculta(id);
        ev.clear();
        f->inchide();
        QTRY_VERIFY(!w);
        QVERIFY(ev.isEmpty());
    }

    // The window is made for OpenGL composition only where the players draw through OpenGL:
    // by the machine (here a software rasteriser: they draw in software, and composing the
    // window through it would cost more than the pictures), or forced by the setting (the
    // start-up sets the service before the window is prepared and shown). Made for it, the
    // window keeps its native window when the first OpenGL picture (a playing video) enters:
    // the same X window before and after, nothing made anew.
    void compozitieDupaCaleaPlayerelor_data()
    {
        QTest::addColumn<int>("desen");
        QTest::newRow("automat") << int(platforma::Video::Randare::Automat);
        QTest::newRow("software") << int(platforma::Video::Randare::Software);
        QTest::newRow("opengl") << int(platforma::Video::Randare::OpenGl);
    }

    void compozitieDupaCaleaPlayerelor()
    {
        QFETCH(int, desen);
        QMainWindow w;
        platforma::Servicii s;
        platforma::inregistreazaServiciiLinux(s, &w);
        auto* video = s.ia<platforma::Video>();
        platforma::Video::Optiuni o = video->optiuni();
        o.desen = platforma::Video::Randare(desen);
        video->configureaza(o);
        s.ia<platforma::Fereastra>()->pregateste({QSize(400, 300), 0xFF0A0E15, QStringLiteral("Ostrel Zadeda")}, [] {});
        const bool gl = desen == int(platforma::Video::Randare::OpenGl)
            || (desen == int(platforma::Video::Randare::Automat)
                && platforma::VideoMpv::caleAutomata() == platforma::Video::Randare::OpenGl);
        QCOMPARE(bool(w.findChild<QOpenGLWidget*>(QStringLiteral("pregatireOpenGl"), Qt::FindDirectChildrenOnly)), gl);
        if (!gl)
            return;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const WId inainte = w.winId();
        auto* imagine = new QOpenGLWidget;
        w.setCentralWidget(imagine);
        QTRY_VERIFY(imagine->isVisible());
        QTest::qWait(50);
        QCOMPARE(w.winId(), inainte);
    }

    void plasareIntreDouaPorniri()
    {
        // The placement of a real window saved, then put back on the next start; not put back
        // once its display is gone.
        DepozitMemorie d;
        CeasManual ceas;
        EcraneFalse ecrane;
        ecrane.z = {QRect(0, 0, 1920, 1080)};
        const QRectF plasare(200, 150, 1250, 700);
        {
            QMainWindow w;
            w.move(10, 10);
            w.resize(1360, 860);
            platforma::Servicii s;
            platforma::inregistreazaServiciiLinux(s, &w);
            auto* f = s.ia<platforma::Fereastra>();
            StarePC::i().configureaza(f, &ecrane, &ceas);
            StarePC::i().urmareste();
            f->arata();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            ceas.avanseaza(std::chrono::milliseconds(800));
            f->seteazaLimite(plasare);
            QTRY_COMPARE(f->limite(), plasare);
            QTRY_VERIFY(StarePC::i().salvareProgramata());
            ceas.avanseaza(std::chrono::milliseconds(800));
            f->maximizeaza();
            QTRY_VERIFY(StarePC::i().salvareProgramata());
            ceas.avanseaza(std::chrono::milliseconds(800));
            QTRY_COMPARE(QJsonDocument::fromJson(d.valori.value(QStringLiteral("pc_fereastra")).toUtf8()).object(),
                         QJsonDocument::fromJson(R"({"x":200,"y":150,"w":1250,"h":700,"max":true,"full":false})").object());
            StarePC::i().configureaza(nullptr, nullptr, nullptr);
        }
        {
            QMainWindow w;
            w.move(10, 10);
            w.resize(1360, 860);
            platforma::Servicii s;
            platforma::inregistreazaServiciiLinux(s, &w);
            auto* f = s.ia<platforma::Fereastra>();
            StarePC::i().configureaza(f, &ecrane, &ceas);
            QCoro::waitFor(StarePC::i().restaureazaFereastra());
            f->arata();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QVERIFY(f->maximizata());
            f->demaximizeaza();
            QTRY_COMPARE(f->limite(), plasare);
            StarePC::i().configureaza(nullptr, nullptr, nullptr);
        }
        ecrane.z = {QRect(1920, 0, 1920, 1080)};
        {
            QMainWindow w;
            w.move(10, 10);
            w.resize(1360, 860);
            platforma::Servicii s;
            platforma::inregistreazaServiciiLinux(s, &w);
            auto* f = s.ia<platforma::Fereastra>();
            StarePC::i().configureaza(f, &ecrane, &ceas);
            QCoro::waitFor(StarePC::i().restaureazaFereastra());
            f->demaximizeaza();
            f->arata();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCOMPARE(f->limite(), QRectF(10, 10, 1360, 860));
            StarePC::i().configureaza(nullptr, nullptr, nullptr);
        }
    }
};

QTEST_MAIN(TestFereastraLinux)
#include "test_fereastra_linux.moc"
