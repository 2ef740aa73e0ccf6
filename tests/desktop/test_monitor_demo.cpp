// The "Monitor" page over the local demo's account, its cameras playing from the fake media
// service, on a real X display: the 4 × 4 wall of the demo's ten cameras, real keys through
// xdotool (2 shows 4 cells and "4", 4 brings the 16 back; Space pauses every tile, the enlarged
// one too; Esc), typing in the sidebar's filter, which keeps its keys, a real drag from tile to
// tile and one from the sidebar onto the wall, a text dragged in refused, enlarging and moving
// a camera without a new stream connection, the first paint (no stray empty cells while the
// layout is read, the tiles at once on a page made again), the navigation requests, the detections panel
// (chip, refused and played detection), and the screenshots monitor_perete.png,
// monitor_mare.png, monitor_detectii.png and monitor_locatii.png (the sidebar) to look at.
#include "desktop/cadru_pc.h"
#include "desktop/inregistrari/inregistrari_pc.h"
#include "falsuri.h"
#include "desktop/nav_pc.h"
#include "desktop/pagini_pc.h"
#include "desktop/perete/dala_pc.h"
#include "desktop/perete/jucatori_perete.h"
#include "desktop/perete/live_pc.h"
#include "desktop/perete/locatii_pc.h"
#include "desktop/perete/panou_detectii.h"
#include "desktop/perete/perete_pc.h"
#include "desktop/perete/stare_grila_pc.h"
#include "desktop/tema_pc.h"
#include "nucleu/evenimente/clip_posibil.h"
#include "nucleu/evenimente/detectii_perete.h"
#include "demo_x11.h"
#include "depozit_memorie.h"
#include "diferenta_imagini.h"
#include "geometrie_controale.h"
#include "flux/es_mkv_proxy.h"
#include "media/evenimente/clip_detectie.h"
#include "media/live/live_player.h"
#include "media_test.h"
#include "nucleu/live/serviciu_video.h"
#include "nucleu/raspuns_api.h"
#include "sesiune_demo.h"
#include "ui/eticheta_scurtata.h"
#include "video_mpv.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <QCoro/QCoroTimer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {
// The demo's cameras, all on the implicit wall of 4 × 4 cells.
constexpr int kCamere = 10;
constexpr int kCols = 4;


QString cale(const QString& nume) { return QStringLiteral(OSTREL_BUILD_DIR "/") + nume; }

// The window the page lives in, in the desktop theme.
struct Fereastra {
    QWidget w;
    QPointer<LivePC> pagina;
    explicit Fereastra(AppState& stare)
    {
        w.resize(1400, 860);
        P::tema().aplica(&w);
        auto* l = new QVBoxLayout(&w);
        l->setContentsMargins(0, 0, 0, 0);
        pagina = new LivePC(stare);
        l->addWidget(pagina);
        w.show();
    }
};

} // namespace

class TestMonitorDemo : public QObject {
    Q_OBJECT

    MediaTest media_;
    DemoBackend demo_;
    platforma::VideoMpv video_;
    std::unique_ptr<AppState> stare_;
    QString stareDale_;

    QString idFereastra(QWidget& w) { return QString::number(w.winId()); }

    void tasta(QWidget& w, const QString& tasta)
    {
        demo::xdotool({u"key"_s, u"--window"_s, idFereastra(w), tasta});
        QTest::qWait(50);
    }
    // Gives the window the keyboard: a click on the page's status bar.
    // Tab (or Shift+Tab) until the focus is on a widget of type T, in at most 80 steps.
    template<class T>
    bool pana(QWidget& w, const QString& cu)
    {
        for (int i = 0; i < 80; ++i) {
            if (qobject_cast<T*>(QApplication::focusWidget()))
                return true;
            QWidget* inainte = QApplication::focusWidget();
            tasta(w, cu);
            if (!QTest::qWaitFor([&] { return QApplication::focusWidget() != inainte; }, 5000))
                return false;
        }
        return false;
    }

