#pragma once
// The equipment inventory without widgets: the reply of "inventar" read into items, their tree,
// the routers they hang on, and every text and colour role the inventory view shows of them.
//
//   Inventar inv = co_await citesteInventar(tz);    // "inventar" {}; ApiError
//   for (const RandInv& r : inv.randuri) ... inv.echipamente[r.index], r.adancime ...
//   inventar::stare(e, inventar::probleme(inventar::routerDe(e, inv.routere)), ceas)
//
// The reader is lenient item by item (an element that is not a map or has no numeric `id` is
// left out; a field of the wrong type reads as absent), but a reply whose `echipamente` or
// `routere` is not a list, or whose `mentenanta` is not a map, is refused as a whole (an
// ApiError of code 0), so the view keeps what it showed before.
//
// Times: `offline_din` becomes the installation's local wall-clock time (UTC plus the site's
// offset, as nucleu/evenimente/data_ora.h reads it); `instalat` and `garantie_pana` are read
// without an offset. Every text is the backend's and is shown as plain text only.
#include "nucleu/ceas.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace QCoro { template <typename T> class Task; }

// Which icon stands for an item (by its kind's words).
enum class IconInv { router, recorder, camera, disc, scut, ecuson, sonerie, calculator, wifi, hub, generic };

// The colours of InvCulori the rules name; the view maps them to its colour set.
enum class CuloareInv { linie, text, mut, verde, eroare, ambra };

struct InvEchip {
    int id = 0;
    std::optional<int> parinte;
    std::optional<int> router;
    QString tip, nume, brand, model, serial, ip;
    std::optional<bool> online;
    std::optional<QDateTime> offlineDin;   // local wall clock
    std::optional<QDateTime> instalat;     // as written
    QString garantie = QStringLiteral("necunoscuta"); // "activa", "expirata" or "necunoscuta"
    std::optional<QDateTime> garantiePana; // as written
    QList<int> copii;                      // indexes into Inventar::echipamente, in list order

    // `brand` and `model`, the non-empty ones, joined by a blank.
    QString modelComplet() const;
    IconInv icon() const;

    // One item object; nothing when it has no numeric `id`. `tz`: the site's offset in seconds.
    static std::optional<InvEchip> din(const QJsonObject& o, int tz);
};

// One row of the tree as shown: an item and its depth (a root is 0).
struct RandInv {
    int index = 0;
    int adancime = 0;
    bool operator==(const RandInv&) const = default;
};

struct Inventar {
    QList<InvEchip> echipamente; // every item, in the order received
    QList<int> radacini;         // indexes of the roots, in list order
    QList<RandInv> randuri;      // the tree flattened depth first
    QList<QJsonObject> routere;
    QJsonObject mentenanta;
    bool faraClient = false;
};

// Builds the tree: children by `parinte` (the index holds the later item of a repeated `id`),
// the rest roots. Items that no root reaches (their parents form a loop) would vanish while
// still counted: the items of each loop are shown as roots too, in list order, with whatever
// hangs under them, each item once.
void construiesteArbore(Inventar& inv);

// The reply read; nothing when it has another form (see above).
std::optional<Inventar> inventarDin(const QJsonObject& raspuns, int tz);
// Sends "inventar"; an ApiError as it came, or of code 0 for a reply of another form.
QCoro::Task<Inventar> citesteInventar(int tz);

namespace inventar {

// The router map of an item: the first of `routere` whose `id` equals the item's `router`.
std::optional<QJsonObject> routerDe(const InvEchip& e, const QList<QJsonObject>& routere);
// The same through an index of the routers by a whole-number `id` (the first of each), for a
// list that asks for thousands of items.
QHash<int, int> indexRoutere(const QList<QJsonObject>& routere);
std::optional<QJsonObject> routerDe(const InvEchip& e, const QList<QJsonObject>& routere, const QHash<int, int>& index);
// Whether a reachable router has a link down, a SIM waiting for its PIN or at most one bar.
bool probleme(const std::optional<QJsonObject>& router);

struct StareInv {
    CuloareInv culoare; // the icon, the card's tint and border
    CuloareInv punct;   // the dot
    QString text;
};
// "online", "offline[ din …]" (the date through invDataOra on `ceas`) or "stare necunoscută".
StareInv stare(const InvEchip& e, bool problemaRouter, const Ceas& ceas);

struct ChipInv {
    QString text;
    CuloareInv culoare;
    bool operator==(const ChipInv&) const = default;
};
// The warranty chip; `acum` is the present local wall-clock time (CeasCamera::acum). An
// "activa" warranty whose end has passed reads as expired.
ChipInv garantie(const InvEchip& e, const QDateTime& acum);
// The "Garanție" line of the details: "activă, până la …", "expirată din …" or "necunoscută".
QString garantieDetalii(const InvEchip& e, const QDateTime& acum);

// The links of a router map, as the row under an online item shows them.
struct Pastila {
    QString eticheta;
    QString stare;
    bool merge = false;
    bool operator==(const Pastila&) const = default;
};
struct LegaturiRouter {
    std::optional<Pastila> cablu;
    bool faraSim = false;                // "4G: fără cartelă SIM" in place of the 4G pill
    std::optional<Pastila> patruG;
    std::optional<int> bare;             // the meter, when shown: filled bars 0..4
    CuloareInv culoareBare = CuloareInv::verde;
    QString eticheta;                    // beside the meter: quality[ · operator][ · network]
    bool indiciu = false;                // the weak-signal hint under the row
};
LegaturiRouter legaturi(const QJsonObject& router);
inline const QString textFaraSim = QStringLiteral("4G: fără cartelă SIM");
inline const QString textIndiciu =
    QStringLiteral("Semnal 4G slab: o antenă externă sau alt loc pentru router ajută.");

// The health summary, shown when there are items.
struct Sanatate {
    bool probleme = false;
    QString titlu, text;
};
Sanatate sanatate(const QList<InvEchip>& echipamente);
// The count line above the tree.
QString linieNumar(const QList<InvEchip>& echipamente);

// The two texts of an empty inventory.
QString textGol(bool faraClient);

} // namespace inventar
