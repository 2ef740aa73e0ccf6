// Six players of 640 × 360 at 25 fps, decoding in software, against `ffmpeg -f null`
// decoding the same six streams in the same run. Reports the CPU time of each and the lag
// of the UI event loop while the players run.
//
//   video_bench [--secunde S]     (run it on an X display: ruleaza.sh starts one)
//
// The streams are made by ffmpeg and served over HTTP from 127.0.0.1 by the test server.
// Set OSTREL_XVFB_PID to the X server's pid to count its CPU time too.
#include "timp_procesor.h"
#include "jucator_video.h"
#include "video_mpv.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGridLayout>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace platforma;

namespace {

// Makes the test streams, has a server hand them out, then measures three runs one after another:
// separate ffmpeg processes, players asked for OpenGL drawing, and players asked for software
// drawing. Each run fills a Rezultat, and main prints these as rows of one table, with CPU time
// divided by seconds of stream. One Intarziere serves all the runs, so each must start it, stop it
// and read its figures before the next begins. Waiting is done in nested event loops, which keep
// the lag timer and the players' events running.
constexpr int numar = 6;

// Lag of the event loop: how late a 5-ms precise timer fires.
class Intarziere {
public:
    Intarziere()
    {
        t_.setTimerType(Qt::PreciseTimer);
        t_.setInterval(5);
        // The lambda holds `this`, and the connection ends with t_, a member, so it can't outlive
        // the object.
        QObject::connect(&t_, &QTimer::timeout, [this] {
            const qint64 ns = c_.nsecsElapsed();
            c_.restart();
            // A sample is the time since the previous firing less the 5 ms interval: 7.2 ms apart
            // gives 2.2 ms. Early firings count as 0, so they don't offset late ones in the mean.
            // A loop blocked for 50 ms gives one sample of about 45 ms.
            esantioane_.push_back(std::max<qint64>(0, ns - 5'000'000));
        });
    }
    // Drops the previous run's samples; the clock starts with the timer, so the first sample is
    // measured like the others.
    void porneste()
    {
        esantioane_.clear();
        c_.start();
        t_.start();
    }
    void opreste() { t_.stop(); }
    // Mean, 99th percentile and maximum, in milliseconds.
    std::array<double, 3> cifre()
    {
        // Without samples the mean would divide by zero and back() would read an empty vector.
        if (esantioane_.empty())
            return {0, 0, 0};
        std::vector<qint64> v = esantioane_;
        std::sort(v.begin(), v.end());
        double s = 0;
        for (qint64 x : v)
            s += double(x);
        // The index is rounded down: with 1000 samples, 999 × 0.99 gives 989, the 990th smallest.
        // Dividing by 1e6 turns nanoseconds into milliseconds.
        return {s / double(v.size()) / 1e6, double(v[size_t(double(v.size() - 1) * 0.99)]) / 1e6,
                double(v.back()) / 1e6};
    }

private:
    QTimer t_;
    QElapsedTimer c_;
    std::vector<qint64> esantioane_;
};

// Runs the event loop for the given time; a plain sleep would stop the lag timer too and show up
// as lag.
void asteapta(int ms)
{
    QEventLoop b;
    QTimer::singleShot(ms, &b, &QEventLoop::quit);
    b.exec();
}

struct Rezultat {
    // Times are in seconds. The ffmpeg run leaves cpuX and cadre at 0, as it draws nothing.
    double perete = 0, cpu = 0, cpuX = 0;
    std::array<double, 3> lag {};
    qint64 cadre = 0;
};

Rezultat referinta(const std::vector<QUrl>& adrese, Intarziere& lag)
{
    Rezultat r;
    // RUSAGE_CHILDREN counts only children that have ended and been waited for. The starting value
    // takes out the ffmpeg runs that encoded the streams, and the server, still running, isn't
    // included.
    const double c0 = cpu(RUSAGE_CHILDREN);
    QElapsedTimer t;
    t.start();
    lag.porneste();
    std::vector<std::unique_ptr<QProcess>> p;
    for (const QUrl& a : adrese) {
        auto q = std::make_unique<QProcess>();
        q->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // `-threads 1` stands before `-i`, so it limits the decoder. Nothing paces the reading, so
        // a run may take less time than its streams last.
        q->start(QStringLiteral("ffmpeg"), {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                                            QStringLiteral("error"), QStringLiteral("-threads"), QStringLiteral("1"),
                                            QStringLiteral("-i"), a.toString(), QStringLiteral("-f"),
                                            QStringLiteral("null"), QStringLiteral("-")});
        p.push_back(std::move(q));
    }
    // All processes must have ended before the CPU time is read, so the order of waiting doesn't
    // matter. One that fails to start also becomes NotRunning and doesn't hold the loop.
    for (auto& q : p)
        while (q->state() != QProcess::NotRunning)
            asteapta(20);
    lag.opreste();
    r.perete = double(t.elapsed()) / 1000.0;
    r.cpu = cpu(RUSAGE_CHILDREN) - c0;
    r.lag = lag.cifre();
    return r;
}

Rezultat jucatoare(VideoMpv& video, Video::Randare randare, const std::vector<QUrl>& adrese,
                   Intarziere& lag, qint64 pidX)
{
    Rezultat r;
    QWidget fereastra;
    auto* g = new QGridLayout(&fereastra);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(2);
    std::vector<JucatorVideo*> j;
    for (int i = 0; i < numar; ++i) {
        j.push_back(video.creeazaJucator(&fereastra, randare));
        g->addWidget(j.back()->imagine(), i / 3, i % 3);
    }
    fereastra.resize(966, 364); // six tiles of 320 × 180
    fereastra.show();
    asteapta(300);

    // Read after the window has had 300 ms to appear, so creating the players and first showing
    // the window stay out of the figures.
    const double c0 = cpu(RUSAGE_SELF), x0 = cpuProces(pidX);
    QElapsedTimer t;
    t.start();
    lag.porneste();
    for (int i = 0; i < numar; ++i) {
        j[size_t(i)]->deschide(adrese[size_t(i)]);
        j[size_t(i)]->reda();
    }
    // Until every stream has played to its end (or a generous limit).
    while (t.elapsed() < 120'000) {
        asteapta(50);
        // A player with an error counts as finished, so one broken stream doesn't hold the run
        // until the 120 s limit.
        bool toate = true;
        for (auto* p : j)
            toate &= p->stare().terminat || !p->stare().eroare.isEmpty();
        if (toate)
            break;
    }
    lag.opreste();
    // The end is noticed by polling, so this can exceed the real playing time by about 50 ms.
    r.perete = double(t.elapsed()) / 1000.0;
    r.cpu = cpu(RUSAGE_SELF) - c0;
    r.cpuX = cpuProces(pidX) - x0;
    r.lag = lag.cifre();
    for (auto* p : j) {
        r.cadre += p->cadreDesenate();
        if (!p->stare().eroare.isEmpty())
            std::fprintf(stderr, "eroare: %s\n", qPrintable(p->stare().eroare));
    }
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int durata = 10;
    const QStringList a = app.arguments();
    // Text that isn't a number converts to 0 and so becomes 2 s, the minimum; without a value
    // after the option, 10 s stays.
    if (const qsizetype i = a.indexOf(QStringLiteral("--secunde")); i >= 0 && i + 1 < a.size())
        durata = std::max(2, a[i + 1].toInt());

    QTemporaryDir dosar;
    std::printf("Se fac %d fluxuri 640x360, 25 fps, %d s (H.264)...\n", numar, durata);
    for (int i = 0; i < numar; ++i) {
        // Blocks until the file is complete. Hues are 60 degrees apart, so the pictures differ;
        // `-g 50` puts key frames at most 2 s apart at 25 fps, and `+faststart` moves the index to
        // the front of the file.
        const int e = QProcess::execute(
            QStringLiteral("ffmpeg"),
            {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
             QStringLiteral("lavfi"), QStringLiteral("-i"),
             QStringLiteral("testsrc2=size=640x360:rate=25,hue=h=%1").arg(i * 60), QStringLiteral("-t"),
             QString::number(durata), QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
             QStringLiteral("veryfast"), QStringLiteral("-g"), QStringLiteral("50"), QStringLiteral("-pix_fmt"),
             QStringLiteral("yuv420p"), QStringLiteral("-movflags"), QStringLiteral("+faststart"),
             dosar.filePath(QStringLiteral("c%1.mp4").arg(i))});
        if (e != 0)
            return 1;
    }

    // Declared after dosar and so destroyed before it: the process is gone by the time its folder
    // is removed.
    QProcess server;
    server.setProgram(QStringLiteral("/usr/bin/python3"));
    server.setArguments({QStringLiteral(OSTREL_TESTE_DIR "/platform/server_video.py"), dosar.path()});
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start();
    if (!server.waitForStarted(10000) || !server.waitForReadyRead(10000))
        return 1;
    // The first line the server prints is read as its port; its errors go to our stderr and can't
    // mix with it.
    const int port = server.readLine().trimmed().toInt();
    std::vector<QUrl> adrese;
    for (int i = 0; i < numar; ++i)
        adrese.emplace_back(QStringLiteral("http://127.0.0.1:%1/f/c%2.mp4").arg(port).arg(i));

    const qint64 pidX = qEnvironmentVariableIntValue("OSTREL_XVFB_PID");
    VideoMpv video;
    video.configureaza({{QStringLiteral("software")}, true});
    Intarziere lag;

    const Rezultat ref = referinta(adrese, lag);
    const Rezultat gl = jucatoare(video, Video::Randare::OpenGl, adrese, lag, pidX);
    const Rezultat sw = jucatoare(video, Video::Randare::Software, adrese, lag, pidX);

    // Seconds of stream in a run, 6 × 10 = 60 by default. CPU time is divided by this and not by
    // elapsed time, so ffmpeg running faster than real time stays comparable: 3 s of CPU gives 5%.
    const double media = double(numar) * durata;
    std::printf("\n%-34s %8s %9s %9s %9s %12s %s\n", "", "perete s", "CPU s", "CPU X s", "CPU/flux",
                "cadre", "întârziere buclă ms (medie / p99 / max)");
    auto rand = [&](const char* nume, const Rezultat& r, bool cuCadre) {
        // The expected frame count is streams × seconds × 25, or 1500 for 10 s.
        std::printf("%-34s %8.1f %9.2f %9.2f %8.0f%% %12s %.2f / %.2f / %.2f\n", nume, r.perete, r.cpu, r.cpuX,
                    100.0 * (r.cpu + r.cpuX) / media,
                    cuCadre ? qPrintable(QStringLiteral("%1/%2").arg(r.cadre).arg(numar * durata * 25)) : "-",
                    r.lag[0], r.lag[1], r.lag[2]);
    };
    rand("ffmpeg -f null (6 procese)", ref, false);
    // The label says "software" where OpenGL isn't possible, even though this run asked for it.
    // The temporary string lives until the call returns, which is as long as its pointer is used.
    rand(qPrintable(QStringLiteral("6 jucători, desen %1").arg(VideoMpv::openGlPosibil() ? "OpenGL" : "software")),
         gl, true);
    rand("6 jucători, desen software", sw, true);
    std::printf("\nCPU/flux: timp CPU pe secundă de flux redat (100%% = un nucleu întreg).\n");

    // Closing the server's input gives it end of file; it then has up to 5 s to exit before the
    // QProcess destructor kills it.
    server.closeWriteChannel();
    server.waitForFinished(5000);
    return 0;
}
