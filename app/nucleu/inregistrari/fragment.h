#pragma once
// The detection intervals of a recorded day: `Fragment`, and the reader of the backend's
// "fragmente" reply, which describes one camera-local day of one camera (its detection
// intervals, the stretches without internet, the counts per class, whether history is kept and
// which searches are offered).
//
//   const DetectiiZi d = citesteFragmente(raspuns, tz);   // throws EroareFormat
//   const DetectiiZi z = co_await cereFragmente(camera->id(), zi, tz);   // and ApiError
//   QList<Fragment> f = doarLangaEveniment(d.fragmente, _secZi(oraEveniment));
//
// Reading is strict where the reply's shape is wrong and lenient where one entry is: a missing
// `fragmente` list, an `n` or `id` that is not an integer, a list or object of the wrong kind
// makes the whole reply unreadable (EroareFormat: the caller keeps what it had); an entry whose
// `de` or `pana` does not read as a date-time, or whose `pana` lies before `de` (an interval
// that runs past midnight included), is skipped alone. Of `de` and `pana` only the time of day
// counts (data_ora.h reads them; a text with a zone is turned to the camera's wall clock with
// the site's offset).
#include "nucleu/inregistrari/tipuri_zi.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace QCoro { template <typename T> class Task; }

namespace inregistrari {

// One detection interval of the day. A value: copies are independent.
struct Fragment {
    int de = 0;            // start second
    int pana = 0;          // end second, not before `de`
    QString clasa;         // "persoana", "vehicul", "miscare", "fata", ... or a derived class:
                           // "faranet", "salvat", "blocat"
    int n = 1;             // detections gathered in the interval
    qint64 id = 0;         // the interval's event, 0 for none
    QString foto;          // the interval's picture, "" for none
    QStringList placute;   // number plates read in the interval

    // A copy over [de, pana], all else the same (the pieces of a cut interval).
    Fragment cuLimite(int deNou, int panaNou) const;
    // An interval [de, pana] of class `clasa` with n 1, id 0, no picture and no plates (the
    // intervals that a derived filter shows).
    static Fragment derivat(int de, int pana, const QString& clasa);

    friend bool operator==(const Fragment&, const Fragment&) = default;
};

// The derived classes, which the reply's counts never hold.
inline const QString clasaFaraNet = QStringLiteral("faranet");
inline const QString clasaSalvat = QStringLiteral("salvat");
inline const QString clasaBlocat = QStringLiteral("blocat");
inline const QString clasaMiscare = QStringLiteral("miscare");
inline const QString clasaFata = QStringLiteral("fata");

// What a "fragmente" reply says about its day.
struct DetectiiZi {
    QList<Fragment> fragmente;  // in the reply's order
    QList<Interval> offline;    // stretches without internet
    QMap<QString, int> numar;   // detections per class
    bool istoric = true;        // false only when the reply says false
    bool cautaPlacuta = false;  // `cauta.placuta` is true
    bool cautaFata = false;     // `cauta.fata` is true
};

// Reads a "fragmente" reply. `tz` is the site's offset from UTC in seconds (used only by
// times written with a zone). Throws EroareFormat (nucleu/modele.h), naming the key, when the
// reply cannot be read: `fragmente` missing or not a list, an entry that is not an object, an
// `n` or `id` present and not a whole number, `placute` not a list, `offline` not a list of
// number pairs, `numar` not an object or a count that is not a number. `cauta` that is not an
// object reads as no search; a missing `offline`, `numar`, `placute`, `n`, `id` or `foto`
// takes its default.
DetectiiZi citesteFragmente(const QJsonObject& raspuns, int tz);
// Posts "fragmente" {`camera`, `zi` as YYYY-MM-DD} and reads the reply (citesteFragmente).
// Throws ApiError, or EroareFormat for a reply that cannot be read.
QCoro::Task<DetectiiZi> cereFragmente(QString camera, QDate zi, int tz);

// The detection intervals of a "fragmente" reply as the desktop recordings page reads them,
// which is `fragmente` alone and, of each entry, `de`, `pana`, `clasa` and `placute`: every
// other key of the reply or of an entry (`n`, `id`, `foto`, `offline`, `numar`, ...) is not
// read, so no fault in it costs the page its day. Throws EroareFormat only when `fragmente` is
// missing or not a list. Skipped alone: an entry that is not an object, or whose `de` or `pana`
// does not read as a date-time, or whose `pana` lies before `de`. A `placute` that is not a
// list reads as none. Each interval has n 1, id 0 and no picture; in the reply's order.
QList<Fragment> citesteIntervaleZi(const QJsonObject& raspuns, int tz);
// Posts "fragmente" as cereFragmente does and reads the reply with citesteIntervaleZi.
// Throws ApiError, or EroareFormat when `fragmente` is missing or not a list.
QCoro::Task<QList<Fragment>> cereIntervaleZi(QString camera, QDate zi, int tz);

// The event-only view around the event's second `s`: the intervals with de − 5 ≤ s ≤ pana + 5,
// in order; when none is, one interval [s, min(s + 10, 86400)] of class "miscare" with n 1,
// id 0, no picture and no plates.
QList<Fragment> doarLangaEveniment(const QList<Fragment>& fragmente, int s);

// Whether the class filter `filtru` survives a day whose counts are `numar`: the derived
// classes and "fata" always do, any other class only when its count is above 0.
bool filtrulRamane(const QString& filtru, const QMap<QString, int>& numar);

} // namespace inregistrari
