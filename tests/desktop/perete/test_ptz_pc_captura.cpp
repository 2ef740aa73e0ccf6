// The pan-tilt-zoom overlay and the door dialog drawn on a real X display over a dark stand-in
// for the enlarged camera's picture, saved as images (build folder) to be looked at:
// ptz_pc_deschis.png (the panel open), ptz_pc_tinut.png ("Sus-dreapta" held), ptz_pc_pliat.png
// (folded to "Comenzi PTZ") and ptz_pc_usa.png (the door dialog).
#include "backend_folosit.h"
#include "desktop/perete/ptz_pc.h"
#include "desktop/perete/usa_pc.h"
#include "diferenta_imagini.h"
#include "nucleu/modele.h"
#include "pagina_test.h"
#include "urmarire.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace {

// Paints a 960 by 540 backdrop in a real window, lays the panel over it and grabs the window to a
// PNG for each state. The slots share one window, panel and camera built in initTestCase, and they
// run in declaration order, so each one returns the state it found: button released, panel
// unfolded, dialog closed. Every image goes through the same helper, whose result decides whether
// the slot passes.
QString cale(const QString& nume) { return QStringLiteral(OSTREL_BUILD_DIR "/") + nume; }

// A still in the video's place: a yard at night under a lamp, with the live badge.
class Imagine : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The horizon: at a height of 540 this truncates 313.2 to 313, leaving 227 rows for the
        // ground.
        const int sol = int(height() * 0.58);
        QLinearGradient cer(0, 0, 0, sol);
        cer.setColorAt(0, QColor(0x0b, 0x10, 0x18));
        cer.setColorAt(1, QColor(0x1c, 0x25, 0x30));
        p.fillRect(QRect(0, 0, width(), sol), cer);
        QLinearGradient pamant(0, sol, 0, height());
        pamant.setColorAt(0, QColor(0x26, 0x29, 0x24));
        pamant.setColorAt(1, QColor(0x12, 0x13, 0x11));
        p.fillRect(QRect(0, sol, width(), height() - sol), pamant);
        // Beyond the 260 pixel radius the gradient keeps its last, fully transparent stop, so
        // filling the whole rectangle tints only the circle.
        QRadialGradient lampa(QPointF(width() * 0.3, sol - 120), 260);
        lampa.setColorAt(0, QColor(255, 214, 150, 70));
        lampa.setColorAt(1, QColor(255, 214, 150, 0));
        p.fillRect(rect(), lampa);
        p.setPen(QPen(QColor(0x0a, 0x0b, 0x0a), 4));
        for (int x = width() / 3; x <= width() * 2 / 3; x += 18)
            p.drawLine(x, sol - 90, x, sol);
        p.drawLine(width() / 3, sol - 90, width() * 2 / 3, sol - 90);
        p.fillRect(QRectF(12, 12, 210, 26), QColor(0, 0, 0, 150));
        // Without this the dot would get the 4 pixel outline still set from the fence.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x4a, 0xde, 0x80));
        p.drawEllipse(QPointF(25, 25), 4, 4);
        p.setPen(Qt::white);
        p.setFont(QFont(font().family(), 9, 700));
        p.drawText(QRectF(36, 12, 190, 26), Qt::AlignVCenter, QStringLiteral("Curte · Live · HD · 2,4 Mb/s"));
    }
};

} // namespace

class TestPtzPCCaptura : public QObject {
    Q_OBJECT
    BackendTest backend_;
    std::unique_ptr<PaginaTest> p_;
    Imagine* imagine_ = nullptr;
    PtzPC* ptz_ = nullptr;
    CameraPtr camera_;

    // The wait runs the event loop so pending repaints land before the grab. An image scoring 0.2
    // or less is never written, and a failed write also returns false.
    bool fotografiaza(const QString& nume)
    {
        QTest::qWait(300);
        const QImage img = p_->fereastra.grab().toImage();
        return continutImagine(img) > 0.2 && img.save(cale(nume));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A failure here makes Qt Test skip all the slots, so no images come from another
        // platform.
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs the test run's X display");
        QVERIFY(pornesteBackendulEcranelor(backend_));
        QVERIFY(backend_.raspunde(QStringLiteral("comanda"), 200, QJsonObject{{"ok", true}}, {{"intarziere", 0.05}}));
        camera_ = Camera::fromJson(QJsonObject{{"id", "cam-2"}, {"nume", "Curte"},
                                               {"isup", QJsonObject{{"device_id", "nvr-sediu"}, {"canal", 2}}},
                                               {"caps", QJsonArray{"live", "ptz", "usa"}}});
        p_ = std::make_unique<PaginaTest>(QSize(960, 540));
        imagine_ = new Imagine(p_->pagina);
        imagine_->setGeometry(0, 0, 960, 540);
        ptz_ = new PtzPC(camera_, imagine_);
        // The size must be settled first because the position is derived from it: a panel 200 wide
        // would start at x = 746, 14 pixels from the right edge.
        ptz_->adjustSize();
        ptz_->move(960 - ptz_->width() - 14, 540 - ptz_->height() - 14);
        QVERIFY(p_->arata());
    }
    // The backdrop and panel are Qt children under the page, so their raw pointers must not be
    // used after this.
    void cleanupTestCase() { p_.reset(); }

    void deschis() { QVERIFY(fotografiaza(QStringLiteral("ptz_pc_deschis.png"))); }

    void tinut()
    {
        auto* b = ptz_->findChild<ButonPtzPC_*>(QStringLiteral("sus_dreapta"));
        QVERIFY(b);
        // The press goes to the native window, so the button's centre is needed in window
        // coordinates.
        const QPoint la = b->mapTo(&p_->fereastra, b->rect().center());
        QTest::mousePress(p_->fereastra.windowHandle(), Qt::LeftButton, {}, la);
        QVERIFY(b->tinut());
        // Grabbed between press and release, since the held look exists only then.
        QVERIFY(fotografiaza(QStringLiteral("ptz_pc_tinut.png")));
        QTest::mouseRelease(p_->fereastra.windowHandle(), Qt::LeftButton, {}, la);
        QVERIFY(!b->tinut());
    }

    void pliat()
    {
        ptz_->seteazaDeschis(false);
        QVERIFY(fotografiaza(QStringLiteral("ptz_pc_pliat.png")));
        ptz_->seteazaDeschis(true);
    }

    void usa()
    {
        // The task stays pending while the dialog is open, so it is tracked here and checked after
        // closing.
        auto r = urmareste(deschideUsaPC(imagine_, camera_));
        // Two routes are the page and the dialog above it; waiting out the transition avoids a
        // half-drawn image.
        QVERIFY(QTest::qWaitFor([&] { return p_->nav->numarRute() == 2 && !p_->nav->inTranzitie(); }, 5000));
        QVERIFY(fotografiaza(QStringLiteral("ptz_pc_usa.png")));
        p_->nav->inchideTotPestePrima(false);
        QTRY_VERIFY(r->gata);
    }
};

QTEST_MAIN(TestPtzPCCaptura)
#include "test_ptz_pc_captura.moc"
