// The camera screen's building blocks in the dark and the light palette, read back from their
// pixels and their accessibility: a round button without an action is dim on the card colour
// even when principal, a principal one with an action is filled with the text colour; a filter
// pill is filled when selected and a tap leaves its state to its owner; the legend sheet shows
// the rows of the legend table with or without the subscription remarks. Pictures of a page
// with every block and of the legend sheet, dark and light, are saved in the build folder.
#include "fereastra_telefon.h"

#include "ecrane/camera/blocuri_camera.h"
#include "ecrane/camera/legenda_culori.h"
#include "nucleu/camera/etichete_zi.h"
#include "nucleu/evenimente/clase_evenimente.h"
#include "ui/theme.h"

#include <QAccessible>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QColor pixel(QWidget* w, QPoint p) { return w->grab().toImage().pixelColor(p); }

// Within a step of rounding.
bool aproape(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
}

ui::Pictograma difuzor() { return ui::pictograme::clopot(); }

} // namespace

class TestBlocuriCamera : public QObject {
    Q_OBJECT

    std::unique_ptr<FereastraTelefon> m_t;

    void tema(bool intunecata)
    {
        ui::temaIntunecata = intunecata;
        ui::buildTheme().aplica(m_t->fereastra);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_t = std::make_unique<FereastraTelefon>(QSize(420, 760));
        QVERIFY(m_t->arata());
    }
    void cleanupTestCase()
    {
        m_t.reset();
        ui::temaIntunecata = true;
    }
    void cleanup() { m_t->nav->inchideTotPestePrima(false); }

