// The live event panel on the camera screen, against the scripted backend with the test clock:
// a camera with a recorder registration gets the panel for itself alone, following the shown
// day (its own header hidden) and asking again when the day changes; a camera without one
// gets the empty events panel and nothing is asked. The "?" beside the box opens the timeline's
// colour legend worded for the shown day's kept history; "Salvează clip" shows on a recorded second
// of a camera with a recorder registration, not live, and starts the export there. The screen's
// picture is saved in the build folder.
#include "../../desktop/sesiune_bara.h"
#include "fereastra_telefon.h"

#include "ecrane/camera/playback_screen.h"
#include "ecrane/camera/pagina_unica.h"
#include "ecrane/evenimente/flux_evenimente.h"
#include "nucleu/evenimente/cerere_evenimente.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

CameraPtr cameraCu(const QString& id, const QString& dev)
{
    QJsonObject o {{"id", id}, {"nume", id}, {"caps", QJsonArray {"playback"}}};
    if (!dev.isEmpty())
        o["isup"] = QJsonObject {{"device_id", dev}, {"canal", 1}};
    return Camera::fromJson(o);
}

} // namespace

class TestPlaybackEvenimente : public QObject {
    Q_OBJECT

    SesiuneBara m_s;
    CeasTest m_ceas {QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC)};

    QJsonArray cereri() { return m_s.backend.corpuri(actEvenimente); }
    std::unique_ptr<PlaybackScreen> ecran(const CameraPtr& c)
    {
        ArgumentePlayback a;
        a.camera = c;
        a.start = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
        auto e = std::make_unique<PlaybackScreen>(a, nullptr, &m_ceas);
        e->resize(420, 900);
        e->show();
        return e;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_s.porneste());
        QVERIFY(m_s.intra({camera("c1", "Curte", "Sediu")}));
    }
    void init() { QVERIFY(m_s.backend.goleste()); }

    void cuInregistrator()
    {
        QVERIFY(m_s.backend.raspunde(actEvenimente, 200,
                                     QJsonObject {{"ok", true},
                                                  {"evenimente", QJsonArray {QJsonObject {
                                                       {"id", 5}, {"ora", "2026-03-02 09:30:05"}, {"camera", "c1"},
                                                       {"clasa", "persoana"}, {"descriere", "Persoană la poartă"}}}}}));
        auto e = ecran(cameraCu(u"c1"_s, u"nvr-1"_s));
        FluxEvenimente* f = e->pagina()->evenimente();
        QVERIFY(f);
        QVERIFY(!e->findChild<QWidget*>(u"mesajeEvenimentGol"_s));
        QTRY_COMPARE(f->findChildren<QPushButton*>(u"rand"_s).size(), 1);
        const QJsonObject prima = cereri().first().toObject();
        QCOMPARE(prima["camera"].toString(), u"c1"_s);
        QCOMPARE(prima["zi"].toString(), u"2026-03-02"_s);
        QCOMPARE(prima["limita"].toInt(), 100);
        QVERIFY(!prima.contains("clase"));
        // The day's rows stand for the panel's own header.
        QVERIFY(!f->findChild<QWidget*>(u"titlu"_s)->isVisible());
        QVERIFY(!f->findChild<QWidget*>(u"chipuri"_s)->isVisible());
        e->grab().save(QStringLiteral(OSTREL_BUILD_DIR "/playback_evenimente.png"));

        // A tap is the screen's event choice: the recording 8 s before the event, the row
        // highlighted (and no event page of the panel's own).
        QTest::mouseClick(f->findChildren<QPushButton*>(u"rand"_s).first(), Qt::LeftButton);
        QCOMPARE(e->stare().evidentiat(), std::optional<qint64>(5));
        QCOMPARE(e->stare().secunda(), 9 * 3600 + 30 * 60 + 5 - 8);
        QTRY_VERIFY(f->findChildren<QPushButton*>(u"rand"_s).size() == 1
                    && f->findChildren<QPushButton*>(u"rand"_s).first()->property("selectat").toBool());

        // Another day: the list is read afresh for it.
        const qsizetype n = cereri().size();
        e->stare().zi().schimbaZi(QDate(2026, 3, 1));
        QTRY_VERIFY(cereri().size() > n);
        QCOMPARE(cereri().last()["zi"].toString(), u"2026-03-01"_s);
        QVERIFY(!cereri().last().toObject().contains("dupa_id"));
    }

    void legenda()
    {
        FereastraTelefon t;
        QVERIFY(t.arata());
        ArgumentePlayback a;
        a.camera = cameraCu(u"c1"_s, QString());
        a.start = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
        a.inclus = true; // the classic layout's legend button (the unified page has the legend in its rows)
        auto r = t.nav->push(ui::rutaPagina(new PlaybackScreen(a, nullptr, &m_ceas)), false);
        Q_UNUSED(r);
        auto* b = t.fereastra->findChild<QAbstractButton*>(u"legenda"_s);
        QVERIFY(b && b->isVisible());
        b->click();
        QTRY_VERIFY(t.fereastra->findChild<QWidget*>(u"legendaCulori"_s));
        // The day's history is not known yet: the remarks are shown.
        bool remarca = false;
        for (QLabel* l : t.fereastra->findChild<QWidget*>(u"legendaCulori"_s)->findChildren<QLabel*>())
            remarca = remarca || l->text().contains(u"(apare cu abonament)"_s);
        QVERIFY(remarca);
    }

    void salveazaClip_data()
    {
        QTest::addColumn<QString>("dev");
        QTest::addColumn<bool>("live");
        QTest::addColumn<bool>("vizibil");
        QTest::newRow("inregistrat") << u"nvr-1"_s << false << true;
        QTest::newRow("fara inregistrator") << QString() << false << false;
        QTest::newRow("live") << u"nvr-1"_s << true << false;
    }
    void salveazaClip()
    {
        QFETCH(QString, dev);
        QFETCH(bool, live);
        QFETCH(bool, vizibil);
        FereastraTelefon t;
        QVERIFY(t.arata());
        QJsonObject o {{"id", "c1"}, {"nume", "Curte"}, {"caps", QJsonArray {"playback"}},
                       {"pb", "https://127.0.0.1:9/"}, {"tok", "t"}};
        if (!dev.isEmpty())
            o["isup"] = QJsonObject {{"device_id", dev}, {"canal", 1}};
        ArgumentePlayback a;
        a.camera = Camera::fromJson(o);
        a.start = QDateTime(QDate(2026, 3, 2), QTime(9, 0, 7), Qt::UTC);
        a.live = live;
        auto r = t.nav->push(ui::rutaPagina(new PlaybackScreen(a, nullptr, &m_ceas)), false);
        Q_UNUSED(r);
        // The panel's first read has reached the backend, so none of this case lands in the next.
        if (!dev.isEmpty())
            QTRY_VERIFY(!cereri().isEmpty());
        auto buton = [&] { return t.fereastra->findChild<QAbstractButton*>(u"salveazaClip"_s); };
        // Absent, not hidden or disabled, where it does not apply.
        QTRY_COMPARE(buton() && buton()->isVisible(), vizibil);
        if (!vizibil)
            return;
        auto* b = buton();
        b->click();
        // The export starts at the shown second: its durations sheet names it.
        QTRY_VERIFY(t.fereastra->findChild<QWidget*>(u"foaieDurate"_s));
        QCOMPARE(t.fereastra->findChild<QWidget*>(u"foaieDurate"_s)->findChild<QLabel*>(u"titlu"_s)->text(),
                 u"Exportă un clip care începe la 09:00:07"_s);
    }

    void faraInregistrator()
    {
        auto e = ecran(cameraCu(u"c1"_s, QString()));
        QVERIFY(!e->pagina()->evenimente());
        auto* gol = e->findChild<QWidget*>(u"mesajeEvenimentGol"_s);
        QVERIFY(gol && gol->isVisible());
        QVERIFY(gol->findChild<QLabel*>());
        m_ceas.avanseaza(std::chrono::seconds(30));
        QTest::qWait(100);
        QCOMPARE(cereri().size(), 0);
    }
};

QTEST_MAIN(TestPlaybackEvenimente)
#include "test_playback_evenimente.moc"
