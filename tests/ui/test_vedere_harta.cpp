// The map view against the local tile server (tests/comun/dale_test.py, whose tile colours
// encode z, x and y) and an independent Web-Mercator model (tests/comun/mercator_test.py):
// world pixels and screen positions, the tile chosen at each zoom and the native bound of each
// source, the parent enlarged when a tile cannot be had, the background when nothing is there,
// the fit into a padded area (rotated too, refused while hidden), and the gestures (drag,
// fling, wheel, double click, keys, native zoom, two-finger pinch, each switchable). Above the
// tiles: a field-of-view sector's fill and outline, a route line's strokes, the markers' tap
// areas (the topmost wins, the map turned too), a direction arrow that follows the map while a
// camera stays upright, Tab and Enter on the markers, and the attribution's corner.
#include "backend_test.h"
#include "dale_test.h"
#include "mercator_test.h"
#include "nucleu/harta/furnizor_dale.h"
#include "nucleu/harta/harta_cache.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/program.h"
#include "nucleu/setari.h"
#include "ui/harta/controlor_harta.h"
#include "ui/harta/marcaje_harta.h"
#include "ui/harta/proiectie_harta.h"
#include "ui/harta/vedere_harta.h"

#include <QApplication>
#include <QDir>
#include <QNativeGestureEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

using namespace ui;

namespace {

constexpr double bucurestiLat = 44.4268, bucurestiLng = 26.1025;

QJsonObject vedereJson(const VedereHarta& v)
{
    return MercatorTest::vedere(v.centru().lat, v.centru().lng, v.zoom(), v.rotatie(), QSizeF(v.size()));
}

// A view of `w` × `h`, shown, with the layers given.
struct Vedere {
    QWidget fereastra;
    VedereHarta* v;
    explicit Vedere(int w = 400, int h = 300)
    {
        fereastra.resize(w, h);
        v = new VedereHarta(&fereastra);
        v->setGeometry(0, 0, w, h);
        fereastra.show();
        (void)QTest::qWaitForWindowExposed(&fereastra);
    }
    QImage poza()
    {
        return v->grab().toImage();
    }
    bool asteapta() { return QTest::qWaitFor([&] { return (v->grab(), v->dalePregatite()); }, 30000); }
};

// How far two colours are: the largest difference of a channel.
int distanta(const QColor& a, const QColor& b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// `sus` at `opacitate` over the opaque `jos`.
QColor peste(const QColor& sus, double opacitate, const QColor& jos)
{
    auto c = [&](int a, int b) { return int(std::lround(a * opacitate + b * (1 - opacitate))); };
    return QColor(c(sus.red(), jos.red()), c(sus.green(), jos.green()), c(sus.blue(), jos.blue()));
}

const QColor fundalHarta(0xE0, 0xE0, 0xE0);

// The field of view of a camera: its position, then 13 points on the arc from
// directie − unghi/2 to directie + unghi/2.
QList<PunctHarta> sector(PunctHarta c, double directie, double unghi, double raza)
{
    QList<PunctHarta> r{c};
    for (int i = 0; i <= 12; ++i) {
        const double a = (directie - unghi / 2 + i * unghi / 12) * M_PI / 180;
        r.append({c.lat + std::cos(a) * raza / 111320, c.lng + std::sin(a) * raza / (std::cos(c.lat * M_PI / 180) * 111320)});
    }
    return r;
}

QPoint pixel(QPointF p) { return QPoint(int(std::floor(p.x())), int(std::floor(p.y()))); }

} // namespace

class TestVedereHarta : public QObject {
    Q_OBJECT

    DaleTest m_dale;
    QTemporaryDir m_date;

    // Where a tile's centre lies: the centre of (z, x, y), as the model gives it.
    static PunctHarta centruDala(int z, int x, int y)
    {
        const QList<QPointF> r = MercatorTest::intreaba({MercatorTest::dinLume((x + 0.5) * 256, (y + 0.5) * 256, z)});
        return r.isEmpty() ? PunctHarta{} : PunctHarta{r.first().x(), r.first().y()};
    }

    int zoomMaximCerut(const QString& strat)
    {
        int m = -1;
        for (const QJsonValue& e : m_dale.jurnal())
            if (e[QStringLiteral("strat")].toString() == strat)
                m = std::max(m, e[QStringLiteral("z")].toInt());
        return m;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_date.isValid());
        qputenv("XDG_DATA_HOME", m_date.path().toUtf8());
        Program::seteaza(QStringLiteral("2.50.2+159"), QStringLiteral("Ostrel"), QStringLiteral("Ostrel Zadeda"),
                         QStringLiteral("ostrel_camere"));
        QVERIFY(m_dale.porneste());
        Setari::seteaza(QStringLiteral("backend/radacini"), BackendTest::certificat(QStringLiteral("ca_a.pem")));
        Setari::seteaza(QStringLiteral("harta/imagini"), m_dale.gazda());
        Setari::seteaza(QStringLiteral("harta/strada"), m_dale.gazda());
        PinOstrel::reseteaza();
    }
    void init()
    {
        QVERIFY(m_dale.pornesteServer());
        QVERIFY(m_dale.goleste());
        FurnizorDale::uitaDecodate();
    }

