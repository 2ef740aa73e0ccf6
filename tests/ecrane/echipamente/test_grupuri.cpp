// The camera groups page against the scripted backend and its request log, with a signed-in
// session, on a navigator in an offscreen window:
// - the empty state, and the counts of three, one and no members;
// - the own group's menu: its items for the first, the last and a single group;
// - moves as a table: the saves sent, one after another, and a refused first save that stops
//   the rest and reads the state once again;
// - a device or camera's group as a table: the current group sends nothing, "Ca la Ostrel"
//   sends group 0, "Grup nou…" creates, assigns and reloads the session once, after the
//   assignment, without a message; a group of another account refused with 403 and shown;
// - deleting, with and without members; the name dialog (hint, 60 characters, capitals, Enter);
// - the reads: the spinner, the first failure's error card (no refresh: opened again it reads
//   again), a later failure that keeps the data, F5 and the pull; the "ax" kind's shield.
#include "../../desktop/sesiune_bara.h"
#include "fereastra_telefon.h"
#include "tastare.h"

#include "ecrane/echipamente/grupurile_mele_screen.h"
#include "ecrane/echipamente/lista_elemente_grup.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// JSON written with ' for " (moc reads this file).
QJsonValue j(const char* text)
{
    QByteArray b(text);
    b.replace('\'', '"');
    const QJsonDocument d = QJsonDocument::fromJson(b);
    return d.isArray() ? QJsonValue(d.array()) : QJsonValue(d.object());
}

QJsonObject grup(int id, const QString& nume, std::optional<int> ordine = std::nullopt)
{
    QJsonObject g {{"id", id}, {"nume", nume}};
    if (ordine)
        g.insert("ordine", *ordine);
    return g;
}

QJsonObject element(const QString& tip, const QString& id, const QString& nume, int grupPropriu = 0,
                    const QString& grupNume = {}, const QString& tipEchip = {})
{
    QJsonObject e {{"tip", tip}, {"id", id}, {"nume", nume}};
    if (grupPropriu)
        e.insert("grup_propriu", grupPropriu);
    if (!grupNume.isEmpty())
        e.insert("grup_nume", grupNume);
    if (!tipEchip.isEmpty())
        e.insert("tip_echip", tipEchip);
    return e;
}

QJsonObject stare(const QJsonArray& grupuri, const QJsonArray& elemente, const QJsonArray& client = {})
{
    QJsonObject s {{"ok", true}, {"grupuri", grupuri}, {"elemente", elemente}};
    if (!client.isEmpty())
        s.insert("grupuri_client", client);
    return s;
}

// Three own groups (ordine 0, 1, 2) with three, one and no members, two company groups.
QJsonObject stareTrei(bool cuOrdine = true)
{
    const auto o = [cuOrdine](int i) { return cuOrdine ? std::optional<int>(i) : std::nullopt; };
    return stare(QJsonArray {grup(1, u"Acasă"_s, o(0)), grup(2, u"Birou"_s, o(1)), grup(3, u"Curte"_s, o(2))},
                 QJsonArray {element("echip", "nvr-1", "NVR Sediu", 1, "Acasă", "NVR"), element("cam", "c1", "Intrare", 1, "Acasă"),
                             element("cam", "c2", "Curte", 1, "Acasă"), element("cam", "c3", "Recepție", 2, "Birou"),
                             element("cam", "c4", "Parcare", 0, "Exterior"), element("echip", "ax-1", "Alarmă", 0, "Sediu", "ax")},
                 QJsonArray {QJsonObject {{"nume", "Exterior"}}, QJsonObject {{"nume", "Sediu"}}});
}

} // namespace

class TestGrupuri : public QObject {
    Q_OBJECT
    SesiuneBara m_s;
    BackendTest& m_b = m_s.backend;
    std::unique_ptr<FereastraTelefon> m_t;
    QPointer<GrupurileMeleScreen> m_g;

