// An event's photo from the scripted backend, fetched and decoded at the size it is shown:
// hostile pictures (a small JPEG of 5000 × 5000 pixels, headers that declare absurd sizes,
// bodies that are no picture, bodies above the cap) are decoded off the UI thread at the target
// size or refused, and the UI thread never works 50 ms without a break meanwhile; a face cut out
// of a photo whose colours tell each pixel's place, its corners checked (margins, the whole
// photo, no usable box, a box at or past the edge, oval).
#include "backend_test.h"
#include "media/evenimente/fata_decupata.h"
#include "media/evenimente/poza_decodata.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/setari.h"
#include "puls_ui.h"
#include "sub_sanitizer.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <QCoroTask>

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

// A picture of `marime` with a gradient and a few shapes, as a JPEG.
QByteArray jpeg(QSize marime, int calitate = 60)
{
    QImage img(marime, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, marime.width(), marime.height());
    g.setColorAt(0, Qt::darkBlue);
    g.setColorAt(1, Qt::darkGreen);
    p.fillRect(img.rect(), g);
    p.setBrush(Qt::yellow);
    p.drawEllipse(QRect(QPoint(marime.width() / 4, marime.height() / 4), marime / 2));
    p.end();
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG", calitate);
    return b;
}

// `j` with its frame header (SOF0) declaring `latime` × `inaltime` pixels.
QByteArray declarat(QByteArray j, quint16 latime, quint16 inaltime)
{
    const qsizetype sof = j.indexOf("\xFF\xC0");
    if (sof < 0)
        return {};
    j[sof + 5] = char(inaltime >> 8);
    j[sof + 6] = char(inaltime & 0xFF);
    j[sof + 7] = char(latime >> 8);
    j[sof + 8] = char(latime & 0xFF);
    return j;
}

} // namespace

class TestPozaDecodata : public QObject {
    Q_OBJECT

