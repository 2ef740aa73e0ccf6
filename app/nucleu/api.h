#pragma once
// The backend client: every conversation with the backend is one call of Api::post, which
// sends a named action to the backend's JSON action endpoint and returns the reply object, or
// throws ApiError, whose text is ready to be shown to the user.
//
// A reply body is capped while it arrives (`maximRaspuns`, checked on the announced length and
// then on the bytes read; the request is aborted past it, and the call fails with
// `textPreaMare`); a body longer than `pragFir` is parsed on a worker thread, so a long reply
// never holds the UI thread up.
//
// Settings ([backend] section; see also pin_ostrel.h):
//   gazda         the backend host, optionally with ":port"; the endpoint is
//                 "https://" + gazda + "/app/v1.php"
//   rezolvitor1   first resolver of the connectivity probe, "address:port"
//   rezolvitor2   second resolver of the probe
// Without resolvers the probe has nothing to reach and says there is no internet.
#include "nucleu/eroare_api.h"
#include "nucleu/raspuns_api.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

class Api {
public:
    // Bearer token of the signed-in session, "" when signed out (written by the session).
    static inline QString token;
    // Called when a reply says that legal documents must be accepted first; gets the documents.
    static inline std::function<void(const QList<QJsonObject>&)> laLegal;

    // The deadline of one call in place of the usual one (25 s), for a call that waits on
    // something slower than the backend (a person at a terminal's reader). When it runs out the
    // call fails with `textExpirat`, without the connectivity probe (the backend was reached
    // and is still waiting); an empty text keeps the usual time-out texts.
    struct Termen {
        std::chrono::milliseconds durata;
        QString textExpirat;
    };

    // Sends action `act` with the parameters `date` (put over "act" and "dispozitiv") and
    // returns the reply object; throws ApiError. Calls are independent and may overlap.
    // `termen`: a deadline of this call's own.
    static QCoro::Task<QJsonObject> post(QString act, QJsonObject date = {}, std::optional<Termen> termen = {});
    // The same, with the parameters written in the order given, after "act" and "dispozitiv"
    // (a QJsonObject writes its keys sorted). For the protocols that state their keys' order;
    // a key given twice keeps its first place and its last value.
    using CheiOrdonate = QList<std::pair<QString, QJsonValue>>;
    static QCoro::Task<QJsonObject> postOrdonat(QString act, CheiOrdonate date, std::optional<Termen> termen = {});
    // A parameter of postOrdonat that is itself an object with its keys in the order given (at
    // any depth). Anything else reads it as an object of no use.
    static QJsonValue ordonat(const CheiOrdonate& chei);
    // Makes the error reports leave as the action "raport" through `post`; the start-up calls
    // it once.
    static void legaRapoartele();

    // Milliseconds taken by the last call that received an HTTP reply; empty until then
    // (durataApi()).
    static NotificatorMs& ms() { return durataApi(); }

    // The device label sent with every request, read afresh each time:
    // "Linux · " and the system's pretty name, at most 100 characters; "aplicație" when the
    // system's name cannot be read.
    static QString dispozitiv();
    // The label for a given system name (a null or empty name gives "aplicație").
    static QString eticheta(const QString& numeSistem);
    // PRETTY_NAME from an os-release file; a null string when it is missing or empty.
    static QString numeSistem(const QString& caleOsRelease);

    // The endpoint built from the backend host setting.
    static QUrl adresa();

    // Whether one of the probe's resolvers accepts a TCP connection (3 s each, in order).
    // Never throws.
    static QCoro::Task<bool> areInternet();

    // The cap of a reply body: 8 MiB, many times the longest reply (a page of events or a
    // recorded day's list is a few hundred kB).
    static constexpr qint64 maximRaspuns = 8 * 1024 * 1024;
    // Bodies above this many bytes are parsed off the UI thread (below it parsing takes about a
    // millisecond).
    static constexpr qint64 pragFir = 64 * 1024;

    // The server-down text and the transport failures as the probe judged them (no internet,
    // a very slow one): ApiError's, named here too for the client's readers.
    static inline const QString& textServer = ApiError::textServer;
    static inline const QString& textFaraInternet = ApiError::textFaraInternet;
    static inline const QString& textSlaba = ApiError::textSlaba;
    // A reply above the cap.
    static const QString textPreaMare;

    // Tests: the deadline of a call (25 s) and of each probe connection (3 s); zero restores.
    static void seteazaTermen(std::chrono::milliseconds termen);
    static void seteazaTermenSonda(std::chrono::milliseconds termen);
    // Tests: the os-release files to read (empty: the system's).
    static void seteazaOsRelease(const QStringList& cai);

    // The body of `postOrdonat` as it is sent, compact JSON.
    static QByteArray corpOrdonat(const QString& act, const CheiOrdonate& date);

private:
    static QCoro::Task<QJsonObject> trimite(QString act, QByteArray corp, std::optional<Termen> termen);
};
