// The route replay on the run's X display, with the test's clock, against the scripted backend
// (the session's cameras) and the fake media service (recorded days, real camera screens with
// libmpv players): the countdown, pause and resume, the end and play after it, a tap on a
// segment, the caught cameras' notes and colours, the points left out, the box without map
// cameras, the empty state; one playback session per replayable point, in order, the previous
// one released; closing mid-replay; a picture while the second camera plays
// (captura_reluare_traseu.png and captura_reluare_traseu_1024.png in the build folder).
#include "../../desktop/sesiune_bara.h"
#include "fereastra_telefon.h"
#include "media_test.h"
#include "video_mpv.h"

#include "ecrane/camera/deschidere_playback.h"
#include "ecrane/harta/traseu_live_screen.h"
#include "flux/es_mkv_proxy.h"
#include "flux/flux_es.h"
#include "media/camera/jucator_inregistrare.h"
#include "nucleu/harta/camere_harta.h"
#include "nucleu/inregistrari/client_media.h"
#include "nucleu/live/serviciu_video.h"
#include "nucleu/state.h"
#include "ui/harta/vedere_harta.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr double lat0 = 44.4268, lng0 = 26.1025;

// A route point on camera `camera` at 09:30:`sec` of the camera's clock, 60 m east per index.
QJsonObject punct(const QString& camera, const QString& nivel, int sec, int loc = 0)
{
    return QJsonObject {{"camera", camera}, {"nume", QString(u"Curte "_s + camera)}, {"lat", lat0}, {"lng", lng0 + loc * 0.00075},
                        {"ora", QString(u"2026-03-02 09:30:%1"_s.arg(sec, 2, 10, QChar(u'0')))}, {"dt", sec},
                        {"start", nivel == u"start"}, {"nivel", nivel == u"start" ? u"sigur"_s : nivel}};
}

QList<traseu::PunctTraseu> puncte(const QJsonArray& a)
{
    QList<traseu::PunctTraseu> r;
    for (const QJsonValue& v : a)
        r.append(traseu::PunctTraseu(v.toObject()));
    return r;
}

QList<CameraHarta> camereHarta(const QStringList& ids)
{
    QList<CameraHarta> r;
    for (int i = 0; i < ids.size(); ++i) {
        CameraHarta c;
        c.id = ids.at(i);
        c.nume = u"Curte "_s + ids.at(i);
        c.pozitie = PunctHarta {lat0, lng0 + i * 0.00075};
        c.on = true;
        c.anpr = i == 0;
        r.append(c);
    }
    return r;
}

} // namespace

class TestTraseuLive : public QObject {
    Q_OBJECT

    SesiuneBara m_s;
    MediaTest m_media;
    platforma::VideoMpv m_video;
    std::unique_ptr<FereastraTelefon> m_t;
    QPointer<TraseuLiveScreen> m_e;

    static inline const QStringList kCamere {u"c1"_s, u"c2"_s, u"c3"_s, u"c4"_s};

    QJsonObject cameraContului(const QString& id)
    {
        return QJsonObject {{"id", id}, {"nume", QString(u"Curte "_s + id)}, {"pb", m_media.baza()}, {"tok", MediaTest::token(id)},
                            {"on", true}, {"caps", QJsonArray {"playback", "audio"}}};
    }

