// The live player's own clockwork against a player the test drives by hand (a fake video
// service whose controllers report whatever state the test gives them), on a clock moved by
// hand: the frozen-stream watchdog as a table (by position only, whatever the duration and
// buffering say; a stream that ended at its next run; never while stopped), the first-frame
// report once per series of attempts, and how often a compact tile re-lays its layers.
#include "ceas_test.h"
#include "flux/flux_es.h"
#include "media/live/live_player.h"
#include "jucator_video.h"
#include "nucleu/live/serviciu_video.h"
#include "nucleu/raport.h"
#include "nucleu/semnale_video.h"
#include "servicii.h"
#include "video_fals.h"

#include <QApplication>
#include <QJsonObject>
#include <QPointer>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

CameraPtr camera(const QString& id)
{
    const QString mp4 = u"http://127.0.0.1:9/v2/live/"_s + id + u"/stream.mp4"_s;
    return Camera::fromJson(QJsonObject {{u"id"_s, id}, {u"nume"_s, id}, {u"mp4"_s, mp4}});
}

void lasa() { QTest::qWait(5); }

} // namespace

class TestLiveVeghe : public QObject {
    Q_OBJECT

    VideoFals video_;
    CeasTest ceas_;

    // A player whose first controller is initialised and plays at `pozitie` (the clock not
    // moved since its creation).
    std::unique_ptr<LivePlayer> jucator(ConfigLive c, qint64 pozitie = 1000)
    {
        const int inainte = video_.create.size();
        auto p = std::make_unique<LivePlayer>(std::move(c), nullptr, &ceas_);
        p->resize(320, 180);
        for (int i = 0; i < 50 && video_.create.size() == inainte; ++i)
            lasa();
        if (video_.create.size() != inainte + 1)
            return nullptr;
        initializeaza(pozitie);
        return p->situatie() == LivePlayer::Situatie::Reda ? std::move(p) : nullptr;
    }
    void initializeaza(qint64 pozitie)
    {
        video_.ultim()->schimba([](auto& s) { s.initializat = true; });
        lasa();
        lasa();
        video_.ultim()->schimba([pozitie](auto& s) { s.pozitieMs = pozitie; });
    }
    static QList<QVariantMap> rapoarteLive()
    {
        QList<QVariantMap> r;
        for (const QVariantMap& m : Raport::coada())
            if (m.value(u"tip"_s) == u"live"_s)
                r.append(m);
        return r;
    }

private Q_SLOTS:
    void initTestCase() { ServiciuVideo::configureaza(&video_); }
    void cleanupTestCase() { ServiciuVideo::configureaza(nullptr); }
    void init()
    {
        FluxEs::reseteaza();
        Raport::reseteaza();
        video_.create.clear();
    }

