// The stored picture of a camera on screen: the placeholder until the cache holds a picture,
// the picture after the cache's bump (fetched from the fake media service), the cover crop,
// the grey of an offline camera, an undecodable file, hiding from accessibility, and one
// decoding per bump however many views show pictures.
#include "media/live/imagine_miniatura.h"
#include "miniaturi_test.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QCoroTask>

using namespace std::chrono_literals;

namespace {

bool aproape(QRgb a, QColor b, int toleranta)
{
    return std::abs(qRed(a) - b.red()) <= toleranta && std::abs(qGreen(a) - b.green()) <= toleranta
        && std::abs(qBlue(a) - b.blue()) <= toleranta;
}

QString text(QRgb c) { return QStringLiteral("(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)); }

} // namespace

class TestMiniatura : public QObject {
    Q_OBJECT

    MiniaturiTest m_;
    MediaTest& media_ = m_.media;
    CeasTest& ceas_ = m_.ceas;

    void aduce(const QString& id) { m_.aduce(id); }

    // A picture put in the cache's folder by hand, as the cache would have written it.
    static void scrie(const QString& id, const QByteArray& octeti)
    {
        QVERIFY(QDir().mkpath(Miniaturi::director()));
        QFile f(Miniaturi::director() + u'/' + Miniaturi::_nume(id));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(octeti);
    }
    static QByteArray jpeg(const QImage& img)
    {
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "JPEG", 100);
        return b;
    }

    // A window with a black background around one thumbnail.
    struct Fereastra {
        std::unique_ptr<QWidget> w = std::make_unique<QWidget>();
        QPointer<ImagineMiniatura> m;
        QPointer<QLabel> inlocuitor;
        std::unique_ptr<QSignalSpy> incarcari;
        Fereastra(const QString& id, bool gri, QSize marime = QSize(160, 120))
        {
            w->setAutoFillBackground(true);
            QPalette p = w->palette();
            p.setColor(QPalette::Window, Qt::black);
            w->setPalette(p);
            inlocuitor = new QLabel(QStringLiteral("fără imagine"));
            m = new ImagineMiniatura(id, inlocuitor, gri, w.get());
            m->setGeometry(QRect(QPoint(0, 0), marime));
            incarcari = std::make_unique<QSignalSpy>(m.data(), &ImagineMiniatura::incarcata);
            w->resize(marime);
            w->show();
        }
        QImage captura() const { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    };

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_.porneste());
    }

    void init()
    {
        QCoro::waitFor(Miniaturi::i().sterge());
        QVERIFY(media_.goleste());
        ceas_.avanseaza(60s);
    }

    void inlocuitorApoiPoza()
    {
        Fereastra f(QStringLiteral("c1"), false);
        QTRY_COMPARE(f.incarcari->count(), 1);
        QVERIFY(!f.m->arataPoza());
        QVERIFY(f.inlocuitor->isVisible());
        QVERIFY(!QAccessible::queryAccessibleInterface(f.m)->state().invisible);

        aduce(QStringLiteral("c1"));
        QTRY_VERIFY(f.m->arataPoza());
        QVERIFY(!f.inlocuitor->isVisible());
        // The picture says nothing to accessibility tools.
        QVERIFY(QAccessible::queryAccessibleInterface(f.m)->state().invisible);
        // Not a plain colour: a frame of the camera's clip.
        const QImage c = f.captura();
        QVERIFY(c.pixel(20, 20) != c.pixel(140, 100) || c.pixel(80, 10) != c.pixel(80, 110));

        // A clearing takes every picture off the screen.
        QCoro::waitFor(Miniaturi::i().sterge());
        QTRY_VERIFY(!f.m->arataPoza());
        QVERIFY(f.inlocuitor->isVisible());
    }

    void gri_data()
    {
        QTest::addColumn<bool>("gri");
        QTest::addColumn<QColor>("asteptat");
        // (200, 100, 50): grey 0.33 × 350 ≈ 116, at 60 % over black ≈ 70.
        QTest::newRow("online") << false << QColor(200, 100, 50);
        QTest::newRow("offline") << true << QColor(70, 70, 70);
    }

    void gri()
    {
        QFETCH(bool, gri);
        QFETCH(QColor, asteptat);
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(QColor(200, 100, 50));
        scrie(QStringLiteral("c1"), jpeg(img));
        Fereastra f(QStringLiteral("c1"), gri);
        QTRY_VERIFY(f.m->arataPoza());
        const QImage c = f.captura();
        for (const QPoint p : {QPoint(5, 5), QPoint(80, 60), QPoint(154, 114)})
            QVERIFY2(aproape(c.pixel(p), asteptat, 4), qPrintable(text(c.pixel(p))));
        const QImage g = ImagineMiniatura::griDin(img);
        QCOMPARE(g.pixel(0, 0), qRgb(116, 116, 116));
    }

    // A wide picture in a square: its middle third, scaled to cover, cut at both sides.
    void acoperire()
    {
        QImage img(300, 100, QImage::Format_RGB32);
        QPainter p(&img);
        p.fillRect(0, 0, 100, 100, Qt::red);
        p.fillRect(100, 0, 100, 100, Qt::green);
        p.fillRect(200, 0, 100, 100, Qt::blue);
        p.end();
        scrie(QStringLiteral("c1"), jpeg(img));
        Fereastra f(QStringLiteral("c1"), false, QSize(100, 100));
        QTRY_VERIFY(f.m->arataPoza());
        const QImage c = f.captura();
        for (const QPoint q : {QPoint(3, 50), QPoint(50, 3), QPoint(96, 96)})
            QVERIFY2(aproape(c.pixel(q), Qt::green, 12), qPrintable(text(c.pixel(q))));
    }

    void nedecodabil()
    {
        scrie(QStringLiteral("c1"), QByteArray("\xFF\xD8", 2) + QByteArray(3000, '\0'));
        Fereastra f(QStringLiteral("c1"), false);
        QTRY_COMPARE(f.incarcari->count(), 1);
        QVERIFY(!f.m->arataPoza());
        QVERIFY(f.inlocuitor->isVisible());
    }

    // A bump from one camera decodes that camera's new file once, for both of its views,
    // and nothing for the other camera; the old picture stays until the new one is there.
    void oDecodarePeRidicare()
    {
        aduce(QStringLiteral("c1"));
        aduce(QStringLiteral("c2"));
        const int inainte = ImagineMiniatura::decodari();
        Fereastra a(QStringLiteral("c1"), false), b(QStringLiteral("c1"), false), c(QStringLiteral("c2"), false);
        QTRY_VERIFY(a.m->arataPoza() && b.m->arataPoza() && c.m->arataPoza());
        QCOMPARE(ImagineMiniatura::decodari(), inainte + 2);

        bool golit = false;
        for (const Fereastra* f : {&a, &b, &c})
            connect(f->m, &ImagineMiniatura::incarcata, this, [&golit, m = f->m] { golit |= !m->arataPoza(); });
        const int ia = a.incarcari->count(), ic = c.incarcari->count();
        ceas_.avanseaza(50s);
        aduce(QStringLiteral("c1"));
        QTRY_VERIFY(a.incarcari->count() > ia && b.incarcari->count() > ia && c.incarcari->count() > ic);
        QCOMPARE(ImagineMiniatura::decodari(), inainte + 3);
        QVERIFY(!golit);
        QCOMPARE(media_.snapuri(QStringLiteral("c1")), 2);
    }
};

QTEST_MAIN(TestMiniatura)
#include "test_miniatura.moc"
