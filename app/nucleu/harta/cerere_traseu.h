#pragma once
// The backend action "traseu": the route of one vehicle around one pass, as the map's route
// mode asks for it after "harta".
//
// - by event (`evId` given, no plate): {ev_id};
// - by plate (`placuta` not empty; `evId` is then not used): {placuta} and, only once the pass
//   is known (`evIdPlacuta`), its {ev_id}.
// The reply comes back whole (nucleu/harta/traseu.h reads it); backend failures arrive as the
// backend client's ApiError.
//
//   const QJsonObject r = co_await cereTraseu({.placuta = u"B123OST"_s});
#include <QJsonObject>
#include <QString>

#include <QCoroTask>

#include <optional>

struct CerereTraseu {
    std::optional<qint64> evId;        // route mode by event
    QString placuta;                   // route mode by plate
    std::optional<qint64> evIdPlacuta; // with a plate: the pass around which it is built
};

// The request's parameters.
QJsonObject parametriTraseu(const CerereTraseu& c);
// Sends "traseu" and returns its reply.
QCoro::Task<QJsonObject> cereTraseu(CerereTraseu c);
