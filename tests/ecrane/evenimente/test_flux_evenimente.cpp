// The live event panel's stand-in view on a navigator, against the scripted backend with the
// test clock: rows newest first with the "nou" marks of a poll and the highlight, the tap (its
// mark cleared, the owner's handler, else the event detail when there is a photo), the chips
// of one camera, no poll while a page or a dialog covers the panel and again once it is on
// top, the panel with no camera to ask for, the rows' photos from the fake media service
// (a refused answer, a non-web address and a picture that is not one leave the placeholder),
// and a picture of the panel (saved in the build folder).
#include "../../desktop/sesiune_bara.h"
#include "ceas_test.h"
#include "fereastra_telefon.h"
#include "media_test.h"

#include "ecrane/evenimente/eveniment_screen.h"
#include "ecrane/evenimente/evenimente_screen.h"
#include "ecrane/evenimente/flux_evenimente.h"
#include "nucleu/poza_camera.h"
#include "ui/dialoguri.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QJsonObject ev(qint64 id, const QString& clasa, const QString& descriere = {}, const QString& foto = {})
{
    return {{"id", id}, {"ora", "2026-03-02 09:30:05"}, {"camera", "c1"}, {"clasa", clasa},
            {"descriere", descriere}, {"foto", foto}};
}

CameraPtr cameraCu(const QString& id, const QString& dev)
{
    QJsonObject o {{"id", id}, {"nume", id}};
    if (!dev.isEmpty())
        o["isup"] = QJsonObject {{"device_id", dev}, {"canal", 1}};
    return Camera::fromJson(o);
}

QList<qint64> randuri(QWidget* w)
{
    QList<qint64> r;
    for (auto* b : w->findChildren<QPushButton*>(u"rand"_s))
        r << b->property("idEveniment").toLongLong();
    return r;
}

