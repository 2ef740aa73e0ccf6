// The activity page's list state without widgets:
// - the steps of a read as a table of sequences (a fresh read, a continued one, a page, a
//   failure, the end; a read asked while one runs; a page or failure of an older generation),
//   with the state they leave and the older-than key the last request carried;
// - the controls: the day never after the camera-local today, the filter's unknown key, the
//   cameras that take part and the search text read at the moment of a read;
// - reads against the scripted backend: the fresh read that follows a running one with the
//   controls as they are then, the paging key, and a reply that arrives after the state went.
#include "backend_folosit.h"
#include "ceas_test.h"

#include "nucleu/evenimente/stare_activitate.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QDateTime kAcum(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC);

CameraPtr camera(const QString& id, const QString& echipament)
{
    QJsonObject o {{"id", id}, {"nume", id}};
    if (!echipament.isEmpty())
        o.insert("isup", QJsonObject {{"device_id", echipament}});
    return Camera::fromJson(o);
}

// A page of events `ids` (their `ora` 09:00:<id>), that the reply held `primite` of.
PaginaEvenimente pagina(const QList<int>& ids, int primite)
{
    PaginaEvenimente p;
    for (int id : ids)
        p.evenimente << Eveniment::din({{"id", id}, {"ora", u"2026-03-02 09:00:%1"_s.arg(id, 2, 10, QChar(u'0'))}});
    p.primite = primite;
    return p;
}

QList<int> iduri(const QList<EvenimentPtr>& l)
{
    QList<int> r;
    for (const EvenimentPtr& e : l)
        r << int(e->id());
    return r;
}

} // namespace

class TestStareActivitate : public QObject {
    Q_OBJECT
    CeasTest m_ceas {kAcum};
    BackendTest m_b;

    CeasCamera ceas() { return {&m_ceas, 0}; }

private Q_SLOTS:
    void initTestCase() { QVERIFY(pornesteBackendulEcranelor(m_b)); }
    void init() { QVERIFY(m_b.goleste()); }

