// The HD trial with real libmpv on an X display, against the fake media service's distinct SD
// (640 × 360) and HD (1280 × 720) clips of one camera stream, through the loopback Matroska
// server and the byte-counting relay, on a clock the test moves by hand: a good trial shows the
// HD picture (drawn already while it was the shadow) before the SD stream is let go; a shadow
// whose stream never answers fails (the player's own time-out or the trial's 12 s) with the
// slow-connection message, reports it and waits 60 s for the next trial; trials that the
// service refuses space the next ones 60, then 120 s apart.
#include "ceas_test.h"
#include "miniaturi_test.h"

#include "flux/es_mkv_proxy.h"
#include "flux/flux_es.h"
#include "media/live/live_player.h"
#include "nucleu/live/retea.h"
#include "nucleu/live/serviciu_video.h"
#include "nucleu/raport.h"
#include "ui/mesaje.h"
#include "video_mpv.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

class TestLiveCalitateVideo : public QObject {
    Q_OBJECT

    MiniaturiTest m_;
    MediaTest& media_ = m_.media;
    CeasTest ceas_;
    platforma::VideoMpv video_;

    CameraPtr camera(const QString& id)
    {
        return Camera::fromJson(QJsonObject {
            {u"id"_s, id}, {u"nume"_s, id}, {u"pb"_s, media_.baza()}, {u"tok"_s, MediaTest::token(id)},
            {u"mp4"_s, media_.adresa(id + u"-c1"_s, u"clip=sd&bucle=0"_s, u"stream.mp4"_s)},
            {u"mp4_hd"_s, media_.adresa(id + u"-c1"_s, u"clip=hd&bucle=0"_s, u"stream.mp4"_s)}});
    }

    // The media service's requests of a clip ("sd" or "hd"), in order.
    QJsonArray cereri(const QString& clip)
    {
        QJsonArray r;
        for (const QJsonValue& v : media_.jurnal())
            if (v[u"parametri"_s][u"clip"_s].toString() == clip)
                r.append(v);
        return r;
    }

    // Moves the test's clock in steps of `pas`, each after `real` ms of real time, until `gata`.
    template <class F> bool pana(F gata, int pasi = 120, int real = 250, std::chrono::milliseconds pas = 250ms)
    {
        for (int i = 0; i < pasi; ++i) {
            if (gata())
                return true;
            QTest::qWait(real);
            ceas_.avanseaza(pas);
        }
        return gata();
    }

