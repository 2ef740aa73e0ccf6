// The live player's quality against controllers the test drives by hand, on a clock moved by
// hand: the stall rule (2.0 s is none, 2.1 s lowers the estimate once however long it lasts);
// the HD trial's outcomes (a shadow that never initialises, one that never moves, one that never
// gives three good polls in a row, a good one) with their reports, messages and back-off; the
// switch that releases the SD controller only once the shadow is shown; a camera whose HD address
// is its SD address; the banner after three stalls on a chosen HD and "Rămân pe HD" until the day
// changes; "hd" → "auto" keeping HD; automatic quality going to HD on its third tick and back to
// SD at its first stall; a failure while on HD going back to SD at once. The sequences, each
// step checked by when the next trial really starts: the automatic back-off (120, 240, 480,
// 960, 960 s), the trials' back-off (60, 120, 240, 480, 480 s), the 45-s rule of a recent
// stall, and HD given up when a stream fails on HD with three failures standing.
#include "ceas_test.h"
#include "video_fals.h"

#include "flux/flux_es.h"
#include "media/live/live_player.h"
#include "nucleu/live/retea.h"
#include "nucleu/live/serviciu_video.h"
#include "nucleu/raport.h"
#include "ui/mesaje.h"

#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

void lasa() { QTest::qWait(2); }

bool esteHd(const JucatorFals* j) { return j && j->adresa().toString().contains(u"clip=hd"); }

} // namespace

class TestLiveCalitate : public QObject {
    Q_OBJECT

    VideoFals video_;
    // Ten minutes before midnight: "Rămân pe HD" lasts until the day changes.
    CeasTest ceas_ {QDateTime(QDate(2026, 3, 5), QTime(23, 50))};
    std::unique_ptr<QWidget> gazda_;
    std::unique_ptr<QSignalSpy> mesaje_;
    qint64 pozitie_ = 1000;

    // A camera whose SD and HD addresses differ by their clip (or are the same).
    CameraPtr camera(const QString& id, bool aceeasiAdresa = false)
    {
        const QString baza = u"http://127.0.0.1:9/v2/live/"_s + id + u"-c1.1.tok/stream.mp4?clip="_s;
        return Camera::fromJson(QJsonObject {{u"id"_s, id}, {u"nume"_s, id}, {u"mp4"_s, QString(baza + u"sd"_s)},
                                             {u"mp4_hd"_s, QString(baza + (aceeasiAdresa ? u"sd"_s : u"hd"_s))}});
    }

    std::unique_ptr<LivePlayer> jucator(ConfigLive c)
    {
        const int inainte = video_.create.size();
        auto p = std::make_unique<LivePlayer>(std::move(c), gazda_.get(), &ceas_);
        p->setGeometry(0, 0, 480, 270);
        p->show();
        if (!QTest::qWaitFor([&] { return video_.create.size() == inainte + 1; }, 5000))
            return nullptr;
        video_.ultim()->schimba([](auto& s) { s.initializat = true; });
        lasa();
        lasa();
        video_.ultim()->schimba([this](auto& s) {
            s.pozitieMs = pozitie_;
            s.marime = QSize(640, 360);
        });
        return p->situatie() == LivePlayer::Situatie::Reda ? std::move(p) : nullptr;
    }
    ConfigLive config(const QString& id, Calitate q, bool aceeasiAdresa = false)
    {
        ConfigLive c;
        c.camera = camera(id, aceeasiAdresa);
        c.calitate = q;
        return c;
    }

    // Moves the clock `cat` in steps of `pas`; the shown controller's position moves with it
    // unless it buffers.
    void trece(LivePlayer* p, std::chrono::milliseconds cat, std::chrono::milliseconds pas = 100ms)
    {
        for (auto t = 0ms; t < cat; t += pas) {
            ceas_.avanseaza(pas);
            if (auto* j = static_cast<JucatorFals*>(p->jucator()); j && !j->stare().bufferizeaza) {
                pozitie_ += pas.count();
                j->schimba([this](auto& s) { s.pozitieMs = pozitie_; });
            }
            lasa();
        }
    }
    void bufferizeaza(LivePlayer* p, bool da)
    {
        static_cast<JucatorFals*>(p->jucator())->schimba([da](auto& s) { s.bufferizeaza = da; });
    }
    // A stall of 3.5 s, then a second of playing.
    void blocaj(LivePlayer* p)
    {
        bufferizeaza(p, true);
        trece(p, 3500ms);
        bufferizeaza(p, false);
        trece(p, 1000ms);
    }

