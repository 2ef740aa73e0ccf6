// The loopback Matroska server under load, against curl in the same run.
//
// Throughput: one connection reads a long RES1 body (the clip looped) from a fast source that is
// not the bottleneck (sursa_rapida: the body in memory, sent from memory), directly (curl
// reading the RES1 body), through the least a relay can do (ReleuMinimal: the same bytes,
// blocking recv and send) and through the server (curl reading the Matroska stream), in
// alternating rounds; the figures are MB (10^6 bytes) of the RES1 body per second as curl timed
// its transfer, the median of each, their ratios to curl direct and to the bare relay (target:
// the server ≥ 0.9 × the bare relay), and the CPU per MB of this process (the server), of curl
// and of the source.
//
// Allocations: the heap allocations of this process (the server and its event loop) during one
// more transfer through the server, per MB of the body.
//
// Memory: connections whose player sends its request and then never reads, against a camera
// that sends as fast as it can; once the cameras stop, what this process grew by per
// connection (heap in use and anonymous resident memory). The reference: curl processes
// reading the same stream directly into pipes nobody reads, against curl processes waiting on
// a camera that never answers (the growth of their anonymous resident memory).
//
//   es_mkv_proxy_bench [--repetari N] [--bucle N] [--conexiuni N] [--clip avc_aac|banc]
#include "alocari.h"
#include "cititori_opriti.h"
#include "flux/es_mkv_proxy.h"
#include "media_test.h"
#include "debit_local.h"
#include "referinta_curl.h"
#include "releu_minimal.h"
#include "sursa_rapida.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>
#include <vector>

namespace {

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
    p.addOption({QStringLiteral("repetari"), QStringLiteral("runs of each side"), QStringLiteral("n"), QStringLiteral("9")});
    p.addOption({QStringLiteral("bucle"), QStringLiteral("repeats of the clip in the body"), QStringLiteral("n"),
                 QStringLiteral("1000")});
    p.addOption({QStringLiteral("conexiuni"), QStringLiteral("stalled connections"), QStringLiteral("n"),
                 QStringLiteral("8")});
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
    const QString incarcare0 = incarcareSistem();
    SursaRapida sursa;
    ReleuMinimal minimal;
    if (!sursa.porneste(MediaTest::dosarClipuri() + u'/' + p.value(QStringLiteral("clip")) + QStringLiteral(".res1"), bucle)
        || !minimal.porneste(sursa.port())) {
        std::fprintf(stderr, "sursa rapidă sau releul minimal nu pornește\n");
        return 1;
    }
    const QString cale = QStringLiteral("/v2/live/banc-c1.42.tokSecret/stream.es");
    const QString sus = sursa.adresa(cale);
    const QString prin = EsMkvProxy::adresa(sus);
    const std::vector<debit::Rezultat> r = debit::masoara(
        {{QStringLiteral("curl direct"), sus},
         {QStringLiteral("releu minimal (recv/send, fir)"), QStringLiteral("http://127.0.0.1:%1%2").arg(minimal.port()).arg(cale)},
         {QStringLiteral("serverul Matroska local"), prin}},
        repetari, sursa.marime(), 0, sursa.pid());
    if (r.empty())
        return 1;
    debit::tipareste(r, repetari, double(sursa.marime()) / 1e6, incarcare0);
    Alocari::porneste();
    referinta::transfer(prin);
    const long alocari = Alocari::opreste();
    std::printf("Alocări ale procesului într-un transfer prin server: %ld (%.1f pe MB)\n", alocari,
                alocari / (double(sursa.marime()) / 1e6));

    // ---- memory with stalled readers ----
    CititoriOpriti cititori;
    const CititoriOpriti::Cost cost = cititori.masoara(
        QUrl(EsMkvProxy::adresa(media.adresa(QStringLiteral("oprit-c1"), QStringLiteral("ritm=repede&bucle=0&oprit=1")))), n,
        [&] { return trimisSus(media, QStringLiteral("oprit=1")); });
    const int servite = EsMkvProxy::conexiuni();
    cititori.inchide();

    const referinta::CostCurl curl = referinta::costCurlOprit(
        media.adresa(QStringLiteral("curl-c1"), QStringLiteral("ritm=repede&bucle=0&curloprit=1")),
        media.adresa(QStringLiteral("taci-c1"), QStringLiteral("mod=taci")), n,
        [&] { return trimisSus(media, QStringLiteral("curloprit=1")); });
    referinta::tiparesteMemoria("serverul local:", n, cost, servite, curl);
    referinta::asteapta(300);
    media.opreste();
    return 0;
}
