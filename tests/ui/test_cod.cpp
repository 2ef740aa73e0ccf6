// The code field: what typing and pasting leave in the text, when the field reports a complete
// code, and where each phase leaves the field. Animations are moved on by hand (`avanseaza`).
#include "ui/cod.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace ui;

namespace {

// A window holding a code field (and a line edit to take the focus away), with its own text
// and phase, counting the complete codes it reports.
struct Montaj {
    QWidget fereastra;
    ControlerCod controler;
    CodCtl ctl;
    QLineEdit* altul = nullptr;
    CampCod* camp = nullptr;
    QStringList complete;

    explicit Montaj(const QString& textInitial = {}, bool autofocus = true)
    {
        controler.seteazaText(textInitial);
        auto* l = new QVBoxLayout(&fereastra);
        altul = new QLineEdit;
        l->addWidget(altul);
        OptiuniCod o;
        o.autofocus = autofocus;
        o.laComplet = [this](const QString& t) { complete << t; };
        camp = new CampCod(&controler, &ctl, o);
        l->addWidget(camp);
        fereastra.resize(400, 220);
        fereastra.show();
        QApplication::setActiveWindow(&fereastra);
        (void)QTest::qWaitForWindowActive(&fereastra);
    }
};

void tasteaza(QWidget* w, const QString& text)
{
    for (QChar ch : text) {
        const int cheie = (ch >= u'0' && ch <= u'9') ? Qt::Key_0 + (ch.unicode() - u'0') : Qt::Key_unknown;
        QKeyEvent apasare(QEvent::KeyPress, cheie, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &apasare);
        QKeyEvent eliberare(QEvent::KeyRelease, cheie, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &eliberare);
    }
}

void lipeste(QWidget* w, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
}

// Runs a small script on the field: "t:…" types, "l:…" pastes, "b" deletes one character,
// "set:…" sets the text from outside, "verifica", "succes", "esec", "scrie" change the phase,
// "a:N" moves the animations on by N ms.
void ruleaza(Montaj& m, const QStringList& pasi)
{
    for (const QString& pas : pasi) {
        if (pas.startsWith(u"t:"))
            tasteaza(m.camp, pas.mid(2));
        else if (pas.startsWith(u"l:"))
            lipeste(m.camp, pas.mid(2));
        else if (pas == u"b")
            QTest::keyClick(m.camp, Qt::Key_Backspace);
        else if (pas == u"clic") // on the second box
            QTest::mouseClick(m.camp, Qt::LeftButton, {}, QPoint(m.camp->width() / 2 - 60, 56));
        else if (pas == u"selectie") {
            QTest::keyClick(m.camp, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(m.camp, Qt::Key_Left, Qt::ShiftModifier);
            QTest::keyClick(m.camp, Qt::Key_Home);
        } else if (pas.startsWith(u"im:")) {
            QInputMethodEvent ev;
            ev.setCommitString(pas.mid(3));
            QApplication::sendEvent(m.camp, &ev);
        }
        else if (pas.startsWith(u"set:"))
            m.controler.seteazaText(pas.mid(4));
        else if (pas == u"verifica")
            m.ctl.verifica();
        else if (pas == u"succes")
            (void)m.ctl.succes();
        else if (pas == u"esec")
            m.ctl.esec();
        else if (pas == u"scrie")
            m.ctl.scrie();
        else if (pas.startsWith(u"a:"))
            m.camp->avanseaza(pas.mid(2).toInt());
        else
            QFAIL(qPrintable(u"pas necunoscut: " + pas));
    }
}

} // namespace

class TestCod : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tastareSiLipire_data()
    {
        QTest::addColumn<QStringList>("pasi");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("complete");
        using L = QStringList;
        QTest::newRow("cifre") << L{"t:123456"} << "123456" << 1;
        QTest::newRow("litere și semne aruncate") << L{"t:1a2b-3 c."} << "123" << 0;
        QTest::newRow("cifre din alte scrieri aruncate") << L{QStringLiteral("t:١٢٣4")} << "4" << 0;
        QTest::newRow("a șaptea cifră refuzată") << L{"t:1234567"} << "123456" << 1;
        QTest::newRow("lipire") << L{"l:654321"} << "654321" << 1;
        QTest::newRow("lipire cod formatat") << L{"l: 123-456\n"} << "123456" << 1;
        QTest::newRow("lipire cu spații") << L{"l:12 34 56"} << "123456" << 1;
        QTest::newRow("lipire prea lungă") << L{"l:12345678"} << "123456" << 1;
        QTest::newRow("lipire fără cifre") << L{"l:abc"} << "" << 0;
        QTest::newRow("lipire după cifre tastate") << L{"t:12", "l:3456"} << "123456" << 1;
        QTest::newRow("lipire peste cod complet") << L{"t:123456", "l:999"} << "123456" << 1;
        QTest::newRow("ștergere și din nou") << L{"t:123456", "b", "t:7"} << "123457" << 2;
        QTest::newRow("ștergere până la gol") << L{"t:12", "b", "b", "b"} << "" << 0;
        QTest::newRow("clic în mijlocul codului") << L{"t:123", "clic", "t:4"} << "1234" << 0;
        QTest::newRow("nicio selecție") << L{"t:123", "selectie", "t:9"} << "1239" << 0;
        QTest::newRow("metoda de introducere") << L{"im:1x2", "im:3456"} << "123456" << 1;
        QTest::newRow("șase cifre deodată din afară") << L{"set:123456"} << "123456" << 1;
        QTest::newRow("din afară, de la cinci la șase") << L{"set:12345", "set:123456"} << "123456" << 1;
        QTest::newRow("nu în verificare") << L{"t:12", "verifica", "t:3", "b", "l:44"} << "12" << 0;
        QTest::newRow("nu în succes") << L{"t:12", "succes", "t:3", "b"} << "12" << 0;
        QTest::newRow("imediat în eșec") << L{"t:123456", "verifica", "esec", "b", "t:9"} << "123459" << 2;
    }
    void tastareSiLipire()
    {
        QFETCH(QStringList, pasi);
        QFETCH(QString, text);
        QFETCH(int, complete);
        Montaj m;
        QVERIFY(m.camp->hasFocus());
        ruleaza(m, pasi);
        QCOMPARE(m.controler.text(), text);
        QCOMPARE(m.complete.size(), complete);
        for (const QString& c : m.complete)
            QCOMPARE(c.size(), 6);
    }

