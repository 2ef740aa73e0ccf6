// The week-band view and the access-hours selector on a real X display: the bars' pixels, the
// repaint rule, the accessible name, the selector's states and what it emits (through the kit's
// time picker on a navigator), and pictures of both saved in the build folder
// (alarme_*.png) for a person to look at.
#include "fereastra_telefon.h"

#include "ecrane/alarme/saptamana_benzi.h"
#include "ecrane/alarme/selector_ore.h"
#include "ui/chipuri_zile.h"
#include "ui/comutator.h"

#include <QAccessible>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString cale(const QString& nume) { return QDir(QStringLiteral(OSTREL_BUILD_DIR)).filePath(nume); }

// The middle row of a bar, as it is on the display.
QList<QRgb> randMijloc(QWidget* banda)
{
    const QImage img = banda->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QList<QRgb> r;
    for (int x = 0; x < img.width(); ++x)
        r.append(img.pixel(x, img.height() / 2));
    return r;
}

// Whether the bar is coloured exactly over [de, pana) of its width (fractions), ±1 px.
bool colorat(QWidget* banda, double de, double pana, QRgb culoare, QRgb fundal, QString* eroare)
{
    const QList<QRgb> r = randMijloc(banda);
    const double w = r.size();
    for (int x = 0; x < r.size(); ++x) {
        const double c = x + 0.5;
        const bool inauntru = c > de * w + 1 && c < pana * w - 1;
        const bool afara = c < de * w - 1 || c > pana * w + 1;
        if ((inauntru && r[x] != culoare) || (afara && r[x] != fundal)) {
            *eroare = u"%1: pixelul %2 din %3 e %4"_s.arg(banda->objectName()).arg(x).arg(r.size()).arg(r[x], 8, 16);
            return false;
        }
    }
    return true;
}

} // namespace

class TestVederiAlarme : public QObject {
    Q_OBJECT
    std::unique_ptr<FereastraTelefon> m_t;
    QList<std::optional<QVariantMap>> m_emise;

    SelectorOre* selector(const std::optional<QVariantMap>& initial)
    {
        m_emise.clear();
        auto* s = new SelectorOre(initial, [this](std::optional<QVariantMap> l) { m_emise.append(l); });
        m_t->pagina->layout()->addWidget(s);
        if (!QTest::qWaitFor([s] { return s->isVisible(); }, 5000))
            return nullptr;
        return s;
    }
    static QList<int> alese(SelectorOre* s)
    {
        QList<int> r;
        for (int z = 1; z <= 7; ++z)
            if (s->chipuri()->chip(z)->isChecked())
                r.append(z);
        return r;
    }
    static QVariantMap limita(const QVariantList& zile, const QString& de, const QString& pana)
    {
        return {{u"zile"_s, zile}, {u"de"_s, de}, {u"pana"_s, pana}};
    }
    // Picks `ora` in the time picker that `buton` opens.
    bool alegeOra(QPushButton* buton, QTime ora)
    {
        QTest::mouseClick(buton, Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return m_t->nav->numarRute() == 2 && !m_t->nav->inTranzitie(); }, 5000))
            return false;
        QWidget* p = m_t->nav->rutaSus()->pagina();
        p->findChild<QSpinBox*>(u"ore"_s)->setValue(ora.hour());
        p->findChild<QSpinBox*>(u"minute"_s)->setValue(ora.minute());
        QTest::mouseClick(p->findChild<QPushButton*>(u"ok"_s), Qt::LeftButton);
        return QTest::qWaitFor([&] { return m_t->nav->numarRute() == 1 && !m_t->nav->inTranzitie(); }, 5000);
    }

