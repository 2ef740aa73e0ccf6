// The bottom sheet: where it stands and how it looks, every way of closing it (a value from
// inside, the barrier, Escape, a long drag, a flick) and the ways that keep it open (a short
// drag springs back, a barrier that does not dismiss), its height following its content within
// the navigator, and its slide and fade.
#include "nucleu/setari.h"
#include "ui/foaie_jos.h"
#include "ui/theme.h"
#include "urmarire.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace ui;

namespace {

void lasaSaTermine(Navigator* nav)
{
    if (QVariantAnimation* a = nav->animatieCurenta()) {
        a->pause();
        a->setCurrentTime(a->duration());
    }
    QTRY_VERIFY_WITH_TIMEOUT(!nav->inTranzitie(), 5000);
}

// A themed window of `w` × `h` whose root navigator fills it; inside its first page, a phone
// window with a navigator of its own (the sheet goes on the root one).
struct Montaj {
    QWidget fereastra;
    Navigator* radacina;
    Navigator* interior;
    QWidget* context;
    Montaj(int w = 400, int h = 600)
    {
        fereastra.resize(w, h);
        buildTheme().aplica(&fereastra);
        auto* l = new QVBoxLayout(&fereastra);
        l->setContentsMargins(0, 0, 0, 0);
        radacina = new Navigator;
        l->addWidget(radacina);
        auto* p1 = new QWidget;
        radacina->push(rutaPagina(p1), false);
        interior = new Navigator(p1);
        interior->resize(200, 200);
        auto* ecran = new QWidget;
        interior->push(rutaPagina(ecran), false);
        context = new QLabel(QStringLiteral("Cameră"), ecran);
        fereastra.show();
        (void)QTest::qWaitForWindowExposed(&fereastra);
    }
    FoaieJos* foaie() const { return qobject_cast<FoaieJos*>(radacina->rutaSus()); }
};

// Content of a fixed height with a button that closes the sheet with "open".
QWidget* continut(int inaltime, QPointer<QPushButton>* buton = nullptr)
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(16, 0, 16, 0);
    auto* b = new QPushButton(QStringLiteral("Deschide"));
    b->setObjectName(QStringLiteral("deschide"));
    QObject::connect(b, &QPushButton::clicked, b, [b] { Navigator::inchide(b, QStringLiteral("open")); });
    l->addWidget(b);
    l->addStretch();
    w->setFixedHeight(inaltime);
    if (buton)
        *buton = b;
    return w;
}

// A drag of the sheet from its handle: down by `pasi` steps of `pas` pixels, `ms` apart, then
// let go after `tinut` ms without moving.
void trage(Montaj& m, int pasi, int pas, int ms, int tinut)
{
    QWindow* f = m.fereastra.windowHandle();
    QWidget* maner = m.foaie()->maner();
    QPoint p = maner->mapTo(&m.fereastra, maner->rect().center());
    QTest::mousePress(f, Qt::LeftButton, {}, p);
    for (int i = 0; i < pasi; ++i) {
        QTest::qWait(ms);
        p.ry() += pas;
        QTest::mouseMove(f, p);
    }
    QTest::qWait(tinut);
    QTest::mouseRelease(f, Qt::LeftButton, {}, p);
}

} // namespace

