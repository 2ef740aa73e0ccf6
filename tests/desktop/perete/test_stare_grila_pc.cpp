// The wall's layout model against a store in memory that logs every write: loading what the
// store may hold, the implicit layout, every operation on the cells as a table of (before,
// operation) → (after, writes, hooks), saving and deleting named layouts through the real
// dialog on a navigator, cells whose camera left the account, and the asynchronous edges (a
// change during the load, the page going while the store or the dialog is answering).
#include "depozit_memorie.h"
#include "pagina_test.h"
#include "urmarire.h"
#include "desktop/perete/stare_grila_pc.h"
#include "nucleu/setari.h"

#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSet>

#include <QCoro/QCoroSignal>

namespace {

// Identifiers count from 1, so list index i holds "c" followed by i + 1: camereCont(3) gives c1,
// c2, c3, named "Camera 1" to "Camera 3". Expected cells in the tests lean on this numbering.
QList<CameraPtr> camereCont(int n)
{
    QList<CameraPtr> r;
    for (int i = 1; i <= n; ++i)
        r << Camera::fromJson(QJsonObject {{"id", QStringLiteral("c%1").arg(i)}, {"nume", QStringLiteral("Camera %1").arg(i)}});
    return r;
}

// Keeps the order of the list, so a comparison on its result also checks order, and a failed one
// prints readable identifiers instead of pointers.
QStringList ids(const QList<CameraPtr>& camere)
{
    QStringList r;
    for (const CameraPtr& c : camere)
        r << c->id();
    return r;
}

// The stored text of a wall, written out here by hand.
QString perete(const QString& nume, int cols, const QStringList& celule)
{
    // Nothing is escaped here, so names and identifiers must be free of quotes and backslashes. An
    // empty cell still takes its place as "": perete("X", 2, {"c1", ""}) gives
    // {"nume":"X","cols":2,"camere":["c1",""]}. Because arg() is chained, a name with a percent
    // sign and a digit would be mistaken for a later placeholder.
    QStringList c;
    for (const QString& x : celule)
        c << u'"' + x + u'"';
    return QStringLiteral("{\"nume\":\"%1\",\"cols\":%2,\"camere\":[%3]}").arg(nume).arg(cols).arg(c.join(u','));
}
// One line of the write log, in the same key=value form that the replacement writers below append
// to d.scrieri. Comparisons are on the whole text, so the order of the JSON keys and the lack of
// spaces are checked too.
QString scriere(const QString& nume, int cols, const QStringList& celule)
{
    return QStringLiteral("pc_grila_curenta=") + perete(nume, cols, celule);
}

// A model over `camere` whose hooks write their names into `jurnal`.
StareGrilaPC* faStare(QWidget* pagina, const QList<CameraPtr>* camere, QStringList* jurnal)
{
    // The model gets a function over the caller's list, not the list itself. The list must
    // therefore outlive the model, and a camera added later is seen at the next call, which
    // celuleFaraCamera relies on. The model goes with the page passed here; tests on the shared
    // m_pagina delete it themselves, since that page stays for the next test.
    auto* s = new StareGrilaPC([camere] { return *camere; }, pagina);
    // Designated initializers must follow the order in which Carlige declares its fields, so a
    // hook added or moved there has to be placed accordingly here.
    s->seteazaCarlige({
        .golesteMare = [jurnal] { *jurnal << QStringLiteral("mare"); },
        .golesteClip = [jurnal] { *jurnal << QStringLiteral("clip"); },
        .citesteDetectii = [jurnal] { *jurnal << QStringLiteral("detectii"); },
        .restaureazaMare = [jurnal]() -> QCoro::Task<> {
            *jurnal << QStringLiteral("restaurare");
            // This co_return is what makes the lambda a coroutine; without it the body would end
            // without returning a Task. Nothing suspends in it, so the journal entry is made
            // before the caller goes on.
            co_return;
        },
        .dinNav = [jurnal] { *jurnal << QStringLiteral("nav"); },
    });
    return s;
}

// Applies "cols 2", "pune 5 c1", "scoate 3", separated by ";".
void executa(StareGrilaPC& s, const QString& operatii)
{
    // Steps run in the order written, on the same model, so a row can check what an earlier step
    // leaves for a later one: "scoate 0; pune 0 c1" empties the first cell and fills it again. An
    // empty text runs nothing.
    for (const QString& op : operatii.split(u';', Qt::SkipEmptyParts)) {
        // Trimming removes the space after ";", which would otherwise make the first part empty
        // and the operation unknown. A missing camera in "pune" becomes an empty string, but the
        // number at p[1] must be there. QFAIL leaves just this helper; the calling test goes on to
        // its own comparisons.
        const QStringList p = op.trimmed().split(u' ');
        if (p[0] == QLatin1String("cols"))
            s._setCols(p[1].toInt());
        else if (p[0] == QLatin1String("pune"))
            s._puneLa(p[1].toInt(), p.value(2));
        else if (p[0] == QLatin1String("scoate"))
            s._scoate(p[1].toInt());
        else
            QFAIL(qPrintable(QStringLiteral("operație necunoscută: ") + op));
    }
}

// A gate that slow reads wait for until the test opens it; once open it stays open.
class Poarta : public QObject {
    Q_OBJECT
public:
    // The flag is set before the signal, so code resumed by the signal that asks to wait again
    // finds the gate open and passes straight through.
    void deschide()
    {
        deschisa_ = true;
        Q_EMIT deschisa();
    }
    QCoro::Task<> asteapta()
    {
        // A signal emitted before anyone waits is lost, so an open gate must be recognised by its
        // flag; waiting for the signal again would hang the test.
        if (!deschisa_) {
            auto t = qCoro(this, &Poarta::deschisa);
            co_await t;
        }
    }
Q_SIGNALS:
    void deschisa();

private:
    bool deschisa_ = false;
};

} // namespace

