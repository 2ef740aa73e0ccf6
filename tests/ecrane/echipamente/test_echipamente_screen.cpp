// The device list against the scripted backend, on a navigator in an offscreen window:
// - the groups as shown (headers, their arming buttons once arming is wired, the cards in
//   order) and a filter that matches nothing (the empty state);
// - the card as a table of devices: which buttons show for the rights and the state (every
//   action wired by the test), the health block, the channel section (rows made on its first
//   opening, kept open when the card is made again), the painted texts;
// - the reads: the skeleton only before the first reply, a refresh that fails after a good read
//   (the error card above the old cards), F5, a reply of the wrong shape;
// - a long list: cards made only near the viewport, also after scrolling to its end;
// - "Evenimente" and the channel rename through the backend (the record and the card follow).
#include "backend_folosit.h"
#include "fereastra_telefon.h"

#include "ecrane/echipamente/echipamente_screen.h"
#include "ecrane/evenimente/evenimente_screen.h"
#include "ui/lista_virtuala.h"
#include "ui/mesaj_eroare.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
QJsonObject dispozitiv(const QString& id, QJsonObject extra = {})
{
    QJsonObject o {{"id", id}, {"nume", QString(u"Echipament "_s + id)}, {"tip", "NVR"}, {"tip_nume", "Videorecorder"}, {"canale", 2},
                   {"online", true}, {"ultima_conectare", "2026-03-02 09:05:00"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}
const QJsonObject kToate {{"proprietar", true}, {"control", true}, {"redenumire", true}, {"formatare", true}, {"partajare", true}};
const QJsonArray kDouaCanale {QJsonObject {{"id", 1}, {"nume", "Curte"}, {"stare", "online"}},
                              QJsonObject {{"id", 2}, {"nume", "Poartă"}, {"stare", "fără semnal"}}};
} // namespace

class TestEchipamenteScreen : public QObject {
    Q_OBJECT
    BackendTest m_b;
    std::unique_ptr<FereastraTelefon> m_t;
    QPointer<EchipamenteScreen> m_s;

    // Opens the list over `echipamente` (every action wired when `toate` is set).
    EchipamenteScreen* deschide(const QJsonArray& echipamente, std::optional<QSet<QString>> filtru = std::nullopt, bool toate = false)
    {
        m_b.raspunde(u"echipamente"_s, 200, QJsonObject {{"ok", true}, {"echipamente", echipamente}}, {{"ori", 1}});
        auto* s = new EchipamenteScreen(std::move(filtru));
        if (toate) {
            ActiuniCard& a = s->actiuni();
            const auto nimic = [](const EchipamentPtr&) {};
            a.configurare = a.centrala = a.armeaza = a.setariEvenimente = a.modPrivat = a.redenumeste = a.partajeaza = nimic;
            a.formateaza = [](const EchipamentPtr&, const DiscEchipament&) {};
            a.armeazaGrup = [](const QList<EchipamentPtr>&, bool) {};
        }
        auto p = m_t->nav->push(ui::rutaPagina(s), false);
        Q_UNUSED(p);
        m_s = s;
        return s;
    }
    bool citit() { return QTest::qWaitFor([&] { return m_s && !m_s->incarcare() && m_s->lista(); }, 20000); }
    void inchide()
    {
        while (m_t->nav->numarRute() > 1)
            ui::Navigator::inchide(m_t->nav->rutaSus()->pagina());
        QTRY_VERIFY(m_t->nav->numarRute() == 1 && !m_t->nav->inTranzitie());
    }
    static QStringList vizibile(const QWidget* card, const QStringList& nume)
    {
        QStringList r;
        for (const QString& n : nume)
            for (QPushButton* b : card->findChildren<QPushButton*>(n))
                if (!b->isHidden())
                    r << n;
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(pornesteBackendulEcranelor(m_b));
        Setari::seteaza(u"suport/telefon"_s, u"0800 800 800"_s);
        m_t = std::make_unique<FereastraTelefon>();
        QVERIFY(m_t->arata());
        m_t->fereastra->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_t->fereastra));
    }
    void cleanupTestCase() { m_t.reset(); }
    void init() { QVERIFY(m_b.goleste()); }
    void cleanup() { inchide(); }

    // The rows: headers (with arming buttons) and cards, in order; the empty state.
    void grupuri_data()
    {
        QTest::addColumn<QJsonArray>("echipamente");
        QTest::addColumn<QStringList>("randuri"); // "antet:text[+]" (+: arming buttons), "card:id", "gol", "suport"
        const QJsonObject proprietar {{"perm", QJsonObject {{"proprietar", true}}}};
        QTest::newRow("fara grup, unul propriu") << QJsonArray {dispozitiv("1", proprietar), dispozitiv("2")}
                                                 << QStringList {"card:1", "card:2", "suport"};
        QTest::newRow("fara grup, doua proprii") << QJsonArray {dispozitiv("1", proprietar), dispozitiv("2", proprietar)}
                                                 << QStringList {"antet:Toate echipamentele+", "card:1", "card:2", "suport"};
        QTest::newRow("un grup, un echipament") << QJsonArray {dispozitiv("1", {{"grup_nume", "Sediu"}})}
                                                << QStringList {"antet:Sediu", "card:1", "suport"};
        QTest::newRow("grupuri si fara grup")
            << QJsonArray {dispozitiv("1", {{"grup_nume", "Sediu"}}), dispozitiv("2", proprietar), dispozitiv("3", {{"grup_nume", "Depozit"}})}
            << QStringList {"antet:Sediu", "card:1", "antet:Alte echipamente+", "card:2", "antet:Depozit", "card:3", "suport"};
    }
    void grupuri()
    {
        QFETCH(QJsonArray, echipamente);
        EchipamenteScreen* s = deschide(echipamente, std::nullopt, true);
        QVERIFY(citit());
        QStringList r;
        for (int i = 0; i < int(s->randuri().size()); ++i) {
            const auto& rand = s->randuri()[size_t(i)];
            QWidget* w = s->lista()->rand(i);
            QVERIFY2(w, "every row of a short list is made");
            switch (rand.fel) {
            case EchipamenteScreen::FelRand::antet:
                r << u"antet:"_s + w->findChild<QLabel*>(u"titluGrup"_s)->text()
                        + (w->findChild<QPushButton*>(u"armeazaTot"_s) && w->findChild<QPushButton*>(u"dezarmeazaTot"_s) ? u"+"_s : u""_s);
                break;
            case EchipamenteScreen::FelRand::card:
                r << u"card:"_s + qobject_cast<CardEchipament*>(w)->echipament()->id();
                break;
            case EchipamenteScreen::FelRand::gol:
                r << u"gol"_s;
                break;
            case EchipamenteScreen::FelRand::suport:
                QCOMPARE(w->findChild<QPushButton*>(u"suport"_s)->text(), u"Probleme? Sună-ne la 0800 800 800"_s);
                r << u"suport"_s;
                break;
            case EchipamenteScreen::FelRand::eroare:
                r << u"eroare"_s;
            }
        }
        QTEST(r, "randuri");
    }

    // A filter that matches nothing: the empty state (without its add button until the
    // request is wired), and the support line.
    void filtruGol()
    {
        EchipamenteScreen* s = deschide(QJsonArray {dispozitiv("1")}, QSet<QString> {u"9"_s});
        QVERIFY(citit());
        QCOMPARE(s->randuri().size(), size_t(2));
        QWidget* gol = s->lista()->rand(0);
        QVERIFY(gol && gol->findChild<QLabel*>());
        QVERIFY(qobject_cast<ui::GolState*>(gol));
        QCOMPARE(static_cast<ui::GolState*>(gol)->titlu()->text(), u"Nu ai încă echipamente"_s);
        QVERIFY(!gol->findChild<QPushButton*>(u"adaugaGol"_s));
    }

    // Which buttons a card shows, with every action wired.
    void card_data()
    {
        QTest::addColumn<QJsonObject>("e");
        QTest::addColumn<QStringList>("butoane");
        QTest::addColumn<bool>("sanatate");
        QTest::addColumn<int>("formateaza");
        QTest::addColumn<bool>("canale");
        const QStringList toateNumele {"configurare", "centrala", "armare", "evenimente", "setariEvenimente", "modPrivat", "redenumeste", "partajeaza"};
        const QJsonArray disc {QJsonObject {{"id", 1}, {"capacitate", "4 TB"}, {"liber", "1 TB"}, {"stare", "ok"}}};
        const QJsonObject san {{"retentie_zile", 5}};
        QTest::newRow("proprietar online")
            << dispozitiv("1", {{"perm", kToate}, {"hdd", disc}, {"sanatate", san}, {"lista_canale", kDouaCanale}})
            << QStringList {"configurare", "armare", "evenimente", "setariEvenimente", "modPrivat", "redenumeste", "partajeaza"} << true << 1 << true;
        QTest::newRow("offline") << dispozitiv("1", {{"online", false}, {"perm", kToate}, {"hdd", disc}, {"sanatate", san}, {"lista_canale", kDouaCanale}})
                                 << QStringList {"configurare", "armare", "evenimente", "setariEvenimente", "modPrivat", "partajeaza"} << false << 0 << true;
        QTest::newRow("centrala online") << dispozitiv("1", {{"centrala", true}, {"perm", kToate}})
                                         << QStringList {"configurare", "centrala", "evenimente", "setariEvenimente", "redenumeste", "partajeaza"}
                                         << false << 0 << false;
        QTest::newRow("centrala offline") << dispozitiv("1", {{"centrala", true}, {"online", false}, {"perm", kToate}})
                                          << QStringList {"configurare", "evenimente", "setariEvenimente", "partajeaza"} << false << 0 << false;
        QTest::newRow("fara perm") << dispozitiv("1", {{"centrala", true}, {"hdd", disc}, {"sanatate", san}, {"lista_canale", kDouaCanale}})
                                   << QStringList {"configurare", "centrala", "evenimente"} << true << 0 << true;
        QTest::newRow("un canal CAM") << dispozitiv("1", {{"tip", "CAM"}, {"lista_canale", QJsonArray {kDouaCanale[0]}}})
                                      << QStringList {"configurare", "evenimente"} << false << 0 << false;
        QTest::newRow("un canal recorder") << dispozitiv("1", {{"lista_canale", QJsonArray {kDouaCanale[0]}}})
                                           << QStringList {"configurare", "evenimente"} << false << 0 << true;
        Q_UNUSED(toateNumele);
    }
    void card()
    {
        QFETCH(QJsonObject, e);
        QFETCH(QStringList, butoane);
        QFETCH(bool, sanatate);
        QFETCH(int, formateaza);
        QFETCH(bool, canale);
        EchipamenteScreen* s = deschide(QJsonArray {e}, std::nullopt, true);
        QVERIFY(citit());
        CardEchipament* c = s->card(u"1"_s);
        QVERIFY(c);
        QCOMPARE(vizibile(c, {"configurare", "centrala", "armare", "evenimente", "setariEvenimente", "modPrivat", "redenumeste", "partajeaza"}),
                 butoane);
        QCOMPARE(c->texte().join(u'\n').contains(u"Ține înregistrarea\t≈ 5 zile"_s), sanatate);
        QCOMPARE(int(c->findChildren<QPushButton*>(u"formateaza"_s).size()), formateaza);
        QCOMPARE(c->comutatorCanale() != nullptr, canale);
    }

    // Without the tests' wiring only what is built shows: "Evenimente", and the channel rename.
    void butoaneConstruite()
    {
        EchipamenteScreen* s = deschide(QJsonArray {dispozitiv("1", {{"perm", kToate}, {"centrala", false}, {"lista_canale", kDouaCanale}}),
                                                    dispozitiv("2", {{"perm", kToate}})});
        QVERIFY(citit());
        CardEchipament* c = s->card(u"1"_s);
        QVERIFY(c);
        QCOMPARE(vizibile(c, {"configurare", "centrala", "armare", "evenimente", "setariEvenimente", "modPrivat", "redenumeste", "partajeaza"}),
                 QStringList {"evenimente"});
        QVERIFY(!s->lista()->rand(0)->findChild<QPushButton*>(u"armeazaTot"_s));
        // No session in this test: "Evenimente" is there but disabled.
        QVERIFY(!c->findChild<QPushButton*>(u"evenimente"_s)->isEnabled());
        QVERIFY(!c->randuriCanale());
        QTest::mouseClick(c->comutatorCanale(), Qt::LeftButton);
        QVERIFY(c->randuriCanale());
        QCOMPARE(c->randuriCanale()->findChildren<QAbstractButton*>(u"canal"_s).size(), 2);
        QCOMPARE(c->randuriCanale()->findChildren<QToolButton*>(u"modificaCanal"_s).size(), 2);
    }

    // The channel section: closed at first, its rows made on the first opening, still open when
    // the card is made again (a record change makes it anew); the rename goes to the backend
    // and the new name reaches the record and the card.
    void canale()
    {
        EchipamenteScreen* s = deschide(QJsonArray {dispozitiv("7", {{"perm", kToate}, {"lista_canale", kDouaCanale}})});
        QVERIFY(citit());
        CardEchipament* c = s->card(u"7"_s);
        QVERIFY(c && c->comutatorCanale() && !c->randuriCanale());
        QCOMPARE(c->comutatorCanale()->text(), u"Canale (2)"_s);
        const int inainte = c->height();
        c->deschideCanale(true);
        Q_EMIT c->canaleComutate(true);
        QTRY_VERIFY(s->lista()->rand(s->randul(u"7"_s))->height() > inainte);
        QVERIFY(m_b.raspunde(u"comanda"_s, 200, QJsonObject {{"ok", true}, {"mesaj", "Redenumit."}}));
        QToolButton* m = c->randuriCanale()->findChildren<QToolButton*>(u"modificaCanal"_s).value(1);
        QVERIFY(m);
        QTest::mouseClick(m, Qt::LeftButton);
        QLineEdit* camp = nullptr;
        QTRY_VERIFY((camp = m_t->nav->findChild<QLineEdit*>(u"campText"_s)) != nullptr);
        QCOMPARE(camp->text(), u"Poartă"_s);
        camp->selectAll();
        QTest::keyClicks(camp, u"Poarta spate"_s);
        QTest::keyClick(camp, Qt::Key_Return);
        const EchipamentPtr e = s->echipamente().constFirst();
        QTRY_COMPARE_WITH_TIMEOUT(e->listaCanale()[1].nume, u"Poarta spate"_s, 20000);
        QCOMPARE(m_b.corpuri(u"comanda"_s),
                 (QJsonArray {QJsonObject {{"echipament", "7"}, {"actiune", "redenumire_canal"}, {"canal", 2}, {"nume", "Poarta spate"}}}));
        // The card was made anew, still open, with the new name.
        QTRY_VERIFY(s->card(u"7"_s) && s->card(u"7"_s) != c);
        c = s->card(u"7"_s);
        QVERIFY(c->randuriCanale() && c->randuriCanale()->isVisibleTo(c));
        QCOMPARE(c->randuriCanale()->findChildren<QAbstractButton*>(u"canal"_s).value(1)->accessibleName(), u"Poarta spate"_s);
    }

    // Reads: the skeleton only before the first reply; a refresh that fails keeps the cards
    // under the error card; F5 reads again; a reply without the list is an error.
    void reimprospatare()
    {
        QVERIFY(m_b.raspunde(u"echipamente"_s, 200, QJsonObject {{"ok", true}, {"echipamente", QJsonArray {dispozitiv("1"), dispozitiv("2")}}},
                             {{"ori", 1}, {"intarziere", 0.5}}));
        auto* s = new EchipamenteScreen;
        m_s = s;
        auto p = m_t->nav->push(ui::rutaPagina(s), false);
        Q_UNUSED(p);
        QVERIFY(s->incarcare());
        QVERIFY(s->findChild<QWidget*>(u"schelet"_s));
        QVERIFY(citit());
        QCOMPARE(s->echipamente().size(), 2);
        QVERIFY(!s->findChild<QWidget*>(u"schelet"_s) || s->findChild<QWidget*>(u"schelet"_s)->isHidden());

        QVERIFY(m_b.raspunde(u"echipamente"_s, 503, QJsonObject {{"ok", false}, {"eroare", "Serverul e în mentenanță."}},
                             {{"ori", 1}, {"intarziere", 0.3}}));
        auto* suport = s->lista()->rand(int(s->randuri().size()) - 1)->findChild<QPushButton*>(u"suport"_s);
        m_t->fereastra->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_t->fereastra));
        suport->setFocus();
        QTRY_VERIFY(suport->hasFocus());
        QTest::keyClick(suport, Qt::Key_F5);
        QVERIFY(s->tragere()->activ());
        QVERIFY(!s->incarcare());
        QTRY_VERIFY_WITH_TIMEOUT(!s->tragere()->activ(), 20000);
        QVERIFY(s->eroare());
        QCOMPARE(s->randuri()[0].fel, EchipamenteScreen::FelRand::eroare);
        auto* m = qobject_cast<ui::MesajEroare*>(s->lista()->rand(0));
        QVERIFY(m);
        QCOMPARE(m->brut(), u"Serverul e în mentenanță."_s);
        QVERIFY(s->card(u"1"_s) && s->card(u"2"_s));
        QVERIFY(s->lista()->rand(1)->y() > s->lista()->rand(0)->y());
        // The card's retry reads again; this time the reply has no list.
        QVERIFY(m_b.raspunde(u"echipamente"_s, 200, QJsonObject {{"ok", true}}, {{"ori", 1}}));
        QTRY_VERIFY(m->reincearca());
        QTest::mouseClick(m->reincearca(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(s->eroare().value_or(QString()), u"Lista echipamentelor nu a putut fi citită."_s, 20000);
        QCOMPARE(s->echipamente().size(), 2);
        QCOMPARE(m_b.corpuri(u"echipamente"_s).size(), 3);
    }

    // Hundreds of devices: a few cards made; the end of the list reached by scrolling, where
    // the first cards are gone; the row of a made card sits where the measures put it.
    void listaLunga()
    {
        QJsonArray multe;
        for (int i = 0; i < 400; ++i)
            multe.append(dispozitiv(QString::number(i), {{"grup_nume", u"Grup %1"_s.arg(i / 50)}, {"lista_canale", kDouaCanale},
                                                        {"hdd", QJsonArray {QJsonObject {{"id", 1}, {"capacitate", "4 TB"}, {"liber", "1 TB"}, {"stare", "ok"}}}}}));
        EchipamenteScreen* s = deschide(multe);
        QVERIFY(citit());
        ui::ListaVirtuala* l = s->lista();
        QCOMPARE(l->numarRanduri(), 400 + 8 + 1);
        QTRY_VERIFY(l->numarConstruite() > 0);
        QVERIFY2(l->numarConstruite() < 20, qPrintable(QString::number(l->numarConstruite())));
        QVERIFY(s->card(u"0"_s));
        QScrollBar* b = l->verticalScrollBar();
        for (int pas = 0; pas < 200 && b->value() < b->maximum(); ++pas)
            b->setValue(b->value() + b->pageStep());
        // Measures that replace estimates near the end move the end: go there until it stays.
        QTRY_VERIFY((b->setValue(b->maximum()), QCoreApplication::processEvents(), b->value() == b->maximum()));
        QVERIFY(s->card(u"399"_s));
        QVERIFY(!s->card(u"0"_s));
        QVERIFY(l->numarConstruite() < 20);
        QWidget* ultim = l->rand(l->numarRanduri() - 1);
        QVERIFY(ultim);
        QVERIFY2(ultim->geometry().bottom() <= l->viewport()->height(),
                 qPrintable(u"%1 %2 %3 %4"_s.arg(ultim->geometry().bottom()).arg(l->viewport()->height()).arg(b->value()).arg(b->maximum())));
        QVERIFY(ultim->findChild<QPushButton*>(u"suport"_s));
    }

    // "Evenimente" pushes the event list of the device, titled with its name.
    void evenimente()
    {
        EchipamenteScreen* s = deschide(QJsonArray {dispozitiv("5", {{"nume", "NVR Hol"}})});
        QVERIFY(citit());
        s->actiuni().sesiune = [] { return true; };
        const EchipamentPtr e = s->echipamente().constFirst();
        s->actiuni().evenimente(e);
        EvenimenteScreen* ev = nullptr;
        QTRY_VERIFY((ev = qobject_cast<EvenimenteScreen*>(m_t->nav->rutaSus()->pagina())) != nullptr);
        QCOMPARE(ev->argumente().echipament, u"5"_s);
        QCOMPARE(ev->argumente().titlu, u"NVR Hol"_s);
        QVERIFY(ev->argumente().camera.isEmpty() && !ev->argumente().cautareVehicul && ev->argumente().clase.isEmpty());
    }
};

QTEST_MAIN(TestEchipamenteScreen)
#include "test_echipamente_screen.moc"
