// The camera screen's row of action buttons against the scripted backend, offscreen: the tiles
// a live and a recorded screen show for a camera with a door, a pad and relays on its device
// (a relay without a channel and one of another channel absent); a relay press disables every
// relay tile and highlights its own while the confirmation waits, a second tap sends nothing,
// and one "buton_apasa" leaves; the door's "Ține deschisă" sends "comanda" to the camera's
// device and channel (the intercom's when it names them), a 403 refusal shows its text,
// "Jurnal acces" opens the device's access journal and a dismissed sheet sends nothing; the
// settings page restarts the live player only when private mode changed; "Mișcă" opens the
// pad; the snapshot and filming of a camera without media addresses show their error texts; a
// screen opened live with talk at start begins the talk, and a talk on a muted screen turns
// the sound on only for a camera with "audio"; the swipe's neighbours as a table
// (one camera, wrap, recorded among cameras with recordings at the same day and second, live
// among all, a missing camera) and in full screen. Pictures of both rows are saved in the
// build folder.
#include "../../desktop/sesiune_bara.h"
#include "fereastra_telefon.h"

#include "ecrane/camera/actiuni_camera.h"
#include "ecrane/camera/pagina_unica.h"
#include "ecrane/camera/playback_screen.h"
#include "ecrane/evenimente/evenimente_screen.h"
#include "ecrane/inlocuitoare/ecrane_altele.h"
#include "media/live/live_player.h"
#include "media/live/ptz_panou.h"
#include "media/live/unelte.h"
#include "nucleu/live/ecran_complet.h"
#include "nucleu/live/vorbire.h"
#include "nucleu/neprinse.h"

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
    QPointer<PlaybackScreen> deschide(FereastraTelefon& t, bool live, CameraPtr cam = {})
    {
        ArgumentePlayback a;
        a.camera = cam ? cam : camera();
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

    // The door's choices through the screen: "Ține deschisă" of a camera whose intercom names
    // its own device and channel goes there; "Jurnal acces" sends nothing and opens the access
    // journal of the recorder device (classes "acces" and "apel", no camera filter); a
    // dismissed sheet sends nothing.
    void usaAlegeri()
    {
        QVERIFY(m_s.backend.goleste());
        QVERIFY(m_s.backend.raspunde(u"comanda"_s, 200, raspunsOk({{"mesaj", "Ușa rămâne deschisă."}})));
        FereastraTelefon t;
        QVERIFY(t.arata());
        const CameraPtr cuInterfon = Camera::fromJson(
            QJsonObject {{"id", "c1"}, {"nume", "Poartă"}, {"caps", QJsonArray {"usa"}},
                         {"isup", QJsonObject {{"device_id", "nvr-1"}, {"canal", 1}}},
                         {"interfon", QJsonObject {{"device_id", "int-9"}, {"canal", 3}}}});
        QPointer<PlaybackScreen> e = deschide(t, true, cuInterfon);
        QTRY_VERIFY(!t.nav->inTranzitie());
        QSignalSpy afisate(t.mesaje, &ui::GazdaMesaje::afisat);
        auto alege = [&](const QString& rand) {
            QTRY_VERIFY(!t.fereastra->findChild<QWidget*>(u"comenziUsa"_s));
            QTest::mouseClick(e->pagina()->actiuni()->buton(FelActiune::Usa), Qt::LeftButton);
            QWidget* r = nullptr;
            QTRY_VERIFY((r = t.fereastra->findChild<QWidget*>(rand)));
            QTRY_VERIFY(!t.nav->inTranzitie());
            QTest::mouseClick(r, Qt::LeftButton);
        };
        alege(u"usa_alwaysOpen"_s);
        QTRY_COMPARE(corpuri(u"comanda"_s).size(), 1);
        const QJsonObject c = corpuri(u"comanda"_s)[0].toObject();
        QCOMPARE(c[u"echipament"_s].toString(), u"int-9"_s);
        QCOMPARE(c[u"canal"_s].toInt(), 3);
        QCOMPARE(c[u"cmd"_s].toString(), u"alwaysOpen"_s);
        QTRY_COMPARE(afisate.size(), 1);
        QCOMPARE(afisate[0][0].toString(), u"Ușa rămâne deschisă."_s);

        const int rute = t.nav->numarRute();
        alege(u"usa_jurnal"_s);
        EvenimenteScreen* jurnal = nullptr;
        QTRY_VERIFY((jurnal = qobject_cast<EvenimenteScreen*>(t.nav->rutaSus()->pagina())));
        QCOMPARE(jurnal->argumente().titlu, u"Jurnal acces · Poartă"_s);
        QCOMPARE(jurnal->argumente().clase, (QStringList {u"acces"_s, u"apel"_s}));
        QCOMPARE(jurnal->argumente().echipament, u"nvr-1"_s);
        QCOMPARE(jurnal->argumente().camera, QString());
        QVERIFY(!jurnal->argumente().cautareVehicul);
        QVERIFY(jurnal->argumente().textCautare.isEmpty());
        QTRY_VERIFY(!t.nav->inTranzitie());
        ui::Navigator::inchide(jurnal);
        QTRY_COMPARE(t.nav->numarRute(), rute);

        // The sheet dismissed: nothing more is sent.
        QTRY_VERIFY(!t.fereastra->findChild<QWidget*>(u"comenziUsa"_s));
        QTest::mouseClick(e->pagina()->actiuni()->buton(FelActiune::Usa), Qt::LeftButton);
        QTRY_VERIFY(t.fereastra->findChild<QWidget*>(u"comenziUsa"_s));
        QTRY_VERIFY(!t.nav->inTranzitie());
        ui::Navigator::inchide(t.fereastra->findChild<QWidget*>(u"comenziUsa"_s));
        QTRY_COMPARE(t.nav->numarRute(), rute);
        QTRY_VERIFY(!t.nav->inTranzitie());
        QCOMPARE(corpuri(u"comanda"_s).size(), 1);
        QVERIFY(e);
    }

    // The settings page: pushed for the screen's camera and waited for; true (private mode
    // changed) restarts the live player that holds the screen's key, false does not; a screen
    // gone while the page is open does nothing when it closes.
    void setari()
    {
        QPointer<QWidget> pagina;
        CameraPtr ceruta;
        ecraneAltele().setariCamera.inlocuieste([&](std::shared_ptr<Camera> c) -> QWidget* {
            ceruta = c;
            return (pagina = new QWidget);
        });
        FereastraTelefon t;
        QVERIFY(t.arata());
        QPointer<PlaybackScreen> e = deschide(t, false); // recorded: the page holds no live player of its own
        QTRY_VERIFY(!t.nav->inTranzitie());
        // A private camera: its player opens no stream, so only a restart moves its generation.
        ConfigLive cfg;
        cfg.camera = Camera::fromJson(QJsonObject {{"id", "c1"}, {"nume", "Poartă"}, {"privat", true}, {"mp4", "http://127.0.0.1:9/c1.mp4"},
                                                   {"isup", QJsonObject {{"device_id", "nvr-1"}}}});
        cfg.cheie = e->stare().cheieLive();
        QPointer<LivePlayer> p = new LivePlayer(cfg, e);
        p->show();
        QTRY_VERIFY(p->generatie() > 0);
        for (bool raspuns : {false, true}) {
            const quint64 inainte = p->generatie();
            neasteptat(e->stare()._setari());
            QTRY_VERIFY(pagina);
            QCOMPARE(ceruta, e->stare().camera());
            QTRY_VERIFY(!t.nav->inTranzitie());
            ui::Navigator::inchide(pagina, raspuns);
            QTRY_VERIFY(!pagina);
            if (raspuns) {
                QTRY_VERIFY(p->generatie() > inainte);
            } else {
                QCoreApplication::processEvents();
                QCOMPARE(p->generatie(), inainte);
            }
        }
        neasteptat(e->stare()._setari());
        QTRY_VERIFY(pagina);
        QTRY_VERIFY(!t.nav->inTranzitie());
        ui::Navigator::inchide(e);
        QTRY_VERIFY(!e);
        ui::Navigator::inchide(pagina, true);
        QTRY_VERIFY(!pagina);
        QVERIFY(!p);
        ecraneAltele().setariCamera.inlocuieste({});
    }

    // The swipe's neighbour through the screen. "+" after an id marks a camera with
    // recordings; the current camera may be missing from the list.
    void glisareTabel_data()
    {
        QTest::addColumn<QStringList>("lista");
        QTest::addColumn<QString>("curent");
        QTest::addColumn<bool>("live");
        QTest::addColumn<int>("directie");
        QTest::addColumn<QString>("asteptat"); // "" none: no name, nothing replaced
        const QStringList trei {u"a+"_s, u"b+"_s, u"c+"_s};
        const QStringList amestec {u"a+"_s, u"b"_s, u"c+"_s};
        QTest::newRow("o camera") << QStringList {u"a+"_s} << u"a"_s << false << 1 << QString();
        QTest::newRow("o camera live") << QStringList {u"a+"_s} << u"a"_s << true << -1 << QString();
        QTest::newRow("una cu inregistrari") << QStringList {u"a+"_s, u"b"_s} << u"a"_s << false << 1 << QString();
        QTest::newRow("ultima spre prima") << trei << u"c"_s << false << 1 << u"a"_s;
        QTest::newRow("prima spre ultima") << trei << u"a"_s << false << -1 << u"c"_s;
        QTest::newRow("inregistrat printre cele cu inregistrari") << amestec << u"a"_s << false << 1 << u"c"_s;
        QTest::newRow("live printre toate") << amestec << u"a"_s << true << 1 << u"b"_s;
        QTest::newRow("lipsa: dupa prima") << trei << u"x"_s << false << 1 << u"b"_s;
        QTest::newRow("lipsa: inaintea primei") << trei << u"x"_s << true << -1 << u"c"_s;
    }
    void glisareTabel()
    {
        QFETCH(QStringList, lista);
        QFETCH(QString, curent);
        QFETCH(bool, live);
        QFETCH(int, directie);
        QFETCH(QString, asteptat);
        auto cu = [](QString id) {
            const bool pb = id.endsWith(u'+');
            if (pb)
                id.chop(1);
            return Camera::fromJson(QJsonObject {{"id", id}, {"nume", QString(u"Cam "_s + id)},
                                                 {"caps", pb ? QJsonArray {"playback"} : QJsonArray {}}});
        };
        QList<CameraPtr> camere;
        for (const QString& c : lista)
            camere << cu(c);
        FereastraTelefon t;
        QVERIFY(t.arata());
        ArgumentePlayback a;
        a.camera = cu(curent + u'+');
        for (const CameraPtr& c : camere)
            if (c->id() == curent)
                a.camera = c;
        a.camere = camere;
        a.live = live;
        a.start = QDateTime(QDate(2026, 3, 1), QTime(9, 0, 5), Qt::UTC);
        QPointer<PlaybackScreen> e = new PlaybackScreen(a, nullptr, &m_ceas);
        auto r = t.nav->push(ui::rutaPagina(e), false);
        Q_UNUSED(r);
        QTRY_VERIFY(!t.nav->inTranzitie());
        const int rute = t.nav->numarRute();
        ActiuniCamera* act = e->pagina()->actiuni();
        const int secunda = e->stare().secunda();
        QCOMPARE(act->_vecinNume(directie),
                 asteptat.isEmpty() ? std::nullopt : std::optional<QString>(u"Cam "_s + asteptat));
        act->_alta(directie);
        if (asteptat.isEmpty()) {
            QCoreApplication::processEvents();
            QVERIFY(e);
            QCOMPARE(t.nav->rutaSus()->pagina(), e.data());
            return;
        }
        QTRY_VERIFY(!e);
        QTRY_VERIFY(!t.nav->inTranzitie());
        QCOMPARE(t.nav->numarRute(), rute);
        auto* nou = qobject_cast<PlaybackScreen*>(t.nav->rutaSus()->pagina());
        QVERIFY(nou);
        const ArgumentePlayback& n = nou->stare().argumente();
        QCOMPARE(n.camera->id(), asteptat);
        QVERIFY(n.glisat);
        QCOMPARE(n.live, live);
        QVERIFY(!n.vorbesteLaPornire);
        QVERIFY(!n.ecranComplet);
        QCOMPARE(n.camere->size(), lista.size());
        if (live) {
            QVERIFY(!n.start);
        } else {
            QCOMPARE(n.start->date(), QDate(2026, 3, 1));
            QCOMPARE(n.start->time().msecsSinceStartOfDay() / 1000, secunda);
        }
    }

    // Swiping in full screen opens the neighbour in full screen, and the full-screen state
    // outlives the replaced screen.
    void glisareEcranComplet()
    {
        live::_orient(true);
        FereastraTelefon t;
        QVERIFY(t.arata());
        const QList<CameraPtr> camere {Camera::fromJson(QJsonObject {{"id", "a"}, {"nume", "A"}}),
                                       Camera::fromJson(QJsonObject {{"id", "b"}, {"nume", "B"}})};
        ArgumentePlayback a;
        a.camera = camere[0];
        a.camere = camere;
        a.live = true;
        a.ecranComplet = true;
        QPointer<PlaybackScreen> e = new PlaybackScreen(a, nullptr, &m_ceas);
        auto r = t.nav->push(ui::rutaPagina(e), false);
        Q_UNUSED(r);
        QTRY_VERIFY(!t.nav->inTranzitie());
        e->pagina()->actiuni()->_alta(1);
        QTRY_VERIFY(!e);
        QTRY_VERIFY(!t.nav->inTranzitie());
        auto* nou = qobject_cast<PlaybackScreen*>(t.nav->rutaSus()->pagina());
        QVERIFY(nou);
        QCOMPARE(nou->stare().camera()->id(), u"b"_s);
        QVERIFY(nou->stare().argumente().ecranComplet);
        QVERIFY(nou->stare().fs());
        QVERIFY(live::_esteLand());
        live::_orient(false);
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

    // A talk begun while the screen is muted turns the sound on only for a camera with
    // "audio" (the other side is heard); without it the screen stays muted.
    void vorbesteCuSunetOprit_data()
    {
        QTest::addColumn<bool>("audio");
        QTest::newRow("cu audio") << true;
        QTest::newRow("fara audio") << false;
    }
    void vorbesteCuSunetOprit()
    {
        QFETCH(bool, audio);
        FereastraTelefon t;
        QVERIFY(t.arata());
        QSignalSpy afisate(t.mesaje, &ui::GazdaMesaje::afisat);
        QJsonArray caps {"talk"};
        if (audio)
            caps << "audio";
        QPointer<PlaybackScreen> e = deschide(
            t, true, Camera::fromJson(QJsonObject {{"id", "c1"}, {"nume", "Intrare"}, {"caps", caps}, {"tok_talk", "tt"},
                                                   {"pb", "https://127.0.0.1:9/"}, {"tok", "t"}}));
        if (audio)
            e->stare()._sunet();
        QVERIFY(e->stare().mut());
        QTest::mouseClick(e->pagina()->actiuni()->buton(FelActiune::Vorbeste), Qt::LeftButton);
        QTRY_COMPARE(afisate.size(), 1);
        QCOMPARE(afisate[0][0].toString(), Vorbire::textFaraMicrofon);
        QCOMPARE(e->stare().mut(), !audio);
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