    // The shadow of the trial the tick started: initialised, playing, with a size.
    JucatorFals* umbraPornita(LivePlayer* p)
    {
        if (!QTest::qWaitFor([&] { return p->umbra() != nullptr; }, 5000))
            return nullptr;
        auto* u = static_cast<JucatorFals*>(p->umbra());
        u->schimba([](auto& s) { s.initializat = true; });
        lasa();
        lasa();
        return u;
    }
    // The trial the tick started succeeds: its shadow becomes the shown HD controller.
    bool umbraLaHd(LivePlayer* p)
    {
        JucatorFals* u = umbraPornita(p);
        if (!u || !esteHd(u))
            return false;
        u->schimba([](auto& s) {
            s.pozitieMs = 500;
            s.marime = QSize(1280, 720);
        });
        trece(p, 1000ms, 250ms);
        return p->peHd() && p->jucator() == u && !p->umbra();
    }
    // Takes a player through a good trial to HD.
    bool laHd(LivePlayer* p)
    {
        trece(p, 1000ms);
        return umbraLaHd(p);
    }
    // The controller of a restart (the `inainte`-th made, counting from 0) plays.
    bool repornit(LivePlayer* p, qsizetype inainte)
    {
        if (!QTest::qWaitFor([&] { return video_.create.size() > inainte; }, 5000))
            return false;
        JucatorFals* j = video_.create.at(inainte);
        j->schimba([](auto& s) { s.initializat = true; });
        lasa();
        lasa();
        j->schimba([this](auto& s) {
            s.pozitieMs = pozitie_;
            s.marime = QSize(640, 360);
        });
        return QTest::qWaitFor([&] { return p->situatie() == LivePlayer::Situatie::Reda && p->jucator() == j; }, 5000);
    }
    // The shown HD stream fails; the player is back on SD with a new controller that plays.
    bool picaHd(LivePlayer* p)
    {
        const qsizetype n = video_.create.size();
        static_cast<JucatorFals*>(p->jucator())->schimba([](auto& s) { s.eroare = u"conexiune pierdută"_s; });
        return !p->peHd() && repornit(p, n) && !esteHd(video_.create.at(n));
    }
    // A trial whose shadow never initialises: it fails 12 s after the tick that started it.
    bool probaEsuataLa(LivePlayer* p, QDateTime& inceput)
    {
        if (!QTest::qWaitFor([&] { return p->umbra() != nullptr; }, 5000))
            return false;
        inceput = ceas_.acum();
        trece(p, std::chrono::seconds(LivePlayer::limitaProbaS), 1s);
        return QTest::qWaitFor([&] { return !p->umbra(); }, 5000) && !p->peHd();
    }
    // Moves the clock second by second until `cand`, then checks that no trial began before it,
    // and that one begins right then.
    bool probaExactLa(LivePlayer* p, const QDateTime& cand)
    {
        const qsizetype n = video_.create.size();
        while (ceas_.acum().addSecs(1) < cand)
            trece(p, 1s, 1s);
        if (video_.create.size() != n || p->umbra())
            return false;
        trece(p, 1s, 1s);
        return ceas_.acum() == cand && QTest::qWaitFor([&] { return p->umbra() != nullptr; }, 5000);
    }

