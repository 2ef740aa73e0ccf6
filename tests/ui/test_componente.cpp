// Loading and motion components, the connection check, the search field and the one-line label
// that shortens its text.
#include "nucleu/api.h"
#include "ui/aurora.h"
#include "ui/cautare_animata.h"
#include "ui/eticheta_scurtata.h"
#include "ui/focus.h"
#include "ui/incarcare.h"
#include "ui/mesaje.h"
#include "ui/miscare.h"
#include "ui/tasta_enter.h"
#include "ui/verificare_conexiune.h"
#include "nucleu/setari.h"
#include "ui/theme.h"

#include <QApplication>
#include <QCheckBox>
#include <QGraphicsEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ui;

namespace {
// The setting is stored as text, "1" or "0", and outlives the test that wrote it.
void miscareRedusa(bool da) { Setari::seteaza(QStringLiteral("ui/miscare_redusa"), da ? QStringLiteral("1") : QStringLiteral("0")); }
} // namespace

class TestDesign3 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Undoes what the reduced motion tests leave behind, as it runs before each test function and
    // each data row.
    void init() { miscareRedusa(false); }

    // Eight rows are asked for throughout. The height lowers that number, but the result stays
    // between 1 and 8, and a negative height means no limit.
    void randuriSchelet_data()
    {
        QTest::addColumn<int>("inaltime");
        QTest::addColumn<bool>("miniaturi");
        QTest::addColumn<int>("randuri");
        QTest::newRow("400 fara") << 400 << false << 4;
        QTest::newRow("400 cu") << 400 << true << 4;
        QTest::newRow("380 fara") << 380 << false << 4;
        // The same 380 holds four plain rows but only three with thumbnails, so these two rows pin
        // down the difference in row height.
        QTest::newRow("380 cu") << 380 << true << 3;
        QTest::newRow("100") << 100 << false << 1;
        // Even with no room at all one row is kept, so the skeleton is not blank.
        QTest::newRow("0") << 0 << true << 1;
        QTest::newRow("nelimitat") << -1 << true << 8;
        QTest::newRow("foarte inalt") << 5000 << false << 8;
    }
    void randuriSchelet()
    {
        QFETCH(int, inaltime);
        QFETCH(bool, miniaturi);
        QFETCH(int, randuri);
        QCOMPARE(ScheletLista::randuri(8, miniaturi, inaltime), randuri);
    }
    // Inside a scroll area the visible height is no limit: the viewport is about 300 high, yet all
    // eight rows are made, since the rest can be scrolled to.
    void scheletInDerulare()
    {
        QScrollArea s;
        s.setWidgetResizable(true);
        auto* sch = new ScheletLista(8, true);
        s.setWidget(sch);
        s.resize(400, 300);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QCOMPARE(sch->randuriAfisate(), 8);
        QVERIFY(sch->straluceste());
        s.hide();
        // Only the scroll area was hidden; the skeleton has to notice that it went off screen with
        // its ancestor.
        QVERIFY(!sch->straluceste());
    }
    void scheletFaraMiscare()
    {
        // Written before the skeleton is made, so it is in force whenever the component reads it.
        miscareRedusa(true);
        ScheletLista s(4);
        s.resize(300, 400);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QVERIFY(!s.straluceste());
        QCOMPARE(s.randuriAfisate(), 4); // bounded: as many as fit in 400
    }

    // The stroke is 0.085 of the size but at least 2. For 16 the product is 1.36, so the minimum
    // applies; for 34 it is 2.89.
    void grosimeSpinner()
    {
        QCOMPARE(Incarcare::grosime(16), 2.0);
        QCOMPARE(Incarcare::grosime(34), 0.085 * 34);
    }
    // A spinner ticks only while it is on screen, also when its parent is what gets hidden.
    void spinnerDoarVizibil()
    {
        QWidget parinte;
        auto* l = new QVBoxLayout(&parinte);
        auto* s = new Incarcare(22);
        l->addWidget(s);
        QVERIFY(!s->animat());
        parinte.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parinte));
        QVERIFY(s->animat());
        // Being animated is only a state; a growing `t()` shows that ticks really arrive.
        QTRY_VERIFY(s->t() > 0);
        parinte.hide();
        QVERIFY(!s->animat());
        parinte.show();
        // Checked straight after `show()`, so the restart has to come with the show event and not
        // with a later tick.
        QVERIFY(s->animat());
        // Now the spinner itself is hidden while its parent stays on screen, the other way of
        // going out of sight.
        s->hide();
        QVERIFY(!s->animat());
        // The value is in AARRGGBB order, so the leading FF makes the default arc opaque.
        QCOMPARE(s->culoareArc(), QColor::fromRgba(0xFFE5262D));
    }

    // Each place in a list adds 35 ms, so 3 gives 105 and 9 gives 315. From 10 on the delay is 0,
    // which keeps the end of a long list from waiting for its turn.
    void intarzieri_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("ms");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("3") << 3 << 105;
        QTest::newRow("9") << 9 << 315;
        QTest::newRow("10") << 10 << 0;
        QTest::newRow("40") << 40 << 0;
    }
    void intarzieri()
    {
        QFETCH(int, index);
        QFETCH(int, ms);
        QCOMPARE(Aparitie::intarziere(index), ms);
    }
    void aparitie()
    {
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        // Index 3 has a delay of 105 ms, while index 12 is past the staggered ones and has none.
        auto* tarziu = new Aparitie(new QLabel(QStringLiteral("a")), 3);
        auto* imediat = new Aparitie(new QLabel(QStringLiteral("b")), 12);
        l->addWidget(tarziu);
        l->addWidget(imediat);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(imediat->pornita());
        // Has to be checked right after the window is exposed, before the 105 ms have run out.
        QVERIFY(!tarziu->pornita());
        QTRY_VERIFY(tarziu->pornita());
        QTRY_VERIFY(tarziu->terminata() && imediat->terminata());
        // Nothing stays between the child and the screen.
        QCOMPARE(tarziu->copil()->graphicsEffect(), nullptr);
        QCOMPARE(tarziu->valoare(), 1.0);
    }
    // Hiding the window before the delay is over must cancel the start: index 9 waits 315 ms, and
    // the 400 ms below go past that.
    void aparitieAscunsaInainte()
    {
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        auto* a = new Aparitie(new QLabel(QStringLiteral("a")), 9);
        l->addWidget(a);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.hide();
        QTest::qWait(400);
        QVERIFY(!a->pornita());
    }
    // With reduced motion the wrapper is finished as soon as it is constructed, without being
    // shown and without an effect on the child.
    void aparitieFaraMiscare()
    {
        miscareRedusa(true);
        Aparitie a(new QLabel(QStringLiteral("a")), 2);
        QVERIFY(a.terminata());
        QCOMPARE(a.copil()->graphicsEffect(), nullptr);
    }

    // A label replaced by another label is swapped at once, so a refreshed list does not flicker;
    // a label replaced by a spinner goes through a transition. Either way the new child must be in
    // place and, at the end, free of any graphics effect.
    void schimbare()
    {
        Schimbare s;
        s.resize(300, 200);
        s.seteaza(new QLabel(QStringLiteral("lista 1")));
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        s.seteaza(new QLabel(QStringLiteral("lista 2")));
        QVERIFY(!s.inTranzitie());
        QCOMPARE(qobject_cast<QLabel*>(s.copil())->text(), QStringLiteral("lista 2"));
        s.seteaza(new Incarcare(22));
        QVERIFY(s.inTranzitie());
        QTRY_VERIFY(!s.inTranzitie());
        QCOMPARE(s.copil()->graphicsEffect(), nullptr);
    }

    // Press and release are sent apart so the pressed state can be seen between them. The scale
    // moves gradually, hence the waiting comparisons, while the button must still report exactly
    // one click.
    void apasare()
    {
        auto* b = new QPushButton(QStringLiteral("x"));
        int clicuri = 0;
        connect(b, &QPushButton::clicked, this, [&] { ++clicuri; });
        ApasareArc a(b);
        a.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a));
        QTest::mousePress(b, Qt::LeftButton);
        QVERIFY(a.apasat());
        QTRY_COMPARE(a.scaraCurenta(), 0.97);
        QTest::mouseRelease(b, Qt::LeftButton);
        QVERIFY(!a.apasat());
        QCOMPARE(clicuri, 1);
        QTRY_COMPARE(a.scaraCurenta(), 1.0);
    }

    // Segment 0 means nothing is broken, 1 the stretch to the internet, 2 the stretch to the
    // server. The badge adds 30 to the height, 82 becoming 112. The broken rows carry a latency as
    // well, to show that it is then ignored.
    void drum_data()
    {
        QTest::addColumn<int>("segment");
        QTest::addColumn<std::optional<qint64>>("latenta");
        QTest::addColumn<bool>("internet");
        QTest::addColumn<bool>("backend");
        QTest::addColumn<int>("inaltime");
        QTest::addColumn<QString>("insigna");
        QTest::newRow("merge, cu latenta") << 0 << std::optional<qint64>(142) << true << true << 112 << QStringLiteral("142 ms");
        QTest::newRow("merge, fara latenta") << 0 << std::optional<qint64>() << true << true << 82 << QString();
        QTest::newRow("fara internet") << 1 << std::optional<qint64>(142) << false << false << 82 << QString();
        QTest::newRow("server cazut") << 2 << std::optional<qint64>(142) << true << false << 82 << QString();
    }
    void drum()
    {
        QFETCH(int, segment);
        QFETCH(std::optional<qint64>, latenta);
        QFETCH(bool, internet);
        QFETCH(bool, backend);
        QFETCH(int, inaltime);
        QFETCH(QString, insigna);
        DrumConexiune d(segment, latenta);
        // The first node is lit whatever is broken. A break in segment 1 darkens both nodes after
        // it, one in segment 2 only the last.
        QVERIFY(d.nodAprins(0));
        QCOMPARE(d.nodAprins(1), internet);
        QCOMPARE(d.nodAprins(2), backend);
        QCOMPARE(d.height(), inaltime);
        QCOMPARE(d.textLatenta(), insigna);
    }

    // An empty optional is the first attempt, not a failure. With a message, the word "internet"
    // in it selects segment 1, and anything else falls to segment 2.
    void verificare_data()
    {
        QTest::addColumn<std::optional<QString>>("problema");
        QTest::addColumn<int>("segment");
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<QString>("explicatie");
        const QString internet = QStringLiteral("Verifică rețeaua calculatorului. Aplicația reîncearcă singură.");
        QTest::newRow("prima incercare") << std::optional<QString>() << 0 << QStringLiteral("Mă conectez la Ostrel")
                                         << QStringLiteral("Verific conexiunea și încarc camerele tale.");
        QTest::newRow("fara internet") << std::optional<QString>(QStringLiteral("Nu ai conexiune la internet.")) << 1
                                       << QStringLiteral("Nu ai internet") << internet;
        // Still segment 1, but a weak connection has its own title while the explanation stays the
        // shared one.
        QTest::newRow("internet slab")
            << std::optional<QString>(QStringLiteral("Conexiunea la internet e foarte slabă. Încearcă din nou.")) << 1
            << QStringLiteral("Internetul e foarte slab") << internet;
        // The word is found whatever its case.
        QTest::newRow("Internet cu majuscula") << std::optional<QString>(QStringLiteral("Internet indisponibil")) << 1
                                               << QStringLiteral("Nu ai internet") << internet;
        // The server's standard message is replaced by a longer explanation; the next row shows
        // that another text is passed on as it is.
        QTest::newRow("server") << std::optional<QString>(Api::textServer) << 2 << QStringLiteral("Ostrel nu răspunde")
                                << QStringLiteral("Lucrări de întreținere sau o problemă temporară. Camerele înregistrează în "
                                                  "continuare pe echipament, iar aplicația reîncearcă singură.");
        QTest::newRow("alt mesaj") << std::optional<QString>(QStringLiteral("Contul este suspendat.")) << 2
                                   << QStringLiteral("Ostrel nu răspunde") << QStringLiteral("Contul este suspendat.");
        // "internet" counts only as a whole word: inside "internetbanking" it must not blame the
        // network.
        QTest::newRow("internet in alt cuvant")
            << std::optional<QString>(QStringLiteral("Pachetul internetbanking a expirat.")) << 2
            << QStringLiteral("Ostrel nu răspunde") << QStringLiteral("Pachetul internetbanking a expirat.");
        // A present but empty text is still a failure, unlike the absent one in the first row, so
        // it gets the server title and no explanation.
        QTest::newRow("gol") << std::optional<QString>(QString()) << 2 << QStringLiteral("Ostrel nu răspunde") << QString();
    }
    void verificare()
    {
        QFETCH(std::optional<QString>, problema);
        QFETCH(int, segment);
        QFETCH(QString, titlu);
        QFETCH(QString, explicatie);
        QCOMPARE(VerificareConexiune::segmentCazut(problema), segment);
        // Declared before `v`, which is given its address, so it is still alive when `v` is
        // destroyed.
        NotificatorMs ms;
        // A latency is known in every row, so the badge below depends on the segment alone.
        ms.seteaza(87);
        int reincercari = 0;
        VerificareConexiune v([&] { ++reincercari; }, &ms);
        v.actualizeaza(problema, 5);
        QCOMPARE(v.titlu(), titlu);
        QCOMPARE(v.explicatie(), explicatie);
        QCOMPARE(v.drum()->segment(), segment);
        // The badge only while nothing is broken.
        QCOMPARE(v.drum()->arataLatenta(), segment == 0);
        // The countdown is shown only after a failure; during the first attempt the line is empty
        // even though 5 seconds were passed.
        QCOMPARE(v.reincercare(), problema ? QStringLiteral("Reîncerc automat în 5 s") : QString());
        if (problema) {
            v.butonAcum()->click();
            QCOMPARE(reincercari, 1);
        }
    }
    // Zero and anything below it mean that the retry is due now, so no number is shown.
    void reincercare_data()
    {
        QTest::addColumn<int>("secunde");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << QStringLiteral("Reîncerc…");
        QTest::newRow("negativ") << -3 << QStringLiteral("Reîncerc…");
        QTest::newRow("1") << 1 << QStringLiteral("Reîncerc automat în 1 s");
        QTest::newRow("999") << 999 << QStringLiteral("Reîncerc automat în 999 s");
    }
    void reincercare()
    {
        QFETCH(int, secunde);
        QFETCH(QString, text);
        QCOMPARE(VerificareConexiune::textReincercare(secunde), text);
    }
    // A new latency reaches the drawing through the notifier alone, with no call to
    // `actualizeaza`, and the height grows to the 112 expected in `drum_data`.
    void latentaUrmarita()
    {
        NotificatorMs ms;
        VerificareConexiune v({}, &ms);
        QVERIFY(!v.drum()->arataLatenta());
        ms.seteaza(230);
        QCOMPARE(v.drum()->textLatenta(), QStringLiteral("230 ms"));
        QCOMPARE(v.drum()->height(), 112);
    }
    void drumAnimatDoarVizibil()
    {
        // The empty callback is enough here because the retry button is not pressed.
        VerificareConexiune v({});
        QVERIFY(!v.drum()->animat());
        v.resize(480, 640);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QVERIFY(v.drum()->animat());
        v.hide();
        QVERIFY(!v.drum()->animat());
    }

    // The search field's states, driven as a caller drives them.
    void cautare()
    {
        // Logs of the two callbacks, which hold them by reference; they are declared before the
        // field so that they outlive it.
        QStringList schimbari, trimiteri;
        CautareAnimata::Optiuni o;
        o.indiciu = QStringLiteral("Caută evenimente");
        o.cuButon = true;
        o.laSchimbare = [&](const QString& t) { schimbari << t; };
        o.laTrimitere = [&](const QString& t) { trimiteri << t; };
        CautareAnimata c(o);
        c.resize(400, 50);
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        QLineEdit* l = c.controler();
        // Spaces only count as empty: no clearing, an inert button.
        QTest::keyClicks(l, QStringLiteral("   "));
        QVERIFY(!c.areText());
        QVERIFY(!c.butonStergereVizibil());
        QCOMPARE(c.textButon(), QStringLiteral("Caută"));
        QTest::mouseClick(c.butonCautare(), Qt::LeftButton);
        QVERIFY(trimiteri.isEmpty());
        l->clear();
        QTest::keyClicks(l, QStringLiteral("usa"));
        // Only the last entry is compared, because typing reports the text as it grows.
        QCOMPARE(schimbari.last(), QStringLiteral("usa"));
        QVERIFY(c.butonStergereVizibil());
        QTest::mouseClick(c.butonCautare(), Qt::LeftButton);
        QCOMPARE(trimiteri, QStringList{QStringLiteral("usa")});
        // The caller's search runs: streak, busy button, no clearing, taps ignored.
        c.seteazaCautare(true);
        QVERIFY(c.cauta());
        QVERIFY(c.dungaActiva());
        QCOMPARE(c.textButon(), QStringLiteral("Caut…"));
        QVERIFY(!c.butonStergereVizibil());
        QTest::mouseClick(c.butonCautare(), Qt::LeftButton);
        QCOMPARE(trimiteri.size(), 1);
        // It ends: done for a while.
        c.seteazaCautare(false);
        QVERIFY(!c.dungaActiva());
        QVERIFY(c.gata());
        QCOMPARE(c.textButon(), QStringLiteral("Gata"));
        // The 4000 is only the longest wait; the test goes on as soon as the done state has
        // passed.
        QTRY_VERIFY_WITH_TIMEOUT(!c.gata(), 4000);
        QCOMPARE(c.textButon(), QStringLiteral("Caută"));
        // Clearing during the done state ends it at once.
        c.seteazaCautare(true);
        c.seteazaCautare(false);
        QVERIFY(c.gata());
        schimbari.clear();
        trimiteri.clear();
        l->clear();
        QVERIFY(!c.gata());
        // The built-in clearing.
        QTest::keyClicks(l, QStringLiteral("poarta"));
        // Emptied after the typing, so the logs hold just what the clearing button causes: one
        // change and one submission, both with an empty text.
        schimbari.clear();
        // Clearing also submits the empty query, so a caller can go back to its unfiltered list
        // without another callback.
        QTest::mouseClick(c.butonStergere(), Qt::LeftButton);
        QCOMPARE(l->text(), QString());
        QCOMPARE(schimbari, QStringList{QString()});
        QCOMPARE(trimiteri, QStringList{QString()});
        // A search that ends while the query is empty leaves no done state.
        QTest::keyClicks(l, QStringLiteral("x"));
        c.seteazaCautare(true);
        l->clear();
        c.seteazaCautare(false);
        QVERIFY(!c.gata());
        // A hidden field runs no streak.
        QTest::keyClicks(l, QStringLiteral("y"));
        c.seteazaCautare(true);
        QVERIFY(c.dungaActiva());
        // The search itself is still marked as running; only the animation has to stop with the
        // field out of sight.
        c.hide();
        QVERIFY(!c.dungaActiva());
    }
    // When the caller gives `laStergere`, the button calls that alone: the text stays, and neither
    // of the other two callbacks runs. Both write to the same list so that one check covers them.
    void cautareStergereProprie()
    {
        int stergeri = 0;
        QStringList apeluri;
        CautareAnimata::Optiuni o;
        o.laStergere = [&] { ++stergeri; };
        o.laSchimbare = [&](const QString& t) { apeluri << t; };
        o.laTrimitere = [&](const QString& t) { apeluri << t; };
        QLineEdit controler; // the caller's
        controler.setText(QStringLiteral("abc"));
        {
            // The inner block destroys the field while the caller's line edit lives on, which the
            // last comparison relies on.
            CautareAnimata c(o, &controler);
            c.show();
            QVERIFY(QTest::qWaitForWindowExposed(&c));
            QTest::mouseClick(c.butonStergere(), Qt::LeftButton);
            QCOMPARE(stergeri, 1);
            QCOMPARE(controler.text(), QStringLiteral("abc"));
            QVERIFY(apeluri.isEmpty());
        }
        // The controller stays with the caller.
        QCOMPARE(controler.text(), QStringLiteral("abc"));
    }
    // The search is already running when the field is made, so the streak starts with the first
    // show. Ending such a search must not bring up the done state, although the text is not empty.
    void cautarePornitaDeja()
    {
        QLineEdit controler;
        controler.setText(QStringLiteral("abc"));
        CautareAnimata::Optiuni o;
        o.cautare = true;
        CautareAnimata c(o, &controler);
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        QVERIFY(c.dungaActiva());
        c.seteazaCautare(false);
        QVERIFY(!c.gata());
        c.setParent(nullptr);
        // A parent deletes its remaining children, which must not happen to an object on the
        // stack, so the line edit is detached before the field is destroyed.
        controler.setParent(nullptr);
    }

    // Enter presses the focused push or tool button, once per press; a check box, a disabled
    // button, a modified or repeated Enter and an unfocused button are left alone.
    void enterApasaButonul()
    {
        ui::instaleazaEnterApasa();
        ui::instaleazaEnterApasa(); // once is enough: a second call adds no second click
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        auto* b = new QPushButton(QStringLiteral("Salvează"));
        auto* t = new QToolButton;
        auto* c = new QCheckBox(QStringLiteral("Sunet"));
        auto* camp = new QLineEdit;
        // The casts give the list a single element type; without them it could not be deduced from
        // four different widget classes.
        for (QWidget* x : {static_cast<QWidget*>(b), static_cast<QWidget*>(t), static_cast<QWidget*>(c),
                           static_cast<QWidget*>(camp)})
            l->addWidget(x);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QSignalSpy apasatB(b, &QPushButton::clicked), apasatT(t, &QToolButton::clicked);

        // Needed for the clicks below: an unfocused button does not react to Enter, as the last
        // check shows.
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Return);
        // The Enter key of the number pad arrives with KeypadModifier, which must not count as a
        // modified Enter.
        QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(apasatB.count(), 2);
        QTest::keyClick(b, Qt::Key_Return, Qt::ControlModifier);
        // A press without a release. The count goes from 2 to 3, so the click happens on the
        // press, and Ctrl+Return just before added nothing.
        QTest::keyEvent(QTest::Press, b, Qt::Key_Return, Qt::NoModifier);
        QCOMPARE(apasatB.count(), 3);
        // The final `true` marks the event as an automatic repeat, as sent while the key is held
        // down.
        QKeyEvent repetat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(b, &repetat);
        QCOMPARE(apasatB.count(), 3);
        b->setEnabled(false);
        // Asked directly, so the refusal can be read from the return value.
        QVERIFY(!ui::enterApasa(b, Qt::Key_Return, Qt::NoModifier, false));

        t->setFocus();
        QTest::keyClick(t, Qt::Key_Return);
        QCOMPARE(apasatT.count(), 1);
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Return);
        QVERIFY(!c->isChecked());
        camp->setFocus();
        // The button is enabled and was pressed this way a moment ago; only the focus, now in the
        // line edit, makes the answer false.
        QVERIFY(!ui::enterApasa(t, Qt::Key_Return, Qt::NoModifier, false)); // not focused
    }

    // Labels in a row narrower than their texts: the row's minimum stays small, so it shrinks
    // with its window; each text ends in "…" with the whole text as the tooltip; wide again,
    // the texts are whole and without tooltips.
    void etichetaScurtata()
    {
        QWidget w;
        auto* h = new QHBoxLayout(&w);
        const QString ta = QStringLiteral("Conectat la serverul Ostrel");
        const QString tb = QStringLiteral("Spațiu: pauză · 1–7: grilă · Esc: înapoi la grilă");
        auto* a = new EtichetaScurtata(ta);
        auto* b = new EtichetaScurtata(tb);
        h->addWidget(a);
        h->addWidget(b);
        // The limit covers both labels with the row's margins and spacing, far less than the texts
        // need.
        QVERIFY(w.minimumSizeHint().width() < 120);
        w.resize(w.sizeHint());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_COMPARE(b->text(), tb);
        QCOMPARE(a->text(), ta);
        QVERIFY(b->toolTip().isEmpty());

        // Too narrow for both texts; the shortening follows the layout's new sizes, hence the
        // waiting check.
        w.resize(260, w.height());
        QTRY_VERIFY(b->text().endsWith(QStringLiteral("…")));
        QCOMPARE(b->toolTip(), tb);
        QCOMPARE(b->textIntreg(), tb);
        // `right()` is the last column inside the label, so it has to be strictly less than the
        // window's width.
        QVERIFY(b->geometry().right() < w.width());
        // The text with its "…" must really fit, not be cut off by the label's edge.
        QVERIFY(b->fontMetrics().horizontalAdvance(b->text()) <= b->contentsRect().width());

        // The size hint has to come from the whole texts even while short ones are shown, or the
        // window could not grow back to fit them.
        w.resize(w.sizeHint());
        QTRY_COMPARE(b->text(), tb);
        QVERIFY(b->toolTip().isEmpty());
        b->seteazaText(QStringLiteral("scurt"));
        QCOMPARE(b->text(), QStringLiteral("scurt"));
    }

    // Groups whose controls were made in another order (a part rebuilt after the others) are
    // put in one Tab run in the order asked, each keeping its own order; the widgets that are
    // no Tab stop stay out, and a null group is skipped.
    void ordineTab()
    {
        QWidget w;
        auto* v = new QVBoxLayout(&w);
        QWidget* grupuri[3];
        for (auto& g : grupuri) {
            g = new QWidget;
            new QVBoxLayout(g);
            v->addWidget(g);
        }
        // Qt puts a new widget at the end of its window's focus chain, so the order of these
        // calls, not the layout, sets the Tab order that `ordineTab` has to change.
        auto buton = [](QWidget* g, const QString& nume, Qt::FocusPolicy f = Qt::StrongFocus) {
            auto* b = new QPushButton(nume, g);
            b->setObjectName(nume);
            b->setFocusPolicy(f);
            g->layout()->addWidget(b);
            return b;
        };
        // Made in the order C, A, B: the window's chain starts so.
        buton(grupuri[2], QStringLiteral("c1"));
        auto* a1 = buton(grupuri[0], QStringLiteral("a1"));
        // Takes focus by click only, so it is no Tab stop and must not appear in the order
        // collected below.
        buton(grupuri[0], QStringLiteral("clic"), Qt::ClickFocus);
        buton(grupuri[0], QStringLiteral("a2"));
        buton(grupuri[1], QStringLiteral("b1"));
        buton(grupuri[1], QStringLiteral("b2"));
        ui::ordineTab({grupuri[0], nullptr, grupuri[1], grupuri[2]});
        QStringList ordine;
        // The focus chain is a ring that also passes through widgets that are no Tab stops, so
        // those are filtered out. Six entries for five stops: the sixth must be "a1" again, which
        // shows that the ring closes without leftovers.
        for (QWidget* x = a1; ordine.size() < 6; x = x->nextInFocusChain())
            if (x->focusPolicy() & Qt::TabFocus)
                ordine << x->objectName();
        QCOMPARE(ordine, QStringList({"a1", "a2", "b1", "b2", "c1", "a1"}));
    }

    // The reference width is at least 420: a width of 300 is raised to it, while 1200 is used as
    // it is.
    void aurora()
    {
        QCOMPARE(FundalAurora::latimeReper(300), 420.0);
        QCOMPARE(FundalAurora::latimeReper(1200), 1200.0);
    }
};

QTEST_MAIN(TestDesign3)
#include "test_componente.moc"