    // A controller that already holds the code does not report it until it changes and comes
    // back to six.
    void codExistentNuRaporteaza()
    {
        Montaj m(QStringLiteral("123456"));
        QVERIFY(m.complete.isEmpty());
        m.controler.seteazaText(QStringLiteral("123456"));
        QVERIFY(m.complete.isEmpty());
        QTest::keyClick(m.camp, Qt::Key_Backspace);
        tasteaza(m.camp, QStringLiteral("6"));
        QCOMPARE(m.complete, QStringList{QStringLiteral("123456")});
    }

    void fazele_data()
    {
        QTest::addColumn<QStringList>("pasi");
        QTest::addColumn<qreal>("strans");
        QTest::addColumn<qreal>("procent");
        QTest::addColumn<qreal>("ok");
        QTest::addColumn<qreal>("tremur");
        QTest::addColumn<bool>("eroare");
        QTest::addColumn<QString>("text");
        using L = QStringList;
        const QString cod = QStringLiteral("123456");
        QTest::newRow("la început") << L{} << 0.0 << 0.0 << 0.0 << 0.0 << false << cod;
        QTest::newRow("verificare: inelul stă la 90 %") << L{"verifica", "a:5000"} << 1.0 << 0.9 << 0.0 << 0.0 << false << cod;
        QTest::newRow("succes după verificare") << L{"verifica", "a:3000", "succes", "a:2000"} << 1.0 << 1.0 << 1.0 << 0.0
                                                << false << cod;
        QTest::newRow("succes în timpul strângerii") << L{"verifica", "a:200", "succes", "a:2000"} << 1.0 << 1.0 << 1.0 << 0.0
                                                     << false << cod;
        QTest::newRow("eșec: roșu, tremur, gol") << L{"verifica", "a:3000", "esec", "a:2000"} << 0.0 << 0.0 << 0.0 << 1.0
                                                 << true << "";
        QTest::newRow("eșec, apoi prima cifră nouă") << L{"verifica", "a:3000", "esec", "a:2000", "t:4", "a:200"} << 0.0 << 0.0 << 0.0
                                                     << 1.0 << false << "4";
        QTest::newRow("eșec fără verificare") << L{"esec", "a:1000"} << 0.0 << 0.0 << 0.0 << 1.0 << true << "";
        QTest::newRow("cifre tastate în tremur se șterg") << L{"verifica", "a:3000", "esec", "a:720", "b", "t:9", "a:1000"}
                                                          << 0.0 << 0.0 << 0.0 << 1.0 << false << "";
        QTest::newRow("scrie anulează eșecul în curs") << L{"verifica", "a:3000", "esec", "a:300", "scrie", "a:3000"} << 0.0
                                                       << 0.0 << 0.0 << 0.0 << false << cod;
        QTest::newRow("verifica anulează eșecul în curs") << L{"verifica", "a:3000", "esec", "a:300", "verifica", "a:5000"}
                                                          << 1.0 << 0.9 << 0.0 << 0.0 << false << cod;
        QTest::newRow("scrie după succes") << L{"verifica", "a:3000", "succes", "a:2000", "scrie"} << 0.0 << 0.0 << 0.0 << 0.0
                                           << false << cod;
        QTest::newRow("al doilea eșec") << L{"verifica", "a:3000", "esec", "a:2000", "t:654321", "verifica", "a:3000", "esec",
                                             "a:2000"}
                                        << 0.0 << 0.0 << 0.0 << 1.0 << true << "";
    }
    void fazele()
    {
        QFETCH(QStringList, pasi);
        QFETCH(qreal, strans);
        QFETCH(qreal, procent);
        QFETCH(qreal, ok);
        QFETCH(qreal, tremur);
        QFETCH(bool, eroare);
        QFETCH(QString, text);
        Montaj m(QStringLiteral("123456"));
        ruleaza(m, pasi);
        QCOMPARE(m.camp->strans(), strans);
        QCOMPARE(m.camp->procent(), procent);
        QCOMPARE(m.camp->ok(), ok);
        QCOMPARE(m.camp->tremur(), tremur);
        QCOMPARE(m.camp->eroareAfisata(), eroare);
        QCOMPARE(m.controler.text(), text);
        QVERIFY(!m.camp->inMiscare());
        QVERIFY(!m.camp->cronometruActiv());
    }

