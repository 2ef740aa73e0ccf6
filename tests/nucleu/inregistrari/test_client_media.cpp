// The media service's recording calls against the fake media service: what each call reads
// of a good reply, how each kind of failure comes back (a table per call: `ok` false, the
// device that cannot tell, a body that is not JSON, status 500, no answer before a shortened
// deadline, a closed connection, a reply of the wrong shape), the sessions as the service's
// table shows them, tokens and camera ids with reserved characters arriving intact in its log,
// names that would change an address sending nothing, and no bearer token on any request.
#include "media_test.h"

#include "nucleu/api.h"
#include "nucleu/inregistrari/adrese_media.h"
#include "nucleu/inregistrari/client_media.h"
#include "nucleu/modele.h"
#include "nucleu/pin_ostrel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkReply>
#include <QTest>

#include <QCoroTask>

using namespace inregistrari;
using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

QStringList jurnalMesaje;
void colecteaza(QtMsgType, const QMessageLogContext&, const QString& m) { jurnalMesaje.append(m); }

// A token and a camera id with characters that mean something in a query or a path.
const QString kToken = u"a+b/c&d=é#f?g%h i"_s;
const QString kCameraRezervata = u"c&1 /x=y"_s;
const QString kPurtator = u"purtator-secret-1234"_s;

QString parametru(const QJsonValue& cerere, const QString& cheie)
{
    return cerere.toObject().value(u"parametri"_s).toObject().value(cheie).toString();
}

// What the table compares of any call's result.
struct Rezumat {
    bool ok = false;
    bool nul = false; // ok, and the device could not tell
    int fel = -1;
    bool deRaportat = false;
};
template <class T, class F> Rezumat rezuma(const Rezultat<T>& r, F nul)
{
    return {r.ok(), r.ok() && nul(*r.valoare), r.ok() ? -1 : int(r.esec.fel), !r.ok() && r.esec.deRaportat()};
}

