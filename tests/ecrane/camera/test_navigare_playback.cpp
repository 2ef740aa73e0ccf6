// Navigation on the camera screen's recorded day against the fake media service (with its
// request log), the scripted backend for the detection intervals and the test's clock:
// - seeks made in one turn start one session, a seek into a gap lands on recorded time;
// - a drag starts nothing until released, lands on the nearest recording (silently within
//   30 s, with the note beyond), an unmoved press does nothing;
// - detection jumps and their notes, the class filter's move, the zoom's bounds;
// - day steps never pass today, take the nearest day with recordings, stop with the message
//   before two empty months, take the 63rd day after 62 checks, and never ask a month twice
//   on one screen; a screen closed while a month is asked changes nothing;
// - a day shown without a seek, and a day picked in the calendar's bottom sheet.
#include "banc_redare_backend.h"
#include "fereastra_telefon.h"

#include "ecrane/inregistrari/calendar_inregistrari.h"
#include "ecrane/inregistrari/grila_zile.h"
#include "ui/mesaje.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace inregistrari;

class TestNavigarePlayback : public QObject, protected BancRedareBackend {
    Q_OBJECT
    QPointer<ui::GazdaMesaje> mesaje_;

    PlaybackScreen* deschide(const CameraPtr& c, std::optional<QDateTime> start = kLa9)
    {
        BancRedareBackend::deschide(c, start);
        mesaje_ = ui::GazdaMesaje::instaleaza(ecran_.get());
        return ecran_.get();
    }
    // The day is in, aligned once, and the start that followed has been asked.
    void ziuaIncarcata()
    {
        QTRY_VERIFY(stare().zi().segmente().has_value());
        ceas_->avanseaza(0ms);
        QTRY_VERIFY(!creari().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!stare().seIncarca() || stare().player(), 15000);
    }
    // The message shown, or waiting behind the one shown.
    bool aratat(const QString& text) const
    {
        return mesaje_ && (mesaje_->textAfisat() == text || mesaje_->textInAsteptare() == text);
    }
    bool faraMesaj() const { return mesaje_ && mesaje_->textAfisat().isEmpty() && mesaje_->textInAsteptare().isEmpty(); }
    // How many times each month was asked for camera `id`.
    QMap<QString, int> luniCerute(const QString& id)
    {
        QMap<QString, int> r;
        for (const QJsonValue& v : media_.cereri(u"/pbapi/days"_s))
            if (param(v, u"cam"_s) == id)
                ++r[param(v, u"month"_s)];
        return r;
    }

    // One detection interval of the shown day, and the backend's "fragmente" reply with them.
    static QJsonObject interval(const QString& de, const QString& pana, const QString& clasa)
    {
        return QJsonObject {{"de", QString(u"2026-03-02 "_s + de)}, {"pana", QString(u"2026-03-02 "_s + pana)}, {"clasa", clasa}};
    }
    bool detectii(const QJsonArray& fragmente, const QJsonObject& numar)
    {
        return backend_.raspunde(u"fragmente"_s, 200, QJsonObject {{"ok", true}, {"fragmente", fragmente}, {"numar", numar}});
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(pornesteBancCuBackend(u"purtator-navigare"_s)); }
    void init() { QVERIFY(reseteazaBancCuBackend()); }
    void cleanup() { inchideEcranul(); }

