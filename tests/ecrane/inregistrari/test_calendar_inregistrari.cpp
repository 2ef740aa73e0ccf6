// The recordings calendar against the fake media service: the month layout (Gregorian lengths,
// weeks from Monday), the cell rules (a table), the months asked (once per opening, never
// without a media address), every kind of answer and failure with its status line and report,
// the month limits, the sheet closing with a day, "Înapoi la azi", the cells' accessible names,
// a reply that arrives after the sheet closed, and no media token in any report.
#include "fereastra_telefon.h"
#include "media_test.h"
#include "urmarire.h"

#include "ecrane/inregistrari/calendar_inregistrari.h"
#include "ecrane/inregistrari/grila_zile.h"
#include "nucleu/inregistrari/client_media.h"
#include "nucleu/raport.h"
#include "ui/blocuri.h"
#include "ui/incarcare.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace inregistrari;
using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

// Holds characters that have a meaning of their own in a query string (+ / & = # ? %) and one
// outside ASCII. If the token were put into the address unescaped, it would reach the service cut
// or changed, and the comparison in luniCerute_ would fail.
const QString kToken = u"t+o/k&e=n#ă?%"_s;
// Today is passed to the calendar as a fixed date, so the results don't depend on the day the test
// runs. The 10th leaves days on both sides of it in the same month.
const QDate kAzi(2026, 3, 10);
// Also a 10th, so the first month allowed has days both before and after the limit; limite()
// relies on this with the 4th, 5th, 11th and 12th.
const QDate kMin = kAzi.addDays(-365); // 2025-03-10

// Keeps only the queued messages that start with the calendar's context, so a report from another
// part of the program doesn't change the counts.
QStringList rapoarte()
{
    QStringList r;
    for (const QVariantMap& e : Raport::coada()) {
        const QString m = e.value(u"mesaj"_s).toString();
        if (m.startsWith(contextCalendar + u": "_s))
            r << m;
    }
    return r;
}

// isVisibleTo(c) tells whether a child would show if c were shown. That matters because most tests
// build the calendar without ever showing it, and isVisible() would then be false for every child.
bool amber(CalendarInregistrari* c)
{
    return c->stareText()->isVisibleTo(c) && c->stareText()->text().startsWith(u"Nu pot verifica acum"_s)
        && !c->punctStare()->isVisibleTo(c) && !c->incarcare()->isVisibleTo(c);
}

bool vreunPunct(CalendarInregistrari* c)
{
    for (int zi = 1; zi <= c->grila()->numarCelule(); ++zi)
        if (c->grila()->stare(zi).cuInregistrari)
            return true;
    return false;
}

} // namespace

class TestCalendarInregistrari : public QObject {
    Q_OBJECT

    MediaTest media_;

    // With cuPb false the "pb" key is left out altogether, which gives faraAdresa its camera
    // without a media address.
    CameraPtr camera(bool cuPb = true) const
    {
        QJsonObject o {{"id", "c1"}, {"tok", kToken}, {"caps", QJsonArray {"live", "playback"}}};
        if (cuPb)
            o.insert("pb", media_.baza());
        return Camera::fromJson(o);
    }

    // The months asked, in order.
    QStringList luniCerute()
    {
        // Read from the service's own log and not from the calendar's state, so a month asked
        // twice appears twice.
        QStringList r;
        for (const QJsonValue& v : media_.cereri(u"/pbapi/days"_s))
            r << v.toObject().value("parametri").toObject().value("month").toString();
        return r;
    }

    // The calendar stands alone here, without sheet or window. Each call starts with no months
    // known, so a test sees only its own queries.
    std::unique_ptr<CalendarInregistrari> calendar(QDate ziAleasa = kAzi, bool cuPb = true)
    {
        return std::make_unique<CalendarInregistrari>(camera(cuPb), ziAleasa, kAzi, kMin);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(media_.porneste()); }

