// The camera map screen against the scripted backend (tests/comun/backend_test.py) and the
// local tile server (tests/comun/dale_test.py); pixels are located with the independent
// Web-Mercator model (tests/comun/mercator_test.py).
#include "../../desktop/sesiune_bara.h"
#include "dale_test.h"
#include "fereastra_telefon.h"
#include "mercator_test.h"

#include "ecrane/harta/harta_screen.h"
#include "media/live/live_player.h"
#include "nucleu/eroare_api.h"
#include "nucleu/harta/camere_harta.h"
#include "nucleu/harta/furnizor_dale.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/program.h"
#include "ui/foaie_jos.h"
#include "ui/harta/vedere_harta.h"
#include "ui/incarcare.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <numbers>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr double lat0 = 44.4268, lng0 = 26.1025;

QJsonObject cameraHarta(const QString& id, double lat, double lng, QJsonObject extra = {})
{
    QJsonObject o {{"id", id}, {"lat", lat}, {"lng", lng}, {"nume", QString(u"Camera "_s + id)}, {"grup", "Sediu"}, {"echip", "NVR Sediu"},
                   {"on", true}, {"anpr", false}};
    for (auto i = extra.begin(); i != extra.end(); ++i)
        o.insert(i.key(), i.value());
    return o;
}

// The bearing of `p` seen from `c`, degrees clockwise from north (the sector's own measure).
double azimut(PunctHarta c, PunctHarta p)
{
    const double cosLat = std::cos(c.lat * std::numbers::pi / 180);
    return std::atan2((p.lng - c.lng) * cosLat, p.lat - c.lat) * 180 / std::numbers::pi;
}

int distanta(const QColor& a, const QColor& b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

} // namespace

class TestHartaScreen : public QObject {
    Q_OBJECT

    SesiuneBara m_s;
    DaleTest m_dale;
    QTemporaryDir m_date;
    std::unique_ptr<FereastraTelefon> m_t;