    // A player on a chosen HD in `gazda`, once its SD picture plays; the next `n` requests of
    // the camera's stream are then answered as `mod` says (the trials').
    std::unique_ptr<LivePlayer> hdCuEsec(QWidget& gazda, const QString& id, int n, const QString& mod)
    {
        ConfigLive c;
        c.camera = camera(id);
        c.calitate = Calitate::Hd;
        auto p = std::make_unique<LivePlayer>(c, &gazda, &ceas_);
        p->setGeometry(gazda.rect());
        gazda.show();
        if (!QTest::qWaitForWindowExposed(&gazda) || !pana([&] { return p->situatie() == LivePlayer::Situatie::Reda; }))
            return nullptr;
        const bool ok = media_.comanda({{u"cmd"_s, u"esueaza"_s}, {u"flux"_s, QString(id + u"-c1"_s)}, {u"n"_s, n}, {u"mod"_s, mod}})
                            .value(u"ok"_s)
                            .toBool();
        return ok ? std::move(p) : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == u"xcb", "runs on an X display");
        QVERIFY(m_.porneste());
        QVERIFY(EsMkvProxy::porneste());
        video_.configureaza({{u"software"_s}, true});
        ServiciuVideo::configureaza(&video_);
    }
    void cleanupTestCase() { ServiciuVideo::configureaza(nullptr); }
    void init()
    {
        FluxEs::reseteaza();
        Raport::reseteaza();
        Retea::reseteaza();
        LivePlayer::maxEsuat().clear();
        QVERIFY(media_.goleste());
    }
    void cleanup() { QTRY_COMPARE_WITH_TIMEOUT(EsMkvProxy::conexiuni(), 0, 10000); }

    void reusita()
    {
        QWidget gazda;
        gazda.setGeometry(20, 40, 480, 270);
        ConfigLive c;
        c.camera = camera(u"chd"_s);
        c.calitate = Calitate::Hd;
        // What the switch finds: the HD picture's frames drawn so far and the SD stream's state.
        qint64 cadreHd = -1;
        QSize marimeHd;
        QString sdLaComutare, sdCereri;
        auto p = std::make_unique<LivePlayer>(c, &gazda, &ceas_);
        LivePlayer* pp = p.get();
        c.onHd = [&, pp](bool hd) {
            if (!hd)
                return;
            cadreHd = pp->jucator()->cadreDesenate();
            marimeHd = pp->jucator()->stare().marime;
            // The SD stream may be asked for twice at once (a short request beside the one that
            // plays), in either order: it plays on while one of them is still served.
            const QJsonArray sd = cereri(u"sd"_s);
            for (const QJsonValue& r : sd) {
                if (sdLaComutare != u"activ")
                    sdLaComutare = r[u"sfarsit"_s].toString();
            }
            sdCereri = QString::fromUtf8(QJsonDocument(sd).toJson(QJsonDocument::Compact));
        };
        p->seteazaConfig(c);
        p->setGeometry(gazda.rect());
        gazda.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gazda));
        QVERIFY(pana([&] { return p->situatie() == LivePlayer::Situatie::Reda; }));
        QCOMPARE(p->jucator()->stare().marime, QSize(640, 360));
        QVERIFY(pana([&] { return p->peHd(); }));
        QCOMPARE(marimeHd, QSize(1280, 720));
        QVERIFY2(cadreHd > 0, "the HD picture was drawn before it was shown");
        QVERIFY2(sdLaComutare == u"activ"_s, qPrintable(sdCereri));
        QTRY_COMPARE_WITH_TIMEOUT(cereri(u"sd"_s).last()[u"sfarsit"_s].toString(), u"client_plecat"_s, 10000);
        QCOMPARE(cereri(u"hd"_s).size(), 1);
        QCOMPARE(p->jucator()->stare().marime, QSize(1280, 720));
        QVERIFY(p->jucator()->stare().eroare.isEmpty());
        QVERIFY(Raport::coada().isEmpty() || !Raport::coada().last().value(u"mesaj"_s).toString().contains(u"HD esuat"));
    }

    // Three real stalls of a chosen HD within a minute (the HD stream stops after its first
    // seconds each time; the watchdog restarts it on HD) raise the banner over the picture,
    // saved as build/tests/live_calitate/banner.png.
    void bannerPesteImagine()
    {
        QWidget gazda;
        gazda.setGeometry(520, 40, 640, 360);
        ConfigLive c;
        c.camera = Camera::fromJson(QJsonObject {
            {u"id"_s, u"cbanner"_s}, {u"nume"_s, u"cbanner"_s}, {u"pb"_s, media_.baza()},
            {u"mp4"_s, media_.adresa(u"cbanner-c1"_s, u"clip=sd&bucle=0"_s, u"stream.mp4"_s)},
            {u"mp4_hd"_s, media_.adresa(u"cbanner-c1"_s, u"clip=hd&bucle=0&mod=opreste&dupa=2600000"_s, u"stream.mp4"_s)}});
        c.calitate = Calitate::Hd;
        c.onSd = [] {};
        auto p = std::make_unique<LivePlayer>(c, &gazda, &ceas_);
        p->setGeometry(gazda.rect());
        gazda.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gazda));
        // On HD; on a loaded machine the first trial may miss its 12 s, and the next comes
        // 60 s later.
        QVERIFY(pana([&] { return p->peHd(); }, 400));
        for (int i = 1; i <= 3; ++i) {
            // The HD stream stops: a stall once the buffering has lasted over 2 s (the clock moves
            // with the real time while the picture plays, so that the three stalls fall within
            // one minute of it).
            QVERIFY(pana([&] { return p->blocaje() == i || p->bannerHd(); }, 120, 250));
            if (i < 3) {
                // Frozen for over 15 s: the watchdog restarts it, on HD, and it plays again.
                QVERIFY(pana([&] { return p->situatie() != LivePlayer::Situatie::Bufferizeaza; }, 100, 20, 1s));
                QVERIFY(pana([&] { return p->situatie() == LivePlayer::Situatie::Reda; }, 120, 250));
            }
        }
        QVERIFY(p->bannerHd());
        QWidget* banner = p->findChild<QWidget*>(u"bannerHd"_s);
        QVERIFY(banner && banner->isVisible());
        QTest::qWait(300);
        const QImage imagine = gazda.screen()->grabWindow(gazda.winId()).toImage();
        const QString dosar = QStringLiteral(OSTREL_BUILD_DIR "/tests/live_calitate");
        QVERIFY(QDir().mkpath(dosar));
        QVERIFY(imagine.save(dosar + u"/banner.png"_s));
        // The picture shows above the banner: not the near-black of an empty area.
        const QColor sus = imagine.pixelColor(imagine.width() / 2, imagine.height() / 4);
        QVERIFY2(sus != QColor(0x07, 0x08, 0x0A), qPrintable(sus.name()));
    }

    // The trials' back-off with real players: an HD stream the service refuses (404) fails
    // the trial at once (its raw twin first, then, that camera's raw stream now failed, its
    // MP4), the next trial waits 60 s and the one after 120 s, none starting earlier.
    void probeRefuzate()
    {
        QWidget gazda;
        gazda.setGeometry(520, 340, 480, 270);
        auto p = hdCuEsec(gazda, u"cref"_s, 2, u"status=404"_s);
        QVERIFY(p);
        for (const int asteptare : {60, 120}) {
            const qsizetype cereriHd = cereri(u"hd"_s).size();
            QVERIFY(pana([&] { return p->umbra() != nullptr; }, 200, 20, 1s));
            // Refused at once, on the real time alone.
            QTRY_VERIFY_WITH_TIMEOUT(!p->umbra(), 15000);
            QCOMPARE(cereri(u"hd"_s).size(), cereriHd + 1);
            QCOMPARE(cereri(u"hd"_s).last()[u"sfarsit"_s].toString(), u"complet"_s);
            QVERIFY(!p->peHd());
            QCOMPARE(p->esecuriHd(), asteptare == 60 ? 1 : 2);
            QCOMPARE(p->urmatorHd(), ceas_.acum().addSecs(asteptare));
            // Nothing until then. Each second passes once the SD picture has moved on in real
            // time, so that the watchdog never finds it frozen and restarts it.
            const QDateTime urmator = p->urmatorHd();
            while (ceas_.acum().addSecs(1) < urmator) {
                QVERIFY(p->jucator());
                const qint64 pozitie = p->jucator()->stare().pozitieMs;
                QVERIFY(QTest::qWaitFor([&] { return p->jucator() && p->jucator()->stare().pozitieMs != pozitie; }, 10000));
                ceas_.avanseaza(1s);
                QVERIFY(!p->umbra());
            }
            QCOMPARE(cereri(u"hd"_s).size(), cereriHd + 1);
        }
        QVERIFY(FluxEs::esuate().contains(u"cref"_s));
        QVERIFY(p->jucator());
        QCOMPARE(p->jucator()->stare().marime, QSize(640, 360));
    }

    void umbraFaraRaspuns()
    {
        QWidget gazda;
        gazda.setGeometry(20, 340, 480, 270);
        QSignalSpy mesaje(ui::GazdaMesaje::instaleaza(&gazda), &ui::GazdaMesaje::afisat);
        // The SD picture plays; the stream's next request (the shadow's) is never answered.
        auto p = hdCuEsec(gazda, u"ctaci"_s, 1, u"mod=taci"_s);
        QVERIFY(p);
        ceas_.avanseaza(1s);
        QTRY_VERIFY(p->umbra());
        const QDateTime inceput = ceas_.acum();
        // The trial's 12 s pass on the test's clock five times faster than the real time.
        QVERIFY(pana([&] { return !p->umbra(); }, 60, 50));
        QVERIFY(inceput.secsTo(ceas_.acum()) <= 13);
        QTRY_COMPARE(mesaje.size(), 1);
        QCOMPARE(mesaje.first().first().toString(), LivePlayer::textHdLent);
        QVERIFY(!p->peHd());
        QCOMPARE(p->jucator()->stare().marime, QSize(640, 360));
        QCOMPARE(p->esecuriHd(), 1);
        QVERIFY(p->urmatorHd() >= ceas_.acum().addSecs(59));
        bool raportat = false;
        for (const QVariantMap& m : Raport::coada())
        {
            const QString t = m.value(u"mesaj"_s).toString();
            raportat |= t.startsWith(u"live: HD ctaci: HD esuat: "_s) && t.contains(u"; initializat=false poz=0ms"_s);
        }
        QVERIFY(raportat);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestLiveCalitateVideo t;
    return QTest::qExec(&t, argc, argv);
}
#include "test_live_calitate_video.moc"
