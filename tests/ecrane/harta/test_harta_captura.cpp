// The camera map over the local demo's account, in its 1000-wide desktop dialog window on a
// real X display, with the demo's tile server and media service: pictures saved in the build
// folder to be looked at (captura_harta_satelit.png, captura_harta_strada.png,
// captura_harta_foaie.png; route mode: captura_traseu_<width>.png with the panel half open
// and captura_traseu_treceri_<width>.png with the pass list; the replay's
// captura_traseu_live_<width>.png while the second camera plays). On the way: the demo's nine placed cameras (the warehouse's
// offline, the parking's reading plates), the sheet of a camera playing its live picture,
// whose stream ends when the sheet closes.
#include "dale_test.h"
#include "demo_peer.h"
#include "demo_sesiune.h"
#include "diferenta_imagini.h"
#include "media_test.h"
#include "stocare_secret.h"
#include "video_mpv.h"

#include "desktop/fereastra_pc.h"
#include "desktop/tema_pc.h"
#include "ecrane/camera/deschidere_playback.h"
#include "ecrane/harta/harta_screen.h"
#include "ecrane/harta/traseu_live_screen.h"
#include "media/live/live_player.h"
#include "nucleu/live/serviciu_video.h"
#include "nucleu/store.h"
#include "ui/foaie_jos.h"
#include "ui/harta/vedere_harta.h"
#include "ui/mesaje.h"
#include "ui/panou_tras.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

class TestHartaCaptura : public QObject {
    Q_OBJECT

    QTemporaryDir m_dosar {QDir::homePath() + u"/harta-captura-XXXXXX"_s};
    std::unique_ptr<platforma::StocareSecretLinux> m_serviciu;
    MediaTest m_media;
    DemoBackend m_demo;
    DaleTest m_dale;
    platforma::VideoMpv m_video;
    std::unique_ptr<AppState> m_stare;

