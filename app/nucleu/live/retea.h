#pragma once
// The process-wide estimate of the network's bandwidth, which decides whether the live players
// may ask for HD. Never persisted; all on the UI thread.
//
// The estimate (Mbit/s, none at first) is measured against a camera's media service: a GET of
// `<pb>/pbapi/viteza?kb=600&r=<ms>` through the program's HTTP client factory (PinOstrel),
// 8 s allowed for the response to begin and 8 s between two chunks of its body; the status code
// is not looked at. The sample is the body's bits divided by the microseconds from its first
// chunk to its end; the estimate becomes 0.4 × old + 0.6 × sample (the sample alone at first).
// A body under 50 000 bytes changes nothing (not even the stamp); a failure halves the
// estimate (0.5 without one). Each playback stall (`blocaj`) lowers it by 40 %.
//
// At most one measurement runs in the whole program: callers while one is in flight share its
// result, and a measurement (or a stall) less than 180 s old is reused without asking.
//
// `hdPosibil(n)`: n live pictures (clamped to 1–16) fit in HD when the estimate is at least
// n × 1.25 × the need of one HD stream, which is 1.3 × the HD rate seen so far, at least 4 Mbit/s.
//
// Cost: one test body of about 600 KB per measurement, at most one every 180 s.
#include "nucleu/ceas.h"

#include <QDateTime>
#include <QString>

#include <QCoroTask>

#include <optional>

class Retea {
public:
    // The estimate after the measurement rules above; `ceas` gives "now" for the stamp.
    static QCoro::Task<std::optional<double>> masoara(QString pb, Ceas& ceas);
    // A playback stall: the estimate × 0.6 when there is one; the stamp is now in any case.
    static void blocaj(Ceas& ceas);
    static bool hdPosibil(int fluxuri);
    // Folds a bit rate seen on an HD stream (Mbit/s) into the HD rate: taken as it is at first,
    // then 0.95 × rate + 0.05 × sample.
    static void esantionHd(double mbps);

    static std::optional<double> estimare();
    static std::optional<QDateTime> stamp();
    static double rataHd();
    static bool masurareInCurs();

    // The measurement's figures, as the tests check them.
    static constexpr int valabilS = 180, termenS = 8, minimOcteti = 50000;

    // Tests and benchmarks: set the state by hand; reseteaza() forgets everything.
    static void seteaza(std::optional<double> estimare, std::optional<QDateTime> stamp, double rataHd = 0);
    static void reseteaza();

private:
    static QCoro::Task<void> _test(QString pb, Ceas& ceas);
};
