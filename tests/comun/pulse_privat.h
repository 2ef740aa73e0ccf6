#pragma once
// Test helper: a private PulseAudio sound server for one test or benchmark, and the sound that
// it plays and hears.
//
// The server runs as a child process with its own runtime, state and configuration folders in
// a temporary folder, loads no default configuration (no devices, no D-Bus, no autospawn) and
// listens only on its own socket there. The process that uses it points its own clients at it
// (PULSE_SERVER) before any of them connects, and never autospawns. It has:
//   - "iesire", a null sink at 16 kHz mono, the default output (what the computer plays; its
//     monitor is "iesire.monitor"), unless Fara::Iesire;
//   - "microfon", a pipe source at 16 kHz mono 16-bit, the default input, fed by alimenteaza()
//     at real-time pace, unless Fara::Microfon;
//   - with ecouSistem, the server's own echo-cancel module over those two ("echo-cancel-source").
// The server and every feeder end with the object.
//
//   PulsePrivat p;
//   QVERIFY2(p.porneste(), qPrintable(p.eroare()));
//   QVERIFY(p.alimenteaza(tonFisier));     // the microphone hears this 16 kHz raw file, looped
//   QVERIFY(p.alimenteazaSox({"5", "sine", "1000", "vol", "0.3"}));   // or what sox makes
//   QVERIFY(p.reda(alt));                  // the output plays this one, looped
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <list>
#include <memory>

#include <csignal>
#include <sys/prctl.h>

class PulsePrivat {
public:
    enum Fara { Nimic = 0, Iesire = 1, Microfon = 2 };

    PulsePrivat() = default;
    PulsePrivat(const PulsePrivat&) = delete;
    PulsePrivat& operator=(const PulsePrivat&) = delete;
    ~PulsePrivat() { opreste(); }

    static bool exista() { return !QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty(); }

