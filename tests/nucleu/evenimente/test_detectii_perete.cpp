// The video wall's detections against the scripted backend, with the test clock: the request
// bodies as a table, the merge of an incremental read and its cut, a filter chosen during a
// read, a wall changed during a read, the failed reads, the recent-detection test in two zones
// of the machine, and the wall without any camera to read.
#include "backend_folosit.h"
#include "ceas_test.h"

#include "nucleu/evenimente/detectii_perete.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

CameraPtr camera(const QString& id, const QString& dev = u"nvr-1"_s)
{
    QJsonObject o {{"id", id}, {"nume", id}};
    if (!dev.isEmpty())
        o["isup"] = QJsonObject {{"device_id", dev}, {"canal", 1}};
    return Camera::fromJson(o);
}

// Events with ids from `de` down to `pana` (newest first), on camera `cam`.
QJsonArray evenimente(int de, int pana, const QString& cam = u"c1"_s, const QString& ora = u"2026-03-02 10:00:00"_s)
{
    QJsonArray a;
    for (int i = de; i >= pana; --i)
        a.append(QJsonObject {{"id", i}, {"camera", cam}, {"clasa", "persoana"}, {"ora", ora}});
    return a;
}

QList<qint64> ids(const DetectiiPerete& d)
{
    QList<qint64> r;
    for (const EvenimentPtr& e : d.evenimente())
        r << e->id();
    return r;
}

QList<qint64> sir(int de, int pana)
{
    QList<qint64> r;
    for (int i = de; i >= pana; --i)
        r << i;
    return r;
}

} // namespace

