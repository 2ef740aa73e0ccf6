// The shortcuts help: what it lists, how its blocks enter, its size, and that F1 in the main
// frame opens it once.
#include "desktop/scurtaturi_pc.h"
#include "ceas_test.h"
#include "desktop/cadru_pc.h"
#include "desktop/tema_pc.h"
#include "nucleu/neprinse.h"
#include "nucleu/setari.h"
#include "nucleu/state.h"
#include "ui/miscare.h"
#include "ui/navigator.h"
#include "urmarire.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

void miscareRedusa(bool da) { Setari::seteaza(QStringLiteral("ui/miscare_redusa"), da ? QStringLiteral("1") : QStringLiteral("0")); }

} // namespace

class TestScurtaturiPC : public QObject {
    Q_OBJECT

    std::unique_ptr<ui::Navigator> nav_;

    ui::Navigator& navigator(QSize marime = QSize(1360, 900))
    {
        nav_ = std::make_unique<ui::Navigator>();
        P::tema().aplica(nav_.get());
        nav_->resize(marime);
        urmareste(nav_->push(ui::rutaPagina(new QWidget), false));
        nav_->show();
        if (!QTest::qWaitForWindowExposed(nav_.get()))
            qFatal("the navigator was not shown");
        return *nav_;
    }

    // Opens the help over the navigator's page and waits for it.
    QWidget* deschide()
    {
        neasteptat(arataScurtaturi(nav_->paginaSus()));
        if (!QTest::qWaitFor([this] { return nav_->numarRute() == 2 && !nav_->inTranzitie(); }, 5000))
            return nullptr;
        return nav_->paginaSus();
    }

private Q_SLOTS:
    void init() { miscareRedusa(true); }

    void cleanup()
    {
        nav_.reset();
        // The dialog's deletion is posted: the next test may open one again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void continut()
    {
        navigator();
        QWidget* d = deschide();
        QVERIFY(d);
        QCOMPARE(d->objectName(), QStringLiteral("dialogScurtaturi"));
        QCOMPARE(d->findChild<QLabel*>(QStringLiteral("titluScurtaturi"))->text(), QStringLiteral("Scurtături de tastatură"));
        QCOMPARE(d->findChild<IconPC*>(QStringLiteral("inchideScurtaturi"))->toolTip(), QStringLiteral("Închide (Esc)"));

        // Four titles in capitals over eighteen rows, in the table's order.
        QStringList titluri;
        for (QLabel* l : d->findChildren<QLabel*>(QStringLiteral("titluSectiune")))
            titluri << l->text();
        QCOMPARE(titluri, QStringList({"ORIUNDE", "MONITORIZARE (GRILA LIVE)", "ÎNREGISTRĂRI", "ACTIVITATE"}));
        QStringList randuri;
        for (Tasta_* t : d->findChildren<Tasta_*>())
            randuri << t->text();
        QStringList descrieri;
        for (QLabel* l : d->findChildren<QLabel*>(QStringLiteral("descriereScurtatura")))
            descrieri << l->text();
        QCOMPARE(randuri.size(), 18);
        QCOMPARE(descrieri.size(), 18);
        QCOMPARE(randuri, QStringList({"F1", "F11", "Esc", "Ctrl + 1", "Ctrl + 2", "Ctrl + 3", "Ctrl + 4", "1 … 7", "Spațiu",
                                       "Dublu-clic", "← ↑ → ↓", "Enter", "Clic dreapta", "Esc", "Spațiu", "← / →",
                                       "Ctrl + ← / →", "Clic dreapta"}));
        QCOMPARE(descrieri.first(), QStringLiteral("Această listă"));
        QCOMPARE(descrieri.last(), QStringLiteral("Copiază ora, camera, numărul"));

        // Each section's rows under its own title; keys in a 170-pixel column.
        const QList<QLabel*> t = d->findChildren<QLabel*>(QStringLiteral("titluSectiune"));
        const QList<Tasta_*> taste = d->findChildren<Tasta_*>();
        auto y = [d](QWidget* w) { return w->mapTo(d, QPoint(0, 0)).y(); };
        QVERIFY(y(t[1]) > y(taste[6]) && y(t[1]) < y(taste[7]));
        QVERIFY(y(t[3]) > y(taste[16]) && y(t[3]) < y(taste[17]));
        const QList<QLabel*> desc = d->findChildren<QLabel*>(QStringLiteral("descriereScurtatura"));
        QCOMPARE(desc[0]->mapTo(d, QPoint(0, 0)).x() - taste[0]->mapTo(d, QPoint(0, 0)).x(), 170);

        // The list lies on the dialog's own colour: beside the first description it is the
        // same as beside the title.
        {
            const QImage img = d->grab().toImage();
            const qreal dpr = img.devicePixelRatio();
            auto pixel = [&](QWidget* w, QPoint p) { return img.pixelColor(QPointF(QPointF(w->mapTo(d, p)) * dpr).toPoint()); };
            QLabel* titlu = d->findChild<QLabel*>(QStringLiteral("titluScurtaturi"));
            const QColor fundal = pixel(titlu, QPoint(titlu->width() - 2, 2));
            QCOMPARE(pixel(desc[0], QPoint(desc[0]->width() - 2, 1)).rgb(), fundal.rgb());
            QCOMPARE(pixel(taste[0], QPoint(-2, 1)).rgb(), fundal.rgb());
        }

        // The keycaps in a fixed-width font, even where the system's fixed font is not one
        // (the run with a proportional family first for "monospace").
        if (qEnvironmentVariableIsSet("OSTREL_TEST_MONO_PROPORTIONAL"))
            QVERIFY(!QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).fixedPitch());
        QVERIFY(QFontInfo(taste[0]->font()).fixedPitch());
    }

