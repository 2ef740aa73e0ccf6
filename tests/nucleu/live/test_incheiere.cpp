// The orderly exit's list of things to finish (nucleu/incheiere.h), with a real talk and a
// real local recording against the fake media service, the real gallery and the real store on
// a private keyring: when termina() returns, talk_stop has reached the device, the recording is
// in the gallery (ffprobe reads it) with its downloads entry; a device that never answers
// talk_stop does not hold the exit past its time limit; objects are on the list exactly while
// they live, and a work that fails counts as finished.
#include "captura_test.h"
#include "ffprobe_test.h"
#include "media_vorbire.h"

#include "captare_tacuta.h"
#include "nucleu/incheiere.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/live/inregistrare_locala.h"
#include "nucleu/live/vorbire.h"

#include <QNetworkReply>
#include <QTest>

#include <QCoroTask>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

class TestIncheiere : public QObject {
    Q_OBJECT

    CapturaTest c_;
    VorbireMedia vm_ {c_.media};
    CaptareTacuta captare_;

    CameraPtr camera() const
    {
        return Camera::fromJson(QJsonObject {{"id", "c1"}, {"pb", c_.media.baza()}, {"tok_talk", VorbireMedia::token(u"c1"_s)},
                                             {"caps", QJsonArray {"live", "talk"}}});
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(c_.porneste());
        Vorbire::configureaza(&captare_);
    }

    void init()
    {
        QVERIFY(c_.media.goleste());
        QVERIFY(vm_.reguli({}));
        c_.goleste();
        QCOMPARE(Incheiere::numar(), 0);
    }

    // Everything finished when termina() returns: no waiting for anything after it.
    void vorbireSiInregistrare()
    {
        Vorbire v(camera());
        InregistrareLocala r;
        QCOMPARE(QCoro::waitFor(v.porneste()), QString());
        QVERIFY(v.idVorbire());
        QCOMPARE(QCoro::waitFor(r.porneste(c_.media.adresa(u"c1"_s, u"bucle=0"_s, u"stream.mp4"_s), u"c1"_s, [] {}, [] {})), QString());
        QTest::qWait(2500); // a few fragments of the live stream
        QCOMPARE(Incheiere::numar(), 2);

        QVERIFY(QCoro::waitFor(Incheiere::termina()));
        const QJsonArray stop = vm_.cereri(u"talk_stop"_s);
        QCOMPARE(stop.size(), 1);
        QCOMPARE(stop[0].toObject().value("parametri").toObject().value("id").toString(), vm_.vorbiri().keys().value(0));
        QVERIFY(!stop[0].toObject().value("raspuns").isNull()); // answered, not only sent
        QVERIFY(!v.idVorbire());
        QCOMPARE(r.stare(), InregistrareLocala::Stare::Inactiva);
        const QStringList video = c_.video();
        QCOMPARE(video.size(), 1);
        const Ffprobe f = Ffprobe::citeste(c_.albumVideo() + u'/' + video.first());
        QVERIFY2(f.curat(), qPrintable(f.erori));
        QVERIFY(f.durata > 0.5);
        QCOMPARE(c_.descarcari(), QStringList {u"video Filmare din live"_s});
    }

    // A device that never answers talk_stop: the exit goes on at its time limit.
    void termenMarginit()
    {
        QVERIFY(vm_.regula({{"apel", "talk_stop"}, {"intarziere", 30}}));
        const Vorbire::Termene termene = Vorbire::termene();
        Vorbire::Termene scurte = termene;
        scurte.stop = 1000ms;
        Vorbire::seteazaTermene(scurte);
        Vorbire v(camera());
        QCOMPARE(QCoro::waitFor(v.porneste()), QString());
        QVERIFY(!QCoro::waitFor(Incheiere::termina(300ms)));
        QVERIFY(!v.idVorbire());
        // The unanswered talk_stop gives up at its own deadline: nothing of it outlives the test.
        QTRY_VERIFY_WITH_TIMEOUT(PinOstrel::client()->findChildren<QNetworkReply*>().isEmpty(), 15000);
        Vorbire::seteazaTermene(termene);
    }

    // On the list while alive; idle objects and failing works finish at once.
    void lista()
    {
        {
            Vorbire v(camera());
            InregistrareLocala r;
            QCOMPARE(Incheiere::numar(), 2);
            const int id = Incheiere::inscrie([]() -> QCoro::Task<> { throw std::runtime_error("eșuat"); });
            QCOMPARE(Incheiere::numar(), 3);
            QVERIFY(QCoro::waitFor(Incheiere::termina()));
            Incheiere::scoate(id);
            QCOMPARE(vm_.cereri(u"talk_stop"_s).size(), 0);
        }
        QCOMPARE(Incheiere::numar(), 0);
        QVERIFY(QCoro::waitFor(Incheiere::termina()));
    }
};

QTEST_GUILESS_MAIN(TestIncheiere)
#include "test_incheiere.moc"
