// The dialog window for phone-layout screens: its size for each content area, the card's place
// and title bar, a screen's sub-pages inside the card, the value the screen closes with, the
// ways of closing it with none, windows stacked on the root navigator, the app lock closing
// them, and the main frame's shortcuts while one is open.
#include "desktop/fereastra_pc.h"

#include "desktop/pagini_pc.h"
#include "desktop/radacina_pc.h"
#include "falsuri.h"
#include "montaj_cadru.h"
#include "nucleu/setari.h"
#include "ui/blocuri.h"
#include "urmarire.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// A phone screen: a page with a field, from which the test pushes and closes.
ui::Pagina* ecran(const QString& titlu = QStringLiteral("Ecran"))
{
    auto* p = new ui::Pagina(titlu);
    auto* camp = new QLineEdit;
    camp->setObjectName(QStringLiteral("camp"));
    p->adauga(camp);
    return p;
}

// The route layer of the dialog that holds `w`: the widget right under the root navigator.
QWidget* stratDe(QWidget* w)
{
    while (w && !qobject_cast<ui::Navigator*>(w->parentWidget()))
        w = w->parentWidget();
    return w;
}

QRect in(const QWidget* w, const QWidget* fata) { return QRect(w->mapTo(fata, QPoint()), w->size()); }

// Runs the navigator's transition to its end.
bool termina(ui::Navigator* nav)
{
    return QTest::qWaitFor([nav] { return !nav->inTranzitie(); }, 5000);
}

} // namespace

class TestFereastraPC : public QObject {
    Q_OBJECT

    std::unique_ptr<MontajCadru> m_;

    MontajCadru& montaj(QSize marime = QSize(1360, 860))
    {
        m_ = std::make_unique<MontajCadru>(marime);
        if (!m_->arata())
            qFatal("the window was not shown");
        return *m_;
    }
    // The window on top of the root navigator.
    FereastraPC* sus() const { return qobject_cast<FereastraPC*>(m_->nav->paginaSus()); }

    template<class T = QVariant>
    std::shared_ptr<Rezultat<std::optional<T>>> deschide(QWidget* context, QWidget* e, const QString& titlu = QStringLiteral("Fereastră"),
                                                         int latime = 560)
    {
        auto r = urmareste(fereastraPC<T>(context, e, titlu, latime));
        if (!termina(m_->nav))
            qFatal("the window did not open");
        return r;
    }

    void tasta(Qt::Key k, Qt::KeyboardModifiers mod = {})
    {
        QWidget* f = QApplication::focusWidget();
        QVERIFY(f);
        QTest::keyClick(f, k, mod);
    }

private Q_SLOTS:
    void initTestCase() { Setari::seteaza(QStringLiteral("ui/miscare_redusa"), QStringLiteral("1")); }

