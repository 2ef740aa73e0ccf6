// Two-way talk against the fake media service, with a microphone that the test feeds: the
// halving to 8000 Hz (the table of held samples), the addresses as the service reads them, the
// sending every 200 ms with never two POSTs in flight, the ends of a talk (410 or 403, stop before a
// start, a second start while starting), the failed starts with their texts, and the mends: a
// talk the device starts after the view was disposed or had stopped it is stopped at once with
// nothing opened, and semnalOpreste ends every talk with talk_stop. The talking token never
// reaches the debug log.
#include "media_vorbire.h"
#include "urmarire.h"

#include "captare_audio.h"
#include "nucleu/live/vorbire.h"
#include "nucleu/semnale_video.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <QCoroTask>

using namespace std::chrono_literals;

namespace {

// Messages from all the cases gather here and are searched together in cleanupTestCase.
QStringList jurnalMesaje;
void colecteazaMesaj(QtMsgType, const QMessageLogContext&, const QString& m) { jurnalMesaje.append(m); }

// What the test's microphone was asked, and the pieces it delivers while started.
struct StareMicrofon {
    // CaptareTest and every MicrofonTest it makes share one of these, so a case can set a failure
    // before the start and read the counters after the talk has dropped its microphone.
    bool permis = true;
    bool faraDispozitiv = false;
    QString eroarePornire;
    int permisiuni = 0, porniri = 0, opriri = 0;
    // An empty function is the stopped state. pornit() reads it from here, so there is no separate
    // flag that could disagree.
    std::function<void(const QByteArray&)> bucata;
    bool pornit() const { return bool(bucata); }
};

class MicrofonTest final : public platforma::Microfon {
public:
    explicit MicrofonTest(std::shared_ptr<StareMicrofon> s) : s_(std::move(s)) {}
    // The comma counts the question first and then gives the answer, so a refused request is
    // counted too.
    bool permisiune() override { return ++s_->permisiuni, s_->permis; }
    bool faraDispozitiv() const override { return s_->faraDispozitiv; }
    QString porneste(std::function<void(const QByteArray&)> bucata) override
    {
        // Counted before the failure check: porniri holds attempts, including those that end with
        // eroarePornire and leave bucata empty.
        ++s_->porniri;
        if (!s_->eroarePornire.isEmpty())
            return s_->eroarePornire;
        s_->bucata = std::move(bucata);
        return {};
    }
    void opreste() override
    {
        // A stop counts only when something was running, so repeated calls do not raise opriri.
        if (s_->bucata)
            ++s_->opriri;
        s_->bucata = nullptr;
    }
    bool pornit() const override { return s_->pornit(); }
    platforma::AnulareEcou anulareEcou() const override { return platforma::AnulareEcou::Niciuna; }

private:
    std::shared_ptr<StareMicrofon> s_;
};

class CaptareTest final : public platforma::CaptareAudio {
public:
    // Made once and held for the whole run. init overwrites the contents and keeps the object, so
    // a microphone that still exists goes on sharing the same state.
    std::shared_ptr<StareMicrofon> s = std::make_shared<StareMicrofon>();
    bool disponibil() const override { return true; }
    std::unique_ptr<platforma::Microfon> microfon() override { return std::make_unique<MicrofonTest>(s); }
};

// Packs samples as 16-bit little-endian, low byte first. Going through quint16 makes the mask and
// the shift work on the plain bit pattern: −3 becomes 0xFFFD and is stored as FD FF.
QByteArray pcm(const QList<int>& esantioane)
{
    QByteArray b;
    for (int v : esantioane) {
        const auto u = quint16(qint16(v));
        b.append(char(u & 0xFF));
        b.append(char(u >> 8));
    }
    return b;
}

// The inverse of pcm. A last byte without its pair is left out by the i + 1 bound. The bytes pass
// through quint8 because a signed char such as 0xFD would otherwise spread its sign over the upper
// half of the sample.
QList<int> esantioane(const QByteArray& b)
{
    QList<int> r;
    for (qsizetype i = 0; i + 1 < b.size(); i += 2)
        r.append(qint16(quint16(quint8(b[i])) | quint16(quint8(b[i + 1])) << 8));
    return r;
}

// The parameter names as the service logged them. Comparing the whole list, not just looking up
// the expected names, also catches a parameter that should not be there.
QStringList chei(const QJsonObject& cerere)
{
    QStringList r;
    for (const QJsonValue& v : cerere.value(QStringLiteral("chei")).toArray())
        r << v.toString();
    return r;
}

// A missing parameter gives an empty string, so a comparison with the expected value fails instead
// of crashing.
QString parametru(const QJsonValue& cerere, const char* cheie)
{
    return cerere.toObject().value(QStringLiteral("parametri")).toObject().value(QLatin1String(cheie)).toString();
}

} // namespace

