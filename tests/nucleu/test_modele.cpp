// The shared account records read from backend JSON: every missing, null and mistyped key.
#include "nucleu/buton.h"
#include "fixturi_json.h"
#include "nucleu/modele.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <limits>

namespace {

// The fixtures: backend JSON as it may arrive, with what each accessor must read from it.
const QJsonObject& fixturi()
{
    // Read on the first call and kept for the rest of the run, so the returned reference stays
    // valid. OSTREL_TESTE_DIR must be a string literal, as it is joined to the path at compile
    // time.
    static const QJsonObject f = citesteFixturi(QStringLiteral(OSTREL_TESTE_DIR "/nucleu/fixturi_modele.json"));
    return f;
}

// Rows [name, input, field, expected] of one table; "!eroare" expects a format error.
void randuri(const char* tabel)
{
    // The column types must match the QFETCH calls in the test slots. Input and expected value
    // stay QJsonValue, so a row can carry null, a number, a list or an object unchanged.
    QTest::addColumn<QJsonValue>("intrare");
    QTest::addColumn<QString>("camp");
    QTest::addColumn<QJsonValue>("asteptat");
    for (const QJsonValue& r : fixturi().value(QLatin1String(tabel)).toArray()) {
        const QJsonArray a = r.toArray();
        QTest::newRow(qPrintable(a.at(0).toString())) << a.at(1) << a.at(2).toString() << a.at(3);
    }
}

const QJsonValue EROARE(QStringLiteral("!eroare"));

// A QSet iterates in no fixed order, while two JSON arrays are equal only in the same order. The
// fixture must therefore list its values sorted too.
QJsonArray sortat(const QSet<QString>& s)
{
    QStringList l(s.begin(), s.end());
    l.sort();
    return QJsonArray::fromStringList(l);
}

// Flattens a schema into one string that a fixture can hold, in the order the container yields its
// fields. A required field cnp labelled CNP gives "cnp=CNP*"; a semicolon separates it from the
// next field.
QString scrieCampuri(const Campuri& c)
{
    QStringList l;
    for (const auto& [cheie, camp] : c)
        l << cheie + "=" + camp.eticheta + (camp.obligatoriu ? "*" : "");
    return l.join(';');
}

// Turns the field name of a fixture row into a call of the matching accessor, with QJsonValue as
// the common result type. An accessor without an entry here can't be named by a row.
const QMap<QString, std::function<QJsonValue(const Camera&)>>& campuriCamera()
{
    static const QMap<QString, std::function<QJsonValue(const Camera&)>> m {
        {"tok", [](const Camera& c) { return QJsonValue(c.tok()); }},
        {"tokTalk", [](const Camera& c) { return QJsonValue(c.tokTalk()); }},
        {"privat", [](const Camera& c) { return QJsonValue(c.privat()); }},
        {"pb", [](const Camera& c) { return QJsonValue(c.pb()); }},
        {"grup", [](const Camera& c) { return QJsonValue(c.grup()); }},
        {"grupNume", [](const Camera& c) { return QJsonValue(c.grupNume()); }},
        {"online", [](const Camera& c) { return QJsonValue(c.online()); }},
        {"numeEchipament", [](const Camera& c) { return QJsonValue(c.numeEchipament()); }},
        {"pub", [](const Camera& c) { return QJsonValue(c.pub()); }},
        {"share", [](const Camera& c) { return QJsonValue(c.share()); }},
        {"echipament", [](const Camera& c) { return QJsonValue(c.echipament()); }},
        {"canal", [](const Camera& c) { return QJsonValue(c.canal()); }},
        {"id", [](const Camera& c) { return QJsonValue(c.id()); }},
        {"nume", [](const Camera& c) { return QJsonValue(c.nume()); }},
        {"loc", [](const Camera& c) { return QJsonValue(c.loc()); }},
        {"hls", [](const Camera& c) { return QJsonValue(c.hls()); }},
        {"hlsHd", [](const Camera& c) { return QJsonValue(c.hlsHd()); }},
        {"mp4", [](const Camera& c) { return QJsonValue(c.mp4()); }},
        {"mp4Hd", [](const Camera& c) { return QJsonValue(c.mp4Hd()); }},
        {"mp4Max", [](const Camera& c) { return QJsonValue(c.mp4Max()); }},
        {"caps", [](const Camera& c) { return QJsonValue(sortat(c.caps())); }},
        {"talkId", [](const Camera& c) { return QJsonValue(c.talkId()); }},
        {"usaCanal", [](const Camera& c) { return QJsonValue(c.usaCanal()); }},
        {"usaDev", [](const Camera& c) { return QJsonValue(c.usaDev()); }},
        {"interfon", [](const Camera& c) { return QJsonValue(c.interfon()); }},
    };
    return m;
}

} // namespace

