#pragma once
// Benchmark helper: the process's CPU time spent in a piece of code, the heap in use, and the
// median of samples; for the benchmarks of widgets that measure against a reference in the
// same run.
//
//   const size_t inainte = heapFolosit();
//   const double t = msProcesor([&] { ... });       // every thread of the process counts
//   const double m = mediana(esantioane);
#include <algorithm>
#include <functional>
#include <malloc.h>
#include <time.h>
#include <vector>

// The bytes of the heap in use (mallinfo2: allocated blocks and mapped regions).
inline size_t heapFolosit()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// The process's CPU time (every thread) spent in `f`, in ms: steadier than the wall clock on a
// busy machine, and the raster engine's helper threads count too.
inline double msProcesor(const std::function<void()>& f)
{
    timespec a {}, b {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &a);
    f();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &b);
    return double(b.tv_sec - a.tv_sec) * 1e3 + double(b.tv_nsec - a.tv_nsec) / 1e6;
}

inline double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
