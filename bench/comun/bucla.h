// The event loop of a benchmark: run it until a condition holds, and a percentile of samples.
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <vector>

// Runs the event loop until `gata()` holds or `ms` pass; false on the latter.
inline bool asteapta(const std::function<bool()>& gata, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!gata()) {
        if (t.elapsed() > ms)
            return false;
        QEventLoop bucla;
        QTimer::singleShot(2, &bucla, &QEventLoop::quit);
        bucla.exec();
    }
    return true;
}

// The `p`th percentile (0 to 100) of `v`, the nearest sample; 0 for none.
inline double procent(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p / 100.0 * double(v.size() - 1) + 0.5));
    return v[i];
}