    // The demo plate's route in its desktop dialog window of `marime` on `fundal`, shown and
    // loaded; null when the load did not end.
    HartaScreen* traseuPe(QWidget& fundal, QSize marime)
    {
        auto* h = new HartaScreen(m_stare.get(), std::nullopt, u"B101OST"_s);
        QSignalSpy citit(h, &HartaScreen::citit);
        fundal.resize(marime + QSize(40, 60));
        P::tema().aplica(&fundal);
        auto* l = new QVBoxLayout(&fundal);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new FereastraPC(h, u"Traseu"_s, marime), 0, Qt::AlignCenter);
        ui::GazdaMesaje::instaleaza(&fundal);
        fundal.show();
        if (!QTest::qWaitForWindowExposed(&fundal) || !QTest::qWaitFor([&] { return !citit.isEmpty(); }, 20000))
            return nullptr;
        return h;
    }
    static void salveaza(QWidget& w, const QString& fisier)
    {
        const QImage img = w.grab().toImage();
        QVERIFY(img.save(QStringLiteral(OSTREL_BUILD_DIR "/") + fisier));
        QVERIFY2(continutImagine(img) > 0.02, qPrintable(fisier));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), u"xcb"_s);
        QVERIFY(m_dosar.isValid());
        qputenv("XDG_DATA_HOME", m_dosar.filePath(u"date"_s).toUtf8());
        m_serviciu = std::make_unique<platforma::StocareSecretLinux>();
        Store::configureaza(m_serviciu.get(), m_dosar.filePath(u"stocare.bin"_s));
        QVERIFY(m_media.porneste(u"avc_aac"_s, true));
        QVERIFY(pornesteDemo(m_demo, m_media.baza()));
        QVERIFY(m_dale.porneste(u"demo"_s));
        Setari::seteaza(u"harta/imagini"_s, m_dale.gazda());
        Setari::seteaza(u"harta/strada"_s, m_dale.gazda());
        m_video.configureaza({{u"software"_s}, true});
        ServiciuVideo::configureaza(&m_video);
        m_stare = intraInDemo();
        QVERIFY(m_stare);
    }
    void cleanupTestCase() { ServiciuVideo::configureaza(nullptr); }

    void harta()
    {
        auto* h = new HartaScreen(m_stare.get());
        QSignalSpy citit(h, &HartaScreen::citit);
        QWidget fundal;
        fundal.resize(1060, 820);
        P::tema().aplica(&fundal);
        auto* l = new QVBoxLayout(&fundal);
        l->addWidget(new FereastraPC(h, u"Harta camerelor"_s, QSize(1000, 760)), 0, Qt::AlignCenter);
        ui::GazdaMesaje::instaleaza(&fundal);
        fundal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fundal));
        QTRY_VERIFY_WITH_TIMEOUT(!citit.isEmpty(), 20000);
        QVERIFY(!h->eroare());
        QCOMPARE(h->camere().size(), 9);
        int offline = 0, anpr = 0;
        for (const CameraHarta& c : h->camere()) {
            offline += !c.on;
            anpr += c.anpr;
        }
        QCOMPARE(offline, 1);
        QCOMPARE(anpr, 1);
        ui::VedereHarta* v = h->vedere();
        QTRY_VERIFY_WITH_TIMEOUT(v->zoom() != 18, 10000);
        QTRY_VERIFY_WITH_TIMEOUT((v->grab(), v->dalePregatite()), 30000);
        salveaza(fundal, u"captura_harta_satelit.png"_s);
        h->butonStrat()->click();
        QTRY_VERIFY_WITH_TIMEOUT((v->grab(), v->dalePregatite()), 30000);
        salveaza(fundal, u"captura_harta_strada.png"_s);
        h->butonStrat()->click();
        QTRY_VERIFY_WITH_TIMEOUT((v->grab(), v->dalePregatite()), 30000);

        // The sheet of the main entrance's camera (the first of the reply): its live picture
        // plays, and its stream ends with the sheet.
        QPointer<QWidget> continut;
        connect(h, &HartaScreen::foaieDeschisa, this, [&](QWidget* w) { continut = w; });
        const QPointF unde = v->ecranDin(*h->camere().first().pozitie);
        QTest::mouseClick(v, Qt::LeftButton, {}, unde.toPoint());
        QTRY_VERIFY_WITH_TIMEOUT(continut, 5000);
        QPointer<LivePlayer> jucator = continut->findChild<LivePlayer*>();
        QVERIFY(jucator);
        QTRY_VERIFY_WITH_TIMEOUT(jucator->situatie() == LivePlayer::Situatie::Reda, 30000);
        // The sheet has slid in whole.
        for (ui::Navigator* n = ui::Navigator::alLui(continut); n; n = ui::Navigator::alLui(n->parentWidget()))
            QTRY_VERIFY_WITH_TIMEOUT(!n->inTranzitie(), 5000);
        QVERIFY(QRect(QPoint(), fundal.size()).contains(QRect(continut->mapTo(&fundal, QPoint()), continut->size())));
        // The picture in its 16:9 frame, as wide as the sheet's column.
        QWidget* cadru = continut->findChild<QWidget*>(u"cadruLive"_s);
        QVERIFY(cadru && cadru->width() > 400);
        QCOMPARE(cadru->height(), cadru->width() * 9 / 16);
        salveaza(fundal, u"captura_harta_foaie.png"_s);
        auto fluxuri = [&] {
            int active = 0, toate = 0;
            for (const QJsonValue& x : m_media.jurnal())
                if (x[u"cale"_s].toString().contains(u"/v2/live/cam-1."_s)) {
                    ++toate;
                    active += x[u"sfarsit"_s].toString() == u"activ"_s;
                }
            return std::pair{toate, active};
        };
        QVERIFY(fluxuri().first >= 1);
        ui::Navigator::inchide(continut, QVariant());
        QTRY_VERIFY_WITH_TIMEOUT(!continut && !jucator, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(fluxuri().second == 0, 10000);
    }

    // Route mode over the demo, by plate: the header, the legend, the line over the demo's
    // cameras, the panel at 34 %; then the pass list. At a phone's size and at 1024 × 768.
    void traseu_data()
    {
        QTest::addColumn<QSize>("marime");
        QTest::newRow("telefon") << QSize(420, 800);
        QTest::newRow("1024") << QSize(1024, 768);
    }
    void traseu()
    {
        QFETCH(QSize, marime);
        QWidget fundal;
        HartaScreen* h = traseuPe(fundal, marime);
        QVERIFY(h);
        QCOMPARE(h->traseuAfisat().puncte().size(), 7);
        QCOMPARE(h->treceri().size(), 12);
        ui::VedereHarta* v = h->vedere();
        QTRY_VERIFY_WITH_TIMEOUT(v->zoom() != 18, 10000);
        QTRY_VERIFY_WITH_TIMEOUT((v->grab(), v->dalePregatite()), 30000);
        QCOMPARE(h->panou()->fractie(), 0.34);
        // The header and the legend lie inside the map, clear of the panel.
        QVERIFY(h->antet()->geometry().bottom() < h->panou()->geometry().top());
        const QString w = QString::number(marime.width());
        salveaza(fundal, u"captura_traseu_"_s + w + u".png"_s);
        QPointer<QWidget> lista;
        connect(h, &HartaScreen::listaDeschisa, this, [&](QWidget* x) { lista = x; });
        QWidget* card = h->findChild<QWidget*>(u"cardTreceri"_s);
        QVERIFY(card);
        card->setFocus();
        QTest::keyClick(card, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(lista, 5000);
        for (ui::Navigator* n = ui::Navigator::alLui(lista); n; n = ui::Navigator::alLui(n->parentWidget()))
            QTRY_VERIFY_WITH_TIMEOUT(!n->inTranzitie(), 5000);
        salveaza(fundal, u"captura_traseu_treceri_"_s + w + u".png"_s);
        ui::Navigator::inchide(lista, QVariant());
        QTRY_VERIFY_WITH_TIMEOUT(!lista, 5000);
    }

    // The demo route's replay, opened by keyboard from the route panel: the demo's points lie
    // in its recorded days, so the first camera plays, "Camera următoare" moves to the second,
    // which plays too (the first's session released): a picture then.
    void traseuLive_data() { traseu_data(); }
    void traseuLive()
    {
        QFETCH(QSize, marime);
        TraseuLiveScreen::jucator() = playbackInclus;
        QWidget fundal;
        HartaScreen* h = traseuPe(fundal, marime);
        QVERIFY(h);
        QVERIFY(m_media.goleste());
        auto* b = h->findChild<QPushButton*>(u"traseuLive"_s);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
        QPointer<TraseuLiveScreen> live;
        QTRY_VERIFY_WITH_TIMEOUT(live = fundal.findChild<TraseuLiveScreen*>(), 5000);
        // Every demo point but the one without detection plays: six of seven.
        QCOMPARE(live->p().size(), 6);
        auto redat = [&](int k) {
            const QJsonArray s = m_media.sesiuni(true);
            return s.size() > k && !m_media.cereri(u"/pbapi/hls/"_s + s.at(k)[u"nume"_s].toString()).isEmpty();
        };
        QTRY_VERIFY_WITH_TIMEOUT(redat(0), 20000);
        QAbstractButton* urm = live->findChild<QAbstractButton*>(u"cameraUrmatoare"_s);
        urm->setFocus();
        QTest::keyClick(urm, Qt::Key_Space);
        QCOMPARE(live->index(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(redat(1), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(m_media.sesiuni().size(), 1, 10000);
        QCOMPARE(m_media.sesiuni().at(0)[u"cam"_s].toString(), live->p().at(1).camera());
        for (ui::Navigator* n = ui::Navigator::alLui(live); n; n = ui::Navigator::alLui(n->parentWidget()))
            QTRY_VERIFY_WITH_TIMEOUT(!n->inTranzitie(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT((live->miniHarta()->grab(), live->miniHarta()->dalePregatite()), 30000);
        QTest::qWait(1500); // the player's first frames, for the picture
        salveaza(fundal, u"captura_traseu_live_"_s + QString::number(marime.width()) + u".png"_s);
        TraseuLiveScreen::jucator() = {};
    }
};

QTEST_MAIN(TestHartaCaptura)
#include "test_harta_captura.moc"
