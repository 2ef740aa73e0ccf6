// The offline tile prefetch (HartaCache::preincarcaAsteptat) against the local tile server
// (tests/comun/dale_test.py, HTTPS on 127.0.0.1), each run into a store of its own.
// - Wall time: one point (47.16, 27.58): 1268 tiles, each answered after 25 ms, into an empty
//   store. Reference, in the same run: curl --parallel --parallel-max 4 fetching the same 1268
//   addresses with the same header into /dev/null (the tiles are drawn once by a first curl
//   pass, so both find them made). Target: ≤ 1.2 × curl's. Medians of the rounds.
// - Responsiveness: 12 points far apart (12,000 addresses and a little more, the bound), first
//   with every tile already fresh in the store (nothing fetched), then with none stored (all
//   fetched): the largest gap between the ticks of a 5 ms timer on the UI thread (target
//   < 50 ms) and the resident memory's growth over each run (target ≤ 30 MB).
//
//   harta_preincarcare_bench [rounds, default 3]
#include "backend_test.h"
#include "dale_test.h"
#include "memorie_varf.h"
#include "nucleu/harta/depozit_dale.h"
#include "nucleu/harta/harta_cache.h"
#include "nucleu/harta/surse_harta.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/program.h"
#include "nucleu/setari.h"

#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Curl with the list as its config; the wall time in ms.
double curl(const QStringList& adrese, const QString& dosar)
{
    const QString lista = QDir(dosar).filePath(QStringLiteral("lista.curl"));
    QFile f(lista);
    f.open(QIODevice::WriteOnly);
    for (const QString& a : adrese)
        f.write("url = \"" + a.toUtf8() + "\"\noutput = \"/dev/null\"\n");
    f.close();
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("curl"),
            {QStringLiteral("--parallel"), QStringLiteral("--parallel-max"), QStringLiteral("4"), QStringLiteral("-s"),
             QStringLiteral("--cacert"), BackendTest::certificat(QStringLiteral("ca_a.pem")), QStringLiteral("-A"),
             QString::fromLatin1(agentHarta), QStringLiteral("-K"), lista});
    p.waitForFinished(600000);
    return double(t.nsecsElapsed()) / 1e6;
}

// One prefetch run, with the 5 ms heartbeat and the memory watched.
struct Masura {
    double ms = 0;
    double golMaximMs = 0;
    double cresteMb = 0;
};

Masura masoara(const QList<PunctHarta>& puncte)
{
    memorie::reseteazaVarful();
    const qint64 inainte = memorie::kib("VmRSS:");
    QElapsedTimer ceas;
    ceas.start();
    qint64 ultim = 0;
    double gol = 0;
    QTimer puls;
    puls.setTimerType(Qt::PreciseTimer);
    puls.setInterval(5);
    QObject::connect(&puls, &QTimer::timeout, [&] {
        const qint64 acum = ceas.nsecsElapsed();
        gol = std::max(gol, double(acum - ultim) / 1e6);
        ultim = acum;
    });
    puls.start();
    QCoro::waitFor(HartaCache::preincarcaAsteptat(puncte));
    Masura m;
    m.ms = double(ceas.nsecsElapsed()) / 1e6;
    m.golMaximMs = std::max(gol, double(ceas.nsecsElapsed() - ultim) / 1e6);
    m.cresteMb = double(memorie::kib("VmHWM:") - inainte) / 1024.0;
    return m;
}

// A child process: one run in a fresh per-user folder (the store is per process).
int copil(const QString& mod)
{
    const QList<PunctHarta> unul{{47.16, 27.58}};
    QList<PunctHarta> zece;
    for (int i = 0; i < 12; ++i)
        zece.append({40.0 + i * 0.7, 10.0 + i * 0.9});
    if (mod == QLatin1String("unul")) {
        const Masura m = masoara(unul);
        std::printf("%.1f\n", m.ms);
        return 0;
    }
    // "zece": all fresh first (the store filled beforehand), then all missing (other points).
    QElapsedTimer tl;
    tl.start();
    const QStringList adrese = HartaCache::adresePreincarcare(zece);
    const double msLista = double(tl.nsecsElapsed()) / 1e6;
    // The machine's own noise: the heartbeat alone for two seconds.
    double golRepaus = 0;
    {
        QElapsedTimer c;
        c.start();
        qint64 ultim = 0;
        QTimer puls;
        puls.setTimerType(Qt::PreciseTimer);
        puls.setInterval(5);
        QObject::connect(&puls, &QTimer::timeout, [&] {
            golRepaus = std::max(golRepaus, double(c.nsecsElapsed() - ultim) / 1e6);
            ultim = c.nsecsElapsed();
        });
        puls.start();
        QEventLoop bucla;
        QTimer::singleShot(2000, &bucla, &QEventLoop::quit);
        bucla.exec();
    }
    DepozitDale& d = HartaCache::memorie().depozit();
    const QDateTime expira = QDateTime::currentDateTimeUtc().addDays(90);
    const QByteArray dala(1500, 'x');
    for (const QString& a : adrese)
        d.scrieAcum(a, dala, expira);
    const Masura proaspete = masoara(zece);
    QList<PunctHarta> altele;
    for (const PunctHarta& p : zece)
        altele.append({p.lat - 20.0, p.lng + 30.0});
    const Masura lipsa = masoara(altele);
    std::printf("%lld %.1f %.2f %.1f %.1f %.2f %.1f %.1f %.1f\n", static_cast<long long>(adrese.size()), proaspete.ms,
                proaspete.golMaximMs, proaspete.cresteMb, lipsa.ms, lipsa.golMaximMs, lipsa.cresteMb, msLista, golRepaus);
    return 0;
}