// The cells of a data table travel as QVariant, so the meta-type system has to know the two list
// types used by injumatatire.
Q_DECLARE_METATYPE(QList<QByteArray>)
Q_DECLARE_METATYPE(QList<QList<int>>)

class TestVorbire : public QObject {
    Q_OBJECT

    MediaTest media_;
    // Has to stay below media_: members are built in the order of declaration, and this one takes
    // media_ in its initializer.
    VorbireMedia vm_ {media_};
    CaptareTest captare_;
    // 16 kHz sound delivered in 20 ms pieces while the microphone is started: a ramp, so that
    // every sample tells where it was in the stream.
    QTimer sursa_;
    // Every byte handed to the microphone callback since init. The cases halve it themselves and
    // compare the result with what the service received.
    QByteArray livrat_;
    int pas_ = 0;

    // An empty pb means the fake service. The token comes from VorbireMedia, so the cases can
    // recognise it in the logged requests.
    CameraPtr camera(const QString& id = QStringLiteral("c1"), QString pb = {})
    {
        if (pb.isEmpty())
            pb = media_.baza();
        return Camera::fromJson(QJsonObject {{"id", id}, {"pb", pb}, {"tok_talk", VorbireMedia::token(id)},
                                             {"caps", QJsonArray {"live", "talk"}}});
    }

    // One piece is 320 samples, which at 16000 Hz is 20 ms, the interval of sursa_. The values
    // climb from −10000 to 9999 and repeat after 20000 samples, or 1.25 s, so a lost, doubled or
    // swapped piece shows in the comparison. While the microphone is stopped nothing is recorded
    // and pas_ stands still, so livrat_ holds just what was delivered.
    void livreaza()
    {
        if (!captare_.s->bucata)
            return;
        QList<int> e;
        for (int i = 0; i < 320; ++i, ++pas_)
            e << (pas_ % 20000) - 10000;
        const QByteArray b = pcm(e);
        livrat_ += b;
        captare_.s->bucata(b);
    }

    // Runs the event loop until the start has its result, so sursa_ and the network keep working
    // meanwhile.
    static QString porneste(Vorbire& v) { return QCoro::waitFor(v.porneste()); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(media_.porneste());
        Vorbire::configureaza(&captare_);
        // The timer fires only while the event loop runs, that is inside waitFor, qWait and the
        // QTRY macros. Between them no sound is delivered, so the plain checks see a state that
        // does not move.
        sursa_.setInterval(20);
        connect(&sursa_, &QTimer::timeout, this, &TestVorbire::livreaza);
        sursa_.start();
        // From here until cleanupTestCase, Qt's messages go into the list and are not printed.
        qInstallMessageHandler(colecteazaMesaj);
    }

    // Undoes what a case may have changed. Assigning a fresh StareMicrofon also clears bucata,
    // which stops any delivery left from the case before. The time limits and the capture service
    // are set again because pornireEsuata shortens the first and, in one row, removes the second.
    void init()
    {
        QVERIFY(media_.goleste());
        *captare_.s = StareMicrofon {};
        livrat_.clear();
        pas_ = 0;
        Vorbire::seteazaTermene({});
        Vorbire::configureaza(&captare_);
    }

    void cleanupTestCase()
    {
        // Removed before the loop, so that no new message is appended to the list while it is
        // being read.
        qInstallMessageHandler(nullptr);
        // The text searched for does not occur in talk_start, talk_data or talk_stop, so a message
        // that merely names a call passes.
        for (const QString& m : jurnalMesaje)
            QVERIFY2(!m.contains(QLatin1String("talk_c")), qPrintable(m));
    }

