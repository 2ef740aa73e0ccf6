#pragma once
// The one request of the events: the backend action "evenimente" with its typed keys, and the
// reading of its reply. Every caller that lists events (the event list, the opening of one
// event, the live panel, the video wall, the activity page, the home dashboard, the camera
// screen's searches) fills a `CerereEvenimente` with the keys it needs; `corp()` sends only
// those that are set, so no caller can send a key by accident or forget to drop one.
//
//   CerereEvenimente c;
//   c.camera = id; c.clase = QStringList{"vehicul"}; c.limita = 100;
//   QList<EvenimentPtr> ev = co_await cereEvenimente(c);   // throws ApiError
//
// A key is "set" when its optional holds a value or its text is not empty; a list that is set
// is sent even when empty. `doarCuPoza` is sent (as true) only when true. The reply's list
// `evenimente` is read with Eveniment::dinLista; a list of the wrong shape is a failed read
// with a generic message (ApiError, code 0), never a crash.
//
// Cost: one backend call; the reply's objects are copied once into their records.
#include "nucleu/evenimente/eveniment.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace QCoro { template <typename T> class Task; }

struct CerereEvenimente {
    std::optional<qint64> id;            // only the event with this identifier
    QString echipament;                  // only this device's events
    QString camera;                      // only this camera's events
    std::optional<QStringList> camere;   // only these cameras' events
    std::optional<QStringList> clase;    // only these classes
    std::optional<QDate> zi;             // only this day (sent YYYY-MM-DD)
    std::optional<qint64> inainteDe;     // only smaller ids (an older page)
    std::optional<qint64> dupaId;        // only larger ids (newer than the newest held)
    QString panaLa;                      // the oldest held `ora`, exactly as received
    bool doarCuPoza = false;             // only events with a photo
    QString cautaVehicul;                // plate part, colour or type, over the whole history
    QString placuta;                     // plate search (upper case)
    std::optional<QDate> deLa;           // only from this day on (sent YYYY-MM-DD)
    QString cauta;                       // free text over the descriptions
    std::optional<int> limita;           // page size; the backend's default when absent

    // The request body: the keys that are set, under their protocol names.
    QJsonObject corp() const;
    bool operator==(const CerereEvenimente&) const = default;
};

inline const QString actEvenimente = QStringLiteral("evenimente");

// The generic text of a reply that is not in the backend's format.
extern const QString textRaspunsEvenimente;

// One page of a reply: its events, and how many elements the reply's list held (an event
// without an integer `id` is left out of the records but still counts towards a full page).
struct PaginaEvenimente {
    QList<EvenimentPtr> evenimente;
    qsizetype primite = 0;
};

// The events of a reply, newest first as the backend sent them. Throws ApiError (code 0,
// `textRaspunsEvenimente`) when `evenimente` is not a list or holds an element that is not an
// object.
QList<EvenimentPtr> evenimenteDinRaspuns(const QJsonObject& raspuns);

PaginaEvenimente paginaDinRaspuns(const QJsonObject& raspuns);

// The event `id` of a reply to "evenimente" asked for that one event: null when the reply
// does not hold it, or holds a list of the wrong shape (nothing to open either way).
EvenimentPtr evenimentDinRaspuns(const QJsonObject& raspuns, qint64 id);

// Posts "evenimente" with `cerere.corp()` and reads the reply. Throws ApiError.
QCoro::Task<QList<EvenimentPtr>> cereEvenimente(CerereEvenimente cerere);
// The same, with the page's count (for callers that page).
QCoro::Task<PaginaEvenimente> cerePaginaEvenimente(CerereEvenimente cerere);
// Posts "evenimente" {`id`} and answers evenimentDinRaspuns. Throws ApiError.
QCoro::Task<EvenimentPtr> cereEvenimentul(qint64 id);
