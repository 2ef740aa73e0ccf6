// The live event panel on a navigator, against the scripted backend with the test clock: rows
// newest first with the "nou" marks of a poll and the highlight; the rows' looks as a table
// (background, border, play symbol, title, time on the camera's date, second part); the tap
// as a table (its mark cleared, the owner's handler, else the event detail when there is a
// photo or a clip); the empty states as a table; rows kept across a poll; "Toate"; the chips
// of one camera and the legend of several; no poll while a page or a dialog covers the panel
// and again once it is on top; the panel with no camera to ask for; the rows' photos from the
// fake media service (a refused answer, a non-web address and a picture that is not one leave
// the icon box); and pictures of the panels (saved in the build folder).
#include "../../desktop/sesiune_bara.h"
#include "ceas_test.h"
#include "fereastra_telefon.h"
#include "media_test.h"

#include "ecrane/evenimente/eveniment_screen.h"
#include "ecrane/evenimente/evenimente_screen.h"
#include "ecrane/evenimente/flux_evenimente.h"
#include "ecrane/evenimente/pictograme_flux.h"
#include "ecrane/evenimente/rand_flux_evenimente.h"
#include "media/evenimente/etichete_ai.h"
#include "media/evenimente/fata_decupata.h"
#include "media/evenimente/poze_randuri.h"
#include "media/evenimente/viteza_est.h"
#include "nucleu/evenimente/clase_evenimente.h"
#include "nucleu/poza_camera.h"
#include "ui/blocuri.h"
#include "ui/dialoguri.h"
#include "ui/text.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

QJsonObject ev(qint64 id, const QString& clasa, const QString& descriere = {}, const QString& foto = {})
{
    return {{"id", id}, {"ora", "2026-03-02 09:30:05"}, {"camera", "c1"}, {"clasa", clasa},
            {"descriere", descriere}, {"foto", foto}};
}

CameraPtr cameraCu(const QString& id, const QString& dev, const QString& nume = {})
{
    QJsonObject o {{"id", id}, {"nume", nume.isEmpty() ? id : nume}};
    if (!dev.isEmpty())
        o["isup"] = QJsonObject {{"device_id", dev}, {"canal", 1}};
    return Camera::fromJson(o);
}

QList<qint64> randuri(FluxEvenimente* f)
{
    QList<qint64> r;
    for (RandFluxEvenimente* b : f->randuri())
        r << b->eveniment()->id();
    return r;
}

RandFluxEvenimente* rand(FluxEvenimente* f, qint64 id)
{
    for (RandFluxEvenimente* b : f->randuri())
        if (b->eveniment()->id() == id)
            return b;
    return nullptr;
}

QList<qint64> noi(FluxEvenimente* f)
{
    QList<qint64> r;
    for (RandFluxEvenimente* b : f->randuri())
        if (b->aspect().nou && b->findChild<QWidget*>(u"nou"_s)->isVisibleTo(b))
            r << b->eveniment()->id();
    return r;
}

QString textGol(FluxEvenimente* f)
{
    auto* gol = f->findChild<QWidget*>(u"gol"_s);
    return gol && gol->isVisibleTo(f) ? f->findChild<ui::TextSpatiat*>(u"textGol"_s)->text() : QString();
}

} // namespace

class TestFluxEvenimente : public QObject {
    Q_OBJECT

