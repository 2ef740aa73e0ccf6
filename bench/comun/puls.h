// A heartbeat on the UI thread: a timer (10 ms unless told) that notes how late each of its
// ticks comes, so that a benchmark can tell how long the event loop was held (its p99 with
// procent, bucla.h; the longest hold is the interval plus the largest lateness).
#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <vector>

class Puls {
public:
    explicit Puls(int intervalMs = 10) : interval_(intervalMs)
    {
        t_.setTimerType(Qt::PreciseTimer);
        t_.setInterval(intervalMs);
        QObject::connect(&t_, &QTimer::timeout, [this] {
            const qint64 acum = e_.nsecsElapsed();
            if (ultim_ >= 0)
                intarzieri_.push_back(std::max(0.0, double(acum - ultim_) / 1e6 - interval_));
            ultim_ = acum;
        });
    }
    // `delaStart`: the first tick counts too, as late as it comes after this call (the work
    // already queued when the heartbeat starts is then measured).
    void porneste(bool delaStart = false)
    {
        intarzieri_.clear();
        ultim_ = delaStart ? 0 : -1;
        e_.start();
        t_.start();
    }
    void opreste() { t_.stop(); }
    // The lateness of every tick, ms.
    const std::vector<double>& intarzieri() const { return intarzieri_; }

    int interval() const { return interval_; }

private:
    int interval_;
    QTimer t_;
    QElapsedTimer e_;
    qint64 ultim_ = -1;
    std::vector<double> intarzieri_;
};
