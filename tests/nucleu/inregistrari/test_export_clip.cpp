// The clip export against the fake media service: a job followed to its file, whose bytes
// arrive intact and play; each failure of the export's table with its text (refused start,
// interrupted job, a job never ready, no answer, a refused port, a path that would leave
// /pbapi, a missing file, a file whose head never comes, a cut body); "Renunță" while polling
// and while downloading; the progress texts; and no media token in any log line.
#include "ffprobe_test.h"
#include "export_test.h"
#include "media_test.h"

#include "flux/descarcare_fisier.h"
#include "nucleu/inregistrari/export_clip.h"
#include "nucleu/inregistrari/salvare_clip.h"
#include "nucleu/modele.h"

#include <QFile>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <QCoroTask>

using namespace inregistrari;
using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

// Filled by colecteaza once initTestCase installs it, and read back in cleanupTestCase. The
// handler keeps each message here and passes nothing on, so log output from the code under test
// does not reach the console.
QStringList jurnalMesaje;
void colecteaza(QtMsgType, const QMessageLogContext&, const QString& m) { jurnalMesaje.append(m); }

// What a folder holds, hidden files included.
QStringList continut(const QString& dosar)
{
    // Hidden and System matter here: a partial file may have a name with a leading dot, and Qt
    // lists a broken link only with System. Sorting by name lets the tests compare with a fixed
    // list.
    return QDir(dosar).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Points the XDG Downloads and Documents folders of this process at `descarcari` and
// `documente` (the platform reads user-dirs.dirs at each call).
void dosareUtilizator(const QTemporaryDir& config, const QString& descarcari, const QString& documente)
{
    QFile f(config.filePath(u"user-dirs.dirs"_s));
    // A failed QVERIFY returns from this helper alone; the calling test is marked as failed but
    // goes on.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("XDG_DOWNLOAD_DIR=\"" + descarcari.toUtf8() + "\"\nXDG_DOCUMENTS_DIR=\"" + documente.toUtf8() + "\"\n");
    f.close();
    // The variable belongs to the whole process, so each caller unsets it when done; otherwise
    // later tests would still look up their folders through this temporary configuration.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
}

// A port on which nothing listens.
int portInchis()
{
    QTcpServer s;
    // With no port given the system picks a free one. The number is read while the socket still
    // listens, and the socket closes on return, so a connection made afterwards is refused.
    s.listen(QHostAddress::LocalHost);
    return s.serverPort(); // closed when `s` goes
}

} // namespace

// The tests share one fake service, media_, started once and emptied by init before each test and
// each data row. Most follow the same route: tell the service how to behave, run pregateste to
// obtain the file's address, then download from it. Replies are steered in two ways, by rules or
// commands sent to the service and by a query added to the file's address.
class TestExportClip : public QObject {
    Q_OBJECT

    MediaTest media_;

    // An empty `pb` stands for the fake service's address, so a camera made here has an address in
    // any case; passing {} as `tok` gives one without a token. The default token is the text that
    // cleanupTestCase looks for in the log, so the two must change together.
    CameraPtr camera(QString pb = {}, QString tok = u"tok_c1"_s) const
    {
        if (pb.isEmpty())
            pb = media_.baza();
        return Camera::fromJson(QJsonObject {{"id", "c1"}, {"pb", pb}, {"tok", tok}, {"nume", "Curte"}});
    }

    // Runs the whole preparation, start and polls, and blocks in an event loop until the coroutine
    // ends. The moment and the 30 seconds are fixed: exportReusit expects them in the start's
    // query, and the digests are compared with fisierExport(30). A test that listens to the texts
    // or cancels passes its own `p`.
    ClipPregatit pregateste(const Camera& c, std::shared_ptr<ProgresExport> p = {})
    {
        if (!p)
            p = std::make_shared<ProgresExport>();
        return QCoro::waitFor(pregatesteClip(c, u"20240305T101500Z"_s, 30, p));
    }

    // How many requests the service has noted for `cale`. Tests compare it with exact numbers,
    // zero above all, to prove that a refusal or a cancel sent nothing more; that works only
    // because init empties the service first.
    int cereri(const QString& cale) { return int(media_.cereri(cale).size()); }

private Q_SLOTS:
    void initTestCase()
    {
        // Installed before the service starts, so that messages from its start are checked for the
        // token too.
        qInstallMessageHandler(colecteaza);
        QVERIFY(media_.porneste());
    }

    // Qt Test calls this before each test function and again before each data row, so rules,
    // requests and deadlines left by one row do not reach the next.
    void init()
    {
        QVERIFY(media_.goleste());
        // Generous values for the tests that should succeed. The last one limits the number of
        // polls, and 400 leaves ample room for the longest job here, which has 50 steps. Tests
        // that need tighter limits set them after this and need not put them back.
        seteazaTermeneExport({2000ms, 2000ms, 5ms, 400});
    }

    // Runs after the last test, so the log it searches also covers the failed and cancelled
    // exports, where an address is most likely to end up in a message.
    void cleanupTestCase()
    {
        seteazaTermeneExport({});
        for (const QString& m : std::as_const(jurnalMesaje))
            QVERIFY2(!m.contains(u"tok_c1"_s), qPrintable(m));
    }

