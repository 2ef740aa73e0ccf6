// The byte-counting relay under load, against curl in the same run.
//
// Throughput: a fast upstream that is not the bottleneck (sursa_rapida: a RES1 body in memory,
// sent from memory) read by curl directly, through the least a relay can do (ReleuMinimal:
// blocking recv and send, a thread per direction) and through the relay, in alternating
// rounds; the median of each, as curl timed its transfers, their ratios to curl direct and to
// the bare relay (target: the relay ≥ 0.9 × the bare relay), and the CPU per MB of this process
// (the relay), of curl and of the source.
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
#include "debit_local.h"
#include "media_test.h"
#include "referinta_curl.h"
#include "releu_minimal.h"
#include "sursa_rapida.h"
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

    // ---- throughput ----
    const QString incarcare0 = incarcareSistem();
    MediaTest media; // makes the RES1 clip when it is missing
    SursaRapida rapida;
    ReleuMinimal minimal;
    if (!media.porneste() || !rapida.porneste(MediaTest::dosarClipuri() + QStringLiteral("/avc_aac.res1"), 100)
        || !minimal.porneste(rapida.port())) {
        std::fprintf(stderr, "sursa rapidă sau releul minimal nu a pornit\n");
        return 1;
    }
    media.opreste();
    auto contor = std::make_shared<Contor>();
    const QString cale = QStringLiteral("/date/bench?octeti=") + QString::number(octeti);
    const QString direct = rapida.adresa(cale);
    const QString releu = QCoro::waitFor(Trafic::prin(direct, contor));
    if (releu == direct) {
        std::fprintf(stderr, "releul nu a pornit\n");
        return 1;
    }
    const std::vector<debit::Rezultat> r = debit::masoara(
        {{QStringLiteral("curl direct"), direct},
         {QStringLiteral("releu minimal (recv/send, fir)"), QStringLiteral("http://127.0.0.1:%1%2").arg(minimal.port()).arg(cale)},
         {QStringLiteral("releul care numără octeții"), releu}},
        runde, octeti, octeti, rapida.pid());
    if (r.empty())
        return 1;
    debit::tipareste(r, runde, double(octeti) / 1e6, incarcare0);
    Alocari::porneste();
    referinta::transfer(releu);
    const long alocari = Alocari::opreste();
    std::printf("Alocări ale procesului într-un transfer prin releu: %ld (%.2f pe MiB)\n", alocari, double(alocari) / mib);

    SursaTrafic sursa;
    if (!sursa.porneste(QStringLiteral(OSTREL_SURSA_TRAFIC))) {
        std::fprintf(stderr, "sursa nu a pornit\n");
        return 1;
    }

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