class TestDetectiiPerete : public QObject {
    Q_OBJECT
    BackendTest m_backend;
    CeasTest m_ceas {QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC)};

    QJsonArray cereri() { return m_backend.corpuri(actEvenimente); }

    // Waits until the backend has answered `n` requests of "evenimente" and the reply was taken.
    bool asteapta(qsizetype n)
    {
        return QTest::qWaitFor([&] {
            qsizetype gata = 0;
            for (const QJsonValue& c : m_backend.jurnal())
                if (c["corp"]["act"] == actEvenimente && c.toObject().contains("raspuns"))
                    ++gata;
            return gata >= n;
        }, 20000) && (QTest::qWait(50), true);
    }
    bool liber(DetectiiPerete& d) { return QTest::qWaitFor([&] { return !d.seCiteste(); }, 20000); }

    void raspunde(const QJsonArray& ev, QJsonObject extra = {})
    {
        QVERIFY(m_backend.raspunde(actEvenimente, 200, QJsonObject {{"ok", true}, {"evenimente", ev}}, extra));
    }
    static QJsonObject fara(QJsonObject o)
    {
        o.remove("act");
        return o;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(pornesteBackendulEcranelor(m_backend)); }
    void init() { QVERIFY(m_backend.goleste()); }

    void cerere_data()
    {
        QTest::addColumn<bool>("mare");
        QTest::addColumn<QString>("clasa");
        QTest::addColumn<bool>("noi");
        QTest::addColumn<bool>("tinute");
        QTest::addColumn<QJsonObject>("corp");
        const QJsonArray toate {"persoana", "vehicul", "miscare", "fata"};
        const QJsonArray grila {"c1", "c3"};
        QTest::newRow("grila toate") << false << u"toate"_s << false << false
                                     << QJsonObject {{"camere", grila}, {"clase", toate}, {"limita", 60}};
        QTest::newRow("o clasa") << false << u"vehicul"_s << false << false
                                 << QJsonObject {{"camere", grila}, {"clase", QJsonArray {"vehicul"}}, {"limita", 60}};
        QTest::newRow("mare fara echipament") << true << u"toate"_s << false << false
                                              << QJsonObject {{"camere", QJsonArray {"c2"}}, {"clase", toate}, {"limita", 60}};
        QTest::newRow("incremental cu lista") << false << u"toate"_s << true << true
                                              << QJsonObject {{"camere", grila}, {"clase", toate}, {"dupa_id", 7}, {"limita", 60}};
        QTest::newRow("incremental lista goala") << false << u"toate"_s << true << false
                                                 << QJsonObject {{"camere", grila}, {"clase", toate}, {"limita", 60}};
        QTest::newRow("complet cu lista") << false << u"toate"_s << false << true
                                          << QJsonObject {{"camere", grila}, {"clase", toate}, {"limita", 60}};
    }
    void cerere()
    {
        QFETCH(bool, mare);
        QFETCH(QString, clasa);
        QFETCH(bool, noi);
        QFETCH(bool, tinute);
        QFETCH(QJsonObject, corp);
        const QList<CameraPtr> inGrila {camera(u"c1"_s), camera(u"c2"_s, QString()), camera(u"c3"_s)};
        const CameraPtr c2 = inGrila[1];
        DetectiiPerete d(m_ceas);
        d.camere = [&] { return DetectiiPerete::camereEvenimente(mare ? c2.get() : nullptr, inGrila); };
        raspunde(evenimente(7, 5));
        if (tinute) {
            d.citeste();
            QVERIFY(asteapta(1));
            QVERIFY(m_backend.goleste());
            raspunde({});
        }
        if (clasa != u"toate") {
            d.alegeFiltru(clasa);
            QVERIFY(asteapta(1));
            QVERIFY(m_backend.goleste());
            raspunde({});
        }
        d.citeste(noi);
        QVERIFY(asteapta(1));
        QCOMPARE(cereri().size(), 1);
        QCOMPARE(fara(cereri()[0].toObject()), corp);
    }

    // 115 held, an incremental answer of 10: 120, the 10 on top and new, the 5 oldest gone;
    // the poll runs every 10 s on the clock; a full read keeps the marks.
    void imbinare()
    {
        DetectiiPerete d(m_ceas);
        d.camere = [] { return QStringList {u"c1"_s}; };
        raspunde(evenimente(115, 1), {{"ori", 1}});
        d.citeste();
        QVERIFY(asteapta(1));
        QCOMPARE(d.evenimente().size(), 115);
        QVERIFY(d.idNoi().isEmpty());
        raspunde(evenimente(125, 116), {{"chei", QJsonObject {{"dupa_id", 115}}}});
        d.porneste();
        m_ceas.avanseaza(9s);
        QCOMPARE(cereri().size(), 1);
        m_ceas.avanseaza(1s);
        QVERIFY(asteapta(2));
        QCOMPARE(ids(d), sir(125, 6));
        QCOMPARE(d.idNoi(), QSet<qint64>({116, 117, 118, 119, 120, 121, 122, 123, 124, 125}));
        QCOMPARE(m_ceas.asteptari(), QList<qint64>({10000}));

        d.deschis(120);
        QVERIFY(!d.idNoi().contains(120));
        QCOMPARE(d.idNoi().size(), 9);
        raspunde(evenimente(125, 100));
        d.citeste();
        QVERIFY(asteapta(3));
        QCOMPARE(ids(d), sir(125, 100));
        QCOMPARE(d.idNoi().size(), 9);
        d.schimbaMare();
        QVERIFY(d.idNoi().isEmpty());
        QVERIFY(asteapta(4));
    }

    // "vehicul" during a read: the list empties, the old answer shows, then it empties again and
    // one full read with ["vehicul"] follows.
    void filtruInTimpulCitirii()
    {
        DetectiiPerete d(m_ceas);
        d.camere = [] { return QStringList {u"c1"_s}; };
        raspunde(evenimente(3, 1), {{"ori", 1}});
        d.citeste();
        QVERIFY(asteapta(1));
        raspunde(evenimente(9, 8), {{"intarziere", 0.6}, {"ori", 1}});
        raspunde(evenimente(20, 20));
        QList<QList<qint64>> vazute;
        connect(&d, &DetectiiPerete::schimbat, this, [&] { vazute << ids(d); });
        d.citeste();
        QVERIFY(d.seCiteste());
        d.alegeFiltru(u"vehicul"_s);
        QVERIFY(asteapta(3));
        QVERIFY(liber(d));
        QCOMPARE(vazute, (QList<QList<qint64>> {{}, {9, 8}, {}, {20}}));
        const QJsonArray c = cereri();
        QCOMPARE(c.size(), 3);
        QCOMPARE(c[2]["clase"].toArray(), QJsonArray {"vehicul"});
        QVERIFY(!c[2].toObject().contains("dupa_id"));
    }

    // The wall changes during a read: the answer is dropped and one full read for the new list
    // follows. Failed reads leave the list.
    void raspunsuriRespinse()
    {
        DetectiiPerete d(m_ceas);
        QStringList camere {u"c1"_s};
        d.camere = [&] { return camere; };
        raspunde(evenimente(3, 1), {{"ori", 1}});
        d.citeste();
        QVERIFY(asteapta(1));
        raspunde(evenimente(9, 8), {{"intarziere", 0.6}, {"ori", 1}});
        raspunde(evenimente(30, 30, u"c2"_s), {{"ori", 1}});
        d.citeste(true);
        camere = {u"c2"_s};
        QVERIFY(asteapta(3));
        QVERIFY(liber(d));
        QCOMPARE(ids(d), QList<qint64> {30});
        QCOMPARE(cereri().at(2)["camere"].toArray(), QJsonArray {"c2"});
        QVERIFY(d.idNoi().isEmpty());

        QVERIFY(m_backend.raspunde(actEvenimente, 500, QJsonObject {{"ok", false}, {"eroare", "Eroare"}}, {{"ori", 1}}));
        d.citeste(true);
        QVERIFY(asteapta(4));
        QVERIFY(liber(d));
        QCOMPARE(ids(d), QList<qint64> {30});
        QVERIFY(m_backend.raspunde(actEvenimente, 200, QJsonObject {{"ok", true}}, {{"ori", 1}}));
        d.citeste(false);
        QVERIFY(asteapta(5));
        QVERIFY(liber(d));
        QCOMPARE(ids(d), QList<qint64> {30});
    }

    // No camera with a device: no request and an empty list; the enlarged one is read anyway.
    void faraCamere()
    {
        const QList<CameraPtr> inGrila {camera(u"c1"_s, QString()), camera(u"c2"_s, QString())};
        CameraPtr mare;
        DetectiiPerete d(m_ceas);
        d.camere = [&] { return DetectiiPerete::camereEvenimente(mare.get(), inGrila); };
        raspunde(evenimente(4, 4, u"c2"_s));
        d.citeste();
        QVERIFY(!d.seCiteste());
        QTest::qWait(100);
        QCOMPARE(cereri().size(), 0);
        mare = inGrila[1];
        d.schimbaMare();
        QVERIFY(asteapta(1));
        QCOMPARE(cereri().at(0)["camere"].toArray(), QJsonArray {"c2"});
        QCOMPARE(ids(d), QList<qint64> {4});
    }

    // The newest held event of a camera lights it for 20 s either way, in camera-local time.
    void recenta_data()
    {
        QTest::addColumn<QString>("ora");
        QTest::addColumn<QString>("clasa");
        QTest::addColumn<std::optional<QString>>("asteptat");
        // Camera-local now: 12:00:00 (10:00 UTC + 7200 s).
        QTest::newRow("15 s in urma") << u"2026-03-02 11:59:45"_s << u"vehicul"_s << std::optional(u"vehicul"_s);
        QTest::newRow("20 s in urma") << u"2026-03-02 11:59:40"_s << u"fata"_s << std::optional(u"fata"_s);
        QTest::newRow("21 s in urma") << u"2026-03-02 11:59:39"_s << u"fata"_s << std::optional<QString>();
        QTest::newRow("25 s in viitor") << u"2026-03-02 12:00:25"_s << u"vehicul"_s << std::optional<QString>();
        QTest::newRow("clasa goala") << u"2026-03-02 12:00:05"_s << QString() << std::optional(QString());
        QTest::newRow("ora UTC") << u"2026-03-02 09:59:50"_s << u"vehicul"_s << std::optional<QString>();
        QTest::newRow("ora ilizibila") << u"mâine"_s << u"vehicul"_s << std::optional<QString>();
    }
    void recenta()
    {
        QFETCH(QString, ora);
        QFETCH(QString, clasa);
        QFETCH(std::optional<QString>, asteptat);
        DetectiiPerete d(m_ceas);
        d.camere = [] { return QStringList {u"c1"_s}; };
        QJsonObject nou {{"id", 9}, {"camera", "c1"}, {"ora", ora}};
        if (!clasa.isEmpty())
            nou["clasa"] = clasa;
        // The camera's older event, lit on its own, must not count.
        raspunde(QJsonArray {nou, QJsonObject {{"id", 8}, {"camera", "c1"}, {"clasa", "persoana"}, {"ora", "2026-03-02 12:00:00"}}});
        d.citeste();
        QVERIFY(asteapta(1));
        const QDateTime acumLocal(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC);
        QCOMPARE(d.recenta(u"c1"_s, acumLocal, 7200), asteptat);
        QCOMPARE(d.recenta(u"c2"_s, acumLocal, 7200), std::optional<QString>());
    }
};

QTEST_GUILESS_MAIN(TestDetectiiPerete)
#include "test_detectii_perete.moc"
