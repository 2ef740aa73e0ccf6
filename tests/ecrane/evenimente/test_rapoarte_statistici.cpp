// The AI verdict control, the site reports and the statistics against the scripted backend,
// offscreen:
// - the verdict: a table of starting answers and presses (what "marcaj" carries, what the
//   record, the buttons and the message hold after a taken or refused answer), another holder of the record
//   following it, and the record taking the answer after the control went;
// - the reports: a table of replies (no list, null, a non-object element, a refusal keeping
//   the list) and the body cut into headings, bullets and paragraphs, markup shown as text;
// - the statistics: the period's requests, the device only when given, a refusal keeping the
//   data under the error card.
#include "../../desktop/sesiune_bara.h"
#include "corpuri_cereri.h"
#include "fereastra_telefon.h"

#include "ecrane/evenimente/eveniment_screen.h"
#include "ecrane/evenimente/evenimente_screen.h"
#include "ecrane/evenimente/marcaj_ai.h"
#include "ecrane/evenimente/rapoarte_screen.h"
#include "ecrane/evenimente/raport_screen.h"
#include "ecrane/evenimente/statistici_screen.h"
#include "ui/mesaj_eroare.h"
#include "ui/mesaje.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

EvenimentPtr evenimentCu(const QJsonValue& marcaj, const QString& clasaAi = u"reala"_s)
{
    QJsonObject o {{"id", 41}, {"clasa", "persoana"}, {"ai", QJsonObject {{"clasa", clasaAi}}}};
    if (!marcaj.isUndefined())
        o.insert("marcaj", marcaj);
    return Eveniment::din(o);
}

QStringList texte(QWidget* w, const QString& nume)
{
    QStringList r;
    for (QLabel* l : w->findChildren<QLabel*>(nume))
        r << l->text();
    return r;
}

} // namespace

class TestRapoarteStatistici : public QObject {
    Q_OBJECT

    SesiuneBara m_s;
    std::unique_ptr<FereastraTelefon> m_t;

