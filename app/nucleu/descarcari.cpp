#include "nucleu/descarcari.h"

#include "nucleu/store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QList<QVariantMap> Descarcari::dinText(const QString& json)
{
    QJsonParseError e {};
    const QJsonDocument d = QJsonDocument::fromJson(json.toUtf8(), &e);
    if (e.error != QJsonParseError::NoError || !d.isArray())
        return {};
    QList<QVariantMap> r;
    const QJsonArray a = d.array();
    for (const QJsonValue& v : a) {
        if (!v.isObject())
            return {};
        r.append(v.toObject().toVariantMap());
    }
    return r;
}

QString Descarcari::cuIntrare(const QString& json, const QString& tip, const QString& nume, const QDateTime& cand)
{
    QJsonArray a;
    a.append(QJsonObject {{QStringLiteral("tip"), tip},
                          {QStringLiteral("nume"), nume},
                          {QStringLiteral("cand"), cand.toString(Qt::ISODateWithMs)}});
    const QList<QVariantMap> vechi = dinText(json);
    for (const QVariantMap& m : vechi) {
        if (a.size() >= maxim)
            break;
        a.append(QJsonObject::fromVariantMap(m));
    }
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

QCoro::Task<QList<QVariantMap>> Descarcari::lista()
{
    // The task is named before it is awaited: GCC 12 destroys twice the temporaries of a
    // call made inside a co_await expression.
    auto t = Store::_get(CheiStore::descarcari);
    const QString text = co_await t;
    co_return dinText(text);
}

QCoro::Task<> Descarcari::adauga(QString tip, QString nume)
{
    const QDateTime cand = QDateTime::currentDateTime();
    // Read, change and write as one store operation: two saves that overlap are both kept,
    // instead of the later write carrying a list read before the earlier one was recorded.
    auto t = Store::_modifica(CheiStore::descarcari, [tip, nume, cand](const QString& vechi) {
        return cuIntrare(vechi, tip, nume, cand);
    });
    co_await t;
}

QCoro::Task<> Descarcari::goleste()
{
    auto t = Store::_set(CheiStore::descarcari, QStringLiteral("[]"));
    co_await t;
}
