// The Matroska written from real camera-like streams, read by real readers: ffprobe,
// mkvinfo and ffmpeg's decoders. The RES1 bodies are made at run time by fixturi.py.
#include "flux/es_mkv.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The outcome of one child process. cod stays -1 unless the program started, ended in time and
// exited normally, so a test for cod == 0 covers those failures too, and erori then holds the text
// to show.
struct Rulare {
    int cod = -1;
    QByteArray iesire;
    QByteArray erori;
};

// Returns without waiting, so several programs can run at once. The caller must keep the pointer
// until asteapta is done, because destroying a QProcess kills a program that still runs.
std::unique_ptr<QProcess> porneste(const QString& program, const QStringList& argumente)
{
    auto p = std::make_unique<QProcess>();
    p->start(program, argumente);
    return p;
}

// Blocks until the program ends. The ms limit starts counting here, not when the program was
// launched, so readers started together each get their full time.
Rulare asteapta(QProcess& p, int ms = 60000)
{
    Rulare r;
    if (!p.waitForStarted(10000)) {
        r.erori = "nu pornește: " + p.program().toUtf8();
        return r;
    }
    if (!p.waitForFinished(ms)) {
        // The second wait collects the killed process, so the QProcess is not destroyed while it
        // still runs.
        p.kill();
        p.waitForFinished();
        r.erori = "nu se termină: " + p.program().toUtf8();
        return r;
    }
    // After a crash exitCode() means nothing, so it is replaced by -1.
    r.cod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.iesire = p.readAllStandardOutput();
    r.erori = p.readAllStandardError();
    return r;
}

// Signed distance from b to a on a clock that wraps at 2^33. With b = 2^33 - 10 and a = 5 the
// masked difference is 15; with a one tick before b it is 2^33 - 1, more than half the range, and
// becomes -1.
qint64 diferenta(quint64 a, quint64 b)
{
    const qint64 d = qint64((a - b) & ((quint64(1) << 33) - 1));
    return d > (qint64(1) << 32) ? d - (qint64(1) << 33) : d;
}

struct Pachet {
    qint64 ms;
    qint64 marime;
    bool cheie;
    bool operator==(const Pachet& o) const { return ms == o.ms && marime == o.marime && cheie == o.cheie; }
};

// QCOMPARE finds this overload through the argument's type and prints the differing packet with
// it. Qt Test frees the text with delete[], hence qstrdup.
char* toString(const Pachet& p)
{
    const QByteArray t = QByteArray::number(p.ms) + " ms, " + QByteArray::number(p.marime) + " B"
                         + (p.cheie ? ", cheie" : "");
    return qstrdup(t.constData());
}

} // namespace

class TestEsMkvCititori : public QObject {
    Q_OBJECT
    QTemporaryDir _dosar{QStringLiteral(OSTREL_BUILD_DIR "/tests/flux/fixturi-XXXXXX")};

private Q_SLOTS:
    // Runs once before the rows; if it fails, none of them run. The script gets the temporary
    // directory as its argument, and fisiere() reads a .json and a .res1 from there for each name.
    void initTestCase()
    {
        QVERIFY(_dosar.isValid());
        const auto fixturi = porneste(QStringLiteral("/usr/bin/python3"),
                                      {QStringLiteral(OSTREL_TESTE_DIR "/comun/fixturi.py"), _dosar.path()});
        const Rulare r = asteapta(*fixturi, 120000);
        QVERIFY2(r.cod == 0, r.erori.constData());
    }