    // The ring fills along its curve while the check runs, never past 90 %.
    void inelulCreste()
    {
        Montaj m(QStringLiteral("123456"));
        m.ctl.verifica();
        qreal inainte = 0;
        for (int i = 0; i < 20; ++i) {
            m.camp->avanseaza(150);
            QVERIFY(m.camp->procent() >= inainte);
            QVERIFY(m.camp->procent() <= 0.9);
            inainte = m.camp->procent();
        }
        QVERIFY(m.camp->procent() > 0.8);
    }

    // The failure brings the boxes back before it turns them red.
    void rosuAbiaDupaIntoarcere()
    {
        Montaj m(QStringLiteral("123456"));
        m.ctl.verifica();
        m.camp->avanseaza(3000);
        m.ctl.esec();
        QVERIFY(!m.camp->eroareAfisata());
        QCOMPARE(m.camp->procent(), 0.9); // stopped where it was
        m.camp->avanseaza(400);
        QVERIFY(!m.camp->eroareAfisata());
        QVERIFY(m.camp->strans() > 0 && m.camp->strans() < 1);
        m.camp->avanseaza(400);
        QVERIFY(m.camp->eroareAfisata());
        QCOMPARE(m.camp->procent(), 0.0);
        QCOMPARE(m.controler.text(), QStringLiteral("123456")); // emptied only after the shake
        QVERIFY(m.camp->tremur() > 0 && m.camp->tremur() < 1);
    }