    void focalizeaza(Fereastra& f)
    {
        const QPoint p = f.pagina->baraStare()->mapTo(&f.w, QPoint(f.pagina->baraStare()->width() / 2, 14));
        // Without --sync, which waits for a motion that never comes when the pointer is there.
        demo::xdotool({u"mousemove"_s, u"--window"_s, idFereastra(f.w), QString::number(p.x()), QString::number(p.y())});
        demo::xdotool({u"click"_s, u"1"_s});
        QTRY_VERIFY(f.w.isActiveWindow());
    }
    // Stream connections opened on the media service so far.
    // Those of camera `id` alone, when given.
    int fluxuri(const QString& id = {})
    {
        int n = 0;
        for (const auto& v : media_.jurnal()) {
            const QString c = v.toObject().value(u"cale"_s).toString();
            if (c.startsWith(u"/v2/live/"_s + id) && (c.endsWith(u"/stream.es"_s) || c.endsWith(u"/stream.mp4"_s)))
                ++n;
        }
        return n;
    }
    // A real drag with the left button from `de` to `la` (window coordinates): one xdotool run
    // for the whole gesture, not awaited, since the drag runs its own event loop inside the
    // test's wait.
    void trage(QProcess& xdo, Fereastra& f, QPoint de, QPoint la)
    {
        const QString w = idFereastra(f.w);
        QStringList gest {u"mousemove"_s, u"--window"_s, w, QString::number(de.x()), QString::number(de.y()),
                          u"sleep"_s, u"0.1"_s, u"mousedown"_s, u"1"_s};
        for (int i = 1; i <= 8; ++i) {
            const QPoint m = de + (la - de) * i / 8;
            gest << u"sleep"_s << u"0.05"_s << u"mousemove"_s << u"--window"_s << w << QString::number(m.x())
                 << QString::number(m.y());
        }
        gest << u"sleep"_s << u"0.2"_s << u"mouseup"_s << u"1"_s;
        xdo.start(u"xdotool"_s, gest);
    }
    QList<Dala_*> dale(LivePC& p) const { return p.findChildren<Dala_*>(); }
    bool toateRedau(LivePC& p, int n)
    {
        const auto d = dale(p);
        bool bine = d.size() == n;
        QStringList s;
        for (auto* x : d) {
            s << x->objectName() + u'=' + QString::number(x->player() ? int(x->player()->situatie()) : -1);
            // The demo has offline cameras (they show their thumbnails) and a private one (its notice).
            const Camera& c = *x->config().camera;
            const auto asteptat = c.privat() ? LivePlayer::Situatie::Privat
                                : c.online() ? LivePlayer::Situatie::Reda
                                             : LivePlayer::Situatie::Offline;
            if (!x->player() || x->player()->situatie() != asteptat)
                bine = false;
        }
        if (!bine)
            stareDale_ = s.join(u' ');
        return bine;
    }
    // The window shown and the wall's nine tiles playing.
    bool redaPeretele(Fereastra& f)
    {
        return QTest::qWaitForWindowExposed(&f.w) && QTest::qWaitFor([&] { return toateRedau(*f.pagina, kCamere); }, 30000);
    }
    QString segment(LivePC& p)
    {
        auto* s = p.antet()->findChild<SegmentPCBaza*>(u"segmentColoane"_s);
        return s ? s->eticheta(s->selectat()) : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == u"xcb"_s, "needs the test run's X display");
        QVERIFY(media_.porneste(u"avc_video"_s, true));
        QVERIFY(EsMkvProxy::porneste());
        video_.configureaza({{u"software"_s}, true});
        ServiciuVideo::configureaza(&video_);
        stare_ = intraInDemo(demo_, media_.baza());
        QVERIFY(stare_);
        QCOMPARE(stare_->camere().size(), kCamere);
        // The enlarged tile plays SD here, so that no HD trial opens a second stream.
        Dala_::ultima() = Calitate::Sd;
    }

    void cleanupTestCase()
    {
        stare_.reset();
        ServiciuVideo::configureaza(nullptr);
    }

    void peretele()
    {
        NavPC::reseteaza();
        DepozitMemorie d;
        Fereastra f(*stare_);
        LivePC& p = *f.pagina;
        QVERIFY2(redaPeretele(f), qPrintable(stareDale_));
        QCOMPARE(p.vedere(), live_pc::Vedere::Perete);
        QCOMPARE(p.grila().cols(), kCols);
        QCOMPARE(segment(p), u"16"_s);
        QCOMPARE(static_cast<AntetPC*>(p.antet())->eticheta()->text(), u"Toate camerele"_s);
        QCOMPARE(p.baraStare()->findChild<ui::EtichetaScurtata*>(u"conexiune"_s)->textIntreg(), u"Conectat la serverul Ostrel"_s);
        QCOMPARE(p.baraStare()->findChild<ui::EtichetaScurtata*>(u"flux"_s)->textIntreg(),
                 u"Flux secundar în grilă · principal la dublu-clic"_s);
        // Every cell the same size, 6 px apart, filling the area.
        const QSize a = p.perete()->size();
        const int w = (a.width() - 6 * (kCols - 1)) / kCols, h = (a.height() - 6 * (kCols - 1)) / kCols;
        for (int i = 0; i < kCamere; ++i)
            QCOMPARE(p.dala(u"dala_"_s + p.grila().celule().at(i))->geometry(),
                     QRect((i % kCols) * (w + 6), (i / kCols) * (h + 6), w, h));
        // The compact tiles read their streams directly and still show what flows: each badge
        // and the page's total carry a rate above zero.
        const QLabel* trafic = p.findChild<QLabel*>(u"traficTotal"_s);
        QVERIFY(trafic);
        const auto cuDebit = [&p](int i) {
            const QString t = p.dala(u"dala_"_s + p.grila().celule().at(i))->insigne().value(0);
            return t.startsWith(u"LIVE"_s) && !t.endsWith(u" 0 kb/s"_s);
        };
        QTRY_VERIFY_WITH_TIMEOUT(cuDebit(0) && cuDebit(1), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(trafic->text() != u"Trafic total 0 kb/s"_s, 5000);
        QTest::qWait(800);
        const QImage img = f.w.grab().toImage();
        QVERIFY(continutImagine(img) > 0.2);
        QVERIFY(img.save(cale(u"monitor_perete.png"_s)));
        // The dot follows whether the latest backend call was answered.
        raspunsApi().seteaza(false);
        QCOMPARE(p.baraStare()->findChild<ui::EtichetaScurtata*>(u"conexiune"_s)->textIntreg(), u"Serverul Ostrel nu răspunde acum"_s);
        QVERIFY(!p.baraStare()->findChild<QLabel*>(u"punct"_s)->property("verde").toBool());
        raspunsApi().seteaza(true);
        QCOMPARE(p.baraStare()->findChild<ui::EtichetaScurtata*>(u"conexiune"_s)->textIntreg(), u"Conectat la serverul Ostrel"_s);
        // Nothing stored until the user changes something.
        QVERIFY(d.scrieri.isEmpty() || d.scrieri.filter(u"pc_grila_curenta"_s).isEmpty());
    }

    // The first paint: while the store is still being read the page shows no cells (no empty
    // cell that is not the user's); a page made again has its tiles before any event is handled.
    void primaPictura()
    {
        NavPC::reseteaza();
        DepozitMemorie d;
        d.valori.insert(u"pc_grila_curenta"_s, u"{\"nume\":\"Intrări\",\"cols\":2,\"camere\":[\""_s
                                                  + stare_->camere().at(0)->id() + u"\",\"\"]}"_s);
        // Reads wait until `deschis`; they hold the state, so one still waiting when the test
        // ends reads nothing freed.
        struct Lent {
            bool deschis = false;
            int inAsteptare = 0;
            QMap<QString, QString> valori;
        };
        auto lent = std::make_shared<Lent>();
        lent->valori = d.valori;
        DepozitPC::inlocuieste(
            [lent](QString cheie) -> QCoro::Task<QString> {
                ++lent->inAsteptare;
                while (!lent->deschis)
                    co_await QCoro::sleepFor(std::chrono::milliseconds(5));
                --lent->inAsteptare;
                co_return lent->valori.value(cheie);
            },
            [lent](QString cheie, QString valoare) -> QCoro::Task<> {
                lent->valori.insert(cheie, valoare);
                co_return;
            });
        bool& deschis = lent->deschis;
        auto golVizibil = [](LivePC& p) {
            const auto goluri = p.findChildren<LocGol_*>();
            return std::any_of(goluri.begin(), goluri.end(), [](LocGol_* g) { return g->isVisible(); });
        };
        {
            Fereastra f(*stare_);
            QVERIFY(QTest::qWaitForWindowExposed(&f.w));
            QVERIFY(!f.pagina->grila().incarcat());
            QVERIFY(!golVizibil(*f.pagina));
            QVERIFY(dale(*f.pagina).isEmpty());
            deschis = true;
            QTRY_VERIFY(f.pagina->grila().incarcat());
            QCOMPARE(f.pagina->grila().numeGrila(), u"Intrări"_s);
            QCOMPARE(dale(*f.pagina).size(), 1);
            QVERIFY(golVizibil(*f.pagina));
        }
        deschis = false;
        Fereastra f(*stare_);
        QVERIFY(f.pagina->grila().incarcat());
        QCOMPARE(dale(*f.pagina).size(), 1);
        QVERIFY(f.pagina->perete()->isVisibleTo(&f.w));
        deschis = true;
        QTRY_COMPARE(lent->inAsteptare, 0);
    }

    void tasteSiMare()
    {
        NavPC::reseteaza();
        DepozitMemorie d;
        Fereastra f(*stare_);
        LivePC& p = *f.pagina;
        QVERIFY2(redaPeretele(f), qPrintable(stareDale_));
        focalizeaza(f);
        const QStringList noua = p.grila().celule();

        tasta(f.w, u"2"_s);
        QTRY_COMPARE(dale(p).size(), 4);
        QCOMPARE(segment(p), u"4"_s);
        // One column: the single tile in its enlarged form, the main stream.
        tasta(f.w, u"1"_s);
        QTRY_COMPARE(dale(p).size(), 1);
        QVERIFY(dale(p).first()->config().mare);
        QCOMPARE(p.baraStare()->findChild<ui::EtichetaScurtata*>(u"flux"_s)->textIntreg(), u"Flux principal (calitate maximă)"_s);
        tasta(f.w, u"4"_s);
        QTRY_COMPARE(dale(p).size(), kCamere);
        QCOMPARE(p.grila().celule(), noua);

        // Space pauses every tile, also the enlarged one; Space again resumes them.
        // A real double click on the middle tile enlarges it.
        const QString id = noua.at(4);
        const QPoint centru = p.perete()->mapTo(&f.w, PeretePC::celula(p.perete()->size(), kCols, 4).center());
        demo::xdotool({u"mousemove"_s, u"--window"_s, idFereastra(f.w), QString::number(centru.x()),
                       QString::number(centru.y())});
        demo::xdotool({u"click"_s, u"--repeat"_s, u"2"_s, u"--delay"_s, u"80"_s, u"1"_s});
        QTRY_COMPARE(p.vedere(), live_pc::Vedere::Mare);
        QCOMPARE(p.mare(), std::optional<QString>(id));
        QVERIFY(p.dala(u"mare_"_s + id));
        tasta(f.w, u"space"_s);
        QVERIFY(p.pauza());
        QTRY_COMPARE(p.dala(u"mare_"_s + id)->player()->situatie(), LivePlayer::Situatie::Oprit);
        QTest::qWait(200);
        const QImage img = f.w.grab().toImage();
        tasta(f.w, u"space"_s);
        QVERIFY(!p.pauza());
        QTRY_COMPARE_WITH_TIMEOUT(p.dala(u"mare_"_s + id)->player()->situatie(), LivePlayer::Situatie::Reda, 20000);
        QTest::qWait(600);
        QVERIFY(f.w.grab().toImage().save(cale(u"monitor_mare.png"_s)));
        Q_UNUSED(img);

        // Esc in the enlarged view: back to the wall, in full screen still; Esc on the plain
        // wall leaves full screen (the program's window, here a fake one in full screen).
        FereastraFalsa fereastra;
        fereastra.full = true;
        folosesteFereastraPC(&fereastra);
        focalizeaza(f);
        tasta(f.w, u"Escape"_s);
        QTRY_COMPARE(p.vedere(), live_pc::Vedere::Perete);
        QVERIFY(fereastra.full);
        tasta(f.w, u"Escape"_s);
        QTRY_VERIFY(!fereastra.full);
        folosesteFereastraPC(nullptr);

        // The sidebar's filter keeps its printable keys and Space; Esc still reaches the page.
        auto* camp = p.slotBara()->findChild<QLineEdit*>(u"filtru"_s);
        QVERIFY(camp);
        camp->setFocus();
        QTRY_VERIFY(camp->hasFocus());
        demo::xdotool({u"type"_s, u"--delay"_s, u"20"_s, u"Poarta 2"_s});
        QTRY_COMPARE(camp->text(), u"Poarta 2"_s);
        QCOMPARE(p.slotBara()->findChild<Locatii_*>()->filtruCurent(), u"poarta 2"_s);
        QCOMPARE(p.grila().cols(), kCols);
        QVERIFY(!p.pauza());
        QCOMPARE(d.scrieri.filter(u"pc_grila_curenta"_s).size(), 3); // the 2, 1 and 4 above
        p._seteazaMare(id);
        camp->setFocus();
        tasta(f.w, u"Escape"_s);
        QTRY_COMPARE(p.vedere(), live_pc::Vedere::Perete);

        // A real click on a control of the enlarged tile (the quality, whose row is made anew)
        // leaves the keys with the page, even with a control outside it next in the window's
        // chain: Esc goes back to the wall.
        p._seteazaMare(id);
        Dala_* m = nullptr;
        QTRY_VERIFY((m = p.dala(u"mare_"_s + id)) && m->isVisible());
        const QPoint mijloc = m->mapTo(&f.w, m->rect().center());
        demo::xdotool({u"mousemove"_s, u"--window"_s, idFereastra(f.w), QString::number(mijloc.x()), QString::number(mijloc.y())});
        QPointer<QAbstractButton> calitate;
        QTRY_VERIFY_WITH_TIMEOUT([&] {
            for (QAbstractButton* b : m->findChildren<QAbstractButton*>())
                if (b->isVisible() && b->toolTip().startsWith(u"Calitate"_s))
                    calitate = b;
            return !calitate.isNull();
        }(), 10000);
        QLineEdit afara(&f.w);
        afara.setGeometry(0, 0, 10, 10);
        afara.show();
        QWidget::setTabOrder(calitate, &afara);
        const QPoint b = calitate->mapTo(&f.w, calitate->rect().center());
        const Calitate inainte = Dala_::ultima();
        demo::xdotool({u"mousemove"_s, u"--window"_s, idFereastra(f.w), QString::number(b.x()), QString::number(b.y())});
        demo::xdotool({u"click"_s, u"1"_s});
        QTRY_VERIFY(Dala_::ultima() != inainte);
        QVERIFY(!afara.hasFocus());
        tasta(f.w, u"Escape"_s);
        QTRY_COMPARE(p.vedere(), live_pc::Vedere::Perete);
    }

    // The wall by keyboard alone, with real X keys: Tab reaches the wall's current tile; → moves
    // to the next tile and selects it; Enter enlarges it, the focus on the enlarged tile (never
    // the top bar, which would take the page's keys); Esc brings the wall back, the focus on the
    // same cell; in the sidebar ↓ and Enter place a camera in that cell.
    void tastaturaPerete()
    {
        NavPC::reseteaza();
        DepozitMemorie d;
        Fereastra f(*stare_);
        LivePC& p = *f.pagina;
        QVERIFY2(redaPeretele(f), qPrintable(stareDale_));
        focalizeaza(f);
        QVERIFY(pana<Dala_>(f.w, u"Tab"_s));
        PeretePC* perete = p.perete();
        const int start = perete->celulaCurenta();
        QCOMPARE(QApplication::focusWidget(), perete->widgetCelula(start));
        QVERIFY(start + 1 < kCamere && (start + 1) % kCols != 0);

        tasta(f.w, u"Right"_s);
        QTRY_COMPARE(QApplication::focusWidget(), perete->widgetCelula(start + 1));
        const QString id = p.grila().celule().at(start + 1);
        QTRY_COMPARE(p.selectata(), std::optional<QString>(id));

        tasta(f.w, u"Return"_s);
        QTRY_COMPARE(p.vedere(), live_pc::Vedere::Mare);
        QCOMPARE(p.mare(), std::optional<QString>(id));
        QTRY_COMPARE(QApplication::focusWidget(), p.dala(u"mare_"_s + id));

        tasta(f.w, u"Escape"_s);
        QTRY_COMPARE(p.vedere(), live_pc::Vedere::Perete);
        QTRY_COMPARE(QApplication::focusWidget(), perete->widgetCelula(start + 1));
        QCOMPARE(perete->celulaCurenta(), start + 1);

        // To the sidebar's camera rows, one down, Enter: that camera in the current cell.
        QVERIFY(pana<RandCamera_>(f.w, u"shift+Tab"_s));
        tasta(f.w, u"Down"_s);
        RandCamera_* rand = nullptr;
        QTRY_VERIFY((rand = qobject_cast<RandCamera_*>(QApplication::focusWidget())));
        const QString pus = rand->camera()->id();
        tasta(f.w, u"Return"_s);
        QTRY_COMPARE(p.grila().celule().value(start + 1), pus);
    }

    // The keyboard alone through the main frame, with real X keys and no pointer: Ctrl+2 opens
    // the wall, Tab reaches its tile, → and Enter enlarge the next camera, Esc goes back; Ctrl+3
    // opens the recordings, Space pauses them and → steps 10 s; Ctrl+2 brings the wall back.
    void tastaturaCadru()
    {
        NavPC::reseteaza();
        DepozitMemorie d;
        PaginiPC::inlocuieste(PaginiPC::monitor, [](AppState& s) -> QWidget* { return new LivePC(s); });
        PaginiPC::inlocuieste(PaginiPC::inregistrari, [](AppState& s) -> QWidget* { return new InregistrariPC(s); });
        {
            QWidget w;
            w.resize(1360, 860);
            P::tema().aplica(&w);
            auto* l = new QVBoxLayout(&w);
            l->setContentsMargins(0, 0, 0, 0);
            auto* cadru = new CadruPC(*stare_);
            l->addWidget(cadru);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // The window in front, as the user's is when they type (no pointer involved).
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));

            tasta(w, u"ctrl+2"_s);
            LivePC* p = nullptr;
            QTRY_VERIFY((p = qobject_cast<LivePC*>(cadru->pagina())));
            QTRY_VERIFY_WITH_TIMEOUT(toateRedau(*p, kCamere), 30000);
            QVERIFY(pana<Dala_>(w, u"Tab"_s));
            const int start = p->perete()->celulaCurenta();
            tasta(w, u"Right"_s);
            QTRY_COMPARE(p->perete()->celulaCurenta(), start + 1);
            tasta(w, u"Return"_s);
            QTRY_COMPARE(p->vedere(), live_pc::Vedere::Mare);
            QCOMPARE(p->mare(), std::optional<QString>(p->grila().celule().at(start + 1)));
            tasta(w, u"Escape"_s);
            QTRY_COMPARE(p->vedere(), live_pc::Vedere::Perete);
            QTRY_VERIFY(qobject_cast<Dala_*>(QApplication::focusWidget()));

            tasta(w, u"ctrl+3"_s);
            InregistrariPC* r = nullptr;
            QTRY_VERIFY((r = qobject_cast<InregistrariPC*>(cadru->pagina())));
            QTRY_VERIFY_WITH_TIMEOUT(!r->seIncarca() && !r->redari().isEmpty(), 30000);
            tasta(w, u"space"_s);
            QTRY_VERIFY(r->pauza());
            const int secunda = r->secunda();
            tasta(w, u"Right"_s);
            QTRY_COMPARE(r->secunda(), secunda + 10);
            QVERIFY(r->pauza());

            tasta(w, u"ctrl+2"_s);
            QTRY_VERIFY(qobject_cast<LivePC*>(cadru->pagina()));
        }
        PaginiPC::inlocuieste(PaginiPC::monitor, {});
        PaginiPC::inlocuieste(PaginiPC::inregistrari, {});
        NavPC::reseteaza();
    }

    // The pan-tilt-zoom camera enlarged by a real double click, a click on the band at the top
    // of its picture, then 4: the enlarged tile goes while the pointer is over it and the wall
    // comes back. Twenty times, since a tile deleted under the pointer crashed only now and then.
    void mareApoiPerete()
    {
        NavPC::reseteaza();
        DepozitMemorie d;
        Fereastra f(*stare_);
        LivePC& p = *f.pagina;
        QVERIFY2(redaPeretele(f), qPrintable(stareDale_));
        focalizeaza(f);
        const QString ptz = u"cam-2"_s;
        // As a user's wall: the enlarged tile tries HD, with its shadow player.
        Dala_::ultima() = Calitate::Auto;
        auto sd = qScopeGuard([] { Dala_::ultima() = Calitate::Sd; });
        QVERIFY(std::any_of(stare_->camere().cbegin(), stare_->camere().cend(),
                            [&](const CameraPtr& c) { return c->id() == ptz && c->can(u"ptz"_s); }));
        for (int i = 0; i < 20; ++i) {
            const int celula = int(p.grila().celule().indexOf(ptz));
            QVERIFY(celula >= 0);
            const QPoint centru = p.perete()->mapTo(&f.w, PeretePC::celula(p.perete()->size(), kCols, celula).center());
            demo::xdotool({u"mousemove"_s, u"--window"_s, idFereastra(f.w), QString::number(centru.x()),
                           QString::number(centru.y())});
            demo::xdotool({u"click"_s, u"--repeat"_s, u"2"_s, u"--delay"_s, u"80"_s, u"1"_s});
            QTRY_COMPARE(p.vedere(), live_pc::Vedere::Mare);
            Dala_* mare = p.dala(u"mare_"_s + ptz);
            QVERIFY(mare);
            QTRY_VERIFY(mare->isVisible());
            const QPoint banda = mare->mapTo(&f.w, QPoint(mare->width() / 2, 10));
            demo::xdotool({u"mousemove"_s, u"--window"_s, idFereastra(f.w), QString::number(banda.x()),
                           QString::number(banda.y())});
            demo::xdotool({u"click"_s, u"1"_s});
            tasta(f.w, u"4"_s);
            QTRY_COMPARE(p.vedere(), live_pc::Vedere::Perete);
            QTRY_COMPARE(dale(p).size(), kCamere);
        }
        QTRY_VERIFY_WITH_TIMEOUT(toateRedau(p, kCamere), 30000);
    }

    void faraFluxNou()
    {
        NavPC::reseteaza();
        DepozitMemorie d;
        Fereastra f(*stare_);
        LivePC& p = *f.pagina;
        QVERIFY2(redaPeretele(f), qPrintable(stareDale_));
        QTest::qWait(300);
        const int inainte = fluxuri();
        const QStringList celule = p.grila().celule();
        const QString a = celule.at(0), b = celule.at(5);
        LivePlayer* pa = p.jucatori().player(a);
        QVERIFY(pa);

        // Enlarged and back: the same player, no new connection of that camera (the wall's
        // other cameras, out of sight meanwhile, start again).
        const int aInainte = fluxuri(a + u'.');
        p._seteazaMare(a);
        QCOMPARE(p.jucatori().player(a), pa);
        QCOMPARE(p.jucatori().numar(), 1);
        QTRY_COMPARE(pa->situatie(), LivePlayer::Situatie::Reda);
        QCOMPARE(pa->geometry().size(), p.dala(u"mare_"_s + a)->size() - QSize(4, 4));
        QVERIFY(pa->isVisible());
        p._inapoiLaGrila();
        QCOMPARE(p.jucatori().player(a), pa);
        QTRY_VERIFY_WITH_TIMEOUT(toateRedau(p, kCamere), 30000);
        QTest::qWait(500);
        QCOMPARE(fluxuri(a + u'.'), aInainte);
        const int inaintePerete = fluxuri();

        // A real drag of cell 0 onto cell 5: the cameras swap, the players stay.
        focalizeaza(f);
        const QPoint de = p.perete()->mapTo(&f.w, PeretePC::celula(p.perete()->size(), kCols, 0).center());
        const QPoint la = p.perete()->mapTo(&f.w, PeretePC::celula(p.perete()->size(), kCols, 5).center());
        QProcess xdo;
        trage(xdo, f, de, la);
        QTRY_COMPARE_WITH_TIMEOUT(p.grila().celule().at(5), a, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(xdo.state(), QProcess::NotRunning, 10000);
        QCOMPARE(p.grila().celule().at(0), b);
        QCOMPARE(p.jucatori().player(a), pa);
        QTRY_COMPARE(p.dala(u"dala_"_s + a)->geometry(), PeretePC::celula(p.perete()->size(), kCols, 5));
        QCOMPARE(pa->mapToGlobal(QPoint(0, 0)), p.dala(u"dala_"_s + a)->mapToGlobal(QPoint(2, 2)));
        QTest::qWait(1500);
        QCOMPARE(fluxuri(), inaintePerete);
        QVERIFY(inaintePerete > inainte);
        QVERIFY(toateRedau(p, kCamere));

        // A text dragged in from another program is not a camera.
        QMimeData text;
        text.setText(a);
        QDragEnterEvent intra(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(p.perete(), &intra);
        QVERIFY(!intra.isAccepted());
        QDropEvent cade(QPointF(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(p.perete(), &cade);
        QTest::qWait(50);
        QCOMPARE(p.grila().celule().at(0), b);
    }

    // The sidebar over the demo's cameras: four place groups (the warehouse camera under its
    // device's name), a stored named layout, one group collapsed; a real drag of a camera row
    // onto a wall cell swaps it with the cell's camera; the screenshot monitor_locatii.png.
    void bara()
    {
        NavPC::reseteaza();
        DepozitMemorie d;
        d.valori.insert(u"pc_grile"_s, u"[{\"nume\":\"Intrări și porți\",\"cols\":2,\"camere\":[\"cam-1\",\"cam-8\"]}]"_s);
        Fereastra f(*stare_);
        LivePC& p = *f.pagina;
        QVERIFY2(redaPeretele(f), qPrintable(stareDale_));
        auto* l = p.slotBara()->findChild<Locatii_*>();
        QVERIFY(l);
        QStringList grupuri;
        for (auto* w : l->findChild<QWidget*>(u"camere"_s)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->objectName().startsWith(u"grup_"_s))
                grupuri << w->objectName().mid(5);
        QCOMPARE(grupuri, (QStringList {u"Exterior"_s, u"NVR Depozit"_s, u"Interior"_s, u"Vânzări"_s}));
        QTRY_VERIFY(l->findChild<ElementLista_*>());
        l->comuta(u"Interior"_s);
        QTRY_VERIFY(!l->findChild<RandCamera_*>(u"camera_cam-5"_s));

        focalizeaza(f);
        const QStringList inainte = p.grila().celule();
        const int dela = int(inainte.indexOf(u"cam-8"_s));
        QVERIFY(dela > 0);
        QPointer<RandCamera_> rand = l->findChild<RandCamera_*>(u"camera_cam-8"_s);
        QVERIFY(rand);
        const QPoint de = rand->mapTo(&f.w, rand->rect().center());
        const QPoint la = p.perete()->mapTo(&f.w, PeretePC::celula(p.perete()->size(), kCols, 0).center());
        QProcess xdo;
        trage(xdo, f, de, la);
        QTRY_COMPARE_WITH_TIMEOUT(p.grila().celule().at(0), u"cam-8"_s, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(xdo.state(), QProcess::NotRunning, 10000);
        QCOMPARE(p.grila().celule().at(dela), inainte.at(0));
        QCOMPARE(d.scrieri.filter(u"pc_grila_curenta"_s).size(), 1);

        QVERIFY2(redaPeretele(f), qPrintable(stareDale_));
        QTest::qWait(600);
        const QImage img = f.w.grab().toImage();
        QVERIFY(img.save(cale(u"monitor_locatii.png"_s)));
    }

    void clipul()
    {
        NavPC::reseteaza();
        DepozitMemorie d;
        Fereastra f(*stare_);
        LivePC& p = *f.pagina;
        QVERIFY2(redaPeretele(f), qPrintable(stareDale_));
        const QString c1 = p.grila().celule().at(0);
        const QDateTime ora = live_pc::momentLocal(QDateTime::currentDateTimeUtc(), stare_->tz(), 120);
        p.arataClip(Eveniment::din(QJsonObject {{u"id"_s, 41}, {u"camera"_s, c1}, {u"clasa"_s, u"persoana"_s},
                                                {u"ora"_s, ora.toString(u"yyyy-MM-dd HH:mm:ss"_s)}}));
        QCOMPARE(p.vedere(), live_pc::Vedere::Clip);
        QVERIFY(p.clipAfisat());
        QCOMPARE(p.clipAfisat()->argumente().camere.size(), 1);
        QCOMPARE(p.clipAfisat()->argumente().coloane, 1);
        // No live player while the clip plays.
        QCOMPARE(p.jucatori().numar(), 0);
        QPushButton* toate = nullptr;
        for (auto* b : p.antet()->findChildren<QPushButton*>())
            if (b->text() == u"Toate camerele la ora detecției"_s)
                toate = b;
        QVERIFY(toate);
        toate->click();
        QCOMPARE(p.vedere(), live_pc::Vedere::Clip);
        QCOMPARE(p.clipAfisat()->argumente().camere.size(), kCamere);
        QCOMPARE(p.clipAfisat()->argumente().coloane, kCols);
        QCOMPARE(static_cast<AntetPC*>(p.antet())->eticheta()->text(), u"Clip detecție · Toate camerele"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!p.clipAfisat()->pornire(), 20000);
        QTest::qWait(1500);
        const QImage img = f.w.grab().toImage();
        QVERIFY(continutImagine(img) > 0.2);
        QVERIFY(img.save(cale(u"monitor_clip.png"_s)));
        // Esc: back to the wall, which plays again.
        p._esc();
        QCOMPARE(p.vedere(), live_pc::Vedere::Perete);
        QVERIFY(!p.clipAfisat());
        QVERIFY2(redaPeretele(f), qPrintable(stareDale_));
    }

    // The detections panel over the demo's day: the wall's detections listed, a class chip, a
    // detection without any clip refused, a click on a row plays its clip on the wall.
    void detectiile()
    {
        NavPC::reseteaza();
        DepozitMemorie d;
        Fereastra f(*stare_);
        LivePC& p = *f.pagina;
        QVERIFY2(redaPeretele(f), qPrintable(stareDale_));
        PanouDetectii* panou = p.panouDetectii();
        QVERIFY(panou->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!panou->randuri().isEmpty(), 20000);
        QCOMPARE(panou->findChild<QLabel*>(u"domeniuDetectii"_s)->text(), u"camerele din grilă"_s);
        for (RandDetectie* r : panou->randuri())
            QVERIFY(p.grila().celule().contains(r->eveniment()->camera()));

        // The "vehicul" chip: only vehicles, read afresh.
        QTest::mouseClick(panou->findChild<FiltruPC*>(u"filtru_vehicul"_s), Qt::LeftButton);
        QTRY_COMPARE(p.detectiiCitite().clasa(), u"vehicul"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!panou->randuri().isEmpty() && !p.detectiiCitite().seCiteste(), 20000);
        for (RandDetectie* r : panou->randuri())
            QCOMPARE(r->eveniment()->clasa(), u"vehicul"_s);
        QTest::mouseClick(panou->findChild<FiltruPC*>(u"filtru_toate"_s), Qt::LeftButton);
        QTRY_COMPARE(p.detectiiCitite().clasa(), u"toate"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!panou->randuri().isEmpty() && !p.detectiiCitite().seCiteste(), 20000);

        // A status event has nothing to replay: the view stays.
        p._alegeDetectie(Eveniment::din(QJsonObject {{u"id"_s, 7}, {u"camera"_s, p.grila().celule().at(0)}, {u"clasa"_s, u"offline"_s}}));
        QCOMPARE(p.vedere(), live_pc::Vedere::Perete);
        QVERIFY(!p.clip());

        // A click on a row with a clip: the clip on the wall, the row selected.
        RandDetectie* rand = nullptr;
        for (RandDetectie* r : panou->randuri())
            if (!rand && clipPosibil(*r->eveniment(), p.camera(r->eveniment()->camera()).get(), stare_->tz()))
                rand = r;
        QVERIFY(rand);
        const qint64 id = rand->eveniment()->id();
        const QString cam = rand->eveniment()->camera();
        QTest::mouseClick(rand, Qt::LeftButton);
        QTRY_COMPARE(p.vedere(), live_pc::Vedere::Clip);
        QCOMPARE(p.clip()->id(), id);
        QCOMPARE(p.mare(), std::optional(cam));
        QTRY_VERIFY(!panou->randuri().isEmpty() && panou->randuri().first()->eveniment()->camera() == cam);
        bool selectat = false;
        for (RandDetectie* r : panou->randuri())
            selectat = selectat || (r->selectata() && r->eveniment()->id() == id);
        QVERIFY(selectat);
        // The rows' photos come from the media service's snapshots.
        QTRY_VERIFY_WITH_TIMEOUT(panou->randuri().first()->arePoza(), 20000);
        QTest::qWait(1500);
        QVERIFY(f.w.grab().save(cale(u"monitor_detectii.png"_s)));
        p._esc();
        QCOMPARE(p.vedere(), live_pc::Vedere::Perete);
    }

    // In the main frame, as the run command shows it: the wall's pictures show through the
    // frame's own look.
    void inCadru()
    {
        NavPC::reseteaza();
        DepozitMemorie d;
        PaginiPC::inlocuieste(PaginiPC::monitor, [](AppState& s) -> QWidget* { return new LivePC(s); });
        {
            QWidget w;
            w.resize(1360, 860);
            P::tema().aplica(&w);
            auto* l = new QVBoxLayout(&w);
            l->setContentsMargins(0, 0, 0, 0);
            auto* cadru = new CadruPC(*stare_);
            l->addWidget(cadru);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            NavPC::laLive(stare_->camere().at(1)->id());
            QTRY_VERIFY(qobject_cast<LivePC*>(cadru->pagina()));
            auto* p = qobject_cast<LivePC*>(cadru->pagina());
            QTRY_COMPARE(p->vedere(), live_pc::Vedere::Mare);
            p->_inapoiLaGrila();
            QTRY_VERIFY_WITH_TIMEOUT(toateRedau(*p, kCamere), 30000);
            QTest::qWait(800);
            const QImage img = w.grab().toImage();
            QVERIFY(img.save(cale(u"monitor_cadru.png"_s)));
            // The first tile's picture is there, not the frame's ground.
            auto* t = p->dala(u"dala_"_s + p->grila().celule().at(0));
            const QRect r(t->mapTo(&w, QPoint(0, 0)), t->size());
            QVERIFY(continutImagine(img.copy(r.adjusted(4, 30, -4, -40))) > 0.2);

            // At the default window and on a 1024 × 768 screen every control of the header,
            // the toolbar and the status bar shows whole, in the wall and in the enlarged view.
            for (const QSize m : {QSize(1360, 860), QSize(1024, 768)}) {
                w.resize(m);
                QTRY_COMPARE(w.size(), m);
                for (const bool mare : {false, true}) {
                    if (mare)
                        p->_seteazaMare(p->grila().celule().at(0));
                    else
                        p->_inapoiLaGrila();
                    QTRY_COMPARE(p->vedere(), mare ? live_pc::Vedere::Mare : live_pc::Vedere::Perete);
                    QTest::qWait(0);
                    const QString unde = u"%1×%2%3"_s.arg(m.width()).arg(m.height()).arg(mare ? u" mare"_s : QString());
                    QCOMPARE(controaleTaiate(cadru), QStringList());
                    QVERIFY2(w.grab().save(cale(u"monitor_cadru_%1.png"_s.arg(unde).replace(u' ', u'_'))), qPrintable(unde));
                }
            }
        }
        PaginiPC::inlocuieste(PaginiPC::monitor, {});
        NavPC::reseteaza();
    }

    void navigare()
    {
        NavPC::reseteaza();
        DepozitMemorie d;
        const QString c2 = stare_->camere().at(2)->id(), c7 = stare_->camere().at(7)->id();
        // A stored wall and enlarged camera; a request from another page wins over it.
        d.valori.insert(u"pc_grila_curenta"_s, u"{\"nume\":\"Intrări\",\"cols\":2,\"camere\":[\"%1\"]}"_s.arg(c2));
        d.valori.insert(u"pc_mare"_s, c2);
        NavPC::live().seteaza(c7);
        {
            Fereastra f(*stare_);
            QTRY_COMPARE(f.pagina->mare(), std::optional<QString>(c7));
            QVERIFY(!NavPC::live().valoare());
            QCOMPARE(f.pagina->grila().numeGrila(), u"Intrări"_s);
            // While shown: at once.
            NavPC::laLive(c2);
            QCOMPARE(f.pagina->mare(), std::optional<QString>(c2));
            QCOMPARE(f.pagina->vedere(), live_pc::Vedere::Mare);
            // An unknown camera: the wall under the enlarged view's toolbar.
            NavPC::laLive(u"nu-exista"_s);
            QCOMPARE(f.pagina->vedere(), live_pc::Vedere::Perete);
            QVERIFY(!f.pagina->antet()->findChild<SegmentPCBaza*>(u"segmentColoane"_s));
            f.pagina->_esc();
            QVERIFY(f.pagina->antet()->findChild<SegmentPCBaza*>(u"segmentColoane"_s));
        }
        // The page kept its enlarged camera: none after Esc.
        QVERIFY(!d.valori.contains(u"pc_mare"_s));
        // Without a request the stored enlarged camera comes back, when it is on the wall.
        NavPC::reseteaza();
        d.valori.insert(u"pc_mare"_s, c2);
        {
            Fereastra f(*stare_);
            QTRY_COMPARE(f.pagina->mare(), std::optional<QString>(c2));
        }
        d.valori.insert(u"pc_mare"_s, c7);
        {
            Fereastra f(*stare_);
            QTRY_COMPARE(f.pagina->grila().numeGrila(), u"Intrări"_s);
            QTest::qWait(100);
            QVERIFY(!f.pagina->mare());
        }
        // Only after a stored wall: with the implicit layout the stored camera stays shut.
        d.valori.remove(u"pc_grila_curenta"_s);
        DepozitPC::uita(); // the store changed around the program
        d.valori.insert(u"pc_mare"_s, c2);
        {
            Fereastra f(*stare_);
            QTRY_COMPARE(f.pagina->grila().cols(), kCols);
            QTest::qWait(100);
            QVERIFY(!f.pagina->mare());
        }
        // "Redare sincronă" on the demo's wall: its first 4 cameras at camera-local now − 300 s.
        d.valori.remove(u"pc_mare"_s);
        {
            Fereastra f(*stare_);
            QTRY_COMPARE(f.pagina->grila().cols(), kCols);
            f.pagina->_redare();
            const auto r = NavPC::redare().valoare();
            QVERIFY(r);
            QStringList primele;
            for (int i = 0; i < 4; ++i)
                primele << stare_->camere().at(i)->id();
            QCOMPARE(r->camere, primele);
            const QDateTime asteptat = live_pc::momentLocal(QDateTime::currentDateTimeUtc(), stare_->tz(), 300);
            QVERIFY(qAbs(r->moment.secsTo(asteptat)) <= 5);
        }
        NavPC::reseteaza();
    }
};

QTEST_MAIN(TestMonitorDemo)
#include "test_monitor_demo.moc"
