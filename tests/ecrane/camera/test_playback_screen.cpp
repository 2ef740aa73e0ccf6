// The camera screen's playback engine against the fake media service, with real libmpv players
// under the offscreen platform and the test's clock for every delay, read back from the
// service's request log and session table:
// - the source choice: an offline camera or a second outside the segments goes to the cloud
//   first, undetermined segments go to the device, a day without recordings shows one of two
//   messages without asking anything;
// - the failure ladder step by step: the raw stream through the loopback server, the direct
//   stream 200 ms later, "fhd" 300 ms later, two more tries 2 s apart, the message; a second
//   screen of the camera asks "fhd" at once;
// - a copied session whose stream never moves starts again at "fhd" after 10 s;
// - overtaken starts (while the create waits, while the player initialises) leave one player
//   and one session; `old` is carried from session to session and is gone after a refusal;
// - a `cale` that is not an http(s) address or a safe path under `pb` is never opened;
// - a device session's MP4 stream, whole address or path, plays without the HLS hint, which
//   would keep it from opening;
// - a recording plays: the picture moves, the screen is kept awake while it does.
#include "banc_redare.h"

#include "ecrane/camera/pagina_unica.h"
#include "ui/incarcare.h"

#include <QApplication>
#include <QLabel>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace inregistrari;

class TestPlaybackScreen : public QObject, protected BancRedare {
    Q_OBJECT

    QStringList sesiuniActive()
    {
        QStringList r;
        for (const QJsonValue& s : media_.sesiuni())
            r << s[u"nume"_s].toString();
        return r;
    }
    // The drops of camera `id`'s sessions (an earlier test's screen may drop its own late).
    QJsonArray dropuri(const QString& id)
    {
        QJsonArray r;
        for (const QJsonValue& v : media_.cereri(u"/pbapi/drop"_s))
            if (param(v, u"t"_s) == MediaTest::token(id))
                r << v;
        return r;
    }
    bool asteapta(qint64 ms) { return ceas_->asteptari().contains(ms); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(pornesteBanc()); }
    void init() { QVERIFY(reseteazaBanc()); }
    void cleanup() { inchideEcranul(); }

