// The recordings timeline bar: the time scale's steps, ticks and labels; the layers sampled
// from grab() (undetermined segments, what a filter removes and adds, the least widths of
// detections and kept intervals, cloud pills never widened, deleted and locked marks, the
// plates' overlap and edge rules, the fixed dark palette); the repaint rule by counting the
// pictures drawn; and the gestures from synthetic events (tap, labels, drag, pinch, Ctrl+wheel,
// a bar without width).
#include "ecrane/inregistrari/linie_timp.h"
#include "ecrane/inregistrari/scala_timp.h"
#include "ui/theme.h"

#include <QApplication>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>

#include <memory>

using namespace inregistrari;
using namespace Qt::StringLiterals;

namespace {

template<class T>
ListaComuna<T> lista(QList<T> l)
{
    return std::make_shared<const QList<T>>(std::move(l));
}

Fragment fr(int de, int pana, const QString& clasa, QStringList placute = {})
{
    Fragment f = Fragment::derivat(de, pana, clasa);
    f.placute = std::move(placute);
    return f;
}

bool aproape(QRgb a, QRgb b, int tol = 12)
{
    return std::abs(qRed(a) - qRed(b)) <= tol && std::abs(qGreen(a) - qGreen(b)) <= tol
        && std::abs(qBlue(a) - qBlue(b)) <= tol;
}

// Columns of row y whose colour is close to `c`.
int coloane(const QImage& img, int y, QRgb c, int* prima = nullptr, int* ultima = nullptr)
{
    int n = 0;
    for (int x = 0; x < img.width(); ++x)
        if (aproape(img.pixel(x, y), c)) {
            if (n == 0 && prima)
                *prima = x;
            if (ultima)
                *ultima = x;
            ++n;
        }
    return n;
}

constexpr QRgb kAlbastru = 0xFF2F7CF6;
constexpr QRgb kPersoana = 0xFFF97316;
constexpr QRgb kVehicul = 0xFFA855F7;
constexpr QRgb kGri = 0xFF94A3B8;
constexpr QRgb kVerde = 0xFF16A34A;

// A bar of the given width in a shown window; 864 px at 86400 s makes one pixel 100 s and
// second 43200 the middle (x = 432).
struct Bara {
    QWidget fereastra;
    QPointer<LinieTimp> b;
    explicit Bara(int w = 864)
    {
        b = new LinieTimp(&fereastra);
        fereastra.resize(qMax(w, 1), LinieTimp::kInaltime);
        b->setGeometry(0, 0, w, LinieTimp::kInaltime);
        fereastra.show();
    }
    QImage poza() { return b->grab().toImage().convertToFormat(QImage::Format_ARGB32); }
};

LinieTimp::Date ziua()
{
    LinieTimp::Date d;
    d.secunda = 43200;
    d.vizibil = 86400;
    d.ultimaSecunda = 86399;
    return d;
}

} // namespace

