// The AI verdict control, the site reports and the statistics against the scripted backend,
// offscreen:
// - the verdict: a table of starting answers and presses (what "marcaj" carries, what the
//   record, the buttons and the message hold after a taken or refused answer), another holder of the record
//   following it, and the record taking the answer after the control went;
// - the reports: a table of replies (no list, null, a non-object element, a refusal keeping
//   the list under the error card), the refresh without the skeleton, the empty state, a card
//   opened by click and keyboard; the body cut into headings, bullets and paragraphs (markup
//   shown as text); a report page's bar, heading and the day it was made;
// - the statistics: the period's requests, the device only when given, a refusal showing the
//   error card alone, the cards in their order and conditions, the busiest cameras' scale, the
//   scope without cameras, a slow period dropped after a change, the bar painter on an image;
// - the people counting: its request, the chart's table, the replies' texts, the day picker.
#include "../../desktop/sesiune_bara.h"
#include "corpuri_cereri.h"
#include "fereastra_telefon.h"

#include "ecrane/evenimente/bare.h"
#include "ecrane/evenimente/eveniment_screen.h"
#include "ecrane/evenimente/evenimente_screen.h"
#include "ecrane/evenimente/marcaj_ai.h"
#include "ecrane/evenimente/numarare.h"
#include "ecrane/evenimente/rapoarte_screen.h"
#include "ecrane/evenimente/raport_screen.h"
#include "ecrane/evenimente/statistici_screen.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/mesaje.h"
#include "ui/text.h"
#include "ui/text_potrivit.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Builds event 41 from JSON the way the screens receive one, through Eveniment::din. The stored
// answer and the AI class are the two things the tests vary; the tags are there in either case, so
// a test can empty the class and still have tags on the event.
EvenimentPtr evenimentCu(const QJsonValue& marcaj, const QString& clasaAi = u"reala"_s)
{
    QJsonObject o {{"id", 41}, {"clasa", "persoana"},
                   {"ai", QJsonObject {{"clasa", clasaAi}, {"taguri", QJsonArray {"persoana", "noapte"}}}}};
    // Absent and null are two different starting states: QJsonValue::Null is inserted as a real
    // null, while Undefined leaves the key out of the object altogether.
    if (!marcaj.isUndefined())
        o.insert("marcaj", marcaj);
    return Eveniment::din(o);
}

// Whether an answer button is drawn filled: its own colour behind the top of its label.
bool plin(QPushButton* b)
{
    // The grabbed image is in physical pixels, so the sample point, 3 logical pixels under the top
    // edge, is multiplied by the device pixel ratio: row 3 at ratio 1, row 6 at ratio 2. That is
    // above the label's letters, where a filled button shows its own colour.
    const QImage img = b->grab().toImage();
    // The object name picks which of the two answer colours to expect. QColor built from a QRgb
    // drops the alpha, and rgb() gives an opaque value on both sides, so the comparison is about
    // red, green and blue alone.
    const QColor c = MarcajAi::culoare(b->objectName() == u"corect"_s);
    return QColor(img.pixel(img.width() / 2, int(3 * img.devicePixelRatio()))).rgb() == c.rgb();
}

// Collects the texts of the labels with this object name at any depth, in the order of the object
// tree. Hidden labels count too, and a label is found for as long as it is still a child, which is
// why callers that check a rebuilt screen poll with QTRY_COMPARE.
QStringList texte(QWidget* w, const QString& nume)
{
    QStringList r;
    for (QLabel* l : w->findChildren<QLabel*>(nume))
        r << l->text();
    return r;
}

// The figures of the tiles named `nume`.
QStringList potrivite(QWidget* w, const QString& nume)
{
    // TextPotrivit has its own collector because texte() looks for QLabel; the search and its
    // order are the same.
    QStringList r;
    for (ui::TextPotrivit* t : w->findChildren<ui::TextPotrivit*>(nume))
        r << t->text();
    return r;
}

// The cards of the statistics screen, in their order.
QStringList carduriAfisate(QWidget* w)
{
    // The order is that of the object tree, not of positions on the screen. CardV2 widgets whose
    // name does not start with "card" are left out, so a new statistics card must keep that prefix
    // to be seen by statisticiCarduri().
    QStringList r;
    for (ui::CardV2* c : w->findChildren<ui::CardV2*>())
        if (c->objectName().startsWith(u"card"))
            r << c->objectName();
    return r;
}

// A camera that the people counting can address: `device_id` and `canal` are the values that
// numarareCerere() later expects as "echipament" and "canal" in the request.
CameraPtr camNumarare(const char* id, const char* nume, const char* echipament, int canal)
{
    return Camera::fromJson(QJsonObject {{"id", id}, {"nume", nume},
                                         {"isup", QJsonObject {{"device_id", echipament}, {"canal", canal}}}});
}

// A "numarare" reply whose `mesaj` holds `ore`.
QJsonObject raspunsNumarare(const QJsonArray& ore)
{
    // The hours travel as JSON text inside the JSON reply: `mesaj` is a string such as {"ore":[]},
    // not a nested object, so the control has to parse it a second time. An empty `ore` is still a
    // readable answer, used for the day without passages.
    return {{"ok", true}, {"gata", true},
            {"mesaj", QString::fromUtf8(QJsonDocument(QJsonObject {{"ore", ore}}).toJson(QJsonDocument::Compact))}};
}

} // namespace

// One signed-in session and one window serve every test here. init() brings both back to a known
// state before each data row, so a test counts its routes from 1 and its requests from 0; what
// init() does not reset, such as the messages on display, carries over to the next row.
class TestRapoarteStatistici : public QObject {
    Q_OBJECT

    SesiuneBara m_s;
    // Created once the session is signed in and dropped in cleanupTestCase(), while the session it
    // was used with is still there.
    std::unique_ptr<FereastraTelefon> m_t;

    // The bodies the backend received for one `act`, in order. Since init() empties the backend
    // before each row, the list holds just what the current row asked, and comparing the whole
    // list also proves that nothing extra was sent.
    QList<QJsonObject> corpuri(const QString& act) { return corpuriCereri(m_s.backend, act); }
    // F5 pressed on `w`, its window active and `w` focused (the screens' shortcut needs both).
    bool apasaF5(QWidget* w)
    {
        // Activation and focus may arrive later than the call that asks for them, so both are
        // awaited before the key is sent. Failures come back as false for the caller's QVERIFY,
        // because QVERIFY itself returns without a value and cannot be used in a function
        // returning bool.
        m_t->fereastra->activateWindow();
        if (!QTest::qWaitForWindowActive(m_t->fereastra))
            return false;
        w->setFocus();
        if (!QTest::qWaitFor([w] { return w->hasFocus(); }))
            return false;
        QTest::keyClick(w, Qt::Key_F5);
        return true;
    }
    // Pushes a new page over the first route and hands the same pointer back with its own type, so
    // a test can create, show and keep a screen in one line. The pointer is good until the route
    // is closed, at the latest by the next init().
    template<class T>
    T* pune(T* w)
    {
        // The result of push() is deliberately ignored: nothing here waits for the route. Tests
        // that need it in place poll numarRute() and inTranzitie() themselves.
        auto p = m_t->nav->push(ui::rutaPagina(w), false);
        Q_UNUSED(p);
        return w;
    }

private Q_SLOTS:
    // The order matters: the backend runs first, then the sign-in brings the cameras, then the
    // window is built over that session.
    void initTestCase()
    {
        QVERIFY(m_s.porneste());
        // One camera on a device (offline), one without: the counting offers the first alone.
        QJsonObject c2 = camera("c2", "Intrare", "Sediu", {}, {}, false);
        // These two cameras are what later figures rest on: one of two online gives the "50%" of
        // statisticiRefuz(), the device "nvr-1" gives the screen for all cameras its counting
        // card, and "nvr-9" in statisticiFaraCamere() matches neither.
        c2.insert("isup", QJsonObject {{"device_id", "nvr-1"}, {"canal", 2}});
        QVERIFY(m_s.intra({camera("c1", "Curte", "Sediu"), c2}));
        m_t = std::make_unique<FereastraTelefon>(QSize(600, 800));
        QVERIFY(m_t->arata());
    }
    void cleanupTestCase() { m_t.reset(); }
    // QTest calls this before each data row, not just before each function. The leftover screens
    // are closed first and the backend emptied after, so rules and requests belonging to the
    // previous row are gone when the next one starts.
    void init()
    {
        m_t->nav->inchideTotPestePrima(false);
        QVERIFY(m_s.backend.goleste());
    }

