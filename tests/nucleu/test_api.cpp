// The backend client against the scripted HTTPS backend on 127.0.0.1.
#include "nucleu/api.h"
#include "backend_test.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/raport.h"
#include "nucleu/setari.h"

#include <QFile>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslKey>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <QCoroTask>

#include <vector>

using namespace std::chrono_literals;

namespace {

// The outcome of one call as plain values, so a test can check success and failure in the same way
// after the exception has been caught.
struct Rezultat {
    bool ok = false;
    QJsonObject corp;
    // Keeps -1 when the call succeeds, which sets success apart from 0, the code of a call that
    // got no usable reply.
    int code = -1;
    QString mesaj;
    // The reply body that the error carried; an empty object when there was none to carry.
    QJsonObject date;
    bool expirat = false;
};

// The parameters are taken by value on purpose: the coroutine keeps its own copies while it is
// suspended. With references, the temporaries passed by simultan() would be gone by the time the
// call resumes.
QCoro::Task<Rezultat> incearca(QString act, QJsonObject date)
{
    Rezultat r;
    try {
        r.corp = co_await Api::post(act, date);
        r.ok = true;
    } catch (const ApiError& e) {
        // An ApiError is turned into fields here; an exception of another type is not caught and
        // fails the test that waits for the task.
        r.code = e.code;
        r.mesaj = e.mesaj;
        r.date = e.date;
        r.expirat = e.sesiuneExpirata();
    }
    co_return r;
}

// waitFor() runs an event loop until the task ends, so sockets and timers keep working while the
// test itself reads as straight code.
Rezultat apel(const QString& act, const QJsonObject& date = {}) { return QCoro::waitFor(incearca(act, date)); }

QList<QSslCertificate> certificate(const QString& fisier)
{
    QFile f(BackendTest::certificat(fisier));
    return f.open(QIODevice::ReadOnly) ? QSslCertificate::fromData(f.readAll()) : QList<QSslCertificate>{};
}

// These two texts are spelled out here, unlike Api::textServer, which the tests take from the
// client. A change of their wording in the client must be repeated here.
const QString slaba = QStringLiteral("Conexiunea la internet e foarte slabă. Încearcă din nou.");
const QString faraInternet = QStringLiteral("Nu ai conexiune la internet.");
// The deadline of the tests that wait for it to pass.
constexpr auto termenScurt = 1500ms;

} // namespace

// The client's settings, token, hook, trusted roots and report queue are shared by the whole
// process. initTestCase() builds the servers once and init() resets what it can before each row.
// The vendor domain, the roots and the os-release path are not reset there, so a test that changes
// them puts them back itself.
class TestApi : public QObject {
    Q_OBJECT

    BackendTest m_backend;  // 127.0.0.1, chain of the pinned root A
    BackendTest m_falsB;    // 127.0.0.1, chain of root B (which stands for the system's)
    BackendTest m_afara;    // 127.0.0.2, outside the vendor domain, chain B
    BackendTest m_afaraA;   // 127.0.0.2, chain A
    BackendTest m_simplu;   // 127.0.0.1, plain HTTP
    ProxyTest m_proxy;      // reaches *.ostrel.test at the backends' ports
    // It just listens: no code here reads from it or writes to it, so an accepted TCP connection
    // has to be enough for the probe.
    QTcpServer m_rezolvitor; // stands for a resolver that answers
    quint16 m_portInchis = 0; // a port where nothing listens
    QTemporaryDir m_dir;

    // Decides what the client's internet probe will find, by choosing the address of the second
    // resolver. It matters for failed calls: esecuri() expects a different message for the same
    // failure depending on it.
    void internet(bool da)
    {
        // The first resolver never answers, so the probe has to try the second one too.
        Setari::seteaza(QStringLiteral("backend/rezolvitor1"), QStringLiteral("127.0.0.1:%1").arg(m_portInchis));
        Setari::seteaza(QStringLiteral("backend/rezolvitor2"),
                        QStringLiteral("127.0.0.1:%1").arg(da ? m_rezolvitor.serverPort() : m_portInchis));
    }

    void catre(const BackendTest& b) { Setari::seteaza(QStringLiteral("backend/gazda"), b.gazda()); }

private Q_SLOTS:
    // A check that fails here makes Qt Test skip the test functions, so they can count on the
    // servers listening and on the ports being known.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(!BackendTest::dosarCertificate().isEmpty());
        QVERIFY(m_backend.porneste());
        // Done once for the run, before the first call. What a row then leaves in the report queue
        // is cleared by Raport::reseteaza() in init().
        Api::legaRapoartele();
        // Starts a server at a given address with a given certificate chain, with TLS unless told
        // otherwise. m_backend does not go through it and runs on the default options.
        auto porneste = [](BackendTest& b, const char* gazda, const char* lant, bool tls = true) {
            BackendTest::Optiuni o;
            o.gazda = QString::fromLatin1(gazda);
            o.lant = QString::fromLatin1(lant);
            o.tls = tls;
            return b.porneste(o);
        };
        QVERIFY(porneste(m_falsB, "127.0.0.1", "b"));
        QVERIFY(porneste(m_afara, "127.0.0.2", "b"));
        QVERIFY(porneste(m_afaraA, "127.0.0.2", "a"));
        QVERIFY(porneste(m_simplu, "127.0.0.1", "a", false));
        QVERIFY(m_proxy.porneste());
        QVERIFY(m_rezolvitor.listen(QHostAddress::LocalHost));
        // Listening without a port number lets the system pick a free one. The number must be read
        // before close(), because a server that is not listening reports port 0.
        QTcpServer inchis;
        QVERIFY(inchis.listen(QHostAddress::LocalHost));
        m_portInchis = inchis.serverPort();
        inchis.close();