// Tests that need the save dialog use the one shared page with a navigator, built in initTestCase;
// the others make a bare local QWidget. In those, the camera list and the journal are declared
// before the page, so they are destroyed after it and the model's pointers to them stay valid.
class TestStareGrilaPC : public QObject {
    Q_OBJECT

    std::unique_ptr<PaginaTest> m_p;
    // Borrowed from m_p and valid from initTestCase until cleanupTestCase resets m_p.
    QWidget* m_pagina = nullptr;

    // An empty result means that there is no message host or that it shows nothing, which is what
    // salveazaNimic checks for. The text is that of the first label found in the message.
    QString mesajAfisat()
    {
        GazdaMesajePC* g = GazdaMesajePC::pentru(m_pagina);
        return g && g->curent() ? g->curent()->findChild<QLabel*>()->text() : QString();
    }
    // Saves the wall under the name typed (Enter), as the user would; "" cancels.
    void salveaza(StareGrilaPC& s, const QString& tastat, const QString& propus)
    {
        // The save is a coroutine that stops at the dialog, so it is started and tracked here
        // rather than waited for: waiting now would block before anything is typed. r->gata
        // becomes true once the dialog is answered and the writes have ended.
        auto r = urmareste(s._salveazaGrila());
        QLineEdit* l = m_p->campDialog();
        QVERIFY(l);
        QCOMPARE(l->text(), propus);
        QTRY_COMPARE(m_p->fereastra.focusWidget(), l);
        // The field already holds the proposed name. Without the selection, insert() would add to
        // it: "Curte" typed over "Intrări" would give the two joined.
        l->selectAll();
        if (tastat.isEmpty()) {
            QTest::mouseClick(m_p->nav->rutaSus()->pagina()->findChild<QPushButton*>(QStringLiteral("renunta")), Qt::LeftButton);
        } else {
            l->insert(tastat); // QTest types only Latin-1 keys
            QTest::keyClick(l, Qt::Key_Return);
        }
        // The verify macros return from this helper alone, so after a failure in here the calling
        // test still runs on; its first failure message is the one to read.
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
        QVERIFY(m_p->faraDialog());
    }

private Q_SLOTS:
    void initTestCase()
    {
        Setari::seteaza(QStringLiteral("ui/miscare_redusa"), QStringLiteral("1"));
        m_p = std::make_unique<PaginaTest>();
        m_pagina = m_p->pagina;
        m_p->nav->seteazaPrincipal();
        QVERIFY(m_p->arata());
    }
    void cleanupTestCase() { m_p.reset(); }
    // Qt Test runs this before each test function and each data row. Dialogs and messages live on
    // the shared page, so one left by an earlier test, such as the saved message of salveazaGrila,
    // would otherwise be read by the next. The loop closes messages until none is current, as
    // closing one may bring up another.
    void init()
    {
        m_p->nav->inchideTotPestePrima(false);
        if (GazdaMesajePC* g = GazdaMesajePC::pentru(m_pagina)) {
            while (g->curent())
                g->inchideCurent();
        }
    }

    // ---- loading ----

