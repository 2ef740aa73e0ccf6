// The recordings page's timeline strip on a small fixture: pixel samples of what it paints
// (spans and gaps, a row without reported spans, the 3 px minimum of a detection, the future
// shade, the play head, the class filter, overlapping plate labels) and its gestures (a tap on
// a name, a tap on the track, a drag, touchpad wheel steps, a horizontal scroll, a strip with
// no track).
#include "desktop/inregistrari/linie_pc.h"
#include "desktop/tema_pc.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The fixture's area is 770 px wide: a 600 px track showing 1 h from 00:00, 6 s a pixel.
constexpr int kLatime = 770 + PictorTimp_::kStanga + PictorTimp_::kDreapta;

// A pixel of the painted area, in its own coordinates (x from the area's left, y from its top).
QColor pixel(const QImage& img, int x, int y)
{
    return img.pixelColor(x + PictorTimp_::kStanga, y + PictorTimp_::kSus);
}

// The top of row i.
constexpr int rand(int i) { return PictorTimp_::kAntet + PictorTimp_::kRand * i; }

bool aproape(QColor a, QColor b, int abatere = 6)
{
    return std::abs(a.red() - b.red()) <= abatere && std::abs(a.green() - b.green()) <= abatere
        && std::abs(a.blue() - b.blue()) <= abatere;
}

QColor amestec(QColor sus, double alfa, QColor jos)
{
    return QColor::fromRgbF(sus.redF() * alfa + jos.redF() * (1 - alfa), sus.greenF() * alfa + jos.greenF() * (1 - alfa),
                            sus.blueF() * alfa + jos.blueF() * (1 - alfa));
}

const QColor kPista = QColor::fromRgba(0xFF141B27);
const QColor kFundal = QColor::fromRgba(0xFF0D121B);
const QColor kAlbastru = amestec(QColor::fromRgba(0xFF2563EB), 0.85, kPista);

QList<RandTimp> randuri(bool douaPlacute = true)
{
    return {
        {u"Intrare principală"_s, QList<inregistrari::Interval> {{2400, 3600}, {0, 1200}},
         {FragmentPC::fa(3000, 3001, u"persoana"_s)}},
        {u"Curte <b>spate</b>"_s, std::nullopt, {}},
        {u"Parcare"_s, QList<inregistrari::Interval> {},
         {FragmentPC::fa(1000, 1100, u"vehicul"_s, {u"B 123 ABC"_s, u"B 123 ABC"_s}),
          FragmentPC::fa(1010, 1110, u"vehicul"_s,
                         douaPlacute ? QStringList {u"CJ 45 XYZ"_s, u"B 999 ZZZ"_s} : QStringList {})}},
    };
}

std::unique_ptr<PictorTimp_> fasie(int latime = kLatime)
{
    auto s = std::make_unique<PictorTimp_>();
    s->seteazaRanduri(randuri());
    s->seteazaFereastra(1, 0);
    s->seteazaSecunda(2100); // x 520
    s->seteazaLimita(3300);  // x 720
    s->resize(latime, s->sizeHint().height());
    return s;
}