    // Seconds after the player's creation at which the watchdog opened a new controller, for
    // 40 s of a stream reported every second as the row says.
    void veghe_data()
    {
        QTest::addColumn<bool>("avanseaza");     // the position moves one second a second
        QTest::addColumn<int>("durata");         // 0 none, 1 equal to the position, 2 ahead of it
        QTest::addColumn<bool>("bufferizeaza");
        QTest::addColumn<int>("terminatLa");     // second at which the stream ends, 0 never
        QTest::addColumn<QString>("oprire");     // "", "semnal" or "pauza", at second 2
        QTest::addColumn<int>("repornireLa");    // -1 never

        QTest::newRow("avansează fără durată") << true << 0 << false << 0 << QString() << -1;
        QTest::newRow("avansează, durata = poziția") << true << 1 << false << 0 << QString() << -1;
        QTest::newRow("avansează, durata înainte") << true << 2 << false << 0 << QString() << -1;
        QTest::newRow("avansează, bufferizează") << true << 1 << true << 0 << QString() << -1;
        // Frozen since its first report at 0 s: the first run after 15 s is at 20 s.
        QTest::newRow("înghețat, durata = poziția") << false << 1 << false << 0 << QString() << 20;
        QTest::newRow("înghețat, redă, fără durată") << false << 0 << false << 0 << QString() << 20;
        QTest::newRow("înghețat, durata înainte") << false << 2 << false << 0 << QString() << 20;
        QTest::newRow("înghețat, bufferizează") << false << 0 << true << 0 << QString() << 20;
        QTest::newRow("terminat") << true << 1 << false << 7 << QString() << 10;
        QTest::newRow("oprit prin semnal") << false << 1 << false << 0 << u"semnal"_s << -1;
        QTest::newRow("pauza ecranului") << false << 1 << false << 0 << u"pauza"_s << -1;
    }
    void veghe()
    {
        QFETCH(bool, avanseaza);
        QFETCH(int, durata);
        QFETCH(bool, bufferizeaza);
        QFETCH(int, terminatLa);
        QFETCH(QString, oprire);
        QFETCH(int, repornireLa);

        ValoareNotificata<bool> pauza(false);
        ConfigLive c;
        c.camera = camera(u"cv"_s);
        c.compact = true;
        c.pauza = &pauza;
        auto p = jucator(c);
        QVERIFY(p);
        int repornit = -1;
        for (int t = 1; t <= 40 && repornit < 0; ++t) {
            if (t == 2 && oprire == u"semnal"_s)
                semnalOpreste().ridica();
            if (t == 2 && oprire == u"pauza"_s)
                pauza.seteaza(true);
            if (JucatorFals* j = video_.create.first()) {
                j->schimba([&](platforma::StareVideo& s) {
                    if (avanseaza)
                        s.pozitieMs = 1000 + t * 1000;
                    s.durataMs = durata == 0 ? 0 : s.pozitieMs + (durata == 2 ? 60000 : 0);
                    s.bufferizeaza = bufferizeaza;
                    if (terminatLa && t >= terminatLa) {
                        s.terminat = true;
                        s.reda = false;
                    }
                });
            }
            ceas_.avanseaza(1s);
            lasa();
            if (video_.create.size() > 1)
                repornit = t;
        }
        QCOMPARE(repornit, repornireLa);
        if (repornit > 0) {
            // A restart stays in the series: no second first-frame report, the same generation
            // of the first controller gone.
            QVERIFY(!video_.create.first());
            initializeaza(5000);
            QCOMPARE(rapoarteLive().size(), 1);
        } else if (!oprire.isEmpty()) {
            QVERIFY(!p->jucator());
            QCOMPARE(p->situatie(), LivePlayer::Situatie::Oprit);
        }
        if (oprire == u"semnal"_s)
            semnalReia().ridica();
    }

    // A frozen picture that the watchdog restarted and that freezes again is restarted again;
    // the count of frozen seconds starts with the new controller's initialisation, not with
    // its request.
    void vegheRepetata()
    {
        ConfigLive c;
        c.camera = camera(u"cr"_s);
        c.compact = true;
        auto p = jucator(c);
        QVERIFY(p);
        ceas_.avanseaza(20s);
        lasa();
        QCOMPARE(video_.create.size(), 2);
        // The new controller takes 12 s to initialise: no restart while it is being set up,
        // and the next one 15 to 20 s after its initialisation.
        ceas_.avanseaza(12s);
        lasa();
        QCOMPARE(video_.create.size(), 2);
        initializeaza(3000);
        ceas_.avanseaza(15s);
        lasa();
        QCOMPARE(video_.create.size(), 2);
        ceas_.avanseaza(5s);
        lasa();
        QCOMPARE(video_.create.size(), 3);
    }

    // One first-frame report per series: its time from the start, the details; a restart
    // with `reia` adds none; a fresh start adds one.
    void raportCadru()
    {
        ConfigLive c;
        c.camera = camera(u"crap"_s);
        c.compact = true;
        c.fluxuri = 4;
        c.cheie = std::make_shared<CheieLive>();
        auto p = std::make_unique<LivePlayer>(c, nullptr, &ceas_);
        QTRY_COMPARE(video_.create.size(), 1);
        ceas_.avanseaza(700ms);
        video_.ultim()->schimba([](auto& s) { s.initializat = true; });
        lasa();
        lasa();
        ceas_.avanseaza(300ms);
        // Initialised at position zero: no frame yet, no report.
        QCOMPARE(rapoarteLive().size(), 0);
        video_.ultim()->schimba([](auto& s) { s.pozitieMs = 40; });
        QCOMPARE(rapoarteLive().size(), 1);
        const QVariantMap r = rapoarteLive().first();
        QCOMPARE(r.value(u"ms"_s).toInt(), 1000);
        const QVariantMap d = r.value(u"detalii"_s).toMap();
        QCOMPARE(d.value(u"camera"_s).toString(), u"crap"_s);
        QCOMPARE(d.value(u"hd"_s).toBool(), false);
        QCOMPARE(d.value(u"fluxuri"_s).toInt(), 4);
        QCOMPARE(d.value(u"reincercari"_s).toInt(), 0);
        QCOMPARE(d.value(u"player_gata_ms"_s).toInt(), 700);
        QCOMPARE(d.value(u"pozitie_ms"_s).toInt(), 40);

        c.cheie->stare()->porneste(true);
        QTRY_COMPARE(video_.create.size(), 2);
        initializeaza(2000);
        QCOMPARE(rapoarteLive().size(), 1);

        c.cheie->stare()->porneste();
        QTRY_COMPARE(video_.create.size(), 3);
        ceas_.avanseaza(250ms);
        initializeaza(80);
        QCOMPARE(rapoarteLive().size(), 2);
        QCOMPARE(rapoarteLive().last().value(u"ms"_s).toInt(), 250);
        QVERIFY(rapoarteLive().last().value(u"detalii"_s).toMap().value(u"player_gata_ms"_s).toInt() == 250);
    }

