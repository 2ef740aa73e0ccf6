#pragma once
// Test helper: points the program's backend client at a scripted backend (backend_test.h) that
// serves the chain of test root A, and the connectivity probe at a closed loopback port, so a
// failed call never reaches anything outside the test.
//
//   QVERIFY(b.porneste());
//   folosesteBackendul(b);
#include "backend_test.h"
#include "nucleu/setari.h"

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