    // Each row goes from a stored answer and a press to what is sent and what remains. For
    // example, "schimbat" starts at true, presses "gresit", sends false and ends with false stored
    // and "gresit" checked.
    void marcaj_data()
    {
        QTest::addColumn<QJsonValue>("initial");  // the event's `marcaj`; undefined: absent
        QTest::addColumn<bool>("apasa");          // true: "Corect"
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonValue>("trimis");   // `ok` sent
        QTest::addColumn<QJsonValue>("dupa");     // the record's `marcaj` after
        QTest::addColumn<QString>("bifat");       // the checked button after; "" none
        QTest::addColumn<QString>("mesaj");       // the last message shown; "" none (first row only)
        const QString multumim = u"Mulțumim! Ne ajută să învățăm AI-ul."_s;
        // Pressing the answer already stored withdraws it: null is sent and stored, no button
        // stays checked and no thanks are shown. This row has to stay first, because the window's
        // messages outlive a row and a later one would find the previous thanks still on display.
        QTest::newRow("acelasi raspuns il retrage") << QJsonValue(true) << true << 200 << QJsonValue(QJsonValue::Null)
                                                    << QJsonValue(QJsonValue::Null) << "" << "";
        QTest::newRow("fara raspuns, Corect") << QJsonValue(QJsonValue::Undefined) << true << 200 << QJsonValue(true)
                                              << QJsonValue(true) << "corect" << multumim;
        // A `marcaj` that is not a boolean counts as no answer, so pressing "Corect" sends true
        // instead of withdrawing with null.
        QTest::newRow("text inseamna niciunul") << QJsonValue("da") << true << 200 << QJsonValue(true) << QJsonValue(true)
                                                << "corect" << multumim;
        // The refused answer is sent as true, but the record and the checked button go back to
        // false, and the backend's own text becomes the message.
        QTest::newRow("refuzat") << QJsonValue(false) << true << 403 << QJsonValue(true) << QJsonValue(false) << "gresit"
                                 << "Nu ai voie.";
        QTest::newRow("schimbat") << QJsonValue(true) << false << 200 << QJsonValue(false) << QJsonValue(false)
                                  << "gresit" << multumim;
    }
    void marcaj()
    {
        QFETCH(QJsonValue, initial);
        QFETCH(bool, apasa);
        QFETCH(int, status);
        QFETCH(QJsonValue, trimis);
        QFETCH(QJsonValue, dupa);
        QFETCH(QString, bifat);
        QFETCH(QString, mesaj);
        // The reply is scripted before the press, since the click sends the request straight away.
        // A refusal carries `eroare`, whose text the last row column expects to see.
        QVERIFY(m_s.backend.raspunde("marcaj", status,
                                     status == 200 ? QJsonObject {{"ok", true}}
                                                   : QJsonObject {{"ok", false}, {"eroare", "Nu ai voie."}}));
        const EvenimentPtr ev = evenimentCu(initial);
        auto* pagina = pune(new ui::Pagina(u"Eveniment"_s));
        // Both controls are built on the same EvenimentPtr, so whatever the press writes into the
        // record must reach the second one, which was never pressed.
        QPointer<MarcajAi> m = new MarcajAi(ev);
        auto* altul = new MarcajAi(ev); // another holder of the same record
        pagina->adauga(m);
        pagina->adauga(altul);
        QVERIFY(m->findChild<QPushButton*>(u"corect"_s));
        QPushButton* b = m->findChild<QPushButton*>(apasa ? u"corect"_s : u"gresit"_s);
        QVERIFY(b);
        // The spy is connected before the click so that the signal cannot be missed.
        QSignalSpy trimisSpy(m.data(), &MarcajAi::trimis);
        b->click();
        // Checked before the event loop runs again: the click alone has already marked the control
        // as sending and disabled the button, so a second quick press cannot send another answer.
        QVERIFY(m->trimite());
        QVERIFY(!b->isEnabled());
        QVERIFY(trimisSpy.wait(10000));
        const QList<QJsonObject> c = corpuri(u"marcaj"_s);
        QCOMPARE(c.size(), 1);
        QCOMPARE(c[0], (QJsonObject {{"ev_id", 41}, {"ok", trimis}}));
        // After a withdrawal the record holds an explicit null and not a missing key; QJsonValue
        // tells the two apart.
        QCOMPARE(ev->obiect().value("marcaj"), dupa);
        // The pressed control and the other holder must agree after a taken answer and after a
        // refused one, and both must be ready for a new press.
        for (MarcajAi* x : {m.data(), altul}) {
            QCOMPARE(x->findChild<QPushButton*>(u"corect"_s)->isChecked(), bifat == "corect");
            QCOMPARE(x->findChild<QPushButton*>(u"gresit"_s)->isChecked(), bifat == "gresit");
            QVERIFY(x->findChild<QPushButton*>(u"corect"_s)->isEnabled());
            // The chosen answer filled in its colour, the other outlined.
            QCOMPARE(plin(x->findChild<QPushButton*>(u"corect"_s)), bifat == "corect");
            QCOMPARE(plin(x->findChild<QPushButton*>(u"gresit"_s)), bifat == "gresit");
        }
        // A message from an earlier row may still be displayed with this row's waiting behind it,
        // so the waiting text is read first and the displayed one is used when nothing waits.
        const ui::GazdaMesaje* g = m_t->mesaje;
        if (mesaj.isEmpty())
            QVERIFY(!g->ocupat());
        else
            QCOMPARE(g->textInAsteptare().isEmpty() ? g->textAfisat() : g->textInAsteptare(), mesaj);
    }

    // No AI class: nothing shown, nothing to press, even with tags.
    void marcajFaraAi()
    {
        // The stored answer is true and the tags are present, so the empty class is the one thing
        // that can keep the buttons away.
        MarcajAi m(evenimentCu(QJsonValue(true), QString()));
        QVERIFY(m.isHidden());
        QVERIFY(!m.findChild<QPushButton*>());
    }

    // The backend took the answer after the control went: the record still holds it.
    void marcajDupaInchidere()
    {
        // The delay keeps the reply from arriving before the control is deleted below, which is
        // the situation being tested.
        QVERIFY(m_s.backend.raspunde("marcaj", 200, QJsonObject {{"ok", true}}, {{"intarziere", 0.3}}));
        const EvenimentPtr ev = evenimentCu(QJsonValue(QJsonValue::Undefined));
        // The spy listens to the event and not to the control, because the control no longer
        // exists when the answer is taken.
        QSignalSpy schimbat(ev.get(), &Eveniment::schimbat);
        auto* m = new MarcajAi(ev);
        m->findChild<QPushButton*>(u"gresit"_s)->click();
        // Deleted directly, without returning to the event loop in between, so the request is
        // still under way when its control goes. The record survives through `ev`.
        delete m;
        QVERIFY(schimbat.wait(10000));
        // marcaj() returns an optional: false inside it means "answered wrong", which is not the
        // same as an empty one, meaning no answer.
        QCOMPARE(ev->marcaj(), std::optional<bool>(false));
    }

