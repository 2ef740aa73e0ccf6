#pragma once
// Test helper: a Python test peer run as a child process with /usr/bin/python3. It announces
// its port as the first JSON line on stdout and then answers one JSON command per stdin line
// with one JSON line; {"cmd": "opreste"} (or stdin closing) stops it.
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

class PeerPython {
public:
    PeerPython() = default;
    PeerPython(const PeerPython&) = delete;
    PeerPython& operator=(const PeerPython&) = delete;
    ~PeerPython() { opreste(); }

    void opreste()
    {
        if (m_p.state() == QProcess::NotRunning)
            return;
        comanda({{QStringLiteral("cmd"), QStringLiteral("opreste")}});
        m_p.closeWriteChannel();
        if (!m_p.waitForFinished(5000)) {
            m_p.kill();
            m_p.waitForFinished(5000);
        }
        m_port = 0;
    }

    quint16 port() const { return m_port; }

    QJsonObject comanda(const QJsonObject& c)
    {
        if (m_p.state() != QProcess::Running)
            return {};
        m_p.write(QJsonDocument(c).toJson(QJsonDocument::Compact) + '\n');
        return citeste(10000);
    }

protected:
    // Starts the peer and waits up to `ms` for the port it announces. `program` runs the peer
    // (python3 itself, or a wrapper such as setpriv that then runs it).
    bool pornestePeer(const QStringList& argumente, int ms, const QString& program = QStringLiteral("/usr/bin/python3"))
    {
        opreste();
        m_p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_p.start(program, argumente);
        if (!m_p.waitForStarted(10000))
            return false;
        m_port = quint16(citeste(ms).value(QStringLiteral("port")).toInt());
        return m_port != 0;
    }

    // The child answers each command at once; waiting on its pipe does not hold up a server
    // that runs on the test's thread for more than that.
    QJsonObject citeste(int ms)
    {
        while (!m_p.canReadLine()) {
            if (m_p.state() != QProcess::Running || !m_p.waitForReadyRead(ms))
                return {};
        }
        return QJsonDocument::fromJson(m_p.readLine()).object();
    }

    QProcess m_p;
    quint16 m_port = 0;
};
