// The camera screen's engine while a recording plays, against the fake media service (and the
// scripted backend for the detection intervals), with real libmpv players under the offscreen
// platform and the test's clock for every timer:
// - a cloud file opens at the second inside it (position = the file's first second + the
//   player's position) and, at its end, the next file plays from the end second; the reason
//   the cloud plays is kept (offline camera, no device recording there);
// - the stop and resume signals (and the play/pause button) pause and play the player and
//   tell the device session ("pauza", "reluare"); a failed "reluare" opens a new session where
//   the recording stood;
//   in live mode the signals leave the recorded engine alone;
// - a session stream cut mid-play: two counted retries from where it stood, then the message;
// - with a class filter, playback skips to the next filtered interval and pauses after the
//   last;
// - live mode: the tick shows and loads the new camera-local day, the 60-second reload runs
//   every fifth time; a recording of today played past midnight stops at 86399 and no longer
//   reloads;
// - the screen's end in any state (playing, a create or a player on its way, live, a message):
//   no session left, the display let sleep on the private session bus, no timer left.
#include "banc_redare_backend.h"
#include "screensaver_mock.h"

#include "nucleu/api.h"
#include "nucleu/live/treaz.h"
#include "nucleu/semnale_video.h"
#include "nucleu/setari.h"
#include "trezire_ecran_linux.h"
#include "video_mpv.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace inregistrari;

namespace {
const QString kOprita = u"Redarea s-a oprit. Alege din nou ora."_s;
} // namespace

class TestPlaybackMotor : public QObject, protected BancRedareBackend {
    Q_OBJECT

    // A camera with a device id: its day's detection intervals come from the backend.
    CameraPtr camera(const QString& id, bool online = true)
    {
        return BancRedareBackend::camera(id, online, u"nvr-"_s + id);
    }
    // Waits until the day is in and the start that the first segments caused has settled.
    void ziuaIncarcata(qsizetype cloud = 0)
    {
        QTRY_VERIFY(stare().zi().segmente().has_value());
        QTRY_COMPARE(stare().zi().cloud().size(), cloud);
        ceas_->avanseaza(0ms);
        QTRY_VERIFY_WITH_TIMEOUT(!stare().seIncarca() || stare().player(), 15000);
    }
    // Fires what is due on the test's clock (a seek's zero-delay start); true.
    bool avans()
    {
        ceas_->avanseaza(0ms);
        return true;
    }
    bool reda()
    {
        const auto& p = stare().player();
        return p && p->jucator() && !stare().seIncarca() && p->jucator()->stare().reda;
    }

    // The control calls of the sessions, as "pauza" / "reluare".
    QStringList controale()
    {
        QStringList r;
        for (const QJsonValue& v : media_.jurnal())
            if (v[u"cale"_s].toString().endsWith(u"/ctl"_s))
                r << param(v, u"op"_s);
        return r;
    }
private Q_SLOTS:
    void initTestCase() { QVERIFY(pornesteBancCuBackend(u"purtator-motor"_s)); }
    void init() { QVERIFY(reseteazaBancCuBackend()); }
    void cleanup() { inchideEcranul(); }

