// The classic live screen's snapshot and local recording tiles against the fake media service
// and the real Linux gallery (tests/comun/captura_test.h): "Captură" saves a picture, "Filmează"
// then "Oprește" saves a recording that ffprobe reads without an error, the tile and the badge
// follow the recording, and an address-less camera is refused with the screen's text.
#include "ecrane/live/live_screen.h"
#include "media/evenimente/clip_detectie.h"
#include "media/live/unelte.h"
#include "captura_test.h"
#include "ffprobe_test.h"
#include "nucleu/live/inregistrare_locala.h"

#include <QLabel>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestLiveScreenCaptura : public QObject {
    Q_OBJECT

    CapturaTest c_;

    CameraPtr camera(const QString& id, bool cuFlux = true)
    {
        QJsonObject o {{u"id"_s, id}, {u"nume"_s, QString(u"Camera "_s + id)}, {u"pb"_s, c_.media.baza()},
                       {u"tok"_s, MediaTest::token(id)}};
        if (cuFlux)
            o.insert(u"mp4"_s, c_.media.adresa(id, u"bucle=0"_s, u"stream.mp4"_s));
        return Camera::fromJson(o);
    }
    static ButonActiune* tile(QWidget* s, const QString& nume) { return s->findChild<ButonActiune*>(nume); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(c_.porneste()); }

    void captura()
    {
        c_.goleste();
        LiveScreenVechi s(camera(u"c1"_s), 0, std::nullopt, false);
        s.resize(800, 700);
        s.show();

        tile(&s, u"captura"_s)->click();
        QVERIFY(!tile(&s, u"captura"_s)->areActiune()); // disabled while the snapshot is saved
        QTRY_COMPARE_WITH_TIMEOUT(c_.poze().size(), 1, 10000);
        QTRY_VERIFY(tile(&s, u"captura"_s)->areActiune());
    }

    void inregistrare()
    {
        c_.goleste();
        LiveScreenVechi s(camera(u"c1"_s), 0, std::nullopt, false);
        s.resize(800, 700);
        s.show();
        auto* rec = s.findChild<QLabel*>(u"rec"_s);
        QVERIFY(rec && rec->isHidden());
        tile(&s, u"filmeaza"_s)->click();
        QTRY_COMPARE_WITH_TIMEOUT(s.inregistrare().stare(), InregistrareLocala::Stare::Inregistrare, 10000);
        QCOMPARE(tile(&s, u"filmeaza"_s)->eticheta(), u"Oprește"_s);
        QVERIFY(tile(&s, u"filmeaza"_s)->activ());
        QVERIFY(!rec->isHidden());
        QVERIFY(rec->text().startsWith(u"● REC 00:0"_s));
        QTest::qWait(1500);
        tile(&s, u"filmeaza"_s)->click();
        QTRY_COMPARE_WITH_TIMEOUT(s.inregistrare().stare(), InregistrareLocala::Stare::Inactiva, 10000);
        QTRY_COMPARE(tile(&s, u"filmeaza"_s)->eticheta(), u"Filmează"_s);
        QTRY_COMPARE_WITH_TIMEOUT(c_.video().size(), 1, 10000);
        QVERIFY(rec->isHidden());
        const Ffprobe f = Ffprobe::citeste(c_.albumVideo() + u'/' + c_.video().first());
        QVERIFY2(f.curat(), qPrintable(f.erori));
        QVERIFY(f.pachete(u"video"_s) > 10);
    }

    // Choosing a detection while recording: the recording is stopped and saved first, and the
    // clip takes the player's place.
    void detectieInTimpulInregistrarii()
    {
        c_.goleste();
        LiveScreenVechi s(camera(u"c3"_s), 0, std::nullopt, false);
        s.show();
        tile(&s, u"filmeaza"_s)->click();
        QTRY_COMPARE_WITH_TIMEOUT(s.inregistrare().stare(), InregistrareLocala::Stare::Inregistrare, 10000);
        QTest::qWait(1200);
        QVERIFY(s.alegeDetectie(Eveniment::din({{u"id"_s, 9}, {u"clasa"_s, u"persoana"_s},
                                                 {u"clip"_s, u"https://127.0.0.1:1/c.mp4"_s}})));
        QVERIFY(s.clip() && !s.player());
        // The file is in the album once it is whole (no temporary name).
        QTRY_VERIFY_WITH_TIMEOUT(c_.video().size() == 1 && !c_.video().first().endsWith(u".tmp"_s), 10000);
        QCOMPARE(s.inregistrare().stare(), InregistrareLocala::Stare::Inactiva);
        const Ffprobe f = Ffprobe::citeste(c_.albumVideo() + u'/' + c_.video().first());
        QVERIFY2(f.curat(), qPrintable(f.erori));
    }

    // A camera without a stream address cannot be recorded: nothing starts, nothing saved.
    void faraAdresa()
    {
        c_.goleste();
        LiveScreenVechi s(camera(u"c2"_s, false), 0, std::nullopt, false);
        QCOMPARE(s.urlRec(), QString());
        tile(&s, u"filmeaza"_s)->click();
        QCOMPARE(s.inregistrare().stare(), InregistrareLocala::Stare::Inactiva);
        QCOMPARE(c_.video(), QStringList());
    }
};

QTEST_MAIN(TestLiveScreenCaptura)
#include "test_live_screen_captura.moc"
