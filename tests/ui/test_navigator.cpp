#include "urmarire.h"
#include "nucleu/setari.h"
#include "ui/theme.h"
#include "ui/navigator.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace ui;

namespace {

QWidget* pagina(const QColor& c, const QString& nume = {})
{
    auto* w = new QWidget;
    w->setObjectName(nume);
    QPalette p;
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
    return w;
}

bool aproape(const QColor& a, const QColor& b, int tol = 6)
{
    return qAbs(a.red() - b.red()) <= tol && qAbs(a.green() - b.green()) <= tol && qAbs(a.blue() - b.blue()) <= tol;
}
QColor amestec(const QColor& jos, const QColor& sus, qreal alfa)
{
    return QColor::fromRgbF(jos.redF() * (1 - alfa) + sus.redF() * alfa, jos.greenF() * (1 - alfa) + sus.greenF() * alfa,
                            jos.blueF() * (1 - alfa) + sus.blueF() * alfa);
}

const QColor A(20, 40, 200), B(230, 200, 30);

// A window of 400 × 300 whose navigator fills it, with a first page of colour A.
struct Montaj {
    QWidget fereastra;
    Navigator* nav;
    QPointer<QWidget> p1;
    Montaj()
    {
        fereastra.resize(400, 300);
        auto* l = new QVBoxLayout(&fereastra);
        l->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator;
        l->addWidget(nav);
        p1 = pagina(A, QStringLiteral("p1"));
        nav->push(rutaPagina(p1), false);
        fereastra.show();
        (void)QTest::qWaitForWindowExposed(&fereastra);
    }
};

// Holds the running transition at `ms` from its start.
void opresteLa(Navigator* nav, int ms)
{
    QVariantAnimation* a = nav->animatieCurenta();
    QVERIFY(a);
    a->pause();
    a->setCurrentTime(ms);
}
// Runs the transition to its end at once: the last frame and the end are the real ones.
void lasaSaTermine(Navigator* nav)
{
    if (QVariantAnimation* a = nav->animatieCurenta()) {
        a->pause();
        a->setCurrentTime(a->duration());
    }
    QTRY_VERIFY_WITH_TIMEOUT(!nav->inTranzitie(), 5000);
}

void miscareRedusa(std::optional<bool> da)
{
    Setari::seteaza(QStringLiteral("ui/miscare_redusa"), da ? QString(*da ? "1" : "0") : QString());
}

// A stand-in for the desktop portal's settings interface.
class PortalFals : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    bool animatii = true;
public Q_SLOTS:
    QDBusVariant Read(const QString& spatiu, const QString& cheie)
    {
        if (spatiu == u"org.gnome.desktop.interface" && cheie == u"enable-animations")
            return QDBusVariant(QVariant::fromValue(QDBusVariant(animatii)));
        return QDBusVariant(QVariant(QString()));
    }
};

} // namespace

