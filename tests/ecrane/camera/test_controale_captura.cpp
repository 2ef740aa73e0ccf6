// Pictures of the unified design's controls under a real X display (Xvfb), saved in the build
// folder for a look (tests/captura_controale): the rows under a recorded picture that a real
// player shows, with every filter chip (a detection of every class, time without internet, a
// kept and a locked interval) and every link chip; and the same camera live. Each picture is
// checked to hold the rows and the chips it is meant to show.
#include "banc_redare_backend.h"

#include "ui/theme.h"

#include <QAbstractButton>
#include <QDir>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class TestControaleCaptura : public QObject, protected BancRedareBackend {
    Q_OBJECT

    static QJsonObject interval(const QString& de, const QString& pana, const QString& clasa, const QJsonArray& placute = {})
    {
        return QJsonObject {{"de", QString(u"2026-03-02 "_s + de)}, {"pana", QString(u"2026-03-02 "_s + pana)},
                            {"clasa", clasa}, {"placute", placute}};
    }
    static QJsonObject marcaj(int id, const QString& de, const QString& pana, bool salvat, bool blocat)
    {
        return QJsonObject {{"id", id}, {"de", QString(u"2026-03-02 "_s + de)}, {"pana", QString(u"2026-03-02 "_s + pana)},
                            {"sters", false}, {"in_lucru", false}, {"salvat", salvat}, {"blocat", blocat}, {"stare", ""}};
    }
    // A door camera with an intercom, reading plates, keeping intervals on the server.
    CameraPtr cameraCuTot(const QString& id)
    {
        return Camera::fromJson(QJsonObject {{"id", id}, {"nume", "Poartă"}, {"pb", media_.baza()}, {"tok", MediaTest::token(id)},
                                             {"on", true}, {"caps", QJsonArray {"playback", "usa", "anpr"}},
                                             {"isup", QJsonObject {{"device_id", "nvr-p"}}},
                                             {"interfon", QJsonObject {{"id", "interfon-1"}, {"device_id", "term-1"}}}});
    }
    std::unique_ptr<PlaybackScreen> deschideMare(const CameraPtr& c, bool live)
    {
        ArgumentePlayback a;
        a.camera = c;
        a.start = live ? std::nullopt : std::optional<QDateTime>(kLa9);
        a.tz = 7200;
        a.live = live;
        auto ecran = std::make_unique<PlaybackScreen>(a, nullptr, ceas_.get());
        ui::buildTheme().aplica(ecran.get());
        ecran->resize(420, 1040);
        ecran->show();
        return ecran;
    }
    static void salveaza(QWidget* w, const QString& nume)
    {
        const QString dosar = QStringLiteral(OSTREL_BUILD_DIR "/tests/captura_controale");
        QDir().mkpath(dosar);
        QVERIFY(w->screen()->grabWindow(w->winId()).save(dosar + u"/"_s + nume));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == u"xcb", "runs on an X display");
        QVERIFY(pornesteBancCuBackend(u"purtator-controale-captura"_s));
    }
    void init() { QVERIFY(reseteazaBancCuBackend()); }
    void cleanup() { inchideEcranul(); }

    void inregistratSiLive()
    {
        const QString id = u"isup_p1"_s;
        QVERIFY(media_.ziua(id, kZi, {{0, 20000}, {21000, 86400}}));
        QVERIFY(backend_.raspunde(
            u"fragmente"_s, 200,
            QJsonObject {{"ok", true},
                         {"fragmente", QJsonArray {interval(u"06:10:00"_s, u"06:12:00"_s, u"persoana"_s),
                                                   interval(u"07:00:00"_s, u"07:01:00"_s, u"vehicul"_s, {"B 123 ABC"}),
                                                   interval(u"07:40:00"_s, u"07:42:00"_s, u"miscare"_s),
                                                   interval(u"08:20:00"_s, u"08:20:30"_s, u"fata"_s)}},
                         {"numar", QJsonObject {{"persoana", 4}, {"vehicul", 2}, {"miscare", 1}, {"fata", 1}}},
                         {"offline", QJsonArray {QJsonValue(QJsonArray {25000, 26000})}},
                         {"cauta", QJsonObject {{"placuta", true}, {"fata", true}}}}));
        QVERIFY(backend_.raspunde(u"fragmente_lista"_s, 200,
                                  QJsonObject {{"ok", true},
                                               {"fragmente", QJsonArray {marcaj(1, u"05:00:00"_s, u"05:10:00"_s, true, false),
                                                                         marcaj(2, u"08:40:00"_s, u"08:45:00"_s, false, true)}}}));
        QVERIFY(backend_.raspunde(
            u"evenimente"_s, 200,
            QJsonObject {{"ok", true},
                         {"evenimente", QJsonArray {QJsonObject {{"id", 5}, {"ora", "2026-03-02 09:30:05"}, {"camera", id},
                                                                 {"clasa", "persoana"}, {"descriere", "Persoană la poartă"}}}}}));
        const QStringList filtre {u"filtru_toate"_s, u"filtru_persoana"_s, u"filtru_vehicul"_s, u"filtru_miscare"_s,
                                  u"filtru_fata"_s, u"filtru_faranet"_s, u"filtru_salvat"_s, u"filtru_blocat"_s};
        const QStringList legaturi {u"jurnalAcces"_s, u"persoane"_s, u"vehicule"_s, u"cautaNumar"_s, u"feteDetectate"_s};

        ecran_ = deschideMare(cameraCuTot(id), false);
        QVERIFY(QTest::qWaitForWindowExposed(ecran_.get()));
        PlaybackScreenState_& s = stare();
        QTRY_VERIFY_WITH_TIMEOUT(s.player() && !s.seIncarca() && s.player()->jucator()->cadreDesenate() > 10, 20000);
        for (const QString& n : filtre + legaturi)
            QTRY_VERIFY2(ecran_->findChild<QAbstractButton*>(n), qPrintable(n));
        QVERIFY(ecran_->findChild<QWidget*>(u"legendaBara"_s)->isVisible());
        QTest::qWait(300);
        salveaza(ecran_.get(), u"inregistrat.png"_s);
        // The rest of the filter row, scrolled to its end.
        auto* filtreRand = ecran_->findChild<QScrollArea*>(u"filtre"_s);
        QVERIFY(filtreRand->horizontalScrollBar()->maximum() > 0);
        filtreRand->horizontalScrollBar()->setValue(filtreRand->horizontalScrollBar()->maximum());
        QVERIFY(filtreRand->grab().save(QStringLiteral(OSTREL_BUILD_DIR "/tests/captura_controale/filtre_capat.png")));

        // Live: the pill with its dot, the hint instead of the span, "+10" and the speeds off.
        inchideEcranul();
        ecran_ = deschideMare(cameraCuTot(id), true);
        QVERIFY(QTest::qWaitForWindowExposed(ecran_.get()));
        QVERIFY(stare().live());
        // The day loads a moment after a live screen shows.
        ceas_->avanseaza(1500ms);
        QTRY_VERIFY(ecran_->findChild<QAbstractButton*>(u"filtru_blocat"_s));
        QVERIFY(!ecran_->findChild<QAbstractButton*>(u"inainte10"_s)->isEnabled());
        QTest::qWait(300);
        salveaza(ecran_.get(), u"live.png"_s);
    }
};

QTEST_MAIN(TestControaleCaptura)
#include "test_controale_captura.moc"
