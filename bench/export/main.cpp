// A large server file (1 GiB by default) from the fake media service on 127.0.0.1 through the
// download that the clip routes use (descarcaVideo's: streamed into a hidden file of the
// target folder, renamed over the final name, the progress text made after each chunk),
// against `curl -o` of the same address into a file, in the same run.
//
// Time: the median of several rounds, alternating, each as wall-clock time. Memory: the growth
// of this process's peak resident memory (VmHWM, reset before each round of ours through
// /proc/self/clear_refs) over what it held before the round. Progress: how many times the
// progress text changed in a round (the dialog is rebuilt that often).
//
//   export_bench [MiB, 1024] [rounds, 3]
// Ends with code 1 when the memory grows by more than 16 MiB or the text changes more than
// 101 times; the throughput against curl is reported.
#include "flux/descarcare_fisier.h"
#include "media_test.h"
#include "nucleu/inregistrari/export_clip.h"
#include "nucleu/inregistrari/salvare_clip.h"
#include "nucleu/pin_ostrel.h"
#include "memorie_varf.h"
#include "referinta_curl.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <QCoroTask>

#include <cstdio>
#include <vector>

using memorie::kib;
using memorie::reseteazaVarful;
using memorie::ruleaza;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int mib = argc > 1 ? QByteArray(argv[1]).toInt() : 1024;
    const int runde = argc > 2 ? QByteArray(argv[2]).toInt() : 3;

    QTemporaryDir dosar;
    MediaTest media;
    if (!dosar.isValid() || !media.porneste()) {
        std::fprintf(stderr, "export_bench: serviciul media de test nu pornește\n");
        return 2;
    }
    PinOstrel::reseteaza();
    const QString adresa = media.baza() + QStringLiteral("/pbapi/exportf/mare-%1/clip.mp4").arg(mib);
    const QString copie = dosar.filePath(QStringLiteral("copie"));
    const QString nume = QStringLiteral("ostrel-Curte-clip-1.mp4");

    std::vector<double> ref, noi;
    qint64 crestere = 0;
    int schimbari = 0;
    for (int r = -1; r < runde; ++r) {
        QElapsedTimer t;
        t.start();
        const bool bun = r < 0
            || ruleaza(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("--noproxy"), QStringLiteral("*"),
                                                QStringLiteral("-o"), copie, adresa});
        if (r >= 0)
            ref.push_back(double(t.nsecsElapsed()) / 1e9);
        QFile::remove(copie);
        if (!bun) {
            std::fprintf(stderr, "export_bench: curl a eșuat\n");
            return 2;
        }

        reseteazaVarful();
        const qint64 inainte = kib("VmRSS:");
        t.restart();
        auto progres = std::make_shared<inregistrari::ProgresExport>(inregistrari::texteExport::descarc);
        inregistrari::Salvat s;
        bool gata = false;
        // The closure is named: a coroutine's captures live in it, and it must outlive the round.
        auto ronda = [&]() -> QCoro::Task<> {
            s = co_await inregistrari::descarcaInDosar(QUrl(adresa), dosar.path(), nume,
                                                       inregistrari::texteExport::fisierDisparut, progres.get(),
                                                       [p = progres.get()](qint64 primit, qint64 total) {
                                                           p->seteazaText(inregistrari::textDescarcare(primit, total));
                                                       });
            gata = true;
        };
        auto sarcina = ronda();
        while (!gata)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (r >= 0) {
            noi.push_back(double(t.nsecsElapsed()) / 1e9);
            crestere = std::max(crestere, kib("VmHWM:") - inainte);
            schimbari = std::max(schimbari, progres->schimbari());
        }
        if (s.cale.isEmpty() || QFileInfo(s.cale).size() != qint64(mib) << 20) {
            std::fprintf(stderr, "export_bench: descărcarea a eșuat: %s\n", qPrintable(s.eroare));
            return 2;
        }
        QFile::remove(s.cale);
    }
    const double mRef = referinta::mediana(ref), mNoi = referinta::mediana(noi);
    std::printf("fișier de %d MiB de la 127.0.0.1, mediana a %d runde\n", mib, runde);
    std::printf("  curl -o: %.3f s (%.0f MiB/s)\n", mRef, mib / mRef);
    std::printf("  descărcarea clipului: %.3f s (%.0f MiB/s, %.2f × timpul referinței)\n", mNoi, mib / mNoi, mNoi / mRef);
    std::printf("  creșterea memoriei de vârf: %.1f MiB (limita 16)\n", double(crestere) / 1024.0);
    std::printf("  schimbări ale textului de progres: %d (limita 101)\n", schimbari);
    return crestere <= 16 * 1024 && schimbari <= 101 ? 0 : 1;
}
