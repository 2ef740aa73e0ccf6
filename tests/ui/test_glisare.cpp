// The swipe component around a picture (offscreen, with a clock moved by hand): the neighbour
// label only for a name, no label and a spring back with a single camera, a switch that
// replaces the page through the side slide, one snapshot per drag, what is drawn at an offset
// (shift, scale, opacity, background, the label's colours), touch through a child that takes
// every touch, and the camera-name label's timing.
#include "ceas_test.h"
#include "nucleu/live/zoom_activ.h"
#include "nucleu/setari.h"
#include "ui/eticheta_camera.h"
#include "ui/glisare.h"
#include "ui/navigator.h"
#include "urmarire.h"

#include <QPainter>
#include <QPointingDevice>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace ui;
using namespace std::chrono_literals;

namespace {

// The picture: white, with a black band along its left side to tell shift from scale.
class Imagine : public QWidget {
public:
    bool atingeri = false; // takes every touch, as a digital zoom does
    explicit Imagine(bool atingeri = false) : atingeri(atingeri)
    {
        if (atingeri)
            setAttribute(Qt::WA_AcceptTouchEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.fillRect(QRect(0, 0, 20, height()), Qt::black);
    }
    bool event(QEvent* e) override
    {
        if (atingeri && (e->type() == QEvent::TouchBegin || e->type() == QEvent::TouchUpdate || e->type() == QEvent::TouchEnd)) {
            e->accept();
            return true;
        }
        return QWidget::event(e);
    }
};

// A picture drawn the way a video renderer may draw it: an RGBX image whose unused byte is 0.
class ImagineRgb0 : public QWidget {
public:
    QColor culoare;
    explicit ImagineRgb0(QColor c) : culoare(c) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QImage img(size(), QImage::Format_RGBX8888);
        for (int y = 0; y < img.height(); ++y) {
            uchar* l = img.scanLine(y);
            for (int x = 0; x < img.width(); ++x) {
                l[4 * x] = uchar(culoare.red());
                l[4 * x + 1] = uchar(culoare.green());
                l[4 * x + 2] = uchar(culoare.blue());
                l[4 * x + 3] = 0;
            }
        }
        QPainter(this).drawImage(0, 0, img);
    }
};

// A component 400 × 300 in a window, with counted actions and a name per direction.
struct Montaj {
    CeasTest ceas;
    bool zoom = false, redusa = false;
    QWidget fereastra;
    QPointer<Glisare> g;
    QPointer<Imagine> imagine;
    int urmatoare = 0, anterioara = 0;
    QString numeAnterior = QStringLiteral("Curte spate"), numeUrmator;
    std::function<void()> laUrmatoare, laAnterioara;

    explicit Montaj(bool atingeri = false)
    {
        fereastra.resize(400, 300);
        auto* l = new QVBoxLayout(&fereastra);
        l->setContentsMargins(0, 0, 0, 0);
        imagine = new Imagine(atingeri);
        g = new Glisare(
            imagine,
            [this] {
                ++urmatoare;
                if (laUrmatoare)
                    laUrmatoare();
            },
            [this] {
                ++anterioara;
                if (laAnterioara)
                    laAnterioara();
            },
            [this](int d) { return d < 0 ? numeAnterior : numeUrmator; }, nullptr, ceas,
            {[this] { return zoom; }, [this] { return redusa; }});
        QPalette pal = g->palette();
        pal.setColor(QPalette::Window, Qt::black);
        g->setPalette(pal);
        l->addWidget(g);
        fereastra.show();
        (void)QTest::qWaitForWindowExposed(&fereastra);
    }

    // Drags with the mouse on the picture from (200, 150) by dx in `pasi` moves over `ms`.
    void trage(int dx, int ms, int pasi = 8, bool ridica = true)
    {
        QTest::mousePress(imagine, Qt::LeftButton, {}, QPoint(200, 150));
        for (int i = 1; i <= pasi; ++i) {
            ceas.avanseaza(std::chrono::milliseconds(ms / pasi));
            QTest::mouseMove(imagine, QPoint(200 + dx * i / pasi, 150));
        }
        if (ridica) {
            QTest::mouseRelease(imagine, Qt::LeftButton, {}, QPoint(200 + dx, 150));
            QCoreApplication::processEvents(); // the action runs from the event loop
        }
    }
    void lasaSaRevina()
    {
        ceas.avanseaza(400ms);
        g->pas();
    }
    QImage strat() const { return g->strat()->grab().toImage(); }
};

bool aproape(QColor a, QColor b, int tol = 4)
{
    return qAbs(a.red() - b.red()) <= tol && qAbs(a.green() - b.green()) <= tol && qAbs(a.blue() - b.blue()) <= tol;
}
QString nume(QColor c) { return c.name(QColor::HexArgb); }

} // namespace

