// The main frame: pages by menu, shortcut and navigation bus, the stand-ins' requests, the
// routing of tapped notifications, full screen, the delayed tasks, the unread badge and the
// side menu's pill.
#include "desktop/cadru_pc.h"
#include "ceas_test.h"
#include "desktop/meniu_pc.h"
#include "desktop/pagini_pc.h"
#include "servicii.h"
#include "nucleu/state.h"
#include "ui/focus.h"
#include "ui/navigator.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <stdexcept>

namespace {

// A window manager that only keeps the full-screen flag, or throws on every call.
class FereastraFalsa final : public platforma::Fereastra {
public:
    // The full-screen state that the code under test reads back and switches.
    bool plin = false;
    // Makes the two full-screen calls throw, as a window manager that does not answer would; the
    // other calls are not affected.
    bool arunca = false;
    // Counts the requests that got through. A call that throws leaves before the count, so failed
    // attempts do not show here.
    int setari = 0;
    bool disponibil() const override { return true; }
    QWidget* fereastra() const override { return nullptr; }
    // Reports ready at once, inside the call, so nothing has to wait for a real window.
    void pregateste(const Optiuni&, std::function<void()> gata) override { gata(); }
    QRectF limite() const override { return {}; }
    void seteazaLimite(const QRectF&) override {}
    void seteazaMarimeMinima(QSize) override {}
    bool maximizata() const override { return false; }
    void maximizeaza() override {}
    void demaximizeaza() override {}
    bool ecranComplet() const override
    {
        if (arunca)
            throw std::runtime_error("gestionarul ferestrei nu răspunde");
        return plin;
    }
    void seteazaEcranComplet(bool da) override
    {
        // Throws before anything is changed: both the flag and the count keep their values.
        if (arunca)
            throw std::runtime_error("gestionarul ferestrei nu răspunde");
        ++setari;
        plin = da;
    }
    bool minimizata() const override { return false; }
    void minimizeaza() override {}
    void restaureaza() override {}
    bool vizibila() const override { return true; }
    void arata() override {}
    void ascunde() override {}
    void focalizeaza() override {}
    void seteazaPrevenireInchidere(bool) override {}
    bool prevenireInchidere() const override { return false; }
    void inchide() override {}
    // Hands out a fixed number and drops the listener, so no window event ever comes from this
    // fake.
    int asculta(std::function<void(Eveniment)>) override { return 1; }
    void nuMaiAsculta(int) override {}
};

// deleteLater() posts an event that a plain processEvents() in a test leaves in the queue. Sending
// it by hand makes replaced pages really go, so a QPointer to them turns null.
void curataAmanate() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

// Each test gets a new session from `init` and builds its frame by calling `cadru()`, after it has
// set the links, pages and navigation values that the frame should find. The test clock is shared
// and moves only when a test advances it.
class TestCadruPC : public QObject {
    Q_OBJECT

    CeasTest ceas_;
    // Declared before the frame, which holds on to it, so the members are destroyed in the right
    // order: the frame first.
    std::unique_ptr<AppState> stare_;
    std::unique_ptr<CadruPC> cadru_;

    CadruPC& cadru(QSize marime = QSize(1360, 860))
    {
        // On a second call the new frame is built before the old one is destroyed, so for a moment
        // both exist.
        cadru_ = std::make_unique<CadruPC>(*stare_, nullptr, &ceas_);
        cadru_->resize(marime);
        cadru_->show();
        // This helper returns a frame, so QVERIFY, which returns nothing, cannot be used in it.
        if (!QTest::qWaitForWindowExposed(cadru_.get()))
            qFatal("the frame was not shown");
        QCoreApplication::processEvents(); // the menu's first measurement
        return *cadru_;
    }

    // Clicks the middle of a menu entry. Works on the current frame, so `cadru()` has to come
    // first.
    void clic(int intrare)
    {
        ElementMeniuPC* e = cadru_->meniu()->element(intrare);
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() / 2, e->height() / 2));
    }

    // Gives null when the page shown is of another type, so tests can check the kind of page and
    // reach its own methods in one step.
    template <class T> T* paginaCa() { return qobject_cast<T*>(cadru_->pagina()); }

