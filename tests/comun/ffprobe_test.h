#pragma once
// Test helper: ffprobe reads a media file (or address) whole, every packet of every stream, and
// says what it found and whether it met anything wrong on the way.
//
//   const Ffprobe f = Ffprobe::citeste(cale);
//   QVERIFY2(f.curat(), qPrintable(f.erori));   // exit code 0 and nothing on its error output
//   QCOMPARE(f.pachete(u"video"_s), 75);
//
// Header only: any test can include it (tests/comun is on every test's include path).
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>

struct Ffprobe {
    int iesire = -1;
    QString erori;              // what ffprobe wrote at level "error" and above
    QString format;             // format_name
    double durata = 0;          // of the format, seconds
    QJsonArray fluxuri;         // streams: index, codec_type, codec_name, ...
    QJsonArray pacheteToate;    // packets: stream_index, dts_time, pts_time, size, flags

    bool curat() const { return iesire == 0 && erori.trimmed().isEmpty(); }

    QString tip(int flux) const
    {
        for (const QJsonValue& f : fluxuri)
            if (f[QStringLiteral("index")].toInt() == flux)
                return f[QStringLiteral("codec_type")].toString();
        return {};
    }
    // The packets of the streams of one type ("video", "audio").
    int pachete(const QString& tipFlux) const
    {
        int n = 0;
        for (const QJsonValue& p : pacheteToate)
            n += tip(p[QStringLiteral("stream_index")].toInt()) == tipFlux;
        return n;
    }
    // True when the decoding times of every stream only go forward.
    bool dtsCrescator() const
    {
        QHash<int, double> ultim;
        for (const QJsonValue& p : pacheteToate) {
            const int f = p[QStringLiteral("stream_index")].toInt();
            const double t = p[QStringLiteral("dts_time")].toString().toDouble();
            if (ultim.contains(f) && t <= ultim.value(f))
                return false;
            ultim.insert(f, t);
        }
        return true;
    }

    static Ffprobe citeste(const QString& sursa, int termenMs = 60000)
    {
        QProcess p;
        p.start(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_format"), QStringLiteral("-show_streams"),
                 QStringLiteral("-show_entries"), QStringLiteral("packet=stream_index,dts_time,pts_time,size,flags"),
                 QStringLiteral("-of"), QStringLiteral("json"), sursa});
        Ffprobe r;
        if (!p.waitForFinished(termenMs)) {
            p.kill();
            p.waitForFinished(5000);
            r.erori = QStringLiteral("ffprobe nu a terminat");
            return r;
        }
        r.iesire = p.exitCode();
        r.erori = QString::fromUtf8(p.readAllStandardError());
        const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
        r.format = o[QStringLiteral("format")][QStringLiteral("format_name")].toString();
        r.durata = o[QStringLiteral("format")][QStringLiteral("duration")].toString().toDouble();
        r.fluxuri = o[QStringLiteral("streams")].toArray();
        r.pacheteToate = o[QStringLiteral("packets")].toArray();
        return r;
    }
};
