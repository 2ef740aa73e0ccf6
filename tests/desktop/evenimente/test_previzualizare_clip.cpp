// The activity page preview's clip, with real libmpv players under a real X display (Xvfb),
// against one fake media service for the whole executable:
// - play: the button shows the spinner while the clip starts, then the video shows and the
//   progress bar moves forward;
// - replay: after the end the button shows the replay symbol, and a press plays again from 0;
// - a clip answered 404 (and one that is not http or https): the error message "Clipul nu poate
//   fi redat acum.", no player, the photo stays, the play button back;
// - the preview going during the start (another selection): that start's player is released
//   and nothing plays later;
// - two quick presses open one player; without a photo "Fără imagine" shows until the clip plays;
// - a photo of other proportions than the box is shown whole, fitted and centred;
// - two pictures saved in the build folder for a look: a preview playing its clip, and one
//   with its photo, AI chips and risk line.
#include "media_test.h"

#include "desktop/evenimente/cutie_media_pc.h"
#include "desktop/evenimente/previzualizare_pc.h"
#include "desktop/tema_pc.h"
#include "media/evenimente/poze_randuri.h"
#include "nucleu/live/serviciu_video.h"
#include "nucleu/neprinse.h"
#include "video_mpv.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <QCoroTask>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class TestPrevizualizareClip : public QObject {
    Q_OBJECT
    MediaTest media_;
    platforma::VideoMpv video_;
    std::unique_ptr<QWidget> fereastra_;
    QPointer<Previzualizare_> p_;

    QString poza() const
    {
        return media_.baza() + u"/pbapi/snap?cam=c1&t="_s + MediaTest::token(u"c1"_s);
    }
    QString clip(const QString& cale = u"/clipuri/avc_aac.mp4"_s) const { return media_.baza() + cale; }

    void arata(QJsonObject o)
    {
        o.insert("id", 7);
        o.insert("ora", "2026-03-02 09:00:08");
        o.insert("camera", "c1");
        fereastra_ = std::make_unique<QWidget>();
        P::tema().aplica(fereastra_.get());
        auto* l = new QVBoxLayout(fereastra_.get());
        l->setContentsMargins(16, 16, 16, 16);
        const CameraPtr cam = Camera::fromJson(QJsonObject {{"id", "c1"}, {"nume", "Intrare principală"}, {"echip", "NVR Sediu"},
                                                            {"caps", QJsonArray {"playback"}}});
        p_ = new Previzualizare_(Eveniment::din(o), cam, CeasCamera {nullptr, 7200});
        l->addWidget(p_);
        fereastra_->resize(452, 640);
        fereastra_->show();
        QVERIFY(QTest::qWaitForWindowExposed(fereastra_.get()));
    }
    QString mesaj()
    {
        GazdaMesajePC* g = GazdaMesajePC::pentru(fereastra_.get());
        return g && g->curent() ? g->curent()->findChild<QLabel*>()->text() : QString();
    }
    platforma::JucatorVideo* jucator() const { return p_ && p_->jucator() ? p_->jucator()->jucator() : nullptr; }
    static void salveaza(QWidget* w, const QString& nume)
    {
        const QString dosar = QStringLiteral(OSTREL_BUILD_DIR "/tests/captura_previzualizare");
        QDir().mkpath(dosar);
        QVERIFY(w->screen()->grabWindow(w->winId()).save(dosar + u'/' + nume));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == u"xcb", "runs on an X display");
        QVERIFY(media_.porneste());
        video_.initVideo();
        ServiciuVideo::configureaza(&video_);
        Previzualizare_::seteazaLimitaInitializare(10s);
    }
    void cleanup()
    {
        if (GazdaMesajePC* g = GazdaMesajePC::pentru(fereastra_.get()))
            while (g->curent())
                g->inchideCurent();
        fereastra_.reset();
        QTRY_COMPARE(JucatorInregistrare::vii(), 0);
    }

    void redaSiReluare()
    {
        arata({{"clasa", "persoana"}, {"foto", poza()}, {"clip", clip()}, {"descriere", "Intrare: Persoană la ușă"}});
        CutieMediaPC* c = p_->cutie();
        QTRY_COMPARE(c->continut(), CutieMediaPC::Continut::poza);
        QCOMPARE(c->buton(), CutieMediaPC::Buton::reda);
        c->butonClip()->click();
        QVERIFY(p_->porneste());
        QCOMPARE(c->buton(), CutieMediaPC::Buton::spinner);
        QTRY_VERIFY_WITH_TIMEOUT(jucator() && jucator()->stare().reda, 15000);
        QCOMPARE(c->continut(), CutieMediaPC::Continut::video);
        QVERIFY(!p_->porneste());
        QCOMPARE(c->buton(), CutieMediaPC::Buton::niciunul);
        QTRY_VERIFY_WITH_TIMEOUT(c->progres().value_or(0) > 0.2, 10000);
        const double inainte = *c->progres();
        QTRY_VERIFY_WITH_TIMEOUT(c->progres().value_or(0) > inainte, 10000);
        QVERIFY(c->bara()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(jucator()->cadreDesenate() > 10, 10000);
        salveaza(fereastra_.get(), u"clip.png"_s);

        // The end: the replay symbol; a press starts again from the start.
        QTRY_VERIFY_WITH_TIMEOUT(jucator()->stare().terminat, 15000);
        QTRY_COMPARE(c->buton(), CutieMediaPC::Buton::reluare);
        QCOMPARE(c->continut(), CutieMediaPC::Continut::video);
        c->butonClip()->click();
        QTRY_VERIFY_WITH_TIMEOUT(jucator()->stare().reda && !jucator()->stare().terminat, 10000);
        QVERIFY2(jucator()->stare().pozitieMs < 1500, qPrintable(QString::number(jucator()->stare().pozitieMs)));
        QCOMPARE(c->buton(), CutieMediaPC::Buton::niciunul);
    }

    void clipRefuzat_data()
    {
        QTest::addColumn<QString>("adresa");
        QTest::newRow("404") << clip(u"/clipuri/nu_exista.mp4"_s);
        QTest::newRow("fisier local") << u"file:///etc/passwd"_s;
    }
    void clipRefuzat()
    {
        QFETCH(QString, adresa);
        arata({{"clasa", "persoana"}, {"foto", poza()}, {"clip", adresa}});
        CutieMediaPC* c = p_->cutie();
        QTRY_COMPARE(c->continut(), CutieMediaPC::Continut::poza);
        c->butonClip()->click();
        QTRY_COMPARE_WITH_TIMEOUT(mesaj(), u"Clipul nu poate fi redat acum."_s, 15000);
        QVERIFY(!p_->porneste());
        QVERIFY(!p_->jucator());
        QCOMPARE(c->continut(), CutieMediaPC::Continut::poza);
        QCOMPARE(c->buton(), CutieMediaPC::Buton::reda);
        QTRY_COMPARE(JucatorInregistrare::vii(), 0);
    }

    // Two presses before the first start is through (the button, then the start itself again):
    // one player. An event without a photo shows "Fără imagine" until its clip plays.
    void douaApasari()
    {
        arata({{"clasa", "persoana"}, {"clip", clip()}});
        CutieMediaPC* c = p_->cutie();
        QCOMPARE(c->continut(), CutieMediaPC::Continut::faraImagine);
        c->butonClip()->click();
        QVERIFY(p_->porneste());
        c->butonClip()->click();
        neasteptat(p_->reda());
        QCOMPARE(JucatorInregistrare::vii(), 1);
        QCOMPARE(c->continut(), CutieMediaPC::Continut::faraImagine);
        int maxim = 0;
        QTRY_VERIFY_WITH_TIMEOUT((maxim = std::max(maxim, JucatorInregistrare::vii()), jucator() && jucator()->stare().reda), 15000);
        QCOMPARE(maxim, 1);
        QCOMPARE(JucatorInregistrare::vii(), 1);
        QCOMPARE(c->continut(), CutieMediaPC::Continut::video);
        QVERIFY(!p_->porneste());
    }

    // A wide photo (a number plate) is shown whole within the 16:9 box: as wide as the box,
    // centred, with the box's dark ground above and below it.
    void pozaIncape()
    {
        const QString foto = media_.baza() + u"/anpr/placuta.jpg?nr=B%20123%20ABC"_s;
        arata({{"clasa", "vehicul"}, {"foto", foto}});
        CutieMediaPC* c = p_->cutie();
        QTRY_COMPARE_WITH_TIMEOUT(c->continut(), CutieMediaPC::Continut::poza, 10000);
        const QSize box = CutieMediaPC::marimePoza();
        const QImage* img = PozeRanduri::i().gata(foto, box, poze::Potrivire::Incape);
        QVERIFY(img);
        QCOMPARE(img->width(), box.width());
        QVERIFY2(img->height() < box.height() / 2, qPrintable(QString::number(img->height())));
        QVERIFY(QTest::qWaitForWindowExposed(fereastra_.get()));
        const QPoint centru = c->rect().center();
        const auto luminos = [](QRgb p) { return qGray(p) > 128; };
        QTRY_VERIFY(luminos(c->grab().toImage().pixel(centru))); // the white plate
        const QImage poza = c->grab().toImage();
        QVERIFY(!luminos(poza.pixel(centru.x(), CutieMediaPC::margine + 4)));   // the ground above
        QVERIFY(!luminos(poza.pixel(centru.x(), c->height() - CutieMediaPC::margine - 6))); // below
        salveaza(fereastra_.get(), u"poza_incape.png"_s);
    }

    void plecareInTimpulPornirii()
    {
        // A stream that never answers: the start waits in the player's initialisation.
        arata({{"clasa", "persoana"}, {"clip", media_.adresa(u"c1"_s, u"mod=taci"_s, u"stream.mp4"_s)}});
        p_->cutie()->butonClip()->click();
        QTRY_COMPARE(JucatorInregistrare::vii(), 1);
        QVERIFY(p_->porneste());
        delete p_; // another selection makes a new preview
        // Released at once, long before the start's time limit.
        QTRY_COMPARE_WITH_TIMEOUT(JucatorInregistrare::vii(), 0, 2000);
        QTest::qWait(300);
        QCOMPARE(JucatorInregistrare::vii(), 0);
        QCOMPARE(mesaj(), QString());
    }

    void pozaCuAi()
    {
        arata({{"clasa", "persoana"}, {"foto", poza()}, {"canal_nume", "Intrare"}, {"echipament_nume", "NVR Sediu"},
               {"descriere", "Intrare: Persoană la ușă"},
               {"ai", QJsonObject {{"clasa", "reala"}, {"incredere", 93.6}, {"taguri", QJsonArray {"persoana", "la_usa", "rucsac"}},
                                   {"reverificare", "asteapta"}, {"descriere", "Un bărbat se apropie de ușă și sună."},
                                   {"risc", "mediu"}, {"motiv_risc", "persoană necunoscută la ușă, după program"},
                                   {"persoane_detalii", QJsonArray {QJsonObject {{"gen", "barbat"}, {"varsta", "adult"},
                                                                                 {"sus", "geacă albastră"}}}},
                                   {"scena", QJsonObject {{"loc", "intrare"}, {"moment", "zi"}}}}}});
        QTRY_COMPARE(p_->cutie()->continut(), CutieMediaPC::Continut::poza);
        QVERIFY(p_->findChild<QWidget*>(u"eticheteAi"_s)->isVisible());
        QVERIFY(p_->findChild<QLabel*>(u"risc"_s)->isVisible());
        QTest::qWait(200);
        salveaza(fereastra_.get(), u"poza_ai.png"_s);
    }
};

QTEST_MAIN(TestPrevizualizareClip)
#include "test_previzualizare_clip.moc"