    void init()
    {
        NavPC::reseteaza();
        CadruPC::legaturi() = {};
        folosesteFereastraPC(nullptr);
    }
    void cleanup()
    {
        m_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void marime_data()
    {
        QTest::addColumn<QSize>("continut");
        QTest::addColumn<int>("latime");
        QTest::addColumn<QSize>("asteptat");
        QTest::newRow("1360 × 860, fără lățime") << QSize(1360, 860) << 560 << QSize(560, 812);
        QTest::newRow("lățimea 300") << QSize(1360, 860) << 300 << QSize(380, 812);
        QTest::newRow("lățimea hărții, 1000") << QSize(1360, 860) << 1000 << QSize(1000, 812);
        QTest::newRow("lățime peste W − 48") << QSize(1360, 860) << 2000 << QSize(1312, 812);
        QTest::newRow("fereastră înaltă") << QSize(1920, 1200) << 560 << QSize(560, 860);
        QTest::newRow("fereastra minimă") << QSize(1100, 680) << 1000 << QSize(1000, 632);
        QTest::newRow("400 × 300, sub minim") << QSize(400, 300) << 560 << QSize(380, 420);
        QTest::newRow("nimic") << QSize(0, 0) << 560 << QSize(380, 420);
    }
    // The pure size, and the card as the window shows it: centred, 24 from the edges at most.
    void marime()
    {
        QFETCH(QSize, continut);
        QFETCH(int, latime);
        QFETCH(QSize, asteptat);
        QCOMPARE(marimeFereastraPC(continut, latime), asteptat);
        if (continut.width() < 1100)
            return; // below the window's minimum: checked by `fereastraMica`
        MontajCadru& m = montaj(continut);
        auto r = deschide(m.cadru, ecran(), QStringLiteral("Fereastră"), latime);
        FereastraPC* f = sus();
        QVERIFY(f);
        QCOMPARE(f->size(), asteptat);
        const QRect loc = in(f, m.nav);
        QCOMPARE(loc.center(), m.nav->rect().center());
        QVERIFY(m.nav->rect().adjusted(24, 24, -24, -24).contains(loc));
        // The title bar over the body; the body fills the rest.
        QCOMPARE(f->titlu()->parentWidget()->height(), FereastraPC::inaltimeBara);
        QCOMPARE(f->navigator()->height(), asteptat.height() - FereastraPC::inaltimeBara);
        QCOMPARE(f->navigator()->width(), asteptat.width());
        // The card's corners are cut: the mask leaves the corner pixel out, keeps the middle.
        QVERIFY(!f->mask().contains(QPoint(0, 0)));
        QVERIFY(!f->mask().contains(QPoint(f->width() - 1, f->height() - 1)));
        QVERIFY(f->mask().contains(QPoint(f->width() / 2, 0)));
        QVERIFY(f->mask().contains(f->rect().center()));
        QCOMPARE(f->butonInchide()->toolTip(), QStringLiteral("Închide (Esc)"));
        QCOMPARE(f->butonInchide()->size(), QSize(34, 34));
    }

    // A content area below the window's minimum size (a tiling window manager): the window
    // opens, shows what fits and closes normally.
    void fereastraMica()
    {
        MontajCadru& m = montaj(QSize(400, 300));
        auto r = deschide(m.cadru, ecran());
        FereastraPC* f = sus();
        QVERIFY(f);
        QCOMPARE(f->size(), QSize(380, 420));
        QVERIFY(ui::Navigator::inchide(f));
        QTRY_VERIFY(r->gata);
        QVERIFY(!r->valoare);
    }

    // A later resize of the program's window leaves an open window's size as it was.
    void marimeOData()
    {
        MontajCadru& m = montaj();
        auto r = deschide(m.cadru, ecran());
        QCOMPARE(sus()->size(), QSize(560, 812));
        m.fereastra.resize(1600, 1000);
        QTRY_COMPARE(m.nav->size(), QSize(1600, 1000));
        QCOMPARE(sus()->size(), QSize(560, 812));
        QCOMPARE(in(sus(), m.nav).center(), m.nav->rect().center());
    }

    void titluLung()
    {
        MontajCadru& m = montaj();
        const QString titlu = QStringLiteral("Configurare detecție pentru camera de la intrarea principală ").repeated(6);
        auto r = deschide(m.cadru, ecran(), titlu);
        FereastraPC* f = sus();
        EtichetaTaiata* t = f->titlu();
        QCOMPARE(t->text(), titlu);
        const QString afisat = t->textAfisat();
        QVERIFY(afisat.endsWith(QChar(0x2026)));
        QVERIFY(afisat.size() < titlu.size());
        QVERIFY(t->fontMetrics().horizontalAdvance(afisat) <= t->width());
        // One line, left of the close button, 14 from the card's left edge.
        QCOMPARE(t->height(), t->fontMetrics().height());
        QCOMPARE(in(t, f).left(), 14);
        QVERIFY(in(t, f).right() < in(f->butonInchide(), f).left());
        QVERIFY(in(f->butonInchide(), f).right() < f->width());
        // A short title is shown whole.
        auto r2 = deschide(f->ecran(), ecran(), QStringLiteral("Rapoarte"));
        QCOMPARE(sus()->titlu()->textAfisat(), QStringLiteral("Rapoarte"));
    }

    // The screen's own pages open inside the card; the frame's page behind does not change.
    void subPagina()
    {
        MontajCadru& m = montaj();
        NavPC::pagina().seteaza(PaginiPC::cereri);
        const QPointer<QWidget> paginaCadru = m.cadru->pagina();
        auto r = deschide(m.cadru, ecran());
        FereastraPC* f = sus();
        ui::Pagina* e = qobject_cast<ui::Pagina*>(f->ecran());
        QVERIFY(e);
        QVERIFY(!e->inapoi()->isVisible()); // the screen is the first page: nothing to go back to
        QCOMPARE(ui::Navigator::alLui(e), f->navigator());

        QPointer<ui::Pagina> sub = ecran(QStringLiteral("Detalii"));
        auto rs = urmareste(ui::Navigator::alLui(e)->push(ui::rutaPagina(sub)));
        QVERIFY(termina(f->navigator()));
        QCOMPARE(f->navigator()->numarRute(), 2);
        QVERIFY(sub->isVisible());
        QVERIFY(sub->inapoi()->isVisible());
        QVERIFY(QRect(QPoint(), f->size()).contains(in(sub, f)));
        QCOMPARE(in(sub, f).top(), FereastraPC::inaltimeBara);
        // Behind: one window on the root, the same page of the frame.
        QCOMPARE(m.nav->numarRute(), 2);
        QCOMPARE(m.cadru->pagina(), paginaCadru.data());
        QCOMPARE(m.cadru->indexPagina(), PaginiPC::cereri);
        QVERIFY(paginaCadru->isVisible());

        // A sub-page closes with its value to the screen that pushed it; the window stays.
        QVERIFY(ui::Navigator::inchide(sub, 7));
        QVERIFY(termina(f->navigator()));
        QTRY_VERIFY(rs->gata);
        QCOMPARE(rs->valoare, QVariant(7));
        QCOMPARE(m.nav->numarRute(), 2);
        QVERIFY(!r->gata);

        // Escape on a sub-page goes back one page; on the screen it closes the window.
        sub = ecran(QStringLiteral("Detalii"));
        (void)ui::Navigator::alLui(e)->push(ui::rutaPagina(sub));
        QVERIFY(termina(f->navigator()));
        sub->findChild<QLineEdit*>()->setFocus();
        tasta(Qt::Key_Escape);
        QVERIFY(termina(f->navigator()));
        QCOMPARE(f->navigator()->numarRute(), 1);
        QCOMPARE(m.nav->numarRute(), 2);
        QVERIFY(f->isAncestorOf(QApplication::focusWidget()));
        tasta(Qt::Key_Escape);
        QCOMPARE(m.nav->numarRute(), 1);
        QTRY_VERIFY(r->gata);
        QVERIFY(!r->valoare);
        QCOMPARE(m.cadru->pagina(), paginaCadru.data());
    }

    // The screen closes its window with a value; the caller gets it, of its own type only.
    void valoare()
    {
        MontajCadru& m = montaj();
        auto r = deschide<int>(m.cadru, ecran());
        FereastraPC* f = sus();
        QPointer<QWidget> e = f->ecran();
        QVERIFY(ui::Navigator::inchide(e, 42));
        // The screen stays in its window while the window goes.
        QCOMPARE(m.nav->numarRute(), 1);
        QTRY_VERIFY(r->gata);
        QCOMPARE(r->valoare, std::optional<int>(42));

        auto r2 = deschide<int>(m.cadru, ecran());
        QVERIFY(ui::Navigator::inchide(sus()->ecran(), QStringLiteral("text")));
        QTRY_VERIFY(r2->gata);
        QVERIFY(!r2->valoare);
        QTRY_VERIFY(!e);
    }

    void faraValoare_data()
    {
        QTest::addColumn<QString>("cum");
        QTest::newRow("butonul de închidere") << QStringLiteral("buton");
        QTest::newRow("clic lângă card") << QStringLiteral("bariera");
        QTest::newRow("Esc") << QStringLiteral("esc");
    }
    void faraValoare()
    {
        QFETCH(QString, cum);
        MontajCadru& m = montaj();
        auto r = deschide<int>(m.cadru, ecran());
        FereastraPC* f = sus();
        QPointer<QWidget> e = f->ecran();
        if (cum == u"buton") {
            QTest::mouseClick(f->butonInchide(), Qt::LeftButton);
        } else if (cum == u"bariera") {
            // A click on the card itself does nothing; beside it, it closes.
            QWidget* strat = stratDe(f);
            QTest::mouseClick(strat, Qt::LeftButton, {}, in(f, strat).center());
            QCOMPARE(m.nav->numarRute(), 2);
            QTest::mouseClick(strat, Qt::LeftButton, {}, QPoint(10, 10));
        } else {
            QVERIFY(f->isAncestorOf(QApplication::focusWidget()));
            tasta(Qt::Key_Escape);
        }
        QCOMPARE(m.nav->numarRute(), 1);
        QTRY_VERIFY(r->gata);
        QVERIFY(!r->valoare);
        QTRY_VERIFY(!e); // the screen goes with its window
    }

    // A window opened from a screen inside a window stacks above it, on the root navigator;
    // Escape closes the top one only.
    void stivuire()
    {
        MontajCadru& m = montaj();
        auto r1 = deschide<int>(m.cadru, ecran(QStringLiteral("Unu")));
        FereastraPC* f1 = sus();
        QLineEdit* camp1 = f1->ecran()->findChild<QLineEdit*>();
        auto r2 = deschide<int>(camp1, ecran(QStringLiteral("Doi")), QStringLiteral("A doua"));
        FereastraPC* f2 = sus();
        QVERIFY(f2 != f1);
        QCOMPARE(m.nav->numarRute(), 3);
        QCOMPARE(ui::Navigator::radacina(f2), m.nav);
        QVERIFY(!f1->isAncestorOf(f2));
        // The keyboard's first stop is in the screen, before the close button.
        QVERIFY(f2->ecran()->isAncestorOf(QApplication::focusWidget()));

        tasta(Qt::Key_Escape);
        QCOMPARE(m.nav->numarRute(), 2);
        QTRY_VERIFY(r2->gata);
        QVERIFY(!r2->valoare);
        QVERIFY(!r1->gata);
        QCOMPARE(sus(), f1);
        QVERIFY(f1->isAncestorOf(QApplication::focusWidget()));

        tasta(Qt::Key_Escape);
        QCOMPARE(m.nav->numarRute(), 1);
        QTRY_VERIFY(r1->gata);
    }

    // The app lock closes every window before the lock screen shows.
    void blocareaLeInchide()
    {
        const AplicatiePC::Ecrane ecrane {
            .autentificare = [](AppState&) -> QWidget* { return new QLabel(QStringLiteral("login")); },
            .legal = {},
            .cadru = [](AppState&) -> QWidget* { return new QLabel(QStringLiteral("cadru")); },
        };
        CeasTest ceas;
        AplicatiePC app(nullptr, &ceas, ecrane);
        app.resize(1360, 860);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        ui::Navigator* nav = app.navigator();
        QCOMPARE(navCheie(), nav);
        auto r1 = urmareste(fereastraPC<int>(app.ecran(), ecran(QStringLiteral("Unu")), QStringLiteral("Unu")));
        QVERIFY(termina(nav));
        auto* f1 = qobject_cast<FereastraPC*>(nav->paginaSus());
        QVERIFY(f1);
        QPointer<ui::Pagina> sub = ecran(QStringLiteral("Detalii"));
        (void)f1->navigator()->push(ui::rutaPagina(sub), false);
        auto r2 = urmareste(fereastraPC<int>(sub, ecran(QStringLiteral("Doi")), QStringLiteral("Doi")));
        QVERIFY(termina(nav));
        QCOMPARE(nav->numarRute(), 3);

        app.stare().blocheaza();
        QCOMPARE(nav->numarRute(), 1);
        QTRY_VERIFY(r1->gata && r2->gata);
        QVERIFY(!r1->valoare);
        QVERIFY(!r2->valoare);
        QTRY_VERIFY(!sub);
    }

    // While a window is open the keyboard stays in it: F1, F11 and Ctrl+1 … 4 do nothing.
    void scurtaturileCadruluiTac()
    {
        FereastraFalsa wm;
        folosesteFereastraPC(&wm);
        int ajutor = 0;
        CadruPC::legaturi().arataScurtaturi = [&ajutor](QWidget*) { ++ajutor; };
        MontajCadru& m = montaj();
        auto r = deschide(m.cadru, ecran());
        FereastraPC* f = sus();
        f->ecran()->findChild<QLineEdit*>()->setFocus();
        tasta(Qt::Key_F1);
        tasta(Qt::Key_F11);
        tasta(Qt::Key_2, Qt::ControlModifier);
        f->butonInchide()->setFocus();
        tasta(Qt::Key_F1);
        tasta(Qt::Key_4, Qt::ControlModifier);
        QCOMPARE(ajutor, 0);
        QVERIFY(!wm.full);
        QCOMPARE(m.cadru->indexPagina(), 0);
        QCOMPARE(m.nav->numarRute(), 2);
        // Focus moved to the frame behind goes back into the window.
        m.cadru->setFocus();
        QVERIFY(f->isAncestorOf(QApplication::focusWidget()));
        tasta(Qt::Key_F1);
        QCOMPARE(ajutor, 0);

        // Once it is closed the frame takes the keys again.
        tasta(Qt::Key_Escape);
        QTRY_VERIFY(r->gata);
        QTRY_VERIFY(m.cadru->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == m.cadru);
        tasta(Qt::Key_F1);
        QCOMPARE(ajutor, 1);
    }

    // Without a navigator to show it on, the window completes empty at once and the screen goes.
    void faraNavigator()
    {
        QPointer<QWidget> e = ecran();
        QWidget singur;
        auto r = urmareste(fereastraPC<int>(&singur, e, QStringLiteral("Nicăieri")));
        QVERIFY(r->gata);
        QVERIFY(!r->valoare);
        QVERIFY(!e);
    }
};

QTEST_MAIN(TestFereastraPC)
#include "test_fereastra_pc.moc"