    // The service, the report queue and the deadlines outlive a single test, so each is set again
    // here. March 2026 gets days 2, 5 and 10, the last being today. The ten-hour report delay is
    // far longer than a run, as the tests read reports back from the queue. The default deadlines
    // undo the 400 ms set by faraRaspuns.
    void init()
    {
        QVERIFY(media_.goleste());
        QVERIFY(media_.seteazaToken(u"c1"_s, kToken));
        QVERIFY(media_.luna(u"c1"_s, u"202603"_s, QJsonArray {2, 5, 10}));
        Raport::reseteaza();
        Raport::seteazaIntarziere(10h);
        ClientMedia::seteazaTermene({});
    }

    // No report carries the media token, whole or encoded.
    void cleanup()
    {
        // The encoded form is searched too, because a report quoting a request address would hold
        // "%2B" where the token has "+", and a search for the plain token would miss it.
        const QString codat = QString::fromLatin1(QUrl::toPercentEncoding(kToken));
        for (const QVariantMap& e : Raport::coada())
            for (const QString& m : {e.value(u"mesaj"_s).toString(), e.value(u"detalii"_s).toString()})
                QVERIFY2(!m.contains(kToken) && !m.contains(codat), qPrintable(m));
    }

    // ---- the month's layout ----

    void asezare_data()
    {
        QTest::addColumn<QDate>("luna");
        QTest::addColumn<int>("zile");
        QTest::addColumn<int>("goale");
        // The last column is the number of empty cells before the 1st, its weekday counted from
        // Monday minus one: 1 February 2024 is a Thursday, day 4, so 3. A Monday gives 0 and a
        // Sunday 6.
        QTest::newRow("februarie 2024, bisect") << QDate(2024, 2, 1) << 29 << 3;
        QTest::newRow("februarie 2100, divizibil cu 100") << QDate(2100, 2, 1) << 28 << 0;
        QTest::newRow("februarie 2000, divizibil cu 400") << QDate(2000, 2, 1) << 29 << 1;
        QTest::newRow("februarie 2026") << QDate(2026, 2, 1) << 28 << 6;
        QTest::newRow("septembrie 2024 începe duminică") << QDate(2024, 9, 1) << 30 << 6;
        QTest::newRow("aprilie 2024 începe luni") << QDate(2024, 4, 1) << 30 << 0;
        QTest::newRow("decembrie 2025") << QDate(2025, 12, 1) << 31 << 0;
    }
    void asezare()
    {
        QFETCH(QDate, luna);
        QFETCH(int, zile);
        QFETCH(int, goale);
        GrilaZile g;
        g.seteaza({.luna = luna, .zile = {}, .ziAleasa = luna, .ziMax = luna, .ziMin = luna});
        QCOMPARE(g.numarCelule(), zile);
        QCOMPARE(g.goale(), goale);
        // Square cells, seven a row.
        g.resize(350, g.heightForWidth(350));
        // Qt puts off the resize event of a hidden widget until it is shown, so the cells'
        // geometry is read only after this.
        g.show();
        QWidget* c = g.celula(1);
        QVERIFY(c);
        QCOMPARE(c->width(), 50);
        QCOMPARE(c->height(), 50);
        QCOMPARE(c->x(), goale * 50);
        // Adding 6 before the division rounds up to whole weeks. February 2026 has 6 + 28 = 34
        // places, (34 + 6) / 7 = 5 rows, 250 px; September 2024 has 36 places, 6 rows, 300 px.
        QCOMPARE(g.heightForWidth(350), ((goale + zile + 6) / 7) * 50);
    }

    // ---- the cell rules ----

