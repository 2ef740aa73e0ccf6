// The live player with real libmpv under a real X display, against the fake camera media
// service (through the loopback Matroska server and the byte-counting relay), on a clock the
// test moves by hand: privacy and offline cameras open nothing (a camera made private lets
// its stream go); failed starts are retried
// after 2, 5, 15, 30 and 30 s with the reconnect notice from the fourth; a raw stream that
// fails sends the camera to its MP4 address; a restarted HLS address carries its
// cache-buster; the stop and resume signals and the screen's own pause; the screen kept awake
// once for two players; a camera that answers and then sends nothing fails after 20 s; a raw
// stream that starts behind catches up; the spinner's 1.5 s rule; a stall and a cut mended
// unattended; the bit rate handed on every second; configuration changes. Each layer is saved as a picture in build/tests/live_player/.
#include "flux/es_mkv_proxy.h"
#include "flux/flux_es.h"
#include "flux/trafic.h"
#include "media/live/imagine_miniatura.h"
#include "media/live/live_player.h"
#include "media/live/zoom_imagine.h"
#include "miniaturi_test.h"
#include "nucleu/live/serviciu_video.h"
#include "nucleu/live/treaz.h"
#include "nucleu/raport.h"
#include "nucleu/semnale_video.h"
#include "screensaver_mock.h"
#include "trezire_ecran_linux.h"
#include "video_mpv.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using Situatie = LivePlayer::Situatie;

namespace {

const char* nume(Situatie s)
{
    static const char* n[] = {"Privat", "Oprit", "Offline", "Conectare", "AsteaptaCadru", "Reda", "Bufferizeaza", "Esuat"};
    return n[int(s)];
}

} // namespace

namespace QTest {
template <> char* toString(const Situatie& s) { return qstrdup(nume(s)); }
} // namespace QTest

class TestLivePlayer : public QObject {
    Q_OBJECT

    MiniaturiTest m_;
    MediaTest& media_ = m_.media;
    CeasTest ceas_;
    platforma::VideoMpv video_;
    QString dosar_;
    int ferestre_ = 0;

    // A camera of the service whose stream is `id`-c1 (its MP4 address, looping forever; its
    // camera key, for the raw-stream fall-back, is `id`), with `extra` keys laid over it. The
    // clip has no sound: this machine has no sound device, and libmpv's last-resort audio
    // output (SDL) can hang a player's core while it gives up on one.
    CameraPtr camera(const QString& id, const QJsonObject& extra = {})
    {
        QJsonObject o {{u"id"_s, id}, {u"nume"_s, QString(u"Camera "_s + id)}, {u"pb"_s, media_.baza()},
                       {u"tok"_s, MediaTest::token(id)},
                       {u"mp4"_s, media_.adresa(id + u"-c1"_s, u"bucle=0&clip=avc_video"_s, u"stream.mp4"_s)}};
        for (auto i = extra.begin(); i != extra.end(); ++i)
            o.insert(i.key(), i.value());
        return Camera::fromJson(o);
    }
    QString hls(const QString& id) const { return media_.adresa(id + u"-c1"_s, {}, u"index.m3u8"_s); }

    // A player in a window of its own, never over another one: a window that another covers
    // is not drawn on this display (no compositor), and its player would never show a frame.
    std::unique_ptr<LivePlayer> jucator(ConfigLive c)
    {
        auto p = std::make_unique<LivePlayer>(std::move(c), nullptr, &ceas_);
        p->setGeometry(20 + (ferestre_ % 3) * 520, 40 + (ferestre_ / 3 % 3) * 320, 480, 270);
        ++ferestre_;
        p->show();
        if (!QTest::qWaitForWindowExposed(p.get()))
            return nullptr;
        return p;
    }
    std::unique_ptr<LivePlayer> jucator(const CameraPtr& cam)
    {
        ConfigLive c;
        c.camera = cam;
        return jucator(std::move(c));
    }

    // The media service's requests of stream `flux` (all of its addresses), in order.
    QJsonArray cereri(const QString& flux)
    {
        QJsonArray r;
        for (const QJsonValue& v : media_.jurnal())
            if (v[u"cale"_s].toString().contains(u'/' + flux + u'.'))
                r.append(v);
        return r;
    }
    QString ultimaCale(const QString& flux)
    {
        const QJsonArray c = cereri(flux);
        return c.isEmpty() ? QString() : c.last()[u"cale"_s].toString();
    }
    bool esueaza(const QString& flux, int n, const QString& mod)
    {
        return media_.comanda({{u"cmd"_s, u"esueaza"_s}, {u"flux"_s, flux}, {u"n"_s, n}, {u"mod"_s, mod}})
            .value(u"ok"_s)
            .toBool();
    }