    // A job followed to its file: the start's query, a poll without `procent` reads 0 %, the
    // file arrives whole (same digest as the service's) and ffprobe reads it.
    void exportReusit()
    {
        // With three steps the first poll reads 0%, the second 33% (one step of three) and the
        // third finds the file ready.
        QVERIFY(media_.comanda({{"cmd", "export"}, {"pasi", 3}}).value(u"ok"_s).toBool());
        const auto c = camera();
        auto p = std::make_shared<ProgresExport>();
        QStringList texte;
        // Connected before the preparation starts, since the signal is sent as each text changes
        // and is not repeated for late listeners.
        connect(p.get(), &ProgresExport::textSchimbat, this, [&](const QString& t) { texte.append(t); });
        const ClipPregatit r = pregateste(*c, p);
        QVERIFY2(r.eroare.isEmpty(), qPrintable(r.eroare));
        QVERIFY(!r.anulat);
        // Exactly two texts: the starting text is already in the holder when it is created, so it
        // is not signalled, and the poll that finds the file ready adds none.
        QCOMPARE(texte, (QStringList {u"Se pregătește clipul… 0%"_s, u"Se pregătește clipul… 33%"_s}));
        QCOMPARE(r.fisier.path(), u"/pbapi/exportf/exp0001/clip.mp4"_s);
        const QJsonObject pornire = media_.cereri(u"/pbapi/export"_s).at(0).toObject().value(u"parametri"_s).toObject();
        // The whole object is compared, so a parameter too many fails as well as a missing one.
        // The duration is the text "30" because it travels in a query.
        QCOMPARE(pornire, (QJsonObject {{"cam", "c1"}, {"t", "tok_c1"}, {"start", "20240305T101500Z"}, {"dur", "30"}}));
        const QJsonObject stare = media_.cereri(u"/pbapi/export_stare"_s).at(0).toObject().value(u"parametri"_s).toObject();
        QCOMPARE(stare, (QJsonObject {{"id", "exp0001"}, {"t", "tok_c1"}}));

        QTemporaryFile f;
        QVERIFY(f.open());
        QList<qint64> primite;
        const Descarcat d = QCoro::waitFor(descarcaInFisier(r.fisier, &f, texteExport::clipNedescarcat, p.get(),
                                                            [&](qint64 n, qint64 total) {
                                                                primite.append(n);
                                                                // This QVERIFY leaves only the callback, not the
                                                                // test; the failure is still recorded. A total above
                                                                // zero means the reply announced its length, unlike
                                                                // in faraLungime.
                                                                QVERIFY(total > 0);
                                                            }));
        QVERIFY2(d.eroare.isEmpty(), qPrintable(d.eroare));
        // Closing writes out what QFile still holds in its buffer; the digest and ffprobe then
        // open the file by name and must find all of it. The temporary file itself lasts until `f`
        // is destroyed.
        f.close();
        QCOMPARE(sha256Fisier(f.fileName()), sha256Fisier(fisierExport(30)));
        // The last progress call must report the final byte count, otherwise the shown progress
        // would stop short of the end.
        QCOMPARE(primite.last(), d.octeti);
        const Ffprobe info = Ffprobe::citeste(f.fileName());
        QVERIFY2(info.curat(), qPrintable(info.erori));
        // A cut at keyframes need not be exactly as long as asked, so a duration between 28.5 and
        // 31.5 seconds passes.
        QVERIFY(qAbs(info.durata - 30) < 1.5);
    }

