#pragma once
// Test helper: points the program's backend client at a scripted backend (backend_test.h) that
// serves the chain of test root A, and the connectivity probe at a closed loopback port, so a
// failed call never reaches anything outside the test.
//
//   QVERIFY(b.porneste());
//   folosesteBackendul(b);
//
// Screen tests start it with `pornesteBackendulEcranelor(b)`.
#include "backend_test.h"
#include "nucleu/api.h"
#include "nucleu/raport.h"
#include "nucleu/setari.h"

#include <chrono>

#include <QTcpServer>

inline void folosesteBackendul(const BackendTest& b)
{
    QTcpServer inchis;
    inchis.listen(QHostAddress::LocalHost);
    const QString portInchis = QStringLiteral("127.0.0.1:%1").arg(inchis.serverPort());
    inchis.close();
    Setari::seteaza(QStringLiteral("backend/gazda"), b.gazda());
    Setari::seteaza(QStringLiteral("backend/domeniu"), QStringLiteral("ostrel.example"));
    Setari::seteaza(QStringLiteral("backend/radacini"), BackendTest::certificat(QStringLiteral("ca_a.pem")));
    Setari::seteaza(QStringLiteral("backend/rezolvitor1"), portInchis);
    Setari::seteaza(QStringLiteral("backend/rezolvitor2"), portInchis);
}

// For the tests of screens: the backend started and used, transitions that only fade, a 20 s
// deadline for every call and no error report sent during the run.
inline bool pornesteBackendulEcranelor(BackendTest& b)
{
    if (BackendTest::dosarCertificate().isEmpty() || !b.porneste())
        return false;
    folosesteBackendul(b);
    Setari::seteaza(QStringLiteral("ui/miscare_redusa"), QStringLiteral("1"));
    Api::seteazaTermen(std::chrono::seconds(20));
    Raport::seteazaIntarziere(std::chrono::hours(10));
    return true;
}
