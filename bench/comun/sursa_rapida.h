#pragma once
// Benchmark helper: the fast stream source (sursa_rapida.cpp) as a child process on 127.0.0.1,
// so that what the loopback servers move is measured, not what feeds them.
//
//   SursaRapida s;
//   if (!s.porneste(MediaTest::dosarClipuri() + "/avc_aac.res1", 100)) ...
//   s.adresa("/v2/live/banc-c1.42.tok/stream.es")    // the looped RES1 body
//   s.adresa("/date?octeti=536870912")                // 512 MiB of it
//   cpuProces(s.pid())                                // its CPU so far
//
// The program's path comes from the build (OSTREL_SURSA_RAPIDA).
#include <QProcess>
#include <QString>

class SursaRapida {
public:
    SursaRapida() = default;
    SursaRapida(const SursaRapida&) = delete;
    SursaRapida& operator=(const SursaRapida&) = delete;
    ~SursaRapida()
    {
        if (p_.state() == QProcess::NotRunning)
            return;
        p_.closeWriteChannel();
        if (!p_.waitForFinished(5000)) {
            p_.kill();
            p_.waitForFinished(5000);
        }
    }

    // Builds the body of `bucle` loops of the clip and listens; false when it cannot.
    bool porneste(const QString& clip, int bucle)
    {
        p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p_.start(QStringLiteral(OSTREL_SURSA_RAPIDA), {clip, QString::number(bucle)});
        if (!p_.waitForStarted(10000))
            return false;
        const QByteArray port = linie(), marime = linie();
        port_ = port.trimmed().toUShort();
        marime_ = marime.trimmed().toLongLong();
        return port_ != 0 && marime_ > 0;
    }

    QString adresa(const QString& cale) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(cale); }
    quint16 port() const { return port_; }
    // The size of the looped body, in bytes.
    qint64 marime() const { return marime_; }
    qint64 pid() const { return p_.processId(); }

private:
    QByteArray linie()
    {
        while (!p_.canReadLine() && p_.waitForReadyRead(60000)) {
        }
        return p_.readLine();
    }

    QProcess p_;
    quint16 port_ = 0;
    qint64 marime_ = 0;
};
