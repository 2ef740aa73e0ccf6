// Pictures on a real X display, saved in the build folder to look at: a dialog window over the
// main frame whose screen has opened a page of its own (captura_fereastra_pc.png), a second
// window stacked above it (captura_fereastra_pc_doua.png), and the "Sisteme" page with its box
// at two widths (captura_sisteme_pc.png, captura_sisteme_pc_ingust.png).
#include "desktop/echipamente_pc.h"
#include "desktop/fereastra_pc.h"
#include "desktop/pagini_pc.h"
#include "montaj_cadru.h"
#include "nucleu/setari.h"
#include "ui/blocuri.h"
#include "ui/text.h"

#include <QTest>

namespace {

// A stand-in phone screen with a little of everything the phone theme draws.
ui::Pagina* ecranProba(const QString& titlu, const QStringList& randuri)
{
    auto* p = new ui::Pagina(titlu);
    for (const QString& r : randuri) {
        auto* t = ui::etichetaText(r, ui::stil(15, 600, 0, ui::kTxt()));
        p->adauga(new ui::CardV2(t));
    }
    p->adauga(new ui::ButonPrincipal(QStringLiteral("Salvează"), [] {}));
    return p;
}

// Spins the event loop until `nav` reports no transition. After 5 seconds it gives up and returns
// false, which fails the caller's QVERIFY.
bool gata(ui::Navigator* nav)
{
    return QTest::qWaitFor([nav] { return !nav->inTranzitie(); }, 5000);
}

} // namespace

// Each test builds its own frame and sets the current page first, so neither depends on the page
// the other left behind. The checks cover only the steps up to each picture and its saving; how it
// looks is judged by eye.
class TestFereastraPCCaptura : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // A failure here makes Qt Test skip both picture tests, so no picture is taken on another
        // platform.
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs the test run's X display");
        Setari::seteaza(QStringLiteral("ui/miscare_redusa"), QStringLiteral("1"));
    }

    void fereastra()
    {
        const QString dosar = QStringLiteral(OSTREL_BUILD_DIR);
        NavPC::pagina().seteaza(PaginiPC::acasa);
        MontajCadru m;
        QVERIFY(m.arata());
        auto* e = ecranProba(QStringLiteral("Program de armare"),
                             {QStringLiteral("Luni – vineri, 22:00 – 06:00"), QStringLiteral("Sâmbătă, 23:00 – 08:00")});
        (void)fereastraPC(m.cadru, e, QStringLiteral("Program de armare · Centrala de la intrarea principală"));
        QVERIFY(gata(m.nav));
        auto* f = qobject_cast<FereastraPC*>(m.nav->paginaSus());
        QVERIFY(f);
        (void)ui::Navigator::alLui(e)->push(ui::rutaPagina(ecranProba(
            QStringLiteral("Interval nou"), {QStringLiteral("Început: 22:00"), QStringLiteral("Sfârșit: 06:00"),
                                             QStringLiteral("Zile: luni, marți, miercuri, joi, vineri")})));
        // The sub-page was pushed on the window's own navigator, so the wait is on that one;
        // `m.nav` takes no part in this transition.
        QVERIFY(gata(f->navigator()));
        QTest::qWait(50);
        QVERIFY(m.fereastra.grab().save(dosar + QStringLiteral("/captura_fereastra_pc.png")));

        (void)fereastraPC(f->ecran(), ecranProba(QStringLiteral("Confirmare"), {QStringLiteral("Un singur rând")}),
                          QStringLiteral("A doua fereastră"), 300);
        // Though opened from inside the first window, this one stacks on the root navigator, hence
        // the wait on `m.nav`. The width of 300 asked for is below the card's minimum and comes
        // out as 380.
        QVERIFY(gata(m.nav));
        QTest::qWait(50);
        QVERIFY(m.fereastra.grab().save(dosar + QStringLiteral("/captura_fereastra_pc_doua.png")));
    }

    void sisteme()
    {
        const QString dosar = QStringLiteral(OSTREL_BUILD_DIR);
        // The page factory is shared by the whole program, so it is replaced before the frame is
        // built and emptied again at the end.
        PaginiPC::inlocuieste(PaginiPC::sisteme, [](AppState&) -> QWidget* { return new EchipamentePC; });
        NavPC::pagina().seteaza(PaginiPC::sisteme);
        MontajCadru m;
        QVERIFY(m.arata());
        QTest::qWait(50);
        QVERIFY(m.fereastra.grab().save(dosar + QStringLiteral("/captura_sisteme_pc.png")));
        m.fereastra.resize(1100, 700);
        // The X server may apply a resize later, so the size is polled; grabbing at once could
        // picture the old width.
        QTRY_COMPARE(m.nav->size(), QSize(1100, 700));
        QTest::qWait(50);
        QVERIFY(m.fereastra.grab().save(dosar + QStringLiteral("/captura_sisteme_pc_ingust.png")));
        PaginiPC::inlocuieste(PaginiPC::sisteme, {});
        NavPC::reseteaza();
    }
};

QTEST_MAIN(TestFereastraPCCaptura)
#include "test_fereastra_pc_captura.moc"
