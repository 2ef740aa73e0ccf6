// The "Cereri" page against the scripted backend and its log, on a real X display: the refused
// short description and the six keys in order, what the form keeps and empties after a send,
// the button held until the reload answered; the equipment suggestions; the page's dates; the
// cards (the invoice line, the header's counts, one open card at a time, two lines closed and
// all of it open); a failed load under the last list's counts. A picture of the page with an
// open card and the form filled is saved in the build folder.
#include "backend_folosit.h"
#include "deschidere_captata.h"
#include "mesaje_pagina.h"

#include "desktop/cont/blocuri_cont_pc.h"
#include "desktop/cont/tichete_pc.h"
#include "desktop/tema_pc.h"
#include "nucleu/state.h"
#include "ui/comutator.h"
#include "ui/legaturi.h"
#include "ui/mesaj_eroare.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Builds one request as the backend's list would carry it, with defaults for each key the tests
// don't care about. Keys in `extra` win over the defaults: passing {"text", kLung} replaces the
// camera sentence, and a new key such as "factura" is simply added.
QJsonObject tichet(const QString& id, const QString& status, QJsonObject extra = {})
{
    QJsonObject t {{"id", id},         {"tip", "reparatie"},           {"tip_nume", "Problemă / defecțiune"},
                   {"status", status}, {"status_nume", QString(u"Stare "_s + status)}, {"data", "2026-03-05T14:07:00"},
                   {"text", "Camera de la poartă nu mai are imagine."}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        t.insert(it.key(), it.value());
    return t;
}

QJsonObject lista(const QJsonArray& t) { return QJsonObject {{"ok", true}, {"tichete", t}}; }

// Eight repeats of a 66-character sentence part plus "final.", 534 characters in all, so that it
// cannot fit in the two lines of a closed card at the window sizes used here.
const QString kLung = u"Detectorul din hol declanșează alarma noaptea fără motiv aparent, "_s.repeated(8) + u"final."_s;

} // namespace

// Each test that needs the page builds a new one through pagina(), while the backend and the
// address catcher live as long as the test object. What those two collect therefore has to be
// emptied between tests or before a step that counts requests.
class TestTicheteePC : public QObject {
    Q_OBJECT

    BackendTest m_b;
    DeschidereCaptata m_d;
    // The page is built over this state, so the state has to outlive it. Being declared before
    // m_f, it is also destroyed after m_f when the test object goes away.
    std::unique_ptr<AppState> m_s;
    std::unique_ptr<QWidget> m_f;
    // The page belongs to the window m_f, not to this pointer. QPointer turns null when the window
    // deletes the page, so cleanup() after a test without a page doesn't meet a dangling address.
    QPointer<TicheteePC> m_p;

