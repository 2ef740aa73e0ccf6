#pragma once
// Test helper: curl run as a child process against a server on this machine, the response's
// head and body written to files in a folder of the test's. The server under test runs on the
// test's own thread, so nothing here blocks on the client: tests wait with QTRY_* / qWaitFor.
//
//   ClientCurl c = ClientCurl::porneste(adresa, dosar.path(), ++nr);
//   QTRY_VERIFY(c.terminat());
//   QCOMPARE(c.status(), 200);
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

struct ClientCurl {
    std::unique_ptr<QProcess> p = std::make_unique<QProcess>();
    QString corp, antete;

    static ClientCurl porneste(const QString& adresa, const QString& dosar, int nr, const QStringList& extra = {})
    {
        ClientCurl c;
        c.corp = QDir(dosar).filePath(QStringLiteral("corp%1").arg(nr));
        c.antete = QDir(dosar).filePath(QStringLiteral("antete%1").arg(nr));
        c.p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        c.p->start(QStringLiteral("curl"),
                   QStringList {QStringLiteral("-s"), QStringLiteral("--noproxy"), QStringLiteral("*"), QStringLiteral("-D"),
                                c.antete, QStringLiteral("-o"), c.corp}
                       + extra + QStringList {adresa});
        return c;
    }

    ClientCurl() = default;
    ClientCurl(ClientCurl&&) = default;
    ~ClientCurl()
    {
        if (p)
            opreste();
    }

    bool terminat() const { return p->state() == QProcess::NotRunning; }
    void opreste()
    {
        if (!terminat()) {
            p->kill();
            p->waitForFinished(5000); // a child process: the server does not wait on it
        }
    }
    qint64 primit() const { return QFileInfo(corp).size(); }
    QByteArray citesteCorp() const
    {
        QFile f(corp);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The status of the response, 0 when there was none.
    int status() const
    {
        QFile f(antete);
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        return f.readLine().split(' ').value(1).toInt();
    }
    // The header's value; a null array when it is absent.
    QByteArray antet(const QByteArray& nume) const
    {
        QFile f(antete);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.toLower().startsWith(QByteArray(nume.toLower() + ':')))
                return l.mid(nume.size() + 1).trimmed();
        return {};
    }
};