private Q_SLOTS:
    // The bus, the notifications, the links and the page table are static. They are put back
    // before every data row, because a leftover request or replaced page would be picked up by the
    // next frame.
    void init()
    {
        NavPC::reseteaza();
        // A notification left here would be handled by the next frame as soon as it is built.
        NotificariPC::deschide().seteaza(std::nullopt);
        NotificariPC::necitite().seteaza(0);
        CadruPC::legaturi() = {};
        PaginiPC::evenimenteCerute().clear();
        for (int i = 0; i < PaginiPC::numar; ++i)
            PaginiPC::inlocuieste(i, {});
        folosesteFereastraPC(nullptr);
        stare_ = std::make_unique<AppState>(&ceas_);
    }

    // The order matters: the frame goes first, then the pages it left for deferred deletion, and
    // last the session that they were built on.
    void cleanup()
    {
        cadru_.reset();
        curataAmanate();
        stare_.reset();
    }

    void paginiDinMeniu_data()
    {
        QTest::addColumn<int>("intrare");
        // One row for each page in the table, so a page added there is tested as well.
        for (int i = 0; i < PaginiPC::numar; ++i)
            QTest::newRow(qPrintable(PaginiPC::eticheta(i))) << i;
    }
    void paginiDinMeniu()
    {
        QFETCH(int, intrare);
        cadru();
        QCOMPARE(cadru_->indexPagina(), 0);
        // Turns null when the page is deleted, where a plain pointer would keep an address that a
        // new page might get again.
        QPointer<QWidget> vechi = cadru_->pagina();
        clic(intrare);
        QCOMPARE(NavPC::pagina().valoare(), intrare);
        QCOMPARE(cadru_->indexPagina(), intrare);
        QCOMPARE(cadru_->meniu()->selectat(), intrare);
        auto* p = paginaCa<PaginaProvizoriePC>();
        QVERIFY(p);
        QCOMPARE(p->titlu(), PaginiPC::eticheta(intrare));
        // Replaced pages are deleted later, not at once, so the deletion is forced before looking.
        // Row 0 clicks the page already open and must keep it.
        curataAmanate();
        // A new page replaces the old one, which is gone; the same page stays as it was.
        QCOMPARE(vechi.isNull(), intrare != 0);
    }

    // Rows where `start` equals `asteptat` mean that the key does nothing. "Ctrl+1" starts from
    // page 5, because from page 0 its effect could not be seen. The last rows show that the
    // modifiers must match exactly: an extra Shift, Alt or keypad flag is enough to ignore the
    // key.
    void scurtaturi_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("tasta");
        QTest::addColumn<int>("modificatori");
        QTest::addColumn<int>("asteptat");
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("Ctrl+1") << 5 << int(Qt::Key_1) << ctrl << 0;
        QTest::newRow("Ctrl+2") << 0 << int(Qt::Key_2) << ctrl << 1;
        QTest::newRow("Ctrl+3") << 0 << int(Qt::Key_3) << ctrl << 2;
        QTest::newRow("Ctrl+4") << 0 << int(Qt::Key_4) << ctrl << 3;
        QTest::newRow("Ctrl+5 nothing") << 0 << int(Qt::Key_5) << ctrl << 0;
        QTest::newRow("Ctrl+Shift+2 nothing") << 0 << int(Qt::Key_2) << int(ctrl | Qt::ShiftModifier) << 0;
        QTest::newRow("Ctrl+Alt+2 nothing") << 0 << int(Qt::Key_2) << int(ctrl | Qt::AltModifier) << 0;
        QTest::newRow("2 alone nothing") << 0 << int(Qt::Key_2) << 0 << 0;
        QTest::newRow("keypad Ctrl+2 nothing") << 0 << int(Qt::Key_2) << int(ctrl | Qt::KeypadModifier) << 0;
    }
    void scurtaturi()
    {
        QFETCH(int, start);
        QFETCH(int, tasta);
        QFETCH(int, modificatori);
        QFETCH(int, asteptat);
        // Set before the frame exists, so the frame has to open directly on this page.
        NavPC::pagina().seteaza(start);
        cadru();
        QVERIFY(cadru_->hasFocus()); // the frame takes the focus when first shown
        QTest::keyClick(cadru_.get(), Qt::Key(tasta), Qt::KeyboardModifiers(modificatori));
        QCOMPARE(cadru_->indexPagina(), start == asteptat ? start : asteptat);
        // A key that does nothing must not touch the navigation value either.
        if (start == asteptat)
            QCOMPARE(NavPC::pagina().valoare(), start);
    }

    void scurtaturaCuRepetare()
    {
        cadru();
        NavPC::pagina().seteaza(3);
        // Guarded: a page rebuilt in between would be gone, not compared by its old address.
        const QPointer<QWidget> pagina = cadru_->pagina();
        // Counts the changes announced on the bus: setting the value it already has must not be
        // announced.
        QSignalSpy schimbari(&NavPC::pagina(), &NotificatorValoare::schimbat);
        // Ctrl+4 on "Activitate", held down: nothing changes and nothing is rebuilt.
        QTest::keyPress(cadru_.get(), Qt::Key_4, Qt::ControlModifier);
        // The last argument marks the event as auto-repeat, which QTest::keyPress does not do by
        // itself.
        QKeyEvent repetare(QEvent::KeyPress, Qt::Key_4, Qt::ControlModifier, QString(), true);
        QCoreApplication::sendEvent(cadru_.get(), &repetare);
        QCOMPARE(schimbari.count(), 0);
        QVERIFY(pagina);
        QCOMPARE(cadru_->pagina(), pagina.data());
        // A repeated Ctrl+2 fires like a press.
        QKeyEvent repetare2(QEvent::KeyPress, Qt::Key_2, Qt::ControlModifier, QString(), true);
        // From page 3 to page 1: repeated presses are not filtered out, they simply have no effect
        // when the page is already the one asked for.
        QCoreApplication::sendEvent(cadru_.get(), &repetare2);
        QCOMPARE(cadru_->indexPagina(), 1);
    }

    void scurtaturiDinInteriorSiNuDinDialog()
    {
        // The frame as the first page of the root navigator, like the application root holds it.
        ui::Navigator nav;
        nav.resize(1360, 860);
        auto* c = new CadruPC(*stare_, nullptr, &ceas_);
        // Every build of the page makes its own field: the page, and the field with it, goes
        // when another page is chosen.
        PaginiPC::inlocuieste(PaginiPC::acasa, [](AppState&) {
            auto* w = new QWidget;
            auto* camp = new QLineEdit;
            camp->setObjectName(QStringLiteral("campAcasa"));
            (new QVBoxLayout(w))->addWidget(camp);
            return w;
        });
        // Choosing page 0 again would change nothing, as the frame keeps a page that is already
        // shown. Going to 9 and back forces a new build.
        NavPC::pagina().seteaza(9);
        NavPC::pagina().seteaza(0); // rebuilt with the page that holds the field
        auto rezultat = nav.push(ui::rutaPagina(c), false);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        QPointer<QLineEdit> camp = c->findChild<QLineEdit*>(QStringLiteral("campAcasa"));
        QVERIFY(camp);
        camp->setFocus();
        // The key goes to the field, which has no use for it, and so reaches the frame around it.
        QTest::keyClick(camp, Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(c->indexPagina(), 1); // from a field inside the frame
        // The field went with its page; the focus stays in the frame, and so do the shortcuts.
        curataAmanate();
        QVERIFY(!camp);
        // Deleting the widget with the focus could leave the window without one, and then no key
        // would reach the shortcuts. The frame has to take the focus back.
        QCOMPARE(nav.focusWidget(), c);
        QTest::keyClick(nav.focusWidget(), Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(c->indexPagina(), 2);
        // The field went with its page: the page made from now on is the plain one.
        PaginiPC::inlocuieste(PaginiPC::acasa, {});

        NavPC::pagina().seteaza(0);
        QLineEdit* inDialog = nullptr;
        // The builder runs when the dialog is made and hands the field out through the captured
        // pointer, so the pointer is null until then.
        auto dialog = ui::arataDialogVariant([&inDialog] {
            inDialog = new QLineEdit;
            return inDialog;
        }, c);
        // Both conditions are needed: the pointer is tested first because the dialog may not be
        // built yet.
        QTRY_VERIFY(inDialog && inDialog->isVisible());
        inDialog->setFocus();
        // Keys typed in the dialog must stay there; otherwise Ctrl+3 would change the page behind
        // it.
        QTest::keyClick(inDialog, Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(NavPC::pagina().valoare(), 0);
        QCOMPARE(c->indexPagina(), 0);
        ui::Navigator::inchide(inDialog);
        PaginiPC::inlocuieste(PaginiPC::acasa, {});
    }

    // Values past the end of the table and below zero both lead to "Cont", the last page, so the
    // frame has a page to show for any number on the bus.
    void valoriInAfaraTabelului_data()
    {
        QTest::addColumn<int>("valoare");
        QTest::newRow("10") << 10;
        QTest::newRow("42") << 42;
        QTest::newRow("-1") << -1;
    }
    void valoriInAfaraTabelului()
    {
        QFETCH(int, valoare);
        cadru();
        NavPC::pagina().seteaza(valoare);
        QCOMPARE(cadru_->indexPagina(), PaginiPC::cont);
        QCOMPARE(paginaCa<PaginaProvizoriePC>()->titlu(), QStringLiteral("Cont"));
        QCOMPARE(cadru_->meniu()->selectat(), PaginiPC::cont);
        // Another value that also means "Cont" keeps the page.
        const QPointer<QWidget> p = cadru_->pagina();
        // The value on the bus does change here, for instance from 42 to 9, but the page it stands
        // for does not. The frame has to compare pages, not raw values, or it would rebuild "Cont"
        // and lose its state.
        NavPC::pagina().seteaza(PaginiPC::cont);
        QVERIFY(p);
        QCOMPARE(cadru_->pagina(), p.data());
    }

    void aceeasiPaginaNuReface()
    {
        cadru();
        NavPC::pagina().seteaza(4);
        const QPointer<QWidget> p = cadru_->pagina();
        QSignalSpy schimbari(&NavPC::pagina(), &NotificatorValoare::schimbat);
        // Both ways of asking for the page already open, by click and by bus, are tried; neither
        // may announce a change or rebuild the page.
        clic(4);
        NavPC::pagina().seteaza(4);
        QCOMPARE(schimbari.count(), 0);
        QVERIFY(p);
        QCOMPARE(cadru_->pagina(), p.data());
    }

    void paginaInlocuita()
    {
        AppState* primit = nullptr;
        // The function runs when the page is opened, not when it is registered, and receives the
        // session of the frame. The address is kept to show that it is the same object and not
        // another session.
        PaginiPC::inlocuieste(PaginiPC::documente, [&primit](AppState& s) {
            primit = &s;
            auto* w = new QWidget;
            w->setObjectName(QStringLiteral("documente"));
            return w;
        });
        cadru();
        NavPC::pagina().seteaza(PaginiPC::documente);
        QCOMPARE(cadru_->pagina()->objectName(), QStringLiteral("documente"));
        QCOMPARE(primit, stare_.get());
        // The function refers to a local of this test, so it is removed before that local goes.
        PaginiPC::inlocuieste(PaginiPC::documente, {});
    }

    void laLive()
    {
        cadru();
        NavPC::laLive(QStringLiteral("cam7"));
        auto* live = paginaCa<LivePCProvizoriu>();
        QVERIFY(live);
        QCOMPARE(live->camereCerute(), QStringList {QStringLiteral("cam7")});
        // The page clears the request once it has taken it, so the same camera is not asked for
        // again by a later page.
        QVERIFY(!NavPC::live().valoare());
        // Already on the wall: the same page takes the next camera at once.
        NavPC::laLive(QStringLiteral("cam9"));
        // The page is not rebuilt for a second request. It listens while it is open, and its list
        // grows to cam7, cam9.
        QCOMPARE(paginaCa<LivePCProvizoriu>(), live);
        QCOMPARE(live->camereCerute(), (QStringList {QStringLiteral("cam7"), QStringLiteral("cam9")}));
        QVERIFY(!NavPC::live().valoare());
    }

    void laRedare()
    {
        cadru();
        const QDateTime moment(QDate(2026, 3, 2), QTime(14, 5, 30));
        // The cameras are given out of alphabetical order on purpose: the order of the request has
        // to be kept.
        NavPC::laRedare({QStringLiteral("b"), QStringLiteral("a")}, moment);
        auto* inreg = paginaCa<InregistrariPCProvizoriu>();
        QVERIFY(inreg);
        QVERIFY(inreg->cerere());
        QCOMPARE(inreg->cerere()->camere, (QStringList {QStringLiteral("b"), QStringLiteral("a")}));
        QCOMPARE(inreg->cerere()->moment, moment);
        QVERIFY(!NavPC::redare().valoare());
        // Read once, when created: a later request waits for the next page.
        NavPC::laRedare({QStringLiteral("c")}, moment.addSecs(60));
        // Unlike the live wall, this page does not listen for requests while it is open. The page
        // stays, its own request stays, and the new one is left on the bus.
        QCOMPARE(paginaCa<InregistrariPCProvizoriu>(), inreg);
        QCOMPARE(inreg->cerere()->camere, (QStringList {QStringLiteral("b"), QStringLiteral("a")}));
        QVERIFY(NavPC::redare().valoare());
        // Opened by the menu without a request: its own default choice.
        NavPC::redare().seteaza(std::nullopt);
        // Leaving for page 0 and coming back builds a new page; a click on the entry already open
        // would keep the old one and its request.
        clic(0);
        clic(2);
        QVERIFY(!paginaCa<InregistrariPCProvizoriu>()->cerere());
    }

    // The rows cover three rules. The `ecran` key is looked at first, but only "cloud" counts
    // there; then `tip` chooses the page, and whatever is unknown or not a text leads to page 3.
    // The event must be a whole number above zero, as a number or as text.
    void notificari_data()
    {
        QTest::addColumn<QVariantMap>("payload");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<qint64>("eveniment");
        // Builds the payload from short pairs, with values of different types side by side, as a
        // decoded message would hold them.
        const auto m = [](std::initializer_list<std::pair<const char*, QVariant>> l) {
            QVariantMap r;
            for (const auto& [k, v] : l)
                r.insert(QString::fromLatin1(k), v);
            return r;
        };
        QTest::newRow("screen key wins") << m({{"ecran", "cloud"}, {"tip", "tichet"}}) << 8 << qint64(0);
        QTest::newRow("request") << m({{"tip", "tichet"}}) << 4 << qint64(0);
        QTest::newRow("invoice, no event") << m({{"tip", "factura"}}) << 6 << qint64(0);
        QTest::newRow("document") << m({{"tip", "document"}}) << 5 << qint64(0);
        QTest::newRow("detection, event number") << m({{"tip", "detectie"}, {"ev", 123}}) << 3 << qint64(123);
        QTest::newRow("detection, event text") << m({{"tip", "detectie"}, {"ev", "123"}}) << 3 << qint64(123);
        // JSON numbers may be decoded as doubles, so 123.0 has to count as the whole number 123,
        // while 12.5 further down is refused rather than cut to 12.
        QTest::newRow("event as JSON double") << m({{"tip", "alarma"}, {"ev", 123.0}}) << 3 << qint64(123);
        QTest::newRow("event with spaces") << m({{"ev", " 77 "}}) << 3 << qint64(77);
        // 5000000000 does not fit in 32 bits, so the number has to be carried in 64 all the way to
        // the opening of the event.
        QTest::newRow("event beyond 32 bits") << m({{"ev", "5000000000"}}) << 3 << qint64(5000000000LL);
        QTest::newRow("no tip") << m({{"x", 1}}) << 3 << qint64(0);
        QTest::newRow("empty payload") << QVariantMap() << 3 << qint64(0);
        QTest::newRow("tip a number") << m({{"tip", 4}}) << 3 << qint64(0);
        QTest::newRow("tip a list") << m({{"tip", QVariantList {QStringLiteral("tichet")}}}) << 3 << qint64(0);
        QTest::newRow("tip null") << m({{"tip", QVariant::fromValue(nullptr)}}) << 3 << qint64(0);
        // Any other value of `ecran` is passed over, and `tip` still decides: "factura" gives page
        // 6.
        QTest::newRow("ecran other") << m({{"ecran", "cont"}, {"tip", "factura"}}) << 6 << qint64(0);
        QTest::newRow("event 0") << m({{"ev", 0}}) << 3 << qint64(0);
        QTest::newRow("event negative") << m({{"ev", -4}}) << 3 << qint64(0);
        QTest::newRow("event empty") << m({{"ev", ""}}) << 3 << qint64(0);
        QTest::newRow("event not a number") << m({{"ev", "abc"}}) << 3 << qint64(0);
        QTest::newRow("event fractional") << m({{"ev", 12.5}}) << 3 << qint64(0);
        // Larger than the largest 64-bit number, 9223372036854775807. The conversion fails, which
        // counts as no event; the page is still opened.
        QTest::newRow("event overflow") << m({{"ev", "99999999999999999999"}}) << 3 << qint64(0);
        QTest::newRow("event a map") << m({{"ev", QVariantMap {{QStringLiteral("id"), 5}}}}) << 3 << qint64(0);
        // QVariant would convert true to 1, so a plain conversion would open event 1 by mistake.
        QTest::newRow("event true") << m({{"ev", true}}) << 3 << qint64(0);
    }
    void notificari()
    {
        QFETCH(QVariantMap, payload);
        QFETCH(int, pagina);
        QFETCH(qint64, eveniment);
        int aratari = 0;
        CadruPC::legaturi().arataFereastra = [&aratari] { ++aratari; };
        cadru();
        // No row expects "Cont", so starting from it makes every row a real change of page.
        NavPC::pagina().seteaza(PaginiPC::cont);
        NotificariPC::deschide().seteaza(payload);
        // The notification is handled inside the call that publishes it: it is already taken off
        // the bus, the window was shown once and the page is changed, all before any event is
        // processed.
        QVERIFY(!NotificariPC::deschide().valoare());
        QCOMPARE(aratari, 1);
        QCOMPARE(cadru_->indexPagina(), pagina);
        QCOMPARE(cadru_->meniu()->selectat(), pagina);
        QVERIFY(PaginiPC::evenimenteCerute().isEmpty()); // not before the new page is laid out
        QCoreApplication::processEvents();
        QList<EvenimentCerut> asteptat;
        // An event number of 0 in the table means that nothing is to be opened, and the list stays
        // empty.
        if (eveniment > 0)
            asteptat.append({eveniment, true});
        QCOMPARE(PaginiPC::evenimenteCerute(), asteptat);
    }

    void douaNotificariLaRand()
    {
        cadru();
        NotificariPC::deschide().seteaza(QVariantMap {{QStringLiteral("tip"), QStringLiteral("factura")}});
        QCOMPARE(cadru_->indexPagina(), 6);
        // The same payload again still has to arrive. That works because the value is emptied
        // after each one; an equal value left on the bus would not count as a change.
        NotificariPC::deschide().seteaza(QVariantMap {{QStringLiteral("tip"), QStringLiteral("factura")}});
        // A payload may choose a page other than 3 and still carry an event: page 5 opens, and
        // event 9 is queued with it.
        NotificariPC::deschide().seteaza(QVariantMap {{QStringLiteral("tip"), QStringLiteral("document")},
                                                      {QStringLiteral("ev"), 9}});
        QCOMPARE(cadru_->indexPagina(), 5);
        NotificariPC::deschide().seteaza(QVariantMap {{QStringLiteral("ev"), 10}});
        QCOMPARE(cadru_->indexPagina(), 3);
        QCoreApplication::processEvents();
        // Both events were queued before the loop ran. Each is opened, in the order of arrival,
        // and the later one does not replace the earlier.
        QCOMPARE(PaginiPC::evenimenteCerute(), (QList<EvenimentCerut> {{9, true}, {10, true}}));
    }

    void evenimentNuSeDeschideDupaCadru()
    {
        cadru();
        NotificariPC::deschide().seteaza(QVariantMap {{QStringLiteral("ev"), 55}});
        // The opening of event 55 is queued but has not run. It must go with the frame, since it
        // would use the frame as its context.
        cadru_.reset();
        QCoreApplication::processEvents();
        QVERIFY(PaginiPC::evenimenteCerute().isEmpty());
    }

    void notificareInAsteptare()
    {
        // Published while no frame existed (for instance put back by an event opening that
        // found the session not ready): the next frame handles it.
        QVariantMap m {{QStringLiteral("tip"), QStringLiteral("detectie")}, {QStringLiteral("ev"), 31}};
        // There is no frame yet, so nobody listens and the value stays on the bus until one is
        // built.
        NotificariPC::deschide().seteaza(m);
        cadru();
        // Lets the frame take the waiting notification and then run the event opening queued by
        // it.
        QCoreApplication::processEvents();
        QCOMPARE(cadru_->indexPagina(), 3);
        QVERIFY(!NotificariPC::deschide().valoare());
        QCOMPARE(PaginiPC::evenimenteCerute(), (QList<EvenimentCerut> {{31, true}}));
    }

    void fereastraEveniment()
    {
        // A replaced event opening receives the frame, the session, the number and a window.
        QWidget* context = nullptr;
        AppState* s = nullptr;
        qint64 id = 0;
        bool fereastra = false;
        // Captures locals by reference, so it may be used only while this test is running.
        PaginiPC::inlocuiesteDeschidereEveniment([&](QWidget* c, AppState& st, qint64 i, bool f) {
            context = c;
            s = &st;
            id = i;
            fereastra = f;
        });
        cadru();
        NotificariPC::deschide().seteaza(QVariantMap {{QStringLiteral("ev"), 8}});
        QCoreApplication::processEvents();
        // Taken back before the checks: a QCOMPARE that fails returns at once and would leave a
        // function that refers to locals already gone.
        PaginiPC::inlocuiesteDeschidereEveniment({});
        QCOMPARE(context, cadru_.get());
        QCOMPARE(s, stare_.get());
        QCOMPARE(id, qint64(8));
        QVERIFY(fereastra);
    }

    void ecranComplet()
    {
        FereastraFalsa f;
        cadru();
        // The pointer to the window manager is null here, so the key has to be ignored and not
        // lead to a call.
        QTest::keyClick(cadru_.get(), Qt::Key_F11); // no window manager yet: nothing
        folosesteFereastraPC(&f);
        QTest::keyClick(cadru_.get(), Qt::Key_Escape);
        QCOMPARE(f.setari, 0); // not in full screen: Esc asks nothing
        QTest::keyClick(cadru_.get(), Qt::Key_F11);
        QVERIFY(f.plin);
        QTest::keyClick(cadru_.get(), Qt::Key_F11);
        QVERIFY(!f.plin);
        // The free function used outside the frame switches the same state as F11.
        comutaEcranComplet();
        QVERIFY(f.plin);
        QTest::keyClick(cadru_.get(), Qt::Key_Escape);
        QVERIFY(!f.plin);
        QTest::keyClick(cadru_.get(), Qt::Key_F11, Qt::ShiftModifier); // not exact: nothing
        QVERIFY(!f.plin);
        // From here on every full-screen call throws. None of the three requests below may let the
        // exception out, or the test would end on it.
        f.arunca = true;
        comutaEcranComplet();
        iesiEcranComplet();
        QTest::keyClick(cadru_.get(), Qt::Key_F11);
        // The four that got through: F11 on, F11 off, the free function on and Esc off. Shift+F11
        // and the calls that threw add nothing.
        QCOMPARE(f.setari, 4);
    }

    void ajutorScurtaturi()
    {
        QList<QWidget*> contexte;
        CadruPC::legaturi().arataScurtaturi = [&contexte](QWidget* c) { contexte << c; };
        cadru();
        QTest::keyClick(cadru_.get(), Qt::Key_F1);
        QTest::keyClick(cadru_.get(), Qt::Key_F1, Qt::ControlModifier);
        // Ctrl+F1 adds no second entry, as modifiers must match exactly here too. The help
        // receives the frame as its context.
        QCOMPARE(contexte, QList<QWidget*> {cadru_.get()});
    }

    // Follows the start of the frame on the test clock: the notification request at once, the tour
    // at 1200 ms, and the update check, the update watch and the news at 6000 ms, in that order.
    void sarciniAmanate()
    {
        QStringList jurnal;
        auto& l = CadruPC::legaturi();
        l.cereNotificari = [&jurnal] { jurnal << QStringLiteral("notificari"); };
        l.arataTurul = [&jurnal, this](QWidget* c) {
            QCOMPARE(c, cadru_.get());
            jurnal << QStringLiteral("tur");
        };
        l.verificaActualizare = [&jurnal](QWidget*) { jurnal << QStringLiteral("verifica"); };
        l.urmaresteActualizari = [&jurnal](QWidget*) { jurnal << QStringLiteral("urmareste"); };
        l.arataCeENou = [&jurnal](QWidget*, const QString& platforma) { jurnal << QStringLiteral("nou ") + platforma; };
        cadru();
        QCOMPARE(jurnal, QStringList {QStringLiteral("notificari")});
        // One millisecond short of the delay, so that the next step of 1 ms shows the exact limit:
        // 1199 + 1 = 1200.
        ceas_.avanseaza(std::chrono::milliseconds(1199));
        QCOMPARE(jurnal.size(), 1);
        ceas_.avanseaza(std::chrono::milliseconds(1));
        QCOMPARE(jurnal.last(), QStringLiteral("tur"));
        // Counted from the tour: 1200 + 4799 = 5999, and one more reaches 6000.
        ceas_.avanseaza(std::chrono::milliseconds(4799));
        QCOMPARE(jurnal.size(), 2);
        ceas_.avanseaza(std::chrono::milliseconds(1));
        QCOMPARE(jurnal, (QStringList {QStringLiteral("notificari"), QStringLiteral("tur"), QStringLiteral("verifica"),
                                       QStringLiteral("urmareste"), QStringLiteral("nou linux")}));

        // A frame that goes before its time runs none of them.
        jurnal.clear();
        // The links are still set, so the new frame asks for notifications at once. It is then
        // destroyed, and 10000 ms go well past both delays to show that nothing was left
        // scheduled.
        cadru();
        cadru_.reset();
        ceas_.avanseaza(std::chrono::milliseconds(10000));
        QCOMPARE(jurnal, QStringList {QStringLiteral("notificari")});
    }

    void baraSus()
    {
        AppState* primit = nullptr;
        CadruPC::legaturi().baraSus = [&primit](AppState& s) {
            primit = &s;
            auto* b = new QWidget;
            b->setObjectName(QStringLiteral("bara"));
            // The height is fixed by the bar itself; the menu is then expected to start right
            // below it, at y = 48.
            b->setFixedHeight(48);
            return b;
        };
        cadru();
        QCOMPARE(cadru_->baraSus()->objectName(), QStringLiteral("bara"));
        QCOMPARE(primit, stare_.get());
        QCOMPARE(cadru_->meniu()->y(), 48);
    }

    // Zero and negative counts show no badge, and 99 is the last number written out; from 100 on
    // the text is "99+".
    void insigna_data()
    {
        QTest::addColumn<int>("necitite");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << QString();
        QTest::newRow("-3") << -3 << QString();
        QTest::newRow("1") << 1 << QStringLiteral("1");
        QTest::newRow("99") << 99 << QStringLiteral("99");
        QTest::newRow("100") << 100 << QStringLiteral("99+");
        QTest::newRow("12345") << 12345 << QStringLiteral("99+");
    }
    void insigna()
    {
        QFETCH(int, necitite);
        QFETCH(QString, text);
        cadru();
        // Entry 3 is "Activitate", the only one that carries the unread count.
        ElementMeniuPC* activitate = cadru_->meniu()->element(3);
        NotificariPC::necitite().seteaza(necitite);
        QCOMPARE(activitate->textInsigna(), text);
        for (int i = 0; i < PaginiPC::numar; ++i)
            if (i != 3)
                QCOMPARE(cadru_->meniu()->element(i)->textInsigna(), QString());
        // The narrow menu has no badge.
        cadru_->resize(1000, 700);
        // The menu changes its width when the resize is processed. The count is still set, so an
        // empty text here comes from the narrow menu and not from the number.
        QCoreApplication::processEvents();
        QCOMPARE(activitate->textInsigna(), QString());
    }

    void insignaRedesenata()
    {
        cadru();
        ElementMeniuPC* activitate = cadru_->meniu()->element(3);
        QCoreApplication::processEvents();
        // The entry counts its own drawings. The first ones are let through beforehand, so the
        // increase can come only from the new count.
        const int inainte = activitate->randari();
        NotificariPC::necitite().seteaza(4);
        // Painting happens later in the event loop, so the test polls instead of looking at once.
        QTRY_VERIFY(activitate->randari() > inainte);
    }

    void latimeMeniu()
    {
        // 1100 is the narrowest frame with the wide menu; one pixel less switches to the narrow
        // one. Tooltips take over there, because the labels and the hint have no room.
        cadru(QSize(1100, 700));
        QVERIFY(cadru_->meniu()->lat());
        QCOMPARE(cadru_->meniu()->width(), 212);
        QVERIFY(cadru_->meniu()->eticheteIndiciu()->isVisible());
        QCOMPARE(cadru_->meniu()->element(5)->toolTip(), QString());
        cadru_->resize(1099, 700);
        QCoreApplication::processEvents();
        QVERIFY(!cadru_->meniu()->lat());
        QCOMPARE(cadru_->meniu()->width(), 64);
        QVERIFY(!cadru_->meniu()->eticheteIndiciu()->isVisible());
        QCOMPARE(cadru_->meniu()->element(5)->toolTip(), QStringLiteral("Documente"));
        QCOMPARE(MeniuPC::indiciu, QStringLiteral("Ctrl+1…4 secțiunile · F11 ecran complet"));
    }

    void culoriIcon()
    {
        cadru();
        MeniuPC* m = cadru_->meniu();
        QCOMPARE(m->element(1)->culoareIcon(), QColor::fromRgba(0xFFC5CDD9));
        // Selected: its accent mixed 35 % towards white (as drawn: 8 bits a channel).
        const QColor a = accentMeniuPC(0);
        // Each channel goes 35 % of the way to 255: 100 becomes 100 + 155 × 0.35 = 154.25, rounded
        // to 154.
        QCOMPARE(m->element(0)->culoareIcon().rgba(), qRgb(qRound(a.red() + (255 - a.red()) * 0.35),
                                                           qRound(a.green() + (255 - a.green()) * 0.35),
                                                           qRound(a.blue() + (255 - a.blue()) * 0.35)));
        // The colours repeat after ten entries, so 13 is the same as 3. Below zero they wrap as
        // well and -1 gives 9, which the plain remainder in C++ would not, since it would stay at
        // -1.
        QCOMPARE(accentMeniuPC(13), accentMeniuPC(3));
        QCOMPARE(accentMeniuPC(-1), accentMeniuPC(9));
    }

    // ---- the pill ----

    void pastilaInitiala()
    {
        // The page is chosen before the frame is built, so the pill has no earlier entry to come
        // from.
        NavPC::pagina().seteaza(2);
        cadru();
        MeniuPC* m = cadru_->meniu();
        QVERIFY(m->tinta());
        QCOMPARE(*m->tinta(), *m->rect(2));
        QCOMPARE(*m->start(), *m->tinta()); // drawn on the entry without motion
        QCOMPARE(m->valoare(), 1.0);
        // Stopped is 0 in QAbstractAnimation, so this says that the animation is neither running
        // nor paused.
        QVERIFY(!m->controler()->state());
        QCOMPARE(m->rect(2)->height(), 40.0);
        QVERIFY(m->stratPastila()->isVisible());
    }

    void pastilaSeMuta()
    {
        cadru();
        MeniuPC* m = cadru_->meniu();
        // The places of both entries are read before the click, while the pill rests on entry 0.
        const QRectF a = *m->rect(0), b = *m->rect(3);
        clic(3);
        QCoreApplication::processEvents();
        QVariantAnimation* c = m->controler();
        QCOMPARE(c->state(), QAbstractAnimation::Running);
        // Paused so that real time does not move the pill. From here the test sets the moments
        // itself.
        c->pause();
        QCOMPARE(m->deIdx(), 0);
        QCOMPARE(m->laIdx(), 3);
        QCOMPARE(*m->start(), a);
        QCOMPARE(*m->tinta(), b);

        // While it moves only the pill's layer draws; the entries copy their images.
        QList<int> randari;
        // Entries are costly to draw compared with copying a stored image, so their counts are
        // kept and must not rise during the whole motion.
        for (int i = 0; i < m->numar(); ++i)
            randari << m->element(i)->randari();
        for (int ms : {100, 200, 300, 400}) {
            const int inainte = m->stratPastila()->desenari();
            // Each new moment has to make the pill's layer draw at least once more; the drawing
            // comes through the event loop, hence the polling.
            c->setCurrentTime(ms);
            QTRY_VERIFY(m->stratPastila()->desenari() > inainte);
        }
        for (int i = 0; i < m->numar(); ++i)
            QCOMPARE(m->element(i)->randari(), randari.at(i));

        // A click in mid-flight: from where the pill is, coloured from the entry it was
        // heading to.
        c->setCurrentTime(230);
        // The value after easing, read back from the menu instead of worked out here. The next
        // check makes sure that the pill is well between the two entries and not close to either.
        const qreal t = m->valoare();
        QVERIFY(t > 0.4 && t < 0.6);
        // The plain rectangle between the two entries, without the stretch that is added when
        // drawing. With tops at 11 and 137 and t = 0.5 its top is 74.
        const QRectF acum(a.topLeft() + (b.topLeft() - a.topLeft()) * t, a.size() + (b.size() - a.size()) * t);
        clic(5);
        QCoreApplication::processEvents();
        // The new motion starts exactly where the pill was; starting from an entry instead would
        // make it jump.
        QCOMPARE(*m->start(), acum);
        QCOMPARE(*m->tinta(), *m->rect(5));
        QCOMPARE(m->deIdx(), 3);
        QCOMPARE(m->laIdx(), 5);
        QCOMPARE(m->stratPastila()->painter()->culoareDe, accentMeniuPC(3));
        QCOMPARE(m->stratPastila()->painter()->culoareLa, accentMeniuPC(5));
        // The progress starts again from 0 for the new target and does not continue from the old
        // motion.
        QCOMPARE(m->valoare(), 0.0);
        // At the end it rests on the entry.
        m->controler()->setCurrentTime(MeniuPC::durataMs);
        QTRY_COMPARE(m->valoare(), 1.0);
        // At the end no stretch is left: the shape drawn is the rectangle of the entry itself.
        QCOMPARE(PastilaLichidaPainter::forma(*m->start(), *m->tinta(), 1), *m->rect(5));
    }

    // The pill has to follow the page on the bus. If it listened to clicks alone, a shortcut would
    // leave it on the old entry.
    void pastilaDinAltaParte()
    {
        // A page change that does not come from the menu moves the pill as well.
        cadru();
        MeniuPC* m = cadru_->meniu();
        QTest::keyClick(cadru_.get(), Qt::Key_4, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(m->laIdx(), 3);
        QCOMPARE(m->controler()->state(), QAbstractAnimation::Running);
    }

    void pastilaLaRedimensionare()
    {
        cadru();
        MeniuPC* m = cadru_->meniu();
        clic(6);
        QCoreApplication::processEvents();
        m->controler()->setCurrentTime(MeniuPC::durataMs);
        QTRY_COMPARE(m->valoare(), 1.0);
        // Kept to show below that the target was measured again in the narrow menu and is not the
        // old wide one.
        const QRectF lat = *m->tinta();
        cadru_->resize(1000, 860);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(!m->lat());
        // Resizing moves the entries under the pill. It has to jump to the new place, because
        // sliding there would look like a change of page.
        QCOMPARE(*m->tinta(), *m->rect(6));
        QVERIFY(m->tinta()->width() < lat.width());
        QCOMPARE(*m->start(), *m->tinta()); // no motion
        QCOMPARE(m->controler()->state(), QAbstractAnimation::Stopped);
    }

    // In the middle of the motion the pill grows by half the distance, but by no more than 0.9 of
    // its height. From 11 to 780 half the distance is 384.5, so the limit holds and gives 0.9 × 40
    // = 36; between neighbours the distance is 42 and gives 21.
    void formaPastilei_data()
    {
        QTest::addColumn<QRectF>("a");
        QTest::addColumn<QRectF>("b");
        QTest::addColumn<qreal>("intindere"); // height added at t = 0.5
        const QRectF acasa(8, 11, 196, 40);
        QTest::newRow("Acasă to Cont: at most 0.9 × its height") << acasa << QRectF(8, 780, 196, 40) << 36.0;
        QTest::newRow("neighbour: half the distance") << acasa << QRectF(8, 53, 196, 40) << 21.0;
        QTest::newRow("neighbour upwards") << QRectF(8, 53, 196, 40) << acasa << 21.0;
        QTest::newRow("same place") << acasa << acasa << 0.0;
    }
    void formaPastilei()
    {
        QFETCH(QRectF, a);
        QFETCH(QRectF, b);
        QFETCH(qreal, intindere);
        // At both ends the shape is the entry itself, with no stretch and no shift, so the pill
        // neither jumps at the start nor at the end.
        QCOMPARE(PastilaLichidaPainter::forma(a, b, 0), a);
        QCOMPARE(PastilaLichidaPainter::forma(a, b, 1), b);
        const QRectF m = PastilaLichidaPainter::forma(a, b, 0.5);
        QVERIFY(qAbs(m.height() - (a.height() + intindere)) < 1e-9);
        // In mid-flight the centre is pushed forward by 0.22 of the stretch.
        const qreal directie = b.center().y() > a.center().y() ? 1 : (b.center().y() < a.center().y() ? -1 : 0);
        // For neighbours the centres are 31 and 73, with the middle at 52. The push is 21 × 0.22 =
        // 4.62 in the direction of the motion, so the centre is at 56.62 going down and at 47.38
        // going up.
        QVERIFY(qAbs(m.center().y() - ((a.center().y() + b.center().y()) / 2 + intindere * 0.22 * directie)) < 1e-9);
        QCOMPARE(m.left(), a.left());
    }

    void culoarePastilei()
    {
        const QColor de = accentMeniuPC(0), la = accentMeniuPC(9);
        // The ends are compared exactly, so a pill at rest has the true accent of its entry.
        QCOMPARE(PastilaLichidaPainter::culoare(de, la, 0), de);
        QCOMPARE(PastilaLichidaPainter::culoare(de, la, 1), la);
        // The curve is symmetric, so half the time gives half the way; the tolerance leaves room
        // for a value found numerically.
        QVERIFY(qAbs(PastilaLichidaPainter::easeInOut(0.5) - 0.5) < 1e-6);
        QVERIFY(PastilaLichidaPainter::easeInOut(0.25) < 0.25); // slow at the start
    }

    // `seteaza` tells by its result whether the layer asks for a new drawing. Setting equal values
    // has to answer false, or the layer would be redrawn without need. The layer is not shown
    // here, the results are enough.
    void stratCereDoarCandSeSchimba()
    {
        StratPastilaPC s;
        s.resize(212, 800);
        PastilaLichidaPainter p;
        p.de = p.la = QRectF(8, 11, 196, 40);
        p.culoareDe = p.culoareLa = accentMeniuPC(0);
        QVERIFY(s.seteaza(p));
        QVERIFY(!s.seteaza(p));
        p.t = 0.5;
        QVERIFY(s.seteaza(p));
        p.culoareLa = accentMeniuPC(1);
        QVERIFY(s.seteaza(p));
        p.la = QRectF(8, 53, 196, 40);
        QVERIFY(s.seteaza(p));
        // The radius is not among the values compared: a change of it alone asks for no drawing.
        p.raza = 9;
        QVERIFY(!s.seteaza(p));
    }

    // The menu by keyboard: Tab from the frame reaches the entry of the page shown (and only
    // it), Up, Down, Home and End move, Enter and Space open; Tab comes back to the page shown.
    void meniulCuTastatura()
    {
        // Every page holds a field, where Tab goes after the menu.
        for (int i = 0; i < PaginiPC::numar; ++i)
            PaginiPC::inlocuieste(i, [](AppState&) {
                auto* w = new QWidget;
                auto* c = new QLineEdit;
                c->setObjectName(QStringLiteral("campPagina"));
                (new QVBoxLayout(w))->addWidget(c);
                return w;
            });
        NavPC::pagina().seteaza(2);
        cadru();
        cadru_->activateWindow();
        // QApplication::focusWidget() follows the active window, so the checks below need this
        // window to be active first.
        QVERIFY(QTest::qWaitForWindowActive(cadru_.get()));
        MeniuPC* m = cadru_->meniu();
        QTRY_COMPARE(QApplication::focusWidget(), cadru_.get()); // the frame holds the shortcuts
        // Gives the menu entry with the keyboard focus, or null when the focus is elsewhere.
        auto focus = [] { return qobject_cast<ElementMeniuPC*>(QApplication::focusWidget()); };

        QTest::keyClick(cadru_.get(), Qt::Key_Tab);
        QVERIFY(focus());
        QCOMPARE(focus()->index(), 2);
        // The focus came by keyboard, so it has to be drawn; after a mouse click it would not need
        // to be.
        QVERIFY(ui::focusVizibil(focus()));

        // One key, with the entry focused and the page shown after it. The two differ while the
        // user moves through the menu without opening anything.
        struct Pas {
            Qt::Key tasta;
            int focus, pagina;
        };
        // Arrows move the focus alone: from 2 to 3, 4 and back to 3 while page 2 stays, until
        // Return opens 3. Down on the last entry and Up on the first stay where they are instead
        // of wrapping round.
        const QList<Pas> pasi {
            {Qt::Key_Down, 3, 2}, {Qt::Key_Down, 4, 2},  {Qt::Key_Up, 3, 2},     {Qt::Key_Return, 3, 3},
            {Qt::Key_End, 9, 3},  {Qt::Key_Down, 9, 3},  {Qt::Key_Space, 9, 9},  {Qt::Key_Home, 0, 9},
            {Qt::Key_Up, 0, 9},   {Qt::Key_Enter, 0, 0},
        };
        for (const Pas& p : pasi) {
            // Sent to whatever has the focus now, so every step starts from the result of the one
            // before.
            QTest::keyClick(QApplication::focusWidget(), p.tasta);
            QVERIFY(focus());
            QCOMPARE(focus()->index(), p.focus);
            QCOMPARE(NavPC::pagina().valoare(), p.pagina);
            QCOMPARE(m->curent(), p.focus);
        }
        // Only one entry is in the Tab order: Tab leaves the menu, Shift+Tab comes back to it.
        for (int i = 0; i < m->numar(); ++i)
            QCOMPARE(bool(m->element(i)->focusPolicy() & Qt::TabFocus), i == m->curent());
        // Moves to entry 1 without opening it, so the page shown is still 0. Coming back with
        // Shift+Tab has to land on 1, the entry left last.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("campPagina"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(focus());
        QCOMPARE(focus()->index(), 1);

        // A page changed elsewhere (a shortcut) while the keyboard is away: Tab reaches its entry.
        cadru_->setFocus();
        // The entry reached by Tab was 1 until now; the change of page has to move it to 3, though
        // the menu does not have the focus.
        QTest::keyClick(cadru_.get(), Qt::Key_4, Qt::ControlModifier);
        QCOMPARE(NavPC::pagina().valoare(), 3);
        QTest::keyClick(cadru_.get(), Qt::Key_Tab);
        QVERIFY(focus());
        QCOMPARE(focus()->index(), 3);
        // A click opens a page without taking the keyboard.
        cadru_->setFocus();
        clic(5);
        QCOMPARE(NavPC::pagina().valoare(), 5);
        // If the entry took the focus on a click, the frame would lose it each time a page is
        // opened with the mouse.
        QCOMPARE(QApplication::focusWidget(), cadru_.get());
    }
};

// Makes the QApplication and runs the slots in the order of their declaration, with `init` and
// `cleanup` around each data row.
QTEST_MAIN(TestCadruPC)
#include "test_cadru_pc.moc"
