#pragma once
// Test helper: the cases of the trust policy on a stream's upstream, host by host, shared by
// the tests of both loopback servers. The vendor's hosts and the loopback names ("127.0.0.1")
// trust only the pinned roots; any other host ("127.0.0.2", which the test certificates also
// name) trusts only the system's roots (here a stand-in), never the pinned ones.
//
//   void incredere_data() { IncredereTest::randuri(); }
//   void incredere() {
//       QFETCH(QString, gazda); ... IncredereTest aplicata(fixate, sistem); ... open ...
//   }
#include "backend_test.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/setari.h"

#include <QSslCertificate>
#include <QTest>

class IncredereTest {
public:
    static void randuri()
    {
        QTest::addColumn<QString>("gazda");
        QTest::addColumn<QString>("fixate");  // the pinned roots' file
        QTest::addColumn<QString>("sistem");  // the system roots' stand-in
        QTest::addColumn<int>("status");      // what the player gets
        QTest::newRow("loopback, radacina fixata") << QStringLiteral("127.0.0.1") << QStringLiteral("ca_a.pem")
                                                   << QStringLiteral("ca_b.pem") << 200;
        QTest::newRow("loopback, alta radacina fixata") << QStringLiteral("127.0.0.1") << QStringLiteral("ca_b.pem")
                                                        << QStringLiteral("ca_a.pem") << 502;
        QTest::newRow("loopback, fara radacini fixate") << QStringLiteral("127.0.0.1") << QString()
                                                        << QStringLiteral("ca_a.pem") << 502;
        QTest::newRow("alta gazda, radacina sistemului") << QStringLiteral("127.0.0.2") << QStringLiteral("ca_b.pem")
                                                         << QStringLiteral("ca_a.pem") << 200;
        QTest::newRow("alta gazda, alta radacina a sistemului") << QStringLiteral("127.0.0.2") << QStringLiteral("ca_a.pem")
                                                                << QStringLiteral("ca_b.pem") << 502;
    }

    // Applies the roots of a row for as long as it lives.
    IncredereTest(const QString& fixate, const QString& sistem)
    {
        Setari::seteaza(QStringLiteral("backend/radacini"), fixate.isEmpty() ? QString() : BackendTest::certificat(fixate));
        PinOstrel::reseteaza();
        PinOstrel::seteazaRadaciniSistem(QSslCertificate::fromPath(BackendTest::certificat(sistem)));
    }
    ~IncredereTest()
    {
        PinOstrel::seteazaRadaciniSistem({});
        Setari::seteaza(QStringLiteral("backend/radacini"), QString());
        PinOstrel::reseteaza();
    }

    // A scripted HTTPS backend on `gazda` that answers `cale` with the bytes `corp`.
    static bool serveste(BackendTest& b, const QString& gazda, const QString& cale, const QByteArray& corp)
    {
        BackendTest::Optiuni o;
        o.gazda = gazda;
        return b.porneste(o)
            && b.regula({{QStringLiteral("cale"), cale}, {QStringLiteral("b64"), QString::fromLatin1(corp.toBase64())}});
    }
};