    // The openers: the event list's "Statistici" pushes the statistics of its device; the
    // event detail holds the verdict control of its event.
    void deschizatori()
    {
        // Both replies are needed because the second screen starts reading as soon as it is opened
        // from the first.
        QVERIFY(m_s.backend.raspunde("evenimente", 200, QJsonObject {{"ok", true}, {"evenimente", QJsonArray {}}}));
        QVERIFY(m_s.backend.raspunde("statistici", 200, QJsonObject {{"ok", true}}));
        auto* l = pune(new EvenimenteScreen({.stare = m_s.stare.get(), .echipament = u"nvr-1"_s, .titlu = u"NVR"_s}));
        // Each step waits for the route count and for the end of the transition, because the next
        // lines press a button on the top route or take the page from rutaSus().
        QTRY_VERIFY(m_t->nav->numarRute() == 2 && !m_t->nav->inTranzitie());
        l->findChild<QPushButton*>(u"statistici"_s)->click();
        QTRY_VERIFY(m_t->nav->numarRute() == 3 && !m_t->nav->inTranzitie());
        auto* s = qobject_cast<StatisticiScreen*>(m_t->nav->rutaSus()->pagina());
        QVERIFY(s);
        QCOMPARE(s->echipament(), u"nvr-1"_s);
        QCOMPARE(s->titlu()->text(), u"Statistici"_s);
        // Polled, as the request may reach the backend after the route is in place. 7 days is the
        // period a new statistics screen starts with.
        QTRY_COMPARE(corpuri(u"statistici"_s), (QList<QJsonObject> {{{"zile", 7}, {"echipament", "nvr-1"}}}));

        const EvenimentPtr ev = evenimentCu(QJsonValue(false));
        // This screen is never pushed: building it is enough to get the verdict control, which
        // must start from the stored false with "gresit" checked.
        EvenimentScreen detaliu(m_s.stare.get(), ev);
        auto* m = detaliu.findChild<MarcajAi*>();
        QVERIFY(m);
        QVERIFY(m->findChild<QPushButton*>(u"gresit"_s)->isChecked());
    }

    // Each row describes the second read; the first one always brings a single report titled
    // "<b>Iunie</b>". A reply given as text stands for a refusal with that text, any other value
    // is the body of a 200 reply.
    void rapoarte_data()
    {
        QTest::addColumn<QJsonValue>("raspuns");     // the second read's reply; a text: refused
        QTest::addColumn<QStringList>("titluri");     // the cards after the second read
        QTest::addColumn<bool>("eroare");
        const QJsonObject unul {{"titlu", "Raport săptămânal"}, {"perioada", "01.03 – 07.03.2026"}, {"text", "x"}};
        QTest::newRow("fara lista") << QJsonValue(QJsonObject {{"ok", true}}) << QStringList() << false;
        QTest::newRow("lista null") << QJsonValue(QJsonObject {{"ok", true}, {"rapoarte", QJsonValue::Null}})
                                    << QStringList() << false;
        // The number and the text in the list are skipped and the one object between them still
        // becomes a card, so a bad element does not cost the whole list.
        QTest::newRow("element care nu e obiect")
            << QJsonValue(QJsonObject {{"ok", true}, {"rapoarte", QJsonArray {7, unul, "x"}}})
            << QStringList {"Raport săptămânal"} << false;
        QTest::newRow("refuz pastreaza lista") << QJsonValue("Serviciul nu răspunde.") << QStringList {"<b>Iunie</b>"}
                                               << true;
    }
    void rapoarte()
    {
        QFETCH(QJsonValue, raspuns);
        QFETCH(QStringList, titluri);
        QFETCH(bool, eroare);
        // The rule with "ori" 1 answers one request and then gives way to the rule added after it,
        // so both reads are scripted before the screen exists.
        QVERIFY(m_s.backend.raspunde(
            "rapoarte", 200,
            QJsonObject {{"ok", true}, {"rapoarte", QJsonArray {QJsonObject {{"titlu", "<b>Iunie</b>"}, {"tip", "lunar"}}}}},
            {{"ori", 1}}));
        if (raspuns.isString())
            QVERIFY(m_s.backend.raspunde("rapoarte", 500, QJsonObject {{"ok", false}, {"eroare", raspuns.toString()}}));
        else
            QVERIFY(m_s.backend.raspunde("rapoarte", 200, raspuns));
        auto* e = pune(new RapoarteScreen);
        // Checked before the event loop runs, so the first reply cannot have arrived yet and the
        // skeleton has to be there.
        QVERIFY(e->findChild<QWidget*>(u"schelet"_s));
        QSignalSpy citit(e, &RapoarteScreen::citit);
        QVERIFY(citit.wait(10000));
        QCOMPARE(e->rapoarte().size(), 1);
        QCOMPARE(e->rapoarte()[0].tip, u"lunar"_s);
        // The tags appear in the title as typed characters. The report has no period, so its
        // subtitle is the kind alone.
        QCOMPARE(texte(e, u"titluRaport"_s), QStringList {"<b>Iunie</b>"});
        QCOMPARE(texte(e, u"subtitluRaport"_s), QStringList {"raport lunar"});
        QTRY_VERIFY(!e->findChild<ui::ScheletLista*>());
        // Refreshing (F5): no skeleton again, the list stays while it runs.
        QVERIFY(apasaF5(e->findChild<QPushButton*>(u"raport"_s)));
        // A refresh is shown by the pull indicator: seCiteste() stays false here, as it tells of
        // the first load. The statistics screen differs, its seCiteste() is true during F5 as
        // well.
        QVERIFY(e->tragere()->activ());
        QVERIFY(!e->seCiteste());
        QVERIFY(!e->findChild<ui::ScheletLista*>());
        QCOMPARE(texte(e, u"titluRaport"_s), QStringList {"<b>Iunie</b>"});
        QVERIFY(citit.wait(10000));
        // Two requests, each with an empty body: the list of reports takes no parameters, and the
        // refresh asks exactly what the first read asked.
        QCOMPARE(corpuri(u"rapoarte"_s), (QList<QJsonObject> {{}, {}}));
        QTRY_COMPARE(texte(e, u"titluRaport"_s), titluri);
        QTRY_COMPARE(bool(e->findChild<ui::MesajEroare*>(u"eroare"_s)), eroare);
        // The empty state needs an empty list and a read that succeeded, so it never stands
        // together with the error card in these rows.
        QTRY_COMPARE(bool(e->findChild<ui::GolState*>(u"gol"_s)), titluri.isEmpty() && !eroare);
        if (auto* g = e->findChild<ui::GolState*>(u"gol"_s)) {
            QCOMPARE(g->titlu()->text(), u"Niciun raport încă"_s);
            QCOMPARE(g->text()->text(), RapoarteScreen::textGol);
        }
        if (eroare) {
            // The error card above the reports of the last good read.
            auto* c = e->findChild<ui::MesajEroare*>(u"eroare"_s);
            // geometry() is relative to the card's parent, so the report's top is mapped into that
            // same parent before the two are compared. It is polled because positions settle only
            // after the new rows are laid out.
            QTRY_VERIFY(c->parentWidget()
                        && e->findChild<QPushButton*>(u"raport"_s)->mapTo(c->parentWidget(), QPoint()).y()
                            >= c->geometry().bottom());
        }
        // The second reply gives no `tip`, which reads as "saptamanal". As the first report was
        // "lunar", this also shows that the list was replaced and not kept.
        if (titluri.size() == 1 && !eroare)
            QCOMPARE(e->rapoarte()[0].tip, u"saptamanal"_s);
    }