void mouse(QWidget* w, QEvent::Type tip, QPointF p)
{
    const Qt::MouseButtons apasate = tip == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(tip, p, w->mapToGlobal(p), Qt::LeftButton, apasate, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void rotita(QWidget* w, QPointF p, QPoint unghi)
{
    QWheelEvent e(p, w->mapToGlobal(p), QPoint(), unghi, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

// A point of the area in the widget's coordinates.
QPointF in(double x, double y) { return {x + PictorTimp_::kStanga, y + PictorTimp_::kSus}; }

} // namespace

class TestLiniePC : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pixeli()
    {
        auto s = fasie();
        const QImage img = s->grab().toImage();
        const QColor persoana = P::clasa(u"persoana"_s);
        struct Caz {
            const char* nume;
            int x, y;
            QColor asteptat;
        };
        const QList<Caz> cazuri {
            {"segment", 320, rand(0) + 15, kAlbastru},
            {"gol între segmente", 420, rand(0) + 15, kPista},
            {"fără segmente raportate: albastru până la limită", 700, rand(1) + 15, kAlbastru},
            {"fără segmente raportate: nimic după limită", 750, rand(1) + 15, kPista},
            // The future is shaded under the rows, so it shows between their tracks.
            {"viitorul umbrit", 750, rand(1) + 1, amestec(Qt::black, 0x55 / 255.0, kFundal)},
            {"trecutul neumbrit", 700, rand(1) + 1, kFundal},
            {"o detecție de 1 s: primul din 3 px", 670, rand(0) + 15, persoana},
            {"o detecție de 1 s: al treilea din 3 px", 672, rand(0) + 15, persoana},
            {"după detecție: segmentul", 674, rand(0) + 15, kAlbastru},
            {"capul de redare, între rânduri", 519, rand(1) + 2, Qt::white},
            {"capul de redare, pe pistă", 520, rand(1) + 15, Qt::white},
            {"fundalul coloanei numelor", 165, rand(2) + 2, kFundal},
        };
        for (const auto& c : cazuri)
            QVERIFY2(aproape(pixel(img, c.x, c.y), c.asteptat),
                     qPrintable(u"%1: %2"_s.arg(QString::fromUtf8(c.nume), pixel(img, c.x, c.y).name())));

        // With a class filter no spans are drawn, the filter's detections are.
        s->seteazaFiltru(u"persoana"_s);
        const QImage filtrat = s->grab().toImage();
        QVERIFY(aproape(pixel(filtrat, 320, rand(0) + 15), kPista));
        QVERIFY(aproape(pixel(filtrat, 700, rand(1) + 15), kPista));
        QVERIFY(aproape(pixel(filtrat, 671, rand(0) + 15), persoana));
    }

    void placuteSuprapuse()
    {
        // Of two overlapping labels only the earlier is drawn: the strip looks the same as
        // when the later interval has no plates at all.
        auto cuDoua = fasie();
        cuDoua->seteazaFiltru(u"vehicul"_s);
        auto cuUna = fasie();
        cuUna->seteazaRanduri(randuri(false));
        cuUna->seteazaFiltru(u"vehicul"_s);
        const QImage a = cuDoua->grab().toImage(), b = cuUna->grab().toImage();
        QCOMPARE(a, b);
        // And the earlier label is there: white text on the vehicle pill.
        int albi = 0;
        for (int x = 170; x < 500; ++x)
            for (int y = rand(2) + 6; y < rand(2) + 21; ++y)
                albi += pixel(a, x, y).lightness() > 200;
        QVERIFY2(albi > 10, qPrintable(QString::number(albi)));
    }

    void gesturi()
    {
        auto s = fasie();
        QSignalSpy sari(s.get(), &PictorTimp_::sari);
        QSignalSpy fereastra(s.get(), &PictorTimp_::fereastraCeruta);
        QCOMPARE(s->cursor().shape(), Qt::PointingHandCursor);

        // A tap on a name: nothing.
        mouse(s.get(), QEvent::MouseButtonPress, in(60, rand(0) + 15));
        mouse(s.get(), QEvent::MouseButtonRelease, in(60, rand(0) + 15));
        QCOMPARE(sari.size(), 0);

        // A tap that moves less than the drag distance seeks to the second under the release.
        const int d = QApplication::startDragDistance();
        mouse(s.get(), QEvent::MouseButtonPress, in(470, rand(1) + 15));
        mouse(s.get(), QEvent::MouseMove, in(470 + d - 1, rand(1) + 15));
        mouse(s.get(), QEvent::MouseButtonRelease, in(470 + d - 1, rand(1) + 15));
        QCOMPARE(sari.size(), 1);
        QCOMPARE(sari.takeFirst().at(0).toInt(), 1800 + (d - 1) * 6);
        QCOMPARE(fereastra.size(), 0);

        // A drag 100 px to the left moves the window 10 min later, not the position.
        mouse(s.get(), QEvent::MouseButtonPress, in(470, rand(1) + 15));
        mouse(s.get(), QEvent::MouseMove, in(420, rand(1) + 15));
        mouse(s.get(), QEvent::MouseMove, in(370, rand(1) + 15));
        mouse(s.get(), QEvent::MouseButtonRelease, in(370, rand(1) + 15));
        QCOMPARE(sari.size(), 0);
        QVERIFY(!fereastra.isEmpty());
        QCOMPARE(fereastra.last().at(0).toInt(), 1);
        QCOMPARE(fereastra.last().at(1).toDouble(), 600.0);
        fereastra.clear();

        // Touchpad steps of 4 units down: 29 make nothing, the 30th one notch (1 h → 6 h),
        // keeping 00:30 under the pointer within the bounds (the window starts at 0).
        for (int i = 0; i < 29; ++i)
            rotita(s.get(), in(470, rand(0) + 15), {0, -4});
        QCOMPARE(fereastra.size(), 0);
        rotita(s.get(), in(470, rand(0) + 15), {0, -4});
        QCOMPARE(fereastra.size(), 1);
        QCOMPARE(fereastra.last().at(0).toInt(), 6);
        QCOMPARE(fereastra.last().at(1).toDouble(), 0.0);
        fereastra.clear();

        // A purely horizontal scroll, and a notch up in the 1-hour window: nothing.
        rotita(s.get(), in(470, rand(0) + 15), {-120, 0});
        rotita(s.get(), in(470, rand(0) + 15), {0, 120});
        QCOMPARE(fereastra.size(), 0);
    }

    void faraPista()
    {
        // Narrower than the name column and its margins: no track, no reaction, no crash.
        for (const int latime : {0, 100, 170 + 28}) {
            auto s = fasie(latime);
            QSignalSpy sari(s.get(), &PictorTimp_::sari);
            QSignalSpy fereastra(s.get(), &PictorTimp_::fereastraCeruta);
            const QImage img = s->grab().toImage();
            Q_UNUSED(img);
            for (const double x : {0.0, 50.0, 180.0}) {
                mouse(s.get(), QEvent::MouseButtonPress, in(x, rand(0) + 15));
                mouse(s.get(), QEvent::MouseMove, in(x + 40, rand(0) + 15));
                mouse(s.get(), QEvent::MouseButtonRelease, in(x + 40, rand(0) + 15));
                mouse(s.get(), QEvent::MouseButtonPress, in(x, rand(0) + 15));
                mouse(s.get(), QEvent::MouseButtonRelease, in(x, rand(0) + 15));
                rotita(s.get(), in(x, rand(0) + 15), {0, -120});
            }
            QCOMPARE(sari.size(), 0);
            QCOMPARE(fereastra.size(), 0);
        }
    }
};

QTEST_MAIN(TestLiniePC)
#include "test_linie_pc.moc"
