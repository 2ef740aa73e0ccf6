// Whether a detection clip can be offered for an event (status events never; a stored clip
// always; otherwise the camera's "playback" right and a readable time), and the start the
// media service is asked for: the event's own wall-clock fields minus 8 s, across a day and
// a year, without zone conversion.
#include "nucleu/evenimente/clip_posibil.h"
#include "nucleu/evenimente/eveniment.h"
#include "nucleu/modele.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

class TestClipPosibil : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void posibil_data()
    {
        QTest::addColumn<QString>("clasa");
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("ora");
        QTest::addColumn<int>("camera"); // 0 none, 1 with "playback", 2 without
        QTest::addColumn<bool>("posibil");
        const QString ora = u"2024-03-05 14:00:03"_s;
        const QString clip = u"https://media.test/c.mp4"_s;
        QTest::newRow("offline with a clip") << "offline" << clip << ora << 1 << false;
        QTest::newRow("online") << "online" << QString() << ora << 1 << false;
        QTest::newRow("eroare with a clip") << "eroare" << clip << ora << 0 << false;
        QTest::newRow("alarma, playback") << "alarma" << QString() << ora << 1 << true;
        QTest::newRow("clip without a camera") << "persoana" << clip << ora << 0 << true;
        QTest::newRow("clip, unreadable time") << "persoana" << clip << u"ieri"_s << 0 << true;
        QTest::newRow("no clip, no camera") << "persoana" << QString() << ora << 0 << false;
        QTest::newRow("no clip, no playback") << "vehicul" << QString() << ora << 2 << false;
        QTest::newRow("no clip, playback") << "vehicul" << QString() << ora << 1 << true;
        QTest::newRow("no clip, unreadable time") << "persoana" << QString() << u"2024-13-05 10:00"_s << 1 << false;
        QTest::newRow("no clip, no time") << "persoana" << QString() << QString() << 1 << false;
    }
    void posibil()
    {
        QFETCH(QString, clasa);
        QFETCH(QString, clip);
        QFETCH(QString, ora);
        QFETCH(int, camera);
        QFETCH(bool, posibil);
        QJsonObject o {{"id", 7}, {"clasa", clasa}, {"camera", "c1"}};
        if (!clip.isEmpty())
            o.insert("clip", clip);
        if (!ora.isEmpty())
            o.insert("ora", ora);
        const EvenimentPtr ev = Eveniment::din(o);
        CameraPtr cam;
        if (camera)
            cam = Camera::fromJson(QJsonObject {{"id", "c1"},
                                                {"caps", camera == 1 ? QJsonArray {"playback"} : QJsonArray {"audio"}}});
        QCOMPARE(clipPosibil(*ev, cam.get(), 7200), posibil);
    }

    void start_data()
    {
        QTest::addColumn<QString>("ora");
        QTest::addColumn<QString>("start");
        QTest::newRow("same day") << "2024-03-05 14:00:03" << "20240305T135955Z";
        QTest::newRow("previous year") << "2024-01-01 00:00:05" << "20231231T235957Z";
        QTest::newRow("with T and a fraction") << "2024-03-01T00:00:07.900" << "20240229T235959Z";
        // A zoned time is turned into the site's wall clock (tz 7200) first.
        QTest::newRow("zoned") << "2024-03-05T12:00:03Z" << "20240305T135955Z";
        // A wall-clock time that a daylight-saving change skips stays as written.
        QTest::newRow("skipped hour") << "2024-03-31 03:30:00" << "20240331T032952Z";
        QTest::newRow("unreadable") << "31.12.2024" << "";
    }
    void start()
    {
        QFETCH(QString, ora);
        QFETCH(QString, start);
        const EvenimentPtr ev = Eveniment::din(QJsonObject {{"id", 1}, {"ora", ora}});
        QCOMPARE(startClip(*ev, 7200).value_or(u"-"_s), start.isEmpty() ? u"-"_s : start);
    }
};

QTEST_GUILESS_MAIN(TestClipPosibil)
#include "test_clip_posibil.moc"
