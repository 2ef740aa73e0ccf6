// The friendly wording of failures: one table of texts and their kinds, and the texts that
// Api::post really throws when it meets each kind of transport failure.
#include "nucleu/api.h"
#include "backend_test.h"
#include "ui/mesaj_prietenos.h"
#include "nucleu/raport.h"
#include "nucleu/setari.h"

#include <QTcpServer>
#include <QTest>

#include <QCoroTask>

using namespace ui;
using namespace std::chrono_literals;

// Makes TipEroare known to QMetaType, through which addColumn and QFETCH store the expected kinds.
// The macro must stay at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(ui::TipEroare)

namespace {

// Turns the outcome of a post into a text: the message of the ApiError, or an empty string when
// the call succeeds. Any other exception passes on to the caller through the task. The act is
// taken by value, so the copy lives in the coroutine's frame while it is suspended.
QCoro::Task<QString> textulEsecului(QString act)
{
    try {
        auto t = Api::post(act);
        co_await t;
    } catch (const ApiError& e) {
        co_return e.mesaj;
    }
    co_return QString();
}

// The expected friendly text, worked out from the kind alone and so independent of how
// mesajPrietenos finds it. Necunoscuta leaves the switch and gives the raw text back: "Eroare 505"
// stays "Eroare 505". With no default label, a compiler can warn when a new kind is not handled
// here.
QString mesajPentru(TipEroare t, const QString& brut)
{
    switch (t) {
    case TipEroare::FaraLegatura: return textFaraLegatura();
    case TipEroare::ServerLent: return textServerLent();
    case TipEroare::Sesiune: return textSesiune();
    case TipEroare::ServerDefect: return textServerDefect();
    case TipEroare::RaspunsNeasteptat: return textRaspunsNeasteptat();
    case TipEroare::Necunoscuta: break;
    }
    return brut;
}

} // namespace

class TestErori : public QObject {
    Q_OBJECT

    BackendTest m_backend;
    // Listens but never answers, since nothing here handles its connections. A connect to it
    // succeeds, which is what the rows with internet use.
    QTcpServer m_rezolvitor;
    quint16 m_portInchis = 0;

private Q_SLOTS:
    void initTestCase()
    {
        Raport::seteazaIntarziere(1h); // nothing leaves during the test
        QVERIFY(m_backend.porneste());
        QVERIFY(m_rezolvitor.listen(QHostAddress::LocalHost));
        QTcpServer inchis;
        QVERIFY(inchis.listen(QHostAddress::LocalHost));
        // The system picked this free port, and it must be read before close(), after which
        // serverPort() gives 0. The resolver is already listening, so the two ports differ.
        m_portInchis = inchis.serverPort();
        inchis.close();
        Setari::seteaza(QStringLiteral("backend/domeniu"), QStringLiteral("ostrel.example"));
        Setari::seteaza(QStringLiteral("backend/radacini"), BackendTest::certificat(QStringLiteral("ca_a.pem")));
        // A silent server ends a call only when a limit runs out, so short limits keep those rows
        // quick.
        Api::seteazaTermen(600ms);
        Api::seteazaTermenSonda(500ms);
    }

