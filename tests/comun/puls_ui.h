#pragma once
// Test helper: how long the UI thread worked without a break, measured as the CPU time it spent
// between two turns of its event loop (a timer that fires every 2 ms). CPU time, not the time
// on the clock, so a busy machine that leaves the thread waiting does not count. (Under
// AddressSanitizer it means nothing: sub_sanitizer.h.)
//
//   PulsUi puls;                     // starts counting
//   … the work under test, with the event loop running …
//   QVERIFY(puls.maxim() < 50ms);
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <ctime>

class PulsUi : public QObject {
public:
    PulsUi()
    {
        timer_.setInterval(2);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { bate(); });
        anterior_ = acum();
        timer_.start();
    }

    // The longest stretch so far.
    std::chrono::milliseconds maxim() const { return std::chrono::duration_cast<std::chrono::milliseconds>(maxim_); }

private:
    static std::chrono::nanoseconds acum()
    {
        timespec t {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    }
    void bate()
    {
        const auto n = acum();
        maxim_ = std::max(maxim_, n - anterior_);
        anterior_ = n;
    }

    QTimer timer_;
    std::chrono::nanoseconds anterior_ {};
    std::chrono::nanoseconds maxim_ {};
};
