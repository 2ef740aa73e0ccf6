#pragma once
// What the live benchmarks share: the service's clock, a wait that turns the event loop, the
// frame number that the numbered clip carries in its picture, and a few quantiles of a series.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

constexpr int blocuri = 12;

// Seconds on CLOCK_MONOTONIC, the clock of the service's log (Python's time.monotonic()).
double acum()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void asteapta(int ms)
{
    QEventLoop b;
    QTimer::singleShot(ms, &b, &QEventLoop::quit);
    b.exec();
}

// The frame number in a picture of the clip, or -1 when the bands do not read (the second
// band must be the first one inverted).
int numar(const QImage& img)
{
    if (img.isNull())
        return -1;
    int n = 0;
    for (int b = 0; b < blocuri; ++b) {
        const int x = int((b + 0.5) * img.width() / blocuri);
        const bool sus = qGray(img.pixel(x, img.height() / 20)) > 128;
        const bool jos = qGray(img.pixel(x, img.height() * 3 / 20)) > 128;
        if (sus == jos)
            return -1;
        n |= sus ? 1 << b : 0;
    }
    return n;
}

struct Statistica {
    std::vector<double> v;
    void adauga(double x) { v.push_back(x); }
    double q(double p) const
    {
        if (v.empty())
            return 0;
        std::vector<double> s = v;
        std::sort(s.begin(), s.end());
        return s[size_t(double(s.size() - 1) * p)];
    }
    QString text() const
    {
        return QStringLiteral("mediana %1 s, p90 %2 s, max %3 s (%4 valori)")
            .arg(q(0.5), 0, 'f', 3).arg(q(0.9), 0, 'f', 3).arg(q(1.0), 0, 'f', 3).arg(v.size());
    }
};

} // namespace
