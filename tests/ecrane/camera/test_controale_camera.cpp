// The unified camera screen's controls on a real screen state, offscreen, against the fake
// media service (its request log), the scripted backend (the day's detection intervals) and
// the test's clock:
// - the day row: the day label, the next day disabled and labelled on today, enabled from
//   yesterday, the label shrunk to fit a narrow row;
// - the play row while live: "+10" and the speeds disabled, the Live pill inert and announced
//   "Ești pe live", "−10" leaving live and asking the recording 10 s before now; a recorded
//   screen's speeds (selected segment, announced names) and its Live pill going back to live;
// - the timeline block: the bar fed with the state and moving it, the zoom buttons' bounds
//   with the span text, the live hint, the note of a day without recordings, the filtered
//   clips' count, the legend block's name and its sheet;
// - the filter chips: counts and dots, a chosen filter whose count fell to 0 still selected,
//   the event-only chip first (with "Toate" not selected) and its tap reloading the day;
// - the link chips under their conditions, no chip taking no height, the pages they push;
// - a position tick leaving the chips alone;
// - play/pause and the speeds disabled while a detection's clip shows, back to their rules
//   after each way out (live, a bar drag, the clip's own "Înapoi la live" once it ended).
#include "banc_redare_backend.h"
#include "fereastra_telefon.h"

