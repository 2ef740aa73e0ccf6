#pragma once
// The cameras the company has placed on the map: the backend action "harta" (no parameters)
// and its reply read into typed records. Reply keys read: `camere` (a list; null or absent
// reads as empty) and `traseu` (the vehicle route is on only when it is exactly true).
//
// A camera record: `id` (number or text, kept as text), `lat` and `lng` (numbers; a camera
// without both as finite numbers has no position and stays off the map), `nume`, `grup`,
// `echip` (texts, "" when absent), `on`, `anpr` (exactly true), and its field of view:
// `directie` (degrees clockwise from north, 0 when absent), `unghi` (90 when absent), `raza`
// (metres, 30 when absent). An element that is not an object is left out.
//
// A reply of another shape (`camere` neither a list nor null) is a failed load:
// ApiError(0, "Am primit un răspuns neașteptat de la server. Încearcă din nou."). Backend
// failures arrive as the backend client's ApiError.
//
//   RaspunsHarta r = co_await cereHarta();
#include "nucleu/harta/harta_cache.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <optional>

class QJsonObject;

struct CameraHarta {
    QString id;
    std::optional<PunctHarta> pozitie;
    QString nume;
    QString grup;
    QString echip;
    bool on = false;
    bool anpr = false;
    double directie = 0;
    double unghi = 90;
    double raza = 30;
};

struct RaspunsHarta {
    QList<CameraHarta> camere; // in reply order, those without a position too
    bool traseu = false;
    // How many cameras of the reply lacked a usable position.
    int faraPozitie = 0;
};

// The reply read; throws ApiError for a reply of another shape.
RaspunsHarta citesteHarta(const QJsonObject& raspuns);
// Sends "harta" and reads its reply.
QCoro::Task<RaspunsHarta> cereHarta();

// The text of a reply of an unexpected shape.
QString textRaspunsNeasteptat();
