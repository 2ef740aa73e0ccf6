// The loopback HTTP core: who it answers, and how it streams without growing memory.
#include "flux/server_local.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTest>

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
};

QTEST_GUILESS_MAIN(TestServerLocal)
#include "test_server_local.moc"