    // Shows a fresh page over the scripted answer to "tichete" and returns once its first load has
    // ended. It gives a bool instead of using QVERIFY inside, since that macro returns only from
    // the function it stands in; the caller's own QVERIFY then stops the test.
    bool pagina(const QJsonValue& raspuns, QSize marime = QSize(1280, 800))
    {
        // The answer has to be in place before the page exists, because the page starts its load
        // without a further call from here.
        if (!m_b.goleste() || !m_b.raspunde(u"tichete"_s, 200, raspuns))
            return false;
        m_s = std::make_unique<AppState>();
        m_f = std::make_unique<QWidget>();
        m_f->resize(marime);
        P::tema().aplica(m_f.get());
        auto* l = new QVBoxLayout(m_f.get());
        l->setContentsMargins(0, 0, 0, 0);
        // Created without a parent; adding it to the window's layout on the next line hands its
        // ownership to the window.
        m_p = new TicheteePC(*m_s);
        l->addWidget(m_p);
        m_f->show();
        if (!QTest::qWaitForWindowExposed(m_f.get()))
            return false;
        TicheteePC* p = m_p;
        // qWaitFor keeps the event loop running, which the reply needs to be handled. The wait
        // ends with false after 20 s.
        return QTest::qWaitFor([p] { return !p->seIncarca(); }, 20000);
    }
    // Searches the page anew on each call, so it also sees cards built by a later load.
    QList<QWidget*> toateCardurile() const { return m_p->corp()->findChildren<QWidget*>(u"cardTichet"_s); }
    // Finds a card by the id of its request, kept in the widget's "id" property, not by its place
    // in the list. Gives nullptr when no card has that id.
    QWidget* card(const QString& id) const
    {
        for (QWidget* c : toateCardurile())
            if (c->property("id").toString() == id)
                return c;
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A failure in initTestCase() makes Qt Test skip the test functions, so a wrong platform
        // is reported once, with its reason.
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs the test run's X display");
        QVERIFY(pornesteBackendulEcranelor(m_b));
        ui::seteazaDeschidereAdrese(&m_d);
    }
    // The catcher is shared by the tests; an address left from an earlier one would break the
    // exact list compared in carduri().
    void init() { m_d.adrese.clear(); }
    // Runs after failed tests too. The order matters: messages are closed while the page still
    // exists, then the window goes with the page in it, and the state it was built over goes last.
    void cleanup()
    {
        inchideMesajele(m_p);
        m_f.reset();
        m_s.reset();
        // Objects given to deleteLater() wait for an event loop that may not run before the next
        // test, so their deletion is forced here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void trimitere_data()
    {
        QTest::addColumn<QString>("descriere");
        QTest::addColumn<bool>("trimisa");
        // Eight characters as typed but four once trimmed: the refusal shows that the surrounding
        // spaces don't count towards the minimum. The next row, with five, is the shortest
        // accepted.
        QTest::newRow("4 caractere") << u"  abcd  "_s << false;
        QTest::newRow("5 caractere") << u"abcde"_s << true;
    }
    void trimitere()
    {
        QFETCH(QString, descriere);
        QFETCH(bool, trimisa);
        // Starts from an empty list, so a size of 1 later can come only from the reload after the
        // send.
        QVERIFY(pagina(lista({})));
        m_p->alegeTip(u"garantie"_s);
        m_p->descriere()->setPlainText(descriere);
        // The spaces are deliberate: the body sent must hold "Poarta" without them.
        m_p->echipament()->setText(u" Poarta "_s);
        m_p->adresa()->setText(u"Str. Lungă 3"_s);
        m_p->telefon()->setText(u"0722000111"_s);
        m_p->urgent()->comutator()->click();
        QVERIFY(m_p->urgent()->pornit());
        QVERIFY(m_b.goleste()); // the rules and log of the first load
        QVERIFY(m_b.raspunde(u"tichet_nou"_s, 200, QJsonObject {{"ok", true}, {"mesaj", "Am primit cererea."}}));
        // The reload answers late, so the button is seen held until it did.
        QVERIFY(m_b.regula(QJsonObject {{"act", "tichete"}, {"corp", lista({tichet(u"7"_s, u"nou"_s)})}, {"intarziere", 0.6}}));
        m_p->butonTrimite()->click();
        if (!trimisa) {
            QTRY_COMPARE(mesajAfisat(m_p), u"Descrie pe scurt ce trebuie făcut."_s);
            QVERIFY(mesajEroare(m_p));
            // The message was waited for first, so this count is read after the page has decided,
            // and shows that the refusal came without a request.
            QCOMPARE(m_b.corpuri(u"tichet_nou"_s).size(), 0);
            QVERIFY(m_p->butonTrimite()->isEnabled());
            return;
        }
        QTRY_COMPARE(m_b.corpuri(u"tichet_nou"_s).size(), 1);
        QTRY_COMPARE(mesajAfisat(m_p), u"Am primit cererea."_s);
        // Checked without waiting: the send has been answered and its message shown, but the
        // delayed reload is still on its way.
        QVERIFY(!m_p->butonTrimite()->isEnabled());
        QCOMPARE(m_p->butonTrimite()->text(), u"Se trimite…"_s);
        QTRY_COMPARE(m_p->lista().size(), 1);
        QTRY_VERIFY(m_p->butonTrimite()->isEnabled());
        QCOMPARE(m_p->butonTrimite()->text(), u"Trimite cererea"_s);

        const QJsonObject corp = m_b.corpuri(u"tichet_nou"_s).at(0).toObject();
        // QJsonObject gives its keys sorted, not as sent, so here they can only be counted. "act"
        // names the action and is not one of the form's six.
        QStringList chei = corp.keys();
        chei.removeAll(u"act"_s);
        QCOMPARE(chei.size(), 6);
        QCOMPARE(corp.value(u"tip"_s).toString(), u"garantie"_s);
        QCOMPARE(corp.value(u"descriere"_s).toString(), u"abcde"_s);
        QCOMPARE(corp.value(u"echipament"_s).toString(), u"Poarta"_s);
        QCOMPARE(corp.value(u"urgent"_s).toBool(), true);
        // The order as sent: the raw body of the log's entry.
        const QJsonArray jurnal = m_b.jurnal();
        QString brut;
        for (const QJsonValue& e : jurnal)
            if (e.toObject().value(u"corp"_s).toObject().value(u"act"_s).toString() == u"tichet_nou")
                brut = e.toObject().value(u"text"_s).toString();
        QVERIFY(!brut.isEmpty());
        // indexOf gives -1 for a missing key, and -1 > -1 is false, so even the first key fails
        // when absent. The loop thus checks both presence and order, and the failure names the
        // key.
        int ultim = -1;
        for (const char* k : {"\"tip\"", "\"descriere\"", "\"locatie\"", "\"telefon\"", "\"echipament\"", "\"urgent\""}) {
            const int i = int(brut.indexOf(QLatin1String(k)));
            QVERIFY2(i > ultim, k);
            ultim = i;
        }

        // Emptied: description, equipment, Urgent; kept: type, address, phone.
        QCOMPARE(m_p->descriere()->toPlainText(), QString());
        QCOMPARE(m_p->echipament()->text(), QString());
        QVERIFY(!m_p->urgent()->pornit());
        QCOMPARE(m_p->tip(), u"garantie"_s);
        QCOMPARE(m_p->adresa()->text(), u"Str. Lungă 3"_s);
        QCOMPARE(m_p->telefon()->text(), u"0722000111"_s);

        // The next request carries no equipment.
        inchideMesajele(m_p);
        m_p->descriere()->setPlainText(u"Încă o cerere"_s);
        m_p->butonTrimite()->click();
        QTRY_COMPARE(m_b.corpuri(u"tichet_nou"_s).size(), 2);
        // toString() gives an empty string for an absent key as well as for an empty value, so
        // either form of the request passes.
        QCOMPARE(m_b.corpuri(u"tichet_nou"_s).at(1).toObject().value(u"echipament"_s).toString(), QString());
        QCOMPARE(m_b.corpuri(u"tichet_nou"_s).at(1).toObject().value(u"locatie"_s).toString(), u"Str. Lungă 3"_s);
        // Lets the second reload finish before cleanup() takes the page down.
        QTRY_VERIFY(m_p->butonTrimite()->isEnabled());
    }

    void trimitereEsuata()
    {
        QVERIFY(pagina(lista({})));
        m_p->descriere()->setPlainText(u"Nu merge nimic"_s);
        m_p->echipament()->setText(u"DVR"_s);
        // The refusal comes with HTTP status 200: it is "ok" in the body that makes the send a
        // failure, and "eroare" is the text shown.
        QVERIFY(m_b.raspunde(u"tichet_nou"_s, 200, QJsonObject {{"ok", false}, {"eroare", "Serviciul e ocupat."}}));
        m_p->butonTrimite()->click();
        QTRY_COMPARE(mesajAfisat(m_p), u"Serviciul e ocupat."_s);
        QVERIFY(mesajEroare(m_p));
        QTRY_VERIFY(m_p->butonTrimite()->isEnabled());
        // Unlike after a successful send, the fields stay filled, so the user can try again
        // without retyping.
        QCOMPARE(m_p->descriere()->toPlainText(), u"Nu merge nimic"_s);
        QCOMPARE(m_p->echipament()->text(), u"DVR"_s);
    }

    void sugestii()
    {
        QCOMPARE(sugestiiEchipament({}, QString()), QStringList());
        QCOMPARE(sugestiiEchipament({}, u"cam"_s), QStringList());
        QStringList nume;
        for (int i = 1; i <= 12; ++i)
            nume << u"Camera %1"_s.arg(i);
        // Twelve names against a limit of eight: the expected result is "Camera 1" to "Camera 8",
        // in the order given.
        const QStringList opt = nume.mid(0, 8);
        QCOMPARE(sugestiiEchipament(nume + QStringList {u"Poarta"_s}, u"  CAMERA "_s), opt);
        QCOMPARE(sugestiiEchipament(nume, QString()), opt);
        // The match may fall inside a name: "o" is found in "Hol" and not in "Curte". The repeated
        // "Hol" is offered once.
        QCOMPARE(sugestiiEchipament(QStringList {u"Hol"_s, u"Hol"_s, u"Curte"_s}, u"o"_s), (QStringList {u"Hol"_s}));
        // The page over a session without cameras offers none.
        QVERIFY(pagina(lista({})));
        QCOMPARE(m_p->sugestii(), QStringList());
        // "instalare" hides the field and keeps its text.
        m_p->echipament()->setText(u"Poarta"_s);
        m_p->alegeTip(u"instalare"_s);
        // isVisibleTo() tells whether the field itself is hidden within the page, whatever the
        // state of the window.
        QVERIFY(!m_p->echipament()->isVisibleTo(m_p));
        m_p->alegeTip(u"reparatie"_s);
        QVERIFY(m_p->echipament()->isVisibleTo(m_p));
        QCOMPARE(m_p->echipament()->text(), u"Poarta"_s);
    }

    void date_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("afisat");
        QTest::newRow("miezul noptii") << u"2026-03-05T00:00:00"_s << u"05.03.2026"_s;
        QTest::newRow("00:01") << u"2026-03-05 00:01"_s << u"05.03.2026 00:01"_s;
        QTest::newRow("zi") << u"2026-03-05"_s << u"05.03.2026"_s;
        // The time is shown as written, with the offset dropped; converting it to UTC would give
        // 21:30.
        QTest::newRow("cu zona") << u"2026-03-05T23:30:00+02:00"_s << u"05.03.2026 23:30"_s;
        // Text that is no date comes back unchanged instead of being lost.
        QTest::newRow("neinteles") << u"mâine"_s << u"mâine"_s;
        QTest::newRow("gol") << QString() << QString();
    }
    void date()
    {
        QFETCH(QString, text);
        QFETCH(QString, afisat);
        QCOMPARE(TicheteePC::_data(text), afisat);
    }

