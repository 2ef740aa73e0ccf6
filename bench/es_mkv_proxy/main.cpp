// The loopback Matroska server under load, against a reference in the same run.
//
// Throughput: one connection reads a long RES1 body that the fake camera media service sends
// as fast as it can, once through the server (curl reading the Matroska stream) and once
// directly (curl reading the RES1 body); both figures are MB (10^6 bytes) of the RES1 body
// per second, best of several runs, taken alternately.
//
// Memory: connections whose player sends its request and then never reads, against a camera
// that sends as fast as it can; once nothing moves any more, the heap in use (glibc) and the
// resident size of this process grown per connection.
//
//   es_mkv_proxy_bench [--repetari N] [--bucle N] [--conexiuni N] [--clip avc_aac|banc]
#include "flux/es_mkv_proxy.h"
#include "media_test.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTcpSocket>
#include <QTimer>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

void asteapta(int ms)
{
    QEventLoop bucla;
    QTimer::singleShot(ms, &bucla, &QEventLoop::quit);
    bucla.exec();
}

// curl into /dev/null; the event loop turns meanwhile, since the server runs on this thread.
// Returns {seconds, bytes received}.
std::pair<double, qint64> curl(const QString& adresa)
{
    QProcess p;
    QEventLoop bucla;
    QObject::connect(&p, &QProcess::finished, &bucla, &QEventLoop::quit);
    QElapsedTimer ceas;
    ceas.start();
    p.start(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("--noproxy"), QStringLiteral("*"),
                                     QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-w"),
                                     QStringLiteral("%{size_download}"), adresa});
    bucla.exec();
    const double s = ceas.nsecsElapsed() / 1e9;
    return {s, p.readAllStandardOutput().toLongLong()};
}

qint64 heap()
{
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks + m.hblkhd);
}

qint64 rss()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

qint64 trimisSus(MediaTest& m, const QString& semn)
{
    qint64 t = 0;
    for (const QJsonValue& v : m.jurnal())
        if (v.toObject().value(QStringLiteral("interogare")).toString().contains(semn))
            t += v.toObject().value(QStringLiteral("trimis")).toInteger();
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addOption({QStringLiteral("repetari"), QStringLiteral("runs of each side"), QStringLiteral("n"), QStringLiteral("5")});
    p.addOption({QStringLiteral("bucle"), QStringLiteral("repeats of the clip in the body"), QStringLiteral("n"),
                 QStringLiteral("300")});
    p.addOption({QStringLiteral("conexiuni"), QStringLiteral("stalled connections"), QStringLiteral("n"),
                 QStringLiteral("6")});
    p.addOption({QStringLiteral("clip"), QStringLiteral("fixture clip: avc_aac (3 s, 320x240) or banc (60 s, 720p 4 Mbit/s)"),
                 QStringLiteral("nume"), QStringLiteral("avc_aac")});
    p.process(app);
    const int repetari = p.value(QStringLiteral("repetari")).toInt();
    const int bucle = p.value(QStringLiteral("bucle")).toInt();
    const int n = p.value(QStringLiteral("conexiuni")).toInt();

    MediaTest media;
    if (!media.porneste(p.value(QStringLiteral("clip"))) || !EsMkvProxy::porneste()) {
        std::fprintf(stderr, "nu pornește serviciul media de test sau serverul\n");
        return 1;
    }

    // ---- throughput ----
    const QString sus = media.adresa(QStringLiteral("banc-c1"), QStringLiteral("ritm=repede&bucle=%1").arg(bucle));
    const QString prin = EsMkvProxy::adresa(sus);
    double bunDirect = 0, bunServer = 0;
    qint64 octetiSus = 0, octetiMkv = 0;
    for (int i = 0; i < repetari; ++i) {
        const auto [sd, od] = curl(sus);
        const auto [ss, os] = curl(prin);
        octetiSus = od;
        octetiMkv = os;
        bunDirect = std::max(bunDirect, od / sd / 1e6);
        bunServer = std::max(bunServer, od / ss / 1e6); // the same RES1 body went through
    }
    std::printf("Debit, o conexiune, corp RES1 de %.1f MB (Matroska ieșit: %.1f MB), cel mai bun din %d:\n",
                octetiSus / 1e6, octetiMkv / 1e6, repetari);
    std::printf("  curl direct pe serviciul media: %8.1f MB/s\n", bunDirect);
    std::printf("  curl prin serverul local:       %8.1f MB/s  (%.0f %% din direct)\n", bunServer,
                100.0 * bunServer / bunDirect);

    // ---- memory with stalled readers ----
    asteapta(500);
    const qint64 heap0 = heap(), rss0 = rss();
    std::vector<std::unique_ptr<QTcpSocket>> cititori;
    const QString cale = EsMkvProxy::adresa(media.adresa(QStringLiteral("oprit-c1"), QStringLiteral("ritm=repede&bucle=0&oprit=1")));
    const QUrl u(cale);
    for (int i = 0; i < n; ++i) {
        auto s = std::make_unique<QTcpSocket>();
        s->setReadBufferSize(4096); // reads nothing more: the kernel's buffers fill, then TCP stops
        s->connectToHost(QHostAddress::LocalHost, quint16(u.port()));
        QObject::connect(s.get(), &QTcpSocket::connected, s.get(), [s = s.get(), u] {
            s->write("GET " + u.path(QUrl::FullyEncoded).toLatin1() + " HTTP/1.1\r\nHost: 127.0.0.1:"
                     + QByteArray::number(u.port()) + "\r\n\r\n");
        });
        cititori.push_back(std::move(s));
    }
    // Until the cameras stop moving: nothing more sent upstream for a second.
    qint64 inainte = -1, acum = 0;
    for (int i = 0; i < 60 && acum != inainte; ++i) {
        inainte = acum;
        asteapta(1000);
        acum = trimisSus(media, QStringLiteral("oprit=1"));
    }
    const qint64 heap1 = heap(), rss1 = rss();
    std::printf("Memorie, %d conexiuni al căror jucător nu citește (camera trimite cât poate):\n", n);
    std::printf("  trimis de cameră până la oprire: %.1f MB în total, %.2f MB pe conexiune (în tampoanele nucleului)\n",
                acum / 1e6, acum / 1e6 / n);
    std::printf("  heap în uz crescut cu %.0f KiB pe conexiune; RSS crescut cu %.0f KiB pe conexiune\n",
                (heap1 - heap0) / 1024.0 / n, (rss1 - rss0) / 1024.0 / n);
    std::printf("  conexiuni servite: %d (clientul HTTP comun ține cel mult 6 pe gazdă)\n", EsMkvProxy::conexiuni());
    cititori.clear();
    asteapta(500);
    media.opreste();
    return 0;
}