    // Typing is taken in `scriere` and `esec` only, and the field asks for the keyboard again
    // once a failure has been shown.
    void focusDupaEsec()
    {
        Montaj m(QStringLiteral("123456"));
        m.ctl.verifica();
        QVERIFY(!m.camp->intrareActiva());
        m.ctl.esec();
        QVERIFY(m.camp->intrareActiva());
        m.altul->setFocus();
        QVERIFY(!m.camp->hasFocus());
        m.camp->avanseaza(2000);
        QVERIFY(m.camp->hasFocus());
        QVERIFY(m.controler.text().isEmpty());
    }

    void focusLaClicSiAutofocus()
    {
        Montaj fara({}, false);
        QVERIFY(!fara.camp->hasFocus());
        QTest::mouseClick(fara.camp, Qt::LeftButton, {}, QPoint(fara.camp->width() - 5, 100));
        QVERIFY(fara.camp->hasFocus());
        tasteaza(fara.camp, QStringLiteral("7"));
        QCOMPARE(fara.controler.text(), QStringLiteral("7"));
    }

    // The frame timer runs only while something moves and the field is visible; hidden, the
    // animations wait.
    void cronometruDoarCandSeVede()
    {
        Montaj m(QStringLiteral("123456"));
        QVERIFY(!m.camp->cronometruActiv());
        m.ctl.verifica();
        QVERIFY(m.camp->cronometruActiv());
        m.fereastra.hide();
        QVERIFY(!m.camp->cronometruActiv());
        const qreal strans = m.camp->strans();
        QTest::qWait(100);
        QCOMPARE(m.camp->strans(), strans);
        m.fereastra.show();
        QVERIFY(m.camp->cronometruActiv());
        QTRY_VERIFY(m.camp->strans() > strans);
        m.camp->avanseaza(5000);
        QVERIFY(!m.camp->cronometruActiv());
    }

    // Every call notifies, also a repeated phase; `succes` sets the phase at once and completes
    // later, even when the controller is gone by then.
    void controlerul()
    {
        auto ctl = std::make_unique<CodCtl>();
        QSignalSpy spion(ctl.get(), &CodCtl::schimbat);
        QCOMPARE(ctl->faza(), CodFaza::scriere);
        ctl->scrie();
        ctl->scrie();
        QCOMPARE(spion.size(), 2);
        ctl->verifica();
        QCOMPARE(ctl->faza(), CodFaza::verificare);
        ctl->esec();
        QCOMPARE(ctl->faza(), CodFaza::esec);
        auto gata = std::make_shared<bool>(false);
        ctl->succes().then([gata] { *gata = true; });
        QCOMPARE(ctl->faza(), CodFaza::succes);
        QCOMPARE(spion.size(), 5);
        QVERIFY(!*gata);
        ctl.reset();
        QTRY_VERIFY_WITH_TIMEOUT(*gata, 5000);
    }

    // Odd inputs from a caller: no controllers, no boxes, a field too narrow for its boxes.
    void intrariCiudate()
    {
        OptiuniCod o;
        o.cifre = 0;
        o.accent = QColor();
        CampCod camp(nullptr, nullptr, o);
        camp.resize(20, CampCod::inaltime);
        camp.show();
        tasteaza(&camp, QStringLiteral("12"));
        QCOMPARE(camp.controler()->text(), QStringLiteral("1"));
        camp.ctl()->verifica();
        camp.avanseaza(500);
        (void)camp.grab();
        camp.controler()->seteazaText(QStringLiteral("abcdefgh")); // set from outside: shown as is
        camp.ctl()->esec();
        camp.avanseaza(2000);
        (void)camp.grab();
        QVERIFY(camp.controler()->text().isEmpty());
    }
};

QTEST_MAIN(TestCod)
#include "test_cod.moc"
