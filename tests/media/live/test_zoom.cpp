// The digital zoom of a picture: the zoom-to-point rule, the double tap and its thresholds,
// the painter-transform drawing of a plain picture, panning, the wheel, pinching with two
// touch points, the chip and the accessibility value and actions, the process-wide flag, and
// a player's picture cropped by the player while the picture keeps the area's size.
#include "media/live/zoom_imagine.h"
#include "jucator_video.h"
#include "nucleu/live/zoom_activ.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>

#include <memory>

using T = ZoomImagine::Transformare;

namespace {

constexpr QSize marime(400, 300);

// Four quadrants: red, green (top); blue, yellow (bottom).
class Cadrane : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const int w = width() / 2, h = height() / 2;
        p.fillRect(0, 0, w, h, Qt::red);
        p.fillRect(w, 0, width() - w, h, Qt::green);
        p.fillRect(0, h, w, height() - h, Qt::blue);
        p.fillRect(w, h, width() - w, height() - h, Qt::yellow);
    }
};

// A player that only records what part of its frame it was asked to show.
class JucatorFals : public platforma::JucatorVideo {
public:
    JucatorFals() : imagine_(new QWidget) {}
    ~JucatorFals() override { delete imagine_.data(); }
    const platforma::StareVideo& stare() const override { return s_; }
    void deschide(const QUrl&, const platforma::OptiuniDeschidere&) override {}
    QUrl adresa() const override { return {}; }
    void reda() override {}
    void pauza() override {}
    void cauta(qint64) override {}
    void setVolum(double) override {}
    void setViteza(double) override {}
    void setBucla(bool) override {}
    QWidget* imagine() override { return imagine_; }
    void arataParte(const QRectF& p) override { parti.append(p); }
    QImage cadru() override { return {}; }
    qint64 cadreDesenate() const override { return 0; }
    QString randare() const override { return QStringLiteral("software"); }
    QString decodor() const override { return QStringLiteral("software"); }
    QList<QRectF> parti;

private:
    platforma::StareVideo s_;
    QPointer<QWidget> imagine_;
};

bool aproape(const T& a, const T& b)
{
    return std::abs(a.scara - b.scara) < 1e-6 && std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6;
}
QByteArray text(const T& t) { return QByteArray::number(t.scara) + " " + QByteArray::number(t.x) + " " + QByteArray::number(t.y); }

QAbstractButton* chip(ZoomImagine* z) { return z->findChild<QAbstractButton*>(); }