    SesiuneBara m_s;
    std::unique_ptr<FereastraTelefon> m_t;
    CeasTest m_ceas {QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC)};

    qsizetype cereri() { return m_s.backend.corpuri(actEvenimente).size(); }
    bool raspunse(qsizetype n)
    {
        return QTest::qWaitFor([&] {
            qsizetype gata = 0;
            for (const QJsonValue& c : m_s.backend.jurnal())
                if (c["corp"]["act"] == actEvenimente && c.toObject().contains("raspuns"))
                    ++gata;
            return gata >= n;
        }, 20000) && (QTest::qWait(50), true);
    }
    bool asezat(int rute)
    {
        return QTest::qWaitFor([&] { return m_t->nav->numarRute() == rute && !m_t->nav->inTranzitie(); }, 5000);
    }
    // The panel on a page of its own, pushed on the window's navigator.
    QPointer<FluxEvenimente> panou(ArgumenteFlux a, Ceas* ceas = nullptr)
    {
        auto* p = new QWidget;
        auto* l = new QVBoxLayout(p);
        auto* f = new FluxEvenimente(m_s.stare.get(), std::move(a), ceas ? ceas : &m_ceas);
        l->addWidget(f);
        auto t = m_t->nav->push(ui::rutaPagina(p), false);
        Q_UNUSED(t);
        return f;
    }
    // The panel in a scrolling page, as the camera screens hold it, for pictures.
    QPointer<FluxEvenimente> panouDerulat(ArgumenteFlux a)
    {
        auto* f = new FluxEvenimente(m_s.stare.get(), std::move(a), &m_ceas);
        auto* corp = new QWidget;
        auto* l = new QVBoxLayout(corp);
        l->setContentsMargins(16, 16, 16, 0);
        l->addWidget(f);
        auto t = m_t->nav->push(ui::rutaPagina(ui::derulareVerticala(corp)), false);
        Q_UNUSED(t);
        return f;
    }
    // The window's picture at its size and at 1024 × 768, in the build folder.
    void capteaza(const QString& nume)
    {
        m_t->fereastra->grab().save(QStringLiteral(OSTREL_BUILD_DIR "/") + nume + u".png"_s);
        const QSize inainte = m_t->fereastra->size();
        m_t->fereastra->resize(1024, 768);
        QTRY_COMPARE(m_t->fereastra->size(), QSize(1024, 768));
        QTest::qWait(50);
        m_t->fereastra->grab().save(QStringLiteral(OSTREL_BUILD_DIR "/") + nume + u"_1024.png"_s);
        m_t->fereastra->resize(inainte);
        QTRY_COMPARE(m_t->fereastra->size(), inainte);
    }
    void raspunde(const QJsonArray& a, QJsonObject extra = {})
    {
        QVERIFY(m_s.backend.raspunde(actEvenimente, 200, QJsonObject {{"ok", true}, {"evenimente", a}}, extra));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_s.porneste());
        QVERIFY(m_s.intra({camera("c1", "Curte", "Sediu")}));
        QCOMPARE(m_s.stare->tz(), 7200);
        m_t = std::make_unique<FereastraTelefon>(QSize(480, 800));
        QVERIFY(m_t->arata());
    }
    void cleanupTestCase() { m_t.reset(); }
    void init()
    {
        m_t->nav->inchideTotPestePrima(false);
        QVERIFY(asezat(1));
        QVERIFY(m_s.backend.goleste());
    }

    // The rows of a read and of a poll, the marks and the highlight, the tap, the picture.
    void randuriSiApasare()
    {
        raspunde(QJsonArray {ev(9, "offline"), ev(8, "persoana", "Persoană la poartă", "/poze/8.jpg"),
                             ev(7, "acces", "Ana <b>Pop</b>")},
                 {{"ori", 1}});
        raspunde(QJsonArray {ev(11, "vehicul", "Autoturism alb", "/poze/11.jpg"), ev(10, "miscare")},
                 {{"chei", QJsonObject {{"dupa_id", 9}}}});
        QList<qint64> apasate;
        bool preia = true;
        auto f = panou({{cameraCu(u"c1"_s, u"nvr-1"_s)}, u"Mesaje eveniment"_s,
                        [&](const EvenimentPtr& e) { apasate << e->id(); return preia; }, 8});
        QVERIFY(raspunse(1));
        QCOMPARE(randuri(f), (QList<qint64> {9, 8, 7}));
        QVERIFY(f->findChild<QWidget*>(u"chipuri"_s)->isVisible());
        QVERIFY(!f->findChild<QWidget*>(u"legenda"_s)->isVisible());
        // An event's text stays text.
        QVERIFY(rand(f, 7)->findChild<QLabel*>(u"titluRand"_s)->textFormat() == Qt::PlainText);
        m_ceas.avanseaza(StareFluxEvenimente::interval);
        QVERIFY(raspunse(2));
        QCOMPARE(randuri(f), (QList<qint64> {11, 10, 9, 8, 7}));
        QCOMPARE(noi(f), (QList<qint64> {11, 10}));
        QVERIFY(rand(f, 8)->property("selectat").toBool());
        QVERIFY(!rand(f, 9)->property("selectat").toBool());
        m_t->fereastra->grab().save(QStringLiteral(OSTREL_BUILD_DIR "/flux_evenimente.png"));
        // The owner moves the highlight: the rows follow, nothing is asked again.
        const qsizetype n = cereri();
        ArgumenteFlux alt {{cameraCu(u"c1"_s, u"nvr-1"_s)}, u"Mesaje eveniment"_s,
                           [&](const EvenimentPtr& e) { apasate << e->id(); return preia; }, 9};
        f->seteaza(alt);
        QVERIFY(rand(f, 9)->property("selectat").toBool());
        QVERIFY(!rand(f, 8)->property("selectat").toBool());
        QCOMPARE(randuri(f), (QList<qint64> {11, 10, 9, 8, 7}));
        QCOMPARE(cereri(), n);

        // Taken by the owner: the mark goes, nothing opens.
        rand(f, 10)->click();
        QCOMPARE(apasate, (QList<qint64> {10}));
        QTRY_COMPARE(noi(f), (QList<qint64> {11}));
        QVERIFY(asezat(2));
        // Left to the panel: without photo or clip nothing opens, with a photo the detail does.
        preia = false;
        rand(f, 9)->click();
        QTest::qWait(100);
        QCOMPARE(m_t->nav->numarRute(), 2);
        rand(f, 11)->click();
        QVERIFY(asezat(3));
        QVERIFY(qobject_cast<EvenimentScreen*>(m_t->nav->rutaSus()->pagina()));
        QTRY_COMPARE(noi(f), QList<qint64> {});
    }

    // A page or a dialog above the panel stops its polls; back on top it polls again.
    void acoperit()
    {
        raspunde(QJsonArray {ev(5, "persoana")});
        auto f = panou({{cameraCu(u"c1"_s, u"nvr-1"_s)}});
        QVERIFY(raspunse(1));
        for (bool dialog : {false, true}) {
            if (dialog) {
                auto d = ui::arataDialog<bool>([] { return new QLabel(u"Sigur?"_s); }, f);
                Q_UNUSED(d);
            } else {
                auto t = m_t->nav->push(ui::rutaPagina(new QLabel(u"deasupra"_s)), false);
                Q_UNUSED(t);
            }
            QVERIFY(asezat(3));
            const qsizetype n = cereri();
            m_ceas.avanseaza(2 * StareFluxEvenimente::interval);
            QTest::qWait(100);
            QCOMPARE(cereri(), n);
            m_t->nav->pop();
            QVERIFY(asezat(2));
            m_ceas.avanseaza(StareFluxEvenimente::interval);
            QVERIFY(raspunse(n + 1));
        }
        QVERIFY(f);
    }

    // No camera with a device: the spinner stops on the empty state and nothing is asked; two
    // cameras, or compact: no chips.
    void faraCereri()
    {
        raspunde(QJsonArray {});
        auto f = panou({{cameraCu(u"c1"_s, QString())}});
        QVERIFY(!f->findChild<QWidget*>(u"incarcare"_s)->isVisible());
        QCOMPARE(textGol(f), u"Nu sunt mesaje pentru această cameră."_s);
        QVERIFY(!f->findChild<QWidget*>(u"toate"_s)->isVisible());
        auto doua = panou({{cameraCu(u"c1"_s, u"nvr-1"_s), cameraCu(u"c2"_s, u"nvr-1"_s)}});
        QVERIFY(!doua->findChild<QWidget*>(u"chipuri"_s)->isVisible());
        QVERIFY(doua->findChild<QWidget*>(u"legenda"_s)->isVisible());
        ArgumenteFlux a {{cameraCu(u"c1"_s, u"nvr-1"_s)}};
        a.compact = true;
        auto compact = panou(a);
        QVERIFY(!compact->findChild<QWidget*>(u"chipuri"_s)->isVisible());
        QVERIFY(!compact->findChild<QWidget*>(u"titlu"_s)->isVisible());
        QVERIFY(!compact->findChild<QWidget*>(u"legenda"_s)->isVisible());
        // The owner turns the compact form off: the header and the chips show.
        a.compact = false;
        compact->seteaza(a);
        QVERIFY(compact->findChild<QWidget*>(u"chipuri"_s)->isVisible());
        QVERIFY(compact->findChild<QWidget*>(u"titlu"_s)->isVisible());
        QVERIFY(raspunse(2));
        QCOMPARE(cereri(), 2);
    }

    // The rows' photos: the camera's snapshot shows, decoded at 288 wide, in both panels that
    // hold it, fetched once; refused, non-web or not a picture: the icon box, and no second
    // request when a poll changes the list.
    void poze()
    {
        MediaTest media;
        QVERIFY(media.porneste());
        QVERIFY(media.snap(u"c2"_s, {{"status", 404}}));
        QVERIFY(media.snap(u"c3"_s, {{"html", true}}));
        auto poza = [&](const QString& cam) {
            return live::adresaPoza(media.baza(), cam, MediaTest::token(cam)).toString();
        };
        const QJsonArray lista {ev(24, "persoana", "Bună", poza(u"c1"_s)), ev(23, "persoana", "Refuzată", poza(u"c2"_s)),
                                ev(22, "persoana", "HTML", poza(u"c3"_s)),
                                ev(21, "persoana", "Fișier", u"file:///etc/passwd"_s), ev(20, "miscare", "Fără poză")};
        raspunde(lista, {{"ori", 2}});
        auto f = panou({{cameraCu(u"c1"_s, u"nvr-1"_s)}});
        auto g = panou({{cameraCu(u"c1"_s, u"nvr-1"_s)}});
        QVERIFY(raspunse(2));
        using P = RandFluxEvenimente::Poza;
        // Empty until the row exists (a loaded machine builds it late).
        auto arata = [](FluxEvenimente* p, qint64 id) {
            auto* r = rand(p, id);
            return r ? std::optional<P>(r->poza()) : std::nullopt;
        };
        QTRY_VERIFY_WITH_TIMEOUT(arata(f, 24) == P::foto && arata(g, 24) == P::foto, 20000);
        QCOMPARE(PozeRanduri::i().gata(poza(u"c1"_s), RandFluxEvenimente::marimeDecodare)->size(), QSize(288, 162));
        m_t->fereastra->grab().save(QStringLiteral(OSTREL_BUILD_DIR "/flux_evenimente_poze.png"));
        QTRY_COMPARE_WITH_TIMEOUT(media.snapuri(u"c2"_s) + media.snapuri(u"c3"_s), 2, 20000);
        QTest::qWait(200);
        for (qint64 id : {23, 22, 21, 20})
            QVERIFY2(arata(f, id) == P::icon, qPrintable(QString::number(id)));
        QCOMPARE(media.snapuri(u"c1"_s), 1);
        // A poll rebuilds the rows: the photo comes from the cache, the failures are not asked again.
        raspunde(QJsonArray {ev(25, "miscare")}, {{"chei", QJsonObject {{"dupa_id", 24}}}});
        m_ceas.avanseaza(StareFluxEvenimente::interval);
        QTRY_VERIFY(rand(g, 25));
        QVERIFY(arata(g, 24) == P::foto);
        QTest::qWait(200);
        QCOMPARE(media.snapuri(u"c1"_s) + media.snapuri(u"c2"_s) + media.snapuri(u"c3"_s), 3);
    }

    // A row's look over fixtures: the background and border of the selected, new and plain
    // rows, the play symbol, the title and the subtitle's time (on the camera's date, which
    // near midnight is not the machine's) and second part.
    void aspectRanduri_data()
    {
        QTest::addColumn<QJsonObject>("eveniment");
        QTest::addColumn<bool>("prinPoll");   // brought by a poll: new
        QTest::addColumn<bool>("selectat");
        QTest::addColumn<bool>("laApasare");
        QTest::addColumn<int>("camere");
        QTest::addColumn<QDateTime>("acum");  // the clock, UTC
        QTest::addColumn<double>("fundal");   // the background's opacity; 0: none
        QTest::addColumn<int>("margine");
        QTest::addColumn<int>("redare");      // RandFluxEvenimente::Redare
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<QString>("subtitlu");
        using R = RandFluxEvenimente::Redare;
        const QDateTime zi(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC); // 12:00 at the camera
        QJsonObject camion = ev(50, "vehicul", "Camion");
        camion["placuta"] = "B123ABC";
        camion["anpr"] = QJsonObject {{"viteza_est", 62}};
        QJsonObject cuClip = ev(50, "miscare", "Mișcare în curte");
        cuClip["clip"] = "/clipuri/50.mp4";
        QJsonObject ieri = ev(50, "persoana", "Ieri");
        ieri["ora"] = "2026-03-01 14:05:00";
        QJsonObject miezulNoptii = ev(50, "persoana", "După miezul nopții");
        miezulNoptii["ora"] = "2026-03-03 00:10:00";
        QJsonObject canal = ev(50, "persoana", "Grilă");
        canal["canal_nume"] = "Curte";
        canal["echipament_nume"] = "NVR Sediu";
        QJsonObject echipament = ev(50, "persoana", "Grilă");
        echipament["echipament_nume"] = "NVR Sediu";
        QTest::newRow("selectat") << ev(50, "persoana", "Persoană la poartă") << false << true << false << 1 << zi
                                  << 0.18 << 7 << int(R::plina) << "Persoană la poartă" << "09:30:05 · Persoană";
        QTest::newRow("selectat și nou") << ev(50, "persoana", "Poartă") << true << true << true << 1 << zi << 0.18
                                         << 7 << int(R::plina) << "Poartă" << "09:30:05 · Persoană";
        QTest::newRow("nou") << ev(50, "miscare", "Mișcare") << true << false << false << 1 << zi << 0.08 << 4
                             << int(R::niciuna) << "Mișcare" << "09:30:05 · Mișcare";
        QTest::newRow("simplu") << ev(50, "miscare", "Mișcare") << false << false << false << 1 << zi << 0.0 << 4
                                << int(R::niciuna) << "Mișcare" << "09:30:05 · Mișcare";
        QTest::newRow("offline fără clip, cu gazdă") << ev(50, "offline", "Camera a ieșit din rețea.") << false << false
                                                     << true << 1 << zi << 0.0 << 4 << int(R::niciuna)
                                                     << "Camera a ieșit din rețea." << "09:30:05 · Offline";
        QTest::newRow("eroare cu gazdă") << ev(50, "eroare", "Disc") << false << false << true << 1 << zi << 0.0 << 4
                                         << int(R::niciuna) << "Disc" << "09:30:05 · Eroare";
        QTest::newRow("alarmă cu gazdă") << ev(50, "alarma", "Zona 2") << false << false << true << 1 << zi << 0.0 << 4
                                         << int(R::contur) << "Zona 2" << "09:30:05 · Alarmă";
        QTest::newRow("clip fără gazdă") << cuClip << false << false << false << 1 << zi << 0.0 << 4 << int(R::contur)
                                         << "Mișcare în curte" << "09:30:05 · Mișcare";
        QTest::newRow("clasă fără etichetă") << ev(50, "acces", "Ana Pop: Acces permis") << false << false << false << 1
                                             << zi << 0.0 << 4 << int(R::niciuna) << "Acces permis" << "09:30:05";
        QTest::newRow("plăcuță") << camion << false << false << false << 1 << zi << 0.0 << 4 << int(R::niciuna)
                                 << "Vehicul · B123ABC" << "09:30:05 · Vehicul";
        QTest::newRow("ieri") << ieri << false << false << false << 1 << zi << 0.0 << 4 << int(R::niciuna) << "Ieri"
                              << "1.03 14:05 · Persoană";
        // 22:30 UTC: 3 March at the camera, still 2 March on a machine in UTC.
        QTest::newRow("azi la cameră, ieri pe PC")
            << miezulNoptii << false << false << false << 1 << QDateTime(QDate(2026, 3, 2), QTime(22, 30), Qt::UTC)
            << 0.0 << 4 << int(R::niciuna) << "După miezul nopții" << "00:10:00 · Persoană";
        QTest::newRow("grilă: canal") << canal << false << false << false << 2 << zi << 0.0 << 4 << int(R::niciuna)
                                      << "Grilă" << "09:30:05 · Curte";
        QTest::newRow("grilă: echipament") << echipament << false << false << false << 2 << zi << 0.0 << 4
                                           << int(R::niciuna) << "Grilă" << "09:30:05 · NVR Sediu";
    }
    void aspectRanduri()
    {
        QFETCH(QJsonObject, eveniment);
        QFETCH(bool, prinPoll);
        QFETCH(bool, selectat);
        QFETCH(bool, laApasare);
        QFETCH(int, camere);
        QFETCH(QDateTime, acum);
        QFETCH(double, fundal);
        QFETCH(int, margine);
        QFETCH(int, redare);
        QFETCH(QString, titlu);
        QFETCH(QString, subtitlu);
        CeasTest ceas(acum);
        const QJsonObject baza = ev(40, "miscare");
        if (prinPoll) {
            raspunde(QJsonArray {baza}, {{"ori", 1}});
            raspunde(QJsonArray {eveniment}, {{"chei", QJsonObject {{"dupa_id", 40}}}});
        } else {
            raspunde(QJsonArray {eveniment, baza});
        }
        ArgumenteFlux a;
        a.camere = {cameraCu(u"c1"_s, u"nvr-1"_s)};
        if (camere == 2)
            a.camere << cameraCu(u"c2"_s, u"nvr-1"_s);
        if (laApasare)
            a.laApasare = [](const EvenimentPtr&) { return true; };
        if (selectat)
            a.selectatId = 50;
        auto f = panou(a, &ceas);
        QVERIFY(raspunse(1));
        if (prinPoll) {
            ceas.avanseaza(StareFluxEvenimente::interval);
            QVERIFY(raspunse(2));
        }
        QCOMPARE(randuri(f), (QList<qint64> {50, 40}));
        RandFluxEvenimente* r = rand(f, 50);
        QCOMPARE(r->aspect().nou, prinPoll);
        QCOMPARE(noi(f), prinPoll ? QList<qint64> {50} : QList<qint64> {});
        const QColor c = culoareClasa(eveniment["clasa"].toString());
        if (fundal > 0) {
            QCOMPARE(r->fundal().rgb(), c.rgb());
            QCOMPARE(qRound(r->fundal().alphaF() * 100), qRound(fundal * 100));
        } else {
            QVERIFY(!r->fundal().isValid());
        }
        QCOMPARE(r->latimeMargine(), margine);
        QCOMPARE(int(r->redare()), redare);
        // The symbol shown is the one named, in its size and colour.
        auto* plina = r->findChild<ui::Icon*>(u"redarePlina"_s);
        auto* contur = r->findChild<ui::Icon*>(u"redareContur"_s);
        QCOMPARE(plina->isVisibleTo(r), redare == int(RandFluxEvenimente::Redare::plina));
        QCOMPARE(contur->isVisibleTo(r), redare == int(RandFluxEvenimente::Redare::contur));
        QCOMPARE(plina->size(), QSize(22, 22));
        QCOMPARE(plina->culoare(), c);
        QCOMPARE(contur->size(), QSize(20, 20));
        QCOMPARE(contur->culoare(), QColor::fromRgba(0xFFD71920));
        QCOMPARE(r->titlu(), titlu);
        QCOMPARE(r->subtitlu(), subtitlu);
        // The panel goes before its clock.
        m_t->nav->inchideTotPestePrima(false);
        QTRY_VERIFY(!f);
    }

    // The empty state's text in each situation, the request answered with no event.
    void gol_data()
    {
        QTest::addColumn<bool>("zi");
        QTest::addColumn<bool>("clase");
        QTest::addColumn<int>("camere");
        QTest::addColumn<bool>("stare"); // the chip "Online / offline și erori" chosen
        QTest::addColumn<QString>("text");
        QTest::newRow("zi") << true << false << 1 << false << "Nimic de arătat în ziua aleasă.";
        QTest::newRow("zi și clase") << true << true << 1 << false << "Nicio detecție de acest fel în ziua aleasă.";
        QTest::newRow("o cameră, stare") << false << false << 1 << true << "Camera nu a avut întreruperi sau erori.";
        QTest::newRow("o cameră") << false << false << 1 << false << "Nu sunt mesaje pentru această cameră.";
        QTest::newRow("grilă") << false << false << 3 << false
                               << "Nu sunt detecții pe camerele din grilă. Persoanele, vehiculele și mișcarea detectate "
                                  "vor apărea aici.";
        QTest::newRow("fără camere") << false << false << 0 << false
                                     << "Nu sunt detecții pe camerele din grilă. Persoanele, vehiculele și mișcarea "
                                        "detectate vor apărea aici.";
    }
    void gol()
    {
        QFETCH(bool, zi);
        QFETCH(bool, clase);
        QFETCH(int, camere);
        QFETCH(bool, stare);
        QFETCH(QString, text);
        raspunde(QJsonArray {});
        ArgumenteFlux a;
        for (int i = 1; i <= camere; ++i)
            a.camere << cameraCu(u"c"_s + QString::number(i), u"nvr-1"_s);
        if (zi)
            a.zi = QDate(2026, 3, 1);
        if (clase)
            a.clase = QStringList {u"persoana"_s};
        auto f = panou(a);
        if (camere > 0)
            QVERIFY(raspunse(1));
        if (stare) {
            QPushButton* chip = nullptr;
            for (auto* b : f->findChild<QWidget*>(u"chipuri"_s)->findChildren<QPushButton*>())
                if (b->property("filtru") == u"stare"_s)
                    chip = b;
            QVERIFY(chip);
            chip->click();
            QVERIFY(raspunse(2));
            QVERIFY(chip->isChecked());
        }
        QTRY_COMPARE(textGol(f), text);
        QCOMPARE(textGol(f), FluxEvenimente::textGol(zi, clase, camere, stare ? u"stare"_s : u"toate"_s));
        QVERIFY(!f->findChild<QWidget*>(u"incarcare"_s)->isVisible());
        QVERIFY(f->randuri().isEmpty());
    }

    // A tap: the "nou" mark goes in every case; the owner's handler first; without it, or when
    // it declines, the detail opens for an event with a photo or a clip, and for no other.
    void apasari_data()
    {
        QTest::addColumn<QString>("foto");
        QTest::addColumn<QString>("clip");
        QTest::addColumn<int>("gazda"); // 0: no handler, 1: declines, 2: takes the tap
        QTest::addColumn<bool>("detaliu");
        QTest::newRow("fără poză și clip, fără gazdă") << "" << "" << 0 << false;
        QTest::newRow("fără poză și clip, gazda refuză") << "" << "" << 1 << false;
        QTest::newRow("poză, gazda refuză") << "/poze/51.jpg" << "" << 1 << true;
        QTest::newRow("clip, fără gazdă") << "" << "/clipuri/51.mp4" << 0 << true;
        QTest::newRow("poză, gazda preia") << "/poze/51.jpg" << "" << 2 << false;
    }
    void apasari()
    {
        QFETCH(QString, foto);
        QFETCH(QString, clip);
        QFETCH(int, gazda);
        QFETCH(bool, detaliu);
        QJsonObject e = ev(51, "persoana", "Persoană", foto);
        e["clip"] = clip;
        raspunde(QJsonArray {ev(40, "miscare")}, {{"ori", 1}});
        raspunde(QJsonArray {e}, {{"chei", QJsonObject {{"dupa_id", 40}}}});
        QList<qint64> intrebate;
        ArgumenteFlux a {{cameraCu(u"c1"_s, u"nvr-1"_s)}};
        if (gazda > 0)
            a.laApasare = [&intrebate, gazda](const EvenimentPtr& x) {
                intrebate << x->id();
                return gazda == 2;
            };
        auto f = panou(a);
        QVERIFY(raspunse(1));
        m_ceas.avanseaza(StareFluxEvenimente::interval);
        QVERIFY(raspunse(2));
        QCOMPARE(noi(f), QList<qint64> {51});
        QVERIFY(asezat(2));
        rand(f, 51)->click();
        QCOMPARE(intrebate, gazda > 0 ? QList<qint64> {51} : QList<qint64> {});
        QCOMPARE(noi(f), QList<qint64> {});
        if (detaliu) {
            QVERIFY(asezat(3));
            auto* d = qobject_cast<EvenimentScreen*>(m_t->nav->rutaSus()->pagina());
            QVERIFY(d);
        } else {
            QTest::qWait(100);
            QCOMPARE(m_t->nav->numarRute(), 2);
        }
        // The row stays, only its mark went.
        QCOMPARE(randuri(f), (QList<qint64> {51, 40}));
    }

    // A poll that brings 5 events to a list of 60: 5 rows made on top, the 55 others the same
    // widgets, the 5 oldest gone.
    void randuriPastrate()
    {
        QJsonArray primele;
        for (qint64 id = 100; id > 40; --id)
            primele.append(ev(id, id % 2 ? u"persoana"_s : u"miscare"_s, u"Eveniment "_s + QString::number(id)));
        QJsonArray noi5;
        for (qint64 id = 105; id > 100; --id)
            noi5.append(ev(id, u"vehicul"_s, u"Nou "_s + QString::number(id)));
        raspunde(primele, {{"ori", 1}});
        raspunde(noi5, {{"chei", QJsonObject {{"dupa_id", 100}}}});
        auto f = panou({{cameraCu(u"c1"_s, u"nvr-1"_s)}});
        QVERIFY(raspunse(1));
        QCOMPARE(f->randuri().size(), 60);
        QHash<qint64, QPointer<RandFluxEvenimente>> inainte;
        for (RandFluxEvenimente* r : f->randuri())
            inainte.insert(r->eveniment()->id(), r);
        m_ceas.avanseaza(StareFluxEvenimente::interval);
        QVERIFY(raspunse(2));
        QList<qint64> asteptate;
        for (qint64 id = 105; id > 45; --id)
            asteptate << id;
        QCOMPARE(randuri(f), asteptate);
        int facute = 0;
        for (RandFluxEvenimente* r : f->randuri()) {
            const qint64 id = r->eveniment()->id();
            if (inainte.contains(id))
                QCOMPARE(r, inainte.value(id).data());
            else
                ++facute;
        }
        QCOMPARE(facute, 5);
        QCOMPARE(noi(f), (QList<qint64> {105, 104, 103, 102, 101}));
        for (qint64 id = 45; id > 40; --id)
            QTRY_VERIFY(!inainte.value(id));
        QCOMPARE(f->findChildren<RandFluxEvenimente*>().size(), 60);
    }

    // "Toate": the event list of the one camera under its name, or of every camera.
    void toate()
    {
        raspunde(QJsonArray {});
        for (bool una : {true, false}) {
            m_t->nav->inchideTotPestePrima(false);
            QVERIFY(asezat(1));
            ArgumenteFlux a {{cameraCu(u"c1"_s, u"nvr-1"_s, u"Curte"_s)}};
            if (!una)
                a.camere << cameraCu(u"c2"_s, u"nvr-1"_s, u"Poartă"_s);
            auto f = panou(a);
            QVERIFY(asezat(2));
            auto* b = f->findChild<QPushButton*>(u"toate"_s);
            QVERIFY(b->isVisible());
            b->click();
            QVERIFY(asezat(3));
            auto* s = qobject_cast<EvenimenteScreen*>(m_t->nav->rutaSus()->pagina());
            QVERIFY(s);
            QCOMPARE(s->argumente().camera, una ? u"c1"_s : QString());
            QCOMPARE(s->argumente().titlu, una ? u"Curte"_s : u"Evenimente"_s);
            QCOMPARE(s->argumente().echipament, QString());
            QCOMPARE(s->argumente().stare, m_s.stare.get());
        }
    }

    // Pictures: a one-camera panel with the chips, photos, a face, the AI's pieces, new marks
    // and the highlight; a grid panel with the legend and the icon boxes.
    void capturi()
    {
        MediaTest media;
        QVERIFY(media.porneste());
        const QString foto = live::adresaPoza(media.baza(), u"c1"_s, MediaTest::token(u"c1"_s)).toString();
        QJsonObject persoana = ev(60, "persoana", "Intrare principală: Persoană detectată la poarta de acces", foto);
        persoana["ai"] = QJsonObject {{"descriere", "Un bărbat în geacă închisă la culoare se apropie de poartă."},
                                      {"incredere", 91}, {"clasa", "reala"},
                                      {"taguri", QJsonArray {"persoana", "curte", "noapte"}}};
        QJsonObject masina = ev(59, "vehicul", "Parcare: Vehicul detectat", foto);
        masina["placuta"] = "B123ABC";
        masina["anpr"] = QJsonObject {{"viteza_est", 64}, {"limita", 50}};
        masina["clip"] = "/clipuri/59.mp4";
        QJsonObject fata = ev(58, "fata", "Față detectată", foto);
        fata["acces"] = QJsonObject {{"fata", QJsonObject {{"x", 0.4}, {"y", 0.25}, {"width", 0.15}, {"height", 0.3}}}};
        QJsonObject ieri = ev(55, "offline", "Camera a ieșit din rețea.");
        ieri["ora"] = "2026-03-01 23:14:00";
        raspunde(QJsonArray {ev(57, "miscare", "Mișcare în curte"), ev(56, "alarma", "Intrare de alarmă declanșată (zona 2)."),
                             ieri, ev(54, "eroare", "Eroare de înregistrare: discul nu răspunde."),
                             ev(53, "online", "Camera a revenit online.")},
                 {{"ori", 1}});
        raspunde(QJsonArray {persoana, masina, fata}, {{"chei", QJsonObject {{"dupa_id", 57}}}, {"ori", 1}});
        ArgumenteFlux a {{cameraCu(u"c1"_s, u"nvr-1"_s, u"Intrare principală"_s)}, u"Mesaje eveniment"_s,
                         [](const EvenimentPtr&) { return true; }, 56};
        auto f = panouDerulat(a);
        QVERIFY(raspunse(1));
        m_ceas.avanseaza(StareFluxEvenimente::interval);
        QVERIFY(raspunse(2));
        QTRY_VERIFY_WITH_TIMEOUT(rand(f, 60)->poza() == RandFluxEvenimente::Poza::foto, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(rand(f, 58)->findChild<FataDecupata*>()->gata(), 20000);
        QCOMPARE(noi(f), (QList<qint64> {60, 59, 58}));
        QVERIFY(rand(f, 60)->findChild<EticheteAi*>());
        QVERIFY(rand(f, 59)->findChild<VitezaEst*>());
        capteaza(u"flux_evenimente_o_camera"_s);
        // Tab goes from the chips through the rows in the order they show (the poll's rows,
        // made last, come first), and Enter on a row taps it.
        m_t->fereastra->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_t->fereastra));
        const QList<QPushButton*> chipuri = f->findChild<QWidget*>(u"chipuri"_s)->findChildren<QPushButton*>();
        chipuri.first()->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), chipuri.first());
        QList<QWidget*> ordine;
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ordine << QApplication::focusWidget();
        }
        QCOMPARE(ordine, (QList<QWidget*> {chipuri.at(1), chipuri.at(2), rand(f, 60), rand(f, 59), rand(f, 58)}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_COMPARE(noi(f), (QList<qint64> {60, 59}));
        capteaza(u"flux_evenimente_o_camera_tastatura"_s);

        raspunde(QJsonArray {ev(70, "persoana", "Intrare principală: Persoană detectată"),
                             ev(69, "vehicul", "Parcare: Vehicul detectat"), ev(68, "miscare", "Curte: Mișcare detectată")});
        auto g = panouDerulat({{cameraCu(u"c1"_s, u"nvr-1"_s), cameraCu(u"c2"_s, u"nvr-1"_s),
                                cameraCu(u"c3"_s, u"nvr-2"_s)}, u"Detecții"_s});
        QVERIFY(raspunse(3));
        QTRY_COMPARE(randuri(g), (QList<qint64> {70, 69, 68}));
        QVERIFY(g->findChild<QWidget*>(u"legenda"_s)->isVisible());
        capteaza(u"flux_evenimente_grila"_s);
    }

    // The icon of an event without a picture: by class, then by category and target.
    void iconClase_data()
    {
        QTest::addColumn<QString>("clasa");
        QTest::addColumn<QString>("categorie");
        QTest::addColumn<QString>("tinta");
        QTest::addColumn<int>("fel");
        QTest::addColumn<int>("eveniment");
        using F = IconClasa::Fel;
        using E = IconEveniment;
        QTest::newRow("online") << "online" << "persoana" << "" << int(F::wifi) << int(E::Miscare);
        QTest::newRow("offline") << "offline" << "" << "" << int(F::wifiTaiat) << int(E::Miscare);
        QTest::newRow("eroare") << "eroare" << "sistem" << "" << int(F::eroare) << int(E::Miscare);
        QTest::newRow("alarma") << "alarma" << "" << "" << int(F::alarma) << int(E::Miscare);
        QTest::newRow("fata") << "fata" << "zona" << "persoana" << int(F::fata) << int(E::Miscare);
        QTest::newRow("persoana: după țintă") << "persoana" << "linie" << "vehicul" << int(F::eveniment) << int(E::Vehicul);
        QTest::newRow("vehicul: după categorie") << "vehicul" << "linie" << "" << int(F::eveniment) << int(E::Linie);
        QTest::newRow("acces") << "acces" << "acces" << "" << int(F::eveniment) << int(E::Acces);
        QTest::newRow("necunoscută") << "Online" << "" << "" << int(F::eveniment) << int(E::Miscare);
    }
    void iconClase()
    {
        QFETCH(QString, clasa);
        QFETCH(QString, categorie);
        QFETCH(QString, tinta);
        QFETCH(int, fel);
        QFETCH(int, eveniment);
        const IconClasa i = iconClasa(clasa, categorie, tinta);
        QCOMPARE(int(i.fel), fel);
        if (i.fel == IconClasa::Fel::eveniment)
            QCOMPARE(int(i.eveniment), eveniment);
        // Each draws something in the colour given.
        QImage img(24, 24, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        pictogramaClasa(i)(p, QRectF(0, 0, 24, 24), Qt::red);
        p.end();
        int pline = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                pline += qAlpha(img.pixel(x, y)) > 0;
        QVERIFY(pline > 10);
    }
};

QTEST_MAIN(TestFluxEvenimente)
#include "test_flux_evenimente.moc"