        Setari::seteaza(QStringLiteral("backend/domeniu"), QStringLiteral("ostrel.example"));
        Setari::seteaza(QStringLiteral("backend/radacini"), BackendTest::certificat(QStringLiteral("ca_a.pem")));
        // Hosts outside the vendor domain are checked against root B, standing for the system's.
        PinOstrel::seteazaRadaciniSistem(certificate(QStringLiteral("ca_b.pem")));

        // A fixed os-release file makes the device label the same on every machine; plic()
        // compares it letter by letter. PRETTY_NAME has to win over NAME.
        QFile os(m_dir.filePath(QStringLiteral("os-release")));
        QVERIFY(os.open(QIODevice::WriteOnly));
        os.write("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
        os.close();
        Api::seteazaOsRelease({os.fileName()});
    }

    void init()
    {
        // init() runs before every data row, not just once per test, so a row cannot inherit the
        // host, deadline or token of the row before it.
        catre(m_backend);
        internet(true);
        // Calls that must get through have time to, however loaded the machine; a test that
        // waits for the deadline shortens it (termenScurt).
        Api::seteazaTermen(20s);
        Api::token.clear();
        // The hook installed by legal() captures local variables of that function by reference. It
        // has to be gone before another call is made, once legal() has returned.
        Api::laLegal = nullptr;
        Raport::reseteaza();
        // Tests count exact numbers of requests, for example 1 in plic() and 10 in
        // oSinguraConexiune(), so each server must start a row with an empty log.
        for (BackendTest* b : {&m_backend, &m_falsB, &m_afara, &m_afaraA, &m_simplu})
            QVERIFY(b->goleste());
    }

    BackendTest& server(const QString& gazda, const QString& lant)
    {
        if (gazda == QLatin1String("127.0.0.2"))
            return lant == QLatin1String("a") ? m_afaraA : m_afara;
        return lant == QLatin1String("a") ? m_backend : m_falsB;
    }

