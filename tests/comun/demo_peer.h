#pragma once
// Test helper: the local demo backend (demo_backend.py) as a child process with the test
// certificates, on a system-chosen loopback port, its media service at a closed loopback port.
// It is killed with the test, even when the test itself dies (setpriv --pdeathsig).
//
//   DemoBackend demo;
//   QVERIFY(demo.porneste());
//   Setari::seteaza("backend/gazda", QStringLiteral("127.0.0.1:%1").arg(demo.port()));
//   const QJsonObject cont = DemoBackend::cont(); // {"ident", "parola", "cod", "ident_nou", "parola_nou"}
#include "backend_test.h"
#include "peer_python.h"

#include <QJsonDocument>
#include <QProcess>

class DemoBackend : public PeerPython {
public:
    ~DemoBackend()
    {
        m_p.terminate();
        if (!m_p.waitForFinished(5000))
            m_p.kill();
    }
    // `media`: the base address of the demo's media service (a closed port unless given).
    bool porneste(const QString& media = QStringLiteral("http://127.0.0.1:9"))
    {
        return pornestePeer({QStringLiteral("--pdeathsig"), QStringLiteral("KILL"), QStringLiteral("/usr/bin/python3"),
                             QStringLiteral(OSTREL_TESTE_DIR "/comun/demo_backend.py"), QStringLiteral("--media"),
                             media, QStringLiteral("--gazda"), QStringLiteral("127.0.0.1"),
                             QStringLiteral("--cert"), BackendTest::certificat(QStringLiteral("server_a.pem")),
                             QStringLiteral("--cheie"), BackendTest::certificat(QStringLiteral("server_a.key"))},
                            15000, QStringLiteral("/usr/bin/setpriv"));
    }
    // The demo's accounts.
    static QJsonObject cont()
    {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(OSTREL_TESTE_DIR "/comun/demo_backend.py"), QStringLiteral("--cont")});
        p.waitForFinished(10000);
        return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    }
};