int status(const QUrl& adresa)
{
    std::unique_ptr<QNetworkReply> r(QCoro::waitFor(PinOstrel::urmeaza(QNetworkRequest(adresa))));
    return r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace

class TestClientMedia : public QObject {
    Q_OBJECT

    MediaTest media_;

    CameraPtr camera(const QString& id = u"c1"_s, QString tok = {}) const
    {
        if (tok.isEmpty())
            tok = MediaTest::token(id);
        return Camera::fromJson(QJsonObject {{"id", id}, {"pb", media_.baza()}, {"tok", tok}});
    }

    static CerereSesiune cerere(QString cal = {}, QString old = {})
    {
        return {u"20260302T080000Z"_s, std::move(cal), std::move(old)};
    }

    Rezumat cheama(const QString& numeApel, const Camera& c)
    {
        const QDate zi(2026, 3, 2);
        if (numeApel == u"rec")
            return rezuma(QCoro::waitFor(ClientMedia::rec(c, zi)), [](const ZiDispozitiv& z) { return !z.segmente; });
        if (numeApel == u"days")
            return rezuma(QCoro::waitFor(ClientMedia::days(c, zi)), [](const LunaDispozitiv& l) { return !l.zile; });
        if (numeApel == u"cloud")
            return rezuma(QCoro::waitFor(ClientMedia::cloud(c, zi)), [](const QList<SegmentCloud>&) { return false; });
        return rezuma(QCoro::waitFor(ClientMedia::create(c, cerere())), [](const SesiuneRedare&) { return false; });
    }

private Q_SLOTS:
    void initTestCase()
    {
        qInstallMessageHandler(colecteaza);
        QVERIFY(media_.porneste());
        Api::token = kPurtator;
    }

    void init()
    {
        QVERIFY(media_.goleste());
        ClientMedia::seteazaTermene({});
    }
    // A drop is sent and not waited for: its reply must be in before the next case (or the
    // end of the program, where a pending one would be a leak).
    void cleanup() { QTRY_COMPARE(ClientMedia::dropuriInCurs(), 0); }

    void cleanupTestCase()
    {
        // Neither a media token nor the bearer token went to a log line, and no request of the
        // media service carried the bearer token.
        for (const QString& m : std::as_const(jurnalMesaje)) {
            QVERIFY2(!m.contains(kToken) && !m.contains(MediaTest::token(u"c1"_s)) && !m.contains(kPurtator), qPrintable(m));
        }
        Api::token.clear();
    }

    // ---- what a good reply gives ----

    void rec()
    {
        QVERIFY(media_.ziua(u"c1"_s, u"20260302"_s, {{0, 3600}, {3700, 86400}}));
        QVERIFY(media_.ziua(u"c1"_s, u"20260303"_s, {}, false));
        const auto c = camera();
        const auto r = QCoro::waitFor(ClientMedia::rec(*c, QDate(2026, 3, 2)));
        QVERIFY(r.ok() && r.valoare->segmente);
        QCOMPARE(*r.valoare->segmente, (QList<Interval> {{0, 3600}, {3700, 86400}}));
        const auto necunoscut = QCoro::waitFor(ClientMedia::rec(*c, QDate(2026, 3, 3)));
        QVERIFY(necunoscut.ok() && !necunoscut.valoare->segmente);
        const QJsonArray j = media_.cereri(u"/pbapi/rec"_s);
        QCOMPARE(j.size(), 2);
        QCOMPARE(parametru(j[0], u"cam"_s), u"c1"_s);
        QCOMPARE(parametru(j[0], u"t"_s), MediaTest::token(u"c1"_s));
        QCOMPARE(parametru(j[0], u"day"_s), u"20260302"_s);
        QCOMPARE(parametru(j[1], u"day"_s), u"20260303"_s);
    }

    void days()
    {
        QVERIFY(media_.luna(u"c1"_s, u"202603"_s, QJsonArray {2, 5, 31}));
        QVERIFY(media_.luna(u"c1"_s, u"202602"_s, QJsonArray {}, false));
        const auto c = camera();
        const auto r = QCoro::waitFor(ClientMedia::days(*c, QDate(2026, 3, 17)));
        QVERIFY(r.ok() && r.valoare->zile);
        QCOMPARE(*r.valoare->zile, (QSet<int> {2, 5, 31}));
        const auto necunoscut = QCoro::waitFor(ClientMedia::days(*c, QDate(2026, 2, 1)));
        QVERIFY(necunoscut.ok() && !necunoscut.valoare->zile);
        QCOMPARE(parametru(media_.cereri(u"/pbapi/days"_s)[0], u"month"_s), u"202603"_s);
    }

    // SD entries first, then HD, each with its kind.
    void cloud()
    {
        QVERIFY(media_.cloud(u"isup_c2"_s, u"20260302"_s, {{100, 200, u"sd1"_s}, {300, 400, u"sd2"_s}}, {{150, 250, u"hd1"_s}}));
        const auto c = camera(u"isup_c2"_s);
        const auto r = QCoro::waitFor(ClientMedia::cloud(*c, QDate(2026, 3, 2)));
        QVERIFY(r.ok());
        QCOMPARE(*r.valoare, (QList<SegmentCloud> {{100, 200, felCloud, u"sd1"_s},
                                                   {300, 400, felCloud, u"sd2"_s},
                                                   {150, 250, felCloudHd, u"hd1"_s}}));
        // Without `hd`, only the SD entries.
        QVERIFY(media_.regula({{"cale", "/pbapi/cloud"}, {"corp", QJsonObject {{"ok", true}, {"segmente", QJsonArray {}}}}}));
        const auto fara = QCoro::waitFor(ClientMedia::cloud(*c, QDate(2026, 3, 2)));
        QVERIFY(fara.ok() && fara.valoare->isEmpty());
    }

    // A session opened, replaced through `old`, paused, resumed and dropped, as the service's
    // table of sessions shows it.
    void sesiune()
    {
        const auto c = camera();
        const auto prima = QCoro::waitFor(ClientMedia::create(*c, cerere(u"fhd"_s)));
        QVERIFY(prima.ok());
        QCOMPARE(prima.valoare->nume, u"pb0001"_s);
        QCOMPARE(prima.valoare->cale, u"/pbapi/hls/pb0001/index.m3u8"_s);
        QVERIFY(!prima.valoare->copiat);
        QVERIFY(media_.regula({{"cale", "/pbapi/create"}, {"flux", "mp4"}, {"peste", QJsonObject {{"copiat", true}}}}));
        const auto aDoua = QCoro::waitFor(ClientMedia::create(*c, cerere({}, prima.valoare->nume)));
        QVERIFY(aDoua.ok());
        QVERIFY(aDoua.valoare->copiat);
        const QUrl flux = adresaFlux(c->pb(), aDoua.valoare->cale);
        QVERIFY(flux.path().endsWith(u"/stream.mp4"));

        QJsonArray s = media_.sesiuni(true);
        QCOMPARE(s.size(), 2);
        QCOMPARE(s[0].toObject().value("cal").toString(), u"fhd"_s);
        QCOMPARE(s[0].toObject().value("stare").toString(), u"inlocuita"_s);
        QCOMPARE(s[1].toObject().value("old").toString(), u"pb0001"_s);
        QCOMPARE(s[1].toObject().value("start").toString(), u"20260302T080000Z"_s);
        QCOMPARE(s[1].toObject().value("cal").toString(), u""_s);

        QVERIFY(QCoro::waitFor(ClientMedia::control(flux, u"a1b2"_s, OpControl::Pauza)));
        QVERIFY(media_.sesiuni()[0].toObject().value("pauza").toBool());
        QVERIFY(QCoro::waitFor(ClientMedia::control(flux, u"a1b2"_s, OpControl::Reluare)));
        QVERIFY(!media_.sesiuni()[0].toObject().value("pauza").toBool());
        // An HLS address has no control: nothing is sent.
        QVERIFY(!QCoro::waitFor(ClientMedia::control(adresaFlux(c->pb(), prima.valoare->cale), u"a1b2"_s, OpControl::Pauza)));
        QCOMPARE(media_.cereri(u"/pbapi/hls/"_s).size(), 0);

        // The drop is not waited for.
        ClientMedia::drop(*c, aDoua.valoare->nume);
        QTRY_COMPARE(media_.sesiuni().size(), 0);
        QCOMPARE(media_.sesiuni(true)[1].toObject().value("stare").toString(), u"oprita"_s);
    }

    // The session control says done only on HTTP 200; the drop's outcome is ignored. A service
    // that never answers either of them sees the client leave once the deadline has passed:
    // the request was aborted, not left holding a connection.
    void controlSiDrop_data()
    {
        QTest::addColumn<QJsonObject>("regula");
        QTest::addColumn<bool>("facut");
        QTest::addColumn<QString>("sfarsit");
        QTest::newRow("200") << QJsonObject {} << true << u"complet"_s;
        QTest::newRow("500") << QJsonObject {{"status", 500}} << false << u"complet"_s;
        QTest::newRow("fără răspuns") << QJsonObject {{"mod", "taci"}} << false << u"client_plecat"_s;
        QTest::newRow("conexiune închisă") << QJsonObject {{"mod", "inchide"}} << false << u"inchis"_s;
    }
    void controlSiDrop()
    {
        QFETCH(QJsonObject, regula);
        QFETCH(bool, facut);
        QFETCH(QString, sfarsit);
        const auto c = camera();
        QVERIFY(media_.regula({{"cale", "/pbapi/create"}, {"flux", "mp4"}}));
        const auto s = QCoro::waitFor(ClientMedia::create(*c, cerere()));
        QVERIFY(s.ok());
        // Short deadlines for the calls under test only: the create before them must not miss
        // one on a loaded machine.
        ClientMedia::seteazaTermene({300ms, 300ms, 300ms});
        QJsonObject control = regula;
        control.insert("cale", "/v2/playback/*");
        QJsonObject drop = regula;
        drop.insert("cale", "/pbapi/drop");
        QVERIFY(media_.reguli(QJsonArray {control, drop}));

        QCOMPARE(QCoro::waitFor(ClientMedia::control(adresaFlux(c->pb(), s.valoare->cale), u"a1"_s, OpControl::Pauza)), facut);
        ClientMedia::drop(*c, s.valoare->nume);
        const auto sfarsituri = [this](const QString& cale) {
            QStringList r;
            for (const QJsonValue& e : media_.cereri(cale))
                r << e.toObject().value("sfarsit").toString();
            r.removeDuplicates();
            return r;
        };
        QTRY_COMPARE(sfarsituri(u"/pbapi/drop"_s), QStringList {sfarsit});
        QCOMPARE(sfarsituri(u"/v2/playback/"_s), QStringList {sfarsit});
    }

    // ---- failures, call by call ----

    void esecuri_data()
    {
        QTest::addColumn<QString>("apel");
        QTest::addColumn<QJsonObject>("regula");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("nul");
        QTest::addColumn<int>("fel");
        QTest::addColumn<bool>("deRaportat");
        const QJsonObject forma {{"rec", QJsonObject {{"segmente", 5}}},
                                 {"days", QJsonObject {{"zile", QJsonArray {1, "2"}}}},
                                 {"cloud", QJsonObject {{"segmente", QJsonArray {QJsonValue(QJsonArray {1, 2})}}}},
                                 {"create", QJsonObject {{"nume", "../pb"}}}};
        for (const char* a : {"rec", "days", "cloud", "create"}) {
            const QString apel = QString::fromLatin1(a);
            const QString cale = u"/pbapi/"_s + apel;
            const auto rand = [&](const char* caz) -> QTestData& { return QTest::addRow("%s: %s", a, caz) << apel; };
            rand("ok false") << QJsonObject {{"cale", cale}, {"eroare", "Nu."}} << false << false
                             << int(EsecMedia::Fel::Refuzat) << false;
            rand("nu este JSON") << QJsonObject {{"cale", cale}, {"text", "<html>eroare</html>"}} << false << false
                                 << int(EsecMedia::Fel::NuJson) << true;
            rand("JSON care nu este obiect") << QJsonObject {{"cale", cale}, {"corp", QJsonArray {1}}} << false << false
                                             << int(EsecMedia::Fel::NuJson) << true;
            // The service's usual answer, but with status 500: not a success.
            rand("500") << QJsonObject {{"cale", cale}, {"status", 500}} << false << false << int(EsecMedia::Fel::Status)
                        << false;
            rand("fără răspuns") << QJsonObject {{"cale", cale}, {"mod", "taci"}} << false << false
                                 << int(EsecMedia::Fel::Termen) << true;
            rand("conexiune închisă") << QJsonObject {{"cale", cale}, {"mod", "inchide"}} << false << false
                                      << int(EsecMedia::Fel::Retea) << true;
            rand("formă greșită") << QJsonObject {{"cale", cale}, {"peste", forma.value(apel)}} << false << false
                                  << int(EsecMedia::Fel::Forma) << true;
        }
        QTest::newRow("rec: necunoscut") << u"rec"_s << QJsonObject {{"cale", "/pbapi/rec"}, {"peste", QJsonObject {{"cunoscut", false}}}}
                                         << true << true << -1 << false;
        QTest::newRow("rec: necunoscut fără segmente")
            << u"rec"_s << QJsonObject {{"cale", "/pbapi/rec"}, {"corp", QJsonObject {{"ok", true}}}} << true << true << -1 << false;
        QTest::newRow("rec: cunoscut fără segmente")
            << u"rec"_s << QJsonObject {{"cale", "/pbapi/rec"}, {"corp", QJsonObject {{"ok", true}, {"cunoscut", true}}}} << false
            << false << int(EsecMedia::Fel::Forma) << true;
        QTest::newRow("days: necunoscut") << u"days"_s
                                          << QJsonObject {{"cale", "/pbapi/days"}, {"peste", QJsonObject {{"cunoscut", false}}}}
                                          << true << true << -1 << false;
        QTest::newRow("days: cunoscut fără zile")
            << u"days"_s << QJsonObject {{"cale", "/pbapi/days"}, {"corp", QJsonObject {{"ok", true}, {"cunoscut", true}}}}
            << false << false << int(EsecMedia::Fel::Forma) << true;
        QTest::newRow("cloud: hd greșit") << u"cloud"_s
                                          << QJsonObject {{"cale", "/pbapi/cloud"}, {"peste", QJsonObject {{"hd", "x"}}}}
                                          << false << false << int(EsecMedia::Fel::Forma) << true;
        QTest::newRow("create: fără cale") << u"create"_s
                                           << QJsonObject {{"cale", "/pbapi/create"}, {"peste", QJsonObject {{"cale", ""}}}}
                                           << false << false << int(EsecMedia::Fel::Forma) << true;
    }
    void esecuri()
    {
        QFETCH(QString, apel);
        QFETCH(QJsonObject, regula);
        ClientMedia::seteazaTermene({300ms, 300ms, 300ms});
        QVERIFY(media_.regula(regula));
        const auto c = camera(u"isup_c2"_s);
        const Rezumat r = cheama(apel, *c);
        QTEST(r.ok, "ok");
        QTEST(r.nul, "nul");
        QTEST(r.fel, "fel");
        QTEST(r.deRaportat, "deRaportat");
        // Qt's client sends a GET again, once, when the connection closes without a reply.
        const qsizetype cereri = media_.cereri(u"/pbapi/"_s + apel).size();
        if (regula.value("mod").toString() == u"inchide")
            QVERIFY(cereri >= 1);
        else
            QCOMPARE(cereri, 1);
    }

    // The text of a failure names the call and the status or the error code, nothing of the
    // address.
    void textEsec()
    {
        ClientMedia::seteazaTermene({300ms, 300ms, 300ms});
        const auto c = camera(u"c1"_s, kToken);
        QVERIFY(media_.seteazaToken(u"c1"_s, kToken));
        QVERIFY(media_.reguli(QJsonArray {QJsonObject {{"cale", "/pbapi/days"}, {"status", 500}},
                                          QJsonObject {{"cale", "/pbapi/rec"}, {"mod", "taci"}}}));
        const auto days = QCoro::waitFor(ClientMedia::days(*c, QDate(2026, 3, 2)));
        QCOMPARE(days.esec.text(), u"/pbapi/days: HTTP 500"_s);
        const auto rec = QCoro::waitFor(ClientMedia::rec(*c, QDate(2026, 3, 2)));
        QCOMPARE(rec.esec.text(), u"/pbapi/rec: termen depășit"_s);
        const auto refuz = QCoro::waitFor(ClientMedia::cloud(*Camera::fromJson(QJsonObject {{"id", "c1"}, {"pb", "x"}}), QDate(2026, 3, 2)));
        QCOMPARE(refuz.esec.fel, EsecMedia::Fel::Nefacut);
        QVERIFY(!refuz.esec.deRaportat());
    }

    // ---- addresses as the service reads them ----

    // A token and a camera id full of reserved characters reach the service exactly, in a
    // query and in the path segments of the files and of the session control.
    void rezervate()
    {
        QVERIFY(media_.seteazaToken(kCameraRezervata, kToken));
        QVERIFY(media_.ziua(kCameraRezervata, u"20260302"_s, {{10, 20}}));
        QVERIFY(media_.cloud(kCameraRezervata, u"20260302"_s, {{10, 20, u"f-1.a_b"_s}}));
        const auto c = camera(kCameraRezervata, kToken);

        const auto rec = QCoro::waitFor(ClientMedia::rec(*c, QDate(2026, 3, 2)));
        QVERIFY(rec.ok() && rec.valoare->segmente);
        QCOMPARE(rec.valoare->segmente->size(), 1);
        const QJsonValue j = media_.cereri(u"/pbapi/rec"_s)[0];
        QCOMPARE(parametru(j, u"cam"_s), kCameraRezervata);
        QCOMPARE(parametru(j, u"t"_s), kToken);

        const auto cloud = QCoro::waitFor(ClientMedia::cloud(*c, QDate(2026, 3, 2)));
        QVERIFY(cloud.ok());
        QCOMPARE(status(adresaFisierCloud(c->pb(), c->id(), c->tok(), cloud.valoare->first().fisier)), 200);
        QCOMPARE(status(adresaFisierPastrat(c->pb(), 42, c->id(), c->tok())), 200);

        QVERIFY(media_.regula({{"cale", "/pbapi/create"}, {"flux", "mp4"}}));
        const auto s = QCoro::waitFor(ClientMedia::create(*c, cerere()));
        QVERIFY(s.ok());
        QVERIFY(QCoro::waitFor(ClientMedia::control(adresaFlux(c->pb(), s.valoare->cale), u"a1"_s, OpControl::Pauza)));
        QVERIFY(media_.sesiuni()[0].toObject().value("pauza").toBool());
        ClientMedia::drop(*c, s.valoare->nume);
        QTRY_COMPARE(media_.sesiuni().size(), 0);
        for (const QJsonValue& e : media_.jurnal()) {
            QCOMPARE(e.toObject().value("antete").toObject().value("authorization").toString(), QString());
            QVERIFY2(!e.toObject().value("interogare").toString().contains(u"purtator"_s), "bearer token in a query");
        }
    }

    // A name that would add a query key, a fragment or a path step sends nothing.
    void numeNesigure_data()
    {
        QTest::addColumn<QString>("nume");
        QTest::newRow("&") << u"pb1&t=x"_s;
        QTest::newRow("#") << u"pb1#x"_s;
        QTest::newRow("/") << u"pb1/../x"_s;
        QTest::newRow("..") << u".."_s;
        QTest::newRow("gol") << u""_s;
    }
    void numeNesigure()
    {
        QFETCH(QString, nume);
        const auto c = camera();
        ClientMedia::drop(*c, nume);
        const auto r = QCoro::waitFor(ClientMedia::create(*c, cerere({}, nume)));
        if (nume.isEmpty()) {
            QVERIFY(r.ok()); // no `old`: an ordinary start
        } else {
            QVERIFY(!r.ok());
            QCOMPARE(r.esec.fel, EsecMedia::Fel::Nefacut);
        }
        QVERIFY(QCoro::waitFor(ClientMedia::rec(*c, QDate(2026, 3, 2))).ok());
        QCOMPARE(media_.cereri(u"/pbapi/drop"_s).size(), 0);
        QCOMPARE(media_.cereri(u"/pbapi/create"_s).size(), nume.isEmpty() ? 1 : 0);
    }

    // What `create` refuses to send: a start or a quality of another form.
    void cerereGresita_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("cal");
        QTest::newRow("start fără Z") << u"20260302T080000"_s << u""_s;
        QTest::newRow("start cu &") << u"20260302T080000Z&old=x"_s << u""_s;
        QTest::newRow("calitate necunoscută") << u"20260302T080000Z"_s << u"4k"_s;
    }
    void cerereGresita()
    {
        QFETCH(QString, start);
        QFETCH(QString, cal);
        const auto c = camera();
        const auto r = QCoro::waitFor(ClientMedia::create(*c, {start, cal, {}}));
        QCOMPARE(r.esec.fel, EsecMedia::Fel::Nefacut);
        QVERIFY(QCoro::waitFor(ClientMedia::rec(*c, QDate(2026, 3, 2))).ok());
        QCOMPARE(media_.cereri(u"/pbapi/create"_s).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestClientMedia)
#include "test_client_media.moc"