    void plic_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QJsonObject>("date");
        QTest::addColumn<QJsonObject>("trimis");
        // Built from the PRETTY_NAME that initTestCase() wrote, with the Linux prefix that the
        // client adds.
        const QString eticheta = QStringLiteral("Linux · Debian GNU/Linux 12 (bookworm)");
        QTest::newRow("fara token, fara parametri")
            << QString() << QJsonObject{}
            << QJsonObject{{"act", "camere"}, {"dispozitiv", eticheta}};
        QTest::newRow("cu token, parametri deasupra")
            << QStringLiteral("abc.def") << QJsonObject{{"id", 7}, {"filtru", QJsonObject{{"zi", "2026-12-16"}}}}
            << QJsonObject{{"act", "camere"}, {"dispozitiv", eticheta}, {"id", 7},
                           {"filtru", QJsonObject{{"zi", "2026-12-16"}}}};
        // The caller's parameters are laid over the client's own fields, so on a clash the caller
        // wins. This holds for dispozitiv and, in the next row, even for act.
        QTest::newRow("dispozitiv inlocuit")
            << QString() << QJsonObject{{"dispozitiv", "telefonul meu"}}
            << QJsonObject{{"act", "camere"}, {"dispozitiv", "telefonul meu"}};
        QTest::newRow("act inlocuit")
            << QString() << QJsonObject{{"act", "altceva"}} << QJsonObject{{"act", "altceva"}, {"dispozitiv", eticheta}};
    }
    void plic()
    {
        QFETCH(QString, token);
        QFETCH(QJsonObject, date);
        QFETCH(QJsonObject, trimis);
        Api::token = token;
        const QJsonObject raspuns{{"ok", true}, {"camere", QJsonArray{1, 2}}, {"nume", "Curte ăîșțâ"}};
        // The rule matches the path and not the act, since one row replaces act by altceva and
        // still needs an answer.
        QVERIFY(m_backend.regula({{"cale", "/app/v1.php"}, {"corp", raspuns}}));

        const Rezultat r = apel(QStringLiteral("camere"), date);
        QVERIFY2(r.ok, qPrintable(r.mesaj));
        QCOMPARE(r.corp, raspuns);

        const QJsonArray j = m_backend.jurnal();
        // Exactly one request: a call that succeeds is not repeated and sends nothing else to the
        // backend.
        QCOMPARE(j.size(), 1);
        const QJsonObject c = j[0].toObject();
        QCOMPARE(c["metoda"].toString(), "POST");
        QCOMPARE(c["cale"].toString(), "/app/v1.php");
        QCOMPARE(c["corp"].toObject(), trimis);
        const QJsonObject antete = c["antete"].toObject();
        QCOMPARE(antete["content-type"].toString(), "application/json");
        // With an empty token the header must be absent altogether, not sent as a Bearer with
        // nothing after it.
        QCOMPARE(antete.contains("authorization"), !token.isEmpty());
        if (!token.isEmpty())
            QCOMPARE(antete["authorization"].toString(), "Bearer " + token);
    }

    // Every row of the failure table, the reports of server errors and the expired session.
    void esecuri_data()
    {
        QTest::addColumn<QString>("act");
        QTest::addColumn<QJsonObject>("regula"); // empty: nothing listens at the backend's port
        QTest::addColumn<bool>("internet");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("cuDate"); // the error carries the reply body
        QTest::addColumn<bool>("expirat");
        QTest::addColumn<QString>("raport"); // the one report queued, or none

        const QString s = Api::textServer;
        const QJsonObject taci{{"mod", "taci"}};
        // Two kinds of scripted reply: this one has a JSON body, which the test can later compare
        // with the error's data, and the next one has raw text.
        auto json = [](int status, const QJsonValue& corp) { return QJsonObject{{"status", status}, {"corp", corp}}; };
        auto text = [](int status, const QString& t) { return QJsonObject{{"status", status}, {"text", t}}; };

        // The server accepts the call and stays silent until the deadline. As the probe finds
        // internet, the blame goes to the server.
        QTest::newRow("timp, internet") << "x" << taci << true << 0 << s << false << false << "";
        // Silence without internet is reported as a very weak connection, whereas a refused or
        // dropped connection without internet, in the rows below, is reported as no connection at
        // all.
        QTest::newRow("timp, fara internet") << "x" << taci << false << 0 << slaba << false << false << "";
        QTest::newRow("refuzat, internet") << "x" << QJsonObject{} << true << 0 << s << false << false << "";
        QTest::newRow("refuzat, fara internet") << "x" << QJsonObject{} << false << 0 << faraInternet << false << false << "";
        QTest::newRow("inchis fara raspuns, internet")
            << "x" << QJsonObject{{"mod", "inchide"}} << true << 0 << s << false << false << "";
        QTest::newRow("inchis fara raspuns, fara internet")
            << "x" << QJsonObject{{"mod", "inchide"}} << false << 0 << faraInternet << false << false << "";
        // A body that is not a JSON object gives the general server text, no data and no report.
        // An error status is kept as the code, here 503, but a 200 becomes 0, as the next row
        // shows.
        QTest::newRow("503 html") << "x" << text(503, "<html>Mentenanță</html>") << true << 503 << s << false << false << "";
        QTest::newRow("200 html") << "x" << text(200, "<html></html>") << true << 0 << s << false << false << "";
        QTest::newRow("200 gol") << "x" << text(200, "") << true << 0 << s << false << false << "";
        // Valid JSON is not enough: a list is treated just like the HTML above, with either
        // status.
        QTest::newRow("200 lista") << "x" << json(200, QJsonArray{1}) << true << 0 << s << false << false << "";
        QTest::newRow("500 lista") << "x" << json(500, QJsonArray{1}) << true << 500 << s << false << false << "";
        // {"ok":true,"x":"<0xff>"}: an object, but not UTF-8.
        QTest::newRow("200 utf8 stricat")
            << "x" << QJsonObject{{"status", 200}, {"b64", QString::fromLatin1(QByteArray("{\"ok\":true,\"x\":\"\xff\"}").toBase64())}}
            << true << 0 << s << false << false << "";
        // From here on the body is an object, so the error carries it and the code is the real
        // HTTP status, even 200. The message comes from the eroare field.
        QTest::newRow("200 ok fals") << "x" << json(200, QJsonObject{{"ok", false}, {"eroare", "Parolă greșită."}})
                                     << true << 200 << "Parolă greșită." << true << false << "";
        QTest::newRow("200 fara ok") << "x" << json(200, QJsonObject{{"camere", 1}}) << true << 200 << "Eroare." << true << false << "";
        // Success needs the boolean true; the text "true" is a failure, and so is a missing ok.
        QTest::newRow("200 ok ca text") << "x" << json(200, QJsonObject{{"ok", "true"}}) << true << 200 << "Eroare." << true << false << "";
        QTest::newRow("404 cu eroare") << "x" << json(404, QJsonObject{{"eroare", "Nu există."}}) << true << 404 << "Nu există." << true << false << "";
        // A number is shown as its text, 42 here. An empty or missing eroare gives the default
        // "Eroare." instead.
        QTest::newRow("400 eroare numar") << "x" << json(400, QJsonObject{{"eroare", 42}}) << true << 400 << "42" << true << false << "";
        QTest::newRow("400 eroare goala") << "x" << json(400, QJsonObject{{"eroare", ""}}) << true << 400 << "Eroare." << true << false << "";
        QTest::newRow("401 relogin") << "x" << json(401, QJsonObject{{"relogin", true}, {"eroare", "Sesiune expirată."}})
                                     << true << 401 << "Sesiune expirată." << true << true << "";
        // The session counts as expired when both conditions hold: status 401 and relogin as a
        // boolean true. The text "true" fails the second condition, and the 403 row fails the
        // first.
        QTest::newRow("401 relogin text") << "x" << json(401, QJsonObject{{"relogin", "true"}}) << true << 401 << "Eroare." << true << false << "";
        QTest::newRow("403 relogin") << "x" << json(403, QJsonObject{{"relogin", true}}) << true << 403 << "Eroare." << true << false << "";
        // A 5xx reply with an object body also queues a report naming the status, the act and the
        // server's message. The 503 with HTML further up queues none.
        QTest::newRow("503 json") << "camere" << json(503, QJsonObject{{"eroare", "Mentenanță"}}) << true << 503 << "Mentenanță"
                                  << true << false << "server: HTTP 503 la camere: Mentenanță";
        // The user sees the default "Eroare.", but the report keeps what the server really sent,
        // so nothing follows the last colon.
        QTest::newRow("500 fara eroare") << "camere" << json(500, QJsonObject{}) << true << 500 << "Eroare." << true << false
                                         << "server: HTTP 500 la camere: ";
        // The status outranks the body: ok set to true does not turn a 500 into a success.
        QTest::newRow("500 ok adevarat") << "stare" << json(500, QJsonObject{{"ok", true}}) << true << 500 << "Eroare." << true << false
                                         << "server: HTTP 500 la stare: ";
        // A failure of the act raport itself is not reported; otherwise each failed report could
        // bring about the next one.
        QTest::newRow("500 la raport") << "raport" << json(500, QJsonObject{{"eroare", "x"}}) << true << 500 << "x" << true << false << "";
    }
    void esecuri()
    {
        QFETCH(QString, act);
        QFETCH(QJsonObject, regula);
        QFETCH(bool, internet);
        QFETCH(bool, cuDate);
        QFETCH(QString, raport);
        // The fetched local variable hides the method of the same name, hence the explicit this.
        this->internet(internet);
        // An empty rule stands for a refused connection: take a free port, read its number, close
        // it and point the client there.
        if (regula.isEmpty()) {
            QTcpServer t;
            QVERIFY(t.listen(QHostAddress::LocalHost));
            const quint16 p = t.serverPort();
            t.close();
            Setari::seteaza(QStringLiteral("backend/gazda"), QStringLiteral("127.0.0.1:%1").arg(p));
        } else {
            // The row's act is added to the fetched copy of the rule, so the server answers this
            // very call. The corp in it stays as it was for the comparison of the data below.
            regula.insert("act", act);
            QVERIFY(m_backend.regula(regula));
        }
        // Just the silent rows have to sit through the deadline, so they alone shorten it, and
        // they must do so before the call. init() sets the long one again.
        if (regula.value("mod") == QJsonValue("taci"))
            Api::seteazaTermen(termenScurt);

        const Rezultat r = apel(act);
        QVERIFY(!r.ok);
        QTEST(r.code, "code");
        QTEST(r.mesaj, "mesaj");
        QTEST(r.expirat, "expirat");
        // Rows with cuDate false expect an empty object even where the server did send a body, as
        // with the HTML and the list.
        QCOMPARE(r.date, cuDate ? regula["corp"].toObject() : QJsonObject{});

        const QList<QVariantMap> coada = Raport::coada();
        // The queue is read right after the call returns, so the report must already be in it by
        // then. One failed call may leave one report at most.
        QCOMPARE(coada.size(), raport.isEmpty() ? 0 : 1);
        if (!raport.isEmpty()) {
            QCOMPARE(coada[0]["tip"].toString(), "eroare");
            QCOMPARE(coada[0]["mesaj"].toString(), raport);
            QCOMPARE(coada[0]["detalii"].toString(), "");
        }
    }

    void legal_data()
    {
        QTest::addColumn<QJsonObject>("corp");
        QTest::addColumn<bool>("hook");
        QTest::addColumn<QList<QJsonObject>>("documente"); // what the hook gets; empty: not called
        const QJsonObject d1{{"id", 1}, {"titlu", "Termeni"}};
        const QJsonObject d2{{"id", 2}, {"titlu", "Confidențialitate"}};
        QTest::newRow("legal cu documente")
            << QJsonObject{{"legal", true}, {"documente", QJsonArray{d1, d2}}, {"eroare", "Acceptă documentele."}} << true
            << QList<QJsonObject>{d1, d2};
        // Elements that are not objects are dropped and the rest keep their order: d1, 5, "x", d2
        // reaches the hook as d1, d2.
        QTest::newRow("documente care nu sunt obiecte")
            << QJsonObject{{"legal", true}, {"documente", QJsonArray{d1, 5, "x", d2}}} << true << QList<QJsonObject>{d1, d2};
        // The hook depends on legal being true, not on the mere presence of documents; the row
        // after this one shows the same for an explicit false.
        QTest::newRow("fara legal") << QJsonObject{{"documente", QJsonArray{d1}}} << true << QList<QJsonObject>{};
        QTest::newRow("legal fals") << QJsonObject{{"legal", false}, {"documente", QJsonArray{d1}}} << true << QList<QJsonObject>{};
        // An object in place of the list means no call to the hook, rather than a call with an
        // empty list.
        QTest::newRow("documente nu e lista")
            << QJsonObject{{"legal", true}, {"documente", QJsonObject{{"a", 1}}}} << true << QList<QJsonObject>{};
        // The hook is optional: init() has left it null, and the call still has to end in the
        // ordinary 451 error.
        QTest::newRow("fara hook") << QJsonObject{{"legal", true}, {"documente", QJsonArray{d1}}} << false << QList<QJsonObject>{};
    }
    void legal()
    {
        QFETCH(QJsonObject, corp);
        QFETCH(bool, hook);
        QFETCH(QList<QJsonObject>, documente);
        int apelari = 0;
        QList<QJsonObject> primite;
        // The hook counts its calls as well as keeping the documents, because a second call with
        // the same list would otherwise go unnoticed.
        if (hook)
            Api::laLegal = [&](const QList<QJsonObject>& d) {
                ++apelari;
                primite = d;
            };
        QVERIFY(m_backend.raspunde("camere", 451, corp));
        // The call fails with 451 and the full body in every row, whether the hook ran or not: the
        // hook is an addition to the error and does not replace it.
        const Rezultat r = apel(QStringLiteral("camere"));
        QCOMPARE(r.code, 451);
        QCOMPARE(r.date, corp);
        QCOMPARE(apelari, documente.isEmpty() ? 0 : 1);
        QCOMPARE(primite, documente);
        // A 451 is not a server failure, so nothing may be queued for reporting.
        QVERIFY(Raport::coada().isEmpty());
    }

    // Api::ms follows the last call that got a reply, whatever its status, and only those.
    void durata()
    {
        // A failing status on purpose: a 503 is still a reply, so it has to give a duration.
        QVERIFY(m_backend.raspunde("x", 503, QJsonObject{{"eroare", "e"}}));
        QSignalSpy spion(&Api::ms(), &NotificatorMs::schimbat);
        apel(QStringLiteral("x"));
        QVERIFY(Api::ms().valoare().has_value());
        const auto inainte = Api::ms().valoare();
        // Value and signal count are noted after the answered call, so the comparisons below see
        // just the effect of the refused one.
        const int semnale = spion.size();
        // Nothing listens on this port, so the call ends with code 0 and no reply. It must neither
        // replace the last duration nor announce it again.
        Setari::seteaza(QStringLiteral("backend/gazda"), QStringLiteral("127.0.0.1:%1").arg(m_portInchis));
        QCOMPARE(apel(QStringLiteral("x")).code, 0);
        QCOMPARE(Api::ms().valoare(), inainte);
        QCOMPARE(spion.size(), semnale);
    }

    // Overlapping calls do not wait for each other and each gets its own reply.
    void simultan()
    {
        // The act lent is asked first but answered late, so its reply arrives out of order. A
        // client that matched replies by arrival would hand it to the wrong caller.
        QVERIFY(m_backend.raspunde("lent", 200, QJsonObject{{"ok", true}, {"cine", "lent"}}, {{"intarziere", 0.3}}));
        QVERIFY(m_backend.raspunde("rapid", 200, QJsonObject{{"ok", true}, {"cine", "rapid"}}));
        QVERIFY(m_backend.raspunde("gresit", 400, QJsonObject{{"eroare", "Nu."}}));
        // The lambda captures nothing, which matters for a coroutine: captures live in the lambda
        // object and not in the coroutine's own frame.
        auto toate = []() -> QCoro::Task<QList<Rezultat>> {
            // A QCoro task starts running as soon as it is created, so the three requests are
            // under way before the first co_await. Awaiting each one as it is created would make
            // them run in turn.
            auto a = incearca(QStringLiteral("lent"), {});
            auto b = incearca(QStringLiteral("rapid"), {});
            auto c = incearca(QStringLiteral("gresit"), {});
            QList<Rezultat> r;
            r << co_await a << co_await b << co_await c;
            co_return r;
        };
        const QList<Rezultat> r = QCoro::waitFor(toate());
        QCOMPARE(r[0].corp["cine"].toString(), "lent");
        QCOMPARE(r[1].corp["cine"].toString(), "rapid");
        QCOMPARE(r[2].code, 400);
        QCOMPARE(r[2].mesaj, "Nu.");
    }

    void oSinguraConexiune()
    {
        QVERIFY(m_backend.raspunde("x", 200, QJsonObject{{"ok", true}}));
        // Connections left open by earlier tests are dropped, so the handshake counted below
        // belongs to this test.
        PinOstrel::client()->clearConnectionCache();
        for (int i = 0; i < 10; ++i)
            QVERIFY(apel(QStringLiteral("x")).ok);
        // The calls run one after another, so each finds the connection of the previous one free.
        // Ten requests in the log over one handshake show that it was reused.
        QCOMPARE(m_backend.conexiuniTls(), 1);
        QCOMPARE(m_backend.jurnal().size(), 10);
    }

    // A call past its deadline is aborted: hung replies do not keep the host's few connections
    // busy, so the call that comes after them still gets through.
    void termenulElibereaza()
    {
        QVERIFY(m_backend.raspunde("agatat", 200, QJsonObject{}, {{"mod", "taci"}}));
        QVERIFY(m_backend.raspunde("x", 200, QJsonObject{{"ok", true}}));
        // Must be set before the tasks are created, since they start at once. The eight calls
        // would otherwise hang for the full 20 seconds.
        Api::seteazaTermen(termenScurt);
        auto toate = []() -> QCoro::Task<QList<Rezultat>> {
            // The tasks are kept in a vector and awaited later, so that the silent calls overlap
            // and compete for connections.
            std::vector<QCoro::Task<Rezultat>> t;
            for (int i = 0; i < 8; ++i) // more than the connections the client opens to one host
                t.push_back(incearca(QStringLiteral("agatat"), {}));
            QList<Rezultat> r;
            for (auto& x : t)
                r << co_await x;
            co_return r;
        };
        for (const Rezultat& r : QCoro::waitFor(toate()))
            QCOMPARE(r.mesaj, Api::textServer);
        // The last call gets the long deadline back, so a slow machine cannot fail it; it is meant
        // to fail if the hung calls still held their connections.
        Api::seteazaTermen(20s);
        const Rezultat r = apel(QStringLiteral("x"));
        QVERIFY2(r.ok, qPrintable(r.mesaj));
    }

    void ostrel_data()
    {
        QTest::addColumn<QString>("domeniu");
        QTest::addColumn<QString>("gazda");
        QTest::addColumn<bool>("fixat");
        const QString d = QStringLiteral("ostrel.example");
        QTest::newRow("domeniul") << d << "ostrel.example" << true;
        QTest::newRow("subdomeniu") << d << "api.ostrel.example" << true;
        QTest::newRow("subdomeniu adanc") << d << "a.b.ostrel.example" << true;
        // Letter case and a final dot do not change which host a name means, so both are ignored
        // in the comparison.
        QTest::newRow("litere mari si punct final") << d << "API.Ostrel.Example." << true;
        // The domain has to follow a dot or be the whole name. A bare suffix match would accept
        // this host, and a prefix match the one in the next row.
        QTest::newRow("sufix fara punct") << d << "rauostrel.example" << false;
        QTest::newRow("domeniul ca prefix") << d << "ostrel.example.rau.net" << false;
        QTest::newRow("parinte") << d << "example" << false;
        QTest::newRow("loopback") << d << "127.0.0.1" << true;
        QTest::newRow("localhost") << d << "localhost" << true;
        QTest::newRow("alt loopback") << d << "127.0.0.2" << false;
        QTest::newRow("gol") << d << "" << false;
        QTest::newRow("fara domeniu") << "" << "ostrel.example" << false;
        // An empty host must not match an empty domain, although the two strings are equal.
        QTest::newRow("fara domeniu, gazda goala") << "" << "" << false;
        QTest::newRow("fara domeniu, localhost") << "" << "localhost" << true;
    }
    void ostrel()
    {
        QFETCH(QString, domeniu);
        QFETCH(QString, gazda);
        Setari::seteaza(QStringLiteral("backend/domeniu"), domeniu);
        QTEST(PinOstrel::ostrel(gazda), "fixat");
        // init() does not set the domain, so it is put back here for the tests that follow.
        Setari::seteaza(QStringLiteral("backend/domeniu"), QStringLiteral("ostrel.example"));
    }

    // The pinned root at the vendor's hosts, the system's elsewhere; never both.
    void incredere_data()
    {
        QTest::addColumn<QString>("gazda");
        QTest::addColumn<QString>("lant");     // whose root issued the server's chain
        QTest::addColumn<QString>("radacini"); // the pinned roots setting
        QTest::addColumn<QString>("sistem");   // the roots that stand for the system's
        QTest::addColumn<bool>("acceptat");
        const QString a = BackendTest::certificat(QStringLiteral("ca_a.pem"));
        // A bare file name, unlike the full path above it: the sistem column goes through
        // certificate(), which adds the folder itself, while the setting needs a path.
        const QString b = QStringLiteral("ca_b.pem");
        QTest::newRow("127.0.0.1, lant fixat") << "127.0.0.1" << "a" << a << b << true;
        // Root B is among the system's roots in this row, and the chain is refused all the same,
        // because a vendor host looks at the pinned root alone.
        QTest::newRow("127.0.0.1, lant de sistem") << "127.0.0.1" << "b" << a << b << false;
        QTest::newRow("localhost, lant fixat") << "localhost" << "a" << a << b << true;
        QTest::newRow("localhost, lant de sistem") << "localhost" << "b" << a << b << false;
        QTest::newRow("127.0.0.2, lant de sistem") << "127.0.0.2" << "b" << a << b << true;
        QTest::newRow("127.0.0.2, lant fixat") << "127.0.0.2" << "a" << a << b << false;
        // Without pinned roots the vendor's hosts are refused, not trusted through the system's.
        QTest::newRow("fara radacini fixate") << "127.0.0.1" << "a" << "" << "ca_a.pem" << false;
        QTest::newRow("fisier lipsa") << "127.0.0.1" << "a" << m_dir.filePath("lipsa.pem") << "ca_a.pem" << false;
        // The os-release file from initTestCase() serves as a readable file that holds no
        // certificate.
        QTest::newRow("fisier fara certificate") << "127.0.0.1" << "a" << m_dir.filePath("os-release") << "ca_a.pem" << false;
        // The setting may name several files and each one adds its roots: with both A and B
        // pinned, the chain of B is accepted at a vendor host.
        QTest::newRow("doua fisiere") << "127.0.0.1" << "b" << a + "," + BackendTest::certificat(b) << b << true;
    }
    void incredere()
    {
        QFETCH(QString, gazda);
        QFETCH(QString, lant);
        QFETCH(QString, radacini);
        QFETCH(QString, sistem);
        QFETCH(bool, acceptat);
        // Empty parts are skipped, so an empty column becomes an empty list and not a list with
        // one empty path.
        Setari::seteaza(QStringLiteral("backend/radacini"), radacini.split(u',', Qt::SkipEmptyParts));
        // The reset follows the change of the setting, so that roots or connections kept from an
        // earlier row do not decide this one.
        PinOstrel::reseteaza();
        PinOstrel::seteazaRadaciniSistem(certificate(sistem));

        BackendTest& b = server(gazda == QLatin1String("localhost") ? QStringLiteral("127.0.0.1") : gazda, lant);
        QVERIFY(b.raspunde("x", 200, QJsonObject{{"ok", true}}));
        Setari::seteaza(QStringLiteral("backend/gazda"), QString(gazda + u':' + QString::number(b.port())));

        const Rezultat r = apel(QStringLiteral("x"));
        QCOMPARE(r.ok, acceptat);
        // A refused chain ends the call during the handshake, before any HTTP is sent, so the
        // server's log must stay empty.
        QCOMPARE(b.jurnal().size(), acceptat ? 1 : 0);
        if (!acceptat) {
            QCOMPARE(r.mesaj, Api::textServer);
            QTRY_VERIFY(b.handshakeuriEsuate() >= 1); // the server learns it a moment later
        }

        // The pinned and system roots go back to the state that initTestCase() set, since init()
        // leaves them alone.
        Setari::seteaza(QStringLiteral("backend/radacini"), BackendTest::certificat(QStringLiteral("ca_a.pem")));
        PinOstrel::reseteaza();
        PinOstrel::seteazaRadaciniSistem(certificate(QStringLiteral("ca_b.pem")));
    }

    // A subdomain of the vendor domain trusts only the pinned root; the same chain that it
    // refuses is accepted for a host outside the domain. The name is reached through a proxy.
    void subdomeniu_data()
    {
        QTest::addColumn<QString>("domeniu");
        QTest::addColumn<QString>("lant");
        QTest::addColumn<bool>("acceptat");
        QTest::newRow("subdomeniu, lant fixat") << "ostrel.test" << "a" << true;
        QTest::newRow("subdomeniu, alt lant") << "ostrel.test" << "b" << false;
        // The host called is api.ostrel.test in all four rows; what changes is the vendor domain.
        // With alt.test the same name falls outside it, and the chain refused one row above is
        // accepted.
        QTest::newRow("in afara domeniului, lant de sistem") << "alt.test" << "b" << true;
        QTest::newRow("in afara domeniului, lant fixat") << "alt.test" << "a" << false;
    }
    void subdomeniu()
    {
        QFETCH(QString, domeniu);
        QFETCH(QString, lant);
        QFETCH(bool, acceptat);
        Setari::seteaza(QStringLiteral("backend/domeniu"), domeniu);
        PinOstrel::reseteaza();
        QNetworkAccessManager* c = PinOstrel::client();
        const QNetworkProxy inainte = c->proxy();
        // With an HTTP proxy the name travels inside the CONNECT request and is not looked up on
        // this machine, where a .test name does not exist. TLS still runs between the client and
        // the backend, through the tunnel.
        c->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), m_proxy.port()));
        BackendTest& b = server(QStringLiteral("127.0.0.1"), lant);
        QVERIFY(b.raspunde("x", 200, QJsonObject{{"ok", true}}));
        // The port selects the server, and with it the chain, because the proxy leads the name to
        // that same port.
        const QString tinta = QStringLiteral("api.ostrel.test:%1").arg(b.port());
        Setari::seteaza(QStringLiteral("backend/gazda"), tinta);

        const Rezultat r = apel(QStringLiteral("x"));
        // Proxy and domain are put back before the outcome is checked, because a failed check
        // leaves the function at once.
        c->setProxy(inainte);
        Setari::seteaza(QStringLiteral("backend/domeniu"), QStringLiteral("ostrel.example"));
        PinOstrel::reseteaza();

        // The tunnel must have been opened in the refused rows too; this shows that the refusal
        // came from the certificate check and not from an unreachable host.
        QVERIFY(m_proxy.tuneluri().contains(tinta));
        QCOMPARE(r.ok, acceptat);
        QCOMPARE(b.jurnal().size(), acceptat ? 1 : 0);
        if (!acceptat)
            QTRY_VERIFY(b.handshakeuriEsuate() >= 1); // the server learns it a moment later
    }

    // Redirects are followed by hand and each hop gets the trust of its own host.
    void redirectari_data()
    {
        QTest::addColumn<QString>("tinta");  // Location; %A: pinned server, %B: server outside, %P: plain HTTP
        QTest::addColumn<int>("status");     // of the redirect
        QTest::addColumn<QByteArray>("metoda");
        QTest::addColumn<int>("final");      // status of the reply returned; 0: a TLS failure
        QTest::addColumn<QString>("ajuns");  // which server got the last hop: "A", "B" or ""
        QTest::addColumn<QByteArray>("metodaFinala");
        QTest::newRow("catre gazda din afara") << "%B/tinta" << 302 << QByteArray("GET") << 200 << "B" << QByteArray("GET");
        // A relative Location is resolved against the address of the reply that carries it, so it
        // stays on the same server.
        QTest::newRow("relativ") << "/tinta" << 301 << QByteArray("GET") << 200 << "A" << QByteArray("GET");
        // After a 303 the next request is a GET whatever the first one was, while the 307 in the
        // next row must repeat the POST.
        QTest::newRow("303 dupa POST") << "/tinta" << 303 << QByteArray("POST") << 200 << "A" << QByteArray("GET");
        QTest::newRow("307 pastreaza POST") << "/tinta" << 307 << QByteArray("POST") << 200 << "A" << QByteArray("POST");
        // A step down from https to plain http is not taken: the caller gets the 302 itself. The
        // same goes for a scheme that is not http at all.
        QTest::newRow("coborare la http") << "%P/tinta" << 302 << QByteArray("GET") << 302 << "" << QByteArray();
        QTest::newRow("alta schema") << "file:///etc/passwd" << 302 << QByteArray("GET") << 302 << "" << QByteArray();
        // The path /r leads back to itself, so the client has to give up at some point and return
        // the last 302 instead of going round without end.
        QTest::newRow("bucla") << "/r" << 302 << QByteArray("GET") << 302 << "" << QByteArray();
    }
    void redirectari()
    {
        QFETCH(QString, tinta);
        QFETCH(int, status);
        QFETCH(QByteArray, metoda);
        QFETCH(QString, ajuns);
        QFETCH(QByteArray, metodaFinala);
        BackendTest& b = m_afara;
        BackendTest& p = m_simplu;
        // The servers' ports are known at run time only, so the rows carry placeholders that are
        // replaced here.
        tinta.replace("%B", b.adresa({})).replace("%P", p.adresa({}));
        const QJsonObject ok{{"ok", true}};
        QVERIFY(m_backend.regula({{"cale", "/r"}, {"status", status}, {"antete", QJsonObject{{"Location", tinta}}}, {"corp", ok}}));
        QVERIFY(m_backend.regula({{"cale", "/tinta"}, {"corp", ok}}));
        QVERIFY(b.regula({{"cale", "/tinta"}, {"corp", ok}}));
        QVERIFY(p.regula({{"cale", "/tinta"}, {"corp", ok}}));

        QNetworkRequest cerere(QUrl(m_backend.adresa(QStringLiteral("/r"))));
        // This header shows what happens to credentials on the way: kept when the hop stays on the
        // same server, dropped when it leads to another.
        cerere.setRawHeader("Authorization", "Bearer secret");
        QNetworkReply* r = QCoro::waitFor(PinOstrel::urmeaza(cerere, metoda, QByteArray("{}"), 3));
        QVERIFY(r);
        QTEST(r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), "final");
        // The reply is handed over to the caller, which has to release it, and does so after its
        // status has been read.
        r->deleteLater();

        const QJsonArray ja = m_backend.jurnal(), jb = b.jurnal(), jp = p.jurnal();
        // The plain server must see no request in any row, including the one that redirects to it.
        QCOMPARE(jp.size(), 0);
        // The log of A also holds the first request to /r, so the last entry is the one to look
        // at. An empty ajuns means that the redirect was not followed and there is no last hop to
        // check.
        const QJsonObject ultima = ajuns == "A" ? ja.last().toObject() : ajuns == "B" ? jb.last().toObject() : QJsonObject{};
        if (ajuns == "A") {
            QCOMPARE(ultima["cale"].toString(), "/tinta");
            QCOMPARE(ultima["antete"].toObject()["authorization"].toString(), "Bearer secret");
        } else if (ajuns == "B") {
            QCOMPARE(jb.size(), 1);
            // Credentials stay with their origin.
            QVERIFY(!ultima["antete"].toObject().contains("authorization"));
        }
        if (!ajuns.isEmpty())
            QCOMPARE(ultima["metoda"].toString().toLatin1(), metodaFinala);
    }

    // A hop to a pinned host is checked against the pinned root even when the first hop was
    // elsewhere.
    void redirectareVerificata()
    {
        BackendTest& afara = m_afara;
        BackendTest& fals = m_falsB; // at a pinned host, with a chain only the system roots know
        // The first hop is accepted through root B. Had the client kept that trust for the next
        // hop, the chain of the second server, also from B, would have passed.
        QVERIFY(afara.regula({{"cale", "/r"}, {"status", 302}, {"antete", QJsonObject{{"Location", fals.adresa("/tinta")}}}}));
        QVERIFY(fals.regula({{"cale", "/tinta"}, {"corp", QJsonObject{{"ok", true}}}}));

        QNetworkReply* r = QCoro::waitFor(PinOstrel::urmeaza(QNetworkRequest(QUrl(afara.adresa("/r")))));
        QVERIFY(r);
        // A failed handshake still yields a reply object with its error set, not a null pointer.
        QCOMPARE(r->error(), QNetworkReply::SslHandshakeFailedError);
        QCOMPARE(afara.jurnal().size(), 1);
        QCOMPARE(fals.jurnal().size(), 0);
        r->deleteLater();
    }

    void dispozitiv_data()
    {
        // A null array and an empty one are different cases here: no file at all, and a file with
        // nothing in it.
        QTest::addColumn<QByteArray>("osRelease"); // null: no file
        QTest::addColumn<QString>("eticheta");
        const QString lung(120, u'x');
        QTest::newRow("ghilimele") << QByteArray("ID=debian\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n")
                                   << "Linux · Debian GNU/Linux 12 (bookworm)";
        QTest::newRow("apostrofuri") << QByteArray("PRETTY_NAME='Fedora Linux 40'\n") << "Linux · Fedora Linux 40";
        QTest::newRow("fara ghilimele") << QByteArray("PRETTY_NAME=Arch\n") << "Linux · Arch";
        QTest::newRow("escape") << QByteArray("PRETTY_NAME=\"Ubuntu \\\"Noble\\\" \\\\ x\"\n") << "Linux · Ubuntu \"Noble\" \\ x";
        QTest::newRow("diacritice") << QByteArray("PRETTY_NAME=\"Sistem ăîșțâ\"") << "Linux · Sistem ăîșțâ";
        // Without a usable name the label is this fixed word, with no Linux prefix. A missing key,
        // an empty value, an empty file and a missing file all end here.
        QTest::newRow("fara PRETTY_NAME") << QByteArray("NAME=Debian\n") << "aplicație";
        QTest::newRow("PRETTY_NAME gol") << QByteArray("PRETTY_NAME=\"\"\n") << "aplicație";
        QTest::newRow("fisier gol") << QByteArray("") << "aplicație";
        QTest::newRow("fara fisier") << QByteArray() << "aplicație";
        // The label is cut to 100 characters, prefix included. The prefix takes 8, which leaves 92
        // of the 120.
        QTest::newRow("120 de caractere") << "PRETTY_NAME=" + lung.toLatin1() << "Linux · " + lung.left(92);
        QTest::newRow("exact 100") << "PRETTY_NAME=" + QByteArray(92, 'y') << "Linux · " + QString(92, u'y');
        // The 100th character is written as a surrogate pair: it stays whole.
        QTest::newRow("surogat pe 100") << "PRETTY_NAME=" + QByteArray(91, 'y') + "\xF0\x9F\x98\x80zz"
                                        << "Linux · " + QString(91, u'y') + QString::fromUcs4(U"😀");
        // The first 100 places are already filled, 8 by the prefix and 92 by the letters, so the
        // emoji goes completely and no half of its pair is left behind.
        QTest::newRow("surogat pe 101") << "PRETTY_NAME=" + QByteArray(92, 'y') + "\xF0\x9F\x98\x80"
                                        << "Linux · " + QString(92, u'y');
    }
    void dispozitiv()
    {
        QFETCH(QByteArray, osRelease);
        const QString cale = m_dir.filePath(QStringLiteral("os-release-caz"));
        // Removes what the previous row wrote; otherwise the row without a file would read an old
        // one.
        QFile::remove(cale);
        if (!osRelease.isNull()) {
            // The file object lives in this inner block, so it is flushed and closed before the
            // client reads the path.
            QFile f(cale);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(osRelease);
        }
        Api::seteazaOsRelease({cale});
        QTEST(Api::dispozitiv(), "eticheta");
        // The shared os-release file is put back, because init() does not do it and other tests
        // compare the label made from it.
        Api::seteazaOsRelease({m_dir.filePath(QStringLiteral("os-release"))});
    }

    // The settings shipped with the program: their pinned roots load and are the two roots.
    void setariLivrate()
    {
        // The shipped settings are loaded over those of the tests, and their domain and roots are
        // not put back. Qt Test runs the slots in the order of declaration, so this test has to
        // stay the last one.
        Setari::incarcaFisier(QStringLiteral(OSTREL_TESTE_DIR "/../runner/setari.ini"));
        // The shipped probe resolvers are public addresses: nothing here may reach them.
        Setari::seteaza(QStringLiteral("backend/rezolvitor1"), QStringLiteral("127.0.0.1:9"));
        Setari::seteaza(QStringLiteral("backend/rezolvitor2"), QStringLiteral("127.0.0.1:9"));
        // Asks for the roots to be loaded again, now from the shipped setting.
        PinOstrel::reseteaza();
        const QList<QSslCertificate> r = PinOstrel::radacini();
        QCOMPARE(r.size(), 2);
        QStringList chei;
        for (const QSslCertificate& c : r) {
            // Issuer and subject are the same in a root certificate, so an intermediate one listed
            // by mistake would fail here.
            QCOMPARE(c.issuerDisplayName(), c.subjectDisplayName());
            chei << QStringLiteral("%1/%2").arg(int(c.publicKey().algorithm())).arg(c.publicKey().length());
        }
        // The order counts as well: first the RSA key of 4096 bits, then the elliptic curve key of
        // 384.
        QCOMPARE(chei, (QStringList{QStringLiteral("%1/4096").arg(int(QSsl::Rsa)), QStringLiteral("%1/384").arg(int(QSsl::Ec))}));
        // The shipped host has to lie within the shipped domain, or the pinned roots would not be
        // applied to it.
        QVERIFY(PinOstrel::ostrel(Api::adresa().host()));
        QCOMPARE(Api::adresa().path(), "/app/v1.php");
        PinOstrel::reseteaza();
    }
};

QTEST_GUILESS_MAIN(TestApi)
#include "test_api.moc"