void roteste(QWidget* w, QPointF p, int unghi)
{
    QWheelEvent e(p, w->mapToGlobal(p), QPoint(), QPoint(0, unghi), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

} // namespace

class TestZoom : public QObject {
    Q_OBJECT

    std::unique_ptr<ZoomImagine> zoom()
    {
        auto z = std::make_unique<ZoomImagine>(new Cadrane);
        z->resize(marime);
        z->show();
        return z;
    }
    static bool terminat(ZoomImagine* z, const T& t) { return aproape(z->transformare(), t); }

private Q_SLOTS:
    void init() { QVERIFY(!live::zoomActiv()); }
    void cleanup() { QTRY_VERIFY(!live::zoomActiv()); }

    void zoomLa_data()
    {
        QTest::addColumn<T>("acum");
        QTest::addColumn<QPointF>("p");
        QTest::addColumn<qreal>("tinta");
        QTest::addColumn<T>("asteptat");
        QTest::newRow("sfertul stânga-sus, 3×") << T{} << QPointF(100, 75) << 3.0 << T{3, -200, -150};
        QTest::newRow("lângă colțul dreapta-jos") << T{} << QPointF(398, 297) << 3.0 << T{3, -796, -594};
        QTest::newRow("în colțul dreapta-jos") << T{} << QPointF(400, 300) << 3.0 << T{3, -800, -600};
        QTest::newRow("lângă colțul stânga-sus") << T{} << QPointF(2, 3) << 3.0 << T{3, -4, -6};
        QTest::newRow("micșorare la 1,5×: întreaga imagine") << T{1.5, -100, -75} << QPointF(200, 150) << 1.5 / 1.6 << T{};
        QTest::newRow("peste 8× rămâne 8×") << T{} << QPointF(200, 150) << 20.0 << T{8, -1400, -1050};
        QTest::newRow("de la 3× la 4,8× în centru") << T{3, -200, -150} << QPointF(200, 150) << 4.8 << T{4.8, -440, -330};
        QTest::newRow("oprită la margine") << T{2, 0, 0} << QPointF(400, 0) << 1.5 << T{1.5, 0, 0};
        QTest::newRow("de la 3× în colț, mărire") << T{3, -800, -600} << QPointF(400, 300) << 5.0 << T{5, -1600, -1200};
    }

    void zoomLa()
    {
        QFETCH(T, acum);
        QFETCH(QPointF, p);
        QFETCH(qreal, tinta);
        QFETCH(T, asteptat);
        const T t = ZoomImagine::tintaZoom(acum, p, tinta, marime);
        QVERIFY2(aproape(t, asteptat), text(t).constData());
        // Nothing outside the picture is ever shown.
        QVERIFY(t.x <= 0 && t.x >= -marime.width() * (t.scara - 1));
        QVERIFY(t.y <= 0 && t.y >= -marime.height() * (t.scara - 1));
    }

    // A double tap on the unmagnified picture goes to 3× keeping the point in place; a second
    // one returns to the whole picture. The chip, the value and the flag follow.
    void dubluClic()
    {
        auto z = zoom();
        QVERIFY(!chip(z.get())->isVisible());
        QTest::mouseDClick(z.get(), Qt::LeftButton, {}, QPoint(100, 75));
        QTRY_VERIFY(terminat(z.get(), T{3, -200, -150}));
        QVERIFY(live::zoomActiv());
        QVERIFY(z->marit());
        QVERIFY(chip(z.get())->isVisible());
        QCOMPARE(chip(z.get())->text(), QStringLiteral("×3.0"));
        QCOMPARE(chip(z.get())->accessibleName(), QStringLiteral("Revino la imaginea întreagă, acum mărită de 3.0 ori"));
        QVERIFY(chip(z.get())->width() >= 44 && chip(z.get())->height() >= 44);
        // At the middle of the top edge, apart from the corners' badges and quality chooser.
        QVERIFY(qAbs(chip(z.get())->geometry().center().x() - marime.width() / 2) <= 1);
        QCOMPARE(chip(z.get())->y(), 8);
        QCOMPARE(QAccessible::queryAccessibleInterface(z.get())->text(QAccessible::Value), QStringLiteral("mărit de 3.0 ori"));

        QTest::mouseDClick(z.get(), Qt::LeftButton, {}, QPoint(350, 20));
        QTRY_VERIFY(terminat(z.get(), T{}));
        QVERIFY(!live::zoomActiv());
        QVERIFY(!chip(z.get())->isVisible());
        QCOMPARE(QAccessible::queryAccessibleInterface(z.get())->text(QAccessible::Value), QStringLiteral("nemărit"));
    }

    // Between 1.02× and 1.05× the picture counts as magnified (chip, flag) and a double tap
    // still treats it as whole: it goes to 3×.
    void praguri()
    {
        auto z = zoom();
        roteste(z.get(), QPointF(200, 150), 21); // 1.25^(21/120) ≈ 1.04
        QVERIFY(z->scara() > 1.02 && z->scara() < 1.05);
        QVERIFY(chip(z.get())->isVisible());
        QCOMPARE(chip(z.get())->text(), QStringLiteral("×1.0"));
        QVERIFY(live::zoomActiv());
        QTest::mouseDClick(z.get(), Qt::LeftButton, {}, QPoint(200, 150));
        QTRY_VERIFY(std::abs(z->scara() - 3) < 1e-9);
        chip(z.get())->click();
        QTRY_VERIFY(terminat(z.get(), T{}));
    }

    // A plain picture is drawn magnified: at 2× about the top-left corner
    // the area shows the red quadrant only; dragged to the far corner, the yellow one.
    void desenTransformat()
    {
        auto z = zoom();
        z->_zoomLa(QPointF(0, 0), 2);
        QTRY_VERIFY(terminat(z.get(), T{2, 0, 0}));
        QCOMPARE(z->copil()->geometry(), QRect(0, 0, 800, 600));
        QImage c = z->grab().toImage();
        for (const QPoint p : {QPoint(10, 10), QPoint(390, 10), QPoint(10, 290), QPoint(200, 150)})
            QCOMPARE(QColor(c.pixel(p)), QColor(Qt::red));

        QTest::mousePress(z.get(), Qt::LeftButton, {}, QPoint(399, 299));
        QTest::mouseMove(z.get(), QPoint(200, 150));
        QTest::mouseMove(z.get(), QPoint(-1, -1)); // (0, 0) would mean the centre to QTest
        QTest::mouseRelease(z.get(), Qt::LeftButton, {}, QPoint(-1, -1));
        QVERIFY2(terminat(z.get(), T{2, -400, -300}), text(z->transformare()).constData());
        c = z->grab().toImage();
        for (const QPoint p : {QPoint(10, 10), QPoint(390, 290), QPoint(200, 150)})
            QCOMPARE(QColor(c.pixel(p)), QColor(Qt::yellow));
        // Magnified or not, the picture is never dragged past its edges.
        QTest::mousePress(z.get(), Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(z.get(), QPoint(390, 290));
        QTest::mouseRelease(z.get(), Qt::LeftButton, {}, QPoint(390, 290));
        QVERIFY(terminat(z.get(), T{2, -20, -20}));
        z->_anima(1, 0, 0);
        QTRY_VERIFY(terminat(z.get(), T{}));
        QTest::mousePress(z.get(), Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(z.get(), QPoint(390, 290));
        QTest::mouseRelease(z.get(), Qt::LeftButton, {}, QPoint(390, 290));
        QVERIFY(terminat(z.get(), T{}));
    }

    // The wheel scales about the pointer at once: the picture's point under it stays there.
    void rotita()
    {
        auto z = zoom();
        roteste(z.get(), QPointF(100, 75), 240);
        QVERIFY(std::abs(z->scara() - 1.5625) < 1e-9);
        const T t = z->transformare();
        QVERIFY(std::abs((100 - t.x) / t.scara - 100) < 1e-9 && std::abs((75 - t.y) / t.scara - 75) < 1e-9);
        roteste(z.get(), QPointF(100, 75), -480);
        QVERIFY(terminat(z.get(), T{}));
    }

    // Two fingers set the flag before the scale moves; spread, they magnify about their
    // centre; lifted with the scale back at 1 they clear it.
    void ciupire()
    {
        auto z = zoom();
        QPointingDevice* ecran = QTest::createTouchDevice();
        QTest::touchEvent(z.get(), ecran).press(0, QPoint(150, 150)).press(1, QPoint(250, 150));
        QVERIFY(live::zoomActiv());
        QCOMPARE(z->scara(), 1.0);
        QTest::touchEvent(z.get(), ecran).move(0, QPoint(100, 150)).move(1, QPoint(300, 150));
        QVERIFY2(std::abs(z->scara() - 2) < 1e-9, text(z->transformare()).constData());
        QVERIFY(terminat(z.get(), T{2, -200, -150}));
        QTest::touchEvent(z.get(), ecran).move(0, QPoint(150, 150)).move(1, QPoint(250, 150));
        QVERIFY(terminat(z.get(), T{}));
        QVERIFY(live::zoomActiv());
        QTest::touchEvent(z.get(), ecran).release(0, QPoint(150, 150)).release(1, QPoint(250, 150));
        QVERIFY(!live::zoomActiv());

        // Left magnified, the flag stays after the fingers go; one finger then pans.
        QTest::touchEvent(z.get(), ecran).press(0, QPoint(150, 150)).press(1, QPoint(250, 150));
        QTest::touchEvent(z.get(), ecran).move(0, QPoint(50, 150)).move(1, QPoint(350, 150));
        QTest::touchEvent(z.get(), ecran).release(0, QPoint(50, 150)).release(1, QPoint(350, 150));
        QVERIFY(terminat(z.get(), T{3, -400, -300}));
        QVERIFY(live::zoomActiv());
        const T inainte = z->transformare();
        QTest::touchEvent(z.get(), ecran).press(0, QPoint(200, 150));
        QTest::touchEvent(z.get(), ecran).move(0, QPoint(230, 140));
        QTest::touchEvent(z.get(), ecran).release(0, QPoint(230, 140));
        QVERIFY(terminat(z.get(), T{3, inainte.x + 30, inainte.y - 10}));
        z.reset();
    }

    void accesibilitate()
    {
        auto z = zoom();
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(z.get());
        QVERIFY(a && a->actionInterface());
        QAccessibleActionInterface* act = a->actionInterface();
        QVERIFY(act->actionNames().contains(QAccessibleActionInterface::increaseAction()));
        QCOMPARE(act->localizedActionName(QAccessibleActionInterface::increaseAction()), QStringLiteral("mai mare"));
        QCOMPARE(act->localizedActionName(QAccessibleActionInterface::decreaseAction()), QStringLiteral("mai mic"));
        act->doAction(QAccessibleActionInterface::increaseAction());
        QTRY_VERIFY(terminat(z.get(), T{1.6, -120, -90}));
        QCOMPARE(a->text(QAccessible::Value), QStringLiteral("mărit de 1.6 ori"));
        act->doAction(QAccessibleActionInterface::decreaseAction());
        QTRY_VERIFY(terminat(z.get(), T{}));
        // The keys do the same.
        z->setFocus();
        QTest::keyClick(z.get(), Qt::Key_Plus);
        QTRY_VERIFY(terminat(z.get(), T{1.6, -120, -90}));
        QTest::keyClick(z.get(), Qt::Key_Minus);
        QTRY_VERIFY(terminat(z.get(), T{}));
    }

    // The flag holds while any picture is magnified: another zoom coming back to 1× or going
    // away does not clear it, the last one does.
    void steagComun()
    {
        auto a = zoom();
        auto b = zoom();
        a->_zoomLa(QPointF(0, 0), 2);
        b->_zoomLa(QPointF(0, 0), 2);
        QTRY_VERIFY(a->marit() && b->marit());
        b->_anima(1, 0, 0);
        QTRY_VERIFY(!b->marit());
        QVERIFY(live::zoomActiv());
        b.reset();
        QVERIFY(live::zoomActiv());
        // A picture left magnified when its screen closes clears the flag.
        a.reset();
        QVERIFY(!live::zoomActiv());
    }

    // A player's picture keeps the area's size: the player is asked for the part in view.
    void jucator()
    {
        JucatorFals j;
        auto z = std::make_unique<ZoomImagine>(&j);
        z->resize(marime);
        z->show();
        QCOMPARE(j.parti.last(), QRectF(0, 0, 1, 1));
        QTest::mouseDClick(z.get(), Qt::LeftButton, {}, QPoint(100, 75));
        QTRY_VERIFY(terminat(z.get(), T{3, -200, -150}));
        const QRectF p = j.parti.last();
        QVERIFY2(std::abs(p.x() - 1.0 / 6) < 1e-9 && std::abs(p.y() - 1.0 / 6) < 1e-9 && std::abs(p.width() - 1.0 / 3) < 1e-9
                     && std::abs(p.height() - 1.0 / 3) < 1e-9,
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(p.x()).arg(p.y()).arg(p.width()).arg(p.height())));
        QVERIFY(j.parti.size() > 3); // every step of the animation
        QCOMPARE(j.imagine()->geometry(), QRect(QPoint(0, 0), marime));
        z.reset();
        // A player that outlives its zoom shows its whole frame again.
        QCOMPARE(j.parti.last(), QRectF(0, 0, 1, 1));
    }
};

QTEST_MAIN(TestZoom)
#include "test_zoom.moc"