    void carduri()
    {
        const QJsonArray pasi {QJsonObject {{"t", "Primit"}, {"d", "2026-03-05T00:00:00"}, {"ok", true}},
                               QJsonObject {{"t", "Preluat"}, {"d", "2026-03-06T00:01:00"}, {"ok", true}},
                               QJsonObject {{"t", "Rezolvat"}, {"d", ""}, {"ok", false}}};
        QVERIFY(pagina(lista({tichet(u"1"_s, u"rezolvat"_s,
                                     {{"factura", QJsonObject {{"nr", "F-1"}, {"stornata", true}, {"achitata", false}, {"url", ""}}},
                                      {"pasi", pasi}, {"locatie", "Depozit"}, {"programat_la", "2026-03-07 09:30"}}),
                              tichet(u"2"_s, u""_s, {{"text", kLung}, {"tip", "feedback"}}),
                              tichet(u"3"_s, u"vazut"_s,
                                     {{"factura", QJsonObject {{"nr", "F-2"}, {"achitata", true}, {"url", "https://127.0.0.1/f2.pdf"}}}})})));
        // Requests whose status is not "rezolvat" count as open: the empty status of 2 and "vazut"
        // of 3 make two.
        QCOMPARE(m_p->antet()->subtitlu()->text(), u"3 cereri · 2 deschise"_s);
        QCOMPARE(toateCardurile().size(), 3);

        QWidget* c1 = card(u"1"_s);
        QCOMPARE(c1->findChild<QLabel*>(u"linieGri"_s)->text(), u"trimis 05.03.2026 14:07 · programat 07.03.2026 09:30 · Depozit"_s);
        QStringList textePasi;
        for (QLabel* l : c1->findChildren<QLabel*>(u"textPas"_s))
            textePasi << l->text();
        // "Rezolvat" has "ok" false and gets no label. The step at midnight shows its date alone,
        // the one at 00:01 its time too.
        QCOMPARE(textePasi, (QStringList {u"Primit 05.03.2026"_s, u"Preluat 06.03.2026 00:01"_s}));
        auto* f1 = c1->findChild<QPushButton*>(u"factura"_s);
        QCOMPARE(f1->text(), u"🧾 Factura F-1 · de plată (deschide PDF)"_s);
        f1->click();
        auto* f3 = card(u"3"_s)->findChild<QPushButton*>(u"factura"_s);
        QCOMPARE(f3->text(), u"🧾 Factura F-2 · achitată (deschide PDF)"_s);
        f3->click();
        // The first invoice has an empty address. Since the list must hold exactly the third
        // card's address, this also shows that the earlier click opened nothing.
        QTRY_COMPARE(m_d.adrese, (QList<QUrl> {QUrl(u"https://127.0.0.1/f2.pdf"_s)}));

        // Closed: two lines and an ellipsis; open: all of it. One open card at a time.
        QWidget* c2 = card(u"2"_s);
        auto* scurt = c2->findChild<DouaRanduri*>(u"textScurt"_s);
        auto* intreg = c2->findChild<QLabel*>(u"textIntreg"_s);
        QTRY_VERIFY(scurt->isVisible());
        QVERIFY(!intreg->isVisible());
        // The line break depends on the width, which is why the label was first waited for until
        // it was on screen.
        const QStringList r = scurt->randuri(scurt->width());
        QCOMPARE(r.size(), 2);
        QVERIFY(r.last().endsWith(u"…"_s));
        QTest::mouseClick(c1, Qt::LeftButton, {}, QPoint(4, 4));
        // deschis() holds the position in the list, counted from 0, not the request's id: card "1"
        // is 0 and card "2" is 1.
        QCOMPARE(m_p->deschis(), std::optional<int>(0));
        QVERIFY(c1->property("deschis").toBool());
        QTest::mouseClick(c2, Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(m_p->deschis(), std::optional<int>(1));
        QVERIFY(!c1->property("deschis").toBool());
        QTRY_VERIFY(intreg->isVisible());
        QVERIFY(!scurt->isVisible());
        QCOMPARE(intreg->text(), kLung);
        // Space works on a card as a click does; on the card already open it closes it, leaving
        // none open.
        QTest::keyClick(c2, Qt::Key_Space);
        QCOMPARE(m_p->deschis(), std::nullopt);

        // A failed reload: the error card, under the last list's counts.
        QVERIFY(m_b.goleste());
        QVERIFY(m_b.raspunde(u"tichete"_s, 200, QJsonObject {{"ok", false}, {"eroare", "Nu am putut citi cererile."}}));
        m_p->butonReincarca()->click();
        QTRY_VERIFY(m_p->eroare().has_value());
        QTRY_VERIFY(!m_p->seIncarca());
        // findChild() looks only below the widget it is called on, so the case where the body is
        // itself the error card needs its own check.
        QVERIFY(m_p->corp()->findChild<ui::MesajEroare*>() || m_p->corp()->inherits("ui::MesajEroare"));
        QCOMPARE(m_p->antet()->subtitlu()->text(), u"3 cereri · 2 deschise"_s);
    }

    void numarare_data()
    {
        QTest::addColumn<QStringList>("stari");
        QTest::addColumn<QString>("subtitlu");
        QTest::newRow("trei rezolvate") << QStringList {u"rezolvat"_s, u"rezolvat"_s, u"rezolvat"_s} << u"3 cereri · 0 deschise"_s;
        // An empty status counts as open, so of two requests one is left. The header's wording
        // stays plural for one.
        QTest::newRow("stare goala") << QStringList {u"rezolvat"_s, QString()} << u"2 cereri · 1 deschise"_s;
        QTest::newRow("niciuna") << QStringList {} << u"0 cereri · 0 deschise"_s;
    }
    void numarare()
    {
        QFETCH(QStringList, stari);
        QFETCH(QString, subtitlu);
        QJsonArray t;
        for (int i = 0; i < stari.size(); ++i)
            t.append(tichet(QString::number(i + 1), stari[i]));
        QVERIFY(pagina(lista(t)));
        QCOMPARE(m_p->antet()->subtitlu()->text(), subtitlu);
        if (stari.isEmpty()) {
            QStringList gol;
            for (QLabel* l : m_p->corp()->findChildren<QLabel*>(u"textGol"_s))
                gol << l->text();
            QCOMPARE(gol, (QStringList {u"Nu ai trimis încă nicio cerere."_s, u"Folosește formularul din dreapta."_s}));
        }
    }

    void captura_data()
    {
        QTest::addColumn<QSize>("marime");
        // The row names become part of the picture's file name, so they have to suit one.
        QTest::newRow("implicit") << QSize(1280, 800);
        QTest::newRow("1024x768") << QSize(1024, 768);
    }
    void captura()
    {
        QFETCH(QSize, marime);
        const QJsonArray pasi {QJsonObject {{"t", "Primit"}, {"d", "2026-03-05T10:00:00"}, {"ok", true}},
                               QJsonObject {{"t", "Programat"}, {"d", "2026-03-06T00:00:00"}, {"ok", true}}};
        QVERIFY(pagina(lista({tichet(u"1042"_s, u"vazut"_s, {{"text", kLung}, {"pasi", pasi}, {"locatie", "Str. Morii 4"}}),
                              tichet(u"1031"_s, u"rezolvat"_s,
                                     {{"tip", "instalare"}, {"tip_nume", "Instalare nouă"}, {"status_nume", "Rezolvat"},
                                      {"factura", QJsonObject {{"nr", "F-2026-118"}, {"achitata", true}, {"url", "https://127.0.0.1/f.pdf"}}}}),
                              tichet(u"1007"_s, u"nou"_s, {{"tip", "feedback"}, {"tip_nume", "Sugestie"}, {"status_nume", "Nou"}})}),
                       marime));
        QTest::mouseClick(card(u"1042"_s), Qt::LeftButton, {}, QPoint(4, 4));
        m_p->descriere()->setPlainText(u"Camera din curte are imaginea încețoșată dimineața."_s);
        m_p->echipament()->setText(u"Curte"_s);
        m_p->adresa()->setText(u"Str. Morii 4, Cluj"_s);
        m_p->urgent()->comutator()->click();
        auto* intreg = card(u"1042"_s)->findChild<QLabel*>(u"textIntreg"_s);
        // The picture is taken only after the opened card shows its full text. The button's
        // visibility is checked at both sizes.
        QTRY_VERIFY(intreg->isVisible() && m_p->butonTrimite()->isVisible());
        // save() returns false when the file can't be written, so a missing picture fails the
        // test.
        QVERIFY(m_f->grab().toImage().save(
            QStringLiteral(OSTREL_BUILD_DIR "/captura_tichete_pc_%1.png").arg(QString::fromLatin1(QTest::currentDataTag()))));
    }
};

QTEST_MAIN(TestTicheteePC)
#include "test_tichete_pc.moc"
