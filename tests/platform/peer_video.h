/*
 * Generates media files in a temporary folder the object owns and runs a Python child process that
 * is given that folder. porneste() reads the child's port from the first line it prints, so
 * adresa() gives a usable URL only after porneste() has returned true. The destructor stops the
 * child before the members go, so the folder is removed only once the child has been told to end.
 */
#pragma once
// The test peer of the video tests: clips made by ffmpeg at run time, served over HTTP on
// 127.0.0.1 by server_video.py.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

class PeerVideo {
public:
    ~PeerVideo() { opreste(); }

    // Makes `nume` in the served folder: `secunde` of 640x360 test picture at 25 fps, and a
    // 440 Hz tone with it when `sunet`.
    bool faceClip(const QString& nume, int secunde, const QString& latime = QStringLiteral("640"),
                  const QString& inaltime = QStringLiteral("360"), bool sunet = false)
    {
        QStringList a {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
                       QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                       QStringLiteral("testsrc2=size=%1x%2:rate=25").arg(latime, inaltime)};
        // The tone is a second input, so its -i has to come before the output options. The codec
        // choice follows it because options after the last input apply to the output file.
        if (sunet)
            a << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
              << QStringLiteral("sine=frequency=440:sample_rate=48000") << QStringLiteral("-c:a")
              << QStringLiteral("aac");
        // Both lavfi sources are endless; without a limit on the output ffmpeg would never finish
        // and execute() would block.
        a << QStringLiteral("-t") << QString::number(secunde);
        // A group of 25 frames at 25 fps puts a keyframe at least every second, which keeps seek
        // targets close together.
        a << QStringList {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                          QStringLiteral("ultrafast"), QStringLiteral("-g"), QStringLiteral("25"),
                          QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")};
        // Moves the MP4 index to the front of the file, so a player can start before it has the
        // whole clip.
        if (nume.endsWith(u".mp4"))
            a << QStringLiteral("-movflags") << QStringLiteral("+faststart");
        a << dosar_.filePath(nume);
        // execute() gives a negative value when ffmpeg cannot start or crashes, so those cases
        // count as failure too.
        return QProcess::execute(QStringLiteral("ffmpeg"), a) == 0;
    }

    // Makes an HLS playlist `nume`.m3u8 with one-second segments of the test picture.
    bool faceHls(const QString& nume, int secunde)
    {
        // HLS segments are cut at keyframes, so -g 25 at 25 fps is what makes one-second segments
        // possible. The segments land beside the playlist as `nume`0.ts, `nume`1.ts and so on.
        return QProcess::execute(QStringLiteral("ffmpeg"),
                   {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
                    QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                    QStringLiteral("testsrc2=size=640x360:rate=25"), QStringLiteral("-t"), QString::number(secunde),
                    QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                    QStringLiteral("-g"), QStringLiteral("25"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                    QStringLiteral("-f"), QStringLiteral("hls"), QStringLiteral("-hls_time"), QStringLiteral("1"),
                    QStringLiteral("-hls_playlist_type"), QStringLiteral("vod"),
                    QStringLiteral("-hls_segment_filename"), dosar_.filePath(nume + QStringLiteral("%d.ts")),
                    dosar_.filePath(nume + QStringLiteral(".m3u8"))})
            == 0;
    }

    // A file that does not exist gives 0, not an error.
    qint64 marime(const QString& nume) const { return QFileInfo(dosar_.filePath(nume)).size(); }

    bool porneste()
    {
        server_.setProgram(QStringLiteral("/usr/bin/python3"));
        server_.setArguments({QStringLiteral(OSTREL_TESTE_DIR "/platform/server_video.py"), dosar_.path()});
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.start();
        if (!server_.waitForStarted(10000))
            return false;
        // Output may arrive in pieces, so wait until a whole line is there. The loop also ends
        // when 10 seconds pass without new output or the child exits.
        while (!server_.canReadLine() && server_.waitForReadyRead(10000)) {
        }
        // An empty or non-numeric line converts to 0, which the return below reports as a failed
        // start.
        port_ = server_.readLine().trimmed().toUShort();
        return port_ != 0;
    }

    void opreste()
    {
        if (server_.state() == QProcess::NotRunning)
            return;
        // End of input on its stdin is the child's signal to leave; kill() is only the fallback
        // after 5 seconds.
        server_.closeWriteChannel();
        if (!server_.waitForFinished(5000)) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }

    QUrl adresa(const QString& cale) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(cale));
    }
    QString dosar() const { return dosar_.path(); }

private:
    // Declared before server_, so it is destroyed after it.
    QTemporaryDir dosar_;
    QProcess server_;
    quint16 port_ = 0;
};