    static bool vizibil(LivePlayer* p, const char* strat)
    {
        const QWidget* w = p->findChild<QWidget*>(QString::fromLatin1(strat));
        return w && w->isVisible();
    }
    // The layers shown, by name, in the order they are stacked.
    static QStringList straturi(LivePlayer* p)
    {
        QStringList r;
        for (const char* s : {"video", "miniatura", "semnPauza", "privat", "offline", "reincearca", "mesaj",
                              "indisponibil", "incarcare"})
            if (vizibil(p, s))
                r << QString::fromLatin1(s);
        return r;
    }
    // What the X display shows of the player, saved for a look (raised first: a test's
    // players are windows in one place).
    void captura(LivePlayer* p, const QString& nume)
    {
        p->raise();
        QTest::qWait(300);
        p->screen()->grabWindow(p->winId()).save(dosar_ + u'/' + nume + u".png"_s);
    }
    // Every report queued so far, as one text.
    static QString rapoarte()
    {
        QJsonArray a;
        for (const QVariantMap& r : Raport::coada())
            a.append(QJsonObject::fromVariantMap(r));
        return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == u"xcb", "runs on an X display");
        QVERIFY(m_.porneste());
        QVERIFY(EsMkvProxy::porneste());
        video_.configureaza({{u"software"_s}, true});
        ServiciuVideo::configureaza(&video_);
        dosar_ = QStringLiteral(OSTREL_BUILD_DIR "/tests/live_player");
        QVERIFY(QDir().mkpath(dosar_));
    }
    void cleanupTestCase() { ServiciuVideo::configureaza(nullptr); }

    void init()
    {
        FluxEs::reseteaza();
        Raport::reseteaza();
        QVERIFY(media_.goleste());
    }
    void cleanup()
    {
        // Every stream ends once its player is gone.
        QTRY_COMPARE_WITH_TIMEOUT(EsMkvProxy::conexiuni(), 0, 10000);
    }

    // A private camera shows its notice and opens nothing, also when a screen starts it.
    void privat()
    {
        m_.aduce(u"cpriv"_s);
        ConfigLive c;
        c.camera = camera(u"cpriv"_s, {{u"privat"_s, true}});
        c.cheie = std::make_shared<CheieLive>();
        auto p = jucator(c);
        QVERIFY(p);
        QTest::qWait(300);
        QVERIFY(c.cheie->stare());
        c.cheie->stare()->porneste();
        QTest::qWait(1000);
        QCOMPARE(p->situatie(), Situatie::Privat);
        QCOMPARE(straturi(p.get()), QStringList {u"privat"_s});
        bool text = false;
        for (const QLabel* l : p->findChildren<QLabel*>())
            text |= l->isVisible() && l->text() == u"Mod privat: camera nu se vede și nu înregistrează"_s;
        QVERIFY(text);
        QCOMPARE(cereri(u"cpriv-c1"_s).size(), 0);
        QVERIFY(!p->jucator());
        captura(p.get(), u"privat"_s);
        p.reset();
        QVERIFY(!c.cheie->stare());
    }

    // A camera made private while it plays lets its stream go at once (its notice does not
    // hide a stream still playing); made public again, it starts.
    void devinePrivata()
    {
        CameraPtr cam = camera(u"cflip"_s);
        auto p = jucator(cam);
        QVERIFY(p);
        QTRY_COMPARE_WITH_TIMEOUT(p->situatie(), Situatie::Reda, 15000);
        cam->setPrivat(true);
        QCOMPARE(p->situatie(), Situatie::Privat);
        QVERIFY(!p->jucator());
        QCOMPARE(straturi(p.get()), QStringList {u"privat"_s});
        QTRY_COMPARE_WITH_TIMEOUT(cereri(u"cflip-c1"_s)[0][u"sfarsit"_s].toString(), u"client_plecat"_s, 5000);
        cam->setPrivat(false);
        QTRY_COMPARE_WITH_TIMEOUT(p->situatie(), Situatie::Reda, 15000);
        QCOMPARE(cereri(u"cflip-c1"_s).size(), 2);
        // The same through a new configuration (a reloaded camera record).
        ConfigLive c = p->config();
        c.camera = camera(u"cflip"_s, {{u"privat"_s, true}});
        p->seteazaConfig(c);
        QCOMPARE(p->situatie(), Situatie::Privat);
        QVERIFY(!p->jucator());
        c.camera = camera(u"cflip"_s);
        p->seteazaConfig(c);
        QTRY_COMPARE_WITH_TIMEOUT(p->situatie(), Situatie::Reda, 15000);
        QCOMPARE(cereri(u"cflip-c1"_s).size(), 3);
    }

    // An offline camera shows "Offline" and opens nothing; the configuration that brings it
    // online starts it at once.
    void offlineApoiOnline()
    {
        auto p = jucator(camera(u"coff"_s, {{u"on"_s, false}}));
        QVERIFY(p);
        QTest::qWait(1000);
        QCOMPARE(p->situatie(), Situatie::Offline);
        QVERIFY(straturi(p.get()).contains(u"offline"_s));
        QCOMPARE(cereri(u"coff-c1"_s).size(), 0);
        captura(p.get(), u"offline"_s);

        ConfigLive c = p->config();
        c.camera = camera(u"coff"_s);
        p->seteazaConfig(c);
        QTRY_COMPARE_WITH_TIMEOUT(p->situatie(), Situatie::Reda, 15000);
        QCOMPARE(cereri(u"coff-c1"_s).size(), 1);
        QCOMPARE(straturi(p.get()), QStringList {u"video"_s});
    }

    // Five refused starts in a row: the next request comes 2, 5, 15, 30 and 30 s after each
    // failure (not a moment before), the reconnect notice shows from the fourth failure on,
    // and the sixth start plays. The camera has an HLS address, so the retry icon shows.
    void cinciRefuzuri()
    {
        QVERIFY(esueaza(u"c403-c1"_s, 5, u"status=403"_s));
        auto p = jucator(camera(u"c403"_s, {{u"hls"_s, hls(u"c403"_s)}}));
        QVERIFY(p);
        const QList<qint64> pauze {2000, 5000, 15000, 30000, 30000};
        for (int k = 1; k <= 5; ++k) {
            QTRY_COMPARE_WITH_TIMEOUT(p->reincercari(), k, 15000);
            QCOMPARE(cereri(u"c403-c1"_s).size(), k);
            // The retry, beside the watchdog and the tick.
            QVERIFY(ceas_.asteptari().contains(pauze[k - 1]));
            QCOMPARE(p->mesaj().has_value(), k >= 4);
            QCOMPARE(p->situatie(), k >= 4 ? Situatie::Esuat : Situatie::Conectare);
            if (k == 4) {
                QCOMPARE(*p->mesaj(), u"Reconectare la cameră…"_s);
                QCOMPARE(straturi(p.get()), (QStringList {u"miniatura"_s, u"reincearca"_s, u"mesaj"_s}));
                QCOMPARE(p->findChild<QLabel*>(u"mesaj"_s)->text(), *p->mesaj());
                captura(p.get(), u"reincearca"_s);
            }
            ceas_.avanseaza(std::chrono::milliseconds(pauze[k - 1] - 1));
            QTest::qWait(300);
            QCOMPARE(cereri(u"c403-c1"_s).size(), k);
            ceas_.avanseaza(1ms);
            QTRY_COMPARE_WITH_TIMEOUT(cereri(u"c403-c1"_s).size(), k + 1, 5000);
        }
        QTRY_COMPARE_WITH_TIMEOUT(p->situatie(), Situatie::Reda, 15000);
        QCOMPARE(p->reincercari(), 0);
        QVERIFY(!p->mesaj());
        QCOMPARE(cereri(u"c403-c1"_s).size(), 6);
        // The first refusal was of the raw stream, through the loopback server: the camera
        // went back to its MP4 address for good.
        QVERIFY(cereri(u"c403-c1"_s).first()[u"cale"_s].toString().endsWith(u"/stream.es"_s));
        QVERIFY(ultimaCale(u"c403-c1"_s).endsWith(u"/stream.mp4"_s));
    }

    // The retry icon starts the stream at once; without an HLS address there is none, only
    // "Cameră indisponibilă".
    void iconitaReincearca()
    {
        QVERIFY(esueaza(u"cbut-c1"_s, 4, u"status=403"_s));
        QVERIFY(esueaza(u"cind-c1"_s, 4, u"status=403"_s));
        auto p = jucator(camera(u"cbut"_s, {{u"hls"_s, hls(u"cbut"_s)}}));
        auto q = jucator(camera(u"cind"_s));
        QVERIFY(p && q);
        for (int k = 1; k <= 4; ++k) {
            QTRY_VERIFY_WITH_TIMEOUT(p->reincercari() == k && q->reincercari() == k, 15000);
            if (k < 4)
                ceas_.avanseaza(LivePlayer::pauzaReincercare(k));
        }
        QCOMPARE(straturi(q.get()), (QStringList {u"miniatura"_s, u"indisponibil"_s}));
        captura(q.get(), u"indisponibil"_s);
        QVERIFY(vizibil(p.get(), "reincearca"));
        QTest::mouseClick(p->findChild<QToolButton*>(u"butonReincearca"_s), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(cereri(u"cbut-c1"_s).size(), 5, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(p->situatie(), Situatie::Reda, 15000);
        QCOMPARE(cereri(u"cind-c1"_s).size(), 4);
    }

    // A raw stream that is not one: the failure is recorded for the camera (and reported
    // without the token), and the retry asks the camera's MP4 address.
    void fluxBrutEsuat()
    {
        QVERIFY(esueaza(u"cmag-c1"_s, 1, u"mod=magie"_s));
        auto p = jucator(camera(u"cmag"_s));
        QVERIFY(p);
        QTRY_COMPARE_WITH_TIMEOUT(p->reincercari(), 1, 15000);
        QVERIFY(ultimaCale(u"cmag-c1"_s).endsWith(u"/stream.es"_s));
        QVERIFY(FluxEs::esuate().contains(u"cmag"_s));
        const QString r = rapoarte();
        QVERIFY2(r.contains(u"es: cmag"_s), qPrintable(r));
        QVERIFY2(!r.contains(u"tokSecret"_s) && !r.contains(MediaTest::token(u"cmag"_s)), qPrintable(r));
        ceas_.avanseaza(2s);
        QTRY_COMPARE_WITH_TIMEOUT(cereri(u"cmag-c1"_s).size(), 2, 5000);
        QVERIFY(ultimaCale(u"cmag-c1"_s).endsWith(u"/stream.mp4"_s));
        QTRY_COMPARE_WITH_TIMEOUT(p->situatie(), Situatie::Reda, 15000);
    }

    // A camera whose only address is not http(s) opens nothing and is "Cameră indisponibilă";
    // the refusal is reported without the address.
    void adresaNepermisa()
    {
        const QString rtsp = u"rtsp://admin:parola@127.0.0.1:1/v2/live/crtsp-c1.42.tokSecret/stream.mp4"_s;
        auto p = jucator(camera(u"crtsp"_s, {{u"mp4"_s, rtsp}}));
        QVERIFY(p);
        QTest::qWait(800);
        QVERIFY(!p->jucator());
        QCOMPARE(straturi(p.get()), (QStringList {u"miniatura"_s, u"indisponibil"_s}));
        const QString r = rapoarte();
        QVERIFY2(r.contains(u"rtsp"_s) && !r.contains(u"tokSecret"_s) && !r.contains(u"parola"_s), qPrintable(r));
    }

    // An HLS address: the first start asks it as it is, the restart with its cache-buster,
    // the clock's milliseconds.
    void hlsReincercat()
    {
        QVERIFY(esueaza(u"chls-c1"_s, 1, u"status=403"_s));
        auto p = jucator(camera(u"chls"_s, {{u"mp4"_s, QString()}, {u"hls"_s, hls(u"chls"_s)}}));
        QVERIFY(p);
        QTRY_COMPARE_WITH_TIMEOUT(p->reincercari(), 1, 15000);
        const QJsonObject intai = cereri(u"chls-c1"_s).first().toObject();
        QCOMPARE(intai[u"cale"_s].toString().section(u'/', -1), u"index.m3u8"_s);
        QVERIFY(!intai[u"parametri"_s].toObject().contains(u"r"_s));
        ceas_.avanseaza(2s);
        const QString ms = QString::number(ceas_.acum().toMSecsSinceEpoch());
        QTRY_VERIFY_WITH_TIMEOUT(cereri(u"chls-c1"_s).size() >= 2, 5000);
        const QJsonObject apoi = cereri(u"chls-c1"_s)[1].toObject();
        QCOMPARE(apoi[u"parametri"_s][u"r"_s].toString(), ms);
        QTRY_COMPARE_WITH_TIMEOUT(p->situatie(), Situatie::Reda, 20000);
    }

    // Stop, stop, resume: a player the signals stopped plays again (its stream released in
    // between); a resume alone changes nothing; a player its screen paused stays paused; one
    // with a pause of its screen that the signal set is resumed by the signal.
    void semnale()
    {
        ConfigLive a;
        a.camera = camera(u"csemn"_s);
        a.compact = true;
        ValoareNotificata<bool> pauzaB(true), pauzaC(false);
        ConfigLive b;
        b.camera = camera(u"cpauzat"_s);
        b.pauza = &pauzaB;
        ConfigLive c;
        c.camera = camera(u"cecran"_s);
        c.pauza = &pauzaC;
        m_.aduce(u"cpauzat"_s);
        auto pa = jucator(a), pb = jucator(b), pc = jucator(c);
        QVERIFY(pa && pb && pc);
        QTRY_VERIFY_WITH_TIMEOUT(pa->situatie() == Situatie::Reda && pc->situatie() == Situatie::Reda, 15000);
        QCOMPARE(pb->situatie(), Situatie::Oprit);
        QTRY_VERIFY_WITH_TIMEOUT(straturi(pb.get()) == (QStringList {u"miniatura"_s, u"semnPauza"_s})
                                     && pb->findChild<ImagineMiniatura*>(u"miniatura"_s)->arataPoza(),
                                 5000);
        captura(pb.get(), u"oprit"_s);

        const quint64 generatie = pa->generatie();
        semnalReia().ridica();
        QTest::qWait(500);
        QCOMPARE(pa->generatie(), generatie);
        QCOMPARE(pa->situatie(), Situatie::Reda);
        QCOMPARE(cereri(u"csemn-c1"_s).size(), 1);

        semnalOpreste().ridica();
        semnalOpreste().ridica();
        QCOMPARE(pa->situatie(), Situatie::Oprit);
        QCOMPARE(pc->situatie(), Situatie::Oprit);
        QVERIFY(pauzaC.valoare());
        QVERIFY(pauzaB.valoare());
        QCOMPARE(straturi(pa.get()), (QStringList {u"miniatura"_s, u"semnPauza"_s}));
        QTRY_COMPARE_WITH_TIMEOUT(cereri(u"csemn-c1"_s)[0][u"sfarsit"_s].toString(), u"client_plecat"_s, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(cereri(u"cecran-c1"_s)[0][u"sfarsit"_s].toString(), u"client_plecat"_s, 5000);

        semnalReia().ridica();
        QTRY_VERIFY_WITH_TIMEOUT(pa->situatie() == Situatie::Reda && pc->situatie() == Situatie::Reda, 15000);
        QVERIFY(!pauzaC.valoare());
        QCOMPARE(cereri(u"csemn-c1"_s).size(), 2);
        QCOMPARE(cereri(u"cecran-c1"_s).size(), 2);
        QCOMPARE(pb->situatie(), Situatie::Oprit);
        QVERIFY(pauzaB.valoare());
        QCOMPARE(cereri(u"cpauzat-c1"_s).size(), 0);
    }

    // The screen's pause releases the stream; its end opens it anew. The picture is shown in
    // the digital zoom.
    void pauzaEcranului()
    {
        ValoareNotificata<bool> pauza(false);
        ConfigLive c;
        c.camera = camera(u"czoom"_s);
        c.pauza = &pauza;
        c.zoomabil = true;
        int porniri = 0;
        c.onPornit = [&porniri] { ++porniri; };
        auto p = jucator(c);
        QVERIFY(p);
        QTRY_COMPARE_WITH_TIMEOUT(p->situatie(), Situatie::Reda, 15000);
        QCOMPARE(porniri, 1);
        auto* zoom = p->findChild<ZoomImagine*>(u"zoom"_s);
        QVERIFY(zoom && zoom->isVisible());
        QCOMPARE(zoom->copil(), p->jucator()->imagine());
        // The picture keeps the video's proportions (320 × 240) in the middle of the area.
        QCOMPARE(zoom->geometry(), QRect(60, 0, 360, 270));
        QTRY_VERIFY_WITH_TIMEOUT(p->jucator()->cadreDesenate() > 5, 5000);
        captura(p.get(), u"poza"_s);

        pauza.seteaza(true);
        QCOMPARE(p->situatie(), Situatie::Oprit);
        QVERIFY(!p->jucator());
        QTRY_COMPARE_WITH_TIMEOUT(cereri(u"czoom-c1"_s)[0][u"sfarsit"_s].toString(), u"client_plecat"_s, 5000);
        pauza.seteaza(false);
        QTRY_COMPARE_WITH_TIMEOUT(cereri(u"czoom-c1"_s).size(), 2, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(p->situatie(), Situatie::Reda, 15000);
        QCOMPARE(porniri, 2);
    }

    // Two players keep the screen awake with one inhibition; it is lifted only when both
    // have gone, whichever goes first.
    void ecranTreaz()
    {
        MockScreensaver mock;
        QVERIFY(mock.porneste());
        platforma::TrezireEcranLinux serviciu;
        Treaz::configureaza(&serviciu);
        auto a = jucator(camera(u"ctreaz1"_s));
        auto b = jucator(camera(u"ctreaz2"_s));
        Treaz::configureaza(nullptr);
        QVERIFY(a && b);
        QTRY_VERIFY_WITH_TIMEOUT(a->situatie() == Situatie::Reda && b->situatie() == Situatie::Reda, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(serviciu.activa(), 5000);
        QCOMPARE(serviciu.detinatori(), 2);
        a.reset();
        QTest::qWait(500);
        QCOMPARE(mock.apeluri(u"UnInhibit"_s).size(), 0);
        QVERIFY(serviciu.activa());
        QCOMPARE(serviciu.detinatori(), 1);
        b.reset();
        QTRY_COMPARE_WITH_TIMEOUT(mock.apeluri(u"UnInhibit"_s).size(), 1, 5000);
        QCOMPARE(mock.apeluri(u"Inhibit"_s).size(), 1);
        QCOMPARE(mock.apeluri(u"UnInhibit"_s)[0], QVariantList {QVariant(mock.acordate().last())});
    }

    // A camera that answers with its head and then sends nothing: the start fails 20 s (on
    // the player's clock) after it began, the raw stream counts as failed, the retry plays
    // the MP4 address.
    void antetApoiNimic()
    {
        QVERIFY(esueaza(u"ctaci-c1"_s, 1, u"mod=opreste&dupa=0"_s));
        auto p = jucator(camera(u"ctaci"_s));
        QVERIFY(p);
        QTRY_COMPARE_WITH_TIMEOUT(cereri(u"ctaci-c1"_s).size(), 1, 5000);
        QTest::qWait(1500);
        QCOMPARE(p->situatie(), Situatie::Conectare);
        QCOMPARE(straturi(p.get()), (QStringList {u"video"_s, u"miniatura"_s, u"incarcare"_s}));
        captura(p.get(), u"incarcare"_s);
        ceas_.avanseaza(std::chrono::seconds(LivePlayer::termenInitializareS) - 1ms);
        QTest::qWait(300);
        QCOMPARE(p->reincercari(), 0);
        ceas_.avanseaza(1ms);
        QTRY_COMPARE_WITH_TIMEOUT(p->reincercari(), 1, 5000);
        QVERIFY(FluxEs::esuate().contains(u"ctaci"_s));
        QVERIFY(ceas_.asteptari().contains(2000));
        QTRY_COMPARE_WITH_TIMEOUT(cereri(u"ctaci-c1"_s)[0][u"sfarsit"_s].toString(), u"client_plecat"_s, 5000);
        ceas_.avanseaza(2s);
        QTRY_COMPARE_WITH_TIMEOUT(cereri(u"ctaci-c1"_s).size(), 2, 5000);
        QVERIFY(ultimaCale(u"ctaci-c1"_s).endsWith(u"/stream.mp4"_s));
        QTRY_COMPARE_WITH_TIMEOUT(p->situatie(), Situatie::Reda, 15000);
    }

    // A raw stream that starts a second behind. With sound (the camera hands out its first
    // second at once) the pictures keep their times: the player plays faster until it has
    // caught up, then at normal speed. Without sound (the loopback server holds back the first
    // second of a camera without sound) each frame is shown as soon as it is decoded: what was
    // read ahead goes at once, and the player ends caught up and at normal speed. An HLS
    // address, with as much read ahead, never speeds up.
    void ajungeDinUrma_data()
    {
        QTest::addColumn<QString>("interogare");
        QTest::addColumn<bool>("grabeste");
        QTest::newRow("cu sunet") << u"bucle=0&clip=avc_aac&avans=1"_s << true;
        QTest::newRow("fără sunet") << u"bucle=0&clip=avc_video"_s << false;
    }

    void ajungeDinUrma()
    {
        QFETCH(QString, interogare);
        QFETCH(bool, grabeste);
        const QString id = grabeste ? u"cajunges"_s : u"cajunge"_s;
        ConfigLive a;
        a.camera = camera(id, {{u"mp4"_s, media_.adresa(id + u"-c1"_s, interogare, u"stream.mp4"_s)}});
        a.compact = true;
        auto pa = jucator(a);
        auto pb = jucator(camera(u"chlsviu"_s, {{u"mp4"_s, QString()}, {u"hls"_s, hls(u"chlsviu"_s)}}));
        QVERIFY(pa && pb);
        if (grabeste) {
            QTRY_VERIFY_WITH_TIMEOUT(pa->grabit(), 10000);
            QVERIFY(pa->jucator()->stare().inainteMs > LivePlayer::tintaAjungereMs);
        }
        QTRY_VERIFY_WITH_TIMEOUT(pa->situatie() == Situatie::Reda && !pa->grabit()
                                     && pa->jucator()->stare().inainteMs <= LivePlayer::pragAjungereMs,
                                 15000);

        QTRY_COMPARE_WITH_TIMEOUT(pb->situatie(), Situatie::Reda, 20000);
        qint64 maxInainte = 0;
        for (int i = 0; i < 30; ++i) {
            QTest::qWait(100);
            QVERIFY(!pb->grabit());
            maxInainte = std::max(maxInainte, pb->jucator()->stare().inainteMs);
        }
        QVERIFY2(maxInainte > LivePlayer::pragAjungereMs, qPrintable(QString::number(maxInainte)));
    }

    // A stream that stops after its first second: the player buffers, and the spinner shows
    // only once that has lasted over 1.5 s.
    void spinnerDupa15s()
    {
        QVERIFY(esueaza(u"cbuf-c1"_s, 1, u"mod=opreste&dupa=120000"_s));
        auto p = jucator(camera(u"cbuf"_s));
        QVERIFY(p);
        QTRY_VERIFY_WITH_TIMEOUT(p->jucator() && p->jucator()->stare().bufferizeaza
                                     && p->situatie() == Situatie::Reda,
                                 15000);
        QVERIFY(!vizibil(p.get(), "incarcare"));
        QVERIFY(vizibil(p.get(), "video"));
        ceas_.avanseaza(1500ms);
        QTest::qWait(100);
        QVERIFY(!vizibil(p.get(), "incarcare"));
        ceas_.avanseaza(100ms);
        QTRY_VERIFY_WITH_TIMEOUT(vizibil(p.get(), "incarcare"), 2000);
        QCOMPARE(p->situatie(), Situatie::Bufferizeaza);
        QCOMPARE(straturi(p.get()), (QStringList {u"video"_s, u"incarcare"_s}));
    }

    // A stream that stalls once (the connection open, nothing more sent), then serves
    // normally: no restart while the picture has been frozen 15 s, a restart at the
    // watchdog's next run, and new frames drawn without anyone's help. No failure is counted.
    void blocajRepornit()
    {
        QVERIFY(esueaza(u"cstall-c1"_s, 1, u"mod=opreste&dupa=120000"_s));
        auto p = jucator(camera(u"cstall"_s));
        QVERIFY(p);
        QTRY_VERIFY_WITH_TIMEOUT(p->jucator() && p->jucator()->stare().bufferizeaza
                                     && p->situatie() == Situatie::Reda,
                                 15000);
        QPointer<platforma::JucatorVideo> inghetat = p->jucator();
        ceas_.avanseaza(std::chrono::seconds(LivePlayer::inghetatS));
        QTest::qWait(500);
        QCOMPARE(cereri(u"cstall-c1"_s).size(), 1);
        QCOMPARE(p->jucator(), inghetat.data());
        ceas_.avanseaza(std::chrono::seconds(LivePlayer::perioadaVegheS));
        QTRY_COMPARE_WITH_TIMEOUT(cereri(u"cstall-c1"_s).size(), 2, 5000);
        QVERIFY(!inghetat);
        QTRY_VERIFY_WITH_TIMEOUT(p->jucator() && p->jucator()->cadreDesenate() > 10, 15000);
        QCOMPARE(p->situatie(), Situatie::Reda);
        QCOMPARE(p->reincercari(), 0);
        // One series: one first-frame report.
        int live = 0;
        for (const QVariantMap& r : Raport::coada())
            live += r.value(u"tip"_s) == u"live"_s;
        QCOMPARE(live, 1);
    }

    // A stream cut in mid-frame once, then served normally: the picture comes back unattended
    // within the watchdog's run or the first retry, whichever the player's report calls for.
    void taiereReluata()
    {
        QVERIFY(esueaza(u"ctaie-c1"_s, 1, u"mod=taie&dupa=120000"_s));
        auto p = jucator(camera(u"ctaie"_s));
        QVERIFY(p);
        QTRY_VERIFY_WITH_TIMEOUT(p->situatie() == Situatie::Reda && p->jucator()->cadreDesenate() > 0, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!cereri(u"ctaie-c1"_s)[0][u"sfarsit"_s].toString().isEmpty(), 15000);
        // The player notices the cut by itself, on real time (its stream ends or fails); only
        // then does the test's clock move, so a slow machine cannot make it look late.
        const quint64 g = p->generatie();
        const auto observat = [&] {
            const platforma::JucatorVideo* j = p->jucator();
            return p->generatie() != g || !j || j->stare().terminat || !j->stare().eroare.isEmpty();
        };
        QTRY_VERIFY_WITH_TIMEOUT(observat(), 15000);
        int secunde = 0;
        while (p->generatie() == g && secunde < 20) {
            ceas_.avanseaza(1s);
            ++secunde;
            QTest::qWait(20); // the clock's callbacks queue work of their own
        }
        QTRY_COMPARE_WITH_TIMEOUT(cereri(u"ctaie-c1"_s).size(), 2, 15000);
        QVERIFY2(secunde <= LivePlayer::perioadaVegheS, qPrintable(QString::number(secunde)));
        QTRY_VERIFY_WITH_TIMEOUT(p->jucator() && p->jucator()->cadreDesenate() > 10, 15000);
        QCOMPARE(p->situatie(), Situatie::Reda);
    }

    // The tick hands the metered bit rate of the stream read through the relay to `bps`.
    void bitRata()
    {
        ValoareNotificata<double> bps(0);
        ConfigLive c;
        c.camera = camera(u"cbps"_s);
        c.bps = &bps;
        auto p = jucator(c);
        QVERIFY(p);
        QTRY_COMPARE_WITH_TIMEOUT(p->situatie(), Situatie::Reda, 15000);
        QTest::qWait(1000);
        QCOMPARE(bps.valoare(), 0.0);
        ceas_.avanseaza(1s);
        QVERIFY2(bps.valoare() > 10000, qPrintable(QString::number(bps.valoare())));
    }

    // A compact tile reads its stream directly, not through the relay, and still shows a true
    // rate: the one its player measures, handed to `bps` on the tick and counted in the total;
    // the total forgets it when the tile goes.
    void bitRataCompacta()
    {
        ValoareNotificata<double> bps(0);
        ConfigLive c;
        c.camera = camera(u"cbpsc"_s);
        c.compact = true;
        c.bps = &bps;
        const double inainte = Trafic::totalBps();
        auto p = jucator(c);
        QVERIFY(p);
        QTRY_COMPARE_WITH_TIMEOUT(p->situatie(), Situatie::Reda, 15000);
        const auto tic = [&] {
            ceas_.avanseaza(1s);
            return bps.valoare() > 10000;
        };
        QTRY_VERIFY_WITH_TIMEOUT(tic(), 10000);
        QVERIFY2(Trafic::totalBps() - inainte > 10000, qPrintable(QString::number(Trafic::totalBps())));
        p.reset();
        QCOMPARE(Trafic::totalBps(), inainte);
    }

    // Configuration changes, read from the media service's log: the sound changes only the
    // volume; the same record again changes nothing; a record with other addresses restarts
    // the stream in the same series.
    void schimbariConfig_data()
    {
        QTest::addColumn<QString>("schimbare");
        QTest::addColumn<int>("cereriNoi");
        QTest::newRow("sunet") << u"sunet"_s << 0;
        QTest::newRow("aceeași înregistrare") << u"aceeasi"_s << 0;
        QTest::newRow("alte adrese") << u"adrese"_s << 1;
    }
    void schimbariConfig()
    {
        QFETCH(QString, schimbare);
        QFETCH(int, cereriNoi);
        const QString id = u"ccfg"_s + schimbare;
        auto p = jucator(camera(id));
        QVERIFY(p);
        QTRY_COMPARE_WITH_TIMEOUT(p->situatie(), Situatie::Reda, 15000);
        const quint64 generatie = p->generatie();
        ConfigLive c = p->config();
        if (schimbare == u"sunet"_s)
            c.sunet = true;
        else if (schimbare == u"aceeasi"_s)
            c.camera = camera(id);
        else
            c.camera = camera(id, {{u"mp4"_s, media_.adresa(id + u"-c2"_s, u"bucle=0&clip=avc_video"_s, u"stream.mp4"_s)}});
        p->seteazaConfig(c);
        QTest::qWait(1000);
        QCOMPARE(cereri(id + u"-c1"_s).size(), 1);
        QCOMPARE(cereri(id + u"-c2"_s).size(), cereriNoi);
        QCOMPARE(p->generatie() != generatie, cereriNoi > 0);
        QTRY_COMPARE_WITH_TIMEOUT(p->situatie(), Situatie::Reda, 15000);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestLivePlayer t;
    return QTest::qExec(&t, argc, argv);
}
#include "test_live_player.moc"