    void celule_data()
    {
        QTest::addColumn<QDate>("zi");
        QTest::addColumn<int>("raspuns"); // 0 not answered, 1 cannot tell, 2 known {2, 5, 10}
        QTest::addColumn<QString>("asteptat"); // s selectable, a chosen, z today, i recorded, h hatched
        const QDate alesa(2026, 3, 5);
        // The letters must stand in the order in which celule() appends them: s, a, z, i, h.
        QTest::newRow("azi cunoscut cu înregistrări") << kAzi << 2 << "szi";
        QTest::newRow("aleasă, cu înregistrări") << alesa << 2 << "sai";
        QTest::newRow("fără înregistrări: hașurată") << QDate(2026, 3, 4) << 2 << "h";
        QTest::newRow("după azi, cunoscută fără: nici hașurată") << QDate(2026, 3, 11) << 2 << "";
        QTest::newRow("după azi, nerăspunsă") << QDate(2026, 3, 11) << 0 << "";
        QTest::newRow("nerăspunsă: se poate alege") << QDate(2026, 3, 4) << 0 << "s";
        QTest::newRow("nu se știe: se poate alege") << QDate(2026, 3, 4) << 1 << "s";
        // Only day numbers are compared with the set {2, 5, 10}, so it serves for March 2025 as
        // well: the 4th is missing from it and the 5th is in it. Both lie before kMin and can't be
        // chosen, whatever the answer.
        QTest::newRow("înainte de min, fără înregistrări") << QDate(2025, 3, 4) << 2 << "h";
        QTest::newRow("înainte de min, cu înregistrări") << QDate(2025, 3, 5) << 2 << "i";
        QTest::newRow("înainte de min, nerăspunsă") << QDate(2025, 3, 4) << 0 << "";
        QTest::newRow("ziua min") << kMin << 1 << "s";
    }
    void celule()
    {
        QFETCH(QDate, zi);
        QFETCH(int, raspuns);
        QFETCH(QString, asteptat);
        ZileLuna zile;
        // Three states are kept apart: left as constructed means not answered, an empty optional
        // assigned means answered but unknown, and a set means known days.
        if (raspuns == 1)
            zile = std::optional<QSet<int>>();
        else if (raspuns == 2)
            zile = std::optional<QSet<int>>(QSet<int> {2, 5, 10});
        const StareCelula s = stareCelula(zi, zile, QDate(2026, 3, 5), kAzi, kMin);
        QString scris;
        if (s.selectabila) scris += u's';
        if (s.aleasa) scris += u'a';
        if (s.azi) scris += u'z';
        if (s.cuInregistrari) scris += u'i';
        if (s.hasurata) scris += u'h';
        QCOMPARE(scris, asteptat);
    }

    // ---- the months asked ----

    void luniCerute_()
    {
        auto c = calendar();
        QCOMPARE(CalendarInregistrari::_cheie(c->luna()), u"202603"_s);
        // Checked before the event loop runs again, so no answer has been handled yet.
        QVERIFY(c->incarcare()->isVisibleTo(c.get()));
        QTRY_VERIFY(c->zileLuni().value(u"202603"_s) == std::optional<QSet<int>>(QSet<int> {2, 5, 10}));
        QCOMPARE(c->stareText()->text(), u"zi cu înregistrări"_s);
        QVERIFY(c->punctStare()->isVisibleTo(c.get()));
        QVERIFY(!c->incarcare()->isVisibleTo(c.get()));
        QCOMPARE(c->titlu()->text(), u"martie 2026"_s);
        QVERIFY(c->grila()->stare(2).cuInregistrari);
        QVERIFY(c->grila()->stare(3).hasurata);

        c->_mergi(-1);
        QCOMPARE(c->titlu()->text(), u"februarie 2026"_s);
        QVERIFY(c->incarcare()->isVisibleTo(c.get())); // a month not answered yet
        QTRY_VERIFY(c->zileLuni().contains(u"202602"_s));
        c->_mergi(+1);
        c->_mergi(-1);
        c->_mergi(+1);
        // Gives a wrongly repeated query time to reach the service's log before the list is
        // compared.
        QTest::qWait(200);
        QCOMPARE(luniCerute(), (QStringList {u"202603"_s, u"202602"_s}));
        // The query keys: camera, token and month, each whole.
        const QJsonObject q = media_.cereri(u"/pbapi/days"_s).at(0).toObject().value("parametri").toObject();
        QCOMPARE(q.value("cam").toString(), u"c1"_s);
        QCOMPARE(q.value("t").toString(), kToken);
        QVERIFY(rapoarte().isEmpty());
    }

    // A month asked while its query runs is not asked again.
    void oCerereInCurs()
    {
        // Only February is held back, so all three moves below happen while its first query is
        // still running. February is opened twice in that time.
        QVERIFY(media_.regula({{"cale", "/pbapi/days"}, {"month", "202602"}, {"intarziere", 0.5}}));
        auto c = calendar();
        c->_mergi(-1);
        c->_mergi(+1);
        c->_mergi(-1);
        QTRY_VERIFY(c->zileLuni().contains(u"202602"_s));
        QVERIFY(c->inCurs().isEmpty());
        QCOMPARE(luniCerute().count(u"202602"_s), 1);
    }

