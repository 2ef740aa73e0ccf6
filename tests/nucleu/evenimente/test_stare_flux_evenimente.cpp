// The live event panel's feed against the scripted backend, with the test clock: the request of
// each kind of inputs (a table), the merge of polls and its cut, the replies that arrive late
// (after a camera change, after a filter change, a poll slower than the tick), the gate that
// stops polling, and the failed fresh read against the failed poll.
#include "backend_folosit.h"
#include "ceas_test.h"

#include "nucleu/evenimente/stare_flux_evenimente.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

CameraPtr camera(const QString& id, const QString& dev = u"nvr-1"_s, const QString& interfon = {})
{
    QJsonObject o {{"id", id}, {"nume", id}};
    if (!dev.isEmpty())
        o["isup"] = QJsonObject {{"device_id", dev}, {"canal", 1}};
    if (!interfon.isEmpty())
        o["interfon"] = QJsonObject {{"id", interfon}, {"device_id", "usa-1"}};
    return Camera::fromJson(o);
}

// Events with ids from `de` down to `pana` (newest first).
QJsonArray evenimente(int de, int pana)
{
    QJsonArray a;
    for (int i = de; i >= pana; --i)
        a.append(QJsonObject {{"id", i}, {"clasa", "persoana"}, {"ora", "2026-03-02 10:00:00"}});
    return a;
}

QList<qint64> ids(const StareFluxEvenimente& f)
{
    QList<qint64> r;
    for (const EvenimentPtr& e : f.evenimente())
        r << e->id();
    return r;
}

QList<qint64> sortate(const QSet<qint64>& s)
{
    QList<qint64> r(s.begin(), s.end());
    std::sort(r.begin(), r.end());
    return r;
}

} // namespace