    void marime_data()
    {
        QTest::addColumn<QSize>("navigator");
        QTest::newRow("large window") << QSize(1400, 1000);
        QTest::newRow("low window: the list scrolls") << QSize(1000, 480);
    }
    void marime()
    {
        QFETCH(QSize, navigator);
        this->navigator(navigator);
        QWidget* d = deschide();
        QVERIFY(d);
        QVERIFY(d->width() <= 560);
        QVERIFY(d->height() <= 620);
        auto* lista = d->findChild<QScrollArea*>(QStringLiteral("listaScurtaturi"));
        QVERIFY(lista);
        const int tot = lista->widget()->sizeHint().height();
        if (navigator.height() >= 900) {
            QCOMPARE(d->width(), 560);
            // As tall as its content when that fits, scrolling only beyond 620.
            QCOMPARE(lista->verticalScrollBar()->maximum() > 0, d->height() == 620);
        } else {
            QVERIFY(d->height() < tot);
            QVERIFY(lista->verticalScrollBar()->maximum() > 0);
            // The header stays in view.
            QVERIFY(d->findChild<IconPC*>(QStringLiteral("inchideScurtaturi"))->isVisible());
            QVERIFY(d->findChild<IconPC*>(QStringLiteral("inchideScurtaturi"))->mapTo(d, QPoint(0, 0)).y() >= 0);
        }
    }

    void intrarea_data()
    {
        QTest::addColumn<bool>("redusa");
        QTest::newRow("reduced motion: at once") << true;
        QTest::newRow("staggered") << false;
    }
    void intrarea()
    {
        QFETCH(bool, redusa);
        miscareRedusa(redusa);
        navigator();
        neasteptat(arataScurtaturi(nav_->paginaSus()));
        QTRY_COMPARE(nav_->numarRute(), 2);
        QWidget* d = nav_->paginaSus();
        QList<ui::Aparitie*> blocuri;
        for (int i = 0; i < 4; ++i)
            blocuri << d->findChild<ui::Aparitie*>(QStringLiteral("bloc%1").arg(i));
        QVERIFY(!blocuri.contains(nullptr));
        if (redusa) {
            for (ui::Aparitie* a : blocuri)
                QVERIFY(a->terminata());
            return;
        }
        // Each block waits its turn (35 ms after the one before), then all end in place: at
        // every look, a block has started or ended only if every block before it has (what a
        // look catches in between depends on how the machine schedules the test, not the order).
        const auto inOrdine = [&] {
            for (int i = 1; i < blocuri.size(); ++i)
                if ((blocuri[i]->pornita() && !blocuri[i - 1]->pornita())
                    || (blocuri[i]->terminata() && !blocuri[i - 1]->terminata()))
                    return false;
            return true;
        };
        bool ordine = true;
        QVERIFY(QTest::qWaitFor([&] {
            ordine = ordine && inOrdine();
            return !ordine || blocuri.last()->terminata();
        }, 10000));
        QVERIFY(ordine);
        for (ui::Aparitie* a : blocuri)
            QVERIFY(a->terminata());
    }

    void inchidere()
    {
        navigator();
        QWidget* d = deschide();
        QVERIFY(d);
        QTest::mouseClick(d->findChild<IconPC*>(QStringLiteral("inchideScurtaturi")), Qt::LeftButton);
        QTRY_COMPARE(nav_->numarRute(), 1);
        // Again, and Esc closes it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        d = deschide();
        QVERIFY(d);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(nav_->numarRute(), 1);
    }

    void f1DinCadruODataSinguraData()
    {
        CeasTest ceas;
        AppState stare(&ceas);
        CadruPC::legaturi() = {};
        CadruPC::legaturi().arataScurtaturi = [](QWidget* c) { neasteptat(arataScurtaturi(c)); };
        nav_ = std::make_unique<ui::Navigator>();
        P::tema().aplica(nav_.get());
        nav_->resize(1360, 860);
        auto* cadru = new CadruPC(stare, nullptr, &ceas);
        urmareste(nav_->push(ui::rutaPagina(cadru), false));
        nav_->show();
        QVERIFY(QTest::qWaitForWindowExposed(nav_.get()));
        QTRY_VERIFY(cadru->hasFocus());
        QTest::keyClick(cadru, Qt::Key_F1);
        QCOMPARE(nav_->numarRute(), 2);
        // Pressed again at once (the dialog still entering) and once it holds the keyboard.
        QTest::keyClick(cadru, Qt::Key_F1);
        QTRY_VERIFY(!nav_->inTranzitie());
        QVERIFY(QApplication::focusWidget());
        QVERIFY(!cadru->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QCOMPARE(nav_->numarRute(), 2);
        // Asked for directly while open: completes at once, nothing more opens.
        auto r = urmareste(arataScurtaturi(cadru));
        QVERIFY(r->gata);
        QCOMPARE(nav_->numarRute(), 2);
        nav_->pop();
        QTRY_COMPARE(nav_->numarRute(), 1);
        CadruPC::legaturi() = {};
    }
};

QTEST_MAIN(TestScurtaturiPC)
#include "test_scurtaturi_pc.moc"