    // Three seeks in one turn ask one session, at the last second; a seek into a gap lands on
    // the next recording, one past the last recording 10 s before its end.
    void salturiIntr_unTur()
    {
        const QString id = u"n1"_s;
        QVERIFY(media_.ziua(id, kZi, {{0, 30000}, {34000, 36000}}));
        deschide(camera(id));
        ziuaIncarcata();
        const qsizetype n = creari().size();
        stare()._mutaLa(35000);
        stare()._salt(10);
        QCOMPARE(stare().secunda(), 35010);
        stare()._mutaLa(20000);
        QCOMPARE(stare().secunda(), 20000);
        ceas_->avanseaza(0ms);
        QTRY_COMPARE(creari().size(), n + 1);
        QTest::qWait(200);
        QCOMPARE(creari().size(), n + 1);
        QCOMPARE(param(creari().last(), u"start"_s), u"20260302T053320Z"_s);

        stare()._mutaLa(31000);
        QCOMPARE(stare().secunda(), 34000);
        QVERIFY(!stare().eroare());
        stare()._salt(-4010);
        QCOMPARE(stare().secunda(), 29990);
        ceas_->avanseaza(0ms);
        QTRY_COMPARE(creari().size(), n + 2);
        QCOMPARE(param(creari().last(), u"start"_s), u"20260302T081950Z"_s);
    }

    // A drag: a pending seek is dropped, nothing starts until the release, which lands on the
    // nearest recording; the note only beyond 30 s; a press that did not move does nothing.
    void tragere()
    {
        const QString id = u"n2"_s;
        QVERIFY(media_.ziua(id, kZi, {{0, 30000}, {34000, 36000}}));
        // Opened on a recording: no note of the day's first alignment.
        deschide(camera(id), QDateTime(QDate(2026, 3, 2), QTime(7, 0), Qt::UTC));
        ziuaIncarcata();
        QTest::qWait(100);
        const qsizetype n = creari().size();
        stare()._mutaLa(35000);
        stare()._incepeTras();
        stare()._trageLa(30020);
        QVERIFY(stare().tras() && stare().trasMutat());
        QCOMPARE(stare().secunda(), 30020);
        ceas_->avanseaza(0ms);
        QTest::qWait(200);
        QCOMPARE(creari().size(), n);

        stare()._gataTras();
        QVERIFY(!stare().tras() && !stare().trasMutat());
        QCOMPARE(stare().secunda(), 29995);
        QVERIFY(faraMesaj());
        ceas_->avanseaza(0ms);
        QTRY_COMPARE(creari().size(), n + 1);
        QCOMPARE(param(creari().last(), u"start"_s), u"20260302T081955Z"_s);

        stare()._incepeTras();
        stare()._trageLa(30026);
        stare()._gataTras();
        QCOMPARE(stare().secunda(), 29995);
        QVERIFY(aratat(u"La 08:20:26 nu există înregistrare. Redarea merge la 08:19:55."_s));
        ceas_->avanseaza(0ms);
        QTRY_COMPARE(creari().size(), n + 2);

        stare()._incepeTras();
        stare()._gataTras();
        ceas_->avanseaza(0ms);
        QTest::qWait(200);
        QCOMPARE(creari().size(), n + 2);
        QVERIFY(!stare().tras());
    }

    // In live mode a drag released less than 3 s before now stays live; 3 s before starts the
    // recording there and leaves live mode.
    void tragereLive()
    {
        const QString id = u"n8"_s;
        QVERIFY(media_.ziua(id, kZi, {{0, 86400}}));
        BancRedareBackend::deschide(camera(id), std::nullopt, true);
        QVERIFY(stare().live());
        QCOMPARE(stare().secunda(), 36000);
        stare()._incepeTras();
        stare()._trageLa(35998);
        stare()._gataTras();
        QVERIFY(stare().live());
        QCOMPARE(stare().secunda(), 36000);
        ceas_->avanseaza(0ms);
        QTest::qWait(200);
        QVERIFY(creari().isEmpty());

        stare()._incepeTras();
        stare()._trageLa(35997);
        stare()._gataTras();
        QCOMPARE(stare().secunda(), 35997);
        ceas_->avanseaza(0ms);
        QTRY_COMPARE(creari().size(), 1);
        QCOMPARE(param(creari().last(), u"start"_s), u"20260302T095957Z"_s);
        QVERIFY(!stare().live());
    }

