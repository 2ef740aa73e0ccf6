#pragma once
// The recording calls of a camera's media service, for every owner of recorded playback (the
// camera screen, the desktop recordings page, the detection clip), the recordings calendar and
// the exports: the recorded segments of a day, the recorded days of a month, opening,
// dropping, pausing and resuming a playback session, and the cloud recordings of a day. The
// addresses of the files (cloud recording, kept interval) and of the session control are in
// adrese_media.h.
//
//   auto r = co_await ClientMedia::rec(*camera, QDate(2026, 3, 2));
//   if (r.ok() && r.valoare->segmente) ... // known: the recorded [de, pana] of the day
//   else if (!r.ok() && r.esec.deRaportat()) Raport::eroare(r.esec.text(), {}, context);
//
// Every call is a GET through the program's HTTP factory (PinOstrel: its trust and redirect
// rules), never with the backend's bearer token, to the camera's media base address `pb` with
// the camera's id (`cam`) and media token (`t`). A reply succeeds only with HTTP status 200
// and a UTF-8 JSON object whose `ok` is true; its lists are read strictly (a list the call
// needs that is missing or holds something else is a failure of the whole reply). Numbers are
// taken as integers (tipuri_zi.h).
//
// Deadlines: 25 s for `rec`, `days`, `create` and `drop`, 15 s for `cloud`, 6 s for the session
// control; when one passes, the request is aborted (its connection is freed) and the call
// fails with `Termen`. Tests shorten them with `seteazaTermene`. (`drop` has a deadline too: a
// drop that the service never answers would otherwise hold one of the few connections to the
// camera's service for good.)
//
// The calls never throw and report nothing themselves: a failure comes back as `EsecMedia`, and
// the caller decides under which context to report it. Its text names the call's path, the
// HTTP status or the network error code, never an address, a query or a token.
//
// All on the UI thread; calls are independent and may overlap. The calls take what they need
// of the camera when they are made, so the camera record may go while they wait.
#include "nucleu/inregistrari/tipuri_zi.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

class Camera;
class QNetworkAccessManager;

namespace inregistrari {

enum class OpControl;

// Why a call brought nothing.
struct EsecMedia {
    enum class Fel {
        Nefacut, // not sent: no usable media address, or a name, start or id that failed its check
        Retea,   // the transport failed (refused, reset, TLS, ...)
        Termen,  // the deadline passed; the request was aborted
        Status,  // an HTTP status other than 200
        NuJson,  // status 200, but the body is not a UTF-8 JSON object
        Refuzat, // a JSON object whose `ok` is not true
        Forma,   // `ok` true, but what the call needs is missing or of the wrong kind
    };
    Fel fel = Fel::Nefacut;
    QString apel;        // the call's path: "/pbapi/rec", "/pbapi/days", ...
    int status = 0;      // the HTTP status, when a reply came
    int eroareRetea = 0; // QNetworkReply::NetworkError, for Retea and Termen
    QString mesaj;       // Refuzat: the service's `eroare` text ("" without one), for the
                         // caller to show; Forma: what was wrong. Only the latter is in text().

    // The failures that the callers report (transport, deadline, a body that is not JSON, a
    // reply of the wrong shape), as opposed to an answer that says no (Status, Refuzat) and a
    // call that was not made.
    bool deRaportat() const;
    // "/pbapi/days: HTTP 500", "/pbapi/cloud: termen depășit", "/pbapi/rec: eroare de rețea 1",
    // "/pbapi/days: răspuns care nu este JSON", "/pbapi/cloud: „segmente” lipsește", ...
    QString text() const;
};

// A call's value, or why there is none.
template <class T> struct Rezultat {
    std::optional<T> valoare;
    EsecMedia esec; // meaningful only without a value

    bool ok() const { return valoare.has_value(); }
};

// `/pbapi/rec`: the device's recorded segments of a day; nothing when the device cannot tell
// (`cunoscut` false).
struct ZiDispozitiv {
    std::optional<QList<Interval>> segmente;
};

// `/pbapi/days`: the days of the month that hold recordings; nothing when the device cannot
// tell (`cunoscut` false).
struct LunaDispozitiv {
    std::optional<QSet<int>> zile;
};

// What `create` asks for.
struct CerereSesiune {
    // The camera-local start: YYYYMMDD "T" HHMMSS "Z" (textStart, timp_zi.h); anything else
    // is not sent.
    QString start;
    // The quality: "" (the service's default), "max" or "fhd"; anything else is not sent.
    QString cal;
    // The owner's previous session, which the new one replaces; "" for none. Must pass
    // numeSigur, otherwise nothing is sent.
    QString old;
};

// A session that `create` opened.
struct SesiuneRedare {
    QString nume;        // passes numeSigur (a reply whose name does not is a Forma failure)
    QString cale;        // the stream address as sent: absolute, or a path (see adresaFlux)
    bool copiat = false; // the recorder copies the recording first: check that playback starts
};

class ClientMedia {
public:
    // `/pbapi/rec` for the camera-local date `zi` (day=YYYYMMDD). `cunoscut` true needs a
    // `segmente` list of [start, end] number pairs (more elements are ignored).
    static QCoro::Task<Rezultat<ZiDispozitiv>> rec(const Camera& camera, QDate zi);

    // `/pbapi/days` for the month of `luna` (month=YYYYMM). `cunoscut` true needs a `zile` list
    // of numbers.
    static QCoro::Task<Rezultat<LunaDispozitiv>> days(const Camera& camera, QDate luna);

    // `/pbapi/create`: opens a playback session. The reply needs `nume` (passing numeSigur)
    // and a non-empty `cale` as texts; `copiat` is true only when the reply says true.
    // `client`: a client of the caller's (PinOstrel::clientNou) instead of the program's; it
    // must outlive the call.
    static QCoro::Task<Rezultat<SesiuneRedare>> create(const Camera& camera, CerereSesiune cerere,
                                                       QNetworkAccessManager* client = nullptr);

    // `/pbapi/drop` for the session `nume`: sent and not waited for; whatever happens to it is
    // ignored. Nothing is sent unless numeSigur(`nume`). `client`: a client of the caller's
    // (PinOstrel::clientNou) instead of the program's, held until the drop is through.
    static void drop(const Camera& camera, const QString& nume, std::shared_ptr<QNetworkAccessManager> client = {});
    // How many drops are still under way (sent, their reply not yet in nor timed out): a
    // program or test that ends waits for none, but may wait for these.
    static int dropuriInCurs();

    // Pauses or resumes the session of the stream address `flux` (adresaControl). True when
    // the service answered HTTP 200; the body is not read. False when the address has no
    // control (nothing is sent) and on every failure.
    static QCoro::Task<bool> control(QUrl flux, QString pid, OpControl op);

    // `/pbapi/cloud` for `zi`: the entries of `segmente` as `felCloud`, then those of `hd`
    // (optional) as `felCloudHd`, each [start, end, file] with the file as text. A missing
    // `segmente` list is a Forma failure.
    static QCoro::Task<Rezultat<QList<SegmentCloud>>> cloud(const Camera& camera, QDate zi);

    struct Termene {
        std::chrono::milliseconds apel {25000};    // rec, days, create, drop
        std::chrono::milliseconds cloud {15000};
        std::chrono::milliseconds control {6000};
    };
    // Tests: other deadlines; a default-built Termene restores the real ones.
    static void seteazaTermene(const Termene& termene);
    static Termene termene();
};

} // namespace inregistrari