    void reguli_data()
    {
        QTest::addColumn<QString>("brut");
        QTest::addColumn<TipEroare>("tip");
        const auto F = TipEroare::FaraLegatura, L = TipEroare::ServerLent, S = TipEroare::Sesiune,
                   D = TipEroare::ServerDefect, R = TipEroare::RaspunsNeasteptat, N = TipEroare::Necunoscuta;
        // What Api::post throws without a usable reply.
        QTest::newRow("api: fara internet") << QStringLiteral("Nu ai conexiune la internet.") << F;
        QTest::newRow("api: internet slab") << QStringLiteral("Conexiunea la internet e foarte slabă. Încearcă din nou.") << F;
        QTest::newRow("api: server cazut") << Api::textServer << L;
        // Surrounding spaces and a line end do not hide a known text.
        QTest::newRow("api: cu spatii") << QStringLiteral("  Nu ai conexiune la internet.\n") << F;
        // Qt's own wording of socket, reply and parser failures, as whole texts.
        QTest::newRow("qt: refuzat") << QStringLiteral("Connection refused") << F;
        QTest::newRow("qt: refuzat, majuscule") << QStringLiteral("CONNECTION REFUSED") << F;
        // The host name varies, so this text cannot be matched against one fixed string.
        QTest::newRow("qt: gazda negasita") << QStringLiteral("Host api.ostrel.example not found") << F;
        QTest::newRow("qt: inchis") << QStringLiteral("The remote host closed the connection") << F;
        QTest::newRow("qt: retea") << QStringLiteral("Network unreachable") << F;
        QTest::newRow("qt: timp") << QStringLiteral("Socket operation timed out") << L;
        QTest::newRow("qt: anulat la termen") << QStringLiteral("Operation canceled") << L;
        // The words decide here: the address holds other digits, such as port 4443, but no status
        // code.
        QTest::newRow("qt: 503 in cuvinte")
            << QStringLiteral("Error transferring https://127.0.0.1:4443/app/v1.php - server replied: Service Unavailable") << D;
        QTest::newRow("qt: 401 in cuvinte")
            << QStringLiteral("Error transferring https://127.0.0.1:4443/app/v1.php - server replied: Unauthorized") << S;
        QTest::newRow("json: valoare") << QStringLiteral("illegal value") << R;
        QTest::newRow("json: gunoi") << QStringLiteral("Garbage at the end of the document") << R;
        // Status words, anywhere, as whole words.
        QTest::newRow("401 separat") << QStringLiteral("HTTP 401") << S;
        QTest::newRow("403 separat") << QStringLiteral("Eroare 403: acces interzis") << S;
        QTest::newRow("neautorizat") << QStringLiteral("Neautorizat.") << S;
        QTest::newRow("unauthorized") << QStringLiteral("Unauthorized request") << S;
        QTest::newRow("503 separat") << QStringLiteral("Eroare 503 la server") << D;
        QTest::newRow("500 in paranteze") << QStringLiteral("Server (500)") << D;
        QTest::newRow("504 la sfarsit") << QStringLiteral("gateway 504") << D;
        // Texts that must pass unchanged.
        QTest::newRow("401 in alt numar") << QStringLiteral("Codul 14012 nu este valid.") << N;
        QTest::newRow("403 in alt numar") << QStringLiteral("Comanda 4031 a fost trimisă.") << N;
        QTest::newRow("5030") << QStringLiteral("Ai 5030 de evenimente noi.") << N;
        // A letter right before the digits also makes them part of a longer word, so a500 is not
        // status 500.
        QTest::newRow("500 lipit de litera") << QStringLiteral("Modelul a500 nu e suportat.") << N;
        // The number stands alone and still counts as unknown: 500, 503 and 504 are recognised,
        // not the whole 5xx range.
        QTest::newRow("505") << QStringLiteral("Eroare 505") << N;
        QTest::newRow("internet in mesaj") << QStringLiteral("Camera nu are internet; verifică routerul.") << N;
        QTest::newRow("timeout in mesaj") << QStringLiteral("Camera a dat timeout la conectare.") << N;
        // Begins with a known Qt text but goes on, so it is not that text as a whole and must
        // reach the user unchanged.
        QTest::newRow("refused in propozitie") << QStringLiteral("Connection refused by camera 3") << N;
        QTest::newRow("caracter neasteptat") << QStringLiteral("Unexpected character in the name.") << N;
        QTest::newRow("mesaj romanesc") << QStringLiteral("Parola este greșită.") << N;
        QTest::newRow("eroare generica") << QStringLiteral("Eroare.") << N;
        QTest::newRow("gol") << QString() << N;
    }
    void reguli()
    {
        QFETCH(QString, brut);
        QFETCH(TipEroare, tip);
        QCOMPARE(tipEroare(brut), tip);
        // For an unknown kind this demands the raw text back untouched, the empty string included.
        QCOMPARE(mesajPrietenos(brut), mesajPentru(tip, brut));
        // The card's connection look follows the first two kinds only.
        QCOMPARE(problemaDeConexiune(mesajPrietenos(brut)), tip == TipEroare::FaraLegatura || tip == TipEroare::ServerLent);
    }