    // Choosing a filter ends the event-only view: the day's detection intervals are asked
    // again and all of them come back.
    void filtruInVedereaEvenimentului()
    {
        const QString id = u"n9"_s;
        QVERIFY(media_.ziua(id, kZi, {{0, 36000}}));
        QVERIFY(detectii({interval(u"08:00:00"_s, u"08:00:10"_s, u"vehicul"_s), interval(u"09:00:00"_s, u"09:00:02"_s, u"persoana"_s)},
                         {{"persoana", 1}, {"vehicul", 1}}));
        ArgumentePlayback a;
        a.camera = camera(id, true, u"nvr-n9"_s);
        a.start = kLa9;
        a.oraEveniment = kLa9;
        a.tz = 7200;
        ecran_ = std::make_unique<PlaybackScreen>(a, nullptr, ceas_.get());
        ecran_->show();
        QVERIFY(stare().doarEv());
        QTRY_COMPARE_WITH_TIMEOUT(stare().zi().fragmente().size(), 1, 10000);
        QCOMPARE(backend_.corpuri(u"fragmente"_s).size(), 1);
        stare()._alegeFiltru(u"vehicul"_s);
        QVERIFY(!stare().doarEv());
        QCOMPARE(stare().zi().filtru().value_or(QString()), u"vehicul"_s);
        QTRY_COMPARE(backend_.corpuri(u"fragmente"_s).size(), 2);
        QTRY_COMPARE(stare().zi().fragmente().size(), 2);
        QCOMPARE(stare().zi().filtru().value_or(QString()), u"vehicul"_s);
    }

    // Detection jumps with their notes at both ends, the filter's move to its intervals (and
    // a seek past the last one landing on its start), and the zoom's bounds across a day.
    void detectiiFiltruZoom()
    {
        const QString id = u"n3"_s;
        QVERIFY(media_.ziua(id, kZi, {{0, 36000}}));
        QVERIFY(detectii({interval(u"08:00:00"_s, u"08:00:10"_s, u"vehicul"_s), interval(u"09:00:00"_s, u"09:00:02"_s, u"persoana"_s),
                          interval(u"09:10:00"_s, u"09:10:05"_s, u"persoana"_s)},
                         {{"persoana", 2}, {"vehicul", 1}}));
        deschide(BancRedareBackend::camera(id, true, u"nvr-n3"_s));
        QTRY_COMPARE_WITH_TIMEOUT(stare().zi().fragmente().size(), 3, 10000);
        ziuaIncarcata();
        QCOMPARE(stare().secunda(), 32400);

        stare()._saltFragment(1);
        QCOMPARE(stare().secunda(), 33000);
        stare()._saltFragment(1);
        QCOMPARE(stare().secunda(), 33000);
        QVERIFY(aratat(u"Nu mai sunt detecții după această oră."_s));
        stare()._saltFragment(-1);
        QCOMPARE(stare().secunda(), 32400);
        stare()._saltFragment(-1);
        QCOMPARE(stare().secunda(), 28800);
        stare()._saltFragment(-1);
        QCOMPARE(stare().secunda(), 28800);
        QVERIFY(aratat(u"Nu sunt detecții înainte de această oră."_s));

        stare()._alegeFiltru(u"persoana"_s);
        QCOMPARE(stare().zi().filtru().value_or(QString()), u"persoana"_s);
        QCOMPARE(stare().secunda(), 32400);
        stare()._mutaLa(35000);
        QCOMPARE(stare().secunda(), 33000);
        stare()._alegeFiltru(std::nullopt);
        QVERIFY(!stare().zi().filtru());
        QCOMPARE(stare().secunda(), 33000);
        stare()._mutaLa(33100);
        stare()._alegeFiltru(u"vehicul"_s);
        QCOMPARE(stare().secunda(), 28800);
        ceas_->avanseaza(0ms);
        QTRY_COMPARE(param(creari().last(), u"start"_s), u"20260302T080000Z"_s);

        QCOMPARE(stare().interval(), 21600.0);
        for (int i = 0; i < 5; ++i)
            stare()._zoomLinie(3);
        QVERIFY(qAbs(stare().interval() - 88.888) < 0.01);
        stare()._zoomLinie(3);
        QCOMPARE(stare().interval(), 30.0);
        stare()._schimbaZi(QDate(2026, 3, 1));
        QCOMPARE(stare().interval(), 30.0);
        for (int i = 0; i < 9; ++i)
            stare()._zoomLinie(1.0 / 3);
        QCOMPARE(stare().interval(), 86400.0);
    }