class TestNavigator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        miscareRedusa(false);
        UltimaAtingere::porneste();
        UltimaAtingere::uita();
    }

    void stiva()
    {
        Montaj m;
        Navigator* nav = m.nav;
        QSignalSpy schimbari(nav, &Navigator::stivaSchimbata);
        QCOMPARE(nav->numarRute(), 1);
        QCOMPARE(nav->paginaSus(), m.p1.data());
        QVERIFY(!nav->pop()); // the first route stays

        QPointer<QWidget> p2 = pagina(B, QStringLiteral("p2"));
        auto r2 = urmareste(nav->push(rutaPagina(p2)));
        QVERIFY(nav->inTranzitie());
        QCOMPARE(nav->paginaSus(), p2.data()); // on top from the moment it is pushed
        QTRY_VERIFY_WITH_TIMEOUT(!nav->inTranzitie(), 5000); // this one runs on its own clock
        QVERIFY(p2->isVisible());
        QVERIFY(!m.p1->isVisible()); // under an opaque page

        QPointer<QWidget> p3 = pagina(Qt::red, QStringLiteral("p3"));
        auto r3 = urmareste(nav->push(rutaExtindere(p3)));
        lasaSaTermine(nav);
        QCOMPARE(nav->numarRute(), 3);

        QVERIFY(nav->pop(QStringLiteral("gata")));
        QCOMPARE(nav->numarRute(), 2);
        QCOMPARE(nav->paginaSus(), p2.data());
        QVERIFY(!r3->gata); // completes when the route has gone
        lasaSaTermine(nav);
        QTRY_VERIFY(r3->gata);
        QCOMPARE(r3->valoare, QVariant(QStringLiteral("gata")));
        QTRY_VERIFY(!p3); // the page goes with its route
        QVERIFY(p2->isVisible());

        // Closing from a widget inside the page. The button goes with its page, once the event
        // loop has run: only a guarded pointer may be kept.
        QPointer<QPushButton> buton = new QPushButton(p2);
        QPointer<QWidget> p4 = pagina(Qt::green);
        auto r4 = urmareste(nav->push(rutaPagina(p4)));
        lasaSaTermine(nav);
        QVERIFY(Navigator::inchide(buton, 7)); // not the top one: leaves without animation
        QVERIFY(!Navigator::inchide(buton, 8)); // twice, while the page still exists: nothing
        QVERIFY(!nav->inTranzitie());
        QCOMPARE(nav->numarRute(), 2);
        QCOMPARE(nav->paginaSus(), p4.data());
        QTRY_VERIFY(r2->gata);
        QCOMPARE(r2->valoare, QVariant(7));
        QTRY_VERIFY(!buton && !p2); // the page goes with its route, and the button with it

        // Close every route above the first.
        auto r5 = urmareste(nav->push(rutaExtindere(pagina(Qt::cyan))));
        lasaSaTermine(nav);
        schimbari.clear();
        nav->inchideTotPestePrima();
        QCOMPARE(nav->numarRute(), 1);
        QCOMPARE(nav->paginaSus(), m.p1.data());
        QVERIFY(!schimbari.isEmpty());
        lasaSaTermine(nav);
        QTRY_VERIFY(r4->gata && r5->gata);
        QVERIFY(!r4->valoare.isValid());
        QVERIFY(!r5->valoare.isValid());
        QVERIFY(m.p1->isVisible());
        QVERIFY(!nav->pop());
    }

    // A page deleted by its owner, a route without a page, a navigator that goes first.
    // A caller still gets its result when the event loop sweeps deferred deletions before
    // queued calls (as nested waits do) right after the routes close.
    void rezultatInainteaStergerii()
    {
        Montaj m;
        Navigator* nav = m.nav;
        auto r2 = urmareste(nav->push(rutaPagina(pagina(B)), false));
        auto r3 = urmareste(nav->push(rutaPagina(pagina(Qt::red)), false));
        QCOMPARE(nav->numarRute(), 3);
        nav->inchideTotPestePrima(false);
        for (int i = 0; i < 5 && !(r2->gata && r3->gata); ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        QVERIFY(r2->gata);
        QVERIFY(r3->gata);
    }

    // A page's own answer: every close without a value (pop, close, back to the first page)
    // answers it; a close with a value answers that value.
    void rezultatPropriu()
    {
        Montaj m;
        Navigator* nav = m.nav;
        const auto cuRaspuns = [] {
            QWidget* p = pagina(B);
            p->setProperty(Navigator::proprietateRezultat, QVariant(true));
            return p;
        };
        auto r1 = urmareste(nav->push(rutaPagina(cuRaspuns()), false));
        nav->pop();
        QWidget* p2 = cuRaspuns();
        auto r2 = urmareste(nav->push(rutaPagina(p2), false));
        Navigator::inchide(p2);
        QWidget* p3 = cuRaspuns();
        auto r3 = urmareste(nav->push(rutaPagina(p3), false));
        Navigator::inchide(p3, QVariant(QStringLiteral("dat")));
        auto r4 = urmareste(nav->push(rutaPagina(pagina(Qt::red)), false));
        auto r5 = urmareste(nav->push(rutaPagina(cuRaspuns()), false));
        nav->inchideTotPestePrima(false);
        QTRY_VERIFY(r1->gata && r2->gata && r3->gata && r4->gata && r5->gata);
        QCOMPARE(r1->valoare, QVariant(true));
        QCOMPARE(r2->valoare, QVariant(true));
        QCOMPARE(r3->valoare, QVariant(QStringLiteral("dat")));
        QVERIFY(!r4->valoare.isValid());
        QCOMPARE(r5->valoare, QVariant(true));
    }

    void intrariRele()
    {
        auto m = std::make_unique<Montaj>();
        Navigator* nav = m->nav;
        auto gol = urmareste(nav->push(rutaPagina(nullptr)));
        QCOMPARE(nav->numarRute(), 1);
        QTRY_VERIFY(gol->gata);

        QPointer<QWidget> p = pagina(B);
        auto r = urmareste(nav->push(rutaPagina(p), false));
        delete p.data();
        QCOMPARE(nav->numarRute(), 1);
        QTRY_VERIFY(r->gata);

        auto r2 = urmareste(nav->push(rutaExtindere(pagina(B))));
        m.reset(); // mid-transition
        // The call that closes the route runs, then a sweep of deferred deletions comes before
        // the resume it queued (as in QTest::qWait): the caller still gets its result.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY(r2->gata);
        QVERIFY(!r2->valoare.isValid());
    }

    void inlocuire()
    {
        Montaj m;
        Navigator* nav = m.nav;
        QPointer<QWidget> p2 = pagina(B);
        auto r2 = urmareste(nav->push(rutaPagina(p2), false));
        QPointer<QWidget> p3 = pagina(Qt::red);
        auto r3 = urmareste(nav->pushInlocuire(rutaGlisare(p3, 1), QStringLiteral("inlocuit")));
        QCOMPARE(nav->numarRute(), 3); // the old page stays under the slide until it is done
        lasaSaTermine(nav);
        QCOMPARE(nav->numarRute(), 2);
        QCOMPARE(nav->paginaSus(), p3.data());
        QCOMPARE(nav->rute().first()->pagina(), m.p1.data());
        QTRY_VERIFY(r2->gata);
        QCOMPARE(r2->valoare, QVariant(QStringLiteral("inlocuit")));
        QVERIFY(!r3->gata);
    }

    // A host that owns the first route gets the value it is closed with; the route stays. The
    // routes above it close as ever, and without a host the first route closes like any other.
    void inchiderePrima()
    {
        Montaj m;
        Navigator* nav = m.nav;
        QList<QVariant> primite;
        nav->seteazaInchiderePrima([&primite](const QVariant& v) { primite << v; });
        QVERIFY(Navigator::inchide(m.p1, 5));
        QVERIFY(nav->inchide(nav->rute().constFirst()));
        QCOMPARE(primite, (QList<QVariant> {5, QVariant()}));
        QCOMPARE(nav->numarRute(), 1);
        QCOMPARE(nav->paginaSus(), m.p1.data());
        QVERIFY(!nav->inTranzitie());

        QPointer<QWidget> p2 = pagina(B);
        auto r2 = urmareste(nav->push(rutaPagina(p2), false));
        QVERIFY(Navigator::inchide(p2, 6));
        QTRY_VERIFY(r2->gata);
        QCOMPARE(r2->valoare, QVariant(6));
        QCOMPARE(primite.size(), 2);

        nav->seteazaInchiderePrima({});
        QVERIFY(Navigator::inchide(m.p1, 7));
        lasaSaTermine(nav);
        QCOMPARE(nav->numarRute(), 0);
        QCOMPARE(primite.size(), 2);
    }

    void durate_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("redusa");
        QTest::addColumn<int>("deschidere");
        QTest::addColumn<int>("inchidere");
        for (bool redusa : {false, true}) {
            const char* s = redusa ? ", miscare redusa" : "";
            QTest::newRow(qPrintable(QStringLiteral("extindere%1").arg(s))) << "extindere" << redusa << 420 << 280;
            QTest::newRow(qPrintable(QStringLiteral("glisare%1").arg(s))) << "glisare" << redusa << 340 << 240;
            QTest::newRow(qPrintable(QStringLiteral("dialog%1").arg(s))) << "dialog" << redusa << 280 << 160;
        }
    }
    void durate()
    {
        QFETCH(QString, tip);
        QFETCH(bool, redusa);
        QFETCH(int, deschidere);
        QFETCH(int, inchidere);
        miscareRedusa(redusa);
        Montaj m;
        Navigator* nav = m.nav;
        if (tip == u"dialog")
            (void)urmareste(arataDialog([] { return new QLabel(QStringLiteral("Salut")); }, m.p1));
        else if (tip == u"glisare")
            (void)urmareste(nav->push(rutaGlisare(pagina(B), -1)));
        else
            (void)urmareste(nav->push(rutaExtindere(pagina(B))));
        QVERIFY(nav->animatieCurenta());
        QCOMPARE(nav->animatieCurenta()->duration(), deschidere);
        lasaSaTermine(nav);
        QVERIFY(nav->pop());
        QVERIFY(nav->animatieCurenta());
        QCOMPARE(nav->animatieCurenta()->duration(), inchidere);
        lasaSaTermine(nav);
    }

    // Halfway through, with reduced motion every route is the old picture and the new one
    // blended evenly everywhere; with motion the page is clipped, moved or scaled instead.
    void miscareRedusaFade_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("redusa");
        for (const char* t : {"extindere", "glisare", "pagina"}) {
            QTest::newRow(t) << QString::fromLatin1(t) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, redusa").arg(QLatin1String(t)))) << QString::fromLatin1(t) << true;
        }
    }
    void miscareRedusaFade()
    {
        QFETCH(QString, tip);
        QFETCH(bool, redusa);
        miscareRedusa(redusa);
        QCOMPARE(MiscareRedusa::activa(), redusa);
        Montaj m;
        Navigator* nav = m.nav;
        QWidget* p = pagina(B);
        auto r = tip == u"extindere" ? rutaExtindere(p) : tip == u"glisare" ? rutaGlisare(p, 1) : rutaPagina(p);
        const int durata = r->durataDeschidere();
        (void)urmareste(nav->push(std::move(r)));
        opresteLa(nav, durata / 2);
        const QImage img = nav->grab().toImage();
        const QColor jumatate = amestec(A, B, 0.5);
        bool toateLaJumatate = true;
        for (const QPoint pt : {QPoint(2, 2), QPoint(397, 2), QPoint(200, 150), QPoint(2, 297), QPoint(397, 297)})
            toateLaJumatate = toateLaJumatate && aproape(img.pixelColor(pt), jumatate);
        QCOMPARE(toateLaJumatate, redusa);
        lasaSaTermine(nav);
        // Closing fades too.
        nav->pop();
        opresteLa(nav, nav->animatieCurenta()->duration() / 2);
        const QImage img2 = nav->grab().toImage();
        if (redusa)
            QVERIFY(aproape(img2.pixelColor(2, 2), jumatate));
        lasaSaTermine(nav);
    }

    void miscareRedusaDialog_data()
    {
        QTest::addColumn<bool>("redusa");
        QTest::newRow("cu miscare") << false;
        QTest::newRow("redusa") << true;
    }
    void miscareRedusaDialog()
    {
        QFETCH(bool, redusa);
        miscareRedusa(redusa);
        Montaj m;
        const QColor C(250, 250, 250);
        (void)urmareste(arataDialog([&] {
            auto* w = pagina(C);
            w->setFixedSize(200, 100);
            return w;
        }, m.p1));
        opresteLa(m.nav, 140); // half of 280
        const QImage img = m.nav->grab().toImage();
        const qreal t = 0.5;
        const QColor subBariera = amestec(A, Qt::black, 0.54 * t);
        // The dialog's corner: only a fade leaves it in place at half opacity.
        const QColor colt = img.pixelColor(101, 101);
        const QColor asteptat = amestec(subBariera, C, redusa ? t : curbe::easeOut(t));
        QVERIFY2(aproape(colt, asteptat, 8), qPrintable(colt.name() + " vs " + asteptat.name()));
        lasaSaTermine(m.nav);
    }

    // The side slide, frozen in flight: under it the old page darkened by black at 0.55 v;
    // the new page moved in by (1 − v) of its width from its side, scaled about its centre to
    // 0.94 + 0.06 v, with corners of radius 22 (1 − v) and a shadow all round. Closing runs
    // the other way along ease-in-cubic.
    void glisareGeometrie_data()
    {
        QTest::addColumn<int>("directie");
        QTest::addColumn<bool>("deschidere");
        QTest::addColumn<int>("ms");
        QTest::newRow("din dreapta") << 1 << true << 60;
        QTest::newRow("din stanga") << -1 << true << 60;
        QTest::newRow("din dreapta, mai departe") << 1 << true << 120;
        QTest::newRow("inchidere spre dreapta") << 1 << false << 60;
    }
    void glisareGeometrie()
    {
        QFETCH(int, directie);
        QFETCH(bool, deschidere);
        QFETCH(int, ms);
        Montaj m;
        Navigator* nav = m.nav;
        (void)urmareste(nav->push(rutaGlisare(pagina(B), directie), deschidere));
        if (!deschidere) {
            QVERIFY(nav->pop());
        }
        opresteLa(nav, ms);
        const QImage img = nav->grab().toImage();
        const qreal t = deschidere ? ms / 340.0 : 1 - ms / 240.0;
        const qreal v = deschidere ? curbe::easeOutCubic(t) : curbe::easeInCubic(t);
        const qreal s = 0.94 + 0.06 * v;
        const qreal deplasare = directie * (1 - v) * 400;
        const qreal stanga = deplasare + 200 - 200 * s, dreapta = deplasare + 200 + 200 * s;
        const qreal sus = 150 - 150 * s;
        const qreal raza = 22 * (1 - v) * s;
        const QColor intunecat = amestec(A, Qt::black, 0.55 * v);
        // Far from the page: only the dark layer.
        const int liber = directie > 0 ? 2 : 397;
        QVERIFY2(aproape(img.pixelColor(liber, 150), intunecat, 3), qPrintable(img.pixelColor(liber, 150).name()));
        // The page's edges.
        const int margine = directie > 0 ? qFloor(stanga) : qCeil(dreapta);
        const int inauntru = directie > 0 ? qCeil(stanga) + 2 : qFloor(dreapta) - 2;
        QVERIFY2(aproape(img.pixelColor(inauntru, 150), B), qPrintable(img.pixelColor(inauntru, 150).name()));
        QVERIFY2(!aproape(img.pixelColor(margine - directie * 2, 150), B, 40), qPrintable(img.pixelColor(margine - directie * 2, 150).name()));
        // Scaled: the top edge moved down.
        const int x = qRound((qMax(stanga, 0.0) + qMin(dreapta, 399.0)) / 2);
        QVERIFY2(aproape(img.pixelColor(x, qCeil(sus) + 2), B), qPrintable(img.pixelColor(x, qCeil(sus) + 2).name()));
        if (sus > 3)
            QVERIFY2(!aproape(img.pixelColor(x, qFloor(sus) - 2), B, 40), qPrintable(img.pixelColor(x, qFloor(sus) - 2).name()));
        // The shadow: beside the page, darker than the dark layer alone.
        const QColor umbra = img.pixelColor(margine - directie * 4, 150);
        QVERIFY2(umbra.blue() < intunecat.blue() - 3, qPrintable(umbra.name() + u' ' + intunecat.name()));
        // The rounded corner: just inside the corner of the page's box lies what is under it.
        const QPointF colt(directie > 0 ? stanga : dreapta, sus);
        if (raza > 8 && img.rect().contains(colt.toPoint() + QPoint(directie * 2, 2))) {
            const QColor c = img.pixelColor(colt.toPoint() + QPoint(directie > 0 ? 2 : -2, 2));
            QVERIFY2(!aproape(c, B, 40), qPrintable(c.name()));
        }
        lasaSaTermine(nav);
    }

    void cerc_data()
    {
        QTest::addColumn<QPointF>("origine");
        QTest::addColumn<qreal>("raza");
        QTest::newRow("colt stanga sus") << QPointF(0, 0) << 500.0; // the diagonal
        QTest::newRow("mijloc") << QPointF(200, 150) << 250.0;      // half of it
        QTest::newRow("aproape de dreapta jos") << QPointF(390, 290) << QLineF(390, 290, 0, 0).length();
    }
    void cerc()
    {
        QFETCH(QPointF, origine);
        QFETCH(qreal, raza);
        QCOMPARE(cercExtindere(origine, QSizeF(400, 300), 1).raza, raza);
        QCOMPARE(cercExtindere(origine, QSizeF(400, 300), 0).raza, 28.0);
        QCOMPARE(cercExtindere(origine, QSizeF(400, 300), 0.5).raza, 28 + (raza - 28) / 2);
        QCOMPARE(cercExtindere(origine, QSizeF(400, 300), 0.5).centru, origine);
    }

    // The reveal grows from the point pressed before the route was made, and shrinks back
    // towards it, whatever was pressed since.
    void revelare_data()
    {
        QTest::addColumn<bool>("apasat");
        QTest::addColumn<QPoint>("punct");
        QTest::newRow("punct apasat") << true << QPoint(50, 60);
        QTest::newRow("colt") << true << QPoint(1, 1);
        QTest::newRow("fara apasare") << false << QPoint(200, 150); // the centre
    }
    void revelare()
    {
        QFETCH(bool, apasat);
        QFETCH(QPoint, punct);
        Montaj m;
        Navigator* nav = m.nav;
        if (apasat) {
            QTest::mouseClick(m.p1, Qt::LeftButton, {}, punct);
            QCOMPARE(UltimaAtingere::pozitie(), std::optional<QPointF>(punct));
        }
        auto ruta = rutaExtindere(pagina(B));
        QTest::mouseClick(m.p1, Qt::LeftButton, {}, QPoint(380, 280)); // after the route was made
        (void)urmareste(nav->push(std::move(ruta)));

        auto verificaCerc = [&](qreal v) {
            const QImage img = nav->grab().toImage();
            const CercClipper c = cercExtindere(punct, QSizeF(400, 300), v);
            int verificate = 0;
            for (int unghi = 0; unghi < 360; unghi += 45) {
                const QPointF dir(qCos(qDegreesToRadians(unghi)), qSin(qDegreesToRadians(unghi)));
                const QPoint inauntru = (c.centru + dir * (c.raza - 5)).toPoint();
                const QPoint afara = (c.centru + dir * (c.raza + 5)).toPoint();
                if (img.rect().contains(inauntru))
                    QVERIFY2(aproape(img.pixelColor(inauntru), B), qPrintable(QString::number(unghi)));
                if (img.rect().contains(afara)) {
                    QVERIFY2(aproape(img.pixelColor(afara), A), qPrintable(QString::number(unghi)));
                    ++verificate;
                }
            }
            QVERIFY(verificate > 0);
        };
        // Opening: v = ease-out-cubic of the time fraction; fully opaque from v = 0.4.
        opresteLa(nav, 87);
        verificaCerc(curbe::easeOutCubic(87.0 / 420));
        lasaSaTermine(nav);

        QTest::mouseClick(nav->paginaSus(), Qt::LeftButton, {}, QPoint(390, 10));
        nav->pop();
        opresteLa(nav, 58); // closing: t falls from 1, v = ease-in-cubic of t
        verificaCerc(curbe::easeInCubic(1 - 58.0 / 280));
        lasaSaTermine(nav);
    }

    void dialog_data()
    {
        QTest::addColumn<QString>("cum");
        QTest::addColumn<bool>("barieraInchide");
        QTest::addColumn<bool>("asteptatGol");
        QTest::newRow("buton") << "buton" << true << false;
        QTest::newRow("bariera") << "bariera" << true << true;
        QTest::newRow("bariera care nu inchide") << "bariera" << false << false;
        QTest::newRow("escape") << "escape" << true << true;
        QTest::newRow("escape care nu inchide") << "escape" << false << false;
    }
    void dialog()
    {
        QFETCH(QString, cum);
        QFETCH(bool, barieraInchide);
        QFETCH(bool, asteptatGol);
        const bool inchisPeBariera = cum != u"buton";
        Montaj m;
        Navigator* radacina = m.nav;
        QPalette gri;
        gri.setColor(QPalette::Window, Qt::gray);
        radacina->setPalette(gri);
        // A phone window inside the root's page: its own theme and navigator.
        auto* gazda = new QWidget(m.p1);
        gazda->setGeometry(100, 50, 200, 200);
        buildTheme().aplica(gazda);
        auto* interior = new Navigator(gazda);
        interior->resize(200, 200);
        auto* ecran = new QWidget;
        interior->push(rutaPagina(ecran), false);
        auto* context = new QLabel(QStringLiteral("Cameră"), ecran);
        gazda->show();

        QPointer<QPushButton> da;
        QPointer<QLabel> eticheta;
        OptiuniDialog o;
        o.barrierDismissible = barieraInchide;
        auto r = urmareste(arataDialog<bool>(
            [&] {
                auto* f = new QFrame;
                f->setProperty("rol", "dialog");
                auto* l = new QVBoxLayout(f);
                eticheta = new QLabel(QStringLiteral("Pornești modul privat?"));
                l->addWidget(eticheta);
                da = new QPushButton(QStringLiteral("Da"));
                da->setProperty("rol", "plin");
                l->addWidget(da);
                QObject::connect(da, &QPushButton::clicked, da, [&] { Navigator::inchide(da, true); });
                f->setFixedSize(160, 90);
                return f;
            },
            context, o));
        // On the root navigator, not on the nearest one.
        QCOMPARE(radacina->numarRute(), 2);
        QCOMPARE(interior->numarRute(), 1);
        auto* dialog = qobject_cast<DialogArc*>(radacina->rutaSus());
        QVERIFY(dialog);
        QCOMPARE(dialog->optiuni().barrierColor.rgba(), 0x8A000000u);
        lasaSaTermine(radacina);

        // With the caller's look: the phone theme, not the root's grey.
        QVERIFY(da && eticheta);
        QCOMPARE(eticheta->palette().color(QPalette::WindowText), kTxt());
        const QImage buton = da->grab().toImage();
        QCOMPARE(buton.pixelColor(buton.width() / 2, 3), kBrand());

        // The keyboard stays in the dialog: focus sent to the page under it comes back.
        m.fereastra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m.fereastra));
        QCOMPARE(QApplication::focusWidget(), da.data());
        auto* campJos = new QLineEdit(m.p1);
        campJos->show();
        campJos->setFocus();
        QCOMPARE(QApplication::focusWidget(), da.data());

        if (cum == u"escape")
            QTest::keyClick(da, Qt::Key_Escape);
        else if (inchisPeBariera)
            QTest::mouseClick(m.fereastra.childAt(5, 5), Qt::LeftButton, {}, QPoint(5, 5));
        else
            QTest::mouseClick(da, Qt::LeftButton);
        lasaSaTermine(radacina);
        if (inchisPeBariera && !barieraInchide) {
            QCOMPARE(radacina->numarRute(), 2);
            QVERIFY(!r->gata);
            Navigator::inchide(da, false);
            lasaSaTermine(radacina);
        }
        QTRY_VERIFY(r->gata);
        QCOMPARE(radacina->numarRute(), 1);
        QCOMPARE(r->valoare.has_value(), !asteptatGol);
        if (!asteptatGol)
            QCOMPARE(*r->valoare, !inchisPeBariera);
    }

    void dialogFaraNavigator()
    {
        QWidget singur;
        bool construit = false;
        auto r = urmareste(arataDialog<bool>([&] { construit = true; return new QLabel; }, &singur));
        QTRY_VERIFY(r->gata);
        QVERIFY(!r->valoare.has_value());
        QVERIFY(!construit);
    }

    void rezultatAltTip()
    {
        QCOMPARE(ca<bool>(QVariant(true)), std::optional<bool>(true));
        QCOMPARE(ca<bool>(QVariant(QStringLiteral("true"))), std::nullopt);
        QCOMPARE(ca<int>(QVariant()), std::nullopt);
        QCOMPARE(ca<QVariant>(QVariant(3)), std::optional<QVariant>(QVariant(3)));
    }

    // The recorder sees a press before the widget under the pointer does, once per press,
    // however often it is started.
    void inregistrator()
    {
        class Martor : public QWidget {
        public:
            std::optional<QPointF> vazut;
        protected:
            void mousePressEvent(QMouseEvent*) override { vazut = UltimaAtingere::pozitie(); }
        };
        UltimaAtingere::porneste();
        UltimaAtingere::porneste();
        QVERIFY(UltimaAtingere::pornit());
        QWidget fereastra;
        fereastra.resize(200, 200);
        auto* martor = new Martor;
        martor->setParent(&fereastra);
        martor->setGeometry(30, 40, 100, 100);
        fereastra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fereastra));
        const int inainte = UltimaAtingere::numarApasari();
        QTest::mousePress(martor, Qt::LeftButton, {}, QPoint(5, 6));
        QCOMPARE(martor->vazut, std::optional<QPointF>(QPointF(35, 46)));
        QCOMPARE(UltimaAtingere::fereastra(), &fereastra);
        QCOMPARE(UltimaAtingere::numarApasari(), inainte + 1);
        QTest::mouseRelease(martor, Qt::LeftButton, {}, QPoint(5, 6));
        QTest::mouseMove(martor, QPoint(50, 50));
        QCOMPARE(UltimaAtingere::pozitie(), std::optional<QPointF>(QPointF(35, 46))); // moves do not count
    }

    // The desktop's animation setting, read from the portal on the session bus.
    void portal()
    {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("fara magistrala de sesiune");
        QDBusConnection c = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("portal-fals"));
        PortalFals portal;
        portal.animatii = false;
        QVERIFY(c.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal, QDBusConnection::ExportAllSlots));
        if (!c.registerService(QStringLiteral("org.freedesktop.portal.Desktop")))
            QSKIP("un portal adevarat ocupa numele");
        MiscareRedusa::porneste();
        QCoro::waitFor(MiscareRedusa::citesteDesktop());
        QCOMPARE(MiscareRedusa::desktop(), std::optional<bool>(true));
        miscareRedusa(std::nullopt);
        QVERIFY(MiscareRedusa::activa());
        miscareRedusa(false); // the setting wins
        QVERIFY(!MiscareRedusa::activa());
        miscareRedusa(std::nullopt);

        // A change on the desktop is followed.
        QDBusMessage semnal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                         QStringLiteral("org.freedesktop.portal.Settings"),
                                                         QStringLiteral("SettingChanged"));
        semnal << QStringLiteral("org.gnome.desktop.interface") << QStringLiteral("enable-animations")
               << QVariant::fromValue(QDBusVariant(true));
        QVERIFY(c.send(semnal));
        QTRY_COMPARE(MiscareRedusa::desktop(), std::optional<bool>(false));
        QVERIFY(!MiscareRedusa::activa());
        c.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        QDBusConnection::disconnectFromBus(QStringLiteral("portal-fals"));
    }
};

QTEST_MAIN(TestNavigator)
#include "test_navigator.moc"
