// The main frame with its side menu drawn on a real X display and saved as images (build
// folder): at rest on "Activitate" with unread notifications (captura_cadru_pc.png), and
// with the pill in mid-flight towards "Cont" (captura_cadru_pc_zbor.png), and the narrow
// menu (captura_cadru_pc_ingust.png).
#include "desktop/cadru_pc.h"
#include "ceas_test.h"
#include "depozit_memorie.h"
#include "desktop/meniu_pc.h"
#include "nucleu/state.h"
#include "desktop/tema_pc.h"

#include <QTest>
#include <QVariantAnimation>

class TestCadruPCCaptura : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cadru()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs the test run's X display");
        DepozitMemorie d;
        CeasTest ceas;
        AppState stare(&ceas);
        NavPC::pagina().seteaza(3);
        NotificariPC::necitite().seteaza(7);
        CadruPC c(stare, nullptr, &ceas);
        P::tema().aplica(&c);
        c.resize(1360, 860);
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        MeniuPC* m = c.meniu();
        QTRY_VERIFY(m->tinta().has_value());
        QCOMPARE(m->element(3)->textInsigna(), QStringLiteral("7"));
        const QString dosar = QStringLiteral(OSTREL_BUILD_DIR);
        QVERIFY(c.grab().save(dosar + QStringLiteral("/captura_cadru_pc.png")));

        NavPC::pagina().seteaza(9);
        QTRY_COMPARE(m->laIdx(), 9);
        m->controler()->pause();
        m->controler()->setCurrentTime(MeniuPC::durataMs / 2);
        QVERIFY(m->grab().save(dosar + QStringLiteral("/captura_cadru_pc_zbor.png")));
        // Narrow, at rest on "Cont".
        m->controler()->setCurrentTime(MeniuPC::durataMs);
        c.resize(1000, 700);
        QTRY_VERIFY(!m->lat());
        QTRY_COMPARE(*m->tinta(), *m->rect(9));
        QVERIFY(m->grab().save(dosar + QStringLiteral("/captura_cadru_pc_ingust.png")));
        NavPC::reseteaza();
        NotificariPC::necitite().seteaza(0);
    }
};

QTEST_MAIN(TestCadruPCCaptura)
#include "test_cadru_pc_captura.moc"