    // The report of the first frame counts the failed attempts of its series, though the
    // player's own count goes back to 0 as soon as a start succeeds.
    void raportCadruDupaReincercari()
    {
        ConfigLive c;
        c.camera = camera(u"crei"_s);
        c.compact = true;
        auto p = std::make_unique<LivePlayer>(c, nullptr, &ceas_);
        const qsizetype inainte = rapoarteLive().size();
        for (int k = 1; k <= 2; ++k) {
            QTRY_COMPARE(video_.create.size(), k);
            video_.ultim()->schimba([](auto& s) { s.eroare = u"refuzat"_s; });
            QTRY_COMPARE(p->reincercari(), k);
            ceas_.avanseaza(LivePlayer::pauzaReincercare(k));
        }
        QTRY_COMPARE(video_.create.size(), 3);
        initializeaza(40);
        QTRY_COMPARE(p->reincercari(), 0);
        QCOMPARE(rapoarteLive().size(), inainte + 1);
        QCOMPARE(rapoarteLive().last().value(u"detalii"_s).toMap().value(u"reincercari"_s).toInt(), 2);
    }

    // A compact tile playing steadily re-lays nothing for its new positions; while it buffers
    // it re-lays once a second (and when the spinner's 1.5 s have passed). A full-size player
    // re-lays at every report.
    void reconstruiriCompacte()
    {
        ConfigLive c;
        c.camera = camera(u"ccomp"_s);
        c.compact = true;
        auto p = jucator(c);
        ConfigLive m = c;
        m.camera = camera(u"cmare"_s);
        m.compact = false;
        auto q = jucator(m);
        QVERIFY(p && q);
        JucatorFals* jp = video_.create[0];
        JucatorFals* jq = video_.create[1];
        const int p0 = p->reconstruiri(), q0 = q->reconstruiri();
        for (int i = 1; i <= 50; ++i) {
            for (JucatorFals* j : {jp, jq})
                j->schimba([i](auto& s) { s.pozitieMs = 1000 + i * 200; });
            if (i % 5 == 0)
                ceas_.avanseaza(1s);
        }
        QCOMPARE(p->reconstruiri() - p0, 0);
        QVERIFY(q->reconstruiri() - q0 >= 50);

        const int p1 = p->reconstruiri();
        jp->schimba([](auto& s) { s.bufferizeaza = true; });
        QCOMPARE(p->reconstruiri() - p1, 1);
        for (int i = 0; i < 10; ++i)
            ceas_.avanseaza(1s);
        // 1 on entering, 10 ticks, 1 when the spinner's 1.5 s have passed.
        QCOMPARE(p->reconstruiri() - p1, 12);
        QCOMPARE(p->situatie(), LivePlayer::Situatie::Bufferizeaza);
        jp->schimba([](auto& s) {
            s.bufferizeaza = false;
            s.pozitieMs += 100;
        });
        const int p2 = p->reconstruiri();
        QCOMPARE(p2 - p1, 13);
        for (int i = 0; i < 5; ++i)
            ceas_.avanseaza(1s);
        QCOMPARE(p->reconstruiri(), p2);
        QCOMPARE(p->secunde(), q->secunde());
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestLiveVeghe t;
    return QTest::qExec(&t, argc, argv);
}
#include "test_live_veghe.moc"
