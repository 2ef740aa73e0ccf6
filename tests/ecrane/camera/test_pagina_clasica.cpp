// The camera screen's classic design against the fake media service and the scripted backend,
// with the test's clock, on the run's X display:
// - an embedded screen is classic even with "camera_unica" on; a screen that is not embedded
//   then is not;
// - a camera without a recorder registration has neither "Exportă clip" nor class chips;
// - the day label of yesterday begins "Ieri, "; "Ziua următoare" is disabled on today only;
// - a chosen class without detections keeps its chip at 0 (dimmed) and the amber note;
// - the span text follows the zoom, and zooming in stops at 30 s;
// - without detections the transport row is the two 10-second buttons around the time, with
//   them the two skips as well;
// - "Live" and "Înapoi" both close the screen on its navigator;
// - full screen takes the video area into the full-screen layout and gives it back;
// - the cloud badge's words;
// - pictures of the classic screen playing with its chips and bar, and of a screen embedded in
//   a 16:9 box (saved in the build folder).
#include "banc_redare_backend.h"
#include "fereastra_telefon.h"

#include "ecrane/camera/blocuri_camera.h"
#include "ecrane/camera/ecran_complet.h"
#include "ecrane/camera/pagina_clasica.h"
#include "ecrane/inregistrari/linie_timp.h"
#include "media/live/unelte.h"
#include "media/live/zoom_imagine.h"
#include "nucleu/inregistrari/timp_zi.h"
#include "nucleu/state.h"
#include "ui/glisare.h"
#include "ui/incarcare.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class TestPaginaClasica : public QObject, protected BancRedareBackend {
    Q_OBJECT

    // An embedded screen (classic whatever the backend option) in a themed window.
    PaginaClasica* deschideClasic(const CameraPtr& c, std::optional<QDateTime> start = kLa9)
    {
        ArgumentePlayback a;
        a.camera = c;
        a.start = start;
        a.tz = 7200;
        a.inclus = true;
        ecran_ = std::make_unique<PlaybackScreen>(a, nullptr, ceas_.get());
        ui::buildTheme().aplica(ecran_.get());
        ecran_->resize(420, 900);
        ecran_->show();
        return ecran_->clasica();
    }
    bool detectii(const QJsonArray& fragmente, const QJsonObject& numar)
    {
        return backend_.raspunde(u"fragmente"_s, 200, QJsonObject {{"ok", true}, {"fragmente", fragmente}, {"numar", numar}});
    }
    static QJsonObject interval(const QString& de, const QString& pana, const QString& clasa)
    {
        return QJsonObject {{"de", QString(u"2026-03-02 "_s + de)}, {"pana", QString(u"2026-03-02 "_s + pana)}, {"clasa", clasa}};
    }
    static QStringList texte(const QList<QAbstractButton*>& b)
    {
        QStringList r;
        for (QAbstractButton* x : b)
            r << x->text();
        return r;
    }
    static QString dosar()
    {
        const QString d = QStringLiteral(OSTREL_BUILD_DIR "/tests/captura_clasica");
        QDir().mkpath(d);
        return d;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(pornesteBancCuBackend(u"purtator-clasic"_s));
        QVERIFY(AppState::cameraUnica());
    }
    void init() { QVERIFY(reseteazaBancCuBackend()); }
    void cleanup() { inchideEcranul(); }

    void alegereaDesignului()
    {
        QVERIFY(deschideClasic(camera(u"a1"_s)));
        QVERIFY(!ecran_->stare().unic());
        inchideEcranul();
        deschide(camera(u"a1"_s));
        QVERIFY(!ecran_->clasica());
        QVERIFY(ecran_->stare().unic());
    }

    // Without a recorder registration: no export, no chips; with one (and the camera's
    // intervals kept on the server) both, and the interval tool.
    void unelteSiCipuri()
    {
        PaginaClasica* p = deschideClasic(camera(u"b1"_s));
        QVERIFY(p->unealta(u"Redă"_s) || p->unealta(u"Pauză"_s));
        QVERIFY(p->unealta(u"Sunet"_s));
        QVERIFY(p->unealta(u"Ecran complet"_s));
        QVERIFY(!p->unealta(u"Exportă clip"_s));
        QVERIFY(!p->unealta(u"Blochează / șterge clip"_s));
        QVERIFY(!p->findChild<QWidget*>(u"cipuriFiltre"_s));
        QVERIFY(p->cipuri().isEmpty());
        inchideEcranul();

        QVERIFY(detectii({}, {}));
        p = deschideClasic(camera(u"isup_b2"_s, true, u"dev-b2"_s));
        QVERIFY(p->unealta(u"Exportă clip"_s));
        QVERIFY(p->unealta(u"Blochează / șterge clip"_s));
        QCOMPARE(texte(p->cipuri()), QStringList {u"Toate"_s});
        QVERIFY(p->cipuri().first()->isChecked());
    }

    // The speed chips: their texts, accessible names and the selected one, which follows a tap.
    void viteze()
    {
        PaginaClasica* p = deschideClasic(camera(u"v1"_s));
        const QList<QAbstractButton*> v = p->viteze();
        QCOMPARE(texte(v), (QStringList {u"½×"_s, u"1×"_s, u"2×"_s, u"4×"_s, u"8×"_s}));
        QStringList nume;
        for (QAbstractButton* b : v)
            nume << b->accessibleName();
        QCOMPARE(nume, (QStringList {u"Viteză 0,5 ori"_s, u"Viteză 1 ori"_s, u"Viteză 2 ori"_s, u"Viteză 4 ori"_s,
                                     u"Viteză 8 ori"_s}));
        QVERIFY(v.at(1)->isChecked());
        QTest::mouseClick(v.at(3), Qt::LeftButton);
        QCOMPARE(stare().viteza(), 4.0);
        QVERIFY(v.at(3)->isChecked() && !v.at(1)->isChecked());
        QTest::mouseClick(v.at(0), Qt::LeftButton);
        QCOMPARE(stare().viteza(), 0.5);
        QVERIFY(v.at(0)->isChecked() && !v.at(3)->isChecked());
    }

    void ziua()
    {
        PaginaClasica* p = deschideClasic(camera(u"c1"_s), kLa9.addDays(-1));
        QVERIFY(p->eticheteZi()->text().startsWith(u"Ieri, "_s));
        QCOMPARE(p->eticheteZi()->text(), u"Ieri, 1 mar 2026"_s);
        QVERIFY(p->unealta(u"Ziua următoare"_s)->areActiune());
        inchideEcranul();
        p = deschideClasic(camera(u"c1"_s));
        QCOMPARE(p->eticheteZi()->text(), u"Azi, 2 mar 2026"_s);
        QVERIFY(!p->unealta(u"Ziua următoare"_s)->areActiune());
        QVERIFY(p->unealta(u"Ziua dinainte"_s)->areActiune());
    }

    // A chosen class without detections stays, at 0 and dimmed, with the amber note; the
    // transport row then has no skips, and with detections it has both.
    void filtruFaraDetectii()
    {
        const QString id = u"d1"_s;
        QVERIFY(media_.ziua(id, kZi, {{0, 36000}}));
        QVERIFY(detectii({interval(u"09:00:00"_s, u"09:00:20"_s, u"vehicul"_s)}, {{"vehicul", 1}}));
        PaginaClasica* p = deschideClasic(camera(id, true, u"dev-d1"_s));
        QTRY_COMPARE(texte(p->cipuri()), (QStringList {u"Toate"_s, u"Vehicul 1"_s}));
        QCOMPARE(p->transport().size(), 5);
        stare()._alegeFiltru(u"persoana"_s);
        QTRY_COMPARE(texte(p->cipuri()), (QStringList {u"Toate"_s, u"Persoană 0"_s, u"Vehicul 1"_s}));
        QAbstractButton* persoana = p->cipuri().at(1);
        QVERIFY(persoana->isChecked());
        QVERIFY(persoana->isEnabled()); // chosen: a tap clears it
        QVERIFY(!p->cipuri().at(0)->isChecked());
        QVERIFY(p->nota()->isVisibleTo(p));
        QCOMPARE(p->nota()->text(), u"Nicio detecție de tip „Persoană” în această zi."_s);
        QVERIFY(p->nota()->property("ambra").toBool());
        // A tap on the chosen chip clears the filter.
        QTest::mouseClick(persoana, Qt::LeftButton);
        QTRY_COMPARE(texte(p->cipuri()), (QStringList {u"Toate"_s, u"Vehicul 1"_s}));
        QVERIFY(!p->nota()->isVisibleTo(p));
        inchideEcranul();

        QVERIFY(backend_.goleste());
        QVERIFY(detectii({}, {}));
        p = deschideClasic(camera(id, true, u"dev-d1"_s));
        QTRY_VERIFY(!backend_.corpuri(u"fragmente"_s).isEmpty());
        QTRY_COMPARE(static_cast<QLabel*>(p->transport().value(1))->text(), inregistrari::_hms(stare().secunda()));
        const QList<QWidget*> t = p->transport();
        QCOMPARE(t.size(), 3);
        QCOMPARE(t.at(0)->toolTip(), u"Înapoi 10 secunde"_s);
        QCOMPARE(t.at(2)->toolTip(), u"Înainte 10 secunde"_s);
        QCOMPARE(static_cast<QLabel*>(t.at(1))->text(), inregistrari::_hms(stare().secunda()));
    }

    // Opened for one event: the input chip "Doar evenimentul ales" leads the row; a tap ends the
    // event-only view (the day's detections asked again) and the chip goes.
    void doarEvenimentul()
    {
        QVERIFY(detectii({}, {}));
        ArgumentePlayback a;
        a.camera = camera(u"k1"_s, true, u"dev-k1"_s);
        a.start = kLa9;
        a.oraEveniment = kLa9.addSecs(10);
        a.tz = 7200;
        a.inclus = true;
        ecran_ = std::make_unique<PlaybackScreen>(a, nullptr, ceas_.get());
        ecran_->show();
        PaginaClasica* p = ecran_->clasica();
        QCOMPARE(texte(p->cipuri()), (QStringList {u"Doar evenimentul ales"_s, u"Toate"_s}));
        QTRY_VERIFY(!backend_.corpuri(u"fragmente"_s).isEmpty());
        const qsizetype cereri = backend_.corpuri(u"fragmente"_s).size();
        QTest::mouseClick(p->cipuri().first(), Qt::LeftButton);
        QVERIFY(!stare().doarEv());
        QCOMPARE(texte(p->cipuri()), QStringList {u"Toate"_s});
        QTRY_VERIFY(backend_.corpuri(u"fragmente"_s).size() > cereri);
    }

    void zoom()
    {
        PaginaClasica* p = deschideClasic(camera(u"e1"_s));
        QCOMPARE(p->textInterval()->text(), u"pe ecran: 6 ore"_s);
        QVERIFY(p->unealta(u"Micșorează linia de timp"_s)->areActiune());
        QTest::mouseClick(p->unealta(u"Mărește linia de timp"_s), Qt::LeftButton);
        QCOMPARE(p->textInterval()->text(), u"pe ecran: 2 ore"_s);
        QCOMPARE(p->linie()->date().vizibil, 7200.0);
        for (int i = 0; i < 6; ++i)
            stare()._zoomLinie(3);
        QCOMPARE(p->textInterval()->text(), u"pe ecran: 30 secunde"_s);
        QVERIFY(!p->unealta(u"Mărește linia de timp"_s)->areActiune());
        for (int i = 0; i < 9; ++i)
            stare()._zoomLinie(1.0 / 3);
        QCOMPARE(p->textInterval()->text(), u"pe ecran: 24 ore"_s);
        QVERIFY(!p->unealta(u"Micșorează linia de timp"_s)->areActiune());
    }

    void inchidere_data()
    {
        QTest::addColumn<QString>("buton");
        QTest::newRow("Live") << u"butonLive"_s;
        QTest::newRow("Înapoi") << u"Înapoi"_s;
    }
    void inchidere()
    {
        QFETCH(QString, buton);
        FereastraTelefon t;
        QVERIFY(t.arata());
        ArgumentePlayback a;
        a.camera = camera(u"f1"_s);
        a.start = kLa9;
        a.tz = 7200;
        a.inclus = true;
        QPointer<PlaybackScreen> e = new PlaybackScreen(a, nullptr, ceas_.get());
        auto r = t.nav->push(ui::rutaPagina(e), false);
        Q_UNUSED(r);
        QTRY_VERIFY(e->isVisible());
        PaginaClasica* p = e->clasica();
        QAbstractButton* b = p->findChild<QAbstractButton*>(buton);
        if (!b)
            b = p->unealta(buton);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
        QTRY_VERIFY(!e);
        QTRY_COMPARE(JucatorInregistrare::vii(), 0);
    }

    void ecranComplet()
    {
        PaginaClasica* p = deschideClasic(camera(u"g1"_s));
        QPointer<ui::Glisare> zona = p->zonaVideo();
        QVERIFY(!p->ecranComplet());
        QTest::mouseClick(p->unealta(u"Ecran complet"_s), Qt::LeftButton);
        QVERIFY(stare().fs());
        QVERIFY(p->ecranComplet());
        QCOMPARE(p->ecranComplet()->zonaVideo(), zona.data());
        QVERIFY(zona->isVisible());
        stare()._pornesteEcranComplet(false);
        QVERIFY(!p->ecranComplet());
        QVERIFY(zona);
        QCOMPARE(zona->parentWidget()->objectName(), u"cutieVideo"_s);
        QTRY_VERIFY(zona->isVisible());
    }

    void textCloud_data()
    {
        QTest::addColumn<bool>("hd");
        QTest::addColumn<bool>("nuRaspunde");
        QTest::addColumn<QString>("text");
        QTest::newRow("clipul detecției") << true << true << u"Din cloud Ostrel · clipul detecției"_s;
        QTest::newRow("echipamentul nu răspunde") << false << true << u"Din cloud Ostrel · echipamentul nu răspunde"_s;
        QTest::newRow("gol pe echipament") << false << false << u"Din cloud Ostrel"_s;
    }
    void textCloud()
    {
        QFETCH(bool, hd);
        QFETCH(bool, nuRaspunde);
        QTEST(PaginaClasica::textCloud(hd, nuRaspunde), "text");
    }

    // The classic screen playing a recorded second, with its chips and bar; then a screen
    // embedded in a 16:9 box.
    void capturi()
    {
        const QString id = u"h1"_s;
        QVERIFY(media_.ziua(id, kZi, {{0, 30000}, {31000, 36000}}));
        QVERIFY(detectii({interval(u"08:40:00"_s, u"08:41:00"_s, u"persoana"_s), interval(u"09:02:00"_s, u"09:03:00"_s, u"vehicul"_s),
                          interval(u"09:30:00"_s, u"09:30:40"_s, u"persoana"_s)},
                         {{"persoana", 2}, {"vehicul", 1}}));
        PaginaClasica* p = deschideClasic(camera(id, true, u"dev-h1"_s));
        QVERIFY(QTest::qWaitForWindowExposed(ecran_.get()));
        QTRY_COMPARE(p->cipuri().size(), 3);
        QTRY_VERIFY(stare().zi().segmente().has_value());
        ceas_->avanseaza(0ms);
        QTRY_VERIFY_WITH_TIMEOUT(stare().player() && !stare().seIncarca() && stare().player()->jucator()->cadreDesenate() > 5,
                                 20000);
        QTRY_VERIFY(p->zoom() && p->zoom()->isVisible());
        QVERIFY(!p->spinner()->isVisible() || stare().player()->jucator()->stare().bufferizeaza);
        QTRY_COMPARE(p->unealta(u"Pauză"_s) != nullptr, true);
        QTest::qWait(300);
        QVERIFY(ecran_->screen()->grabWindow(ecran_->winId()).save(dosar() + u"/clasic.png"_s));
        inchideEcranul();

        QWidget gazda;
        ui::buildTheme().aplica(&gazda);
        gazda.resize(640, 360);
        auto* l = new QVBoxLayout(&gazda);
        l->setContentsMargins(0, 0, 0, 0);
        ArgumentePlayback a;
        a.camera = camera(id, true, u"dev-h1"_s);
        a.start = kLa9;
        a.tz = 7200;
        a.inclus = true;
        auto* e = new PlaybackScreen(a, nullptr, ceas_.get());
        l->addWidget(e);
        gazda.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gazda));
        QVERIFY(e->clasica());
        QTRY_VERIFY(e->stare().zi().segmente().has_value());
        ceas_->avanseaza(0ms);
        QTRY_VERIFY_WITH_TIMEOUT(e->stare().player() && !e->stare().seIncarca()
                                     && e->stare().player()->jucator()->cadreDesenate() > 5,
                                 20000);
        QTest::qWait(300);
        QCOMPARE(e->size(), QSize(640, 360));
        QVERIFY(e->clasica()->zonaVideo()->isVisible());
        QVERIFY(gazda.screen()->grabWindow(gazda.winId()).save(dosar() + u"/inclus_16_9.png"_s));
        delete e;
        QTRY_COMPARE(JucatorInregistrare::vii(), 0);
    }
};

QTEST_MAIN(TestPaginaClasica)
#include "test_pagina_clasica.moc"
