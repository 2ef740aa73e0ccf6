// The event record: every accessor against backend objects as they may arrive, the list
// reader, the shared writers, the class table, the AI texts, the icon of an event (its 14
// rules, first match winning), what the vehicle block reads of a plate reading (its rows, its
// pictures, its make naming), a sweep of every JSON kind through every key, and the demo
// backend's events read through the record.
#include "ceas_test.h"
#include "fixturi_json.h"
#include "nucleu/modele.h"
#include "nucleu/evenimente/clase_evenimente.h"
#include "nucleu/evenimente/eveniment.h"
#include "nucleu/evenimente/icon_eveniment.h"
#include "nucleu/evenimente/paleta_nucleu.h"
#include "nucleu/evenimente/texte_ai.h"
#include "nucleu/evenimente/vehicul_eveniment.h"
#include "nucleu/state.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace {

// The fixture file is read once, at the first call, into a function-local static, so later calls
// hand out a reference to the same object and callers may keep what they take from it.
const QJsonObject& fixturi()
{
    // The path is joined by the compiler from two adjacent literals, so OSTREL_TESTE_DIR has to be
    // defined as a string literal and not as a bare path.
    static const QJsonObject f = citesteFixturi(QStringLiteral(OSTREL_TESTE_DIR "/nucleu/evenimente/fixturi_eveniment.json"));
    return f;
}

// These names are what the expected rows are compared with, including the ones from the fixture
// file, so renaming one here means changing it there too. The switch has no default, which lets a
// compiler warn when an icon is added without a name.
QString numeIcon(IconAi i)
{
    switch (i) {
    case IconAi::copil: return QStringLiteral("copil");
    case IconAi::persoana: return QStringLiteral("persoana");
    case IconAi::vehicul: return QStringLiteral("vehicul");
    case IconAi::animal: return QStringLiteral("animal");
    case IconAi::vehiculCamera: return QStringLiteral("vehiculCamera");
    case IconAi::obiecte: return QStringLiteral("obiecte");
    case IconAi::caroserie: return QStringLiteral("caroserie");
    case IconAi::particularitati: return QStringLiteral("particularitati");
    case IconAi::scena: return QStringLiteral("scena");
    case IconAi::cauza: return QStringLiteral("cauza");
    }
    // Reached only by a value outside the cases above; it shows up as "?" in a failed comparison.
    return QStringLiteral("?");
}

// Turns rows into [icon name, text] pairs. Comparing JSON checks order, icon and text at once, and
// the same form can be written in the fixture file.
QJsonArray randuri(const QList<RandAi>& r)
{
    QJsonArray a;
    for (const RandAi& x : r)
        a.append(QJsonArray {numeIcon(x.icon), x.text});
    return a;
}

// An empty optional becomes JSON null, which keeps "not set" apart from a value that is set but
// false or empty: a mark of false reads as false, no mark reads as null.
template <typename T> QJsonValue sauNull(const std::optional<T>& v) { return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null); }

// Everything the record and the AI texts read from one event, as JSON.
QJsonObject citire(const Eveniment& e)
{
    QJsonArray vehicule;
    for (const QJsonObject& v : e.vehiculeCadru())
        vehicule.append(v);
    // Both optionals are read once into locals because each is tested and then used in the list
    // below. 7200 is the camera's offset in seconds.
    const auto ora = e.oraCitita(7200);
    const auto risc = riscAi(e);
    // There are 29 keys here. The sweep in niciOValoareNuStrica checks that number and accesori
    // compares the key names with the fixture's "implicit" object, so a new accessor has to be
    // added in all three places.
    return {
        {"id", e.id()},
        {"oraCitita", ora ? QJsonValue(ora->toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))) : QJsonValue()},
        {"camera", e.camera()},
        {"clasa", e.clasa()},
        {"categorie", e.categorie()},
        {"tinta", e.tinta()},
        {"descriere", e.descriere()},
        {"foto", e.foto()},
        {"fotoMic", e.fotoMic()},
        {"clip", e.clip()},
        {"clipStare", e.clipStare()},
        {"placuta", e.placuta()},
        {"echipNume", e.echipNume()},
        {"canalNume", e.canalNume()},
        {"ai", e.ai()},
        {"aiDescriere", e.aiDescriere()},
        {"aiClasa", e.aiClasa()},
        {"aiTaguri", QJsonArray::fromStringList(e.aiTaguri())},
        {"aiIncredere", sauNull(e.aiIncredere())},
        {"aiReverificare", e.aiReverificare()},
        {"aiVerificat", e.aiVerificat()},
        {"anpr", e.anpr()},
        {"persoana", e.persoana()},
        {"fata", sauNull(e.fata())},
        {"vehiculeCadru", vehicule},
        {"marcaj", sauNull(e.marcaj())},
        {"verdict", sauNull(textVerdictAi(e))},
        {"risc", risc ? QJsonValue(QJsonArray {risc->eticheta, risc->culoare.name(QColor::HexArgb)}) : QJsonValue()},
        {"detalii", randuri(detaliiAi(e))},
    };
}