    // A report's body: the blocks it is cut into and the widgets they become (kind and
    // text), every one plain text.
    void corpRaport_data()
    {
        // The text is cut line by line: each line is trimmed, blank ones are dropped, then its
        // start or its dots decide the kind.
        QTest::addColumn<QString>("corp");
        QTest::addColumn<QList<BlocRaport>>("blocuri");
        using B = BlocRaport;
        // All the kinds in one text: "# Pe scurt\r" loses its mark and its carriage return, the
        // indented line is trimmed, "- " and "• " both make bullets, and "Persoane: 3 · Vehicule:
        // 2  " becomes two bullets without the dot or the end spaces.
        QTest::newRow("toate felurile")
            << u"# Pe scurt\r\n\n  Săptămână liniștită.  \n- Marți la 02:14\n• Joi offline\nPersoane: 3 · Vehicule: 2  \n## Mai jos"_s
            << QList<B> {{B::Titlu, "Pe scurt"}, {B::Paragraf, "Săptămână liniștită."}, {B::Punct, "Marți la 02:14"},
                         {B::Punct, "Joi offline"}, {B::Punct, "Persoane: 3"}, {B::Punct, "Vehicule: 2"},
                         {B::Titlu, "Mai jos"}};
        QTest::newRow("trei puncte") << u"a · b · c"_s << QList<B> {{B::Punct, "a"}, {B::Punct, "b"}, {B::Punct, "c"}};
        QTest::newRow("liniuta") << u"- x"_s << QList<B> {{B::Punct, "x"}};
        QTest::newRow("titlu") << u"## Titlu"_s << QList<B> {{B::Titlu, "Titlu"}};
        // The leading mark is taken off before the line is split at the dots, so the result is "a"
        // and "b" and not "• a" and "b".
        QTest::newRow("bulina cu puncte") << u"• a · b"_s << QList<B> {{B::Punct, "a"}, {B::Punct, "b"}};
        // A dot splits a line only when more than one piece is left. Here the second piece is
        // empty, so the line stays a paragraph and keeps its dot.
        QTest::newRow("o singura bucata") << u"x·"_s << QList<B> {{B::Paragraf, "x·"}};
        QTest::newRow("CRLF si goluri") << u"\r\n\r\n  text  \r\n"_s << QList<B> {{B::Paragraf, "text"}};
        QTest::newRow("markup") << u"<b>x</b>"_s << QList<B> {{B::Paragraf, "<b>x</b>"}};
        QTest::newRow("markup ca text") << u"<img src=x onerror=alert(1)> <b>gros</b>"_s
                                        << QList<B> {{B::Paragraf, "<img src=x onerror=alert(1)> <b>gros</b>"}};
        QTest::newRow("gol") << u"\n \n"_s << QList<B> {};
    }
    void corpRaport()
    {
        QFETCH(QString, corp);
        QFETCH(QList<BlocRaport>, blocuri);
        // The cutting is checked on its own first, so a failure further down points to the widgets
        // and not to the parser.
        QCOMPARE(blocuriRaport(corp), blocuri);
        RaportScreen p(RaportObiectiv::fromJson({{"titlu", "T"}, {"text", corp}}));
        QList<BlocRaport> aratate;
        // Rebuilds the list of blocks from the widgets in tree order, so one comparison covers the
        // kinds, the texts, their order and anything missing or doubled.
        for (QWidget* w : p.findChild<QWidget*>(u"corp"_s)->findChildren<QWidget*>()) {
            if (auto* l = qobject_cast<QLabel*>(w); l && l->objectName() == u"titluBloc") {
                QCOMPARE(l->textFormat(), Qt::PlainText);
                aratate.append({BlocRaport::Titlu, l->text()});
            } else if (auto* t = qobject_cast<ui::TextSpatiat*>(w)) {
                aratate.append({t->objectName() == u"textPunct" ? BlocRaport::Punct : BlocRaport::Paragraf, t->text()});
            } else {
                // Containers and bullet dots may be in the body, but an unexpected QLabel fails
                // the test, since its text would otherwise go unchecked.
                QVERIFY2(!qobject_cast<QLabel*>(w), qPrintable(w->objectName()));
            }
        }
        QCOMPARE(aratate, blocuri);
        // Each bullet has its dot.
        QCOMPARE(p.findChildren<QWidget*>(u"semn"_s).size(), p.findChildren<QWidget*>(u"textPunct"_s).size());
    }

    // A report's page: the app bar, the heading, the kind and the day it was made, the footer.
    void paginaRaport_data()
    {
        // The fallbacks, row by row: the bar shows the period or else "Raport", the heading shows
        // the title or else the period, and the last line always names a kind and adds the day if
        // there is one.
        QTest::addColumn<QJsonObject>("raport");
        QTest::addColumn<QString>("bara");
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<QString>("pregatit");
        QTest::newRow("lunar") << QJsonObject {{"tip", "lunar"}, {"titlu", "Martie"}, {"perioada", "03.2024"},
                                               {"creat", "2024-03-05 10:00:00"}}
                               << "03.2024" << "Martie" << u"Raport lunar · pregătit 05.03.2024"_s;
        // A `creat` that cannot be read as a date is shown as it came. The title is not used for
        // the bar: without a period it says "Raport".
        QTest::newRow("fara tip, creat text") << QJsonObject {{"titlu", "T"}, {"creat", "mâine"}} << "Raport" << "T"
                                              << u"Raport săptămânal · pregătit mâine"_s;
        // An unknown `tip` is shown as weekly, the heading borrows the period, and without `creat`
        // the "pregătit" part is left out together with its dot.
        QTest::newRow("zilnic, fara titlu") << QJsonObject {{"tip", "zilnic"}, {"perioada", "01.03 – 07.03"}}
                                            << u"01.03 – 07.03"_s << u"01.03 – 07.03"_s << u"Raport săptămânal"_s;
        QTest::newRow("nimic") << QJsonObject {} << "Raport" << "" << u"Raport săptămânal"_s;
    }
    void paginaRaport()
    {
        QFETCH(QJsonObject, raport);
        QFETCH(QString, bara);
        QFETCH(QString, titlu);
        QFETCH(QString, pregatit);
        RaportScreen p(RaportObiectiv::fromJson(raport));
        QCOMPARE(p.titlu()->text(), bara);
        QCOMPARE(texte(&p, u"titlu"_s), QStringList {titlu});
        QCOMPARE(p.findChild<ui::TextSpatiat*>(u"pregatit"_s)->text(), pregatit);
        QCOMPARE(texte(&p, u"subsol"_s), QStringList {"Rezumat pregătit automat de platforma Ostrel pentru obiectivul tău."});
    }