private Q_SLOTS:
    void init()
    {
        m_t = std::make_unique<FereastraTelefon>(QSize(420, 760));
        auto* l = new QVBoxLayout(m_t->pagina);
        l->setContentsMargins(16, 16, 16, 16);
        l->setAlignment(Qt::AlignTop);
        QVERIFY(m_t->arata());
    }
    void cleanup() { m_t.reset(); }

    // 22:00–07:00 on Sunday: Sunday's bar from 91.67 % of its width, Monday's up to 29.17 %,
    // the rest empty; brand red without a colour.
    void benziPesteMiezulNoptii()
    {
        auto* v = new SaptamanaBenzi(SaptamanaBenzi::dinReguli({{u"22:00"_s, u"07:00"_s, {7}}}), std::nullopt,
                                     u"activ"_s);
        m_t->pagina->layout()->addWidget(v);
        QTRY_VERIFY(v->isVisible() && v->banda(0)->width() > 200);
        QCOMPARE(v->culoare().rgba(), 0xFFD71920u);
        const QRgb fundal = ui::kCard2().rgba();
        QString e;
        QVERIFY2(colorat(v->banda(6), 1320 / 1440.0, 1.0, 0xFFD71920u, fundal, &e), qPrintable(e));
        QVERIFY2(colorat(v->banda(0), 0.0, 420 / 1440.0, 0xFFD71920u, fundal, &e), qPrintable(e));
        for (int i = 1; i < 6; ++i)
            QVERIFY2(colorat(v->banda(i), 2, 2, 0xFFD71920u, fundal, &e), qPrintable(e));
        // The picture: this view and one of several windows crossing midnight, in a colour.
        auto* a = new SaptamanaBenzi(
            SaptamanaBenzi::dinReguli({{u"22:00"_s, u"07:00"_s, {1, 2, 3, 4, 5}}, {u"12:00"_s, u"13:30"_s, {6}}}),
            ui::kMut(), u"fără notificări"_s);
        m_t->pagina->layout()->addWidget(a);
        QTRY_VERIFY(a->isVisible());
        QVERIFY(m_t->fereastra->grab().save(cale(u"alarme_benzi.png"_s)));
    }

    // A plan of three lists: Monday to Wednesday as given, four empty bars; a colour of its own.
    void treiListe()
    {
        const PlanZile p {{{0, 720}}, {}, {{720, 1440}}};
        auto* v = new SaptamanaBenzi(p, QColor(0xFF2F7CF6), u"activ"_s);
        m_t->pagina->layout()->addWidget(v);
        QTRY_VERIFY(v->banda(0)->width() > 200);
        const QRgb fundal = ui::kCard2().rgba();
        QString e;
        QVERIFY2(colorat(v->banda(0), 0, 0.5, 0xFF2F7CF6u, fundal, &e), qPrintable(e));
        QVERIFY2(colorat(v->banda(2), 0.5, 1, 0xFF2F7CF6u, fundal, &e), qPrintable(e));
        for (int i : {1, 3, 4, 5, 6})
            QVERIFY2(colorat(v->banda(i), 2, 2, 0xFF2F7CF6u, fundal, &e), qPrintable(e));
    }

    void numeAccesibil()
    {
        auto* v = new SaptamanaBenzi({}, std::nullopt, u"activ"_s);
        m_t->pagina->layout()->addWidget(v);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(v);
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), u"Săptămâna pe zile și ore; intervalele colorate sunt cele active."_s);
    }

    // A bar repaints for another list object or another colour, never for the same list.
    void redesenare()
    {
        BandaZi b;
        auto l = std::make_shared<const IntervaleZi>(IntervaleZi {{0, 60}});
        QVERIFY(b.seteaza(l, Qt::red, Qt::black));
        QVERIFY(!b.seteaza(l, Qt::red, Qt::black));
        QVERIFY(b.seteaza(std::make_shared<const IntervaleZi>(*l), Qt::red, Qt::black));
        QVERIFY(b.seteaza(l, Qt::blue, Qt::black));
        QVERIFY(b.seteaza(l, Qt::blue, Qt::white));
    }

    // No initial limit: off with "Acces oricând"; on: Monday to Friday, 08:00 to 18:00.
    void selectorFaraLimita()
    {
        SelectorOre* s = selector(std::nullopt);
        QVERIFY(s);
        QVERIFY(!s->comutator()->pornit());
        QCOMPARE(s->comutator()->subtitlu(), u"Acces oricând"_s);
        QVERIFY(!s->chipuri()->isVisible());
        QTest::mouseClick(s->comutator()->comutator(), Qt::LeftButton);
        QVERIFY(s->comutator()->pornit());
        QCOMPARE(s->comutator()->subtitlu(), u"În afara programului nu vede camerele"_s);
        QVERIFY(s->chipuri()->isVisible());
        QCOMPARE(alese(s), (QList<int> {1, 2, 3, 4, 5}));
        QCOMPARE(s->butonDe()->text(), u"De la 08:00"_s);
        QCOMPARE(s->butonPana()->text(), u"Până la 18:00"_s);
        QCOMPARE(m_emise, (QList<std::optional<QVariantMap>> {limita({1, 2, 3, 4, 5}, u"08:00"_s, u"18:00"_s)}));
        QVERIFY(m_t->fereastra->grab().save(cale(u"alarme_selector.png"_s)));
    }

    // Days 2 and 6 given: on, "Ma" and "S" alone; chips then chosen 6, 1, 3 (and 2 cleared)
    // emit [1, 3, 6]; the last day stays.
    void selectorZile()
    {
        SelectorOre* s = selector(limita({2, 6}, u"09:00"_s, u"17:00"_s));
        QVERIFY(s);
        QVERIFY(s->comutator()->pornit());
        QCOMPARE(alese(s), (QList<int> {2, 6}));
        QCOMPARE(s->chipuri()->chip(2)->text(), u"Ma"_s);
        QCOMPARE(s->chipuri()->chip(6)->text(), u"S"_s);
        for (int z : {1, 3, 2})
            QTest::mouseClick(s->chipuri()->chip(z), Qt::LeftButton);
        QCOMPARE(m_emise.last(), std::optional<QVariantMap>(limita({1, 3, 6}, u"09:00"_s, u"17:00"_s)));
        for (int z : {1, 3})
            QTest::mouseClick(s->chipuri()->chip(z), Qt::LeftButton);
        const int emise = int(m_emise.size());
        QCOMPARE(m_emise.last(), std::optional<QVariantMap>(limita({6}, u"09:00"_s, u"17:00"_s)));
        QTest::mouseClick(s->chipuri()->chip(6), Qt::LeftButton);
        QVERIFY(s->chipuri()->chip(6)->isChecked());
        QCOMPARE(m_emise.size(), emise);
        QCOMPARE(s->limita(), std::optional<QVariantMap>(limita({6}, u"09:00"_s, u"17:00"_s)));
    }

    // 22:00 to 06:00 picked: emitted unchanged; off emits nothing, on again the earlier values.
    void selectorOreSiComutator()
    {
        SelectorOre* s = selector(limita({3}, u"08:00"_s, u"18:00"_s));
        QVERIFY(s);
        QVERIFY(alegeOra(s->butonDe(), QTime(22, 0)));
        QTRY_COMPARE(s->butonDe()->text(), u"De la 22:00"_s);
        QVERIFY(alegeOra(s->butonPana(), QTime(6, 0)));
        QTRY_COMPARE(s->butonPana()->text(), u"Până la 06:00"_s);
        QCOMPARE(m_emise.last(), std::optional<QVariantMap>(limita({3}, u"22:00"_s, u"06:00"_s)));
        QTest::mouseClick(s->comutator()->comutator(), Qt::LeftButton);
        QCOMPARE(m_emise.last(), std::nullopt);
        QTest::mouseClick(s->comutator(), Qt::LeftButton); // the row toggles as well
        QCOMPARE(m_emise.last(), std::optional<QVariantMap>(limita({3}, u"22:00"_s, u"06:00"_s)));
        // A cancelled picker changes nothing and emits nothing.
        const int emise = int(m_emise.size());
        QTest::mouseClick(s->butonDe(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return m_t->nav->numarRute() == 2 && !m_t->nav->inTranzitie(); }, 5000));
        QWidget* p = m_t->nav->rutaSus()->pagina();
        QCOMPARE(p->findChild<QSpinBox*>(u"ore"_s)->value(), 22);
        QTest::mouseClick(p->findChild<QPushButton*>(u"renunta"_s), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return m_t->nav->numarRute() == 1 && !m_t->nav->inTranzitie(); }, 5000));
        QCOMPARE(m_emise.size(), emise);
        QCOMPARE(s->butonDe()->text(), u"De la 22:00"_s);
    }

    // An unreadable start opens the picker at 08:00.
    void selectorOraNecitita()
    {
        SelectorOre* s = selector(limita({1}, u"xx"_s, u"18:00"_s));
        QVERIFY(s);
        QCOMPARE(s->butonDe()->text(), u"De la xx"_s);
        QTest::mouseClick(s->butonDe(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return m_t->nav->numarRute() == 2 && !m_t->nav->inTranzitie(); }, 5000));
        QWidget* p = m_t->nav->rutaSus()->pagina();
        QCOMPARE(p->findChild<QSpinBox*>(u"ore"_s)->value(), 8);
        QCOMPARE(p->findChild<QSpinBox*>(u"minute"_s)->value(), 0);
        QTest::mouseClick(p->findChild<QPushButton*>(u"renunta"_s), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return m_t->nav->numarRute() == 1; }, 5000));
    }

    // The kit's switch row: Space on the switch toggles it; a disabled row takes no click.
    void randComutator()
    {
        auto* r = new ui::RandComutator(ui::pictograme::clopot(), u"Titlu"_s, u"Sub"_s, false);
        m_t->pagina->layout()->addWidget(r);
        QSignalSpy spy(r, &ui::RandComutator::comutat);
        r->comutator()->setFocus();
        QTest::keyClick(r->comutator(), Qt::Key_Space);
        QCOMPARE(spy.size(), 1);
        QVERIFY(r->pornit());
        QCOMPARE(r->comutator()->accessibleName(), u"Titlu"_s);
        r->seteazaPornit(false);
        QCOMPARE(spy.size(), 1);
        r->setEnabled(false);
        QTest::mouseClick(r, Qt::LeftButton);
        QVERIFY(!r->pornit());
        QCOMPARE(spy.size(), 1);
    }
};

QTEST_MAIN(TestVederiAlarme)
#include "test_vederi_alarme.moc"