    // Every failure of the preparation, with the text the user sees.
    void esecuri_data()
    {
        // Each row holds the rules given to the service and the exact text expected. Where the
        // service sends its own `eroare`, that text wins, even with an HTTP error status; without
        // one the text depends on the step that failed, `nepornit` for the start and `intrerupt`
        // for the polls.
        QTest::addColumn<QJsonArray>("reguli");
        QTest::addColumn<QString>("text");
        // Puts into a rule the path it applies to. This `cale` sits at the top of the rule and is
        // not the `cale` inside `corp`, which is part of the reply sent to the client.
        auto regula = [](const char* cale, QJsonObject r) {
            r.insert(u"cale"_s, QString::fromLatin1(cale));
            return r;
        };
        QTest::newRow("pornire refuzată cu text")
            << QJsonArray {regula("/pbapi/export", {{"eroare", "Camera nu are card."}})} << u"Camera nu are card."_s;
        QTest::newRow("pornire: HTTP 500 fără JSON")
            << QJsonArray {regula("/pbapi/export", {{"status", 500}, {"text", "eroare"}})} << texteExport::nepornit;
        QTest::newRow("pornire: HTTP 503 cu eroare")
            << QJsonArray {regula("/pbapi/export", {{"status", 503}, {"eroare", "Ocupat."}})} << u"Ocupat."_s;
        // The start claims success, but without an id there is nothing to poll, so it counts as a
        // job that did not start.
        QTest::newRow("pornire: ok fără id")
            << QJsonArray {regula("/pbapi/export", {{"corp", QJsonObject {{"ok", true}}}})} << texteExport::nepornit;
        QTest::newRow("stare: ok fals cu text")
            << QJsonArray {regula("/pbapi/export_stare", {{"eroare", "Disc plin."}})} << u"Disc plin."_s;
        QTest::newRow("stare: ok fals fără text")
            << QJsonArray {regula("/pbapi/export_stare", {{"corp", QJsonObject {{"ok", false}}}})} << texteExport::intrerupt;
        QTest::newRow("stare: eroare cu text")
            << QJsonArray {regula("/pbapi/export_stare", {{"corp", QJsonObject {{"ok", true}, {"stare", "eroare"}, {"eroare", "Nu există înregistrare."}}}})}
            << u"Nu există înregistrare."_s;
        QTest::newRow("stare: eroare fără text")
            << QJsonArray {regula("/pbapi/export_stare", {{"corp", QJsonObject {{"ok", true}, {"stare", "eroare"}}}})}
            << texteExport::intrerupt;
        QTest::newRow("stare: nu e JSON")
            << QJsonArray {regula("/pbapi/export_stare", {{"text", "<html>"}})} << texteExport::intrerupt;
        // The job stays at 5% in each reply, so only the limit on polls, set to 3 in esecuri, ends
        // it.
        QTest::newRow("niciodată gata")
            << QJsonArray {regula("/pbapi/export_stare", {{"corp", QJsonObject {{"ok", true}, {"stare", "lucru"}, {"procent", 5}}}})}
            << texteExport::preaLung;
        QTest::newRow("pornire fără răspuns")
            << QJsonArray {regula("/pbapi/export", {{"mod", "taci"}})} << texteExport::termen;
        QTest::newRow("stare: conexiune închisă")
            << QJsonArray {regula("/pbapi/export_stare", {{"mod", "inchide"}})} << texteExport::faraConexiune;
        // Each path breaks one rule that adresaFisierExport keeps: a `..` segment, a double slash
        // that could be read as another host, a `.` segment, no leading slash, a query, and dots
        // hidden behind percent codes. The job is reported ready, yet the preparation must fail
        // and the file must not be asked for.
        for (const char* cale : {"/../../etc/passwd", "//alt.example/x.mp4", "/exportf/./x.mp4", "exportf/x.mp4",
                                 "/exportf/x.mp4?t=1", "/exportf/%2e%2e/x"})
            QTest::newRow(qPrintable(u"cale: "_s + QLatin1String(cale)))
                << QJsonArray {regula("/pbapi/export_stare", {{"corp", QJsonObject {{"ok", true}, {"stare", "gata"}, {"cale", cale}}}})}
                << texteExport::intrerupt;
    }
    void esecuri()
    {
        QFETCH(QJsonArray, reguli);
        QFETCH(QString, text);
        // 2 s for a call: a reply held up on a loaded machine must not pass for one that never
        // comes (only "pornire fără răspuns" waits for it).
        seteazaTermeneExport({2000ms, 300ms, 1ms, 3});
        QVERIFY(media_.reguli(reguli));
        const ClipPregatit r = pregateste(*camera());
        QCOMPARE(r.eroare, text);
        QVERIFY(r.fisier.isEmpty());
        QVERIFY(!r.anulat);
        // An upper limit and not an exact count: rows refused at the start make no poll, rows
        // whose first poll fails make one, and "niciodată gata" may use all three.
        QVERIFY(cereri(u"/pbapi/export_stare"_s) <= 3);
        // None of these rows may go as far as the file, including those in which the service says
        // it is ready.
        QCOMPARE(cereri(u"/pbapi/exportf/"_s), 0);
    }

    // Before any request: a camera without a media address or token; a service that does not
    // listen.
    void faraServiciu()
    {
        // The missing token is found before the network is touched, which the count of zero
        // requests proves.
        QCOMPARE(pregateste(*camera(media_.baza(), {})).eroare, texteExport::indisponibil);
        QCOMPARE(cereri(u"/pbapi/"_s), 0);
        const QString inchis = u"http://127.0.0.1:"_s + QString::number(portInchis());
        QCOMPARE(pregateste(*camera(inchis)).eroare, texteExport::faraConexiune);
    }

    // The file's failures: 404, no head before the deadline, a body cut in the middle.
    void esecuriFisier_data()
    {
        // A row makes the file fail through a rule on its path or through a query on its address.
        // `regula` is empty for the cut body, where the query alone asks the service for the cut.
        QTest::addColumn<QJsonObject>("regula");
        QTest::addColumn<QString>("interogare");
        QTest::addColumn<QString>("text");
        QTest::newRow("404") << QJsonObject {{"cale", "/pbapi/exportf/*"}, {"status", 404}, {"text", "negasit"}} << QString()
                             << texteExport::clipNedescarcat;
        QTest::newRow("fără antet") << QJsonObject {{"cale", "/pbapi/exportf/*"}, {"mod", "taci"}} << QString()
                                    << texteExport::termen;
        QTest::newRow("corp tăiat") << QJsonObject() << u"taie=5000"_s << texteExport::faraConexiune;
    }
    void esecuriFisier()
    {
        QFETCH(QJsonObject, regula);
        QFETCH(QString, interogare);
        QFETCH(QString, text);
        // The poll limit stays at 400, not the 3 used in esecuri, because here the preparation has
        // to succeed before the file can fail.
        seteazaTermeneExport({2000ms, 300ms, 1ms, 400});
        ClipPregatit r = pregateste(*camera());
        QVERIFY2(r.eroare.isEmpty(), qPrintable(r.eroare));
        if (!regula.isEmpty())
            QVERIFY(media_.regula(regula));
        // The prepared address carries no query of its own, so this replaces nothing; a null
        // `interogare` leaves it without one.
        r.fisier.setQuery(interogare);
        QTemporaryFile f;
        QVERIFY(f.open());
        // The progress holder and the callback are both optional: nullptr and {} download without
        // reporting and without a way to cancel.
        const Descarcat d = QCoro::waitFor(descarcaInFisier(r.fisier, &f, texteExport::clipNedescarcat, nullptr, {}));
        QCOMPARE(d.eroare, text);
        QVERIFY(!d.anulat);
    }