    // The report says "Raport lunar" in its title but has no `tip`, so that the two can be told
    // apart below.
    void deschideRaport()
    {
        QVERIFY(m_s.backend.raspunde("rapoarte", 200, QJsonObject {{"ok", true}, {"rapoarte", QJsonArray {
            QJsonObject {{"titlu", "Raport lunar"}, {"perioada", "03.2026"}, {"text", "# Camere\n- Curte: 612"}}}}}));
        auto* e = pune(new RapoarteScreen);
        QSignalSpy citit(e, &RapoarteScreen::citit);
        QVERIFY(citit.wait(10000));
        QTRY_VERIFY(m_t->nav->numarRute() == 2 && !m_t->nav->inTranzitie());
        e->findChild<QPushButton*>(u"raport"_s)->click();
        QTRY_VERIFY(m_t->nav->numarRute() == 3 && !m_t->nav->inTranzitie());
        auto* p = qobject_cast<RaportScreen*>(m_t->nav->rutaSus()->pagina());
        QVERIFY(p);
        QCOMPARE(p->raport().titlu, u"Raport lunar"_s);
        // The kind comes from `tip` and its default, never from the words of the title.
        QCOMPARE(p->raport().tip, u"saptamanal"_s);
        QCOMPARE(p->titlu()->text(), u"03.2026"_s);
        QCOMPARE(texte(p, u"titluBloc"_s), QStringList {"Camere"});
        QCOMPARE(p->findChild<ui::TextSpatiat*>(u"textPunct"_s)->text(), u"Curte: 612"_s);
        // The keyboard opens a card too.
        QTest::keyClick(p, Qt::Key_Escape);
        // Back to two routes before the second opening; otherwise the count of 3 awaited below
        // could still be that of the page opened by the click.
        QTRY_VERIFY(m_t->nav->numarRute() == 2 && !m_t->nav->inTranzitie());
        auto* card = e->findChild<QPushButton*>(u"raport"_s);
        card->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card, Qt::Key_Space);
        QTRY_VERIFY(m_t->nav->numarRute() == 3 && !m_t->nav->inTranzitie());
    }

    // The expected requests include the one made on opening, so each list begins with 7 days. An
    // empty device leaves the key out of the body instead of sending an empty text.
    void statistici_data()
    {
        QTest::addColumn<QString>("echipament");
        QTest::addColumn<QList<int>>("apasari");           // the periods pressed in turn
        QTest::addColumn<QList<QJsonObject>>("cereri");
        // Going back to 7 days asks again: the first reply for that period is not reused.
        QTest::newRow("7 30 7") << "" << QList<int> {30, 7}
                                << QList<QJsonObject> {{{"zile", 7}}, {{"zile", 30}}, {{"zile", 7}}};
        // Pressing the period already chosen asks nothing, so the opening request stays the only
        // one.
        QTest::newRow("perioada curenta") << "nvr-1" << QList<int> {7}
                                          << QList<QJsonObject> {{{"zile", 7}, {"echipament", "nvr-1"}}};
        QTest::newRow("cu echipament") << "nvr-1" << QList<int> {30}
                                       << QList<QJsonObject> {{{"zile", 7}, {"echipament", "nvr-1"}},
                                                              {{"zile", 30}, {"echipament", "nvr-1"}}};
    }
    void statistici()
    {
        QFETCH(QString, echipament);
        QFETCH(QList<int>, apasari);
        QFETCH(QList<QJsonObject>, cereri);
        QVERIFY(m_s.backend.raspunde("statistici", 200, QJsonObject {{"ok", true}, {"total", 12}}));
        auto* e = pune(new StatisticiScreen(echipament, u"Statistici"_s));
        QSignalSpy citit(e, &StatisticiScreen::citit);
        QVERIFY(citit.wait(10000));
        for (int z : apasari) {
            e->findChild<QPushButton*>(u"zile%1"_s.arg(z))->click();
            // Pressing the current period starts no read, and waiting for `citit` would then run
            // into its time limit. Whether a read was rightly started is settled by the list of
            // requests at the end.
            if (e->seCiteste())
                QVERIFY(citit.wait(10000));
            QCOMPARE(e->zile(), z);
            QVERIFY(e->findChild<QPushButton*>(u"zile%1"_s.arg(z))->isChecked());
        }
        QCOMPARE(corpuri(u"statistici"_s), cereri);
    }

    // A refusal keeps the last reply (`date()`) but shows the error card alone, with the
    // counting card under it; names are plain text.
    void statisticiRefuz()
    {
        // `pe_ora` is short and `pe_zi` is missing on purpose: the figures and the camera list do
        // not depend on them.
        const QJsonObject date {{"ok", true}, {"total", 412},
                                {"pe_categorie", QJsonObject {{"persoana", 236}, {"vehicul", 151}}},
                                {"pe_ora", QJsonArray {1, 2, 3}},
                                {"top_camere", QJsonArray {QJsonObject {{"nume", "<i>Curte</i>"}, {"n", 9}}}}};
        // One good reply, then refusals for as long as the test asks, which serves both the F5 and
        // the change to 30 days.
        QVERIFY(m_s.backend.raspunde("statistici", 200, date, {{"ori", 1}}));
        QVERIFY(m_s.backend.raspunde("statistici", 500, QJsonObject {{"ok", false}, {"eroare", "Statisticile nu sunt gata."}}));
        auto* e = pune(new StatisticiScreen(QString(), u"Statistici"_s));
        QSignalSpy citit(e, &StatisticiScreen::citit);
        QVERIFY(citit.wait(10000));
        QTRY_COMPARE(texte(e, u"legendaZile"_s), QStringList {"412 evenimente în 7 zile"});
        QCOMPARE(potrivite(e, u"persoane"_s), QStringList {"236"});
        QCOMPARE(potrivite(e, u"vehicule"_s), QStringList {"151"});
        // This figure does not come from the reply but from the session's cameras: one online out
        // of two.
        QCOMPARE(potrivite(e, u"online"_s), QStringList {"50%"});
        QCOMPARE(texte(e, u"numeCamera"_s), QStringList {"<i>Curte</i>"});
        QCOMPARE(e->findChild<QLabel*>(u"numeCamera"_s)->textFormat(), Qt::PlainText);
        QCOMPARE(texte(e, u"domeniu"_s), QStringList {"Toate camerele"});
        // F5 reads the period again; the refusal comes for it.
        QVERIFY(apasaF5(e->findChild<QPushButton*>(u"zile7"_s)));
        QVERIFY(e->tragere()->activ());
        // The period is read again in place, so the screen counts as reading while the pull
        // indicator runs.
        QVERIFY(e->seCiteste());
        QVERIFY(citit.wait(10000));
        QCOMPARE(corpuri(u"statistici"_s), (QList<QJsonObject> {{{"zile", 7}}, {{"zile", 7}}}));
        QVERIFY(e->eroare());
        e->alegeZile(30);
        // A change of period shows the loading sign inside the page, because the figures on
        // display belong to the period just left.
        QVERIFY(e->findChild<ui::Incarcare*>(u"seCiteste"_s));
        QVERIFY(citit.wait(10000));
        QVERIFY(e->eroare());
        // After two refusals date() still equals the first reply, although none of it is shown:
        // eroare() and date() are independent, and a caller has to look at eroare() first.
        QCOMPARE(e->date(), Statistici::din(date));
        QTRY_VERIFY(e->findChild<ui::MesajEroare*>(u"eroare"_s));
        QTRY_VERIFY(!e->findChild<QWidget*>(u"cifre"_s));
        QTRY_COMPARE(texte(e, u"legendaZile"_s), QStringList());
        // The counting works from the cameras and its own request, so a refusal of the statistics
        // does not take its card away.
        QVERIFY(e->findChild<QWidget*>(u"cardNumarare"_s));
    }

    // The cards in the order and under the conditions of the layout; `pe_ora` with 10 values
    // draws 14 grey 1-pixel bars without a value; the busiest 5 of 8 cameras scaled to the
    // largest of all 8; a total of 0 shows the empty text and the counting card alone.
    void statisticiCarduri_data()
    {
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QStringList>("carduri");
        QJsonArray top;
        // The largest value, 80, stands seventh, outside the five cameras shown. This tells apart
        // a scale taken from all 8 and one taken from the visible ones, and shows that the reply's
        // order is kept and not sorted.
        for (int n : {40, 30, 20, 10, 5, 4, 80, 1})
            top << QJsonObject {{"nume", u"Cam %1"_s.arg(n)}, {"n", n}};
        QJsonArray ore10;
        // Values 1 to 10 for the hours 0 to 9, so the tallest bar is hour 9 and the hours 10 to 23
        // have no value at all.
        for (int h = 0; h < 10; ++h)
            ore10 << h + 1;
        // The totals need not add up, as each card looks at its own field: a total of 1 stands
        // beside three vehicles.
        QTest::newRow("tot") << QJsonObject {{"ok", true}, {"total", 1}, {"pe_zi", QJsonObject {{"2024-03-05", 1}}},
                                             {"pe_ora", ore10}, {"top_camere", top},
                                             {"pe_categorie", QJsonObject {{"persoana", 1}, {"vehicul", 3}}},
                                             {"persoane_zi", QJsonObject {{"2024-03-05", 1}}}, {"persoane_ora", QJsonArray {0, 1}},
                                             {"vehicule_zi", QJsonObject {{"2024-03-05", 2}}}, {"vehicule_ora", QJsonArray {2}},
                                             {"fete", 2},
                                             {"numere", QJsonArray {QJsonObject {{"numar", "B 1 ABC"}, {"camera", "Poartă"},
                                                                                 {"ultima", "2024-03-05 08:12:00"}, {"n", 3}},
                                                                    QJsonObject {{"numar", "CJ 2 XYZ"}, {"camera", "Curte"},
                                                                                 {"ultima", "ieri"}, {"n", 1}}}},
                                             {"acces_total", 5}, {"acces_persoane", QJsonArray {QJsonObject {{"nume", "Ana"}, {"n", 5}}}}}
                             << QStringList {"cardZile", "cardCamere", "cardOre", "cardTip", "cardPersoaneZile",
                                             "cardPersoaneOre", "cardVehiculeZile", "cardVehiculeOre", "cardFete",
                                             "cardNumere", "cardAcces", "cardNumarare"};
        // A series holding only zeros hides its card just as a missing one does. `acces_total` of
        // 0 hides the access card even with Ana's 5 in the list, while the day and hour cards
        // depend on the total of 3 and appear without any series.
        QTest::newRow("zerouri ascund cardurile")
            << QJsonObject {{"ok", true}, {"total", 3}, {"persoane_zi", QJsonObject {{"2024-03-05", 0}}},
                            {"persoane_ora", QJsonArray {0}}, {"fete", 0}, {"acces_total", 0},
                            {"acces_persoane", QJsonArray {QJsonObject {{"nume", "Ana"}, {"n", 5}}}}}
            << QStringList {"cardZile", "cardOre", "cardNumarare"};
        // The hours have values, yet the total of 0 decides: none of the statistics cards is
        // drawn.
        QTest::newRow("perioada fara evenimente") << QJsonObject {{"ok", true}, {"total", 0}, {"pe_ora", ore10}}
                                                  << QStringList {"cardNumarare"};
    }
    void statisticiCarduri()
    {
        QFETCH(QJsonObject, raspuns);
        QFETCH(QStringList, carduri);
        QVERIFY(m_s.backend.raspunde("statistici", 200, raspuns));
        auto* e = pune(new StatisticiScreen(QString(), u"Statistici"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!e->seCiteste(), 10000);
        QStringList gasite;
        // Polled as a whole list, so that cards of the previous content still in the tree, or new
        // ones not yet added, do not fail the check too early.
        QTRY_COMPARE((gasite = carduriAfisate(e)), carduri);
        QCOMPARE(bool(e->findChild<QLabel*>(u"gol"_s)), raspuns.value("total").toInt() == 0);
        if (raspuns.value("total").toInt() == 0) {
            QCOMPARE(e->findChild<QLabel*>(u"gol"_s)->text(), u"Nu au fost evenimente în această perioadă."_s);
            QVERIFY(!e->findChild<QWidget*>(u"cifre"_s));
            return;
        }
        // The hours: always 24 bars; those past the list grey, 1 pixel, without a value.
        auto* ore = e->findChild<QWidget*>(u"cardOre"_s)->findChild<Bare*>();
        QCOMPARE(ore->inaltime(), 80);
        // The layout is computed for a fixed width of 480, that is 20 pixels for each of the 24
        // hours, so the result does not depend on how wide the card is in the window.
        const QList<Bare::Loc> l = Bare::aranjeaza(ore->serie(), ore->fiecare(), ore->inaltime(), 480);
        QCOMPARE(l.size(), 24);
        if (raspuns.value("pe_ora").toArray().size() == 10) {
            for (int h = 10; h < 24; ++h) {
                QCOMPARE(l[h].bara.height(), 1.0);
                QCOMPARE(l[h].culoare, ui::kLine());
                QVERIFY(l[h].textValoare.isEmpty());
            }
            // Hour 9 holds the largest value, 10, and takes the full height of 80.
            QCOMPARE(l[9].bara.height(), 80.0);
            QCOMPARE(l[9].textValoare, u"10"_s);
        }
        // The checks that follow rest on the figures of the "tot" row, the one with a camera card.
        if (!carduri.contains(u"cardCamere"_s))
            return;
        // The busiest cameras: the first 5, scaled to the largest of all 8.
        QCOMPARE(texte(e, u"numeCamera"_s), (QStringList {"Cam 40", "Cam 30", "Cam 20", "Cam 10", "Cam 5"}));
        QList<double> fractii;
        for (QWidget* b : e->findChildren<QWidget*>(u"procent"_s))
            fractii << b->property("fractie").toDouble();
        // Each share is n / 80: 40 gives 0.5, 30 gives 0.375, down to 5 with 0.0625. Scaled to the
        // visible five, the first would have been 1.
        QCOMPARE(fractii, (QList<double> {0.5, 0.375, 0.25, 0.125, 0.0625}));
        // A total of one takes the singular "eveniment", while the period keeps its plural.
        QCOMPARE(texte(e, u"legendaZile"_s), QStringList {"1 eveniment în 7 zile"});
        QCOMPARE(texte(e, u"tip"_s), (QStringList {"Vehicule: 3", "Persoane: 1"}));
        // "2024-03-05 08:12:00" is shortened to day, month, hour and minute. "ieri" is not a date,
        // so that row keeps the camera name alone, without an empty "ultima dată".
        QCOMPARE(texte(e, u"detalii"_s), (QStringList {"Poartă · ultima dată 05.03 08:12", "Curte"}));
        // The 2 counts the different plates in the list, not their passages, which would be 3 + 1
        // = 4.
        QCOMPARE(texte(e, u"titluCard"_s).filter(u"Numere"_s), QStringList {"Numere de înmatriculare (2 diferite)"});
        QCOMPARE(texte(e, u"titluCard"_s).filter(u"acces"_s), QStringList {"Control acces: 5 intrări"});
    }

    // No camera of the device in view: "–" online and no counting card; the device's scope.
    void statisticiFaraCamere()
    {
        // The total is not zero, so the figures are drawn and the missing cameras are the one
        // unusual thing.
        QVERIFY(m_s.backend.raspunde("statistici", 200, QJsonObject {{"ok", true}, {"total", 4}}));
        auto* e = pune(new StatisticiScreen(u"nvr-9"_s, u"Statistici"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!e->seCiteste(), 10000);
        // With no camera there is nothing to take a percentage of, so a dash is shown instead of
        // 0%.
        QTRY_COMPARE(potrivite(e, u"online"_s), QStringList {"–"});
        QVERIFY(e->camereNumarare().isEmpty());
        QVERIFY(!e->findChild<QWidget*>(u"cardNumarare"_s));
        QCOMPARE(texte(e, u"domeniu"_s), QStringList {"Acest sistem"});
    }

    // A period change during a slow load: the reply of the period no longer chosen is dropped,
    // the screen ends on the new period's figures (its only read that is shown).
    void statisticiPerioadaLenta()
    {
        // The rules match on `zile` in the body, so each period has its own delay and a total
        // equal to its number of days, which tells whose reply ended on the screen. The 7-day
        // reply is the faster one and arrives while the 30-day read is still running.
        QVERIFY(m_s.backend.regula({{"act", "statistici"}, {"chei", QJsonObject {{"zile", 7}}}, {"intarziere", 0.3},
                                    {"corp", QJsonObject {{"ok", true}, {"total", 7}}}}));
        QVERIFY(m_s.backend.regula({{"act", "statistici"}, {"chei", QJsonObject {{"zile", 30}}}, {"intarziere", 0.9},
                                    {"corp", QJsonObject {{"ok", true}, {"total", 30}}}}));
        auto* e = pune(new StatisticiScreen(QString(), u"Statistici"_s));
        QSignalSpy citit(e, &StatisticiScreen::citit);
        // The first request must have reached the backend before the period changes; only then are
        // two reads really under way together.
        QTRY_COMPARE(corpuri(u"statistici"_s).size(), 1);
        e->findChild<QPushButton*>(u"zile30"_s)->click();
        QVERIFY(e->seCiteste());
        QVERIFY(citit.wait(10000));
        // One signal for two requests: the dropped reply does not announce itself. Had it been
        // taken, the wait would have ended on it with a total of 7.
        QCOMPARE(citit.size(), 1);
        QCOMPARE(e->zile(), 30);
        QCOMPARE(e->date()->total, 30);
        QTRY_COMPARE(texte(e, u"legendaZile"_s), QStringList {"30 evenimente în 30 zile"});
        QCOMPARE(corpuri(u"statistici"_s), (QList<QJsonObject> {{{"zile", 7}}, {{"zile", 30}}}));
    }

    // The painter on an image: bars of 0, 1 and the maximum at height 110 are 1 pixel, at
    // least 3 and 110 high; a series of zeros scales by 1; 30 bars label every third and write
    // their values in 8.5 points, all of them while they fit their share, else only on the
    // labelled bars.
    void bare_data()
    {
        // Each row gives the values, the width of one bar's share and what must come out, both
        // painted and laid out.
        QTest::addColumn<QList<int>>("valori");
        QTest::addColumn<int>("fiecare");
        QTest::addColumn<int>("latimeBara");
        QTest::addColumn<QList<int>>("inaltimi");   // in pixels, painted
        QTest::addColumn<QList<int>>("etichetate"); // the bars whose label shows
        QTest::addColumn<QList<int>>("cuValoare");  // the bars whose value shows
        QTest::addColumn<qreal>("marime");
        // With a maximum of 200 and a height of 110, the value 1 would be 0.55 pixels high and is
        // raised to 3, so that it differs from the single pixel of a 0. The zero bar has no value
        // text.
        QTest::newRow("0, 1, maxim") << QList<int> {0, 1, 200} << 1 << 20 << QList<int> {1, 3, 110} << QList<int> {0, 1, 2}
                                     << QList<int> {1, 2} << 10.5;
        QTest::newRow("scara 0") << QList<int> {0, 0} << 1 << 20 << QList<int> {1, 1} << QList<int> {0, 1} << QList<int> {}
                                 << 10.5;
        QList<int> zeci, sute, inaltimi, toate, etichetate;
        for (int i = 0; i < 30; ++i) {
            zeci << 10;
            sute << 100;
            inaltimi << 110;
            toate << i;
            // Labels on the bars 0, 3, 6 and so on up to 27, ten in all.
            if (i % 3 == 0)
                etichetate << i;
        }
        // The same 30 bars twice: "10" fits a share of 20 pixels and is written on every bar,
        // while "100" does not fit 12 pixels and stays only on the ten labelled bars.
        QTest::newRow("30 de bare") << zeci << statistici::pasEticheteZile(30) << 20 << inaltimi << etichetate << toate << 8.5;
        QTest::newRow("30 de bare inguste") << sute << statistici::pasEticheteZile(30) << 12 << inaltimi << etichetate
                                            << etichetate << 8.5;
    }
    void bare()
    {
        QFETCH(QList<int>, valori);
        QFETCH(int, fiecare);
        QFETCH(int, latimeBara);
        QFETCH(QList<int>, inaltimi);
        QFETCH(QList<int>, etichetate);
        QFETCH(QList<int>, cuValoare);
        QFETCH(qreal, marime);
        QList<BaraStatistica> serie;
        for (int i = 0; i < valori.size(); ++i)
            serie.append({QString::number(i), valori[i]});
        // The width is a whole multiple of the share, so that each bar gets exactly `latimeBara`
        // pixels, without rounding.
        const int latime = latimeBara * int(valori.size());
        QImage img(latime, 38 + 110, QImage::Format_ARGB32);
        // A transparent ground lets the count below stop at the first pixel that was not painted.
        img.fill(Qt::transparent);
        {
            // The painter lives in its own block because it has to finish before the image is
            // read.
            QPainter p(&img);
            Bare::deseneaza(p, serie, fiecare, 110, latime);
        }
        // Called with the same arguments as the painting, so its rectangles say where to look in
        // the image.
        const QList<Bare::Loc> l = Bare::aranjeaza(serie, fiecare, 110, latime);
        QList<int> pictate, aratate, valoriAratate;
        for (int i = 0; i < serie.size(); ++i) {
            // The painted column in the bar's middle, from the common bottom line up.
            const int x = int(l[i].bara.center().x());
            int h = 0;
            for (int y = 38 + 110 - 14 - 4 - 1; y >= 0 && QColor(img.pixel(x, y)).rgb() == l[i].culoare.rgb()
                 && qAlpha(img.pixel(x, y)) > 200; --y)
                ++h;
            pictate << h;
            if (!l[i].textEticheta.isEmpty())
                aratate << i;
            if (!l[i].textValoare.isEmpty()) {
                valoriAratate << i;
                QCOMPARE(l[i].textValoare, QString::number(valori[i]));
            }
            // The size is set for the whole chart, so it is the same on bars without a value text.
            QCOMPARE(l[i].marimeValoare, marime);
            QCOMPARE(l[i].culoare, valori[i] >= 1 ? ui::kBrand() : ui::kLine());
        }
        QCOMPARE(pictate, inaltimi);
        QCOMPARE(aratate, etichetate);
        QCOMPARE(valoriAratate, cuValoare);
        // The widget takes the 110 of the default bar height plus 38 for the texts, the same sum
        // as the image above.
        QCOMPARE(Bare(serie).height(), 148);
    }

    void bareZile()
    {
        // 4 March 2024 was a Monday, so the seven days run from Monday to Sunday and each
        // weekday's short name appears once. All of them are labelled, so the step for 7 days is
        // 1, against 3 for 30 days.
        Statistici::Serie s;
        for (int d = 4; d <= 10; ++d)
            s.append({QDate(2024, 3, d).toString(Qt::ISODate), d});
        QStringList e;
        for (const Bare::Loc& l : Bare::aranjeaza(statistici::bareZile(s, 7), statistici::pasEticheteZile(7), 110, 300))
            e << l.textEticheta;
        QCOMPARE(e, (QStringList {"L", "Ma", "Mi", "J", "V", "S", "D"}));
    }

    // The counting's request: the chosen camera's device and channel and the chosen day; a
    // camera changed after an answer keeps the old chart until "Arată".
    void numarareCerere()
    {
        // A fixed clock makes the default day, 10 March 2024, known in advance.
        CeasTest ceas(QDateTime(QDate(2024, 3, 10), QTime(12, 0), Qt::UTC));
        auto* pagina = pune(new ui::Pagina(u"Numărare"_s));
        // Two cameras on two devices, so the request shows whether the device and the channel come
        // from the same chosen camera.
        auto* n = new Numarare({camNumarare("c5", "Intrare", "nvr-1", 3), camNumarare("c6", "Curte", "nvr-2", 1)}, &ceas);
        pagina->adauga(n);
        auto* zi = n->findChild<QPushButton*>(u"zi"_s);
        auto* arata = n->findChild<QPushButton*>(u"arata"_s);
        QCOMPARE(n->camera()->id(), u"c5"_s);
        QCOMPARE(zi->text(), u"10.03"_s);
        n->alegeZi(QDate(2024, 3, 5));
        // The button writes the day without a leading zero and the month with one; the request
        // uses the full ISO date.
        QCOMPARE(zi->text(), u"5.03"_s);
        // Hour 8 has no `iesiri`, which counts as 0, so the totals are 5 + 2 = 7 in and 3 out.
        QVERIFY(m_s.backend.raspunde("comanda", 200,
                                     raspunsNumarare({QJsonObject {{"ora", 8}, {"intrari", 5}},
                                                      QJsonObject {{"ora", 9}, {"intrari", 2}, {"iesiri", 3}}})));
        QSignalSpy citit(n, &Numarare::citit);
        arata->click();
        // Before any reply: the press has already locked "Arată" and shown the loading sign, so
        // the same command cannot be sent twice.
        QVERIFY(n->ocupat());
        QVERIFY(!arata->isEnabled());
        QVERIFY(n->findChild<ui::Incarcare*>(u"seCiteste"_s));
        QVERIFY(citit.wait(10000));
        QVERIFY(arata->isEnabled());
        QCOMPARE(corpuri(u"comanda"_s),
                 (QList<QJsonObject> {{{"echipament", "nvr-1"}, {"actiune", "numarare"}, {"canal", 3}, {"zi", "2024-03-05"}}}));
        QTRY_COMPARE(texte(n, u"totaluri"_s), QStringList {"Au intrat 7 · au ieșit 3"});
        auto* cb = n->findChild<QComboBox*>(u"camera"_s);
        QCOMPARE(cb->count(), 2);
        cb->setCurrentIndex(1);
        // setCurrentIndex() does not emit activated(), which QComboBox keeps for a choice made by
        // the user, so the signal is sent by hand.
        Q_EMIT cb->activated(1);
        QCOMPARE(n->camera()->id(), u"c6"_s);
        QTRY_COMPARE(texte(n, u"totaluri"_s), QStringList {"Au intrat 7 · au ieșit 3"});
        QVERIFY(n->findChild<GraficNumarare*>());
        // Choosing the other camera has sent nothing; a new request needs a new press on "Arată".
        QCOMPARE(corpuri(u"comanda"_s).size(), 1);
    }

    // Rows for hours 8, 9 and 17: three slots in that order, only 9 labelled; 5 entries and
    // no exit at the busiest hour: 81 and 1 pixels; a day of zeros: 1-pixel bars.
    void graficNumarare()
    {
        NumarareZi z;
        // Each row is the hour, the entries and the exits. They are out of order on purpose and
        // the slots keep this order: l[0] is hour 17, l[1] hour 8 and l[2] hour 9.
        z.ore = {{17, 0, 0}, {8, 5, 0}, {9, 2, 1}};
        const QList<GraficNumarare::Loc> l = GraficNumarare::aranjeaza(z, 300);
        QCOMPARE(l.size(), 3);
        QVERIFY(l[0].eticheta.x() < l[1].eticheta.x() && l[1].eticheta.x() < l[2].eticheta.x());
        QCOMPARE((QStringList {l[0].text, l[1].text, l[2].text}), (QStringList {"", "", "9"}));
        // Entries and exits share one scale: the largest single value, the 5 entries at hour 8,
        // takes the full 81 pixels, and a 0 still gets 1 pixel.
        QCOMPARE(l[1].intrari.height(), 81.0);
        QCOMPARE(l[1].iesiri.height(), 1.0);
        QCOMPARE(l[0].intrari.height(), 1.0);
        for (const GraficNumarare::Loc& x : l) {
            QCOMPARE(x.intrari.bottom(), 92.0);
            QCOMPARE(x.iesiri.bottom(), 92.0);
            // Within a slot the entries stand left of the exits, without overlapping.
            QVERIFY(x.intrari.right() <= x.iesiri.left());
            // The label's own vertical middle is used for the point, so the check is only about
            // the horizontal place: the label lies under its bars.
            QVERIFY(x.eticheta.contains(QPointF(x.intrari.center().x(), x.eticheta.center().y())));
        }
        // Painted: the green column of the busiest hour is 81 pixels high.
        QImage img(300, GraficNumarare::inaltimeGrafic, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        {
            QPainter p(&img);
            GraficNumarare::deseneaza(p, z, 300);
        }
        int h = 0;
        // The bars stand on the line at 92, so the count starts at row 91 and the full column ends
        // at row 11.
        for (int y = 91; y >= 0 && img.pixel(int(l[1].intrari.center().x()), y) == GraficNumarare::verde; --y)
            ++h;
        QCOMPARE(h, 81);
        // With a maximum of 0 there is nothing to scale by; the bars must still come out 1 pixel
        // high. Hour 3 gets its label, as 9 did above and 8 and 17 did not.
        z.ore = {{3, 0, 0}};
        const QList<GraficNumarare::Loc> zero = GraficNumarare::aranjeaza(z, 300);
        QCOMPARE(zero[0].intrari.height(), 1.0);
        QCOMPARE(zero[0].iesiri.height(), 1.0);
        QCOMPARE(zero[0].text, u"3"_s);
    }

    // What each reply shows; in every case "Arată" works again.
    void numarareRaspunsuri_data()
    {
        // Each row ends either with a message or with a chart, never with both.
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("mesaj");     // "" none
        QTest::addColumn<QString>("totaluri");  // "" no chart
        // An answer with no hours is a message, unlike the "zerouri" row, where the hours are
        // listed and a chart of zeros is drawn.
        QTest::newRow("zi goala") << 200 << raspunsNumarare({}) << u"Nicio trecere numărată în ziua aleasă."_s << "";
        QTest::newRow("neconfirmata") << 200 << QJsonObject {{"ok", true}, {"gata", false}}
                                      << u"Comanda e trimisă; echipamentul n-a răspuns încă. Verifică peste un minut."_s << "";
        // `gata` is missing here and that is not read as unfinished: only an explicit false gives
        // the "not answered yet" text, so this reply goes on to the parsing and fails there.
        QTest::newRow("nu e json") << 200 << QJsonObject {{"ok", true}, {"mesaj", "nu e json"}}
                                   << u"Camera a trimis date pe care nu le putem citi."_s << "";
        QTest::newRow("refuz") << 403 << QJsonObject {{"ok", false}, {"eroare", "Camera nu numără persoane."}}
                               << u"Camera nu numără persoane."_s << "";
        QTest::newRow("zerouri") << 200 << raspunsNumarare({QJsonObject {{"ora", 8}}, QJsonObject {{"ora", 9}}}) << ""
                                 << u"Au intrat 0 · au ieșit 0"_s;
    }
    void numarareRaspunsuri()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, raspuns);
        QFETCH(QString, mesaj);
        QFETCH(QString, totaluri);
        QVERIFY(m_s.backend.raspunde("comanda", status, raspuns));
        auto* pagina = pune(new ui::Pagina(u"Numărare"_s));
        auto* n = new Numarare({camNumarare("c5", "Intrare", "nvr-1", 3)});
        pagina->adauga(n);
        QSignalSpy citit(n, &Numarare::citit);
        n->findChild<QPushButton*>(u"arata"_s)->click();
        QVERIFY(citit.wait(10000));
        QVERIFY(!n->ocupat());
        QVERIFY(n->findChild<QPushButton*>(u"arata"_s)->isEnabled());
        QTRY_VERIFY(!n->findChild<ui::Incarcare*>(u"seCiteste"_s));
        // The lists are compared whole, so an expected empty text means that the label does not
        // exist, not that it is blank.
        QCOMPARE(texte(n, u"mesaj"_s), mesaj.isEmpty() ? QStringList() : QStringList {mesaj});
        QCOMPARE(texte(n, u"totaluri"_s), totaluri.isEmpty() ? QStringList() : QStringList {totaluri});
        QCOMPARE(bool(n->findChild<GraficNumarare*>()), !totaluri.isEmpty());
    }

    // The day picker: from 90 days back to today; a day picked becomes the day, nothing asked.
    void numararePicker()
    {
        // The clock fixes "today", on which both ends of the calendar depend.
        CeasTest ceas(QDateTime(QDate(2024, 3, 10), QTime(12, 0), Qt::UTC));
        auto* pagina = pune(new ui::Pagina(u"Numărare"_s));
        auto* n = new Numarare({camNumarare("c5", "Intrare", "nvr-1", 3)}, &ceas);
        pagina->adauga(n);
        n->findChild<QPushButton*>(u"zi"_s)->click();
        QCalendarWidget* cal = nullptr;
        // The calendar is looked for from the window and not from the control, since the picker
        // opens outside it.
        QTRY_VERIFY((cal = m_t->fereastra->findChild<QCalendarWidget*>(u"calendar"_s)));
        // 90 days before 10 March 2024, across a leap February: 10 + 29 + 31 days lead back to 31
        // December, and 20 more to 11 December 2023.
        QCOMPARE(cal->minimumDate(), QDate(2023, 12, 11));
        QCOMPARE(cal->maximumDate(), QDate(2024, 3, 10));
        QCOMPARE(cal->selectedDate(), QDate(2024, 3, 10));
        // The signal is sent by hand, as the place of a day's cell depends on the style and on the
        // month shown.
        Q_EMIT cal->clicked(QDate(2024, 1, 2));
        QTRY_COMPARE(n->zi(), QDate(2024, 1, 2));
        QCOMPARE(n->findChild<QPushButton*>(u"zi"_s)->text(), u"2.01"_s);
        // Picking a day closes the picker by itself, without a separate confirmation.
        QTRY_VERIFY(!m_t->fereastra->findChild<QCalendarWidget*>(u"calendar"_s));
        QCOMPARE(corpuri(u"comanda"_s).size(), 0);
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TestRapoarteStatistici)
#include "test_rapoarte_statistici.moc"
