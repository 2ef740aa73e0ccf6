// The recordings page's timeline strip on a real X display, saved as images in the build folder:
// four cameras at 6 h (captura_linie_pc_6h.png) and the vehicle filter at 1 h with its plates
// (captura_linie_pc_vehicul.png).
#include "desktop/inregistrari/linie_pc.h"
#include "nucleu/inregistrari/fereastra_timp.h"

#include <QGuiApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QList<RandTimp> patruCamere()
{
    const QStringList nume {u"Intrare principală"_s, u"Curte spate"_s, u"Parcare — poarta de acces a vehiculelor"_s,
                            u"Depozit"_s};
    const QStringList clase {u"persoana"_s, u"vehicul"_s, u"miscare"_s, u"fata"_s};
    QList<RandTimp> r;
    for (int c = 0; c < 4; ++c) {
        RandTimp rand {nume[c], QList<inregistrari::Interval> {}, {}};
        for (int s = 0; s < 86400; s += 1800)
            if ((s / 1800 + c) % 7 != 0) // a gap now and then
                rand.segmente->append({s, s + 1750});
        if (c == 3)
            rand.segmente.reset(); // not reported: one span up to the limit
        for (int i = 0; i < 40; ++i) {
            const int de = 30000 + ((i * 977 + c * 331) % 24000);
            const QString cl = clase[(i + c) % 4];
            rand.fragmente.append(FragmentPC::fa(de, de + 20 + (i % 5) * 60, cl,
                                                 cl == u"vehicul"_s ? QStringList {u"B %1 XYZ"_s.arg(100 + i)} : QStringList {}));
        }
        r.append(rand);
    }
    return r;
}

} // namespace

class TestLiniePCCaptura : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void capturi()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs the test run's X display");
        struct Caz {
            const char* fisier;
            int ore;
            std::optional<QString> filtru;
        };
        for (const Caz& c : {Caz {"captura_linie_pc_6h.png", 6, {}}, Caz {"captura_linie_pc_vehicul.png", 1, u"vehicul"_s}}) {
            PictorTimp_ s;
            s.seteazaRanduri(patruCamere());
            s.seteazaLimita(50000);
            s.seteazaSecunda(12 * 3600 + 600);
            s.seteazaFiltru(c.filtru);
            s.seteazaFereastra(c.ore, inregistrari::centreaza(12 * 3600 + 600, c.ore));
            s.resize(1100, s.sizeHint().height());
            s.show();
            QVERIFY(QTest::qWaitForWindowExposed(&s));
            QVERIFY(s.grab().save(QStringLiteral(OSTREL_BUILD_DIR "/") + QLatin1String(c.fisier)));
        }
    }
};

QTEST_MAIN(TestLiniePCCaptura)
#include "test_linie_pc_captura.moc"