    // Every answer that leaves the month unknown: the amber text, no dots, every day in range
    // selectable, not asked again; the failures that are reported once, the others not.
    void faraRaspuns_data()
    {
        QTest::addColumn<QJsonObject>("regula");
        QTest::addColumn<int>("rapoarte");
        QTest::newRow("nu se știe") << QJsonObject {{"peste", QJsonObject {{"cunoscut", false}}}} << 0;
        QTest::newRow("HTTP 500") << QJsonObject {{"status", 500}} << 0;
        QTest::newRow("ok fals") << QJsonObject {{"eroare", "Nu"}} << 0;
        QTest::newRow("corp care nu e JSON") << QJsonObject {{"text", "<html>"}} << 1;
        // A day given as text instead of a number makes the whole month unknown; the entry isn't
        // just skipped.
        QTest::newRow("zile de alt fel") << QJsonObject {{"peste", QJsonObject {{"zile", QJsonArray {"2"}}}}} << 1;
        QTest::newRow("nu răspunde") << QJsonObject {{"mod", "taci"}} << 1;
    }
    void faraRaspuns()
    {
        QFETCH(QJsonObject, regula);
        QFETCH(int, rapoarte);
        ClientMedia::Termene t;
        // Shortens the wait for the row in which the service stays silent, so the call gives up
        // well within the time QTRY_VERIFY allows.
        t.apel = 400ms;
        ClientMedia::seteazaTermene(t);
        regula.insert("cale", "/pbapi/days");
        QVERIFY(media_.regula(regula));
        auto c = calendar();
        QTRY_VERIFY(c->zileLuni().contains(u"202603"_s));
        // The contains() check above is needed first: value() of a missing key could give the same
        // empty optional as a month answered as unknown.
        QVERIFY(c->zileLuni().value(u"202603"_s) == std::optional<QSet<int>>());
        QVERIFY(amber(c.get()));
        QVERIFY(!vreunPunct(c.get()));
        // Stops at 10 because that is today; later days can't be chosen even in an unknown month.
        for (int zi = 1; zi <= 10; ++zi)
            QVERIFY2(c->grila()->stare(zi).selectabila && !c->grila()->stare(zi).hasurata, qPrintable(QString::number(zi)));
        c->_mergi(-1);
        QTRY_VERIFY(c->zileLuni().contains(u"202602"_s));
        c->_mergi(+1);
        QVERIFY(amber(c.get()));
        QTest::qWait(100);
        QCOMPARE(luniCerute().count(u"202603"_s), 1);
        // The :: is needed because QFETCH has declared a local int with the same name as the
        // function.
        const QStringList r = ::rapoarte();
        // The count covers both months opened above, so February must not add a second report of
        // the same failure. The report may name the path, but a "?" would mean that the query,
        // with the token in it, came along.
        QCOMPARE(r.size(), rapoarte);
        for (const QString& m : r)
            QVERIFY2(m.contains(u"/pbapi/days"_s) && !m.contains(u"?"_s), qPrintable(m));
    }

    // A screen that has no shown day yet: the calendar opens on today's month.
    void faraZiAleasa()
    {
        auto c = calendar(QDate());
        QCOMPARE(c->luna(), QDate(2026, 3, 1));
        QTRY_VERIFY(c->zileLuni().contains(u"202603"_s));
        // The button is there because an invalid chosen day differs from today; when today itself
        // is chosen there is no button, as inFoaie checks.
        QVERIFY(c->inapoiLaAzi());
    }

    // Without a media address: nothing asked, the spinner stays, every day in range can be chosen.
    void faraAdresa()
    {
        auto c = calendar(kAzi, false);
        QTest::qWait(200);
        QVERIFY(luniCerute().isEmpty());
        QVERIFY(c->inCurs().isEmpty());
        QVERIFY(c->incarcare()->isVisibleTo(c.get()));
        QVERIFY(!c->stareText()->isVisibleTo(c.get()));
        for (int zi = 1; zi <= 31; ++zi)
            QCOMPARE(c->grila()->stare(zi).selectabila, zi <= 10);
        c->_mergi(-1);
        QTest::qWait(100);
        QVERIFY(luniCerute().isEmpty());
        QVERIFY(c->grila()->stare(28).selectabila);
    }

