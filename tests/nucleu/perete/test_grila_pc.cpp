// One layout of the video wall: reading a stored layout as it may be found (every JSON kind in
// every key), the whole-or-nothing list of named layouts, the exact text that is written, and
// the column count that shows a number of cameras.
#include "nucleu/perete/grila_pc.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

// A JSON text as the value handed to fromJson (scalars too, which QJsonDocument refuses).
QJsonValue valoare(const QString& text)
{
    // The brackets make a bare scalar a legal document: 5 becomes [5], and element 0 is the value
    // itself. Text that does not parse gives an empty array, whose element 0 is Undefined;
    // dinJson() relies on that to notice a badly written row.
    const QJsonDocument d = QJsonDocument::fromJson(QByteArray("[") + text.toUtf8() + "]");
    return d.array().at(0);
}

// Flattens each layout to name/cols/cells, so a whole list is compared at once and a failure
// prints readable text. The cells "c1", "", "c3" under the name A with 2 columns become
// A/2/c1,,c3.
QStringList nume(const QList<GrilaPtr>& grile)
{
    QStringList r;
    for (const GrilaPtr& g : grile)
        r << g->nume + u'/' + QString::number(g->cols) + u'/' + g->camere.join(u',');
    return r;
}

} // namespace

// Tests come in pairs: the _data slot fills named rows, and Qt Test runs its partner once for each
// row, which fetches the columns by name.
class TestGrilaPC : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dinJson_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("rezultat"); // "nume/cols/cell,cell", "-" for none, "!" for a throw
        QTest::newRow("număr") << "5" << "-";
        QTest::newRow("text") << "\"grila\"" << "-";
        QTest::newRow("listă") << "[1,2]" << "-";
        QTest::newRow("null") << "null" << "-";
        // An object with no keys is still a layout. It takes the defaults that many later rows
        // show for a key left out: Grilă, 3 columns, no cells.
        QTest::newRow("gol") << "{}" << "Grilă/3/";
        QTest::newRow("întreg") << R"({"nume":"Intrări și porți","cols":2,"camere":["c1","","c3"]})"
                                << "Intrări și porți/2/c1,,c3";
        // The column count is held between 1 and 7: 12 and 8 come down to 7, 0 and -3 go up to 1.
        QTest::newRow("cols 12") << R"({"cols":12,"camere":[]})" << "Grilă/7/";
        QTest::newRow("cols 8") << R"({"cols":8})" << "Grilă/7/";
        QTest::newRow("cols 0") << R"({"cols":0})" << "Grilă/1/";
        QTest::newRow("cols negativ") << R"({"cols":-3})" << "Grilă/1/";
        // A fraction is cut off, not rounded, and the limits still hold: 7.9 gives 7, while 0.9
        // gives 0 and is then raised to 1.
        QTest::newRow("cols 2.9 trunchiat") << R"({"cols":2.9})" << "Grilă/2/";
        QTest::newRow("cols 7.9") << R"({"cols":7.9})" << "Grilă/7/";
        QTest::newRow("cols 0.9") << R"({"cols":0.9})" << "Grilă/1/";
        // This value does not fit an int, and in C++ converting such a double is undefined, so the
        // limit has to be applied before the conversion. The sign decides which end is reached.
        QTest::newRow("cols uriaș") << R"({"cols":1e300})" << "Grilă/7/";
        QTest::newRow("cols uriaș negativ") << R"({"cols":-1e300})" << "Grilă/1/";
        // A null counts as a missing key and gives the default 3. Another kind of value that is
        // not a number throws, even the text "3".
        QTest::newRow("cols null") << R"({"cols":null})" << "Grilă/3/";
        QTest::newRow("cols text") << R"({"cols":"3"})" << "!";
        QTest::newRow("cols bool") << R"({"cols":true})" << "!";
        QTest::newRow("cols listă") << R"({"cols":[3]})" << "!";
        QTest::newRow("nume null") << R"({"nume":null,"cols":1})" << "Grilă/1/";
        // The name is more lenient than cols: a number or a bool is taken as its text. An empty
        // name is kept and does not fall back to Grilă.
        QTest::newRow("nume număr") << R"({"nume":12})" << "12/3/";
        QTest::newRow("nume bool") << R"({"nume":false})" << "false/3/";
        QTest::newRow("nume gol") << R"({"nume":""})" << "/3/";
        QTest::newRow("camere null") << R"({"camere":null})" << "Grilă/3/";
        // Every element becomes one cell, so positions are kept: null turns into the text null,
        // and an object into its compact JSON.
        QTest::newRow("camere de toate felurile") << R"({"camere":["a",12,null,true,"",1.5,{"x":1}]})"
                                                  << R"(Grilă/3/a,12,null,true,,1.5,{"x":1})";
        QTest::newRow("camere text") << R"({"camere":"c1"})" << "!";
        QTest::newRow("camere obiect") << R"({"camere":{"0":"c1"}})" << "!";
    }
    void dinJson()
    {
        QFETCH(QString, json);
        QFETCH(QString, rezultat);
        const QJsonValue v = valoare(json);
        // Without this check a mistyped row could pass as a value that is simply not a layout.
        QVERIFY2(!v.isUndefined() || json == QLatin1String("null"), "the case is not JSON");
        QString citit;
        try {
            const std::optional<GrilaPC> g = GrilaPC::fromJson(v);
            citit = g ? nume({std::make_shared<const GrilaPC>(*g)}).constFirst() : QStringLiteral("-");
        } catch (const std::exception&) {
            citit = QStringLiteral("!");
        }
        QCOMPARE(citit, rezultat);
        // The stored current wall reads the same, except that a throw reads as none.
        const std::optional<GrilaPC> t = GrilaPC::dinText(json);
        QCOMPARE(t ? nume({std::make_shared<const GrilaPC>(*t)}).constFirst() : QStringLiteral("-"),
                 rezultat == QLatin1String("!") ? QStringLiteral("-") : rezultat);
    }

    // The written text: keys in the order nume, cols, camere, compact, texts escaped, and
    // read back to the same layout.
    void text_data()
    {
        QTest::addColumn<QString>("nume");
        QTest::addColumn<int>("cols");
        QTest::addColumn<QStringList>("camere");
        QTest::addColumn<QString>("text");
        QTest::newRow("simplu") << "Toate camerele" << 2 << QStringList {"c1", "", "c3", "c4"}
                                << R"({"nume":"Toate camerele","cols":2,"camere":["c1","","c3","c4"]})";
        QTest::newRow("fără celule") << "Grilă" << 3 << QStringList() << R"({"nume":"Grilă","cols":3,"camere":[]})";
        // Quotes, backslashes and the line break are escaped; the slash, the curly quotes and the
        // letters with diacritics are written as they are.
        QTest::newRow("ghilimele și diacritice") << "Intrări „A” \"B\" \\ / \n" << 7 << QStringList {"a\"b", "ț"}
                                                 // (not a raw string: moc misreads one with escapes)
                                                 << "{\"nume\":\"Intrări „A” \\\"B\\\" \\\\ / \\n\",\"cols\":7,"
                                                    "\"camere\":[\"a\\\"b\",\"ț\"]}";
    }
    void text()
    {
        QFETCH(QString, nume);
        QFETCH(int, cols);
        QFETCH(QStringList, camere);
        QFETCH(QString, text);
        const GrilaPC g {nume, cols, camere};
        QCOMPARE(g.toJson(), text);
        // Fields are compared one by one here, because the joined form of nume() cannot tell one
        // cell "a,b" from two cells. The rows keep cols between 1 and 7, or reading would change
        // it.
        const std::optional<GrilaPC> inapoi = GrilaPC::dinText(text);
        QVERIFY(inapoi);
        QCOMPARE(inapoi->nume, nume);
        QCOMPARE(inapoi->cols, cols);
        QCOMPARE(inapoi->camere, camere);
    }

    // "pc_grile" is read whole or not at all.
    void lista_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("grile");
        QTest::newRow("nimic") << "" << QStringList();
        QTest::newRow("nu e JSON") << "[{" << QStringList();
        QTest::newRow("obiect, nu listă") << R"({"nume":"A"})" << QStringList();
        QTest::newRow("listă goală") << "[]" << QStringList();
        // An element that is not an object is skipped and its neighbours stay. An object with a
        // field that throws is different: it empties the whole list, so the good A two rows
        // further down is lost with B.
        QTest::newRow("o grilă, apoi un număr") << R"([{"nume":"A","cols":2,"camere":["c1"]},5])"
                                                << QStringList {"A/2/c1"};
        QTest::newRow("null și text sărite") << R"([null,"x",{"nume":"B"},{"nume":"C","cols":1}])"
                                             << QStringList {"B/3/", "C/1/"};
        QTest::newRow("singura grilă are cols text") << R"([{"nume":"A","cols":"2","camere":["c1"]}])" << QStringList();
        QTest::newRow("una bună, una cu camere text") << R"([{"nume":"A"},{"nume":"B","camere":"c1"}])" << QStringList();
        // Names need not be unique: both layouts are kept, in their order.
        QTest::newRow("același nume de două ori") << R"([{"nume":"A","cols":1},{"nume":"A","cols":2}])"
                                                  << QStringList {"A/1/", "A/2/"};
    }
    void lista()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, grile);
        const QList<GrilaPtr> citite = GrilaPC::listaDinText(text);
        QCOMPARE(nume(citite), grile);
        // Written back, the list reads the same again.
        QCOMPARE(nume(GrilaPC::listaDinText(GrilaPC::listaJson(citite))), grile);
    }

    void listaScrisa()
    {
        const QList<GrilaPtr> g {std::make_shared<const GrilaPC>(GrilaPC {"A", 1, {"c1"}}),
                                 std::make_shared<const GrilaPC>(GrilaPC {"B", 2, {"", "c2"}})};
        QCOMPARE(GrilaPC::listaJson(g),
                 QStringLiteral(R"([{"nume":"A","cols":1,"camere":["c1"]},{"nume":"B","cols":2,"camere":["","c2"]}])"));
        QCOMPARE(GrilaPC::listaJson({}), QStringLiteral("[]"));
    }

    void coloane_data()
    {
        QTest::addColumn<int>("camere");
        QTest::addColumn<int>("cols");
        // The expected count is the smallest square side that holds the cameras, between 1 and 7.
        // Five cameras need 3, since 2 x 2 holds 4; 60 would need 8 and stay at 7.
        const QList<std::pair<int, int>> cazuri {{0, 1}, {1, 1}, {2, 2}, {4, 2}, {5, 3}, {9, 3}, {10, 4},
                                                 {16, 4}, {17, 5}, {36, 6}, {37, 7}, {49, 7}, {60, 7}};
        for (const auto& [n, c] : cazuri)
            QTest::addRow("%d camere", n) << n << c;
    }
    void coloane()
    {
        QFETCH(int, camere);
        QFETCH(int, cols);
        QCOMPARE(GrilaPC::colsPentru(camere), cols);
    }
};

QTEST_GUILESS_MAIN(TestGrilaPC)
#include "test_grila_pc.moc"