    void incarca_data()
    {
        QTest::addColumn<QString>("grile");   // "pc_grile" as stored
        QTest::addColumn<QString>("curenta"); // "pc_grila_curenta" as stored
        QTest::addColumn<int>("cols");
        QTest::addColumn<QStringList>("celule");
        QTest::addColumn<QString>("nume");
        QTest::addColumn<QStringList>("numeGrile");
        QTest::addColumn<QStringList>("carlige");

        // Ten cameras need 4 columns, since 3 × 3 = 9 is one cell short. This is why rows that
        // fall back to the implicit layout expect 4 and all ten identifiers, without padding.
        const QStringList zece = ids(camereCont(10));
        // The implicit layout neither clears the enlarged camera and the clip nor restores one;
        // just the two closing steps of a load remain.
        const QStringList implicit {"nav", "detectii"};
        // The first three entries come from applying the stored wall, as the test aplica shows on
        // its own. Then the enlarged camera is restored, the pending navigation is taken, and
        // detections are read once more.
        const QStringList aplicat {"mare", "clip", "detectii", "restaurare", "nav", "detectii"};
        QTest::newRow("nimic") << "" << "" << 4 << zece << "Toate camerele" << QStringList() << implicit;
        // A wall with an empty camera list counts as no wall: neither its column count nor a
        // default name is taken from it.
        QTest::newRow("cols 12 fără camere: implicit") << "" << R"({"cols":12,"camere":[]})" << 4 << zece
                                                       << "Toate camerele" << QStringList() << implicit;
        // With one camera the wall is accepted and the column count is brought down from 12 to the
        // maximum of 7. A missing name becomes "Grilă". The single cell is not padded to 49 by the
        // load.
        QTest::newRow("cols 12 cu o cameră: 7 coloane") << "" << R"({"cols":12,"camere":["c2"]})" << 7
                                                        << QStringList {"c2"} << "Grilă" << QStringList() << aplicat;
        QTest::newRow("fără cols: 3") << "" << R"({"nume":"Birou","camere":["c1","","c9"]})" << 3
                                      << QStringList {"c1", "", "c9"} << "Birou" << QStringList() << aplicat;
        // One column shows one cell, yet the three stored cells are kept, and so is c99, which is
        // not among the account's c1 to c10. Dropping either while loading would lose it at the
        // next write.
        QTest::newRow("cu celule ascunse și camere plecate")
            << "" << R"({"nume":"X","cols":1,"camere":["c99","c1","c2"]})" << 1 << QStringList {"c99", "c1", "c2"}
            << "X" << QStringList() << aplicat;
        QTest::newRow("curenta nu e JSON") << "" << "{\"nume\":" << 4 << zece << "Toate camerele" << QStringList() << implicit;
        // A column count stored as text rejects the whole wall, unlike a missing one, which
        // becomes 3.
        QTest::newRow("curenta cu cols text") << "" << R"({"nume":"X","cols":"2","camere":["c1"]})" << 4 << zece
                                              << "Toate camerele" << QStringList() << implicit;
        QTest::newRow("curenta e o listă") << "" << R"([{"nume":"X","camere":["c1"]}])" << 4 << zece
                                           << "Toate camerele" << QStringList() << implicit;
        // An entry that is not an object is skipped and its neighbours survive. Compare the next
        // row, where an object with a column count of the wrong type costs the whole list.
        QTest::newRow("o grilă și un număr") << R"([{"nume":"Intrări","cols":2,"camere":["c1"]},5])" << "" << 4
                                             << zece << "Toate camerele" << QStringList {"Intrări"} << implicit;
        QTest::newRow("grila cu cols text strică lista")
            << R"([{"nume":"Intrări","cols":2,"camere":["c1"]},{"nume":"Curte","cols":"2"}])" << "" << 4 << zece
            << "Toate camerele" << QStringList() << implicit;
        QTest::newRow("lista nu e JSON") << "[{" << "" << 4 << zece << "Toate camerele" << QStringList() << implicit;
    }
    void incarca()
    {
        QFETCH(QString, grile);
        QFETCH(QString, curenta);
        QFETCH(int, cols);
        QFETCH(QStringList, celule);
        QFETCH(QString, nume);
        QFETCH(QStringList, numeGrile);
        QFETCH(QStringList, carlige);
        DepozitMemorie d;
        // An empty column in the table stands for a key absent from the store, not for a key
        // holding an empty text.
        if (!grile.isEmpty())
            d.valori.insert(QStringLiteral("pc_grile"), grile);
        if (!curenta.isEmpty())
            d.valori.insert(QStringLiteral("pc_grila_curenta"), curenta);
        const QList<CameraPtr> camere = camereCont(10);
        QStringList jurnal;
        QWidget pagina;
        StareGrilaPC* s = faStare(&pagina, &camere, &jurnal);
        // The state before the store answers: 3 columns, the default name and no cells. Expected
        // results use other values where they can, so that a load that did nothing would be caught
        // by the cells in each row.
        QCOMPARE(s->cols(), 3);
        QCOMPARE(s->numeGrila(), QStringLiteral("Toate camerele"));
        QVERIFY(s->celule().isEmpty());

        auto r = urmareste(s->_incarca());
        QTRY_VERIFY(r->gata);
        QCOMPARE(s->cols(), cols);
        QCOMPARE(s->celule(), celule);
        QCOMPARE(s->numeGrila(), nume);
        QStringList n;
        for (const GrilaPtr& g : s->grile())
            n << g->nume;
        QCOMPARE(n, numeGrile);
        // The whole journal is compared, so a hook that runs twice, out of order or without need
        // fails the row.
        QCOMPARE(jurnal, carlige);
        // Loading writes nothing, whatever it found.
        QCOMPARE(d.scrieri, QStringList());
    }

    // The implicit layout: the first n × n cameras, nothing written; the wall view pads it.
    void implicit_data()
    {
        QTest::addColumn<int>("camere");
        QTest::addColumn<int>("cols");
        // The column count is the smallest n, from 1 to 7, whose n × n cells hold the cameras. 5
        // cameras need 3, as 4 < 5 ≤ 9; 17 need 5. At 60 the limit of 7 applies: 49 cells, and the
        // last 11 cameras stay off the wall.
        const QList<std::pair<int, int>> cazuri {{0, 1}, {1, 1}, {2, 2}, {4, 2}, {5, 3}, {9, 3}, {10, 4}, {17, 5}, {60, 7}};
        for (const auto& [n, c] : cazuri)
            QTest::addRow("%d camere", n) << n << c;
    }
    void implicit()
    {
        QFETCH(int, camere);
        QFETCH(int, cols);
        DepozitMemorie d;
        const QList<CameraPtr> cont = camereCont(camere);
        QStringList jurnal;
        QWidget pagina;
        StareGrilaPC* s = faStare(&pagina, &cont, &jurnal);
        s->_implicit();
        QCOMPARE(s->cols(), cols);
        QCOMPARE(s->celule(), ids(cont).mid(0, cols * cols));
        QCOMPARE(s->numeGrila(), QStringLiteral("Toate camerele"));
        QCOMPARE(ids(s->_inGrila()), ids(cont).mid(0, cols * cols));
        // Up to here the cells number no more than the cameras; this call pads them to the full
        // square. For 5 cameras that is 9 cells, 4 of them empty; for 60 it is 49 with none empty,
        // which is why the count below takes the smaller of the two numbers.
        s->completeaza();
        QCOMPARE(s->celule().size(), cols * cols);
        QCOMPARE(s->celule().count(QString()), cols * cols - std::min(camere, cols * cols));
        // Neither the enlarged camera nor the clip is touched, and nothing is stored.
        QCOMPARE(jurnal, QStringList());
        QCOMPARE(d.scrieri, QStringList());
    }

    // ---- operations on the cells ----