// Qt Test calls a slot ending in _data once, then runs the slot without the suffix once per row.
// Some tables come from the fixture file through randuri, the others are written out here. A
// failed QVERIFY or QCOMPARE returns from the slot at once, so early checks guard the lines below
// them.
class TestModele : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void camera_data() { randuri("camera"); }
    void camera()
    {
        QFETCH(QJsonValue, intrare);
        QFETCH(QString, camp);
        QFETCH(QJsonValue, asteptat);
        // Checked before parsing, so a row that expects an error must name a known field too. An
        // unknown name would otherwise yield an empty std::function, and calling that throws
        // std::bad_function_call.
        QVERIFY2(campuriCamera().contains(camp), qPrintable(camp));
        CameraPtr c;
        try {
            c = Camera::fromJson(intrare);
        } catch (const EroareFormat& e) {
            QVERIFY2(asteptat == EROARE, qPrintable(e.mesaj()));
            return;
        }
        QVERIFY2(asteptat != EROARE, "se aștepta o eroare de format");
        QCOMPARE(campuriCamera().value(camp)(*c), asteptat);
    }

    // Every screen holds the same camera object: a flag written by one is read by all.
    void cameraImpartita()
    {
        const QList<CameraPtr> lista {Camera::fromJson(QJsonObject {{"id", "a"}})};
        // Copying the list copies the pointers, not the camera, so ecran, alta and lista lead to
        // one object.
        const QList<CameraPtr> ecran = lista;
        const CameraPtr alta = lista.first();
        QSignalSpy spy(ecran.first().get(), &Camera::schimbat);
        alta->setPrivat(true);
        alta->setPub(true);
        alta->setShare(false);
        alta->setShare(false);
        QVERIFY(ecran.first()->privat());
        QVERIFY(ecran.first()->pub());
        QVERIFY(!ecran.first()->share());
        // Four setter calls, three signals: the second setShare(false) changes nothing and must
        // stay silent. For the first one to count as a change, a camera parsed from just an id
        // must not already have share false.
        QCOMPARE(spy.count(), 3);
    }

    void profil_data() { randuri("profil"); }
    void profil()
    {
        QFETCH(QJsonValue, intrare);
        QFETCH(QString, camp);
        QFETCH(QJsonValue, asteptat);
        Profil p;
        try {
            p = Profil::fromJson(intrare);
        } catch (const EroareFormat& e) {
            QVERIFY2(asteptat == EROARE, qPrintable(e.mesaj()));
            return;
        }
        QVERIFY2(asteptat != EROARE, "se aștepta o eroare de format");
        QJsonObject date;
        for (auto it = p.date.begin(); it != p.date.end(); ++it)
            date.insert(it.key(), it.value());
        const QMap<QString, QJsonValue> valori {
            {"cod", p.cod}, {"tip", p.tip}, {"tipNume", p.tipNume}, {"nume", p.nume}, {"email", p.email},
            {"emailOk", p.emailOk}, {"telefon", p.telefon}, {"telefonOk", p.telefonOk},
            {"date", date}, {"campuri", scrieCampuri(p.campuri)},
        };
        // QMap::value returns a null QJsonValue for an unknown key, so without this check a
        // misspelt field in a row that expects null would pass unnoticed.
        QVERIFY2(valori.contains(camp), qPrintable(camp));
        QCOMPARE(valori.value(camp), asteptat);
    }

    void campuri_data() { randuri("campuri"); }
    void campuri()
    {
        QFETCH(QJsonValue, intrare);
        QFETCH(QJsonValue, asteptat); // the schema, written key=label, * when required
        QCOMPARE(QJsonValue(scrieCampuri(campuriDin(intrare))), asteptat);
    }

    void tipuriConfig()
    {
        const QJsonObject r = fixturi().value(QLatin1String("config")).toObject();
        const QList<TipEntitate> t = TipEntitate::dinConfig(r);
        QCOMPARE(t.size(), 3);
        QCOMPARE(t[0].id, "1");
        QCOMPARE(t[0].nume, "Persoană fizică");
        QCOMPARE(scrieCampuri(t[0].campuri), "cnp=CNP*");
        QCOMPARE(t[1].id, "pj");
        QCOMPARE(t[1].nume, "");
        QVERIFY(t[1].campuri.isEmpty());
        QCOMPARE(t[2].id, "");
        QVERIFY(TipEntitate::dinConfig({{"tipuri", QJsonObject {{"a", 1}}}}).isEmpty());
        QVERIFY(TipEntitate::dinConfig({}).isEmpty());
    }

    void butoane_data() { randuri("butoane"); }
    void butoane()
    {
        QFETCH(QJsonValue, intrare);
        QFETCH(QJsonValue, asteptat);
        QJsonArray iduri;
        for (const Buton& b : Buton::dinLista(intrare))
            iduri.append(b.id);
        QCOMPARE(QJsonValue(iduri), asteptat);
    }

    // A session reading without the key "butoane" has no buttons.
    void butoaneLipsa() { QVERIFY(Buton::dinLista(QJsonObject {}.value(QLatin1String("butoane"))).isEmpty()); }

    void buton_data() { randuri("buton"); }
    void buton()
    {
        QFETCH(QJsonValue, intrare);
        QFETCH(QString, camp);
        QFETCH(QJsonValue, asteptat);
        // toObject turns an input that is not an object into an empty one, so a row holding null
        // or text tests the same thing as {}.
        const Buton b = Buton::fromJson(intrare.toObject());
        const QMap<QString, QJsonValue> campuri {
            {"id", QJsonValue(b.id)}, {"nume", b.nume}, {"echipament", b.echipament},
            {"loc", b.loc}, {"canal", b.canal}, {"online", b.online}};
        QVERIFY(campuri.contains(camp));
        QCOMPARE(campuri.value(camp), asteptat);
    }

    // Matching ignores case and Romanian diacritics. When a name holds words of two kinds, siren
    // and light both win over door: "Sirenă poartă" is Sirena and "Lumină ușă" is Lumina. A name
    // without a known word, or no name, gives Altul.
    void felButon_data()
    {
        QTest::addColumn<QString>("nume");
        QTest::addColumn<FelButon>("fel");
        QTest::newRow("sirena") << QStringLiteral("Sirena curte") << FelButon::Sirena;
        QTest::newRow("lumina") << QStringLiteral("Lumina") << FelButon::Lumina;
        QTest::newRow("bec") << QStringLiteral("Bec hol") << FelButon::Lumina;
        QTest::newRow("proiector") << QStringLiteral("PROIECTOR spate") << FelButon::Lumina;
        QTest::newRow("poarta") << QStringLiteral("Poarta mare") << FelButon::Usa;
        QTest::newRow("poarta cu diacritice") << QStringLiteral("Poartă") << FelButon::Usa;
        QTest::newRow("usa cu virgula dedesubt") << QStringLiteral("Ușa") << FelButon::Usa;
        QTest::newRow("usa majuscule") << QStringLiteral("UȘA DEPOZIT") << FelButon::Usa;
        QTest::newRow("usa fara diacritice") << QStringLiteral("Usa birou") << FelButon::Usa;
        QTest::newRow("sirena inaintea portii") << QStringLiteral("Sirenă poartă") << FelButon::Sirena;
        QTest::newRow("lumina inaintea usii") << QStringLiteral("Lumină ușă") << FelButon::Lumina;
        // U+015F is s with a cedilla, a different code point from the ș with a comma below in the
        // rows above. Both must fold to s for the door word to be found.
        QTest::newRow("s cu sedila") << QStringLiteral("U\u015Fa depozit") << FelButon::Usa;
        QTest::newRow("S cu sedila majuscul") << QStringLiteral("U\u015EA") << FelButon::Usa;
        QTest::newRow("sedile fara usa raman altul") << QStringLiteral("Ie\u015Fire \u0163arc") << FelButon::Altul;
        QTest::newRow("altul") << QStringLiteral("Releu 2") << FelButon::Altul;
        QTest::newRow("fara nume") << QString() << FelButon::Altul;
    }
    void felButon()
    {
        QFETCH(QString, nume);
        QFETCH(FelButon, fel);
        // The leading :: is needed because the slot felButon hides the free function of the same
        // name inside the class.
        QCOMPARE(::felButon(nume), fel);
    }

    // The formatter keeps ASCII letters and digits, in upper case, at most twelve, in groups of
    // four. From "ab-12 cd" the hyphen and space go, AB12CD remains and is shown as AB12-CD. Typed
    // hyphens are dropped and placed anew, so formatted text passes through unchanged. A hyphen
    // appears only once a further character follows the group.
    void formatCod_data()
    {
        QTest::addColumn<QString>("tastat");
        QTest::addColumn<QString>("afisat");
        QTest::newRow("litere mici si semne") << "ab-12 cd" << "AB12-CD";
        QTest::newRow("douazeci de litere") << "abcdefghijklmnopqrst" << "ABCD-EFGH-IJKL";
        QTest::newRow("doisprezece") << "ABCD1234EFGH" << "ABCD-1234-EFGH";
        QTest::newRow("cinci") << "ABCDE" << "ABCD-E";
        QTest::newRow("patru fara cratima") << "abcd" << "ABCD";
        QTest::newRow("opt") << "abcd1234" << "ABCD-1234";
        QTest::newRow("gol") << "" << "";
        QTest::newRow("diacritice scoase") << "ăîșțâ9" << "9";
        QTest::newRow("deja formatat") << "ABCD-1234-EFGH" << "ABCD-1234-EFGH";
        // These are full-width digits, which QChar::isDigit would accept, so the filter has to
        // test for the ASCII range.
        QTest::newRow("cifre arabe late") << QString::fromUtf8("１２３") << "";
    }
    void formatCod()
    {
        QFETCH(QString, tastat);
        QFETCH(QString, afisat);
        const FormatCod::Rezultat r = FormatCod::formatEditUpdate(tastat);
        QCOMPARE(r.text, afisat);
        QCOMPARE(r.cursor, afisat.size());
    }

    // The loose readers of the equipment records. The literal 2.0 cannot be told from 2: the
    // parser keeps it as the integer 2.
    void jsonLiber_data()
    {
        QTest::addColumn<QByteArray>("valoare"); // JSON text of a one-element list
        QTest::addColumn<int>("dinText");        // -1: none
        QTest::addColumn<int>("trunchiat");      // with -1 as the default
        QTest::addColumn<int>("elementeLista");  // -1: not a list
        QTest::addColumn<int>("cheiObiect");     // -1: not an object
        QTest::newRow("intreg") << QByteArray("[12]") << 12 << 12 << -1 << -1;
        QTest::newRow("text zecimal") << QByteArray(R"([" 12 "])") << 12 << -1 << -1 << -1;
        QTest::newRow("text negativ") << QByteArray(R"(["-3"])") << -3 << -1 << -1 << -1;
        QTest::newRow("text cu litere") << QByteArray(R"(["12a"])") << -1 << -1 << -1 << -1;
        QTest::newRow("text hex") << QByteArray(R"(["0x10"])") << -1 << -1 << -1 << -1;
        // The two readers differ on fractions: intregDinText refuses them, while trunchiat cuts
        // towards zero, so 2.9 gives 2 and -2.9 in the next row gives -2, not -3.
        QTest::newRow("zecimal") << QByteArray("[2.9]") << -1 << 2 << -1 << -1;
        QTest::newRow("zecimal negativ") << QByteArray("[-2.9]") << -1 << -2 << -1 << -1;
        QTest::newRow("2.0 citit ca 2") << QByteArray("[2.0]") << 2 << 2 << -1 << -1;
        // 1e300 does not fit an int: intregDinText gives none and trunchiat stops at the largest
        // int. A plain cast of such a double is undefined in C++.
        QTest::newRow("prea mare") << QByteArray("[1e300]") << -1 << std::numeric_limits<int>::max() << -1 << -1;
        QTest::newRow("adevarat") << QByteArray("[true]") << -1 << -1 << -1 << -1;
        QTest::newRow("null") << QByteArray("[null]") << -1 << -1 << -1 << -1;
        QTest::newRow("lista") << QByteArray("[[1,2]]") << -1 << -1 << 2 << -1;
        QTest::newRow("obiect") << QByteArray(R"([{"a":1}])") << -1 << -1 << -1 << 1;
    }
    void jsonLiber()
    {
        QFETCH(QByteArray, valoare);
        // QJsonDocument holds a list or an object at its top level, so a bare value has to travel
        // inside a list and is taken out here.
        const QJsonValue v = QJsonDocument::fromJson(valoare).array().at(0);
        QFETCH(int, dinText);
        // None becomes -1 here, so a row could not tell it from a real -1; the negative text row
        // uses -3 instead.
        QCOMPARE(json::intregDinText(v).value_or(-1), dinText);
        QTEST(json::trunchiat(v, -1), "trunchiat");
        QFETCH(int, elementeLista);
        QFETCH(int, cheiObiect);
        // std::max turns the -1 marker into 0: a value of the wrong kind must read as an empty
        // list or object.
        QCOMPARE(json::lista(v).size(), std::max(elementeLista, 0));
        QCOMPARE(json::obiect(v).size(), std::max(cheiObiect, 0));
    }
};

// Runs the slots under QCoreApplication, so no display is needed. The moc include below must stay,
// because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestModele)
#include "test_modele.moc"