QPushButton* rand(QWidget* w, qint64 id)
{
    for (auto* b : w->findChildren<QPushButton*>(u"rand"_s))
        if (b->property("idEveniment").toLongLong() == id)
            return b;
    return nullptr;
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
    QPointer<FluxEvenimente> panou(ArgumenteFlux a)
    {
        auto* p = new QWidget;
        auto* l = new QVBoxLayout(p);
        auto* f = new FluxEvenimente(m_s.stare.get(), std::move(a), &m_ceas);
        l->addWidget(f);
        auto t = m_t->nav->push(ui::rutaPagina(p), false);
        Q_UNUSED(t);
        return f;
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
        // An event's text stays text.
        QVERIFY(rand(f, 7)->findChild<QLabel*>(u"text"_s)->textFormat() == Qt::PlainText);
        m_ceas.avanseaza(StareFluxEvenimente::interval);
        QVERIFY(raspunse(2));
        QCOMPARE(randuri(f), (QList<qint64> {11, 10, 9, 8, 7}));
        auto noi = [&] {
            QList<qint64> r;
            for (qint64 id : randuri(f))
                if (rand(f, id)->findChild<QLabel*>(u"nou"_s))
                    r << id;
            return r;
        };
        QCOMPARE(noi(), (QList<qint64> {11, 10}));
        QVERIFY(rand(f, 8)->property("selectat").toBool());
        QVERIFY(!rand(f, 9)->property("selectat").toBool());
        m_t->fereastra->grab().save(QStringLiteral(OSTREL_BUILD_DIR "/flux_evenimente.png"));
        // The owner moves the highlight: the rows follow, nothing is asked again.
        const qsizetype n = cereri();
        ArgumenteFlux alt {{cameraCu(u"c1"_s, u"nvr-1"_s)}, u"Mesaje eveniment"_s,
                           [&](const EvenimentPtr& e) { apasate << e->id(); return preia; }, 9};
        f->seteaza(alt);
        QTRY_VERIFY(rand(f, 9)->property("selectat").toBool()); // the old rows go on a later turn
        QVERIFY(!rand(f, 8)->property("selectat").toBool());
        QCOMPARE(randuri(f), (QList<qint64> {11, 10, 9, 8, 7}));
        QCOMPARE(cereri(), n);

        // Taken by the owner: the mark goes, nothing opens.
        rand(f, 10)->click();
        QCOMPARE(apasate, (QList<qint64> {10}));
        QTRY_COMPARE(noi(), (QList<qint64> {11}));
        QVERIFY(asezat(2));
        // Left to the panel: without photo or clip nothing opens, with a photo the detail does.
        preia = false;
        rand(f, 9)->click();
        QTest::qWait(100);
        QCOMPARE(m_t->nav->numarRute(), 2);
        rand(f, 11)->click();
        QVERIFY(asezat(3));
        QVERIFY(qobject_cast<EvenimentScreen*>(m_t->nav->rutaSus()->pagina()));
        QTRY_COMPARE(noi(), QList<qint64> {});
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
        QVERIFY(!f->findChild<QWidget*>(u"incarcare"_s));
        QVERIFY(f->findChild<QLabel*>(u"gol"_s));
        auto doua = panou({{cameraCu(u"c1"_s, u"nvr-1"_s), cameraCu(u"c2"_s, u"nvr-1"_s)}});
        QVERIFY(!doua->findChild<QWidget*>(u"chipuri"_s)->isVisible());
        ArgumenteFlux a {{cameraCu(u"c1"_s, u"nvr-1"_s)}};
        a.compact = true;
        auto compact = panou(a);
        QVERIFY(!compact->findChild<QWidget*>(u"chipuri"_s)->isVisible());
        QVERIFY(!compact->findChild<QWidget*>(u"titlu"_s)->isVisible());
        // The owner turns the compact form off: the header and the chips show.
        a.compact = false;
        compact->seteaza(a);
        QVERIFY(compact->findChild<QWidget*>(u"chipuri"_s)->isVisible());
        QVERIFY(compact->findChild<QWidget*>(u"titlu"_s)->isVisible());
        QVERIFY(raspunse(2));
        QCOMPARE(cereri(), 2);
    }

    // The rows' photos: the camera's snapshot shows at the row's size in both panels that
    // hold it, fetched once; refused, non-web or not a picture: the placeholder, and no
    // second request when the rows are rebuilt.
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
        // Null until the row and its photo label exist (a loaded machine builds them late).
        auto pixmap = [](QWidget* p, qint64 id) {
            QWidget* r = rand(p, id);
            const QLabel* l = r ? r->findChild<QLabel*>(u"poza"_s) : nullptr;
            return l ? l->pixmap() : QPixmap();
        };
        QTRY_VERIFY_WITH_TIMEOUT(!pixmap(f, 24).isNull() && !pixmap(g, 24).isNull(), 20000);
        QCOMPARE(pixmap(f, 24).size(), QSize(56, 36));
        m_t->fereastra->grab().save(QStringLiteral(OSTREL_BUILD_DIR "/flux_evenimente_poze.png"));
        QTRY_COMPARE_WITH_TIMEOUT(media.snapuri(u"c2"_s) + media.snapuri(u"c3"_s), 2, 20000);
        QTest::qWait(200);
        for (qint64 id : {23, 22, 21, 20})
            QVERIFY2(pixmap(f, id).isNull(), qPrintable(QString::number(id)));
        QCOMPARE(media.snapuri(u"c1"_s), 1);
        // A poll rebuilds the rows: the photo comes from the cache, the failures are not asked again.
        raspunde(QJsonArray {ev(25, "miscare")}, {{"chei", QJsonObject {{"dupa_id", 24}}}});
        m_ceas.avanseaza(StareFluxEvenimente::interval);
        QTRY_VERIFY(rand(g, 25));
        QVERIFY(!pixmap(g, 24).isNull());
        QTest::qWait(200);
        QCOMPARE(media.snapuri(u"c1"_s) + media.snapuri(u"c2"_s) + media.snapuri(u"c3"_s), 3);
    }
};

QTEST_MAIN(TestFluxEvenimente)
#include "test_flux_evenimente.moc"