    // "Renunță" while polling: no more polls, no file asked for, no text.
    void anulareLaPregatire()
    {
        // Fifty steps move the percentage by 2 at a time, so the polls read 0%, 2% and 4%, and the
        // cancel falls on the third.
        QVERIFY(media_.comanda({{"cmd", "export"}, {"pasi", 50}}).value(u"ok"_s).toBool());
        auto p = std::make_shared<ProgresExport>();
        // The lambda keeps a plain pointer. Capturing the shared_ptr in a connection owned by the
        // same object would make the holder keep itself alive.
        connect(p.get(), &ProgresExport::textSchimbat, p.get(), [p = p.get()](const QString& t) {
            if (t.endsWith(u"4%"_s))
                p->anuleaza();
        });
        const ClipPregatit r = pregateste(*camera(), p);
        QVERIFY(r.anulat);
        QVERIFY(r.eroare.isEmpty());
        // The cancel comes from inside the handling of the third reply, so a fourth poll would
        // mean the loop had gone on after it. A cancelled export has an empty `eroare`: the caller
        // must look at `anulat` to tell it from a success.
        QCOMPARE(cereri(u"/pbapi/export_stare"_s), 3);
        QCOMPARE(cereri(u"/pbapi/exportf/"_s), 0);
    }

    // "Renunță" while downloading: the transfer stops at once, nothing more is written.
    void anulareLaDescarcare()
    {
        // A one-step job is ready at its first poll; the tests that are about the download use it
        // to get there quickly.
        QVERIFY(media_.comanda({{"cmd", "export"}, {"pasi", 1}}).value(u"ok"_s).toBool());
        ClipPregatit r = pregateste(*camera());
        // Asks for the body in pieces, so that there is something left to stop after the first
        // one.
        r.fisier.setQuery(u"ritm=bucati"_s);
        auto p = std::make_shared<ProgresExport>();
        QTemporaryFile f;
        QVERIFY(f.open());
        int bucati = 0;
        const Descarcat d = QCoro::waitFor(descarcaInFisier(r.fisier, &f, texteExport::clipNedescarcat, p.get(),
                                                            [&](qint64, qint64) {
                                                                ++bucati;
                                                                // Cancels from within the progress callback itself,
                                                                // so the download has to cope with being stopped
                                                                // while it is still reporting a piece. A second call
                                                                // would raise `bucati` to 2.
                                                                p->anuleaza();
                                                            }));
        QVERIFY(d.anulat);
        QCOMPARE(bucati, 1);
    }

    // A body without a length: the megabytes received, one decimal.
    void faraLungime()
    {
        QVERIFY(media_.comanda({{"cmd", "export"}, {"pasi", 1}}).value(u"ok"_s).toBool());
        ClipPregatit r = pregateste(*camera());
        r.fisier.setQuery(u"lungime=nu"_s);
        QTemporaryFile f;
        QVERIFY(f.open());
        // Starts at -1 so that the 0 expected below can only come from a call of the callback. An
        // unknown length is passed on as 0, the value textDescarcare takes as "total not known".
        qint64 totalVazut = -1;
        const Descarcat d = QCoro::waitFor(descarcaInFisier(r.fisier, &f, {}, nullptr, [&](qint64, qint64 total) {
            totalVazut = total;
        }));
        QVERIFY2(d.eroare.isEmpty(), qPrintable(d.eroare));
        QCOMPARE(totalVazut, 0);
        f.close();
        QCOMPARE(sha256Fisier(f.fileName()), sha256Fisier(fisierExport(30)));
    }

    // ---- files in the user's folders ----

    void numeFisiere_data()
    {
        // The name is the cleaned camera name followed by the date and time. Forbidden and control
        // characters become one dash each, leading dots are dropped, and a name with nothing left
        // becomes `clip`.
        QTest::addColumn<QString>("camera");
        QTest::addColumn<QString>("nume");
        QTest::newRow("caracterele interzise") << u"Curte/Spate: intrare"_s << u"Curte-Spate- intrare_20240305_143000.mp4"_s;
        QTest::newRow("toate nouă") << u"a\\b/c:d*e?f\"g<h>i|j"_s << u"a-b-c-d-e-f-g-h-i-j_20240305_143000.mp4"_s;
        QTest::newRow("rând nou și control") << u"Curte\nSpate\r\t\u0001x\u2028"_s << u"Curte-Spate---x-_20240305_143000.mp4"_s;
        QTest::newRow("punct-punct") << u".."_s << u"clip_20240305_143000.mp4"_s;
        QTest::newRow("ascuns") << u".ascuns"_s << u"ascuns_20240305_143000.mp4"_s;
        // The slashes turn into dashes first, giving `..-..-etc-passwd`; only the leading dots
        // then go, and the inner ones are harmless without a slash.
        QTest::newRow("traversare") << u"../../etc/passwd"_s << u"-..-etc-passwd_20240305_143000.mp4"_s;
        QTest::newRow("diacritice") << u"Poartă față"_s << u"Poartă față_20240305_143000.mp4"_s;
        // The limit is in bytes. The date, time and extension take 20, which leaves 130 for the
        // camera: 130 letters of one byte here, 65 letters of two bytes in the next row, 150 in
        // total both times.
        QTest::newRow("300 de caractere") << QString(300, u'a') << QString(130, u'a') + u"_20240305_143000.mp4"_s;
        QTest::newRow("300 de caractere de 2 octeți") << QString(300, u'ă') << QString(65, u'ă') + u"_20240305_143000.mp4"_s;
        // Characters that show something other than what is there.
        QTest::newRow("inversare bidi") << u"Curte\u202Eexe.mp4"_s << u"Curteexe.mp4_20240305_143000.mp4"_s;
        QTest::newRow("izolări bidi") << u"\u2066Hol\u2069\u200E\u200F"_s << u"Hol_20240305_143000.mp4"_s;
        QTest::newRow("lățime zero") << u"Po\u200Bar\u200Cta\u200D\u2060\uFEFF"_s << u"Poarta_20240305_143000.mp4"_s;
        // No underscore is needed here, unlike in numeDescarcare: the date that follows already
        // makes the name different from the device's.
        QTest::newRow("nume rezervat ca nume de cameră") << u"NUL"_s << u"NUL_20240305_143000.mp4"_s;
    }
    void numeFisiere()
    {
        QFETCH(QString, camera);
        QFETCH(QString, nume);
        // The time is given in seconds from midnight: 14 * 3600 + 30 * 60 = 52200, which is
        // written as 143000.
        const QString r = numeClipPC(camera, QDate(2024, 3, 5), 14 * 3600 + 30 * 60);
        QCOMPARE(r, nume);
        QVERIFY(r.toUtf8().size() <= maximOctetiNume);
    }