#include "ecrane/acces/fete_screen.h"
#include "ecrane/camera/controale_camera.h"
#include "ecrane/camera/text_potrivit.h"
#include "ecrane/evenimente/evenimente_screen.h"
#include "ecrane/inregistrari/linie_timp.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class TestControaleCamera : public QObject, protected BancRedareBackend {
    Q_OBJECT

    QPointer<ControaleCamera> c_;
    std::unique_ptr<QWidget> gazda_;

    // The screen of `camera` with the controls of its state laid out in a window of `latime`.
    ControaleCamera* controale(const CameraPtr& camera, std::optional<QDateTime> start = kLa9, bool live = false,
                               std::optional<QDateTime> oraEveniment = {}, int latime = 420)
    {
        ArgumentePlayback a;
        a.camera = camera;
        a.start = start;
        a.tz = 7200;
        a.live = live;
        a.oraEveniment = oraEveniment;
        ecran_ = std::make_unique<PlaybackScreen>(a, nullptr, ceas_.get());
        ecran_->resize(420, 600);
        ecran_->show();
        c_ = new ControaleCamera(stare(), &stare());
        gazda_ = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(gazda_.get());
        l->addWidget(c_->randuri());
        l->addWidget(c_->filtre());
        l->addWidget(c_->legaturi());
        l->addStretch(1);
        gazda_->resize(latime, 760);
        gazda_->show();
        return c_;
    }
    template<class T = QAbstractButton>
    T* in(QWidget* w, const QString& nume)
    {
        T* r = w->findChild<T*>(nume);
        if (!r)
            qWarning() << "lipsește" << nume;
        return r;
    }
    QAbstractButton* buton(const QString& nume) { return in(c_->randuri(), nume); }
    static QString nume(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); }
    static bool bifat(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->state().checked; }
    // The chips of a row, in order: their object names, and (for filters) "text|selected".
    static QStringList chipuri(QWidget* rand)
    {
        QStringList r;
        QWidget* continut = qobject_cast<QScrollArea*>(rand) ? qobject_cast<QScrollArea*>(rand)->widget() : rand;
        for (int i = 0; continut && continut->layout() && i < continut->layout()->count(); ++i)
            if (QWidget* w = continut->layout()->itemAt(i)->widget())
                r << w->objectName();
        return r;
    }
    QStringList textFiltre()
    {
        QStringList r;
        for (const QString& n : chipuri(c_->filtre())) {
            auto* f = in(c_->filtre(), n);
            r << f->text() + (f->isChecked() ? u" [x]"_s : QString());
        }
        return r;
    }
    // The day's detection intervals, for the next `ori` asks (0: every one).
    bool detectii(const QJsonArray& fragmente, const QJsonObject& numar, const QJsonObject& cauta = {}, int ori = 0)
    {
        return backend_.raspunde(u"fragmente"_s, 200,
                                 QJsonObject {{"ok", true}, {"fragmente", fragmente}, {"numar", numar}, {"cauta", cauta}},
                                 ori ? QJsonObject {{"ori", ori}} : QJsonObject {});
    }
    static QJsonObject interval(const QString& de, const QString& pana, const QString& clasa)
    {
        return QJsonObject {{"de", QString(u"2026-03-02 "_s + de)}, {"pana", QString(u"2026-03-02 "_s + pana)}, {"clasa", clasa}};
    }
    // A camera with `caps`, the intercom `interfon` and, when `echipament`, a device of its own
    // (the door's terminal when the intercom names none).
    CameraPtr cameraCu(const QString& id, const QJsonArray& caps, const QJsonObject& interfon = {}, bool echipament = true)
    {
        QJsonObject o {{"id", id}, {"nume", "Poartă"}, {"pb", media_.baza()}, {"tok", MediaTest::token(id)}, {"on", true},
                       {"caps", caps}};
        if (echipament)
            o.insert("isup", QJsonObject {{"device_id", QString(u"nvr-"_s + id)}});
        if (!interfon.isEmpty())
            o.insert("interfon", interfon);
        return Camera::fromJson(o);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(pornesteBancCuBackend(u"purtator-controale"_s)); }
    void init() { QVERIFY(reseteazaBancCuBackend()); }
    void cleanup()
    {
        gazda_.reset();
        inchideEcranul();
    }

    // The next day is offered only before today; the label names the shown day and shrinks,
    // not cuts, in a narrow row.
    void randZi_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QString>("eticheta");
        QTest::addColumn<bool>("urmatoare");
        QTest::addColumn<QString>("numeUrmatoare");
        QTest::newRow("azi") << kLa9 << u"Azi · luni, 2 mar"_s << false << u"Nu există zi următoare"_s;
        QTest::newRow("ieri") << kLa9.addDays(-1) << u"Ieri · duminică, 1 mar"_s << true << u"Ziua următoare"_s;
    }
    void randZi()
    {
        QFETCH(QDateTime, start);
        QVERIFY(media_.ziua(u"z1"_s, kZi, {{0, 86400}}));
        controale(camera(u"z1"_s), start, false, {}, 300);
        auto* text = in<TextPotrivit>(c_->randuri(), u"textZi"_s);
        QTEST(text->text(), "eticheta");
        QTEST(nume(buton(u"alegeZiua"_s)), "eticheta");
        QTEST(buton(u"ziuaUrmatoare"_s)->isEnabled(), "urmatoare");
        QTEST(nume(buton(u"ziuaUrmatoare"_s)), "numeUrmatoare");
        QVERIFY(buton(u"ziuaAnterioara"_s)->isEnabled());
        QCOMPARE(nume(buton(u"ziuaAnterioara"_s)), u"Ziua anterioară"_s);
        // 300 px leave the label less than its natural width: drawn smaller, whole.
        QTRY_VERIFY(text->width() > 0);
        QVERIFY(text->width() < text->sizeHint().width());
        QVERIFY(text->fontDesenat().pixelSize() < 15);
        QVERIFY(QFontMetrics(text->fontDesenat()).horizontalAdvance(text->text()) <= text->width());
    }

    // Live: "+10" and every speed disabled, the pill inert; "−10" leaves live mode and asks
    // the recording 10 s before now.
    void live()
    {
        QVERIFY(media_.ziua(u"l1"_s, kZi, {{0, 86400}}));
        controale(camera(u"l1"_s), std::nullopt, true);
        QVERIFY(stare().live());
        QVERIFY(!buton(u"inainte10"_s)->isEnabled());
        QVERIFY(buton(u"inapoi10"_s)->isEnabled());
        QCOMPARE(nume(buton(u"inapoi10"_s)), u"Înapoi 10 secunde"_s);
        for (int v : {1, 2, 4, 8})
            QVERIFY(!buton(u"viteza_%1"_s.arg(v))->isEnabled());
        QAbstractButton* pilula = buton(u"live"_s);
        QCOMPARE(nume(pilula), u"Ești pe live"_s);
        QCOMPARE(nume(c_->butonLive()), u"Ești pe live"_s);
        QCOMPARE(in<QLabel>(c_->randuri(), u"peEcran"_s)->text(), u"trage de bară ca să te întorci în timp"_s);
        // While live playing the large button pauses the live picture.
        QVERIFY(buton(u"pauza"_s)->isVisibleTo(c_->randuri()));
        QTest::mouseClick(buton(u"pauza"_s), Qt::LeftButton);
        QVERIFY(stare().pauzaLive().valoare());
        QVERIFY(buton(u"reda"_s)->isVisibleTo(c_->randuri()));
        QTest::mouseClick(buton(u"reda"_s), Qt::LeftButton);
        QVERIFY(!stare().pauzaLive().valoare());

        QTest::mouseClick(pilula, Qt::LeftButton);
        ceas_->avanseaza(0ms);
        QTest::qWait(100);
        QVERIFY(stare().live());
        QVERIFY(creari().isEmpty());

        QTest::mouseClick(buton(u"inapoi10"_s), Qt::LeftButton);
        ceas_->avanseaza(0ms);
        QTRY_COMPARE(creari().size(), 1);
        QCOMPARE(param(creari().last(), u"start"_s), u"20260302T095950Z"_s);
        QVERIFY(!stare().live());
        QCOMPARE(nume(pilula), u"Înapoi la live"_s);
        QVERIFY(buton(u"inainte10"_s)->isEnabled());
        QVERIFY(buton(u"viteza_1"_s)->isEnabled());
        QCOMPARE(in<QLabel>(c_->randuri(), u"peEcran"_s)->text(), u"pe ecran: 6 ore"_s);

        // Off live the pill goes back.
        QTest::mouseClick(c_->butonLive(), Qt::LeftButton);
        QVERIFY(stare().live());
        QCOMPARE(nume(c_->butonLive()), u"Ești pe live"_s);
    }

    // The speed segments: announced "Viteză N ori", the state's speed selected; a tap sets it.
    void viteze()
    {
        QVERIFY(media_.ziua(u"v1"_s, kZi, {{0, 86400}}));
        controale(camera(u"v1"_s));
        for (int v : {1, 2, 4, 8}) {
            QAbstractButton* s = buton(u"viteza_%1"_s.arg(v));
            QCOMPARE(nume(s), u"Viteză %1 ori"_s.arg(v));
            QCOMPARE(s->text(), u"%1×"_s.arg(v));
            QCOMPARE(bifat(s), v == 1);
        }
        QTest::mouseClick(buton(u"viteza_4"_s), Qt::LeftButton);
        QCOMPARE(stare().viteza(), 4.0);
        QVERIFY(bifat(buton(u"viteza_4"_s)));
        QVERIFY(!bifat(buton(u"viteza_1"_s)));
        // Pressing the selected one again keeps it selected.
        QTest::mouseClick(buton(u"viteza_4"_s), Qt::LeftButton);
        QVERIFY(bifat(buton(u"viteza_4"_s)));
        QCOMPARE(nume(buton(u"reda"_s)), u"Redă"_s);
        QCOMPARE(nume(buton(u"pauza"_s)), u"Pauză"_s);
    }

    // While a detection's stored clip shows, play/pause and every speed are disabled (also
    // once the clip has ended: the clip still shows); each way out gives them back their
    // rules: live (the speeds stay off), or the recording a bar drag asks (all on). The clip's
    // address is not one the player may open, so it ends at once without any video.
    void detectie_data()
    {
        QTest::addColumn<QString>("iesire");
        QTest::addColumn<bool>("live");
        QTest::newRow("laLive") << u"laLive"_s << true;
        QTest::newRow("bara") << u"bara"_s << false;
        QTest::newRow("sfarsitul clipului") << u"clip"_s << true;
    }
    void detectie()
    {
        QFETCH(QString, iesire);
        QFETCH(bool, live);
        QVERIFY(media_.ziua(u"d1"_s, kZi, {{0, 86400}}));
        controale(camera(u"d1"_s));
        // The screen's first start (queued when it showed) and its day are in.
        QTRY_VERIFY(stare().zi().segmente().has_value() && !creari().isEmpty());
        const QStringList oprite {u"reda"_s, u"pauza"_s, u"viteza_1"_s, u"viteza_2"_s, u"viteza_4"_s, u"viteza_8"_s};
        const auto pornite = [&] {
            QStringList r;
            for (const QString& n : oprite)
                if (buton(n)->isEnabled())
                    r << n;
            return r;
        };
        QCOMPARE(pornite(), oprite);
        const EvenimentPtr ev = Eveniment::din(
            QJsonObject {{"id", 7}, {"ora", "2026-03-02 08:00:00"}, {"clasa", "persoana"}, {"clip", "ftp://127.0.0.1:1/c.mp4"}});
        QVERIFY(stare()._alegeDetectie(ev));
        QCOMPARE(stare().detectieAleasa(), ev);
        QCOMPARE(pornite(), QStringList {});
        // A tap on the large button (whichever shows) changes nothing.
        QAbstractButton* mare = buton(u"reda"_s)->isVisibleTo(c_->randuri()) ? buton(u"reda"_s) : buton(u"pauza"_s);
        QTest::mouseClick(mare, Qt::LeftButton);
        QCOMPARE(stare().detectieAleasa(), ev);

        if (iesire == u"laLive"_s) {
            stare()._laLive();
        } else if (iesire == u"bara"_s) {
            auto* linie = in<LinieTimp>(c_->randuri(), u"linieTimp"_s);
            linie->date().laInceput();
            linie->date().laMutare(20000);
            linie->date().laGata();
            ceas_->avanseaza(0ms);
        } else {
            const QPointer<QWidget> clip = ecran_->findChild<QWidget*>(u"clipDetectie"_s);
            QVERIFY(clip);
            const QPointer<QAbstractButton> inapoi = in(clip, u"inapoiLiveFinal"_s);
            QVERIFY(inapoi);
            // The clip's 250 ms tick finds its only camera failed: it ends.
            QTRY_VERIFY((ceas_->avanseaza(250ms), clip && inapoi && inapoi->isVisibleTo(clip)));
            QCOMPARE(pornite(), QStringList {});
            QTest::mouseClick(inapoi, Qt::LeftButton);
        }
        QTRY_VERIFY(!stare().detectieAleasa());
        QCOMPARE(stare().live(), live);
        const QStringList asteptat = live ? QStringList {u"reda"_s, u"pauza"_s} : oprite;
        QCOMPARE(pornite(), asteptat);
    }

    // The bar follows the state and moves it (a drag that a position tick shows on the bar
    // only); the zoom stops at both ends with the span text.
    void bara()
    {
        QVERIFY(media_.ziua(u"b1"_s, kZi, {{0, 30000}, {34000, 36000}}));
        controale(camera(u"b1"_s));
        QTRY_VERIFY(stare().zi().segmente().has_value());
        auto* linie = in<LinieTimp>(c_->randuri(), u"linieTimp"_s);
        QTRY_VERIFY(linie->date().segmenteAfisate && linie->date().segmenteAfisate->size() == 2);
        QCOMPARE(linie->date().ultimaSecunda, 36000);
        QCOMPARE(linie->date().vizibil, 21600.0);
        const int filtre = c_->refaceriFiltre(), legaturi = c_->refaceriLegaturi();
        linie->date().laInceput();
        linie->date().laMutare(99999);
        QCOMPARE(stare().secunda(), 36000);
        linie->date().laMutare(20000);
        QCOMPARE(stare().secunda(), 20000);
        QCOMPARE(linie->date().secunda, 20000);
        QCOMPARE(c_->refaceriFiltre(), filtre);
        QCOMPARE(c_->refaceriLegaturi(), legaturi);
        linie->date().laGata();
        QVERIFY(!stare().tras());
        linie->date().laZoom(7200);
        QCOMPARE(stare().interval(), 7200.0);
        QCOMPARE(in<QLabel>(c_->randuri(), u"peEcran"_s)->text(), u"pe ecran: 2 ore"_s);

        QAbstractButton* mareste = buton(u"mareste"_s);
        QAbstractButton* micsoreaza = buton(u"micsoreaza"_s);
        QCOMPARE(nume(mareste), u"Mărește bara de timp"_s);
        QCOMPARE(nume(micsoreaza), u"Micșorează bara de timp"_s);
        for (int i = 0; i < 12 && mareste->isEnabled(); ++i)
            QTest::mouseClick(mareste, Qt::LeftButton);
        QCOMPARE(stare().interval(), 30.0);
        QVERIFY(!mareste->isEnabled());
        QCOMPARE(in<QLabel>(c_->randuri(), u"peEcran"_s)->text(), u"pe ecran: 30 secunde"_s);
        for (int i = 0; i < 12 && micsoreaza->isEnabled(); ++i)
            QTest::mouseClick(micsoreaza, Qt::LeftButton);
        QCOMPARE(stare().interval(), 86400.0);
        QVERIFY(!micsoreaza->isEnabled());
        QVERIFY(mareste->isEnabled());
        QCOMPARE(in<QLabel>(c_->randuri(), u"peEcran"_s)->text(), u"pe ecran: 24 ore"_s);
    }

    // A loaded day without recordings says so, unless a filter is chosen; a filter with
    // intervals counts them.
    void note()
    {
        QVERIFY(media_.ziua(u"g1"_s, kZi, {}));
        QVERIFY(detectii({interval(u"08:00:00"_s, u"08:00:10"_s, u"persoana"_s),
                          interval(u"08:30:00"_s, u"08:30:10"_s, u"persoana"_s)},
                         {{"persoana", 2}}));
        controale(camera(u"g1"_s, true, u"nvr-g1"_s));
        auto* fara = in<QLabel>(c_->randuri(), u"faraInregistrari"_s);
        auto* clipuri = in<QLabel>(c_->randuri(), u"clipuri"_s);
        QTRY_VERIFY(fara->isVisibleTo(c_->randuri()));
        QCOMPARE(fara->text(), u"Nu există înregistrări în această zi."_s);
        QVERIFY(!clipuri->isVisibleTo(c_->randuri()));
        QTRY_COMPARE(stare().zi().fragmente().size(), 2);
        stare()._alegeFiltru(u"persoana"_s);
        QVERIFY(!fara->isVisibleTo(c_->randuri()));
        QVERIFY(clipuri->isVisibleTo(c_->randuri()));
        QCOMPARE(clipuri->text(), u"2 clipuri · redarea sare singură de la unul la altul"_s);
    }

    // The legend block is announced by its name and opens the sheet of the colours.
    void legenda()
    {
        QVERIFY(media_.ziua(u"e1"_s, kZi, {{0, 86400}}));
        FereastraTelefon t;
        QVERIFY(t.arata());
        ArgumentePlayback a;
        a.camera = camera(u"e1"_s);
        a.start = kLa9;
        a.tz = 7200;
        ecran_ = std::make_unique<PlaybackScreen>(a, nullptr, ceas_.get());
        c_ = new ControaleCamera(stare(), &stare());
        auto* l = new QVBoxLayout(t.pagina);
        l->addWidget(c_->randuri());
        QAbstractButton* bloc = buton(u"legendaBara"_s);
        QCOMPARE(nume(bloc), u"Ce înseamnă culorile de pe bara de timp"_s);
        QStringList intrari;
        for (QWidget* w : bloc->findChildren<QWidget*>())
            intrari << nume(w);
        QCOMPARE(intrari, (QStringList {u"Înregistrare"_s, u"Persoană"_s, u"Vehicul"_s, u"Cloud"_s, u"Fără internet"_s,
                                        u"Fără înregistrare"_s}));
        const int rute = t.nav->numarRute();
        QTest::mouseClick(bloc, Qt::LeftButton);
        QTRY_COMPARE(t.nav->numarRute(), rute + 1);
    }

    // Counts and dots; a chosen filter keeps its chip at 0; the event-only chip leads and its
    // tap reloads the whole day.
    void filtre()
    {
        QVERIFY(media_.ziua(u"f1"_s, kZi, {{0, 86400}}));
        QVERIFY(detectii({interval(u"09:00:00"_s, u"09:00:10"_s, u"persoana"_s),
                          interval(u"09:10:00"_s, u"09:10:10"_s, u"fata"_s)},
                         {{"persoana", 3}, {"fata", 1}}, {}, 2));
        controale(camera(u"f1"_s, true, u"nvr-f1"_s), kLa9, false, kLa9);
        QVERIFY(stare().doarEv());
        QTRY_COMPARE(backend_.corpuri(u"fragmente"_s).size(), 1);
        QTRY_COMPARE(textFiltre(), (QStringList {u"Doar evenimentul ales  ✕ [x]"_s, u"Toate"_s, u"Persoane · 3"_s, u"Fețe · 1"_s}));
        QTest::mouseClick(in(c_->filtre(), u"filtru_doarEv"_s), Qt::LeftButton);
        QVERIFY(!stare().doarEv());
        QTRY_COMPARE(backend_.corpuri(u"fragmente"_s).size(), 2);
        QCOMPARE(textFiltre(), (QStringList {u"Toate [x]"_s, u"Persoane · 3"_s, u"Fețe · 1"_s}));

        // "Fețe" chosen, then a reload whose counts lack it: still there, selected, at 0.
        QTest::mouseClick(in(c_->filtre(), u"filtru_fata"_s), Qt::LeftButton);
        QCOMPARE(stare().zi().filtru().value_or(QString()), u"fata"_s);
        QCOMPARE(textFiltre(), (QStringList {u"Toate"_s, u"Persoane · 3"_s, u"Fețe · 1 [x]"_s}));
        QVERIFY(detectii({interval(u"09:00:00"_s, u"09:00:10"_s, u"persoana"_s)}, {{"persoana", 3}}));
        neasteptat(stare().zi()._incarcaFragmente());
        QTRY_COMPARE(textFiltre(), (QStringList {u"Toate"_s, u"Persoane · 3"_s, u"Fețe · 0 [x]"_s}));
        // Tapping the chosen chip clears the filter; its chip then goes with its count.
        QTest::mouseClick(in(c_->filtre(), u"filtru_fata"_s), Qt::LeftButton);
        QVERIFY(!stare().zi().filtru());
        QCOMPARE(textFiltre(), (QStringList {u"Toate [x]"_s, u"Persoane · 3"_s}));
        QTest::mouseClick(in(c_->filtre(), u"filtru_persoana"_s), Qt::LeftButton);
        QCOMPARE(stare().zi().filtru().value_or(QString()), u"persoana"_s);
    }

    // Each link chip under its condition, in order; without any the row takes no height.
    void legaturi_data()
    {
        QTest::addColumn<QJsonArray>("caps");
        QTest::addColumn<QJsonObject>("interfon");
        QTest::addColumn<QJsonObject>("cauta");
        QTest::addColumn<bool>("echipament");
        QTest::addColumn<QStringList>("asteptat");
        const QJsonObject interfon {{"id", "interfon-1"}, {"device_id", "term-1"}, {"canal", 1}};
        QTest::newRow("nimic") << QJsonArray {"playback"} << QJsonObject {} << QJsonObject {} << true << QStringList {};
        // An intercom without a device and a camera without one: no terminal to list people of.
        QTest::newRow("usa fara terminal") << QJsonArray {"playback", "usa"} << QJsonObject {{"id", "interfon-1"}}
                                           << QJsonObject {} << false << QStringList {u"jurnalAcces"_s};
        QTest::newRow("toate") << QJsonArray {"playback", "usa", "anpr"} << interfon
                               << QJsonObject {{"placuta", true}, {"fata", true}} << true
                               << QStringList {u"jurnalAcces"_s, u"persoane"_s, u"vehicule"_s, u"cautaNumar"_s, u"feteDetectate"_s};
        // Without playback the searches are not offered.
        QTest::newRow("fara redare") << QJsonArray {"anpr"} << QJsonObject {} << QJsonObject {{"placuta", true}, {"fata", true}}
                                     << true << QStringList {u"vehicule"_s};
    }
    void legaturi()
    {
        QFETCH(QJsonArray, caps);
        QFETCH(QJsonObject, interfon);
        QFETCH(QJsonObject, cauta);
        QFETCH(bool, echipament);
        QFETCH(QStringList, asteptat);
        QVERIFY(media_.ziua(u"k1"_s, kZi, {{0, 86400}}));
        QVERIFY(detectii({}, {}, cauta));
        controale(cameraCu(u"k1"_s, caps, interfon, echipament));
        QTRY_COMPARE(chipuri(c_->legaturi()), asteptat);
        QCOMPARE(c_->legaturi()->isHidden(), asteptat.isEmpty());
        if (asteptat.isEmpty()) {
            QCOMPARE(c_->legaturi()->sizeHint().height(), 0);
            QCOMPARE(c_->legaturi()->height() > 0 && c_->legaturi()->isVisible(), false);
        } else {
            QTRY_VERIFY(c_->legaturi()->height() >= 36);
        }
    }

    // The door's chips push the access journal (intercom's id, classes "acces" and "apel") and
    // the terminal's people; the plates chip the vehicle search.
    void paginiLegaturi()
    {
        QVERIFY(media_.ziua(u"p1"_s, kZi, {{0, 86400}}));
        FereastraTelefon t;
        QVERIFY(t.arata());
        ArgumentePlayback a;
        a.camera = cameraCu(u"p1"_s, {"playback", "usa", "anpr"}, {{"id", "interfon-1"}, {"device_id", "term-1"}});
        a.start = kLa9;
        a.tz = 7200;
        ecran_ = std::make_unique<PlaybackScreen>(a, nullptr, ceas_.get());
        c_ = new ControaleCamera(stare(), &stare());
        auto* l = new QVBoxLayout(t.pagina);
        l->addWidget(c_->legaturi());
        const int rute = t.nav->numarRute();

        QTest::mouseClick(in(c_->legaturi(), u"jurnalAcces"_s), Qt::LeftButton);
        QTRY_COMPARE(t.nav->numarRute(), rute + 1);
        auto* jurnal = qobject_cast<EvenimenteScreen*>(t.nav->rutaSus()->pagina());
        QVERIFY(jurnal);
        QCOMPARE(jurnal->argumente().clase, (QStringList {u"acces"_s, u"apel"_s}));
        QCOMPARE(jurnal->argumente().camera, u"interfon-1"_s);
        QCOMPARE(jurnal->argumente().echipament, QString());
        QCOMPARE(jurnal->argumente().titlu, u"Jurnal acces · Poartă"_s);
        QVERIFY(!jurnal->argumente().cautareVehicul);

        QTest::mouseClick(in(c_->legaturi(), u"persoane"_s), Qt::LeftButton);
        QTRY_COMPARE(t.nav->numarRute(), rute + 2);
        auto* fete = qobject_cast<FeteScreen*>(t.nav->rutaSus()->pagina());
        QVERIFY(fete);
        QCOMPARE(fete->usaDev(), u"term-1"_s);

        QTest::mouseClick(in(c_->legaturi(), u"vehicule"_s), Qt::LeftButton);
        QTRY_COMPARE(t.nav->numarRute(), rute + 3);
        auto* vehicule = qobject_cast<EvenimenteScreen*>(t.nav->rutaSus()->pagina());
        QVERIFY(vehicule);
        QCOMPARE(vehicule->argumente().clase, QStringList {u"vehicul"_s});
        QCOMPARE(vehicule->argumente().titlu, u"Numere citite · Poartă"_s);
        QVERIFY(vehicule->argumente().cautareVehicul);
    }
};

QTEST_MAIN(TestControaleCamera)
#include "test_controale_camera.moc"