    void fisiere_data()
    {
        QTest::addColumn<QString>("nume");
        QTest::addColumn<QString>("video");
        QTest::addColumn<QString>("audio");
        // canale and rata are checked only when audio is not empty.
        QTest::addColumn<int>("canale");
        QTest::addColumn<int>("rata");
        QTest::addColumn<QList<qint64>>("clustere"); // ms
        const QList<qint64> laSecunda{0, 1000, 2000};
        QTest::newRow("H.264 + AAC") << "avc_aac" << "h264" << "aac" << 2 << 48000 << laSecunda;
        QTest::newRow("H.265 + AAC") << "hevc_aac" << "hevc" << "aac" << 1 << 16000 << laSecunda;
        QTest::newRow("H.264 + A-law") << "avc_alaw" << "h264" << "pcm_alaw" << 1 << 8000 << laSecunda;
        QTest::newRow("H.265 + miu-law") << "hevc_mulaw" << "hevc" << "pcm_mulaw" << 1 << 8000 << laSecunda;
        QTest::newRow("H.264 fara sunet") << "avc_video" << "h264" << "" << 0 << 0 << laSecunda;
        // 5 frames a second: the first frame past 30 s is at 30.2 s
        QTest::newRow("cheie la 40 s") << "avc_gop40" << "h264" << "" << 0 << 0 << QList<qint64>{0, 30200, 40000};
        QTest::newRow("ceas peste 2^33") << "avc_aac_wrap" << "h264" << "aac" << 2 << 48000 << laSecunda;
    }
    void fisiere()
    {
        QFETCH(QString, nume);
        QFETCH(QString, video);
        QFETCH(QString, audio);
        QFETCH(int, canale);
        QFETCH(int, rata);
        QFETCH(QList<qint64>, clustere);
        const QString baza = _dosar.filePath(nume);

        // What a player should get: every frame from the first key frame on, except audio
        // stamped before it.
        QFile js(baza + ".json");
        QVERIFY(js.open(QIODevice::ReadOnly));
        const QJsonArray cadre = QJsonDocument::fromJson(js.readAll()).array();
        QList<Pachet> astVideo, astAudio;
        // Optional rather than 0 as a marker, since 0 is a valid timestamp.
        std::optional<quint64> cheie;
        // Each entry is an array: type at 0 (1 is video), key flag at 1, timestamp at 3, size at
        // 4. Audio always counts as key, as ffprobe flags it.
        for (const QJsonValue& v : cadre) {
            const QJsonArray c = v.toArray();
            const int tip = c[0].toInt();
            const bool k = c[1].toBool();
            const quint64 pts = quint64(c[3].toInteger());
            if (!cheie && !(tip == 1 && k))
                continue;
            if (!cheie)
                cheie = pts;
            // Ticks run at 90 per millisecond, so 18000 ticks, one frame at 5 a second, give 200
            // ms. The division below truncates, and negative distances are dropped before it.
            const qint64 d = diferenta(pts, *cheie);
            if (d < 0)
                continue;
            (tip == 1 ? astVideo : astAudio).append(Pachet{d / 90, c[4].toInteger(), tip == 1 ? k : true});
        }
        // Without this, unreadable JSON or a fixture with no key frame would leave empty lists to
        // compare.
        QVERIFY(astVideo.size() > 10);
        QCOMPARE(astAudio.isEmpty(), audio.isEmpty());

        // Convert in chunks of an odd size, so frames and headers straddle them.
        QFile in(baza + ".res1");
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray corp = in.readAll();
        ConvertorEs conv;
        QByteArray mkv;
        // The last piece is shorter: 10000 bytes go in as 4093, 4093 and 1814. The same mkv buffer
        // is passed each time and must collect the whole file.
        for (qsizetype i = 0; i < corp.size(); i += 4093)
            QVERIFY(conv.adauga(QByteArrayView(corp).sliced(i, qMin<qsizetype>(4093, corp.size() - i)), mkv));
        const QString cale = baza + ".mkv";
        QFile out(cale);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(mkv) == mkv.size());
        // Closing flushes what QFile still buffers; the readers open the file by path right after.
        out.close();