    void rotund_data()
    {
        QTest::addColumn<bool>("intunecata");
        QTest::newRow("intunecata") << true;
        QTest::newRow("luminoasa") << false;
    }
    void rotund()
    {
        QFETCH(bool, intunecata);
        ui::temaIntunecata = intunecata;
        int apasari = 0;
        struct Caz {
            bool actiune;
            bool principal;
            QColor fundal, continut;
        };
        const QList<Caz> cazuri {
            {false, true, ui::kCard(), ui::kOff()},
            {false, false, ui::kCard(), ui::kOff()},
            {true, true, ui::kTxt(), ui::kBg()},
            {true, false, ui::kCard(), ui::kTxt()},
        };
        for (const Caz& c : cazuri) {
            std::function<void()> f;
            if (c.actiune)
                f = [&] { ++apasari; };
            Rotund_ b(f, u"Sunet"_s, difuzor(), {}, c.principal);
            b.resize(52, 52);
            // Beside the icon, inside the circle: the fill.
            QVERIFY(aproape(pixel(&b, {10, 26}), c.fundal));
            QCOMPARE(b.culoareContinut(), c.continut);
            QCOMPARE(b.isEnabled(), c.actiune);
            QCOMPARE(b.toolTip(), u"Sunet"_s);
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&b);
            QVERIFY(a);
            QCOMPARE(a->role(), QAccessible::Button);
            QCOMPARE(a->text(QAccessible::Name), u"Sunet"_s);
            QCOMPARE(a->state().disabled, !c.actiune);
        }
        // A text button announces its label, not its text.
        Rotund_ t([] {}, u"Viteză de redare"_s, {}, u"2x"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(&t)->text(QAccessible::Name), u"Viteză de redare"_s);
        Rotund_ apasat([&] { ++apasari; }, u"Sunet"_s, difuzor());
        apasat.click();
        QCOMPARE(apasari, 1);
    }

    void filtru_data() { rotund_data(); }
    void filtru()
    {
        QFETCH(bool, intunecata);
        ui::temaIntunecata = intunecata;
        int apasari = 0;
        for (bool ales : {true, false}) {
            Filtru_ f(u"Persoane"_s, ales, [&] { ++apasari; }, culoareClasa(u"persoana"_s));
            f.resize(f.sizeHint());
            QVERIFY(aproape(pixel(&f, {f.width() - 6, f.height() / 2}), ales ? ui::kTxt() : ui::kCard()));
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&f);
            QVERIFY(a->state().checkable);
            QCOMPARE(bool(a->state().checked), ales);
            f.click();
            QCOMPARE(f.isChecked(), ales); // its owner decides
        }
        QCOMPARE(apasari, 2);
    }

    // Every block on one page, dark then light (pictures in the build folder).
    void pagina()
    {
        for (bool intunecata : {true, false}) {
            auto* p = new QWidget;
            p->setObjectName(u"blocuri"_s);
            auto* l = new QVBoxLayout(p);
            auto* r1 = new QHBoxLayout;
            r1->addWidget(new Rot_(ui::pictograme::inapoi(), [] {}));
            r1->addWidget(new Rotund_([] {}, u"Sunet"_s, difuzor(), {}, true));
            r1->addWidget(new Rotund_([] {}, u"Viteză"_s, {}, u"2x"_s));
            r1->addWidget(new Rotund_({}, u"Descarcă"_s, ui::pictograme::descarca(), {}, true));
            r1->addStretch();
            l->addLayout(r1);
            auto* r2 = new QHBoxLayout;
            r2->addWidget(new Filtru_(u"Toate"_s, true, [] {}));
            r2->addWidget(new Filtru_(u"Persoane"_s, false, [] {}, culoareClasa(u"persoana"_s)));
            r2->addWidget(new Filtru_(u"Vehicule"_s, false, [] {}, culoareClasa(u"vehicul"_s)));
            r2->addStretch();
            l->addLayout(r2);
            l->addWidget(new Legenda_(QColor::fromRgba(0xFF2F7CF6), u"Înregistrare"_s));
            l->addWidget(new Legenda_(QColor::fromRgba(0xFFDC2626), u"Fără înregistrare — un text lung care se taie cu puncte"_s, true));
            auto* r3 = new QHBoxLayout;
            r3->addWidget(new Legatura_(ui::pictograme::lupa(), u"Caută numărul"_s, [] {}));
            auto* t = new QLabel(u"CLOUD"_s);
            t->setStyleSheet(u"color: white; font-weight: 700;"_s);
            r3->addWidget(new Insigna_(t, QColor::fromRgba(0xFF0D9488)));
            r3->addStretch();
            l->addLayout(r3);
            l->addStretch();
            tema(intunecata);
            auto r = m_t->nav->push(ui::rutaPagina(p), false);
            Q_UNUSED(r);
            QTRY_VERIFY(!m_t->nav->inTranzitie());
            QTest::qWait(50);
            m_t->fereastra->grab().save(QStringLiteral(OSTREL_BUILD_DIR "/blocuri_camera_%1.png")
                                            .arg(intunecata ? u"intunecat"_s : u"luminos"_s));
            m_t->nav->inchideTotPestePrima(false);
            QTRY_COMPARE(m_t->nav->numarRute(), 1);
        }
    }

    // The sheet's rows are the table's; the remarks follow the kept history.
    void legenda_data()
    {
        QTest::addColumn<bool>("istoric");
        QTest::addColumn<bool>("intunecata");
        QTest::newRow("fara istoric, intunecata") << false << true;
        QTest::newRow("cu istoric, luminoasa") << true << false;
    }
    void legenda()
    {
        QFETCH(bool, istoric);
        QFETCH(bool, intunecata);
        tema(intunecata);
        arataLegenda(m_t->pagina, istoric);
        QTRY_VERIFY(m_t->fereastra->findChild<QWidget*>(u"legendaCulori"_s));
        QTRY_VERIFY(!m_t->nav->inTranzitie());
        QPointer<QWidget> foaie = m_t->fereastra->findChild<QWidget*>(u"legendaCulori"_s);
        QCOMPARE(foaie->findChild<QLabel*>(u"titlu"_s)->text(), u"Ce înseamnă culorile"_s);
        QCOMPARE(foaie->findChild<QLabel*>(u"titlu"_s)->font().weight(), QFont::ExtraBold);
        QStringList titluri, texte;
        for (QWidget* r : foaie->findChildren<QWidget*>(u"randLegenda"_s)) {
            titluri << r->findChild<QLabel*>(u"titluLegenda"_s)->text();
            texte << r->findChild<QLabel*>(u"textLegenda"_s)->text();
        }
        QStringList asteptatTitluri, asteptatTexte;
        for (const RandLegenda& r : randuriLegenda(istoric)) {
            asteptatTitluri << r.titlu;
            asteptatTexte << r.text;
        }
        QCOMPARE(titluri, asteptatTitluri);
        QCOMPARE(texte, asteptatTexte);
        QCOMPARE(texte.join(u' ').contains(u"abonament)"_s), !istoric);
        QTest::qWait(50);
        m_t->fereastra->grab().save(QStringLiteral(OSTREL_BUILD_DIR "/legenda_culori_%1.png")
                                        .arg(intunecata ? u"intunecat"_s : u"luminos"_s));
        // No controls: Escape closes it.
        QTest::keyClick(foaie, Qt::Key_Escape);
        QTRY_VERIFY(!foaie);
    }
};

QTEST_MAIN(TestBlocuriCamera)
#include "test_blocuri_camera.moc"
