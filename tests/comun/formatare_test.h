#pragma once
// Test helper: a disk's format as the scripted backend (backend_test.h) answers it: the start
// ("comanda" "formatare"), then the status reads ("stare_formatare") in order, the last one
// answering every later read; and how many status reads came.
//
//   QVERIFY(scrieFormatarea(b, 200, QJsonObject {{"ok", true}}, {u"{\"procent\": 10}"_s}));
//   QCOMPARE(citiriStare(b), 3);
//
// Each status reply is {"ok": true, "gata": true, "mesaj": <the element>}. Header only.
#include "backend_test.h"

#include <QJsonArray>
#include <QJsonObject>

inline bool scrieFormatarea(BackendTest& b, int status, const QJsonObject& pornire, const QJsonArray& mesaje)
{
    bool ok = b.raspunde(QStringLiteral("comanda"), status, pornire,
                         {{QStringLiteral("chei"), QJsonObject {{QStringLiteral("actiune"), QStringLiteral("formatare")}}}});
    for (qsizetype i = 0; i < mesaje.size(); ++i) {
        QJsonObject regula {{QStringLiteral("chei"), QJsonObject {{QStringLiteral("actiune"), QStringLiteral("stare_formatare")}}}};
        if (i + 1 < mesaje.size())
            regula.insert(QStringLiteral("ori"), 1);
        const QJsonObject raspuns {{QStringLiteral("ok"), true}, {QStringLiteral("gata"), true}, {QStringLiteral("mesaj"), mesaje[i]}};
        ok = ok && b.raspunde(QStringLiteral("comanda"), 200, raspuns, regula);
    }
    return ok;
}

inline int citiriStare(BackendTest& b)
{
    int n = 0;
    for (const QJsonValue& c : b.corpuri(QStringLiteral("comanda")))
        n += c.toObject().value(QStringLiteral("actiune")) == QStringLiteral("stare_formatare");
    return n;
}