    // The months between ziMin's and ziMax's: each asked once, no further either way; before
    // ziMin a day is hatched only when known without recordings.
    void limite()
    {
        QVERIFY(media_.luna(u"c1"_s, u"202503"_s, QJsonArray {5, 12}));
        auto c = calendar();
        QVERIFY(!c->urmatoare()->isEnabled());
        // Called directly, going round the disabled button, to show that the limit holds in the
        // move itself.
        c->_mergi(+1);
        QCOMPARE(c->luna(), QDate(2026, 3, 1));
        // Twelve steps lead from March 2026 to March 2025. Each checks the button first, since
        // click() on a disabled button does nothing.
        for (int i = 0; i < 12; ++i) {
            QVERIFY(c->dinainte()->isEnabled());
            c->dinainte()->click();
        }
        QCOMPARE(c->luna(), QDate(2025, 3, 1));
        QVERIFY(!c->dinainte()->isEnabled());
        QVERIFY(c->urmatoare()->isEnabled());
        c->_mergi(-1);
        QCOMPARE(c->luna(), QDate(2025, 3, 1));
        QTRY_VERIFY(c->zileLuni().contains(u"202503"_s));
        QVERIFY(c->grila()->stare(4).hasurata);
        QVERIFY(!c->grila()->stare(4).selectabila);
        QVERIFY(!c->grila()->stare(5).hasurata);
        QVERIFY(!c->grila()->stare(5).selectabila);
        QVERIFY(c->grila()->stare(12).selectabila);
        QVERIFY(c->grila()->stare(11).hasurata);
        // The clicks don't wait for answers, so several queries may still be running. The 13
        // months, both ends included, are counted once all have ended, and the set shows that none
        // repeats.
        QTRY_VERIFY(c->inCurs().isEmpty());
        const QStringList cerute = luniCerute();
        QCOMPARE(cerute.size(), 13);
        QCOMPARE(QSet<QString>(cerute.begin(), cerute.end()).size(), 13);

        // Today is outlined and the last selectable day; the days after it are neither.
        for (int i = 0; i < 12; ++i)
            c->_mergi(+1);
        QCOMPARE(c->luna(), QDate(2026, 3, 1));
        QVERIFY(c->grila()->stare(10).azi && c->grila()->stare(10).selectabila);
        QVERIFY(!c->grila()->stare(11).selectabila && !c->grila()->stare(11).hasurata);
        // A day that can be chosen is a button, while the future 11th and the hatched 3rd are
        // other widgets.
        QVERIFY(qobject_cast<QAbstractButton*>(c->grila()->celula(10)));
        QVERIFY(!qobject_cast<QAbstractButton*>(c->grila()->celula(11)));
        QVERIFY(!qobject_cast<QAbstractButton*>(c->grila()->celula(3)));
    }

    // ---- in the sheet ----

