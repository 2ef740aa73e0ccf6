// The camera map screen against the scripted backend (tests/comun/backend_test.py) and the
// local tile server (tests/comun/dale_test.py); pixels are located with the independent
// Web-Mercator model (tests/comun/mercator_test.py).
#include "../../desktop/sesiune_bara.h"
#include "dale_test.h"
#include "fereastra_telefon.h"
#include "mercator_test.h"

#include "ecrane/harta/harta_screen.h"
#include "ecrane/harta/deschide_traseu.h"
#include "ecrane/harta/traseu_live_screen.h"
#include "media/live/live_player.h"
#include "nucleu/eroare_api.h"
#include "nucleu/harta/camere_harta.h"
#include "nucleu/harta/furnizor_dale.h"
#include "nucleu/neprinse.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/program.h"
#include "ui/foaie_jos.h"
#include "ui/harta/vedere_harta.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/mesaje.h"
#include "ui/panou_tras.h"

#include <QApplication>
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

// A route point on a camera: its position is the camera's on the test map (c1, c2), or off it.
QJsonObject punct(const QString& camera, const QString& nivel, double dt, QJsonObject extra = {})
{
    const double cosLat = std::cos(lat0 * std::numbers::pi / 180) * 111320;
    const double lng = camera == u"c1" ? lng0 : camera == u"c2" ? lng0 + 120 / cosLat : lng0 + 240 / cosLat;
    QJsonObject o {{"camera", camera}, {"nume", QString(u"Punct "_s + camera)}, {"lat", lat0}, {"lng", lng},
                   {"ora", QString(u"2026-03-02 09:30:%1"_s.arg(int(10 + dt), 2, 10, QChar(u'0')))}, {"dt", dt},
                   {"start", dt == 0}, {"nivel", nivel}};
    for (auto i = extra.begin(); i != extra.end(); ++i)
        o.insert(i.key(), i.value());
    return o;
}

