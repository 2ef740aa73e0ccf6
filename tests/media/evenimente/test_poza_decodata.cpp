// An event's photo from the scripted backend, fetched and decoded at the size it is shown:
// hostile pictures (a small JPEG of 5000 × 5000 pixels, headers that declare absurd sizes,
// bodies that are no picture, bodies above the cap) are decoded off the UI thread at the target
// size or refused, and the UI thread never works 50 ms without a break meanwhile; a face cut out
// of a JPEG with a known box, its edges checked by pixels (rounded, oval, no usable box).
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
    // A 400 × 300 grey JPEG with a red 80 × 60 square at (160, 120): the box (0.4, 0.4, 0.2,
    // 0.2) widened by 35 % on each side is 136 × 102, made square (136) around the box's
    // centre (200, 150): x 132 … 268, y 82 … 218. In a 68-pixel cut (scale 0.5) the red spans
    // 14 … 54 across and 19 … 49 down; outside it grey; the corners are clear when rounded or
    // oval. Without a usable box the whole photo is fitted: grey bands of 8.5 pixels above and
    // below, nothing at the top edge.
    void fataDecupata_data()
    {
        QTest::addColumn<QJsonObject>("cutie");
        QTest::addColumn<bool>("oval");
        QTest::addColumn<QList<QPoint>>("rosu");
        QTest::addColumn<QList<QPoint>>("gri");
        QTest::addColumn<QList<QPoint>>("gol");
        const QJsonObject cutie {{"x", 0.4}, {"y", 0.4}, {"width", 0.2}, {"height", 0.2}};
        QTest::newRow("colturi rotunjite") << cutie << false
                                           << QList<QPoint> {{16, 21}, {52, 21}, {16, 47}, {52, 47}, {34, 34}}
                                           << QList<QPoint> {{11, 34}, {57, 34}, {34, 16}, {34, 52}, {5, 34}}
                                           << QList<QPoint> {{0, 0}, {67, 0}, {0, 67}, {67, 67}};
        QTest::newRow("oval") << cutie << true << QList<QPoint> {{34, 34}, {16, 34}, {52, 34}}
                              << QList<QPoint> {{34, 5}, {34, 62}} << QList<QPoint> {{3, 3}, {64, 3}, {3, 64}, {64, 64}};
        QTest::newRow("fara cutie") << QJsonObject {{"x", "0.4"}, {"y", 0.4}, {"width", 0.2}, {"height", 0.2}} << false
                                    << QList<QPoint> {{34, 34}} << QList<QPoint> {{8, 20}, {60, 20}}
                                    << QList<QPoint> {{34, 1}, {34, 66}};
        QTest::newRow("latime zero") << QJsonObject {{"x", 0.4}, {"y", 0.4}, {"width", 0}, {"height", 0.2}} << false
                                     << QList<QPoint> {{34, 34}} << QList<QPoint> {{8, 20}} << QList<QPoint> {{34, 1}};
    }
    void fataDecupata()
    {
        QFETCH(QJsonObject, cutie);
        QFETCH(bool, oval);
        QFETCH(QList<QPoint>, rosu);
        QFETCH(QList<QPoint>, gri);
        QFETCH(QList<QPoint>, gol);
        QImage sursa(400, 300, QImage::Format_RGB32);
        sursa.fill(QColor(128, 128, 128));
        QPainter(&sursa).fillRect(QRect(160, 120, 80, 60), QColor(220, 20, 20));
        QByteArray date;
        QBuffer b(&date);
        b.open(QIODevice::WriteOnly);
        QVERIFY(sursa.save(&b, "JPG", 95));
        const QImage poza = poze::decodeaza(date, {400, 300}, poze::Potrivire::Incape);
        QCOMPARE(poza.size(), QSize(400, 300));
        const QImage f = FataDecupata::decupeaza(poza, cutie, 68, oval);
        QCOMPARE(f.size(), QSize(68, 68));
        const auto este = [&](QPoint p, QColor c) {
            const QColor v = f.pixelColor(p);
            return v.alpha() > 240 && qAbs(v.red() - c.red()) < 30 && qAbs(v.green() - c.green()) < 30
                && qAbs(v.blue() - c.blue()) < 30;
        };
        for (const QPoint& p : rosu)
            QVERIFY2(este(p, QColor(220, 20, 20)), qPrintable(u"roșu la %1,%2"_s.arg(p.x()).arg(p.y())));
        for (const QPoint& p : gri)
            QVERIFY2(este(p, QColor(128, 128, 128)), qPrintable(u"gri la %1,%2"_s.arg(p.x()).arg(p.y())));
        for (const QPoint& p : gol)
            QVERIFY2(f.pixelColor(p).alpha() < 40, qPrintable(u"gol la %1,%2"_s.arg(p.x()).arg(p.y())));
        QVERIFY(FataDecupata::decupeaza(QImage(), cutie, 68, oval).isNull());
    }
};

QTEST_MAIN(TestPozaDecodata)
#include "test_poza_decodata.moc"