    // Starts the server and points this process's sound clients at it (PULSE_SERVER).
    bool porneste(int fara = Nimic, bool ecouSistem = false)
    {
        opreste();
        if (!dosar_.isValid())
            return esec(QStringLiteral("nu există dosar temporar"));
        const QString d = dosar_.path();
        QDir().mkpath(d + QStringLiteral("/run"));
        QDir().mkpath(d + QStringLiteral("/stare"));
        QDir().mkpath(d + QStringLiteral("/config"));
        QFile::remove(fifo());
        QString s = QStringLiteral("load-module module-native-protocol-unix auth-anonymous=1 socket=%1\n").arg(soclu());
        if (!(fara & Iesire))
            s += QStringLiteral("load-module module-null-sink sink_name=iesire rate=16000 channels=1 "
                                "sink_properties=device.description=Iesire\n"
                                "set-default-sink iesire\n");
        if (!(fara & Microfon))
            s += QStringLiteral("load-module module-pipe-source source_name=microfon file=%1 format=s16le rate=16000 "
                                "channels=1 source_properties=device.description=Microfon\n"
                                "set-default-source microfon\n")
                     .arg(fifo());
        if (ecouSistem)
            s += QStringLiteral("load-module module-echo-cancel source_master=microfon sink_master=iesire "
                                "source_name=echo-cancel-source sink_name=echo-cancel-sink aec_method=webrtc "
                                "rate=16000 channels=1\n");
        QFile f(d + QStringLiteral("/pornire.pa"));
        if (!f.open(QIODevice::WriteOnly) || f.write(s.toUtf8()) < 0)
            return esec(QStringLiteral("scriptul nu poate fi scris"));
        f.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), d + QStringLiteral("/run"));
        env.insert(QStringLiteral("PULSE_STATE_PATH"), d + QStringLiteral("/stare"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), d + QStringLiteral("/config"));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        env.remove(QStringLiteral("DISPLAY"));
        server_.setProcessEnvironment(env);
        cuParintele(server_);
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.setStandardOutputFile(QProcess::nullDevice());
        server_.start(QStringLiteral("pulseaudio"),
                      {QStringLiteral("-n"), QStringLiteral("-F"), f.fileName(), QStringLiteral("--daemonize=no"),
                       QStringLiteral("--system=no"), QStringLiteral("--exit-idle-time=-1"),
                       QStringLiteral("--use-pid-file=no"), QStringLiteral("--realtime=no"),
                       QStringLiteral("--high-priority=no"), QStringLiteral("--disable-shm=yes"), QStringLiteral("--log-target=stderr"),
                       QStringLiteral("--log-level=error")});
        if (!server_.waitForStarted(10000))
            return esec(QStringLiteral("pulseaudio nu pornește"));
        qputenv("PULSE_SERVER", server().toUtf8());
        // Our clients never start a server of their own.
        qputenv("PULSE_CLIENTCONFIG", QFile::encodeName(d + QStringLiteral("/client.conf")));
        QFile c(d + QStringLiteral("/client.conf"));
        if (c.open(QIODevice::WriteOnly))
            c.write("autospawn = no\n");
        c.close();
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 15000) {
            if (server_.state() != QProcess::Running)
                return esec(QStringLiteral("pulseaudio s-a oprit"));
            if (pactl({QStringLiteral("info")}) == 0)
                return true;
            QThread::msleep(50);
        }
        return esec(QStringLiteral("pulseaudio nu răspunde"));
    }

    void opreste()
    {
        for (auto& p : copii_) {
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
        copii_.clear();
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            if (!server_.waitForFinished(5000)) {
                server_.kill();
                server_.waitForFinished(5000);
            }
        }
    }

    QString server() const { return QStringLiteral("unix:") + soclu(); }
    QString fifo() const { return dosar_.path() + QStringLiteral("/microfon"); }
    QString dosar() const { return dosar_.path(); }
    QString eroare() const { return eroare_; }

    // Runs pactl against this server; its exit code (-1 when it could not run).
    int pactl(const QStringList& argumente, QByteArray* iesire = nullptr)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("pactl"), QStringList {QStringLiteral("-s"), server()} + argumente);
        if (!p.waitForFinished(10000)) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        if (iesire)
            *iesire = p.readAll();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // The microphone hears the raw 16 kHz mono 16-bit file `fisier`, looped, at real-time pace.
    bool alimenteaza(const QString& fisier)
    {
        return copil(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(OSTREL_TESTE_DIR "/comun/pulse_alimentare.py"), fisier, fifo()});
    }
    // The microphone hears what sox synthesises from `efect` ("5 sine 1000 vol 0.3"), looped.
    bool alimenteazaSox(const QStringList& efect)
    {
        const QString f = dosar_.path() + QStringLiteral("/alimentare%1.raw").arg(copii_.size());
        return sox(f, efect) && alimenteaza(f);
    }
    // The output plays the raw 16 kHz mono 16-bit file `fisier`, looped (the null sink keeps the
    // pace).
    bool reda(const QString& fisier)
    {
        return copil(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(OSTREL_TESTE_DIR "/comun/pulse_alimentare.py"), QStringLiteral("--reda"), fisier,
                      server()});
    }

    // Makes a raw 16 kHz mono 16-bit file with sox: `efect` is sox's synth arguments
    // ("10 sine 1000 vol 0.25").
    static bool sox(const QString& fisier, const QStringList& efect)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QStringLiteral("sox"), QStringList {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("16000"),
                                                    QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-b"),
                                                    QStringLiteral("16"), QStringLiteral("-e"), QStringLiteral("signed-integer"),
                                                    QStringLiteral("-t"), QStringLiteral("raw"), fisier, QStringLiteral("synth")}
                    + efect);
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

private:
    // A child ends with this process, even when it dies without cleaning up: a sound server
    // that never exits by itself must not outlive its test.
    static void cuParintele(QProcess& p)
    {
        p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    }

    QString soclu() const { return dosar_.path() + QStringLiteral("/run/native"); }

    bool esec(const QString& e)
    {
        eroare_ = e;
        opreste();
        return false;
    }

    bool copil(const QString& program, const QStringList& argumente)
    {
        auto p = std::make_unique<QProcess>();
        cuParintele(*p);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(program, argumente);
        if (!p->waitForStarted(10000))
            return false;
        copii_.push_back(std::move(p));
        return true;
    }

    QTemporaryDir dosar_ {QDir::tempPath() + QStringLiteral("/ostrel-pulse-XXXXXX")};
    QProcess server_;
    std::list<std::unique_ptr<QProcess>> copii_;
    QString eroare_;
};