QJsonArray treceri(int n)
{
    QJsonArray a;
    for (int i = 0; i < n; ++i)
        a.append(QJsonObject {{"ev_id", 500 + i}, {"ora", QString(u"2026-03-%1 08:15:00"_s.arg(1 + i % 28, 2, 10, QChar(u'0')))},
                              {"camera", "Parcare"}, {"viteza", i % 2 ? 47.9 : 0.5}});
    return a;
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
        return dupaCitire(new HartaScreen(m_s.stare.get()));
    }
    // `h` pushed on the phone window; itself after its load, null when the load did not end.
    HartaScreen* dupaCitire(HartaScreen* h)
    {
        QSignalSpy citit(h, &HartaScreen::citit);
        auto p = m_t->nav->push(ui::rutaPagina(h), false);
        Q_UNUSED(p);
        if (!QTest::qWaitFor([&] { return !citit.isEmpty(); }, 20000))
            return nullptr;
        return h;
    }
    void inchide() { m_t->nav->inchideTotPestePrima(false); }

    // The two map cameras of the route cases (c1, and c2 120 m east); the account also holds
    // c3, which has no place on the map.
    QJsonObject hartaTraseu()
    {
        const double cosLat = std::cos(lat0 * std::numbers::pi / 180) * 111320;
        return raspunsOk({{"camere", QJsonArray {cameraHarta(u"c1"_s, lat0, lng0, {{"anpr", true}}),
                                                 cameraHarta(u"c2"_s, lat0, lng0 + 120 / cosLat, {{"on", false}})}},
                          {"traseu", true}});
    }
    // A map screen in route mode after its load; the route's reply answers `status`.
    HartaScreen* deschideTraseul(const QJsonValue& traseu, int status = 200, std::optional<qint64> evId = 77,
                                 const QString& placuta = {}, std::optional<qint64> evIdPlacuta = std::nullopt)
    {
        if (!m_s.backend.goleste() || !m_s.backend.raspunde(u"harta"_s, 200, hartaTraseu()) ||
            !m_s.backend.raspunde(u"traseu"_s, status, traseu))
            return nullptr;
        return dupaCitire(new HartaScreen(m_s.stare.get(), evId, placuta, {}, evIdPlacuta));
    }
    static QString text(QWidget* w, const QString& nume)
    {
        auto* l = w->findChild<QLabel*>(nume);
        return l ? l->text() : u"<lipsă>"_s;
    }
    // The map's markers whose accessible name starts with `inceput`.
    static QList<ui::MarcajHarta> marcaje(const HartaScreen* h, const QString& inceput)
    {
        QList<ui::MarcajHarta> r;
        for (const ui::MarcajHarta& m : h->suprapuneri().marcaje)
            if (m.nume.startsWith(inceput))
                r << m;
        return r;
    }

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
    void cleanup()
    {
        inchide();
        HartaScreen::deschideInregistrari() = {};
    }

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
        // (A loaded machine took 27 s to draw every tile.)
        QTRY_VERIFY_WITH_TIMEOUT((v->grab(), v->dalePregatite()), 60000);
        QVERIFY(m_dale.cereri(u".png"_s) == 0);
        QVERIFY(m_dale.goleste());
        h->butonStrat()->click();
        QCOMPARE(h->butonStrat()->toolTip(), u"Satelit"_s);
        QVERIFY(!h->satelit());
        QTRY_VERIFY_WITH_TIMEOUT((v->grab(), v->dalePregatite()), 60000);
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

    // The route's requests: "harta" first, then "traseu" by event or by plate, the pass only
    // once known; the title after the plate.
    void cereriTraseu_data()
    {
        QTest::addColumn<std::optional<qint64>>("evId");
        QTest::addColumn<QString>("placuta");
        QTest::addColumn<std::optional<qint64>>("evIdPlacuta");
        QTest::addColumn<QJsonObject>("corp");
        QTest::addColumn<QString>("titlu");
        QTest::newRow("eveniment") << std::optional<qint64>(77) << QString() << std::optional<qint64>() << QJsonObject {{"ev_id", 77}}
                                   << u"Traseu CJ 08 RTE"_s;
        QTest::newRow("număr fără trecere") << std::optional<qint64>() << u"B123OST"_s << std::optional<qint64>()
                                            << QJsonObject {{"placuta", "B123OST"}} << u"Traseu CJ 08 RTE"_s;
        QTest::newRow("număr cu trecere") << std::optional<qint64>(9) << u"B123OST"_s << std::optional<qint64>(501)
                                          << QJsonObject {{"placuta", "B123OST"}, {"ev_id", 501}} << u"Traseu CJ 08 RTE"_s;
    }
    void cereriTraseu()
    {
        QFETCH(std::optional<qint64>, evId);
        QFETCH(QString, placuta);
        QFETCH(std::optional<qint64>, evIdPlacuta);
        QFETCH(QJsonObject, corp);
        QFETCH(QString, titlu);
        HartaScreen* h = deschideTraseul(raspunsOk({{"puncte", QJsonArray {punct(u"c1"_s, u"sigur"_s, 0)}}, {"placuta", "CJ 08 RTE"},
                                                    {"treceri", treceri(3)}, {"ev_id", 502}}),
                                         200, evId, placuta, evIdPlacuta);
        QVERIFY(h);
        QCOMPARE(m_s.backend.actiuni(), (QStringList {u"harta"_s, u"traseu"_s}));
        QCOMPARE(m_s.backend.corpuri(u"traseu"_s), QJsonArray {corp});
        QCOMPARE(h->titlu()->text(), titlu);
        // By plate the passes and the current pass come from the reply; by event they are not read.
        QCOMPARE(h->treceri().size(), placuta.isEmpty() ? 0 : 3);
        QCOMPARE(h->evIdTrecere(), placuta.isEmpty() ? evIdPlacuta : std::optional<qint64>(502));
    }

    // Another pass from the list: the spinner, "harta" again, then "traseu" with its ev_id; the
    // current row is highlighted and its speed chip shows from 1 km/h on.
    void alegeTrecere()
    {
        HartaScreen* h = deschideTraseul(raspunsOk({{"puncte", QJsonArray {punct(u"c1"_s, u"sigur"_s, 0)}}, {"treceri", treceri(3)}, {"ev_id", 500}}),
                                         200, std::nullopt, u"B123OST"_s);
        QVERIFY(h);
        QPointer<QWidget> lista;
        connect(h, &HartaScreen::listaDeschisa, this, [&](QWidget* w) { lista = w; });
        auto* card = h->findChild<QWidget*>(u"cardTreceri"_s);
        QVERIFY(card);
        QCOMPARE(text(card, u"treceriAcum"_s), u"Acum: 01.03 08:15 · atinge pentru altă trecere"_s);
        card->setFocus();
        QTest::keyClick(card, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(lista, 5000);
        QCOMPARE(text(lista, u"titluTreceri"_s), u"Trecerile lui B123OST · 3"_s);
        QList<QWidget*> randuri;
        for (QWidget* r : lista->findChildren<QWidget*>(u"randTrecere"_s))
            randuri << r;
        QCOMPARE(randuri.size(), 3);
        QCOMPARE(randuri[0]->property("curenta").toBool(), true);
        QCOMPARE(randuri[1]->property("curenta").toBool(), false);
        QVERIFY(!randuri[0]->findChild<QWidget*>(u"vitezaTrecere"_s)); // 0.5 km/h: none
        QVERIFY(randuri[1]->findChild<QWidget*>(u"vitezaTrecere"_s));
        QCOMPARE(text(randuri[1], u"dataTrecere"_s), u"02.03 08:15"_s);
        QCOMPARE(text(randuri[1], u"cameraTrecere"_s), u"Parcare"_s);
        QVERIFY(m_s.backend.goleste());
        QVERIFY(m_s.backend.raspunde(u"harta"_s, 200, hartaTraseu()));
        QVERIFY(m_s.backend.raspunde(u"traseu"_s, 200, raspunsOk({{"puncte", QJsonArray {punct(u"c2"_s, u"sigur"_s, 0)}}, {"treceri", treceri(3)}, {"ev_id", 501}}),
                                     {{"intarziere", 0.3}}));
        QSignalSpy citit(h, &HartaScreen::citit);
        QTest::mouseClick(randuri[1], Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(h->seIncarca(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!citit.isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!lista, 5000);
        QCOMPARE(m_s.backend.actiuni(), (QStringList {u"harta"_s, u"traseu"_s}));
        QCOMPARE(m_s.backend.corpuri(u"traseu"_s), (QJsonArray {QJsonObject {{"placuta", "B123OST"}, {"ev_id", 501}}}));
        QCOMPARE(h->evIdTrecere(), std::optional<qint64>(501));
        QCOMPARE(h->traseuAfisat().puncte().first().camera(), u"c2"_s);
        QCOMPARE(text(h, u"treceriAcum"_s), u"Acum: 02.03 08:15 · atinge pentru altă trecere"_s);
    }

    // The panel's texts.
    void textePanou_data()
    {
        QTest::addColumn<QJsonObject>("traseu");
        QTest::addColumn<QStringList>("texte"); // name=text; "name=" for a piece that is not there
        const QJsonArray doua {punct(u"c1"_s, u"sigur"_s, 0), punct(u"x9"_s, u"probabil"_s, 75, {{"viteza_drum", 37.5}})};
        QTest::newRow("o trecere") << raspunsOk({{"puncte", doua}, {"treceri", treceri(1)}, {"ev_id", 500}})
                                   << QStringList {u"treceriTitlu=A trecut o singură dată prin zonă"_s, u"faraPuncte="_s};
        QTest::newRow("299 de treceri") << raspunsOk({{"puncte", doua}, {"treceri", treceri(299)}})
                                        << QStringList {u"treceriTitlu=A trecut de 299 ori prin zonă"_s,
                                                        u"treceriAcum=Acum:  · atinge pentru altă trecere"_s};
        QTest::newRow("300 de treceri") << raspunsOk({{"puncte", doua}, {"treceri", treceri(300)}})
                                        << QStringList {u"treceriTitlu=A trecut de 300+ ori prin zonă"_s};
        QTest::newRow("fără puncte") << raspunsOk({})
                                     << QStringList {u"faraPuncte=Nicio altă cameră de pe hartă n-a văzut vehicule în jurul acestei treceri."_s,
                                                     u"treceriTitlu="_s, u"titluNeprinse=NU L-AU VĂZUT · 2"_s};
        QTest::newRow("capitole și notă")
            << raspunsOk({{"puncte", doua}, {"nota", "Punctele se refac la fiecare oră."}, {"vehicul", "Dacia Logan gri"}, {"viteza_medie", 47.6}})
            << QStringList {u"titluNeprinse=NU L-AU VĂZUT · 1"_s, u"titluFaraLoc=FĂRĂ LOC PE HARTĂ · 1"_s,
                            u"notaTraseu=Punctele se refac la fiecare oră."_s, u"antetVehicul=Dacia Logan gri"_s,
                            u"antetLinie=Prins de 2 din 2 camere · 1 min 15 s · medie ≈ 48 km/h"_s};
        QTest::newRow("toate prinse, fără notă") << raspunsOk({{"puncte", QJsonArray {punct(u"c1"_s, u"sigur"_s, 0), punct(u"c2"_s, u"probabil"_s, 12)}}})
                                                 << QStringList {u"titluNeprinse="_s, u"notaTraseu="_s, u"antetVehicul="_s,
                                                                 u"antetLinie=Prins de 2 din 2 camere · 12 s"_s};
    }
    void textePanou()
    {
        QFETCH(QJsonObject, traseu);
        QFETCH(QStringList, texte);
        HartaScreen* h = deschideTraseul(traseu, 200, std::nullopt, u"B123OST"_s);
        QVERIFY(h);
        for (const QString& t : texte) {
            const QString nume = t.section(u'=', 0, 0), asteptat = t.section(u'=', 1);
            auto* l = h->findChild<QLabel*>(nume);
            if (asteptat.isEmpty())
                QVERIFY2(!l, qPrintable(nume));
            else
                QCOMPARE(l ? l->text() : u"<lipsă "_s + nume, asteptat);
        }
        // The timeline: one row per point, the replay only with points.
        QCOMPARE(h->findChildren<QWidget*>(u"randPunct"_s).size(), h->traseuAfisat().puncte().size());
        QCOMPARE(bool(h->findChild<QPushButton*>(u"traseuLive"_s)), !h->traseuAfisat().puncte().isEmpty());
    }

    // Taps: a camera with a caught point opens its recordings at that point; one with only
    // "fara_detectie" opens the camera sheet; a point of a camera the account lacks, or with a
    // time that does not read, answers with the message; the "FĂRĂ LOC PE HARTĂ" rows do nothing.
    void atingeri()
    {
        struct Deschis {
            QString camera;
            QDateTime ora;
            int tz = 0;
        };
        QList<Deschis> deschise;
        HartaScreen::deschideInregistrari() = [&deschise](QWidget*, std::shared_ptr<Camera> c, QDateTime ora, int tz) -> QCoro::Task<void> {
            deschise.append({c->id(), ora, tz});
            return []() -> QCoro::Task<void> { co_return; }();
        };
        HartaScreen* h = deschideTraseul(raspunsOk({{"puncte", QJsonArray {punct(u"c2"_s, u"fara_detectie"_s, -20), punct(u"c1"_s, u"timp"_s, 0, {{"start", false}}),
                                                                           punct(u"c1"_s, u"sigur"_s, 4), punct(u"x9"_s, u"sigur"_s, 9),
                                                                           punct(u"c1"_s, u"probabil"_s, 15, {{"ora", "ieri"}})}}}));
        QVERIFY(h);
        QSignalSpy mesaje(m_t->mesaje, &ui::GazdaMesaje::afisat);
        QPointer<QWidget> foaie;
        connect(h, &HartaScreen::foaieDeschisa, this, [&](QWidget* w) { foaie = w; });
        // The c1 marker: its first point other than "fara_detectie" ("timp", at :30:10).
        const QList<ui::MarcajHarta> c1 = marcaje(h, u"Camera c1"_s);
        QCOMPARE(c1.size(), 1);
        c1.first().apasat();
        QCOMPARE(deschise.size(), 1);
        QCOMPARE(deschise[0].camera, u"c1"_s);
        QCOMPARE(deschise[0].ora, QDateTime(QDate(2026, 3, 2), QTime(9, 30, 10)));
        QCOMPARE(deschise[0].tz, m_s.stare->tz());
        // The c2 marker: only "fara_detectie", the sheet.
        marcaje(h, u"Camera c2"_s).first().apasat();
        QTRY_VERIFY_WITH_TIMEOUT(foaie, 5000);
        QCOMPARE(text(foaie, u"numeCamera"_s), u"Camera c2"_s);
        ui::Navigator::inchide(foaie, QVariant());
        QTRY_VERIFY_WITH_TIMEOUT(!foaie, 5000);
        // Timeline rows: point 3 (c1 at :30:14) opens; 4 (x9, not in the account) and 5 (a time
        // that does not read) answer with the message.
        const QList<QWidget*> randuri = h->findChildren<QWidget*>(u"randPunct"_s);
        QCOMPARE(randuri.size(), 5);
        QTest::mouseClick(randuri[2], Qt::LeftButton);
        QCOMPARE(deschise.size(), 2);
        QCOMPARE(deschise[1].ora, QDateTime(QDate(2026, 3, 2), QTime(9, 30, 14)));
        for (int i : {3, 4}) {
            mesaje.clear();
            randuri[i]->setFocus();
            QTest::keyClick(randuri[i], Qt::Key_Space);
            QTRY_COMPARE(mesaje.size(), 1);
            QCOMPARE(mesaje[0][0].toString(), u"Camera nu are înregistrări disponibile în aplicație."_s);
            QCOMPARE(mesaje[0][1].toBool(), true);
        }
        QCOMPARE(deschise.size(), 2);
        // "FĂRĂ LOC PE HARTĂ": c3, which does nothing.
        mesaje.clear();
        auto* faraLoc = h->findChild<QWidget*>(u"randFaraLoc"_s);
        QVERIFY(faraLoc);
        QCOMPARE(faraLoc->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(faraLoc, Qt::LeftButton);
        QCOMPARE(deschise.size(), 2);
        QVERIFY(!foaie);
        QVERIFY(mesaje.isEmpty());
        // "Traseu live": the replay of the route's points that play (the two c1 points with a
        // moment), with the map's cameras.
        h->findChild<QPushButton*>(u"traseuLive"_s)->click();
        QTRY_VERIFY_WITH_TIMEOUT(m_t->nav->findChild<TraseuLiveScreen*>(), 5000);
        TraseuLiveScreen* live = m_t->nav->findChild<TraseuLiveScreen*>();
        QCOMPARE(live->p().size(), 2);
        QVERIFY(live->miniHarta());
        HartaScreen::deschideInregistrari() = {};
    }

    // The layers: every point on a map camera draws no numbered circle, the numbers are in the
    // caught cameras' badges ("1,4"); a point off the map's cameras gets its circle; the start
    // camera's sector is green, another camera's grey.
    void straturiTraseu()
    {
        HartaScreen* h = deschideTraseul(raspunsOk({{"puncte", QJsonArray {punct(u"c1"_s, u"sigur"_s, 0), punct(u"c2"_s, u"timp"_s, 5),
                                                                           punct(u"c2"_s, u"fara_detectie"_s, 8), punct(u"c1"_s, u"probabil"_s, 12)}}}));
        QVERIFY(h);
        QVERIFY(marcaje(h, u"Punctul "_s).isEmpty());
        const QList<ui::MarcajHarta> c1 = marcaje(h, u"Camera c1"_s), c2 = marcaje(h, u"Camera c2"_s);
        QCOMPARE(c1.size(), 1);
        QVERIFY2(c1.first().nume.endsWith(u", l-a prins, punctele 1,4"_s), qPrintable(c1.first().nume));
        QVERIFY(!c1.first().insigna.isNull());
        QCOMPARE(c2.first().nume, u"Camera c2, nu l-a prins"_s);
        QVERIFY(c2.first().insigna.isNull());
        const ui::StratSuprapus s = h->suprapuneri();
        QCOMPARE(s.poligoane.size(), 2);
        QCOMPARE(s.poligoane[0].umplere, QColor::fromRgbF(0x16 / 255.0, 0xA3 / 255.0, 0x4A / 255.0, 0.28));
        QCOMPARE(s.poligoane[1].umplere, QColor::fromRgbF(0x9C / 255.0, 0xA3 / 255.0, 0xAF / 255.0, 0.12));
        // The line through the caught points (no `linie`): c1 → c1, under 2 distinct places but
        // 2 positions, drawn white under blue.
        QCOMPARE(s.linii.size(), 1);
        QCOMPARE(s.linii[0].trasaturi.size(), 2);

        HartaScreen* h2 = deschideTraseul(raspunsOk({{"puncte", QJsonArray {punct(u"c1"_s, u"sigur"_s, 0), punct(u"x9"_s, u"timp"_s, 5)}}}));
        QVERIFY(h2);
        const QList<ui::MarcajHarta> numerotate = marcaje(h2, u"Punctul "_s);
        QCOMPARE(numerotate.size(), 1);
        QCOMPARE(numerotate.first().nume, u"Punctul 2, Punct x9"_s);
    }

    // The panel: opens at 34 % of the height, a drag stops at 14 % and 85 %, a release snaps to
    // the nearest stop; the keys move between stops; the fit leaves 0.34·H + 20 at the bottom.
    void panou()
    {
        HartaScreen* h = deschideTraseul(raspunsOk({{"puncte", QJsonArray {punct(u"c1"_s, u"sigur"_s, 0), punct(u"c2"_s, u"sigur"_s, 30)}}}));
        QVERIFY(h);
        ui::PanouTras* p = h->panou();
        QVERIFY(p && p->isVisible());
        QWidget* suprafata = p->parentWidget();
        const int H = suprafata->height();
        QCOMPARE(p->fractie(), 0.34);
        QVERIFY(std::abs(p->geometry().bottom() + 1 - H) <= 0);
        QVERIFY(std::abs(p->height() - 8 - 0.34 * H) <= 1);
        QCOMPARE(h->marginiIncadrare(), QMarginsF(40, 130, 40, 0.34 * h->vedere()->height() + 20));
        QCOMPARE(h->vedere()->height(), H);
        // A slow drag of the handle by `dy`: ten moves 50 ms apart, then a still moment before
        // the release (the events' own times, which the panel measures speed by).
        ulong ceas = 1000000;
        auto trimite = [&](QEvent::Type tip, QPointF global, Qt::MouseButton buton, Qt::MouseButtons butoane) {
            QWidget* m = p->maner();
            QMouseEvent ev(tip, m->mapFromGlobal(global), global, buton, butoane, Qt::NoModifier);
            ev.setTimestamp(ceas);
            QApplication::sendEvent(m, &ev);
        };
        auto trage = [&](int dy) {
            const QPointF g0 = p->maner()->mapToGlobal(QPointF(p->maner()->rect().center()));
            trimite(QEvent::MouseButtonPress, g0, Qt::LeftButton, Qt::LeftButton);
            for (int k = 1; k <= 10; ++k) {
                ceas += 50;
                trimite(QEvent::MouseMove, g0 + QPointF(0, dy * k / 10.0), Qt::NoButton, Qt::LeftButton);
            }
            ceas += 300;
            trimite(QEvent::MouseButtonRelease, g0 + QPointF(0, dy), Qt::LeftButton, Qt::NoButton);
            ceas += 1000;
        };
        trage(-H);
        QTRY_COMPARE(p->fractie(), 0.85);
        trage(H);
        QTRY_COMPARE(p->fractie(), 0.14);
        // Released at 14 % + 0.25 H = 39 %: the nearest stop is 34 %.
        trage(-int(0.25 * H));
        QTRY_COMPARE(p->fractie(), 0.34);
        // Released at 34 % + 0.3 H = 64 %: nearer 85 %.
        trage(-int(0.30 * H));
        QTRY_COMPARE(p->fractie(), 0.85);
        p->maner()->setFocus();
        QTest::keyClick(p->maner(), Qt::Key_Down);
        QTRY_COMPARE(p->fractie(), 0.34);
        QTest::keyClick(p->maner(), Qt::Key_Down);
        QTRY_COMPARE(p->fractie(), 0.14);
        // The snapping rule itself: a flick goes on to the next stop.
        QCOMPARE(p->oprire(0.2, 0), 0.14);
        QCOMPARE(p->oprire(0.2, 1000), 0.34);
        QCOMPARE(p->oprire(0.5, -1000), 0.34);
        QCOMPARE(p->oprire(0.6, 0), 0.85);
    }

    // The mends: a failed first route load shows its error card in the panel, not "no other
    // camera saw it"; a failed change of pass keeps the pass shown as the current one and
    // shows the error as a message.
    void esecTraseu()
    {
        HartaScreen* h = deschideTraseul(QJsonObject {{"ok", false}, {"eroare", "Traseul nu se poate calcula acum."}}, 500, 77);
        QVERIFY(h);
        QVERIFY(h->vedere()->isVisible());
        QCOMPARE(h->eroareTraseu(), std::optional<QString>(u"Traseul nu se poate calcula acum."_s));
        auto* card = h->findChild<ui::MesajEroare*>(u"eroareTraseu"_s);
        QVERIFY(card);
        QCOMPARE(card->brut(), u"Traseul nu se poate calcula acum."_s);
        QVERIFY(!h->findChild<QLabel*>(u"faraPuncte"_s));

        HartaScreen* p = deschideTraseul(raspunsOk({{"puncte", QJsonArray {punct(u"c1"_s, u"sigur"_s, 0)}}, {"treceri", treceri(2)}, {"ev_id", 500}}),
                                         200, std::nullopt, u"B123OST"_s);
        QVERIFY(p);
        QVERIFY(m_s.backend.goleste());
        QVERIFY(m_s.backend.raspunde(u"harta"_s, 200, hartaTraseu()));
        QVERIFY(m_s.backend.raspunde(u"traseu"_s, 500, QJsonObject {{"ok", false}, {"eroare", "Trecerea nu mai există."}}));
        QSignalSpy mesaje(m_t->mesaje, &ui::GazdaMesaje::afisat);
        QSignalSpy citit(p, &HartaScreen::citit);
        p->alegeTrecere(501);
        QTRY_VERIFY_WITH_TIMEOUT(!citit.isEmpty(), 10000);
        QCOMPARE(p->evIdTrecere(), std::optional<qint64>(500));
        QCOMPARE(text(p, u"treceriAcum"_s), u"Acum: 01.03 08:15 · atinge pentru altă trecere"_s);
        QCOMPARE(p->traseuAfisat().puncte().size(), 1);
        QTRY_COMPARE(mesaje.size(), 1);
        QCOMPARE(mesaje[0][0].toString(), u"Trecerea nu mai există."_s);
        QCOMPARE(mesaje[0][1].toBool(), true);
        QVERIFY(!p->eroareTraseu());
    }

    // The route of an event's pass from its vehicle block: by plate around the event, or by
    // the event alone with the message that it is looked for.
    void deschideTraseu_data()
    {
        QTest::addColumn<QString>("placuta");
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<QJsonObject>("corp");
        QTest::newRow("cu număr") << u"B 123 OST"_s << u"Traseu B 123 OST"_s << QJsonObject {{"placuta", "B 123 OST"}, {"ev_id", 77}};
        QTest::newRow("fără număr") << QString() << u"Traseu"_s << QJsonObject {{"ev_id", 77}};
    }
    void deschideTraseu()
    {
        QFETCH(QString, placuta);
        QFETCH(QString, titlu);
        QFETCH(QJsonObject, corp);
        QVERIFY(m_s.backend.goleste());
        QVERIFY(m_s.backend.raspunde(u"harta"_s, 200, hartaTraseu()));
        QVERIFY(m_s.backend.raspunde(u"traseu"_s, 200, raspunsOk({})));
        auto* inainte = new ui::Pagina(u"Eveniment"_s);
        auto p = m_t->nav->push(ui::rutaPagina(inainte), false);
        Q_UNUSED(p);
        QSignalSpy mesaje(m_t->mesaje, &ui::GazdaMesaje::afisat);
        neasteptat(::deschideTraseu(inainte, m_s.stare.get(), 77, placuta));
        QTRY_VERIFY_WITH_TIMEOUT(m_t->nav->findChild<HartaScreen*>(), 5000);
        HartaScreen* h = m_t->nav->findChild<HartaScreen*>();
        QCOMPARE(h->titlu()->text(), titlu);
        QTRY_VERIFY_WITH_TIMEOUT(!h->seIncarca(), 10000);
        QCOMPARE(m_s.backend.corpuri(u"traseu"_s), QJsonArray {corp});
        if (placuta.isEmpty()) {
            QTRY_COMPARE(mesaje.size(), 1);
            QCOMPARE(mesaje[0][0].toString(), u"Se caută vehiculele din jurul trecerii…"_s);
        } else {
            QVERIFY(mesaje.isEmpty());
        }
    }
};

QTEST_MAIN(TestHartaScreen)
#include "test_harta_screen.moc"