    QStringList eroriHd(const QString& id)
    {
        QStringList r;
        const QString prefix = u"live: HD "_s + id + u": "_s;
        for (const QVariantMap& m : Raport::coada())
            if (m.value(u"mesaj"_s).toString().startsWith(prefix))
                r.append(m.value(u"mesaj"_s).toString().mid(prefix.size()));
        return r;
    }
    QWidget* banner(LivePlayer* p) { return p->findChild<QWidget*>(u"bannerHd"_s); }
    bool bannerVizibil(LivePlayer* p) { return banner(p) && banner(p)->isVisibleTo(p); }

private Q_SLOTS:
    void initTestCase() { ServiciuVideo::configureaza(&video_); }
    void cleanupTestCase() { ServiciuVideo::configureaza(nullptr); }
    void init()
    {
        gazda_ = std::make_unique<QWidget>();
        gazda_->resize(480, 270);
        mesaje_ = std::make_unique<QSignalSpy>(ui::GazdaMesaje::instaleaza(gazda_.get()), &ui::GazdaMesaje::afisat);
        FluxEs::reseteaza();
        Raport::reseteaza();
        Retea::reseteaza();
        LivePlayer::maxEsuat().clear();
        LivePlayer::ramasPeHd().clear();
        video_.create.clear();
    }
    void cleanup()
    {
        mesaje_.reset();
        gazda_.reset();
    }

    // Buffering that begins `de` ms after the player's creation and lasts `cat` ms; ticks come
    // on whole seconds. Each stall takes 40 % off the estimate, once.
    void blocaje_data()
    {
        QTest::addColumn<int>("de");
        QTest::addColumn<int>("cat");
        QTest::addColumn<int>("blocaje");
        QTest::newRow("2.0 s nu e blocaj") << 6000 << 2000 << 0;
        QTest::newRow("2.1 s e un blocaj") << 5900 << 2100 << 1;
        QTest::newRow("9 s, tot unul") << 5900 << 9000 << 1;
    }
    void blocaje()
    {
        QFETCH(int, de);
        QFETCH(int, cat);
        QFETCH(int, blocaje);
        auto p = jucator(config(u"cb"_s, Calitate::Sd));
        QVERIFY(p);
        Retea::seteaza(10.0, {});
        trece(p.get(), std::chrono::milliseconds(de));
        bufferizeaza(p.get(), true);
        trece(p.get(), std::chrono::milliseconds(cat));
        bufferizeaza(p.get(), false);
        trece(p.get(), 2000ms);
        QCOMPARE(*Retea::estimare(), blocaje ? 6.0 : 10.0);
        QCOMPARE(video_.create.size(), 1);
    }

    // The trial's failures: what is reported and shown, and when the next trial may start.
    void probaEsuata_data()
    {
        QTest::addColumn<bool>("initializat");
        QTest::addColumn<bool>("seMisca");
        QTest::addColumn<QString>("raport");
        QTest::addColumn<bool>("nesuportat");
        QTest::newRow("nu se inițializează")
            << false << false << u"HD esuat: fără cadre; initializat=false poz=0ms buffering=false marime=0x0"_s << false;
        QTest::newRow("rămâne la zero")
            << true << false << u"HD esuat: fără cadre; initializat=true poz=0ms buffering=false marime=1280x720"_s << true;
        QTest::newRow("se mișcă, dar tot bufferizează")
            << true << true << u"HD esuat: fără cadre; initializat=true poz=2400ms buffering=true marime=1280x720"_s << false;
    }
    // A trial's shadow lies under the shown picture and no larger: around an SD picture of
    // other proportions (4:3 in a 16:9 area) it would show before it replaces it.
    void umbraAscunsa()
    {
        auto p = jucator(config(u"ua"_s, Calitate::Hd));
        QVERIFY(p);
        JucatorFals* sd = video_.create.first();
        sd->schimba([](auto& s) { s.marime = QSize(480, 360); });
        lasa();
        trece(p.get(), 1000ms);
        JucatorFals* u = umbraPornita(p.get());
        QVERIFY(u);
        const auto loc = [&](QWidget* imagine) {
            QWidget* w = imagine;
            while (w && w->parentWidget() != p.get())
                w = w->parentWidget();
            return w ? w->geometry() : QRect();
        };
        QTRY_COMPARE(loc(sd->imagine()), QRect(60, 0, 360, 270));
        QCOMPARE(loc(u->imagine()), loc(sd->imagine()));
    }