class TestGlisare : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { Setari::seteaza(QStringLiteral("ui/miscare_redusa"), QStringLiteral("0")); }

    // The label shows only for a direction whose name is not empty; a single camera has none.
    void eticheta_data()
    {
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<QString>("urmator");
        QTest::addColumn<int>("dx");
        QTest::addColumn<bool>("arata");
        QTest::newRow("spre dreapta, anterioara are nume") << "Curte spate" << "" << 80 << true;
        QTest::newRow("spre stanga, urmatoarea fara nume") << "Curte spate" << "" << -80 << false;
        QTest::newRow("spre stanga, urmatoarea are nume") << "" << "Depozit central" << -80 << true;
        QTest::newRow("o singura camera") << "" << "" << 80 << false;
        QTest::newRow("nume doar din spatii") << "   " << "" << 80 << false;
    }
    void eticheta()
    {
        QFETCH(QString, anterior);
        QFETCH(QString, urmator);
        QFETCH(int, dx);
        QFETCH(bool, arata);
        Montaj m;
        m.numeAnterior = anterior;
        m.numeUrmator = urmator;
        m.trage(dx, 800, 8, false);
        QVERIFY(m.g->stratActiv());
        const qreal v = m.g->gest().valoare();
        QCOMPARE(v, GestGlisare::decalajPentru(dx, 400));
        const QRectF zona = m.g->zonaEticheta(v);
        QCOMPARE(!zona.isEmpty(), arata);
        // Where the pill would be, the picture (faded over black) shows when there is none,
        // and the dark pill when there is one.
        const QImage img = m.strat();
        // In the pill's inner spacing on the side of the picture.
        const int x = !arata ? (dx > 0 ? 118 : 282) : dx > 0 ? qFloor(zona.right()) - 4 : qCeil(zona.left()) + 4;
        const QColor c = img.pixelColor(x, 150);
        if (arata) {
            // Black at 70 % over its shadow (black at 40 %), both 2/3 faded in, over the faded
            // picture: grey, between these two.
            const AspectGlisare a = aspectGlisare(v, 400);
            const qreal sub = 255 * a.opacitate * (1 - 0.7 * a.opacitateEticheta);
            const int maxim = qRound(sub) + 6, minim = qRound(sub * (1 - 0.4 * a.opacitateEticheta)) - 6;
            QVERIFY2(c.red() >= minim && c.red() <= maxim && aproape(c, QColor(c.red(), c.red(), c.red()), 2),
                     qPrintable(nume(c) + QStringLiteral(" %1…%2").arg(minim).arg(maxim)));
        } else {
            const AspectGlisare a = aspectGlisare(v, 400);
            QVERIFY2(c.red() > 200, qPrintable(nume(c)));
            QVERIFY2(aproape(c, QColor::fromRgbF(a.opacitate, a.opacitate, a.opacitate), 4), qPrintable(nume(c)));
        }
        QTest::mouseRelease(m.imagine, Qt::LeftButton, {}, QPoint(200 + dx, 150));
    }

    // The label slides in from 40 beyond its edge while it fades in, in place at the switching
    // distance; its colour and scale turn over 160 ms once the drag is armed.
    void etichetaArmata()
    {
        Montaj m;
        m.trage(90, 800, 6, false);
        const qreal v = m.g->gest().valoare();
        const AspectGlisare a = aspectGlisare(v, 400);
        QCOMPARE(m.g->zonaEticheta(v).left(), 10 - a.iesireEticheta);
        QVERIFY(a.iesireEticheta > 0);
        QVERIFY(!m.g->gest().armat());
        QCOMPARE(m.g->progresArmare(), 0.0);
        const QRectF zona0 = m.g->zonaEticheta(v);
        const QColor negru = m.strat().pixelColor(zona0.left() + 5, zona0.center().y());

        QTest::mouseMove(m.imagine, QPoint(200 + 150, 150));
        QVERIFY(m.g->gest().armat());
        const QRectF zona = m.g->zonaEticheta(m.g->gest().valoare());
        QCOMPARE(zona.left(), 10.0);
        QCOMPARE(zona.center().y(), 150.0);
        m.ceas.avanseaza(80ms);
        m.g->pas();
        QCOMPARE(m.g->progresArmare(), 0.5);
        QCOMPARE(m.g->scaraEticheta(), 1 + 0.06 * curbe::easeOutBack(0.5));
        m.ceas.avanseaza(80ms);
        m.g->pas();
        QCOMPARE(m.g->progresArmare(), 1.0);
        QCOMPARE(m.g->scaraEticheta(), 1.06);
        const QColor rosu = m.strat().pixelColor(zona.left() + 5, zona.center().y());
        // Black at 70 % over the picture, then brand red at 90 %.
        QVERIFY2(negru.red() < 90 && qAbs(negru.red() - negru.blue()) < 4, qPrintable(nume(negru)));
        QVERIFY2(rosu.red() > 190 && rosu.red() < 225 && rosu.green() < 55 && rosu.blue() < 60, qPrintable(nume(rosu)));

        // Back under the distance: black again, over 160 ms.
        QTest::mouseMove(m.imagine, QPoint(200 + 90, 150));
        QVERIFY(!m.g->gest().armat());
        m.ceas.avanseaza(160ms);
        m.g->pas();
        QCOMPARE(m.g->progresArmare(), 0.0);
        QCOMPARE(m.g->scaraEticheta(), 1.0);
        QTest::mouseRelease(m.imagine, Qt::LeftButton, {}, QPoint(290, 150));
    }

    // What the layer draws at an offset: the snapshot shifted, scaled about its centre and
    // faded over the component's background, clipped to the component.
    void desen()
    {
        Montaj m;
        m.numeAnterior.clear();
        m.trage(120, 800, 6, false);
        const qreal v = m.g->gest().valoare();
        QCOMPARE(v, 108.0);
        const AspectGlisare a = aspectGlisare(v, 400);
        const QImage img = m.strat();
        QCOMPARE(img.size(), QSize(400, 300));
        // The picture's left edge after the shift and the scale about the centre (200, 150).
        const qreal stanga = 200 + v + (0 - 200) * a.scara, sus = 150 + (0 - 150) * a.scara;
        const QColor fundal = img.pixelColor(qFloor(stanga) - 3, 150);
        const QColor banda = img.pixelColor(qCeil(stanga) + 5, 150);  // the black band, faded over black
        const QColor alb = img.pixelColor(qCeil(stanga) + 40, 150);
        const QColor deasupra = img.pixelColor(300, qFloor(sus) - 2); // above the scaled picture
        QVERIFY2(aproape(fundal, Qt::black), qPrintable(nume(fundal)));
        QVERIFY2(aproape(banda, Qt::black), qPrintable(nume(banda)));
        QVERIFY2(aproape(alb, QColor::fromRgbF(a.opacitate, a.opacitate, a.opacitate)), qPrintable(nume(alb)));
        QVERIFY2(aproape(deasupra, Qt::black), qPrintable(nume(deasupra)));
        QVERIFY2(aproape(img.pixelColor(qCeil(stanga) + 40, qCeil(sus) + 2), QColor::fromRgbF(a.opacitate, a.opacitate, a.opacitate)),
                 qPrintable(nume(img.pixelColor(qCeil(stanga) + 40, qCeil(sus) + 2))));
        QTest::mouseRelease(m.imagine, Qt::LeftButton, {}, QPoint(320, 150));
    }

    // A picture whose renderer left the unused alpha byte at 0 keeps its colours once faded
    // and scaled (drawn as it is, it blends as transparent).
    void imagineRgb0()
    {
        CeasTest ceas;
        QWidget fereastra;
        fereastra.resize(400, 300);
        auto* l = new QVBoxLayout(&fereastra);
        l->setContentsMargins(0, 0, 0, 0);
        const QColor galben(230, 200, 30);
        auto* imagine = new ImagineRgb0(galben);
        auto* g = new Glisare(imagine, [] {}, [] {}, [](int) { return QString(); }, nullptr, ceas, {});
        QPalette pal = g->palette();
        pal.setColor(QPalette::Window, Qt::black);
        g->setPalette(pal);
        l->addWidget(g);
        fereastra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fereastra));
        QTest::mousePress(imagine, Qt::LeftButton, {}, QPoint(200, 150));
        QTest::mouseMove(imagine, QPoint(230, 150));
        QTest::mouseMove(imagine, QPoint(300, 150));
        const AspectGlisare a = aspectGlisare(g->gest().valoare(), 400);
        const QColor c = g->strat()->grab().toImage().pixelColor(250, 150);
        const QColor asteptat = QColor::fromRgbF(galben.redF() * a.opacitate, galben.greenF() * a.opacitate, galben.blueF() * a.opacitate);
        QVERIFY2(aproape(c, asteptat), qPrintable(nume(c) + u' ' + nume(asteptat)));
        QTest::mouseRelease(imagine, Qt::LeftButton, {}, QPoint(300, 150));
    }

    // One snapshot per drag, taken when it locks; at rest the live picture shows again.
    void oCapturaPeTragere()
    {
        Montaj m;
        QTest::mousePress(m.imagine, Qt::LeftButton, {}, QPoint(200, 150));
        QTest::mouseMove(m.imagine, QPoint(205, 150)); // not yet locked
        QCOMPARE(m.g->capturi(), 0);
        QVERIFY(!m.g->stratActiv());
        for (int x = 212; x < 300; x += 4)
            QTest::mouseMove(m.imagine, QPoint(x, 150));
        QCOMPARE(m.g->capturi(), 1);
        QVERIFY(m.g->stratActiv());
        QVERIFY(m.g->strat()->isVisible());
        QTest::mouseMove(m.imagine, QPoint(200, 150)); // back at the start: still the same drag
        QTest::mouseMove(m.imagine, QPoint(260, 150));
        QCOMPARE(m.g->capturi(), 1);
        m.ceas.avanseaza(700ms);
        QTest::mouseRelease(m.imagine, Qt::LeftButton, {}, QPoint(260, 150));
        QVERIFY(m.g->gest().revine());
        QVERIFY(m.g->stratActiv()); // the snapshot springs back
        m.lasaSaRevina();
        QVERIFY(!m.g->stratActiv());
        QCOMPARE(m.g->gest().valoare(), 0.0);
        m.trage(-150, 900);
        QCOMPARE(m.g->capturi(), 2);
    }

    // A switch calls the action once; when the action does nothing (a single camera) the
    // picture springs back instead of staying displaced.
    void comutareFaraInlocuire_data()
    {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("ms");
        QTest::newRow("flick spre stanga") << -100 << 200;
        QTest::newRow("tragere lunga spre dreapta") << 150 << 900;
    }
    void comutareFaraInlocuire()
    {
        QFETCH(int, dx);
        QFETCH(int, ms);
        Montaj m;
        m.numeAnterior.clear(); // one camera: no names, actions that do nothing
        m.trage(dx, ms);
        QCOMPARE(m.urmatoare, dx < 0 ? 1 : 0);
        QCOMPARE(m.anterioara, dx > 0 ? 1 : 0);
        QVERIFY(m.g->gest().revine());
        m.lasaSaRevina();
        QCOMPARE(m.g->gest().valoare(), 0.0);
        QVERIFY(!m.g->stratActiv());
    }

    // The screen replaces itself through the side slide: the picture stays where it was let
    // go (under the incoming page), and the new page is on top.
    void comutareCuInlocuire()
    {
        QWidget fereastra;
        fereastra.resize(400, 300);
        auto* l = new QVBoxLayout(&fereastra);
        l->setContentsMargins(0, 0, 0, 0);
        auto* nav = new Navigator;
        l->addWidget(nav);
        CeasTest ceas;
        QPointer<QWidget> nou;
        auto* pagina = new QWidget;
        auto* lp = new QVBoxLayout(pagina);
        lp->setContentsMargins(0, 0, 0, 0);
        auto* imagine = new Imagine;
        QPointer<Glisare> g = new Glisare(
            imagine,
            [&] {
                nou = new QWidget;
                nav->pushInlocuire(rutaGlisare(nou, 1));
            },
            [] {}, [](int) { return QStringLiteral("Depozit"); }, nullptr, ceas, {});
        lp->addWidget(g);
        nav->push(rutaPagina(pagina), false);
        fereastra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fereastra));
        QTest::mousePress(imagine, Qt::LeftButton, {}, QPoint(300, 150));
        for (int x = 290; x >= 150; x -= 20) {
            ceas.avanseaza(20ms);
            QTest::mouseMove(imagine, QPoint(x, 150));
        }
        QTest::mouseRelease(imagine, Qt::LeftButton, {}, QPoint(150, 150));
        QTRY_VERIFY(nou);
        QCOMPARE(nav->paginaSus(), nou.data());
        QVERIFY(g);
        QVERIFY(!g->gest().revine());
        QVERIFY(g->gest().valoare() < -100);
        nav->animatieCurenta()->setCurrentTime(340);
        QTRY_VERIFY(!g); // the old page went with its picture
        QCOMPARE(nav->numarRute(), 1);
    }

    // An action that deletes the component on the spot (a replacement without animation).
    void actiuneCareSterge()
    {
        Montaj m;
        m.laUrmatoare = [&] { delete m.g.data(); };
        m.trage(-100, 200);
        QCOMPARE(m.urmatoare, 1);
        QVERIFY(!m.g);
    }

    // A magnified picture, reduced motion and a hidden component.
    void conditii()
    {
        {
            // The default conditions: live::zoomActiv and the reduced-motion setting.
            const GestGlisare::Conditii c = Glisare::conditiiImplicite();
            QVERIFY(!c.zoomActiv());
            live::_zoomActiv(true);
            QVERIFY(c.zoomActiv());
            live::_zoomActiv(false);
            QVERIFY(!c.miscareRedusa());
            Setari::seteaza(QStringLiteral("ui/miscare_redusa"), QStringLiteral("1"));
            QVERIFY(c.miscareRedusa());
            Setari::seteaza(QStringLiteral("ui/miscare_redusa"), QStringLiteral("0"));
        }
        {
            Montaj m;
            m.zoom = true;
            m.trage(-150, 200);
            QCOMPARE(m.urmatoare, 0);
            QVERIFY(!m.g->stratActiv());
            QCOMPARE(m.g->capturi(), 0);
        }
        {
            Montaj m;
            m.redusa = true;
            m.trage(-150, 900, 8, false);
            QVERIFY(!m.g->stratActiv());
            QTest::mouseRelease(m.imagine, Qt::LeftButton, {}, QPoint(50, 150));
            QCoreApplication::processEvents();
            QCOMPARE(m.urmatoare, 0); // slow: no flick
            m.trage(-150, 200);
            QCOMPARE(m.urmatoare, 1);
            QCOMPARE(m.g->capturi(), 0);
        }
        {
            Montaj m;
            m.trage(-150, 900, 8, false);
            QVERIFY(m.g->stratActiv());
            m.g->hide(); // mid-drag: back to rest, no animation to run unseen
            QCOMPARE(m.g->gest().valoare(), 0.0);
            QVERIFY(!m.g->stratActiv());
            QCOMPARE(m.g->gest().pointeriJos(), 0);
        }
    }

    // Touch: seen also when the picture takes every touch (as the digital zoom does); a pinch
    // never switches.
    void atingere()
    {
        QPointingDevice* ecran = QTest::createTouchDevice();
        {
            Montaj m(true);
            QTest::touchEvent(&m.fereastra, ecran).press(1, QPoint(300, 150));
            for (int x = 280; x >= 120; x -= 40) {
                m.ceas.avanseaza(30ms);
                QTest::touchEvent(&m.fereastra, ecran).move(1, QPoint(x, 150));
            }
            QVERIFY(m.g->gest().blocat());
            QVERIFY(m.g->stratActiv());
            QTest::touchEvent(&m.fereastra, ecran).release(1, QPoint(120, 150));
            QTRY_COMPARE(m.urmatoare, 1);
        }
        {
            Montaj m(true);
            QTest::touchEvent(&m.fereastra, ecran).press(1, QPoint(150, 150)).press(2, QPoint(250, 150));
            for (int d = 20; d <= 100; d += 20) {
                m.ceas.avanseaza(20ms);
                QTest::touchEvent(&m.fereastra, ecran).move(1, QPoint(150 - d, 150)).move(2, QPoint(250 + 2 * d, 150));
            }
            QVERIFY(m.g->gest().multiAtingere());
            QTest::touchEvent(&m.fereastra, ecran).release(1, QPoint(50, 150)).release(2, QPoint(450, 150));
            QCoreApplication::processEvents();
            QCOMPARE(m.urmatoare + m.anterioara, 0);
            QCOMPARE(m.g->gest().valoare(), 0.0);
        }
        {
            // A picture that takes no touch: the touch comes as mouse events made from it, so a
            // tap still clicks a button over the picture, and a drag still switches.
            Montaj m(false);
            auto* buton = new QPushButton(QStringLiteral("Instantaneu"), m.imagine);
            buton->setGeometry(20, 20, 120, 40);
            buton->show();
            QSignalSpy clic(buton, &QPushButton::clicked);
            QTest::touchEvent(&m.fereastra, ecran).press(3, QPoint(60, 40));
            QTest::touchEvent(&m.fereastra, ecran).release(3, QPoint(60, 40));
            QTRY_COMPARE(clic.size(), 1);
            QTest::touchEvent(&m.fereastra, ecran).press(4, QPoint(300, 150));
            for (int x = 280; x >= 120; x -= 40) {
                m.ceas.avanseaza(30ms);
                QTest::touchEvent(&m.fereastra, ecran).move(4, QPoint(x, 150));
            }
            QVERIFY(m.g->gest().blocat());
            QTest::touchEvent(&m.fereastra, ecran).release(4, QPoint(120, 150));
            QTRY_COMPARE(m.urmatoare, 1);
        }
    }

    // The camera-name label: shown after its first frame, hidden 1600 ms after it was made;
    // a 300 ms fade and a 420 ms rise on ease-out-back; it takes no pointer events.
    void etichetaCamera()
    {
        CeasTest ceas;
        QWidget imagine;
        imagine.resize(400, 300);
        auto* e = new EtichetaCamera(QStringLiteral("Intrare principală"), &imagine, ceas);
        QCOMPARE(e->geometry(), imagine.rect());
        QVERIFY(e->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(!e->aratata());
        QCOMPARE(e->opacitate(), 0.0);
        const qreal h = e->zonaPastila().height();
        QCOMPARE(e->coborare(), 0.6 * h);
        imagine.show();
        QVERIFY(QTest::qWaitForWindowExposed(&imagine));
        QTRY_VERIFY(ceas.asteptari().contains(0)); // the first frame was drawn
        ceas.avanseaza(0ms);
        QVERIFY(e->aratata());
        ceas.avanseaza(150ms);
        QCOMPARE(e->opacitate(), 0.5);
        QCOMPARE(e->coborare(), 0.6 * h * (1 - curbe::easeOutBack(150.0 / 420)));
        QCOMPARE(e->zonaPastila().center(), QPointF(200, 150 + e->coborare()));
        ceas.avanseaza(300ms);
        QCOMPARE(e->opacitate(), 1.0);
        QCOMPARE(e->coborare(), 0.0);
        e->pas();
        QCOMPARE(imagine.childAt(200, 150), nullptr); // presses go to the picture
        // Black at 70 % over the picture's light background, which shows around it.
        const QImage img = imagine.grab().toImage();
        const QColor pastila = img.pixelColor(QPoint(e->zonaPastila().left() + 4, 150));
        const QColor langa = img.pixelColor(QPoint(e->zonaPastila().left() - 4, 150));
        QVERIFY2(pastila.lightness() < 90 && langa.lightness() > 150, qPrintable(nume(pastila) + u' ' + nume(langa)));

        ceas.avanseaza(1150ms); // 1600 ms since it was made
        QVERIFY(e->ascunsa());
        ceas.avanseaza(150ms);
        QCOMPARE(e->opacitate(), 0.5);
        ceas.avanseaza(150ms);
        QCOMPARE(e->opacitate(), 0.0);
        e->pas();
        QVERIFY(!e->isVisible());

        // It follows the picture's size; gone early, its timers go with it.
        auto* e2 = new EtichetaCamera(QStringLiteral("Depozit"), &imagine, ceas);
        imagine.resize(500, 200);
        QCOMPARE(e2->geometry(), QRect(0, 0, 500, 200));
        delete e2;
        ceas.avanseaza(2000ms);
    }
};

QTEST_MAIN(TestGlisare)
#include "test_glisare.moc"