QString ruleazaCopil(const QString& mod, const QString& gazda, const QString& date)
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("XDG_DATA_HOME"), date);
    e.insert(QStringLiteral("OSTREL_BENCH_GAZDA"), gazda);
    e.insert(QStringLiteral("OSTREL_BENCH_CA"), BackendTest::certificat(QStringLiteral("ca_a.pem")));
    p.setProcessEnvironment(e);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--copil"), mod});
    p.waitForFinished(1800000);
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
}

void seteaza(const QString& gazda, const QString& ca)
{
    Program::seteaza(QStringLiteral("2.50.2+159"), QStringLiteral("Ostrel"), QStringLiteral("Ostrel Zadeda"),
                     QStringLiteral("ostrel_camere"));
    Setari::seteaza(QStringLiteral("backend/radacini"), ca);
    Setari::seteaza(QStringLiteral("harta/imagini"), gazda);
    Setari::seteaza(QStringLiteral("harta/strada"), gazda);
    PinOstrel::reseteaza();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arg = app.arguments();
    if (arg.value(1) == QLatin1String("--copil")) {
        seteaza(qEnvironmentVariable("OSTREL_BENCH_GAZDA"), qEnvironmentVariable("OSTREL_BENCH_CA"));
        return copil(arg.value(2));
    }
    const int runde = arg.size() > 1 ? std::max(1, arg.at(1).toInt()) : 3;
    DaleTest dale;
    if (!dale.porneste()) {
        std::fprintf(stderr, "serverul de dale nu a pornit\n");
        return 1;
    }
    seteaza(dale.gazda(), BackendTest::certificat(QStringLiteral("ca_a.pem")));
    QTemporaryDir dir;
    const QStringList lista = HartaCache::adresePreincarcare({{47.16, 27.58}});
    curl(lista, dir.path()); // the tiles drawn once
    dale.intarziere(0.025);
    std::vector<double> noi, ref;
    for (int r = 0; r < runde; ++r) {
        QTemporaryDir date;
        dale.goleste();
        dale.intarziere(0.025);
        noi.push_back(ruleazaCopil(QStringLiteral("unul"), dale.gazda(), date.path()).toDouble());
        const int cereri = int(dale.jurnal().size());
        const int maxim = dale.maximZbor();
        ref.push_back(curl(lista, dir.path()));
        std::printf("runda %d: preincarcare %.0f ms (%d cereri, cel mult %d deodata), curl %.0f ms\n", r + 1, noi.back(),
                    cereri, maxim, ref.back());
    }
    std::printf("1268 dale la 25 ms: preincarcare %.0f ms, curl --parallel-max 4 %.0f ms, raport %.2f (tinta <= 1.2)\n",
                mediana(noi), mediana(ref), mediana(noi) / mediana(ref));

    dale.intarziere(0);
    QTemporaryDir date;
    const QStringList z = ruleazaCopil(QStringLiteral("zece"), dale.gazda(), date.path()).split(u' ');
    if (z.size() == 9) {
        std::printf("%s adrese, toate proaspete: %.0f ms, golul maxim al buclei %.1f ms, memorie +%.1f MB\n",
                    qPrintable(z[0]), z[1].toDouble(), z[2].toDouble(), z[3].toDouble());
        std::printf("%s adrese, toate lipsa:     %.0f ms, golul maxim al buclei %.1f ms, memorie +%.1f MB\n",
                    qPrintable(z[0]), z[4].toDouble(), z[5].toDouble(), z[6].toDouble());
        std::printf("(tinte: golul < 50 ms, memoria <= 30 MB; lista de adrese facuta in %.1f ms; golul maxim in repaus, "
                    "fara preincarcare, 2 s: %.1f ms)\n", z[7].toDouble(), z[8].toDouble());
    }
    return 0;
}
