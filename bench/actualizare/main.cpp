// The self-update's download of a large installer from 127.0.0.1, against the same work done
// by `curl` (into a file) followed by `sha256sum` of that file, in the same run and from the
// same server (the scripted backend over HTTPS, serving a file of random bytes).
//
// Time: the median of several rounds, alternating, each as wall-clock time. Memory: the growth
// of this process's peak resident memory (VmHWM, reset before each round of ours through
// /proc/self/clear_refs) over what it held before the round.
//
//   actualizare_bench [MiB, 200] [rounds, 3]
// Ends with code 1 when ours takes more than 1.3 × the reference or grows by more than 8 MiB.
#include "backend_folosit.h"
#include "nucleu/actualizare/descarcare_actualizare.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/setari.h"
#include "memorie_varf.h"
#include "referinta_curl.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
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
    const int mib = argc > 1 ? QByteArray(argv[1]).toInt() : 200;
    const int runde = argc > 2 ? QByteArray(argv[2]).toInt() : 3;

    QTemporaryDir dosar;
    BackendTest backend;
    if (!dosar.isValid() || BackendTest::dosarCertificate().isEmpty() || !backend.porneste()) {
        std::fprintf(stderr, "actualizare_bench: backend-ul de test nu pornește\n");
        return 2;
    }
    folosesteBackendul(backend);
    PinOstrel::reseteaza();
    // The installer comes from 127.0.0.1: the test setting that lets loopback through.
    Setari::seteaza(QStringLiteral("actualizare/adrese_locale"), QStringLiteral("1"));

    // The installer: random bytes, written in 1 MiB pieces.
    const QString sursa = dosar.filePath(QStringLiteral("instalator"));
    QCryptographicHash h(QCryptographicHash::Sha256);
    {
        QFile f(sursa);
        if (!f.open(QIODevice::WriteOnly))
            return 2;
        QByteArray b(1 << 20, Qt::Uninitialized);
        for (int i = 0; i < mib; ++i) {
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(b.data()), b.size() / 4);
            f.write(b);
            h.addData(b);
        }
    }
    const QString digest = QString::fromLatin1(h.result().toHex());
    backend.regula({{QStringLiteral("cale"), QStringLiteral("/instalator")}, {QStringLiteral("fisier"), sursa}});
    const QString adresa = backend.adresa(QStringLiteral("/instalator"));
    const QString copie = dosar.filePath(QStringLiteral("copie"));
    const QString dosarNostru = dosar.filePath(QStringLiteral("privat"));

    std::vector<double> ref, noi;
    qint64 crestere = 0;
    // Round 0 is ours alone and not counted: the program's HTTP client, its TLS library and the
    // worker thread are in place long before an update comes.
    for (int r = -1; r < runde; ++r) {
        QElapsedTimer t;
        t.start();
        const bool bun = r < 0 || (ruleaza(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("--noproxy"),
                                                          QStringLiteral("*"), QStringLiteral("--cacert"),
                                                          BackendTest::certificat(QStringLiteral("ca_a.pem")),
                                                          QStringLiteral("-o"), copie, adresa})
            && ruleaza(QStringLiteral("sha256sum"), {copie}));
        if (r >= 0)
            ref.push_back(double(t.nsecsElapsed()) / 1e9);
        QFile::remove(copie);
        if (!bun) {
            std::fprintf(stderr, "actualizare_bench: curl sau sha256sum a eșuat\n");
            return 2;
        }

        reseteazaVarful();
        const qint64 inainte = kib("VmRSS:");
        t.restart();
        QString cale, eroare;
        bool gata = false;
        [&]() -> QCoro::Task<> {
            try {
                cale = co_await actualizare::descarcaInstalator(QUrl(adresa), digest, dosarNostru);
            } catch (const actualizare::EsecDescarcare& e) {
                eroare = e.text();
            }
            gata = true;
        }();
        while (!gata)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (r >= 0) {
            noi.push_back(double(t.nsecsElapsed()) / 1e9);
            crestere = std::max(crestere, kib("VmHWM:") - inainte);
        }
        if (cale.isEmpty()) {
            std::fprintf(stderr, "actualizare_bench: descărcarea a eșuat: %s\n", qPrintable(eroare));
            return 2;
        }
        QFile::remove(cale);
    }
    const double mRef = referinta::mediana(ref), mNoi = referinta::mediana(noi);
    const double raport = mNoi / mRef;
    std::printf("instalator de %d MiB de la 127.0.0.1, mediana a %d runde\n", mib, runde);
    std::printf("  curl + sha256sum: %.3f s\n", mRef);
    std::printf("  descărcare și verificare: %.3f s (%.2f × referința; limita 1.30)\n", mNoi, raport);
    std::printf("  creșterea memoriei de vârf: %.1f MiB (limita 8)\n", double(crestere) / 1024.0);
    return raport <= 1.3 && crestere <= 8 * 1024 ? 0 : 1;
}
