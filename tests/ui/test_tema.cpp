#include "ui/text.h"
#include "ui/text_potrivit.h"
#include "ui/theme.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>

using namespace ui;

using Accesor = QColor (*)();
Q_DECLARE_METATYPE(Accesor)
Q_DECLARE_METATYPE(ui::StilText)

class TestTema : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { temaIntunecata = true; }

    void paleta_data()
    {
        QTest::addColumn<Accesor>("accesor");
        QTest::addColumn<quint32>("intunecat");
        QTest::addColumn<quint32>("luminos");
        QTest::newRow("kBg") << &kBg << 0xFF06080Bu << 0xFFF4F5F7u;
        QTest::newRow("kCard") << &kCard << 0xFF10131Au << 0xFFFFFFFFu;
        QTest::newRow("kCard2") << &kCard2 << 0xFF171B24u << 0xFFFFFFFFu;
        QTest::newRow("kSoft") << &kSoft << 0xFF1A1F29u << 0xFFEDEFF3u;
        QTest::newRow("kLine") << &kLine << 0xFF212632u << 0xFFE6E8ECu;
        QTest::newRow("kBorder") << &kBorder << 0xFF2C3340u << 0xFFCBD5E1u;
        QTest::newRow("kTxt") << &kTxt << 0xFFF4F5F7u << 0xFF0E0F12u;
        QTest::newRow("kMut") << &kMut << 0xFF8A909Bu << 0xFF6B7280u;
        QTest::newRow("kOff") << &kOff << 0xFF444B59u << 0xFFB0B5C3u;
        QTest::newRow("kInactiv") << &kInactiv << 0xFF323743u << 0xFFCBD0DBu;
        QTest::newRow("kBara") << &kBara << 0xFF0C0F14u << 0xFFE8EAEFu;
        QTest::newRow("kZona") << &kZona << 0xFF12314Fu << 0xFFE3F0FDu;
        QTest::newRow("kEroare") << &kEroare << 0xFFF87171u << 0xFFB91C1Cu;
        QTest::newRow("kSucces") << &kSucces << 0xFF4ADE80u << 0xFF16A34Au;
        QTest::newRow("kInfo") << &kInfo << 0xFF60A5FAu << 0xFF2563EBu;
        QTest::newRow("kAmbra") << &kAmbra << 0xFFFBBF24u << 0xFFD97706u;
        QTest::newRow("brand") << &kBrand << 0xFFD71920u << 0xFFD71920u;
    }
    // Each accessor reads the flag at the moment it is called.
    void paleta()
    {
        QFETCH(Accesor, accesor);
        QFETCH(quint32, intunecat);
        QFETCH(quint32, luminos);
        QVERIFY(temaIntunecata); // the start value
        QCOMPARE(accesor().rgba(), intunecat);
        temaIntunecata = false;
        QCOMPARE(accesor().rgba(), luminos);
        temaIntunecata = true;
        QCOMPARE(accesor().rgba(), intunecat);
    }

    void regulaP()
    {
        QCOMPARE(_p(0x80112233, 0xFF445566).rgba(), 0x80112233u);
        temaIntunecata = false;
        QCOMPARE(_p(0x80112233, 0xFF445566).rgba(), 0xFF445566u);
    }

    void gradientAntet_data()
    {
        QTest::addColumn<bool>("intunecata");
        QTest::addColumn<quint32>("nuanta");
        QTest::newRow("intunecat") << true << 0xFF14121Au;
        QTest::newRow("luminos") << false << 0xFFFBE4E6u;
    }
    void gradientAntet()
    {
        QFETCH(bool, intunecata);
        QFETCH(quint32, nuanta);
        temaIntunecata = intunecata;
        const QLinearGradient g = kHeaderGradient();
        QCOMPARE(g.start(), QPointF(0.5, 0));
        QCOMPARE(g.finalStop(), QPointF(0.5, 1));
        const QGradientStops s = g.stops();
        QCOMPARE(s.size(), 3);
        QCOMPARE(s[0].first, 0.0);
        QCOMPARE(s[0].second.rgba(), nuanta);
        QCOMPARE(s[1].first, 0.28);
        QCOMPARE(s[1].second, kBg());
        QCOMPARE(s[2].second, kBg());
        // Painted into a box: tinted at the top, plain background from 28 % down.
        QImage img(10, 100, QImage::Format_ARGB32);
        QPainter(&img).fillRect(img.rect(), g);
        QCOMPARE(img.pixel(5, 0), nuanta);
        QCOMPARE(img.pixel(5, 40), kBg().rgba());
        QCOMPARE(img.pixel(5, 99), kBg().rgba());
    }

    void stiluri_data()
    {
        QTest::addColumn<StilText>("stil");
        QTest::addColumn<qreal>("marime");
        QTest::addColumn<int>("greutate");
        QTest::addColumn<qreal>("spatiere");
        QTest::newRow("tTitlu") << tTitlu() << 26.0 << 800 << -0.5;
        QTest::newRow("tSectiune") << tSectiune() << 17.0 << 700 << -0.2;
    }
    void stiluri()
    {
        QFETCH(StilText, stil);
        QTEST(stil.marime, "marime");
        QTEST(stil.greutate, "greutate");
        QTEST(stil.spatiere, "spatiere");
        QCOMPARE(stil.culoare, kTxt());
        const QFont f = stil.font();
        QCOMPARE(f.weight(), QFont::Weight(stil.greutate));
        QVERIFY(qAbs(f.letterSpacing() - stil.spatiere) <= 1.0 / 64); // QFont keeps 1/64 px
        QCOMPARE(f.letterSpacingType(), QFont::AbsoluteSpacing);
        QCOMPARE(f.pointSizeF(), stil.marime * 0.75);
        // Inside a themed window, whose general rules must not cover the style.
        QWidget gazda;
        buildTheme().aplica(&gazda);
        auto* l = new QLabel(QStringLiteral("Camere"), &gazda);
        stil.culoare = kAmbra();
        stil.aplica(l);
        gazda.show();
        l->ensurePolished();
        QCOMPARE(l->palette().color(QPalette::WindowText), kAmbra());
        QCOMPARE(l->font().weight(), QFont::Weight(stil.greutate));
        QCOMPARE(l->font().pointSizeF(), stil.marime * 0.75);
        QVERIFY(qAbs(l->font().letterSpacing() - stil.spatiere) <= 1.0 / 64);
    }

    // Only the tabular-figures feature is added; everything else of every style stays.
    void cifre()
    {
        TemaText t = temaTextStandard(QColor(Qt::red));
        t[RolText::bodySmall].trasaturi.insert(QStringLiteral("smcp"), 1);
        const TemaText r = cifreTabulare(t);
        for (int i = 0; i < kRoluriText; ++i) {
            StilText asteptat = t.stiluri[i];
            asteptat.trasaturi.insert(QStringLiteral("tnum"), 1);
            QCOMPARE(r.stiluri[i], asteptat);
            QCOMPARE(r.stiluri[i].culoare, QColor(Qt::red));
        }
        QCOMPARE(r[RolText::bodySmall].trasaturi.value(QStringLiteral("smcp")), 1);
        QVERIFY(t[RolText::bodyLarge].trasaturi.isEmpty()); // the input is not touched
    }

    void schema_data()
    {
        QTest::addColumn<bool>("intunecata");
        QTest::addColumn<quint32>("onPrimary");
        QTest::addColumn<quint32>("error");
        QTest::addColumn<quint32>("onError");
        QTest::addColumn<quint32>("onSurface");
        QTest::addColumn<quint32>("background");
        QTest::addColumn<quint32>("onBackground");
        QTest::addColumn<quint32>("surface");
        QTest::newRow("intunecata") << true << 0xFF000000u << 0xFFCF6679u << 0xFF000000u << 0xFFFFFFFFu << 0xFF121212u
                                    << 0xFFFFFFFFu << 0xFF10131Au;
        QTest::newRow("luminoasa") << false << 0xFFFFFFFFu << 0xFFB00020u << 0xFFFFFFFFu << 0xFF0E0F12u << 0xFFFFFFFFu
                                   << 0xFF000000u << 0xFFFFFFFFu;
    }
    void schema()
    {
        QFETCH(bool, intunecata);
        temaIntunecata = intunecata;
        const TemaTelefon t = buildTheme();
        const SchemaCulori& s = t.schema;
        QCOMPARE(s.intunecata, intunecata);
        QCOMPARE(s.primary.rgba(), 0xFFD71920u);
        QCOMPARE(s.secondary.rgba(), 0xFFD71920u);
        QCOMPARE(s.onSecondary.rgba(), 0xFF000000u);
        QTEST(s.onPrimary.rgba(), "onPrimary");
        QTEST(s.error.rgba(), "error");
        QTEST(s.onError.rgba(), "onError");
        QTEST(s.onSurface.rgba(), "onSurface");
        QTEST(s.background.rgba(), "background");
        QTEST(s.onBackground.rgba(), "onBackground");
        QTEST(s.surface.rgba(), "surface");
        // The rest of the theme follows the same column.
        QCOMPARE(t.fundalPagina, kBg());
        QCOMPARE(t.mesaj.fundal, kCard2());
        QCOMPARE(t.hover.rgb(), kTxt().rgb());
        QCOMPARE(t.hover.alpha(), qRound(255 * 0.05));
        QCOMPARE(t.comutator.pistaOprit, kOff());
        QCOMPARE(t.text[RolText::labelSmall].trasaturi.value(QStringLiteral("tnum")), 1);
        const QPalette p = t.paleta();
        QCOMPARE(p.color(QPalette::Window), kBg());
        QCOMPARE(p.color(QPalette::Base), kCard());
        QCOMPARE(p.color(QPalette::WindowText), kTxt());
        QCOMPARE(p.color(QPalette::PlaceholderText), kMut());
    }

    // A chip is drawn from the theme's style sheet: selected, dark text on a light chip.
    void chip_data()
    {
        QTest::addColumn<bool>("intunecata");
        QTest::addColumn<bool>("selectat");
        QTest::newRow("intunecat, selectat") << true << true;
        QTest::newRow("intunecat, neselectat") << true << false;
        QTest::newRow("luminos, selectat") << false << true;
        QTest::newRow("luminos, neselectat") << false << false;
    }
    void chip()
    {
        QFETCH(bool, intunecata);
        QFETCH(bool, selectat);
        temaIntunecata = intunecata;
        const TemaTelefon t = buildTheme();
        QCOMPARE(t.chip.fundalPentru(selectat), selectat ? kTxt() : kCard());
        QCOMPARE(t.chip.culoareEticheta(selectat), selectat ? kBg() : kTxt());
        QWidget gazda;
        t.aplica(&gazda);
        auto* b = new QPushButton(QStringLiteral("Persoane"), &gazda);
        b->setProperty("rol", "chip");
        b->setCheckable(true);
        b->setChecked(selectat);
        b->resize(160, 40);
        gazda.resize(200, 60);
        const QImage img = b->grab().toImage();
        // The middle of the chip's left cap is background; text pixels lean towards the label.
        const QColor fundal = img.pixelColor(20, img.height() / 2);
        QCOMPARE(fundal, t.chip.fundalPentru(selectat));
        bool textGasit = false;
        const QColor eticheta = t.chip.culoareEticheta(selectat);
        for (int x = 0; x < img.width() && !textGasit; ++x)
            for (int y = 0; y < img.height() && !textGasit; ++y) {
                const QColor c = img.pixelColor(x, y);
                textGasit = qAbs(c.red() - eticheta.red()) < 40 && qAbs(c.green() - eticheta.green()) < 40
                    && qAbs(c.blue() - eticheta.blue()) < 40 && c != fundal;
            }
        QVERIFY(textGasit);
    }

    // The one line that shrinks to fit: its style's size while it fits, else the largest
    // size that fits (the text drawn within the width), never below 1.
    void textPotrivit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("latime");
        QTest::newRow("incape") << QStringLiteral("80%") << 200;
        QTest::newRow("prea lung") << QStringLiteral("1 234 567 890") << 60;
        QTest::newRow("foarte ingust") << QStringLiteral("1234567890") << 1;
    }
    void textPotrivit()
    {
        QFETCH(QString, text);
        QFETCH(int, latime);
        TextPotrivit t(text, stil(24, 800));
        const qreal m = t.marimePentru(latime);
        StilText s = stil(24, 800);
        const qreal intreg = QFontMetricsF(s.font(t.font())).horizontalAdvance(text);
        if (intreg <= latime) {
            QCOMPARE(m, 24.0);
            return;
        }
        QVERIFY(m < 24 && m >= 1);
        s.marime = m;
        QVERIFY(m == 1 || QFontMetricsF(s.font(t.font())).horizontalAdvance(text) <= latime);
        t.resize(latime, t.sizeHint().height());
        QCOMPARE(t.text(), text);
    }
};

QTEST_MAIN(TestTema)
#include "test_tema.moc"
