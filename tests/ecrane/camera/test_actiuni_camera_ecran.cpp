// The camera screen's row of action buttons against the scripted backend, offscreen: the tiles
// a live and a recorded screen show for a camera with a door, a pad and relays on its device
// (a relay without a channel and one of another channel absent); a relay press disables every
// relay tile and highlights its own while the confirmation waits, a second tap sends nothing,
// and one "buton_apasa" leaves; the door's "Ține deschisă" sends "comanda" to the camera's
// device and channel, and a 403 refusal shows its text; "Mișcă" opens the pad; the snapshot
// and filming of a camera without media addresses show their error texts; a screen opened
// live with talk at start begins the talk; a recorded screen's swipe goes to the next camera
// with recordings at the same day and second, in place of the screen. Pictures of both rows
// are saved in the build folder.
#include "../../desktop/sesiune_bara.h"
#include "fereastra_telefon.h"

#include "ecrane/camera/actiuni_camera.h"
#include "ecrane/camera/playback_screen.h"
#include "ecrane/camera/pagina_unica.h"
#include "ecrane/live/ptz_panou.h"
#include "ecrane/live/unelte.h"
#include "nucleu/live/vorbire.h"

#include <QPushButton>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

QJsonObject releu(int id, const QString& nume, int canal)
{
    return {{"id", id}, {"nume", nume}, {"echipament", "nvr-1"}, {"canal", canal}, {"loc", "Sediu"}};
}

} // namespace

class TestActiuniCameraEcran : public QObject {
    Q_OBJECT

