// The access terminals' core, against the scripted backend and its request log:
// - every sub-command's body holds exactly `act`, `dispozitiv`, `echipament`, `actiune` and the
//   sub-command's own keys, `id` as text whatever type it came as;
// - `_json` of the reply's `mesaj` (a list, a map, a sentence, a number, missing, not text);
//   `_numeP` and `idPersoana`;
// - the door rows: alerts on the mode, the reader and the tamper; a `mesaj` that is not a map;
// - the people list: `gata`, missing and wrong lists, elements that are not maps, the subtitles;
// - the weekly access schedule: "HH:MM" read into a time, a stored schedule read (the first
//   interval of a day, the days holding more named), checked and written back;
// - the terminal's deadline: a fingerprint answered later than the backend's usual deadline
//   succeeds, one past the terminal's deadline fails with the terminal's text (deadlines
//   shortened ten times, in proportion), while an ordinary sub-command keeps the usual one;
// - the withdrawal on every terminal: the body's keys in order, the reply's lists (missing,
//   foreign elements, a wrong shape), the texts of its page (short date, confirmation, checks,
//   filter, rows, journal) and the chosen persons kept across a reply;
// - the attendance data: the shapes refused (and reported once), the group kept or the first
//   chosen, the plan gate, the employee rows; the terminals' rows and the group's parameters;
// - one employee: which methods a group's terminals take (none, capabilities unknown, only
//   cards), the editor's starting values (today for a new one, a stored program with days
//   missing or not lists kept free), the program's edits (the picker's start, at most four
//   intervals, "Ca luni" copies), the cards typed (cleaned, refused empty or listed), the card
//   readers and what a read card does, the sync lines (a terminal's name or its identifier), the stored face (Base64
//   read, refused when it is not Base64, not text or too long), the employee of a terminal
//   person (the first group holding the terminal decides);
// - the attendance report: durations (`hm`) and Romanian days (`_ziRo`), the request's keys
//   (the whole account, a group, an employee), the shapes refused, the employee cards' figures
//   ("Azi" from the first day or from the totals), the days shown newest first, the day's and
//   the pass's texts, and only https photo addresses handed on;
// - the report's CSV file (HOME and its user-dirs.dirs in a temporary folder): the request's
//   keys, the saved bytes equal to those sent (a byte order mark, CRLF, a quoted comma,
//   diacritics) and read back by Python's csv module, the names made of `fisier`, a taken name
//   (a file, a link to a file elsewhere) never replaced, the failures (invalid Base64, a refusal,
//   a plain file where Downloads should be) leaving no file behind;
// - an access event's action: the terminal named by the camera, "Pune nume" for a granted,
//   unnamed person, enrolment for a refused face with a photo and a whole-number `id`.
#include "backend_folosit.h"
#include "json_apostrof.h"
#include "sarcina_test.h"

#include "nucleu/acces/angajat_pontaj.h"
#include "nucleu/acces/actiuni_eveniment.h"
#include "nucleu/acces/comenzi_acces.h"
#include "nucleu/acces/csv_pontaj.h"
#include "nucleu/acces/persoane_terminal.h"
#include "nucleu/acces/pontaj.h"
#include "nucleu/acces/program_acces.h"
#include "nucleu/acces/raport_pontaj.h"
#include "nucleu/acces/revocare.h"
#include "nucleu/acces/terminale_pontaj.h"
#include "nucleu/acces/usa_terminal.h"
#include "nucleu/api.h"
#include "nucleu/raport.h"

#include <QJsonArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// Gives the field names in sorted order, so two bodies can be compared by which keys they hold
// whatever order they were written in. The order of sending is checked separately, on the
// request's raw text.
QStringList chei(const QJsonObject& o)
{
    QStringList k = o.keys();
    std::sort(k.begin(), k.end());
    return k;
}
} // namespace

namespace {
// A HOME of its own whose Downloads is `Descarcari` and Documents `Documente`.
struct AcasaCsv {
    // Removed with its contents when the object goes. Members are destroyed after the destructor's
    // body, so HOME is already back to its old value by the time the folder disappears.
    QTemporaryDir dir;
    // Taken before the constructor's body changes the environment. `qgetenv` gives an empty array
    // both for an unset variable and for an empty one, which is why the destructor treats an empty
    // `config` as unset.
    QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
    // Points this process at a temporary home. Neither `Descarcari` nor `Documente` is created
    // here, only named in the configuration: `csvSalvat` therefore also covers a Downloads folder
    // that does not exist yet, and `csvDocumente` is free to put a plain file at that path.
    AcasaCsv()
    {
        // Opening a file does not create its parent folders, so `.config` has to exist before
        // `user-dirs.dirs` is opened for writing.
        QDir(dir.path()).mkpath(u".config"_s);
        QFile f(dir.filePath(u".config/user-dirs.dirs"_s));
        f.open(QIODevice::WriteOnly);
        // `$HOME` is written literally; whoever reads this format puts the home folder in its
        // place. That is the temporary folder once HOME is set below, so Downloads resolves to the
        // same path `descarcari()` gives.
        f.write("XDG_DOWNLOAD_DIR=\"$HOME/Descarcari\"\nXDG_DOCUMENTS_DIR=\"$HOME/Documente\"\n");
        f.close();
        qputenv("HOME", QFile::encodeName(dir.path()));
        // Needed besides HOME: when XDG_CONFIG_HOME is set it wins over `$HOME/.config`, so a
        // value inherited from the session would lead to the user's own `user-dirs.dirs` and the
        // files would land in the real Downloads folder.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(u".config"_s)));
    }
    // The environment belongs to the whole process, so both variables go back to their saved
    // values here. As the object lives on the test's stack, this also happens when a failed
    // QCOMPARE returns early, and the next test does not inherit a deleted home.
    ~AcasaCsv()
    {
        qputenv("HOME", home);
        // A variable that was not set must end up unset again, not set to an empty text.
        if (config.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", config);
    }
    // Gives the path and creates nothing, so a test can compare against it, list it or occupy it
    // with a file of its own.
    QString descarcari() const { return dir.filePath(u"Descarcari"_s); }
    // Every name in the folder, hidden ones included.
    static QStringList nume(const QString& dosar)
    {
        // Hidden and System entries are included so a leftover temporary file or a dangling link
        // would show up in the comparison. A folder that does not exist gives an empty list, the
        // same as an empty folder. The names come sorted: "r (1).csv" stands before "r.csv",
        // because a space sorts before a dot.
        return QDir(dosar).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
};
// A small CSV holding what an export can easily damage: a byte order mark, a quoted comma, CRLF
// line ends, diacritics and a field that looks like a formula. `csvSalvat` expects these bytes on
// disk unchanged, so nothing here may be normalised.
QByteArray fixturaCsv()
{
    // The mark is added as raw bytes because `QString::fromUtf8` drops a leading one. Keeping it
    // in a literal of its own also matters to the compiler: followed directly by "Angajat", the
    // escape `\xBF` would take the A as another hexadecimal digit.
    return QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("Angajat,Zi,Notă\r\n\"Popescu, Andrei\",2025-03-04,Intrare târzie\r\n"
                                                          "Ștefan Ion,2025-03-05,=1+2\r\n").toUtf8();
}

} // namespace

// Qt Test finds the private slots by name: `x_data` fills a table, then `x` runs once for each row
// of it. The rows share one scripted backend, so a test first scripts the reply, then waits for
// the request with `asteaptaSarcina`, and last reads the logged request. `init` and `cleanup` run
// around each row, which keeps rows independent of their order.
class TestAcces : public QObject {
    Q_OBJECT
    BackendTest m_b;

private Q_SLOTS:
    // The backend is started once for the whole class. If this fails, Qt Test runs none of the
    // test functions, so they can count on it being up.
    void initTestCase() { QVERIFY(pornesteBackendulEcranelor(m_b)); }
    // Clears what an earlier row scripted and logged. Checks such as `jurnal.size() == 1` and
    // `corpuri(...).at(0)` depend on it: with an older request still in the log they would look at
    // the wrong body.
    void init() { QVERIFY(m_b.goleste()); }
    // Runs after each row, including one that failed halfway, so the shortened deadlines set in
    // `termen` cannot reach a later test. Both settings are process-wide and have to be put back
    // together.
    void cleanup()
    {
        Api::seteazaTermen(20s);
        acces::seteazaTermenTerminal(0ms);
    }