    void probaEsuata()
    {
        QFETCH(bool, initializat);
        QFETCH(bool, seMisca);
        QFETCH(QString, raport);
        QFETCH(bool, nesuportat);
        auto p = jucator(config(u"cp"_s, Calitate::Hd));
        QVERIFY(p);
        JucatorFals* sd = video_.create.first();
        trece(p.get(), 1000ms);
        QVERIFY(QTest::qWaitFor([&] { return p->umbra() != nullptr; }, 5000));
        const QPointer<JucatorFals> u = static_cast<JucatorFals*>(p->umbra());
        QVERIFY(esteHd(u));
        QCOMPARE(u->volum, 0.0);
        if (initializat) {
            u->schimba([](auto& s) {
                s.initializat = true;
                s.marime = QSize(1280, 720);
            });
            lasa();
            lasa();
        }
        // 12 s once it plays; a poll that is not good (buffering) resets the count.
        for (int i = 0; i < 48 && u; ++i) {
            if (seMisca)
                u->schimba([i](auto& s) {
                    s.pozitieMs = 100 * (i / 2 + 1);
                    s.bufferizeaza = i % 3 == 2;
                });
            trece(p.get(), 250ms, 250ms);
        }
        trece(p.get(), 250ms, 250ms);
        QVERIFY(!u);
        QVERIFY(!p->umbra());
        QVERIFY(!p->peHd());
        QCOMPARE(p->jucator(), sd);
        QCOMPARE(eroriHd(u"cp"_s), QStringList {raport});
        QCOMPARE(mesaje_->size(), 1);
        QCOMPARE(mesaje_->first().first().toString(),
                 nesuportat ? LivePlayer::textHdNesuportat : LivePlayer::textHdLent);
        QCOMPARE(LivePlayer::maxEsuat().contains(u"cp"_s), nesuportat);
        QCOMPARE(p->hdAcum(), !nesuportat);
        // The next trial: 60 s later, or never for a camera that cannot do HD.
        const int create = video_.create.size();
        trece(p.get(), 58s, 1s);
        QCOMPARE(video_.create.size(), create);
        trece(p.get(), 3s, 1s);
        QCOMPARE(video_.create.size(), create + (nesuportat ? 0 : 1));
        if (!nesuportat)
            QCOMPARE(p->esecuriHd(), 1);
    }

    // A good trial: the SD controller goes only once the shadow is the shown one; HD is announced
    // once; a stream of the shown HD that fails goes back to SD at once, on a later turn.
    void probaReusita()
    {
        QList<bool> anuntat;
        ConfigLive c = config(u"cr"_s, Calitate::Hd);
        c.onHd = [&anuntat](bool hd) { anuntat.append(hd); };
        auto p = jucator(c);
        QVERIFY(p);
        const QPointer<JucatorFals> sd = video_.create.first();
        trece(p.get(), 1000ms);
        JucatorFals* u = umbraPornita(p.get());
        QVERIFY(u);
        u->schimba([](auto& s) {
            s.pozitieMs = 500;
            s.marime = QSize(1280, 720);
        });
        trece(p.get(), 500ms, 250ms);
        QVERIFY(sd);
        QVERIFY(!p->peHd());
        trece(p.get(), 250ms, 250ms);
        QVERIFY(p->peHd());
        QVERIFY(!sd);
        QCOMPARE(p->jucator(), u);
        QCOMPARE(anuntat, QList<bool> {true});
        QCOMPARE(p->findChild<QWidget*>(u"video"_s), u->imagine());
        QVERIFY(u->imagine()->isVisibleTo(p.get()));
        QVERIFY(eroriHd(u"cr"_s).isEmpty());

        // The HD stream fails: SD again on the next turn of the event loop.
        u->schimba([](auto& s) { s.eroare = u"conexiune pierdută"_s; });
        QVERIFY(!p->peHd());
        QTRY_COMPARE(video_.create.size(), 3);
        QVERIFY(!esteHd(video_.ultim()));
        QCOMPARE(p->esecuriHd(), 1);
        QCOMPARE(p->urmatorHd(), ceas_.acum().addSecs(60));
    }

