// One desktop page made of the page blocks, drawn under the desktop theme on a real X
// display and saved as an image (build folder, captura_tema_pc.png).
#include "depozit_memorie.h"
#include "desktop/tema_pc.h"
#include "ui/rand_flux.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

QIcon icon(int forma)
{
    QPixmap p(64, 64);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 7));
    switch (forma % 3) {
    case 0: g.drawEllipse(QRect(10, 10, 44, 44)); break;
    case 1: g.drawRoundedRect(QRect(10, 10, 44, 44), 8, 8); break;
    default: g.drawLine(10, 54, 54, 10); g.drawLine(10, 10, 54, 54); break;
    }
    return QIcon(p);
}

} // namespace

class TestTemaPCCaptura : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagina()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs the test run's X display");
        DepozitMemorie d;
        QWidget fereastra;
        fereastra.resize(1100, 680);
        P::tema().aplica(&fereastra);
        auto* l = new QVBoxLayout(&fereastra);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);

        auto* insigna = new QLabel(QStringLiteral("3 noi"));
        insigna->setStyleSheet(QStringLiteral("background: #d71920; color: white; border-radius: 8px; padding: 1px 7px;"));
        QList<QWidget*> actiuni;
        actiuni << new SegmentPC<QString>({QStringLiteral("Azi"), QStringLiteral("7 zile"), QStringLiteral("30 zile")},
                                          QStringLiteral("7 zile"), [](const QString& s) { return s; }, [](const QString&) {});
        for (int i = 0; i < 3; ++i)
            actiuni << new IconPC(icon(i), QStringLiteral("Acțiune %1").arg(i), [] {}, 34, i == 1);
        actiuni << new IconPC(icon(2), QStringLiteral("Indisponibil"), {}, 34);
        l->addWidget(new AntetPC(QStringLiteral("Evenimente"), insigna,
                                 QStringLiteral("Toate camerele · ") + ziLunga(QDateTime(QDate(2026, 3, 1), QTime(0, 0))),
                                 actiuni));

        auto* corp = new QWidget;
        auto* lc = new QVBoxLayout(corp);
        lc->setContentsMargins(20, 16, 20, 16);
        lc->setSpacing(14);
        auto* cipuri = new QWidget;
        auto* flux = new RandFlux(cipuri, 0, 0);
        flux->addWidget(new FiltruPC(QStringLiteral("Toate"), true, [] {}, std::nullopt, 128));
        for (const QString& c : {QStringLiteral("persoana"), QStringLiteral("vehicul"), QStringLiteral("miscare"),
                                 QStringLiteral("fata"), QStringLiteral("offline"), QStringLiteral("alarma")})
            flux->addWidget(new FiltruPC(c, false, [] {}, P::clasa(c), c == u"fata" ? 0 : 7));
        flux->addWidget(new FiltruPC(QStringLiteral("Fără număr"), false, [] {}));
        lc->addWidget(cipuri);

        auto* sigle = new QHBoxLayout;
        sigle->setSpacing(40);
        for (int m : {56, 34, 26})
            sigle->addWidget(new SiglaPC(m), 0, Qt::AlignVCenter);
        sigle->addStretch(1);
        lc->addLayout(sigle);

        const QDateTime t(QDate(2026, 1, 5), QTime(7, 3, 9));
        auto* date = new QLabel(ziText(t) + QStringLiteral("   ") + oraText(t) + QStringLiteral("   ") + ziIso(t)
                                + QStringLiteral("   ") + ziLunga(t) + QStringLiteral("   ")
                                + ziLunga(QDateTime(QDate(2026, 12, 1), QTime())));
        lc->addWidget(date);

        auto* butoane = new QHBoxLayout;
        auto* plin = new QPushButton(QStringLiteral("Salvează"));
        plin->setProperty("rol", QStringLiteral("plin"));
        auto* text = new QPushButton(QStringLiteral("Anulează"));
        text->setProperty("rol", QStringLiteral("text"));
        butoane->addWidget(plin);
        butoane->addWidget(new QPushButton(QStringLiteral("Exportă")));
        butoane->addWidget(text);
        auto* bifa = new QCheckBox(QStringLiteral("Rânduri compacte"));
        bifa->setChecked(true);
        butoane->addWidget(bifa);
        auto* camp = new QLineEdit;
        camp->setPlaceholderText(QStringLiteral("Caută o cameră"));
        butoane->addWidget(camp, 1);
        lc->addLayout(butoane);
        lc->addStretch(1);
        l->addWidget(corp, 1);

        fereastra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fereastra));
        mesajPC(corp, QStringLiteral("Nu s-a putut încărca lista. Încearcă din nou."), true);
        mesajPC(corp, QStringLiteral("al doilea mesaj așteaptă"));
        QTest::qWait(50);
        const QString cale = QStringLiteral(OSTREL_BUILD_DIR "/captura_tema_pc.png");
        QVERIFY(fereastra.grab().save(cale));
        qInfo("captura: %s", qPrintable(cale));
    }
};

QTEST_MAIN(TestTemaPCCaptura)
#include "test_tema_pc_captura.moc"