class TestStareFluxEvenimente : public QObject {
    Q_OBJECT
    BackendTest m_backend;
    CeasTest m_ceas {QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC)};

    QJsonArray cereri() { return m_backend.corpuri(actEvenimente); }

    // Waits until the backend has answered `n` requests of "evenimente" in all, and the feed
    // has taken what it will of them (every reply of a read is followed by `schimbat`, or by
    // nothing when dropped: the wait covers both through the backend's log).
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

    void raspunde(const QJsonArray& ev, QJsonObject extra = {})
    {
        QVERIFY(m_backend.raspunde(actEvenimente, 200, QJsonObject {{"ok", true}, {"evenimente", ev}}, extra));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(pornesteBackendulEcranelor(m_backend)); }
    void init() { QVERIFY(m_backend.goleste()); }

    // What each kind of inputs asks for: the fresh read, then (after a chip) the fresh read of
    // the chip, then a poll 15 s later.
    void cerere_data()
    {
        QTest::addColumn<QList<CameraPtr>>("camere");
        QTest::addColumn<QString>("zi");
        QTest::addColumn<QStringList>("claseFixe");
        QTest::addColumn<QString>("filtru");
        QTest::addColumn<QJsonObject>("corp"); // of the last fresh read; empty: none sent
        const QJsonArray det {"persoana", "vehicul", "miscare", "fata"};
        QTest::newRow("interfon diferit") << QList {camera(u"c1"_s, u"nvr-1"_s, u"i1"_s)} << QString() << QStringList()
                                          << u"toate"_s
                                          << QJsonObject {{"camere", QJsonArray {"c1", "i1"}}, {"limita", 30}};
        QTest::newRow("interfon acelasi id") << QList {camera(u"c1"_s, u"nvr-1"_s, u"c1"_s)} << QString()
                                             << QStringList() << u"toate"_s
                                             << QJsonObject {{"camera", "c1"}, {"limita", 30}};
        QTest::newRow("fara echipament") << QList {camera(u"c1"_s, QString())} << QString() << QStringList()
                                         << u"toate"_s << QJsonObject {};
        QTest::newRow("clase fixe") << QList {camera(u"c1"_s)} << QString() << QStringList {u"vehicul"_s}
                                    << u"stare"_s
                                    << QJsonObject {{"camera", "c1"}, {"clase", QJsonArray {"vehicul"}}, {"limita", 30}};
        QTest::newRow("mai multe camere")
            << QList {camera(u"c1"_s), camera(u"c2"_s, QString()), camera(u"c3"_s), camera(u"c1"_s)} << QString()
            << QStringList() << u"stare"_s
            << QJsonObject {{"camere", QJsonArray {"c1", "c3", "c1"}}, {"clase", det}, {"limita", 30}};
        QTest::newRow("detectii") << QList {camera(u"c1"_s)} << QString() << QStringList() << u"detectii"_s
                                  << QJsonObject {{"camera", "c1"}, {"clase", det}, {"limita", 30}};
        QTest::newRow("stare") << QList {camera(u"c1"_s)} << QString() << QStringList() << u"stare"_s
                               << QJsonObject {{"camera", "c1"},
                                               {"clase", QJsonArray {"online", "offline", "eroare", "alarma"}},
                                               {"limita", 30}};
        QTest::newRow("zi") << QList {camera(u"c1"_s)} << u"2026-03-02"_s << QStringList() << u"toate"_s
                            << QJsonObject {{"camera", "c1"}, {"zi", "2026-03-02"}, {"limita", 100}};
    }
    void cerere()
    {
        QFETCH(QList<CameraPtr>, camere);
        QFETCH(QString, zi);
        QFETCH(QStringList, claseFixe);
        QFETCH(QString, filtru);
        QFETCH(QJsonObject, corp);
        raspunde(evenimente(12, 10));
        StareFluxEvenimente f(m_ceas);
        StareFluxEvenimente::Intrari in {camere, std::nullopt, std::nullopt};
        if (!zi.isEmpty())
            in.zi = QDate::fromString(zi, Qt::ISODate);
        if (!claseFixe.isEmpty())
            in.clase = claseFixe;
        f.porneste(in);
        if (corp.isEmpty()) {
            QVERIFY(!f.seCiteste());
            m_ceas.avanseaza(StareFluxEvenimente::interval);
            QTest::qWait(100);
            QCOMPARE(cereri().size(), 0);
            return;
        }
        QVERIFY(asteapta(1));
        // A chip other than the one shown ("toate") reads afresh: a second request, waited for
        // by count (the request may not have reached the backend yet when the chip is chosen).
        f.alegeFiltru(filtru);
        QVERIFY(asteapta(filtru != u"toate"_s ? 2 : 1));
        QCOMPARE(cereri().last().toObject(), corp);
        QVERIFY(!f.seCiteste());
        QCOMPARE(ids(f), (QList<qint64> {12, 11, 10}));
        // The poll asks for what is newer than the newest held; nothing else changes.
        const qsizetype n = cereri().size();
        m_ceas.avanseaza(StareFluxEvenimente::interval);
        QVERIFY(asteapta(n + 1));
        QJsonObject poll = corp;
        poll["dupa_id"] = 12;
        QCOMPARE(cereri().last().toObject(), poll);
    }

    // A poll while the list is empty is a plain read: no `dupa_id`, no new marks.
    void pollPeListaGoala()
    {
        raspunde(QJsonArray {}, {{"ori", 1}});
        raspunde(evenimente(3, 1));
        StareFluxEvenimente f(m_ceas);
        f.porneste({{camera(u"c1"_s)}, {}, {}});
        QVERIFY(asteapta(1));
        m_ceas.avanseaza(StareFluxEvenimente::interval);
        QVERIFY(asteapta(2));
        QVERIFY(!cereri().last().toObject().contains("dupa_id"));
        QCOMPARE(ids(f), (QList<qint64> {3, 2, 1}));
        QVERIFY(f.noi().isEmpty());
    }

    // A poll puts its events on top, exactly those marked new, and cuts the list; a tap clears
    // the mark of its event only.
    void uneste_data()
    {
        QTest::addColumn<bool>("cuZi");
        QTest::addColumn<int>("tinute");
        QTest::addColumn<int>("pastrate");
        QTest::newRow("putine") << false << 3 << 6;
        QTest::newRow("taiere la 60") << false << 59 << 60;
        QTest::newRow("taiere la 150 cu zi") << true << 149 << 150;
    }
    void uneste()
    {
        QFETCH(bool, cuZi);
        QFETCH(int, tinute);
        QFETCH(int, pastrate);
        raspunde(evenimente(1003, 1001), {{"chei", QJsonObject {{"dupa_id", 1000}}}});
        raspunde(evenimente(1000, 1001 - tinute), {{"ori", 1}});
        StareFluxEvenimente f(m_ceas);
        f.porneste({{camera(u"c1"_s)}, cuZi ? std::optional(QDate(2026, 3, 2)) : std::nullopt, {}});
        QVERIFY(asteapta(1));
        QCOMPARE(f.evenimente().size(), tinute);
        QVERIFY(f.noi().isEmpty());
        m_ceas.avanseaza(StareFluxEvenimente::interval);
        QVERIFY(asteapta(2));
        QCOMPARE(f.evenimente().size(), pastrate);
        QCOMPARE(ids(f).mid(0, 4), (QList<qint64> {1003, 1002, 1001, 1000}));
        QCOMPARE(ids(f).last(), 1003 - pastrate + 1);
        QCOMPARE(sortate(f.noi()), (QList<qint64> {1001, 1002, 1003}));
        f.vazut(1002);
        QCOMPARE(sortate(f.noi()), (QList<qint64> {1001, 1003}));
        QCOMPARE(f.evenimente().size(), pastrate);
    }

    // A reply that belongs to inputs the panel no longer has is dropped: the fresh read of the
    // old camera, and a poll sent under another filter (it is not merged and not marked new).
    void raspunsTarziu_data()
    {
        QTest::addColumn<bool>("filtru");
        QTest::newRow("alta camera") << false;
        QTest::newRow("alt filtru") << true;
    }
    void raspunsTarziu()
    {
        QFETCH(bool, filtru);
        StareFluxEvenimente f(m_ceas);
        if (filtru) {
            raspunde(evenimente(13, 11), {{"chei", QJsonObject {{"dupa_id", 10}}}, {"intarziere", 0.6}});
            raspunde(evenimente(10, 10), {{"ori", 1}});
            f.porneste({{camera(u"c1"_s)}, {}, {}});
            QVERIFY(asteapta(1));
            m_ceas.avanseaza(StareFluxEvenimente::interval); // the poll, answered late
            QTRY_COMPARE(cereri().size(), 2);
            raspunde(evenimente(50, 49), {{"chei", QJsonObject {{"clase", QJsonArray {"online", "offline", "eroare", "alarma"}}}}});
            f.alegeFiltru(u"stare"_s);
        } else {
            raspunde(evenimente(13, 11), {{"chei", QJsonObject {{"camera", "c1"}}}, {"intarziere", 0.6}});
            raspunde(evenimente(50, 49), {{"chei", QJsonObject {{"camera", "c2"}}}});
            f.porneste({{camera(u"c1"_s)}, {}, {}});
            QTRY_COMPARE(cereri().size(), 1);
            f.schimbaIntrari({{camera(u"c2"_s)}, {}, {}});
        }
        // Every request answered, the late one included.
        QVERIFY(asteapta(filtru ? 3 : 2));
        QCOMPARE(ids(f), (QList<qint64> {50, 49}));
        QVERIFY(f.noi().isEmpty());
        QVERIFY(!f.seCiteste());
    }

    // The same inputs again change nothing; a tap's mark survives a change of inputs.
    void aceleasiIntrari()
    {
        raspunde(evenimente(5, 4));
        StareFluxEvenimente f(m_ceas);
        f.porneste({{camera(u"c1"_s)}, {}, {}});
        QVERIFY(asteapta(1));
        const quint64 g = f.generatie();
        f.schimbaIntrari({{camera(u"c1"_s)}, {}, std::optional(QStringList {})});
        f.alegeFiltru(u"toate"_s);
        QCOMPARE(f.generatie(), g);
        QCOMPARE(ids(f), (QList<qint64> {5, 4}));
        f.schimbaIntrari({{camera(u"c1"_s)}, QDate(2026, 3, 1), {}});
        QCOMPARE(f.generatie(), g + 1);
        QVERIFY(f.evenimente().isEmpty());
        QVERIFY(f.seCiteste());
        QVERIFY(asteapta(2));
    }

    // A poll slower than the tick: the tick that finds it running sends nothing, and two polls
    // answered with the same events insert them once.
    void pollLent()
    {
        raspunde(evenimente(8, 6), {{"chei", QJsonObject {{"dupa_id", 5}}}, {"intarziere", 0.6}});
        raspunde(evenimente(5, 4), {{"ori", 1}});
        raspunde(evenimente(8, 6), {{"chei", QJsonObject {{"dupa_id", 8}}}});
        StareFluxEvenimente f(m_ceas);
        f.porneste({{camera(u"c1"_s)}, {}, {}});
        QVERIFY(asteapta(1));
        m_ceas.avanseaza(StareFluxEvenimente::interval);
        QTRY_COMPARE(cereri().size(), 2);
        m_ceas.avanseaza(StareFluxEvenimente::interval); // the poll is still running: skipped
        QCOMPARE(cereri().size(), 2);
        QVERIFY(asteapta(2));
        QCOMPARE(ids(f), (QList<qint64> {8, 7, 6, 5, 4}));
        m_ceas.avanseaza(StareFluxEvenimente::interval); // a reply repeating what is held
        QVERIFY(asteapta(3));
        QCOMPARE(ids(f), (QList<qint64> {8, 7, 6, 5, 4}));
        QCOMPARE(sortate(f.noi()), (QList<qint64> {6, 7, 8}));
    }

    // No poll while the owner says the panel is covered; polls again once it is on top.
    void poarta()
    {
        raspunde(evenimente(5, 4));
        bool sus = true;
        StareFluxEvenimente f(m_ceas);
        f.poateCiti = [&sus] { return sus; };
        f.porneste({{camera(u"c1"_s)}, {}, {}});
        QVERIFY(asteapta(1));
        sus = false;
        m_ceas.avanseaza(3 * StareFluxEvenimente::interval);
        QTest::qWait(100);
        QCOMPARE(cereri().size(), 1);
        sus = true;
        m_ceas.avanseaza(StareFluxEvenimente::interval);
        QVERIFY(asteapta(2));
        QCOMPARE(m_ceas.asteptari().size(), 1);
    }

    // A failed fresh read shows its message; a failed poll leaves everything as it was.
    void eroare()
    {
        QVERIFY(m_backend.raspunde(actEvenimente, 200, QJsonObject {{"ok", false}, {"eroare", "Serviciu indisponibil."}},
                                   {{"ori", 1}}));
        raspunde(evenimente(5, 4), {{"ori", 1}});
        QVERIFY(m_backend.raspunde(actEvenimente, 500, QJsonObject {{"ok", false}, {"eroare", "Eroare internă."}}));
        StareFluxEvenimente f(m_ceas);
        f.porneste({{camera(u"c1"_s)}, {}, {}});
        QVERIFY(asteapta(1));
        QVERIFY(!f.seCiteste());
        QVERIFY(f.eroare());
        QVERIFY(f.eroare()->contains(u"indisponibil"_s));
        f.alegeFiltru(u"stare"_s);
        QVERIFY(asteapta(2));
        QVERIFY(!f.eroare());
        m_ceas.avanseaza(StareFluxEvenimente::interval);
        QVERIFY(asteapta(3));
        QVERIFY(!f.eroare());
        QCOMPARE(ids(f), (QList<qint64> {5, 4}));
    }
};

QTEST_GUILESS_MAIN(TestStareFluxEvenimente)
#include "test_stare_flux_evenimente.moc"