class TestLinieTimp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { ui::temaIntunecata = true; }

    void pasulScalei_data()
    {
        QTest::addColumn<double>("vizibil");
        QTest::addColumn<double>("latime");
        QTest::addColumn<int>("pas");
        QTest::newRow("o zi pe 1000 px") << 86400.0 << 1000.0 << 7200;
        QTest::newRow("30 s pe 1680 px") << 30.0 << 1680.0 << 1;
        QTest::newRow("30 s pe 1679 px") << 30.0 << 1679.0 << 5;
        QTest::newRow("30 s pe 336 px") << 30.0 << 336.0 << 5;
        QTest::newRow("30 s pe 335 px") << 30.0 << 335.0 << 10;
        QTest::newRow("6 h pe 1000 px") << 21600.0 << 1000.0 << 1800;
        QTest::newRow("o zi pe 10 px: niciunul nu ajunge") << 86400.0 << 10.0 << 7200;
        QTest::newRow("lățime 0") << 21600.0 << 0.0 << 7200;
    }
    void pasulScalei()
    {
        QFETCH(double, vizibil);
        QFETCH(double, latime);
        QFETCH(int, pas);
        QCOMPARE(pasScala(vizibil, latime), pas);
    }

    void ticurileScalei()
    {
        QCOMPARE(etichetaTic(86400, 7200), u"00:00"_s);
        QCOMPARE(etichetaTic(47130, 5), u"13:05:30"_s);
        QCOMPARE(etichetaTic(47130, 60), u"13:05"_s);
        QCOMPARE(etichetaTic(0, 1), u"00:00:00"_s);
        // Around both ends of the day: nothing before 0 or after 86400, and 86400 itself.
        for (const auto& [secunda, vizibil] : {std::pair {0.0, 86400.0}, std::pair {86400.0, 86400.0},
                                              std::pair {86390.0, 30.0}, std::pair {10.0, 30.0}}) {
            const int pas = pasScala(vizibil, 1000);
            QList<int> t;
            pentruTicuri(secunda, vizibil, pas, [&](int x) { t.append(x); });
            QVERIFY(!t.isEmpty());
            QVERIFY2(t.first() >= 0 && t.last() <= 86400, qPrintable(QString::number(secunda)));
            QVERIFY(std::is_sorted(t.begin(), t.end()));
            if (secunda > 80000)
                QCOMPARE(t.last(), 86400);
            else
                QCOMPARE(t.first(), 0);
        }
    }

    void segmenteNedeterminate()
    {
        Bara z;
        LinieTimp::Date d = ziua();
        d.ultimaSecunda = 60000;  // today, at 16:40
        z.b->seteaza(d);
        const QImage img = z.poza();
        QVERIFY(aproape(img.pixel(20, 60), kAlbastru));          // from 0
        QVERIFY(aproape(img.pixel(595, 60), kAlbastru));         // … to ultimaSecunda (x 600)
        QVERIFY(aproape(img.pixel(700, 60), ui::kCard().rgba())); // not past it: no recorded range
        QVERIFY(aproape(img.pixel(700, 50), ui::kCard().rgba()));
    }

    void filtrulSchimbaStraturile()
    {
        Bara z;
        LinieTimp::Date d = ziua();
        d.segmenteAfisate = lista<Interval>({{0, 86400}});
        d.goluri = lista<Interval>({{10000, 20000}});     // x 100 … 200
        d.faraNet = lista<Interval>({{30000, 40000}});    // x 300 … 400
        d.detectii = lista<Fragment>({fr(60000, 62000, u"persoana"_s)});  // x 600 … 620
        z.b->seteaza(d);
        QImage img = z.poza();
        QVERIFY(aproape(img.pixel(500, 60), kAlbastru));
        QVERIFY(!aproape(img.pixel(150, 60), kAlbastru));  // hatched
        QVERIFY(aproape(img.pixel(350, 60), kGri));
        QVERIFY(aproape(img.pixel(610, 34), kPersoana));    // the person band, 31 … 37
        QVERIFY(!aproape(img.pixel(610, 41), kPersoana));
        QVERIFY(!aproape(img.pixel(610, 70), kPersoana));

        d.filtru = u"persoana"_s;
        z.b->seteaza(d);
        img = z.poza();
        const QRgb zona = ui::kZona().rgba();
        QVERIFY(aproape(img.pixel(500, 60), zona));
        QVERIFY(aproape(img.pixel(150, 60), zona));
        QVERIFY(aproape(img.pixel(350, 60), zona));
        QVERIFY(aproape(img.pixel(610, 34), kPersoana));    // the whole track, 31 … 44
        QVERIFY(aproape(img.pixel(610, 41), kPersoana));
        QVERIFY(aproape(img.pixel(610, 70), kPersoana));    // and the stripe 68 … 72
        QVERIFY(aproape(img.pixel(610, 60), zona));
    }

    void latimiMinime()
    {
        Bara z;
        LinieTimp::Date d = ziua();
        d.segmenteAfisate = lista<Interval>({});
        // One second each; x 200 for the detection, 300 for the kept interval, 400 for the
        // cloud recording of one second, 500 … 505 for a cloud recording of 500 s.
        d.detectii = lista<Fragment>({fr(20000, 20001, u"persoana"_s)});
        d.marcaje = lista<ElementMarcaj>({Marcaj {30000, 30001, stareSalvat, 1, {}},
                                          SegmentCloud {40000, 40001, felCloud, u"a"_s},
                                          SegmentCloud {50000, 50500, felCloud, u"b"_s}});
        z.b->seteaza(d);
        const QImage img = z.poza();
        QCOMPARE(coloane(img, 34, kPersoana), 2);
        QCOMPARE(coloane(img, 60, kVerde), 6);
        int prima = -1, ultima = -1;
        QCOMPARE(coloane(img, 77, 0xFF0D9488, &prima, &ultima), 5);
        QCOMPARE(prima, 500);
        QCOMPARE(ultima, 504);
    }

    void marcajStersSiBlocat()
    {
        Bara z;
        LinieTimp::Date d = ziua();
        d.marcaje = lista<ElementMarcaj>({Marcaj {20000, 23000, stareSters, 1, {}},    // x 200 … 230
                                          Marcaj {30000, 33000, stareBlocat, 2, {}}}); // x 300 … 330
        z.b->seteaza(d);
        const QImage img = z.poza();
        // Deleted: the card, a faint red fill and strong red lines, no blue of the segments.
        bool linie = false, fond = false;
        for (int x = 202; x < 228; ++x) {
            const QRgb p = img.pixel(x, 60);
            QVERIFY(!aproape(p, kAlbastru));
            linie |= qRed(p) > 110 && qRed(p) > qBlue(p) + 60;
            fond |= qRed(p) > qBlue(p) + 5 && qRed(p) < 60;
        }
        QVERIFY(linie);
        QVERIFY(fond);
        // Locked: near black with a lighter outline.
        QVERIFY(aproape(img.pixel(315, 60), 0xFF111111, 3));
        QVERIFY(qRed(img.pixel(300, 60)) > 0x30);
        QVERIFY(qRed(img.pixel(315, 46)) > 0x30);
    }

    void placute()
    {
        Bara z;
        LinieTimp::Date d = ziua();
        d.filtru = u"vehicul"_s;
        // Middles at x 200 and 201: the second, long label would overlap and is left out.
        d.detectii = lista<Fragment>({fr(19990, 20010, u"vehicul"_s, {u"B 1"_s}),
                                      fr(20090, 20110, u"vehicul"_s, {u"B 101 OST"_s, u"CJ 08 RTE"_s, u"B 101 OST"_s}),
                                      fr(30000, 30010, u"persoana"_s, {u"X"_s})});
        z.b->seteaza(d);
        QImage img = z.poza();
        int prima = -1, ultima = -1;
        QVERIFY(coloane(img, 30, kVehicul, &prima, &ultima) > 10);
        QVERIFY2(prima > 170 && ultima < 230, qPrintable(u"%1 %2"_s.arg(prima).arg(ultima)));

        // Near the right edge: pushed left, inside the bar.
        d.detectii = lista<Fragment>({fr(86300, 86400, u"vehicul"_s, {u"B 101 OST"_s})});
        z.b->seteaza(d);
        img = z.poza();
        QVERIFY(coloane(img, 30, kVehicul, &prima, &ultima) > 30);
        QVERIFY(ultima >= 860 && ultima <= 863);
        QVERIFY(aproape(img.pixel(862, 37), kVehicul) || qRed(img.pixel(862, 37)) > 200);

        // A bar narrower than a label: no pill.
        Bara ingusta(20);
        LinieTimp::Date e = d;
        e.detectii = lista<Fragment>({fr(43190, 43210, u"vehicul"_s, {u"B 101 OST"_s})});
        ingusta.b->seteaza(e);
        QCOMPARE(coloane(ingusta.poza(), 30, kVehicul), 0);
    }

    void paletaIntunecata()
    {
        ui::temaIntunecata = false;
        Bara z;
        z.b->seteaza(ziua());
        QVERIFY(aproape(z.poza().pixel(5, 5), 0xFFFFFFFF, 0));
        z.b->setPaleta(LinieTimp::Paleta::Intunecata);
        QVERIFY(aproape(z.poza().pixel(5, 5), 0xFF10131A, 0));
        QVERIFY(!ui::temaIntunecata);  // the theme itself is left as it was
    }

    void regulaRedesenarii()
    {
        Bara z;
        LinieTimp::Date d = ziua();
        d.detectii = lista<Fragment>({fr(1000, 1010, u"miscare"_s)});
        d.goluri = lista<Interval>({{100, 200}});
        d.segmenteAfisate = lista<Interval>({{0, 86399}});
        z.b->seteaza(d);
        z.poza();
        const auto pasi = std::vector<std::pair<const char*, std::function<void(LinieTimp::Date&)>>> {
            {"aceleași intrări", [](LinieTimp::Date&) {}},
            {"aceleași liste, alte apeluri", [](LinieTimp::Date& x) { x.laGata = [] {}; }},
            {"goluri: alt obiect, aceeași lungime", [](LinieTimp::Date& x) { x.goluri = lista<Interval>({{300, 400}}); }},
        };
        for (const auto& [nume, schimba] : pasi) {
            const quint64 inainte = z.b->desenari();
            schimba(d);
            z.b->seteaza(d);
            z.poza();
            QVERIFY2(z.b->desenari() == inainte, nume);
        }
        const auto altii = std::vector<std::pair<const char*, std::function<void(LinieTimp::Date&)>>> {
            {"detecții: alt obiect", [](LinieTimp::Date& x) { x.detectii = lista<Fragment>(*x.detectii); }},
            {"segmente: alt obiect", [](LinieTimp::Date& x) { x.segmenteAfisate = lista<Interval>({{0, 86399}}); }},
            {"goluri: altă lungime", [](LinieTimp::Date& x) { x.goluri = lista<Interval>({}); }},
            {"secunda", [](LinieTimp::Date& x) { x.secunda += 1; }},
            {"filtrul", [](LinieTimp::Date& x) { x.filtru = u"miscare"_s; }},
            {"vizibil", [](LinieTimp::Date& x) { x.vizibil = 600; }},
        };
        for (const auto& [nume, schimba] : altii) {
            const quint64 inainte = z.b->desenari();
            schimba(d);
            z.b->seteaza(d);
            z.poza();
            z.poza();
            QVERIFY2(z.b->desenari() == inainte + 1, nume);
        }
    }

    void gesturi()
    {
        Bara z(1000);
        QVERIFY(QTest::qWaitForWindowExposed(&z.fereastra));
        QList<QString> jurnal;
        LinieTimp::Date d;
        d.secunda = 5000;
        d.vizibil = 1000;  // one second per pixel
        d.ultimaSecunda = 5050;
        d.laInceput = [&] { jurnal.append(u"inceput"_s); };
        d.laMutare = [&](int s) { jurnal.append(u"mutare %1"_s.arg(s)); };
        d.laGata = [&] { jurnal.append(u"gata"_s); };
        d.laZoom = [&](double v) { jurnal.append(u"zoom %1"_s.arg(v)); };
        d.laAtingere = [&](int s) { jurnal.append(u"atingere %1"_s.arg(s)); };
        z.b->seteaza(d);

        // Taps: on the labels nothing; below them the second, unclamped (past ultimaSecunda).
        QTest::mouseClick(z.b, Qt::LeftButton, {}, QPoint(700, 10));
        QCOMPARE(jurnal, QStringList {});
        QTest::mouseClick(z.b, Qt::LeftButton, {}, QPoint(700, 50));
        QCOMPARE(jurnal, QStringList {u"atingere 5200"_s});

        // Dragging right goes back in time; far right clamps at 0 … here at ultimaSecunda.
        jurnal.clear();
        QTest::mousePress(z.b, Qt::LeftButton, {}, QPoint(500, 50));
        QTest::mouseMove(z.b, QPoint(530, 50));
        QTest::mouseMove(z.b, QPoint(600, 50));
        QTest::mouseMove(z.b, QPoint(300, 50));
        QTest::mouseRelease(z.b, Qt::LeftButton, {}, QPoint(300, 50));
        QCOMPARE(jurnal, (QStringList {u"inceput"_s, u"mutare 4970"_s, u"mutare 4900"_s, u"mutare 5050"_s, u"gata"_s}));

        // A pinch: scale 1 changes no span but its focal movement still moves; scale 2 halves.
        jurnal.clear();
        const QPointingDevice* dev = QPointingDevice::primaryPointingDevice();
        auto nativ = [&](Qt::NativeGestureType t, double x, double valoare) {
            QNativeGestureEvent e(t, dev, 2, QPointF(x, 50), QPointF(x, 50), z.b->mapToGlobal(QPointF(x, 50)), valoare,
                                  QPointF());
            QApplication::sendEvent(z.b, &e);
        };
        nativ(Qt::BeginNativeGesture, 500, 0);
        nativ(Qt::ZoomNativeGesture, 480, 0);
        nativ(Qt::ZoomNativeGesture, 480, 1);
        nativ(Qt::EndNativeGesture, 480, 0);
        QCOMPARE(jurnal, (QStringList {u"inceput"_s, u"mutare 5020"_s, u"zoom 500"_s, u"mutare 5020"_s, u"gata"_s}));

        // Touch: one finger drags; a second one pinches (spread to twice the distance halves
        // the span) and its focal point moves the position; a short touch is a tap.
        jurnal.clear();
        static QPointingDevice* ecran = QTest::createTouchDevice();
        QTest::touchEvent(z.b, ecran).press(0, QPoint(500, 50));
        QTest::touchEvent(z.b, ecran).move(0, QPoint(520, 50));
        QTest::touchEvent(z.b, ecran).move(0, QPoint(520, 50)).press(1, QPoint(560, 50));
        QTest::touchEvent(z.b, ecran).move(0, QPoint(500, 50)).move(1, QPoint(580, 50));
        QTest::touchEvent(z.b, ecran).release(0, QPoint(500, 50)).release(1, QPoint(580, 50));
        QCOMPARE(jurnal, (QStringList {u"inceput"_s, u"mutare 4980"_s, u"mutare 4980"_s, u"zoom 500"_s, u"mutare 4980"_s,
                                       u"gata"_s}));
        jurnal.clear();
        QTest::touchEvent(z.b, ecran).press(0, QPoint(400, 60));
        QTest::touchEvent(z.b, ecran).release(0, QPoint(400, 60));
        QCOMPARE(jurnal, QStringList {u"atingere 4900"_s});

        // Ctrl+wheel: a notch forward divides by 1.25, back multiplies, within [30, 86400].
        const auto roata = [&](int delta, Qt::KeyboardModifiers mod) {
            QWheelEvent e(QPointF(500, 50), z.b->mapToGlobal(QPointF(500, 50)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          mod, Qt::NoScrollPhase, false);
            QApplication::sendEvent(z.b, &e);
            return e.isAccepted();
        };
        jurnal.clear();
        QVERIFY(roata(120, Qt::ControlModifier));
        QCOMPARE(jurnal, (QStringList {u"inceput"_s, u"zoom 800"_s, u"gata"_s}));
        d.vizibil = 86400;
        z.b->seteaza(d);
        jurnal.clear();
        roata(-120, Qt::ControlModifier);
        QCOMPARE(jurnal, (QStringList {u"inceput"_s, u"zoom 86400"_s, u"gata"_s}));
        d.vizibil = 32;
        z.b->seteaza(d);
        jurnal.clear();
        roata(240, Qt::ControlModifier);
        QCOMPARE(jurnal, (QStringList {u"inceput"_s, u"zoom 30"_s, u"gata"_s}));
        // A plain wheel is the page's.
        jurnal.clear();
        QVERIFY(!roata(120, Qt::NoModifier));
        QCOMPARE(jurnal, QStringList {});

        // Without a width (during layout): only the background, no report of any gesture.
        z.b->setGeometry(0, 0, 0, LinieTimp::kInaltime);
        jurnal.clear();
        QTest::mouseClick(z.b, Qt::LeftButton, {}, QPoint(0, 50));
        QTest::mousePress(z.b, Qt::LeftButton, {}, QPoint(0, 50));
        QTest::mouseMove(z.b, QPoint(40, 50));
        QTest::mouseRelease(z.b, Qt::LeftButton, {}, QPoint(40, 50));
        nativ(Qt::BeginNativeGesture, 0, 0);
        nativ(Qt::ZoomNativeGesture, 0, 1);
        nativ(Qt::EndNativeGesture, 0, 0);
        roata(120, Qt::ControlModifier);
        QCOMPARE(jurnal, QStringList {});
        QVERIFY(!z.b->grab().isNull() || z.b->width() == 0);

        // Without laAtingere a tap is not recognised.
        z.b->setGeometry(0, 0, 1000, LinieTimp::kInaltime);
        d.laAtingere = nullptr;
        z.b->seteaza(d);
        QTest::mouseClick(z.b, Qt::LeftButton, {}, QPoint(700, 50));
        QCOMPARE(jurnal, QStringList {});
    }
};

QTEST_MAIN(TestLinieTimp)
#include "test_linie_timp.moc"
