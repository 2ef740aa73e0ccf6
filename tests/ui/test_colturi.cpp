// Rounded corners over a box of live widgets: in the surrounding colour when it is known, as a
// mask when it is not; the border over the content's edge; the layer above children added
// later; both following the box's size.
#include "ui/colturi.h"

#include <QTest>

namespace {

// A box filled by one child of a plain colour.
struct Cutie {
    QWidget cutie;
    explicit Cutie(QColor culoare)
    {
        cutie.resize(200, 100);
        adaugaCopil(culoare);
        // Shown: a hidden widget's resize events wait until it shows.
        cutie.show();
        QTest::qWaitForWindowExposed(&cutie);
    }
    QWidget* adaugaCopil(QColor culoare)
    {
        auto* c = new QWidget(&cutie);
        c->setAutoFillBackground(true);
        QPalette p = c->palette();
        p.setColor(QPalette::Window, culoare);
        c->setPalette(p);
        c->setGeometry(cutie.rect());
        c->show();
        return c;
    }
    QRgb pixel(QPoint p) { return cutie.grab().toImage().pixel(p); }
};

const QColor rosu(0xC0, 0x10, 0x10), albastru(0x10, 0x10, 0xC0), fundal(0x0A, 0x0E, 0x15), linie(0x2A, 0x34, 0x45);

} // namespace

class TestColturi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The corners take the surrounding colour, smoothly; the content shows inside the curve and
    // the border lies over its edge. A child added later goes under the corners too; a bigger
    // box has its new corners finished.
    void culoareaDinJur()
    {
        Cutie c(rosu);
        new ui::ColturiRotunde(&c.cutie, 12, fundal, linie);
        QCOMPARE(c.pixel({0, 0}), fundal.rgb());
        QCOMPARE(c.pixel({199, 99}), fundal.rgb());
        QCOMPARE(c.pixel({100, 50}), rosu.rgb());
        QCOMPARE(c.pixel({12, 12}), rosu.rgb());
        QCOMPARE(c.pixel({100, 0}), linie.rgb());
        // Between the two colours where the curve crosses a pixel.
        const QRgb margine = c.pixel({2, 4});
        QVERIFY(margine != fundal.rgb() && margine != rosu.rgb());

        c.adaugaCopil(albastru);
        QCOMPARE(c.pixel({0, 0}), fundal.rgb());
        QCOMPARE(c.pixel({100, 50}), albastru.rgb());

        c.cutie.resize(300, 150);
        for (QWidget* w : c.cutie.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!qobject_cast<ui::ColturiRotunde*>(w))
                w->setGeometry(c.cutie.rect());
        QCOMPARE(c.pixel({299, 149}), fundal.rgb());
        QCOMPARE(c.pixel({150, 75}), albastru.rgb());
        QCOMPARE(c.pixel({150, 149}), linie.rgb());
    }

    // Without a surrounding colour the box is masked to the rounded shape, following its size;
    // the layer never takes a click meant for the content.
    void masca()
    {
        Cutie c(rosu);
        auto* strat = new ui::ColturiRotunde(&c.cutie, 14, std::nullopt, linie);
        QVERIFY(strat->testAttribute(Qt::WA_TransparentForMouseEvents));
        const QRegion m = c.cutie.mask();
        QVERIFY(!m.contains(QPoint(0, 0)));
        QVERIFY(!m.contains(QPoint(199, 99)));
        QVERIFY(m.contains(QPoint(100, 0)));
        QVERIFY(m.contains(QPoint(0, 50)));
        QVERIFY(m.contains(QPoint(14, 14)));
        c.cutie.resize(300, 150);
        QVERIFY(!c.cutie.mask().contains(QPoint(299, 149)));
        QVERIFY(c.cutie.mask().contains(QPoint(150, 149)));
        QCOMPARE(strat->geometry(), c.cutie.rect());
    }
};

QTEST_MAIN(TestColturi)
#include "test_colturi.moc"
