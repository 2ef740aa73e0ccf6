// The "Monitor" stand-in over the local demo's account, as the run command starts it: the demo
// turns "camera_unica" off, so the page shows the classic live screen of the account's first
// camera, then of each camera another page asks it to enlarge, still recording the requests.
#include "sesiune_demo.h"
#include "desktop/nav_pc.h"
#include "desktop/pagini_pc.h"
#include "ecrane/live/live_screen.h"
#include "nucleu/state.h"

#include <QTest>

class TestMonitorDemo : public QObject {
    Q_OBJECT

    DemoBackend demo_;
    std::unique_ptr<AppState> stare_;

    static LiveScreenVechi* ecran(const LivePCProvizoriu& p)
    {
        return p.navigator() ? p.navigator()->findChild<LiveScreenVechi*>() : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        stare_ = intraInDemo(demo_);
        QVERIFY(stare_);
        QVERIFY(stare_->camere().size() >= 3);
        QVERIFY(!AppState::cameraUnica());
    }

    void cleanupTestCase()
    {
        LivePCProvizoriu::ecranLive() = {};
        stare_.reset();
    }

    void monitor()
    {
        NavPC::reseteaza();
        {
            // Without the maker the stand-in shows nothing but its header.
            LivePCProvizoriu p(*stare_);
            QVERIFY(!p.navigator());
        }
        LivePCProvizoriu::ecranLive() = [](std::shared_ptr<Camera> c, int tz) -> QWidget* {
            return liveScreen(std::move(c), tz, std::nullopt, false);
        };
        LivePCProvizoriu p(*stare_);
        p.resize(1200, 800);
        QTRY_VERIFY(ecran(p));
        QCOMPARE(ecran(p)->camera().id(), stare_->camere().first()->id());
        QVERIFY(p.camereCerute().isEmpty());

        const QString id = stare_->camere().at(2)->id();
        NavPC::laLive(id);
        QTRY_VERIFY(ecran(p) && ecran(p)->camera().id() == id);
        QCOMPARE(p.findChildren<LiveScreenVechi*>().size(), 1);
        QCOMPARE(p.camereCerute(), QStringList {id});
        QVERIFY(!NavPC::live().valoare());
        // The swipe moves among the account's cameras.
        QCOMPARE(ecran(p)->vecinNume(-1), stare_->camere().at(1)->nume());
        NavPC::reseteaza();
    }
};

QTEST_MAIN(TestMonitorDemo)
#include "test_monitor_demo.moc"
