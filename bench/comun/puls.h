// A heartbeat on the UI thread: a 10 ms timer that notes how late each of its ticks comes, so
// that a benchmark can tell how long the event loop was held (its p99 with procent, bucla.h).
#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <vector>

class Puls {
public:
    Puls()
    {
        t_.setTimerType(Qt::PreciseTimer);
        t_.setInterval(10);
        QObject::connect(&t_, &QTimer::timeout, [this] {
            const qint64 acum = e_.nsecsElapsed();
            if (ultim_ >= 0)
                intarzieri_.push_back(std::max(0.0, double(acum - ultim_) / 1e6 - 10.0));
            ultim_ = acum;
        });
    }
    void porneste()
    {
        intarzieri_.clear();
        ultim_ = -1;
        e_.start();
        t_.start();
    }
    void opreste() { t_.stop(); }
    // The lateness of every tick, ms.
    const std::vector<double>& intarzieri() const { return intarzieri_; }

private:
    QTimer t_;
    QElapsedTimer e_;
    qint64 ultim_ = -1;
    std::vector<double> intarzieri_;
};
