// The camera screen's remembered live quality on the real encrypted store (private keyring):
// the stored preference is read once per run in the unified design, a choice is stored and
// shared by later screens, and a choice made while the read is on its way wins over it.
#include "ceas_test.h"

#include "ecrane/camera/playback_screen.h"
#include "nucleu/state.h"
#include "nucleu/store.h"
#include "stocare_secret.h"

#include <QJsonObject>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

QString citeste(const QString& cheie) { return QCoro::waitFor(Store::_get(cheie)); }
void scrie(const QString& cheie, const QString& valoare) { QCoro::waitFor(Store::_set(cheie, valoare)); }

} // namespace

class TestCalitatePlayback : public QObject {
    Q_OBJECT
    QTemporaryDir dosar_;
    std::unique_ptr<platforma::StocareSecretLinux> serviciu_;
    std::unique_ptr<CeasTest> ceas_;

    std::unique_ptr<PlaybackScreen> ecran(bool inclus = false)
    {
        ArgumentePlayback a;
        a.camera = Camera::fromJson(QJsonObject {{"id", "c1"}, {"nume", "Curte"}, {"on", true}});
        a.inclus = inclus;
        return std::make_unique<PlaybackScreen>(a, nullptr, ceas_.get());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dosar_.isValid());
        serviciu_ = std::make_unique<platforma::StocareSecretLinux>();
        Store::configureaza(serviciu_.get(), dosar_.filePath(u"stocare.bin"_s));
        ceas_ = std::make_unique<CeasTest>(QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC));
        QVERIFY(AppState::cameraUnica());
    }
    void init() { PlaybackScreenState_::reseteazaProces(); }

    // What a screen of the unified design ends with, after the stored value was read.
    void citire_data()
    {
        QTest::addColumn<QString>("stocat");
        QTest::addColumn<int>("calitate");
        QTest::newRow("hd") << u"hd"_s << int(Calitate::Hd);
        QTest::newRow("sd") << u"sd"_s << int(Calitate::Sd);
        QTest::newRow("nimic") << QString() << int(Calitate::Sd);
        QTest::newRow("altceva") << u"HD"_s << int(Calitate::Sd);
    }
    void citire()
    {
        QFETCH(QString, stocat);
        QFETCH(int, calitate);
        scrie(u"calitate_live"_s, stocat);
        auto e = ecran();
        QTRY_VERIFY(PlaybackScreenState_::_calCitita());
        QCOMPARE(int(e->stare().cal()), calitate);
        QCOMPARE(int(PlaybackScreenState_::_calUltima()), calitate);
        // A later screen of the run starts with it and reads nothing.
        scrie(u"calitate_live"_s, u"sd"_s);
        auto doi = ecran();
        QCOMPARE(int(doi->stare().cal()), calitate);
        QTest::qWait(100);
        QCOMPARE(int(doi->stare().cal()), calitate);
    }

    // An embedded screen is not of the unified design: it reads nothing.
    void inclusNuCiteste()
    {
        scrie(u"calitate_live"_s, u"hd"_s);
        auto e = ecran(true);
        QTest::qWait(200);
        QVERIFY(!PlaybackScreenState_::_calCitita());
        QCOMPARE(e->stare().cal(), Calitate::Sd);
    }

    // A choice is stored and is the run's; the same quality again stores nothing; a choice
    // made before the stored value arrived wins over it.
    void alegere()
    {
        scrie(u"calitate_live"_s, u"hd"_s);
        auto e = ecran();
        e->stare()._alegeCalitate(Calitate::Auto);
        QCOMPARE(e->stare().cal(), Calitate::Auto);
        QTest::qWait(200);
        QCOMPARE(e->stare().cal(), Calitate::Auto);
        QCOMPARE(PlaybackScreenState_::_calUltima(), Calitate::Auto);
        QTRY_COMPARE(citeste(u"calitate_live"_s), u"sd"_s);

        e->stare()._alegeCalitate(Calitate::Hd);
        QTRY_COMPARE(citeste(u"calitate_live"_s), u"hd"_s);
        scrie(u"calitate_live"_s, u"x"_s);
        e->stare()._alegeCalitate(Calitate::Hd);
        QTest::qWait(100);
        QCOMPARE(citeste(u"calitate_live"_s), u"x"_s);
        QCOMPARE(ecran()->stare().cal(), Calitate::Hd);
    }

    // The stored "hd" arrives after the user chose (the store's one lane is held while the
    // screen asks): any choice stands, also the choice of the quality already shown; without a
    // choice it is taken.
    void hdTarziu_data()
    {
        QTest::addColumn<int>("alegere");  // -1: none
        QTest::addColumn<int>("asteptata");
        QTest::newRow("fara alegere") << -1 << int(Calitate::Hd);
        QTest::newRow("SD, cea aratata") << int(Calitate::Sd) << int(Calitate::Sd);
        QTest::newRow("Auto") << int(Calitate::Auto) << int(Calitate::Auto);
    }
    void hdTarziu()
    {
        QFETCH(int, alegere);
        QFETCH(int, asteptata);
        scrie(u"calitate_live"_s, u"hd"_s);
        QSemaphore pista;
        auto tine = Store::_modifica(u"test_pista"_s, [&pista](const QString& v) {
            pista.acquire();
            return v;
        });
        auto e = ecran();
        QTest::qWait(50);
        QCOMPARE(e->stare().cal(), Calitate::Sd);
        if (alegere >= 0)
            e->stare()._alegeCalitate(Calitate(alegere));
        pista.release();
        QCoro::waitFor(tine);
        QCOMPARE(citeste(u"test_pista"_s), QString());
        QTRY_VERIFY(PlaybackScreenState_::_calCitita());
        QTest::qWait(50);
        QCOMPARE(int(e->stare().cal()), asteptata);
        QCOMPARE(int(PlaybackScreenState_::_calUltima()), asteptata);
    }
};

QTEST_MAIN(TestCalitatePlayback)
#include "test_calitate_playback.moc"