    void operatii_data()
    {
        QTest::addColumn<int>("cols");
        QTest::addColumn<QStringList>("celule");
        QTest::addColumn<QString>("operatii");
        QTest::addColumn<int>("colsDupa");
        QTest::addColumn<QStringList>("celuleDupa");
        QTest::addColumn<QStringList>("scrieri");
        QTest::addColumn<QStringList>("carlige");

        const QStringList saisprezece = ids(camereCont(16));
        const QStringList noua {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9"};
        const QStringList patru {"c1", "c2", "c3", "c4"};
        // Two columns show 4 of the 16 cells, but the 12 hidden ones stay in the list and in the
        // written text, so going back to four columns brings them back in place.
        QTest::newRow("4 → 2 → 4 coloane: aceleași 16 celule")
            << 4 << saisprezece << "cols 2; cols 4" << 4 << saisprezece
            << QStringList {scriere("Test", 2, saisprezece), scriere("Test", 4, saisprezece)}
            << QStringList {"mare", "clip", "mare", "clip"};
        QTest::newRow("3 → 2: nimic tăiat") << 3 << noua << "cols 2" << 2 << noua
                                            << QStringList {scriere("Test", 2, noua)} << QStringList {"mare", "clip"};
        // Growing pads with empty cells up to the new square, 9 here, and the padding is stored as
        // well.
        QTest::newRow("2 → 3: completat cu goale")
            << 2 << patru << "cols 3" << 3 << QStringList {"c1", "c2", "c3", "c4", "", "", "", "", ""}
            << QStringList {scriere("Test", 3, {"c1", "c2", "c3", "c4", "", "", "", "", ""})} << QStringList {"mare", "clip"};
        QTest::newRow("cols în afara lui 1..7: nimic") << 2 << patru << "cols 0; cols 8; cols -1" << 2 << patru
                                                       << QStringList() << QStringList();
        QTest::newRow("celula 0 trasă pe celula 5: schimb")
            << 3 << noua << "pune 5 c1" << 3 << QStringList {"c6", "c2", "c3", "c4", "c5", "c1", "c7", "c8", "c9"}
            << QStringList {scriere("Test", 3, {"c6", "c2", "c3", "c4", "c5", "c1", "c7", "c8", "c9"})}
            << QStringList {"clip", "detectii"};
        // With two columns the indexes 0 to 3 are visible. c6 sits at index 5, so the swap sends
        // c1 there and out of sight, still kept on the wall.
        QTest::newRow("dintr-o celulă ascunsă: ținta devine ascunsă")
            << 2 << QStringList {"c1", "c2", "c3", "c4", "c5", "c6"} << "pune 0 c6" << 2
            << QStringList {"c6", "c2", "c3", "c4", "c5", "c1"}
            << QStringList {scriere("Test", 2, {"c6", "c2", "c3", "c4", "c5", "c1"})} << QStringList {"clip", "detectii"};
        QTest::newRow("din listă, nu era pe perete: o înlocuiește")
            << 2 << patru << "pune 1 c9" << 2 << QStringList {"c1", "c9", "c3", "c4"}
            << QStringList {scriere("Test", 2, {"c1", "c9", "c3", "c4"})} << QStringList {"clip", "detectii"};
        QTest::newRow("pe celula ei: o scriere și o citire, nimic schimbat")
            << 2 << patru << "pune 2 c3" << 2 << patru << QStringList {scriere("Test", 2, patru)}
            << QStringList {"clip", "detectii"};
        // Just index 0 is visible with one column. c2 is found at the hidden index 1 and moved,
        // and the empty text takes its old place; copying it instead would leave c2 twice.
        QTest::newRow("pe o celulă goală, prima cu acea cameră e cea ascunsă")
            << 1 << QStringList {"", "c2"} << "pune 0 c2" << 1 << QStringList {"c2", ""}
            << QStringList {scriere("Test", 1, {"c2", ""})} << QStringList {"clip", "detectii"};
        QTest::newRow("dincolo de celule: completat până la ea")
            << 2 << QStringList() << "pune 3 c1" << 2 << QStringList {"", "", "", "c1"}
            << QStringList {scriere("Test", 2, {"", "", "", "c1"})} << QStringList {"clip", "detectii"};
        QTest::newRow("index negativ: nimic") << 2 << patru << "pune -1 c1; scoate -1" << 2 << patru << QStringList()
                                              << QStringList();
        // Removing empties the cell and does not close the gap, so the other cameras keep their
        // positions. No hook runs, in contrast to placing a camera.
        QTest::newRow("scoate: o scriere, fără citire")
            << 2 << patru << "scoate 1" << 2 << QStringList {"c1", "", "c3", "c4"}
            << QStringList {scriere("Test", 2, {"c1", "", "c3", "c4"})} << QStringList();
        QTest::newRow("scoate apoi pune înapoi")
            << 2 << patru << "scoate 0; pune 0 c1" << 2 << patru
            << QStringList {scriere("Test", 2, {"", "c2", "c3", "c4"}), scriere("Test", 2, patru)}
            << QStringList {"clip", "detectii"};
    }
    void operatii()
    {
        QFETCH(int, cols);
        QFETCH(QStringList, celule);
        QFETCH(QString, operatii);
        QFETCH(int, colsDupa);
        QFETCH(QStringList, celuleDupa);
        QFETCH(QStringList, scrieri);
        QFETCH(QStringList, carlige);
        DepozitMemorie d;
        const QList<CameraPtr> camere = camereCont(16);
        QStringList jurnal;
        QWidget pagina;
        StareGrilaPC* s = faStare(&pagina, &camere, &jurnal);
        // The false argument applies the wall without storing it, as the next comparison confirms.
        // The hooks still run, so the journal is cleared and the change counter connected after
        // this, leaving just the effects of the operations to be measured.
        s->_aplica(GrilaPC {QStringLiteral("Test"), cols, celule}, false);
        QCOMPARE(d.scrieri, QStringList());
        jurnal.clear();
        int schimbari = 0;
        connect(s, &StareGrilaPC::schimbat, this, [&schimbari] { ++schimbari; });

        executa(*s, operatii);
        QCOMPARE(s->cols(), colsDupa);
        QCOMPARE(s->celule(), celuleDupa);
        QCOMPARE(s->numeGrila(), QStringLiteral("Test"));
        QCOMPARE(d.scrieri, scrieri);
        QCOMPARE(jurnal, carlige);
        // Every operation that did something asks the page to rebuild.
        QCOMPARE(schimbari > 0, !scrieri.isEmpty());
        // No identifier twice among the cells.
        QStringList pline = s->celule();
        // Empty cells may repeat, so they are taken out first. A set smaller than the remaining
        // list would mean that a camera is in two cells.
        pline.removeAll(QString());
        QCOMPARE(QSet<QString>(pline.begin(), pline.end()).size(), pline.size());
    }

    void aplica()
    {
        DepozitMemorie d;
        const QList<CameraPtr> camere = camereCont(4);
        QStringList jurnal;
        QWidget pagina;
        StareGrilaPC* s = faStare(&pagina, &camere, &jurnal);
        // Two cells under two columns, fewer than the four that fit: applying stores them as
        // given, without padding.
        QStringList celule {"c1", "c2"};
        const GrilaPC g {QStringLiteral("Intrări"), 2, celule};
        s->_aplica(g);
        QCOMPARE(jurnal, (QStringList {"mare", "clip", "detectii"}));
        QCOMPARE(d.scrieri, QStringList {scriere("Intrări", 2, celule)});
        // The wall has its own copy of the cells: the layout stays as it was.
        s->_puneLa(3, QStringLiteral("c4"));
        QCOMPARE(g.camere, celule);
        // The sidebar's "Toate camerele": the implicit layout, applied and stored.
        s->_aplica(s->grilaImplicita());
        QCOMPARE(d.scrieri.last(), scriere("Toate camerele", 2, {"c1", "c2", "c3", "c4"}));
    }

    // A cell whose camera left the account is empty to every lookup but keeps its identifier.
    void celuleFaraCamera()
    {
        DepozitMemorie d;
        QList<CameraPtr> camere = camereCont(4);
        QStringList jurnal;
        QWidget pagina;
        StareGrilaPC* s = faStare(&pagina, &camere, &jurnal);
        // Five cells under two columns put c2 at index 4, hidden. "plecata" is not in the account
        // and index 3 is empty, so two of the four visible cells have a camera.
        s->_aplica(GrilaPC {QStringLiteral("X"), 2, {"c1", "plecata", "c3", "", "c2"}}, false);
        QVERIFY(!s->camera(QStringLiteral("plecata")));
        QVERIFY(!s->camera(QString()));
        QCOMPARE(s->camera(QStringLiteral("c3"))->nume(), QStringLiteral("Camera 3"));
        // Cell order, the visible cells only (c2 is hidden).
        QCOMPARE(ids(s->_inGrila()), (QStringList {"c1", "c3"}));
        // Three columns make 9 cells, which brings index 4 with c2 into view. The absent camera
        // keeps its identifier in the written text; losing it here would leave nothing to match
        // when the camera returns.
        s->_setCols(3);
        QCOMPARE(d.scrieri.last(), scriere("X", 3, {"c1", "plecata", "c3", "", "c2", "", "", "", ""}));
        QCOMPARE(ids(s->_inGrila()), (QStringList {"c1", "c3", "c2"}));
        // The camera comes back to the account: it shows in its cell again.
        camere << Camera::fromJson(QJsonObject {{"id", "plecata"}, {"nume", "Înapoi"}});
        // Nobody told the model that the list grew. It works because the lookup asks for the
        // cameras anew, so keeping a copy in the model would break this.
        QCOMPARE(ids(s->_inGrila()), (QStringList {"c1", "plecata", "c3", "c2"}));
    }

    // ---- named layouts ----

    void salveazaGrila()
    {
        DepozitMemorie d;
        const QList<CameraPtr> camere = camereCont(16);
        QStringList jurnal;
        StareGrilaPC* s = faStare(m_pagina, &camere, &jurnal);
        // Sixteen cells are applied and then two columns chosen, so that the two writes of a save
        // differ: the named layout takes the 4 visible cells, the current wall keeps all 16.
        s->_aplica(GrilaPC {QStringLiteral("Toate camerele"), 4, ids(camere)}, false);
        s->_setCols(2);
        d.scrieri.clear();
        jurnal.clear();

        // The implicit layout's name is not offered; the visible cells only are kept.
        salveaza(*s, QStringLiteral("  Intrări  "), QString());
        const QString intrari1 = perete("Intrări", 2, {"c1", "c2", "c3", "c4"});
        // The list of layouts is written first, then the current wall under its new name. The
        // spaces typed around the name are gone from both.
        QCOMPARE(d.scrieri, (QStringList {QStringLiteral("pc_grile=[") + intrari1 + u']',
                                          scriere("Intrări", 2, ids(camere))}));
        QCOMPARE(s->numeGrila(), QStringLiteral("Intrări"));
        QTRY_COMPARE(mesajAfisat(), QStringLiteral("Grila „Intrări” a fost salvată."));
        QCOMPARE(jurnal, QStringList());

        // Another name: the current name is offered, replaced by what is typed.
        s->_puneLa(0, QStringLiteral("c9"));
        // c9 was at the hidden index 8, so placing it at 0 swapped it with c1. The new layout thus
        // starts with c9, while the stored "Intrări" still starts with c1.
        salveaza(*s, QStringLiteral("Curte"), QStringLiteral("Intrări"));
        const QString curte = perete("Curte", 2, {"c9", "c2", "c3", "c4"});
        QCOMPARE(d.valori.value(QStringLiteral("pc_grile")), u'[' + intrari1 + u',' + curte + u']');

        // "Intrări" again, on another wall: one entry, last, with this wall.
        s->_setCols(1);
        s->_puneLa(0, QStringLiteral("c5"));
        d.scrieri.clear();
        salveaza(*s, QStringLiteral("Intrări"), QStringLiteral("Curte"));
        const QString intrari2 = perete("Intrări", 1, {"c5"});
        QCOMPARE(d.scrieri.size(), 2);
        // The old entry of the same name is removed and the new one appended, so "Curte" moves to
        // the front.
        QCOMPARE(d.scrieri[0], QStringLiteral("pc_grile=[") + curte + u',' + intrari2 + u']');
        // Just the start is compared: the wall still carries its 16 cells, reordered by the two
        // swaps above, and the cells that matter here are already checked in the layout.
        QVERIFY(d.scrieri[1].startsWith(QStringLiteral("pc_grila_curenta={\"nume\":\"Intrări\",\"cols\":1,")));
        QCOMPARE(s->grile().size(), 2);
        QCOMPARE(s->grile().last()->camere, QStringList {"c5"});

        // A name that differs only in case or diacritics is another layout.
        salveaza(*s, QStringLiteral("intrari"), QStringLiteral("Intrări"));
        QCOMPARE(s->grile().size(), 3);
        delete s;
    }

    // An empty name, spaces only, "Renunță": nothing saved, nothing shown.
    void salveazaNimic_data()
    {
        QTest::addColumn<QString>("tastat");
        QTest::newRow("renunță") << QString();
        QTest::newRow("spații") << QStringLiteral("   ");
    }
    // The two rows take different ways out: an empty text clicks the cancel button, while the
    // spaces are confirmed with Enter and count as no name once trimmed.
    void salveazaNimic()
    {
        QFETCH(QString, tastat);
        DepozitMemorie d;
        const QList<CameraPtr> camere = camereCont(4);
        QStringList jurnal;
        StareGrilaPC* s = faStare(m_pagina, &camere, &jurnal);
        s->_aplica(GrilaPC {QStringLiteral("Birou"), 2, ids(camere)}, false);
        int schimbari = 0;
        connect(s, &StareGrilaPC::schimbat, this, [&schimbari] { ++schimbari; });
        salveaza(*s, tastat, QStringLiteral("Birou"));
        QCOMPARE(d.scrieri, QStringList());
        QVERIFY(s->grile().isEmpty());
        QCOMPARE(s->numeGrila(), QStringLiteral("Birou"));
        QCOMPARE(schimbari, 0);
        // A message could appear a little after the save ends. A retrying comparison would succeed
        // at once on the empty text, so a fixed wait is needed to give a wrong message time to
        // show.
        QTest::qWait(50);
        QCOMPARE(mesajAfisat(), QString());
        delete s;
    }

    // The page goes while its dialog is open: the answer saves nothing and nothing breaks.
    void paginaPleacaInDialog()
    {
        DepozitMemorie d;
        const QList<CameraPtr> camere = camereCont(4);
        QStringList jurnal;
        // A separate child of the shared page, so that the model's page can be deleted while the
        // navigator and its open dialog live on.
        QPointer<QWidget> continut = new QWidget(m_pagina);
        StareGrilaPC* s = faStare(continut, &camere, &jurnal);
        auto r = urmareste(s->_salveazaGrila());
        QLineEdit* l = m_p->campDialog();
        QVERIFY(l);
        // From here s must not be used, as the model goes with its page. The tracker r stays
        // valid, and the dialog's field can still take keys; the coroutine has to notice on its
        // return that the model is gone.
        delete continut;
        QTest::keyClicks(l, QStringLiteral("Noapte"));
        QTest::keyClick(l, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
        QVERIFY(m_p->faraDialog());
        QCOMPARE(d.scrieri, QStringList());
    }

    void stergeGrila()
    {
        DepozitMemorie d;
        // Two entries of one name (as a store may hold them): deleting one leaves the other.
        d.valori.insert(QStringLiteral("pc_grile"),
                        u'[' + perete("A", 1, {"c1"}) + u',' + perete("Curte", 2, {"c2"}) + u',' + perete("A", 1, {"c3"}) + u']');
        d.valori.insert(QStringLiteral("pc_grila_curenta"), perete("Curte", 2, {"c2"}));
        const QList<CameraPtr> camere = camereCont(4);
        QStringList jurnal;
        QWidget pagina;
        StareGrilaPC* s = faStare(&pagina, &camere, &jurnal);
        auto r = urmareste(s->_incarca());
        QTRY_VERIFY(r->gata);
        QCOMPARE(s->grile().size(), 3);
        jurnal.clear();

        // The current layout: the wall and its name stay, the wall is not written.
        auto t = urmareste(s->_stergeGrila(s->grile().at(1)));
        QTRY_VERIFY(t->gata);
        QCOMPARE(d.scrieri, QStringList {QStringLiteral("pc_grile=[") + perete("A", 1, {"c1"}) + u',' + perete("A", 1, {"c3"}) + u']'});
        QCOMPARE(s->numeGrila(), QStringLiteral("Curte"));
        QCOMPARE(s->celule(), QStringList {"c2"});
        QCOMPARE(d.valori.value(QStringLiteral("pc_grila_curenta")), perete("Curte", 2, {"c2"}));
        QCOMPARE(jurnal, QStringList());

        // The list is now A with c1 and A with c3, and index 1 is the second. The result keeps c1,
        // so deletion goes by the entry itself; going by name would remove both.
        auto u = urmareste(s->_stergeGrila(s->grile().at(1)));
        QTRY_VERIFY(u->gata);
        QCOMPARE(d.valori.value(QStringLiteral("pc_grile")), u'[' + perete("A", 1, {"c1"}) + u']');
    }

    // ---- asynchronous edges ----

    // The stored enlarged camera comes back before a pending navigation request is taken, even
    // when bringing it back takes a while.
    void restaurareInainteDeNav()
    {
        DepozitMemorie d;
        d.valori.insert(QStringLiteral("pc_grila_curenta"), perete("X", 2, {"c1"}));
        const QList<CameraPtr> camere = camereCont(4);
        QStringList jurnal;
        QWidget pagina;
        StareGrilaPC* s = faStare(&pagina, &camere, &jurnal);
        Poarta p;
        // These hooks replace the ones set by faStare. The clearing hooks are left unset, which
        // the model must accept, and so "mare" and "clip" are missing from the journal below.
        StareGrilaPC::Carlige c;
        c.citesteDetectii = [&jurnal] { jurnal << QStringLiteral("detectii"); };
        // The captured references live in the closure, not in the coroutine's own frame, so the
        // closure must stay alive while the restore waits at the gate.
        c.restaureazaMare = [&jurnal, &p]() -> QCoro::Task<> {
            auto t = p.asteapta();
            co_await t;
            jurnal << QStringLiteral("restaurare");
        };
        c.dinNav = [&jurnal] { jurnal << QStringLiteral("nav"); };
        s->seteazaCarlige(c);
        auto r = urmareste(s->_incarca());
        // Lets the load run as far as it can. It stops in the restore, so the journal has the
        // detections read on applying the wall but not yet "nav".
        QCoreApplication::processEvents();
        QCOMPARE(jurnal, QStringList {"detectii"});
        p.deschide();
        QTRY_VERIFY(r->gata);
        QCOMPARE(jurnal, (QStringList {"detectii", "restaurare", "nav", "detectii"}));
    }

    // The user changes the wall while the store is still being read: the change, already
    // stored, stays on screen, and the store and the screen agree afterwards.
    void schimbareInTimpulIncarcarii()
    {
        DepozitMemorie d;
        d.valori.insert(QStringLiteral("pc_grile"), u'[' + perete("A", 1, {"c1"}) + u']');
        d.valori.insert(QStringLiteral("pc_grila_curenta"), perete("Salvată", 2, {"c1", "c2", "c3", "c4"}));
        Poarta p;
        DepozitPC::inlocuieste(
            [&d, &p](QString cheie) -> QCoro::Task<QString> {
                auto t = p.asteapta();
                co_await t;
                // The value is looked up after the wait, so this read answers with what the store
                // holds when the gate opens, not when the read was asked for. memorieDepozit does
                // the opposite on purpose.
                co_return d.valori.value(cheie);
            },
            [&d](QString cheie, QString valoare) -> QCoro::Task<> {
                d.scrieri << cheie + u'=' + valoare;
                d.valori.insert(cheie, valoare);
                co_return;
            });
        const QList<CameraPtr> camere = camereCont(4);
        QStringList jurnal;
        QWidget pagina;
        StareGrilaPC* s = faStare(&pagina, &camere, &jurnal);
        auto r = urmareste(s->_incarca());
        s->_setCols(1); // key 1, before the store answered
        p.deschide();
        QTRY_VERIFY(r->gata);
        QCOMPARE(s->cols(), 1);
        // No cells had been loaded when the columns changed, so the wall was padded from nothing
        // to 1 × 1: one empty cell under the default name. The stored "Salvată" must not replace
        // it.
        QCOMPARE(s->celule(), QStringList {""});
        QCOMPARE(d.valori.value(QStringLiteral("pc_grila_curenta")), perete("Toate camerele", 1, {""}));
        // The named layouts were not touched meanwhile: they are loaded.
        QCOMPARE(s->grile().size(), 1);
        QVERIFY(!jurnal.contains(QStringLiteral("restaurare")));
        // Changing the columns has put its own entries in the journal, so just the end is fixed: a
        // load closes with the navigation and the detections even when it applied no wall.
        QCOMPARE(jurnal.mid(jurnal.size() - 2), (QStringList {"nav", "detectii"}));
    }

    // The wall changes while the named layouts are being written: the wall written after them
    // is the wall on screen, not the one of the moment the name was given.
    void schimbareInTimpulSalvarii()
    {
        DepozitMemorie d;
        Poarta p;
        DepozitPC::inlocuieste([](QString) -> QCoro::Task<QString> { co_return QString(); },
                               [&d, &p](QString cheie, QString valoare) -> QCoro::Task<> {
                                   // The write is logged before it waits, which lets the test see
                                   // that it has begun, and the value is stored after the wait.
                                   // Other keys pass without waiting, so the column change made
                                   // meanwhile is stored at once.
                                   d.scrieri << cheie + u'=' + valoare;
                                   if (cheie == QLatin1String("pc_grile")) {
                                       auto t = p.asteapta();
                                       co_await t;
                                   }
                                   d.valori.insert(cheie, valoare);
                               });
        const QList<CameraPtr> camere = camereCont(4);
        QStringList jurnal;
        StareGrilaPC* s = faStare(m_pagina, &camere, &jurnal);
        s->_aplica(GrilaPC {QStringLiteral("Toate camerele"), 2, ids(camere)}, false);
        auto r = urmareste(s->_salveazaGrila());
        QLineEdit* l = m_p->campDialog();
        QVERIFY(l);
        l->insert(QStringLiteral("Hol"));
        QTest::keyClick(l, Qt::Key_Return);
        QTRY_COMPARE(d.scrieri.size(), 1);
        s->_setCols(1);
        p.deschide();
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 5000);
        QVERIFY(m_p->faraDialog());
        // The two values differ on purpose: the current wall has the 1 column chosen during the
        // write, while the layout "Hol" keeps the 2 columns it had when the name was given.
        QCOMPARE(d.valori.value(QStringLiteral("pc_grila_curenta")), perete("Hol", 1, ids(camere)));
        QCOMPARE(d.valori.value(QStringLiteral("pc_grile")), u'[' + perete("Hol", 2, ids(camere)) + u']');
        delete s;
    }

    // The page goes while the store is being read: no hook runs, nothing breaks.
    void paginaPleacaInIncarcare()
    {
        DepozitMemorie d;
        Poarta p;
        DepozitPC::inlocuieste(
            [&p](QString) -> QCoro::Task<QString> {
                auto t = p.asteapta();
                co_await t;
                co_return QString();
            },
            [&d](QString cheie, QString valoare) -> QCoro::Task<> {
                d.scrieri << cheie + u'=' + valoare;
                co_return;
            });
        const QList<CameraPtr> camere = camereCont(4);
        QStringList jurnal;
        // On the heap, so that the test can destroy it, and the model with it, while the read is
        // still waiting at the gate. The read is answered afterwards, and then not even "nav" may
        // be journalled.
        auto* pagina = new QWidget;
        StareGrilaPC* s = faStare(pagina, &camere, &jurnal);
        auto r = urmareste(s->_incarca());
        delete pagina;
        p.deschide();
        QTRY_VERIFY(r->gata);
        QCOMPARE(jurnal, QStringList());
        QCOMPARE(d.scrieri, QStringList());
    }

    // A page made again takes the wall this process already read or wrote, before any turn of
    // the event loop and without a read; a store slow to answer leaves the first page with no
    // layout (so the page shows no cells) until it answers.
    void dinMemorie()
    {
        DepozitMemorie d;
        d.valori.insert(QStringLiteral("pc_grile"), u'[' + perete("A", 1, {"c1"}) + u']');
        d.valori.insert(QStringLiteral("pc_grila_curenta"), perete("Salvată", 2, {"c1", "c2", "c3", "c4"}));
        Poarta p;
        DepozitPC::inlocuieste(
            [&d, &p](QString cheie) -> QCoro::Task<QString> {
                // Counted before the wait, so a read that was asked for but not yet answered is
                // included.
                ++d.citiri;
                auto t = p.asteapta();
                co_await t;
                co_return d.valori.value(cheie);
            },
            [&d](QString cheie, QString valoare) -> QCoro::Task<> {
                d.valori.insert(cheie, valoare);
                co_return;
            });
        const QList<CameraPtr> camere = camereCont(4);
        QStringList jurnal;
        QWidget pagina;
        StareGrilaPC* prima = faStare(&pagina, &camere, &jurnal);
        auto r = urmareste(prima->_incarca());
        QCoreApplication::processEvents();
        QVERIFY(!prima->incarcat());
        p.deschide();
        QTRY_VERIFY(r->gata);
        QVERIFY(prima->incarcat());
        QCOMPARE(prima->cols(), 2);
        // This pads the four cells to nine and is kept in the store's memory. The second page must
        // show 3 columns, which proves that it takes the latest write and not the value first
        // read.
        prima->_setCols(3);

        const int citiri = d.citiri;
        StareGrilaPC* aDoua = faStare(&pagina, &camere, &jurnal);
        // No events are processed between this call and the checks below, and they do not retry:
        // the load has to finish within the call. As the gate is already open, a real read could
        // end quickly too, so the unchanged read count is what proves that memory answered.
        auto r2 = urmareste(aDoua->_incarca());
        QVERIFY(aDoua->incarcat());
        QCOMPARE(aDoua->cols(), 3);
        QCOMPARE(aDoua->celule().mid(0, 4), (QStringList {"c1", "c2", "c3", "c4"}));
        QCOMPARE(aDoua->grile().size(), 1);
        QVERIFY(r2->gata);
        QCOMPARE(d.citiri, citiri);
    }

    // The store's memory: a read answered after a later write of its key keeps the write; a
    // replaced store forgets.
    void memorieDepozit()
    {
        DepozitMemorie d;
        d.valori.insert(QStringLiteral("k"), QStringLiteral("vechi"));
        Poarta p;
        DepozitPC::inlocuieste(
            [&d, &p](QString cheie) -> QCoro::Task<QString> {
                // Taken before the wait, so the late answer carries "vechi" although "nou" has
                // been written meanwhile. Looking it up after the wait would hide the conflict
                // this test is about.
                const QString v = d.valori.value(cheie);
                auto t = p.asteapta();
                co_await t;
                co_return v;
            },
            [&d](QString cheie, QString valoare) -> QCoro::Task<> {
                d.valori.insert(cheie, valoare);
                co_return;
            });
        QVERIFY(!DepozitPC::memorat(QStringLiteral("k")));
        auto citire = urmareste(DepozitPC::citeste(QStringLiteral("k")));
        auto scriere = urmareste(DepozitPC::scrie(QStringLiteral("k"), QStringLiteral("nou")));
        // The memory holds the new value at once, while the older read is still pending. When that
        // read ends, its answer must not replace it.
        QCOMPARE(DepozitPC::memorat(QStringLiteral("k")), std::optional<QString>(QStringLiteral("nou")));
        p.deschide();
        QTRY_VERIFY(citire->gata && scriere->gata);
        QCOMPARE(DepozitPC::memorat(QStringLiteral("k")), std::optional<QString>(QStringLiteral("nou")));
        auto alta = urmareste(DepozitPC::citeste(QStringLiteral("absent")));
        QTRY_VERIFY(alta->gata);
        // A key read and found absent is remembered as an empty text, which differs from a key not
        // yet read, for which there is no value at all.
        QCOMPARE(DepozitPC::memorat(QStringLiteral("absent")), std::optional<QString>(QString()));
        DepozitPC::inlocuieste({}, {});
        QVERIFY(!DepozitPC::memorat(QStringLiteral("k")));
    }
};

// The .moc include is needed because Poarta and the test class declare Q_OBJECT in this source
// file rather than in a header; without it their signals and slots would have no generated code to
// link.
QTEST_MAIN(TestStareGrilaPC)
#include "test_stare_grila_pc.moc"