    // Each step: "proaspat" / "continua" (a read starts, or is refused), "pagina <ids> <primite>"
    // (the current generation's page; "vechi" before it: the previous generation's), "esec"
    // (likewise), "termina" (likewise).
    void pasi_data()
    {
        QTest::addColumn<QStringList>("pasi");
        QTest::addColumn<QList<int>>("evenimente");
        QTest::addColumn<bool>("mai");
        QTest::addColumn<bool>("seCiteste");
        QTest::addColumn<bool>("urmeaza");      // the last "termina" asked for a fresh read
        QTest::addColumn<QString>("eroare");
        QTest::addColumn<int>("generatie");
        QTest::addColumn<QString>("panaLa");    // of the last request started
        QTest::addColumn<int>("refuzate");      // starts refused because one ran

        QTest::newRow("prima pagina plina") << QStringList {"proaspat", "pagina 9,8,7 100", "termina"} << QList<int> {9, 8, 7}
                                            << true << false << false << "" << 1 << "" << 0;
        QTest::newRow("pagina scurta") << QStringList {"proaspat", "pagina 9 99", "termina"} << QList<int> {9} << false << false
                                       << false << "" << 1 << "" << 0;
        QTest::newRow("continuare, dubluri sarite")
            << QStringList {"proaspat", "pagina 9,8 100", "termina", "continua", "pagina 8,7,6 100", "termina"}
            << QList<int> {9, 8, 7, 6} << true << false << false << "" << 2 << "2026-03-02 09:00:08" << 0;
        QTest::newRow("continuare pe lista goala") << QStringList {"proaspat", "pagina  0", "termina", "continua"} << QList<int> {}
                                                   << false << true << false << "" << 2 << "" << 0;
        QTest::newRow("proaspata goleste") << QStringList {"proaspat", "pagina 9,8 100", "termina", "proaspat"} << QList<int> {}
                                           << false << true << false << "" << 2 << "" << 0;
        QTest::newRow("esec pastreaza lista")
            << QStringList {"proaspat", "pagina 9 100", "termina", "continua", "esec", "termina"} << QList<int> {9} << true << false
            << false << "Refuz." << 2 << "2026-03-02 09:00:09" << 0;
        QTest::newRow("eroarea piere la urmatoarea")
            << QStringList {"proaspat", "esec", "termina", "continua"} << QList<int> {} << false << true << false << "" << 2 << ""
            << 0;
        QTest::newRow("proaspata ceruta in timpul citirii")
            << QStringList {"proaspat", "proaspat", "pagina 9 100", "termina"} << QList<int> {9} << true << false << true << ""
            << 1 << "" << 1;
        QTest::newRow("continuare ceruta in timpul citirii")
            << QStringList {"proaspat", "continua", "pagina 9 100", "termina"} << QList<int> {9} << true << false << false << ""
            << 1 << "" << 1;
        QTest::newRow("pagina veche lasata")
            << QStringList {"proaspat", "termina", "proaspat", "pagina vechi 5 100", "esec vechi", "termina vechi"}
            << QList<int> {} << false << true << false << "" << 2 << "" << 0;
    }
    void pasi()
    {
        QFETCH(QStringList, pasi);
        StareActivitate s(ceas(), [] { return QList<CameraPtr> {camera(u"c1"_s, u"nvr"_s)}; });
        QSignalSpy golit(&s, &StareActivitate::golit);
        std::optional<CerereEvenimente> ultima;
        int refuzate = 0, proaspete = 0;
        bool urmeaza = false;
        for (const QString& p : pasi) {
            const QStringList parti = p.split(u' ');
            const bool vechi = parti.value(1) == u"vechi";
            const quint64 g = s.generatie() - (vechi ? 1 : 0);
            if (p == u"proaspat" || p == u"continua") {
                const std::optional<CerereEvenimente> c = s.incepe(p == u"continua");
                if (c)
                    ultima = c;
                else
                    ++refuzate;
                if (c && p == u"proaspat")
                    ++proaspete;
            } else if (parti[0] == u"pagina") {
                QList<int> ids;
                for (const QString& id : parti.value(vechi ? 2 : 1).split(u',', Qt::SkipEmptyParts))
                    ids << id.toInt();
                QCOMPARE(s.primeste(g, pagina(ids, parti.last().toInt())), !vechi);
            } else if (parti[0] == u"esec") {
                QCOMPARE(s.esueaza(g, u"Refuz."_s), !vechi);
            } else {
                const bool urm = s.termina(g);
                if (!vechi)
                    urmeaza = urm;
                else
                    QVERIFY(!urm);
            }
        }
        QTEST(iduri(s.evenimente()), "evenimente");
        QTEST(s.mai(), "mai");
        QTEST(s.seCiteste(), "seCiteste");
        QTEST(urmeaza, "urmeaza");
        QTEST(s.eroare().value_or(QString()), "eroare");
        QTEST(int(s.generatie()), "generatie");
        QVERIFY(ultima);
        QTEST(ultima->panaLa, "panaLa");
        QTEST(refuzate, "refuzate");
        // Only a fresh read that started empties the list.
        QCOMPARE(golit.size(), proaspete);
    }

