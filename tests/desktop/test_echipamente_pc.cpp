// The "Sisteme" page: its header, the box's place for each page width, its rounded corners,
// the systems screen as the first page of the box's own navigator with its sub-pages inside
// the box, and a fresh start each time the frame shows the page again.
#include "desktop/echipamente_pc.h"

#include "desktop/pagini_pc.h"
#include "ecrane/alarme/sisteme_screen.h"
#include "montaj_cadru.h"
#include "nucleu/setari.h"
#include "ui/blocuri.h"
#include "urmarire.h"

#include <QTest>

namespace {

QRect in(const QWidget* w, const QWidget* fata) { return QRect(w->mapTo(fata, QPoint()), w->size()); }

} // namespace

class TestEchipamentePC : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Setari::seteaza(QStringLiteral("ui/miscare_redusa"), QStringLiteral("1")); }
    void init() { NavPC::reseteaza(); }
    void cleanup()
    {
        PaginiPC::inlocuieste(PaginiPC::sisteme, {});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void cutie_data()
    {
        QTest::addColumn<int>("latimePagina");
        QTest::addColumn<int>("latimeCutie");
        QTest::newRow("1100: 920, centrată") << 1100 << 920;
        QTest::newRow("952: exact 920") << 952 << 920;
        QTest::newRow("800: lățimea fără margini") << 800 << 768;
        QTest::newRow("1920: tot 920") << 1920 << 920;
        QTest::newRow("20: nimic") << 20 << 0;
    }
    void cutie()
    {
        QFETCH(int, latimePagina);
        QFETCH(int, latimeCutie);
        const QRect loc = EchipamentePC::locCutie(QSize(latimePagina, 600));
        QCOMPARE(loc, QRect((latimePagina - latimeCutie) / 2, 0, latimeCutie, 584));
        if (latimePagina < 400)
            return;

        EchipamentePC p;
        p.resize(latimePagina, 700);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        const QRect c = in(p.cutie(), &p);
        const auto* antet = p.findChild<AntetPC*>();
        QVERIFY(antet);
        QCOMPARE(antet->eticheta()->text(), QStringLiteral("Sisteme"));
        QCOMPARE(antet->subtitlu()->text(), QStringLiteral("Ce e instalat și cum merge"));
        QCOMPARE(c.width(), latimeCutie);
        QCOMPARE(c.left(), (latimePagina - latimeCutie) / 2); // centred
        QVERIFY(c.left() >= 16);
        QCOMPARE(c.top(), in(antet, &p).bottom() + 1); // right under the header
        QCOMPARE(p.height() - 1 - c.bottom(), 16);
        QCOMPARE(p.navigator()->size(), c.size());
    }

    // The corners outside the rounded box show the frame's page background; inside, the
    // phone page background.
    void colturi()
    {
        PaginiPC::inlocuieste(PaginiPC::sisteme, [](AppState&) -> QWidget* { return new EchipamentePC; });
        NavPC::pagina().seteaza(PaginiPC::sisteme);
        MontajCadru m;
        QVERIFY(m.arata());
        auto* p = qobject_cast<EchipamentePC*>(m.cadru->pagina());
        QVERIFY(p);
        const QImage img = m.fereastra.grab().toImage();
        const QRect c = in(p->cutie(), &m.fereastra);
        for (const QPoint colt : {c.topLeft(), c.topRight(), c.bottomLeft(), c.bottomRight()})
            QCOMPARE(img.pixelColor(colt).rgb(), P::c(P::fundal).rgb());
        QCOMPARE(img.pixelColor(c.topLeft() + QPoint(12, 12)).rgb(), ui::kBg().rgb());
        QCOMPARE(img.pixelColor(c.center()).rgb(), ui::kBg().rgb());
    }

    // The systems screen is the box's first page; what it pushes stacks in the box; closing
    // the screen itself leaves it in place.
    void ecranulSistemelor()
    {
        EchipamentePC p;
        p.resize(1100, 700);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        ui::Navigator* nav = p.navigator();
        QCOMPARE(nav->numarRute(), 1);
        auto* s = qobject_cast<SistemeScreen*>(nav->paginaSus());
        QVERIFY(s);
        QCOMPARE(s->titlu()->text(), QStringLiteral("Sistemele mele"));
        QVERIFY(!s->inapoi()->isVisible());
        QVERIFY(ui::Navigator::inchide(s, true));
        QCOMPARE(nav->numarRute(), 1);
        QCOMPARE(nav->paginaSus(), s);

        QPointer<ui::Pagina> sub = new ui::Pagina(QStringLiteral("Echipament"));
        auto r = urmareste(ui::Navigator::alLui(s)->push(ui::rutaPagina(sub)));
        QVERIFY(QTest::qWaitFor([nav] { return !nav->inTranzitie(); }, 5000));
        QCOMPARE(nav->numarRute(), 2);
        QCOMPARE(in(sub, &p), in(p.cutie(), &p));
        QVERIFY(sub->inapoi()->isVisible());
        QTest::mouseClick(sub->inapoi(), Qt::LeftButton);
        QTRY_VERIFY(r->gata);
        QCOMPARE(nav->numarRute(), 1);
    }

    // Page 7 of the frame, once registered: a new page, on its systems screen, every time.
    void inCadru()
    {
        PaginiPC::inlocuieste(PaginiPC::sisteme, [](AppState&) -> QWidget* { return new EchipamentePC; });
        MontajCadru m;
        QVERIFY(m.arata());
        NavPC::pagina().seteaza(PaginiPC::sisteme);
        QPointer<EchipamentePC> p = qobject_cast<EchipamentePC*>(m.cadru->pagina());
        QVERIFY(p);
        QVERIFY(p->isVisible());
        // The page area is the frame's width less the side menu.
        QCOMPARE(p->cutie()->width(), std::min(920, p->width() - 32));
        (void)p->navigator()->push(ui::rutaPagina(new ui::Pagina(QStringLiteral("Echipament"))), false);
        QCOMPARE(p->navigator()->numarRute(), 2);

        NavPC::pagina().seteaza(PaginiPC::acasa);
        QTRY_VERIFY(!p);
        NavPC::pagina().seteaza(PaginiPC::sisteme);
        p = qobject_cast<EchipamentePC*>(m.cadru->pagina());
        QVERIFY(p);
        QCOMPARE(p->navigator()->numarRute(), 1);
        QVERIFY(qobject_cast<SistemeScreen*>(p->navigator()->paginaSus()));
    }
};

QTEST_MAIN(TestEchipamentePC)
#include "test_echipamente_pc.moc"