    // Opens the page; "grupuri" answers `s` (every read) unless `fara` is set.
    GrupurileMeleScreen* deschide(const QJsonObject& s, bool asteapta = true)
    {
        if (!s.isEmpty() && !m_b.raspunde(u"grupuri"_s, 200, s))
            return nullptr;
        auto* g = new GrupurileMeleScreen(m_s.stare.get());
        QSignalSpy citit(g, &GrupurileMeleScreen::citit);
        auto r = m_t->nav->push(ui::rutaPagina(g), false);
        Q_UNUSED(r);
        m_g = g;
        if (asteapta && !citit.wait(20000))
            return nullptr;
        if (!m_t->asezat(2))
            return nullptr;
        return g;
    }
    // The sheet or dialog on top that holds (or is) the widget named `copil`, once shown.
    QWidget* deasupra(const QString& copil)
    {
        ui::Navigator* n = m_t->nav;
        QWidget* p = nullptr;
        const bool gata = QTest::qWaitFor([&] {
            p = n->numarRute() == 3 && !n->inTranzitie() ? n->rutaSus()->pagina() : nullptr;
            return p && (p->objectName() == copil || p->findChild<QWidget*>(copil));
        }, 10000);
        return gata ? p : nullptr;
    }
    // The names of the buttons of the sheet on top.
    static QStringList optiuni(QWidget* foaie)
    {
        QStringList r;
        for (QPushButton* b : foaie->findChildren<QPushButton*>())
            if (!b->objectName().isEmpty())
                r << b->objectName();
        return r;
    }
    // The actions sent since `de` requests.
    QStringList actiuniDupa(int de) { return m_b.actiuni().mid(de); }
    bool mesaj(const QString& text)
    {
        return QTest::qWaitFor([&] { return m_t->mesaje->textAfisat() == text || m_t->mesaje->textInAsteptare() == text; }, 20000);
    }
    // Opens the menu of the own group at `i` (its card clicked); the sheet.
    QWidget* meniu(int i)
    {
        const QList<QPushButton*> c = m_g->carduriGrup();
        if (i >= c.size())
            return nullptr;
        c[i]->click();
        return deasupra(u"optiuniGrup"_s);
    }
    // Clicks the button `nume` (the `al`-th of that name) of the widget on top.
    static bool apasa(QWidget* sus, const QString& nume, int al = 0)
    {
        const QList<QPushButton*> b = sus ? sus->findChildren<QPushButton*>(nume) : QList<QPushButton*>();
        if (al >= b.size())
            return false;
        b[al]->click();
        return true;
    }
    // Types `text` into the name dialog on top and presses "Salvează".
    bool numeste(const QString& text)
    {
        QWidget* d = deasupra(u"campNume"_s);
        QLineEdit* l = d ? d->findChild<QLineEdit*>(u"campNume"_s) : nullptr;
        if (!l)
            return false;
        l->clear();
        tasteaza(l, text);
        return apasa(d, u"salveaza"_s);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_s.porneste());
        m_t = std::make_unique<FereastraTelefon>(QSize(440, 900));
        QVERIFY(m_t->arata());
    }
    void cleanupTestCase()
    {
        m_t.reset();
        m_s.stare.reset();
    }
    void init() { QVERIFY(m_s.intra({})); }
    void cleanup()
    {
        m_t->nav->inchideTotPestePrima(false);
        QVERIFY(m_t->asezat(1));
        // No message of a case left on screen for the next one.
        QTRY_VERIFY_WITH_TIMEOUT(!m_t->mesaje->ocupat(), 10000);
    }

    // An empty account: the note, the caption and its line, the elements' caption with no
    // rows, no company block; no change yet.
    void gol()
    {
        GrupurileMeleScreen* g = deschide(stare({}, {}));
        QVERIFY(g);
        QVERIFY(!g->eroare());
        QCOMPARE(g->findChild<QLabel*>(u"nota"_s)->text(),
                 u"Grupurile tale schimbă doar cum vezi tu camerele în aplicație, pe toate telefoanele contului. Ce nu pui "
                 "într-un grup al tău rămâne în grupul de la Ostrel."_s);
        for (const char* n : {"titluProprii", "golGrupuri", "titluElemente"})
            QVERIFY2(g->findChild<QLabel*>(QString::fromLatin1(n))->isVisibleTo(g), n);
        QCOMPARE(g->findChild<QLabel*>(u"titluProprii"_s)->text(), u"GRUPURILE MELE"_s);
        QCOMPARE(g->findChild<QLabel*>(u"golGrupuri"_s)->text(), u"Niciun grup încă. Apasă „Grup nou”."_s);
        QCOMPARE(g->findChild<QLabel*>(u"titluElemente"_s)->text(), u"ECHIPAMENTE ȘI CAMERE"_s);
        QCOMPARE(g->model()->rowCount(), 0);
        QVERIFY(!g->findChild<QWidget*>(u"client"_s)->isVisibleTo(g));
        QVERIFY(g->carduriGrup().isEmpty());
        QVERIFY(g->butonNou()->isVisible() && g->butonNou()->isEnabled());
        QVERIFY(!g->bara()->isVisibleTo(g));
    }

    // The counts, the note from the reply, the company chips, the element rows (the "ax"
    // kind's shield, the subtitles' colours).
    void numarare()
    {
        QJsonObject s = stareTrei();
        s.insert("nota", "Notă <b>de la server</b>");
        GrupurileMeleScreen* g = deschide(s);
        QVERIFY(g);
        QCOMPARE(g->findChild<QLabel*>(u"nota"_s)->text(), u"Notă <b>de la server</b>"_s);
        QCOMPARE(g->findChild<QLabel*>(u"nota"_s)->textFormat(), Qt::PlainText);
        QVERIFY(!g->findChild<QLabel*>(u"golGrupuri"_s)->isVisibleTo(g));
        QStringList carduri;
        for (QPushButton* b : g->carduriGrup())
            carduri << b->findChild<QLabel*>(u"titlu"_s)->text() + u'|' + b->findChild<QLabel*>(u"subtitlu"_s)->text();
        QCOMPARE(carduri, (QStringList {u"Acasă|3 echipamente / camere"_s, u"Birou|1 echipament / cameră"_s, u"Curte|gol"_s}));
        QVERIFY(g->findChild<QWidget*>(u"client"_s)->isVisibleTo(g));
        QStringList cipuri;
        for (QLabel* l : g->findChildren<QLabel*>(u"numeClient"_s))
            cipuri << l->text();
        QCOMPARE(cipuri, (QStringList {u"Exterior"_s, u"Sediu"_s}));
        QCOMPARE(g->findChild<QLabel*>(u"notaClient"_s)->text(), u"Le face Ostrel; nu se schimbă de aici."_s);
        QCOMPARE(g->findChild<QLabel*>(u"titluClient"_s)->text(), u"DE LA OSTREL"_s);
        ModelElementeGrup* m = g->model();
        QCOMPARE(m->rowCount(), 6);
        QCOMPARE(m->index(0).data(ModelElementeGrup::RolIconita).toInt(), int(grupuri::Iconita::Recorder));
        QCOMPARE(m->index(0).data(ModelElementeGrup::RolSubtitlu).toString(), u"Acasă"_s);
        QVERIFY(m->index(0).data(ModelElementeGrup::RolPropriu).toBool());
        QCOMPARE(m->index(4).data(ModelElementeGrup::RolSubtitlu).toString(), u"Exterior · de la Ostrel"_s);
        QVERIFY(!m->index(4).data(ModelElementeGrup::RolPropriu).toBool());
        QCOMPARE(m->index(5).data(ModelElementeGrup::RolIconita).toInt(), int(grupuri::Iconita::Scut));
        QCOMPARE(g->vedere()->height(), 6 * DelegatElementeGrup::inaltime);
    }

    // The menu of the first, the last and a single own group.
    void meniu_data()
    {
        QTest::addColumn<QJsonObject>("s");
        QTest::addColumn<int>("al");
        QTest::addColumn<QStringList>("optiuni");
        QTest::newRow("primul") << stareTrei() << 0 << QStringList {"nume", "jos", "sterge"};
        QTest::newRow("al doilea") << stareTrei() << 1 << QStringList {"nume", "sus", "jos", "sterge"};
        QTest::newRow("ultimul") << stareTrei() << 2 << QStringList {"nume", "sus", "sterge"};
        QTest::newRow("singurul") << stare({grup(4, u"Singur"_s, 0)}, {}) << 0 << QStringList {"nume", "sterge"};
    }
    void meniu()
    {
        QFETCH(QJsonObject, s);
        QFETCH(int, al);
        QFETCH(QStringList, optiuni);
        QVERIFY(deschide(s));
        QSignalSpy gata(m_g.data(), &GrupurileMeleScreen::terminat);
        QWidget* f = meniu(al);
        QVERIFY(f);
        QCOMPARE(this->optiuni(f), optiuni);
        const int inainte = m_b.actiuni().size();
        ui::Navigator::inchide(m_t->nav->rutaSus()->pagina());
        QVERIFY(gata.wait(10000));
        QCOMPARE(actiuniDupa(inainte), QStringList());
    }

    // Moves: the saves sent one after another; the first save refused stops the rest, shows
    // its error and reads the state once again.
    void mutare_data()
    {
        QTest::addColumn<bool>("cuOrdine");
        QTest::addColumn<int>("al");
        QTest::addColumn<QString>("directie");
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonValue>("salvari");
        QTest::addColumn<int>("citiri");
        QTest::newRow("al doilea sus") << true << 1 << u"sus"_s << 200
                                       << j("[{'id':2,'nume':'Birou','ordine':0},{'id':1,'nume':'Acasă','ordine':1}]") << 0;
        QTest::newRow("fără ordine") << false << 1 << u"jos"_s << 200
                                     << j("[{'id':1,'nume':'Acasă','ordine':0},{'id':3,'nume':'Curte','ordine':1},"
                                          "{'id':2,'nume':'Birou','ordine':2}]")
                                     << 0;
        QTest::newRow("prima refuzată") << true << 1 << u"sus"_s << 403 << j("[{'id':2,'nume':'Birou','ordine':0}]") << 1;
    }
    void mutare()
    {
        QFETCH(bool, cuOrdine);
        QFETCH(int, al);
        QFETCH(QString, directie);
        QFETCH(int, status);
        QFETCH(QJsonValue, salvari);
        QFETCH(int, citiri);
        const QJsonObject s = stareTrei(cuOrdine);
        QVERIFY(status == 200 ? m_b.raspunde(u"grup_salveaza"_s, 200, s)
                              : m_b.raspunde(u"grup_salveaza"_s, status, QJsonObject {{"ok", false}, {"eroare", "Grupul nu aparține contului tău."}}));
        QVERIFY(deschide(s));
        QSignalSpy gata(m_g.data(), &GrupurileMeleScreen::terminat);
        const int inainte = m_b.actiuni().size();
        QVERIFY(apasa(meniu(al), directie));
        QVERIFY(gata.wait(20000));
        QCOMPARE(m_b.corpuri(u"grup_salveaza"_s), salvari.toArray());
        QCOMPARE(actiuniDupa(inainte).count(u"grupuri"_s), citiri);
        if (status != 200)
            QVERIFY(mesaj(u"Grupul nu aparține contului tău."_s));
        QVERIFY(!m_g->ocupat());
        QVERIFY(m_g->butonNou()->isEnabled());
    }

    // A device or camera's group, chosen in its sheet.
    void alege_data()
    {
        QTest::addColumn<int>("rand");
        QTest::addColumn<QString>("alegere");
        QTest::addColumn<int>("al");
        QTest::addColumn<QString>("numeNou");
        QTest::addColumn<QJsonValue>("trimise");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("grupul curent") << 1 << u"grupPropriu"_s << 0 << QString() << j("[]") << QString();
        QTest::newRow("ca la Ostrel") << 3 << u"caLaOstrel"_s << 0 << QString()
                                      << j("[{'act':'grup_atribuie','tip':'cam','id':'c3','grup':0}]") << QString();
        QTest::newRow("alt grup") << 4 << u"grupPropriu"_s << 1 << QString()
                                  << j("[{'act':'grup_atribuie','tip':'cam','id':'c4','grup':2}]") << QString();
        QTest::newRow("grup nou") << 4 << u"grupNouFoaie"_s << 0 << u"la poartă"_s
                                  << j("[{'act':'grup_salveaza','nume':'La poartă'},{'act':'grup_atribuie','tip':'cam','id':'c4','grup':9}]")
                                  << QString();
        QTest::newRow("alt cont") << 4 << u"grupPropriu"_s << 2 << QString()
                                  << j("[{'act':'grup_atribuie','tip':'cam','id':'c4','grup':900}]")
                                  << u"Grupul nu aparține contului tău."_s;
    }
    void alege()
    {
        QFETCH(int, rand);
        QFETCH(QString, alegere);
        QFETCH(int, al);
        QFETCH(QString, numeNou);
        QFETCH(QJsonValue, trimise);
        QFETCH(QString, mesaj);
        QJsonObject s = stareTrei();
        // A group the backend says belongs to another account (never the case in a real reply).
        QJsonArray g = s.value("grupuri").toArray();
        g.replace(2, grup(900, u"Străin"_s, 2));
        s.insert("grupuri", g);
        QJsonObject dupa = s;
        dupa.insert("id_nou", 9);
        QVERIFY(m_b.raspunde(u"grup_salveaza"_s, 200, dupa));
        QVERIFY(m_b.raspunde(u"grup_atribuie"_s, 403, QJsonObject {{"ok", false}, {"eroare", "Grupul nu aparține contului tău."}},
                             {{"chei", QJsonObject {{"grup", 900}}}}));
        QVERIFY(m_b.raspunde(u"grup_atribuie"_s, 200, s));
        QVERIFY(deschide(s));
        const int inainte = m_b.actiuni().size();
        QSignalSpy gata(m_g.data(), &GrupurileMeleScreen::terminat);
        QSignalSpy reincarcat(m_s.stare.get(), &AppState::schimbat);
        Q_EMIT m_g->vedere()->ales(rand);
        QWidget* f = deasupra(u"alegeGrup"_s);
        QVERIFY(f);
        QCOMPARE(f->findChild<QLabel*>(u"subtitluFoaie"_s)->text(), u"În ce grup apare la tine în aplicație?"_s);
        QCOMPARE(f->findChildren<QWidget*>(u"bulinaAleasa"_s).size(), 1);
        QVERIFY(apasa(f, alegere, al));
        if (!numeNou.isEmpty())
            QVERIFY(numeste(numeNou));
        QVERIFY(gata.wait(20000));
        QJsonArray corpuri;
        for (const QJsonValue& c : m_b.jurnal()) {
            QJsonObject o = c.toObject().value("corp").toObject();
            if (!o.value("act").toString().startsWith(u"grup_"_s))
                continue;
            o.remove("dispozitiv");
            corpuri << o;
        }
        QCOMPARE(corpuri, trimise.toArray());
        if (!mesaj.isEmpty()) {
            QVERIFY(this->mesaj(mesaj));
        } else {
            QCOMPARE(m_t->mesaje->textAfisat(), QString());
            QCOMPARE(m_t->mesaje->textInAsteptare(), QString());
        }
        if (trimise.toArray().isEmpty() || !mesaj.isEmpty()) {
            QVERIFY(!actiuniDupa(inainte).contains(u"camere"_s));
            return;
        }
        // One quiet reload of the session, after the assignment.
        QVERIFY(reincarcat.wait(20000));
        const QStringList a = actiuniDupa(inainte);
        QCOMPARE(a.count(u"camere"_s), 1);
        QVERIFY(a.indexOf(u"camere"_s) > a.lastIndexOf(u"grup_atribuie"_s));
    }

    // Deleting: the confirmation names the members or says the group is empty; "Renunță"
    // sends nothing, "Șterge" the group's id and shows "Grupul a fost șters.".
    void sterge_data()
    {
        QTest::addColumn<int>("al");
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("confirma");
        QTest::newRow("cu membri") << 0 << u"Ștergi grupul „Acasă”?"_s
                                   << u"Cele 3 echipamente / camere din el revin în grupul lor de la Ostrel. Nu se șterge nicio cameră."_s
                                   << true;
        QTest::newRow("gol") << 2 << u"Ștergi grupul „Curte”?"_s << u"Grupul e gol."_s << false;
    }
    void sterge()
    {
        QFETCH(int, al);
        QFETCH(QString, titlu);
        QFETCH(QString, text);
        QFETCH(bool, confirma);
        QVERIFY(m_b.raspunde(u"grup_sterge"_s, 200, QJsonObject {{"ok", true}}));
        QVERIFY(deschide(stareTrei()));
        QSignalSpy gata(m_g.data(), &GrupurileMeleScreen::terminat);
        QVERIFY(apasa(meniu(al), u"sterge"_s));
        QWidget* d = deasupra(u"da"_s);
        QVERIFY(d);
        QStringList etichete;
        for (QLabel* l : d->findChildren<QLabel*>())
            etichete << l->text();
        QVERIFY2(etichete.contains(titlu), qPrintable(etichete.join(u'|')));
        QCOMPARE(d->findChild<ui::TextSpatiat*>()->text(), text);
        QVERIFY(apasa(d, confirma ? u"da"_s : u"nu"_s));
        QVERIFY(gata.wait(20000));
        const QJsonArray sterse = confirma ? QJsonArray {QJsonObject {{"id", al + 1}}} : QJsonArray {};
        QCOMPARE(m_b.corpuri(u"grup_sterge"_s), sterse);
        if (confirma) {
            QVERIFY(mesaj(u"Grupul a fost șters."_s));
            // The reply had no full state: the state was read again.
            QTRY_COMPARE_WITH_TIMEOUT(m_b.actiuni().count(u"grupuri"_s), 2, 20000);
        }
    }

    // "Grup nou": the dialog's hint, its 60 characters, the sentence's capital, Enter as
    // "Salvează"; the message with the name; a rename that changes nothing sends nothing.
    void nou()
    {
        QVERIFY(m_b.raspunde(u"grup_salveaza"_s, 200, stareTrei()));
        QVERIFY(deschide(stareTrei()));
        QSignalSpy gata(m_g.data(), &GrupurileMeleScreen::terminat);
        m_g->butonNou()->click();
        QWidget* d = deasupra(u"campNume"_s);
        QVERIFY(d);
        QLineEdit* l = d->findChild<QLineEdit*>(u"campNume"_s);
        QVERIFY(l);
        QCOMPARE(l->placeholderText(), u"ex. Acasă, Birou, Curte"_s);
        QCOMPARE(l->maxLength(), 60);
        QTRY_VERIFY(l->hasFocus());
        tasteaza(l, u"  grădina mare  "_s);
        QCOMPARE(l->text(), u"  Grădina mare  "_s);
        QTest::keyClick(l, Qt::Key_Return);
        QVERIFY(gata.wait(20000));
        QCOMPARE(m_b.corpuri(u"grup_salveaza"_s), (QJsonArray {QJsonObject {{"nume", "Grădina mare"}}}));
        QVERIFY(mesaj(u"Grupul „Grădina mare” a fost creat. Pune în el echipamente sau camere de mai jos."_s));

        // A rename to the same name sends nothing.
        QVERIFY(apasa(meniu(1), u"nume"_s));
        QWidget* r = deasupra(u"campNume"_s);
        QVERIFY(r);
        QCOMPARE(r->findChild<QLineEdit*>(u"campNume"_s)->text(), u"Birou"_s);
        QVERIFY(apasa(r, u"salveaza"_s));
        QVERIFY(gata.wait(20000));
        QCOMPARE(m_b.corpuri(u"grup_salveaza"_s).size(), 1);
    }

    // The reads: the spinner before the first reply, the first failure's error card (no
    // refresh around it: the page opened again reads again), a later failure that keeps the
    // data, F5 and the pull.
    void citiri()
    {
        QVERIFY(m_b.raspunde(u"grupuri"_s, 500, QJsonObject {{"ok", false}, {"eroare", "Serviciul nu răspunde."}},
                             {{"ori", 1}, {"intarziere", 0.3}}));
        GrupurileMeleScreen* g = deschide({}, false);
        QVERIFY(g);
        auto* stiva = g->findChild<QStackedWidget*>();
        QCOMPARE(stiva->currentWidget()->objectName(), u"incarcare"_s);
        QVERIFY(!g->butonNou()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(g->cardEroare(), 20000);
        QCOMPARE(stiva->currentWidget()->objectName(), u"paginaEroare"_s);
        QCOMPARE(g->cardEroare()->brut(), u"Serviciul nu răspunde."_s);
        QVERIFY(!ui::TragereReimprospatare::deasupra(g->cardEroare()));
        QVERIFY(!g->butonNou()->isVisible());

        // The page opened again reads again.
        m_t->nav->inchideTotPestePrima(false);
        QVERIFY(m_t->asezat(1));
        QVERIFY(m_b.raspunde(u"grupuri"_s, 200, stareTrei(), {{"ori", 1}}));
        g = deschide({});
        QVERIFY(g);
        stiva = g->findChild<QStackedWidget*>();
        QCOMPARE(stiva->currentWidget()->objectName(), u"tragere"_s);
        QCOMPARE(g->carduriGrup().size(), 3);

        // F5 reads again; a failure keeps the data on screen.
        QVERIFY(m_b.raspunde(u"grupuri"_s, 500, QJsonObject {{"ok", false}, {"eroare", "Serviciul nu răspunde."}}));
        QSignalSpy citit(g, &GrupurileMeleScreen::citit);
        QVERIFY(QTest::qWaitForWindowActive(m_t->fereastra));
        g->setFocus();
        QTRY_VERIFY(g->hasFocus());
        QTest::keyClick(g, Qt::Key_F5);
        QVERIFY(citit.wait(20000));
        QCOMPARE(g->eroare().value_or(QString()), u"Serviciul nu răspunde."_s);
        QCOMPARE(stiva->currentWidget()->objectName(), u"tragere"_s);
        QCOMPARE(g->carduriGrup().size(), 3);
        QCOMPARE(g->model()->rowCount(), 6);
        QVERIFY(!g->cardEroare());

        // A pull reads again too.
        QVERIFY(m_b.raspunde(u"grupuri"_s, 500, QJsonObject {{"ok", false}, {"eroare", "Serviciul nu răspunde."}}));
        g->tragere()->reimprospateaza();
        QVERIFY(citit.wait(20000));
        QCOMPARE(g->eroare().value_or(QString()), u"Serviciul nu răspunde."_s);
        QCOMPARE(stiva->currentWidget()->objectName(), u"tragere"_s);
        QCOMPARE(g->carduriGrup().size(), 3);
        QCOMPARE(g->model()->rowCount(), 6);
    }

    // While a change runs the page is busy: the bar shows, the button, the cards and the rows
    // are disabled.
    void ocupat()
    {
        QVERIFY(m_b.raspunde(u"grup_sterge"_s, 200, stareTrei(), {{"intarziere", 0.8}}));
        QVERIFY(deschide(stareTrei()));
        QSignalSpy gata(m_g.data(), &GrupurileMeleScreen::terminat);
        QVERIFY(apasa(meniu(2), u"sterge"_s));
        QVERIFY(apasa(deasupra(u"da"_s), u"da"_s));
        QTRY_VERIFY(m_g->ocupat());
        QVERIFY(m_g->bara()->isVisible());
        QVERIFY(!m_g->butonNou()->isEnabled());
        QVERIFY(!m_g->vedere()->isEnabled());
        for (QPushButton* b : m_g->carduriGrup())
            QVERIFY(!b->isEnabled());
        QVERIFY(gata.wait(20000));
        QVERIFY(!m_g->bara()->isVisible());
        QVERIFY(m_g->vedere()->isEnabled());
    }
};

QTEST_MAIN(TestGrupuri)
#include "test_grupuri.moc"
