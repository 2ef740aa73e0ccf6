#pragma once
// Test helper: a JSON fixture file of the tests' tree, read once; a missing or malformed file
// ends the test at once with its name.
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

inline QJsonObject citesteFixturi(const QString& cale)
{
    QFile fisier(cale);
    if (!fisier.open(QIODevice::ReadOnly))
        qFatal("lipsesc fixturile %s", qPrintable(cale));
    QJsonParseError err;
    const QJsonDocument d = QJsonDocument::fromJson(fisier.readAll(), &err);
    if (err.error != QJsonParseError::NoError || !d.isObject())
        qFatal("fixturi greșite în %s: %s", qPrintable(cale), qPrintable(err.errorString()));
    return d.object();
}

// A JSON object written in a test with single quotes, which read as double ones:
// jsonCuApostrofuri("{'ok': true}"). Malformed text gives an empty object.
inline QJsonObject jsonCuApostrofuri(QByteArray text)
{
    return QJsonDocument::fromJson(text.replace('\'', '"')).object();
}