    // ---- pure parts ----

    void injumatatire_data()
    {
        // The pieces of a row go in order through a single Injumatatire, and iesiri holds one
        // output for each piece, empty ones included. areRest and rest describe the sample still
        // held after the last piece.
        QTest::addColumn<QList<QByteArray>>("bucati");
        QTest::addColumn<QList<QList<int>>>("iesiri");
        QTest::addColumn<bool>("areRest");
        QTest::addColumn<int>("rest");
        // 10 and 20 give 15, 30 and 40 give 35, and 50 waits. The next piece pairs it with 60 for
        // 55, then 70 and 80 give 75 and nothing is left.
        QTest::newRow("cinci, apoi trei") << QList<QByteArray> {pcm({10, 20, 30, 40, 50}), pcm({60, 70, 80})}
                                          << QList<QList<int>> {{15, 35}, {55, 75}} << false << 0;
        // (−3 + 0) / 2 is −1.5 and has to become −1: the division rounds towards zero, where an
        // arithmetic shift would give −2. The 9 has no partner and stays held.
        QTest::newRow("−3 ținut, apoi 0") << QList<QByteArray> {pcm({-3}), pcm({0, 9})}
                                          << QList<QList<int>> {{}, {-1}} << true << 9;
        // −1 is an ordinary sample, so it cannot serve as the mark for "nothing held"; areRest
        // exists for that. (−1 − 2) / 2 again rounds to −1.
        QTest::newRow("−1 ținut ca oricare") << QList<QByteArray> {pcm({-1}), pcm({-2})}
                                             << QList<QList<int>> {{}, {-1}} << false << 0;
        // The seventh byte is half a sample and is dropped. 1 and 2 give 1, and 3 is held.
        QTest::newRow("7 octeți = 3 eșantioane") << QList<QByteArray> {pcm({1, 2, 3}) + char(0x7F)}
                                                 << QList<QList<int>> {{1}} << true << 3;
        // A piece without samples gives no output and must not lose the 5, which then pairs with 7
        // for 6.
        QTest::newRow("bucata goală păstrează") << QList<QByteArray> {pcm({5}), QByteArray(), pcm({7})}
                                                << QList<QList<int>> {{}, {}, {6}} << false << 0;
        // The lone byte is dropped and not glued to the front of the next piece, which would shift
        // every later sample by one byte. 4 and 6 still give 5.
        QTest::newRow("un octet singur") << QList<QByteArray> {pcm({4}), QByteArray(1, 'x'), pcm({6})}
                                         << QList<QList<int>> {{}, {}, {5}} << false << 0;
        // 32767 + 32767 is 65534, too large for 16 bits, so the sum has to be made in a wider
        // type. The last pair sums to −1 and halves to 0, again towards zero.
        QTest::newRow("capete fără tăiere") << QList<QByteArray> {pcm({32767, 32767, -32768, -32768, 32767, -32768})}
                                            << QList<QList<int>> {{32767, -32768, 0}} << false << 0;
    }
    void injumatatire()
    {
        QFETCH(QList<QByteArray>, bucati);
        QFETCH(QList<QList<int>>, iesiri);
        Vorbire::Injumatatire h;
        for (qsizetype i = 0; i < bucati.size(); ++i)
            QCOMPARE(esantioane(h.adauga(bucati[i])), iesiri[i]);
        QTEST(h.areRest, "areRest");
        // Without a held sample the value of rest means nothing, and the 0 in those rows only
        // fills the column.
        if (h.areRest)
            QTEST(int(h.rest), "rest");
    }

    void posibila_data()
    {
        QTest::addColumn<QJsonObject>("camera");
        QTest::addColumn<bool>("posibila");
        const QJsonArray talk {"live", "talk"};
        // The other rows each take away one of the three conditions (the talk capability, the
        // token, the base address), so a forgotten check fails its own row.
        QTest::newRow("totul") << QJsonObject {{"caps", talk}, {"tok_talk", "x"}, {"pb", "http://127.0.0.1:1"}} << true;
        QTest::newRow("fără talk") << QJsonObject {{"caps", QJsonArray {"live"}}, {"tok_talk", "x"}, {"pb", "http://a"}} << false;
        QTest::newRow("fără token") << QJsonObject {{"caps", talk}, {"pb", "http://a"}} << false;
        QTest::newRow("fără pb") << QJsonObject {{"caps", talk}, {"tok_talk", "x"}} << false;
    }
    void posibila()
    {
        QFETCH(QJsonObject, camera);
        QTEST(Vorbire::posibila(*Camera::fromJson(camera)), "posibila");
    }

