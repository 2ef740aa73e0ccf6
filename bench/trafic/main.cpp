// Throughput of the byte-counting relay: the same upstream (sursa_trafic.py on 127.0.0.1, as
// fast as the reader takes it) read by curl through the relay and directly, in alternating
// rounds of the same run. Prints the median of each and their ratio.
#include "sursa_trafic.h"
#include "flux/trafic.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>

#include <QCoroTask>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Bytes per second of one curl transfer, as curl measured it; 0 when it failed. The event loop
// turns while curl runs, since the relay runs on this thread.
double transfer(const QString& adresa, qint64 asteptat)
{
    QProcess p;
    QEventLoop bucla;
    QObject::connect(&p, &QProcess::finished, &bucla, &QEventLoop::quit);
    p.start(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("--noproxy"), QStringLiteral("*"),
                                     QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-w"),
                                     QStringLiteral("%{size_download} %{speed_download}"), adresa});
    bucla.exec();
    const QList<QByteArray> v = p.readAllStandardOutput().split(' ');
    if (p.exitCode() != 0 || v.value(0).toLongLong() != asteptat)
        return 0;
    return v.value(1).toDouble();
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const qint64 mib = argc > 1 ? QByteArray(argv[1]).toLongLong() : 512;
    const int runde = argc > 2 ? QByteArray(argv[2]).toInt() : 5;
    const qint64 n = mib * 1024 * 1024;

    SursaTrafic sursa;
    if (!sursa.porneste(QStringLiteral(OSTREL_SURSA_TRAFIC))) {
        std::fprintf(stderr, "sursa nu a pornit\n");
        return 1;
    }
    auto contor = std::make_shared<Contor>();
    const QString direct = sursa.adresa(QStringLiteral("/date/bench?n=") + QString::number(n));
    const QString releu = QCoro::waitFor(Trafic::prin(direct, contor));
    if (releu == direct) {
        std::fprintf(stderr, "releul nu a pornit\n");
        return 1;
    }

    transfer(releu, n); // warm-up of both paths
    transfer(direct, n);
    std::vector<double> prinReleu, curlDirect;
    for (int i = 0; i < runde; ++i) {
        prinReleu.push_back(transfer(releu, n));
        curlDirect.push_back(transfer(direct, n));
        if (prinReleu.back() == 0 || curlDirect.back() == 0) {
            std::fprintf(stderr, "transfer esuat\n");
            return 1;
        }
    }
    const double r = mediana(prinReleu) / (1024 * 1024);
    const double d = mediana(curlDirect) / (1024 * 1024);
    std::printf("%lld MiB x %d runde, mediana\n", mib, runde);
    std::printf("prin releu:    %8.1f MiB/s\n", r);
    std::printf("curl direct:   %8.1f MiB/s\n", d);
    std::printf("releu / direct: %.2f\n", r / d);
    return 0;
}