    // The number in `fel` picks the builder called in `subcomenzi`, so a new row needs a matching
    // case there. The last column lists the exact own keys: a key that is missing from the body or
    // extra in it fails the row.
    void subcomenzi_data()
    {
        QTest::addColumn<int>("fel");
        QTest::addColumn<QString>("actiune");
        QTest::addColumn<QJsonObject>("proprii"); // the keys besides echipament and actiune
        // Day "0" is Monday. The map goes to the terminal as it is given here, with "24:00" as the
        // end of the day.
        const QJsonObject program {{"0", j("[['08:00','24:00']]")}};
        QTest::newRow("persoane") << 0 << "acs_persoane" << QJsonObject {};
        QTest::newRow("stare") << 1 << "acs_stare" << QJsonObject {};
        // This row and the next send the same `acs_adauga` and differ in the source of the face: a
        // photo as Base64 text, or the number of an event. A name not given is still sent, as an
        // empty text.
        QTest::newRow("adauga poza") << 2 << "acs_adauga" << QJsonObject {{"poza_b64", "QUJD"}, {"nume", ""}};
        QTest::newRow("adauga eveniment") << 3 << "acs_adauga" << QJsonObject {{"ev_id", 9001}, {"nume", "Ana"}};
        QTest::newRow("nume") << 4 << "acs_nume" << QJsonObject {{"id", "7"}, {"nume", "Ion Pop"}};
        QTest::newRow("sterge") << 5 << "acs_sterge" << QJsonObject {{"id", "7"}};
        QTest::newRow("amprenta") << 6 << "acs_amprenta" << QJsonObject {{"id", "7"}};
        QTest::newRow("carduri") << 7 << "acs_carduri" << QJsonObject {{"id", "7"}};
        // The card number is left empty and the key still has to be in the body, holding "". The
        // empty PIN below follows the same rule.
        QTest::newRow("card adauga") << 8 << "acs_card_adauga" << QJsonObject {{"id", "7"}, {"card", ""}};
        // Removing a card is the one row about a person's data that carries no `id`: the card's
        // number alone says what to remove.
        QTest::newRow("card sterge") << 9 << "acs_card_sterge" << QJsonObject {{"card", "12345678"}};
        QTest::newRow("pin gol") << 10 << "acs_pin" << QJsonObject {{"id", "7"}, {"pin", ""}};
        QTest::newRow("program citeste") << 11 << "acs_program_citeste" << QJsonObject {{"id", "7"}};
        QTest::newRow("program") << 12 << "acs_program" << QJsonObject {{"id", "7"}, {"program", program}};
        // A default `QJsonValue` is null. The key `program` must be sent holding null, which is
        // also what `programJson` writes for a schedule set to any time; leaving the key out would
        // fail the comparison of keys.
        QTest::newRow("program oricand") << 13 << "acs_program" << QJsonObject {{"id", "7"}, {"program", QJsonValue()}};
    }
    void subcomenzi()
    {
        QFETCH(int, fel);
        QFETCH(QString, actiune);
        // `QJsonValue` keeps numbers and texts apart, so the comparison with "7" below fails if
        // the number 7 reaches the body unconverted.
        QFETCH(QJsonObject, proprii);
        // The id arrives as a number from the list: it goes out as text.
        const QString id = acces::idPersoana(QJsonObject {{"id", 7}});
        // A lambda called on the spot lets `c` stay const although its value comes from a switch.
        // The `default` branch serves row 13, the schedule sent as null.
        const acces::SubComanda c = [&] {
            switch (fel) {
            case 0: return acces::persoane();
            case 1: return acces::stare();
            case 2: return acces::adaugaDinPoza(u"QUJD"_s, {});
            case 3: return acces::adaugaDinEveniment(9001, u"Ana"_s);
            case 4: return acces::nume(id, u"Ion Pop"_s);
            case 5: return acces::sterge(id);
            case 6: return acces::amprenta(id);
            case 7: return acces::carduri(id);
            case 8: return acces::cardAdauga(id, {});
            case 9: return acces::cardSterge(u"12345678"_s);
            case 10: return acces::pin(id, {});
            case 11: return acces::programCiteste(id);
            case 12: return acces::program(id, proprii.value("program"));
            default: return acces::program(id, QJsonValue());
            }
        }();
        QCOMPARE(c.actiune, actiune);
        // The reply has to be scripted before the request is sent. Its `mesaj` plays no part in
        // this test, which looks at the request alone.
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"mesaj", "Gata."}})));
        const Iesire<QJsonObject> r = asteaptaSarcina(acces::trimite(u"term-1"_s, c));
        QCOMPARE(r.eroare, QString());
        const QJsonArray jurnal = m_b.jurnal();
        // Exactly one request: a repeated send, or an extra read before the command, fails here.
        QCOMPARE(jurnal.size(), 1);
        const QJsonObject corp = jurnal.at(0).toObject().value("corp").toObject();
        // Starts from the row's own keys and adds the two that go with a sub-command, so the table
        // need not repeat them.
        QJsonObject asteptat = proprii;
        asteptat.insert("echipament", "term-1");
        asteptat.insert("actiune", actiune);
        // `act` and `dispozitiv` are added by name only; the value of `act` is compared below,
        // that of `dispozitiv` is not. Appending breaks the order `chei` made, hence the second
        // sort. For `acs_persoane` the list becomes act, actiune, dispozitiv, echipament.
        QStringList toate = chei(asteptat) << u"act"_s << u"dispozitiv"_s;
        std::sort(toate.begin(), toate.end());
        // Comparing the full lists of names catches extra keys, which the loop over the expected
        // values further down would pass over.
        QCOMPARE(chei(corp), toate);
        QCOMPARE(corp.value("act").toString(), u"comanda"_s);
        for (auto it = asteptat.begin(); it != asteptat.end(); ++it)
            QCOMPARE(corp.value(it.key()), it.value());
        // `echipament` and `actiune` lead the sub-command's keys.
        const QString text = jurnal.at(0).toObject().value("text").toString();
        // The order is read from the raw text because a `QJsonObject` sorts its keys and forgets
        // how they were sent. The quotes are part of the search, so `"nume"` does not match inside
        // `"acs_nume"`. The keys were found present above, so `indexOf` does not give -1 here.
        QVERIFY(text.indexOf("\"echipament\"") < text.indexOf("\"actiune\""));
        for (const QString& k : proprii.keys())
            QVERIFY2(text.indexOf("\"actiune\"") < text.indexOf(u'"' + k + u'"'), qPrintable(k));
    }

    // The payload is JSON carried inside a text. An empty list stays a list while a missing or
    // unreadable `mesaj` gives null, so a caller can tell "nothing there" from "no data". A bare
    // number counts as a value, but "1,2" is refused whole instead of being cut to its first
    // number, and a real array in place of the text is refused too.
    void json_data()
    {
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QJsonValue>("valoare");
        QTest::newRow("listă goală") << QJsonObject {{"mesaj", "[]"}} << QJsonValue(QJsonArray {});
        QTest::newRow("hartă") << QJsonObject {{"mesaj", "{\"a\":1}"}} << QJsonValue(QJsonObject {{"a", 1}});
        QTest::newRow("propoziție") << QJsonObject {{"mesaj", "Ușa e închisă."}} << QJsonValue(QJsonValue::Null);
        QTest::newRow("număr în text") << QJsonObject {{"mesaj", "12"}} << QJsonValue(12);
        QTest::newRow("două valori") << QJsonObject {{"mesaj", "1,2"}} << QJsonValue(QJsonValue::Null);
        QTest::newRow("gol") << QJsonObject {{"mesaj", ""}} << QJsonValue(QJsonValue::Null);
        QTest::newRow("lipsă") << QJsonObject {} << QJsonValue(QJsonValue::Null);
        QTest::newRow("nu e text") << QJsonObject {{"mesaj", QJsonArray {1}}} << QJsonValue(QJsonValue::Null);
        QTest::newRow("neterminat") << QJsonObject {{"mesaj", "{\"a\":"}} << QJsonValue(QJsonValue::Null);
    }
    void json()
    {
        QFETCH(QJsonObject, raspuns);
        // QTEST compares with the row's column of that name, and the types must match exactly. The
        // function's result and the column are both `QJsonValue`.
        QTEST(acces::_json(raspuns), "valoare");
    }

    // An unnamed person is shown by number, "persoana 7", whether `nume` is empty or absent. With
    // no `id` either, the text keeps its trailing space, "persoana ", and the identifier is empty.
    void nume_data()
    {
        QTest::addColumn<QJsonObject>("persoana");
        QTest::addColumn<QString>("nume");
        QTest::addColumn<QString>("id");
        QTest::newRow("fără nume, id 7") << QJsonObject {{"nume", ""}, {"id", 7}} << "persoana 7" << "7";
        QTest::newRow("fără cheie nume") << QJsonObject {{"id", "12"}} << "persoana 12" << "12";
        QTest::newRow("cu nume") << QJsonObject {{"nume", "Ana Pop"}, {"id", 3}} << "Ana Pop" << "3";
        QTest::newRow("id lipsă") << QJsonObject {{"nume", ""}} << "persoana " << "";
    }
    void nume()
    {
        QFETCH(QJsonObject, persoana);
        QTEST(acces::_numeP(persoana), "nume");
        // Checked on the same rows because the fallback name is built on the identifier: the
        // number 7 and the text "12" both have to come out as plain text.
        QTEST(acces::idPersoana(persoana), "id");
    }

    // The rows as "label=value" with "!" for an alert, or the error text.
    void usa_data()
    {
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("randuri");
        // Encodes twice on purpose: the state map is turned into compact JSON text and that text
        // becomes the `mesaj` of the reply, the form in which `citesteStareUsa` has to unpack it.
        const auto stare = [](const char* s) {
            return ok({{"mesaj", QString::fromUtf8(QJsonDocument(j(s).toObject()).toJson(QJsonDocument::Compact))}});
        };
        // Mode code 2 marks the mode with an alert and code 1, in the next row, does not. The lock
        // and contact texts carry no alert in these rows.
        QTest::newRow("mod de atenție") << stare("{'usa':'Blocată','usa_cod':2,'yala':'închisă','contact':'închis','cititor':true}")
                                        << "Mod=Blocată!|Yala=închisă|Contact ușă=închis|Cititor=online";
        // `sabotaj` false gives no row at all, so the tamper line appears only when there is
        // something to report.
        QTest::newRow("mod normal") << stare("{'usa':'Normal','usa_cod':1,'yala':'închisă','contact':'închis','cititor':true,'sabotaj':false}")
                                    << "Mod=Normal|Yala=închisă|Contact ușă=închis|Cititor=online";
        // A reader the terminal does not mention is shown as offline with an alert, not left out.
        QTest::newRow("cititor lipsă") << stare("{'usa':'Normal','usa_cod':1,'yala':'deschisă','contact':'deschis'}")
                                       << "Mod=Normal|Yala=deschisă|Contact ușă=deschis|Cititor=offline!";
        // The text 'true' is not the boolean true, so the reader counts as offline here. The
        // missing `usa_cod` does not raise an alert on the mode.
        QTest::newRow("cititor text") << stare("{'usa':'Normal','yala':'a','contact':'b','cititor':'true'}")
                                      << "Mod=Normal|Yala=a|Contact ușă=b|Cititor=offline!";
        QTest::newRow("sabotaj") << stare("{'usa':'Normal','yala':'a','contact':'b','cititor':true,'sabotaj':true}")
                                 << "Mod=Normal|Yala=a|Contact ușă=b|Cititor=online|Sabotaj=carcasă deschisă!";
        // Missing texts become a dash, so the four basic rows keep their places even when the map
        // holds almost nothing.
        QTest::newRow("texte lipsă") << stare("{'cititor':true}") << "Mod=—|Yala=—|Contact ușă=—|Cititor=online";
        // A `mesaj` that holds a list, a sentence or nothing gives no state and also no error: the
        // request itself succeeded, so `usa` expects an empty `r.eroare` for these rows too.
        QTest::newRow("mesaj listă") << ok({{"mesaj", "[1]"}}) << "nimic";
        QTest::newRow("mesaj propoziție") << ok({{"mesaj", "Terminalul e ocupat."}}) << "nimic";
        QTest::newRow("fără mesaj") << ok({}) << "nimic";
    }
    void usa()
    {
        QFETCH(QJsonObject, raspuns);
        // The sub-commands share the act `comanda`, so the scripted reply is tied to the `actiune`
        // this read is expected to send.
        QVERIFY(m_b.raspunde("comanda", 200, raspuns, {{"chei", QJsonObject {{"actiune", "acs_stare"}}}}));
        const Iesire<std::optional<QJsonObject>> r = asteaptaSarcina(acces::citesteStareUsa(u"term-1"_s));
        QCOMPARE(r.eroare, QString());
        // Stands for an empty optional. It is set before the check, so "no state" and "a state
        // with no rows" (an empty text) remain different results.
        QString text = u"nimic"_s;
        if (r.valoare) {
            QStringList l;
            for (const acces::RandUsa& rand : acces::randuriUsa(*r.valoare))
                l << rand.eticheta + u'=' + rand.valoare + (rand.alerta ? u"!"_s : QString());
            text = l.join(u'|');
        }
        QTEST(text, "randuri");
    }

    // The list as "subtitle" lines, the `gata` flag, or the error.
    void persoane_data()
    {
        // The result column begins with "gata" or "lent" for the flag and goes on with one
        // subtitle per person; for a failure it holds the error text alone.
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("rezultat");
        // The second person has no name and the third has its `id` as text, yet both get a normal
        // "nr." in the subtitle. A count of zero or a missing one leaves its part out: two
        // fingerprints read "amprentă" with no number, while cards are counted, "1 card" and "3
        // carduri".
        const QJsonValue trei = j("[{'id':1,'nume':'Ana','fete':1,'amprente':2,'carduri':0},"
                                  "{'id':4,'nume':'','carduri':1},{'id':'5','nume':'Dan','carduri':3}]");
        // The list is complete unless the reply says `gata` false. The row without a list, further
        // down, has no flag and still counts as complete.
        QTest::newRow("trei, gata fals") << 200 << ok({{"persoane", trei}, {"gata", false}})
                                         << "lent|nr. 1 · față · amprentă|nr. 4 · 1 card|nr. 5 · 3 carduri";
        QTest::newRow("trei, gata") << 200 << ok({{"persoane", trei}, {"gata", true}})
                                    << "gata|nr. 1 · față · amprentă|nr. 4 · 1 card|nr. 5 · 3 carduri";
        QTest::newRow("fără listă") << 200 << ok({}) << "gata";
        // Elements that are not maps are dropped and the rest of the list is kept. The text '1' in
        // `fete` does not count as a face, so only "nr. 2" remains.
        QTest::newRow("elemente străine") << 200 << ok({{"persoane", j("[3,'x',null,{'id':2,'fete':'1'}]")}}) << "gata|nr. 2";
        // A map where the list should be is an error, unlike a missing list, which is simply an
        // empty one. Mixing the two up would show an empty terminal when in fact the reply was
        // broken.
        QTest::newRow("listă greșită") << 200 << ok({{"persoane", j("{'id':2}")}})
                                       << "Am primit un răspuns neașteptat de la server. Încearcă din nou.";
        // The backend's own sentence reaches the user unchanged, whatever the status code.
        QTest::newRow("refuz") << 409 << QJsonObject {{"ok", false}, {"eroare", "Terminalul e offline."}} << "Terminalul e offline.";
    }
    void persoane()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, raspuns);
        QVERIFY(m_b.raspunde("comanda", status, raspuns, {{"chei", QJsonObject {{"actiune", "acs_persoane"}}}}));
        const Iesire<acces::ListaPersoane> r = asteaptaSarcina(acces::citestePersoane(u"term-1"_s));
        QString text = r.eroare;
        if (text.isEmpty()) {
            QStringList l {r.valoare.gata ? u"gata"_s : u"lent"_s};
            for (const QJsonObject& p : r.valoare.persoane)
                l << acces::subtitluLista(p);
            text = l.join(u'|');
        }
        QTEST(text, "rezultat");
    }

    // The three subtitles on one person's sheet. A missing count is read as zero and turns the
    // fingerprint and card lines into an instruction; from one card on, the card line is a count
    // with its own singular, "1 card" against "3 carduri".
    void foaie_data()
    {
        QTest::addColumn<QJsonObject>("p");
        QTest::addColumn<QString>("fata");
        QTest::addColumn<QString>("amprenta");
        QTest::addColumn<QString>("carduri");
        QTest::newRow("nimic") << QJsonObject {{"id", 1}} << "neînregistrată" << "pune degetul pe senzorul terminalului"
                               << "apropie cardul de terminal ca să-l adaugi";
        QTest::newRow("față, 2 amprente, 1 card") << QJsonObject {{"id", 1}, {"fete", 1}, {"amprente", 2}, {"carduri", 1}}
                                                  << "înregistrată pe terminal" << "2 înregistrate · adaugă încă una" << "1 card";
        QTest::newRow("3 carduri") << QJsonObject {{"id", 1}, {"carduri", 3}} << "neînregistrată"
                                   << "pune degetul pe senzorul terminalului" << "3 carduri";
    }
    void foaie()
    {
        QFETCH(QJsonObject, p);
        QTEST(acces::subtitluFata(p), "fata");
        QTEST(acces::subtitluAmprenta(p), "amprenta");
        QTEST(acces::subtitluCarduri(p), "carduri");
    }


    // `QTime` has no 24:00, so an hour past the day is held at 23:59, as in "24:00" and "25:30". A
    // bad hour or minute becomes 0 on its own and the other part is kept: "ab:15" is 00:15 and
    // "09:75" is 09:00, not 09:59.
    void ora_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("ora");
        QTest::newRow("08:00") << "08:00" << QTime(8, 0);
        QTest::newRow("24:00") << "24:00" << QTime(23, 59);
        QTest::newRow("25:30") << "25:30" << QTime(23, 59);
        QTest::newRow("7") << "7" << QTime(7, 0);
        QTest::newRow("7:xx") << "7:xx" << QTime(7, 0);
        QTest::newRow("gol") << "" << QTime(0, 0);
        QTest::newRow("ab:15") << "ab:15" << QTime(0, 15);
        QTest::newRow("09:75") << "09:75" << QTime(9, 0);
    }
    void ora()
    {
        QFETCH(QString, text);
        QTEST(acces::_t(text), "ora");
    }

    // A stored schedule read and written back unchanged: the days shown ("Luni 08:00–24:00",
    // "-" for no access, "*" for any time), the days named for several intervals, and the
    // `program` written.
    void program_data()
    {
        QTest::addColumn<QJsonValue>("decodat");
        QTest::addColumn<QString>("zile");
        QTest::addColumn<QList<int>>("maiMulte");
        QTest::addColumn<QJsonValue>("scris");
        // Monday's end is read as 23:59 and has to be written back as "24:00". If the two
        // conversions stopped matching, each save would cut the last minute of the day off the
        // terminal's schedule.
        QTest::newRow("luni până la capăt") << j("{'program':{'0':[['08:00','24:00']],'1':[],'2':[],'3':[],'4':[],'5':[],'6':[]}}")
                                            << "08:00–24:00|-|-|-|-|-|-" << QList<int> {}
                                            << j("{'0':[['08:00','24:00']],'1':[],'2':[],'3':[],'4':[],'5':[],'6':[]}");
        // Hours are normalised on the way through: "7" becomes "07:00" and "25:30" becomes
        // "24:00". Day 3 holds two intervals, so its first is kept, its number goes into the list
        // of days to name, and only 09:15–12:00 is written back. The days left out of the map come
        // out as empty lists.
        QTest::newRow("chei lipsă, ore ciudate") << j("{'program':{'1':[['7','25:30']],'3':[['09:15','12:00'],['13:00','17:00']]}}")
                                                 << "-|07:00–24:00|-|09:15–12:00|-|-|-" << QList<int> {3}
                                                 << j("{'0':[],'1':[['07:00','24:00']],'2':[],'3':[['09:15','12:00']],'4':[],'5':[],'6':[]}");
        // Without a usable map the schedule means any time, and is written back as null. A
        // `program` that is a list and a reply that is no map at all, in the next rows, end up the
        // same way.
        QTest::newRow("fără program") << j("{'program':null}") << "*" << QList<int> {} << QJsonValue(QJsonValue::Null);
        QTest::newRow("program listă") << j("{'program':[]}") << "*" << QList<int> {} << QJsonValue(QJsonValue::Null);
        QTest::newRow("nu e hartă") << QJsonValue(QJsonValue::Null) << "*" << QList<int> {} << QJsonValue(QJsonValue::Null);
    }
    void program()
    {
        QFETCH(QJsonValue, decodat);
        const acces::ProgramAcces p = acces::programDin(decodat);
        QStringList zile;
        // With `oricand` set the week's days have no meaning, so they are not listed and "*"
        // stands for them.
        if (p.oricand)
            zile << u"*"_s;
        else
            for (const acces::ZiAcces& z : p.zile)
                zile << (z.activ ? acces::textOra(z.inceput, false) + u'–' + acces::textOra(z.sfarsit, true) : u"-"_s);
        // The second argument of `textOra` marks the end of an interval: for the end, 23:59 is
        // printed as "24:00", while the start is printed as it is.
        QTEST(zile.join(u'|'), "zile");
        QTEST(p.zileCuMaiMulte, "maiMulte");
        QTEST(acces::programJson(p), "scris");
        // A schedule just read must pass the check unedited; otherwise a user could not save a
        // person whose stored hours are odd but already normalised.
        QVERIFY(!acces::valideaza(p));
    }

    // `zi` counts from Monday as 0, and -1 leaves the whole week without access. The start must
    // come strictly before the end, so 09:00 to 09:00 is refused, while an end of 23:59 is
    // accepted. The message names the day, which is why two different days are tried.
    void validare_data()
    {
        QTest::addColumn<int>("zi");
        QTest::addColumn<QTime>("inceput");
        QTest::addColumn<QTime>("sfarsit");
        QTest::addColumn<QString>("eroare");
        QTest::newRow("marți invers") << 1 << QTime(17, 0) << QTime(8, 0)
                                      << "Marți: ora de început trebuie să fie înainte de cea de sfârșit.";
        QTest::newRow("egale") << 4 << QTime(9, 0) << QTime(9, 0) << "Vineri: ora de început trebuie să fie înainte de cea de sfârșit.";
        QTest::newRow("până la 23:59") << 0 << QTime(8, 0) << QTime(23, 59) << "";
        QTest::newRow("nicio zi") << -1 << QTime() << QTime() << "Alege cel puțin o zi sau „Oricând”.";
    }
    void validare()
    {
        QFETCH(int, zi);
        QFETCH(QTime, inceput);
        QFETCH(QTime, sfarsit);
        acces::ProgramAcces p;
        // A new schedule may come with days already switched on, so the loop below turns them all
        // off and the row's own day is the single one under test.
        p.oricand = false;
        for (acces::ZiAcces& z : p.zile)
            z.activ = false;
        if (zi >= 0)
            p.zile[size_t(zi)] = {true, inceput, sfarsit};
        // The check gives an optional text; no value means the schedule can be saved and is
        // compared as an empty text.
        QTEST(acces::valideaza(p).value_or(QString()), "eroare");
        // "Oricând" saves whatever the rows hold.
        p.oricand = true;
        // Once any time is chosen, even the reversed hours of the first row pass the check, and
        // `programJson` writes null instead of the week.
        QVERIFY(!acces::valideaza(p));
        QCOMPARE(acces::programJson(p), QJsonValue(QJsonValue::Null));
    }

    // Deadlines ten times shorter: the backend's 2.5 s, the terminal's 4 s. A fingerprint
    // answered after 3 s (30 s) arrives; one never answered fails with the terminal's text
    // after 4 s; an ordinary read answered after 3 s has already failed with the usual text.
    void termen_data()
    {
        // The three commands that wait for a person at the terminal, a finger, a card or a face,
        // get the long deadline, and the plain list read does not. The scripted sentence is the
        // same in each row, so "Amprentă salvată." simply means the reply arrived.
        QTest::addColumn<QString>("actiune");
        QTest::addColumn<QString>("mod");
        QTest::addColumn<QString>("rezultat");
        QTest::newRow("amprentă după 30 s") << "acs_amprenta" << "raspunde" << "Amprentă salvată.";
        QTest::newRow("card după 30 s") << "acs_card_adauga" << "raspunde" << "Amprentă salvată.";
        QTest::newRow("față învățată după 30 s") << "acs_adauga" << "raspunde" << "Amprentă salvată.";
        QTest::newRow("amprentă fără răspuns") << "acs_amprenta" << "taci" << acces::textTerminalLent;
        QTest::newRow("listă după 30 s") << "acs_persoane" << "raspunde" << Api::textSlaba;
    }
    void termen()
    {
        QFETCH(QString, actiune);
        QFETCH(QString, mod);
        // The scripted delay of 3 s lies between the two deadlines, 2.5 s and 4 s, so the outcome
        // shows which one was in force. A terminal command left on the usual deadline would fail
        // with the ordinary text instead of succeeding.
        Api::seteazaTermen(2500ms);
        acces::seteazaTermenTerminal(4000ms);
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"mesaj", "Amprentă salvată."}}), {{"intarziere", 3}, {"mod", mod}}));
        // Actions not named here fall through to the list read, the one row that has to keep the
        // usual deadline.
        const acces::SubComanda c = actiune == u"acs_amprenta"_s ? acces::amprenta(u"7"_s)
            : actiune == u"acs_card_adauga"_s                    ? acces::cardAdauga(u"7"_s, {})
            : actiune == u"acs_adauga"_s                         ? acces::adaugaDinEveniment(9, {})
                                                                 : acces::persoane();
        const Iesire<QJsonObject> r = asteaptaSarcina(acces::trimite(u"term-1"_s, c));
        // Shows the reply's own sentence on success and the error text on failure, so one column
        // covers both outcomes.
        QTEST(r.eroare.isEmpty() ? acces::mesajSau(r.valoare, {}) : r.eroare, "rezultat");
    }

    // ---- an access event's action ----

    void devDinCamera_data()
    {
        // The terminal's identifier sits between the `isup_` prefix and a `_c` followed by the
        // channel number, which may have several digits. A hyphen in the identifier is refused. So
        // is a trailing newline, which a pattern ending in `$` would let through, since `$` also
        // matches just before a final newline.
        QTest::addColumn<QString>("camera");
        QTest::addColumn<QString>("dispozitiv");
        QTest::newRow("canalul unui terminal") << "isup_ABC123_c1" << "ABC123";
        QTest::newRow("canal din două cifre") << "isup_T9_c12" << "T9";
        QTest::newRow("cratimă") << "isup_ABC-1_c1" << "";
        QTest::newRow("fără canal") << "isup_ABC123" << "";
        QTest::newRow("alt prefix") << "cam_ABC123_c1" << "";
        QTest::newRow("gol") << "" << "";
        QTest::newRow("rând nou la sfârșit") << "isup_ABC123_c1\n" << "";
    }
    void devDinCamera()
    {
        QFETCH(QString, camera);
        QTEST(acces::devDinCamera(camera), "dispozitiv");
    }

    void actiuneEveniment_data()
    {
        using Fel = acces::ActiuneEveniment::Fel;
        // The last two columns are exclusive: naming a person uses the employee number and leaves
        // `evId` at 0, enrolment uses the event and leaves `angajat` empty. For no action both
        // stay empty.
        QTest::addColumn<QJsonObject>("eveniment");
        QTest::addColumn<QString>("camera");
        QTest::addColumn<int>("fel");
        QTest::addColumn<QString>("angajat");
        QTest::addColumn<qint64>("evId");
        // By default the event has a photo and the `id` 41, so a row changes only what it is
        // about. Passing Undefined leaves a key out: `QJsonObject` does not store an undefined
        // value, and the `id` is checked by hand below.
        const auto ev = [](QJsonObject acces, QJsonValue foto = u"https://x/p.jpg"_s, QJsonValue id = 41) {
            QJsonObject e {{"acces", acces}, {"foto", foto}};
            if (!id.isUndefined())
                e.insert(u"id"_s, id);
            return e;
        };
        const QString cam = u"isup_T1_c1"_s;
        // A refused face nobody was recognised for. It is shared by the enrolment rows so that
        // each differs from the accepted one in a single point: the photo, the `id` or the camera.
        const QJsonObject refuzFata {{"rezultat", "refuzat"}, {"mod", "față"}, {"angajat", ""}, {"nume", ""}};
        // A name made of blanks counts as no name, and the employee number 17 comes out as the
        // text "17".
        QTest::newRow("permis, fără nume") << ev({{"rezultat", "ok"}, {"angajat", 17}, {"nume", "   "}}) << cam
                                           << int(Fel::PuneNume) << "17" << qint64(0);
        QTest::newRow("permis, număr text") << ev({{"rezultat", "ok"}, {"angajat", "A7"}}) << cam << int(Fel::PuneNume)
                                            << "A7" << qint64(0);
        QTest::newRow("permis, cu nume") << ev({{"rezultat", "ok"}, {"angajat", 17}, {"nume", "Ana"}}) << cam
                                         << int(Fel::Nimic) << "" << qint64(0);
        // The person passed but has no number on the terminal, so there is nobody a name could be
        // given to.
        QTest::newRow("permis, nerecunoscut") << ev({{"rezultat", "ok"}, {"angajat", ""}, {"nume", ""}}) << cam
                                              << int(Fel::Nimic) << "" << qint64(0);
        QTest::newRow("față refuzată") << ev(refuzFata) << cam << int(Fel::Adauga) << "" << qint64(41);
        QTest::newRow("față refuzată, fără poză") << ev(refuzFata, u""_s) << cam << int(Fel::Nimic) << "" << qint64(0);
        QTest::newRow("față refuzată, poză lipsă") << ev(refuzFata, QJsonValue::Undefined) << cam << int(Fel::Nimic) << ""
                                                   << qint64(0);
        // The photo and `id` are present here as well; the mode alone, a card instead of a face,
        // rules the enrolment out.
        QTest::newRow("card refuzat") << ev({{"rezultat", "refuzat"}, {"mod", "card"}}) << cam << int(Fel::Nimic) << ""
                                      << qint64(0);
        QTest::newRow("fără id") << ev(refuzFata, u"https://x/p.jpg"_s, QJsonValue::Undefined) << cam << int(Fel::Nimic)
                                 << "" << qint64(0);
        // The event's number must be a JSON number without a fraction: the text "41" and, in the
        // next row, 41.5 both leave no action, rather than being converted or rounded to some
        // event.
        QTest::newRow("id text") << ev(refuzFata, u"https://x/p.jpg"_s, u"41"_s) << cam << int(Fel::Nimic) << ""
                                 << qint64(0);
        QTest::newRow("id cu zecimale") << ev(refuzFata, u"https://x/p.jpg"_s, 41.5) << cam << int(Fel::Nimic) << ""
                                        << qint64(0);
        // The camera's name gives no terminal, so there would be nowhere to send the command.
        QTest::newRow("altă cameră") << ev(refuzFata) << u"cam-1"_s << int(Fel::Nimic) << "" << qint64(0);
        QTest::newRow("acces nu e obiect") << QJsonObject {{"acces", "ok"}, {"id", 3}} << cam << int(Fel::Nimic) << ""
                                           << qint64(0);
    }
    void actiuneEveniment()
    {
        QFETCH(QJsonObject, eveniment);
        QFETCH(QString, camera);
        const acces::ActiuneEveniment a = acces::actiuneEveniment(eveniment, camera);
        // The enumerations are compared as int, which test tables can hold and print without
        // registering a type.
        QTEST(int(a.fel), "fel");
        QTEST(a.angajat, "angajat");
        QTEST(a.evId, "evId");
        // The terminal is checked only when there is an action, because it has no use otherwise.
        // "T1" is cut out of the camera name "isup_T1_c1".
        if (a.fel != acces::ActiuneEveniment::Fel::Nimic)
            QCOMPARE(a.echipament, u"T1"_s);
    }

    // ---- withdrawal on every terminal ----

    void revocareCerere_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("rezultat"); // counts and messages, or the error
        // The result joins the sizes of the three lists, terminals, persons and journal, and then
        // the messages in the order received: two terminals, one person, one entry.
        QTest::newRow("toate") << 200
                               << ok({{"terminale", j("[{'nume':'Poartă','online':true},{'nume':'Depozit'}]")},
                                      {"persoane", j("[{'cheie':'a1','nume':'Ana'}]")},
                                      {"jurnal", j("[{'nume':'Ana','ce':'card','stare':'ok'}]")},
                                      {"mesaje", j("['Trimis.','Un terminal e offline.']")}})
                               << "2/1/1|Trimis.|Un terminal e offline.";
        QTest::newRow("liste lipsă") << 200 << ok({}) << "0/0/0";
        // Elements are filtered by kind: persons must be maps and messages must be texts, so one
        // person and "a" survive. The next two rows show the limit of this tolerance, where a
        // value that is not a list at all fails the whole reply.
        QTest::newRow("elemente străine") << 200
                                          << ok({{"persoane", j("[1,'x',null,{'cheie':'b'}]")}, {"mesaje", j("['a',3,null]")}})
                                          << "0/1/0|a";
        QTest::newRow("persoane nu e listă") << 200 << ok({{"persoane", j("{'cheie':'b'}")}})
                                             << "Am primit un răspuns neașteptat de la server. Încearcă din nou.";
        QTest::newRow("mesaje nu e listă") << 200 << ok({{"mesaje", "Gata"}})
                                           << "Am primit un răspuns neașteptat de la server. Încearcă din nou.";
        QTest::newRow("refuz") << 403 << QJsonObject {{"ok", false}, {"eroare", "Nu ai dreptul."}} << "Nu ai dreptul.";
    }
    void revocareCerere()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, raspuns);
        QVERIFY(m_b.raspunde("acs_revocare", status, raspuns));
        // The persons are given as k2, k1 on purpose: a step that sorted them would pass unnoticed
        // with k1, k2.
        const QJsonObject extra {{"persoane", QJsonArray {"k2", "k1"}}, {"motiv", "chiriaș mutat"}, {"ce", "card"}};
        const Iesire<acces::StareRevocare> r = asteaptaSarcina(acces::cereRevocare(u"revoca"_s, extra));
        QString text = r.eroare;
        if (text.isEmpty()) {
            // When there are no messages the joined text is just the three sizes, with no trailing
            // separator.
            QStringList l {u"%1/%2/%3"_s.arg(r.valoare.terminale.size()).arg(r.valoare.persoane.size()).arg(r.valoare.jurnal.size())};
            text = (l + r.valoare.mesaje).join(u'|');
        }
        QTEST(text, "rezultat");
        // `op` first, then the withdrawal's own keys in their order; the persons as ticked.
        const QJsonArray jurnal = m_b.jurnal();
        QCOMPARE(jurnal.size(), 1);
        const QString corp = jurnal.at(0).toObject().value("text").toString();
        // Each pair of neighbours is compared in the raw text. A single `QJsonObject` could not
        // give this order, since it would sort `op` after `ce` and `motiv`; here `op` has to lead
        // the withdrawal's own keys.
        const QStringList ordine {"\"act\"", "\"op\"", "\"ce\"", "\"motiv\"", "\"persoane\""};
        for (int i = 1; i < ordine.size(); ++i)
            QVERIFY2(corp.indexOf(ordine.at(i - 1)) < corp.indexOf(ordine.at(i)), qPrintable(corp));
        // Whole objects are compared, so an unexpected extra key fails. The expected body has no
        // `act`, although the raw text above does contain it.
        QCOMPARE(m_b.corpuri(u"acs_revocare"_s).at(0).toObject(),
                 (QJsonObject {{"op", "revoca"}, {"ce", "card"}, {"motiv", "chiriaș mutat"}, {"persoane", QJsonArray {"k2", "k1"}}}));
    }

    void revocareData_data()
    {
        // The time is cut out as written and not moved to the local zone: "+02:00" and "Z" keep
        // their hour and minute, so 23:59:01Z stays 23:59 of the same day. Whatever is not a full,
        // valid date and time, such as a day alone or month 13, is shown unchanged rather than
        // hidden.
        QTest::addColumn<QString>("creat");
        QTest::addColumn<QString>("text");
        QTest::newRow("T") << "2025-03-07T14:05:00" << "07.03 14:05";
        QTest::newRow("spațiu") << "2025-03-07 14:05:59" << "07.03 14:05";
        QTest::newRow("fără secunde") << "2025-12-31T09:00" << "31.12 09:00";
        QTest::newRow("fracțiuni și zonă") << "2025-03-07T14:05:00.123+02:00" << "07.03 14:05";
        QTest::newRow("Z") << "2025-03-07T23:59:01Z" << "07.03 23:59";
        QTest::newRow("doar ziua") << "2025-03-07" << "2025-03-07";
        QTest::newRow("lună 13") << "2025-13-07 14:05" << "2025-13-07 14:05";
        QTest::newRow("text") << "ieri seară" << "ieri seară";
        QTest::newRow("gol") << "" << "";
    }
    void revocareData()
    {
        QFETCH(QString, creat);
        QTEST(acces::_data(creat), "text");
    }

    void revocareConfirmare_data()
    {
        // The title depends on the kind of withdrawal alone, the text on the kind and the count.
        // One is "1 persoană"; 2, 3 and 11 take "persoane".
        QTest::addColumn<QString>("ce");
        QTest::addColumn<int>("alese");
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<QString>("text");
        QTest::newRow("două carduri") << "card" << 2 << "Doar cardurile?" << "2 persoane. Șterge cardurile persoanei.";
        QTest::newRow("una, tot") << "tot" << 1 << "Șterge persoana?"
                                  << "1 persoană. Persoana se șterge definitiv de pe terminal (față, card, amprentă, PIN).";
        QTest::newRow("suspendă") << "suspenda" << 3 << "Suspendă?" << "3 persoane. Nu mai intră; se poate reactiva.";
        QTest::newRow("reactivează") << "reactiveaza" << 1 << "Reactivează?" << "1 persoană. Intră din nou oricând.";
        QTest::newRow("PIN") << "pin" << 11 << "Doar PIN-ul?" << "11 persoane. Șterge codul PIN.";
    }
    void revocareConfirmare()
    {
        QFETCH(QString, ce);
        QFETCH(int, alese);
        QTEST(acces::titluConfirmare(ce), "titlu");
        QTEST(acces::textConfirmare(ce, alese), "text");
    }

    void revocareVerificare_data()
    {
        // The reason is measured after trimming and needs three characters: "  ab  " is refused
        // although it is six long, and " abc " passes.
        QTest::addColumn<int>("alese");
        QTest::addColumn<QString>("motiv");
        QTest::addColumn<QString>("eroare");
        QTest::newRow("nimeni") << 0 << "chiriaș mutat" << "Bifează cel puțin o persoană.";
        QTest::newRow("două litere") << 1 << "  ab  " << "Scrie motivul (ex. chiriaș mutat).";
        QTest::newRow("trei litere") << 1 << " abc " << "";
        QTest::newRow("gol") << 2 << "" << "Scrie motivul (ex. chiriaș mutat).";
    }
    void revocareVerificare()
    {
        QFETCH(int, alese);
        QFETCH(QString, motiv);
        QTEST(acces::valideazaRevocare(alese, motiv).value_or(QString()), "eroare");
    }

    void revocareFiltru_data()
    {
        // The search is trimmed and ignores case, and blanks alone let everyone through. Numbers
        // match in part, so "12" finds both 120 and 512. The query "popescu 12" finds one person
        // because it is looked for in the name followed by the number, as in "Dan Popescu 120".
        QTest::addColumn<QString>("cautare");
        QTest::addColumn<QStringList>("gasite");
        QTest::newRow("gol") << "  " << QStringList {"a", "b", "c", "d"};
        QTest::newRow("litere mici") << "ioana" << QStringList {"a"};
        QTest::newRow("majuscule și spații") << "  POP " << QStringList {"a", "b"};
        QTest::newRow("număr") << "12" << QStringList {"b", "c"};
        QTest::newRow("nume și număr") << "popescu 12" << QStringList {"b"};
        QTest::newRow("fără nume") << "7" << QStringList {"d"};
        QTest::newRow("nimic") << "zzz" << QStringList {};
    }
    void revocareFiltru()
    {
        QFETCH(QString, cautare);
        // The `nr` values are mixed on purpose, numbers and one text, since the filter has to
        // treat both alike. The last person has no name and can be found by number only.
        const QJsonValue persoane = j("[{'cheie':'a','nume':'IOANA Pop','nr':3},{'cheie':'b','nume':'Dan Popescu','nr':'120'},"
                                      "{'cheie':'c','nume':'Radu','nr':512},{'cheie':'d','nume':'','nr':7}]");
        QStringList gasite;
        for (const QJsonValue& p : persoane.toArray())
            if (acces::treceFiltrul(p.toObject(), cautare))
                gasite << acces::cheiePersoana(p.toObject());
        QTEST(gasite, "gasite");
    }

    void revocareRanduri_data()
    {
        // A part that is false, zero or absent is left out together with its separator, so the
        // second row reads just "Depozit". The title keeps its form without data: "Fără nume · nr.
        // ", with the trailing space.
        QTest::addColumn<QJsonObject>("p");
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<QString>("subtitlu");
        QTest::newRow("toate") << j("{'nume':'Ana','nr':4,'terminal':'Poartă','fata':true,'amprente':2,'carduri':3}").toObject()
                               << "Ana · nr. 4" << "Poartă · față · 2 amprente · 3 carduri";
        QTest::newRow("fără nume") << j("{'nume':'','nr':'17','terminal':'Depozit','fata':false,'amprente':0}").toObject()
                                   << "Fără nume · nr. 17" << "Depozit";
        QTest::newRow("lipsă") << QJsonObject {} << "Fără nume · nr. " << "";
    }
    void revocareRanduri()
    {
        QFETCH(QJsonObject, p);
        QTEST(acces::titluPersoana(p), "titlu");
        QTEST(acces::subtitluPersoana(p), "subtitlu");
    }

    void revocareJurnal_data()
    {
        QTest::addColumn<QJsonObject>("e");
        QTest::addColumn<int>("stare");
        QTest::addColumn<QString>("subtitlu");
        // The entry shared by the first three rows. It carries a `rezultat` each time, so the rows
        // show that this text is displayed for a failed entry and left out for the other states.
        const char* baza = "'nume':'Ana','ce':'tot','creat':'2025-03-07T14:05:00','cine':'admin','motiv':'plecat','rezultat':'offline'";
        const auto cu = [baza](const char* stare) {
            const QByteArray t = QByteArray("{") + baza + ",'stare':'" + stare + "'}";
            return j(t.constData()).toObject();
        };
        QTest::newRow("ok") << cu("ok") << int(acces::StareJurnal::ok) << "07.03 14:05 · admin · plecat";
        QTest::newRow("eroare") << cu("eroare") << int(acces::StareJurnal::eroare) << "07.03 14:05 · admin · plecat · offline";
        // In this table any state that is neither "ok" nor "eroare" is "trimis", and it counts as
        // still waiting.
        QTest::newRow("în lucru") << cu("trimis") << int(acces::StareJurnal::asteapta) << "07.03 14:05 · admin · plecat";
        // A date that cannot be read goes into the subtitle as it came, "azi", in the place where
        // the short date would be.
        QTest::newRow("dată străină") << j("{'nume':'Ana','ce':'pin','creat':'azi','cine':'eu','motiv':'x','stare':'ok'}").toObject()
                                      << int(acces::StareJurnal::ok) << "azi · eu · x";
    }
    void revocareJurnal()
    {
        QFETCH(QJsonObject, e);
        QTEST(int(acces::stareJurnal(e)), "stare");
        QTEST(acces::subtitluJurnal(e), "subtitlu");
    }

    // The ticks keep their order; a person the reply no longer holds is dropped.
    void revocareAlese()
    {
        // The last key is the number 5, and the tick "5" still has to find it.
        const QList<QJsonObject> persoane {j("{'cheie':'c'}").toObject(), j("{'cheie':'a'}").toObject(), j("{'cheie':5}").toObject()};
        // The result follows the order of the ticks, not that of the list: the list holds c, a, 5
        // and the answer is a, 5, c. "gone" has no person left and drops out without disturbing
        // the others.
        QCOMPARE(acces::aleseRamase({"a", "gone", "5", "c"}, persoane), (QStringList {"a", "5", "c"}));
        QCOMPARE(acces::aleseRamase({"gone"}, persoane), QStringList {});
    }

    // ---- attendance data ----

    void pontajForma_data()
    {
        // Absent or null groups simply mean there are none. Deeper down the check is strict: one
        // group that is a number, or one employee that is a list, refuses the whole reply, unlike
        // the terminal's list of people, where foreign elements are skipped.
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("rezultat"); // the groups' ids, or the error
        QTest::newRow("două grupuri") << ok({{"grupuri", j("[{'id':1,'terminale':[{'device_id':'t'}],'angajati':[]},{'id':2}]")}}) << "1,2";
        QTest::newRow("fără grupuri") << ok({}) << "";
        QTest::newRow("grupuri null") << ok({{"grupuri", QJsonValue()}}) << "";
        QTest::newRow("grupuri obiect") << ok({{"grupuri", j("{'id':1}")}}) << "?";
        QTest::newRow("grup număr") << ok({{"grupuri", j("[{'id':1},3]")}}) << "?";
        QTest::newRow("terminale text") << ok({{"grupuri", j("[{'id':1,'terminale':'t'}]")}}) << "?";
        QTest::newRow("angajat listă") << ok({{"grupuri", j("[{'id':1,'angajati':[[1]]}]")}}) << "?";
    }
    void pontajForma()
    {
        QFETCH(QJsonObject, raspuns);
        QFETCH(QString, rezultat);
        // The report queue is shared by the whole process, so it is emptied first. The delay of
        // ten hours keeps a report in the queue for the length of the test, where it can be
        // counted.
        Raport::reseteaza();
        Raport::seteazaIntarziere(10h);
        QVERIFY(m_b.raspunde("pontaj", 200, raspuns));
        // The same reply is read twice because the second failure must not add a second report,
        // while the error has to be given both times.
        for (int i = 0; i < 2; ++i) {
            const Iesire<QJsonObject> r = asteaptaSarcina(acces::citestePontaj());
            if (rezultat == u"?") {
                QCOMPARE(r.eroare, acces::textNeasteptat);
            } else {
                QCOMPARE(r.eroare, QString());
                QStringList id;
                for (const QJsonObject& g : acces::grupuri(r.valoare))
                    id << QString::number(acces::idGrup(g));
                QCOMPARE(id.join(u','), rezultat);
            }
        }
        // A wrong shape is reported once, under "pontaj".
        const QList<QVariantMap> coada = Raport::coada();
        QCOMPARE(coada.size(), rezultat == u"?" ? 1 : 0);
        if (!coada.isEmpty())
            QVERIFY(coada.at(0).value("mesaj").toString().startsWith(u"pontaj: "_s));
        QCOMPARE(m_b.corpuri(u"pontaj"_s).at(0).toObject(), QJsonObject {});
    }

    // A remembered group is kept while it still exists. With 0 or with the vanished 5 the first
    // group, 4, takes its place; with no groups at all the remembered 5 is handed back, so the
    // choice is not lost when a reply has none. A name sent as the number 12 is read as text.
    void pontajGrup()
    {
        const QJsonObject date = ok({{"grupuri", j("[{'id':4,'nume':'Sediu'},{'id':9,'nume':12}]")}});
        QCOMPARE(acces::grupAles(date, 0), 4);
        QCOMPARE(acces::grupAles(date, 9), 9);
        QCOMPARE(acces::grupAles(date, 5), 4);
        QCOMPARE(acces::grupAles(QJsonObject {}, 5), 5);
        QCOMPARE(acces::numeGrup(*acces::grupDupaId(date, 9)), u"12"_s);
        QVERIFY(!acces::grupDupaId(date, 1));
    }

    void pontajPoarta_data()
    {
        // Only a literal false closes the page: a missing flag and the number 0 leave it open. The
        // title is computed either way and falls back to Pro when no plan is named or the plan is
        // null.
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<bool>("poarta");
        QTest::addColumn<QString>("titlu");
        QTest::newRow("fals, fără plan") << j("{'abonament':false}").toObject() << true << "Inclus în abonamentul Pro";
        QTest::newRow("fals, plan null") << j("{'abonament':false,'abonament_necesar':null}").toObject() << true << "Inclus în abonamentul Pro";
        QTest::newRow("Business") << j("{'abonament':false,'abonament_necesar':'Business'}").toObject() << true
                                  << "Inclus în abonamentul Business";
        QTest::newRow("adevărat") << j("{'abonament':true}").toObject() << false << "Inclus în abonamentul Pro";
        QTest::newRow("lipsă") << QJsonObject {} << false << "Inclus în abonamentul Pro";
        QTest::newRow("zero") << j("{'abonament':0}").toObject() << false << "Inclus în abonamentul Pro";
    }
    void pontajPoarta()
    {
        QFETCH(QJsonObject, raspuns);
        QTEST(acces::arePoarta(raspuns), "poarta");
        QTEST(acces::titluPoarta(raspuns), "titlu");
    }

    void pontajAngajat_data()
    {
        QTest::addColumn<QJsonObject>("a");
        QTest::addColumn<QString>("initiala");
        QTest::addColumn<QString>("subtitlu");
        QTest::addColumn<int>("semn"); // 0 check, 1 error, 2 sync
        // Nothing to send, 0 of 0, counts as synchronised. The initial is taken after trimming and
        // made upper case, so ' ana' gives "A".
        QTest::newRow("0 din 0") << j("{'nume':' ana','activ':true,'sincronizat':{'ok':0,'total':0}}").toObject() << "A"
                                 << "activ|fără card, PIN sau față" << 0;
        // Two of two are done, so the sign is the check even though the list still holds errors.
        // The subtitle shows the first error's message, and 'altul' does not appear.
        QTest::newRow("eroare, complet") << j("{'nume':'Dan','functie':'Paznic','activ':true,'fata':true,'carduri':['1'],"
                                              "'sincronizat':{'ok':2,'total':2,'terminale':[{'stare':'ok'},"
                                              "{'stare':'eroare','mesaj':'Poarta: memorie plină'},{'stare':'eroare','mesaj':'altul'}]}}")
                                                .toObject()
                                         << "D" << "Paznic|activ|față · card|Poarta: memorie plină" << 0;
        // The same kind of error with the work unfinished, 1 of 3, gives the error sign. The PIN
        // counts as present for 'setat' here and for 'pe_terminal' in the next row.
        QTest::newRow("eroare, incomplet") << j("{'nume':'Dan','activ':true,'pin':'setat','sincronizat':{'ok':1,'total':3,"
                                                "'terminale':[{'stare':'eroare','mesaj':'offline'}]}}").toObject()
                                           << "D" << "activ|PIN|offline" << 1;
        // An end date takes the place of "activ". With no error and work left, the subtitle shows
        // progress, 1 of 3, and the sign is the one for sending.
        QTest::newRow("se trimite") << j("{'nume':'Eva','activ':true,'valabil_pana':'2025-12-31','pin':'pe_terminal',"
                                         "'sincronizat':{'ok':1,'total':3,'terminale':[{'stare':'trimis'}]}}").toObject()
                                    << "E" << "până la 2025-12-31|PIN|se trimite pe terminale (1 / 3)" << 2;
        // Being inactive wins over the end date. An unknown `pin` text counts as no PIN, an empty
        // card list as no card, and an empty name gives "?".
        QTest::newRow("inactiv") << j("{'nume':'','activ':false,'valabil_pana':'2025-01-01','pin':'altceva','carduri':[],"
                                      "'sincronizat':{'ok':1,'total':1}}").toObject()
                                 << "?" << "inactiv|fără card, PIN sau față" << 0;
        QTest::newRow("fără sincronizat") << j("{'nume':'ștefan','activ':true}").toObject() << "Ș" << "activ|fără card, PIN sau față" << 0;
    }
    void pontajAngajat()
    {
        QFETCH(QJsonObject, a);
        QTEST(acces::initiala(a), "initiala");
        QTEST(acces::subtitluAngajat(a).join(u'|'), "subtitlu");
        // The order of the two questions matters: being complete is asked first, so an old error
        // on a finished employee does not turn the sign red.
        const int semn = acces::sincronizat(a) ? 0 : acces::eroareSincronizare(a) ? 1 : 2;
        QTEST(semn, "semn");
    }

    // ---- attendance terminals and groups ----

    void terminalSubtitlu_data()
    {
        // The text is built in lines: role and place, then the methods the terminal knows, then
        // its state, which is left out when absent. The transport is mentioned for the tunnel and
        // not for `isup`.
        QTest::addColumn<QJsonObject>("t");
        QTest::addColumn<QString>("text");
        QTest::newRow("toate") << j("{'rol':'ambele','loc':'Poarta','transport':'isup','stare':'ok acum',"
                                    "'suporta':{'fata':true,'card':true,'pin':true,'amprenta':true}}").toObject()
                               << "intrare și ieșire · Poarta\nștie: față · card · PIN · amprentă\nok acum";
        QTest::newRow("necitit, tunel") << j("{'rol':'intrare','suporta':null,'transport':'tunel'}").toObject()
                                        << "doar intrare\nștie: se citește la prima conectare · prin tunel";
        // Capabilities that were read but contain nothing true give an empty list after "știe: ".
        // That is different from null in the row above, which means they have not been read yet.
        QTest::newRow("nimic știut") << j("{'rol':'iesire','suporta':{'fata':false}}").toObject() << "doar ieșire\nștie: ";
        // An unknown role gives no words, and the separator before the place stays.
        QTest::newRow("rol străin") << j("{'rol':'poarta','loc':'Rampa','suporta':{'card':true}}").toObject()
                                    << " · Rampa\nștie: card";
    }
    void terminalSubtitlu()
    {
        QFETCH(QJsonObject, t);
        QTEST(acces::subtitluTerminal(t), "text");
    }

    void grupCorp_data()
    {
        // A new group has no `id` key at all. The tolerance must be a whole number, with blanks
        // around it allowed: " 12 " gives 12, while "zece" and "2.5" give 0, so a decimal is not
        // cut down to 2.
        QTest::addColumn<bool>("existent");
        QTest::addColumn<QString>("nume");
        QTest::addColumn<QString>("toleranta");
        QTest::addColumn<QJsonObject>("corp");
        QTest::newRow("nou, în litere") << false << " Depozit " << "zece"
                                        << QJsonObject {{"nume", "Depozit"}, {"toleranta_min", 0}, {"alarma", true}};
        QTest::newRow("existent") << true << "Sediu" << " 12 " << QJsonObject {{"id", 4}, {"nume", "Sediu"}, {"toleranta_min", 12}, {"alarma", true}};
        QTest::newRow("zecimal") << true << "" << "2.5" << QJsonObject {{"id", 4}, {"nume", ""}, {"toleranta_min", 0}, {"alarma", true}};
    }
    void grupCorp()
    {
        QFETCH(bool, existent);
        QFETCH(QString, nume);
        QFETCH(QString, toleranta);
        QTEST(acces::corpGrup(existent ? std::optional<qint64>(4) : std::nullopt, nume, toleranta, true), "corp");
        // This check does not depend on the row. The place is trimmed like the group's name, and
        // the body holds exactly these four keys.
        QCOMPARE(acces::corpTerminal(u"t1"_s, u"iesire"_s, u" Rampa "_s, 2),
                 (QJsonObject {{"device_id", "t1"}, {"rol", "iesire"}, {"loc", "Rampa"}, {"grup_id", 2}}));
        // Compares the first 30 characters, up to "<lo", which is enough to see that a placeholder
        // stands in for an empty place without fixing the rest of the sentence.
        QCOMPARE(acces::notaLoc({}).left(30), u"În rapoarte apare „Intrare <lo"_s);
    }

    void suporta_data()
    {
        // A method is offered if some terminal of the group takes it, so one with PIN and one with
        // face give both. A terminal whose capabilities are unknown, null or absent, opens all
        // three, even beside one known to take only cards; a group without terminals does the
        // same.
        QTest::addColumn<QString>("terminale"); // JSON with '
        QTest::addColumn<QString>("metode");    // those of fata, card, pin it takes
        QTest::newRow("fără terminale") << "[]" << "fata card pin";
        QTest::newRow("suporta null") << "[{'device_id':'a','suporta':null}]" << "fata card pin";
        QTest::newRow("suporta lipsă") << "[{'device_id':'a'}]" << "fata card pin";
        QTest::newRow("doar card") << "[{'device_id':'a','suporta':{'card':true,'fata':false}}]" << "card";
        QTest::newRow("unul null, unul card") << "[{'device_id':'a','suporta':{'card':true}},{'device_id':'b','suporta':null}]"
                                              << "fata card pin";
        QTest::newRow("doi, metode diferite") << "[{'device_id':'a','suporta':{'pin':true}},{'device_id':'b','suporta':{'fata':true}}]"
                                              << "fata pin";
    }
    void suporta()
    {
        QFETCH(QString, terminale);
        const QJsonObject g {{"id", 1}, {"terminale", j(terminale.toUtf8().constData())}};
        QStringList r;
        // The methods are asked in a fixed order, so the joined text does not depend on the order
        // of the terminals.
        for (const QString& m : {u"fata"_s, u"card"_s, u"pin"_s})
            if (acces::suporta(g, m))
                r << m;
        QTEST(r.join(u' '), "metode");
    }

    void angajatInitial()
    {
        const QJsonObject g {{"id", 3}};
        // The day is handed in rather than read from the clock, so the expected start date stays
        // the same whenever the test runs.
        const acces::AngajatEditat nou = acces::angajatDin(g, std::nullopt, QDate(2026, 3, 9));
        QVERIFY(!nou.id);
        QCOMPARE(nou.grupId, 3);
        QCOMPARE(nou.de, u"2026-03-09"_s);
        QVERIFY(nou.activ && !nou.pana && !nou.arePin && !nou.areProgram && nou.carduri.isEmpty());
        // Monday to Friday 08:00–16:00, a free weekend.
        QCOMPARE(acces::programJson(nou.program),
                 j("{'0':[['08:00','16:00']],'1':[['08:00','16:00']],'2':[['08:00','16:00']],'3':[['08:00','16:00']],"
                   "'4':[['08:00','16:00']],'5':[],'6':[]}").toObject());

        // The cards mix a text and a number. "0011" has to keep its leading zeros, which it would
        // lose if cards were treated as numbers. Monday has two intervals, and the editor has to
        // keep both, unlike the terminal's access schedule, where only the first is kept.
        const QJsonObject a = j("{'id':104,'nr':12,'nume':'Elena','functie':'Recepție','valabil_de':'2025-01-15',"
                                "'valabil_pana':'2026-12-31','carduri':['0011',3001245],'pin':'pe_terminal',"
                                "'program':{'0':[['07:00','15:00'],['16:00','18:00']],'2':[],'6':[['09:00','12:00']]}}")
                                  .toObject();
        // The same day is passed as for the new employee, and the stored `valabil_de` has to win
        // over it.
        const acces::AngajatEditat e = acces::angajatDin(g, a, QDate(2026, 3, 9));
        QCOMPARE(e.id, std::optional<qint64>(104));
        QCOMPARE(e.nume, u"Elena"_s);
        QCOMPARE(e.functie, u"Recepție"_s);
        QVERIFY(e.activ); // absent: active
        QCOMPARE(e.de, u"2025-01-15"_s);
        QCOMPARE(e.pana, std::optional<QString>(u"2026-12-31"_s));
        QCOMPARE(e.carduri, (QStringList {"0011", "3001245"}));
        QVERIFY(e.arePin && e.areProgram);
        // A day the stored map leaves out is a day without access, as on the terminals.
        QCOMPARE(acces::programJson(e.program),
                 j("{'0':[['07:00','15:00'],['16:00','18:00']],'1':[],'2':[],'3':[],'4':[],'5':[],'6':[['09:00','12:00']]}").toObject());
        // A day that is not a list is free too; an interval's ends are read as text.
        QCOMPARE(acces::programJson(acces::programInitial(j("{'program':{'0':'x','1':[[8,'9:30',3]],'2':null}}").toObject())),
                 j("{'0':[],'1':[['8','9:30']],'2':[],'3':[],'4':[],'5':[],'6':[]}").toObject());
        QVERIFY(!acces::angajatDin(g, j("{'id':1,'activ':false,'pin':'altceva'}").toObject(), QDate(2026, 3, 9)).activ);
        // Only the known PIN marks count, so an unfamiliar text does not make the editor believe a
        // PIN is already set.
        QVERIFY(!acces::angajatDin(g, j("{'id':1,'pin':'altceva'}").toObject(), QDate(2026, 3, 9)).arePin);
    }

    // The editor's program: the picker's start for a stored end, the intervals a day takes and
    // "Ca luni" giving each day a list of its own.
    void oraEditor_data()
    {
        // Here the hour wraps around the day instead of being held at its end: 24 becomes 0, 49
        // becomes 1 and -1 becomes 23. The access schedule reads the same "24:00" as 23:59. A
        // minute above 59 becomes 0 and the hour is kept.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("ora");
        QTest::newRow("obișnuit") << "07:45" << QTime(7, 45);
        QTest::newRow("24:00") << "24:00" << QTime(0, 0);
        QTest::newRow("peste zi") << "49:05" << QTime(1, 5);
        QTest::newRow("minut prea mare") << "10:75" << QTime(10, 0);
        QTest::newRow("fără minut") << "9" << QTime(9, 0);
        QTest::newRow("gol") << "" << QTime(0, 0);
        QTest::newRow("negativ") << "-1:30" << QTime(23, 30);
    }
    void oraEditor()
    {
        QFETCH(QString, text);
        QFETCH(QTime, ora);
        QCOMPARE(acces::oraDin(text), ora);
        QCOMPARE(acces::textOra(QTime(7, 5)), u"07:05"_s);
    }
    void intervaleEditor()
    {
        // Starts from a week with no intervals, so the lengths checked below come from the calls
        // in this test alone.
        acces::ProgramSaptamana p;
        // The first interval of an empty day is 08:00–16:00, and the ones added later start as
        // 13:00–17:00. A fifth is refused and the day keeps its four.
        QVERIFY(acces::adaugaInterval(p[0]));
        for (int i = 0; i < 3; ++i)
            QVERIFY(acces::adaugaInterval(p[0]));
        QVERIFY(!acces::adaugaInterval(p[0]));
        QCOMPARE(p[0].size(), 4);
        QCOMPARE(p[0].at(0), (std::pair<QString, QString> {u"08:00"_s, u"16:00"_s}));
        QCOMPARE(p[0].at(3), (std::pair<QString, QString> {u"13:00"_s, u"17:00"_s}));
        // Marks Sunday before the copy, to show that "Ca luni" reaches the working days and leaves
        // the weekend alone: Saturday stays empty and Sunday keeps its one interval.
        p[6].append({u"01:00"_s, u"02:00"_s});
        acces::caLuni(p);
        // Tuesday is edited after the copy. Wednesday must still equal Monday, which holds only if
        // each day got its own list rather than a shared one.
        p[1][0].first = u"09:00"_s;
        p[1].removeLast();
        QCOMPARE(p[2], p[0]);
        QCOMPARE(p[1].size(), 3);
        QCOMPARE(p[5].size(), 0);
        QCOMPARE(p[6].size(), 1);
    }

    void carduriEditor_data()
    {
        // Cleaning keeps plain letters and digits and drops the rest, so "ăȘ9" becomes "9". The
        // comparison with the list comes after cleaning: " 00-11 " turns into "0011", already
        // there, and is refused, as is a text of which nothing remains.
        QTest::addColumn<QString>("scris");
        QTest::addColumn<bool>("adaugat");
        QTest::newRow("cu blanc și cratimă") << "12 34-AB" << true;
        QTest::newRow("diacritice") << "ăȘ9" << true;
        QTest::newRow("deja") << " 00-11 " << false;
        QTest::newRow("gol") << "-- ." << false;
    }
    void carduriEditor()
    {
        QFETCH(QString, scris);
        QFETCH(bool, adaugat);
        QStringList c {"0011"};
        QCOMPARE(acces::adaugaCard(c, scris), adaugat);
        // A refused card must leave the list as it was, not merely return false.
        QCOMPARE(c.size(), adaugat ? 2 : 1);
        if (adaugat)
            QCOMPARE(c.last(), acces::curataCard(scris));
        QCOMPARE(acces::curataCard(u"12 34-AB"_s), u"1234AB"_s);
        QCOMPARE(acces::curataCard(u"ăȘ9"_s), u"9"_s);
    }

    // The readers a card can be shown to, and what a read card does to the list.
    void cititoareCard()
    {
        // Each terminal but a and e fails one condition: b does not take cards, c is offline and d
        // is reached through the tunnel. Terminal a stays in although its capabilities are not
        // known.
        const QJsonObject g = j("{'terminale':[{'device_id':'a','online':true,'transport':'isup'},"
                                "{'device_id':'b','online':true,'transport':'isup','suporta':{'card':false}},"
                                "{'device_id':'c','online':false,'transport':'isup','suporta':null},"
                                "{'device_id':'d','online':true,'transport':'tunel','suporta':null},"
                                "{'device_id':'e','denumire':'Poartă','loc':'Curte','online':true,'transport':'isup','suporta':{'card':true}}]}")
                                  .toObject();
        QStringList ids;
        for (const QJsonObject& t : acces::cititoareCard(g))
            ids << t.value("device_id").toString();
        // Also protects the next line: on a mismatch QCOMPARE returns, so `at(1)` is reached only
        // with two readers in the list.
        QCOMPARE(ids, (QStringList {"a", "e"}));
        QCOMPARE(acces::numeCititor(acces::cititoareCard(g).at(1)), u"Poartă · Curte"_s);
        QCOMPARE(acces::numeCititor(j("{'denumire':'Poartă','loc':''}").toObject()), u"Poartă"_s);

        // Three cases for a read card. One that belongs to somebody else and is not in the list is
        // refused with the owner's name. One already in the list is accepted without a duplicate,
        // even when the reader names an owner. One without an owner is appended.
        QStringList c {"1"};
        acces::EfectCard e = acces::aplicaCardCitit(c, {u"2"_s, u"Ana"_s});
        QCOMPARE(e.mesaj, u"Cardul 2 e deja la Ana."_s);
        QVERIFY(e.eroare);
        QCOMPARE(c, QStringList {"1"});
        e = acces::aplicaCardCitit(c, {u"1"_s, u"Ana"_s});
        QCOMPARE(e.mesaj, u"Card citit: 1. Salvează ca să-l pui pe terminale."_s);
        QVERIFY(!e.eroare);
        QCOMPARE(c, QStringList {"1"});
        e = acces::aplicaCardCitit(c, {u"3"_s, std::nullopt});
        QCOMPARE(c, (QStringList {"1", "3"}));
    }

    void sincronizare()
    {
        // Terminal b has an empty name and terminals c and d are not in the group, so their lines
        // have to use the identifier.
        const QJsonObject g = j("{'id':1,'terminale':[{'device_id':'a','denumire':'Interfon'},{'device_id':'b','denumire':''}]}").toObject();
        const QJsonObject a = j("{'sincronizat':{'ok':1,'total':4,'terminale':[{'device_id':'a','stare':'eroare','mesaj':'memoria e plină'},"
                                "{'device_id':'b','stare':'asteapta','mesaj':'offline'},{'device_id':'c','stare':'ok','mesaj':''},"
                                "{'device_id':'d','stare':'eroare','mesaj':'refuzat'}]}}")
                                  .toObject();
        QStringList r;
        for (const acces::LinieSincronizare& l : acces::liniiSincronizare(g, a))
            r << l.text + (l.eroare ? u" !"_s : QString());
        // The lines follow the employee's list. Terminal c is done and has no message, so it gives
        // none; b is only waiting and carries no error mark, although it does have a message.
        QCOMPARE(r, (QStringList {"Interfon: memoria e plină !", "b: offline", "d: refuzat !"}));
        QVERIFY(acces::liniiSincronizare(g, QJsonObject {}).isEmpty());
    }

    void fata_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("rezultat"); // the bytes, "-" for nothing, or the error
        // The result column separates three outcomes: the decoded bytes, "-" for a reply without a
        // usable photo, and the text of a refusal.
        QTest::newRow("poza") << 200 << ok({{"poza", "QUJD"}}) << "ABC";
        // One foreign character refuses the whole photo. Qt's lenient Base64 decoding would skip
        // the `*` and hand on damaged bytes.
        QTest::newRow("nu e Base64") << 200 << ok({{"poza", "QU*D"}}) << "-";
        QTest::newRow("nu e text") << 200 << ok({{"poza", 12}}) << "-";
        QTest::newRow("lipsă") << 200 << ok({}) << "-";
        // Four characters over the limit, one Base64 group, and all of them from the alphabet, so
        // the length is what refuses this text.
        QTest::newRow("prea lungă") << 200 << ok({{"poza", QString(acces::maximFataB64 + 4, u'A')}}) << "-";
        QTest::newRow("refuz") << 404 << refuz("Angajatul nu mai există.") << "Angajatul nu mai există.";
    }
    void fata()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, raspuns);
        QVERIFY(m_b.raspunde("pontaj_fata", status, raspuns));
        const Iesire<std::optional<QByteArray>> r = asteaptaSarcina(acces::citesteFata(104));
        QTEST(r.eroare.isEmpty() ? (r.valoare ? QString::fromLatin1(*r.valoare) : u"-"_s) : r.eroare, "rezultat");
        QCOMPARE(m_b.corpuri(u"pontaj_fata"_s), (QJsonArray {QJsonObject {{"id", 104}}}));
    }

    void angajatPersoanei_data()
    {
        QTest::addColumn<QString>("grupuri");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("gasit"); // the employee's id, 0 for none
        // Both groups hold terminal t, but with different employees, so the rows show which group
        // is asked.
        const char* doua = "[{'id':1,'terminale':[{'device_id':'t'}],'angajati':[{'id':11,'nr':5}]},"
                           "{'id':2,'terminale':[{'device_id':'t'}],'angajati':[{'id':21,'nr':7}]}]";
        QTest::newRow("în niciun grup") << "[{'id':1,'terminale':[{'device_id':'x'}],'angajati':[{'id':11,'nr':7}]}]" << "7" << 0;
        // Number 7 exists only in the second group. The first one holding the terminal decides and
        // does not know it, so nobody is found; searching on could open the record of a different
        // person with the same number.
        QTest::newRow("doar în al doilea grup") << doua << "7" << 0;
        QTest::newRow("în primul") << doua << "5" << 11;
        // The number is compared as text, so '12' and 12 are equal, and the first employee with it
        // is taken.
        QTest::newRow("nr text") << "[{'id':1,'terminale':[{'device_id':'t'}],'angajati':[{'id':11,'nr':'12'},{'id':12,'nr':12}]}]"
                                 << "12" << 11;
    }
    void angajatPersoanei()
    {
        QFETCH(QString, grupuri);
        QFETCH(QString, id);
        QFETCH(int, gasit);
        const QJsonObject date {{"grupuri", j(grupuri.toUtf8().constData())}};
        const std::optional<acces::AngajatGasit> r = acces::angajatPersoanei(date, u"t"_s, id);
        // No employee is compared as 0, the value the table uses for none.
        QCOMPARE(r ? acces::idAngajat(r->angajat) : 0, qint64(gasit));
        if (r)
            QCOMPARE(acces::idGrup(r->grup), 1);
    }
    void durate_data()
    {
        // Below an hour only minutes are shown; from 60 on, the minutes take two digits, so 125 is
        // 2 × 60 + 5, "2 h 05 min". Hours do not roll over into days, 1440 being "24 h 00 min",
        // and a negative duration is shown as zero.
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("text");
        QTest::newRow("negativ") << -5 << "0 min";
        QTest::newRow("zero") << 0 << "0 min";
        QTest::newRow("59") << 59 << "59 min";
        QTest::newRow("60") << 60 << "1 h 00 min";
        QTest::newRow("75") << 75 << "1 h 15 min";
        QTest::newRow("125") << 125 << "2 h 05 min";
        QTest::newRow("zi întreagă") << 1440 << "24 h 00 min";
    }
    void durate()
    {
        QFETCH(int, minute);
        QFETCH(QString, text);
        QCOMPARE(acces::hm(minute), text);
    }

    void zileRo_data()
    {
        // The weekday is worked out from the date, as in "Ma 4 mar" for 2025-03-04, and the day
        // has no leading zero. A text that is not a valid date comes back unchanged, month 13
        // included.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("zi");
        QTest::newRow("marți") << "2025-03-04" << "Ma 4 mar";
        QTest::newRow("sâmbătă") << "2025-11-15" << "Sâ 15 nov";
        QTest::newRow("duminică") << "2026-02-01" << "Du 1 feb";
        QTest::newRow("luni dec") << "2025-12-29" << "Lu 29 dec";
        QTest::newRow("nu e dată") << "ieri" << "ieri";
        QTest::newRow("lună 13") << "2025-13-01" << "2025-13-01";
        QTest::newRow("gol") << "" << "";
    }
    void zileRo()
    {
        QFETCH(QString, text);
        QFETCH(QString, zi);
        QCOMPARE(acces::_ziRo(text), zi);
    }

    void raportCerere_data()
    {
        // The tables use -1 for "not given" and the test turns it into an empty optional. A filter
        // that is not given must be absent from the body, not sent as null or -1.
        QTest::addColumn<int>("zile");
        QTest::addColumn<qint64>("grup");   // -1: none
        QTest::addColumn<qint64>("angajat"); // -1: none
        QTest::addColumn<QJsonObject>("corp");
        QTest::newRow("tot contul") << 7 << qint64(-1) << qint64(-1) << QJsonObject {{"zile", 7}};
        QTest::newRow("un grup") << 1 << qint64(2) << qint64(-1) << QJsonObject {{"zile", 1}, {"grup_id", 2}};
        QTest::newRow("angajat") << 30 << qint64(-1) << qint64(104) << QJsonObject {{"zile", 30}, {"angajat", 104}};
    }
    void raportCerere()
    {
        QFETCH(int, zile);
        QFETCH(qint64, grup);
        QFETCH(qint64, angajat);
        QFETCH(QJsonObject, corp);
        QVERIFY(m_b.raspunde("pontaj_raport", 200, ok({{"angajati", j("[]")}})));
        const Iesire<QJsonObject> r = asteaptaSarcina(acces::citesteRaport(
            zile, grup < 0 ? std::nullopt : std::optional<qint64>(grup), angajat < 0 ? std::nullopt : std::optional<qint64>(angajat)));
        QCOMPARE(r.eroare, QString());
        QCOMPARE(m_b.corpuri(u"pontaj_raport"_s).at(0).toObject(), corp);
    }

    void raportForma_data()
    {
        // The check goes down to the passes of each day: a day that is a number, or passes that
        // are a map, refuse the whole report. A missing list of employees is just an empty report.
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("rezultat"); // the employees' ids, or "?"
        QTest::newRow("bun") << ok({{"angajati", j("[{'angajat':4,'zile':[{'zi':'2025-03-04','treceri':[{'ora':'08:00'}]}]},{'angajat':5}]")}})
                             << "4,5";
        QTest::newRow("fără angajați") << ok({}) << "";
        QTest::newRow("angajati text") << ok({{"angajati", "x"}}) << "?";
        QTest::newRow("zi număr") << ok({{"angajati", j("[{'angajat':4,'zile':[3]}]")}}) << "?";
        QTest::newRow("treceri obiect") << ok({{"angajati", j("[{'angajat':4,'zile':[{'treceri':{'ora':1}}]}]")}}) << "?";
    }
    void raportForma()
    {
        QFETCH(QJsonObject, raspuns);
        QFETCH(QString, rezultat);
        Raport::reseteaza();
        // Keeps the report in the queue while the test looks at it. After the reset the one entry
        // found there can only come from this row.
        Raport::seteazaIntarziere(10h);
        QVERIFY(m_b.raspunde("pontaj_raport", 200, raspuns));
        const Iesire<QJsonObject> r = asteaptaSarcina(acces::citesteRaport(7, std::nullopt));
        if (rezultat == u"?") {
            QCOMPARE(r.eroare, acces::textNeasteptat);
            QCOMPARE(Raport::coada().size(), 1);
            QVERIFY(Raport::coada().at(0).value("mesaj").toString().startsWith(u"pontaj_raport: "_s));
            return;
        }
        QCOMPARE(r.eroare, QString());
        QStringList id;
        for (const QJsonObject& a : acces::angajatiRaport(r.valoare))
            id << QString::number(acces::idAngajatRaport(a));
        QCOMPARE(id.join(u','), rezultat);
    }

    void raportCifre_data()
    {
        QTest::addColumn<QJsonValue>("angajat");
        QTest::addColumn<int>("zile");
        QTest::addColumn<QString>("cifre"); // value=label, joined by |
        // The period's figures, worked out by hand: 1925 minutes are 32 × 60 + 5, "32 h 05 min",
        // and 481 are 8 × 60 + 1, "8 h 01 min". The missing average exit is shown as a dash.
        const char* total = "'total':{'zile_prezent':4,'absente':1,'in_incinta_min':1925,'medie_incinta_min':481,"
                            "'prima_intrare_medie':'08:04','ultima_iesire_medie':null}";
        const auto cuTotal = [total](const char* inceput) { return j(QByteArray(QByteArray(inceput) + total + '}').constData()); };
        // For a single day the first day's record is used and the totals beside it are ignored.
        // Being still inside wins over the recorded exit at 12:00.
        QTest::newRow("azi cu zi") << cuTotal("{'zile':[{'zi':'2025-03-04','prima_intrare':'08:02','ultima_iesire':'12:00',"
                                         "'inca_in_incinta':true,'in_incinta_min':75,'afara_min':0}],")
                                   << 1 << "08:02=prima intrare|încă în incintă=ultima ieșire|1 h 15 min=în incintă|0 min=afară";
        // Without an exit, and without the flag for being inside, the last exit is a dash. Absent
        // minutes count as zero.
        QTest::newRow("azi fără ieșire") << j("{'zile':[{'prima_intrare':'08:02','ultima_iesire':null}]}") << 1
                                         << "08:02=prima intrare|—=ultima ieșire|0 min=în incintă|0 min=afară";
        // One day was asked for but the list is empty, so the figures fall back to the totals. The
        // next row is the opposite case: seven days use the totals although a day is present.
        QTest::newRow("azi fără zi") << cuTotal("{'zile':[],") << 1
                                     << "4 · 1 abs.=zile prezent|32 h 05 min=în incintă|8 h 01 min=medie pe zi|08:04 / —=intră / iese";
        QTest::newRow("7 zile") << cuTotal("{'zile':[{'prima_intrare':'08:02'}],") << 7
                                << "4 · 1 abs.=zile prezent|32 h 05 min=în incintă|8 h 01 min=medie pe zi|08:04 / —=intră / iese";
        // Zero absences leave out the "abs." part, and the missing minutes and hours become "0
        // min" and dashes.
        QTest::newRow("fără absențe") << j("{'total':{'zile_prezent':2,'absente':0}}") << 30
                                      << "2=zile prezent|0 min=în incintă|0 min=medie pe zi|— / —=intră / iese";
    }
    void raportCifre()
    {
        QFETCH(QJsonValue, angajat);
        QFETCH(int, zile);
        QFETCH(QString, cifre);
        QStringList c;
        for (const acces::Cifra& x : acces::cifreRaport(angajat.toObject(), zile))
            c << x.valoare + u'=' + x.eticheta;
        QCOMPARE(c.join(u'|'), cifre);
    }

    void raportAngajat()
    {
        const QJsonObject a = j("{'angajat':7,'nume':'Ion','sters':true,'total':{'alarme':2,'refuzate':1,'cea_mai_devreme':'07:40',"
                                "'cea_mai_tarzie_iesire':null,'zile_prezent':3}}")
                                  .toObject();
        // A deleted employee stays in the report, marked after the name.
        QCOMPARE(acces::numeRaport(a), u"Ion (șters)"_s);
        QCOMPARE(acces::textAlarme(a), u"2 în afara programului"_s);
        QCOMPARE(acces::textRefuzate(a), u"1 încercări refuzate"_s);
        QCOMPARE(acces::textAlarme(QJsonObject {}), QString());
        QStringList c;
        for (const acces::Cifra& x : acces::cifrePerioada(a))
            c << x.eticheta;
        // Only the labels and their order are compared. The latest exit is null and gets no
        // figure, while the earliest entry, 07:40, does; "afară" stays although the totals leave
        // it out.
        QCOMPARE(c, (QStringList {"zile prezent", "în incintă", "afară", "medie pe zi", "intră în medie", "iese în medie",
                                  "cel mai devreme", "refuzate", "în afara programului"}));
        // Each end of the period is written on its own, so the unreadable "x" stays as it is
        // beside a proper date. The unknown persons are mentioned only when there are some, as the
        // zero below shows.
        QCOMPARE(acces::liniePerioada(ok({{"de", "2025-03-04"}, {"pana", "x"}, {"necunoscuti", 3}})),
                 u"Ma 4 mar – x · 3 încercări ale unor persoane necunoscute"_s);
        QCOMPARE(acces::liniePerioada(ok({{"de", "2025-03-04"}, {"pana", "2025-03-10"}, {"necunoscuti", 0}})), u"Ma 4 mar – Lu 10 mar"_s);
    }

    void raportZile()
    {
        // Six days, one per case: absent on a working day, a free day with nothing, a free day
        // with a refused pass, a working day with a refused pass, still inside, and gone home.
        const QJsonObject a = j("{'zile':[{'zi':'d1','zi_lucratoare':true},{'zi':'d2','zi_lucratoare':false},"
                                "{'zi':'d3','zi_lucratoare':false,'treceri':[{'reusit':false,'directie':'intrare'}]},"
                                "{'zi':'d4','zi_lucratoare':true,'treceri':[{'reusit':false}]},"
                                "{'zi':'d5','prima_intrare':'08:00','inca_in_incinta':true,'in_incinta_min':90,'afara_min':5,"
                                "'fara_iesire':true,'treceri':[{'reusit':true,'directie':'intrare'}]},"
                                "{'zi':'d6','prima_intrare':'08:00','ultima_iesire':'17:00','in_incinta_min':540,"
                                "'treceri':[{'reusit':true}]}]}")
                                  .toObject();
        QStringList zile;
        for (const QJsonObject& z : acces::zileAfisate(a))
            zile << z.value("zi").toString();
        // The days come in reverse order without d2, a free day on which nothing happened. Day d3
        // is just as free but is shown, because someone was refused at the door.
        QCOMPARE(zile, (QStringList {"d6", "d5", "d4", "d3", "d1"}));
        // Indexes the days as stored, not as shown: `zi(0)` is d1, and the hidden d2 still takes
        // place 1.
        const auto zi = [&a](int i) { return acces::zileAngajat(a).at(i); };
        QCOMPARE(acces::stareZi(zi(0)).text, u"absent (zi din program)"_s);
        QVERIFY(acces::stareZi(zi(0)).eroare);
        // On a free day a refused pass is not an absence, so the text is neutral and not marked as
        // an error. The same refused pass on a working day, d4, leaves the person absent.
        QCOMPARE(acces::stareZi(zi(2)).text, u"nicio intrare"_s);
        QVERIFY(!acces::stareZi(zi(2)).eroare);
        QCOMPARE(acces::stareZi(zi(3)).text, u"absent (zi din program)"_s);
        QVERIFY(!acces::intervalZi(zi(3)));
        // With the flag for being inside, the 90 minutes read "1 h 30 min" and the interval ends
        // in "acum". The missing exit is added to the text because `fara_iesire` says so.
        QCOMPARE(acces::stareZi(zi(4)).text, u"în incintă 1 h 30 min · afară 5 min · fără ieșire notată"_s);
        QCOMPARE(*acces::intervalZi(zi(4)), u"08:00 → acum"_s);
        QCOMPARE(*acces::intervalZi(zi(5)), u"08:00 → 17:00"_s);
        QCOMPARE(acces::stareZi(zi(5)).text, u"în incintă 9 h 00 min · afară 0 min"_s);
    }

    void raportTrecere_data()
    {
        QTest::addColumn<QJsonValue>("trecere");
        QTest::addColumn<int>("fel");
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<QString>("subtitlu");
        // Two questions in one column: whether the pass has a photo, and whether its address may
        // be opened. "-" means a photo is there but its address is withheld.
        QTest::addColumn<QString>("poza"); // the address handed on, "-" for none, "x" for no photo
        QTest::newRow("intrare") << j("{'ora':'08:02','directie':'intrare','loc':'Poarta','reusit':true,'mod':'față',"
                                      "'poza':'https://h/p/1.jpg'}")
                                 << int(acces::FelTrecere::intrare) << "08:02  Intrare Poarta" << "față" << "https://h/p/1.jpg";
        QTest::newRow("ieșire alarmă") << j("{'ora':'22:10','directie':'iesire','loc':'','reusit':true,'mod':'','alarma':true,'poza':null}")
                                       << int(acces::FelTrecere::iesire) << "22:10  Ieșire" << "în afara programului · alarmă" << "x";
        // A refusal decides the kind, while the title still names the direction. The plain http
        // address is withheld, although the pass counts as having a photo.
        QTest::newRow("refuzată") << j("{'ora':'07:58','directie':'intrare','loc':'Etaj 1','reusit':false,'mod':'card',"
                                       "'poza':'http://h/p/2.jpg'}")
                                  << int(acces::FelTrecere::refuzata) << "07:58  Intrare Etaj 1" << "refuzat · card" << "-";
        // A direction that is not an entry is treated as an exit. The `file:` address is withheld
        // as well, so a reply cannot make the program open something on the local disk.
        QTest::newRow("altă direcție") << j("{'ora':'12:00','directie':'?','reusit':true,'poza':'file:///etc/passwd'}")
                                       << int(acces::FelTrecere::iesire) << "12:00  Ieșire" << "" << "-";
    }
    void raportTrecere()
    {
        QFETCH(QJsonValue, trecere);
        QFETCH(int, fel);
        QFETCH(QString, titlu);
        QFETCH(QString, subtitlu);
        QFETCH(QString, poza);
        const QJsonObject t = trecere.toObject();
        QCOMPARE(int(acces::felTrecere(t)), fel);
        QCOMPARE(acces::titluTrecere(t), titlu);
        QCOMPARE(acces::subtitluTrecere(t), subtitlu);
        QCOMPARE(acces::arePoza(t), poza != u"x");
        // Without a photo there is no address either, so "x" is compared as "-"; the line above is
        // the one that tells the two cases apart.
        QCOMPARE(acces::adresaPozaTrecere(t).value_or(u"-"_s), poza == u"x" ? u"-"_s : poza);
    }
    void csvNume_data()
    {
        // The name comes from the backend and becomes a file name here, so both kinds of slash cut
        // off the folders, leading dots go, and control and reserved characters are dropped. When
        // nothing usable remains the name is "pontaj.csv", and a missing extension is added.
        QTest::addColumn<QString>("fisier");
        QTest::addColumn<QString>("nume");
        QTest::newRow("cale") << "..\\..\\x/y\\r.csv" << "r.csv";
        QTest::newRow("gol") << "" << "pontaj.csv";
        QTest::newRow("punct") << "." << "pontaj.csv";
        QTest::newRow("două puncte") << ".." << "pontaj.csv";
        QTest::newRow("trei puncte") << "..." << "pontaj.csv";
        QTest::newRow("doar director") << "rapoarte/" << "pontaj.csv";
        QTest::newRow("ascuns") << ".ascuns.csv" << "ascuns.csv";
        QTest::newRow("rând nou și tab") << "pon\ntaj\t1.csv" << "pontaj1.csv";
        QTest::newRow("fără extensie") << "pontaj_Sediu_7z" << "pontaj_Sediu_7z.csv";
        QTest::newRow("diacritice") << "pontaj_Târgu_30z.csv" << "pontaj_Târgu_30z.csv";
        QTest::newRow("interzise") << "a<b>c:d\"e|f?g*h.csv" << "abcdefgh.csv";
        // The result has 150 characters in all: 146 letters and the 4 of ".csv". The cut is made
        // in the stem, so the extension survives.
        QTest::newRow("300") << QString(300, u'a') + u".csv" << QString(146, u'a') + u".csv";
    }
    void csvNume()
    {
        QFETCH(QString, fisier);
        QFETCH(QString, nume);
        QCOMPARE(acces::numeCsv(fisier), nume);
    }

    void csvSalvat()
    {
        // Has to exist before the export runs, since the folder is looked up from the environment
        // it sets.
        AcasaCsv acasa;
        // The name carries a folder in front, which must not be created: the file is expected
        // directly in Downloads.
        QVERIFY(m_b.raspunde("pontaj_csv", 200, ok({{"fisier", "rapoarte\\pontaj_Sediu_7z.csv"}, {"csv_b64", QString::fromLatin1(fixturaCsv().toBase64())}})));
        const Iesire<acces::CsvSalvat> r = asteaptaSarcina(acces::salveazaCsv(7, std::nullopt));
        // Two levels of failure: `r.eroare` is for the request, `r.valoare.eroare` for saving what
        // it brought. Both must be empty for the path to mean anything.
        QCOMPARE(r.eroare, QString());
        QCOMPARE(r.valoare.eroare, QString());
        QCOMPARE(r.valoare.cale, QDir(acasa.descarcari()).filePath(u"pontaj_Sediu_7z.csv"_s));
        QFile f(r.valoare.cale);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), fixturaCsv());
        // The listing includes hidden names, so a temporary file left behind by the saving would
        // fail here.
        QCOMPARE(AcasaCsv::nume(acasa.descarcari()), QStringList {u"pontaj_Sediu_7z.csv"_s});
        QProcess py;
        // `utf-8-sig` takes the byte order mark off, which would otherwise stick to the first
        // heading, and `newline=''` leaves the CRLF to the csv module. The rows come back as JSON,
        // so they can be compared as values, quoted comma included.
        py.start(u"python3"_s, {u"-c"_s, u"import csv,json,sys; print(json.dumps(list(csv.reader(open(sys.argv[1], encoding='utf-8-sig', newline=''))), ensure_ascii=False))"_s,
                                r.valoare.cale});
        QVERIFY(py.waitForFinished(20000));
        QCOMPARE(QJsonDocument::fromJson(py.readAllStandardOutput()).array(),
                 j("[['Angajat','Zi','Notă'],['Popescu, Andrei','2025-03-04','Intrare târzie'],['Ștefan Ion','2025-03-05','=1+2']]").toArray());
        QCOMPARE(m_b.corpuri(u"pontaj_csv"_s).at(0).toObject(), (QJsonObject {{"zile", 7}}));
        // Saved again: the next free name, the first file unchanged.
        const Iesire<acces::CsvSalvat> a = asteaptaSarcina(acces::salveazaCsv(30, 4));
        // The number goes before the extension. The two requests differ in period and group but
        // get the same `fisier`, which is how the clash arises; the second body in the log shows
        // the group being sent.
        QCOMPARE(a.valoare.cale, QDir(acasa.descarcari()).filePath(u"pontaj_Sediu_7z (1).csv"_s));
        QCOMPARE(m_b.corpuri(u"pontaj_csv"_s).at(1).toObject(), (QJsonObject {{"zile", 30}, {"grup_id", 4}}));
    }

    void csvNumeLuat_data()
    {
        QTest::addColumn<bool>("legatura");
        QTest::newRow("fișier") << false;
        QTest::newRow("legătură spre un fișier din afară") << true;
    }
    void csvNumeLuat()
    {
        QFETCH(bool, legatura);
        // Two separate folders, so the target of the link lies outside the one being written to.
        QTemporaryDir dosar, afara;
        const QString r = dosar.filePath(u"r.csv"_s);
        // The file whose bytes have to survive. Without a link it is `r.csv` itself, and with one
        // it is the outside file, which opening `r.csv` for writing would overwrite through the
        // link.
        const QString tinta = legatura ? afara.filePath(u"al_meu.txt"_s) : r;
        QFile f(tinta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("vechi");
        f.close();
        if (legatura)
            QVERIFY(QFile::link(tinta, r));
        const acces::CsvSalvat s = acces::scrieFaraInlocuire(dosar.path(), u"r.csv"_s, "nou");
        QCOMPARE(s.eroare, QString());
        // A taken name is stepped over in both rows, and for the link too the new file is made
        // beside it, not at its target.
        QCOMPARE(s.cale, dosar.filePath(u"r (1).csv"_s));
        QFile vechi(tinta);
        QVERIFY(vechi.open(QIODevice::ReadOnly));
        // The path of the result alone would not prove this: the old file could have been emptied
        // before the next name was tried.
        QCOMPARE(vechi.readAll(), QByteArray("vechi"));
        QFile nou(s.cale);
        QVERIFY(nou.open(QIODevice::ReadOnly));
        QCOMPARE(nou.readAll(), QByteArray("nou"));
        QCOMPARE(AcasaCsv::nume(dosar.path()), (QStringList {u"r (1).csv"_s, u"r.csv"_s}));
    }

    void csvEsecuri_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("raspuns");
        // A refused request fills this column and leaves the saving error empty; content that
        // cannot be decoded does the reverse, because the request itself succeeded.
        QTest::addColumn<QString>("apiEroare");
        QTest::addColumn<QString>("eroare");
        QTest::newRow("Base64 greșit") << 200 << ok({{"fisier", "r.csv"}, {"csv_b64", "nu e!base64"}}) << "" << "Nu am putut salva fișierul: conținutul primit nu e Base64 valid.";
        // A missing content and, in the next row, a number get the same message as bad Base64.
        // Neither may end as an empty file that looks like a successful export.
        QTest::newRow("Base64 lipsă") << 200 << ok({{"fisier", "r.csv"}}) << "" << "Nu am putut salva fișierul: conținutul primit nu e Base64 valid.";
        QTest::newRow("Base64 număr") << 200 << ok({{"fisier", "r.csv"}, {"csv_b64", 12}}) << "" << "Nu am putut salva fișierul: conținutul primit nu e Base64 valid.";
        QTest::newRow("refuz") << 403 << refuz("Exportul nu e inclus în abonament.") << "Exportul nu e inclus în abonament." << "";
    }
    void csvEsecuri()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, raspuns);
        QFETCH(QString, apiEroare);
        QFETCH(QString, eroare);
        AcasaCsv acasa;
        QVERIFY(m_b.raspunde("pontaj_csv", status, raspuns));
        const Iesire<acces::CsvSalvat> r = asteaptaSarcina(acces::salveazaCsv(7, std::nullopt));
        QCOMPARE(r.eroare, apiEroare);
        QCOMPARE(r.valoare.eroare, eroare);
        // Nothing is left behind, not even the temporary file.
        QCOMPARE(AcasaCsv::nume(acasa.descarcari()), QStringList {});
    }

    void csvDocumente()
    {
        AcasaCsv acasa;
        // A plain file takes the path of Downloads, so that folder can be neither created nor
        // written into.
        QFile f(acasa.descarcari());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(m_b.raspunde("pontaj_csv", 200, ok({{"fisier", "r.csv"}, {"csv_b64", "YQ=="}})));
        const Iesire<acces::CsvSalvat> r = asteaptaSarcina(acces::salveazaCsv(7, std::nullopt));
        // The blocked folder is not an error for the user: the export goes to Documents under the
        // same name, and the returned path says where it is.
        QCOMPARE(r.valoare.eroare, QString());
        QCOMPARE(r.valoare.cale, acasa.dir.filePath(u"Documente/r.csv"_s));
    }
};

// Provides `main` and runs the class above. The `.moc` file has to be included after it because a
// class with Q_OBJECT defined in a source file has no header whose generated code could be built
// separately.
QTEST_MAIN(TestAcces)
#include "test_acces.moc"
