#pragma once
// Test helper: the scripted backend (backend_test.py) as a child process, started on a loopback
// address and a system-chosen port, with the test trust material made by ca_test.sh.
//
//   BackendTest b;
//   QVERIFY(b.porneste());                    // HTTPS, chain of test root A, 127.0.0.1
//   Setari::seteaza("backend/gazda", b.gazda());
//   b.raspunde("login", 200, QJsonObject{{"ok", true}});
//   ... the client under test talks to it ...
//   QJsonArray j = b.jurnal();                 // every request: headers and JSON body
//
// Trust the server by pinning BackendTest::certificat("ca_a.pem"); the other root,
// "ca_b.pem", and the server started with lant "b" are there to test refusals.
// ProxyTest (below) lets a client reach names such as api.ostrel.test on these servers.
// Header only: any test can include it (tests/comun is on every test's include path).
#include <QByteArray>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "peer_python.h"

class BackendTest : public PeerPython {
public:
    struct Optiuni {
        QString gazda = QStringLiteral("127.0.0.1"); // a loopback address only
        QString lant = QStringLiteral("a");          // "a" or "b": whose root issued its chain
        bool tls = true;                              // false: plain HTTP
        QString script;                               // optional JSON file {"reguli": [...]}
    };

    // The folder of the test trust material, made once per process:
    // ca_a.pem, ca_b.pem, server_a.pem/.key, server_b.pem/.key (empty on failure).
    static QString dosarCertificate()
    {
        static QTemporaryDir dir;
        static bool facut = false;
        static bool reusit = false;
        if (!facut) {
            facut = true;
            QProcess p;
            p.setProcessChannelMode(QProcess::ForwardedChannels);
            p.start(QStringLiteral("/bin/bash"),
                    {QStringLiteral(OSTREL_TESTE_DIR "/comun/ca_test.sh"), dir.path()});
            reusit = dir.isValid() && p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit
                && p.exitCode() == 0;
        }
        return reusit ? dir.path() : QString();
    }
    static QString certificat(const QString& fisier) { return QDir(dosarCertificate()).filePath(fisier); }

    bool porneste() { return porneste(Optiuni{}); }
    bool porneste(const Optiuni& o)
    {
        opreste();
        m_gazda = o.gazda;
        m_tls = o.tls;
        QStringList arg{QStringLiteral(OSTREL_TESTE_DIR "/comun/backend_test.py"), QStringLiteral("--gazda"), o.gazda};
        if (o.tls) {
            if (dosarCertificate().isEmpty())
                return false;
            arg << QStringLiteral("--cert") << certificat(QStringLiteral("server_%1.pem").arg(o.lant))
                << QStringLiteral("--cheie") << certificat(QStringLiteral("server_%1.key").arg(o.lant));
        }
        if (!o.script.isEmpty())
            arg << QStringLiteral("--script") << o.script;
        return pornestePeer(arg, 10000);
    }

    // "host:port", the form of the backend host setting.
    QString gazda() const
    {
        const QString h = m_gazda.contains(u':') ? QString(u'[' + m_gazda + u']') : m_gazda;
        return h + u':' + QString::number(m_port);
    }
    QString adresa(const QString& cale = QStringLiteral("/")) const
    {
        return (m_tls ? QStringLiteral("https://") : QStringLiteral("http://")) + gazda() + cale;
    }

    // Appends rules (see backend_test.py for their keys).
    bool reguli(const QJsonArray& r)
    {
        return comanda({{QStringLiteral("cmd"), QStringLiteral("reguli")}, {QStringLiteral("reguli"), r}})
            .value(QStringLiteral("ok"))
            .toBool();
    }
    bool regula(const QJsonObject& r) { return reguli(QJsonArray{r}); }
    // The action `act` answers `status` with the JSON `corp`; `extra` adds rule keys
    // ("intarziere", "mod", "ori", "antete", ...).
    bool raspunde(const QString& act, int status, const QJsonValue& corp, QJsonObject extra = {})
    {
        extra.insert(QStringLiteral("act"), act);
        extra.insert(QStringLiteral("status"), status);
        extra.insert(QStringLiteral("corp"), corp);
        return regula(extra);
    }
    // Forgets the rules, the log and the counters.
    bool goleste()
    {
        return comanda({{QStringLiteral("cmd"), QStringLiteral("goleste")}}).value(QStringLiteral("ok")).toBool();
    }
    QJsonArray jurnal()
    {
        return comanda({{QStringLiteral("cmd"), QStringLiteral("jurnal")}}).value(QStringLiteral("jurnal")).toArray();
    }
    // The actions of the requests, in order.
    QStringList actiuni()
    {
        QStringList a;
        for (const QJsonValue& c : jurnal())
            a << c.toObject().value(QStringLiteral("corp")).toObject().value(QStringLiteral("act")).toString();
        return a;
    }
    // The bodies of the requests of action `act`, in order, without "act" and "dispozitiv".
    QJsonArray corpuri(const QString& act)
    {
        QJsonArray r;
        for (const QJsonValue& c : jurnal()) {
            QJsonObject corp = c.toObject().value(QStringLiteral("corp")).toObject();
            if (corp.value(QStringLiteral("act")).toString() != act)
                continue;
            corp.remove(QStringLiteral("act"));
            corp.remove(QStringLiteral("dispozitiv"));
            r << corp;
        }
        return r;
    }
    // TLS connections accepted / handshakes that failed since the start or the last goleste().
    int conexiuniTls() { return conexiuni().value(QStringLiteral("tls")).toInt(-1); }
    int handshakeuriEsuate() { return conexiuni().value(QStringLiteral("esuate")).toInt(-1); }

private:
    QJsonObject conexiuni() { return comanda({{QStringLiteral("cmd"), QStringLiteral("conexiuni")}}); }

    QString m_gazda;
    bool m_tls = true;
};

// An HTTP CONNECT proxy (proxy_test.py) on 127.0.0.1 that sends every tunnel to the same port
// on 127.0.0.1, whatever host was asked for: a client set to use it can reach a name such as
// api.ostrel.test:<port of a BackendTest> (the certificates name *.ostrel.test) without DNS
// and without leaving the loopback interface.
class ProxyTest {
public:
    ProxyTest() = default;
    ProxyTest(const ProxyTest&) = delete;
    ProxyTest& operator=(const ProxyTest&) = delete;
    ~ProxyTest() { opreste(); }

    bool porneste()
    {
        m_p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(OSTREL_TESTE_DIR "/comun/proxy_test.py")});
        if (!m_p.waitForStarted(10000))
            return false;
        while (!m_p.canReadLine())
            if (!m_p.waitForReadyRead(10000))
                return false;
        m_port = quint16(QJsonDocument::fromJson(m_p.readLine()).object().value(QStringLiteral("port")).toInt());
        return m_port != 0;
    }
    void opreste()
    {
        if (m_p.state() == QProcess::NotRunning)
            return;
        m_p.closeWriteChannel();
        if (!m_p.waitForFinished(5000)) {
            m_p.kill();
            m_p.waitForFinished(5000);
        }
    }
    quint16 port() const { return m_port; }
    // The "host:port" of every tunnel asked for so far.
    QStringList tuneluri()
    {
        while (m_p.waitForReadyRead(100)) {
        }
        while (m_p.canReadLine())
            m_tuneluri << QJsonDocument::fromJson(m_p.readLine()).object().value(QStringLiteral("connect")).toString();
        return m_tuneluri;
    }

private:
    QProcess m_p;
    quint16 m_port = 0;
    QStringList m_tuneluri;
};
