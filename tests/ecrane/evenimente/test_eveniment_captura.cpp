// The event detail in the dialog of a tapped notification, on the run's X display: the event
// comes from the scripted backend, its photo from the fake media service's snapshot. The
// window's picture is saved in the build folder for a look and checked: the 960 × 680 box
// stands 24 px or more inside the window, in the light scheme with rounded corners, over the
// darkened window, and shows the photo.
#include "../../desktop/sesiune_bara.h"
#include "fereastra_telefon.h"
#include "media_test.h"

#include "ecrane/camera/deschidere_playback.h"
#include "ecrane/evenimente/eveniment_screen.h"

#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;

class TestEvenimentCaptura : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dialog()
    {
        MediaTest media;
        QVERIFY(media.porneste());
        SesiuneBara s;
        QVERIFY(s.porneste());
        QVERIFY(s.intra({camera("c1", "Poarta", "Sediu")}));
        const QJsonObject ev {
            {"id", 555}, {"ora", "2026-03-02 09:30:05"}, {"camera", "c1"}, {"clasa", "vehicul"},
            {"descriere", "Poarta: Autoturism intrat (B 123 OST)"}, {"canal_nume", "Poarta"},
            {"echipament_nume", "NVR Sediu"}, {"placuta", "B 123 OST"},
            {"foto", QString(media.baza() + u"/pbapi/snap?cam=c1&t="_s + MediaTest::token(u"c1"_s))},
            {"anpr", QJsonObject {{"marca", ""}, {"marca_cod", "D17"}, {"poate_denumi", true}}}};
        QVERIFY(s.backend.raspunde("harta", 200, QJsonObject {{"ok", true}, {"traseu", true}}));
        QVERIFY(s.backend.raspunde("evenimente", 200, QJsonObject {{"ok", true}, {"evenimente", QJsonArray {ev}}}));

        // As the start-up does: the detail's recordings action opens the camera screen.
        EvenimentScreen::deschideInregistrari() = [](QWidget* c, std::shared_ptr<Camera> cam, QDateTime o, int tz) {
            return deschidePlayback(c, argumentePentruEveniment(std::move(cam), o, tz));
        };
        FereastraTelefon t(QSize(1100, 780));
        QVERIFY(t.arata());
        auto r = urmareste(EvenimentScreen::deschideDupaId(t.pagina, *s.stare, 555, true));
        QLabel* poza = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((poza = t.fereastra->findChild<QLabel*>(u"poza"_s)) && poza->isVisible()
                                     && !poza->pixmap().isNull() && !t.nav->inTranzitie(),
                                 20000);
        QWidget* cutie = t.fereastra->findChild<QWidget*>(u"cutieEveniment"_s);
        QVERIFY(cutie);
        QTest::qWait(300); // the last paint of the dialog's entry
        const QImage captura = t.fereastra->screen()->grabWindow(t.fereastra->winId()).toImage();
        const QString dosar = QStringLiteral(OSTREL_BUILD_DIR "/tests/captura_evenimente");
        QDir().mkpath(dosar);
        QVERIFY(captura.save(dosar + u"/detaliu.png"_s));

        const QRect loc(cutie->mapTo(t.fereastra, QPoint(0, 0)), cutie->size());
        QCOMPARE(loc.size(), EvenimentScreen::marimeCutie);
        QVERIFY(QRect(24, 24, captura.width() - 48, captura.height() - 48).contains(loc));
        // The light scheme inside the box, the barrier's dark outside it.
        QVERIFY2(qGray(captura.pixel(loc.right() - 30, loc.bottom() - 30)) > 180, "the box is light");
        QVERIFY2(qGray(captura.pixel(5, 5)) < 60, "the window around is darkened");
        QVERIFY2(qGray(captura.pixel(loc.topLeft() + QPoint(1, 1))) < 60, "the box's corners are cut round");
        // The photo: more than one colour where it stands.
        const QRect p(poza->mapTo(t.fereastra, QPoint(0, 0)), poza->size());
        QSet<QRgb> culori;
        for (int y = p.top(); y < p.bottom(); y += 7)
            for (int x = p.left(); x < p.right(); x += 7)
                culori.insert(captura.pixel(x, y));
        QVERIFY(culori.size() > 20);
        QVERIFY(cutie->findChild<QWidget*>(u"inregistrari"_s));
        QVERIFY(cutie->findChild<QWidget*>(u"marcaButon"_s));
        QVERIFY(cutie->findChild<QWidget*>(u"linkTemporar"_s));
    }
};

QTEST_MAIN(TestEvenimentCaptura)
#include "test_eveniment_captura.moc"