    // The source of a start, once the day is known: the cloud (the hook, which declines or
    // takes it), the device, or a message without any request.
    void alegereaSursei_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("rec");         // "segmente", "gol-la-9", "segment-peste-2s", "gol", "necunoscut"
        QTest::addColumn<bool>("cloudLa");         // a cloud recording covers 09:00
        QTest::addColumn<bool>("cloudAltundeva");  // the day has cloud recordings elsewhere
        QTest::addColumn<bool>("cloudIa");         // the cloud start takes it
        QTest::addColumn<int>("cloudIncercari");
        QTest::addColumn<bool>("dispozitiv");
        QTest::addColumn<QString>("mesaj");
        const QString faraZi = u"Nu există înregistrări în această zi (nici pe echipament, nici în cloud)."_s;
        const QString faraOra = u"La această oră nu există înregistrare. Alege o oră marcată pe bară."_s;
        QTest::newRow("offline, cloud") << false << "segmente" << true << false << true << 1 << false << "";
        QTest::newRow("offline, cloud refuzat") << false << "segmente" << true << false << false << 1 << true << "";
        QTest::newRow("in afara segmentelor, cloud") << true << "gol-la-9" << true << false << true << 1 << false << "";
        QTest::newRow("in afara segmentelor, cloud refuzat")
            << true << "gol-la-9" << true << false << false << 1 << true << "";
        QTest::newRow("2 s inaintea unui segment: dispozitivul")
            << true << "segment-peste-2s" << true << false << true << 0 << true << "";
        QTest::newRow("segmente necunoscute") << true << "necunoscut" << false << false << false << 0 << true << "";
        QTest::newRow("zi goala, fara cloud") << true << "gol" << false << false << false << 0 << false << faraZi;
        QTest::newRow("zi goala, cloud altundeva") << true << "gol" << false << true << false << 0 << false << faraOra;
        QTest::newRow("zi goala, cloud refuzat") << true << "gol" << true << false << false << 1 << true << "";
    }
    void alegereaSursei()
    {
        QFETCH(bool, online);
        QFETCH(QString, rec);
        QFETCH(bool, cloudLa);
        QFETCH(bool, cloudAltundeva);
        QFETCH(bool, cloudIa);
        QFETCH(int, cloudIncercari);
        QFETCH(bool, dispozitiv);
        QFETCH(QString, mesaj);
        const QString id = u"isup_c1"_s;
        // 09:00 is second 32400.
        if (rec == u"segmente")
            QVERIFY(media_.ziua(id, kZi, {{30000, 40000}}));
        else if (rec == u"gol-la-9")
            QVERIFY(media_.ziua(id, kZi, {{0, 30000}, {34000, 36000}}));
        else if (rec == u"segment-peste-2s")
            QVERIFY(media_.ziua(id, kZi, {{0, 30000}, {32402, 36000}}));
        else if (rec == u"gol")
            QVERIFY(media_.ziua(id, kZi, {}));
        else
            QVERIFY(media_.ziua(id, kZi, {}, false));
        QList<MediaTest::FisierCloud> cloud;
        if (cloudLa)
            cloud.append({32000, 33000, u"c1"_s});
        if (cloudAltundeva)
            cloud.append({1000, 2000, u"c2"_s});
        QVERIFY(media_.cloud(id, kZi, cloud));

        deschide(camera(id, online));
        QList<int> incercari;
        bool genActual = true;
        stare().seteazaPornireCloud([&incercari, &genActual, cloudIa](PlaybackScreenState_& s, int gen) -> QCoro::Task<bool> {
            incercari << gen;
            genActual = genActual && gen == s.gen();
            co_return cloudIa;
        });
        // The day first (the first start may already have asked the device).
        QTRY_VERIFY(stare().zi().revizie() > 0 && media_.cereri(u"/pbapi/cloud"_s).size() == 1);
        QTRY_VERIFY(rec == u"necunoscut" || stare().zi().segmente().has_value());
        QTRY_COMPARE(stare().zi().cloud().size(), cloud.size());
        QTest::qWait(100);
        QTRY_VERIFY(!stare().seIncarca() || stare().player());
        const qsizetype inainte = creari().size();

        pornesteLa(32400);
        QCOMPARE(stare().secunda(), 32400);
        QTRY_COMPARE(incercari.size(), cloudIncercari);
        if (dispozitiv) {
            QTRY_COMPARE(creari().size(), inainte + 1);
            QCOMPARE(param(creari().last(), u"start"_s), u"20260302T090000Z"_s);
        } else {
            QTest::qWait(300);
            QCOMPARE(creari().size(), inainte);
        }
        QVERIFY(genActual);
        QCOMPARE(stare().eroare().value_or(QString()), mesaj);
        if (!mesaj.isEmpty()) {
            QVERIFY(!stare().seIncarca());
            QVERIFY(ecran_->pagina()->mesaj()->isVisible());
            QCOMPARE(ecran_->pagina()->mesaj()->text(), mesaj);
        }
    }

    // The day's one alignment: a start outside the device's segments moves, once the segments
    // are in, to the next segment's start (or 10 s before the last end), and starts there.
    void primaAliniere_data()
    {
        QTest::addColumn<int>("tinta");
        QTest::addColumn<QString>("start");
        QTest::newRow("urmatorul segment") << 34000 << u"20260302T092640Z"_s;
        QTest::newRow("in segment") << 32400 << u"20260302T090000Z"_s;
        QTest::newRow("dupa ultimul") << 29990 << u"20260302T081950Z"_s;
    }
    void primaAliniere()
    {
        QFETCH(int, tinta);
        QFETCH(QString, start);
        const QString id = u"c2"_s;
        if (tinta == 34000)
            QVERIFY(media_.ziua(id, kZi, {{0, 30000}, {34000, 36000}}));
        else if (tinta == 32400)
            QVERIFY(media_.ziua(id, kZi, {{0, 30000}, {32000, 36000}}));
        else
            QVERIFY(media_.ziua(id, kZi, {{0, 30000}}));
        deschide(camera(id));
        QTRY_VERIFY(stare().zi().aliniat() || (tinta == 32400 && stare().zi().segmente()));
        ceas_->avanseaza(0ms);
        QTRY_COMPARE(stare().secunda(), tinta);
        QTRY_VERIFY_WITH_TIMEOUT(!creari().isEmpty() && param(creari().last(), u"start"_s) == start, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(stare().player() && !stare().seIncarca(), 15000);
        QCOMPARE(sesiuniActive(), QStringList {*stare().sesiune()});
    }

    // Every step of the ladder as the service's log shows it, each after its delay on the
    // test's clock and not a millisecond before.
    void scaraDeEsecuri()
    {
        const QString id = u"c3"_s;
        QVERIFY(media_.ziua(id, kZi, {{0, 86400}}));
        QVERIFY(media_.regula({{"cale", "/pbapi/create"}, {"flux", "mp4"}, {"nume_flux", "c3-c1"},
                               {"interogare_flux", "status=500"}}));
        deschide(camera(id));
        const auto pas = [this](qsizetype creariAsteptate, qint64 dupa) {
            QTRY_VERIFY_WITH_TIMEOUT(asteapta(dupa), 15000);
            QCOMPARE(creari().size(), creariAsteptate);
            ceas_->avanseaza(std::chrono::milliseconds(dupa - 1));
            QTest::qWait(50);
            QCOMPARE(creari().size(), creariAsteptate);
            ceas_->avanseaza(1ms);
            QTRY_COMPARE(creari().size(), creariAsteptate + 1);
        };
        QTRY_COMPARE(creari().size(), 1);
        pas(1, 200);   // the raw stream failed: the direct stream
        pas(2, 300);   // the direct stream at "max" failed: "fhd"
        pas(3, 2000);  // two more tries
        pas(4, 2000);
        QTRY_COMPARE_WITH_TIMEOUT(stare().eroare().value_or(QString()),
                                  u"Nu am putut porni înregistrarea. Încearcă altă oră sau verifică internetul."_s, 15000);
        QVERIFY(!stare().seIncarca());
        QVERIFY(!stare().player());
        QVERIFY(!asteapta(2000));

        // The log: each create, then the streams its player asked for.
        const QJsonArray jurnal = media_.jurnal();
        QStringList pasi;
        for (const QJsonValue& v : jurnal) {
            const QString cale = v[u"cale"_s].toString();
            if (cale == u"/pbapi/create")
                pasi << u"create "_s + param(v, u"cal"_s) + u" old="_s + param(v, u"old"_s);
            else if (cale.startsWith(u"/v2/playback/c3-c1.") && (pasi.isEmpty() || !pasi.last().startsWith(u"  ")))
                pasi << u"  "_s + cale.section(u'/', -1);
        }
        QCOMPARE(pasi, (QStringList {u"create max old="_s, u"  stream.es"_s,
                                     u"create max old=pb0001"_s, u"  stream.mp4"_s,
                                     u"create fhd old=pb0002"_s, u"  stream.mp4"_s,
                                     u"create fhd old=pb0003"_s, u"  stream.mp4"_s,
                                     u"create fhd old=pb0004"_s, u"  stream.mp4"_s}));
        // Every stream request carried the start's pid and the service's own query.
        for (const QJsonValue& v : jurnal)
            if (v[u"cale"_s].toString().startsWith(u"/v2/playback/"))
                QVERIFY(param(v, u"pid"_s).startsWith(u'a') && param(v, u"status"_s) == u"500");
        QCOMPARE(FluxEs::esuate(), QSet<QString> {u"c3"_s});
        QVERIFY(PlaybackScreenState_::_pbMaxEsuat().contains(id));

        // Another screen of the camera asks "fhd" at once.
        ecran_.reset();
        deschide(camera(id));
        QTRY_COMPARE(creari().size(), 6);
        QCOMPARE(param(creari().last(), u"cal"_s), u"fhd"_s);
        QCOMPARE(param(creari().last(), u"old"_s), QString());
    }

    // A copied session whose player stays at its first second: ten seconds later a new create
    // at "fhd" replaces it.
    void copiatFaraMiscare()
    {
        const QString id = u"c4"_s;
        QVERIFY(media_.ziua(id, kZi, {{0, 86400}}));
        // The camera's raw stream failed earlier in the run: the MP4 plays directly.
        FluxEs::esec(u"http://127.0.0.1:1/v2/playback/c4-c1.1.t/stream.es"_s);
        QVERIFY(media_.regula({{"cale", "/pbapi/create"}, {"flux", "mp4"}, {"nume_flux", "c4-c1"},
                               {"interogare_flux", "mod=opreste&dupa=4000"}, {"peste", QJsonObject {{"copiat", true}}},
                               {"ori", 1}}));
        deschide(camera(id));
        QTRY_VERIFY_WITH_TIMEOUT(stare().player() && !stare().seIncarca(), 15000);
        QVERIFY(asteapta(10000));
        QCOMPARE(creari().size(), 1);
        QCOMPARE(param(creari().last(), u"cal"_s), u"max"_s);
        ceas_->avanseaza(9999ms);
        QTest::qWait(100);
        QCOMPARE(creari().size(), 1);
        ceas_->avanseaza(1ms);
        QTRY_COMPARE(creari().size(), 2);
        QCOMPARE(param(creari().last(), u"cal"_s), u"fhd"_s);
        QCOMPARE(param(creari().last(), u"old"_s), u"pb0001"_s);
        QVERIFY(PlaybackScreenState_::_pbMaxEsuat().contains(id));
        // The second session plays its HLS; nothing is checked any more.
        QTRY_VERIFY_WITH_TIMEOUT(stare().player() && !stare().seIncarca(), 15000);
        QVERIFY(!asteapta(10000));
    }

    // A start overtaken while its create waits: its session, opened late, is dropped; one
    // player and one session remain, those of the newer start.
    void depasitLaCreare()
    {
        const QString id = u"c5"_s;
        QVERIFY(media_.ziua(id, kZi, {{0, 86400}}));
        QVERIFY(media_.regula({{"cale", "/pbapi/create"}, {"intarziere", 1.0}, {"ori", 1}}));
        deschide(camera(id));
        QTRY_COMPARE(creari().size(), 1);
        mutaLa(33000);
        QTRY_VERIFY_WITH_TIMEOUT(stare().player() && !stare().seIncarca(), 15000);
        // The late answer has come and gone.
        QTRY_COMPARE_WITH_TIMEOUT(media_.sesiuni(true).size(), 2, 5000);
        QTRY_COMPARE(sesiuniActive().size(), 1);
        QCOMPARE(sesiuniActive(), QStringList {*stare().sesiune()});
        QCOMPARE(dropuri(id).size(), 1);
        QTest::qWait(300);
        QCOMPARE(JucatorInregistrare::vii(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(stare().player()->jucator()->cadreDesenate() > 2, 15000);
    }

    // A start overtaken while its player initialises: its player goes (once), the newer start's
    // stays and plays; the newer session replaced the older one through `old`.
    void depasitLaInitializare()
    {
        const QString id = u"c6"_s;
        QVERIFY(media_.ziua(id, kZi, {{0, 86400}}));
        QVERIFY(media_.regula({{"cale", "/pbapi/hls/pb0001/*"}, {"intarziere", 1.5}}));
        deschide(camera(id));
        QTRY_VERIFY_WITH_TIMEOUT(stare().player() && stare().sesiune(), 15000);
        const JucatorInregistrarePtr primul = stare().player();
        QVERIFY(stare().seIncarca());
        mutaLa(33000);
        QVERIFY(primul->eliberat());
        QTRY_VERIFY_WITH_TIMEOUT(stare().player() && stare().player() != primul && !stare().seIncarca(), 15000);
        const JucatorInregistrarePtr alDoilea = stare().player();
        // The first start's wait ends with its player gone; it leaves the newer one alone.
        QTest::qWait(2000);
        QCOMPARE(stare().player(), alDoilea);
        QVERIFY(!alDoilea->eliberat());
        QCOMPARE(JucatorInregistrare::vii(), 1);
        QCOMPARE(param(creari().last(), u"old"_s), u"pb0001"_s);
        QCOMPARE(sesiuniActive(), QStringList {u"pb0002"_s});
        QVERIFY(!stare().eroare());
        QTRY_VERIFY_WITH_TIMEOUT(alDoilea->jucator()->cadreDesenate() > 2, 15000);
    }

    // `old` names the kept session; after a refusal (its text shown, or the default) none.
    void oldSiRefuz()
    {
        const QString id = u"c7"_s;
        QVERIFY(media_.ziua(id, kZi, {{0, 86400}}));
        deschide(camera(id));
        QTRY_VERIFY_WITH_TIMEOUT(stare().player() && !stare().seIncarca(), 15000);
        mutaLa(33000);
        QTRY_COMPARE(creari().size(), 2);
        QCOMPARE(param(creari().last(), u"old"_s), u"pb0001"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!stare().seIncarca(), 15000);

        QVERIFY(media_.regula({{"cale", "/pbapi/create"}, {"eroare", "Înregistrarea a fost ștearsă."}, {"ori", 1}}));
        mutaLa(34000);
        QTRY_COMPARE(stare().eroare().value_or(QString()), u"Înregistrarea a fost ștearsă."_s);
        QVERIFY(!stare().seIncarca());
        QVERIFY(!stare().sesiune());
        QVERIFY(!stare().player());
        QCOMPARE(param(creari().last(), u"old"_s), u"pb0002"_s);

        QVERIFY(media_.regula({{"cale", "/pbapi/create"}, {"corp", QJsonObject {{"ok", false}}}, {"ori", 1}}));
        mutaLa(35000);
        QVERIFY(!stare().eroare());
        QTRY_COMPARE(stare().eroare().value_or(QString()), u"Nu există înregistrare la această oră."_s);
        QCOMPARE(param(creari().last(), u"old"_s), QString());

        mutaLa(35500);
        QTRY_VERIFY_WITH_TIMEOUT(stare().player() && !stare().seIncarca(), 15000);
        QCOMPARE(param(creari().last(), u"old"_s), QString());
        // A refused create forgets the name without a drop: pb0002 is the service's business.
        QCOMPARE(sesiuniActive(), (QStringList {u"pb0002"_s, *stare().sesiune()}));
        // The screen's end drops its session.
        const QString ultima = *stare().sesiune();
        ecran_.reset();
        QTRY_COMPARE(sesiuniActive(), QStringList {u"pb0002"_s});
        QCOMPARE(param(dropuri(id).last(), u"name"_s), ultima);
    }

    // A `cale` that the service should never send is not opened: the start fails into the
    // ladder without a player, and nothing is asked of any other address.
    void caleRefuzata_data()
    {
        QTest::addColumn<QString>("cale");
        QTest::newRow("urca") << u"/pbapi/hls/../../secret"_s;
        QTest::newRow("urca codat") << u"/pbapi/%2e%2e/x.m3u8"_s;
        QTest::newRow("alta gazda") << u"//127.0.0.2/x.m3u8"_s;
        QTest::newRow("fisier") << u"file:///etc/passwd"_s;
        QTest::newRow("urca fara bara") << u"../pbapi/hls/x.m3u8"_s;
        QTest::newRow("alta schema") << u"rtsp://127.0.0.1/x"_s;
    }
    void caleRefuzata()
    {
        QFETCH(QString, cale);
        const QString id = u"c8"_s;
        QVERIFY(media_.ziua(id, kZi, {{0, 86400}}));
        QVERIFY(media_.regula({{"cale", "/pbapi/create"}, {"peste", QJsonObject {{"cale", cale}}}}));
        deschide(camera(id));
        QTRY_VERIFY_WITH_TIMEOUT(asteapta(300), 10000);
        QCOMPARE(JucatorInregistrare::vii(), 0);
        QVERIFY(!stare().player());
        for (const QJsonValue& v : media_.jurnal())
            QVERIFY2(v[u"cale"_s].toString().startsWith(u"/pbapi/"), qPrintable(v[u"cale"_s].toString()));
    }

    // A device session's MP4 stream, whether `create` sends its address whole or as a path
    // under `pb`, plays without the HLS hint and has its session control: through its raw
    // twin, and directly once the camera's raw stream has failed. The hint would break the
    // direct stream: the same stream opened with it does not open at all.
    void fluxDispozitiv_data()
    {
        QTest::addColumn<bool>("relativ");
        QTest::addColumn<bool>("geaman");
        QTest::newRow("adresa intreaga, geaman") << false << true;
        QTest::newRow("adresa intreaga, direct") << false << false;
        QTest::newRow("cale sub pb, geaman") << true << true;
        QTest::newRow("cale sub pb, direct") << true << false;
    }
    void fluxDispozitiv()
    {
        QFETCH(bool, relativ);
        QFETCH(bool, geaman);
        const QString id = u"c10"_s;
        QVERIFY(media_.ziua(id, kZi, {{0, 86400}}));
        QVERIFY(media_.regula({{"cale", "/pbapi/create"}, {"flux", "mp4"}, {"nume_flux", "c10-c1"},
                               {"flux_relativ", relativ}, {"interogare_flux", "bucle=0"}}));
        if (!geaman)
            FluxEs::esec(u"http://127.0.0.1:9/v2/playback/c10-c1.1.x/stream.es"_s, u"proba"_s);
        deschide(camera(id));
        QTRY_VERIFY_WITH_TIMEOUT(stare().player() && !stare().seIncarca(), 15000);
        QVERIFY(!stare().eroare());
        QCOMPARE(FluxEs::este(stare().adresa()), geaman);
        QVERIFY(stare().ctl());
        const QUrl direct = stare().ctl()->flux;
        QVERIFY2(direct.toString().startsWith(media_.baza() + u"/v2/playback/c10-c1."_s), qPrintable(direct.toString()));
        if (!geaman)
            QCOMPARE(stare().adresa(), direct.toString(QUrl::FullyEncoded));
        platforma::JucatorVideo* j = stare().player()->jucator();
        QTRY_VERIFY_WITH_TIMEOUT(j->cadreDesenate() > 3 && j->stare().pozitieMs > 300, 15000);
        QCOMPARE(param(creari().last(), u"cal"_s), u"max"_s);

        // The direct stream with and without the hint.
        for (const bool hls : {true, false}) {
            auto proba = std::make_shared<JucatorInregistrare>();
            platforma::OptiuniDeschidere o;
            if (hls)
                o.format = platforma::OptiuniDeschidere::Format::Hls;
            proba->deschide(direct, o);
            QCOMPARE(QCoro::waitFor(proba->initializeaza(15s)), !hls);
            proba->elibereaza();
        }
    }

    // A recording plays: the HLS of the session, muted for a camera without sound, the screen
    // kept awake while it plays and let go when the player goes.
    void redaInregistrarea()
    {
        const QString id = u"c9"_s;
        QVERIFY(media_.ziua(id, kZi, {{0, 86400}}));
        CameraPtr c = Camera::fromJson(QJsonObject {{"id", id}, {"nume", "Curte"}, {"pb", media_.baza()},
                                                    {"tok", MediaTest::token(id)}, {"caps", QJsonArray {"playback"}}});
        deschide(c);
        QVERIFY(stare().mut());
        QTRY_VERIFY_WITH_TIMEOUT(stare().player() && !stare().seIncarca(), 15000);
        QCOMPARE(stare().secStart(), 32400);
        QCOMPARE(param(creari().last(), u"start"_s), u"20260302T090000Z"_s);
        QVERIFY(stare().adresa().contains(u"/pbapi/hls/pb0001/index.m3u8"_s));
        QVERIFY(!stare().ctl());
        platforma::JucatorVideo* j = stare().player()->jucator();
        QTRY_VERIFY_WITH_TIMEOUT(j->cadreDesenate() > 5 && j->stare().pozitieMs > 500, 15000);
        QVERIFY(j->stare().reda);
        QCOMPARE(ecran_->pagina()->imagine(), j->imagine());
        QVERIFY(!ecran_->pagina()->spinner()->isVisible());
        QVERIFY(!ecran_->pagina()->mesaj()->isVisible());
        QCOMPARE(media_.cereri(u"/pbapi/hls/pb0001/"_s).isEmpty(), false);
    }
};

QTEST_MAIN(TestPlaybackScreen)
#include "test_playback_screen.moc"
