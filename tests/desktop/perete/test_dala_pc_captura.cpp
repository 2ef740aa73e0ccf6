// The wall tile's three looks on a real X display, with a real player on the fake media
// service, saved as images (build folder) to be looked at: dala_perete.png (a wall tile with a
// person's outline, the live badge and the class badge), dala_mare.png (the enlarged tile with
// its controls, hovered, and the pan-tilt-zoom overlay) and dala_gol.png (the empty cell,
// highlighted, beside a plain one, and the drag label).
#include "desktop/perete/dala_pc.h"
#include "diferenta_imagini.h"
#include "flux/es_mkv_proxy.h"
#include "media/live/live_player.h"
#include "media_test.h"
#include "nucleu/live/serviciu_video.h"
#include "pagina_test.h"
#include "video_mpv.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace {

QString cale(const QString& nume) { return QStringLiteral(OSTREL_BUILD_DIR "/") + nume; }

} // namespace

class TestDalaPCCaptura : public QObject {
    Q_OBJECT
    MediaTest media_;
    platforma::VideoMpv video_;

    CameraPtr camera(const QString& id, const QString& nume, const QStringList& caps)
    {
        return Camera::fromJson(QJsonObject {
            {u"id"_s, id}, {u"nume"_s, nume}, {u"pb"_s, media_.baza()}, {u"tok"_s, MediaTest::token(id)},
            {u"tok_talk"_s, u"vt"_s}, {u"caps"_s, QJsonArray::fromStringList(caps)},
            {u"isup"_s, QJsonObject {{u"device_id"_s, u"nvr1"_s}, {u"canal"_s, 1}}},
            {u"mp4"_s, media_.adresa(id + u"-c1"_s, u"bucle=0&clip=avc_video"_s, u"stream.mp4"_s)}});
    }

    // Shows `d` in a window of its own, waits for its picture to play and saves the window.
    bool fotografiaza(PaginaTest& p, Dala_* d, const QString& nume)
    {
        if (!p.arata())
            return false;
        if (d && !QTest::qWaitFor([d] { return d->player()->situatie() == LivePlayer::Situatie::Reda; }, 20000))
            return false;
        QTest::qWait(600);
        const QImage img = p.fereastra.grab().toImage();
        return continutImagine(img) > 0.2 && img.save(cale(nume));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == u"xcb"_s, "needs the test run's X display");
        QVERIFY(media_.porneste());
        QVERIFY(EsMkvProxy::porneste());
        video_.configureaza({{u"software"_s}, true});
        ServiciuVideo::configureaza(&video_);
    }
    void cleanupTestCase() { ServiciuVideo::configureaza(nullptr); }

    void perete()
    {
        PaginaTest p(QSize(520, 300));
        ConfigDala c;
        c.camera = camera(u"cp1"_s, u"Parcare intrare"_s, {u"playback"_s});
        c.clasa = u"persoana"_s;
        c.laScoate = [] {};
        auto* d = new Dala_(c, p.pagina);
        d->setGeometry(12, 12, 496, 276);
        QVERIFY(fotografiaza(p, d, u"dala_perete.png"_s));
        QCOMPARE(d->insigne().last(), u"Persoană"_s);
    }

    void mare()
    {
        PaginaTest p(QSize(980, 560));
        ConfigDala c;
        c.camera = camera(u"cm1"_s, u"Curte interioară · poarta principală"_s,
                          {u"audio"_s, u"usa"_s, u"ptz"_s, u"playback"_s, u"talk"_s});
        c.mare = true;
        c.selectata = true;
        c.butoane = {Buton {7, u"Poarta curte"_s, u"nvr1"_s, {}, 1, true}};
        auto* d = new Dala_(c, p.pagina);
        d->setGeometry(10, 10, 960, 540);
        QVERIFY(p.arata());
        QEnterEvent e(QPointF(5, 5), QPointF(5, 5), d->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(d, &e);
        QCOMPARE(d->controaleVizibile().size(), 8);
        QVERIFY(fotografiaza(p, d, u"dala_mare.png"_s));
    }

    void gol()
    {
        PaginaTest p(QSize(660, 220));
        auto* l = new QHBoxLayout(p.pagina);
        l->setContentsMargins(12, 12, 12, 12);
        l->setSpacing(12);
        l->addWidget(new LocGol_(true, p.pagina));
        l->addWidget(new LocGol_(false, p.pagina));
        auto* e = new Eticheta_(u"Parcare intrare"_s, p.pagina);
        e->move(40, 150);
        e->raise();
        QVERIFY(fotografiaza(p, nullptr, u"dala_gol.png"_s));
    }
};

QTEST_MAIN(TestDalaPCCaptura)
#include "test_dala_pc_captura.moc"