    // World pixels and screen positions against the model.
    void geometrie_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lng");
        QTest::newRow("București") << bucurestiLat << bucurestiLng;
        QTest::newRow("originea") << 0.0 << 0.0;
        QTest::newRow("emisfera sudică, est") << -33.8568 << 151.2153;
        QTest::newRow("vest") << 40.6892 << -74.0445;
        QTest::newRow("dincolo de marginea hărții") << 89.0 << -179.5;
    }
    void geometrie()
    {
        QFETCH(double, lat);
        QFETCH(double, lng);
        QJsonArray intrebari;
        const double zoomuri[] = {0, 12, 18};
        for (double z : zoomuri)
            intrebari.append(MercatorTest::lume(lat, lng, z));
        const harta::GeometrieHarta g{{44.43, 26.09}, 15.3, 30, QSizeF(640, 480)};
        const QJsonObject v = MercatorTest::vedere(44.43, 26.09, 15.3, 30, QSizeF(640, 480));
        intrebari.append(MercatorTest::ecran(v, lat, lng));
        intrebari.append(MercatorTest::geo(v, 17.5, 401.25));
        const QList<QPointF> r = MercatorTest::intreaba(intrebari);
        QCOMPARE(r.size(), 5);
        for (int i = 0; i < 3; ++i) {
            const QPointF w = harta::lume({lat, lng}, zoomuri[i]);
            QVERIFY2(std::abs(w.x() - r[i].x()) < 1e-6 && std::abs(w.y() - r[i].y()) < 1e-6,
                     qPrintable(QStringLiteral("z%1: %2,%3 / %4,%5").arg(zoomuri[i]).arg(w.x(), 0, 'f', 6).arg(w.y(), 0, 'f', 6)
                                    .arg(r[i].x(), 0, 'f', 6).arg(r[i].y(), 0, 'f', 6)));
        }
        const QPointF e = g.ecran({lat, lng});
        QVERIFY(std::abs(e.x() - r[3].x()) < 1e-3 * std::max(1.0, std::abs(r[3].x()) / 1e6));
        QVERIFY(std::abs(e.y() - r[3].y()) < 1e-3 * std::max(1.0, std::abs(r[3].y()) / 1e6));
        const PunctHarta p = g.geo({17.5, 401.25});
        QVERIFY(std::abs(p.lat - r[4].x()) < 1e-9 && std::abs(p.lng - r[4].y()) < 1e-9);
    }

    // The tile at the centre: the source's own up to its native zoom, enlarged above; nothing
    // above the native zoom is ever asked.
    void randare_data()
    {
        QTest::addColumn<int>("sursa");
        QTest::addColumn<QString>("strat");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("zoomDala");
        QTest::addColumn<QPointF>("loc"); // a place of its own, so that no row finds another's tiles stored
        QTest::newRow("imagini la 16") << int(SursaHarta::imagini) << QStringLiteral("imagini") << 16.0 << 16
                                       << QPointF(bucurestiLat, bucurestiLng);
        QTest::newRow("imagini la 20: dale z18") << int(SursaHarta::imagini) << QStringLiteral("imagini") << 20.0 << 18
                                                 << QPointF(bucurestiLat, bucurestiLng);
        QTest::newRow("imagini la 21,4: dale z18") << int(SursaHarta::imagini) << QStringLiteral("imagini") << 21.4 << 18
                                                   << QPointF(47.16, 27.58);
        QTest::newRow("stradă la 20: dale z19") << int(SursaHarta::strada) << QStringLiteral("strada") << 20.0 << 19
                                                << QPointF(bucurestiLat, bucurestiLng);
        QTest::newRow("stradă la 17,6: dale z17") << int(SursaHarta::strada) << QStringLiteral("strada") << 17.6 << 17
                                                  << QPointF(bucurestiLat, bucurestiLng);
    }
    void randare()
    {
        QFETCH(int, sursa);
        QFETCH(QString, strat);
        QFETCH(double, zoom);
        QFETCH(int, zoomDala);
        QFETCH(QPointF, loc);
        const QList<QPointF> d = MercatorTest::intreaba({MercatorTest::dala(loc.x(), loc.y(), zoomDala)});
        QCOMPARE(d.size(), 1);
        const int x = int(d[0].x()), y = int(d[0].y());
        Vedere t(400, 300);
        t.v->seteazaVedere(centruDala(zoomDala, x, y), zoom);
        t.v->adaugaStratDale(SursaHarta(sursa));
        QVERIFY(t.asteapta());
        const QImage img = t.poza();
        QCOMPARE(img.pixelColor(200, 150), DaleTest::culoare(strat, zoomDala, x, y));
        QCOMPARE(zoomMaximCerut(strat), zoomDala);
        if (!qEnvironmentVariableIsEmpty("OSTREL_POZE_HARTA"))
            img.save(QDir(qEnvironmentVariable("OSTREL_POZE_HARTA")).filePath(QString::fromUtf8(QTest::currentDataTag()) + u".png"));
    }

    // The server down: a tile with a stored parent shows the parent enlarged; with nothing
    // stored, the background.
    void faraServer()
    {
        const QList<QPointF> d = MercatorTest::intreaba({MercatorTest::dala(45.75, 21.23, 17), MercatorTest::dala(46.77, 23.59, 18)});
        QCOMPARE(d.size(), 2);
        const int x17 = int(d[0].x()), y17 = int(d[0].y());
        const PunctHarta centru = centruDala(17, x17, y17);
        {
            Vedere t;
            t.v->seteazaVedere(centru, 17);
            t.v->adaugaStratDale(SursaHarta::imagini);
            QVERIFY(t.asteapta());
        }
        FurnizorDale::uitaDecodate();
        QVERIFY(m_dale.opresteServer());
        {
            // The four z18 tiles around the centre fail; their parent's middle shows there.
            Vedere t;
            t.v->seteazaVedere(centru, 18);
            t.v->adaugaStratDale(SursaHarta::imagini);
            QVERIFY(t.asteapta());
            QCOMPARE(t.poza().pixelColor(200, 150), DaleTest::culoare(QStringLiteral("imagini"), 17, x17, y17));
        }
        {
            Vedere t;
            t.v->seteazaVedere(centruDala(18, int(d[1].x()), int(d[1].y())), 18);
            t.v->adaugaStratDale(SursaHarta::imagini);
            QVERIFY(t.asteapta());
            QCOMPARE(t.poza().pixelColor(200, 150), QColor(0xE0, 0xE0, 0xE0));
        }
    }

    // The fit: the points end inside the padded area, as large as it allows, at the rotation
    // too; a tiny box stops at the maximum; a hidden view refuses.
    void incadrare_data()
    {
        QTest::addColumn<double>("rotatie");
        QTest::addColumn<double>("dLat");
        QTest::addColumn<double>("dLng");
        QTest::addColumn<double>("zoomAsteptat"); // negative: fitted, not at the maximum
        QTest::newRow("două camere") << 0.0 << 0.004 << 0.007 << -1.0;
        QTest::newRow("nord-sud") << 0.0 << 0.02 << 0.0 << -1.0;
        QTest::newRow("rotită 30°") << 30.0 << 0.004 << 0.007 << -1.0;
        QTest::newRow("cutie minusculă: zoomul maxim") << 0.0 << 1e-8 << 1e-8 << 20.0;
    }
    void incadrare()
    {
        QFETCH(double, rotatie);
        QFETCH(double, dLat);
        QFETCH(double, dLng);
        QFETCH(double, zoomAsteptat);
        Vedere t(400, 600);
        t.v->seteazaLimiteZoom(0, 22);
        t.v->seteazaRotatie(rotatie);
        ControlorHarta c;
        c.leaga(t.v);
        const PunctHarta a{bucurestiLat, bucurestiLng}, b{bucurestiLat + dLat, bucurestiLng + dLng};
        const double h = t.v->height();
        const MarginiHarta m{40, 130, 40, 0.34 * h + 20};
        QVERIFY(c.incadreaza(*LimiteHarta::din({a, b}), m, 20));
        const QRectF zona(QPointF(m.stanga, m.sus), QPointF(t.v->width() - m.dreapta, h - m.jos));
        const QJsonObject v = vedereJson(*t.v);
        const QList<QPointF> r = MercatorTest::intreaba({MercatorTest::ecran(v, a.lat, a.lng), MercatorTest::ecran(v, b.lat, b.lng)});
        QCOMPARE(r.size(), 2);
        for (const QPointF& p : r)
            QVERIFY2(zona.adjusted(-0.01, -0.01, 0.01, 0.01).contains(p),
                     qPrintable(QStringLiteral("%1,%2 in afara").arg(p.x()).arg(p.y())));
        if (zoomAsteptat >= 0) {
            QCOMPARE(t.v->zoom(), zoomAsteptat);
        } else {
            // As large as it fits: the rectangle of the two, turned, touches the area on one
            // axis.
            QVERIFY(t.v->zoom() < 20);
            const QPointF centru = (r[0] + r[1]) / 2;
            QVERIFY(std::abs(centru.x() - zona.center().x()) < 0.01 || rotatie != 0);
            QVERIFY(std::abs(centru.y() - zona.center().y()) < 0.01 || rotatie != 0);
            if (rotatie == 0) {
                const double fx = std::abs(r[0].x() - r[1].x()) / zona.width(), fy = std::abs(r[0].y() - r[1].y()) / zona.height();
                QVERIFY2(std::abs(std::max(fx, fy) - 1) < 1e-6, qPrintable(QString::number(std::max(fx, fy))));
            }
        }

        // Hidden: refused, nothing moves.
        const PunctHarta inainte = t.v->centru();
        const double zInainte = t.v->zoom();
        t.fereastra.hide();
        QVERIFY(!c.incadreaza(*LimiteHarta::din({a, {a.lat + 1, a.lng + 1}}), m, 20));
        QVERIFY(!c.muta({10, 10}, 5));
        QCOMPARE(t.v->centru().lat, inainte.lat);
        QCOMPARE(t.v->zoom(), zInainte);
        delete t.v;
        QVERIFY(!c.muta({10, 10}, 5));
        QVERIFY(!c.centru());
    }

    // A drag moves the centre by its pixel delta exactly, at any rotation.
    void tragere_data()
    {
        QTest::addColumn<double>("rotatie");
        QTest::newRow("nerotită") << 0.0;
        QTest::newRow("rotită 30°") << 30.0;
    }
    void tragere()
    {
        QFETCH(double, rotatie);
        Vedere t;
        t.v->seteazaVedere({bucurestiLat, bucurestiLng}, 17.25);
        t.v->seteazaRotatie(rotatie);
        t.v->seteazaGesturi(VedereHarta::tragere);
        const QPointF inainte = harta::lume(t.v->centru(), t.v->zoom());
        const QList<QPointF> apucat = MercatorTest::intreaba({MercatorTest::geo(vedereJson(*t.v), 100, 100)});
        QCOMPARE(apucat.size(), 1);
        QTest::mousePress(t.v, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseMove(t.v, QPoint(130, 110));
        QTest::mouseMove(t.v, QPoint(160, 130));
        QTest::mouseRelease(t.v, Qt::LeftButton, {}, QPoint(160, 130));
        const QPointF dupa = harta::lume(t.v->centru(), t.v->zoom());
        const QPointF asteptat = inainte - harta::roteste(QPointF(60, 30), -rotatie);
        QVERIFY2(std::abs(dupa.x() - asteptat.x()) < 1e-4 && std::abs(dupa.y() - asteptat.y()) < 1e-4,
                 qPrintable(QStringLiteral("%1,%2").arg(dupa.x() - inainte.x()).arg(dupa.y() - inainte.y())));
        QVERIFY(!t.v->aruncareInCurs());
        // The position under the cursor at the press is under the release now.
        const QList<QPointF> r = MercatorTest::intreaba({MercatorTest::ecran(vedereJson(*t.v), apucat[0].x(), apucat[0].y())});
        QCOMPARE(r.size(), 1);
        QVERIFY2(std::abs(r[0].x() - 160) < 1e-3 && std::abs(r[0].y() - 130) < 1e-3,
                 qPrintable(QStringLiteral("%1,%2").arg(r[0].x()).arg(r[0].y())));
    }

    // A quick release throws the map on in the drag's direction, slowing until it stops.
    void aruncare()
    {
        Vedere t;
        t.v->seteazaVedere({bucurestiLat, bucurestiLng}, 16);
        const QPointF inainte = harta::lume(t.v->centru(), 16);
        QTest::mousePress(t.v, Qt::LeftButton, {}, QPoint(300, 150));
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(t.v, QPoint(300 - 20 * i, 150));
        QTest::mouseRelease(t.v, Qt::LeftButton, {}, QPoint(220, 150));
        QVERIFY(t.v->aruncareInCurs());
        QTRY_VERIFY_WITH_TIMEOUT(!t.v->aruncareInCurs(), 10000);
        const QPointF dupa = harta::lume(t.v->centru(), 16);
        QVERIFY2(dupa.x() - inainte.x() > 80 + 1, qPrintable(QString::number(dupa.x() - inainte.x())));
        QVERIFY(std::abs(dupa.y() - inainte.y()) < 1e-6);
    }

    // Wheel, double click, keys, a native zoom and a two-finger pinch; each does nothing once
    // its gesture is off.
    void gesturi_data()
    {
        QTest::addColumn<QString>("gest");
        QTest::addColumn<unsigned>("permis");
        QTest::addColumn<double>("dZoom");
        for (bool pornit : {true, false}) {
            const QString s = pornit ? QString() : QStringLiteral(", oprit");
            auto rand = [&](const char* nume, unsigned g, double dz) {
                QTest::newRow(qPrintable(QString::fromUtf8(nume) + s)) << QString::fromUtf8(nume) << (pornit ? g : VedereHarta::toate & ~g)
                                                                        << (pornit ? dz : 0.0);
            };
            rand("rotita", VedereHarta::rotitaZoom, 0.5);
            rand("dublu clic", VedereHarta::dubluClicZoom, 1);
            rand("plus", VedereHarta::tastatura, 1);
            rand("minus", VedereHarta::tastatura, -1);
            rand("sageata", VedereHarta::tastatura, 0);
            rand("zoom nativ", VedereHarta::ciupire, std::log2(1.5));
            rand("ciupire cu două degete", VedereHarta::ciupire, 1);
            rand("rotire nativă", VedereHarta::rotire, 0);
            rand("tragere", VedereHarta::tragere, 0);
        }
    }
    void gesturi()
    {
        QFETCH(QString, gest);
        QFETCH(unsigned, permis);
        QFETCH(double, dZoom);
        Vedere t;
        t.v->seteazaLimiteZoom(0, 22);
        t.v->seteazaVedere({bucurestiLat, bucurestiLng}, 16);
        t.v->seteazaGesturi(permis);
        const bool pornit = dZoom != 0 || (permis & VedereHarta::tastatura && gest == u"sageata") ||
                            (permis & VedereHarta::rotire && gest.startsWith(u"rotire")) ||
                            (permis & VedereHarta::tragere && gest == u"tragere");
        const QPointF cursor(300, 80);
        const PunctHarta subCursor = t.v->geoDin(cursor);
        const PunctHarta centru = t.v->centru();
        const QPointingDevice* dev = QPointingDevice::primaryPointingDevice();
        if (gest == u"rotita") {
            QWheelEvent e(cursor, t.v->mapToGlobal(cursor), QPoint(), QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(t.v, &e);
        } else if (gest == u"dublu clic") {
            QTest::mouseDClick(t.v, Qt::LeftButton, {}, cursor.toPoint());
        } else if (gest == u"plus" || gest == u"minus" || gest == u"sageata") {
            t.v->setFocus();
            QTest::keyClick(t.v, gest == u"plus" ? Qt::Key_Plus : gest == u"minus" ? Qt::Key_Minus : Qt::Key_Right);
        } else if (gest == u"zoom nativ" || gest == u"rotire nativă") {
            QNativeGestureEvent e(gest == u"zoom nativ" ? Qt::ZoomNativeGesture : Qt::RotateNativeGesture, dev, 2, cursor, cursor,
                                  t.v->mapToGlobal(cursor), gest == u"zoom nativ" ? 0.5 : 20.0, QPointF());
            QApplication::sendEvent(t.v, &e);
        } else if (gest == u"ciupire cu două degete") {
            static QPointingDevice* ecran = QTest::createTouchDevice();
            QTest::touchEvent(t.v, ecran).press(0, QPoint(280, 80)).press(1, QPoint(320, 80));
            QTest::touchEvent(t.v, ecran).move(0, QPoint(260, 80)).move(1, QPoint(340, 80));
            QTest::touchEvent(t.v, ecran).release(0, QPoint(260, 80)).release(1, QPoint(340, 80));
        } else if (gest == u"tragere") {
            QTest::mousePress(t.v, Qt::LeftButton, {}, QPoint(100, 100));
            QTest::mouseMove(t.v, QPoint(150, 100));
            QTest::mouseRelease(t.v, Qt::LeftButton, {}, QPoint(150, 100));
        }
        QVERIFY2(std::abs(t.v->zoom() - (16 + dZoom)) < 1e-9, qPrintable(QString::number(t.v->zoom())));
        if (!pornit) {
            QCOMPARE(t.v->centru().lat, centru.lat);
            QCOMPARE(t.v->centru().lng, centru.lng);
            QCOMPARE(t.v->rotatie(), 0.0);
            return;
        }
        if (gest == u"rotire nativă")
            QCOMPARE(t.v->rotatie(), 340.0);
        if (gest == u"sageata" || gest == u"tragere") {
            QVERIFY(t.v->centru().lng != centru.lng);
            return;
        }
        // The position under the cursor (or the centre for the keys) stays where it was.
        const QPointF fix = gest == u"plus" || gest == u"minus" ? QPointF(200, 150) : cursor;
        const PunctHarta asteptat = gest == u"plus" || gest == u"minus" ? centru : subCursor;
        const QPointF acum = t.v->ecranDin(asteptat);
        QVERIFY2(std::abs(acum.x() - fix.x()) < 1e-5 && std::abs(acum.y() - fix.y()) < 1e-5,
                 qPrintable(QStringLiteral("%1,%2").arg(acum.x()).arg(acum.y())));
    }

    // A sector with the defaults (north, 90°, 30 m) at zoom 20: the fill at 22 % inside, the
    // map outside, the outline at 80 % on its arc.
    void sectorul()
    {
        const PunctHarta cam{bucurestiLat, bucurestiLng};
        const double cosLat = std::cos(cam.lat * M_PI / 180) * 111320;
        const PunctHarta arc{cam.lat + 30 / 111320.0, cam.lng};
        Vedere t(601, 801); // odd: the centre pixel's middle is the centre of the view
        t.v->seteazaVedere(arc, 20);
        const QColor ambra(0xFF, 0xC1, 0x07);
        ui::StratSuprapus s;
        s.poligoane.append({sector(cam, 0, 90, 30), QColor(ambra.red(), ambra.green(), ambra.blue(), 56),
                            QColor(ambra.red(), ambra.green(), ambra.blue(), 204), 1.2});
        t.v->adaugaSuprapunere(s);
        const QJsonObject v = vedereJson(*t.v);
        const QList<QPointF> r = MercatorTest::intreaba({MercatorTest::ecran(v, cam.lat + 15 / 111320.0, cam.lng),
                                                         MercatorTest::ecran(v, cam.lat + 10 / 111320.0, cam.lng + 5 / cosLat),
                                                         MercatorTest::ecran(v, cam.lat + 34 / 111320.0, cam.lng),
                                                         MercatorTest::ecran(v, cam.lat, cam.lng + 10 / cosLat),
                                                         MercatorTest::ecran(v, cam.lat - 5 / 111320.0, cam.lng),
                                                         MercatorTest::ecran(v, arc.lat, arc.lng)});
        QCOMPARE(r.size(), 6);
        const QImage img = t.poza();
        const QColor umplut = peste(ambra, 56 / 255.0, fundalHarta);
        for (int i : {0, 1})
            QVERIFY2(distanta(img.pixelColor(pixel(r[i])), umplut) <= 2, qPrintable(img.pixelColor(pixel(r[i])).name()));
        for (int i : {2, 3, 4})
            QCOMPARE(img.pixelColor(pixel(r[i])), fundalHarta);
        QCOMPARE(pixel(r[5]), QPoint(300, 400));
        const QColor contur = peste(ambra, 204 / 255.0, fundalHarta);
        QVERIFY2(distanta(img.pixelColor(300, 400), contur) <= 8,
                 qPrintable(img.pixelColor(300, 400).name() + u" / " + contur.name()));
    }

    // A route line: the inner blue on its middle, the white border 4 px off, the map 8 px off.
    void linia()
    {
        const PunctHarta a{bucurestiLat, bucurestiLng - 0.001}, b{bucurestiLat, bucurestiLng + 0.001};
        Vedere t(401, 301);
        t.v->seteazaVedere({bucurestiLat, bucurestiLng}, 18);
        ui::StratSuprapus s;
        s.linii.append({{a, b}, {{Qt::white, 10}, {QColor(0x25, 0x63, 0xEB), 6}}});
        s.linii.append({{a}, {{Qt::black, 30}}}); // one point: nothing
        t.v->adaugaSuprapunere(s);
        const QList<QPointF> r = MercatorTest::intreaba({MercatorTest::ecran(vedereJson(*t.v), bucurestiLat, bucurestiLng)});
        QCOMPARE(r.size(), 1);
        QCOMPARE(pixel(r[0]), QPoint(200, 150));
        const QImage img = t.poza();
        QCOMPARE(img.pixelColor(200, 150), QColor(0x25, 0x63, 0xEB));
        QCOMPARE(img.pixelColor(200, 146), QColor(Qt::white));
        QCOMPARE(img.pixelColor(200, 154), QColor(Qt::white));
        QCOMPARE(img.pixelColor(200, 142), fundalHarta);
        QCOMPARE(img.pixelColor(200, 158), fundalHarta);
    }

    // Taps: the centre and the corner of a marker's area, just outside it, two overlapping
    // markers (the one added last), the map turned 30°.
    void atingeri_data()
    {
        QTest::addColumn<double>("rotatie");
        QTest::newRow("nerotită") << 0.0;
        QTest::newRow("rotită 30°") << 30.0;
    }
    void atingeri()
    {
        QFETCH(double, rotatie);
        Vedere t(400, 300);
        t.v->seteazaVedere({bucurestiLat, bucurestiLng}, 19);
        t.v->seteazaRotatie(rotatie);
        const PunctHarta pa{bucurestiLat + 0.0002, bucurestiLng - 0.0003};
        const QList<QPointF> r0 = MercatorTest::intreaba({MercatorTest::ecran(vedereJson(*t.v), pa.lat, pa.lng)});
        QCOMPARE(r0.size(), 1);
        // The second marker 30 px to the right of the first on the screen, wherever the map turns.
        const PunctHarta pb = t.v->geoDin(r0[0] + QPointF(30, 0));
        QStringList apasate;
        ui::StratSuprapus s;
        for (const auto& [p, nume] : {std::pair{pa, QStringLiteral("A")}, std::pair{pb, QStringLiteral("B")}}) {
            ui::MarcajHarta m;
            m.ancora = p;
            m.imagine = ui::marcaje::cercCamera(34, QColor(0xD7, 0x19, 0x20), 2, ui::marcaje::Iconita::cameraVideo, 17);
            m.zonaAtingere = QSizeF(50, 50);
            m.nume = nume;
            m.apasat = [&apasate, n = nume] { apasate << n; };
            s.marcaje.append(m);
        }
        const int id = t.v->adaugaSuprapunere(s);
        const QList<QPointF> r = MercatorTest::intreaba({MercatorTest::ecran(vedereJson(*t.v), pa.lat, pa.lng),
                                                         MercatorTest::ecran(vedereJson(*t.v), pb.lat, pb.lng)});
        QCOMPARE(r.size(), 2);
        const QPointF a = r[0];
        QVERIFY(std::abs(r[1].x() - a.x() - 30) < 1e-6 && std::abs(r[1].y() - a.y()) < 1e-6);
        using M = VedereHarta::MarcajGasit;
        const struct {
            QPointF p;
            int index;
        } cazuri[] = {
            {a, 0},                        // the centre
            {a + QPointF(-24.9, -24.9), 0}, // the area's top-left corner
            {a + QPointF(-24.9, 24.9), 0},
            {a + QPointF(-25.5, 0), -1},   // just outside, to the left
            {a + QPointF(0, 25.5), -1},    // just below
            {a + QPointF(15, 0), 1},       // both areas: the one added last
            {a + QPointF(54.9, 0), 1},
            {a + QPointF(55.5, 0), -1},
        };
        for (const auto& c : cazuri) {
            const auto g = t.v->marcajLa(c.p);
            QVERIFY2(c.index < 0 ? !g : g && *g == (M{id, c.index}),
                     qPrintable(QStringLiteral("%1,%2 -> %3").arg(c.p.x()).arg(c.p.y()).arg(g ? g->index : -1)));
        }
        // A real tap on each, and one just outside.
        QTest::mouseClick(t.v, Qt::LeftButton, {}, a.toPoint());
        QTest::mouseClick(t.v, Qt::LeftButton, {}, (a + QPointF(40, 0)).toPoint());
        QTest::mouseClick(t.v, Qt::LeftButton, {}, (a + QPointF(0, 40)).toPoint());
        QCOMPARE(apasate, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    }

    // An arrow follows its bearing plus the map's rotation; a camera stays upright.
    void orientare()
    {
        Vedere t(400, 300);
        t.v->seteazaVedere({bucurestiLat, bucurestiLng}, 19);
        const QColor rosu(0xE0, 0x10, 0x10);
        ui::StratSuprapus s;
        ui::MarcajHarta sageata;
        sageata.ancora = t.v->geoDin({100, 150});
        sageata.imagine = ui::marcaje::sageata(rosu, 16, 18);
        sageata.orientare = ui::MarcajHarta::Orientare::directie;
        sageata.directie = 90;
        ui::MarcajHarta camera;
        camera.ancora = {bucurestiLat, bucurestiLng};
        camera.imagine = ui::marcaje::cercCamera(34, QColor(0xD7, 0x19, 0x20), 2, ui::marcaje::Iconita::masina, 17);
        s.marcaje = {sageata, camera};
        t.v->adaugaSuprapunere(s);
        auto rosie = [&](const QImage& img, QPointF p) {
            const QColor c = img.pixelColor(pixel(p));
            return distanta(c, rosu) < distanta(c, fundalHarta);
        };
        const QImage drept = t.poza();
        const QRect zonaCamerei(200 - 25, 150 - 25, 50, 50);
        for (double rot : {0.0, 30.0}) {
            t.v->seteazaRotatie(rot);
            const QImage img = t.poza();
            const QList<QPointF> r = MercatorTest::intreaba({MercatorTest::ecran(vedereJson(*t.v), sageata.ancora.lat, sageata.ancora.lng)});
            QCOMPARE(r.size(), 1);
            const double a = (90 + rot) * M_PI / 180;
            const QPointF varf(std::sin(a), -std::cos(a));     // where the arrow should point
            const QPointF lateral(-varf.y(), varf.x());
            QVERIFY2(rosie(img, r[0] + 4 * varf), qPrintable(QString::number(rot)));
            QVERIFY(!rosie(img, r[0] - 7 * varf));
            QVERIFY(!rosie(img, r[0] + 4.5 * lateral));
            QVERIFY(!rosie(img, r[0] - 4.5 * lateral));
            // The camera at the centre of the turn: the same picture, upright.
            QCOMPARE(img.copy(zonaCamerei), drept.copy(zonaCamerei));
        }
    }

    // Tab reaches the pressable markers in turn, Enter presses one, and Tab past the last
    // leaves the map; the marker's name is the map's accessible name while it has the focus.
    void tastaturaPeMarcaje()
    {
        Vedere t(400, 300);
        auto* dupa = new QPushButton(QStringLiteral("După"), &t.fereastra);
        dupa->setGeometry(0, 0, 10, 10);
        dupa->show();
        t.v->setAccessibleName(QStringLiteral("Harta"));
        t.v->seteazaVedere({bucurestiLat, bucurestiLng}, 19);
        QStringList apasate;
        ui::StratSuprapus s;
        for (int i = 0; i < 3; ++i) {
            ui::MarcajHarta m;
            m.ancora = t.v->geoDin({100.0 + 80 * i, 150});
            m.imagine = ui::marcaje::cercCamera(34, QColor(0x9C, 0xA3, 0xAF), 2, ui::marcaje::Iconita::cameraVideo, 17);
            m.nume = QStringLiteral("Camera %1").arg(i + 1);
            m.sfat = m.nume;
            if (i != 1) // the middle one is not pressable
                m.apasat = [&apasate, i] { apasate << QString::number(i + 1); };
            s.marcaje.append(m);
        }
        const int id = t.v->adaugaSuprapunere(s);
        t.fereastra.activateWindow();
        t.v->setFocus(Qt::TabFocusReason);
        QVERIFY(t.v->hasFocus());
        QTest::keyClick(t.v, Qt::Key_Tab);
        QCOMPARE(t.v->marcajFocus(), (VedereHarta::MarcajGasit{id, 0}));
        QCOMPARE(t.v->accessibleName(), QStringLiteral("Camera 1"));
        QTest::keyClick(t.v, Qt::Key_Tab);
        QCOMPARE(t.v->marcajFocus(), (VedereHarta::MarcajGasit{id, 2}));
        QTest::keyClick(t.v, Qt::Key_Return);
        QCOMPARE(apasate, QStringList{QStringLiteral("3")});
        QTest::keyClick(t.v, Qt::Key_Backtab);
        QCOMPARE(t.v->marcajFocus(), (VedereHarta::MarcajGasit{id, 0}));
        QTest::keyClick(t.v, Qt::Key_Space);
        QCOMPARE(apasate, (QStringList{QStringLiteral("3"), QStringLiteral("1")}));
        QTest::keyClick(t.v, Qt::Key_Tab);
        QTest::keyClick(t.v, Qt::Key_Tab);
        QVERIFY(!t.v->marcajFocus());
        QCOMPARE(t.v->accessibleName(), QStringLiteral("Harta"));
        QTRY_VERIFY(dupa->hasFocus());
    }

    // The attribution: plain text on a translucent box in the bottom-right corner.
    void atribuirea()
    {
        Vedere t(400, 300);
        t.v->seteazaVedere({bucurestiLat, bucurestiLng}, 16);
        QVERIFY(t.v->cutieAtribuire().isEmpty());
        t.v->seteazaAtribuire(QStringLiteral("© OpenStreetMap, © CARTO, © Esri"));
        const QRectF r = t.v->cutieAtribuire();
        QVERIFY(!r.isEmpty());
        QCOMPARE(r.bottomRight(), QPointF(400, 300));
        QVERIFY(r.width() < 300 && r.height() < 30);
        const QImage img = t.poza();
        int intunecate = 0;
        for (int x = int(r.left()); x < int(r.right()); ++x)
            for (int y = int(r.top()); y < int(r.bottom()); ++y)
                intunecate += img.pixelColor(x, y).value() < 120;
        QVERIFY(intunecate > 20);
        QCOMPARE(img.pixelColor(int(r.left()) - 3, int(r.top()) + 5), fundalHarta);
        // The box is translucent: it lightens the map, it does not hide it.
        QVERIFY(img.pixelColor(int(r.left()) + 1, int(r.top()) + 1) != QColor(Qt::white));
    }

    // A composed map for the eye (OSTREL_POZE_HARTA=<folder>): tiles, sectors, a route line
    // with arrows, camera markers with badges, numbered points and the attribution.
    void compozitie()
    {
        if (qEnvironmentVariableIsEmpty("OSTREL_POZE_HARTA"))
            QSKIP("doar pentru ochi: OSTREL_POZE_HARTA=<dosar>");
        Vedere t(1000, 700);
        t.v->seteazaVedere({bucurestiLat + 0.0002, bucurestiLng + 0.0003}, 19.2);
        t.v->seteazaRotatie(qEnvironmentVariableIntValue("OSTREL_ROTATIE_HARTA"));
        t.v->adaugaStratDale(SursaHarta::imagini);
        t.v->adaugaStratDale(SursaHarta::suprapunere);
        ui::StratSuprapus sectoare, traseu, marcaje;
        QList<PunctHarta> camere;
        for (int k = 0; k < 6; ++k) {
            const PunctHarta c{bucurestiLat + 0.00018 * (k % 3), bucurestiLng + 0.00025 * (k / 3)};
            camere << c;
            const QColor col = k == 2 ? QColor(0xFF, 0xC1, 0x07) : QColor(0xD7, 0x19, 0x20);
            sectoare.poligoane.append({sector(c, 47 * k % 360, 80, 25), QColor(col.red(), col.green(), col.blue(), 56),
                                       QColor(col.red(), col.green(), col.blue(), 204), 1.2});
            ui::MarcajHarta m;
            m.ancora = c;
            m.imagine = ui::marcaje::cercCamera(34, k == 4 ? QColor(0x9C, 0xA3, 0xAF) : k == 2 ? QColor(0xFF, 0xA0, 0x00) : QColor(0xD7, 0x19, 0x20),
                                                2, k == 2 ? ui::marcaje::Iconita::masina : ui::marcaje::Iconita::cameraVideo, 17);
            m.zonaAtingere = QSizeF(50, 50);
            if (k < 3) {
                m.insigna = ui::marcaje::insigna(k == 0 ? QStringLiteral("1,4") : QString::number(k + 1), {QColor(0x25, 0x63, 0xEB)});
                m.abatereInsigna = QPointF(-4, 4);
            }
            marcaje.marcaje.append(m);
        }
        ui::LinieHarta linie{{camere[0], camere[1], camere[2], camere[5]}, {{Qt::white, 10}, {QColor(0x25, 0x63, 0xEB), 6}}};
        traseu.linii.append(linie);
        for (int i = 0; i + 1 < linie.puncte.size(); ++i) {
            ui::MarcajHarta s;
            s.ancora = {(linie.puncte[i].lat + linie.puncte[i + 1].lat) / 2, (linie.puncte[i].lng + linie.puncte[i + 1].lng) / 2};
            s.imagine = ui::marcaje::sageata(Qt::white);
            s.orientare = ui::MarcajHarta::Orientare::directie;
            s.directie = std::atan2(linie.puncte[i + 1].lng - linie.puncte[i].lng, linie.puncte[i + 1].lat - linie.puncte[i].lat) * 180 / M_PI;
            traseu.marcaje.append(s);
        }
        ui::MarcajHarta numar;
        numar.ancora = {bucurestiLat + 0.0005, bucurestiLng + 0.0001};
        numar.imagine = ui::marcaje::cercNumerotat(26, QColor(0x60, 0xA5, 0xFA), 2, QStringLiteral("7"), 12);
        marcaje.marcaje.append(numar);
        t.v->adaugaSuprapunere(sectoare);
        t.v->adaugaSuprapunere(traseu);
        t.v->adaugaSuprapunere(marcaje);
        t.v->seteazaAtribuire(QStringLiteral("© OpenStreetMap, © CARTO, © Esri"));
        QVERIFY(t.asteapta());
        QVERIFY(t.poza().save(QDir(qEnvironmentVariable("OSTREL_POZE_HARTA")).filePath(QStringLiteral("compozitie.png"))));
    }
};

QTEST_MAIN(TestVedereHarta)
#include "test_vedere_harta.moc"