    void numeDescarcare_data()
    {
        // Here the input is a complete file name, so its extension is kept and not a second one
        // added.
        QTest::addColumn<QString>("intrare");
        QTest::addColumn<QString>("nume");
        QTest::newRow("ca de la ecran") << u"ostrel-Curte-clip-42.mp4"_s << u"ostrel-Curte-clip-42.mp4"_s;
        QTest::newRow("traversare") << u"../../x.mp4"_s << u"-..-x.mp4"_s;
        QTest::newRow("ascuns") << u".profile.mp4"_s << u"profile.mp4"_s;
        QTest::newRow("rând nou") << u"a\nb.mp4"_s << u"a-b.mp4"_s;
        QTest::newRow("gol") << QString() << u"clip.mp4"_s;
        // Shortening takes from the part before the extension: 146 letters and the 4 of `.mp4`
        // make 150 bytes.
        QTest::newRow("lung") << QString(200, u'x') + u".mp4"_s << QString(146, u'x') + u".mp4"_s;
        // Characters that show something other than what is there: removed.
        QTest::newRow("inversare bidi") << u"factura\u202Efdp.exe"_s << u"facturafdp.exe"_s;
        QTest::newRow("lățime zero") << u"cl\u200Bip\uFEFF.mp4"_s << u"clip.mp4"_s;
        QTest::newRow("izolare bidi") << u"\u2067a.mp4"_s << u"a.mp4"_s;
        // Names that Windows keeps for its devices: renamed.
        QTest::newRow("COM1.x") << u"COM1.x"_s << u"COM1_.x"_s;
        QTest::newRow("NUL.mp4") << u"NUL.mp4"_s << u"NUL_.mp4"_s;
        QTest::newRow("nul.tar.gz") << u"nul.tar.gz"_s << u"nul_.tar.gz"_s;
        QTest::newRow("con fără extensie") << u"con"_s << u"con_.mp4"_s;
        QTest::newRow("lpt9 cu spațiu") << u"LPT9 .mp4"_s << u"LPT9_.mp4"_s;
        QTest::newRow("COM¹") << u"COM\u00B9.mp4"_s << u"COM\u00B9_.mp4"_s;
        QTest::newRow("COM10 nu e rezervat") << u"COM10.mp4"_s << u"COM10.mp4"_s;
        QTest::newRow("CONSOLA nu e rezervat") << u"CONSOLA.mp4"_s << u"CONSOLA.mp4"_s;
    }
    void numeDescarcare()
    {
        QFETCH(QString, intrare);
        QFETCH(QString, nume);
        QCOMPARE(numeDescarcareSigur(intrare), nume);
    }

    // Downloads, else Documents (Downloads under a plain file cannot be made), each with the
    // sub-folder made with its parents.
    void dosarTinta()
    {
        QTemporaryDir acasa, config;
        dosareUtilizator(config, acasa.filePath(u"Descărcări"_s), acasa.filePath(u"Documente"_s));
        DosarTinta d = dosarDescarcari(u"Ostrel Zadeda"_s);
        QCOMPARE(d.cale, acasa.filePath(u"Descărcări/Ostrel Zadeda"_s));
        QVERIFY(!d.documente);
        QVERIFY(QFileInfo(d.cale).isDir());

        // A folder cannot be made beneath a plain file even by root, so this forces the fallback
        // whoever runs the test; removing write permission would not stop root.
        QFile simplu(acasa.filePath(u"fisier"_s));
        QVERIFY(simplu.open(QIODevice::WriteOnly));
        simplu.close();
        dosareUtilizator(config, acasa.filePath(u"fisier/Descărcări"_s), acasa.filePath(u"Documente"_s));
        d = dosarDescarcari(u"Ostrel Zadeda"_s);
        QCOMPARE(d.cale, acasa.filePath(u"Documente/Ostrel Zadeda"_s));
        QVERIFY(d.documente);
        qunsetenv("XDG_CONFIG_HOME");
    }