    // The base address carries a port, a path, an old query and a fragment. The port and the path
    // have to survive, while the query is replaced and the fragment dropped.
    void adresa()
    {
        const QUrl a = Vorbire::adresa(QStringLiteral("https://m.ostrel.test:8443/media?vechi=1#x"), QStringLiteral("talk_data"),
                                       {{QStringLiteral("id"), QStringLiteral("a+b&c=d%e f")}, {QStringLiteral("t"), QStringLiteral("tok")}});
        QCOMPARE(a.path(), QStringLiteral("/media/pbapi/talk_data"));
        // Each reserved character of the value is escaped. A bare + could be read as a space by
        // the service, a bare & would end the value early, and a bare % would start a false
        // escape.
        QCOMPARE(a.query(QUrl::FullyEncoded), QStringLiteral("id=a%2Bb%26c%3Dd%25e%20f&t=tok"));
        QVERIFY(!a.hasFragment());
        // An ftp base and a text that is no address must both give an invalid QUrl, not a
        // half-built one.
        QVERIFY(!Vorbire::adresa(QStringLiteral("ftp://m/"), QStringLiteral("talk_stop"), {}).isValid());
        QVERIFY(!Vorbire::adresa(QStringLiteral("nu e o adresă"), QStringLiteral("talk_stop"), {}).isValid());
    }

    // ---- a talk ----

    void vorbireTrimisaLaFiecare200ms()
    {
        // The base address has its own cam and t on purpose. The checks on the logged talk_start
        // below prove that they neither reach the service nor replace the camera's values.
        Vorbire v(camera(QStringLiteral("c1"), media_.baza() + QStringLiteral("?cam=alta&t=vechi")));
        QList<std::pair<bool, bool>> stari; // (pornire, idVorbire) at every notification
        connect(&v, &Vorbire::schimbat, this, [&] { stari.append({v.pornire(), bool(v.idVorbire())}); });
        QElapsedTimer durata;
        durata.start();
        QCOMPARE(porneste(v), QString());
        QVERIFY(v.idVorbire());
        QCOMPARE((stari.value(0)), (std::pair {true, false}));
        QCOMPARE(stari.last(), (std::pair {false, true}));
        QCOMPARE(captare_.s->porniri, 1);
        QTRY_VERIFY_WITH_TIMEOUT(vm_.cereri(QStringLiteral("talk_data")).size() >= 6, 10000);
        QCoro::waitFor(v.opreste());
        // Read after the stop and counted from before the start, so it is longer than the sending
        // itself and the bound on the number of POSTs errs on the generous side: 1.4 s would allow
        // 9.
        const double secunde = durata.elapsed() / 1000.0;
        QTRY_VERIFY(!v.inTrimitere());
        QVERIFY(!v.idVorbire());
        QVERIFY(!captare_.s->pornit());
        QTRY_COMPARE(vm_.cereri(QStringLiteral("talk_stop")).size(), 1);

        const QJsonArray start = vm_.cereri(QStringLiteral("talk_start"));
        QCOMPARE(start.size(), 1);
        QCOMPARE(chei(start[0].toObject()), (QStringList {"cam", "t"}));
        QCOMPARE(parametru(start[0], "cam"), QStringLiteral("c1"));
        QCOMPARE(parametru(start[0], "t"), VorbireMedia::token(QStringLiteral("c1")));
        // init emptied the service and talk_start was logged once, so the first key is the id of
        // this talk.
        const QString id = vm_.vorbiri().keys().value(0);
        const QJsonArray stop = vm_.cereri(QStringLiteral("talk_stop"));
        QCOMPARE(chei(stop[0].toObject()), (QStringList {"id", "t"}));
        QCOMPARE(parametru(stop[0], "id"), id);

        const QJsonArray date = vm_.cereri(QStringLiteral("talk_data"));
        // Never faster than the timer's period: a busy machine may deliver two sends close
        // together after a stall, but over the talk there is at most one per 200 ms.
        QVERIFY2(date.size() <= secunde / 0.2 + 2, qPrintable(QStringLiteral("%1 trimiteri în %2 s").arg(date.size()).arg(secunde)));
        for (const QJsonValue& d : date) {
            const QJsonObject o = d.toObject();
            QCOMPARE(chei(o), (QStringList {"id", "t"}));
            QCOMPARE(parametru(d, "id"), id);
            QCOMPARE(o.value(QStringLiteral("tip")).toString(), QStringLiteral("application/octet-stream"));
            QCOMPARE(o.value(QStringLiteral("status")).toInt(), 200);
        }
        // What arrived is, in order and without a gap, the halving of what the microphone gave.
        const QByteArray primit = vm_.date(id);
        Vorbire::Injumatatire h;
        // Halving the whole recording in one go must equal the talk's halving piece by piece,
        // because the held sample carries over the joints.
        const QByteArray asteptat = h.adauga(livrat_);
        // Keeps the prefix comparison on the next line from passing on an empty or nearly empty
        // body.
        QVERIFY(primit.size() >= 6 * 2);
        QCOMPARE(primit, asteptat.left(primit.size()));
        // At 8000 Hz and two bytes a sample, 200 ms make 1600 samples, or 3200 bytes.
        QVERIFY(asteptat.size() - primit.size() <= 3200); // at most the last 200 ms dropped by the stop
    }