    QList<QJsonObject> corpuri(const QString& act) { return corpuriCereri(m_s.backend, act); }
    template<class T>
    T* pune(T* w)
    {
        auto p = m_t->nav->push(ui::rutaPagina(w), false);
        Q_UNUSED(p);
        return w;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_s.porneste());
        QVERIFY(m_s.intra({camera("c1", "Curte", "Sediu")}));
        m_t = std::make_unique<FereastraTelefon>(QSize(600, 800));
        QVERIFY(m_t->arata());
    }
    void cleanupTestCase() { m_t.reset(); }
    void init()
    {
        m_t->nav->inchideTotPestePrima(false);
        QVERIFY(m_s.backend.goleste());
    }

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
        QTest::newRow("acelasi raspuns il retrage") << QJsonValue(true) << true << 200 << QJsonValue(QJsonValue::Null)
                                                    << QJsonValue(QJsonValue::Null) << "" << "";
        QTest::newRow("fara raspuns, Corect") << QJsonValue(QJsonValue::Undefined) << true << 200 << QJsonValue(true)
                                              << QJsonValue(true) << "corect" << multumim;
        QTest::newRow("text inseamna niciunul") << QJsonValue("da") << true << 200 << QJsonValue(true) << QJsonValue(true)
                                                << "corect" << multumim;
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
        QVERIFY(m_s.backend.raspunde("marcaj", status,
                                     status == 200 ? QJsonObject {{"ok", true}}
                                                   : QJsonObject {{"ok", false}, {"eroare", "Nu ai voie."}}));
        const EvenimentPtr ev = evenimentCu(initial);
        auto* pagina = pune(new ui::Pagina(u"Eveniment"_s));
        QPointer<MarcajAi> m = new MarcajAi(ev);
        auto* altul = new MarcajAi(ev); // another holder of the same record
        pagina->adauga(m);
        pagina->adauga(altul);
        QVERIFY(m->findChild<QPushButton*>(u"corect"_s));
        QPushButton* b = m->findChild<QPushButton*>(apasa ? u"corect"_s : u"gresit"_s);
        QVERIFY(b);
        QSignalSpy trimisSpy(m.data(), &MarcajAi::trimis);
        b->click();
        QVERIFY(m->trimite());
        QVERIFY(!b->isEnabled());
        QVERIFY(trimisSpy.wait(10000));
        const QList<QJsonObject> c = corpuri(u"marcaj"_s);
        QCOMPARE(c.size(), 1);
        QCOMPARE(c[0], (QJsonObject {{"ev_id", 41}, {"ok", trimis}}));
        QCOMPARE(ev->obiect().value("marcaj"), dupa);
        for (MarcajAi* x : {m.data(), altul}) {
            QCOMPARE(x->findChild<QPushButton*>(u"corect"_s)->isChecked(), bifat == "corect");
            QCOMPARE(x->findChild<QPushButton*>(u"gresit"_s)->isChecked(), bifat == "gresit");
            QVERIFY(x->findChild<QPushButton*>(u"corect"_s)->isEnabled());
        }
        const ui::GazdaMesaje* g = m_t->mesaje;
        if (mesaj.isEmpty())
            QVERIFY(!g->ocupat());
        else
            QCOMPARE(g->textInAsteptare().isEmpty() ? g->textAfisat() : g->textInAsteptare(), mesaj);
    }

    // No AI class: nothing shown, nothing to press.
    void marcajFaraAi()
    {
        MarcajAi m(evenimentCu(QJsonValue(true), QString()));
        QVERIFY(m.isHidden());
        QVERIFY(!m.findChild<QPushButton*>());
    }

    // The backend took the answer after the control went: the record still holds it.
    void marcajDupaInchidere()
    {
        QVERIFY(m_s.backend.raspunde("marcaj", 200, QJsonObject {{"ok", true}}, {{"intarziere", 0.3}}));
        const EvenimentPtr ev = evenimentCu(QJsonValue(QJsonValue::Undefined));
        QSignalSpy schimbat(ev.get(), &Eveniment::schimbat);
        auto* m = new MarcajAi(ev);
        m->findChild<QPushButton*>(u"gresit"_s)->click();
        delete m;
        QVERIFY(schimbat.wait(10000));
        QCOMPARE(ev->marcaj(), std::optional<bool>(false));
    }

    // The openers: the event list's "Statistici" pushes the statistics of its device; the
    // event detail holds the verdict control of its event.
    void deschizatori()
    {
        QVERIFY(m_s.backend.raspunde("evenimente", 200, QJsonObject {{"ok", true}, {"evenimente", QJsonArray {}}}));
        QVERIFY(m_s.backend.raspunde("statistici", 200, QJsonObject {{"ok", true}}));
        auto* l = pune(new EvenimenteScreen({.stare = m_s.stare.get(), .echipament = u"nvr-1"_s, .titlu = u"NVR"_s}));
        QTRY_VERIFY(m_t->nav->numarRute() == 2 && !m_t->nav->inTranzitie());
        l->findChild<QPushButton*>(u"statistici"_s)->click();
        QTRY_VERIFY(m_t->nav->numarRute() == 3 && !m_t->nav->inTranzitie());
        auto* s = qobject_cast<StatisticiScreen*>(m_t->nav->rutaSus()->pagina());
        QVERIFY(s);
        QCOMPARE(s->echipament(), u"nvr-1"_s);
        QCOMPARE(s->titlu()->text(), u"Statistici"_s);
        QTRY_COMPARE(corpuri(u"statistici"_s), (QList<QJsonObject> {{{"zile", 7}, {"echipament", "nvr-1"}}}));

        const EvenimentPtr ev = evenimentCu(QJsonValue(false));
        EvenimentScreen detaliu(m_s.stare.get(), ev);
        auto* m = detaliu.findChild<MarcajAi*>();
        QVERIFY(m);
        QVERIFY(m->findChild<QPushButton*>(u"gresit"_s)->isChecked());
    }

    void rapoarte_data()
    {
        QTest::addColumn<QJsonValue>("raspuns");     // the second read's reply; a text: refused
        QTest::addColumn<QStringList>("titluri");     // the cards after the second read
        QTest::addColumn<bool>("eroare");
        const QJsonObject unul {{"titlu", "Raport săptămânal"}, {"perioada", "01.03 – 07.03.2026"}, {"text", "x"}};
        QTest::newRow("fara lista") << QJsonValue(QJsonObject {{"ok", true}}) << QStringList() << false;
        QTest::newRow("lista null") << QJsonValue(QJsonObject {{"ok", true}, {"rapoarte", QJsonValue::Null}})
                                    << QStringList() << false;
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
        QVERIFY(m_s.backend.raspunde(
            "rapoarte", 200,
            QJsonObject {{"ok", true}, {"rapoarte", QJsonArray {QJsonObject {{"titlu", "<b>Iunie</b>"}, {"tip", "lunar"}}}}},
            {{"ori", 1}}));
        if (raspuns.isString())
            QVERIFY(m_s.backend.raspunde("rapoarte", 500, QJsonObject {{"ok", false}, {"eroare", raspuns.toString()}}));
        else
            QVERIFY(m_s.backend.raspunde("rapoarte", 200, raspuns));
        auto* e = pune(new RapoarteScreen);
        QVERIFY(e->findChild<QWidget*>(u"schelet"_s));
        QSignalSpy citit(e, &RapoarteScreen::citit);
        QVERIFY(citit.wait(10000));
        QCOMPARE(e->rapoarte().size(), 1);
        QCOMPARE(e->rapoarte()[0].tip, u"lunar"_s);
        QCOMPARE(texte(e, u"titluRaport"_s), QStringList {"<b>Iunie</b>"});
        // Refreshing: no skeleton again.
        auto t = e->reincarca();
        QVERIFY(!e->seCiteste());
        QVERIFY(citit.wait(10000));
        QCOMPARE(corpuri(u"rapoarte"_s), (QList<QJsonObject> {{}, {}}));
        QTRY_COMPARE(texte(e, u"titluRaport"_s), titluri);
        QTRY_COMPARE(bool(e->findChild<ui::MesajEroare*>(u"eroare"_s)), eroare);
        QTRY_COMPARE(bool(e->findChild<QLabel*>(u"gol"_s)), titluri.isEmpty() && !eroare);
        if (titluri.size() == 1 && !eroare)
            QCOMPARE(e->rapoarte()[0].tip, u"saptamanal"_s);
    }

    // A report card opens the report's page; its body is widgets, markup shown as written.
    void corpRaport_data()
    {
        QTest::addColumn<QString>("corp");
        QTest::addColumn<QList<BlocRaport>>("blocuri");
        using B = BlocRaport;
        QTest::newRow("toate felurile")
            << u"# Pe scurt\r\n\n  Săptămână liniștită.  \n- Marți la 02:14\n• Joi offline\nPersoane: 3 · Vehicule: 2  \n## Mai jos"_s
            << QList<B> {{B::Titlu, "Pe scurt"}, {B::Paragraf, "Săptămână liniștită."}, {B::Punct, "Marți la 02:14"},
                         {B::Punct, "Joi offline"}, {B::Punct, "Persoane: 3"}, {B::Punct, "Vehicule: 2"},
                         {B::Titlu, "Mai jos"}};
        QTest::newRow("markup ca text") << u"<img src=x onerror=alert(1)> <b>gros</b>"_s
                                        << QList<B> {{B::Paragraf, "<img src=x onerror=alert(1)> <b>gros</b>"}};
        QTest::newRow("gol") << u"\n \n"_s << QList<B> {};
    }
    void corpRaport()
    {
        QFETCH(QString, corp);
        QFETCH(QList<BlocRaport>, blocuri);
        QCOMPARE(blocuriRaport(corp), blocuri);
        RaportScreen p(RaportObiectiv::fromJson({{"titlu", "T"}, {"text", corp}}));
        QStringList asteptat, aratat;
        for (const BlocRaport& b : blocuri)
            asteptat << b.text;
        for (QLabel* l : p.findChild<QWidget*>(u"corp"_s)->findChildren<QLabel*>())
            if (l->objectName() != u"semn"_s) {
                QCOMPARE(l->textFormat(), Qt::PlainText);
                aratat << l->text();
            }
        QCOMPARE(aratat, asteptat);
    }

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
        QCOMPARE(p->raport().tip, u"saptamanal"_s);
        QCOMPARE(texte(p, u"titluBloc"_s), QStringList {"Camere"});
        QCOMPARE(texte(p, u"textPunct"_s), QStringList {"Curte: 612"});
    }

    void statistici_data()
    {
        QTest::addColumn<QString>("echipament");
        QTest::addColumn<QList<int>>("apasari");           // the periods pressed in turn
        QTest::addColumn<QList<QJsonObject>>("cereri");
        QTest::newRow("7 30 7") << "" << QList<int> {30, 7}
                                << QList<QJsonObject> {{{"zile", 7}}, {{"zile", 30}}, {{"zile", 7}}};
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
            if (e->seCiteste())
                QVERIFY(citit.wait(10000));
            QCOMPARE(e->zile(), z);
            QVERIFY(e->findChild<QPushButton*>(u"zile%1"_s.arg(z))->isChecked());
        }
        QCOMPARE(corpuri(u"statistici"_s), cereri);
    }

    // A refusal keeps the last reply under the error card; names are plain text.
    void statisticiRefuz()
    {
        const QJsonObject date {{"ok", true}, {"total", 412},
                                {"pe_categorie", QJsonObject {{"persoana", 236}, {"vehicul", 151}}},
                                {"pe_ora", QJsonArray {1, 2, 3}},
                                {"top_camere", QJsonArray {QJsonObject {{"nume", "<i>Curte</i>"}, {"n", 9}}}}};
        QVERIFY(m_s.backend.raspunde("statistici", 200, date, {{"ori", 1}}));
        QVERIFY(m_s.backend.raspunde("statistici", 500, QJsonObject {{"ok", false}, {"eroare", "Statisticile nu sunt gata."}}));
        auto* e = pune(new StatisticiScreen(QString(), u"Statistici"_s));
        QSignalSpy citit(e, &StatisticiScreen::citit);
        QVERIFY(citit.wait(10000));
        QCOMPARE(texte(e, u"total"_s), QStringList {"412"});
        QCOMPARE(texte(e, u"persoane"_s), QStringList {"236"});
        QCOMPARE(texte(e, u"vehicule"_s), QStringList {"151"});
        QCOMPARE(texte(e, u"numeCamera"_s), QStringList {"<i>Curte</i>"});
        QCOMPARE(e->findChild<QLabel*>(u"numeCamera"_s)->textFormat(), Qt::PlainText);
        e->alegeZile(30);
        QVERIFY(citit.wait(10000));
        QVERIFY(e->eroare());
        QCOMPARE(e->date(), Statistici::din(date));
        QTRY_VERIFY(e->findChild<ui::MesajEroare*>(u"eroare"_s));
        QTRY_COMPARE(texte(e, u"total"_s), QStringList {"412"});
    }
};

QTEST_MAIN(TestRapoarteStatistici)
#include "test_rapoarte_statistici.moc"