        // The three readers run side by side.
        const auto ffprobe = porneste(QStringLiteral("ffprobe"),
                                      {"-v", "error", "-show_entries",
                                       "stream=index,codec_type,codec_name,channels,sample_rate"
                                       ":packet=stream_index,pts,size,flags",
                                       "-of", "json", cale});
        // The language is fixed because the checks below search for English labels.
        const auto mkvinfo = porneste(QStringLiteral("mkvinfo"), {"-v", "--ui-language", "en_US", cale});
        const auto ffmpeg =
            porneste(QStringLiteral("ffmpeg"), {"-v", "error", "-nostdin", "-i", cale, "-f", "null", "-"});

        // ffprobe: the streams, and every packet in place, without a complaint.
        const Rulare p = asteapta(*ffprobe);
        // ffprobe can exit with 0 after reporting errors, so its error output must be empty as
        // well.
        QVERIFY2(p.cod == 0 && p.erori.isEmpty(), p.erori.constData());
        const QJsonObject o = QJsonDocument::fromJson(p.iesire).object();
        const QJsonArray fluxuri = o["streams"].toArray();
        QCOMPARE(fluxuri.size(), audio.isEmpty() ? 1 : 2);
        QCOMPARE(fluxuri[0]["codec_name"].toString(), video);
        if (!audio.isEmpty()) {
            QCOMPARE(fluxuri[1]["codec_name"].toString(), audio);
            QCOMPARE(fluxuri[1]["channels"].toInt(), canale);
            // ffprobe's JSON gives sample_rate, like the packet size below, as a string, while
            // channels is a number.
            QCOMPARE(fluxuri[1]["sample_rate"].toString().toInt(), rata);
        }
        QList<Pachet> pv, pa;
        for (const QJsonValue& v : o["packets"].toArray()) {
            // pts is taken as milliseconds without conversion, which holds only while the track's
            // time base is 1/1000.
            const Pachet x{v["pts"].toInteger(), v["size"].toString().toLongLong(),
                           v["flags"].toString().contains(u'K')};
            (v["stream_index"].toInt() == 0 ? pv : pa).append(x);
        }
        // Timestamps must rise strictly within each track, so two packets in the same millisecond
        // fail. An empty audio list passes.
        for (const QList<Pachet>* l : {&pv, &pa})
            for (qsizetype i = 1; i < l->size(); ++i)
                QVERIFY2(l->at(i).ms > l->at(i - 1).ms, qPrintable(QString::number(i)));
        QCOMPARE(pv, astVideo);
        QCOMPARE(pa, astAudio);

        // mkvinfo: the whole file parses, with its Clusters where they belong.
        const Rulare m = asteapta(*mkvinfo);
        QVERIFY2(m.cod == 0, m.iesire.right(2000).constData());
        // The missing first letters let the search match both capitalised and lower-case
        // spellings.
        QVERIFY2(!m.iesire.contains("rror") && !m.iesire.contains("arning"), m.iesire.right(2000).constData());
        QList<qint64> cl;
        static const QRegularExpression re(QStringLiteral(R"(Cluster timestamp: (\d+):(\d+):(\d+)\.(\d{3}))"));
        for (auto it = re.globalMatch(QString::fromUtf8(m.iesire)); it.hasNext();) {
            const auto x = it.next();
            // 00:00:30.200 becomes 30 * 1000 + 200 = 30200. The pattern takes three decimals and
            // ignores further ones.
            cl.append(((x.captured(1).toLongLong() * 60 + x.captured(2).toLongLong()) * 60
                       + x.captured(3).toLongLong()) * 1000 + x.captured(4).toLongLong());
        }
        QCOMPARE(cl, clustere);
        // Every frame must have its own SimpleBlock, in either track.
        QCOMPARE(m.iesire.count("Simple block:"), astVideo.size() + astAudio.size());

        // ffmpeg decodes every stream to the end without an error.
        const Rulare d = asteapta(*ffmpeg);
        QVERIFY2(d.cod == 0 && d.erori.isEmpty(), d.erori.constData());
    }
};

QTEST_GUILESS_MAIN(TestEsMkvCititori)
#include "test_es_mkv_cititori.moc"