    // The same address for HD and SD: no trial, and the picture is not called HD.
    void aceeasiAdresa()
    {
        QList<bool> anuntat;
        ConfigLive c = config(u"ca"_s, Calitate::Hd, true);
        c.onHd = [&anuntat](bool hd) { anuntat.append(hd); };
        auto p = jucator(c);
        QVERIFY(p);
        trece(p.get(), 5s);
        QCOMPARE(video_.create.size(), 1);
        QVERIFY(!p->peHd());
        QVERIFY(!anuntat.contains(true));
    }

    // "hd" → "auto" while on HD keeps HD; "hd" → "sd" goes back to SD.
    void schimbareaCalitatii()
    {
        ConfigLive c = config(u"cs"_s, Calitate::Hd);
        auto p = jucator(c);
        QVERIFY(p);
        QVERIFY(laHd(p.get()));
        const int create = video_.create.size();
        c.calitate = Calitate::Auto;
        p->seteazaConfig(c);
        trece(p.get(), 2s);
        QVERIFY(p->peHd());
        QVERIFY(p->hdAcum());
        QCOMPARE(video_.create.size(), create);
        c.calitate = Calitate::Sd;
        p->seteazaConfig(c);
        QTRY_COMPARE(video_.create.size(), create + 1);
        QVERIFY(!esteHd(video_.ultim()));
    }

    // On a chosen HD with `onSd`, the third stall within a minute raises the banner; after
    // "Rămân pe HD" it stays away until the day changes; "Treci pe SD" calls `onSd`.
    void banner()
    {
        int treciPeSd = 0;
        ConfigLive c = config(u"cbn"_s, Calitate::Hd);
        c.onSd = [&treciPeSd] { ++treciPeSd; };
        auto p = jucator(c);
        QVERIFY(p);
        QVERIFY(laHd(p.get()));
        blocaj(p.get());
        blocaj(p.get());
        QVERIFY(!bannerVizibil(p.get()));
        blocaj(p.get());
        QVERIFY(bannerVizibil(p.get()));
        QCOMPARE(p->findChild<QLabel*>(u"textBannerHd"_s)->text(),
                 u"Imaginea s-a oprit de 3 ori în ultimul minut. Pe SD merge fără întreruperi, dar e mai puțin clară."_s);
        p->findChild<QPushButton*>(u"butonRamanPeHd"_s)->click();
        QVERIFY(!bannerVizibil(p.get()));
        QCOMPARE(p->blocaje(), 0);
        for (int i = 0; i < 4; ++i)
            blocaj(p.get());
        QVERIFY(!bannerVizibil(p.get()));
        QCOMPARE(treciPeSd, 0);

        // Past midnight: three stalls raise it again.
        QVERIFY(ceas_.acum().date() == QDate(2026, 3, 5));
        trece(p.get(), 10min, 1s);
        QCOMPARE(ceas_.acum().date(), QDate(2026, 3, 6));
        QVERIFY(p->peHd());
        for (int i = 0; i < 3; ++i)
            blocaj(p.get());
        QVERIFY(bannerVizibil(p.get()));
        p->findChild<QPushButton*>(u"butonTreciPeSd"_s)->click();
        QVERIFY(!bannerVizibil(p.get()));
        QCOMPARE(treciPeSd, 1);
        // No banner without `onSd`, nor in automatic quality.
    }

    // Automatic quality: with an estimate that allows HD, the third tick's measurement (reused,
    // no request) starts the trial; the first stall on HD goes back to SD for 120 s.
    void automat()
    {
        Retea::seteaza(50.0, ceas_.acum());
        QList<bool> anuntat;
        ConfigLive c = config(u"cau"_s, Calitate::Auto);
        c.onHd = [&anuntat](bool hd) { anuntat.append(hd); };
        auto p = jucator(c);
        QVERIFY(p);
        // Computed at first use: HD is wanted from the start, and the first tick tries it.
        QVERIFY(laHd(p.get()));
        QCOMPARE(anuntat, QList<bool> {true});
        const int create = video_.create.size();
        bufferizeaza(p.get(), true);
        trece(p.get(), 3500ms);
        QVERIFY(!p->peHd());
        QCOMPARE(p->nivelAuto(), 1);
        QVERIFY(!p->hdAcum());
        QTRY_COMPARE(video_.create.size(), create + 1);
        QVERIFY(!esteHd(video_.ultim()));
        QCOMPARE(anuntat, (QList<bool> {true, false}));
        const QDateTime blocatLa = p->urmatorAuto().addSecs(-120);
        QVERIFY(blocatLa <= ceas_.acum() && blocatLa > ceas_.acum().addSecs(-2));
    }