    BackendTest backend_;
    QTemporaryDir dosar_;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dosar_.isValid());
        QVERIFY(backend_.porneste());
        Setari::seteaza(u"backend/domeniu"_s, u"ostrel.test"_s);
        Setari::seteaza(u"backend/radacini"_s, BackendTest::certificat(u"ca_a.pem"_s));
        PinOstrel::reseteaza();
        // One ordinary photo first: what the first fetch sets up once (the trust, the first
        // connection, the picture plugins, the worker threads) is not what the rows measure.
        const QString fisier = dosar_.filePath(u"obisnuita.jpg"_s);
        QFile f(fisier);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.write(jpeg({640, 360})) > 0);
        f.close();
        QVERIFY(backend_.regula({{"cale", "/poza"}, {"metoda", "GET"}, {"fisier", fisier}, {"tip", "image/jpeg"}}));
        QVERIFY(!QCoro::waitFor(poze::aduce(backend_.adresa(u"/poza"_s), {440, 260}, poze::Potrivire::Incape, 20s)).isNull());
    }
    void init() { QVERIFY(backend_.goleste()); }

    void pozeOstile_data()
    {
        QTest::addColumn<QByteArray>("corp");
        QTest::addColumn<int>("potrivire");
        QTest::addColumn<QSize>("asteptat"); // invalid: refused (a null image)
        const int acopera = int(poze::Potrivire::Acopera), incape = int(poze::Potrivire::Incape);
        const QByteArray mare = jpeg({5000, 5000});
        QTest::newRow("JPEG mic de 5000 × 5000, încăput") << mare << incape << QSize(260, 260);
        QTest::newRow("JPEG mic de 5000 × 5000, acoperit") << mare << acopera << QSize(440, 260);
        QTest::newRow("JPEG obișnuit de 640 × 360") << jpeg({640, 360}) << incape << QSize(440, 247);
        QTest::newRow("JPEG care declară 60000 × 60000") << declarat(jpeg({64, 64}), 60000, 60000) << acopera << QSize();
        QTest::newRow("JPEG care declară 20000 × 8") << declarat(jpeg({64, 64}), 20000, 8) << incape << QSize();
        QTest::newRow("antet PPM de 20000 × 20000") << QByteArray("P6\n20000 20000\n255\n") + QByteArray(4096, '\x7f')
                                                    << incape << QSize();
        QTest::newRow("antet PPM cu o latură de 17000") << QByteArray("P6\n17000 8\n255\n") + QByteArray(4096, '\x7f')
                                                        << incape << QSize();
        QTest::newRow("antet PPM de 9000 × 8000 (72 MP)") << QByteArray("P6\n9000 8000\n255\n") + QByteArray(4096, '\x7f')
                                                          << acopera << QSize();
        QTest::newRow("nu e o poză") << QByteArray(4096, 'x') << incape << QSize();
        QTest::newRow("JPEG tăiat") << mare.left(200) << incape << QSize();
        QTest::newRow("peste plafon") << QByteArray("\xFF\xD8\xFF") + QByteArray(9 * 1024 * 1024, 'x') << incape << QSize();
    }
    void pozeOstile()
    {
        QFETCH(QByteArray, corp);
        QFETCH(int, potrivire);
        QFETCH(QSize, asteptat);
        QVERIFY(!corp.isEmpty());
        const QString fisier = dosar_.filePath(u"poza.bin"_s);
        QFile f(fisier);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(corp), qint64(corp.size()));
        f.close();
        QVERIFY(backend_.regula({{"cale", "/poza"}, {"metoda", "GET"}, {"fisier", fisier}, {"tip", "image/jpeg"}}));
        // A body that does not start as a JPEG never passes the fetch: its decoding is tried
        // directly.
        if (!corp.startsWith("\xFF\xD8")) {
            const QImage img = poze::decodeaza(corp, {440, 260}, poze::Potrivire(potrivire));
            QCOMPARE(img.isNull() ? QSize() : img.size(), asteptat);
            return;
        }
        // The UI thread's longest stretch, in CPU time: a loaded machine can stretch one turn
        // past the bound now and then, decoding on the UI thread does it every time; the bound
        // must hold in one of three tries.
        std::chrono::milliseconds celMaiBun = std::chrono::hours(1);
        for (int incercare = 0; incercare < 3 && celMaiBun >= 50ms; ++incercare) {
            PulsUi puls;
            const QImage img = QCoro::waitFor(poze::aduce(backend_.adresa(u"/poza"_s), {440, 260}, poze::Potrivire(potrivire), 20s));
            celMaiBun = std::min(celMaiBun, puls.maxim());
            QCOMPARE(img.isNull() ? QSize() : img.size(), asteptat);
            if (subSanitizer::adresa())
                break;
        }
        if (!subSanitizer::adresa())
            QVERIFY2(celMaiBun < 50ms, qPrintable(u"%1 ms"_s.arg(celMaiBun.count())));
    }

    void marimi()
    {
        QVERIFY(poze::marimeAcceptata({3840, 2160}));
        QVERIFY(poze::marimeAcceptata({16384, 3906}));
        QVERIFY(!poze::marimeAcceptata({16385, 10}));
        QVERIFY(!poze::marimeAcceptata({8001, 8000}));
        QVERIFY(!poze::marimeAcceptata({0, 10}));
    }
    // A 400 × 400 photo whose colour tells where each pixel is (red: across, green: down, as
    // fractions of 255): the cut's corner pixels say which region of the photo it shows. The
    // box (0.4, 0.3, 0.2, 0.2) with its 35 % margins shows 0.33–0.67 across and 0.23–0.57 down;
    // the whole photo (0, 0, 1, 1) fills it, and so it does for a box of `width` 0, of a
    // `width` in text, or with `y` missing. A box beyond the right edge (left clamped to 0.95)
    // still shows the last 5 % of the photo, never nothing. Oval: clear corners.
    void fataDecupata_data()
    {
        QTest::addColumn<QJsonObject>("cutie");
        QTest::addColumn<bool>("oval");
        QTest::addColumn<QPointF>("stangaSus");
        QTest::addColumn<QPointF>("dreaptaJos");
        const auto c = [](QJsonValue x, QJsonValue y, QJsonValue w, QJsonValue h) {
            QJsonObject o {{"x", x}, {"width", w}, {"height", h}};
            if (!y.isUndefined())
                o.insert(u"y"_s, y);
            return o;
        };
        QTest::newRow("cutie cu margini") << c(0.4, 0.3, 0.2, 0.2) << false << QPointF(0.33, 0.23) << QPointF(0.67, 0.57);
        QTest::newRow("toată poza") << c(0, 0, 1, 1) << false << QPointF(0, 0) << QPointF(1, 1);
        QTest::newRow("lățime zero") << c(0.4, 0.3, 0, 0.2) << false << QPointF(0, 0) << QPointF(1, 1);
        QTest::newRow("lățime text") << c(0.4, 0.3, u"0.2"_s, 0.2) << false << QPointF(0, 0) << QPointF(1, 1);
        QTest::newRow("fără y") << c(0.4, QJsonValue::Undefined, 0.2, 0.2) << false << QPointF(0, 0) << QPointF(1, 1);
        QTest::newRow("la marginea dreaptă") << c(0.99, 0.5, 0.02, 0.02) << false << QPointF(0.95, 0.493)
                                             << QPointF(1, 0.543);
        QTest::newRow("dincolo de poză") << c(1.5, 1.5, 0.2, 0.2) << false << QPointF(0.95, 0.95) << QPointF(1, 1);
        QTest::newRow("oval") << c(0.4, 0.3, 0.2, 0.2) << true << QPointF(-1, -1) << QPointF(-1, -1);
    }
    void fataDecupata()
    {
        QFETCH(QJsonObject, cutie);
        QFETCH(bool, oval);
        QFETCH(QPointF, stangaSus);
        QFETCH(QPointF, dreaptaJos);
        constexpr int n = 400, latura = 100;
        QImage sursa(n, n, QImage::Format_RGB32);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                sursa.setPixel(x, y, qRgb(x * 255 / (n - 1), y * 255 / (n - 1), 0));
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        QVERIFY(sursa.save(&b, "PNG"));
        const QImage poza = poze::decodeaza(png, {n, n}, poze::Potrivire::Incape);
        QCOMPARE(poza.size(), QSize(n, n));
        const QImage f = FataDecupata::decupeaza(poza, cutie, latura, oval);
        QCOMPARE(f.size(), QSize(latura, latura));
        const QColor mijloc = f.pixelColor(latura / 2, latura / 2);
        QCOMPARE(mijloc.alpha(), 255);
        if (oval) {
            QVERIFY(f.pixelColor(0, 0).alpha() < 40);
            QVERIFY(f.pixelColor(latura - 1, latura - 1).alpha() < 40);
            return;
        }
        const auto unde = [&](QPoint p) {
            const QColor v = f.pixelColor(p);
            return QPointF(v.red() / 255.0, v.green() / 255.0);
        };
        const auto aproape = [](QPointF a, QPointF e) { return qAbs(a.x() - e.x()) < 0.02 && qAbs(a.y() - e.y()) < 0.02; };
        const QPointF ss = unde({0, 0}), dj = unde({latura - 1, latura - 1});
        QVERIFY2(aproape(ss, stangaSus), qPrintable(u"stânga sus %1,%2"_s.arg(ss.x()).arg(ss.y())));
        QVERIFY2(aproape(dj, dreaptaJos), qPrintable(u"dreapta jos %1,%2"_s.arg(dj.x()).arg(dj.y())));
        QVERIFY(FataDecupata::decupeaza(QImage(), cutie, latura, oval).isNull());
    }
};

QTEST_MAIN(TestPozaDecodata)
#include "test_poza_decodata.moc"
