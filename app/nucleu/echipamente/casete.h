#pragma once
// The per-device detection-box preference: whether the green rectangles of the detections are
// to be drawn over a device's live pictures. A process-wide map from a device's identifier (its
// text form) to a bool, kept in the encrypted store under "casete_detectie" as the JSON object
// {"<id>": true|false, ...}, the whole map rewritten on every change.
//
// The stored map is read once per run, at the first use (`incarca`, which `seteaza` awaits
// first, so a change made before the read ends never drops what was stored). Until that read
// has ended `arata` answers false. A stored value that is not a JSON object is an empty map;
// keys whose values are not booleans are left out. Nothing draws the boxes yet: the
// preference waits here for whoever draws them.
//
//   co_await Casete::incarca();               // the configuration page, once it shows
//   if (Casete::arata(e.id())) ...
//   co_await Casete::seteaza({e.id()}, true);   // then `schimbat()` tells the listeners
//
// UI thread only.
#include "nucleu/valoare_notificata.h"

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>

class Casete {
public:
    static inline const QString cheieStore = QStringLiteral("casete_detectie");

    // The preference of `id`; false when it has none (or the stored map is not read yet).
    static bool arata(const QString& id);
    // Sets the preference of each identifier that is not empty, adds one to `schimbat()` and
    // writes the whole map; returns when the store has written it (a failed write is the
    // store's to report: the values stay for the run).
    static QCoro::Task<> seteaza(QStringList iduri, bool valoare);
    // The first call of a run reads the store; every later call returns at once (also while
    // the first is still reading: it then waits for that one). A read that brought values
    // counts as a change.
    static QCoro::Task<> incarca();
    // Whether the stored map has been read in this run.
    static bool incarcat();
    // The count of changes, 0 at start; its listeners are told after each one.
    static ValoareNotificata<int>& schimbat();
    // The map as it stands.
    static const QHash<QString, bool>& harta();

    // The map of a stored text: the boolean values of a JSON object; empty for anything else.
    static QHash<QString, bool> din(const QString& json);
    // The stored text of the map: a compact JSON object.
    static QString text();

    // Tests: forgets the map and the read, as a new run would (the store is left as it is).
    static void reseteaza();
};