    // A cloud file plays from the second inside it; at its end the next file plays from the
    // end second, without asking the device; the reason is kept for the layouts' badge.
    void fisierCloud_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("motiv");
        QTest::newRow("camera offline") << false << int(PlaybackScreenState_::MotivCloud::Offline);
        QTest::newRow("fara inregistrare pe echipament")
            << true << int(PlaybackScreenState_::MotivCloud::FaraInregistrare);
    }
    void fisierCloud()
    {
        QFETCH(bool, online);
        QFETCH(int, motiv);
        const QString id = u"isup_m1"_s;
        QVERIFY(media_.ziua(id, kZi, {{0, 30000}}));
        QVERIFY(media_.cloud(id, kZi, {{32390, 32450, u"f1"_s}, {32450, 32510, u"f2"_s}}));
        deschide(camera(id, online));
        ziuaIncarcata(2);
        const qsizetype creariInainte = creari().size();

        pornesteLa(32400);
        QTRY_VERIFY_WITH_TIMEOUT(reda() && stare().peCloud(), 15000);
        QCOMPARE(stare().secStart(), 32390);
        QCOMPARE(stare().capatCloud(), 32450);
        QVERIFY(!stare().cloudHd());
        QCOMPARE(int(stare().motivCloud()), motiv);
        QVERIFY(stare().adresa().endsWith(u"/pbapi/cloudf/isup_m1/tok_isup_m1/f1.mp4"_s));
        // Opened 10 s into the file; the current second follows the player's position.
        platforma::JucatorVideo* j = stare().player()->jucator();
        QTRY_VERIFY_WITH_TIMEOUT(j->stare().pozitieMs >= 10500 && stare().secunda() >= 32400, 15000);
        QVERIFY(j->stare().pozitieMs < 30000);
        QTRY_COMPARE(stare().secunda(), 32390 + int(j->stare().pozitieMs / 1000));

        // Near the end of the file, faster: the next file follows from 32450, same speed.
        stare()._puneViteza(4);
        pornesteLa(32446);
        QTRY_VERIFY_WITH_TIMEOUT(stare().adresa().endsWith(u"/f2.mp4"_s) && reda(), 20000);
        QCOMPARE(stare().secStart(), 32450);
        QCOMPARE(stare().capatCloud(), 32510);
        QCOMPARE(stare().viteza(), 4.0);
        QVERIFY(stare().secunda() >= 32450);
        QCOMPARE(creari().size(), creariInainte);
        const QJsonArray fisiere = media_.cereri(u"/pbapi/cloudf/"_s);
        QVERIFY(!fisiere.isEmpty());
        QVERIFY(fisiere.last()[u"cale"_s].toString().endsWith(u"/f2.mp4"_s));
    }

    // The stop signal pauses the player and the session; the resume signal resumes both; a
    // "reluare" that fails opens a new session at the second where the recording stood. In
    // live mode neither touches the recorded engine.
    void semnale()
    {
        const QString id = u"m2"_s;
        QVERIFY(media_.ziua(id, kZi, {{0, 86400}}));
        QVERIFY(media_.regula({{"cale", "/pbapi/create"}, {"flux", "mp4"}, {"nume_flux", "m2-c1"},
                               {"interogare_flux", "bucle=0"}}));
        deschide(camera(id));
        QTRY_VERIFY_WITH_TIMEOUT(reda() && stare().ctl(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(stare().player()->jucator()->stare().pozitieMs > 300, 15000);

        semnalOpreste().ridica();
        QVERIFY(stare().oprit());
        QVERIFY(!stare().player()->jucator()->stare().reda);
        QTRY_COMPARE(controale(), QStringList {u"pauza"_s});
        QTRY_VERIFY(media_.sesiuni()[0][u"pauza"_s].toBool());
        semnalReia().ridica();
        QVERIFY(!stare().oprit());
        QTRY_COMPARE(controale(), (QStringList {u"pauza"_s, u"reluare"_s}));
        QTRY_VERIFY(stare().player()->jucator()->stare().reda);
        QVERIFY(!media_.sesiuni()[0][u"pauza"_s].toBool());
        // Only what the signal paused is resumed.
        semnalReia().ridica();
        QTest::qWait(200);
        QCOMPARE(controale().size(), 2);

        // A "reluare" that fails: a new session where the recording stood.
        const QString cale = media_.cereri(u"/v2/playback/"_s).last()[u"cale"_s].toString();
        QVERIFY(cale.endsWith(u"/ctl"_s));
        semnalOpreste().ridica();
        QTRY_COMPARE(controale().size(), 3);
        QVERIFY(media_.regula({{"cale", cale}, {"status", 500}, {"ori", 1}}));
        const int unde = stare().secStart() + int(stare().player()->jucator()->stare().pozitieMs / 1000);
        QVERIFY(unde >= 32400);
        const qsizetype n = creari().size();
        semnalReia().ridica();
        QTRY_COMPARE(creari().size(), n + 1);
        QCOMPARE(param(creari().last(), u"start"_s), stare().zi()._start(unde));
        QCOMPARE(param(creari().last(), u"old"_s), u"pb0001"_s);
        QTRY_VERIFY_WITH_TIMEOUT(reda(), 15000);

        // The play/pause button does the same through the session's control.
        const qsizetype c = controale().size();
        stare()._playPauza();
        QVERIFY(!stare().player()->jucator()->stare().reda);
        QVERIFY(!stare().oprit());
        QTRY_COMPARE(controale().size(), c + 1);
        QCOMPARE(controale().last(), u"pauza"_s);
        stare()._playPauza();
        QTRY_COMPARE(controale().size(), c + 2);
        QCOMPARE(controale().last(), u"reluare"_s);
        QTRY_VERIFY(stare().player()->jucator()->stare().reda);

        // Live: the recording and its session go; the signals are the live player's.
        const QString sesiune = *stare().sesiune();
        stare()._laLive();
        QVERIFY(stare().live());
        QVERIFY(!stare().player());
        QTRY_COMPARE(param(media_.cereri(u"/pbapi/drop"_s).last(), u"name"_s), sesiune);
        const QStringList inainte = controale();
        const qsizetype creariInainte = creari().size();
        semnalOpreste().ridica();
        semnalReia().ridica();
        QTest::qWait(200);
        QVERIFY(!stare().oprit());
        QCOMPARE(controale(), inainte);
        QCOMPARE(creari().size(), creariInainte);
    }

    // A session stream that the service cuts mid-play: the player fails after the seconds it
    // got, two retries follow from where it stood, then the message; the display sleeps.
    void taiatInRedare()
    {
        const QString id = u"m3"_s;
        // libav's log, where a cut connection is named, reaches only the first core alive in
        // the process: another player alive all along (as a thumbnail or an earlier screen's
        // player may be) keeps it from this screen's players, whose cut must still be seen.
        const std::unique_ptr<platforma::JucatorVideo> altul(
            video_.creeazaJucator(nullptr, platforma::Video::Randare::Software));
        QVERIFY(altul);
        QVERIFY(media_.ziua(id, kZi, {{0, 86400}}));
        QVERIFY(media_.regula({{"cale", "/pbapi/hls/*"}, {"taie_de_la", 2}}));
        deschide(camera(id));
        QTRY_COMPARE_WITH_TIMEOUT(stare().eroare().value_or(QString()), kOprita, 30000);
        QVERIFY(!stare().player());
        QVERIFY(!stare().seIncarca());
        QCOMPARE(stare().reincercari(), 2);
        // This camera's creates only: a late one of an earlier case's screen may land in the log.
        QJsonArray c;
        for (const QJsonValue& v : creari())
            if (param(v, u"cam"_s) == id)
                c.append(v);
        QCOMPARE(c.size(), 3);
        // Each retry starts where the previous stream stopped, still at "max".
        for (qsizetype i = 1; i < c.size(); ++i) {
            QVERIFY2(param(c[i], u"start"_s) > param(c[i - 1], u"start"_s), qPrintable(param(c[i], u"start"_s)));
            QCOMPARE(param(c[i], u"cal"_s), u"max"_s);
        }
        QVERIFY(!PlaybackScreenState_::_pbMaxEsuat().contains(id));
        QTest::qWait(300);
        QCOMPARE(creari().size(), 3);
    }

    // With a class filter: the interval ends, playback jumps to the next one, and after the
    // last it pauses.
    void filtru()
    {
        const QString id = u"m4"_s;
        QVERIFY(media_.ziua(id, kZi, {{0, 86400}}));
        const auto interval = [](const QString& de, const QString& pana) {
            return QJsonObject {{"de", QString(u"2026-03-02 "_s + de)}, {"pana", QString(u"2026-03-02 "_s + pana)}, {"clasa", "persoana"}};
        };
        QVERIFY(backend_.raspunde(u"fragmente"_s, 200,
                                  QJsonObject {{"ok", true},
                                               {"fragmente", QJsonArray {interval(u"09:00:00"_s, u"09:00:02"_s),
                                                                         interval(u"09:00:10"_s, u"09:00:12"_s)}},
                                               {"numar", QJsonObject {{"persoana", 2}}}}));
        deschide(camera(id));
        QTRY_COMPARE_WITH_TIMEOUT(stare().zi().fragmente().size(), 2, 10000);
        ziuaIncarcata();
        stare().zi().seteazaFiltru(u"persoana"_s);
        stare()._puneViteza(2);
        mutaLa(32400);
        QTRY_VERIFY_WITH_TIMEOUT(reda(), 15000);
        const qsizetype n = creari().size();
        QCOMPARE(param(creari().last(), u"start"_s), u"20260302T090000Z"_s);
        // 09:00:03 is past the first interval: the next one starts (the seek's zero-delay timer
        // runs on the test's clock).
        QTRY_VERIFY_WITH_TIMEOUT(avans() && creari().size() == n + 1, 15000);
        QCOMPARE(param(creari().last(), u"start"_s), u"20260302T090010Z"_s);
        // Past the last one: paused, nothing more asked.
        QTRY_VERIFY_WITH_TIMEOUT(stare().player() && stare().player()->jucator()
                                     && stare().player()->jucator()->stare().initializat
                                     && !stare().player()->jucator()->stare().reda && stare().secunda() > 32412,
                                 15000);
        QVERIFY(stare().secunda() <= 32414);
        QTest::qWait(300);
        QCOMPARE(creari().size(), n + 1);
        QVERIFY(!stare().eroare());
    }

    // Live mode across camera-local midnight: the day's first load after 1.5 s, the 60-second
    // reload only every fifth time, and the tick that shows and loads the new day.
    void liveLaMiezulNoptii()
    {
        const QString id = u"m5"_s;
        // 21:50 UTC is 23:50 on the camera's clock.
        ceas_ = std::make_unique<CeasTest>(QDateTime(QDate(2026, 3, 2), QTime(21, 50), Qt::UTC));
        deschide(camera(id), std::nullopt, true);
        QVERIFY(stare().live());
        QCOMPARE(stare().secunda(), 23 * 3600 + 50 * 60);
        QTest::qWait(100);
        QCOMPARE(cereriZi(kZi), 0);
        ceas_->avanseaza(1500ms);
        QTRY_COMPARE(cereriZi(kZi), 1);
        for (int i = 1; i <= 4; ++i) {
            ceas_->avanseaza(60s);
            QTest::qWait(50);
            QCOMPARE(cereriZi(kZi), 1);
        }
        ceas_->avanseaza(60s);
        QTRY_COMPARE(cereriZi(kZi), 2);
        QCOMPARE(stare().ticuri(), 5);
        QCOMPARE(stare().secunda(), 23 * 3600 + 55 * 60);

        // 21:59:57.5 now; the tick at 22:00:00 UTC is the first second of the next day.
        ceas_->avanseaza(4min + 56s);
        QCOMPARE(stare().zi().zi(), QDate(2026, 3, 2));
        QCOMPARE(stare().secunda(), 86395);
        ceas_->avanseaza(3s);
        QCOMPARE(stare().zi().zi(), QDate(2026, 3, 3));
        QCOMPARE(stare().secunda(), 0);
        QTRY_COMPARE(cereriZi(u"20260303"_s), 1);
        QVERIFY(stare().live());
        QVERIFY(!stare().player());
        QCOMPARE(creari().size(), 0);
    }

    // A recording of today that plays on past midnight stays on its day: the current second
    // stops at 86399 and the 60-second timer no longer reloads the day.
    void inregistrareDupaMiezulNoptii()
    {
        const QString id = u"m6"_s;
        QVERIFY(media_.ziua(id, kZi, {{0, 86400}}));
        // 23:59:45 on the camera's clock; the recording from 23:59:40.
        ceas_ = std::make_unique<CeasTest>(QDateTime(QDate(2026, 3, 2), QTime(21, 59, 45), Qt::UTC));
        deschide(camera(id), QDateTime(QDate(2026, 3, 2), QTime(23, 59, 40), Qt::UTC));
        QCOMPARE(stare().secunda(), 86380);
        QTRY_VERIFY_WITH_TIMEOUT(reda(), 15000);
        stare()._puneViteza(8);
        // Today's limit holds the second at the present.
        QTRY_VERIFY_WITH_TIMEOUT(stare().player()->jucator()->stare().pozitieMs > 6000, 15000);
        QCOMPARE(stare().secunda(), 86385);
        QCOMPARE(cereriZi(kZi), 1);

        ceas_->avanseaza(20s);
        QTRY_COMPARE_WITH_TIMEOUT(stare().secunda(), 86399, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(stare().player()->jucator()->stare().pozitieMs > 25000, 15000);
        QCOMPARE(stare().secunda(), 86399);
        QCOMPARE(stare().zi().zi(), QDate(2026, 3, 2));
        ceas_->avanseaza(60s);
        QTest::qWait(100);
        QCOMPARE(cereriZi(kZi), 1);
        QCOMPARE(cereriZi(u"20260303"_s), 0);
    }

    // The speed buttons' cycle.
    void viteze()
    {
        QCOMPARE(PlaybackScreenState_::vitezaDupa(1), 2.0);
        QCOMPARE(PlaybackScreenState_::vitezaDupa(2), 4.0);
        QCOMPARE(PlaybackScreenState_::vitezaDupa(4), 8.0);
        QCOMPARE(PlaybackScreenState_::vitezaDupa(8), 0.5);
        QCOMPARE(PlaybackScreenState_::vitezaDupa(0.5), 1.0);
        QCOMPARE(PlaybackScreenState_::vitezaDupa(3), 1.0);
    }

    // The screen's end in any state: no session left on the service (one that a create still
    // on its way opens is dropped when it arrives), no player, no timer pending, the display
    // let sleep on the session bus when it was kept awake.
    void sfarsit_data()
    {
        QTest::addColumn<QString>("cand");
        QTest::newRow("redare") << u"redare"_s;
        QTest::newRow("creare in asteptare") << u"creare"_s;
        QTest::newRow("player in initializare") << u"initializare"_s;
        QTest::newRow("live") << u"live"_s;
        QTest::newRow("mesaj") << u"mesaj"_s;
    }
    void sfarsit()
    {
        QFETCH(QString, cand);
        MockScreensaver mock;
        QVERIFY(mock.porneste());
        platforma::TrezireEcranLinux serviciu;
        Treaz::configureaza(&serviciu);
        const QString id = u"m7"_s;
        QVERIFY(media_.ziua(id, kZi, {{0, 86400}}));
        if (cand == u"mesaj")
            QVERIFY(media_.regula({{"cale", "/pbapi/create"}, {"eroare", "Înregistrarea a fost ștearsă."}}));
        if (cand == u"creare")
            QVERIFY(media_.regula({{"cale", "/pbapi/create"}, {"intarziere", 1.0}}));
        if (cand == u"initializare")
            QVERIFY(media_.regula({{"cale", "/pbapi/hls/pb0001/*"}, {"intarziere", 1.5}}));
        deschide(camera(id), kLa9, cand == u"live");
        Treaz::configureaza(nullptr);
        if (cand == u"redare") {
            QTRY_VERIFY_WITH_TIMEOUT(reda(), 15000);
            QTRY_VERIFY_WITH_TIMEOUT(serviciu.activa(), 5000);
            QCOMPARE(mock.apeluri(u"Inhibit"_s).size(), 1);
        } else if (cand == u"creare") {
            QTRY_COMPARE(creari().size(), 1);
        } else if (cand == u"initializare") {
            QTRY_VERIFY_WITH_TIMEOUT(stare().player() && stare().sesiune() && stare().seIncarca(), 15000);
        } else if (cand == u"live") {
            QVERIFY(stare().live());
        } else {
            QTRY_VERIFY(stare().eroare().has_value());
        }
        QVERIFY(!ceas_->asteptari().isEmpty());
        const qsizetype inhibari = mock.apeluri(u"Inhibit"_s).size();

        ecran_.reset();
        QVERIFY(ceas_->asteptari().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(media_.sesiuni().size(), 0, 5000);
        QTRY_COMPARE(JucatorInregistrare::vii(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(mock.apeluri(u"UnInhibit"_s).size(), inhibari, 5000);
        QVERIFY(!serviciu.activa());
        // The playing session was dropped (the table above is empty because of it, not because
        // it expired); so was the one that a create still on its way opened, once it arrived
        // (waited for: the next case must not see its drop). The HTTP client may send a drop
        // twice when the service closed the idle connection just as it went out, so only the
        // names count.
        const auto caderi = [this] {
            QSet<QString> nume;
            for (const QJsonValue& v : media_.cereri(u"/pbapi/drop"_s))
                nume.insert(v[u"parametri"_s][u"name"_s].toString());
            return nume.size();
        };
        if (cand == u"creare")
            QTRY_COMPARE_WITH_TIMEOUT(caderi(), 1, 15000);
        if (cand == u"redare" || cand == u"initializare" || cand == u"creare") {
            QCOMPARE(caderi(), 1);
            QTRY_COMPARE_WITH_TIMEOUT(media_.sesiuni().size(), 0, 5000);
        }
    }
};

QTEST_MAIN(TestPlaybackMotor)
#include "test_playback_motor.moc"
