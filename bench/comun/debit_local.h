#pragma once
// Benchmark helper: the throughput of paths to one fast source (sursa_rapida), measured by curl
// in alternating rounds, with the CPU each costs per MB.
//
//   const auto r = debit::masoara({{"curl direct", direct}, {"releu minimal", minimal},
//                                  {"serverul local", prinServer}}, runde, octetiCorp, sursa.pid());
//   debit::tipareste(r);      // MB/s, ratios to the first and second paths, CPU per MB
//
// MB are 10^6 bytes of the source's body (what went in, whatever a server made of it). CPU per
// MB: of this process (the server under test, or the bare relay's threads, all of which run
// here), of curl, and of the source. The servers under test run on the calling thread: every
// wait turns its event loop.
#include "incarcare_sistem.h"
#include "referinta_curl.h"
#include "timp_procesor.h"

#include <QString>

#include <cstdio>
#include <vector>

namespace debit {

struct Cale {
    QString nume;
    QString adresa;
};

struct Rezultat {
    QString nume;
    double mbs = 0;       // median MB/s as curl timed it
    double cpuAici = 0;   // median CPU ms per MB of this process
    double cpuCurl = 0;   // of curl
    double cpuSursa = 0;  // of the source
};

// `runde` rounds over every path in turn (after a warm-up of each); empty when a transfer fails
// or brings the wrong length (`octeti`: the source's body; 0: any).
inline std::vector<Rezultat> masoara(const std::vector<Cale>& cai, int runde, qint64 octetiCorp, qint64 octeti,
                                     qint64 pidSursa)
{
    for (const Cale& c : cai)
        referinta::transfer(c.adresa);
    std::vector<std::vector<double>> mbs(cai.size()), aici(cai.size()), curl(cai.size()), sursa(cai.size());
    const double mb = double(octetiCorp) / 1e6;
    for (int i = 0; i < runde; ++i)
        for (size_t k = 0; k < cai.size(); ++k) {
            const double a0 = cpu(RUSAGE_SELF), c0 = cpu(RUSAGE_CHILDREN), s0 = cpuProces(pidSursa);
            const referinta::Transfer t = referinta::transfer(cai[k].adresa);
            if (t.secunde <= 0 || (octeti > 0 && t.octeti != octeti)) {
                std::fprintf(stderr, "transfer eșuat: %s\n", qPrintable(cai[k].nume));
                return {};
            }
            mbs[k].push_back(mb / t.secunde);
            aici[k].push_back((cpu(RUSAGE_SELF) - a0) * 1000 / mb);
            curl[k].push_back((cpu(RUSAGE_CHILDREN) - c0) * 1000 / mb);
            sursa[k].push_back((cpuProces(pidSursa) - s0) * 1000 / mb);
        }
    std::vector<Rezultat> r;
    for (size_t k = 0; k < cai.size(); ++k)
        r.push_back({cai[k].nume, referinta::mediana(mbs[k]), referinta::mediana(aici[k]), referinta::mediana(curl[k]),
                     referinta::mediana(sursa[k])});
    return r;
}

// One line per path: MB/s, its ratio to the first path (curl direct) and to the second (the bare
// relay), and the CPU per MB.
inline void tipareste(const std::vector<Rezultat>& r, int runde, double mbCorp, const QString& incarcare0)
{
    if (r.size() < 2)
        return;
    std::printf("Debit de la sursa rapidă (C++, din memorie), corp de %.1f MB, mediana din %d runde alternate; "
                "încărcarea %s → %s:\n",
                mbCorp, runde, qPrintable(incarcare0), qPrintable(incarcareSistem()));
    std::printf("  %-34s %9s %9s %9s   CPU ms/MB: %7s %6s %6s\n", "", "MB/s", "/direct", "/minimal", "proces", "curl",
                "sursă");
    for (const Rezultat& x : r)
        std::printf("  %-34s %9.1f %9.2f %9.2f              %7.2f %6.2f %6.2f\n", qPrintable(x.nume), x.mbs,
                    x.mbs / r[0].mbs, x.mbs / r[1].mbs, x.cpuAici, x.cpuCurl, x.cpuSursa);
}

} // namespace debit
