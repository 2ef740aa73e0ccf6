// The openers of the camera screen: the arguments each one gives (a table), the event's
// arguments read from a reply to "evenimente" (a table of replies the account may get), and
// the push itself: the circular reveal on the navigator of the context, the screen holding
// the arguments it was given.
#include "fereastra_telefon.h"

#include "ecrane/camera/deschidere_playback.h"
#include "ecrane/camera/fragment_dialog.h"
#include "ecrane/camera/playback_screen.h"
#include "ecrane/camera/pagina_unica.h"
#include "nucleu/evenimente/cerere_evenimente.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// No caps are set here, so a test that depends on rights has to build its own camera, as
// blocheaza() does. The id also goes into the name, which keeps the cameras of a list apart.
CameraPtr camera(const QString& id)
{
    return Camera::fromJson(QJsonObject {{"id", id}, {"nume", QString(u"Curte "_s + id)}, {"on", true}});
}

// Fixed and in UTC, so the expected values do not depend on the machine's clock or time zone. The
// offset travels separately, in tz, and is not added to this time.
const QDateTime kOra(QDate(2026, 3, 2), QTime(9, 30, 5), Qt::UTC);

} // namespace

// The class has no fields and no init or cleanup. A test that needs a window makes its own
// FereastraTelefon, so every row starts from a fresh navigator. Qt Test pairs each _data slot with
// the slot of the same name and runs that once per row.
class TestDeschiderePlayback : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void argumente()
    {
        const CameraPtr c = camera(u"c1"_s);
        const QList<CameraPtr> lista {c, camera(u"c2"_s)};

        // The last two flags are the ones expected back as vorbesteLaPornire and glisat. A live
        // opening carries neither a start nor an event time.
        const ArgumentePlayback live = argumentePentruLive(c, lista, 3600, true, true);
        QCOMPARE(live.camera, c);
        QCOMPARE(live.camere->size(), 2);
        QVERIFY(!live.start && !live.oraEveniment);
        QVERIFY(live.live && live.vorbesteLaPornire && live.glisat);
        QVERIFY(!live.inclus && !live.ecranComplet);
        QCOMPARE(live.tz, 3600);

        // A recording starts exactly at the time asked for, with no lead, and has no event time.
        const ArgumentePlayback inreg = argumentePentruInregistrari(c, lista, kOra, 3600);
        QCOMPARE(inreg.start, kOra);
        QVERIFY(!inreg.oraEveniment);
        QVERIFY(!inreg.live && !inreg.vorbesteLaPornire && !inreg.glisat && !inreg.inclus && !inreg.ecranComplet);

        // An event starts ten seconds early, so 09:30:05 plays from 09:29:55, while oraEveniment
        // keeps the exact time. No list is passed, so camere stays unset.
        const ArgumentePlayback ev = argumentePentruEveniment(c, kOra, 3600);
        QCOMPARE(ev.start, kOra.addSecs(-10));
        QCOMPARE(ev.oraEveniment, kOra);
        QVERIFY(!ev.camere);
        QVERIFY(!ev.live && !ev.vorbesteLaPornire && !ev.glisat && !ev.inclus && !ev.ecranComplet);
    }

    void dinRaspunsEveniment_data()
    {
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("camera"); // "" when no screen opens
        QTest::addColumn<QDateTime>("ora");
        const auto ev = [](QJsonValue id, QString cam, QString ora) {
            return QJsonObject {{"id", id}, {"camera", cam}, {"ora", ora}, {"clasa", "persoana"}};
        };
        const auto r = [](QJsonArray l) { return QJsonObject {{"ok", true}, {"evenimente", l}}; };
        // The test asks for id 8, so the first entry has to be passed over. The time is read as
        // UTC: 10:00:00 stays 10:00 even with tz 7200, and the start becomes 09:59:50.
        QTest::newRow("gasit") << r({ev(7, "c1", "2026-03-02 09:30:05"), ev(8, "c2", "2026-03-02 10:00:00")})
                               << "c2" << QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC);
        QTest::newRow("alt id") << r({ev(7, "c1", "2026-03-02 09:30:05")}) << "" << QDateTime();
        // The id matches here, but c9 is not among the cameras c1 and c2 handed to
        // argumenteEveniment.
        QTest::newRow("camera straina") << r({ev(8, "c9", "2026-03-02 09:30:05")}) << "" << QDateTime();
        QTest::newRow("ora ilizibila") << r({ev(8, "c1", "ieri")}) << "" << QDateTime();
        QTest::newRow("fara lista") << QJsonObject {{"ok", true}} << "" << QDateTime();
        QTest::newRow("lista gresita") << QJsonObject {{"evenimente", "x"}} << "" << QDateTime();
    }
    void dinRaspunsEveniment()
    {
        QFETCH(QJsonObject, raspuns);
        QFETCH(QString, camera);
        QFETCH(QDateTime, ora);
        // The leading :: is needed because the fetched column camera hides the function of the
        // same name.
        const QList<CameraPtr> camere {::camera(u"c1"_s), ::camera(u"c2"_s)};
        const std::optional<ArgumentePlayback> a = argumenteEveniment(evenimentDinRaspuns(raspuns, 8), camere, 7200);
        // For the rows that open nothing, an empty result is the whole check, and the test ends
        // before the optional is read.
        QCOMPARE(a.has_value(), !camera.isEmpty());
        if (!a)
            return;
        QCOMPARE(a->camera->id(), camera);
        QCOMPARE(a->oraEveniment, ora);
        QCOMPARE(a->start, ora.addSecs(-10));
        QCOMPARE(a->tz, 7200);
    }

    // The push: the screen on the context's navigator with the arguments it was given; back
    // to the first page when it is closed.
    void push()
    {
        FereastraTelefon t;
        QVERIFY(t.arata());
        const CameraPtr c = camera(u"c1"_s);
        auto sarcina = deschidePlayback(t.pagina, argumentePentruEveniment(c, kOra, 7200));
        QTRY_COMPARE(t.nav->numarRute(), 2);
        // QPointer turns null when the screen is destroyed, which is how the wait after closing
        // sees that the page is really gone.
        QPointer<PlaybackScreen> ecran = qobject_cast<PlaybackScreen*>(t.nav->rutaSus()->pagina());
        QVERIFY(ecran);
        QCOMPARE(ecran->stare().camera(), c);
        QCOMPARE(ecran->stare().argumente().oraEveniment, kOra);
        QVERIFY(ecran->stare().doarEv());
        QTRY_VERIFY(!t.nav->inTranzitie());
        t.nav->inchideTotPestePrima(false);
        QTRY_VERIFY(!ecran);
        QTRY_VERIFY(sarcina.isReady());

        // No navigator, or no camera: nothing.
        QWidget singur;
        // Checked without waiting: with nothing to push, the task must already be finished when
        // the call returns.
        auto fara = deschidePlayback(&singur, argumentePentruEveniment(c, kOra, 7200));
        QVERIFY(fara.isReady());
        // This context does have a navigator, so only the missing camera can stop the push.
        auto faraCamera = deschidePlayback(t.pagina, ArgumentePlayback {});
        QVERIFY(faraCamera.isReady());
        QCOMPARE(t.nav->numarRute(), 1);
    }

    // The presentation's "Blochează": shown for a camera that offers the interval dialog and
    // only while not live; it opens the dialog at the shown second.
    void blocheaza_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("caps");
        QTest::addColumn<bool>("live");
        QTest::addColumn<bool>("vazut");
        QTest::newRow("fara drepturi") << "cam-1" << QStringList {"playback"} << false << false;
        QTest::newRow("cu blocare") << "cam-1" << QStringList {"frag_blocare"} << false << true;
        // Empty caps still give the button here, while cam-1 needs frag_blocare: the id alone is
        // enough.
        QTest::newRow("cloud fara drepturi") << "isup_mg01_1" << QStringList {} << false << true;
        // Both the id and the right would allow the button, so only live can account for its
        // absence.
        QTest::newRow("live") << "isup_mg01_1" << QStringList {"frag_blocare"} << true << false;
    }
    void blocheaza()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, caps);
        QFETCH(bool, live);
        FereastraTelefon t;
        QVERIFY(t.arata());
        const CameraPtr c = Camera::fromJson(QJsonObject {{"id", id}, {"nume", "Casa de marcat"}, {"on", true},
                                                          {"caps", QJsonArray::fromStringList(caps)}});
        // Event arguments are never live, so the flag is set afterwards; the start and the event
        // time stay as they were.
        ArgumentePlayback a = argumentePentruEveniment(c, kOra, 7200);
        a.live = live;
        auto sarcina = deschidePlayback(t.pagina, a);
        QTRY_COMPARE(t.nav->numarRute(), 2);
        QPointer<PlaybackScreen> ecran = qobject_cast<PlaybackScreen*>(t.nav->rutaSus()->pagina());
        QVERIFY(ecran);
        QTRY_VERIFY(!t.nav->inTranzitie());
        // Absent, not hidden or disabled, where it does not apply.
        QAbstractButton* b = ecran->pagina()->blocheaza();
        // A null button counts as not seen, and the result is compared with the row's vazut
        // column.
        QTEST(b && b->isVisible(), "vazut");
        if (b) {
            QTest::mouseClick(b, Qt::LeftButton);
            // Three routes: the first page, the playback screen and the dialog on top of it.
            QTRY_COMPARE(t.nav->numarRute(), 3);
            auto* d = qobject_cast<FragmentDialogState_*>(t.nav->rutaSus()->pagina());
            QVERIFY(d);
            // secunda() counts from midnight of the shown day, so the expected time is built from
            // that midnight in UTC: second 34195 gives 09:29:55.
            const QDateTime arata(ecran->stare().zi().zi(), QTime(0, 0), Qt::UTC);
            QCOMPARE(d->de(), arata.addSecs(ecran->stare().secunda()));
            QTRY_VERIFY(!t.nav->inTranzitie());
        }
        // Closes everything above the first page, so the same call serves rows with the dialog
        // open and rows without it.
        t.nav->inchideTotPestePrima(false);
        QTRY_VERIFY(!ecran);
        QTRY_VERIFY(sarcina.isReady());
    }
};

// The Q_OBJECT class lives in a .cpp file, so its generated moc code has to be included after the
// class.
QTEST_MAIN(TestDeschiderePlayback)
#include "test_deschidere_playback.moc"