    // The keys stay those of the network layer: make Api::post fail for real and look at what
    // it throws.
    void esecuriReale_data()
    {
        QTest::addColumn<QString>("situatie");
        QTest::addColumn<bool>("internet");
        QTest::addColumn<TipEroare>("tip");
        QTest::newRow("refuzat, fara internet") << QStringLiteral("refuzat") << false << TipEroare::FaraLegatura;
        QTest::newRow("refuzat, cu internet") << QStringLiteral("refuzat") << true << TipEroare::ServerLent;
        QTest::newRow("tacere, fara internet") << QStringLiteral("taci") << false << TipEroare::FaraLegatura;
        QTest::newRow("tacere, cu internet") << QStringLiteral("taci") << true << TipEroare::ServerLent;
        // A body that is not JSON is expected as ServerLent, not RaspunsNeasteptat, because the
        // kind is judged from the text Api::post throws, not from the parser's own.
        QTest::newRow("html in loc de json") << QStringLiteral("html") << true << TipEroare::ServerLent;
        // The backend's message holds 4010, which must not be read as a 401.
        QTest::newRow("mesajul backendului") << QStringLiteral("mesaj") << true << TipEroare::Necunoscuta;
        QTest::newRow("sesiune respinsa") << QStringLiteral("401") << true << TipEroare::Sesiune;
    }
    void esecuriReale()
    {
        QFETCH(QString, situatie);
        QFETCH(bool, internet);
        QFETCH(TipEroare, tip);
        QVERIFY(m_backend.goleste());
        // The first resolver is always refused and the second alone decides whether there is
        // internet, so one reachable resolver out of two has to be enough.
        Setari::seteaza(QStringLiteral("backend/rezolvitor1"), QStringLiteral("127.0.0.1:%1").arg(m_portInchis));
        Setari::seteaza(QStringLiteral("backend/rezolvitor2"),
                        QStringLiteral("127.0.0.1:%1").arg(internet ? m_rezolvitor.serverPort() : m_portInchis));
        // Settings outlast a row, so the real host is put back each time; otherwise the rows after
        // "refuzat" would still call the closed port.
        Setari::seteaza(QStringLiteral("backend/gazda"), m_backend.gazda());
        if (situatie == QLatin1String("refuzat"))
            Setari::seteaza(QStringLiteral("backend/gazda"), QStringLiteral("127.0.0.1:%1").arg(m_portInchis));
        else if (situatie == QLatin1String("taci"))
            QVERIFY(m_backend.regula({{QStringLiteral("act"), QStringLiteral("x")}, {QStringLiteral("mod"), QStringLiteral("taci")}}));
        else if (situatie == QLatin1String("html"))
            QVERIFY(m_backend.regula({{QStringLiteral("act"), QStringLiteral("x")}, {QStringLiteral("text"), QStringLiteral("<html>busy</html>")}}));
        else if (situatie == QLatin1String("mesaj"))
            QVERIFY(m_backend.raspunde(QStringLiteral("x"), 200,
                                       QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("eroare"), QStringLiteral("Codul 4010 a expirat.")}}));
        else if (situatie == QLatin1String("401"))
            QVERIFY(m_backend.raspunde(QStringLiteral("x"), 401,
                                       QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("eroare"), QStringLiteral("Neautorizat.")}}));
        auto t = textulEsecului(QStringLiteral("x"));
        const QString text = QCoro::waitFor(t);
        // Must come before the kind is compared: an empty text is of kind Necunoscuta, so a call
        // that wrongly succeeded would pass the "mesaj" row.
        QVERIFY2(!text.isEmpty(), "the call did not fail");
        QCOMPARE(tipEroare(text), tip);
        // Both cases without internet give FaraLegatura, so only the exact text tells a refused
        // connection from a silent one.
        if (situatie == QLatin1String("refuzat") && !internet)
            QCOMPARE(text, Api::textFaraInternet);
        if (situatie == QLatin1String("taci") && !internet)
            QCOMPARE(text, Api::textSlaba);
    }

    void cleanupTestCase() { m_backend.opreste(); }
};

// No widgets are created, so a QCoreApplication is enough: it gives the event loop that sockets
// and coroutines need, without a display.
QTEST_GUILESS_MAIN(TestErori)
#include "test_mesaj_prietenos.moc"
