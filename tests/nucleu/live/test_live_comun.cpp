// The players' keep-awake holders bound to the service of the run, and the count of screens
// that allow the video to rotate.
#include "nucleu/live/ecran_complet.h"
#include "nucleu/live/treaz.h"

#include <QTest>

#include <memory>

namespace {

// Counts what the holders ask of the platform.
class TrezireNumarata final : public platforma::TrezireEcran {
public:
    int inhibari = 0, ridicari = 0;
    bool disponibil() const override { return true; }
    bool activa() const override { return inhibari > ridicari; }

protected:
    void inhiba() override { ++inhibari; }
    void ridica() override { ++ridicari; }
};

} // namespace

class TestLiveComun : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void treazLegatDeServiciulRularii()
    {
        auto inainte = std::make_unique<Treaz>(); // made before the start-up configured one
        {
            TrezireNumarata s;
            Treaz::configureaza(&s);
            QCOMPARE(Treaz::serviciu(), &s);
            Treaz a, b;
            a.tine();
            b.tine();
            a.tine();
            inainte->tine(); // bound to nothing: holds nothing
            QVERIFY(!inainte->tinut());
            QCOMPARE(s.detinatori(), 2);
            QCOMPARE(s.inhibari, 1);
            a.elibereaza();
            QCOMPARE(s.ridicari, 0);
            {
                Treaz c;
                c.tine();
            } // destroying releases
            QCOMPARE(s.detinatori(), 1);
            b.elibereaza();
            QCOMPARE(s.inhibari, 1);
            QCOMPARE(s.ridicari, 1);
            Treaz::configureaza(nullptr);
            b.tine(); // keeps the service it was bound to
            QCOMPARE(s.inhibari, 2);
            b.elibereaza();
        }
        inainte.reset();
    }

    void rotireVideo_data()
    {
        QTest::addColumn<int>("porniri");
        QTest::addColumn<int>("opriri");
        QTest::addColumn<int>("rotiri");
        QTest::newRow("doua ecrane, unul inchis") << 2 << 1 << 1;
        QTest::newRow("mai multe opriri decat porniri") << 1 << 3 << 0;
        QTest::newRow("peste 99") << 120 << 0 << 99;
        QTest::newRow("peste 99, apoi una") << 120 << 1 << 98;
    }
    void rotireVideo()
    {
        QFETCH(int, porniri);
        QFETCH(int, opriri);
        QFETCH(int, rotiri);
        for (int i = 0; i < 200; ++i)
            live::rotireVideo(false);
        for (int i = 0; i < porniri; ++i)
            live::rotireVideo(true);
        for (int i = 0; i < opriri; ++i)
            live::rotireVideo(false);
        QCOMPARE(live::rotiriVideo(), rotiri);
    }
};

QTEST_GUILESS_MAIN(TestLiveComun)
#include "test_live_comun.moc"
