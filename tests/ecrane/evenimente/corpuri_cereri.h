#pragma once
// Test helper of the events screens' tests: the JSON bodies of action `act` in the scripted
// backend's log, in order, without the keys every request carries ("act", "dispozitiv").
#include "backend_test.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

inline QList<QJsonObject> corpuriCereri(BackendTest& backend, const QString& act)
{
    QList<QJsonObject> r;
    for (const QJsonValue& c : backend.jurnal())
        if (c[QStringLiteral("corp")][QStringLiteral("act")] == act) {
            QJsonObject o = c[QStringLiteral("corp")].toObject();
            o.remove(QStringLiteral("act"));
            o.remove(QStringLiteral("dispozitiv"));
            r << o;
        }
    return r;
}