    void inFoaie_data()
    {
        QTest::addColumn<QDate>("ziAleasa");
        QTest::addColumn<QString>("cum");
        // An invalid date stands for two outcomes: the sheet stays open (day 3) or closes without
        // a day (escape). The branch at the end of inFoaie() tells them apart by "cum".
        QTest::addColumn<QDate>("rezultat");
        QTest::newRow("o zi cu înregistrări") << QDate(2026, 3, 5) << "zi 2" << QDate(2026, 3, 2);
        QTest::newRow("înapoi la azi") << QDate(2026, 3, 5) << "azi" << kAzi;
        QTest::newRow("azi aleasă, altă zi") << kAzi << "zi 5" << QDate(2026, 3, 5);
        QTest::newRow("o zi fără înregistrări nu închide") << kAzi << "zi 3" << QDate();
        QTest::newRow("escape") << QDate(2026, 3, 5) << "escape" << QDate();
    }
    void inFoaie()
    {
        QFETCH(QDate, ziAleasa);
        QFETCH(QString, cum);
        QFETCH(QDate, rezultat);
        FereastraTelefon t;
        QVERIFY(t.arata());
        // Key presses and focusWidget() depend on the window being active.
        QVERIFY(QTest::qWaitForWindowActive(t.fereastra));
        auto r = urmareste(alegeZiInregistrari(camera(), ziAleasa, kAzi, kMin, t.pagina));
        QPointer<CalendarInregistrari> c;
        QTRY_VERIFY((c = t.fereastra->findChild<CalendarInregistrari*>()));
        // The answer must come before any click: while the month is unanswered day 3 can still be
        // chosen, and clicking it would close the sheet.
        QTRY_VERIFY(c->zileLuni().contains(u"202603"_s));
        QCOMPARE(bool(c->inapoiLaAzi()), ziAleasa != kAzi);

        // The cells' names and marks.
        auto* doi = qobject_cast<QAbstractButton*>(c->grila()->celula(2));
        QVERIFY(doi);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(doi);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::Button);
        QCOMPARE(a->text(QAccessible::Name), u"2 martie, are înregistrări"_s);
        QVERIFY(a->state().selectable && !a->state().selected);
        auto* aleasa = qobject_cast<QAbstractButton*>(c->grila()->celula(ziAleasa.day()));
        QVERIFY(aleasa);
        QVERIFY(QAccessible::queryAccessibleInterface(aleasa)->state().selected);
        QCOMPARE(QAccessible::queryAccessibleInterface(aleasa)->text(QAccessible::Name),
                 QString::number(ziAleasa.day()) + u" martie, are înregistrări"_s);

        if (cum == u"zi 2"_s) {
            // This row chooses the day through the accessibility action, as a screen reader would;
            // the other day rows click with the mouse.
            auto* ap = a->actionInterface();
            QVERIFY(ap && ap->actionNames().contains(QAccessibleActionInterface::pressAction()));
            ap->doAction(QAccessibleActionInterface::pressAction());
        } else if (cum.startsWith(u"zi "_s)) {
            QWidget* celula = c->grila()->celula(cum.mid(3).toInt());
            QTest::mouseClick(celula, Qt::LeftButton, {}, celula->rect().center());
        } else if (cum == u"azi"_s) {
            QTest::mouseClick(c->inapoiLaAzi(), Qt::LeftButton);
        } else {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : c.data(), Qt::Key_Escape);
        }
        if (rezultat.isValid() || cum == u"escape"_s) {
            QTRY_VERIFY(r->gata);
            QCOMPARE(r->valoare.value_or(QDate()), rezultat);
        } else {
            // Nothing signals that a sheet stayed open, so it gets 300 ms in which it could
            // wrongly close.
            QTest::qWait(300);
            QVERIFY(!r->gata);
        }
    }

    // A reply that arrives after the sheet closed changes nothing.
    void raspunsTarziu()
    {
        QVERIFY(media_.regula({{"cale", "/pbapi/days"}, {"intarziere", 0.8}}));
        FereastraTelefon t;
        QVERIFY(t.arata());
        auto r = urmareste(alegeZiInregistrari(camera(), kAzi, kAzi, kMin, t.pagina));
        QPointer<CalendarInregistrari> c;
        QTRY_VERIFY((c = t.fereastra->findChild<CalendarInregistrari*>()));
        // Proves that the query is still running when the sheet is closed; otherwise the late
        // reply wouldn't be tested.
        QCOMPARE(c->inCurs().size(), 1);
        ui::Navigator::inchide(c);
        QTRY_VERIFY(r->gata);
        QVERIFY(!r->valoare);
        // The QPointer turns null when the calendar is destroyed, so from here the reply has no
        // widget to come back to.
        QTRY_VERIFY(!c);
        // Waits until the service has logged the delayed answer as complete; the pause after it
        // lets the program handle whatever arrived before the final checks.
        QTRY_COMPARE(media_.cereri(u"/pbapi/days"_s).at(0).toObject().value("sfarsit").toString(), u"complet"_s);
        QTest::qWait(100);
        QVERIFY(!t.fereastra->findChild<CalendarInregistrari*>());
        QVERIFY(rapoarte().isEmpty());
    }
};

QTEST_MAIN(TestCalendarInregistrari)
#include "test_calendar_inregistrari.moc"
