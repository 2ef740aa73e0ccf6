#pragma once
// Test helper: asks the independent Web-Mercator model (mercator_test.py) a list of questions
// at once and gives its answers, in order, as pairs. Header only.
//
//   QList<QPointF> r = MercatorTest::intreaba({MercatorTest::lume(44.4, 26.1, 18)});
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QProcess>
#include <QSizeF>

namespace MercatorTest {

inline QJsonObject lume(double lat, double lng, double z)
{
    return {{QStringLiteral("lume"), QJsonArray{lat, lng}}, {QStringLiteral("z"), z}};
}
inline QJsonObject dala(double lat, double lng, int z)
{
    return {{QStringLiteral("dala"), QJsonArray{lat, lng}}, {QStringLiteral("z"), z}};
}
inline QJsonObject dinLume(double x, double y, double z)
{
    return {{QStringLiteral("din_lume"), QJsonArray{x, y}}, {QStringLiteral("z"), z}};
}
inline QJsonObject vedere(double lat, double lng, double zoom, double rotatie, QSizeF marime)
{
    return {{QStringLiteral("centru"), QJsonArray{lat, lng}},
            {QStringLiteral("zoom"), zoom},
            {QStringLiteral("rotatie"), rotatie},
            {QStringLiteral("marime"), QJsonArray{marime.width(), marime.height()}}};
}
inline QJsonObject ecran(const QJsonObject& v, double lat, double lng)
{
    return {{QStringLiteral("ecran"), QJsonArray{lat, lng}}, {QStringLiteral("vedere"), v}};
}
inline QJsonObject geo(const QJsonObject& v, double x, double y)
{
    return {{QStringLiteral("geo"), QJsonArray{x, y}}, {QStringLiteral("vedere"), v}};
}

// The answers as (first, second) pairs; empty when the model could not run.
inline QList<QPointF> intreaba(const QJsonArray& intrebari)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(OSTREL_TESTE_DIR "/comun/mercator_test.py")});
    if (!p.waitForStarted(20000))
        return {};
    p.write(QJsonDocument(intrebari).toJson(QJsonDocument::Compact));
    p.closeWriteChannel();
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    QList<QPointF> r;
    for (const QJsonValue& v : QJsonDocument::fromJson(p.readAllStandardOutput()).array())
        r.append(QPointF(v.toArray().at(0).toDouble(), v.toArray().at(1).toDouble()));
    return r;
}

} // namespace MercatorTest