    // The folders of a save, as a user's setup or an attacker leaves them: one rule for the
    // server-file download (no sub-folder) and the clip export ("Ostrel Zadeda"): Downloads
    // itself may be a link to a folder of the user's; never the program's own sub-folder, and
    // never a link to a folder of someone else.
    void dosareOstile_data()
    {
        QTest::addColumn<QString>("caz");
        QTest::addColumn<QString>("subdosar");
        QTest::addColumn<bool>("documente"); // the save goes to Documents
        // An empty sub-folder is the server-file download, a named one the clip export. Both must
        // choose the same base folder for the same kind of Downloads.
        for (const QString& sub : {QString(), u"Ostrel Zadeda"_s}) {
            const QByteArray n = sub.isEmpty() ? QByteArray(", descărcare") : QByteArray(", export");
            QTest::newRow(QByteArray("Descărcări obișnuit" + n).constData()) << u"obisnuit"_s << sub << false;
            QTest::newRow(QByteArray("Descărcări legătură spre un dosar al utilizatorului" + n).constData()) << u"legatura"_s << sub << false;
            QTest::newRow(QByteArray("Descărcări legătură spre dosarul altcuiva" + n).constData()) << u"strain"_s << sub << true;
            QTest::newRow(QByteArray("Descărcări legătură ruptă" + n).constData()) << u"rupta"_s << sub << true;
            QTest::newRow(QByteArray("Descărcări legătură spre un fișier" + n).constData()) << u"fisier"_s << sub << true;
        }
        // Outside the loop because a link in place of the sub-folder can exist only when there is
        // a sub-folder.
        QTest::newRow("subdosarul programului e o legătură") << u"subdosar"_s << u"Ostrel Zadeda"_s << true;
    }
    void dosareOstile()
    {
        QFETCH(QString, caz);
        QFETCH(QString, subdosar);
        QFETCH(bool, documente);
        QTemporaryDir acasa, config;
        const QString descarcari = acasa.filePath(u"Descărcări"_s);
        const QString tinta = acasa.filePath(u"disc/descarcari"_s);
        // Made in each case, even where nothing links to it, so the checks at the end can look
        // inside it.
        QVERIFY(QDir().mkpath(tinta));
        if (caz == u"obisnuit") {
            QVERIFY(QDir().mkpath(descarcari));
        } else if (caz == u"legatura") {
            QVERIFY(QFile::link(tinta, descarcari));
        } else if (caz == u"strain") {
            // A folder that belongs to another user: made so when the test runs as root, else
            // one of the system's.
            QString strain = u"/usr/share"_s;
            // Root owns /usr/share, so for root that folder would not be someone else's; a folder
            // handed to another user id takes its place.
            if (::getuid() == 0) {
                strain = acasa.filePath(u"strain"_s);
                QVERIFY(QDir().mkpath(strain));
                QVERIFY(::chown(QFile::encodeName(strain).constData(), 65534, 65534) == 0);
                // Sets all of Qt's read, write and execute bits, so that the refusal must come
                // from the owner and not from missing permissions.
                QVERIFY(QFile::setPermissions(strain, QFile::Permissions(0x7777)));
            }
            QVERIFY(QFile::link(strain, descarcari));
        } else if (caz == u"rupta") {
            QVERIFY(QFile::link(acasa.filePath(u"nu-exista"_s), descarcari));
        } else if (caz == u"fisier") {
            QFile f(acasa.filePath(u"un-fisier"_s));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            QVERIFY(QFile::link(f.fileName(), descarcari));
        } else if (caz == u"subdosar") {
            QVERIFY(QDir().mkpath(descarcari));
            // The link leads to a folder of the same user and could be written through, yet it has
            // to be refused: a link is accepted for Downloads itself, not for the sub-folder.
            QVERIFY(QFile::link(tinta, QDir(descarcari).filePath(subdosar)));
        }
        dosareUtilizator(config, descarcari, acasa.filePath(u"Documente"_s));
        const DosarTinta d = dosarDescarcari(subdosar);
        // Unset before the checks, because a failed check leaves the test at once and the variable
        // would remain for those that follow.
        qunsetenv("XDG_CONFIG_HOME");
        QVERIFY2(d.eroare.isEmpty(), qPrintable(d.eroare));
        QCOMPARE(d.documente, documente);
        const QString baza = documente ? acasa.filePath(u"Documente"_s) : descarcari;
        // The expected path goes through the link as the user named it and is not resolved to the
        // link's target.
        QCOMPARE(d.cale, subdosar.isEmpty() ? baza : QDir(baza).filePath(subdosar));
        const QFileInfo i(d.cale);
        QVERIFY(i.isDir());
        if (!subdosar.isEmpty())
            QVERIFY(!i.isSymLink());
        if (caz == u"legatura" && !subdosar.isEmpty())
            QVERIFY(QFileInfo::exists(QDir(tinta).filePath(subdosar))); // made through the user's link
        if (caz == u"subdosar")
            QVERIFY(QDir(tinta).isEmpty()); // nothing through the planted link
    }

    // A full disk says so in Romanian, and that nothing was saved; another write failure too.
    void discPlin()
    {
        QVERIFY(media_.comanda({{"cmd", "export"}, {"pasi", 1}}).value(u"ok"_s).toBool());
        const ClipPregatit r = pregateste(*camera());
        // On Linux each write to this device fails with "no space left", which gives a full disk
        // without filling one.
        QFile plin(u"/dev/full"_s);
        QVERIFY(plin.open(QIODevice::WriteOnly));
        const Descarcat d = QCoro::waitFor(descarcaInFisier(r.fisier, &plin, texteExport::clipNedescarcat, nullptr, {}));
        QCOMPARE(d.eroare, texteExport::discPlin);
        // Checked as a literal as well as through the constant, so that a change of wording has to
        // be made here knowingly.
        QCOMPARE(d.eroare, u"Discul este plin: nu am salvat nimic. Eliberează spațiu și încearcă din nou."_s);
        QFile inchis(u"/dev/null"_s);
        // Opened for reading only, so the write fails for a reason other than space and the
        // general text is expected.
        QVERIFY(inchis.open(QIODevice::ReadOnly)); // every write fails
        const Descarcat e = QCoro::waitFor(descarcaInFisier(r.fisier, &inchis, texteExport::clipNedescarcat, nullptr, {}));
        QCOMPARE(e.eroare, texteExport::scriereEsuata);
    }