    SesiuneBara m_s;
    CeasTest m_ceas {QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC)};

    CameraPtr camera() const
    {
        return Camera::fromJson(QJsonObject {{"id", "c1"}, {"nume", "Poartă"}, {"caps", QJsonArray {"ptz", "usa"}},
                                             {"isup", QJsonObject {{"device_id", "nvr-1"}, {"canal", 1}}}});
    }
    QPointer<PlaybackScreen> deschide(FereastraTelefon& t, bool live)
    {
        ArgumentePlayback a;
        a.camera = camera();
        a.start = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
        a.live = live;
        auto* e = new PlaybackScreen(a, nullptr, &m_ceas);
        auto r = t.nav->push(ui::rutaPagina(e), false);
        Q_UNUSED(r);
        return e;
    }
    QJsonArray corpuri(const QString& act) { return m_s.backend.corpuri(act); }
    static QStringList nume(const ActiuniCamera& a)
    {
        QStringList r;
        for (ButonActiune* b : a.butoane())
            r << b->objectName();
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_s.porneste());
        QVERIFY(m_s.backend.raspunde(u"legal_stare"_s, 200, raspunsOk({{"necesar", QJsonArray {}}})));
        const QJsonArray butoane {releu(7, u"Poartă curte"_s, 1), releu(8, u"Sirenă"_s, 0), releu(9, u"Bec"_s, 2),
                                  releu(10, u"Lumină"_s, 1)};
        QVERIFY(m_s.backend.raspunde(u"camere"_s, 200,
                                     raspunsOk({{"profil", QJsonObject {{"id", 7}, {"nume", "Ana"}}},
                                                {"camere", QJsonArray {::camera("c1", "Poartă")}},
                                                {"butoane", butoane}})));
        auto r = urmareste(m_s.stare->seteazaSesiune(
            SesiuneNoua::dinRaspuns(raspunsOk({{"token", "T-1"}, {"profil", QJsonObject {{"nume", "Ana"}}}}))));
        QVERIFY(QTest::qWaitFor([&r] { return r->gata; }, 20000));
        QCOMPARE(m_s.stare->butoane().size(), 4);
    }

    void randuri_data()
    {
        QTest::addColumn<bool>("live");
        QTest::addColumn<QStringList>("asteptat");
        QTest::newRow("live") << true << QStringList {u"captura"_s, u"filmeaza"_s, u"misca"_s, u"usa"_s, u"releu_7"_s, u"releu_10"_s};
        QTest::newRow("inregistrat") << false << QStringList {u"salveazaClip"_s, u"usa"_s, u"releu_7"_s, u"releu_10"_s};
    }
    void randuri()
    {
        QFETCH(bool, live);
        FereastraTelefon t;
        QVERIFY(t.arata());
        QPointer<PlaybackScreen> e = deschide(t, live);
        QTEST(nume(*e->pagina()->actiuni()), "asteptat");
        QVERIFY(e->pagina()->actiuni()->isVisible());
        // The row's picture, for a look (build folder).
        t.fereastra->grab().save(u"actiuni_camera_%1.png"_s.arg(live ? u"live"_s : u"inregistrat"_s));
    }

    void releuApasat()
    {
        QVERIFY(m_s.backend.raspunde(u"buton_apasa"_s, 200, raspunsOk({{"mesaj", "Poarta se deschide."}})));
        FereastraTelefon t;
        QVERIFY(t.arata());
        QPointer<PlaybackScreen> e = deschide(t, true);
        ActiuniCamera* a = e->pagina()->actiuni();
        QTest::mouseClick(a->buton(FelActiune::Releu, 7), Qt::LeftButton);
        QTRY_COMPARE(t.nav->numarRute(), 3);
        QTRY_VERIFY(!t.nav->inTranzitie());
        QVERIFY(a->buton(FelActiune::Releu, 7)->activ());
        QVERIFY(!a->buton(FelActiune::Releu, 7)->areActiune());
        QVERIFY(!a->buton(FelActiune::Releu, 10)->areActiune());
        QVERIFY(!a->buton(FelActiune::Releu, 10)->activ());
        // A second tap while the confirmation waits sends nothing more.
        a->buton(FelActiune::Releu, 7)->click();
        a->buton(FelActiune::Releu, 10)->click();
        auto* d = t.nav->rutaSus()->pagina();
        QSignalSpy afisate(t.mesaje, &ui::GazdaMesaje::afisat);
        QTest::mouseClick(d->findChild<QPushButton*>(u"da"_s), Qt::LeftButton);
        QTRY_COMPARE(afisate.size(), 1);
        QCOMPARE(afisate[0][0].toString(), u"Poarta se deschide."_s);
        QTRY_VERIFY(a->buton(FelActiune::Releu, 10)->areActiune());
        QVERIFY(!a->buton(FelActiune::Releu, 7)->activ());
        QCOMPARE(corpuri(u"buton_apasa"_s).size(), 1);
        QCOMPARE(corpuri(u"buton_apasa"_s)[0][u"id"_s].toInteger(), 7);
        QVERIFY(m_s.backend.goleste());
    }

    void usa_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("corp");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("eroare");
        QTest::newRow("gata") << 200 << QJsonObject {{"ok", true}} << u"Gata."_s << false;
        // The backend's refusal is shown, never swallowed.
        QTest::newRow("refuzat") << 403 << QJsonObject {{"ok", false}, {"eroare", "Nu ai drept pe ușă."}}
                                 << u"Nu ai drept pe ușă."_s << true;
    }
    void usa()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, corp);
        QVERIFY(m_s.backend.raspunde(u"comanda"_s, status, corp));
        FereastraTelefon t;
        QVERIFY(t.arata());
        QPointer<PlaybackScreen> e = deschide(t, true);
        QSignalSpy afisate(t.mesaje, &ui::GazdaMesaje::afisat);
        QTest::mouseClick(e->pagina()->actiuni()->buton(FelActiune::Usa), Qt::LeftButton);
        QWidget* rand = nullptr;
        QTRY_VERIFY((rand = t.fereastra->findChild<QWidget*>(u"usa_alwaysOpen"_s)));
        QTRY_VERIFY(!t.nav->inTranzitie());
        QTest::mouseClick(rand, Qt::LeftButton);
        QTRY_COMPARE(corpuri(u"comanda"_s).size(), 1);
        const QJsonObject c = corpuri(u"comanda"_s)[0].toObject();
        QCOMPARE(c[u"echipament"_s].toString(), u"nvr-1"_s);
        QCOMPARE(c[u"actiune"_s].toString(), u"usa_comanda"_s);
        QCOMPARE(c[u"cmd"_s].toString(), u"alwaysOpen"_s);
        QCOMPARE(c[u"canal"_s].toInt(), 1);
        QTRY_COMPARE(afisate.size(), 1);
        QTEST(afisate[0][0].toString(), "mesaj");
        QTEST(afisate[0][1].toBool(), "eroare");
        QVERIFY(m_s.backend.goleste());
    }

    // A recorded screen swipes among the cameras with recordings, to the same day and second.
    void glisare()
    {
        FereastraTelefon t;
        QVERIFY(t.arata());
        auto cu = [](const QString& id, bool pb) {
            return Camera::fromJson(QJsonObject {{"id", id}, {"nume", QString(u"Cam "_s + id)},
                                                 {"caps", pb ? QJsonArray {"playback"} : QJsonArray {}}});
        };
        ArgumentePlayback a;
        a.camera = cu(u"a"_s, true);
        a.camere = QList<CameraPtr> {a.camera, cu(u"b"_s, false), cu(u"c"_s, true)};
        a.start = QDateTime(QDate(2026, 3, 1), QTime(9, 0, 5), Qt::UTC);
        QPointer<PlaybackScreen> e = new PlaybackScreen(a, nullptr, &m_ceas);
        auto r = t.nav->push(ui::rutaPagina(e), false);
        Q_UNUSED(r);
        QTRY_VERIFY(!t.nav->inTranzitie());
        const int rute = t.nav->numarRute();
        ActiuniCamera* act = e->pagina()->actiuni();
        QCOMPARE(act->_vecinNume(1), std::optional<QString>(u"Cam c"_s));
        QCOMPARE(act->_vecinNume(-1), std::optional<QString>(u"Cam c"_s));
        const int secunda = e->stare().secunda();
        act->_alta(1);
        QTRY_VERIFY(!e);
        QTRY_VERIFY(!t.nav->inTranzitie());
        QCOMPARE(t.nav->numarRute(), rute);
        auto* nou = qobject_cast<PlaybackScreen*>(t.nav->rutaSus()->pagina());
        QVERIFY(nou);
        QCOMPARE(nou->stare().camera()->id(), u"c"_s);
        QVERIFY(nou->stare().argumente().glisat);
        QVERIFY(!nou->stare().argumente().live);
        QCOMPARE(nou->stare().argumente().start->date(), QDate(2026, 3, 1));
        QCOMPARE(nou->stare().argumente().start->time().msecsSinceStartOfDay() / 1000, secunda);
        QCOMPARE(nou->stare().argumente().camere->size(), 3);
    }

    // Opened live with talk at start: the talk begins once the screen shows; without a
    // microphone it ends with its error text.
    void vorbesteLaPornire()
    {
        FereastraTelefon t;
        QVERIFY(t.arata());
        QSignalSpy afisate(t.mesaje, &ui::GazdaMesaje::afisat);
        ArgumentePlayback a;
        a.camera = Camera::fromJson(QJsonObject {{"id", "c1"}, {"nume", "Intrare"}, {"caps", QJsonArray {"talk"}},
                                                 {"tok_talk", "tt"}, {"pb", "https://127.0.0.1:9/"}, {"tok", "t"}});
        a.live = true;
        a.vorbesteLaPornire = true;
        auto r = t.nav->push(ui::rutaPagina(new PlaybackScreen(a, nullptr, &m_ceas)), false);
        Q_UNUSED(r);
        QTRY_COMPARE(afisate.size(), 1);
        QCOMPARE(afisate[0][0].toString(), Vorbire::textFaraMicrofon);
        QVERIFY(afisate[0][1].toBool());
    }

    void ptzPozaFilmare()
    {
        FereastraTelefon t;
        QVERIFY(t.arata());
        QPointer<PlaybackScreen> e = deschide(t, true);
        ActiuniCamera* a = e->pagina()->actiuni();
        QVERIFY(!a->ptz()->isVisible());
        QTest::mouseClick(a->buton(FelActiune::Misca), Qt::LeftButton);
        QVERIFY(a->ptz()->isVisible());
        QVERIFY(a->buton(FelActiune::Misca)->activ());
        QSignalSpy afisate(t.mesaje, &ui::GazdaMesaje::afisat);
        // A camera without media addresses: neither a snapshot nor a film.
        QTest::mouseClick(a->buton(FelActiune::Captura), Qt::LeftButton);
        QTRY_COMPARE(afisate.size(), 1);
        QCOMPARE(afisate[0][0].toString(), u"Camera nu poate da poză acum."_s);
        QVERIFY(afisate[0][1].toBool());
        QTRY_VERIFY(a->buton(FelActiune::Captura)->areActiune());
        QTest::mouseClick(a->buton(FelActiune::Filmeaza), Qt::LeftButton);
        QTRY_COMPARE(afisate.size(), 2);
        QCOMPARE(afisate[1][0].toString(), u"Camera nu poate fi filmată acum."_s);
        QVERIFY(afisate[1][1].toBool());
        QCOMPARE(a->buton(FelActiune::Filmeaza)->eticheta(), u"Filmează"_s);
    }
};

QTEST_MAIN(TestActiuniCameraEcran)
#include "test_actiuni_camera_ecran.moc"
