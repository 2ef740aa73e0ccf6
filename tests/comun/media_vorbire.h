#pragma once
// Test helper: the talk calls of the fake media service (media_vorbire.py), through a running
// MediaTest.
//
//   VorbireMedia v{media};
//   v.regula({{"apel", "talk_data"}, {"intarziere", 0.5}});   // slow data answers
//   ... the client talks ...
//   QJsonArray posturi = v.cereri(u"talk_data"_s);            // chei, tip, octeti, sosit, raspuns
//   QByteArray pcm = v.date(u"v0001"_s);                      // every body of that talk, joined
#include "media_test.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

struct VorbireMedia {
    MediaTest& m;

    // The talk requests in order, all of them or those of one call.
    QJsonArray cereri(const QString& apel = {}) const
    {
        QJsonArray r;
        const QJsonArray toate = m.comanda({{QStringLiteral("cmd"), QStringLiteral("vorbire")}})
                                     .value(QStringLiteral("cereri"))
                                     .toArray();
        for (const QJsonValue& c : toate)
            if (apel.isEmpty() || c.toObject().value(QStringLiteral("apel")).toString() == apel)
                r.append(c);
        return r;
    }
    // The talks opened: {id: {"cam", "deschisa", "octeti", "bucati"}}.
    QJsonObject vorbiri() const
    {
        return m.comanda({{QStringLiteral("cmd"), QStringLiteral("vorbire")}}).value(QStringLiteral("vorbiri")).toObject();
    }
    QByteArray date(const QString& id) const
    {
        return QByteArray::fromBase64(m.comanda({{QStringLiteral("cmd"), QStringLiteral("vorbire_date")}, {QStringLiteral("id"), id}})
                                          .value(QStringLiteral("date"))
                                          .toString()
                                          .toLatin1());
    }
    bool reguli(const QJsonArray& r) const
    {
        return m.comanda({{QStringLiteral("cmd"), QStringLiteral("vorbire_reguli")}, {QStringLiteral("reguli"), r}})
            .value(QStringLiteral("ok"))
            .toBool();
    }
    bool regula(const QJsonObject& r) const { return reguli(QJsonArray {r}); }
    // The talking token of camera `cam` (default: "talk_" + cam).
    static QString token(const QString& cam) { return QStringLiteral("talk_") + cam; }
};