    // A whole download lands under its name with the source's digest; a second one replaces
    // it; a link planted at the name is replaced and its target left alone; no partial file
    // stays beside it.
    void inDosar()
    {
        QVERIFY(media_.comanda({{"cmd", "export"}, {"pasi", 1}}).value(u"ok"_s).toBool());
        const ClipPregatit r = pregateste(*camera());
        // The link's target lives in a second folder, so that listing the first shows only what
        // the saves put there.
        QTemporaryDir dosar, altundeva;
        const QString sursa = fisierExport(30);
        Salvat s = QCoro::waitFor(descarcaInDosar(r.fisier, dosar.path(), u"clip.mp4"_s, texteExport::clipNedescarcat, nullptr, {}));
        QVERIFY2(s.eroare.isEmpty(), qPrintable(s.eroare));
        QCOMPARE(s.cale, dosar.filePath(u"clip.mp4"_s));
        QCOMPARE(sha256Fisier(s.cale), sha256Fisier(sursa));
        QVERIFY(Ffprobe::citeste(s.cale).curat());
        QCOMPARE(continut(dosar.path()), QStringList {u"clip.mp4"_s});

        // Again, over a file of other content: replaced.
        QFile vechi(s.cale);
        QVERIFY(vechi.open(QIODevice::WriteOnly | QIODevice::Truncate));
        vechi.write("vechi");
        vechi.close();
        s = QCoro::waitFor(descarcaInDosar(r.fisier, dosar.path(), u"clip.mp4"_s, texteExport::clipNedescarcat, nullptr, {}));
        QCOMPARE(sha256Fisier(s.cale), sha256Fisier(sursa));

        // A link planted at the name.
        const QString tinta = altundeva.filePath(u"tinta"_s);
        QFile t(tinta);
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write("neatins");
        t.close();
        QVERIFY(QFile::link(tinta, dosar.filePath(u"legat.mp4"_s)));
        s = QCoro::waitFor(descarcaInDosar(r.fisier, dosar.path(), u"legat.mp4"_s, texteExport::clipNedescarcat, nullptr, {}));
        QVERIFY2(s.eroare.isEmpty(), qPrintable(s.eroare));
        // A plain file at the name shows that the link itself was replaced; writing through it
        // would have left the link in place and changed `tinta`.
        QVERIFY(!QFileInfo(s.cale).isSymLink());
        QCOMPARE(sha256Fisier(s.cale), sha256Fisier(sursa));
        QFile citit(tinta);
        QVERIFY(citit.open(QIODevice::ReadOnly));
        QCOMPARE(citit.readAll(), QByteArray("neatins"));
        QCOMPARE(continut(dosar.path()), (QStringList {u"clip.mp4"_s, u"legat.mp4"_s}));
    }

    // A failure or a cancel leaves the earlier file as it was and no partial file.
    void inDosarEsuat_data()
    {
        // The rows end the download in three ways: cut after some bytes, refused outright, and
        // cancelled by the callback. The last expects an empty text, because giving up is not an
        // error to show.
        QTest::addColumn<QString>("interogare");
        QTest::addColumn<QJsonObject>("regula");
        QTest::addColumn<bool>("anuleaza");
        QTest::addColumn<QString>("text");
        QTest::newRow("corp tăiat") << u"taie=20000"_s << QJsonObject() << false << texteExport::faraConexiune;
        QTest::newRow("404") << QString() << QJsonObject {{"cale", "/pbapi/exportf/*"}, {"status", 404}, {"text", "nu"}}
                             << false << texteExport::clipNedescarcat;
        QTest::newRow("renunță") << u"ritm=bucati"_s << QJsonObject() << true << QString();
    }
    void inDosarEsuat()
    {
        QFETCH(QString, interogare);
        QFETCH(QJsonObject, regula);
        QFETCH(bool, anuleaza);
        QFETCH(QString, text);
        QVERIFY(media_.comanda({{"cmd", "export"}, {"pasi", 1}}).value(u"ok"_s).toBool());
        ClipPregatit r = pregateste(*camera());
        r.fisier.setQuery(interogare);
        if (!regula.isEmpty())
            QVERIFY(media_.regula(regula));
        QTemporaryDir dosar;
        // Yesterday's clip sits under the very name being saved, so a save that opened its target
        // directly would already have emptied it when the failure came.
        QFile vechi(dosar.filePath(u"clip.mp4"_s));
        QVERIFY(vechi.open(QIODevice::WriteOnly));
        vechi.write("clipul de ieri");
        vechi.close();
        auto p = std::make_shared<ProgresExport>();
        const Salvat s = QCoro::waitFor(descarcaInDosar(r.fisier, dosar.path(), u"clip.mp4"_s, texteExport::clipNedescarcat,
                                                        p.get(), [&](qint64, qint64) {
                                                            if (anuleaza)
                                                                p->anuleaza();
                                                        }));
        QCOMPARE(s.eroare, text);
        QCOMPARE(s.anulat, anuleaza);
        // An empty `cale` tells the caller that there is no new file, even though one with that
        // name exists.
        QVERIFY(s.cale.isEmpty());
        // The listing includes hidden files, so a forgotten partial file would show up here.
        QCOMPARE(continut(dosar.path()), QStringList {u"clip.mp4"_s});
        QVERIFY(vechi.open(QIODevice::ReadOnly));
        QCOMPARE(vechi.readAll(), QByteArray("clipul de ieri"));
    }