    // A map screen on the phone window, after its load; null when the load did not end.
    HartaScreen* deschide(const QJsonValue& raspuns, int status = 200)
    {
        if (!m_s.backend.goleste() || !m_s.backend.raspunde(u"harta"_s, status, raspuns))
            return nullptr;
        auto* h = new HartaScreen(m_s.stare.get());
        QSignalSpy citit(h, &HartaScreen::citit);
        auto p = m_t->nav->push(ui::rutaPagina(h), false);
        Q_UNUSED(p);
        if (!QTest::qWaitFor([&] { return !citit.isEmpty(); }, 20000))
            return nullptr;
        return h;
    }
    void inchide() { m_t->nav->inchideTotPestePrima(false); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_date.isValid());
        qputenv("XDG_DATA_HOME", m_date.path().toUtf8());
        Program::seteaza(u"2.50.2+159"_s, u"Ostrel"_s, u"Ostrel Zadeda"_s, u"ostrel_camere"_s);
        QVERIFY(m_s.porneste());
        QVERIFY(m_dale.porneste());
        // No tiles unless a case asks for them: the background is what the pixels sit on.
        Setari::seteaza(u"harta/imagini"_s, QString());
        Setari::seteaza(u"harta/strada"_s, QString());
        QVERIFY(m_s.intra({camera(u"c1"_s, u"Intrare"_s), camera(u"c2"_s, u"Parcare"_s), camera(u"c3"_s, u"Depozit"_s)}));
        m_t = std::make_unique<FereastraTelefon>(QSize(420, 760));
        QVERIFY(m_t->arata());
    }
    void cleanup() { inchide(); }

    // The sector: the defaults give bearings −45° … +45° in 7.5° steps, 30 m out; 360° closes
    // the circle.
    void sector_data()
    {
        QTest::addColumn<QJsonObject>("camera");
        QTest::addColumn<double>("inceput");
        QTest::addColumn<double>("pas");
        QTest::addColumn<double>("raza");
        QTest::newRow("implicit") << cameraHarta(u"s"_s, lat0, lng0) << -45.0 << 7.5 << 30.0;
        QTest::newRow("est, 60°, 50 m") << cameraHarta(u"s"_s, lat0, lng0, {{"directie", 90}, {"unghi", 60}, {"raza", 50}}) << 60.0
                                         << 5.0 << 50.0;
        QTest::newRow("cerc întreg") << cameraHarta(u"s"_s, lat0, lng0, {{"unghi", 360}}) << -180.0 << 30.0 << 30.0;
        QTest::newRow("text în loc de număr: implicit")
            << cameraHarta(u"s"_s, lat0, lng0, {{"directie", "90"}, {"unghi", "x"}}) << -45.0 << 7.5 << 30.0;
    }
    void sector()
    {
        QFETCH(QJsonObject, camera);
        QFETCH(double, inceput);
        QFETCH(double, pas);
        QFETCH(double, raza);
        const RaspunsHarta r = citesteHarta(QJsonObject {{"camere", QJsonArray {camera}}});
        QCOMPARE(r.camere.size(), 1);
        const QList<PunctHarta> con = HartaScreen::con(r.camere.first());
        QCOMPARE(con.size(), 14);
        QCOMPARE(con[0].lat, lat0);
        QCOMPARE(con[0].lng, lng0);
        for (int i = 1; i < 14; ++i) {
            double a = azimut(con[0], con[i]);
            double asteptat = inceput + (i - 1) * pas;
            const double d = std::remainder(a - asteptat, 360.0);
            QVERIFY2(std::abs(d) < 1e-6, qPrintable(u"%1: %2 / %3"_s.arg(i).arg(a).arg(asteptat)));
            const double m = std::hypot((con[i].lat - lat0) * 111320, (con[i].lng - lng0) * std::cos(lat0 * std::numbers::pi / 180) * 111320);
            QVERIFY(std::abs(m - raza) < 1e-6);
        }
        if (camera.value("unghi").toDouble() == 360) {
            QVERIFY(std::abs(con[1].lat - con[13].lat) < 1e-12 && std::abs(con[1].lng - con[13].lng) < 1e-12);
            QVERIFY(std::abs(std::remainder(azimut(con[0], con[2]) - azimut(con[0], con[1]), 360.0) - 30) < 1e-6);
        }
    }

    // The reply read: a list of another shape fails, a camera without numeric position has
    // none, identifiers as text.
    void citire()
    {
        QVERIFY_THROWS_EXCEPTION(ApiError, citesteHarta(QJsonObject {{"camere", QJsonObject {{"a", 1}}}}));
        try {
            citesteHarta(QJsonObject {{"camere", "nu"}});
            QFAIL("fără excepție");
        } catch (const ApiError& e) {
            QCOMPARE(e.mesaj, u"Am primit un răspuns neașteptat de la server. Încearcă din nou."_s);
        }
        const RaspunsHarta r = citesteHarta(QJsonObject {
            {"camere", QJsonArray {cameraHarta(u"a"_s, lat0, lng0), QJsonObject {{"id", 17}, {"lat", "44.4"}, {"lng", 26.1}}, 5,
                                   QJsonObject {{"id", "b"}, {"lat", 44.1}}}},
            {"traseu", true}});
        QCOMPARE(r.camere.size(), 3);
        QVERIFY(r.camere[0].pozitie);
        QCOMPARE(r.camere[1].id, u"17"_s);
        QVERIFY(!r.camere[1].pozitie);
        QVERIFY(!r.camere[2].pozitie);
        QCOMPARE(r.faraPozitie, 2);
        QVERIFY(r.traseu);
        QVERIFY(citesteHarta(QJsonObject {{"camere", QJsonValue::Null}}).camere.isEmpty());
    }

    // The load's outcomes: one camera centred at zoom 19; several fitted; none, an error or a
    // reply of another shape: the centred text and no map, never the spinner.
    void incarcare_data()
    {
        QTest::addColumn<QJsonValue>("raspuns");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text"); // empty: the map shows
        QTest::newRow("o cameră") << QJsonValue(raspunsOk({{"camere", QJsonArray {cameraHarta(u"c1"_s, lat0, lng0)}}})) << 200 << QString();
        QTest::newRow("trei camere")
            << QJsonValue(raspunsOk({{"camere", QJsonArray {cameraHarta(u"c1"_s, lat0, lng0), cameraHarta(u"c2"_s, lat0 + 0.001, lng0),
                                                            cameraHarta(u"c3"_s, lat0, lng0 + 0.002)}}}))
            << 200 << QString();
        QTest::newRow("nicio cameră") << QJsonValue(raspunsOk({{"camere", QJsonArray {}}, {"traseu", true}})) << 200
                                      << u"Camerele nu sunt puse încă pe hartă. Ostrel le poziționează din CRM."_s;
        QTest::newRow("eroare") << QJsonValue(QJsonObject {{"ok", false}, {"eroare", "Harta nu e disponibilă."}}) << 403
                                << u"Harta nu e disponibilă."_s;
        QTest::newRow("camere de altă formă") << QJsonValue(raspunsOk({{"camere", "toate"}})) << 200
                                              << u"Am primit un răspuns neașteptat de la server. Încearcă din nou."_s;
        QTest::newRow("camere fără poziție")
            << QJsonValue(raspunsOk({{"camere", QJsonArray {QJsonObject {{"id", "c1"}, {"lat", "x"}, {"lng", 26.1}}}}})) << 200 << QString();
    }
    void incarcare()
    {
        QFETCH(QJsonValue, raspuns);
        QFETCH(int, status);
        QFETCH(QString, text);
        HartaScreen* h = deschide(raspuns, status);
        QVERIFY(h);
        QVERIFY(!h->seIncarca());
        QVERIFY(!h->findChild<ui::Incarcare*>() || !h->findChild<ui::Incarcare*>()->isVisible());
        auto* eticheta = h->findChild<QLabel*>(u"eroareHarta"_s);
        QVERIFY(eticheta);
        if (!text.isEmpty()) {
            QCOMPARE(eticheta->text(), text);
            QVERIFY(eticheta->isVisible());
            QVERIFY(!h->vedere()->isVisible());
            return;
        }
        QVERIFY(h->vedere()->isVisible());
        const QList<CameraHarta>& c = h->camere();
        QList<PunctHarta> p;
        for (const CameraHarta& x : c)
            if (x.pozitie)
                p << *x.pozitie;
        if (p.isEmpty()) {
            // Placed nowhere: a map with nothing on it, and nothing to fit.
            QVERIFY(!h->incadreaza());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(h->vedere()->zoom() != 18, 5000);
        if (p.size() == 1) {
            QCOMPARE(h->vedere()->zoom(), 19.0);
            QVERIFY(std::abs(h->vedere()->centru().lat - p[0].lat) < 1e-9);
            QVERIFY(std::abs(h->vedere()->centru().lng - p[0].lng) < 1e-9);
            return;
        }
        // Every camera inside the map less 48 px on every side.
        const ui::VedereHarta* v = h->vedere();
        QJsonArray q;
        for (const PunctHarta& x : p)
            q.append(MercatorTest::ecran(
                MercatorTest::vedere(v->centru().lat, v->centru().lng, v->zoom(), v->rotatie(), QSizeF(v->size())), x.lat, x.lng));
        const QList<QPointF> e = MercatorTest::intreaba(q);
        QCOMPARE(e.size(), p.size());
        const QRectF zona = QRectF(QPointF(0, 0), QSizeF(v->size())).adjusted(48, 48, -48, -48).adjusted(-0.01, -0.01, 0.01, 0.01);
        for (const QPointF& x : e)
            QVERIFY2(zona.contains(x), qPrintable(u"%1,%2"_s.arg(x.x()).arg(x.y())));
    }

    // A reply that arrives after the screen closed changes nothing.
    void dupaInchidere()
    {
        QVERIFY(m_s.backend.goleste());
        QVERIFY(m_s.backend.raspunde(u"harta"_s, 200, raspunsOk({{"camere", QJsonArray {cameraHarta(u"c1"_s, lat0, lng0)}}}),
                                     {{"intarziere", 0.5}}));
        QPointer<HartaScreen> a = new HartaScreen(m_s.stare.get());
        QTRY_VERIFY_WITH_TIMEOUT(m_s.backend.actiuni().contains(u"harta"_s), 10000);
        delete a;
        // A second screen asks after the first: once it has its answer, so has the first.
        HartaScreen* b = deschide(raspunsOk({{"camere", QJsonArray {cameraHarta(u"c2"_s, lat0, lng0)}}}));
        QVERIFY(b);
        QCOMPARE(b->camere().size(), 1);
        QCOMPARE(b->camere().first().id, u"c2"_s);
    }

    // The colours: an offline camera's marker is grey, a plate camera's sector amber at 22 %.
    void culori()
    {
        const double cosLat = std::cos(lat0 * std::numbers::pi / 180) * 111320;
        const PunctHarta p1 {lat0, lng0}, p2 {lat0, lng0 + 100 / cosLat};
        HartaScreen* h = deschide(raspunsOk({{"camere", QJsonArray {cameraHarta(u"c1"_s, p1.lat, p1.lng, {{"on", false}}),
                                                                    cameraHarta(u"c2"_s, p2.lat, p2.lng, {{"anpr", true}})}}}));
        QVERIFY(h);
        ui::VedereHarta* v = h->vedere();
        QTRY_VERIFY_WITH_TIMEOUT(v->zoom() != 18, 5000);
        const QJsonObject g = MercatorTest::vedere(v->centru().lat, v->centru().lng, v->zoom(), v->rotatie(), QSizeF(v->size()));
        const QList<QPointF> e = MercatorTest::intreaba(
            {MercatorTest::ecran(g, p1.lat, p1.lng), MercatorTest::ecran(g, p2.lat + 15 / 111320.0, p2.lng)});
        QCOMPARE(e.size(), 2);
        const QImage img = v->grab().toImage();
        const QPoint marcaj = (e[0] + QPointF(0, -12)).toPoint();
        QVERIFY2(distanta(img.pixelColor(marcaj), QColor(0x9C, 0xA3, 0xAF)) <= 1, qPrintable(img.pixelColor(marcaj).name()));
        const QColor fundal(0xE0, 0xE0, 0xE0), ambra(0xFF, 0xC1, 0x07);
        auto c = [](int a, int b) { return int(std::lround(a * 0.22 + b * 0.78)); };
        const QColor asteptat(c(ambra.red(), fundal.red()), c(ambra.green(), fundal.green()), c(ambra.blue(), fundal.blue()));
        const QPoint sector(int(std::floor(e[1].x())), int(std::floor(e[1].y())));
        QVERIFY2(distanta(img.pixelColor(sector), asteptat) <= 2, qPrintable(img.pixelColor(sector).name()));
    }

    // The layer switch: imagery with its overlay, then the street map alone ("Satelit" to go
    // back); the street map asks no overlay tile.
    void straturi()
    {
        Setari::seteaza(u"harta/imagini"_s, m_dale.gazda());
        Setari::seteaza(u"harta/strada"_s, m_dale.gazda());
        Setari::seteaza(u"backend/radacini"_s, BackendTest::certificat(u"ca_a.pem"_s));
        HartaScreen* h = deschide(raspunsOk({{"camere", QJsonArray {cameraHarta(u"c1"_s, 45.1, 24.3)}}}));
        QVERIFY(h);
        ui::VedereHarta* v = h->vedere();
        QCOMPARE(h->butonStrat()->toolTip(), u"Hartă"_s);
        QTRY_VERIFY_WITH_TIMEOUT((v->grab(), v->dalePregatite()), 20000);
        QVERIFY(m_dale.cereri(u".png"_s) == 0);
        QVERIFY(m_dale.goleste());
        h->butonStrat()->click();
        QCOMPARE(h->butonStrat()->toolTip(), u"Satelit"_s);
        QVERIFY(!h->satelit());
        QTRY_VERIFY_WITH_TIMEOUT((v->grab(), v->dalePregatite()), 20000);
        const QJsonArray j = m_dale.jurnal();
        QVERIFY(!j.isEmpty());
        for (const QJsonValue& x : j)
            QCOMPARE(x[u"strat"_s].toString(), u"strada"_s);
        h->butonStrat()->click();
        QCOMPARE(h->butonStrat()->toolTip(), u"Hartă"_s);
        Setari::seteaza(u"harta/imagini"_s, QString());
        Setari::seteaza(u"harta/strada"_s, QString());
    }

    // The camera sheet: an offline camera, or one the account does not hold, reads "Camera nu
    // e disponibilă acum."; an online camera of the account gets its live picture, which goes
    // with the sheet.
    void foaie_data()
    {
        QTest::addColumn<QJsonObject>("camera");
        QTest::addColumn<bool>("live");
        QTest::addColumn<QString>("linie");
        QTest::newRow("online, în cont") << cameraHarta(u"c2"_s, lat0, lng0) << true << u"Sediu · NVR Sediu · online"_s;
        QTest::newRow("offline") << cameraHarta(u"c3"_s, lat0, lng0, {{"on", false}, {"grup", ""}}) << false << u"NVR Sediu · offline"_s;
        QTest::newRow("nu e în cont") << cameraHarta(u"x9"_s, lat0, lng0, {{"echip", ""}}) << false << u"Sediu · online"_s;
    }
    void foaie()
    {
        QFETCH(QJsonObject, camera);
        QFETCH(bool, live);
        QFETCH(QString, linie);
        HartaScreen* h = deschide(raspunsOk({{"camere", QJsonArray {camera}}}));
        QVERIFY(h);
        QPointer<QWidget> continut;
        connect(h, &HartaScreen::foaieDeschisa, this, [&](QWidget* w) { continut = w; });
        ui::VedereHarta* v = h->vedere();
        QTRY_VERIFY_WITH_TIMEOUT(v->zoom() == 19, 5000);
        // A tap on the marker at the centre of the map.
        QTest::mouseClick(v, Qt::LeftButton, {}, QPoint(v->width() / 2, v->height() / 2));
        QTRY_VERIFY_WITH_TIMEOUT(continut, 5000);
        QCOMPARE(continut->findChild<QLabel*>(u"numeCamera"_s)->text(), camera.value("nume").toString());
        QCOMPARE(continut->findChild<QLabel*>(u"linieCamera"_s)->text(), linie);
        QPointer<LivePlayer> jucator = continut->findChild<LivePlayer*>();
        QCOMPARE(bool(jucator), live);
        QCOMPARE(bool(continut->findChild<QLabel*>(u"indisponibila"_s)), !live);
        if (!live)
            QCOMPARE(continut->findChild<QLabel*>(u"indisponibila"_s)->text(), u"Camera nu e disponibilă acum."_s);
        else
            QCOMPARE(jucator->config().camera->id(), u"c2"_s);
        ui::Navigator::inchide(continut, QVariant());
        QTRY_VERIFY_WITH_TIMEOUT(!continut, 5000);
        QVERIFY(!jucator);
    }
};

QTEST_MAIN(TestHartaScreen)
#include "test_harta_screen.moc"