    void trimiteriLenteNiciodataDouaDeodata()
    {
        // Answers held for half a second outlast two periods of the 200 ms timer, so ticks are
        // sure to come while a POST is in flight.
        QVERIFY(vm_.regula({{"apel", "talk_data"}, {"intarziere", 0.5}}));
        Vorbire v(camera());
        QCOMPARE(porneste(v), QString());
        QTRY_VERIFY_WITH_TIMEOUT(vm_.cereri(QStringLiteral("talk_data")).size() >= 4, 15000);
        QCoro::waitFor(v.opreste());
        QTRY_COMPARE(vm_.cereri(QStringLiteral("talk_stop")).size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!v.inTrimitere(), 5000); // the POST in flight at the stop finishes
        const QJsonArray date = vm_.cereri(QStringLiteral("talk_data"));
        int maxim = 0;
        // Compares each request with the next one: the later may arrive only once the earlier was
        // answered.
        for (qsizetype i = 0; i + 1 < date.size(); ++i) {
            const QJsonObject a = date[i].toObject(), b = date[i + 1].toObject();
            QVERIFY2(b.value(QStringLiteral("sosit")).toDouble() >= a.value(QStringLiteral("raspuns")).toDouble(),
                     "două trimiteri în zbor deodată");
            maxim = std::max(maxim, a.value(QStringLiteral("octeti")).toInt());
        }
        // The sound that waited left with the next POST, all of it.
        QVERIFY2(maxim > 3200 * 3 / 2, qPrintable(QString::number(maxim)));
        const QString id = vm_.vorbiri().keys().value(0);
        const QByteArray primit = vm_.date(id);
        Vorbire::Injumatatire h;
        QCOMPARE(primit, h.adauga(livrat_).left(primit.size()));
    }

