// The dialog "Salvează grila" drawn on a real X display over a desktop page and saved as
// images (build folder): with the current layout's name offered (captura_salveaza_grila.png)
// and over the implicit layout, with an empty field (captura_salveaza_grila_gol.png).
#include "depozit_memorie.h"
#include "pagina_test.h"
#include "urmarire.h"
#include "desktop/perete/stare_grila_pc.h"
#include "nucleu/setari.h"

class TestStareGrilaCaptura : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void captura_data()
    {
        QTest::addColumn<QString>("nume");
        QTest::addColumn<QString>("fisier");
        QTest::newRow("cu nume") << "Parcare și curte" << "captura_salveaza_grila.png";
        QTest::newRow("implicit") << "Toate camerele" << "captura_salveaza_grila_gol.png";
    }
    void captura()
    {
        QFETCH(QString, nume);
        QFETCH(QString, fisier);
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs the test run's X display");
        Setari::seteaza(QStringLiteral("ui/miscare_redusa"), QStringLiteral("1"));
        DepozitMemorie d;
        PaginaTest p(QSize(1100, 700));
        auto* lp = new QVBoxLayout(p.pagina);
        lp->addWidget(new AntetPC(nume, nullptr, QStringLiteral("Trage camerele din stânga pe grilă · dublu-clic: cameră mare · 1–7: număr de camere")));
        lp->addStretch();
        QVERIFY(p.arata());

        QList<CameraPtr> camere;
        auto* s = new StareGrilaPC([&camere] { return camere; }, p.pagina);
        s->_aplica(GrilaPC {nume, 2, {}}, false);
        auto r = urmareste(s->_salveazaGrila());
        QLineEdit* camp = p.campDialog();
        QVERIFY(camp);
        QTRY_COMPARE(p.fereastra.focusWidget(), camp);
        QCOMPARE(camp->text(), s->numePropus());
        QVERIFY(p.fereastra.grab().save(QStringLiteral(OSTREL_BUILD_DIR "/") + fisier));
        QTest::keyClick(camp, Qt::Key_Escape);
        QTRY_VERIFY(r->gata);
        QCOMPARE(d.scrieri, QStringList());
    }
};

QTEST_MAIN(TestStareGrilaCaptura)
#include "test_stare_grila_captura.moc"
