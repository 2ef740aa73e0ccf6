// The loopback Matroska server under load, against curl in the same run.
//
// Throughput: one connection reads a long RES1 body that the fake camera media service sends
// as fast as it can, through the server (curl reading the Matroska stream) and directly (curl
// reading the RES1 body), in alternating rounds; both figures are MB (10^6 bytes) of the RES1
// body per second as curl timed its transfer, the median of each, and their ratio.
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
#include "referinta_curl.h"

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
                 QStringLiteral("100")});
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
    const QString sus = media.adresa(QStringLiteral("banc-c1"), QStringLiteral("ritm=repede&bucle=%1").arg(bucle));
    const QString prin = EsMkvProxy::adresa(sus);
    referinta::transfer(prin); // warm-up of both paths
    const referinta::Transfer d0 = referinta::transfer(sus);
    const qint64 octetiSus = d0.octeti;
    qint64 octetiMkv = 0;
    std::vector<double> direct, server;
    for (int i = 0; i < repetari; ++i) {
        const referinta::Transfer s = referinta::transfer(prin);
        const referinta::Transfer d = referinta::transfer(sus);
        if (s.secunde <= 0 || d.secunde <= 0 || d.octeti != octetiSus) {
            std::fprintf(stderr, "transfer eșuat\n");
            return 1;
        }
        octetiMkv = s.octeti;
        server.push_back(octetiSus / s.secunde / 1e6); // the same RES1 body went through
        direct.push_back(d.octeti / d.secunde / 1e6);
    }
    Alocari::porneste();
    referinta::transfer(prin);
    const long alocari = Alocari::opreste();
    const double md = referinta::mediana(direct), ms = referinta::mediana(server);
    std::printf("Debit, o conexiune, corp RES1 de %.1f MB (Matroska ieșit: %.1f MB), mediana din %d runde alternate:\n",
                octetiSus / 1e6, octetiMkv / 1e6, repetari);
    std::printf("  curl direct pe serviciul media: %8.1f MB/s\n", md);
    std::printf("  curl prin serverul local:       %8.1f MB/s\n", ms);
    std::printf("  server / curl direct:           %8.2f\n", ms / md);
    std::printf("Alocări ale procesului într-un transfer prin server: %ld (%.1f pe MB)\n", alocari, alocari / (octetiSus / 1e6));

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
