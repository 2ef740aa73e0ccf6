// The byte-counting relay under load, against curl in the same run.
//
// Throughput: the same upstream (sursa_trafic.py on 127.0.0.1, as fast as the reader takes it)
// read by curl through the relay, directly, and through the least a relay can do (ReleuMinimal:
// blocking recv and send, a thread per direction), in alternating rounds; the median of each,
// as curl timed its transfers, and their ratios to curl direct.
//
// Allocations: the heap allocations of this process (the relay and its event loop) during one
// more transfer through the relay, per MiB.
//
// Memory: connections whose player sends its request and then never reads, against an
// upstream that sends as fast as it can; once the upstream stops, what this process grew by per
// connection (heap in use and anonymous resident memory). The reference: curl processes
// reading the same upstream directly into pipes nobody reads, against curl processes waiting
// on an upstream that never answers (the growth of their anonymous resident memory).
//
//   trafic_bench [MiB per transfer] [rounds] [stalled connections]
#include "alocari.h"
#include "cititori_opriti.h"
#include "flux/trafic.h"
#include "referinta_curl.h"
#include "releu_minimal.h"
#include "sursa_trafic.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <QCoroTask>

#include <cstdio>
#include <vector>

namespace {

// The body bytes sent to every request of the path `cale`.
qint64 trimisSus(SursaTrafic& s, const QString& cale)
{
    qint64 t = 0;
    for (const QJsonValue& v : s.jurnal())
        if (v.toObject().value(QStringLiteral("cale")).toString() == cale)
            t += v.toObject().value(QStringLiteral("trimis")).toInteger();
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const qint64 mib = argc > 1 ? QByteArray(argv[1]).toLongLong() : 512;
    const int runde = argc > 2 ? QByteArray(argv[2]).toInt() : 9;
    const int n = argc > 3 ? QByteArray(argv[3]).toInt() : 8;
    const qint64 octeti = mib * 1024 * 1024;

    SursaTrafic sursa;
    if (!sursa.porneste(QStringLiteral(OSTREL_SURSA_TRAFIC))) {
        std::fprintf(stderr, "sursa nu a pornit\n");
        return 1;
    }
    auto contor = std::make_shared<Contor>();
    const QString direct = sursa.adresa(QStringLiteral("/date/bench?n=") + QString::number(octeti));
    const QString releu = QCoro::waitFor(Trafic::prin(direct, contor));
    if (releu == direct) {
        std::fprintf(stderr, "releul nu a pornit\n");
        return 1;
    }

    ReleuMinimal minimal;
    if (!minimal.porneste(sursa.port())) {
        std::fprintf(stderr, "releul minimal nu a pornit\n");
        return 1;
    }
    QString prinMinimal = direct;
    prinMinimal.replace(QStringLiteral(":%1/").arg(sursa.port()), QStringLiteral(":%1/").arg(minimal.port()));

    // ---- throughput ----
    const QString adrese[] = {releu, direct, prinMinimal};
    std::vector<double> mibs[3];
    for (const QString& a : adrese) // warm-up of every path
        referinta::transfer(a);
    for (int i = 0; i < runde; ++i) {
        for (int k = 0; k < 3; ++k) {
            const referinta::Transfer t = referinta::transfer(adrese[k]);
            if (t.octeti != octeti || t.secunde <= 0) {
                std::fprintf(stderr, "transfer eșuat\n");
                return 1;
            }
            mibs[k].push_back(octeti / t.secunde / (1024 * 1024));
        }
    }
    Alocari::porneste();
    referinta::transfer(releu);
    const long alocari = Alocari::opreste();
    const double mr = referinta::mediana(mibs[0]), md = referinta::mediana(mibs[1]), mm = referinta::mediana(mibs[2]);
    std::printf("Debit, %lld MiB pe transfer, mediana din %d runde alternate:\n", mib, runde);
    std::printf("  curl direct:                         %8.1f MiB/s\n", md);
    std::printf("  prin releu:                          %8.1f MiB/s   releu / direct:         %5.2f\n", mr, mr / md);
    std::printf("  prin releul minimal (recv/send, fir): %7.1f MiB/s   releu minimal / direct: %5.2f\n", mm, mm / md);
    std::printf("Alocări ale procesului într-un transfer prin releu: %ld (%.2f pe MiB)\n", alocari, double(alocari) / mib);

    // ---- memory with stalled readers ----
    CititoriOpriti cititori;
    const CititoriOpriti::Cost cost =
        cititori.masoara(QUrl(QCoro::waitFor(Trafic::prin(sursa.adresa(QStringLiteral("/date/oprit?n=-1")), contor))), n,
                         [&] { return trimisSus(sursa, QStringLiteral("/date/oprit")); });
    const int servite = Trafic::conexiuni();
    cititori.inchide();

    const referinta::CostCurl curl =
        referinta::costCurlOprit(sursa.adresa(QStringLiteral("/date/curloprit?n=-1")), sursa.adresa(QStringLiteral("/taci")),
                                 n, [&] { return trimisSus(sursa, QStringLiteral("/date/curloprit")); });
    referinta::tiparesteMemoria("releul:", n, cost, servite, curl);
    return 0;
}
