// The welcome tour: once by itself and always when forced, the store written before it shows,
// a context gone meanwhile, the two wordings, the pages and their buttons, the dots, a mouse
// drag between pages, a barrier that does not close it; and a picture of its third page
// (captura_tur.png in the build folder).
#include "ecrane/tur/tur.h"

#include "nucleu/setari.h"
#include "nucleu/store.h"
#include "stocare_secret.h"
#include "ui/navigator.h"
#include "ui/theme.h"
#include "urmarire.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

// Drives the tour through a real window: a navigator holds one plain page, the tour is started on
// that page, and a watcher's `gata` tells when it has ended. The window, the navigator and the
// secret service are made anew for each test, with the store pointed at a new path, so nothing
// seen in one test counts in the next. The number of routes is the main evidence: one is the plain
// page alone, two means the dialog is on top. Tests that open the dialog also end it through its
// own buttons and then wait for the watcher.
class TestTur : public QObject {
    Q_OBJECT

    QTemporaryDir dosar_;
    // Raised before use, so the first init works in s1/stocare.bin, the second in s2/stocare.bin.
    // Qt Test calls init for each data row too, so rows don't share a store either.
    int numar_ = 0;
    // Owned here, while Store gets only the bare pointer; it has to stay alive as long as a test
    // reads or writes the store.
    std::unique_ptr<platforma::StocareSecretLinux> serviciu_;
    std::unique_ptr<QWidget> fereastra_;
    // Belongs to fereastra_ through its layout, so it is valid only from init until cleanup
    // deletes the window.
    ui::Navigator* nav_ = nullptr;
    // A QPointer because contextDisparut deletes the page itself; it then turns null instead of
    // dangling.
    QPointer<QWidget> pagina_;

