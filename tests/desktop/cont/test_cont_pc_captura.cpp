// The "Cont" page of a full account drawn on a real X display and saved as an image in the
// build folder (captura_cont_pc.png), with the pills and the error-red deletion button checked
// on the picture; its "Notificări" card with both windows of the schedule on
// (captura_cont_notificari_pc.png).
#include "desktop/cont_pc.h"

#include "montaj_cont.h"
#include "nucleu/notificari/program_notificari.h"
#include "nucleu/program.h"

#include <QCoroTask>
#include <QLabel>
#include <QPushButton>

class TestContPCCaptura : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagina()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs the test run's X display");
        Program::seteaza(QStringLiteral("2.50.2+159"), QStringLiteral("Ostrel"), QStringLiteral("Zadeda"),
                         QStringLiteral("ostrel_camere"));
        MontajCont m;
        QVERIFY(m.porneste());
        const QJsonArray camere {QJsonObject {{"id", "c1"}, {"nume", "Hol"}, {"on", true}},
                                 QJsonObject {{"id", "c2"}, {"nume", "Curte"}, {"on", true}},
                                 QJsonObject {{"id", "c3"}, {"nume", "Parcare"}, {"on", false}}};
        QVERIFY(m.intra(profil(false, QStringLiteral("ana.pop@exemplu.ro"), true, QStringLiteral("0722 000 111"), false),
                        camere, true));
        QVERIFY(m.arata(QSize(1100, 1300)));
        QTest::qWait(300);
        const QImage img = m.fereastra->grab().toImage();
        QVERIFY(img.save(QStringLiteral(OSTREL_BUILD_DIR "/captura_cont_pc.png")));
        // The "neconfirmat" pill is drawn in amber, the deletion button's label in the error red.
        auto areCuloare = [&img, &m](QWidget* w, QColor c) {
            const QRect r(w->mapTo(m.fereastra.get(), QPoint()), w->size());
            const qreal dpr = img.devicePixelRatio();
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    const QColor p = img.pixelColor(int(x * dpr), int(y * dpr));
                    if (qAbs(p.red() - c.red()) + qAbs(p.green() - c.green()) + qAbs(p.blue() - c.blue()) < 60)
                        return true;
                }
            return false;
        };
        QLabel* neconfirmat = nullptr;
        for (QLabel* l : m.pagina->findChildren<QLabel*>("pastila"))
            if (l->text() == QLatin1String("neconfirmat"))
                neconfirmat = l;
        QVERIFY(neconfirmat);
        QVERIFY(areCuloare(neconfirmat, QColor(0xF5, 0x9E, 0x0B)));
        QVERIFY(areCuloare(m.pagina->buton("Șterge contul"), QColor(0xF8, 0x71, 0x71)));
    }

    void cardNotificari()
    {
        // The run's load first (no store here: the defaults), then both windows, as the editor
        // leaves them.
        QCoro::waitFor(ProgramNotificari::incarca());
        ProgramNotificari::program = QVariantMap {{"de", "08:00"}, {"pana", "20:00"}, {"zile", QVariantList {1, 2, 3, 4, 5}}};
        ProgramNotificari::liniste = QVariantMap {{"de", "22:00"}, {"pana", "07:00"}, {"zile", QVariantList {1, 2, 3, 4, 5, 6, 7}}};
        MontajCont m;
        QVERIFY(m.porneste());
        QVERIFY(m.intra(profil(false, QStringLiteral("ana.pop@exemplu.ro"), true, QStringLiteral("0722 000 111"), false),
                        QJsonArray {}, false));
        QVERIFY(m.arata(QSize(1024, 768)));
        QWidget* editor = m.pagina->findChild<QWidget*>("EditorProgramNotificari");
        QVERIFY(editor);
        QWidget* card = editor->parentWidget();
        QTRY_VERIFY(editor->isVisible() && editor->findChild<QWidget*>("sectiuneLiniste"));
        QVERIFY(card->grab().save(QStringLiteral(OSTREL_BUILD_DIR "/captura_cont_notificari_pc.png")));
        ProgramNotificari::reseteaza();
    }
};

QTEST_MAIN(TestContPCCaptura)
#include "test_cont_pc_captura.moc"