    // Automatic quality: each stall on HD puts the next try at HD 120, 240, 480, then 960 s
    // after it (60 × 2^level, the level at most 4); no trial starts before that moment, and
    // the measurement on the next twentieth tick after it starts one.
    void asteptareAutomat()
    {
        const QList<int> asteptari {120, 240, 480, 960, 960};
        Retea::seteaza(50.0, ceas_.acum());
        auto p = jucator(config(u"caa"_s, Calitate::Auto));
        QVERIFY(p);
        QVERIFY(laHd(p.get()));
        for (int k = 0; k < asteptari.size(); ++k) {
            const qsizetype n = video_.create.size();
            bufferizeaza(p.get(), true);
            trece(p.get(), 3500ms);
            QVERIFY(!p->peHd());
            const QDateTime blocaj = *Retea::stamp();
            QCOMPARE(p->nivelAuto(), std::min(k + 1, 4));
            QCOMPARE(p->urmatorAuto(), blocaj.addSecs(asteptari[k]));
            QVERIFY(repornit(p.get(), n));
            Retea::seteaza(50.0, ceas_.acum());
            const qsizetype m = video_.create.size();
            while (ceas_.acum() <= p->urmatorAuto())
                trece(p.get(), 1s, 1s);
            QCOMPARE(video_.create.size(), m);
            QVERIFY(!p->umbra());
            while (!p->umbra() && ceas_.acum() <= p->urmatorAuto().addSecs(20))
                trece(p.get(), 1s, 1s);
            QVERIFY2(p->umbra(), qPrintable(QString::number(k)));
            QCOMPARE(p->secunde() % 20, 0);
            QVERIFY(umbraLaHd(p.get()));
        }
    }

    // Explicit HD: failed trials space the next one 60, 120, 240, 480, then 480 s apart
    // (30 × 2^failures, at most 2^4), counted from the failure; none starts earlier.
    void asteptareProbe()
    {
        const QList<int> asteptari {60, 120, 240, 480, 480};
        auto p = jucator(config(u"cap"_s, Calitate::Hd));
        QVERIFY(p);
        trece(p.get(), 1000ms);
        for (int k = 0; k < asteptari.size(); ++k) {
            QDateTime inceput;
            QVERIFY(probaEsuataLa(p.get(), inceput));
            QCOMPARE(p->esecuriHd(), k + 1);
            const QDateTime urmator = inceput.addSecs(LivePlayer::limitaProbaS + asteptari[k]);
            QCOMPARE(p->urmatorHd(), urmator);
            QVERIFY2(probaExactLa(p.get(), urmator), qPrintable(QString::number(k)));
        }
        QVERIFY(!LivePlayer::maxEsuat().contains(u"cap"_s));
    }

    // A stall 45 s or less before a measurement answers keeps automatic quality on SD, even
    // when the estimate allows HD; the measurements run on ticks 20, 40, 60, 80, 100.
    void blocajRecent_data()
    {
        QTest::addColumn<int>("blocajLa");  // the tick that counts the stall; 0: none
        QTest::addColumn<int>("hdLa");      // the tick whose measurement starts the trial
        QTest::newRow("fără blocaj") << 0 << 20;
        QTest::newRow("45 s înainte de măsurare") << 15 << 80;
        QTest::newRow("46 s înainte de măsurare") << 14 << 60;
        QTest::newRow("5 s înainte, ține trei măsurări") << 35 << 100;
    }
    void blocajRecent()
    {
        QFETCH(int, blocajLa);
        QFETCH(int, hdLa);
        const QDateTime creat = ceas_.acum();
        auto p = jucator(config(u"cbr"_s, Calitate::Auto));
        QVERIFY(p);
        auto laTic = [&](int tic) {
            while (p->secunde() < tic)
                trece(p.get(), 500ms, 500ms);
        };
        if (blocajLa) {
            // Buffering from 2.5 s before the tick that counts it.
            laTic(blocajLa - 3);
            trece(p.get(), 500ms, 500ms);
            bufferizeaza(p.get(), true);
            laTic(blocajLa);
            QCOMPARE(Retea::stamp(), creat.addSecs(blocajLa));
            bufferizeaza(p.get(), false);
        }
        laTic(std::max(blocajLa, 15) + 1);
        QVERIFY(!p->umbra());
        Retea::seteaza(50.0, ceas_.acum());
        while (!p->umbra() && p->secunde() < 120)
            trece(p.get(), 1s, 1s);
        QVERIFY(p->umbra());
        QCOMPARE(p->secunde(), hdLa);
    }

