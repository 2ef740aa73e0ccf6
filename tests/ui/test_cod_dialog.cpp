// The code dialog on a real navigator: an accepted code closes it with true, a refusal (given
// or thrown) is shown and may be retried, "Renunță" closes it with false, and nothing beside it
// closes it.
#include "urmarire.h"
#include "nucleu/api.h"
#include "ui/cod.h"
#include "ui/theme.h"
#include "ui/navigator.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <QCoro/QCoroSignal>

#include <memory>
#include <stdexcept>

using namespace ui;

namespace {

// What the caller's check does, moved by the test.
class Verificare : public QObject {
    Q_OBJECT
public:
    enum Mod { accepta, refuza, aruncaApi, aruncaStd, aruncaAltceva };
    Mod mod = accepta;
    QString refuz;
    bool asteapta = false; // answers only after `elibereaza`
    // Filled before any wait, so a test can count the started checks while one is still pending.
    QStringList coduri;

Q_SIGNALS:
    // Resumes a `verifica` that is already waiting. An emission made before the wait begins is not
    // remembered, so the code has to be typed first.
    void elibereaza();
};

// The result follows the dialog's contract: an empty optional accepts the code, a text refuses it.
// Both parameters are taken by value because they must live in the coroutine's frame across the
// wait; `v` has to be alive at the call, since its first use comes before the null test.
QCoro::Task<std::optional<QString>> verifica(QPointer<Verificare> v, QString cod)
{
    v->coduri << cod;
    if (v->asteapta)
        co_await qCoro(v.data(), &Verificare::elibereaza);
    // The object may have been destroyed during the wait, in which case the QPointer has turned
    // null and `mod` can no longer be read.
    if (!v)
        co_return std::nullopt;
    // Read after the wait, so the mode in force at the release decides the answer, not the one at
    // the call.
    switch (v->mod) {
    case Verificare::accepta:
        co_return std::nullopt;
    case Verificare::refuza:
        co_return v->refuz;
    case Verificare::aruncaApi:
        throw ApiError(400, v->refuz);
    case Verificare::aruncaStd:
        throw std::runtime_error(v->refuz.toStdString());
    case Verificare::aruncaAltceva:
        // An int does not derive from std::exception, so only a catch-all handler takes it; it
        // carries no text, hence the generic message expected in `refuzat_data`.
        throw 42;
    }
    // Reached only with a value outside the enum. Running off the end of a coroutine that must
    // return a value would be undefined behaviour.
    co_return std::nullopt;
}

// A themed window with a navigator and its first page; the dialog opens from that page.
struct Montaj {
    QWidget fereastra;
    Navigator* nav;
    QWidget* pagina;
    // Declared after `fereastra`, so it is destroyed before the window and whatever dialog is
    // still open in it. This is why the check holds it through a QPointer.
    Verificare v;

    Montaj()
    {
        fereastra.resize(700, 560);
        auto* l = new QVBoxLayout(&fereastra);
        l->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator;
        l->addWidget(nav);
        buildTheme().aplica(&fereastra);
        pagina = new QWidget;
        nav->push(rutaPagina(pagina), false);
        fereastra.show();
        // A widget has the keyboard focus only in the active window, and the tests check
        // `hasFocus()`.
        QApplication::setActiveWindow(&fereastra);
        (void)QTest::qWaitForWindowActive(&fereastra);
    }

    // Starts the dialog and returns at once with the record that `urmareste` fills: `gata` once
    // the task has ended, then `valoare` with its answer. The test has to run the event loop for
    // either to change.
    std::shared_ptr<Rezultat<bool>> deschide()
    {
        QPointer<Verificare> pv(&v);
        return urmareste(cereCod(pagina, QStringLiteral("Am trimis un cod de 6 cifre la ana@exemplu.ro."),
                                 QStringLiteral("Confirmă adresa"), [pv](QString cod) { return verifica(pv, cod); }));
    }
    // Null until the dialog has been built, so tests first wait for `camp()` and only then use the
    // other finders or `tasteaza`.
    CampCod* camp() const { return fereastra.findChild<CampCod*>(); }
    CodCtl* ctl() const { return fereastra.findChild<CodCtl*>(); }
    QPushButton* renunta() const { return fereastra.findChild<QPushButton*>(QStringLiteral("renunta")); }
    QWidget* eroare() const { return fereastra.findChild<QWidget*>(QStringLiteral("eroareCod")); }
    void tasteaza(const QString& cod) { QTest::keyClicks(camp(), cod); }
};

} // namespace

class TestCodDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function and each data row; the theme flag is global, so it is set
    // afresh every time.
    void init() { temaIntunecata = true; }

    void acceptat()
    {
        Montaj m;
        auto r = m.deschide();
        // Waits for the opening transition too, since focus and clicks are checked against a
        // dialog that has settled.
        QTRY_VERIFY(m.camp() && !m.nav->inTranzitie());
        QVERIFY(m.camp()->hasFocus());
        QCOMPARE(m.renunta()->text(), QStringLiteral("Renunță"));
        QCOMPARE(m.fereastra.findChild<QLabel*>(QStringLiteral("titlu"))->text(), QStringLiteral("Confirmă adresa"));
        m.tasteaza(QStringLiteral("123456"));
        // Compared without waiting: the sixth digit starts the check by itself, within the key
        // event, with no button to press.
        QCOMPARE(m.v.coduri, QStringList{QStringLiteral("123456")});
        QCOMPARE(m.ctl()->faza(), CodFaza::verificare);
        QVERIFY(!m.renunta()->isEnabled());
        // The check has answered at once; the checking picture stays on for a while anyway.
        QCoreApplication::processEvents();
        QCOMPARE(m.ctl()->faza(), CodFaza::verificare);
        QTRY_COMPARE_WITH_TIMEOUT(m.ctl()->faza(), CodFaza::succes, 5000);
        QVERIFY(!m.renunta()->isEnabled());
        // The success picture comes first and the result later, so the task must still be open at
        // this point.
        QVERIFY(!r->gata);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
        QVERIFY(r->valoare);
        // Only the first page is left; with the dialog open the count is 2.
        QCOMPARE(m.nav->numarRute(), 1);
    }

    // The mode travels as an int and is cast back in `refuzat`. Only the first row goes on to the
    // retry, as the others differ just in how the refusal text reaches the dialog.
    void refuzat_data()
    {
        QTest::addColumn<int>("mod");
        QTest::addColumn<QString>("refuz");
        QTest::addColumn<QString>("afisat");
        QTest::addColumn<bool>("reincearca");
        QTest::newRow("textul verificării") << int(Verificare::refuza) << QStringLiteral("Cod greșit. Mai încearcă.")
                                            << QStringLiteral("Cod greșit. Mai încearcă.") << true;
        QTest::newRow("ApiError aruncată") << int(Verificare::aruncaApi) << QStringLiteral("Codul a expirat.")
                                           << QStringLiteral("Codul a expirat.") << false;
        QTest::newRow("excepție standard") << int(Verificare::aruncaStd) << QStringLiteral("Conexiune pierdută")
                                           << QStringLiteral("Conexiune pierdută") << false;
        QTest::newRow("altceva aruncat") << int(Verificare::aruncaAltceva) << QString() << QStringLiteral("Eroare necunoscută.")
                                         << false;
    }
    // A refusal is shown under the boxes, the boxes empty, and the user may try again; the
    // old text stays until the next complete code.
    void refuzat()
    {
        QFETCH(int, mod);
        QFETCH(QString, refuz);
        QFETCH(QString, afisat);
        QFETCH(bool, reincearca);
        Montaj m;
        m.v.mod = Verificare::Mod(mod);
        m.v.refuz = refuz;
        auto r = m.deschide();
        QTRY_VERIFY(m.camp() && !m.nav->inTranzitie());
        // The error widget exists from the start and is merely hidden, so the pointer is valid
        // before any refusal.
        QVERIFY(!m.eroare()->isVisible());
        m.tasteaza(QStringLiteral("111111"));
        QTRY_COMPARE_WITH_TIMEOUT(m.ctl()->faza(), CodFaza::esec, 5000);
        QVERIFY(m.eroare()->isVisible());
        QCOMPARE(m.eroare()->accessibleName(), afisat);
        QVERIFY(m.renunta()->isEnabled());
        // Moves the field's animation on by hand instead of waiting for it; the boxes are expected
        // empty only after the failure animation has run.
        m.camp()->avanseaza(2000);
        QVERIFY(m.camp()->controler()->text().isEmpty());
        QVERIFY(m.camp()->hasFocus());
        if (!reincearca)
            return;

        m.v.mod = Verificare::accepta;
        // Holds the second answer back, so the hidden error can be seen before the acceptance
        // closes the dialog.
        m.v.asteapta = true;
        // Five digits leave the code incomplete and the old error showing; the sixth, typed below,
        // hides it and starts the second check.
        m.tasteaza(QStringLiteral("22222"));
        QVERIFY(m.eroare()->isVisible());
        m.tasteaza(QStringLiteral("2"));
        QVERIFY(!m.eroare()->isVisible());
        QCOMPARE(m.v.coduri, (QStringList{QStringLiteral("111111"), QStringLiteral("222222")}));
        Q_EMIT m.v.elibereaza();
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
        QVERIFY(r->valoare);
    }

    // During a check: "Renunță", a press beside the dialog, Escape and a second complete code
    // do nothing; after the refusal "Renunță" closes with false.
    void inTimpulVerificarii()
    {
        Montaj m;
        m.v.mod = Verificare::refuza;
        m.v.refuz = QStringLiteral("Cod greșit.");
        m.v.asteapta = true;
        auto r = m.deschide();
        QTRY_VERIFY(m.camp() && !m.nav->inTranzitie());
        m.tasteaza(QStringLiteral("123456"));
        QTest::mouseClick(m.renunta(), Qt::LeftButton);
        // The point (4, 4) is in the navigator's top left corner, outside the dialog.
        QTest::mouseClick(m.nav, Qt::LeftButton, {}, QPoint(4, 4));
        QTest::keyClick(m.camp(), Qt::Key_Escape);
        // Set through the controller, past the keyboard handling. Going from five digits to six
        // makes the text newly complete, which is what would start another check.
        m.camp()->controler()->seteazaText(QStringLiteral("65432"));
        m.camp()->controler()->seteazaText(QStringLiteral("654321"));
        // Something that must not happen can only be checked after the event loop has had time to
        // do it.
        QTest::qWait(50);
        QCOMPARE(m.nav->numarRute(), 2);
        QCOMPARE(m.v.coduri.size(), 1);
        QCOMPARE(m.ctl()->faza(), CodFaza::verificare);

        // Once the check has gone on past the ring's run, the ring stands at 90 %.
        m.camp()->avanseaza(3000);
        QCOMPARE(m.camp()->procent(), 0.9);

        Q_EMIT m.v.elibereaza();
        QTRY_COMPARE_WITH_TIMEOUT(m.ctl()->faza(), CodFaza::esec, 5000);
        // Tried again after the refusal, because now "Renunță" is enabled and the dialog could be
        // closed; these two ways must still not do it.
        QTest::mouseClick(m.nav, Qt::LeftButton, {}, QPoint(4, 4));
        QTest::keyClick(m.camp(), Qt::Key_Escape);
        QTest::qWait(50);
        QCOMPARE(m.nav->numarRute(), 2);
        QTest::mouseClick(m.renunta(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
        QVERIFY(!r->valoare);
    }

    // Closed from outside while the check runs: false, and the late answer changes nothing.
    void inchisDinAfara()
    {
        Montaj m;
        // The mode stays `accepta`, so the late answer is an acceptance arriving at a dialog that
        // has already given false.
        m.v.asteapta = true;
        auto r = m.deschide();
        QTRY_VERIFY(m.camp() && !m.nav->inTranzitie());
        m.tasteaza(QStringLiteral("123456"));
        m.nav->inchideTotPestePrima(false);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
        QVERIFY(!r->valoare);
        Q_EMIT m.v.elibereaza();
        // Long enough for the resumed check to act on the navigator if it still could; the route
        // count must stay at 1.
        QTest::qWait(1000);
        QCOMPARE(m.nav->numarRute(), 1);
    }

    // Both cases give false without opening anything: first a valid check but a parent with no
    // navigator above it, then a real page but an empty check function.
    void faraNavigatorSauVerificare()
    {
        QWidget singur;
        auto r = urmareste(cereCod(&singur, QStringLiteral("t"), QStringLiteral("T"),
                                   [](QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; }));
        QTRY_VERIFY(r->gata);
        QVERIFY(!r->valoare);
        Montaj m;
        auto r2 = urmareste(cereCod(m.pagina, QStringLiteral("t"), QStringLiteral("T"), {}));
        QTRY_VERIFY(r2->gata);
        QVERIFY(!r2->valoare);
        QCOMPARE(m.nav->numarRute(), 1);
    }
};

// The .moc include below is needed because classes with Q_OBJECT are defined in this .cpp and not
// in a header.
QTEST_MAIN(TestCodDialog)
#include "test_cod_dialog.moc"
