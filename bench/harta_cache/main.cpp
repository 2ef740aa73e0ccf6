// The persistent tile store (DepozitDale) in a folder of the benchmark's own.
// - Hits: a store filled with 30 KB tiles (3,000 by default: 90 MB), then 10,000 reads of
//   random stored addresses, each awaited on the calling thread as a map awaits it (the read
//   runs on the store's thread). Reference, in the same run: the same bytes kept as one plain
//   file per tile, named by the SHA-256 of the address, read with QFile on a one-thread pool
//   and awaited the same way; and, for scale, the same files read directly on the calling
//   thread. Target: median per hit ≤ 2 × the pool-read reference.
// - Start-up touch: HartaCache::memorie() and its store object, in a fresh process, with a
//   per-user folder holding a store of about 400 MiB against one with no store; medians of 7
//   processes each. Target: full ≤ 1.2 × empty.
//
//   harta_cache_bench [hits, default 10000] [tiles, default 3000]
#include "nucleu/harta/depozit_dale.h"
#include "nucleu/harta/harta_cache.h"
#include "nucleu/pe_fir.h"
#include "nucleu/program.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThreadPool>

#include <QCoroFuture>
#include <QCoroTask>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double procent(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(double(v.size()) * p))];
}

QString adresa(int i) { return u"https://harti.test/ArcGIS/rest/services/World_Imagery/MapServer/tile/17/" + QString::number(i) + u"/7"; }

QString numeFisier(const QString& a)
{
    return QString::fromLatin1(QCryptographicHash::hash(a.toUtf8(), QCryptographicHash::Sha256).toHex());
}

void seteazaProgramul()
{
    Program::seteaza(QStringLiteral("2.50.2+159"), QStringLiteral("Ostrel"), QStringLiteral("Ostrel Zadeda"),
                     QStringLiteral("ostrel_camere"));
}

// Child: the start-up touch, timed; prints the nanoseconds.
int atinge()
{
    seteazaProgramul();
    QElapsedTimer t;
    t.start();
    HartaCache::memorie();
    HartaCache::memorie().depozit();
    std::printf("%lld\n", static_cast<long long>(t.nsecsElapsed()));
    return 0;
}

double atingeriMediana(const QString& dosarDate)
{
    std::vector<double> ns;
    for (int i = 0; i < 7; ++i) {
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("XDG_DATA_HOME"), dosarDate);
        p.setProcessEnvironment(e);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--atinge")});
        p.waitForFinished(60000);
        ns.push_back(p.readAllStandardOutput().trimmed().toDouble());
    }
    return mediana(ns) / 1000.0;
}

// Awaited as the store's reads are: through a coroutine on the event loop.
QCoro::Task<QByteArray> asteapta(QFuture<QByteArray> f)
{
    const QByteArray b = co_await f;
    co_return b;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arg = app.arguments();
    if (arg.value(1) == QLatin1String("--atinge"))
        return atinge();
    const int loviri = arg.size() > 1 ? arg.at(1).toInt() : 10000;
    const int dale = arg.size() > 2 ? arg.at(2).toInt() : 3000;

    QTemporaryDir dir;
    const QString fisiere = dir.filePath(QStringLiteral("fisiere"));
    QDir().mkpath(fisiere);
    const QDateTime expira = QDateTime::currentDateTimeUtc().addDays(90);
    {
        DepozitDale d(dir.filePath(QStringLiteral("dale.sqlite")));
        QRandomGenerator g(7);
        for (int i = 0; i < dale; ++i) {
            QByteArray b(30 * 1024, Qt::Uninitialized);
            g.fillRange(reinterpret_cast<quint32*>(b.data()), b.size() / 4);
            d.scrieAcum(adresa(i), b, expira);
            QFile f(QDir(fisiere).filePath(numeFisier(adresa(i))));
            f.open(QIODevice::WriteOnly);
            f.write(b);
        }

        QThreadPool fir;
        fir.setMaxThreadCount(1);
        fir.setExpiryTimeout(-1);
        QRandomGenerator r(11);
        std::vector<int> alese(static_cast<size_t>(loviri));
        for (int& a : alese)
            a = int(r.bounded(dale));
        std::vector<double> dinDepozit, dinFisiere, directe;
        qint64 octeti = 0;
        for (int a : alese) {
            const QString ad = adresa(a);
            QElapsedTimer t;
            t.start();
            const auto dala = QCoro::waitFor(d.citeste(ad));
            dinDepozit.push_back(double(t.nsecsElapsed()) / 1000.0);
            octeti += dala ? dala->octeti.size() : 0;

            const QString cale = QDir(fisiere).filePath(numeFisier(ad));
            t.restart();
            QFuture<QByteArray> f = peFir<QByteArray>(fir, [cale] {
                QFile fi(cale);
                return fi.open(QIODevice::ReadOnly) ? fi.readAll() : QByteArray();
            });
            octeti -= QCoro::waitFor(asteapta(f)).size();
            dinFisiere.push_back(double(t.nsecsElapsed()) / 1000.0);

            t.restart();
            QFile fi(cale);
            fi.open(QIODevice::ReadOnly);
            octeti -= fi.readAll().size();
            directe.push_back(double(t.nsecsElapsed()) / 1000.0);
            octeti += 30 * 1024;
        }
        std::printf("lovituri: %d citiri aleatoare din %d dale de 30 KB (%s octeti identici)\n", loviri, dale,
                    octeti == 0 ? "toti" : "NU");
        const double m = mediana(dinDepozit), mf = mediana(dinFisiere), md = mediana(directe);
        std::printf("  depozit:                 mediana %.1f us, p95 %.1f us\n", m, procent(dinDepozit, 0.95));
        std::printf("  fisiere pe un fir:       mediana %.1f us, p95 %.1f us\n", mf, procent(dinFisiere, 0.95));
        std::printf("  fisiere pe firul curent: mediana %.1f us, p95 %.1f us\n", md, procent(directe, 0.95));
        std::printf("  raport (tinta <= 2): %.2f fata de fisierele pe un fir, %.2f fata de citirea directa\n", m / mf,
                    m / md);
    }

    // The start-up touch: an empty per-user folder against one with a full store.
    const QString gol = dir.filePath(QStringLiteral("gol"));
    const QString plin = dir.filePath(QStringLiteral("plin"));
    QDir().mkpath(gol);
    {
        qputenv("XDG_DATA_HOME", plin.toUtf8());
        seteazaProgramul();
        DepozitDale d(QDir(Program::dosar()).filePath(QStringLiteral("harta_dale.sqlite")));
        QByteArray b(30 * 1024, 'x');
        const int n = int((DepozitDale::limitaImplicita - 4 * 1024 * 1024) / b.size());
        for (int i = 0; i < n; ++i) {
            b[0] = char(i);
            d.scrieAcum(adresa(i), b, expira);
        }
        const auto bil = QCoro::waitFor(d.bilant());
        std::printf("atingerea la pornire: depozit plin de %lld dale, %.1f MiB\n", bil.dale,
                    double(bil.octeti) / 1048576.0);
    }
    const double tg = atingeriMediana(gol), tp = atingeriMediana(plin);
    std::printf("  fara depozit: mediana %.1f us; cu depozitul plin: %.1f us; raport %.2f (tinta <= 1.2)\n", tg, tp,
                tp / tg);
    return 0;
}
