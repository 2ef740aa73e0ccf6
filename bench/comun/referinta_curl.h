#pragma once
// Benchmark helper: curl as the reference of the loopback servers, in the same run.
//
//   referinta::transfer(adresa)          one curl into /dev/null: its time and body size
//   referinta::mediana(v)
//   referinta::CurlOprit                 curl processes that read a stream into a pipe nobody
//                                        reads, to weigh what a stalled reader costs curl
//
// The servers under test run on the calling thread: every wait here turns its event loop.
#include "cititori_opriti.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <utility>
#include <vector>

namespace referinta {

inline void asteapta(int ms)
{
    QEventLoop bucla;
    QTimer::singleShot(ms, &bucla, &QEventLoop::quit);
    bucla.exec();
}

// One curl into /dev/null, as curl timed it.
struct Transfer {
    double secunde = 0; // 0 when curl failed
    qint64 octeti = 0;
};
inline Transfer transfer(const QString& adresa)
{
    QProcess p;
    QEventLoop bucla;
    QObject::connect(&p, &QProcess::finished, &bucla, &QEventLoop::quit);
    p.start(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("--noproxy"), QStringLiteral("*"),
                                     QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-w"),
                                     QStringLiteral("%{size_download} %{time_total}"), adresa});
    bucla.exec();
    const QList<QByteArray> v = p.readAllStandardOutput().split(' ');
    if (p.exitCode() != 0)
        return {};
    return {v.value(1).toDouble(), v.value(0).toLongLong()};
}

inline double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// curl processes whose output goes into a pipe that nobody reads: once the pipe is full curl
// stops reading its socket, as a stalled player does.
class CurlOprit {
public:
    CurlOprit() = default;
    CurlOprit(const CurlOprit&) = delete;
    CurlOprit& operator=(const CurlOprit&) = delete;
    ~CurlOprit()
    {
        for (auto& p : procese_) {
            p->kill();
            p->waitForFinished(5000);
        }
        for (int fd : capete_)
            ::close(fd);
    }

    void porneste(const QString& adresa, int numar)
    {
        for (int i = 0; i < numar; ++i) {
            int tub[2];
            if (::pipe2(tub, O_CLOEXEC) != 0)
                return;
            capete_.push_back(tub[0]);
            auto p = std::make_unique<QProcess>();
            p->setStandardOutputFile(QProcess::nullDevice());
            const int scriere = tub[1];
            p->setChildProcessModifier([scriere] { ::dup2(scriere, STDOUT_FILENO); });
            p->start(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("--noproxy"), QStringLiteral("*"), adresa});
            p->waitForStarted(5000);
            ::close(scriere);
            procese_.push_back(std::move(p));
        }
    }

    // The mean RssAnon of the processes, in bytes.
    qint64 rssAnonMediu() const
    {
        qint64 s = 0;
        for (const auto& p : procese_)
            s += CititoriOpriti::rssAnon(p->processId());
        return procese_.empty() ? 0 : s / qint64(procese_.size());
    }

private:
    std::vector<std::unique_ptr<QProcess>> procese_;
    std::vector<int> capete_; // the pipes' read ends, kept open and never read
};

// What a stalled curl holds: `numar` curl processes read `oprit` into pipes nobody reads,
// against as many waiting on `asteapta` (an address that never answers); once `trimis()` (what
// the upstream sent to the former) stops, the growth of their anonymous resident memory.
struct CostCurl {
    qint64 anonim = 0; // per process
    qint64 trimis = 0;
};
inline CostCurl costCurlOprit(const QString& oprit, const QString& asteapta, int numar,
                              const std::function<qint64()>& trimis)
{
    CurlOprit inAsteptare, opriti;
    inAsteptare.porneste(asteapta, numar);
    opriti.porneste(oprit, numar);
    CostCurl c;
    c.trimis = CititoriOpriti::asteaptaOprirea(trimis);
    c.anonim = opriti.rssAnonMediu() - inAsteptare.rssAnonMediu();
    return c;
}

// The memory lines of a benchmark: the server's cost per stalled reader against curl's.
inline void tiparesteMemoria(const char* server, int numar, const CititoriOpriti::Cost& cost, int servite,
                             const CostCurl& curl)
{
    std::printf("Memorie, %d cititori opriți (sursa trimite cât poate), pe cititor:\n", numar);
    std::printf("  %-14s heap în uz %6.0f KiB, memorie anonimă rezidentă %6.0f KiB (%d conexiuni servite;"
                " sursa a trimis %.1f MB până la oprire)\n",
                server, cost.heap / 1024.0, cost.anonim / 1024.0, servite, cost.trimis / 1e6);
    std::printf("  %-14s                     memorie anonimă rezidentă %6.0f KiB (față de un curl care așteaptă;"
                " sursa a trimis %.1f MB)\n",
                "curl direct:", curl.anonim / 1024.0, curl.trimis / 1e6);
}

} // namespace referinta