class TestFoaieJos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { Setari::seteaza(QStringLiteral("ui/miscare_redusa"), QStringLiteral("0")); }

    void aspect_data()
    {
        QTest::addColumn<int>("latime");
        QTest::newRow("fereastra ingusta") << 400;
        QTest::newRow("fereastra lata") << 1000;
    }
    // On the root navigator, anchored to its bottom, at most 640 wide and centred, as tall as
    // its content and the handle; the sheet's colour with the handle in its middle.
    void aspect()
    {
        QFETCH(int, latime);
        Montaj m(latime, 600);
        auto r = urmareste(arataFoaieJos<QString>([] { return continut(200); }, m.context));
        QCOMPARE(m.radacina->numarRute(), 2);
        QCOMPARE(m.interior->numarRute(), 1);
        FoaieJos* f = m.foaie();
        QVERIFY(f);
        QCOMPARE(f->optiuni().barrierColor.rgba(), 0x8A000000u);
        lasaSaTermine(m.radacina);
        const QRect g = f->invelis()->geometry();
        const int w = std::min(latime, FoaieJos::latimeMaxima);
        QCOMPARE(g, QRect((latime - w) / 2, 600 - 200 - FoaieJos::inaltimeManer, w, 200 + FoaieJos::inaltimeManer));
        const QImage img = f->invelis()->grab().toImage();
        QCOMPARE(img.pixelColor(w / 4, 4), kCard());
        QCOMPARE(img.pixelColor(1, 1).alpha(), 0); // the rounded top corner
        QCOMPARE(img.pixelColor(w / 2, FoaieJos::inaltimeManer / 2), kInactiv());
        QVERIFY(!r->gata);
        Navigator::inchide(f->foaie(), QStringLiteral("resume"));
        QTRY_VERIFY(r->gata);
        QCOMPARE(r->valoare, std::optional<QString>(QStringLiteral("resume")));
    }

    void inchidere_data()
    {
        QTest::addColumn<QString>("cum");
        QTest::addColumn<bool>("barieraInchide");
        QTest::addColumn<bool>("inchisa");
        QTest::addColumn<QString>("valoare");
        QTest::newRow("buton") << "buton" << true << true << "open";
        QTest::newRow("bariera") << "bariera" << true << true << "";
        QTest::newRow("bariera care nu inchide") << "bariera" << false << false << "";
        QTest::newRow("escape") << "escape" << true << true << "";
        QTest::newRow("tras peste jumatate") << "tras lung" << true << true << "";
        QTest::newRow("tras scurt") << "tras scurt" << true << false << "";
        QTest::newRow("aruncat") << "aruncat" << true << true << "";
    }
    void inchidere()
    {
        QFETCH(QString, cum);
        QFETCH(bool, barieraInchide);
        QFETCH(bool, inchisa);
        QFETCH(QString, valoare);
        Montaj m;
        m.fereastra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m.fereastra));
        QPointer<QPushButton> buton;
        OptiuniFoaie o;
        o.barrierDismissible = barieraInchide;
        auto r = urmareste(arataFoaieJos<QString>([&] { return continut(160, &buton); }, m.context, o));
        lasaSaTermine(m.radacina);
        QVERIFY(buton);
        const QRect loc = m.foaie()->invelis()->geometry();
        if (cum == u"buton") {
            QTest::mouseClick(buton, Qt::LeftButton);
        } else if (cum == u"bariera") {
            QTest::mouseClick(m.fereastra.windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
        } else if (cum == u"escape") {
            QVERIFY(QApplication::focusWidget());
            QVERIFY(m.foaie()->invelis()->parentWidget()->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else if (cum == u"tras lung") {
            trage(m, 6, 20, 40, 150); // 120 of 196, slowly
        } else if (cum == u"tras scurt") {
            trage(m, 4, 10, 60, 150);
            QVERIFY(m.foaie());
            // It springs back into place.
            QTRY_COMPARE_WITH_TIMEOUT(m.foaie()->deplasare(), 0, 3000);
            QCOMPARE(m.foaie()->invelis()->geometry(), loc);
        } else {
            trage(m, 1, 30, 0, 0); // a flick: far below half its height, but fast
        }
        if (!inchisa) {
            QTest::qWait(50);
            lasaSaTermine(m.radacina);
            QCOMPARE(m.radacina->numarRute(), 2);
            QVERIFY(!r->gata);
            Navigator::inchide(buton, QStringLiteral("x"));
        }
        lasaSaTermine(m.radacina);
        QTRY_VERIFY(r->gata);
        QCOMPARE(m.radacina->numarRute(), 1);
        if (!inchisa)
            return;
        QCOMPARE(r->valoare.has_value(), !valoare.isEmpty());
        if (!valoare.isEmpty())
            QCOMPARE(*r->valoare, valoare);
    }

    // The sheet follows its content, up to the navigator less 40; beyond, the content scrolls.
    void inaltime()
    {
        Montaj m(400, 600);
        QPointer<QWidget> c;
        auto r = urmareste(arataFoaieJos([&] { return c = continut(120); }, m.context));
        lasaSaTermine(m.radacina);
        FoaieJos* f = m.foaie();
        QCOMPARE(f->invelis()->height(), 120 + FoaieJos::inaltimeManer);
        c->setFixedHeight(300);
        QTRY_COMPARE(f->invelis()->height(), 300 + FoaieJos::inaltimeManer);
        QCOMPARE(f->invelis()->geometry().bottom(), 599);
        c->setFixedHeight(2000);
        QTRY_COMPARE(f->invelis()->height(), 600 - FoaieJos::spatiuSus);
        auto* derulare = f->foaie()->findChild<QScrollArea*>();
        QVERIFY(derulare);
        QTRY_VERIFY(derulare->verticalScrollBar()->maximum() > 0);
        Navigator::inchide(c);
        lasaSaTermine(m.radacina);
        QTRY_VERIFY(r->gata);
    }

    // A sheet of a given fraction: it opens at 60 % whatever its content, a drag up grows it
    // to 92 % and no further, it stays where it was left, a drag down from there still closes it.
    void fractie()
    {
        Montaj m(400, 600);
        OptiuniFoaie o;
        o.fractie = 0.6;
        o.fractieMaxima = 0.92;
        QPointer<QWidget> c;
        auto r = urmareste(arataFoaieJos([&] { return c = continut(120); }, m.context, o));
        lasaSaTermine(m.radacina);
        FoaieJos* f = m.foaie();
        QCOMPARE(f->invelis()->height(), 360);
        QCOMPARE(f->invelis()->geometry().bottom(), 599);
        trage(m, 5, -40, 20, 150); // up 200
        QCOMPARE(f->invelis()->height(), 552);
        QCOMPARE(f->crestere(), 192);
        QCOMPARE(f->invelis()->geometry().bottom(), 599);
        trage(m, 4, 10, 20, 150); // down 40: shorter, still open
        QCOMPARE(f->invelis()->height(), 512);
        QVERIFY(!r->gata);
        QVERIFY(c->height() >= 120); // the content fills the sheet
        trage(m, 10, 40, 20, 150); // down 400: shrinks to 60 %, then drags it past half
        QTRY_VERIFY(r->gata);
        QVERIFY(!r->valoare);
    }

    void faraNavigator()
    {
        QWidget singur;
        bool construit = false;
        auto r = urmareste(arataFoaieJos([&] { construit = true; return new QLabel; }, &singur));
        QTRY_VERIFY(r->gata);
        QVERIFY(!r->valoare);
        QVERIFY(!construit);
    }

    // The picture of the transition: the sheet comes up from below the bottom edge; with
    // reduced motion it only fades in place.
    void tranzitie_data()
    {
        QTest::addColumn<bool>("redusa");
        QTest::newRow("glisare") << false;
        QTest::newRow("miscare redusa") << true;
    }
    void tranzitie()
    {
        QFETCH(bool, redusa);
        FoaieJos ruta(new QLabel, {});
        Cadru c;
        c.marime = QSize(200, 300);
        c.miscareRedusa = redusa;
        c.dedesubt = QPixmap(c.marime);
        c.dedesubt.fill(Qt::blue);
        c.imagine = QPixmap(200, 100);
        c.imagine.fill(Qt::yellow);
        c.zona = QRect(0, 200, 200, 100);
        auto pixel = [&](qreal t, int y) {
            c.t = t;
            QImage img(c.marime, QImage::Format_ARGB32);
            QPainter p(&img);
            ruta.deseneaza(p, c);
            p.end();
            return img.pixelColor(100, y);
        };
        // In place at the end.
        QCOMPARE(pixel(1, 210).rgb(), QColor(Qt::yellow).rgb());
        if (redusa) {
            const QColor mijloc = pixel(0.5, 210); // half faded in, where it will stand
            QVERIFY(mijloc.red() > 60 && mijloc.blue() > 10);
            QVERIFY(pixel(0.5, 190).blue() > 0 && pixel(0.5, 190).red() == 0);
        } else {
            QVERIFY(pixel(0, 299) != QColor(Qt::yellow)); // below the edge at the start
            QCOMPARE(pixel(0.5, 299).rgb(), QColor(Qt::yellow).rgb()); // on its way up
            QVERIFY(pixel(0.5, 210) != QColor(Qt::yellow));
        }
    }
};

QTEST_MAIN(TestFoaieJos)
#include "test_foaie_jos.moc"
