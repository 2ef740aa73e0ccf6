// The loopback HTTP core: who it answers, and how it streams without growing memory; how it
// keeps serving the player while another local program holds connections open.
#include "ceas_test.h"
#include "flux/server_local.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Sends a raw request head and returns everything the server sent before it closed. The
// server runs on this same thread, so the wait keeps the event loop turning.
QByteArray cere(quint16 port, const QByteArray& cap)
{
    QTcpSocket s;
    QByteArray r;
    QObject::connect(&s, &QTcpSocket::readyRead, &s, [&] { r += s.readAll(); });
    s.connectToHost(QHostAddress::LocalHost, port);
    s.write(cap);
    QTest::qWaitFor([&] { return s.state() == QAbstractSocket::UnconnectedState; }, 5000);
    return r + s.readAll();
}

QByteArray capBun(const ServerLocal& s)
{
    return "GET /" + s.secret().toLatin1() + "/x HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(s.port()) + "\r\n\r\n";
}

// A client connection of the test; it sends `trimis` once connected. The server runs on this
// same thread, so the test waits for what the server does with the event loop turning.
std::unique_ptr<QTcpSocket> conecteaza(const ServerLocal& s, const QByteArray& trimis = {})
{
    auto c = std::make_unique<QTcpSocket>();
    c->connectToHost(QHostAddress::LocalHost, s.port());
    if (!trimis.isEmpty())
        c->write(trimis);
    return c;
}

bool inchis(const QTcpSocket& c) { return c.state() == QAbstractSocket::UnconnectedState; }

} // namespace