    // HD failures count on across a switch until HD has played for a minute: a stream that
    // fails on HD with three of them standing gives HD up for the run (failed trials count
    // too); a minute of HD clears them. Steps: "proba" a failed trial, "hdN" a good trial then
    // N s of HD and its stream fails.
    void treiEsecuri_data()
    {
        QTest::addColumn<QStringList>("pasi");
        QTest::addColumn<int>("esecuri");
        QTest::addColumn<bool>("renunta");
        QTest::newRow("trei căderi pe HD") << QStringList {"hd10", "hd10", "hd10"} << 3 << true;
        QTest::newRow("două căderi") << QStringList {"hd10", "hd10"} << 2 << false;
        QTest::newRow("două probe eșuate, apoi o cădere") << QStringList {"proba", "proba", "hd10"} << 3 << true;
        QTest::newRow("un minut de HD între ele") << QStringList {"hd10", "hd61", "hd10"} << 2 << false;
        QTest::newRow("mereu un minut de HD") << QStringList {"hd61", "hd61", "hd61"} << 1 << false;
    }
    void treiEsecuri()
    {
        QFETCH(QStringList, pasi);
        QFETCH(int, esecuri);
        QFETCH(bool, renunta);
        auto p = jucator(config(u"c3e"_s, Calitate::Hd));
        QVERIFY(p);
        trece(p.get(), 1000ms);
        for (const QString& pas : pasi) {
            if (pas.startsWith(u"hd")) {
                QVERIFY(umbraLaHd(p.get()));
                trece(p.get(), std::chrono::seconds(pas.mid(2).toInt()), 1s);
                QVERIFY(p->peHd());
                QVERIFY(picaHd(p.get()));
            } else {
                QDateTime inceput;
                QVERIFY(probaEsuataLa(p.get(), inceput));
            }
            // The next trial, unless HD was given up.
            if (!LivePlayer::maxEsuat().contains(u"c3e"_s))
                QVERIFY(probaExactLa(p.get(), p->urmatorHd()));
        }
        QCOMPARE(p->esecuriHd(), esecuri);
        QCOMPARE(LivePlayer::maxEsuat().contains(u"c3e"_s), renunta);
        QCOMPARE(p->hdAcum(), !renunta);
        if (renunta) {
            // No trial again, however long.
            const qsizetype n = video_.create.size();
            trece(p.get(), 600s, 1s);
            QCOMPARE(video_.create.size(), n);
            QVERIFY(!p->peHd());
        }
    }

    // Automatic quality without an estimate stays on SD and measures on its third tick: with
    // no media base address the measurement answers the current estimate, which now allows HD.
    void automatFaraEstimare()
    {
        auto p = jucator(config(u"cfe"_s, Calitate::Auto));
        QVERIFY(p);
        trece(p.get(), 2s);
        QVERIFY(!p->hdAcum());
        QCOMPARE(video_.create.size(), 1);
        Retea::seteaza(5.0, ceas_.acum());
        trece(p.get(), 1s);
        QVERIFY(p->hdAcum());
        QVERIFY(QTest::qWaitFor([&] { return p->umbra() != nullptr; }, 5000));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestLiveCalitate t;
    return QTest::qExec(&t, argc, argv);
}
#include "test_live_calitate.moc"