    // A name that would leave the folder is refused before any request.
    void inDosarNumeRefuzat()
    {
        QTemporaryDir dosar;
        for (const QString& nume : {u"../x.mp4"_s, u".."_s, QString(), u"a/b.mp4"_s}) {
            // The address points at the running service, so a request would be counted; zero
            // requests show that the name is checked before the download starts.
            const Salvat s = QCoro::waitFor(descarcaInDosar(QUrl(media_.baza() + u"/pbapi/exportf/x/clip.mp4"_s), dosar.path(),
                                                            nume, texteExport::clipNedescarcat, nullptr, {}));
            QVERIFY(!s.eroare.isEmpty());
        }
        QCOMPARE(cereri(u"/pbapi/"_s), 0);
        QVERIFY(continut(dosar.path()).isEmpty());
    }

    void texteProgres_data()
    {
        QTest::addColumn<qint64>("primit");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("text");
        // The texts say MB but count in units of 1048576 bytes.
        const qint64 mib = 1 << 20;
        QTest::newRow("cunoscut, început") << qint64(0) << 10 * mib << u"Se descarcă… 0% (10 MB)"_s;
        // 5347737 of 10485760 bytes is 50.99999%, shown as 51%: the percentage is rounded, where
        // cutting off the decimals would give 50%.
        QTest::newRow("cunoscut, rotunjit") << qint64(mib * 5 + mib / 10) << 10 * mib << u"Se descarcă… 51% (10 MB)"_s;
        // The total is 7.5 units and is shown as 8, but the percentage comes from the exact bytes:
        // 3 / 7.5 is 40%, while 3 / 8 would give 38%.
        QTest::newRow("cunoscut, total rotunjit") << 3 * mib << qint64(mib * 5 / 2 * 3) << u"Se descarcă… 40% (8 MB)"_s;
        QTest::newRow("cunoscut, gata") << 7 * mib << 7 * mib << u"Se descarcă… 100% (7 MB)"_s;
        // A total of 0 means the length is not known, so the text falls back to the amount
        // received and nothing is divided by it.
        QTest::newRow("necunoscut, zero") << qint64(0) << qint64(0) << u"Se descarcă… 0.0 MB"_s;
        QTest::newRow("necunoscut, o zecimală") << qint64(mib * 3 / 2) << qint64(0) << u"Se descarcă… 1.5 MB"_s;
        QTest::newRow("necunoscut, mare") << 1234 * mib << qint64(0) << u"Se descarcă… 1234.0 MB"_s;
    }
    void texteProgres()
    {
        QFETCH(qint64, primit);
        QFETCH(qint64, total);
        QFETCH(QString, text);
        QCOMPARE(textDescarcare(primit, total), text);
    }

    // The progress holder tells only changes; cancel is told once.
    void progres()
    {
        ProgresExport p;
        int texte = 0, anulari = 0;
        connect(&p, &ProgresExport::textSchimbat, this, [&] { ++texte; });
        connect(&p, &ProgresExport::anulare, this, [&] { ++anulari; });
        // The holder starts with the starting text, so setting that text again is no change. Of
        // the three calls below only the first textPregatire(5) signals, which gives the count of
        // 1.
        QCOMPARE(p.text(), texteExport::pornire);
        p.seteazaText(texteExport::pornire);
        p.seteazaText(textPregatire(5));
        p.seteazaText(textPregatire(5));
        p.anuleaza();
        p.anuleaza();
        QCOMPARE(texte, 1);
        QCOMPARE(anulari, 1);
        QVERIFY(p.anulat());
    }

    void adresaFisier_data()
    {
        // An empty expected address means refusal. `pb` may bring a path of its own, which is
        // kept, while its query and fragment are dropped; a slash at its end is not doubled.
        QTest::addColumn<QString>("pb");
        QTest::addColumn<QString>("cale");
        QTest::addColumn<QString>("adresa");
        QTest::newRow("simplă") << u"http://h:8/"_s << u"/exportf/1/clip.mp4"_s << u"http://h:8/pbapi/exportf/1/clip.mp4"_s;
        QTest::newRow("cu cale și interogare") << u"https://h/cam?x=1#f"_s << u"/a_b-c.mp4"_s << u"https://h/cam/pbapi/a_b-c.mp4"_s;
        QTest::newRow("punct-punct") << u"http://h"_s << u"/a/../b"_s << QString();
        QTest::newRow("punct") << u"http://h"_s << u"/./b"_s << QString();
        QTest::newRow("dublă bară") << u"http://h"_s << u"//x/b"_s << QString();
        QTest::newRow("relativă") << u"http://h"_s << u"b.mp4"_s << QString();
        // A percent sign is refused outright, so an encoded `..` or slash cannot get past the
        // check on segments.
        QTest::newRow("caractere") << u"http://h"_s << u"/b%20.mp4"_s << QString();
        QTest::newRow("adresă întreagă") << u"http://h"_s << u"http://alt/b.mp4"_s << QString();
        // The base is checked too: a scheme that is not a web one gives no address even when the
        // path is good.
        QTest::newRow("schemă străină") << u"file:///tmp"_s << u"/b.mp4"_s << QString();
        QTest::newRow("gol") << u"http://h"_s << QString() << QString();
    }
    void adresaFisier()
    {
        QFETCH(QString, pb);
        QFETCH(QString, cale);
        QFETCH(QString, adresa);
        QCOMPARE(adresaFisierExport(pb, cale).toString(), adresa);
    }
};

// Provides a main with QCoreApplication, enough for the event loop that the network and
// QCoro::waitFor need, so the test runs without a display. The .moc include below is required
// because a Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestExportClip)
#include "test_export_clip.moc"
