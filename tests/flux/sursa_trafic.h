#pragma once
// Test helper: the relay's upstream (sursa_trafic.py) as a child process on 127.0.0.1.
//
//   SursaTrafic s;
//   QVERIFY(s.porneste());
//   s.adresa(u"/date/a?n=1000"_s)    // http://127.0.0.1:<port>/date/a?n=1000
//   s.jurnal()                       // every request: cale, interogare, antete, trimis, sfarsit
//   SursaTrafic::tipar(0, 1000)      // the bytes /date serves from offset 0
//
// The child answers each command at once, so reading its pipe never holds up a relay that runs
// on the calling thread for long.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

class SursaTrafic {
public:
    SursaTrafic() = default;
    SursaTrafic(const SursaTrafic&) = delete;
    SursaTrafic& operator=(const SursaTrafic&) = delete;
    ~SursaTrafic() { opreste(); }

    bool porneste(const QString& script)
    {
        p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p_.start(QStringLiteral("/usr/bin/python3"), {script});
        if (!p_.waitForStarted(10000))
            return false;
        port_ = quint16(QJsonDocument::fromJson(linie()).object().value(QStringLiteral("port")).toInt());
        return port_ != 0;
    }

    void opreste()
    {
        if (p_.state() == QProcess::NotRunning)
            return;
        p_.closeWriteChannel();
        if (!p_.waitForFinished(5000)) {
            p_.kill();
            p_.waitForFinished(5000);
        }
    }

    quint16 port() const { return port_; }
    QString origine() const { return QStringLiteral("http://127.0.0.1:") + QString::number(port_); }
    QString adresa(const QString& cale) const { return origine() + cale; }

    QJsonArray jurnal()
    {
        p_.write("jurnal\n");
        return QJsonDocument::fromJson(linie()).array();
    }
    void goleste()
    {
        p_.write("goleste\n");
        linie();
    }
    // The last request whose path and query contain `semn`.
    QJsonObject cerere(const QString& semn)
    {
        const QJsonArray j = jurnal();
        for (qsizetype i = j.size() - 1; i >= 0; --i) {
            const QJsonObject o = j[i].toObject();
            const QString tot =
                o.value(QStringLiteral("cale")).toString() + u'?' + o.value(QStringLiteral("interogare")).toString();
            if (tot.contains(semn))
                return o;
        }
        return {};
    }

    static char octet(qint64 i)
    {
        const qint64 k = i % (251 * 256);
        return char(((k % 251) * 7 + (k / 251) % 256) % 256);
    }
    static QByteArray tipar(qint64 de, qint64 cat)
    {
        QByteArray b(cat, Qt::Uninitialized);
        for (qint64 i = 0; i < cat; ++i)
            b[i] = octet(de + i);
        return b;
    }

private:
    QByteArray linie()
    {
        while (!p_.canReadLine()) {
            if (p_.state() != QProcess::Running || !p_.waitForReadyRead(10000))
                return {};
        }
        return p_.readLine();
    }

    QProcess p_;
    quint16 port_ = 0;
};