    void refuzulDatelorIncheieFaraStop_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("410 încheiată") << 410;
        QTest::newRow("403 refuzată") << 403;
    }
    void refuzulDatelorIncheieFaraStop()
    {
        QFETCH(int, status);
        QVERIFY(vm_.regula({{"apel", "talk_data"}, {"status", status}, {"ori", 1}}));
        Vorbire v(camera());
        QSignalSpy schimbari(&v, &Vorbire::schimbat);
        QCOMPARE(porneste(v), QString());
        QTRY_VERIFY_WITH_TIMEOUT(!v.idVorbire(), 5000);
        QVERIFY(!captare_.s->pornit());
        // One notification when the start begins, one when the talk opens, one when the refusal
        // ends it. The count is taken before opreste, which notifies even when no talk is open.
        QCOMPARE(schimbari.size(), 3);
        QCoro::waitFor(v.opreste());
        // Longer than two periods of the sending timer, so a timer left running would show up as a
        // second talk_data.
        QTest::qWait(500);
        QCOMPARE(vm_.cereri(QStringLiteral("talk_data")).size(), 1);
        QCOMPARE(vm_.cereri(QStringLiteral("talk_stop")).size(), 0);
    }

    void oprireInainteDePornire()
    {
        Vorbire v(camera());
        QSignalSpy schimbari(&v, &Vorbire::schimbat);
        QCoro::waitFor(v.opreste());
        // The stop still notifies once, though there was nothing to end.
        QCOMPARE(schimbari.size(), 1);
        QTest::qWait(300);
        QCOMPARE(vm_.cereri().size(), 0);
        // The user must not be asked for the microphone by a mere stop.
        QCOMPARE(captare_.s->permisiuni, 0);
    }

    void alDoileaPornesteInTimpulPornirii()
    {
        // The late answer keeps the first start pending long enough for the second call to fall
        // inside it.
        QVERIFY(vm_.regula({{"apel", "talk_start"}, {"intarziere", 0.5}}));
        Vorbire v(camera());
        auto primul = urmareste(v.porneste());
        // Checked before the event loop runs again: the starting state has to be set by the call
        // itself, or the second porneste could slip through.
        QVERIFY(v.pornire());
        QCOMPARE(porneste(v), QString());
        QTRY_VERIFY(primul->gata);
        QCOMPARE(primul->valoare, QString());
        QVERIFY(v.idVorbire());
        QCOMPARE(vm_.cereri(QStringLiteral("talk_start")).size(), 1);
        QCOMPARE(captare_.s->porniri, 1);
        // Closes the talk, and the wait below lets its talk_stop arrive before the next case
        // empties the service's log.
        v.dispose();
        QTRY_COMPARE(vm_.cereri(QStringLiteral("talk_stop")).size(), 1);
    }

    // ---- failed starts ----

    void pornireEsuata_data()
    {
        QTest::addColumn<QJsonObject>("regula");   // of talk_start; {} none
        QTest::addColumn<QString>("caz");          // what else differs
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("starturi");         // talk_start requests
        QTest::addColumn<int>("stopuri");          // talk_stop requests
        // The page in the body must not reach the user, so the general text is expected.
        QTest::newRow("500 cu pagină HTML") << QJsonObject {{"status", 500}, {"html", true}} << QString()
                                            << Vorbire::textNepornita << 1 << 0;
        // A refusal with its own message is shown word for word.
        QTest::newRow("ok fals cu eroare") << QJsonObject {{"eroare", "Interfonul vorbește deja."}} << QString()
                                           << QStringLiteral("Interfonul vorbește deja.") << 1 << 0;
        QTest::newRow("403 fără eroare") << QJsonObject {{"status", 403}} << QString() << Vorbire::textNepornita << 1 << 0;
        QTest::newRow("fără răspuns") << QJsonObject {{"mod", "taci"}} << QString() << Vorbire::textNuRaspunde << 1 << 0;
        // No talk_start is expected: the microphone is settled before the device is asked to open
        // a talk.
        QTest::newRow("microfon refuzat") << QJsonObject {} << QStringLiteral("refuzat") << Vorbire::textFaraMicrofon << 0 << 0;
        QTest::newRow("niciun microfon în sistem") << QJsonObject {} << QStringLiteral("fara_dispozitiv")
                                                  << Vorbire::textFaraDispozitiv << 0 << 0;
        QTest::newRow("fără captare") << QJsonObject {} << QStringLiteral("fara_captare") << Vorbire::textFaraMicrofon << 0 << 0;
        // Here the device has already opened the talk when the microphone fails, so one talk_stop
        // has to close it again.
        QTest::newRow("microfonul nu pornește") << QJsonObject {} << QStringLiteral("microfon_esuat")
                                                << Vorbire::textMicrofonEsuat << 1 << 1;
        // A refused connection has a different text from a service that accepts and stays silent.
        // The zero counts are those of media_, which this request never reaches.
        QTest::newRow("rețea închisă") << QJsonObject {} << QStringLiteral("port_inchis") << Vorbire::textMicrofonEsuat << 0 << 0;
    }
    void pornireEsuata()
    {
        QFETCH(QJsonObject, regula);
        QFETCH(QString, caz);
        // An empty rule means that the service answers as usual, so none is installed.
        if (!regula.isEmpty()) {
            regula.insert(QStringLiteral("apel"), QStringLiteral("talk_start"));
            QVERIFY(vm_.regula(regula));
        }
        Vorbire::Termene t;
        t.start = 1500ms; // the time limit, shortened
        Vorbire::seteazaTermene(t);
        if (caz == u"refuzat")
            captare_.s->permis = false;
        if (caz == u"fara_dispozitiv") {
            // Permission is refused here as well, so the missing device has to be recognised ahead
            // of the plain refusal for its own text to appear.
            captare_.s->permis = false;
            captare_.s->faraDispozitiv = true;
        }
        if (caz == u"fara_captare")
            Vorbire::configureaza(nullptr);
        if (caz == u"microfon_esuat")
            captare_.s->eroarePornire = QStringLiteral("Microfonul nu poate fi deschis.");
        QString pb;
        if (caz == u"port_inchis") {
            // Listening lets the system pick a port that is free. The server is destroyed at the
            // end of this block, so nobody listens there when the talk starts.
            QTcpServer s;
            QVERIFY(s.listen(QHostAddress::LocalHost));
            pb = QStringLiteral("http://127.0.0.1:") + QString::number(s.serverPort());
        }
        Vorbire v(camera(QStringLiteral("c1"), pb));
        QSignalSpy schimbari(&v, &Vorbire::schimbat);
        QTEST(porneste(v), "text");
        QVERIFY(!v.pornire());
        QVERIFY(!v.idVorbire());
        QVERIFY(!captare_.s->pornit());
        // At least the beginning of the start and its failure are notified, so a view can leave
        // its waiting state.
        QVERIFY(schimbari.size() >= 2);
        // Leaves time for a request sent late, so that the exact counts below mean something.
        QTest::qWait(300);
        QTEST(int(vm_.cereri(QStringLiteral("talk_start")).size()), "starturi");
        QTEST(int(vm_.cereri(QStringLiteral("talk_stop")).size()), "stopuri");
        QCOMPARE(vm_.cereri(QStringLiteral("talk_data")).size(), 0);
    }

    // ---- the mends ----

    void eliberatSauOpritInTimpulPornirii_data()
    {
        QTest::addColumn<bool>("sters");
        QTest::newRow("dispose, apoi șters") << true;
        QTest::newRow("opreste") << false;
    }
    void eliberatSauOpritInTimpulPornirii()
    {
        QFETCH(bool, sters);
        QVERIFY(vm_.regula({{"apel", "talk_start"}, {"intarziere", 0.5}}));
        // On the heap, so that one row can delete it while its start is still waiting.
        auto* v = new Vorbire(camera());
        QSignalSpy schimbari(v, &Vorbire::schimbat);
        auto rezultat = urmareste(v->porneste());
        // The request must have reached the service before the start is given up; only then does
        // the device open a talk that somebody has to close.
        QTRY_COMPARE(vm_.cereri(QStringLiteral("talk_start")).size(), 1);
        if (sters) {
            v->dispose();
            delete v;
            v = nullptr;
        } else {
            QCoro::waitFor(v->opreste());
            QVERIFY(!v->pornire());
        }
        // The id to stop is known only when the delayed talk_start answer comes, so the stop
        // follows about half a second later, in one row after the object itself is gone.
        QTRY_COMPARE_WITH_TIMEOUT(vm_.cereri(QStringLiteral("talk_stop")).size(), 1, 5000);
        QTRY_VERIFY(rezultat->gata);
        // Giving up is not a failure: the pending start still finishes, with no text to show, even
        // when its object was deleted.
        QCOMPARE(rezultat->valoare, QString());
        const QJsonObject vorbiri = vm_.vorbiri();
        QCOMPARE(vorbiri.size(), 1);
        QCOMPARE(parametru(vm_.cereri(QStringLiteral("talk_stop"))[0], "id"), vorbiri.keys()[0]);
        QVERIFY(!vorbiri.begin()->toObject().value(QStringLiteral("deschisa")).toBool());
        // The late answer must not open the microphone, not even for a moment.
        QCOMPARE(captare_.s->porniri, 0);
        if (v) {
            QVERIFY(!v->idVorbire());
            delete v;
        }
    }

    void semnalOpresteIncheieVorbirea()
    {
        Vorbire v(camera());
        QCOMPARE(porneste(v), QString());
        // The two checks that follow run without a turn of the event loop, so the id and the
        // microphone have to be given up within this call. Only the talk_stop request may arrive
        // later.
        semnalOpreste().ridica();
        QVERIFY(!v.idVorbire());
        QVERIFY(!captare_.s->pornit());
        QTRY_COMPARE(vm_.cereri(QStringLiteral("talk_stop")).size(), 1);
        QCOMPARE(parametru(vm_.cereri(QStringLiteral("talk_stop"))[0], "id"), vm_.vorbiri().keys().value(0));
    }

    void disposeIncheieFaraNotificare()
    {
        auto* v = new Vorbire(camera());
        QCOMPARE(porneste(*v), QString());
        // Attached after the start, so that it counts only what dispose itself would notify.
        QSignalSpy schimbari(v, &Vorbire::schimbat);
        v->dispose();
        QCOMPARE(schimbari.size(), 0);
        // The object goes before its talk_stop is seen, so the request has to outlive it.
        delete v;
        QTRY_COMPARE(vm_.cereri(QStringLiteral("talk_stop")).size(), 1);
        QVERIFY(!captare_.s->pornit());
    }

    // ---- the local demo ----

    // The demo's intercom camera offers talk, and the demo media service takes it: it keeps
    // the sizes and drops the sound.
    void demo()
    {
        // A separate service for this case, so its talks and its log do not mix with those of
        // media_.
        MediaTest demo;
        QVERIFY(demo.porneste(QStringLiteral("avc_aac"), true));
        QProcess p;
        // The camera list comes from the demo's own Python code, run with the folder of that
        // module and the address of the service just started. The case therefore follows the demo
        // as it is and keeps no copy of the camera here.
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import json, sys; sys.path.insert(0, sys.argv[1]); import demo_backend as d; "
                                "print(json.dumps(d.Demo(sys.argv[2]).camere(False)))"),
                 QStringLiteral(OSTREL_TESTE_DIR "/comun"), demo.baza()});
        QVERIFY(p.waitForFinished(20000) && p.exitCode() == 0);
        QList<CameraPtr> vorbitoare;
        for (const QJsonValue& c : QJsonDocument::fromJson(p.readAllStandardOutput()).array())
            if (auto cam = Camera::fromJson(c); Vorbire::posibila(*cam))
                vorbitoare << cam;
        // Exactly one camera may offer talk, and the next check names it.
        QCOMPARE(vorbitoare.size(), 1);
        QCOMPARE(vorbitoare[0]->id(), QStringLiteral("cam-1"));
        Vorbire v(vorbitoare[0]);
        QCOMPARE(porneste(v), QString());
        VorbireMedia dm {demo};
        QTRY_VERIFY_WITH_TIMEOUT(!dm.cereri(QStringLiteral("talk_data")).isEmpty(), 5000);
        QCoro::waitFor(v.opreste());
        // A piece of sound still on its way is answered before the program ends (nothing runs
        // the event loop after the last test, and its request would never finish).
        QTRY_VERIFY(!v.inTrimitere());
        const QJsonObject vorbire = dm.vorbiri().begin()->toObject();
        QVERIFY(vorbire.value(QStringLiteral("octeti")).toInt() > 0);
        // The count above is positive while the stored sound is empty, which shows that the bytes
        // arrived and were then dropped.
        QVERIFY(dm.date(dm.vorbiri().keys()[0]).isEmpty());
        QTRY_COMPARE(dm.cereri(QStringLiteral("talk_stop")).size(), 1);
        QCOMPARE(dm.cereri(QStringLiteral("talk_stop"))[0].toObject().value(QStringLiteral("status")).toInt(), 200);
    }
};

// Gives the cases an event loop for their timers and requests without needing a display.
QTEST_GUILESS_MAIN(TestVorbire)
#include "test_vorbire.moc"