class TestServerLocal : public QObject {
    Q_OBJECT
    ServerLocal server_;
    QByteArray gazda_, secret_;
    QByteArray ultimaCale_, ultimaInterogare_, ultimulRange_;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(server_.porneste([this](CerereLocala* c) {
            ultimaCale_ = c->cale();
            ultimaInterogare_ = c->interogare();
            ultimulRange_ = c->antet("range");
            c->incepe(200, {{"Content-Type", "text/plain"}, {"X-Rau", "a\r\nSet-Cookie: x"}});
            c->scrie("salut");
            c->termina();
        }));
        QVERIFY(server_.port() != 0);
        gazda_ = "127.0.0.1:" + QByteArray::number(server_.port());
        secret_ = server_.secret().toLatin1();
        QCOMPARE(secret_.size(), 32);
        QVERIFY(server_.baza().startsWith(QStringLiteral("http://127.0.0.1:")));
        ServerLocal altul;
        QVERIFY(altul.porneste({}));
        QVERIFY(altul.secret() != server_.secret());
    }

    void cereri_data()
    {
        QTest::addColumn<QByteArray>("cap");
        QTest::addColumn<QByteArray>("status");
        const QByteArray cale = "/" + secret_ + "/es/abc.mkv?x=1";
        const QByteArray host = "Host: " + gazda_ + "\r\n";
        QTest::newRow("bun") << "GET " + cale + " HTTP/1.1\r\n" + host + "Range: bytes=0-\r\n\r\n" << QByteArray("200");
        QTest::newRow("POST") << "POST " + cale + " HTTP/1.1\r\n" + host + "Content-Length: 0\r\n\r\n" << QByteArray("405");
        QTest::newRow("HEAD") << "HEAD " + cale + " HTTP/1.1\r\n" + host + "\r\n" << QByteArray("405");
        QTest::newRow("fara Host") << "GET " + cale + " HTTP/1.1\r\n\r\n" << QByteArray("403");
        QTest::newRow("Host localhost") << "GET " + cale + " HTTP/1.1\r\nHost: localhost:" + QByteArray::number(server_.port())
                + "\r\n\r\n"
                                        << QByteArray("403");
        QTest::newRow("Host strain") << "GET " + cale + " HTTP/1.1\r\nHost: rau.example:80\r\n\r\n" << QByteArray("403");
        QTest::newRow("din pagina web") << "GET " + cale + " HTTP/1.1\r\n" + host + "Origin: http://rau.example\r\n\r\n"
                                        << QByteArray("403");
        QTest::newRow("fara secret") << "GET /es/abc.mkv HTTP/1.1\r\n" + host + "\r\n" << QByteArray("404");
        QTest::newRow("secret gresit") << "GET /" + QByteArray(32, 'a') + "/es/abc.mkv HTTP/1.1\r\n" + host + "\r\n"
                                       << QByteArray("404");
        QTest::newRow("linie stricata") << "GET\r\n" + host + "\r\n" << QByteArray("400");
        QTest::newRow("antet stricat") << "GET " + cale + " HTTP/1.1\r\n" + host + "fara doua puncte\r\n\r\n"
                                       << QByteArray("400");
        QTest::newRow("antet urias") << "GET " + cale + " HTTP/1.1\r\n" + host + "X: " + QByteArray(20000, 'x') + "\r\n\r\n"
                                     << QByteArray("431");
        QTest::newRow("HTTP/1.0") << "GET " + cale + " HTTP/1.0\r\n" + host + "Range: bytes=0-\r\n\r\n" << QByteArray("200");
        QTest::newRow("tab in valoare") << "GET " + cale + " HTTP/1.1\r\n" + host + "Range:\tbytes=0-\t\r\n\r\n"
                                        << QByteArray("200");
        // Nothing may smuggle a second line into what the relay passes on.
        const QByteArray capat = "GET " + cale + " HTTP/1.1\r\n" + host;
        QTest::newRow("CR in valoare") << capat + "Range: bytes=0-\rX-Injectat: 1\r\n\r\n" << QByteArray("400");
        QTest::newRow("LF in valoare") << capat + "Range: bytes=0-\nX-Injectat: 1\r\n\r\n" << QByteArray("400");
        QTest::newRow("NUL in valoare") << capat + "Range: bytes=0-" + QByteArray(1, '\0') + "\r\n\r\n" << QByteArray("400");
        QTest::newRow("control in valoare") << capat + "Range: bytes=0-\x01\r\n\r\n" << QByteArray("400");
        QTest::newRow("DEL in valoare") << capat + "Range: bytes=0-\x7f\r\n\r\n" << QByteArray("400");
        QTest::newRow("CR in nume") << capat + "X-A\rb: 1\r\n\r\n" << QByteArray("400");
        QTest::newRow("NUL in nume") << capat + "X-A" + QByteArray(1, '\0') + "b: 1\r\n\r\n" << QByteArray("400");
        QTest::newRow("spatiu inainte de doua puncte") << capat + "Range : bytes=0-\r\n\r\n" << QByteArray("400");
        QTest::newRow("linie continuata") << capat + "Range: bytes=0-\r\n 100\r\n\r\n" << QByteArray("400");
        QTest::newRow("CR in tinta") << "GET " + cale + "\rX HTTP/1.1\r\n" + host + "\r\n" << QByteArray("400");
        QTest::newRow("CR singur la capat de linie") << "GET " + cale + " HTTP/1.1\r" + host + "\r\n" << QByteArray("400");
        // Only HTTP/1.0 and 1.1.
        QTest::newRow("HTTP/2.0") << "GET " + cale + " HTTP/2.0\r\n" + host + "\r\n" << QByteArray("400");
        QTest::newRow("HTTP/1.2") << "GET " + cale + " HTTP/1.2\r\n" + host + "\r\n" << QByteArray("400");
        QTest::newRow("HTTP/0.9") << "GET " + cale + " HTTP/0.9\r\n" + host + "\r\n" << QByteArray("400");
        QTest::newRow("http mic") << "GET " + cale + " http/1.1\r\n" + host + "\r\n" << QByteArray("400");
        QTest::newRow("HTTP/1.1x") << "GET " + cale + " HTTP/1.1x\r\n" + host + "\r\n" << QByteArray("400");
        QTest::newRow("doua spatii") << "GET  " + cale + " HTTP/1.1\r\n" + host + "\r\n" << QByteArray("400");
        // Lines that end in a bare LF are refused, not waited for.
        QTest::newRow("doar LF") << "GET " + cale + " HTTP/1.1\nHost: " + gazda_ + "\n\n" << QByteArray("400");
        QTest::newRow("LF apoi CRLF") << "GET " + cale + " HTTP/1.1\nHost: " + gazda_ + "\r\n\r\n" << QByteArray("400");
        // One Host only: with two, which one counts would be a guess.
        QTest::newRow("doua Host la fel") << capat + host + "\r\n" << QByteArray("400");
        QTest::newRow("doua Host diferite") << capat + "Host: rau.example\r\n\r\n" << QByteArray("400");
        QTest::newRow("Host strain apoi al nostru") << "GET " + cale + " HTTP/1.1\r\nHost: rau.example\r\n" + host + "\r\n"
                                                   << QByteArray("400");
        QTest::newRow("host mic repetat") << capat + "host: " + gazda_ + "\r\n\r\n" << QByteArray("400");
    }
    void cereri()
    {
        QFETCH(QByteArray, cap);
        QFETCH(QByteArray, status);
        ultimaCale_.clear();
        const QByteArray r = cere(server_.port(), cap);
        QVERIFY2(r.startsWith(QByteArray("HTTP/1.1 " + status + " ")), r.left(200).constData());
        if (status == "200") {
            QCOMPARE(ultimaCale_, QByteArray("/es/abc.mkv"));
            QCOMPARE(ultimaInterogare_, QByteArray("x=1"));
            QCOMPARE(ultimulRange_, QByteArray("bytes=0-"));
            QVERIFY(r.endsWith("\r\n\r\nsalut"));
            QVERIFY(r.contains("Content-Type: text/plain\r\n"));
            QVERIFY(!r.contains("Set-Cookie")); // a header value with a line break is dropped
        } else {
            QVERIFY(ultimaCale_.isEmpty()); // refused before the handler
        }
    }

    // A player that stops reading pauses the producer: what waits in our buffers stays near
    // the threshold, whatever the stream's length. When the player leaves, the producer hears.
    void contrapresiune()
    {
        ServerLocal s;
        QPointer<CerereLocala> cerere;
        qint64 produs = 0;
        bool aPlecat = false;
        const QByteArray bucata(64 * 1024, 'v');
        std::function<void()> produ = [&] {
            while (cerere && cerere->poateScrie() && produs < 512LL * 1024 * 1024) {
                cerere->scrie(bucata);
                produs += bucata.size();
            }
        };
        QVERIFY(s.porneste([&](CerereLocala* c) {
            cerere = c;
            connect(c, &CerereLocala::golit, c, [&] { produ(); });
            connect(c, &CerereLocala::plecat, c, [&] { aPlecat = true; });
            c->incepe(200);
            produ();
        }));
        QTcpSocket client;
        client.setReadBufferSize(64 * 1024);
        client.connectToHost(QHostAddress::LocalHost, s.port());
        client.write("GET /" + s.secret().toLatin1() + "/x HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(s.port())
                     + "\r\n\r\n");
        QTRY_VERIFY(cerere);
        // The player reads nothing for a while: production stops.
        QTest::qWait(300);
        const qint64 oprit = produs;
        QTest::qWait(300);
        QCOMPARE(produs, oprit);
        QVERIFY2(oprit < 64LL * 1024 * 1024, qPrintable(QString::number(oprit)));
        // It reads again: production resumes.
        qint64 citit = 0;
        connect(&client, &QTcpSocket::readyRead, &client, [&] { citit += client.readAll().size(); });
        citit += client.readAll().size();
        QTRY_VERIFY_WITH_TIMEOUT(citit > oprit + 4 * 1024 * 1024, 20000);
        QVERIFY(produs > oprit);
        // It leaves: the producer is told and the request goes away.
        client.abort();
        QTRY_VERIFY(aPlecat);
        QTRY_VERIFY(cerere.isNull());
    }

    // Whatever the player sends after the head of a request being served is dropped, not
    // kept: a client that never stops sending must not grow the server's memory.
    void bytiDupaCap()
    {
        ServerLocal s;
        QPointer<CerereLocala> cerere;
        QVERIFY(s.porneste([&](CerereLocala* c) {
            cerere = c;
            c->incepe(200);
        }));
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, s.port());
        client.write("GET /" + s.secret().toLatin1() + "/x HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(s.port())
                     + "\r\n\r\n");
        QTRY_VERIFY(cerere);
        // Far more than the kernel's buffers on both sides hold: once all of it has left the
        // client, the server has read most of it.
        const QByteArray bucata(1024 * 1024, 'b');
        for (int i = 0; i < 48; ++i)
            client.write(bucata);
        QTRY_VERIFY_WITH_TIMEOUT(client.bytesToWrite() == 0, 20000);
        const QList<QTcpSocket*> socketuri = s.findChildren<QTcpSocket*>();
        QCOMPARE(socketuri.size(), 1);
        QVERIFY2(socketuri.first()->bytesAvailable() < 1024 * 1024,
                 qPrintable(QString::number(socketuri.first()->bytesAvailable())));
        QVERIFY(cerere && cerere->activa());
        client.abort();
        QTRY_VERIFY(cerere.isNull());
    }

    // The whole head must arrive within the deadline; a connection that delivered it in time
    // is never cut by it.
    void termenPentruCap()
    {
        CeasTest ceas;
        ServerLocal s(nullptr, &ceas);
        QPointer<CerereLocala> cerere;
        QVERIFY(s.porneste([&](CerereLocala* c) {
            cerere = c;
            c->incepe(200);
        }));
        const QByteArray cap = capBun(s);
        auto incet = conecteaza(s, cap.left(10));
        auto tacut = conecteaza(s);
        auto bun = conecteaza(s, cap);
        QTRY_COMPARE(s.conexiuni(), 3);
        QTRY_VERIFY(cerere);
        QCOMPARE(s.faraCap(), 2);
        ceas.avanseaza(ServerLocal::termenCap - std::chrono::milliseconds(1));
        incet->write(cap.mid(10, 5)); // still not the whole head
        QTest::qWait(100);
        QVERIFY(!inchis(*incet) && !inchis(*tacut));
        ceas.avanseaza(std::chrono::milliseconds(1));
        QTRY_VERIFY(inchis(*incet) && inchis(*tacut));
        QVERIFY(incet->readAll().startsWith("HTTP/1.1 408 "));
        QTRY_COMPARE(s.conexiuni(), 1);
        ceas.avanseaza(std::chrono::minutes(5));
        QTest::qWait(100);
        QVERIFY(!inchis(*bun));
        QVERIFY(cerere && cerere->activa());
    }

    // Idle connections of another program take at most maxFaraCap places; the oldest gives
    // way to a newer one, and the player gets through.
    void conexiuniInactive()
    {
        CeasTest ceas; // no deadline passes here
        ServerLocal s(nullptr, &ceas);
        QVERIFY(s.porneste([](CerereLocala* c) { c->raspundeGol(200); }));
        std::vector<std::unique_ptr<QTcpSocket>> inactive;
        // In groups smaller than the listener's backlog.
        while (int(inactive.size()) < ServerLocal::maxFaraCap) {
            for (int i = 0; i < 16 && int(inactive.size()) < ServerLocal::maxFaraCap; ++i)
                inactive.push_back(conecteaza(s));
            QTRY_COMPARE(s.faraCap(), int(inactive.size()));
        }
        for (int i = 0; i < 8; ++i)
            inactive.push_back(conecteaza(s));
        QTRY_VERIFY(inchis(*inactive[7]));
        QTRY_COMPARE(s.conexiuni(), ServerLocal::maxFaraCap);
        for (size_t i = 0; i < inactive.size(); ++i)
            QCOMPARE(inchis(*inactive[i]), i < 8);
        QVERIFY(cere(s.port(), capBun(s)).startsWith("HTTP/1.1 200 "));
        // The player's connection took the place of the oldest idle one.
        QVERIFY(inchis(*inactive[8]));
        QCOMPARE(s.faraCap(), ServerLocal::maxFaraCap - 1);
    }

    // At most maxConexiuni at once: the next one is answered 503; when one closes, there is
    // room again.
    void plafonConexiuni()
    {
        CeasTest ceas;
        ServerLocal s(nullptr, &ceas);
        int servite = 0;
        QVERIFY(s.porneste([&](CerereLocala* c) {
            ++servite;
            c->incepe(200);
        }));
        std::vector<std::unique_ptr<QTcpSocket>> fluxuri;
        // In groups smaller than the listener's backlog.
        while (int(fluxuri.size()) < ServerLocal::maxConexiuni) {
            for (int i = 0; i < 16 && int(fluxuri.size()) < ServerLocal::maxConexiuni; ++i)
                fluxuri.push_back(conecteaza(s, capBun(s)));
            QTRY_COMPARE(servite, int(fluxuri.size()));
        }
        QCOMPARE(s.conexiuni(), ServerLocal::maxConexiuni);
        QVERIFY(cere(s.port(), capBun(s)).startsWith("HTTP/1.1 503 "));
        QCOMPARE(servite, ServerLocal::maxConexiuni);
        fluxuri.front()->abort();
        QTRY_COMPARE(s.conexiuni(), ServerLocal::maxConexiuni - 1);
        auto inca = conecteaza(s, capBun(s));
        QTRY_COMPARE(servite, ServerLocal::maxConexiuni + 1);
    }
};

QTEST_GUILESS_MAIN(TestServerLocal)
#include "test_server_local.moc"