    // The controls, and what a read sends with them.
    void controale()
    {
        QList<CameraPtr> cont {camera(u"c1"_s, u"nvr"_s), camera(u"c2"_s, QString()), camera(u"c3"_s, u"nvr"_s)};
        CeasTest ceasAici(kAcum);
        StareActivitate s({&ceasAici, 0}, [&cont] { return cont; });
        QString cautare = u"  b123ost "_s;
        s.cautare = [&cautare] { return cautare; };
        QCOMPARE(s.zi(), QDate(2026, 3, 2));
        QCOMPARE(s.parametri().camereEchipament, (QStringList {u"c1"_s, u"c3"_s}));

        s.ziuaUrmatoare();  // today: nothing
        QCOMPARE(s.zi(), QDate(2026, 3, 2));
        s.ziuaAnterioara();
        QCOMPARE(s.zi(), QDate(2026, 3, 1));
        s.alegeZiua(QDate(2026, 5, 1));  // after today: today
        QCOMPARE(s.zi(), QDate(2026, 3, 2));
        s.alegeZiua(QDate());             // invalid: nothing
        QCOMPARE(s.zi(), QDate(2026, 3, 2));
        s.alegeFiltru(u"nu-exista"_s);
        QCOMPARE(s.filtru(), u"toate"_s);
        s.alegeFiltru(u"vehicul"_s);
        s.alegeCamera(u"c3"_s);

        // Read at the moment of the read: the text and the account's cameras as they are then.
        cautare = u"suv"_s;
        cont.removeFirst();
        const ParametriActivitate p = s.parametri();
        QCOMPARE(p.cautare, u"suv"_s);
        QCOMPARE(p.camereEchipament, QStringList {u"c3"_s});
        QCOMPARE(p.filtru, u"vehicul"_s);
        QCOMPARE(p.camera, u"c3"_s);

        // A day moves on with the clock: tomorrow becomes reachable.
        ceasAici.avanseaza(std::chrono::hours(24));
        s.ziuaUrmatoare();
        QCOMPARE(s.zi(), QDate(2026, 3, 3));
        // Every control asked for a read: they end (one at a time) before the next test.
        QTRY_VERIFY_WITH_TIMEOUT(!s.seCiteste(), 20000);
    }

    // Against the backend: a control changed while a read runs gives one more fresh read with
    // the controls as they are then; "Încarcă mai multe" sends the oldest held `ora`.
    void citiri()
    {
        QJsonArray sute;
        for (int i = 200; i > 100; --i)
            sute << QJsonObject {{"id", i}, {"ora", u"2026-03-02 08:%1:00"_s.arg(i % 60, 2, 10, QChar(u'0'))}};
        QVERIFY(m_b.raspunde("evenimente", 200, QJsonObject {{"ok", true}, {"evenimente", sute}}, {{"ori", 2}}));
        QVERIFY(m_b.raspunde("evenimente", 200, QJsonObject {{"ok", true}, {"evenimente", QJsonArray {}}}));
        StareActivitate s(ceas(), [] { return QList<CameraPtr> {camera(u"c1"_s, u"nvr"_s)}; });
        QSignalSpy citit(&s, &StareActivitate::citit);
        auto t = s.citeste();
        s.alegeFiltru(u"persoana"_s);  // while the first read runs
        QTRY_COMPARE_WITH_TIMEOUT(citit.size(), 2, 20000);
        QTRY_VERIFY(t.isReady());
        QCOMPARE(s.evenimente().size(), 100);
        QVERIFY(s.mai());
        auto c = s.citeste(true);
        QTRY_COMPARE_WITH_TIMEOUT(citit.size(), 3, 20000);
        QVERIFY(!s.mai());
        QCOMPARE(s.evenimente().size(), 100);
        const QJsonArray corpuri = m_b.corpuri(u"evenimente"_s);
        QCOMPARE(corpuri.size(), 3);
        QVERIFY(!corpuri[0].toObject().contains("clase"));
        QCOMPARE(corpuri[1].toObject().value("clase"), QJsonArray {"persoana"});
        QCOMPARE(corpuri[2].toObject().value("pana_la"), u"2026-03-02 08:41:00"_s);
        QCOMPARE(corpuri[2].toObject().value("clase"), QJsonArray {"persoana"});
    }

    // A reply that arrives after the state went touches nothing.
    void raspunsTarziu()
    {
        QVERIFY(m_b.raspunde("evenimente", 200, QJsonObject {{"ok", true}, {"evenimente", QJsonArray {QJsonObject {{"id", 1}}}}},
                             {{"intarziere", 0.5}}));
        auto* s = new StareActivitate(ceas(), [] { return QList<CameraPtr> {camera(u"c1"_s, u"nvr"_s)}; });
        auto t = s->citeste();
        QTRY_COMPARE_WITH_TIMEOUT(m_b.corpuri(u"evenimente"_s).size(), 1, 20000);
        delete s;
        QTRY_VERIFY_WITH_TIMEOUT(t.isReady(), 20000);
    }
};

QTEST_GUILESS_MAIN(TestStareActivitate)
#include "test_stare_activitate.moc"
