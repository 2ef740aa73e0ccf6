#pragma once
// The rules of moving on a recorded day of the camera screen that do not wait for anything:
// the nearest recorded second for the end of a drag, what a released drag does, the span of
// the timeline under a zoom, where a class filter sends the current second, and the walk of a
// day step over the months' recorded days (a step machine that the screen feeds from its
// per-screen month cache, so that the rule is tested without a service).
//
//   const int b = _celMaiAproape(zi.vederi(), tras);
//   const SfarsitTragere r = sfarsitTragere(zi.vederi(), {.live = live, .secunda = tras});
//
//   PasZi pas(zi.zi(), -1, zi._azi());
//   while (const auto luna = pas.cere())
//       pas.raspunde(co_await zi._zileCu(*luna));
//   if (pas.mesaj()) arata(*pas.mesaj()); else if (pas.ziua()) arataZiua(*pas.ziua());
//
// All pure (they read the views, vederi_zi.h, and change nothing). Cost: one pass over the
// segments or the filtered intervals; a day step at most 62 checks.
#include "nucleu/inregistrari/vederi_zi.h"

#include <QDate>
#include <QSet>
#include <QString>

#include <optional>

namespace inregistrari {

// A segment's candidate lies this many seconds before its end (its start when it is shorter).
inline constexpr int kInainteaCapatului = 5;

// The recorded second nearest to `s`, clamped to 0..limit. Without a filter and with segments:
// `s` when a segment holds it (start ≤ s < end); otherwise each segment offers its start when
// it begins after `s` or lasts under 5 s, else its end minus 5 s, and the nearest offer wins
// (on equal distance the earlier segment of the list). With a filter, or without segments,
// `_aliniaza`.
int _celMaiAproape(const VederiZi& v, int s);

// The end of a drag that moved the current second to `secunda`.
struct Tragere {
    bool live = false; // live mode is on
    int secunda = 0;   // where the drag left the current second
};
struct SfarsitTragere {
    bool ramaneLive = false;     // stay live, the current second on the day's limit
    int secunda = 0;             // live: the limit; otherwise the second to seek to
    std::optional<QString> nota; // "La … nu există înregistrare. Redarea merge la …."
};
// Live and less than 3 s before the limit: stays live. Otherwise the nearest recorded second,
// with the note when it lies more than 30 s away from the dragged one.
SfarsitTragere sfarsitTragere(const VederiZi& v, const Tragere& t);

// The timeline's span in seconds: `interval` / `factor`, within 30..86400.
inline constexpr double kIntervalMin = 30;
inline constexpr double kIntervalMax = 86400;
inline constexpr double kIntervalInitial = 21600;
double zoomLinie(double interval, double factor);

// Where a newly chosen filter sends the current second: only when a filter is set (it is in
// `v`), live mode is off, no detection is shown, the filtered intervals are not empty and
// none holds `secunda` (start ≤ s ≤ end): the start of the next filtered interval, else of the
// last one before it. Nothing otherwise.
std::optional<int> tintaFiltru(const VederiZi& v, int secunda, bool live, bool detectieAratata);

// The walk of a day step from `zi` in `directie` (+1 or −1), never past `azi`:
// t = zi + directie; up to 62 checks: t after today stops without a change; the recorded days
// of t's month (asked through cere()/raspunde()) undetermined or holding t take t; going back,
// a month without recorded days whose previous month is known to have none either ends with
// the message "Nu există înregistrări mai vechi."; otherwise t moves one more day. After 62
// checks the next day in the direction is taken all the same.
class PasZi {
public:
    static constexpr int kVerificari = 62;
    static inline const QString textMaiVechi = QStringLiteral("Nu există înregistrări mai vechi.");

    PasZi(QDate zi, int directie, QDate azi);

    // A date in the month whose recorded days are needed now; nothing when the walk is over.
    std::optional<QDate> cere() const;
    // The recorded days of that month, or nothing when undetermined.
    void raspunde(const std::optional<QSet<int>>& zile);

    bool gata() const { return gata_; }
    // The day taken; nothing when the walk ended without a change (or with the message).
    const std::optional<QDate>& ziua() const { return ziua_; }
    const std::optional<QString>& mesaj() const { return mesaj_; }
    // How many checks found no recording on their day (the previous month's question is part
    // of its check).
    int verificari() const { return verificari_; }

private:
    void urmatoarea();

    int directie_;
    QDate azi_;
    QDate t_;
    int verificari_ = 0;
    bool lunaGoala_ = false; // waiting for the previous month of an empty one (going back)
    bool gata_ = false;
    std::optional<QDate> ziua_;
    std::optional<QString> mesaj_;
};

} // namespace inregistrari
