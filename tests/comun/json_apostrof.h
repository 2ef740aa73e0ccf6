#pragma once
// Test helper: JSON values and backend replies written in a test with ' for ".
//
//   QVERIFY(b.raspunde("pontaj", 200, ok({{"grupuri", j("[{'id':1}]")}})));
// Header only.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// Any JSON value (not only an object) written with ' for "; undefined when malformed.
inline QJsonValue j(const char* text)
{
    const QByteArray b = "[" + QByteArray(text).replace('\'', '"') + "]";
    return QJsonDocument::fromJson(b).array().at(0);
}
// A backend reply: `o` with `ok` true; a refusal with its text.
inline QJsonObject ok(QJsonObject o)
{
    o.insert(QStringLiteral("ok"), true);
    return o;
}
inline QJsonObject refuz(const QString& t) { return {{QStringLiteral("ok"), false}, {QStringLiteral("eroare"), t}}; }