    // Day steps on one screen: never past today, the nearest day with recordings, the message
    // before two empty months (the day kept), back again without asking a month twice.
    void zile()
    {
        const QString id = u"n4"_s;
        QVERIFY(media_.ziua(id, kZi, {{0, 36000}}));
        QVERIFY(media_.ziua(id, u"20260227"_s, {{0, 86400}}));
        QVERIFY(media_.luna(id, u"202603"_s, {2}));
        QVERIFY(media_.luna(id, u"202602"_s, {27}));
        QVERIFY(media_.luna(id, u"202601"_s, {}));
        QVERIFY(media_.luna(id, u"202512"_s, {}));
        deschide(camera(id));
        ziuaIncarcata();
        // The first-day check of the shown day asked this month and the one before.
        QTRY_COMPARE(luniCerute(id), (QMap<QString, int> {{u"202603"_s, 1}, {u"202602"_s, 1}}));

        neasteptat(stare()._ziua(1));
        QTest::qWait(200);
        QCOMPARE(stare().zi().zi(), QDate(2026, 3, 2));
        QCOMPARE(luniCerute(id).size(), 2);

        const qsizetype n = creari().size();
        neasteptat(stare()._ziua(-1));
        QTRY_COMPARE(stare().zi().zi(), QDate(2026, 2, 27));
        QCOMPARE(stare().secunda(), 32400);
        QTRY_COMPARE(cereriZi(u"20260227"_s), 1);
        ceas_->avanseaza(0ms);
        QTRY_COMPARE(creari().size(), n + 1);
        QCOMPARE(param(creari().last(), u"start"_s), u"20260227T090000Z"_s);

        neasteptat(stare()._ziua(-1));
        QTRY_VERIFY(aratat(u"Nu există înregistrări mai vechi."_s));
        QCOMPARE(stare().zi().zi(), QDate(2026, 2, 27));

        neasteptat(stare()._ziua(1));
        QTRY_COMPARE(stare().zi().zi(), QDate(2026, 3, 2));
        ceas_->avanseaza(0ms);
        QTRY_COMPARE(param(creari().last(), u"start"_s), u"20260302T090000Z"_s);
        QTest::qWait(200);
        const QMap<QString, int> cerute = luniCerute(id);
        QCOMPARE(cerute.keys(), (QStringList {u"202512"_s, u"202601"_s, u"202602"_s, u"202603"_s}));
        for (int c : cerute)
            QCOMPARE(c, 1);
    }

    // Back over days without recordings on a fresh screen: the 63rd day is taken after 62
    // checks, each month asked once.
    void aSaizecisiTreiaZi()
    {
        ceas_ = std::make_unique<CeasTest>(QDateTime(QDate(2026, 5, 31), QTime(8, 0), Qt::UTC));
        const QString id = u"n5"_s;
        QVERIFY(media_.ziua(id, u"20260531"_s, {{0, 36000}}));
        QVERIFY(media_.luna(id, u"202605"_s, {31}));
        QVERIFY(media_.luna(id, u"202604"_s, {}));
        QVERIFY(media_.luna(id, u"202603"_s, {1}));
        deschide(camera(id), QDateTime(QDate(2026, 5, 31), QTime(9, 0), Qt::UTC));
        ziuaIncarcata();
        neasteptat(stare()._ziua(-1));
        QTRY_COMPARE(stare().zi().zi(), QDate(2026, 3, 29));
        QTRY_COMPARE(cereriZi(u"20260329"_s), 1);
        QTest::qWait(100);
        for (int c : luniCerute(id))
            QCOMPARE(c, 1);
        QCOMPARE(luniCerute(id).keys(), (QStringList {u"202603"_s, u"202604"_s, u"202605"_s}));
    }

