#pragma once
// Test and benchmark helper: players that ask a loopback server for a stream and then never
// read, and what they cost the server that runs in this same process.
//
//   CititoriOpriti c;
//   const CititoriOpriti::Cost k = c.masoara(QUrl(adresa), 6, [&] { return bytes sent upstream; });
//   k.heap / k.anonim: what this process grew by per reader once the upstream stopped
//
// Each socket reads nothing after the connection: the kernel's buffers fill, then TCP stops the
// server's writes, and the server must hold its upstream back with what it already has.
#include <QByteArray>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <malloc.h>

#include <functional>
#include <memory>
#include <vector>

class CititoriOpriti {
public:
    struct Cost {
        qint64 heap = 0;   // heap in use, per reader
        qint64 anonim = 0; // anonymous resident memory, per reader
        qint64 trimis = 0; // what the upstream sent to all of them until it stopped
    };

    // Opens `numar` readers of `adresa`, waits until `trimis()` (the upstream's bytes sent to
    // them) has not moved for a second (a minute at most), and weighs what they cost. The readers
    // stay open until inchide().
    Cost masoara(const QUrl& adresa, int numar, const std::function<qint64()>& trimis)
    {
        asteapta(200);
        const qint64 heap0 = heap(), anonim0 = rssAnon();
        deschide(adresa, numar);
        Cost c;
        c.trimis = asteaptaOprirea(trimis);
        c.heap = (heap() - heap0) / numar;
        c.anonim = (rssAnon() - anonim0) / numar;
        return c;
    }

    // Waits until `trimis()` has not moved for a second (a minute at most); its last value.
    static qint64 asteaptaOprirea(const std::function<qint64()>& trimis)
    {
        qint64 acum = -1;
        for (qint64 inainte = -2, i = 0; i < 60 && acum != inainte; ++i) {
            inainte = acum;
            asteapta(1000);
            acum = trimis();
        }
        return acum;
    }

    void deschide(const QUrl& adresa, int numar)
    {
        for (int i = 0; i < numar; ++i) {
            auto s = std::make_unique<QTcpSocket>();
            s->setReadBufferSize(4096); // Qt reads no more than this on our behalf
            s->connectToHost(QHostAddress::LocalHost, quint16(adresa.port()));
            QObject::connect(s.get(), &QTcpSocket::connected, s.get(), [s = s.get(), adresa] {
                s->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 64 * 1024);
                s->write("GET " + adresa.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) + " HTTP/1.1\r\nHost: 127.0.0.1:"
                         + QByteArray::number(adresa.port()) + "\r\n\r\n");
            });
            socketuri_.push_back(std::move(s));
        }
    }
    void inchide() { socketuri_.clear(); }

    // The heap in use by this process (glibc): small blocks and mapped ones.
    static qint64 heap()
    {
        const struct mallinfo2 m = mallinfo2();
        return qint64(m.uordblks + m.hblkhd);
    }
    // RssAnon of /proc/<pid>/status (0: this process), in bytes.
    static qint64 rssAnon(qint64 pid = 0)
    {
        QFile f(pid > 0 ? QStringLiteral("/proc/%1/status").arg(pid) : QStringLiteral("/proc/self/status"));
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.startsWith("RssAnon:"))
                return l.mid(8).trimmed().split(' ').value(0).toLongLong() * 1024;
        return 0;
    }

private:
    static void asteapta(int ms)
    {
        QEventLoop bucla;
        QTimer::singleShot(ms, &bucla, &QEventLoop::quit);
        bucla.exec();
    }

    std::vector<std::unique_ptr<QTcpSocket>> socketuri_;
};