// A JSON document can hold an array or an object but not a lone value, so the value is wrapped
// first: 5 prints as [5].
QString compact(const QJsonValue& v)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray {v}).toJson(QJsonDocument::Compact));
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls X_data before X to fill
// its rows. The slots share no members, but the palette and the class table belong to the process,
// so what claseSiCulori does to them lasts for the slots after it.
class TestEveniment : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs first: the class table takes the muted colour at its first use in the process.
    void claseSiCulori()
    {
        // The palette is given functions, not colours, so installing another function changes what
        // later calls return, while a colour already copied out stays as it was.
        static const auto gri = [] { return QColor::fromRgba(0xFF101010); };
        static const auto alb = [] { return QColor::fromRgba(0xFFEEEEEE); };
        paleta_nucleu::instaleaza({gri, nullptr, nullptr});
        // This call builds the table, with the dark grey in force. Any earlier use of the table in
        // this process would have stored another colour for "offline" and failed here.
        QCOMPARE(kCuloareClasa().value("offline"), QColor::fromRgba(0xFF101010));
        // Swapping the colour after the table exists is what tells the two sources apart: from
        // here "offline" still gives 101010 while a class without an entry gives EEEEEE.
        paleta_nucleu::instaleaza({alb, nullptr, nullptr});
        // The table keeps what it took; every other class reads the palette at the call.
        QCOMPARE(culoareClasa("offline"), QColor::fromRgba(0xFF101010));
        QCOMPARE(culoareClasa("acces"), QColor::fromRgba(0xFFEEEEEE));
        QCOMPARE(culoareClasa(""), QColor::fromRgba(0xFFEEEEEE));
        // An empty set brings back the default muted colour, 8A909B, which the next line reads
        // through a class with no entry. The slots that follow run with these defaults, though
        // "offline" keeps the dark grey.
        paleta_nucleu::instaleaza({});
        QCOMPARE(culoareClasa("Persoana"), QColor::fromRgba(0xFF8A909B)); // classes are case-sensitive

        // "offline" is missing from this table because its colour is the test's own grey by now;
        // its label is checked by itself below.
        const QList<std::tuple<QString, QString, quint32>> tabel {
            {"persoana", "Persoană", 0xFFF97316}, {"vehicul", "Vehicul", 0xFFA855F7}, {"miscare", "Mișcare", 0xFF22C55E},
            {"fata", "Față", 0xFFEC4899},         {"online", "Online", 0xFF22C55E},   {"eroare", "Eroare", 0xFFEF4444},
            {"alarma", "Alarmă", 0xFFEF4444},
        };
        for (const auto& [clasa, eticheta, culoare] : tabel) {
            QCOMPARE(etichetaClasa(clasa), eticheta);
            QCOMPARE(culoareClasa(clasa), QColor::fromRgba(culoare));
        }
        QCOMPARE(etichetaClasa("offline"), QStringLiteral("Offline"));
        QCOMPARE(etichetaClasa("acces"), QString());
        // The seven classes of the table above plus "offline". Counting after the lookups of
        // "acces", "Persoana" and the empty class also shows that asking for an unknown class adds
        // no entry.
        QCOMPARE(kCuloareClasa().size(), 8);
    }

    // Builds the rows from the fixture file. "implicit" holds the expected reading with its
    // default values, and a case lists just the keys that differ from it, so a new accessor needs
    // one new default and not an edit in every case.
    void accesori_data()
    {
        QTest::addColumn<QJsonObject>("ev");
        QTest::addColumn<QJsonObject>("asteapta");
        const QJsonObject implicit = fixturi().value("implicit").toObject();
        for (const QJsonValue& f : fixturi().value("accesori").toArray()) {
            // A copy per case; the overrides of one case must not leak into the next.
            QJsonObject a = implicit;
            const QJsonObject diferit = f["asteapta"].toObject();
            for (auto it = diferit.begin(); it != diferit.end(); ++it) {
                // An override may only replace a default. A misspelt key would otherwise be
                // inserted as an extra one, and the case would fail later with a less clear
                // message.
                QVERIFY2(a.contains(it.key()), qPrintable(it.key()));
                a.insert(it.key(), it.value());
            }
            QTest::newRow(qPrintable(f["nume"].toString())) << f["ev"].toObject() << a;
        }
    }
    void accesori()
    {
        QFETCH(QJsonObject, ev);
        QFETCH(QJsonObject, asteapta);
        // The temporary pointer keeps the record alive until the end of this statement, and citire
        // copies what it reads into JSON, so nothing refers to the record afterwards.
        const QJsonObject citit = citire(*Eveniment::din(ev));
        // Keys come out sorted, so the order of writing does not matter. This check is needed
        // besides the loop, which walks the expected keys and would not notice an extra one in the
        // reading.
        QCOMPARE(citit.keys(), asteapta.keys());
        // Comparing key by key lets a failure name the accessor with both values instead of
        // printing two whole objects.
        for (auto it = asteapta.begin(); it != asteapta.end(); ++it)
            QVERIFY2(citit.value(it.key()) == it.value(),
                     qPrintable(it.key() + ": " + compact(citit.value(it.key())) + " ≠ " + compact(it.value())));
    }

    // An unreadable time shows the present at every read; the optional reading stays empty,
    // and a readable one ignores the clock.
    void oraDeAfisare()
    {
        CeasTest ceas;
        // The display time needs a clock and the camera's offset together. Camera-local times are
        // carried in a QDateTime marked as UTC, which is why the expected values below are built
        // with Qt::UTC.
        const CeasCamera cc {&ceas, 7200};
        const auto fara = Eveniment::din({{"id", 1}, {"ora", "ieri"}});
        const auto cu = Eveniment::din({{"id", 2}, {"ora", "2026-03-01 23:59:59"}});
        QCOMPARE(fara->ora(cc), QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC));
        // The same record is read again after the clock moves: 10:00 plus 90 minutes gives 11:30.
        // A present stored when the record was built would still say 10:00.
        ceas.avanseaza(std::chrono::minutes(90));
        QCOMPARE(fara->ora(cc), QDateTime(QDate(2026, 3, 2), QTime(11, 30), Qt::UTC));
        QVERIFY(!fara->oraCitita(7200));
        // The text is already camera-local, so 23:59:59 comes back as 23:59:59 and the 7200 s are
        // not added to it.
        QCOMPARE(cu->ora(cc), QDateTime(QDate(2026, 3, 1), QTime(23, 59, 59), Qt::UTC));
        // An event without an id or a time can still be built on its own and shows the present; it
        // is the list reader that leaves out events without an id.
        QCOMPARE(Eveniment::din({})->ora(cc), cc.acum());

        AppState stare(&ceas);
        const CeasCamera dinStare = CeasCamera::al(stare);
        // The cast gives both sides the same base pointer type; what is compared is identity, so
        // the state must hand on the very clock it was given.
        QCOMPARE(dinStare.ceas, static_cast<const Ceas*>(&ceas));
        QCOMPARE(dinStare.tz, 7200);
    }

    // Two kinds of bad input are kept apart: an object without a usable id is skipped and the rest
    // are kept, while a value that is not a list, or a list with an element that is not an object,
    // throws EroareFormat.
    void dinLista()
    {
        const QJsonArray lista {
            QJsonObject {{"id", 3}, {"clasa", "persoana"}},
            QJsonObject {{"id", "4"}},              // not an integer: left out
            QJsonObject {{"clasa", "vehicul"}},     // no id: left out
            QJsonObject {{"id", 2.5}},              // not whole: left out
            QJsonObject {{"id", 1}, {"clasa", "fata"}},
        };
        // Five objects go in and the ones with ids 3 and 1 come out, in the order of the list and
        // not sorted by id.
        const QList<EvenimentPtr> r = Eveniment::dinLista(lista);
        QCOMPARE(r.size(), 2);
        QCOMPARE(r.at(0)->id(), qint64(3));
        QCOMPARE(r.at(0)->clasa(), QStringLiteral("persoana"));
        QCOMPARE(r.at(1)->id(), qint64(1));
        QVERIFY(Eveniment::dinLista(QJsonArray()).isEmpty());

        // Text that looks like a list and a single event outside a list are both refused. In
        // [{"id": 1}, 5] the first element is good, yet the whole list throws, so a caller never
        // gets part of a malformed answer.
        for (const QJsonValue& rau : {QJsonValue(), QJsonValue(QJsonValue::Null), QJsonValue(QJsonObject {{"id", 1}}),
                                      QJsonValue("[]"), QJsonValue(QJsonArray {QJsonObject {{"id", 1}}, 5}),
                                      QJsonValue(QJsonArray {QJsonValue::Null})}) {
            // A flag is used so that the check after the block can print the value that was
            // accepted. Only EroareFormat counts; any other exception leaves the loop uncaught.
            bool aruncat = false;
            try {
                Eveniment::dinLista(rau);
            } catch (const EroareFormat&) {
                aruncat = true;
            }
            QVERIFY2(aruncat, qPrintable(compact(rau)));
        }
    }

    // The writers change the one shared object: every holder reads the change and hears of it.
    void scriitori()
    {
        // The first record has a plate reading that is an object and can take a make. The second
        // has text in its place, which is the case puneMarca has to refuse.
        const QList<EvenimentPtr> lista = Eveniment::dinLista(QJsonArray {
            QJsonObject {{"id", 9}, {"anpr", QJsonObject {{"marca_cod", "77"}, {"marca", "X"}}}},
            QJsonObject {{"id", 10}, {"anpr", "nu e obiect"}}});
        // This copies the pointer, not the record, so a write through one holder must be visible
        // through the other.
        const EvenimentPtr ecran = lista.at(0); // the detail screen holds the list's record
        QSignalSpy schimbari(ecran.get(), &Eveniment::schimbat);

        lista.at(0)->puneMarcaj(false);
        // A mark of false is a set value and differs from an empty optional, which means no mark
        // was given.
        QCOMPARE(ecran->marcaj(), std::optional<bool>(false));
        QVERIFY(ecran->puneMarca(QStringLiteral("Dacia")));
        QCOMPARE(lista.at(0)->anpr().value("marca").toString(), QStringLiteral("Dacia"));
        // Writing the make replaces that one key inside the plate reading; the code beside it
        // stays.
        QCOMPARE(lista.at(0)->anpr().value("marca_cod").toString(), QStringLiteral("77"));
        QCOMPARE(schimbari.size(), 2);
        // The revision starts at 0 and goes up once for each accepted write, in step with the
        // signal: one mark and one make give 2.
        QCOMPARE(ecran->revizie(), quint64(2));

        QSignalSpy altul(lista.at(1).get(), &Eveniment::schimbat);
        // A refused write returns false and leaves no trace: the text stays in place, no signal is
        // sent and the revision remains 0, so holders do not redraw for nothing.
        QVERIFY(!lista.at(1)->puneMarca(QStringLiteral("Dacia")));
        QCOMPARE(lista.at(1)->obiect().value("anpr").toString(), QStringLiteral("nu e obiect"));
        QCOMPARE(altul.size(), 0);
        QCOMPARE(lista.at(1)->revizie(), quint64(0));

        // The record holds a copy: changing the reply afterwards does not reach it.
        QJsonObject raspuns {{"id", 5}, {"foto", "a"}};
        const auto e = Eveniment::din(raspuns);
        raspuns.insert("foto", "b");
        QCOMPARE(e->foto(), QStringLiteral("a"));
    }

    // The rows fix which field wins. A plate suppresses the text whatever the class; then the
    // class decides; tags refine "reala" alone, with persoana or grup ahead of vehicul wherever
    // they stand in the list. So ["vehicul", "persoana"] gives "Persoană reală", while "falsa"
    // with the tag persoana stays "Alarmă falsă".
    void verdict_data()
    {
        QTest::addColumn<QJsonValue>("clasa");
        QTest::addColumn<QJsonValue>("taguri");
        QTest::addColumn<QString>("placuta");
        QTest::addColumn<QJsonValue>("asteapta");
        // Null is what sauNull makes of an empty optional, so it stands here for "no verdict
        // text".
        const QJsonValue nimic(QJsonValue::Null);
        QTest::newRow("persoană") << QJsonValue("reala") << QJsonValue(QJsonArray {"vehicul", "persoana"}) << "" << QJsonValue("Persoană reală");
        QTest::newRow("grup") << QJsonValue("reala") << QJsonValue(QJsonArray {"grup"}) << "" << QJsonValue("Persoană reală");
        QTest::newRow("vehicul") << QJsonValue("reala") << QJsonValue(QJsonArray {"noapte", "vehicul"}) << "" << QJsonValue("Vehicul real");
        QTest::newRow("fără taguri") << QJsonValue("reala") << QJsonValue() << "" << QJsonValue("Alarmă reală");
        // Tags count only as a list: the bare text "persoana" is not taken as one tag, and the
        // general wording is used.
        QTest::newRow("taguri text") << QJsonValue("reala") << QJsonValue("persoana") << "" << QJsonValue("Alarmă reală");
        QTest::newRow("plăcuța câștigă") << QJsonValue("reala") << QJsonValue(QJsonArray {"persoana"}) << "B 01 XYZ" << nimic;
        QTest::newRow("plăcuța și la falsa") << QJsonValue("falsa") << QJsonValue() << "B 01 XYZ" << nimic;
        QTest::newRow("falsa") << QJsonValue("falsa") << QJsonValue(QJsonArray {"persoana"}) << "" << QJsonValue("Alarmă falsă");
        QTest::newRow("neclar") << QJsonValue("neclar") << QJsonValue() << "" << QJsonValue("Neclar");
        QTest::newRow("neanalizat") << QJsonValue("") << QJsonValue() << "" << nimic;
        // Class codes are matched exactly, without trimming or folding case, so "Reala" and "reala
        // " give no text at all.
        QTest::newRow("majuscule") << QJsonValue("Reala") << QJsonValue() << "" << nimic;
        QTest::newRow("cu spații") << QJsonValue("reala ") << QJsonValue() << "" << nimic;
        QTest::newRow("număr") << QJsonValue(1) << QJsonValue() << "" << nimic;
    }
    void verdict()
    {
        QFETCH(QJsonValue, clasa);
        QFETCH(QJsonValue, taguri);
        QFETCH(QString, placuta);
        QFETCH(QJsonValue, asteapta);
        QJsonObject ai {{"clasa", clasa}};
        if (!taguri.isUndefined())
            ai.insert("taguri", taguri);
        // The plate sits on the event itself, beside "ai" and not inside it.
        QJsonObject ev {{"id", 1}, {"ai", ai}};
        if (!placuta.isEmpty())
            ev.insert("placuta", placuta);
        QCOMPARE(sauNull(textVerdictAi(*Eveniment::din(ev))), asteapta);
    }

    // One rich analysis: every row kind, in order, with its exact text and icon.
    void detaliiBogate()
    {
        // The input mixes good values with blanks, nulls, unknown codes, padded text and truths
        // sent as text, so that one comparison covers what is dropped, what is trimmed and what is
        // replaced by a general word.
        const QJsonObject ai = QJsonDocument::fromJson(R"({
            "persoane_detalii": [
                {"gen": "barbat", "varsta": "adult", "sus": " geacă neagră ", "jos": "blugi", "cap": "șapcă",
                 "fata_acoperita": true, "accesorii": ["rucsac", " ", null, "umbrelă"], "actiune": "deschide poarta", "zona": " curte"},
                {"gen": "necunoscut", "varsta": "copil", "cap": "fără", "sus": "", "actiune": "", "zona": ""},
                {"gen": " femeie", "varsta": "batran", "cap": "necunoscut", "fata_acoperita": "true", "zona": "alee"},
                "nu e obiect"
            ],
            "vehicule_detalii": [
                {"tip": "suv", "culoare": "negru", "marca": "Dacia", "inscriptii": " Firma SRL ", "actiune": "parchează", "pe_proprietate": true},
                {"tip": "tanc", "culoare": "", "marca": "", "pe_proprietate": true},
                {"tip": "duba", "pe_proprietate": "da"}
            ],
            "animale_detalii": ["câine", "", null, " pisică "],
            "obiecte": ["cutie", ""],
            "caroserie": "furgon_frigorific",
            "inscriptii": "Livrări 24/7",
            "particularitati": ["zgârietură pe ușă", null, " far spart "],
            "scena": {"loc": "strada", "moment": "amurg", "vreme": "ploaie", "imagine": "color"},
            "cauza_falsa": " umbra unui copac "
        })").object();
        // What the camera saw is a key of the event, not of the analysis, so it is parsed
        // separately and joined when the event is built.
        const QJsonArray cadru = QJsonDocument::fromJson(R"([
            {"numar": " B 123 ABC ", "tip": " suv ", "culoare": "", "ton": "închis", "caroserie": "hatchback", "marca": "VW"},
            {"tip": "remorca", "caroserie": "platforma"},
            {}
        ])").array();
        // A typing mistake in the raw JSON would parse to an empty object or array without any
        // error; this stops the test there instead of at a confusing comparison of rows.
        QVERIFY(!ai.isEmpty() && !cadru.isEmpty());
        // Free text is trimmed but a person's codes match exactly: " geacă neagră " loses its
        // spaces, while " femeie" is not recognised and gives "Persoană". The head coverings
        // "fără" and "necunoscut" are left out. A flag counts only as a real true, so "true" and
        // "da" add nothing. Elements that are not objects give no row.
        const QList<RandAi> asteapta {
            {IconAi::persoana, "Bărbat adult · geacă neagră · blugi · șapcă · față acoperită · rucsac · umbrelă — deschide poarta, curte"},
            {IconAi::copil, "Persoană copil"},
            {IconAi::persoana, "Persoană — alee"},
            {IconAi::vehicul, "SUV · negru · Dacia · „Firma SRL” — parchează, pe proprietate"},
            {IconAi::vehicul, "Vehicul — pe proprietate"},
            {IconAi::vehicul, "Dubă"},
            {IconAi::animal, "câine"},
            {IconAi::animal, "pisică"},
            {IconAi::vehiculCamera, "Văzut de cameră: B 123 ABC · SUV · ton închis · hatchback · VW"},
            {IconAi::vehiculCamera, "Văzut de cameră: remorca · platforma"},
            {IconAi::vehiculCamera, "Văzut de cameră: Vehicul"},
            {IconAi::obiecte, "cutie"},
            {IconAi::caroserie, "furgon frigorific · inscripție: „Livrări 24/7”"},
            {IconAi::particularitati, "zgârietură pe ușă, , far spart"},
            {IconAi::scena, "Stradă · amurg · ploaie · imagine color"},
            {IconAi::cauza, "Cauza probabilă: umbra unui copac"},
        };
        const auto ev = Eveniment::din({{"id", 1}, {"ai", ai}, {"vehicule_cadru", cadru}});
        QCOMPARE(randuri(detaliiAi(*ev)), randuri(asteapta));
    }

    // The parts come in the fixed order place, moment, weather, image, whatever the order of the
    // keys, and the first one present gets the capital letter. With the unknown place "luna"
    // dropped, "noapte" leads and becomes "Noapte"; after "Stradă" a moment stays in lower case.
    void detaliiScena_data()
    {
        QTest::addColumn<QJsonValue>("scena");
        QTest::addColumn<QString>("asteapta"); // "" = no row
        QTest::newRow("noapte, ceață, infraroșu") << QJsonValue(QJsonObject {{"moment", "noapte"}, {"vreme", "ceata"}, {"imagine", "infrarosu"}, {"loc", "luna"}})
                                                  << "Noapte · ceață · infraroșu (alb-negru)";
        QTest::newRow("doar loc") << QJsonValue(QJsonObject {{"loc", "camp"}}) << "Câmp";
        // When no code is recognised there must be no row, not a row with empty text.
        QTest::newRow("coduri necunoscute") << QJsonValue(QJsonObject {{"loc", "Curte"}, {"vreme", " senin"}}) << "";
        QTest::newRow("scena listă") << QJsonValue(QJsonArray {"zi"}) << "";
        QTest::newRow("scena text") << QJsonValue("zi") << "";
    }
    void detaliiScena()
    {
        QFETCH(QJsonValue, scena);
        QFETCH(QString, asteapta);
        const QList<RandAi> r = detaliiAi(*Eveniment::din({{"id", 1}, {"ai", QJsonObject {{"scena", scena}}}}));
        // The empty expectation becomes an empty list, so a scene row with blank text would fail
        // the comparison.
        const QList<RandAi> asteptat = asteapta.isEmpty() ? QList<RandAi>() : QList<RandAi> {{IconAi::scena, asteapta}};
        QCOMPARE(randuri(r), randuri(asteptat));
    }

    // Every JSON kind in every key the record or the AI texts read, at every depth: each
    // accessor answers, and the display time is always a real date.
    void niciOValoareNuStrica()
    {
        // One or more samples of each JSON kind, with numbers too large for an integer, a fraction
        // just above the 32-bit maximum, blank-padded text, and lists and objects that are empty
        // or hold a null.
        const QJsonArray valori = QJsonDocument::fromJson(
            R"([null, true, false, 0, -1.5, 1e300, -1e300, 2147483647.5, "", " x ", ":", "Z", [], [null, 1, "x", {}, []], {}, {"a": null}])")
                                      .array();
        // If the text above failed to parse, the array would be empty, the loops would not run and
        // the final count would match as 0 = 0. This check rules that out.
        QVERIFY(valori.size() == 16);
        // The sweep covers just the keys named in these lists. A key that the record, the AI texts
        // or the vehicle block begins to read has to be added to its list, or no bad value is
        // tried in it.
        const QStringList sus {"id", "ora", "camera", "clasa", "categorie", "tinta", "descriere", "foto", "foto_mic", "clip",
                               "clip_stare", "placuta", "echipament_nume", "canal_nume", "ai", "anpr", "acces",
                               "vehicule_cadru", "marcaj"};
        const QStringList cheiAi {"descriere", "clasa", "taguri", "incredere", "reverificare", "verificat_claude", "risc",
                                  "persoane_detalii", "vehicule_detalii", "animale_detalii", "obiecte", "caroserie",
                                  "inscriptii", "particularitati", "scena", "cauza_falsa"};
        const QStringList cheiPersoana {"gen", "varsta", "sus", "jos", "cap", "fata_acoperita", "accesorii", "actiune", "zona"};
        const QStringList cheiVehicul {"tip", "culoare", "marca", "inscriptii", "actiune", "pe_proprietate"};
        const QStringList cheiScena {"loc", "moment", "vreme", "imagine"};
        const QStringList cheiAcces {"nume", "angajat", "card", "fata"};
        const QStringList cheiCadru {"numar", "tip", "culoare", "ton", "caroserie", "marca"};
        const QStringList cheiAnpr {"blocat", "placuta_rect", "sofer_rect", "foto_placuta", "foto_sofer", "marca_cod",
                                    "poate_denumi", "marca", "submarca", "model", "an_model", "tip_vehicul", "culoare",
                                    "culoare_adancime", "directie", "viteza", "viteza_est", "limita", "banda",
                                    "culoare_placuta", "tara", "incredere"};
        // Builds an object in which each given key holds the same value.
        const auto toate = [](const QStringList& chei, const QJsonValue& v) {
            QJsonObject o;
            for (const QString& c : chei)
                o.insert(c, v);
            return o;
        };
        CeasTest ceas;
        const CeasCamera cc {&ceas, 7200};
        // Reads one event in every way tested here. Apart from the valid date and the 29 keys, no
        // result is checked; the point is that the calls return. A failed QVERIFY2 returns from
        // this lambda alone, so the sweep goes on with the next event although the test is marked
        // as failed.
        const auto citesteTot = [&](const QJsonObject& o) {
            const auto e = Eveniment::din(o);
            const QJsonObject c = citire(*e);
            QVERIFY2(e->ora(cc).isValid(), qPrintable(compact(o)));
            QVERIFY(c.size() == 29);
            (void)etichetaClasa(e->clasa());
            (void)culoareClasa(e->clasa());
            (void)vehicul::randuriVehicul(*e);
            (void)vehicul::pozeVehicul(*e);
            (void)vehicul::butonMarca(*e);
            (void)vehicul::blocat(*e);
        };
        int cazuri = 0;
        for (const QJsonValue& v : valori) {
            // One bad key at a time, with the rest absent, so that a fault in one field is not
            // hidden by an early exit on another.
            for (const QString& c : sus) {
                citesteTot({{c, v}});
                ++cazuri;
            }
            // "persoane" is added apart because the vehicle block reads it from the analysis, as
            // the number of people in the car.
            QJsonObject ai = toate(cheiAi + QStringList {"persoane"}, v);
            // The list holds an object whose fields are bad and then the bad value itself, so both
            // the reading of fields and the check of the element's kind are exercised.
            ai.insert("persoane_detalii", QJsonArray {toate(cheiPersoana, v), v});
            ai.insert("vehicule_detalii", QJsonArray {toate(cheiVehicul, v), v});
            ai.insert("scena", toate(cheiScena, v));
            QJsonObject ev = toate(sus, v);
            ev.insert("ai", ai);
            ev.insert("acces", toate(cheiAcces, v));
            ev.insert("vehicule_cadru", QJsonArray {toate(cheiCadru, v), v});
            ev.insert("anpr", toate(cheiAnpr, v));
            citesteTot(ev);
            // Here the detail lists and the scene are themselves the bad value, for example a
            // number in place of a list; the event above could not cover that, since it replaces
            // them with well-shaped containers.
            citesteTot({{"ai", toate(cheiAi, v)}});
            cazuri += 2;
        }
        // For each of the 16 values there are 19 single-key events and 2 combined ones: 16 × 21 =
        // 336. The count shows that no round was skipped.
        QCOMPARE(cazuri, valori.size() * (sus.size() + 2));
    }

    // The demo backend's events read through the record: none left out, every time readable
    // and camera-local, and the AI, plate and access details present.
    void evenimenteleDemo()
    {
        // The demo events are made by the Python modules themselves in a separate process and come
        // back as JSON on standard output. With -c, the first extra argument is sys.argv[1], the
        // folder put on the import path.
        QProcess py;
        py.start(QStringLiteral("/usr/bin/python3"),
                 {"-c", "import json, sys; sys.path.insert(0, sys.argv[1]); import demo_backend; "
                        "import demo_zile; "
                        "print(json.dumps([demo_backend.imbogateste(e, k) "
                        "for k, e in enumerate(demo_zile.evenimente(limita=200))]))",
                  QStringLiteral(OSTREL_TESTE_DIR "/comun")});
        // The wait is limited to 20 s and also fails when the interpreter could not be started.
        QVERIFY(py.waitForFinished(20000));
        // An error inside the script ends Python with a non-zero code, so it is caught here before
        // its output is parsed.
        QCOMPARE(py.exitCode(), 0);
        const QJsonArray lista = QJsonDocument::fromJson(py.readAllStandardOutput()).array();
        QVERIFY(lista.size() >= 6);
        const QList<EvenimentPtr> ev = Eveniment::dinLista(lista);
        // Equal sizes mean that each demo event has a usable whole id; the list reader would have
        // skipped the others without a word.
        QCOMPARE(ev.size(), lista.size());

        const CeasCamera cc {nullptr, 7200};
        int verdicte = 0, detalii = 0, placute = 0, persoane = 0, riscuri = 0;
        for (const EvenimentPtr& e : ev) {
            const auto ora = e->oraCitita(cc.tz);
            QVERIFY2(ora, qPrintable(e->obiect().value("ora").toString()));
            const QDateTime acum = cc.acum();
            // The window runs from 31 days back to 60 s ahead of the present in camera-local time.
            // The narrow upper limit matters: a reading shifted forward by the two-hour offset
            // would put an event of the last few minutes beyond it.
            QVERIFY2(*ora <= acum.addSecs(60) && *ora >= acum.addDays(-31), qPrintable(ora->toString(Qt::ISODate)));
            // "acces" has no label in the class table, so it is the one class allowed to come
            // without one.
            QVERIFY(!etichetaClasa(e->clasa()).isEmpty() || e->clasa() == QStringLiteral("acces"));
            // A bool adds 0 or 1, so these sums count the events that have the detail in question.
            verdicte += textVerdictAi(*e).has_value();
            detalii += !detaliiAi(*e).isEmpty();
            placute += !e->placuta().isEmpty() && !e->anpr().isEmpty();
            persoane += !e->persoana().isEmpty();
            riscuri += riscAi(*e).has_value();
        }
        // Lower limits rather than exact numbers: the demo may gain events, but it must keep
        // examples of each kind for these readings to mean anything.
        QVERIFY(verdicte >= 2);
        QVERIFY(detalii >= 3);
        QVERIFY(placute >= 1);
        QVERIFY(persoane >= 1);
        QVERIFY(riscuri >= 1);
    }
    // The vehicle block's rows: in their order, each under its condition, values trimmed and
    // joined; "0" is no speed and no lane; a sent estimate hides the camera's speed.
    void randuriVehicul_data()
    {
        QTest::addColumn<QByteArray>("ev");       // the event, in single quotes
        QTest::addColumn<QStringList>("randuri"); // "label=value"
        QTest::newRow("fara anpr") << QByteArray("{'placuta': 'B 1 X'}") << QStringList();
        QTest::newRow("anpr nu e obiect") << QByteArray("{'anpr': 'da'}") << QStringList();
        // The code alone proves there is a make that has no name yet. Once a make is sent, as in
        // the next row, the code no longer appears.
        QTest::newRow("doar codul marcii") << QByteArray("{'anpr': {'marca_cod': ' X9 '}}") << QStringList {"Marcă=necunoscută încă"};
        QTest::newRow("marca fara model")
            << QByteArray("{'anpr': {'marca': ' Dacia ', 'an_model': 2021, 'marca_cod': 'X9'}}") << QStringList {"Marcă / model=Dacia 2021"};
        QTest::newRow("model fara marca") << QByteArray("{'anpr': {'model': 'Logan', 'submarca': ' '}}")
                                          << QStringList {"Marcă / model=Logan"};
        // A blank estimate counts as not sent, so the camera's own speed is shown.
        QTest::newRow("viteza fara estimare") << QByteArray("{'anpr': {'viteza': 72, 'viteza_est': ''}}")
                                              << QStringList {"Viteză=72 km/h"};
        QTest::newRow("viteza cu estimare") << QByteArray("{'anpr': {'viteza': '72', 'viteza_est': 68}}") << QStringList();
        QTest::newRow("zero") << QByteArray("{'anpr': {'viteza': '0', 'banda': ' 0 '}}") << QStringList();
        // The number of people is accepted only as a whole JSON number from 0 up: 2.5, -1 and the
        // text '2' give no row, while 0 does, as the full case below shows.
        QTest::newRow("persoane intregi") << QByteArray("{'ai': {'persoane': 2}}") << QStringList {"Persoane în mașină (AI)=2"};
        QTest::newRow("persoane zecimale") << QByteArray("{'ai': {'persoane': 2.5}}") << QStringList();
        QTest::newRow("persoane text") << QByteArray("{'ai': {'persoane': '2'}}") << QStringList();
        QTest::newRow("persoane negative") << QByteArray("{'ai': {'persoane': -1}}") << QStringList();
        // The expected order of rows is the display order. Make, sub-make, model and year are
        // joined as sent, with no removal of repeats: "Dacia", "Duster", "Duster II" and "2021"
        // give "Dacia Duster Duster II 2021". The year may come as text here and as a number
        // above.
        QTest::newRow("toate")
            << QByteArray("{'anpr': {'marca': 'Dacia', 'submarca': 'Duster', 'model': 'Duster II', 'an_model': '2021',"
                          " 'tip_vehicul': 'suv', 'culoare': 'alb', 'culoare_adancime': 'deschis', 'directie': 'intrare',"
                          " 'viteza': '12', 'banda': 1, 'culoare_placuta': 'alb', 'tara': 'RO', 'incredere': 97},"
                          " 'ai': {'persoane': 0}}")
            << QStringList {"Marcă / model=Dacia Duster Duster II 2021", "Tip=suv", "Culoare=alb, deschis", "Direcție=intrare",
                            "Viteză=12 km/h", "Banda=1", "Culoarea plăcuței=alb", "Țara=RO", "Încredere citire=97%",
                            "Persoane în mașină (AI)=0"};
        QTest::newRow("culoare fara nuanta") << QByteArray("{'anpr': {'culoare': 'roșu', 'culoare_adancime': ''}}")
                                             << QStringList {"Culoare=roșu"};
        // The shade only qualifies a colour; without a colour there is no row.
        QTest::newRow("doar nuanta") << QByteArray("{'anpr': {'culoare_adancime': 'închis'}}") << QStringList();
    }
    void randuriVehicul()
    {
        QFETCH(QByteArray, ev);
        QFETCH(QStringList, randuri);
        QStringList r;
        // A row is flattened to "label=value" so that lists compare as text; the single-quoted
        // input is turned into a JSON object by the fixture helper first.
        for (const vehicul::RandVehicul& x : vehicul::randuriVehicul(*Eveniment::din(jsonCuApostrofuri(ev))))
            r << x.eticheta + u'=' + x.valoare;
        QCOMPARE(r, randuri);
    }

    // Which pictures the block shows and what they fall back to; the make naming's label.
    void pozeSiMarca_data()
    {
        QTest::addColumn<QByteArray>("ev");
        QTest::addColumn<QString>("poze");  // plate and driver: "adresa", "decupaj" or "-"
        QTest::addColumn<QString>("marca"); // the naming button's label, "" when none
        QTest::newRow("nimic") << QByteArray("{'foto': 'http://h/f.jpg', 'anpr': {}}") << "- -" << "";
        // An address and a crop can be given together: the address is the picture to show and the
        // crop of the event's photo is what it falls back to.
        QTest::newRow("adresa cu decupaj")
            << QByteArray("{'foto': 'http://h/f.jpg', 'anpr': {'foto_placuta': ' http://h/p.jpg', 'placuta_rect': {'x': 0.1}}}")
            << "adresa+decupaj -" << "";
        // A crop needs the event's own photo to be cut from, so without "foto" the rectangles are
        // ignored.
        QTest::newRow("decupaj fara poza") << QByteArray("{'anpr': {'placuta_rect': {}, 'sofer_rect': {}}}") << "- -" << "";
        QTest::newRow("decupaj care nu e harta")
            << QByteArray("{'foto': 'http://h/f.jpg', 'anpr': {'placuta_rect': [1], 'sofer_rect': 'x'}}") << "- -" << "";
        // A rectangle only has to be an object to count; an empty one is accepted, while the list
        // and the text in the row above are not.
        QTest::newRow("sofer aproximat") << QByteArray("{'foto': 'http://h/f.jpg', 'anpr': {'sofer_rect': {}}}")
                                         << "- decupaj" << "";
        QTest::newRow("sofer din adresa") << QByteArray("{'anpr': {'foto_sofer': 'http://h/s.jpg', 'sofer_rect': {}}}")
                                          << "- adresa" << "";
        // The code is trimmed for the label, and a numeric code is written as text in the next
        // row. Whether a make is already known picks between the two wordings.
        QTest::newRow("marca necunoscuta") << QByteArray("{'anpr': {'marca_cod': ' X9', 'poate_denumi': true}}") << "- -"
                                           << "Scrie marca (se aplică tuturor mașinilor cu codul X9)";
        QTest::newRow("marca de corectat") << QByteArray("{'anpr': {'marca_cod': 7, 'marca': 'Ford', 'poate_denumi': true}}")
                                           << "- -" << "Corectează marca (cod 7)";
        // The right to name a make must be a real true. The text 'true' gives no button, nor does
        // a blank code in the row below.
        QTest::newRow("fara drept") << QByteArray("{'anpr': {'marca_cod': 'X9', 'poate_denumi': 'true'}}") << "- -" << "";
        QTest::newRow("fara cod") << QByteArray("{'anpr': {'marca_cod': ' ', 'poate_denumi': true}}") << "- -" << "";
    }
    void pozeSiMarca()
    {
        QFETCH(QByteArray, ev);
        QFETCH(QString, poze);
        QFETCH(QString, marca);
        const EvenimentPtr e = Eveniment::din(jsonCuApostrofuri(ev));
        const vehicul::PozeVehicul p = vehicul::pozeVehicul(*e);
        // Names what one picture has: an address, a crop, both joined with "+", or "-" for
        // neither. It tests whether the optional is set, not what is in it, since an empty
        // rectangle counts.
        const auto fel = [](const QString& adresa, const std::optional<QJsonObject>& cutie) {
            QStringList f;
            if (!adresa.isEmpty())
                f << QStringLiteral("adresa");
            if (cutie)
                f << QStringLiteral("decupaj");
            return f.isEmpty() ? QStringLiteral("-") : f.join(u'+');
        };
        QCOMPARE(fel(p.fotoPlacuta, p.cutiePlacuta) + u' ' + fel(p.fotoSofer, p.cutieSofer), poze);
        // The picture block is shown exactly when the plate or the driver has something to show.
        QCOMPARE(p.arata(), poze != u"- -");
        if (!p.fotoPlacuta.isEmpty())
            QCOMPARE(p.fotoPlacuta, QStringLiteral(" http://h/p.jpg")); // an address is kept as sent
        const std::optional<vehicul::ButonMarca> b = vehicul::butonMarca(*e);
        QCOMPARE(b ? b->eticheta : QString(), marca);
    }

    void icon_data()
    {
        QTest::addColumn<QString>("categorie");
        QTest::addColumn<QString>("tinta");
        // The icon travels through the test table as an int, and is cast back the same way in the
        // comparison.
        QTest::addColumn<int>("icon");
        using I = IconEveniment;
        // Category and target can disagree, so these rows fix the priority: a person in either
        // field beats a vehicle in either field, and a vehicle beats the kind of event, such as a
        // line crossing.
        QTest::newRow("tinta persoana bate categoria vehicul") << "vehicul" << "persoana" << int(I::Persoana);
        QTest::newRow("categoria persoana bate tinta vehicul") << "persoana" << "vehicul" << int(I::Persoana);
        QTest::newRow("tinta vehicul bate linia") << "linie" << "vehicul" << int(I::Vehicul);
        QTest::newRow("categoria vehicul") << "vehicul" << "" << int(I::Vehicul);
        QTest::newRow("linie") << "linie" << "" << int(I::Linie);
        // A target that is neither person nor vehicle changes nothing; the category decides, and
        // "intruziune" shares its icon with "zona".
        QTest::newRow("intruziune") << "intruziune" << "animal" << int(I::Zona);
        QTest::newRow("zona") << "zona" << "" << int(I::Zona);
        QTest::newRow("intrare") << "intrare" << "" << int(I::Intrare);
        QTest::newRow("iesire") << "iesire" << "" << int(I::Iesire);
        QTest::newRow("sabotaj") << "sabotaj" << "" << int(I::Sabotaj);
        QTest::newRow("apel") << "apel" << "" << int(I::Apel);
        QTest::newRow("acces") << "acces" << "" << int(I::Acces);
        QTest::newRow("sistem") << "sistem" << "" << int(I::Sistem);
        QTest::newRow("intrare_alarma") << "intrare_alarma" << "" << int(I::IntrareAlarma);
        // Whatever matches no rule falls to the motion icon, including an empty event and a code
        // with another letter case.
        QTest::newRow("altceva") << "miscare" << "" << int(I::Miscare);
        QTest::newRow("majuscule nu se potrivesc") << "Persoana" << "" << int(I::Miscare);
        QTest::newRow("gol") << "" << "" << int(I::Miscare);
    }
    void icon()
    {
        QFETCH(QString, categorie);
        QFETCH(QString, tinta);
        QFETCH(int, icon);
        QCOMPARE(int(iconEveniment(categorie, tinta)), icon);
    }
};

// Starts a QCoreApplication without any GUI, which is enough for QProcess and signals; QColor is a
// plain value and needs no application.
QTEST_GUILESS_MAIN(TestEveniment)
#include "test_eveniment.moc"
