// The loopback HTTP core when this process runs out of file descriptors: the descriptor limit
// of this test process is lowered, a local attacker (atacator_local.py, a child process) opens
// many idle connections, and the player's request must still be answered, without the event
// loop spinning while accept fails.
#include "flux/server_local.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Descriptors open in this process now.
int descriptoriDeschisi()
{
    int n = 0;
    DIR* d = ::opendir("/proc/self/fd");
    if (!d)
        return -1;
    while (const dirent* e = ::readdir(d))
        n += e->d_name[0] != '.';
    ::closedir(d);
    return n - 1; // the folder's own
}

// CPU time of the calling thread, in milliseconds.
qint64 timpProcesorFir()
{
    rusage r {};
    ::getrusage(RUSAGE_THREAD, &r);
    return qint64(r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1000;
}

} // namespace

class TestServerLocalDescriptori : public QObject {
    Q_OBJECT
    ServerLocal server_;
    QProcess atacator_;
    rlimit limita_ {};
    std::vector<int> ocupate_; // descriptors this test holds to exhaust the limit

    // Sends a command to the attacker without waiting for its answer.
    void trimite(const QJsonObject& c) { atacator_.write(QJsonDocument(c).toJson(QJsonDocument::Compact) + '\n'); }
    // Waits for the attacker's answer while the event loop (and so the server) keeps turning.
    QJsonObject raspuns(int ms = 30000)
    {
        if (!QTest::qWaitFor([&] { return atacator_.canReadLine(); }, ms))
            return {};
        return QJsonDocument::fromJson(atacator_.readLine()).object();
    }
    QJsonObject comanda(const QJsonObject& c)
    {
        trimite(c);
        return raspuns();
    }
    QByteArray capBun() const
    {
        return "GET /" + server_.secret().toLatin1() + "/x HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(server_.port())
            + "\r\n\r\n";
    }
    // Lowers this process's descriptor limit to what is open now plus `rezerva`.
    void limiteaza(int rezerva)
    {
        const int deschisi = descriptoriDeschisi();
        QVERIFY(deschisi > 0);
        rlimit l = limita_;
        l.rlim_cur = rlim_t(deschisi + rezerva);
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &l), 0);
    }
    // Takes every descriptor still free.
    void ocupaTot()
    {
        for (;;) {
            const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                QCOMPARE(errno, EMFILE);
                return;
            }
            ocupate_.push_back(fd);
        }
    }
    void elibereazaUnul()
    {
        QVERIFY(!ocupate_.empty());
        ::close(ocupate_.back());
        ocupate_.pop_back();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &limita_), 0);
        QVERIFY(server_.porneste([](CerereLocala* c) {
            c->incepe(200, {{"Content-Type", "text/plain"}});
            c->scrie("ok");
            c->termina();
        }));
        atacator_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        atacator_.start(u"/usr/bin/python3"_s, {u"" OSTREL_TESTE_DIR "/flux/atacator_local.py"_s, QString::number(server_.port())});
        QVERIFY(atacator_.waitForStarted(10000));
        QCOMPARE(raspuns().value(u"port"_s).toInt(), int(server_.port()));
    }

    void cleanup()
    {
        for (int fd : ocupate_)
            ::close(fd);
        ocupate_.clear();
        ::setrlimit(RLIMIT_NOFILE, &limita_);
        comanda({{u"cmd"_s, u"elibereaza"_s}});
        QTRY_COMPARE_WITH_TIMEOUT(server_.conexiuni(), 0, 15000);
    }

    void cleanupTestCase()
    {
        trimite({{u"cmd"_s, u"opreste"_s}});
        atacator_.closeWriteChannel();
        if (!atacator_.waitForFinished(5000))
            atacator_.kill();
    }

    // Every descriptor of the process is taken by something else: accept fails. The server
    // waits without turning the event loop over and over, and answers once a descriptor frees.
    void fataDescriptori()
    {
        limiteaza(16);
        ocupaTot();
        trimite({{u"cmd"_s, u"cere"_s}, {u"cap"_s, QString::fromLatin1(capBun())}});
        const qint64 inainte = timpProcesorFir();
        QTest::qWait(1000);
        const qint64 folosit = timpProcesorFir() - inainte;
        QVERIFY2(folosit < 500, qPrintable(u"the event loop spun: %1 ms of CPU in 1 s"_s.arg(folosit)));
        QVERIFY(!atacator_.canReadLine()); // not answered yet: there is no descriptor for it
        QVERIFY(server_.inRepaus());
        elibereazaUnul();
        QCOMPARE(raspuns().value(u"raspuns"_s).toString(), u"HTTP/1.1 200 OK"_s);
        QVERIFY(!server_.inRepaus());
    }

    // Far more idle connections than descriptors: the ones that never sent a head give way
    // to newer ones, so the player's request still gets through, and nothing spins.
    void potopDeConexiuniInactive()
    {
        limiteaza(24);
        QVERIFY(comanda({{u"cmd"_s, u"deschide"_s}, {u"n"_s, 600}}).value(u"deschise"_s).toInt() > 100);
        QCOMPARE(comanda({{u"cmd"_s, u"cere"_s}, {u"cap"_s, QString::fromLatin1(capBun())}}).value(u"raspuns"_s).toString(),
                 u"HTTP/1.1 200 OK"_s);
        QVERIFY(server_.conexiuni() <= ServerLocal::maxFaraCap);
        const qint64 inainte = timpProcesorFir();
        QTest::qWait(1000);
        const qint64 folosit = timpProcesorFir() - inainte;
        QVERIFY2(folosit < 500, qPrintable(u"the event loop spun: %1 ms of CPU in 1 s"_s.arg(folosit)));
        // Idle connections were closed to make room: the oldest give way.
        const int inchise = comanda({{u"cmd"_s, u"inchise"_s}}).value(u"inchise"_s).toInt();
        QVERIFY2(inchise > 0, qPrintable(QString::number(inchise)));
    }
};

QTEST_GUILESS_MAIN(TestServerLocalDescriptori)
#include "test_server_local_descriptori.moc"