    // The screen closes while a day step waits for a month: nothing is loaded or started
    // afterwards, and nothing crashes.
    void inchisInTimpulLunii()
    {
        const QString id = u"n6"_s;
        QVERIFY(media_.ziua(id, kZi, {{0, 36000}}));
        QVERIFY(media_.luna(id, u"202603"_s, {2}));
        QVERIFY(media_.luna(id, u"202602"_s, {}));
        QVERIFY(media_.luna(id, u"202601"_s, {}));
        deschide(camera(id));
        ziuaIncarcata();
        QTRY_COMPARE(luniCerute(id).size(), 2);
        QVERIFY(media_.regula({{"cale", "/pbapi/days"}, {"intarziere", 0.6}}));
        neasteptat(stare()._ziua(-1));
        QTRY_COMPARE(luniCerute(id).value(u"202601"_s), 1);
        const qsizetype zi = media_.cereri(u"/pbapi/rec"_s).size();
        const qsizetype n = creari().size();
        inchideEcranul();
        QTRY_VERIFY_WITH_TIMEOUT(media_.cereri(u"/pbapi/days"_s).last()[u"sfarsit"_s].toString() != u"activ"_s, 5000);
        QTest::qWait(100);
        QCOMPARE(media_.cereri(u"/pbapi/rec"_s).size(), zi);
        QCOMPARE(creari().size(), n);
    }

    // A day shown without a seek (not the shown day, not after today); a day picked in the
    // calendar shows at the same second.
    void ziFaraSaltSiCalendar()
    {
        FereastraTelefon t;
        QVERIFY(t.arata());
        const QString id = u"n7"_s;
        QVERIFY(media_.ziua(id, kZi, {{0, 36000}}));
        QVERIFY(media_.ziua(id, u"20260227"_s, {{0, 86400}}));
        QVERIFY(media_.ziua(id, u"20260225"_s, {{0, 86400}}));
        QVERIFY(media_.luna(id, u"202602"_s, {25, 27}));
        deschide(camera(id));
        ziuaIncarcata();
        const int revizie = int(stare().zi().revizie());
        stare()._schimbaZi(QDate(2026, 3, 2));
        stare()._schimbaZi(QDate(2026, 3, 3));
        QCOMPARE(int(stare().zi().revizie()), revizie);
        const qsizetype n = creari().size();
        stare()._schimbaZi(QDate(2026, 2, 27));
        QCOMPARE(stare().zi().zi(), QDate(2026, 2, 27));
        QTRY_COMPARE(cereriZi(u"20260227"_s), 1);
        QTRY_VERIFY(stare().zi().segmente().has_value());
        ceas_->avanseaza(0ms);
        QTest::qWait(200);
        QCOMPARE(creari().size(), n);

        neasteptat(stare()._alegeData());
        QPointer<CalendarInregistrari> c;
        QTRY_VERIFY((c = t.fereastra->findChild<CalendarInregistrari*>()));
        QCOMPARE(c->luna(), QDate(2026, 2, 1));
        QTRY_VERIFY(c->zileLuni().contains(u"202602"_s));
        QWidget* celula = c->grila()->celula(25);
        QVERIFY(celula);
        QTest::mouseClick(celula, Qt::LeftButton, {}, celula->rect().center());
        QTRY_COMPARE(stare().zi().zi(), QDate(2026, 2, 25));
        QTRY_COMPARE(cereriZi(u"20260225"_s), 1);
        ceas_->avanseaza(0ms);
        QTRY_COMPARE(creari().size(), n + 1);
        QCOMPARE(param(creari().last(), u"start"_s), u"20260225T090000Z"_s);
        inchideEcranul();
    }
};

QTEST_MAIN(TestNavigarePlayback)
#include "test_navigare_playback.moc"