    TraseuLiveScreen* deschide(const QJsonArray& p, const QStringList& harta = kCamere, const QString& placuta = u"B 101 OST"_s)
    {
        const QList<CameraHarta> camere = camereHarta(harta);
        QList<PunctHarta> linie;
        for (const CameraHarta& c : camere)
            linie.append(*c.pozitie);
        m_e = new TraseuLiveScreen(m_s.stare.get(), puncte(p), placuta, camere, linie);
        auto r = m_t->nav->push(ui::rutaPagina(m_e), false);
        Q_UNUSED(r);
        return m_e;
    }
    QString linie() const { return m_e->findChild<QLabel*>(u"starePunct"_s)->text(); }
    QAbstractButton* buton(const QString& nume) const { return m_e->findChild<QAbstractButton*>(nume); }
    void tic(std::chrono::milliseconds cat) { m_s.ceas.avanseaza(cat); }
    // The colour at the middle of segment `i`'s filled part.
    QColor culoareSegment(int i, double f = 0.1) const
    {
        QWidget* bara = m_e->findChild<QWidget*>(u"progresTraseu"_s);
        const QImage img = bara->grab().toImage();
        const int n = int(m_e->p().size());
        const double l = double(bara->width()) / n;
        return img.pixelColor(QPointF(i * l + 2 + (l - 4) * f, bara->height() / 2.0).toPoint() * img.devicePixelRatio());
    }
    QJsonArray sesiuniActive() { return m_media.sesiuni(); }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), u"xcb"_s);
        QVERIFY(m_media.porneste());
        m_video.initVideo();
        ServiciuVideo::configureaza(&m_video);
        QVERIFY(EsMkvProxy::porneste());
        inregistrari::ClientMedia::seteazaTermene({.apel = 5000ms, .cloud = 5000ms, .control = 3000ms});
        QVERIFY(m_s.porneste());
        QJsonArray camere;
        for (const QString& id : kCamere)
            camere.append(cameraContului(id));
        QVERIFY(m_s.intra(camere));
        TraseuLiveScreen::jucator() = playbackInclus;
    }
    void init()
    {
        FluxEs::reseteaza();
        PlaybackScreenState_::reseteazaProces();
        QVERIFY(m_media.goleste());
        for (const QString& id : kCamere)
            QVERIFY(m_media.ziua(id, u"20260302"_s, {{0, 36000}}));
        m_t = std::make_unique<FereastraTelefon>();
        QVERIFY(m_t->arata());
    }
    void cleanup()
    {
        m_t.reset();
        QTRY_COMPARE(JucatorInregistrare::vii(), 0);
    }
    void cleanupTestCase() { TraseuLiveScreen::jucator() = {}; }

    // One replayable point: no step, "următoarea în" down to 1 s, then "oprit" with a full
    // segment and the player still there.
    void unSinguPunct()
    {
        deschide({punct(u"c1"_s, u"start"_s, 10)});
        QCOMPARE(m_e->p().size(), 1);
        QVERIFY(!buton(u"cameraAnterioara"_s)->isEnabled());
        QVERIFY(!buton(u"cameraUrmatoare"_s)->isEnabled());
        QCOMPARE(linie(), u"09:30:10 · următoarea în 20 s · 1 din 1"_s);
        QCOMPARE(m_e->findChild<QLabel*>(u"numeLive"_s)->text(), u"1. Curte c1"_s);
        tic(19s);
        QCOMPARE(linie(), u"09:30:10 · următoarea în 1 s · 1 din 1"_s);
        QCOMPARE(m_e->progres(0), 0.95);
        tic(1s);
        QVERIFY(m_e->oprit());
        QCOMPARE(m_e->ramase(), 0);
        QCOMPARE(linie(), u"09:30:10 · oprit · 1 din 1"_s);
        QCOMPARE(m_e->progres(0), 1.0);
        QCOMPARE(buton(u"pornesteOpreste"_s)->toolTip(), u"Pornește"_s);
        QVERIFY(m_e->jucatorCurent());
        QCOMPARE(m_e->jucatorCurent()->objectName(), u"tl0"_s);
        // Play after the end: 20 s more of the same camera, then stopped again.
        QTest::mouseClick(buton(u"pornesteOpreste"_s), Qt::LeftButton);
        QVERIFY(!m_e->oprit());
        QCOMPARE(m_e->ramase(), 20);
        QCOMPARE(buton(u"pornesteOpreste"_s)->toolTip(), u"Oprește"_s);
        QCOMPARE(m_e->progres(0), 0.0);
        tic(20s);
        QVERIFY(m_e->oprit());
        QCOMPARE(m_e->index(), 0);
        QCOMPARE(m_e->jucatorCurent()->objectName(), u"tl0"_s);
    }

    // The countdown cases as a table: what is done, then the state.
    void pauzaSiSegmente_data()
    {
        QTest::addColumn<QString>("pasi");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("ramase");
        QTest::addColumn<bool>("oprit");
        QTest::addColumn<double>("progres");
        // Steps: "tN" N seconds, "p" the play button, "sN" a tap on segment N, "u" next, "a" back.
        QTest::newRow("pauza tine umplerea") << u"t5 p t10"_s << 0 << 15 << true << 0.25;
        QTest::newRow("reluarea continua") << u"t5 p t10 p t15"_s << 1 << 20 << false << 0.0;
        QTest::newRow("al treilea segment in pauza") << u"t3 p s2"_s << 2 << 20 << true << 0.0;
        QTest::newRow("pauza dupa atingere ramane") << u"p s2 t30"_s << 2 << 20 << true << 0.0;
        QTest::newRow("urmatoarea si inapoi") << u"u u a t4"_s << 1 << 16 << false << 0.2;
        QTest::newRow("trei camere apoi oprit") << u"t60"_s << 2 << 0 << true << 1.0;
        QTest::newRow("ultima inca numara") << u"t59"_s << 2 << 1 << false << 0.95;
    }
    void pauzaSiSegmente()
    {
        QFETCH(QString, pasi);
        deschide({punct(u"c1"_s, u"start"_s, 10, 0), punct(u"c2"_s, u"sigur"_s, 20, 1), punct(u"c3"_s, u"probabil"_s, 30, 2)});
        QVERIFY(QTest::qWaitForWindowExposed(m_e->window()));
        QWidget* bara = m_e->findChild<QWidget*>(u"progresTraseu"_s);
        QTRY_VERIFY(bara->width() > 30);
        for (const QString& p : pasi.split(u' ')) {
            if (p.startsWith(u't'))
                tic(std::chrono::seconds(p.mid(1).toInt()));
            else if (p == u"p")
                QTest::mouseClick(buton(u"pornesteOpreste"_s), Qt::LeftButton);
            else if (p == u"u")
                QTest::mouseClick(buton(u"cameraUrmatoare"_s), Qt::LeftButton);
            else if (p == u"a")
                QTest::mouseClick(buton(u"cameraAnterioara"_s), Qt::LeftButton);
            else if (p.startsWith(u's')) {
                const int i = p.mid(1).toInt();
                const double l = double(bara->width()) / 3;
                QTest::mouseClick(bara, Qt::LeftButton, {}, QPoint(int(i * l + l / 2), bara->height() / 2));
            }
        }
        QTEST(m_e->index(), "index");
        QTEST(m_e->ramase(), "ramase");
        QTEST(m_e->oprit(), "oprit");
        QTEST(m_e->progres(m_e->index()), "progres");
        for (int a = 0; a < m_e->index(); ++a)
            QCOMPARE(m_e->progres(a), 1.0);
        QFETCH(bool, oprit);
        QFETCH(int, ramase);
        const QString stare = oprit ? u"oprit"_s : u"următoarea în %1 s"_s.arg(ramase);
        QVERIFY2(linie().contains(u" · "_s + stare + u" · "_s + QString::number(m_e->index() + 1) + u" din 3"_s), qPrintable(linie()));
        QCOMPARE(m_e->jucatorCurent()->objectName(), u"tl"_s + QString::number(m_e->index()));
        QCOMPARE(buton(u"cameraAnterioara"_s)->isEnabled(), m_e->index() >= 1);
        QCOMPARE(buton(u"cameraUrmatoare"_s)->isEnabled(), m_e->index() < 2);
        QCOMPARE(m_e->findChildren<PlaybackScreen*>().size(), 1);
    }

    // A "timp" point of a camera that caught the vehicle elsewhere reads no note and fills
    // green; one of a camera that caught nothing reads the note and fills grey. Points of
    // unknown cameras, "fara_detectie" and an unreadable `ora` are left out of the count.
    void prinseSiSarite()
    {
        QJsonObject stricat = punct(u"c2"_s, u"sigur"_s, 40);
        stricat.insert("ora", "ieri dupa-amiaza");
        deschide({punct(u"c1"_s, u"start"_s, 10), punct(u"necunoscuta"_s, u"sigur"_s, 12), punct(u"c1"_s, u"timp"_s, 20),
                  punct(u"c4"_s, u"fara_detectie"_s, 25), punct(u"c3"_s, u"timp"_s, 30), stricat});
        QVERIFY(QTest::qWaitForWindowExposed(m_e->window()));
        QCOMPARE(m_e->p().size(), 3);
        QCOMPARE(m_e->prinse(), (QSet<QString> {u"c1"_s, u"necunoscuta"_s, u"c2"_s}));
        QCOMPARE(linie(), u"09:30:10 · următoarea în 20 s · 1 din 3"_s);
        tic(20s);
        QCOMPARE(linie(), u"09:30:20 · următoarea în 20 s · 2 din 3"_s);
        QCOMPARE(m_e->findChild<QLabel*>(u"numeLive"_s)->text(), u"2. Curte c1"_s);
        tic(10s);
        QTRY_COMPARE(culoareSegment(1), QColor(0x16, 0xA3, 0x4A));
        tic(10s);
        QCOMPARE(linie(), u"09:30:30 (estimat, neverificat) · următoarea în 20 s · 3 din 3"_s);
        tic(10s);
        QTRY_COMPARE(culoareSegment(2), QColor(0x9C, 0xA3, 0xAF));
        QCOMPARE(culoareSegment(0), QColor(0x16, 0xA3, 0x4A));
    }

    // Without map cameras: the plain box, no map, and the replay runs.
    void faraCamereHarta()
    {
        deschide({punct(u"c1"_s, u"start"_s, 10), punct(u"c2"_s, u"sigur"_s, 20)}, {});
        QVERIFY(m_e->findChild<QWidget*>(u"cutieGoala"_s));
        QVERIFY(!m_e->miniHarta());
        tic(20s);
        QCOMPARE(m_e->index(), 1);
        QCOMPARE(linie(), u"09:30:20 · următoarea în 20 s · 2 din 2"_s);
    }

    // Nothing replayable: the title and the note, no player, no tick.
    void golSiFaraPlacuta()
    {
        deschide({punct(u"x"_s, u"sigur"_s, 10), punct(u"c1"_s, u"fara_detectie"_s, 20)}, kCamere, {});
        QCOMPARE(m_e->titlu()->text(), u"Traseu live"_s);
        QCOMPARE(m_e->findChild<QLabel*>(u"faraInregistrari"_s)->text(), u"Camerele care l-au prins nu au înregistrări în aplicație."_s);
        QVERIFY(!m_e->findChild<QWidget*>(u"placutaLive"_s));
        QVERIFY(!m_e->jucatorCurent());
        tic(30s);
        QVERIFY(m_media.sesiuni(true).isEmpty());
    }

    // The mini map: zoom 17 on the first point, at most 20, drag and pinch only, no
    // attribution; it follows the current point.
    void miniHarta()
    {
        deschide({punct(u"c1"_s, u"start"_s, 10, 0), punct(u"c2"_s, u"sigur"_s, 20, 2)});
        QVERIFY(m_e->findChild<QWidget*>(u"placutaLive"_s));
        ui::VedereHarta* h = m_e->miniHarta();
        QVERIFY(h);
        QCOMPARE(h->zoom(), 17.0);
        QCOMPARE(h->zoomMaxim(), 20.0);
        QCOMPARE(h->gesturi(), unsigned(ui::VedereHarta::tragere | ui::VedereHarta::ciupire));
        QVERIFY(h->atribuire().isEmpty());
        QCOMPARE(h->numarStraturiDale(), 2);
        QCOMPARE(h->centru().lng, lng0);
        QVERIFY(QTest::qWaitForWindowExposed(m_e->window()));
        QTRY_VERIFY(h->height() > 40);
        tic(20s);
        QCOMPARE(h->centru().lng, lng0 + 2 * 0.00075);
        QCOMPARE(h->zoom(), 17.0);
    }

    // One playback session per replayable point, in order, from the point's moment − 10 s,
    // 20 s of the clock apart; the previous one released; none for skipped points, none
    // after the last; a pause leaves the player playing. A picture while the
    // second camera plays.
    void sesiuniInOrdine()
    {
        deschide({punct(u"c1"_s, u"start"_s, 10, 0), punct(u"c4"_s, u"fara_detectie"_s, 15, 3), punct(u"c2"_s, u"sigur"_s, 25, 1),
                  punct(u"c3"_s, u"timp"_s, 40, 2)});
        QVERIFY(QTest::qWaitForWindowExposed(m_e->window()));
        const QStringList cam {u"c1"_s, u"c2"_s, u"c3"_s};
        const QStringList start {u"20260302T093000Z"_s, u"20260302T093015Z"_s, u"20260302T093030Z"_s};
        for (int k = 0; k < 3; ++k) {
            QTRY_COMPARE_WITH_TIMEOUT(m_media.sesiuni(true).size(), k + 1, 15000);
            const QJsonObject s = m_media.sesiuni(true).at(k).toObject();
            QCOMPARE(s.value("cam").toString(), cam.at(k));
            QCOMPARE(s.value("start").toString(), start.at(k));
            // The previous session is released, the current one alone plays.
            QTRY_COMPARE_WITH_TIMEOUT(sesiuniActive().size(), 1, 10000);
            QCOMPARE(sesiuniActive().at(0).toObject().value("nume").toString(), s.value("nume").toString());
            QTRY_COMPARE(JucatorInregistrare::vii(), 1);
            if (k == 0) {
                // Pausing holds only the countdown: the player and its session go on.
                QTRY_VERIFY_WITH_TIMEOUT(!m_media.cereri(u"/pbapi/hls/"_s + s.value("nume").toString()).isEmpty(), 10000);
                QTest::mouseClick(buton(u"pornesteOpreste"_s), Qt::LeftButton);
                QVERIFY(m_e->oprit());
                auto cadre = [this] {
                    auto* p = qobject_cast<PlaybackScreen*>(m_e->jucatorCurent());
                    return p && p->stare().player() && p->stare().player()->jucator() ? p->stare().player()->jucator()->cadreDesenate() : -1;
                };
                QTRY_VERIFY_WITH_TIMEOUT(cadre() > 0, 10000);
                const qint64 inainte = cadre();
                QTRY_VERIFY_WITH_TIMEOUT(cadre() > inainte + 3, 10000);
                QVERIFY(!sesiuniActive().at(0)[u"pauza"_s].toBool());
                QTest::mouseClick(buton(u"pornesteOpreste"_s), Qt::LeftButton);
                QVERIFY(!m_e->oprit());
            }
            if (k == 1) {
                QTRY_VERIFY_WITH_TIMEOUT(!m_media.cereri(u"/pbapi/hls/"_s + s.value("nume").toString()).isEmpty(), 10000);
                QTest::qWait(1500); // a picture to look at: the player's first frames
                const QImage img = m_t->fereastra->grab().toImage();
                QVERIFY(img.save(QStringLiteral(OSTREL_BUILD_DIR "/captura_reluare_traseu.png")));
                m_t->fereastra->resize(1024, 768);
                QTRY_COMPARE(m_t->fereastra->size(), QSize(1024, 768));
                QTest::qWait(300);
                QVERIFY(m_t->fereastra->grab().toImage().save(QStringLiteral(OSTREL_BUILD_DIR "/captura_reluare_traseu_1024.png")));
                m_t->fereastra->resize(420, 760);
            }
            tic(19s);
            QCOMPARE(m_media.sesiuni(true).size(), k + 1);
            tic(1s);
        }
        QVERIFY(m_e->oprit());
        tic(60s);
        QCOMPARE(m_media.sesiuni(true).size(), 3);
        QCOMPARE(sesiuniActive().size(), 1);
    }

    // Closing mid-replay: no tick later, no session left open, no player left.
    void inchidereInTimpulReluarii()
    {
        const qsizetype inainte = m_s.ceas.asteptari().size();
        deschide({punct(u"c1"_s, u"start"_s, 10, 0), punct(u"c2"_s, u"sigur"_s, 20, 1)});
        QVERIFY(QTest::qWaitForWindowExposed(m_e->window()));
        QTRY_COMPARE_WITH_TIMEOUT(sesiuniActive().size(), 1, 15000);
        tic(5s);
        m_t->nav->inchideTotPestePrima(false);
        QTRY_VERIFY(!m_e);
        QTRY_COMPARE(JucatorInregistrare::vii(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(sesiuniActive().size(), 0, 10000);
        QCOMPARE(m_s.ceas.asteptari().size(), inainte);
        tic(60s);
        QCOMPARE(m_media.sesiuni(true).size(), 1);
    }
};

QTEST_MAIN(TestTraseuLive)
#include "test_traseu_live.moc"
