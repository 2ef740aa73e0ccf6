// The top bar over the local demo's account, signed in as the README's run command does: the
// search finds the demo's cameras by name, place, device and group, a pick opens the camera
// on "Monitor", and the pill counts the demo's offline cameras in amber. The demo backend
// (demo_backend.py) runs as a child on the loopback address.
#include "sesiune_demo.h"
#include "desktop/bara_sus_pc.h"
#include "desktop/cadru_pc.h"
#include "desktop/cautare_pc.h"
#include "desktop/pagini_pc.h"
#include "nucleu/state.h"

#include <QLineEdit>
#include <QTest>

class TestBaraDemo : public QObject {
    Q_OBJECT

    DemoBackend demo_;
    std::unique_ptr<AppState> stare_;

    QStringList nume(const QList<CameraPtr>& camere)
    {
        QStringList r;
        for (const CameraPtr& c : camere)
            r << c->nume();
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        stare_ = intraInDemo(demo_);
        QVERIFY(stare_);
        QCOMPARE(stare_->camere().size(), 10);
    }

    void cleanupTestCase() { stare_.reset(); }

    void cauta_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("gasite");
        QTest::newRow("by name") << "recepție" << QStringList {"Recepție"};
        QTest::newRow("by place") << "magazin" << QStringList {"Casa de marcat"};
        QTest::newRow("by device") << "nvr depozit" << QStringList {"Depozit"};
        QTest::newRow("by group") << "interior" << QStringList {"Recepție", "Hol etaj 1", "Birouri", "Arhivă"};
        QTest::newRow("name and place") << "hol etaj 1 sediu" << QStringList {"Hol etaj 1"};
    }
    void cauta()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, gasite);
        QCOMPARE(nume(Cautare_::rezultate(stare_->camere(), text)), gasite);
    }

    void alegereSiPastila()
    {
        NavPC::reseteaza();
        CadruPC::legaturi() = {};
        CadruPC::legaturi().baraSus = [](AppState& s) -> QWidget* { return new BaraSus_(s); };
        CadruPC cadru(*stare_);
        cadru.resize(1360, 860);
        cadru.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cadru));
        auto* bara = qobject_cast<BaraSus_*>(cadru.baraSus());
        QVERIFY(bara);
        QCOMPARE(bara->pastila()->text(), QStringLiteral("8 din 10 camere online"));
        QVERIFY(!bara->pastila()->verde());
        QCOMPARE(bara->avatar()->toolTip(), stare_->profil()->nume);

        QLineEdit* camp = bara->cautare()->camp();
        camp->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(camp, QStringLiteral("exterior"));
        QVERIFY(bara->cautare()->listaDeschisa());
        QTest::keyClick(camp, Qt::Key_Down);
        const CameraPtr a = bara->cautare()->rezultateCurente().at(1);
        QTest::keyClick(camp, Qt::Key_Return);
        QCOMPARE(NavPC::pagina().valoare(), int(PaginiPC::monitor));
        QCOMPARE(cadru.indexPagina(), int(PaginiPC::monitor));
        // "Monitor" took the camera to enlarge.
        auto* live = qobject_cast<LivePCProvizoriu*>(cadru.pagina());
        QVERIFY(live);
        QCOMPARE(live->camereCerute(), QStringList {a->id()});
        QCOMPARE(camp->text(), a->nume());
        CadruPC::legaturi() = {};
        NavPC::reseteaza();
    }
};

QTEST_MAIN(TestBaraDemo)
#include "test_bara_demo.moc"