    // Turns the asynchronous read into a plain call by running the event loop until the answer
    // comes, for 10 seconds at most. The wait's outcome isn't reported, so the caller's comparison
    // is what fails after a timeout.
    QString citeste()
    {
        auto r = urmareste(Store::_get(QStringLiteral("tur_vazut")));
        QTest::qWaitFor([&r] { return r->gata; }, 10000);
        return r->valoare;
    }
    // Waits for the dialog's route and for the end of its transition, so clicks and sizes are
    // tested on a settled page. Gives null on a timeout or when the top page is something else,
    // hence the QVERIFY after each call.
    Tur_* turDeschis()
    {
        ui::Navigator* n = nav_;
        if (!QTest::qWaitFor([n] { return n->numarRute() == 2 && !n->inTranzitie(); }, 10000))
            return nullptr;
        return qobject_cast<Tur_*>(n->rutaSus()->pagina());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dosar_.isValid());
        Setari::seteaza(QStringLiteral("ui/miscare_redusa"), QStringLiteral("1"));
    }
    void init()
    {
        serviciu_ = std::make_unique<platforma::StocareSecretLinux>();
        Store::configureaza(serviciu_.get(), dosar_.filePath(QStringLiteral("s%1/stocare.bin").arg(++numar_)));
        fereastra_ = std::make_unique<QWidget>();
        fereastra_->resize(900, 700);
        ui::buildTheme().aplica(fereastra_.get());
        auto* l = new QVBoxLayout(fereastra_.get());
        l->setContentsMargins(0, 0, 0, 0);
        nav_ = new ui::Navigator;
        l->addWidget(nav_);
        nav_->seteazaPrincipal();
        pagina_ = new QWidget;
        auto prima = nav_->push(ui::rutaPagina(pagina_), false);
        Q_UNUSED(prima);
        fereastra_->show();
        // Visibility checks such as butonSari()->isVisible() hold only when the whole chain of
        // parents is shown.
        QVERIFY(QTest::qWaitForWindowExposed(fereastra_.get()));
    }
    void cleanup()
    {
        fereastra_.reset();
        // Objects released with deleteLater would otherwise live on into the next test, which has
        // another store and window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Seen or not, automatic or forced: whether the dialog shows, and the store after it.
    void odata_data()
    {
        QTest::addColumn<QString>("vazut");
        QTest::addColumn<bool>("fortat");
        QTest::addColumn<bool>("arata");
        QTest::newRow("nevăzut, automat") << "" << false << true;
        QTest::newRow("văzut, automat") << "1" << false << false;
        QTest::newRow("văzut, forțat") << "1" << true << true;
        // Only "1" counts as seen: with "0" the dialog still shows, and the store ends up as "1".
        QTest::newRow("altă valoare, automat") << "0" << false << true;
    }
    void odata()
    {
        QFETCH(QString, vazut);
        QFETCH(bool, fortat);
        QFETCH(bool, arata);
        // The empty value stands for a key never written, so the new store is left untouched.
        if (!vazut.isEmpty()) {
            auto s = urmareste(Store::_set(QStringLiteral("tur_vazut"), vazut));
            QVERIFY(QTest::qWaitFor([&s] { return s->gata; }, 10000));
        }
        auto r = urmareste(arataTurul(pagina_, fortat, true));
        if (!arata) {
            QVERIFY(QTest::qWaitFor([&r] { return r->gata; }, 10000));
            QCOMPARE(nav_->numarRute(), 1);
        } else {
            Tur_* t = turDeschis();
            QVERIFY(t);
            // Written before the dialog shows.
            QCOMPARE(citeste(), QStringLiteral("1"));
            // The call stays pending while the dialog is open; the button below is what completes
            // it.
            QVERIFY(!r->gata);
            t->butonSari()->click();
            QVERIFY(QTest::qWaitFor([&r] { return r->gata; }, 10000));
        }
        QCOMPARE(citeste(), QStringLiteral("1"));
    }

    // A context gone by the time the store has been written: nothing shows, the tour counts
    // as seen.
    void contextDisparut()
    {
        auto r = urmareste(arataTurul(pagina_, false, true));
        QVERIFY(!r->gata); // waiting for the store
        nav_->inchideTotPestePrima(false);
        // Another page goes on top first, so the navigator still has one to show once the tour's
        // own page is deleted.
        auto* altul = new QWidget;
        auto a = nav_->push(ui::rutaPagina(altul), false);
        Q_UNUSED(a);
        delete pagina_.data();
        QVERIFY(QTest::qWaitFor([&r] { return r->gata; }, 10000));
        QVERIFY(!fereastra_->findChild<Tur_*>());
        QCOMPARE(citeste(), QStringLiteral("1"));
    }

    void formulari_data()
    {
        QTest::addColumn<bool>("pc");
        QTest::addColumn<QString>("zadeda");
        QTest::addColumn<QString>("activitate");
        QTest::newRow("mouse") << true
                               << "Dă clic pe o cameră ca să vezi ce se întâmplă acum. Sub imagine e bara zilei: dai clic pe o "
                                  "oră și vezi ce s-a întâmplat atunci. „Live” te aduce înapoi. Butonul de redare de lângă o "
                                  "categorie pornește toate camerele ei."
                               << "Tot ce au văzut camerele: persoane, vehicule, alarme. Primești notificare la o detecție; dă "
                                  "clic pe notificarea ca să vezi clipul momentului. Tot aici cauți o mașină după număr.";
        QTest::newRow("atingere") << false
                                  << "Atinge o cameră ca să vezi ce se întâmplă acum. Sub imagine e bara zilei: atingi pe o oră "
                                     "și vezi ce s-a întâmplat atunci. „Live” te aduce înapoi. Butonul de redare de lângă o "
                                     "categorie pornește toate camerele ei."
                                  << "Tot ce au văzut camerele: persoane, vehicule, alarme. Primești notificare la o detecție; "
                                     "atinge notificarea ca să vezi clipul momentului. Tot aici cauți o mașină după număr.";
    }
    // The wording on the pages of the dialog, and the walk through them with the main button.
    void formulari()
    {
        QFETCH(bool, pc);
        QFETCH(QString, zadeda);
        QFETCH(QString, activitate);
        auto r = urmareste(arataTurul(pagina_, true, pc));
        Tur_* t = turDeschis();
        QVERIFY(t);
        // The dialog must get its full preferred size in the 900x700 window, not a squeezed one.
        QCOMPARE(t->size(), t->sizeHint());
        QStringList texte;
        // findChildren follows the order in which children were added, so index 2 is the third
        // page and index 3 the fourth.
        for (QLabel* l : t->findChildren<QLabel*>(QStringLiteral("textTur")))
            texte << l->text();
        QCOMPARE(texte.size(), 5);
        QCOMPARE(texte[2], zadeda);
        QCOMPARE(texte[3], activitate);
        const QStringList titluri {"Bine ai venit în Ostrel", "Acasă", "Zadeda: live și înregistrări", "Activitate", "Cont"};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(t->pagina(), i);
            QCOMPARE(t->findChildren<QLabel*>(QStringLiteral("titluTur"))[i]->text(), titluri[i]);
            QCOMPARE(t->butonSari()->isVisible(), i < 4);
            QCOMPARE(t->butonPrincipal()->text(), i < 4 ? QStringLiteral("Mai departe") : QStringLiteral("Am înțeles"));
            if (i < 4) {
                t->butonPrincipal()->click();
                // The position arrives later than the click: after the first press it has to reach
                // 1.0 before the next round checks page 1.
                QTRY_COMPARE(t->pozitie(), qreal(i + 1));
            }
        }
        t->butonPrincipal()->click();
        QVERIFY(QTest::qWaitFor([&r] { return r->gata; }, 10000));
    }

    // A mouse drag between pages; a short one falls back; the barrier does not close it.
    void tragereSiBariera()
    {
        auto r = urmareste(arataTurul(pagina_, true, true));
        Tur_* t = turDeschis();
        QVERIFY(t);
        QWidget* pagini = t->findChild<QWidget*>(QStringLiteral("paginiTur"));
        const int w = pagini->width(), y = pagini->height() / 2;
        // Presses, moves in five equal steps and releases at mid-height. From 40 to 60 the moves
        // land on 44, 48, 52, 56 and 60, each with the left button reported as held.
        auto trage = [pagini, y](int de, int la) {
            QTest::mousePress(pagini, Qt::LeftButton, {}, QPoint(de, y));
            for (int k = 1; k <= 5; ++k) {
                QMouseEvent m(QEvent::MouseMove, QPointF(de + (la - de) * k / 5, y), pagini->mapToGlobal(QPointF(de + (la - de) * k / 5, y)),
                              Qt::NoButton, Qt::LeftButton, {});
                QCoreApplication::sendEvent(pagini, &m);
            }
            QTest::mouseRelease(pagini, Qt::LeftButton, {}, QPoint(la, y));
        };
        // The page number changes at the release, so it is compared at once; the position follows
        // and is waited for.
        trage(w - 20, 40);
        QCOMPARE(t->pagina(), 1);
        QTRY_COMPARE(t->pozitie(), 1.0);
        trage(40, 60); // too short
        QCOMPARE(t->pagina(), 1);
        trage(20, w - 20);
        QCOMPARE(t->pagina(), 0);
        QTRY_COMPARE(t->pozitie(), 0.0);
        // The barrier, beside the dialog, leaves it open.
        QTest::mouseClick(nav_->childAt(3, 3), Qt::LeftButton, {}, nav_->childAt(3, 3)->mapFrom(nav_, QPoint(3, 3)));
        // Staying open gives no signal to wait for, so a fixed pause leaves time for a wrong close
        // to show.
        QTest::qWait(300);
        QVERIFY(!r->gata);
        QCOMPARE(nav_->numarRute(), 2);
        t->butonSari()->click();
        QVERIFY(QTest::qWaitFor([&r] { return r->gata; }, 10000));
    }

    void captura()
    {
        // On another platform this fails rather than skips.
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs the test run's X display");
        auto r = urmareste(arataTurul(pagina_, true, true));
        Tur_* t = turDeschis();
        QVERIFY(t);
        // Pages count from 0, so 2 is the third.
        t->mergiLa(2, false);
        QTest::qWait(300);
        QVERIFY(fereastra_->grab().save(QStringLiteral(OSTREL_BUILD_DIR "/captura_tur.png")));
        t->butonSari()->click();
        QVERIFY(QTest::qWaitFor([&r] { return r->gata; }, 10000));
    }
};

QTEST_MAIN(TestTur)
#include "test_tur.moc"
